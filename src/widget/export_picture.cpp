#include "widget/export_picture.h"

#include "app/pub_var.h"
#include "weather/weather_cache.h"
#include "widget/widget_fonts.h"
#include "widget/widget_scene.h"

#include <QSaveFile>

#include <cstdio>

namespace {

bool writePng(const QImage &image, const QString &file, QString *error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    if (!image.save(&out, "PNG")) {
        *error = out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("PNG encoding failed");
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

}

int RunExportPicture(const QString &file)
{
    pub_var::MessagesToStderr = true;
    InstallFontSubstitutions();
    LoadWeatherCache(pub_var::Weather);

    WidgetScene scene;
    // Without a usable skin the picture still carries the texts and icons, over the
    // transparent stand-in for the background.
    scene.LoadSkin();
    scene.ShowWeatherTexts();
    scene.ComposeWidget(QString());

    QString error;
    if (!writePng(scene.CurrentFrame, file, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QStringLiteral("无法写入图片文件 \"%1\":%2").arg(file, error)));
        return 1;
    }
    return 0;
}
