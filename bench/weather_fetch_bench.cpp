// One whole fetch, from the worker's start (host process, plug-in call, save.ini) to
// WM_WEATHERDONE arriving on this thread: with the full-forecast fixture (no
// network), and with the China Meteorological Administration plug-in against a
// server on loopback (libcurl, HTTP and parsing included).
#include "app/pub_var.h"
#include "weather/get_weather_thread.h"

#include "cma_answer.h"
#include "loopback_http.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>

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

double childCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Fetches with a copy of the plug-in at `source` as plugins/plugin.so of a fresh
// ExeDir, for 广州 (59287). Besides the time, reports the processor time of the
// plug-in host per fetch (host_cpu_ms), which other load on the machine leaves alone.
void runFetches(benchmark::State &state, const QString &source)
{
    static int argc = 1;
    static char name[] = "weather_fetch_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    QTemporaryDir dir;
    pub_var::ResetAll();
    pub_var::ExeDir = dir.path() + u'/';
    QDir(dir.path()).mkdir(QStringLiteral("plugins"));
    // Progress reports go to a runtime folder where no widget listens.
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    const QString plugin = pub_var::ExeDir + QStringLiteral("plugins/plugin.so");
    if (!QFile::copy(source, plugin)) {
        state.SkipWithError("plug-in not built");
        return;
    }
    pub_var::AREA = QStringLiteral("广州");
    pub_var::AREACODE = QStringLiteral("59287");

    DoneReceiver receiver;
    const double cpuBefore = childCpuMs();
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
    if (state.iterations() > 0)
        state.counters["host_cpu_ms"] = (childCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

// With repetitions (--benchmark_repetitions=N) the fastest one is reported too: on a
// machine shared with other work it shows what a fetch costs when it gets the CPU.
double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

void BM_FullFetch(benchmark::State &state)
{
    // The fixture plug-ins are built beside dist/ in the same build tree.
    runFetches(state, QStringLiteral(NUBELO_DIST_DIR "/../tests/fixtures/plugins/full.so"));
}
BENCHMARK(BM_FullFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

void BM_CmaFetchOverLoopback(benchmark::State &state)
{
    using namespace std::chrono_literals;
    loopback::HttpServer server([](const loopback::Request &r) {
        loopback::Response a;
        a.body = loopback::CmaAnswer(r.Param("stationid"), "广州", 2026y / 10 / 7).dump();
        return a;
    });
    qputenv("NUBELO_CMA_URL", QByteArray::fromStdString(server.BaseUrl()));
    runFetches(state, QStringLiteral(NUBELO_DIST_DIR "/plugins/plugin.so"));
    qunsetenv("NUBELO_CMA_URL");
}
BENCHMARK(BM_CmaFetchOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

}
