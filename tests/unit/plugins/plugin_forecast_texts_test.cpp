// How the network plug-ins word a forecast: dates and weekdays, whole degrees,
// "A转B", and city names that carry a province.
#include "forecast_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nubelo_forecast;

namespace {

TEST(PluginForecastTexts, DatesOfBothServices)
{
    struct Case {
        const char *text;
        std::optional<CivilDate> date;
    };
    // Both separators are accepted, and anything after the day, such as a time, is ignored. Month,
    // day and leap years are checked against the calendar. A separator that differs between the
    // two positions, or a field of the wrong width, gives nullopt.
    const Case cases[] = {
        {"2026/10/07", CivilDate{2026, 10, 7}},
        {"2026-10-07", CivilDate{2026, 10, 7}},
        {"2026-10-07T06:00", CivilDate{2026, 10, 7}},
        {"2028/02/29", CivilDate{2028, 2, 29}},
        {"2026/02/29", std::nullopt},    // not a leap year
        {"2026/13/01", std::nullopt},
        {"2026/00/10", std::nullopt},
        {"2026/1/7", std::nullopt},      // the services always write two digits
        {"2026/10-07", std::nullopt},
        {"9999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDate(c.text), c.date);
    }
}

TEST(PluginForecastTexts, CaptionsNameTheWeekday)
{
    struct Case {
        CivilDate date;
        const char *caption, *shortCaption;
    };
    // The weekday is computed from the date alone. The cases cross a month end, a leap day, a year
    // change and a century leap year (2000) to exercise that arithmetic.
    const Case cases[] = {
        {{2026, 10, 7}, "广州 10月7日 星期三", "周三"},
        {{2026, 10, 11}, "广州 10月11日 星期日", "周日"},
        {{2024, 2, 29}, "广州 2月29日 星期四", "周四"},
        {{2027, 1, 1}, "广州 1月1日 星期五", "周五"},
        {{2000, 3, 1}, "广州 3月1日 星期三", "周三"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DayCaption("广州", c.date), c.caption);
        EXPECT_EQ(ShortDayCaption(c.date), c.shortCaption);
    }
    // With an empty city the caption drops the name and the space that would follow it.
    EXPECT_EQ(DayCaption("", {2026, 10, 7}), "10月7日 星期三");
}

TEST(PluginForecastTexts, WholeDegreesNeverMinusZero)
{
    struct Case {
        std::optional<double> celsius;
        const char *text;
    };
    // Rounding goes half away from zero: 25.5 gives 26 and -0.5 gives -1. A negative value that
    // rounds to zero, such as -0.4, prints as "0" rather than "-0". Both a missing value and NaN
    // give an empty string.
    const Case cases[] = {
        {19.0, "19"}, {25.5, "26"}, {18.4, "18"}, {-3.0, "-3"}, {-0.4, "0"},
        {-0.5, "-1"}, {0.49, "0"}, {-12.6, "-13"}, {std::nullopt, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WholeDegrees(c.celsius), c.text);
    }
}

TEST(PluginForecastTexts, TurningOnlyWhenTheWeatherChanges)
{
    // The two halves are joined with 转 only when both are present and differ. Otherwise whichever
    // half is non-empty stands alone.
    EXPECT_EQ(Turning("阴", "晴"), "阴转晴");
    EXPECT_EQ(Turning("晴", "晴"), "晴");
    EXPECT_EQ(Turning("", "晴"), "晴");
    EXPECT_EQ(Turning("阴", ""), "阴");
    EXPECT_EQ(Turning("", ""), "");
}

TEST(PluginForecastTexts, PlaceNamesWithProvince)
{
    struct Case {
        const char *area, *name, *province;
    };
    // Half-width and full-width parentheses both mark the province. Spaces, including the
    // ideographic space U+3000, are trimmed around the name and inside the brackets. An empty name
    // or an empty province leaves the whole trimmed text as the name.
    const Case cases[] = {
        {"广州", "广州", ""},
        {" 朝阳(辽宁) ", "朝阳", "辽宁"},
        {"朝阳（北京）", "朝阳", "北京"},
        {"朝阳( 辽宁 )", "朝阳", "辽宁"},
        {"(辽宁)", "(辽宁)", ""},      // no name before the province: taken whole
        {"朝阳()", "朝阳()", ""},
        {"\u3000通州\u3000", "通州", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.area);
        const PlaceName p = SplitPlaceName(c.area);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.province, c.province);
    }
}

TEST(PluginForecastTexts, OutputsInSlotOrder)
{
    // Each field carries its day index, so the expected list shows from which day and which field
    // every slot was filled.
    std::vector<ForecastDay> days;
    for (int i = 0; i < 7; ++i) {
        ForecastDay d;
        d.date = {2026, 10, 7 + i};
        d.weather = "w" + std::to_string(i);
        d.weather1 = "a" + std::to_string(i);
        d.weather2 = "e" + std::to_string(i);
        d.low = i;
        d.high = 10 + i;
        d.wind = "n" + std::to_string(i);
        days.push_back(d);
    }
    const Outputs out = ForecastOutputs("广州", days);
    // The caption slots are one full caption with the city, then five short weekdays. Five groups
    // of six follow (weather, weather1, weather2, low, high), then only three wind slots: 39
    // strings in all. The seventh day is never used.
    const Outputs expected = {
        "广州 10月7日 星期三", "周四", "周五", "周六", "周日", "周一",
        "w0", "w1", "w2", "w3", "w4", "w5",
        "a0", "a1", "a2", "a3", "a4", "a5",
        "e0", "e1", "e2", "e3", "e4", "e5",
        "0", "1", "2", "3", "4", "5",
        "10", "11", "12", "13", "14", "15",
        "n0", "n1", "n2"};
    EXPECT_EQ(out, expected);
}

}
