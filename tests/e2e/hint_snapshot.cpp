// For the end-to-end test: the detail pop-up of one icon as the program in APPDIR
// would compose it now (its config.ini, save.ini and skin), written to OUT.png, and
// its lines on standard output, one a line, in UTF-8.
//   usage: hint_snapshot APPDIR DAY OUT.png
#include "app/pub_var.h"
#include "app/settings_store.h"
#include "popup/hint_form.h"
#include "popup/hint_lines.h"
#include "weather/weather_cache.h"
#include "widget/widget_fonts.h"
#include "widget/widget_scene.h"

#include <QApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: hint_snapshot APPDIR DAY OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    pub_var::MessagesToStderr = true;
    pub_var::ExeDir = QString::fromLocal8Bit(argv[1]) + u'/';
    LoadConfig();
    InstallFontSubstitutions();
    LoadWeatherCache(pub_var::Weather);
    WidgetScene scene;
    if (!scene.LoadSkin())
        return 1;
    TfmHint hint;
    pub_var::HintLines = DayHintLines(pub_var::Weather, QByteArray(argv[2]).toInt(), QDate::currentDate());
    hint.ComposeHint();
    if (!hint.ComposedPicture().save(QString::fromLocal8Bit(argv[3]), "PNG"))
        return 1;
    for (const QString &line : pub_var::HintLines)
        std::printf("%s\n", line.toUtf8().constData());
    return 0;
}
