#pragma once
// The data behind the Chinese calendar: one entry per Gregorian year or month
// of 1901-2050 and the names the calendar is written with. Texts are UTF-16
// views of string literals, so the tables need no construction at start-up.
#include <QStringView>
#include <QtGlobal>

#include <array>

namespace DateCn {

inline constexpr int FirstYear = 1901;
inline constexpr int LastYear = 2050;

// One entry per year from 1901, bytes b0 b1 b2 b3 from the most significant:
//   b0 bit 7     month in progress on 1 January: 12 when set, else 11
//   b0 bits 0-6  lunar day of 1 January
//   b1 b2        lengths of that month and the 15 after it, bit 15 first,
//                set = 30 days, clear = 29
//   b3           the month followed by a leap month of the same number, 0 = none
extern const std::array<quint32, LastYear - FirstYear + 1> LunarYearTable;

// One byte per month from January 1901: the month's first solar term falls
// on day 15 - (byte >> 4), its second on day 15 + (byte & 0x0F), in UTC+8.
extern const std::array<quint8, (LastYear - FirstYear + 1) * 12> SolarTermTable;

extern const std::array<QStringView, 13> LunarMonthNames;  // 1-12
extern const std::array<QStringView, 31> LunarDayNames;    // 1-30
extern const std::array<QStringView, 25> SolarTermNames;   // 1-24, 小寒 first

}  // namespace DateCn
