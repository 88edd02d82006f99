#pragma once
// Answers in the shape of Open-Meteo's forecast and geocoding services, written for
// the tests (values invented).
#include <nlohmann/json.hpp>

#include <cstdio>

namespace loopback {

// Seven days from 2026-10-07: day i has weather code kOpenMeteoDayCodes[i], highest
// 20.6 + i, lowest -0.4 - i degrees, wind from 45·i degrees at 2 + 2·i m/s; every
// hour of the first three days has code 1 (mainly clear).
inline constexpr int kOpenMeteoDayCodes[7] = {61, 3, 95, 2, 0, 73, 45};

inline nlohmann::json OpenMeteoForecast()
{
    using nlohmann::json;
    json daily = {{"time", json::array()}, {"weather_code", json::array()},
                  {"temperature_2m_max", json::array()}, {"temperature_2m_min", json::array()},
                  {"wind_direction_10m_dominant", json::array()}, {"wind_speed_10m_max", json::array()}};
    for (int i = 0; i < 7; ++i) {
        char date[32];
        std::snprintf(date, sizeof date, "2026-10-%02d", 7 + i);
        daily["time"].push_back(date);
        daily["weather_code"].push_back(kOpenMeteoDayCodes[i]);
        daily["temperature_2m_max"].push_back(20.6 + i);
        daily["temperature_2m_min"].push_back(-0.4 - i);
        daily["wind_direction_10m_dominant"].push_back(45 * i);
        daily["wind_speed_10m_max"].push_back(2.0 + 2 * i);
    }
    json hourly = {{"time", json::array()}, {"weather_code", json::array()}};
    for (int d = 0; d < 3; ++d)
        for (int h = 0; h < 24; ++h) {
            char t[48];
            std::snprintf(t, sizeof t, "2026-10-%02dT%02d:00", 7 + d, h);
            hourly["time"].push_back(t);
            hourly["weather_code"].push_back(1);
        }
    return {{"latitude", 41.57}, {"longitude", 120.45}, {"generationtime_ms", 0.1},
            {"utc_offset_seconds", 28800}, {"timezone", "Asia/Shanghai"},
            {"daily_units", {{"temperature_2m_max", "°C"}, {"wind_speed_10m_max", "m/s"}}},
            {"daily", daily}, {"hourly", hourly}};
}

// Sets the code of one hour (day 0-2, hour 0-23) of an OpenMeteoForecast answer.
inline void SetOpenMeteoHour(nlohmann::json &answer, int day, int hour, const nlohmann::json &code)
{
    answer["hourly"]["weather_code"][day * 24 + hour] = code;
}

// One result of a name search; population 0 leaves the field out, as the service
// leaves out empty fields.
inline nlohmann::json GeocodingResult(const char *name, double latitude, const char *admin1,
                                      const char *featureCode, int population,
                                      const char *countryCode = "CN")
{
    nlohmann::json r = {{"id", 1}, {"name", name}, {"latitude", latitude}, {"longitude", 120.45},
                        {"elevation", 170.0}, {"feature_code", featureCode},
                        {"country_code", countryCode}, {"admin1", admin1}, {"timezone", "Asia/Shanghai"}};
    if (population > 0)
        r["population"] = population;
    return r;
}

}
