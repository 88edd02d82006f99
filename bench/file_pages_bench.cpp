// What letting go of the mapped files' pages costs the widget: the scan alone when
// nothing is resident to let go, and a composition of the default skin followed by the
// shed, against the composition alone (the difference is the shed plus mapping the
// composition's code, fonts and pictures again at the next one).
#include "bench_scene.h"
#include "platform/file_pages.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShedWithNothingResident(benchmark::State &state)
{
    DefaultSkinScene();
    ShedFilePages();
    for (auto _ : state)
        ShedFilePages();
}
BENCHMARK(BM_ShedWithNothingResident)->Unit(benchmark::kMicrosecond);

void BM_Compose(benchmark::State &state)
{
    WidgetScene &s = DefaultSkinScene();
    for (auto _ : state)
        s.ComposeWidget(QString());
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);

void BM_ComposeThenShed(benchmark::State &state)
{
    WidgetScene &s = DefaultSkinScene();
    for (auto _ : state) {
        s.ComposeWidget(QString());
        ShedFilePages();
    }
}
BENCHMARK(BM_ComposeThenShed)->Unit(benchmark::kMicrosecond);

} // namespace
