/*
 * Builds JSON bodies in the shape of a forecast view answer. CmaDate turns a start date and an
 * offset into slash-separated text. CmaAnswer walks the fixed seven-row kCmaWeek table to fill the
 * daily array, then wraps it with fixed location and current-conditions objects. LocalToday
 * supplies a start date from the local clock. Only the constant table is shared between calls, so
 * each call returns a fresh object that a test may edit freely.
 */
#pragma once
// Answers in the shape of weather.cma.cn's /api/weather/view, written for the tests
// (values invented): seven days from a given date, which a test then changes where
// its case needs it.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace loopback {

// "2026/10/07" for the day `offset` days after start.
inline std::string CmaDate(std::chrono::year_month_day start, int offset)
{
    // Adding days through sys_days carries across month and year ends, so the 30th of a 31-day
    // month plus 3 gives the 2nd of the next month; a negative offset goes backward the same way.
    const std::chrono::year_month_day d{std::chrono::sys_days(start) + std::chrono::days(offset)};
    char text[16];
    // A four-digit year with two-digit month and day takes 10 characters plus the terminator, well
    // inside the 16-byte buffer.
    std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return text;
}

// The text fields point at string literals, which lets the table below stay constexpr without any
// storage of its own.
struct CmaDay {
    const char *dayText, *nightText;
    double high, low;
    const char *dayWindDirection, *dayWindScale, *nightWindDirection, *nightWindScale;
};

// The week every test starts from.
inline constexpr CmaDay kCmaWeek[7] = {
    {"晴", "多云", 29.0, 19.0, "无持续风向", "微风", "东北风", "3~4级"},
    {"多云", "多云", 28.0, 20.0, "东北风", "3~4级", "东北风", "3~4级"},
    {"小雨", "中雨", 25.5, 18.4, "北风", "微风", "北风", "微风"},
    {"阴", "晴", 24.0, 17.0, "东风", "4~5级", "东风", "3~4级"},
    {"晴", "晴", 26.0, 16.0, "南风", "微风", "南风", "微风"},
    {"雷阵雨", "小雨", 27.0, 21.0, "西南风", "5~6级", "西南风", "4~5级"},
    {"多云", "晴", 27.0, 20.0, "无持续风向", "微风", "无持续风向", "微风"},
};

inline nlohmann::json CmaAnswer(const std::string &stationId, const std::string &name,
                                std::chrono::year_month_day start)
{
    using nlohmann::json;
    json daily = json::array();
    // Day i takes row i of kCmaWeek and the date start plus i; dayCode is i and nightCode is i +
    // 1, so day 2 gets codes 2 and 3.
    for (int i = 0; i < 7; ++i) {
        const CmaDay &d = kCmaWeek[i];
        daily.push_back({{"date", CmaDate(start, i)},
                         {"high", d.high},
                         {"dayText", d.dayText},
                         {"dayCode", i},
                         {"dayWindDirection", d.dayWindDirection},
                         {"dayWindScale", d.dayWindScale},
                         {"low", d.low},
                         {"nightText", d.nightText},
                         {"nightCode", i + 1},
                         {"nightWindDirection", d.nightWindDirection},
                         {"nightWindScale", d.nightWindScale}});
    }
    // In location only id and name vary, and path appends name to a fixed prefix; lastUpdate is
    // the start date followed by a fixed clock time.
    return {{"msg", "success"},
            {"code", 0},
            {"data",
             {{"location", {{"id", stationId}, {"name", name}, {"path", "中国, 广东, " + name},
                            {"longitude", 113.3}, {"latitude", 23.1}, {"timezone", 8}}},
              {"daily", daily},
              {"now", {{"precipitation", 0.0}, {"temperature", 21.3}, {"pressure", 1011.0},
                       {"humidity", 70.0}, {"windDirection", "东北风"}, {"windDirectionDegree", 40.0},
                       {"windSpeed", 2.4}, {"windScale", "微风"}, {"feelst", 21.8}}},
              {"jieQi", ""},
              {"alarm", json::array()},
              {"lastUpdate", CmaDate(start, 0) + " 07:55"}}}};
}

// Today by this machine's clock, as the widget's user would see it.
inline std::chrono::year_month_day LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared static one, so server threads may
    // call this at the same time.
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}
