#pragma once
// Colours as skins and settings write them: a name of the fixed table (letter case
// ignored) or a number in the Windows byte order 0x00BBGGRR (decimal, or hexadecimal
// after "$"). System colours are 0xFF000000 + the system colour index and are
// resolved only when drawn.
#include <QString>
#include <cstdint>

using TColor = int32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clBlack = 0x000000;

// False when the text is neither a colour name nor a number.
bool StringToColor(const QString &text, TColor *color);
// The colour's name when it has one, otherwise "$" and eight upper-case hex digits.
QString ColorToString(TColor color);

inline bool IsSystemColor(TColor c) { return (static_cast<uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }
inline int SystemColorIndex(TColor c) { return static_cast<int>(static_cast<uint32_t>(c) & 0xFFu); }
