#include "app/show_msg.h"

#include "app/about.h"
#include "app/globals.h"
#include "app/modal_answer.h"
#include "app/pub_var.h"
#include "platform/display.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

void ShowMessageBox(const QString &caption, const QString &text, MsgIcon icon)
{
    if (TakeModalAnswer(ModalKind::MessageBox, caption, text))
        return;
    if (QStringList *log = pub_var::MessageBoxLog) {
        log->append(caption + u'\n' + text);
        return;
    }
    if (pub_var::MessagesToStderr || !qobject_cast<QApplication *>(QCoreApplication::instance()) || IsHeadlessPlatform()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        return;
    }
    QMessageBox box(icon == MsgIcon::Error ? QMessageBox::Critical
                    : icon == MsgIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok);
    box.exec();
}

void ShowMsg(const QString &text, const QString &kind)
{
    if (kind == QLatin1String("hint"))
        ShowMessageBox(QStringLiteral("Nubelo By ") + QString::fromUtf16(MakerWebAddress), text);
    else if (kind == QLatin1String("erro"))
        ShowMessageBox(QStringLiteral("出错拉!请与作者联系寻求帮助 ") + QString::fromUtf16(AuthorMailAddress), text);
}

void ReportConfigSaveFailure(const SaveResult &result)
{
    if (result.ok)
        return;
    ShowMessageBox(QString::fromUtf16(AppTitle),
                   QStringLiteral("无法保存设置文件 \"%1\":%2\n原有的设置文件保持不变。").arg(ConfigFilePath(), result.error),
                   MsgIcon::Error);
}
