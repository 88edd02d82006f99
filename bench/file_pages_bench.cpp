// What letting go of the mapped files' pages costs the widget: the scan alone when
// nothing is resident to let go, and a composition of the default skin followed by the
// shed, against the composition alone (the difference is the shed plus mapping the
// composition's code, fonts and pictures again at the next one).
#include "app/pub_var.h"
#include "bench_app.h"
#include "platform/file_pages.h"
#include "widget/widget_scene.h"

#include <benchmark/benchmark.h>

namespace {

WidgetScene &scene()
{
    static WidgetScene s = [] {
        EnsureBenchApplication();
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
        for (int i = 0; i < 6; ++i) {
            pub_var::Weather.cpt[i] = QStringLiteral("12月%1日 星期三").arg(11 + i);
            pub_var::Weather.weather[i] = QStringLiteral("多云转小雨");
            pub_var::Weather.wd1[i] = QString::number(-8 - i);
            pub_var::Weather.wd2[i] = QString::number(3 + i);
        }
        pub_var::Weather.wind[0] = QStringLiteral("东北风3-4级");
        WidgetScene w;
        w.LoadSkin();
        w.ShowWeatherTexts(10);
        return w;
    }();
    return s;
}

void BM_ShedWithNothingResident(benchmark::State &state)
{
    scene();
    ShedFilePages();
    for (auto _ : state)
        ShedFilePages();
}
BENCHMARK(BM_ShedWithNothingResident)->Unit(benchmark::kMicrosecond);

void BM_Compose(benchmark::State &state)
{
    WidgetScene &s = scene();
    for (auto _ : state)
        s.ComposeWidget(QString());
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);

void BM_ComposeThenShed(benchmark::State &state)
{
    WidgetScene &s = scene();
    for (auto _ : state) {
        s.ComposeWidget(QString());
        ShedFilePages();
    }
}
BENCHMARK(BM_ComposeThenShed)->Unit(benchmark::kMicrosecond);

} // namespace
