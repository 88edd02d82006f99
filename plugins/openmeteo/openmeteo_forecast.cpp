/*
 * Builds the request paths for Open-Meteo's geocoding and forecast services and turns their JSON
 * answers into coordinates and forecast days. ChoosePlace scores each geocoding result with a Rank
 * tuple and keeps the coordinates of the highest. ParseForecast builds one ForecastDay per daily
 * date, then overwrites the three part-of-day phrases of the first three days from the hourly
 * codes. WeatherPhrase and WindText turn codes and wind values into the Chinese texts, and
 * ForecastTexts passes the parsed days to the shared output builder. JSON is parsed without
 * exceptions, so a malformed body becomes a result code rather than a throw.
 */
#include "openmeteo_forecast.h"

#include "http_get.h"
#include "nubelo_plugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace openmeteo {

namespace {

using nlohmann::json;
using nubelo_forecast::CivilDate;
using nubelo_forecast::ForecastDay;

// Returns an empty string when the key is absent or not a string, so callers can compare or search
// without checking for presence first.
std::string textOf(const json &o, const char *key)
{
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Absent, non-numeric and non-finite values all become nullopt, so only usable numbers reach the
// callers.
std::optional<double> numberOf(const json &o, const char *key)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return std::nullopt;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Element i of an array field, when it is a number.
std::optional<double> numberAt(const json &o, const char *key, size_t i)
{
    const auto it = o.find(key);
    // An index past the end or a null entry yields nullopt, which is how missing values in
    // Open-Meteo's arrays come out.
    if (it == o.end() || !it->is_array() || i >= it->size() || !(*it)[i].is_number())
        return std::nullopt;
    const double v = (*it)[i].get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<int> codeAt(const json &o, const char *key, size_t i)
{
    const auto v = numberAt(o, key, i);
    // Rounds to the nearest integer, so a code sent as 61.0 still matches the switch in
    // WeatherPhrase.
    return v ? std::optional<int>(static_cast<int>(std::lround(*v))) : std::nullopt;
}

// How strongly a result is the place meant; compared as a whole, larger is better.
using Rank = std::tuple<int, int, int, int, double>;

// Scores 2 for an exact match, 1 when either name is the other plus one suffix from the list,
// otherwise 0.
int nameRank(const std::string &name, const std::string &wanted)
{
    if (name == wanted)
        return 2;
    // "广州" for "广州市": the same place with its administrative suffix.
    for (const char *suffix : {"市", "县", "区", "镇", "旗"})
        if (name == wanted + suffix || wanted == name + suffix)
            return 1;
    return 0;
}

int seatRank(const std::string &featureCode)
{
    // The position in this list is the score, so PPLC scores 4 and PPLA3 scores 1. Any other
    // feature code scores 0.
    static const char *const kSeats[] = {"PPLA3", "PPLA2", "PPLA", "PPLC"};
    for (int i = 0; i < 4; ++i)
        if (featureCode == kSeats[i])
            return i + 1;
    return 0;
}

// Eight 45-degree sectors in clockwise order starting at north, indexed by WindText.
const char *const kDirections[] = {"北风", "东北风", "东风", "东南风", "南风", "西南风", "西风", "西北风"};

// Lower bounds of forces 1..12 in m/s.
const double kForceFrom[] = {0.3, 1.6, 3.4, 5.5, 8.0, 10.8, 13.9, 17.2, 20.8, 24.5, 28.5, 32.7};

// Open-Meteo's own error answer: {"error":true,"reason":"..."}.
bool errorAnswer(const json &doc)
{
    // Only a boolean true counts. A missing or non-boolean error field is treated as a normal
    // answer.
    const auto e = doc.find("error");
    return e != doc.end() && e->is_boolean() && e->get<bool>();
}

// Gives ParseForecast's early exits an empty Forecast marked as a bad answer.
Forecast bad()
{
    Forecast f;
    f.result = NUBELO_RESULT_BAD_ANSWER;
    return f;
}

}

std::string GeocodingPath(std::string_view name)
{
    // The name is URL-encoded before it goes into the query. Up to ten results are requested, in
    // Chinese and restricted to China.
    return "/v1/search?name=" + nubelo_http::UrlEncode(name)
        + "&count=10&language=zh&format=json&countryCode=CN";
}

Place ChoosePlace(std::string_view body, const nubelo_forecast::PlaceName &wanted)
{
    Place place;
    // With exceptions disabled, malformed input parses to a discarded value. That value is not an
    // object, so it is reported as a bad answer.
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (!doc.is_object() || errorAnswer(doc)) {
        place.result = NUBELO_RESULT_BAD_ANSWER;
        return place;
    }
    // No match may come back as an answer without "results" at all.
    const auto results = doc.find("results");
    // Stays empty until some result passes the filters. Whether it is still empty at the end
    // decides between success and unknown city.
    std::optional<Rank> best;
    if (results != doc.end() && results->is_array()) {
        for (const json &r : *results) {
            if (!r.is_object())
                continue;
            const auto lat = numberOf(r, "latitude"), lon = numberOf(r, "longitude");
            // A place off the globe is a broken result, not the user's city.
            if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180)
                continue;
            const std::string admin1 = textOf(r, "admin1");
            // Matching is a substring search in admin1, so a province given without its suffix
            // still matches the full name.
            const bool inProvince = !wanted.province.empty()
                && admin1.find(wanted.province) != std::string::npos;
            // A province named and not matched: the same-named place elsewhere is not it.
            if (!wanted.province.empty() && !inProvince)
                continue;
            // Tuples compare lexicographically: province match first, then name score, then China,
            // then seat score. Population only breaks the remaining ties, so an exact-name village
            // beats a suffix-matched city.
            const Rank rank{inProvince, nameRank(textOf(r, "name"), wanted.name),
                            textOf(r, "country_code") == "CN", seatRank(textOf(r, "feature_code")),
                            numberOf(r, "population").value_or(0)};
            // Because the comparison is strictly greater, the earlier result is kept when two
            // ranks are equal.
            if (!best || rank > *best) {
                best = rank;
                place.latitude = *lat;
                place.longitude = *lon;
            }
        }
    }
    // When no result survives, latitude and longitude stay 0 and only the result code tells the
    // caller.
    if (!best)
        place.result = NUBELO_RESULT_UNKNOWN_CITY;
    return place;
}

std::string ForecastPath(double latitude, double longitude)
{
    char coords[96];
    // Each coordinate is written with four decimal places.
    std::snprintf(coords, sizeof coords, "latitude=%.4f&longitude=%.4f", latitude, longitude);
    // Asks for daily and hourly codes with local dates in Asia/Shanghai for seven days. Wind speed
    // comes in metres per second, the unit WindForce expects.
    return std::string("/v1/forecast?") + coords
        + "&daily=weather_code,temperature_2m_max,temperature_2m_min,"
          "wind_direction_10m_dominant,wind_speed_10m_max"
          "&hourly=weather_code&timezone=Asia%2FShanghai&forecast_days=7&wind_speed_unit=ms";
}

std::string WeatherPhrase(int code)
{
    // Any code not listed returns an empty string. ParseForecast relies on that to ignore hourly
    // codes it cannot show.
    switch (code) {
    case 0: case 1: return "晴";
    case 2: return "多云";
    case 3: return "阴";
    case 45: case 48: return "雾";
    case 51: case 53: case 61: return "小雨";
    case 55: case 63: return "中雨";
    case 65: return "大雨";
    case 56: case 57: case 66: case 67: return "冻雨";
    case 71: case 77: return "小雪";
    case 73: return "中雪";
    case 75: return "大雪";
    case 80: case 81: return "阵雨";
    case 82: return "暴雨";
    case 85: case 86: return "阵雪";
    case 95: case 96: case 99: return "雷阵雨";
    default: return {};
    }
}

int WindForce(double ms)
{
    // Counts the ascending lower bounds the speed reaches, which equals the force: 6.0 m/s passes
    // 0.3, 1.6, 3.4 and 5.5, giving 4.
    int force = 0;
    for (const double from : kForceFrom)
        if (ms >= from)
            ++force;
    return force;
}

std::string WindText(std::optional<double> degrees, std::optional<double> ms)
{
    std::string direction;
    if (degrees) {
        // The double fmod folds any angle into [0, 360): -30 gives -30 + 360 = 330.
        const double d = std::fmod(std::fmod(*degrees, 360.0) + 360.0, 360.0);
        // Adding half a sector centres each sector on its direction, and the modulo wraps 337.5
        // and above back to north. For example, 330 gives 352.5 / 45 = 7 and 350 gives 8 % 8 = 0.
        direction = kDirections[static_cast<int>((d + 22.5) / 45.0) % 8];
    }
    // With no speed, only the direction is returned, which is empty when the direction is unknown
    // too.
    if (!ms)
        return direction;
    const int force = WindForce(*ms);
    // Forces 0 to 2 give the calm phrase with no direction.
    if (force <= 2)
        return "微风";
    return direction + std::to_string(force) + "级";
}

Forecast ParseForecast(std::string_view body)
{
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (!doc.is_object() || errorAnswer(doc))
        return bad();
    const auto daily = doc.find("daily");
    if (daily == doc.end() || !daily->is_object())
        return bad();
    const auto times = daily->find("time");
    // At least kDays daily dates are required; any entries beyond them are ignored.
    if (times == daily->end() || !times->is_array() || times->size() < nubelo_forecast::kDays)
        return bad();

    Forecast f;
    for (size_t i = 0; i < nubelo_forecast::kDays; ++i) {
        const json &t = (*times)[i];
        // Each of the first kDays dates must parse, or the whole answer is rejected.
        const auto date = t.is_string() ? nubelo_forecast::ParseDate(t.get_ref<const std::string &>())
                                        : std::nullopt;
        if (!date)
            return bad();
        ForecastDay d;
        d.date = *date;
        const auto code = codeAt(*daily, "weather_code", i);
        const std::string dayPhrase = code ? WeatherPhrase(*code) : std::string();
        // All three part-of-day phrases start as the daily phrase, so any part without a usable
        // hour keeps it.
        d.weather = d.weather1 = d.weather2 = dayPhrase;
        d.low = numberAt(*daily, "temperature_2m_min", i);
        d.high = numberAt(*daily, "temperature_2m_max", i);
        d.wind = WindText(numberAt(*daily, "wind_direction_10m_dominant", i),
                          numberAt(*daily, "wind_speed_10m_max", i));
        f.days.push_back(std::move(d));
    }

    // Morning, afternoon, evening of the first three days from the hours.
    const auto hourly = doc.find("hourly");
    // Missing or malformed hourly data is not an error; the days already built are returned.
    if (hourly == doc.end() || !hourly->is_object())
        return f;
    const auto hours = hourly->find("time");
    if (hours == hourly->end() || !hours->is_array())
        return f;
    // Part index 0, 1 and 2 cover 06-11, 12-17 and 18-23 o'clock. An empty entry means no usable
    // hour was seen for that part.
    std::optional<int> worst[3][3];   // [day][part]
    for (size_t h = 0; h < hours->size(); ++h) {
        const json &t = (*hours)[h];
        if (!t.is_string())
            continue;
        const std::string &s = t.get_ref<const std::string &>();
        const auto date = nubelo_forecast::ParseDate(s);
        // The two hour digits must follow a 'T' at position 10; a time string of any other shape
        // is skipped.
        if (!date || s.size() < 13 || s[10] != 'T' || s[11] < '0' || s[11] > '9' || s[12] < '0' || s[12] > '9')
            continue;
        const int hour = (s[11] - '0') * 10 + (s[12] - '0');
        const auto code = codeAt(*hourly, "weather_code", h);
        // Hours before 6 and codes without a phrase are skipped, so night hours and unknown codes
        // never set a part.
        if (hour < 6 || hour > 23 || !code || WeatherPhrase(*code).empty())
            continue;
        // Hours are matched to the first three days by date, so hours of later days change
        // nothing.
        for (int i = 0; i < 3; ++i) {
            if (!(f.days[i].date == *date))
                continue;
            // (hour - 6) / 6 maps 6-11 to 0, 12-17 to 1 and 18-23 to 2; 14 o'clock gives 8 / 6 =
            // 1.
            std::optional<int> &w = worst[i][(hour - 6) / 6];
            // Keeps the largest code seen for the part; the first code seeds the value.
            w = std::max(w.value_or(*code), *code);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // weather, weather1 and weather2 receive the morning, afternoon and evening parts in that
        // order.
        std::string *parts[3] = {&f.days[i].weather, &f.days[i].weather1, &f.days[i].weather2};
        for (int p = 0; p < 3; ++p)
            if (worst[i][p])
                *parts[p] = WeatherPhrase(*worst[i][p]);
    }
    return f;
}

int ForecastTexts(std::string_view json, std::string_view city, nubelo_forecast::Outputs &out)
{
    // When parsing fails, only its result code is returned and out is left untouched.
    const Forecast f = ParseForecast(json);
    if (f.result != NUBELO_RESULT_OK)
        return f.result;
    // The city text is trimmed before it is used.
    out = nubelo_forecast::ForecastOutputs(nubelo_forecast::Trimmed(city), f.days);
    return NUBELO_RESULT_OK;
}

}
