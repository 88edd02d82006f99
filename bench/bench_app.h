#pragma once
// The application a benchmark needs for fonts and pictures: Qt's offscreen platform
// unless one was chosen, and the program's font substitutions.
#include "widget/widget_fonts.h"

#include <QApplication>

inline void EnsureBenchApplication()
{
    static int argc = 1;
    static char arg0[] = "nubelo_bench";
    static char *argv[] = {arg0, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    InstallFontSubstitutions();
}
