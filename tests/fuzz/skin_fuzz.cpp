// A whole skin on the widget: skin.ini and its pictures loaded, the frame composed
// with the forecast's texts, scaled for the window and painted.
// Input: skin.ini NUL bg.png NUL large icon NUL small icon NUL settings NUL texts,
// where settings is up to six bytes (BFORMSIZE, FORMSIZE / 2, BSHADOW, ALPHA_SHADOW,
// ALPHA_TEXT, BANTIALIAS) and texts are the plug-in's 39 outputs, one a line (UTF-8).
//
// Properties (beside: no crash, no leak, no single allocation above the run's limit):
// - a picture is either refused (the 10 x 12 stand-in) or kept within the size caps;
// - the frame is never empty and stays within the canvas cap;
// - the window's picture has the size the settings give, within its cap, and is
//   painted whole.
#include "fuzz_support.h"

#include "app/pub_var.h"
#include "weather/weather_outputs.h"
#include "widget/present.h"
#include "widget/widget_fonts.h"
#include "widget/widget_layout.h"
#include "widget/widget_scene.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

bool WithinPictureCaps(const QImage &img)
{
    if (img.size() == QSize(10, 12))
        return true;
    return !img.isNull() && img.width() <= kMaxPictureSide && img.height() <= kMaxPictureSide
           && qint64(img.width()) * img.height() <= kMaxPicturePixels;
}

QString SizeText(QSize s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    InstallFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> f = fuzz::Fields(data, size, 6);
    const QString exe = fuzz::ScratchDir() + QStringLiteral("program/");
    QDir(exe).removeRecursively();
    fuzz::WriteFile(exe + QStringLiteral("skins/fz/skin.ini"), f[0]);
    fuzz::WriteFile(exe + QStringLiteral("skins/fz/bg.png"), f[1]);
    fuzz::WriteFile(exe + QStringLiteral("weathericons/icons1/weather.ini"), "[WEATHER]\r\n");
    fuzz::WriteFile(exe + QStringLiteral("weathericons/icons1/large_icons/25.png"), f[2]);
    fuzz::WriteFile(exe + QStringLiteral("weathericons/icons1/small_icons/25.png"), f[3]);

    QStringList messages;
    pub_var::ResetAll();
    pub_var::MessageBoxLog = &messages;
    pub_var::ExeDir = exe;
    pub_var::SKINNAME = QStringLiteral("fz");
    const QByteArray &s = f[4];
    pub_var::BFORMSIZE = fuzz::Byte(s.mid(0, 1)) & 1;
    pub_var::FORMSIZE = fuzz::Byte(s.mid(1, 1), 50) * 2;
    pub_var::BSHADOW = fuzz::Byte(s.mid(2, 1), 1) & 1;
    pub_var::ALPHA_SHADOW = fuzz::Byte(s.mid(3, 1), 50);
    pub_var::ALPHA_TEXT = fuzz::Byte(s.mid(4, 1), 255);
    pub_var::BANTIALIAS = fuzz::Byte(s.mid(5, 1), 1) & 1;
    std::array<QString, kPluginOutputCount> texts;
    const QList<QByteArray> lines = f[5].split('\n');
    for (int i = 0; i < kPluginOutputCount && i < lines.size(); ++i)
        texts[i] = QString::fromUtf8(lines[i]);
    CopyPluginOutputs(pub_var::Weather, texts);

    WidgetScene scene;
    fuzz::Require(scene.LoadSkin(), "a skin with a skin.ini loads");
    scene.ShowWeatherTexts(10);
    fuzz::Require(WithinPictureCaps(scene.BackgroundPicture), "the background is refused or within the caps",
                  SizeText(scene.BackgroundPicture.size()));
    for (const QImage &icon : scene.IconPicture)
        fuzz::Require(WithinPictureCaps(icon), "an icon is refused or within the caps", SizeText(icon.size()));

    scene.ComposeWidget(texts[0]);
    const QSize frame = scene.CurrentFrame.size();
    fuzz::Require(frame.width() >= 1 && frame.height() >= 1 && frame.width() <= kMaxCanvasSide
                      && frame.height() <= kMaxCanvasSide,
                  "the frame is within the canvas cap", SizeText(frame));

    const QImage shown = PresentedImage(scene.CurrentFrame, pub_var::BFORMSIZE, pub_var::FORMSIZE);
    const QSize want = PresentedSize(frame, pub_var::BFORMSIZE, pub_var::FORMSIZE);
    fuzz::Require(shown.size() == want && want.width() <= kMaxPresentedSide && want.height() <= kMaxPresentedSide,
                  "the window's picture has its size, within the cap", SizeText(shown.size()));
    QImage window(shown.size(), QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::red);
    {
        QPainter p(&window);
        PaintFrame(p, shown, 255);
    }
    fuzz::Require(window == shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  "painting at full opacity shows the picture and nothing of what was there");
    pub_var::MessageBoxLog = nullptr;
    return 0;
}
