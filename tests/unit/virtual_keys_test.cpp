// The one table between Qt's keys and the stored short cuts (virtual-key code in the
// low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt), in both directions.
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

// keypad picks the keypad variant of the same Qt key, so one Qt::Key can map to two codes.
struct Case { const char *what; Qt::Key key; bool keypad; int vk; };

// Letters and digits map to their ASCII codes (A is 0x41, 0 is 0x30), and keypad digits and
// operators take codes 0x60 to 0x6F. So Qt::Key_Minus is 0x6D on the keypad but 0xBD off it.
const Case kKeys[] = {
    {"A", Qt::Key_A, false, 0x41},          {"Q", Qt::Key_Q, false, 0x51},
    {"Z", Qt::Key_Z, false, 0x5A},          {"0", Qt::Key_0, false, 0x30},
    {"9", Qt::Key_9, false, 0x39},          {"F1", Qt::Key_F1, false, 0x70},
    {"F12", Qt::Key_F12, false, 0x7B},      {"Left", Qt::Key_Left, false, 0x25},
    {"Up", Qt::Key_Up, false, 0x26},        {"Right", Qt::Key_Right, false, 0x27},
    {"Down", Qt::Key_Down, false, 0x28},    {"Home", Qt::Key_Home, false, 0x24},
    {"End", Qt::Key_End, false, 0x23},      {"Insert", Qt::Key_Insert, false, 0x2D},
    {"Delete", Qt::Key_Delete, false, 0x2E}, {"PageUp", Qt::Key_PageUp, false, 0x21},
    {"Space", Qt::Key_Space, false, 0x20},  {"Num0", Qt::Key_0, true, 0x60},
    {"Num9", Qt::Key_9, true, 0x69},        {"Num*", Qt::Key_Asterisk, true, 0x6A},
    {"Num+", Qt::Key_Plus, true, 0x6B},     {"Num-", Qt::Key_Minus, true, 0x6D},
    {"Num.", Qt::Key_Period, true, 0x6E},   {"Num/", Qt::Key_Slash, true, 0x6F},
    {"-", Qt::Key_Minus, false, 0xBD},      {".", Qt::Key_Period, false, 0xBE},
    {"/", Qt::Key_Slash, false, 0xBF},      {"`", Qt::Key_QuoteLeft, false, 0xC0},
};

// Tests the round trip in both directions. The keypad out-parameter starts at the opposite of the
// expected value, so a pass proves QtKeyFromVirtualKey wrote it.
TEST(VirtualKeys, EveryKeyMapsToItsCodeAndBack)
{
    for (const Case &c : kKeys) {
        EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.keypad), c.vk) << c.what;
        bool keypad = !c.keypad;
        EXPECT_EQ(QtKeyFromVirtualKey(c.vk, &keypad), c.key) << c.what;
        EXPECT_EQ(keypad, c.keypad) << c.what;
    }
}

// Keys with no code give 0. Keypad Enter and keypad Home map to the main-keyboard codes, so those
// two are one-way. Unknown codes give Key_unknown and set keypad to false.
TEST(VirtualKeys, KeysWithoutACodeAndCodesWithoutAKey)
{
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_unknown, false), 0);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Control, false), 0);
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Enter, true), 0x0D);  // keypad Enter is Return
    EXPECT_EQ(VirtualKeyFromQtKey(Qt::Key_Home, true), 0x24);   // keypad Home, NumLock off
    bool keypad = true;
    EXPECT_EQ(QtKeyFromVirtualKey(0x00, &keypad), Qt::Key_unknown);
    EXPECT_EQ(QtKeyFromVirtualKey(0xFF, &keypad), Qt::Key_unknown);
    EXPECT_FALSE(keypad);
}

// A shortcut is the code ORed with 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
// Qt::KeypadModifier chooses the keypad code, so Alt + keypad 5 is 0x8000 + 0x65 = 0x8065. Each
// case must round-trip both ways.
TEST(VirtualKeys, ShortcutsCarryTheModifierFlags)
{
    const struct { QKeyCombination combination; uint16_t shortcut; } cases[] = {
        {Qt::CTRL | Qt::Key_Q, 16465},                       // the default, 0x4051
        {Qt::CTRL | Qt::ALT | Qt::Key_W, 49239},             // 0x4000 + 0x8000 + 0x57
        {Qt::SHIFT | Qt::Key_F5, 0x2074},
        {Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_Delete, 0xE02E},
        {QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_5), 0x8065},
        {QKeyCombination(Qt::Key_Home), 0x0024},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShortcutFromKeyCombination(c.combination), c.shortcut) << c.shortcut;
        EXPECT_EQ(KeyCombinationFromShortcut(c.shortcut), c.combination) << c.shortcut;
    }
    // A modifier key alone gives 0 even with Ctrl held. Meta is dropped, leaving just the code,
    // and flags with no code decode to Key_unknown.
    EXPECT_EQ(ShortcutFromKeyCombination(Qt::CTRL | Qt::Key_Control), 0);
    EXPECT_EQ(ShortcutFromKeyCombination(Qt::META | Qt::Key_Q), 0x51);  // no flag for Meta
    EXPECT_EQ(KeyCombinationFromShortcut(0x4000).key(), Qt::Key_unknown);
}

}
