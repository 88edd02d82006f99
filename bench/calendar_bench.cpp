// The lunar calendar printed for its whole range, as `Nubelo --lunar
// 1901-01-01 2050-12-31` does; the budget is one second.
#include "calendar/lunar_cli.h"

#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

static void BM_LunarCommandWholeRange(benchmark::State &state)
{
    const QStringList args{QStringLiteral("1901-01-01"), QStringLiteral("2050-12-31")};
    for (auto _ : state) {
        QString text;
        QTextStream out(&text);
        QString errors;
        QTextStream err(&errors);
        benchmark::DoNotOptimize(RunLunarCommand(args, out, err));
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_LunarCommandWholeRange)->Unit(benchmark::kMillisecond);
