// One composition of the shipped default skin, and one present step (the frame
// scaled for FORMSIZE and painted at an opacity, as every fade step does).
#include "bench_scene.h"
#include "widget/present.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_ComposeDefaultSkin(benchmark::State &state)
{
    WidgetScene &scene = DefaultSkinScene();
    for (auto _ : state) {
        scene.ComposeWidget(QString());
        benchmark::DoNotOptimize(scene.CurrentFrame.constBits());
    }
}
BENCHMARK(BM_ComposeDefaultSkin)->Unit(benchmark::kMillisecond);

// Arg: FORMSIZE with BFORMSIZE set (100 = unscaled).
void BM_PresentStep(benchmark::State &state)
{
    WidgetScene &scene = DefaultSkinScene();
    scene.ComposeWidget(QString());
    const int formsize = static_cast<int>(state.range(0));
    int opacity = 1;
    for (auto _ : state) {
        const QImage shown = PresentedImage(scene.CurrentFrame, true, formsize);
        QImage window(shown.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&window);
        PaintFrame(p, shown, opacity);
        p.end();
        opacity = opacity % 255 + 25;
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_PresentStep)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

}
