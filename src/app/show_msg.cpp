/*
 * Each box first tries a queued answer, then the test log, then standard error when nobody can
 * answer, and only last shows a QMessageBox. Because of that order, a queued answer wins even in
 * the command-line modes.
 */
#include "app/show_msg.h"

#include "app/about.h"
#include "app/globals.h"
#include "app/modal_answer.h"
#include "app/pub_var.h"
#include "platform/display.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

// Unlike the file and font dialog helpers, the command-line flag also counts as nobody to ask
// here.
bool nobodyToAsk()
{
    return pub_var::MessagesToStderr || !qobject_cast<QApplication *>(QCoreApplication::instance())
           || IsHeadlessPlatform();
}

// None and any unlisted value fall through to NoIcon.
QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}

void ShowMessageBox(const QString &caption, const QString &text, MsgIcon icon)
{
    // Any queued message-box answer, accepted or not, simply dismisses an information box.
    if (TakeModalAnswer(ModalKind::MessageBox, caption, text))
        return;
    if (QStringList *log = pub_var::MessageBoxLog) {
        log->append(caption + u'\n' + text);
        return;
    }
    if (nobodyToAsk()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return;
    }
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok);
    box.exec();
}

bool AskOkCancel(const QString &caption, const QString &text, MsgIcon icon)
{
    if (const auto a = TakeModalAnswer(ModalKind::MessageBox, caption, text))
        return a->accepted;
    if (QStringList *log = pub_var::MessageBoxLog) {
        log->append(caption + u'\n' + text);
        return false;
    }
    if (nobodyToAsk()) {
        std::fprintf(stderr, "%s: %s [取消]\n", qUtf8Printable(caption), qUtf8Printable(text));
        return false;
    }
    QMessageBox box(boxIcon(icon), caption, text);
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.exec();
    // Any outcome other than the OK button, including Escape, counts as Cancel.
    return box.clickedButton() == ok;
}

void ShowMsg(const QString &text, const QString &kind)
{
    // kind is compared case-sensitively, so "Hint" shows nothing.
    if (kind == QLatin1String("hint"))
        ShowMessageBox(QStringLiteral("Nubelo By ") + QString::fromUtf16(MakerWebAddress), text);
    else if (kind == QLatin1String("erro"))
        ShowMessageBox(QStringLiteral("出错拉!请与作者联系寻求帮助 ") + QString::fromUtf16(AuthorMailAddress), text);
}

void ReportConfigSaveFailure(const SaveResult &result)
{
    // A successful save shows nothing, so callers may pass every result through.
    if (result.ok)
        return;
    // The path shown is the one SaveConfig wrote to, rebuilt from ExeDir.
    ShowMessageBox(QString::fromUtf16(AppTitle),
                   QStringLiteral("无法保存设置文件 \"%1\":%2\n原有的设置文件保持不变。").arg(ConfigFilePath(), result.error),
                   MsgIcon::Error);
}
