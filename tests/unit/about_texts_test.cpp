// The about page's rows and links for each combination of the maker's addresses, and
// the suggestion mail.
#include "settings/about_texts.h"

#include <gtest/gtest.h>

namespace {

// Expected values for one row. The text is UTF-16, so the Chinese literals compare exactly once
// QString::fromUtf16 wraps them.
struct RowExpect {
    const char *control;
    const char16_t *text;
    int top;
};

TEST(AboutTexts, RowsWithAnEmptyAddressAreLeftOutAndTheRestMoveUp)
{
    const QString web = QStringLiteral("https://nubelo.test");
    const QString mail = QStringLiteral("maker@nubelo.test");
    struct Case {
        QString web, mail;
        std::vector<RowExpect> rows;
    };
    // The tops are fixed slots (90, 114, 138, 163, 189) filled in row order. With no web address,
    // Label25 takes the homepage's 114 and Label21 ends at 163. With no mail, both the mail row
    // and the suggestion row are left out.
    const Case cases[] = {
        {web, mail,
         {{"Label24", u"桌面Nubelo", 90},
          {"lb_homepage", u"主页: https://nubelo.test", 114},
          {"Label25", u"程序开发:Nubelo  安装包制作: Nubelo", 138},
          {"Label26", u"EMail:maker@nubelo.test", 163},
          {"Label21", u"[向作者提建议]", 189}}},
        {QString(), mail,
         {{"Label24", u"桌面Nubelo", 90},
          {"Label25", u"程序开发:Nubelo  安装包制作: Nubelo", 114},
          {"Label26", u"EMail:maker@nubelo.test", 138},
          {"Label21", u"[向作者提建议]", 163}}},
        {web, QString(),
         {{"Label24", u"桌面Nubelo", 90},
          {"lb_homepage", u"主页: https://nubelo.test", 114},
          {"Label25", u"程序开发:Nubelo  安装包制作: Nubelo", 138}}},
        {QString(), QString(),
         {{"Label24", u"桌面Nubelo", 90}, {"Label25", u"程序开发:Nubelo  安装包制作: Nubelo", 114}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.web + u'|' + c.mail).toStdString());
        const std::vector<AboutRow> rows = AboutRows(c.web, c.mail);
        // ASSERT ends this test on a count mismatch, so the index loop below never reads past
        // either vector.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Control, QLatin1String(c.rows[i].control));
            EXPECT_EQ(rows[i].Text, QString::fromUtf16(c.rows[i].text));
            EXPECT_EQ(rows[i].Top, c.rows[i].top);
        }
    }
}

TEST(AboutTexts, EachLinkOpensItsAddress)
{
    const std::vector<AboutRow> rows = AboutRows(QStringLiteral("https://nubelo.test"), QStringLiteral("m@nubelo.test"));
    // Finds a row by control name. A missing name fails the test but returns an empty AboutRow, so
    // the checks below still run against defaults.
    auto row = [&](const char *name) {
        for (const AboutRow &r : rows)
            if (r.Control == QLatin1String(name))
                return r;
        ADD_FAILURE() << name;
        return AboutRow{};
    };
    EXPECT_EQ(row("lb_homepage").Target, QStringLiteral("https://nubelo.test"));
    EXPECT_EQ(row("lb_homepage").Hint, QStringLiteral("访问桌面Nubelo主页 https://nubelo.test"));
    EXPECT_EQ(row("Label26").Target, QStringLiteral("mailto:m@nubelo.test"));
    EXPECT_EQ(row("Label26").Hint, QStringLiteral("给作者写信:)"));
    EXPECT_TRUE(row("Label21").Suggestion);
    EXPECT_EQ(row("Label21").Left, 22);
    EXPECT_EQ(row("Label21").Hint, QStringLiteral("向作者发送EMail提出您的建议\n作者将会非常感谢您的热心支持！"));
    for (const char *plain : {"Label24", "Label25"}) {
        EXPECT_TRUE(row(plain).Target.isEmpty()) << plain;
        EXPECT_FALSE(row(plain).Suggestion) << plain;
    }
    EXPECT_EQ(AboutLogoHint(QStringLiteral("https://nubelo.test")), QStringLiteral("访问桌面Nubelo主页 https://nubelo.test"));
    EXPECT_TRUE(AboutLogoHint(QString()).isEmpty());
}

TEST(AboutTexts, SuggestionMailCarriesSubjectGreetingBlanksAndTheTime)
{
    const QString address = SuggestionMailAddress(QStringLiteral("m@nubelo.test"), QStringLiteral("2026/12/12 17:30:05"));
    // The body pads its layout with runs of spaces (17 after the greeting, 396 after the prompt)
    // and ends with the time string exactly as it was passed in.
    const QString expected = QStringLiteral("mailto:m@nubelo.test?subject=关于桌面Nubelo的建议 :)&body=tarvik,您好：")
        + QString(17, u' ') + QStringLiteral("关于桌面Nubelo，我有以下建议：") + QString(396, u' ')
        + QStringLiteral("2026/12/12 17:30:05");
    EXPECT_EQ(address, expected);
}

}
