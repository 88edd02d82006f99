// Colour texts as skins and settings write them, and back.
#include "app/colors.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, NamesAndNumbersGiveWindowsColourValues)
{
    // Values are in Windows byte order, so red is 0x0000FF, and the decimal text 255 gives the
    // same value. Names ignore case and surrounding spaces, and system colours carry 0xFF in the
    // top byte. Hex is accepted only after '$'; "#", "0x" and units are rejected, and "-1" becomes
    // 0xFFFFFFFF.
    struct { const char *text; bool ok; uint32_t value; } cases[] = {
        {"clRed", true, 0x0000FF}, {"clred", true, 0x0000FF}, {"CLRED", true, 0x0000FF},
        {"255", true, 0x0000FF}, {"$0000FF", true, 0x0000FF}, {"clSkyBlue", true, 0xF0CAA6},
        {"clMedGray", true, 0xA4A0A0}, {"clNone", true, 0x1FFFFFFF}, {"clDefault", true, 0x20000000},
        {"clWindowText", true, 0xFF000008}, {"clwindowtext", true, 0xFF000008},
        {"clBtnFace", true, 0xFF00000F}, {"clHotLight", true, 0xFF00001A}, {"clMenuBar", true, 0xFF00001E},
        {"cl3DDkShadow", true, 0xFF000015},
        {" clBlue ", true, 0xFF0000}, {"-1", true, 0xFFFFFFFF},
        {"red", false, 0}, {"", false, 0}, {"#FF0000", false, 0}, {"0xFF", false, 0}, {"12px", false, 0},
    };
    for (const auto &c : cases) {
        TColor color = 0;
        EXPECT_EQ(StringToColor(QString::fromLatin1(c.text), &color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(static_cast<uint32_t>(color), c.value) << c.text;
        }
    }
}

TEST(Colors, WrittenAsTheirNameOrAsDollarHex)
{
    EXPECT_EQ(ColorToString(0x000000), "clBlack");
    EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
    // A value with no name is written as '$' followed by eight hex digits, which StringToColor
    // reads back to the same value.
    EXPECT_EQ(ColorToString(0x00123456), "$00123456");
    TColor back = 0;
    ASSERT_TRUE(StringToColor(ColorToString(0x00ABCDEF), &back));
    EXPECT_EQ(back, 0x00ABCDEF);
}

}
