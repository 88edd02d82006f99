// Opening the widget's context menu with ten plug-ins installed: from the right
// click to the menu on screen, with the captions known and the first time, and what
// a plug-in whose caption call hangs costs.
#include "app/pub_var.h"
#include "weather/plugin_catalogue.h"
#include "widget/weather_form.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kFixtures = QStringLiteral(NUBELO_DIST_DIR "/../tests/fixtures/plugins/");

void ensureApplication()
{
    static int argc = 1;
    static char arg0[] = "context_menu_bench";
    static char *argv[] = {arg0, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);   // lives to the end
    (void)app;
    InstallFontSubstitutions();
}

// A program folder with the shipped skins, ten plug-ins (the last one hanging in its
// caption call when asked) and the widget on it.
struct Desk {
    QTemporaryDir dir;
    std::unique_ptr<TfmWeather> form;

    explicit Desk(bool oneHangs)
    {
        ensureApplication();
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = dir.path() + u'/';
        for (const char *folder : {"skins", "weathericons"}) {
            const QString from = QStringLiteral(NUBELO_DIST_DIR "/") + QLatin1String(folder);
            QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                const QString to = dir.path() + u'/' + QLatin1String(folder) + f.mid(from.size());
                QDir().mkpath(QFileInfo(to).absolutePath());
                QFile::copy(f, to);
            }
        }
        QDir(dir.path()).mkpath(QStringLiteral("plugins"));
        for (int i = 0; i < 10; ++i) {
            const bool hang = oneHangs && i == 9;
            QFile::copy(kFixtures + (hang ? QStringLiteral("caption_hang.so") : QStringLiteral("full.so")),
                        dir.filePath(QStringLiteral("plugins/p%1.so").arg(i)));
        }
        pub_var::currentPlugin = QStringLiteral("p3.so");
        form = std::make_unique<TfmWeather>();
        form->tmAlpha.stop();
        form->tmRF.stop();
        form->Plugins().SetHostPath(QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"));
        form->PresentFrame(255);
    }

    // Right click on the widget, until the menu is on screen; milliseconds.
    double openMenu()
    {
        QElapsedTimer clock;
        clock.start();
        const QPoint at(form->width() / 2, form->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, form->mapToGlobal(at));
        QApplication::sendEvent(form.get(), &click);
        while (!form->pmWeather->isVisible())
            QApplication::processEvents();
        QApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        form->pmWeather->hide();
        QApplication::processEvents();
        return ms;
    }

    // Waits until every caption has been read; milliseconds.
    double settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (form->Plugins().IsReading()) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        return clock.nsecsElapsed() / 1e6;
    }
};

// With every caption known, as after the read soon after start.
void BM_MenuOpenTenPlugins(benchmark::State &state)
{
    Desk desk(false);
    desk.openMenu();
    desk.settle();
    for (auto _ : state) {
        const double ms = desk.openMenu();
        state.SetIterationTime(ms / 1000);
    }
    desk.form->pmWeatherPopup();
    state.counters["listed"] = pub_var::PluginCaptions.size();
}
BENCHMARK(BM_MenuOpenTenPlugins)->UseManualTime()->Unit(benchmark::kMillisecond);

// The very first opening, before any caption is known: the menu opens at once and
// the plug-ins join it when their captions have been read.
void BM_MenuFirstOpenTenPlugins(benchmark::State &state)
{
    for (auto _ : state) {
        Desk desk(false);
        const double open = desk.openMenu();
        const double listed = desk.settle();
        state.SetIterationTime(open / 1000);
        state.counters["captions_ms"] = listed;
    }
}
BENCHMARK(BM_MenuFirstOpenTenPlugins)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Nine plug-ins and one whose caption call never returns: the first opening is not
// delayed, the hanging one is left out after its limit, and later openings do not
// ask it again.
void BM_MenuOpenWithHangingCaption(benchmark::State &state)
{
    for (auto _ : state) {
        Desk desk(true);
        const double first = desk.openMenu();
        const double leftOut = desk.settle();
        const double second = desk.openMenu();
        const bool askedAgain = desk.form->Plugins().IsReading();
        state.SetIterationTime(first / 1000);
        state.counters["hang_left_out_ms"] = leftOut;
        state.counters["second_open_ms"] = second;
        state.counters["asked_again"] = askedAgain;
        state.counters["listed"] = pub_var::PluginCaptions.size();
    }
}
BENCHMARK(BM_MenuOpenWithHangingCaption)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}
