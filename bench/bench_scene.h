/*
 * Builds one WidgetScene with the shipped default skin and a six-day forecast on the first call,
 * then returns that same scene to every later caller. The pub_var globals are reset and filled
 * before LoadSkin and ShowWeatherTexts run.
 */
#pragma once
// The default skin from the runnable tree with a full forecast on it, made once.
#include "app/pub_var.h"
#include "bench_app.h"
#include "widget/widget_scene.h"

inline WidgetScene &DefaultSkinScene()
{
    // The static local is initialised once, so this setup cost stays out of every benchmark's
    // timed loop.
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
