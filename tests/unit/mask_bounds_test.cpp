// The quick-show overlay lies from the screen origin over every monitor at once.
#include "tray/mask_bounds.h"

#include <gtest/gtest.h>

namespace {

// The covered rectangle always reaches back to (0,0) as well as over every screen. For a screen at
// (100,50) of size 800×600 it runs from the origin to 900,650, so the result is 900×650. With no
// screens at all it is an empty QRect.
TEST(MaskBounds, FromTheOriginOverTheUnionOfAllScreens)
{
    struct Case {
        const char *name;
        QList<QRect> screens;
        QRect covered;
    };
    // Worked case: screens at x 0..1920 and x -1280..0 give a width of 3200. Their heights run
    // from -200 to 1080, because the second screen's bottom, -200+1024=824, is lower than 1080.
    // That makes the height 1280.
    const Case cases[] = {
        {"one screen", {{0, 0, 1024, 768}}, {0, 0, 1024, 768}},
        {"two side by side, of different heights",
         {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
         {0, 0, 3200, 1080}},
        {"the second one below", {{0, 0, 1280, 1024}, {0, 1024, 1920, 1080}}, {0, 0, 1920, 2104}},
        {"listed out of order", {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {0, 0, 3200, 1080}},
        {"the only screen does not start at the origin", {{100, 50, 800, 600}}, {0, 0, 900, 650}},
        {"a screen left of and above the origin",
         {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}},
         {-1280, -200, 3200, 1280}},
        {"no screen", {}, {}},
    };
    for (const Case &c : cases) {
        // Names the failing case, since every case shares one EXPECT line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskBounds(c.screens), c.covered);
    }
}

}
