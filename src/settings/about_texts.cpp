#include "settings/about_texts.h"

namespace {

// The rows' places as the page is laid out; rows left out give theirs to the next.
constexpr int kRowTops[] = {90, 114, 138, 163, 189};
// An address row may use the page's whole width right of its left edge.
constexpr int kToPageEdge = 269 - 24;

}

std::vector<AboutRow> AboutRows(const QString &webAddress, const QString &mailAddress)
{
    std::vector<AboutRow> rows;
    rows.push_back({QStringLiteral("Label24"), QStringLiteral("桌面Nubelo"), {}, {}, false, 24, 0, 227});
    if (!webAddress.isEmpty())
        rows.push_back({QStringLiteral("lb_homepage"), QStringLiteral("主页: ") + webAddress,
                        AboutLogoHint(webAddress), webAddress, false, 24, 0, kToPageEdge});
    // The credits name the project: it is made and packaged by the project itself.
    rows.push_back({QStringLiteral("Label25"), QStringLiteral("程序开发:Nubelo  安装包制作: Nubelo"), {}, {}, false, 24, 0, 225});
    if (!mailAddress.isEmpty()) {
        rows.push_back({QStringLiteral("Label26"), QStringLiteral("EMail:") + mailAddress,
                        QStringLiteral("给作者写信:)"), QStringLiteral("mailto:") + mailAddress, false, 24, 0, kToPageEdge});
        rows.push_back({QStringLiteral("Label21"), QStringLiteral("[向作者提建议]"),
                        QStringLiteral("向作者发送EMail提出您的建议\n作者将会非常感谢您的热心支持！"), {}, true, 22, 0, 100});
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Top = kRowTops[i];
    return rows;
}

QString AboutLogoHint(const QString &webAddress)
{
    return webAddress.isEmpty() ? QString() : QStringLiteral("访问桌面Nubelo主页 ") + webAddress;
}

QString SuggestionMailAddress(const QString &mailAddress, const QString &dateTime)
{
    return QStringLiteral("mailto:") + mailAddress + QStringLiteral("?subject=关于桌面Nubelo的建议 :)&body=tarvik,您好：")
        + QString(17, u' ') + QStringLiteral("关于桌面Nubelo，我有以下建议：") + QString(396, u' ') + dateTime;
}
