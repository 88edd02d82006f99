/*
 * Renders the widget once from cached data and writes it as a PNG; the image is encoded in memory
 * first, so a failed encoding leaves the target file alone.
 */
#include "widget/export_picture.h"

#include "app/pub_var.h"
#include "platform/save_file.h"
#include "weather/weather_cache.h"
#include "widget/widget_fonts.h"
#include "widget/widget_scene.h"

#include <QBuffer>

#include <cstdio>

bool SavePictureAsPng(const QImage &image, const QString &file, QString *error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // error is written here without a null check, so every caller must pass one.
    if (!image.save(&buffer, "PNG")) {
        *error = QStringLiteral("PNG encoding failed");
        return false;
    }
    return SaveFileAtomically(file, png, error);
}

int RunExportPicture(const QString &file)
{
    // Set first so the loads below report on standard error.
    pub_var::MessagesToStderr = true;
    InstallFontSubstitutions();
    // Its result is ignored: a missing cache gives the "?" texts and the picture is still drawn.
    LoadWeatherCache(pub_var::Weather);

    WidgetScene scene;
    // Without a usable skin the picture still carries the texts and icons, over the
    // transparent stand-in for the background.
    scene.LoadSkin();
    scene.ShowWeatherTexts();
    scene.ComposeWidget(QString());

    QString error;
    if (!SavePictureAsPng(scene.CurrentFrame, file, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QStringLiteral("无法写入图片文件 \"%1\":%2").arg(file, error)));
        return 1;
    }
    return 0;
}
