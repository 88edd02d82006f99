#include "calendar/date_cn.h"

#include "calendar/lunar_tables.h"

#include <cstdlib>

namespace DateCn {
namespace {

bool InRange(int year)
{
    return year >= FirstYear && year <= LastYear;
}

// The lunar date code of day `dayIndex` (0 = 1 January) of `year`, read off the
// year's table entry. `startsInLeap` tells whether the month in progress on
// 1 January is a leap month; the entry cannot say, since that leap month was
// announced by the previous year's entry.
int LunarCodeInYear(int year, int dayIndex, bool startsInLeap)
{
    const quint32 entry = LunarYearTable[year - FirstYear];
    const int b0 = entry >> 24;
    const int lengthBits = (entry >> 8) & 0xFFFF;
    const int leapAfter = entry & 0xFF;

    // Month numbers of the 16 months from the one in progress on 1 January;
    // a leap month is stored as the negative of its number.
    int number[16];
    number[0] = (b0 & 0x80) ? 12 : 11;
    for (int i = 1; i < 16; ++i) {
        const int previous = number[i - 1];
        if (previous == leapAfter)
            number[i] = -leapAfter;
        else
            number[i] = std::abs(previous) % 12 + 1;
    }
    auto length = [lengthBits](int i) { return (lengthBits >> (15 - i)) & 1 ? 30 : 29; };

    const int firstDay = b0 & 0x7F;
    int month = 0;
    int day = 0;
    int daysBefore = length(0) - firstDay;  // days of month i left after 1 January
    if (dayIndex <= daysBefore) {
        month = startsInLeap ? -number[0] : number[0];
        day = firstDay + dayIndex;
    } else {
        int i = 1;
        while (dayIndex > daysBefore + length(i)) {
            daysBefore += length(i);
            ++i;
        }
        month = number[i];
        day = dayIndex - daysBefore;
    }
    return month > 0 ? month * 100 + day : month * 100 - day;
}

int LastDayCode(int year)
{
    const QDate last(year, 12, 31);
    return LunarCodeInYear(year, last.dayOfYear() - 1, false);
}

}  // namespace

int GetLunarDate(const QDate &date)
{
    if (!date.isValid() || !InRange(date.year()))
        return 0;
    const int year = date.year();
    // The month in progress on 31 December never began before 1 January of
    // that year, so asking for the previous year's last day goes one level deep.
    const bool startsInLeap = year > FirstYear && LastDayCode(year - 1) < 0;
    return LunarCodeInYear(year, date.dayOfYear() - 1, startsInLeap);
}

QString GetLunarMonthName(const QDate &date)
{
    const int month = GetLunarDate(date) / 100;
    if (month < 0)
        return QChar(u'闰') + LunarMonthNames[-month].toString();
    if (month > 0)
        return LunarMonthNames[month].toString() + QChar(u'月');
    return {};
}

QString GetLunarDayName(const QDate &date)
{
    return LunarDayNames[std::abs(GetLunarDate(date)) % 100].toString();
}

QString GetLunarDateText(const QDate &date)
{
    return GetLunarMonthName(date) + GetLunarDayName(date);
}

int GetSolarTermIndex(int year, int month, int day)
{
    if (!InRange(year) || month < 1 || month > 12)
        return 0;
    const int packed = SolarTermTable[(year - FirstYear) * 12 + month - 1];
    if (day < 15)
        return day == 15 - (packed >> 4) ? 2 * month - 1 : 0;
    return day == 15 + (packed & 0x0F) ? 2 * month : 0;
}

QString GetSolarTerm(const QDate &date)
{
    if (!date.isValid())
        return {};
    return SolarTermNames[GetSolarTermIndex(date.year(), date.month(), date.day())].toString();
}

}  // namespace DateCn
