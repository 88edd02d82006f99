// Composing the detail pop-up of today's icon (eight lines) over the shipped default
// skin's hint picture, as every hover does.
#include "app/pub_var.h"
#include "bench_app.h"
#include "popup/hint_compose.h"
#include "widget/picture.h"
#include "widget/widget_scene.h"

#include <benchmark/benchmark.h>

namespace {

// Loads the default skin's hint picture once. LoadSkin must run first, because it fills
// pub_var::Skin, whose SkinFolder and HintBitmapName give the file that LoadPicture reads.
const QImage &defaultHintPicture()
{
    static const QImage picture = [] {
        EnsureBenchApplication();
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
        WidgetScene scene;
        scene.LoadSkin();
        QImage img;
        LoadPicture(img, pub_var::Skin.SkinFolder + pub_var::Skin.HintBitmapName);
        return img;
    }();
    return picture;
}

// Arg: 1 with smoothed text (BANTIALIAS), 0 without.
void BM_ComposeHintToday(benchmark::State &state)
{
    const QImage &bg = defaultHintPicture();
    const QStringList lines{
        QStringLiteral("广州 10月1日"), QStringLiteral("温度:18~26°"), QStringLiteral("上午:多云转小雨"),
        QStringLiteral("下午:小雨"), QStringLiteral("晚上:阴"), QStringLiteral("风向:东北风3-4级"),
        QStringLiteral("农历:八月廿一"), QStringLiteral("节日:国庆 老人节")};
    const bool antialias = state.range(0) != 0;
    for (auto _ : state) {
        // The skin settings passed here are those that LoadSkin left in pub_var::Skin during the
        // first call to defaultHintPicture. DoNotOptimize keeps the composed image from being
        // thrown away.
        const QImage hint = ComposeHint(bg, lines, pub_var::Skin, antialias);
        benchmark::DoNotOptimize(hint.constBits());
    }
}
BENCHMARK(BM_ComposeHintToday)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}
