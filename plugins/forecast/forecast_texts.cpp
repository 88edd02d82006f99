/*
 * Builds the display texts for the plug-in's output slots from forecast days that are already
 * parsed. ParseDate turns a date prefix into a checked CivilDate, and Weekday picks that date's
 * row in the weekday tables. The caption, temperature and wind helpers then fill the slots in
 * ForecastOutputs. Trimmed and SplitPlaceName clean up a city name. No function keeps state
 * between calls.
 */
#include "forecast_texts.h"

#include <cmath>
#include <cstdio>

namespace nubelo_forecast {

namespace {

// Indexed by Weekday's result, 0 for Sunday through 6 for Saturday, so both tables must keep that
// order.
const char *const kWeekday[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
const char *const kWeekdayShort[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

// Only ASCII digits pass, so number below never sees a sign or a space.
bool digits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int number(std::string_view s)
{
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

}

std::optional<CivilDate> ParseDate(std::string_view text)
{
    // Needs at least ten bytes and the same separator twice, so "YYYY-MM/DD" is refused; bytes
    // after the tenth are never read.
    if (text.size() < 10 || (text[4] != '/' && text[4] != '-') || text[7] != text[4])
        return std::nullopt;
    const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!digits(y) || !digits(m) || !digits(d))
        return std::nullopt;
    CivilDate date{number(y), number(m), number(d)};
    // The month test comes first in the || chain, so daysInMonth never indexes its table with 0 or
    // 13; a 29 February passes only in a leap year.
    if (date.month < 1 || date.month > 12 || date.day < 1
        || date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

int Weekday(const CivilDate &d)
{
    // Days since 1970-01-01 (a Thursday), by the civil-from-days inverse.
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    // January and February count as months 10 and 11 of the year before, so a leap day ends the
    // counted year. Subtracting 399 makes the division round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (d.month + 9) % 12;
    // Day of the March-based year: 1 March gives mp 0 and doy 0, and 1 January gives mp 10 and doy
    // 306.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make up 400 Gregorian years. Traced for 1 January 1970: y 1969, era 4, yoe 369,
    // doe 135080, days 0.
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // Adding 7 keeps earlier dates, whose remainder is negative, in 0..6; the extra 4 makes day 0
    // a Thursday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string DayCaption(std::string_view city, const CivilDate &d)
{
    char date[64];
    std::snprintf(date, sizeof date, "%d月%d日 %s", d.month, d.day, kWeekday[Weekday(d)]);
    return city.empty() ? std::string(date) : std::string(city) + ' ' + date;
}

std::string ShortDayCaption(const CivilDate &d) { return kWeekdayShort[Weekday(d)]; }

std::string WholeDegrees(std::optional<double> celsius)
{
    // Missing, NaN, infinite, or beyond 1000 degrees either way gives an empty text; 12.5 gives
    // "13" and -2.5 gives "-3".
    if (!celsius || !std::isfinite(*celsius) || std::fabs(*celsius) > 1000)
        return {};
    // std::lround gives an integer, so -0.4 prints as "0".
    return std::to_string(std::lround(*celsius));
}

std::string Turning(const std::string &from, const std::string &to)
{
    if (from.empty())
        return to;
    if (to.empty() || to == from)
        return from;
    return from + "转" + to;
}

Outputs ForecastOutputs(std::string_view city, const std::vector<ForecastDay> &days)
{
    Outputs out;
    // Only the first six days are used; with four days, the slots of days 4 and 5 stay empty.
    const int n = days.size() < static_cast<size_t>(kDays) ? static_cast<int>(days.size()) : kDays;
    for (int i = 0; i < n; ++i) {
        const ForecastDay &d = days[i];
        // Slot groups start at 0, 6, 12, 18, 24, 30 and 36; wind has only three slots, hence the i
        // < 3 test.
        out[i] = i == 0 ? DayCaption(city, d.date) : ShortDayCaption(d.date);
        out[6 + i] = d.weather;
        out[12 + i] = d.weather1;
        out[18 + i] = d.weather2;
        out[24 + i] = WholeDegrees(d.low);
        out[30 + i] = WholeDegrees(d.high);
        if (i < 3)
            out[36 + i] = d.wind;
    }
    return out;
}

std::string Trimmed(std::string_view text)
{
    static constexpr std::string_view kWideSpace = "\u3000";
    // Strips ASCII blanks and the three-byte full-width space in any mix. A remainder shorter than
    // three bytes simply fails the comparison.
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.substr(0, kWideSpace.size()) == kWideSpace)
            text.remove_prefix(kWideSpace.size());
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.size() >= kWideSpace.size()
                 && text.substr(text.size() - kWideSpace.size()) == kWideSpace)
            text.remove_suffix(kWideSpace.size());
        else
            break;
    }
    return std::string(text);
}

PlaceName SplitPlaceName(std::string_view area)
{
    const std::string whole = Trimmed(area);
    for (const auto &[open, close] : {std::pair<std::string_view, std::string_view>{"(", ")"},
                                      {"\uFF08", "\uFF09"}}) {
        const size_t at = whole.find(open);
        // Skipped unless the opener follows at least one byte and the text ends with the matching
        // closer, so "(辽宁)" or a mixed pair stays whole as the name.
        if (at == std::string::npos || at == 0 || whole.size() < close.size()
            || whole.compare(whole.size() - close.size(), close.size(), close) != 0)
            continue;
        const size_t from = at + open.size();
        const size_t to = whole.size() - close.size();
        // Empty brackets, as in "朝阳()", fall through too.
        if (to <= from)
            continue;
        return {Trimmed(std::string_view(whole).substr(0, at)),
                Trimmed(std::string_view(whole).substr(from, to - from))};
    }
    return {whole, {}};
}

}
