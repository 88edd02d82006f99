#pragma once
// Reading the font configuration (dozens of XML files and the font caches) is the
// largest single cost of the first text the widget draws. It needs nothing from Qt, so
// a second thread does it while the application connects to the display and reads its
// settings; Qt then finds the configuration loaded.
#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Returns once the configuration is loaded (at once the second time).
    void wait();

private:
    std::thread thread_;
};
