#pragma once
// Key combinations are stored the way the program always stored them: a 16-bit
// short cut with the Windows virtual-key code in the low byte and the flags 0x2000
// Shift, 0x4000 Ctrl, 0x8000 Alt (Ctrl+Q = 0x4051 = 16465). This one table maps
// them to Qt's keys, for the hot-key field and for the global hot key alike.
#include <QKeyCombination>
#include <cstdint>

inline constexpr uint16_t kShortcutShift = 0x2000;
inline constexpr uint16_t kShortcutCtrl = 0x4000;
inline constexpr uint16_t kShortcutAlt = 0x8000;

// The virtual-key code of a Qt key (`keypad` for keys of the numeric keypad), or 0.
int VirtualKeyFromQtKey(Qt::Key key, bool keypad);
// The Qt key of a virtual-key code, with `keypad` set for keys of the numeric
// keypad; Qt::Key_unknown for codes without a key here.
Qt::Key QtKeyFromVirtualKey(int vk, bool *keypad);

// A combination as a short cut; 0 when its key has no virtual-key code. Modifiers
// other than Shift, Ctrl and Alt are dropped.
uint16_t ShortcutFromKeyCombination(QKeyCombination combination);
// The combination of a short cut; its key is Qt::Key_unknown when the low byte names
// no key.
QKeyCombination KeyCombinationFromShortcut(uint16_t shortcut);
