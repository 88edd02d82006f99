#pragma once
// The Chinese lunar calendar for 1901-2050: lunar date, solar term and the
// festivals of a Gregorian date. Every function depends on its argument only;
// only the date part of the argument counts.
//
// Lunar date code: month * 100 + day, negated for a day of a leap month, 0 for
// a date outside 1901-2050 (whose lunar texts and solar term are then empty).
#include <QDate>
#include <QString>

namespace DateCn {

int GetLunarDate(const QDate &date);
QString GetLunarMonthName(const QDate &date);  // "正月" ... "腊月", leap: "闰四"
QString GetLunarDayName(const QDate &date);    // "初一" ... "三十"
QString GetLunarDateText(const QDate &date);   // month name + day name

// 1-24 (小寒 = 1, in Gregorian order) when a solar term falls on the day, else 0.
int GetSolarTermIndex(int year, int month, int day);
QString GetSolarTerm(const QDate &date);

QString GetLunarFestival(const QDate &date);
QString GetGregorianFestival(const QDate &date);
QString GetMemorialDay(const QDate &date);

// Lunar festival, Gregorian festival, solar term and commemoration day of the
// date, the non-empty ones joined by single spaces.
QString GetDayFestivalText(const QDate &date);

}  // namespace DateCn
