// The lunar calendar as a user sees it: lunar date, solar term and festival
// line for the dates people check, the days where the inherited tables were
// wrong, and the rules of the festival line.
#include "calendar/date_cn.h"

#include <gtest/gtest.h>

namespace {

using namespace DateCn;

struct DayCase {
    const char *date;
    int code;
    const char *lunarText;
    const char *solarTerm;
    const char *festivals;
};

void PrintTo(const DayCase &c, std::ostream *os) { *os << c.date; }

QDate DateOf(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

void ExpectDay(const DayCase &c)
{
    const QDate date = DateOf(c.date);
    EXPECT_EQ(GetLunarDate(date), c.code);
    EXPECT_EQ(GetLunarDateText(date), QString::fromUtf8(c.lunarText));
    EXPECT_EQ(GetSolarTerm(date), QString::fromUtf8(c.solarTerm));
    EXPECT_EQ(GetDayFestivalText(date), QString::fromUtf8(c.festivals));
}

class CalendarDay : public testing::TestWithParam<DayCase> {};

TEST_P(CalendarDay, ShowsLunarDateTermAndFestivals) { ExpectDay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Examples, CalendarDay, testing::Values(
    DayCase{"1901-01-01", 1111, "冬月十一", "", "元旦"},
    DayCase{"2050-12-31", 1118, "冬月十八", "", ""},
    DayCase{"2020-01-24", 1230, "腊月三十", "", "除夕"},
    DayCase{"2020-01-25", 101, "正月初一", "", "春节"},
    DayCase{"2020-02-08", 115, "正月十五", "", "元宵节"},
    DayCase{"2020-05-23", -401, "闰四初一", "", "牛奶日"},
    DayCase{"2033-12-22", -1101, "闰冬初一", "", ""},
    DayCase{"2034-01-01", -1111, "闰冬十一", "", "元旦"},
    DayCase{"2034-01-20", 1201, "腊月初一", "大寒", "大寒"},
    DayCase{"2000-10-01", 904, "九月初四", "", "国庆 老人节"},
    DayCase{"2020-06-21", 501, "五月初一", "夏至", "父亲节 夏至"},
    DayCase{"2000-02-04", 1229, "腊月廿九", "立春", "除夕 立春"},
    DayCase{"2024-02-10", 101, "正月初一", "", "春节 气象节"},
    DayCase{"2000-01-06", 1130, "冬月三十", "小寒", "小寒"},
    DayCase{"2000-01-05", 1129, "冬月廿九", "", ""},
    DayCase{"2020-10-01", 815, "八月十五", "", "中秋节 国庆 老人节"}));

// Days the inherited tables had wrong. The new moon of 1 August 1989 16:06 UT
// fell at 00:05 on 2 August in UTC+8 and that of 8 June 2013 at 23:56 UTC+8,
// so the seventh month of 1989 and the fifth of 2013 begin on those days
// (Double Fifth 2013 was on 12 June). The solar terms are the days on which
// the Sun reached its longitude in UTC+8: 大暑 2033 at 19:53 on 22 July,
// 立秋 2034 at 18:09 on 7 August, 白露 2050 at 18:00 on 7 September.
INSTANTIATE_TEST_SUITE_P(Corrections, CalendarDay, testing::Values(
    DayCase{"1989-08-01", 630, "六月三十", "", "建军节"},
    DayCase{"1989-08-02", 701, "七月初一", "", ""},
    DayCase{"1989-08-08", 707, "七月初七", "", "七夕节"},
    DayCase{"2013-06-07", 429, "四月廿九", "", ""},
    DayCase{"2013-06-08", 501, "五月初一", "", ""},
    DayCase{"2013-06-12", 505, "五月初五", "", "端午节"},
    DayCase{"2033-07-22", 626, "六月廿六", "大暑", "大暑"},
    DayCase{"2033-07-23", 627, "六月廿七", "", ""},
    DayCase{"2034-08-07", 623, "六月廿三", "立秋", "立秋"},
    DayCase{"2034-08-08", 624, "六月廿四", "", ""},
    DayCase{"2050-09-07", 722, "七月廿二", "白露", "白露"},
    DayCase{"2050-09-08", 723, "七月廿三", "", "扫盲日"}));

// The calendars of 1912-1928 were reckoned on Beijing mean time (UTC+7:45:40):
// new moons a few minutes after midnight in UTC+8 began their month the day
// before. The Qing calendar of 1906 opened its fourth month on 24 April.
INSTANTIATE_TEST_SUITE_P(HistoricClock, CalendarDay, testing::Values(
    DayCase{"1906-04-23", 330, "三月三十", "", ""},
    DayCase{"1906-04-24", 401, "四月初一", "", ""},
    DayCase{"1914-11-17", 1001, "十月初一", "", "大学生日"},
    DayCase{"1916-02-03", 101, "正月初一", "", "春节"},
    DayCase{"1920-11-10", 1001, "十月初一", "", ""}));

// Solar terms within seconds of midnight, settled by a rigorous ephemeris:
// the 1951 winter solstice at 00:00:01 on 23 December, 大寒 1979 at 23:59:54
// on 20 January, the 2021 winter solstice at 23:59 on 21 December.
INSTANTIATE_TEST_SUITE_P(TermsAtMidnight, CalendarDay, testing::Values(
    DayCase{"1951-12-22", 1124, "冬月廿四", "", ""},
    DayCase{"1951-12-23", 1125, "冬月廿五", "冬至", "冬至"},
    DayCase{"1979-01-20", 1222, "腊月廿二", "大寒", "大寒"},
    DayCase{"1979-01-21", 1223, "腊月廿三", "", "小年"},
    DayCase{"2021-12-21", 1118, "冬月十八", "冬至", "冬至"},
    DayCase{"2021-12-22", 1119, "冬月十九", "", ""}));

TEST(CalendarLunarFestival, FifteenthIsAFestivalOnlyInTheFirstAndEighthMonth)
{
    EXPECT_EQ(GetLunarFestival(DateOf("2020-02-08")), QStringLiteral("元宵节"));
    EXPECT_EQ(GetLunarFestival(DateOf("2020-10-01")), QStringLiteral("中秋节"));
    EXPECT_EQ(GetLunarFestival(DateOf("2020-04-07")), QString());  // 三月十五
}

TEST(CalendarLunarFestival, LeapMonthsHaveNone)
{
    EXPECT_EQ(GetLunarDate(DateOf("2020-05-27")), -405);
    EXPECT_EQ(GetLunarFestival(DateOf("2020-05-27")), QString());  // not 端午
    EXPECT_EQ(GetLunarFestival(DateOf("2020-05-23")), QString());
}

TEST(CalendarGregorianFestival, MothersAndFathersDayFallOnTheirSunday)
{
    struct Case { const char *date; const char *festival; };
    const Case cases[] = {
        {"2001-05-13", "母亲节"}, {"2020-05-10", "母亲节"},
        {"2020-05-03", ""},                                 // first Sunday of May
        {"2020-05-17", ""},                                 // third Sunday of May
        {"2020-05-11", ""},                                 // Monday after
        {"2020-06-21", "父亲节"}, {"2020-06-14", ""}, {"2020-06-28", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetGregorianFestival(DateOf(c.date)), QString::fromUtf8(c.festival)) << c.date;
}

TEST(CalendarOutsideItsYears, HasNoLunarDateNorTerm)
{
    for (const char *iso : {"1900-12-31", "2051-01-01", "1850-06-15"}) {
        const QDate date = DateOf(iso);
        EXPECT_EQ(GetLunarDate(date), 0) << iso;
        EXPECT_EQ(GetLunarMonthName(date), QString()) << iso;
        EXPECT_EQ(GetLunarDayName(date), QString()) << iso;
        EXPECT_EQ(GetLunarFestival(date), QString()) << iso;
        EXPECT_EQ(GetSolarTerm(date), QString()) << iso;
    }
    EXPECT_EQ(GetSolarTermIndex(2051, 1, 5), 0);
    EXPECT_EQ(GetSolarTermIndex(1900, 12, 22), 0);
    // The Gregorian labels do not depend on the lunar tables.
    EXPECT_EQ(GetDayFestivalText(DateOf("2051-01-01")), QStringLiteral("元旦"));
}

TEST(CalendarSolarTermIndex, CountsTermsFromXiaohanInGregorianOrder)
{
    EXPECT_EQ(GetSolarTermIndex(2000, 1, 6), 1);    // 小寒
    EXPECT_EQ(GetSolarTermIndex(2000, 1, 21), 2);   // 大寒
    EXPECT_EQ(GetSolarTermIndex(2020, 12, 21), 24); // 冬至
    EXPECT_EQ(GetSolarTermIndex(2000, 1, 7), 0);
}

}  // namespace
