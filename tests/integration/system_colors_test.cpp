// Colour channels for drawing: plain colours by their bytes, system colours by the
// desktop's current palette.
#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(ColorChannel, PlainAndSystemColours)
{
    // QApplication::palette and setPalette need an application object. Text and Base are given
    // known colours so the system cases can look for them.
    int argc = 1;
    char arg0[] = "system_colors_test";
    char *argv[] = {arg0, nullptr};
    QApplication app(argc, argv);
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Text, QColor(11, 22, 33));
    pal.setColor(QPalette::Base, QColor(201, 202, 203));
    QApplication::setPalette(pal);

    // Plain colours hold red in the low byte: 0x0000FF gives red 255, and 0x123456 gives red 0x56,
    // green 0x34, blue 0x12. clWindowText reads the palette's Text, and 0xFF000005 reads Base.
    struct { TColor color; int r, g, b; } cases[] = {
        {0x0000FF, 255, 0, 0}, {0x00FF00, 0, 255, 0}, {0xFF0000, 0, 0, 255}, {0x123456, 0x56, 0x34, 0x12},
        {clWindowText, 11, 22, 33}, {static_cast<TColor>(0xFF000005), 201, 202, 203},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorChannel(c.color, 1), c.r) << std::hex << c.color;
        EXPECT_EQ(ColorChannel(c.color, 2), c.g) << std::hex << c.color;
        EXPECT_EQ(ColorChannel(c.color, 3), c.b) << std::hex << c.color;
        // Channel numbers outside 1 to 3 give 255 for every colour.
        EXPECT_EQ(ColorChannel(c.color, 0), 255);
        EXPECT_EQ(ColorChannel(c.color, 4), 255);
    }
}

}
