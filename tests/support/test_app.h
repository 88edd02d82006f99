#pragma once
// The one QApplication of a test program that shows widgets, made on first use and
// kept until the tests are over (Qt allows one per process), with the program's font
// mapping. A global test environment deletes it then, inside main: an application
// left to the static destructors at exit outlives Qt's input-device registry and
// crashes there once a test has sent mouse or enter events.
#include "widget/widget_fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

namespace test_app {

class Environment : public ::testing::Environment {
public:
    void TearDown() override { app.reset(); }
    std::unique_ptr<QApplication> app;
};

inline void EnsureApplication()
{
    // Registered on first use; the test framework owns and keeps the environment.
    static Environment *const env = [] {
        auto *e = new Environment;
        ::testing::AddGlobalTestEnvironment(e);
        return e;
    }();
    static int argc = 1;
    static char arg0[] = "nubelo_test";
    static char *argv[] = {arg0, nullptr};
    if (!env->app && !QCoreApplication::instance())
        env->app = std::make_unique<QApplication>(argc, argv);
    InstallFontSubstitutions();
}

}
