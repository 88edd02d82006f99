/*
 * Converts between Qt keys and virtual-key codes in both directions. The contiguous runs (letters,
 * digits, keypad digits, F1 to F24) are computed by offset; every other key is looked up in
 * kTable. The short-cut functions build on these two: the code goes in the low byte and the
 * modifier flags are OR-ed above it.
 */
#include "platform/virtual_keys.h"

#include <array>

namespace {

// The keypad flag lets one Qt key map to two codes. For example, Key_Minus is 0x6D with the flag
// and 0xBD without it.
struct KeyPair { int vk; Qt::Key key; bool keypad; };

// Keys outside the runs of letters, digits and function keys handled below.
constexpr std::array kTable{
    KeyPair{0x08, Qt::Key_Backspace, false},  KeyPair{0x09, Qt::Key_Tab, false},
    KeyPair{0x0C, Qt::Key_Clear, false},      KeyPair{0x0D, Qt::Key_Return, false},
    KeyPair{0x13, Qt::Key_Pause, false},      KeyPair{0x14, Qt::Key_CapsLock, false},
    KeyPair{0x1B, Qt::Key_Escape, false},     KeyPair{0x20, Qt::Key_Space, false},
    KeyPair{0x21, Qt::Key_PageUp, false},     KeyPair{0x22, Qt::Key_PageDown, false},
    KeyPair{0x23, Qt::Key_End, false},        KeyPair{0x24, Qt::Key_Home, false},
    KeyPair{0x25, Qt::Key_Left, false},       KeyPair{0x26, Qt::Key_Up, false},
    KeyPair{0x27, Qt::Key_Right, false},      KeyPair{0x28, Qt::Key_Down, false},
    KeyPair{0x2C, Qt::Key_Print, false},      KeyPair{0x2D, Qt::Key_Insert, false},
    KeyPair{0x2E, Qt::Key_Delete, false},     KeyPair{0x2F, Qt::Key_Help, false},
    KeyPair{0x6A, Qt::Key_Asterisk, true},    KeyPair{0x6B, Qt::Key_Plus, true},
    KeyPair{0x6D, Qt::Key_Minus, true},       KeyPair{0x6E, Qt::Key_Period, true},
    KeyPair{0x6F, Qt::Key_Slash, true},       KeyPair{0x90, Qt::Key_NumLock, false},
    KeyPair{0x91, Qt::Key_ScrollLock, false}, KeyPair{0xBA, Qt::Key_Semicolon, false},
    KeyPair{0xBB, Qt::Key_Equal, false},      KeyPair{0xBC, Qt::Key_Comma, false},
    KeyPair{0xBD, Qt::Key_Minus, false},      KeyPair{0xBE, Qt::Key_Period, false},
    KeyPair{0xBF, Qt::Key_Slash, false},      KeyPair{0xC0, Qt::Key_QuoteLeft, false},
    KeyPair{0xDB, Qt::Key_BracketLeft, false}, KeyPair{0xDC, Qt::Key_Backslash, false},
    KeyPair{0xDD, Qt::Key_BracketRight, false}, KeyPair{0xDE, Qt::Key_Apostrophe, false},
};

}

int VirtualKeyFromQtKey(Qt::Key key, bool keypad)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 0x41 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? 0x60 : 0x30) + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    // The keypad's Enter is the same virtual key as Return.
    if (key == Qt::Key_Enter)
        return 0x0D;
    // The exact keypad match is tried first, so a keypad minus picks 0x6D before 0xBD.
    for (const KeyPair &p : kTable)
        if (p.key == key && p.keypad == keypad)
            return p.vk;
    // Keys that only exist on one side (Home, arrows…) arrive with the keypad flag
    // when typed on the keypad with NumLock off; they are still those keys.
    for (const KeyPair &p : kTable)
        if (p.key == key && !p.keypad)
            return p.vk;
    // A result of 0 tells ShortcutFromKeyCombination that the combination has no short cut.
    return 0;
}

Qt::Key QtKeyFromVirtualKey(int vk, bool *keypad)
{
    bool pad = false;
    Qt::Key key = Qt::Key_unknown;
    // Enter is not in kTable, so 0x0D comes back as Key_Return with keypad false. A keypad Enter
    // therefore does not survive a round trip as Enter.
    if (vk >= 0x41 && vk <= 0x5A)
        key = Qt::Key(Qt::Key_A + (vk - 0x41));
    else if (vk >= 0x30 && vk <= 0x39)
        key = Qt::Key(Qt::Key_0 + (vk - 0x30));
    else if (vk >= 0x60 && vk <= 0x69)
        key = Qt::Key(Qt::Key_0 + (vk - 0x60)), pad = true;
    else if (vk >= 0x70 && vk <= 0x87)
        key = Qt::Key(Qt::Key_F1 + (vk - 0x70));
    else
        for (const KeyPair &p : kTable)
            if (p.vk == vk) {
                key = p.key;
                pad = p.keypad;
                break;
            }
    // keypad may be null when the caller only wants the key.
    if (keypad)
        *keypad = pad;
    return key;
}

uint16_t ShortcutFromKeyCombination(QKeyCombination combination)
{
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    const int vk = VirtualKeyFromQtKey(combination.key(), mods.testFlag(Qt::KeypadModifier));
    if (vk == 0)
        return 0;
    // Every code returned above is at most 0xDE, so it stays in the low byte and never touches the
    // flag bits.
    uint16_t code = uint16_t(vk);
    if (mods.testFlag(Qt::ShiftModifier))
        code |= kShortcutShift;
    if (mods.testFlag(Qt::ControlModifier))
        code |= kShortcutCtrl;
    if (mods.testFlag(Qt::AltModifier))
        code |= kShortcutAlt;
    return code;
}

QKeyCombination KeyCombinationFromShortcut(uint16_t shortcut)
{
    bool keypad = false;
    // Only the low byte names the key; bits 0x0100 to 0x1FFF are ignored. For example, 0x2065
    // gives the key 5 with the Shift and Keypad modifiers.
    const Qt::Key key = QtKeyFromVirtualKey(shortcut & 0xFF, &keypad);
    Qt::KeyboardModifiers mods;
    if (shortcut & kShortcutShift)
        mods |= Qt::ShiftModifier;
    if (shortcut & kShortcutCtrl)
        mods |= Qt::ControlModifier;
    if (shortcut & kShortcutAlt)
        mods |= Qt::AltModifier;
    if (keypad)
        mods |= Qt::KeypadModifier;
    return QKeyCombination(mods, key);
}
