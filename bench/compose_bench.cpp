// One composition of the shipped default skin, and one present step (the frame
// scaled for FORMSIZE and painted at an opacity, as every fade step does).
#include "app/pub_var.h"
#include "bench_app.h"
#include "widget/present.h"
#include "widget/widget_scene.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The default skin from the runnable tree with a full forecast on it.
WidgetScene &defaultScene()
{
    static WidgetScene scene = [] {
        EnsureBenchApplication();
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
        for (int i = 0; i < 6; ++i) {
            pub_var::Weather.cpt[i] = QStringLiteral("12月%1日 星期三").arg(11 + i);
            pub_var::Weather.weather[i] = QStringLiteral("多云转小雨");
            pub_var::Weather.weather1[i] = QStringLiteral("小雨");
            pub_var::Weather.weather2[i] = QStringLiteral("阴");
            pub_var::Weather.wd1[i] = QString::number(8 + i);
            pub_var::Weather.wd2[i] = QString::number(17 + i);
        }
        pub_var::Weather.wind[0] = QStringLiteral("东北风3-4级");
        WidgetScene s;
        s.LoadSkin();
        s.ShowWeatherTexts(10);
        return s;
    }();
    return scene;
}

void BM_ComposeDefaultSkin(benchmark::State &state)
{
    WidgetScene &scene = defaultScene();
    for (auto _ : state) {
        scene.ComposeWidget(QString());
        benchmark::DoNotOptimize(scene.CurrentFrame.constBits());
    }
}
BENCHMARK(BM_ComposeDefaultSkin)->Unit(benchmark::kMillisecond);

// Arg: FORMSIZE with BFORMSIZE set (100 = unscaled).
void BM_PresentStep(benchmark::State &state)
{
    WidgetScene &scene = defaultScene();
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
