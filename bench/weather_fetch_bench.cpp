// One whole fetch with the full-forecast fixture: from the worker's start (host
// process, plug-in call, save.ini) to WM_WEATHERDONE arriving on this thread.
#include "app/pub_var.h"
#include "weather/get_weather_thread.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DoneReceiver : public QObject {
public:
    QEventLoop *loop = nullptr;
    int result = 1;
    bool event(QEvent *e) override
    {
        if (e->type() != static_cast<QEvent::Type>(WM_WEATHERDONE))
            return QObject::event(e);
        if (auto *done = dynamic_cast<WeatherDoneEvent *>(e))
            result = done->Record.WeatherResult;
        loop->quit();
        return true;
    }
};

void BM_FullFetch(benchmark::State &state)
{
    static int argc = 1;
    static char name[] = "weather_fetch_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    pub_var::ResetAll();
    pub_var::ExeDir = dir.path() + u'/';
    QDir(dir.path()).mkdir(QStringLiteral("plugins"));
    const QString plugin = pub_var::ExeDir + QStringLiteral("plugins/plugin.so");
    // The fixture plug-ins are built beside dist/ in the same build tree.
    if (!QFile::copy(QStringLiteral(NUBELO_DIST_DIR "/../tests/fixtures/plugins/full.so"), plugin)) {
        state.SkipWithError("full.so fixture not built");
        return;
    }
    pub_var::AREA = QStringLiteral("广州");
    pub_var::AREACODE = QStringLiteral("59287");

    DoneReceiver receiver;
    for (auto _ : state) {
        QEventLoop loop;
        receiver.loop = &loop;
        TGetWeatherThread worker;
        worker.NotifyWindow = &receiver;
        worker.PluginPath = plugin;
        worker.HostPath = QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host");
        worker.start();
        loop.exec();
        state.PauseTiming();
        worker.wait();
        if (receiver.result != 0) {
            state.SkipWithError("fetch failed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

}
