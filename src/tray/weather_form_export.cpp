// The two exports of the context menu: the forecast as a text file and the widget's
// picture as a PNG, each opened afterwards with the desktop's default program.
#include "widget/weather_form.h"

#include "app/modal_dialogs.h"
#include "app/globals.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/open_document.h"
#include "platform/save_file.h"
#include "tray/weather_text_export.h"
#include "widget/export_picture.h"

namespace {

// A failed write is reported, and nothing is opened: the old file, if any, is as it
// was, and opening it would show something the user did not just save.
void reportWriteFailure(const QString &file, const QString &error)
{
    ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("无法写入文件 \"%1\":%2").arg(file, error),
                   MsgIcon::Error);
}

}

void TfmWeather::nSaveWeatherTextClick()
{
    const QString file = AskSaveFileName(this, QString(), QString(), QStringLiteral("文本文件 (*.txt)"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    QString error;
    if (!SaveFileAtomically(file, WeatherTextFile(pub_var::Weather), &error)) {
        reportWriteFailure(file, error);
        return;
    }
    OpenDocument(file);
}

// The picture as composed, in its own size: the widget's zoom is for the screen.
void TfmWeather::nSaveWeatherPicClick()
{
    const QString file = AskSaveFileName(this, QString(), QString(), QStringLiteral("png图片文件 (*.png)"), QStringLiteral("png"));
    if (file.isEmpty())
        return;
    QString error;
    if (!SavePictureAsPng(Scene.CurrentFrame, file, &error)) {
        reportWriteFailure(file, error);
        return;
    }
    OpenDocument(file);
}
