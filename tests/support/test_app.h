#pragma once
// The one QApplication of a test program that shows widgets, made on first use and
// kept to the end (Qt allows one per process), with the program's font mapping.
#include "widget/widget_fonts.h"

#include <QApplication>

namespace test_app {

inline void EnsureApplication()
{
    static int argc = 1;
    static char arg0[] = "nubelo_test";
    static char *argv[] = {arg0, nullptr};
    static QApplication app(argc, argv);
    InstallFontSubstitutions();
}

}
