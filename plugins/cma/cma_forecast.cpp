/*
 * Turns the forecast service's JSON answer into forecast days and then into the plug-in's texts.
 * ParseForecast checks that `code` is 0 and `data.daily` holds at least kDays entries, then builds
 * each day with `day`, which reads fields through `text` and `number` so that any 9999 counts as
 * missing. ForecastTexts runs that parse and fills the outputs only when it succeeds.
 */
#include "cma_forecast.h"

#include "http_get.h"
#include "nubelo_plugin.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace cma {

namespace {

using nlohmann::json;
using nubelo_forecast::ForecastDay;
using nubelo_forecast::Trimmed;
using nubelo_forecast::Turning;

// The sentinel is matched by magnitude in `number`, so -9999 and anything larger in size count as
// missing as well.
constexpr double kMissing = 9999;

// The field as a text, or "" when it is absent, not a text, or the 9999 sentinel.
std::string text(const json &o, const char *key)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string())
        return {};
    std::string s = Trimmed(it->get_ref<const std::string &>());
    char *end = nullptr;
    // A text is dropped only when all of it parses as 9999, so "9999" and "9999.0" give "", while
    // "晴" stops the parse at once and is kept.
    const double v = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0' && v == kMissing)
        return {};
    return s;
}

// The field as a number (a numeric text counts), or nothing for absent or 9999.
std::optional<double> number(const json &o, const char *key)
{
    const auto it = o.find(key);
    if (it == o.end())
        return std::nullopt;
    double v = 0;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const std::string s = Trimmed(it->get_ref<const std::string &>());
        char *end = nullptr;
        v = std::strtod(s.c_str(), &end);
        if (s.empty() || !end || *end != '\0')
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // NaN and infinity are rejected along with the sentinel range.
    if (!std::isfinite(v) || std::fabs(v) >= kMissing)
        return std::nullopt;
    return v;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a `to` that contains `from` is not scanned
    // again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// "东北风" + "3~4级" gives "东北风3-4级"; with no steady direction only the force.
std::string windText(std::string direction, const std::string &scale)
{
    if (direction == "无持续风向")
        direction.clear();
    // Both the ASCII and the full-width tilde become '-': "3～4级" gives "3-4级".
    return direction + replaceAll(replaceAll(scale, "~", "-"), "～", "-");
}

ForecastDay day(const json &d, int index, bool *ok)
{
    ForecastDay out;
    const auto date = d.is_object() && d.contains("date") && d["date"].is_string()
        ? nubelo_forecast::ParseDate(d["date"].get_ref<const std::string &>())
        : std::nullopt;
    // A day without a parsable date sets `*ok` to false, and ParseForecast then rejects the whole
    // answer.
    if (!date) {
        *ok = false;
        return out;
    }
    out.date = *date;
    const std::string dayText = text(d, "dayText"), nightText = text(d, "nightText");
    // Each half falls back on the other, so only a day with both halves missing has empty weather
    // texts.
    const std::string dayHalf = dayText.empty() ? nightText : dayText;
    const std::string nightHalf = nightText.empty() ? dayText : nightText;
    // The service has no separate morning and afternoon.
    out.weather = index < 3 ? dayHalf : Turning(dayText, nightText);
    out.weather1 = dayHalf;
    out.weather2 = nightHalf;
    out.low = number(d, "low");
    out.high = number(d, "high");
    out.wind = windText(text(d, "dayWindDirection"), text(d, "dayWindScale"));
    // When the day's direction and scale are both empty or missing, the night's are used instead.
    if (out.wind.empty())
        out.wind = windText(text(d, "nightWindDirection"), text(d, "nightWindScale"));
    return out;
}

Forecast bad()
{
    Forecast f;
    f.result = NUBELO_RESULT_BAD_ANSWER;
    return f;
}

}

bool IsStationId(std::string_view id)
{
    if (id.empty() || id.size() > 32 || id == "0")
        return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'))
            return false;
    return true;
}

std::string ForecastPath(std::string_view stationId)
{
    return "/api/weather/view?stationid=" + nubelo_http::UrlEncode(stationId);
}

Forecast ParseForecast(std::string_view body)
{
    // With exceptions off, malformed input yields a discarded value, which fails the is_object
    // check.
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (!doc.is_object() || !doc.contains("code") || !doc["code"].is_number_integer()
        || doc["code"].get<long long>() != 0)
        return bad();
    const auto data = doc.find("data");
    if (data == doc.end() || !data->is_object())
        return bad();
    const auto daily = data->find("daily");
    // Fewer than kDays entries is a bad answer; entries after the first kDays are ignored.
    if (daily == data->end() || !daily->is_array() || daily->size() < nubelo_forecast::kDays)
        return bad();

    Forecast f;
    bool ok = true;
    // The loop stops at the first bad day.
    for (int i = 0; i < nubelo_forecast::kDays && ok; ++i)
        f.days.push_back(day((*daily)[i], i, &ok));
    if (!ok)
        return bad();
    const auto location = data->find("location");
    if (location != data->end() && location->is_object())
        f.locationName = text(*location, "name");
    return f;
}

int ForecastTexts(std::string_view json, std::string_view city, nubelo_forecast::Outputs &out)
{
    const Forecast f = ParseForecast(json);
    if (f.result != NUBELO_RESULT_OK)
        return f.result;
    const std::string name = nubelo_forecast::Trimmed(city);
    // A city that is blank after trimming falls back on the service's location name, which may
    // itself be empty.
    out = nubelo_forecast::ForecastOutputs(name.empty() ? f.locationName : name, f.days);
    return NUBELO_RESULT_OK;
}

}
