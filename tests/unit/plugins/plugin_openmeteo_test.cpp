// Open-Meteo taken apart: which search result is the user's city, WMO codes as the
// phrases the icon sets know, wind from degrees and m/s, the hours of a day.
#include "nubelo_plugin.h"
#include "openmeteo_forecast.h"
#include "support/loopback/openmeteo_answer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace openmeteo;
using nlohmann::json;
using loopback::GeocodingResult;
using loopback::OpenMeteoForecast;
using loopback::SetOpenMeteoHour;

namespace {

// Serialises the fixture and splits the area text exactly as the plug-in would, then requires a
// successful pick. The latitudes given to the fixtures serve as labels, so the returned latitude
// tells which result was chosen.
double chosenLatitude(const json &answer, const char *area)
{
    const Place p = ChoosePlace(answer.dump(), nubelo_forecast::SplitPlaceName(area));
    EXPECT_EQ(p.result, 0) << area;
    return p.latitude;
}

TEST(PluginOpenMeteo, SameNamedPlacesGoByProvinceThenImportance)
{
    // A province in the area text restricts the pick to results in that province. There the exact
    // name beats a name that only adds a suffix. Without a province, PPLA2 wins over PPLA3 even
    // though the PPLA3 entry has ten times the population, so the feature-code rank comes before
    // population.
    const json chaoyang = {{"results", json::array({
        GeocodingResult("朝阳", 1, "北京市", "PPLA3", 3000000),
        GeocodingResult("朝阳", 2, "辽宁省", "PPLA2", 300000),
        GeocodingResult("朝阳市", 3, "辽宁省", "PPL", 0),
    })}};
    EXPECT_EQ(chosenLatitude(chaoyang, "朝阳(辽宁)"), 2);   // in the province, exact name
    EXPECT_EQ(chosenLatitude(chaoyang, "朝阳（北京）"), 1);
    EXPECT_EQ(chosenLatitude(chaoyang, "朝阳"), 2);         // a prefecture seat before a county one

    // A result that merely starts with the name, or adds 市, loses to the exact name, even with a
    // higher feature code and a far larger population. The exact-name match outside China (country
    // "US") is passed over as well.
    const json guangzhou = {{"results", json::array({
        GeocodingResult("广州湾", 1, "广东省", "PPLA", 5000000),      // only begins with the name
        GeocodingResult("广州市", 2, "广东省", "PPLA", 13000000),
        GeocodingResult("广州", 3, "Guangdong", "PPLX", 0, "US"),
        GeocodingResult("广州", 4, "广东省", "PPL", 1000),
    })}};
    EXPECT_EQ(chosenLatitude(guangzhou, "广州"), 4);        // the exact name in China first

    // With equal names and feature codes, the larger population decides.
    const json population = {{"results", json::array({
        GeocodingResult("河口", 1, "云南省", "PPLA3", 100000),
        GeocodingResult("河口", 2, "山东省", "PPLA3", 500000),
    })}};
    EXPECT_EQ(chosenLatitude(population, "河口"), 2);

    // The best-ranked result is broken (off the globe): the next one is the city.
    json broken = population;
    // A longitude beyond ±180 disqualifies the best-ranked result rather than failing the search.
    broken["results"][1]["longitude"] = 520.45;
    EXPECT_EQ(chosenLatitude(broken, "河口"), 1);
    // Latitudes of exactly ±90 are accepted. Between the two poles the population of 10 against 0
    // picks latitude 90.
    const json poles = {{"results", json::array({GeocodingResult("极点", -90, "", "PPL", 0),
                                                 GeocodingResult("极点", 90, "", "PPL", 10)})}};
    EXPECT_EQ(chosenLatitude(poles, "极点"), 90);   // the poles themselves are on it
}

TEST(PluginOpenMeteo, SearchAnswersWithoutAPlace)
{
    struct Case {
        const char *what;
        std::string body;
        const char *area;
        int result;
    };
    // An answer that parses but yields no usable place is an unknown city. An error object or
    // non-JSON is a bad answer. A province with no match does not fall back to the same name in
    // other provinces. Coordinates of 90.5, -180.5 or 1e300 are each out of range.
    const Case cases[] = {
        {"no results field", R"({"generationtime_ms":0.5})", "徐家汇", NUBELO_RESULT_UNKNOWN_CITY},
        {"empty results", R"({"results":[]})", "徐家汇", NUBELO_RESULT_UNKNOWN_CITY},
        {"province not among them",
         json({{"results", json::array({GeocodingResult("朝阳", 1, "北京市", "PPLA3", 1)})}}).dump(),
         "朝阳(吉林)", NUBELO_RESULT_UNKNOWN_CITY},
        {"no coordinates", R"({"results":[{"name":"广州"}]})", "广州", NUBELO_RESULT_UNKNOWN_CITY},
        {"coordinates off the globe",
         R"({"results":[{"name":"广州","latitude":90.5,"longitude":113},)"
         R"({"name":"广州","latitude":23,"longitude":-180.5},{"name":"广州","latitude":1e300,"longitude":0}]})",
         "广州", NUBELO_RESULT_UNKNOWN_CITY},
        {"error answer", R"({"error":true,"reason":"Parameter count must be between 1 and 100"})", "广州",
         NUBELO_RESULT_BAD_ANSWER},
        {"not JSON", "<html>busy</html>", "广州", NUBELO_RESULT_BAD_ANSWER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChoosePlace(c.body, nubelo_forecast::SplitPlaceName(c.area)).result, c.result);
    }
}

TEST(PluginOpenMeteo, WeatherCodesAsPhrases)
{
    struct Case {
        int code;
        const char *phrase;
    };
    // Codes outside the listed set, whether in a gap (4), above it (100) or negative, map to the
    // empty phrase.
    const Case cases[] = {
        {0, "晴"}, {1, "晴"}, {2, "多云"}, {3, "阴"}, {45, "雾"}, {48, "雾"}, {51, "小雨"},
        {53, "小雨"}, {55, "中雨"}, {56, "冻雨"}, {57, "冻雨"}, {61, "小雨"}, {63, "中雨"},
        {65, "大雨"}, {66, "冻雨"}, {67, "冻雨"}, {71, "小雪"}, {73, "中雪"}, {75, "大雪"},
        {77, "小雪"}, {80, "阵雨"}, {81, "阵雨"}, {82, "暴雨"}, {85, "阵雪"}, {86, "阵雪"},
        {95, "雷阵雨"}, {96, "雷阵雨"}, {99, "雷阵雨"}, {4, ""}, {100, ""}, {-1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WeatherPhrase(c.code), c.phrase);
    }
}

TEST(PluginOpenMeteo, WindFromDegreesAndSpeed)
{
    struct Case {
        std::optional<double> degrees, speed;
        const char *text;
    };
    // Directions fall into eight 45° sectors whose edges lie at odd multiples of 22.5°. 22.4 is
    // still north and 22.5 is already northeast, while 337.5 wraps to north. Angles are reduced
    // modulo 360, so -45 reads as 315 (northwest) and 720 as 0 (north). A force of 2 or less, as
    // at 3.39 m/s, becomes 微风 and drops the direction. A missing angle leaves only the force, and
    // a missing speed only the direction.
    const Case cases[] = {
        {0, 6.0, "北风4级"},
        {22.4, 6.0, "北风4级"},
        {22.5, 6.0, "东北风4级"},
        {90, 3.4, "东风3级"},
        {135, 8.0, "东南风5级"},
        {180, 10.8, "南风6级"},
        {225, 13.9, "西南风7级"},
        {270, 33.0, "西风12级"},
        {315, 20.8, "西北风9级"},
        {337.5, 5.49, "北风3级"},
        {359.9, 5.5, "北风4级"},
        {-45, 5.5, "西北风4级"},
        {720, 5.5, "北风4级"},
        {90, 3.39, "微风"},          // force 2 and less
        {90, 0.0, "微风"},
        {std::nullopt, 6.0, "4级"},
        {200, std::nullopt, "南风"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WindText(c.degrees, c.speed), c.text);
    }
    // Thresholds are inclusive at their lower end: 0.29 m/s is force 0 and 0.3 is force 1. The
    // scale stops at 12, so 60 m/s is still 12.
    EXPECT_EQ(WindForce(0.29), 0);
    EXPECT_EQ(WindForce(0.3), 1);
    EXPECT_EQ(WindForce(1.59), 1);
    EXPECT_EQ(WindForce(32.69), 11);
    EXPECT_EQ(WindForce(60), 12);
}

TEST(PluginOpenMeteo, PartsOfTheDayFromTheMostSevereHour)
{
    // Each day is split into morning from hour 6, afternoon from hour 12 and evening from hour 18.
    // Each part takes the most severe code among its hours. On day 0, codes 3 and 61 in the
    // morning give 小雨, 2 and 80 in the afternoon give 阵雨, and 95 and 45 in the evening give 雷阵雨.
    json a = OpenMeteoForecast();
    SetOpenMeteoHour(a, 0, 5, 99);     // before the morning: counts for nothing
    SetOpenMeteoHour(a, 0, 6, 3);
    SetOpenMeteoHour(a, 0, 11, 61);
    SetOpenMeteoHour(a, 0, 12, 2);
    SetOpenMeteoHour(a, 0, 17, 80);
    SetOpenMeteoHour(a, 0, 18, 95);
    SetOpenMeteoHour(a, 0, 23, 45);
    SetOpenMeteoHour(a, 1, 14, 63);
    // With all six evening hours null, the evening part falls back to the daily weather code.
    for (int h = 18; h < 24; ++h)
        SetOpenMeteoHour(a, 1, h, nullptr);   // no hours for the evening: the day's code
    // Code 4 has no phrase, so that hour is skipped and the morning stays with the fixture's other
    // hours.
    SetOpenMeteoHour(a, 2, 9, 4);             // an unknown code is passed over
    const Forecast f = ParseForecast(a.dump());
    ASSERT_EQ(f.result, 0);
    // At least six days are required, since later assertions reach day 5.
    ASSERT_GE(f.days.size(), 6u);
    const char *parts[3][3] = {{"小雨", "阵雨", "雷阵雨"}, {"晴", "中雨", "阴"}, {"晴", "晴", "晴"}};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(f.days[d].weather, parts[d][0]);
        EXPECT_EQ(f.days[d].weather1, parts[d][1]);
        EXPECT_EQ(f.days[d].weather2, parts[d][2]);
    }
    EXPECT_EQ(f.days[3].weather, "多云");
    EXPECT_EQ(f.days[5].weather, "中雪");
    EXPECT_EQ(nubelo_forecast::WholeDegrees(f.days[0].low), "0");
    EXPECT_EQ(nubelo_forecast::WholeDegrees(f.days[0].high), "21");
    EXPECT_EQ(nubelo_forecast::WholeDegrees(f.days[2].low), "-2");
    EXPECT_EQ(f.days[0].wind, "微风");
    EXPECT_EQ(f.days[1].wind, "东北风3级");
    EXPECT_EQ(f.days[2].wind, "东风4级");
    EXPECT_TRUE(f.days[0].date == (nubelo_forecast::CivilDate{2026, 10, 7}));
}

TEST(PluginOpenMeteo, MissingValuesAndBrokenAnswers)
{
    json nulls = OpenMeteoForecast();
    // A null in one daily array empties only that day's field; the rest of the answer is still
    // accepted. A null wind speed keeps the direction alone.
    nulls["daily"]["temperature_2m_max"][1] = nullptr;
    nulls["daily"]["weather_code"][4] = nullptr;
    nulls["daily"]["wind_speed_10m_max"][2] = nullptr;
    // Without an hourly block every part of every day is filled from the daily code.
    nulls.erase("hourly");
    const Forecast f = ParseForecast(nulls.dump());
    ASSERT_EQ(f.result, 0);
    EXPECT_FALSE(f.days[1].high.has_value());
    EXPECT_EQ(f.days[4].weather, "");
    EXPECT_EQ(f.days[2].wind, "东风");
    EXPECT_EQ(f.days[0].weather1, "小雨");   // no hours at all: the day's code

    struct Case {
        const char *what;
        std::string body;
    };
    // Fewer than six days makes the whole answer bad, as does a single date that ParseDate
    // rejects.
    json fiveDays = OpenMeteoForecast();
    fiveDays["daily"]["time"] = json::array({"2026-10-07", "2026-10-08", "2026-10-09", "2026-10-10", "2026-10-11"});
    json badDate = OpenMeteoForecast();
    badDate["daily"]["time"][3] = "10/10/2026";
    const Case cases[] = {
        {"five days", fiveDays.dump()},
        {"a day without a date", badDate.dump()},
        {"error answer", R"({"error":true,"reason":"Latitude must be in range of -90 to 90°."})"},
        {"no daily", R"({"latitude":23.1})"},
        {"not JSON", "<html></html>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseForecast(c.body).result, NUBELO_RESULT_BAD_ANSWER);
    }
}

}
