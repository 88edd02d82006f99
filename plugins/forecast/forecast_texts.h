#pragma once
// The 39 output texts of a weather plug-in, worded the way Chinese forecasts read,
// from a forecast that a plug-in has already taken apart. Pure functions, UTF-8.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nubelo_forecast {

inline constexpr int kOutputCount = 39;
inline constexpr int kDays = 6;
using Outputs = std::array<std::string, kOutputCount>;

struct CivilDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const CivilDate &) const = default;
};

struct ForecastDay {
    CivilDate date;
    // Days 0-2: morning, afternoon and evening; days 3-5: weather is the day's text.
    std::string weather, weather1, weather2;
    std::optional<double> low, high;   // degrees Celsius; empty when the source has none
    std::string wind;                  // days 0-2
};

// "YYYY/MM/DD" or "YYYY-MM-DD" (anything after the day is ignored, e.g. "T06:00").
std::optional<CivilDate> ParseDate(std::string_view text);
// 0 = Sunday .. 6 = Saturday.
int Weekday(const CivilDate &d);

// "广州 10月7日 星期三" (city empty: "10月7日 星期三").
std::string DayCaption(std::string_view city, const CivilDate &d);
// "周四": short enough for the small icons.
std::string ShortDayCaption(const CivilDate &d);
// Whole degrees, halves away from zero; never "-0". Empty when missing.
std::string WholeDegrees(std::optional<double> celsius);
// "A转B" when both are there and differ; otherwise whichever is there.
std::string Turning(const std::string &from, const std::string &to);

// The outputs in slot order (cpt, weather, weather1, weather2, wd1, wd2, wind) from
// the first six days; city goes before today's date in cpt[0]. Slots of days that
// are not there stay empty.
Outputs ForecastOutputs(std::string_view city, const std::vector<ForecastDay> &days);

// A city name without the province some same-named places carry: "朝阳(辽宁)" gives
// name "朝阳" and province "辽宁" (ASCII or full-width parentheses).
struct PlaceName {
    std::string name, province;
};
PlaceName SplitPlaceName(std::string_view area);

// Leading and trailing blanks (ASCII and the full-width space) removed.
std::string Trimmed(std::string_view text);

}
