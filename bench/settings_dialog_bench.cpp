// Opening the settings dialog as the menu does (ShowConfigPage on a closed dialog):
// from the call until the frame and the dialog have been painted. Both are made at
// start-up, so this is what a user waits for after the click; and what making them
// adds to the start-up. Runs on the display in
// DISPLAY when QT_QPA_PLATFORM=xcb is set, otherwise offscreen.
#include "app/pub_var.h"
#include "bench_app.h"
#include "settings/main_form.h"
#include "widget/bg_form.h"
#include "widget/weather_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Notes the first paint of a window after it was reset.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

TfmWeather &widget()
{
    EnsureBenchApplication();
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", runtime.filePath("cfg").toUtf8());
    pub_var::ResetAll();
    pub_var::MessagesToStderr = true;
    pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
    static TfmWeather form;
    form.tmAlpha.stop();
    form.tmRF.stop();
    return form;
}

void BM_OpenSettingsDialog(benchmark::State &state)
{
    TfmWeather &form = widget();
    PaintWatch frameWatch, dialogWatch;
    form.frmBg->installEventFilter(&frameWatch);
    form.SettingsDialog().installEventFilter(&dialogWatch);
    const ConfigPage pages[] = {ConfigPage::City, ConfigPage::General, ConfigPage::Network, ConfigPage::About};
    int n = 0;
    double slowest = 0;
    for (auto _ : state) {
        form.SettingsDialog().sbExitClick();
        QApplication::processEvents();
        frameWatch.painted = dialogWatch.painted = false;
        QElapsedTimer t;
        t.start();
        form.ShowConfigPage(pages[n++ % 4]);
        while (!(frameWatch.painted && dialogWatch.painted))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = t.nsecsElapsed() / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    // The first opening of the run (native windows made) is usually the slowest.
    state.counters["slowest_ms"] = slowest * 1000;
    form.SettingsDialog().sbExitClick();
}
BENCHMARK(BM_OpenSettingsDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// What making the settings forms costs: the frame (its picture's size read) at
// start-up, and the dialog with its pages, toolbar pictures and about page when it is
// first opened; both hidden.
void BM_CreateSettingsForms(benchmark::State &state)
{
    TfmWeather &form = widget();
    for (auto _ : state) {
        TfrmBg frame;
        auto *dialog = new TfmMainform(frame, form);
        benchmark::DoNotOptimize(dialog);
    }
}
BENCHMARK(BM_CreateSettingsForms)->Unit(benchmark::kMillisecond);

}
