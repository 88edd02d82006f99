// The Open-Meteo plug-in (plugins/openmeteo.so) through the real worker and plug-in
// host, against geocoding and forecast services on loopback.
#include "network_plugin_support.h"

#include "openmeteo_answer.h"

using namespace network_test;
using nlohmann::json;

namespace {

// The Open-Meteo plug-in as shipped in the distribution folder.
const QString kOpenMeteo = DistPlugin("openmeteo.so");

// Two places share the name. The Beijing one comes first and is far larger, but a search for
// 朝阳(辽宁) must pick the Liaoning one at latitude 41.57.
json chaoyangSearch()
{
    return {{"results", json::array({loopback::GeocodingResult("朝阳", 39.92, "北京市", "PPLA3", 3500000),
                                     loopback::GeocodingResult("朝阳", 41.57, "辽宁省", "PPLA2", 300000)})},
            {"generationtime_ms", 0.4}};
}

// The forecast answer of OpenMeteoForecast(), output by output.
const char *const kChaoyang[39] = {
    "朝阳(辽宁) 10月7日 星期三", "周四", "周五", "周六", "周日", "周一",
    "晴", "晴", "晴", "多云", "晴", "中雪",
    "晴", "晴", "晴", "多云", "晴", "中雪",
    "晴", "晴", "晴", "多云", "晴", "中雪",
    "0", "-1", "-2", "-3", "-4", "-5",
    "21", "22", "23", "24", "25", "26",
    "微风", "东北风3级", "东风4级"};

class OpenMeteoPlugin : public NetworkPluginTest {
protected:
    // One server plays both services; each answers what the test says.
    void serve(loopback::Response search, loopback::Response forecast)
    {
        // The earlier case's URL overrides are dropped before the server is replaced and new ones
        // are set for its address.
        url.clear();
        server = std::make_unique<loopback::HttpServer>([search, forecast](const loopback::Request &r) {
            // Answers are captured by value, so each request gets the case's fixed answer. Any
            // other path gets 404.
            return r.path == "/v1/search" ? search : r.path == "/v1/forecast" ? forecast : Status(404);
        });
        const QByteArray base = QByteArray::fromStdString(server->BaseUrl());
        url.push_back(std::make_unique<weather_test::ScopedEnv>("NUBELO_GEOCODING_URL", base));
        url.push_back(std::make_unique<weather_test::ScopedEnv>("NUBELO_OPENMETEO_URL", base));
    }
    std::unique_ptr<loopback::HttpServer> server;
    std::vector<std::unique_ptr<weather_test::ScopedEnv>> url;
};

TEST_F(OpenMeteoPlugin, ForecastForThePlaceInTheNamedProvince)
{
    json forecast = loopback::OpenMeteoForecast();
    // The hour-8 value changes output 6 (weather[0]) and the hour-20 value changes output 18
    // (weather2[0]). Output 12 (weather1[0]) keeps its text.
    loopback::SetOpenMeteoHour(forecast, 0, 8, 61);    // a wet morning
    loopback::SetOpenMeteoHour(forecast, 0, 20, 95);   // a stormy evening
    serve(JsonAnswer(chaoyangSearch()), JsonAnswer(forecast));

    const weather_test::FetchResult f = FetchCity(kOpenMeteo, "朝阳(辽宁)", "54324");

    ASSERT_EQ(f.record.WeatherResult, 0);
    QStringList expected = Utf8List(kChaoyang);
    expected[6] = QStringLiteral("小雨");
    expected[18] = QStringLiteral("雷阵雨");
    ExpectOutputs(f.record, expected);

    const std::vector<loopback::Request> r = server->Requests();
    // Exactly one search and then one forecast: the place is looked up once, and the chosen
    // result's coordinates go into the forecast request.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].path, "/v1/search");
    EXPECT_EQ(r[0].Param("name"), "%E6%9C%9D%E9%98%B3");   // 朝阳 without the province
    EXPECT_EQ(r[0].Param("language"), "zh");
    EXPECT_EQ(r[0].Param("countryCode"), "CN");
    EXPECT_EQ(r[1].path, "/v1/forecast");
    // The Liaoning result's latitude, written with four decimals.
    EXPECT_EQ(r[1].Param("latitude"), "41.5700");
    EXPECT_EQ(r[1].Param("timezone"), "Asia%2FShanghai");
    EXPECT_EQ(r[1].Param("forecast_days"), "7");
    EXPECT_EQ(r[1].Param("wind_speed_unit"), "ms");
    EXPECT_EQ(r[1].Param("hourly"), "weather_code");
    // Both services must receive the program's user agent with its version.
    for (const loopback::Request &q : r)
        EXPECT_EQ(q.Header("user-agent"), "Nubelo/" NUBELO_VERSION);
}

TEST_F(OpenMeteoPlugin, FailuresOfEitherService)
{
    // An answer that never comes. A case that reached it would hang, so the time check below
    // catches a wrong extra request.
    loopback::Response silent;
    silent.kind = loopback::Response::Kind::Silent;   // never asked in these cases
    struct Case {
        const char *what, *area;
        loopback::Response search, forecast;
        int result;
        size_t requests;
    };
    // The request count shows where the plug-in stopped: 0 for a blank name that is never
    // searched, 1 when the search settles it, 2 when the forecast fails. HTTP statuses such as 429
    // and 400 come back as the result.
    const Case cases[] = {
        {"no such place", "徐家汇", JsonAnswer({{"generationtime_ms", 0.3}}), silent,
         NUBELO_RESULT_UNKNOWN_CITY, 1},
        {"not in that province", "朝阳(吉林)", JsonAnswer(chaoyangSearch()), silent,
         NUBELO_RESULT_UNKNOWN_CITY, 1},
        {"over the quota", "朝阳", Status(429, R"({"error":true,"reason":"Daily API request limit exceeded"})",
                                          "application/json"),
         silent, 429, 1},
        {"forecast refused", "朝阳", JsonAnswer(chaoyangSearch()),
         Status(400, R"({"error":true,"reason":"Cannot initialize WeatherVariable from invalid String value"})",
                "application/json"),
         400, 2},
        {"forecast not JSON", "朝阳", JsonAnswer(chaoyangSearch()), Status(200), NUBELO_RESULT_BAD_ANSWER, 2},
        {"blank city", "  ", silent, silent, NUBELO_RESULT_UNKNOWN_CITY, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.search, c.forecast);
        const weather_test::FetchResult f = FetchCity(kOpenMeteo, c.area, "54324");
        EXPECT_EQ(f.record.WeatherResult, c.result);
        EXPECT_EQ(server->Requests().size(), c.requests);
        // Every failure must end well within 5000 ms, so none of them may wait on the silent
        // answer.
        EXPECT_LT(f.elapsedMs, 5000);
    }
}

}
