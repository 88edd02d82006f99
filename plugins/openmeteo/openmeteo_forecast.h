#pragma once
// Open-Meteo (open-meteo.com): the place of a city name through its geocoding, and
// the forecast for that place taken apart into forecast days. Pure.
#include "forecast_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace openmeteo {

// Path and query of a name search, appended to the geocoding service's base address.
std::string GeocodingPath(std::string_view name);

struct Place {
    int result = 0;   // 0, NUBELO_RESULT_BAD_ANSWER, or NUBELO_RESULT_UNKNOWN_CITY
    double latitude = 0, longitude = 0;
};

// The best of the search results for the place the user means: the one in the
// named province when there is one, then the name itself before names it merely
// begins, then places in China, then the more important seats (capital, province,
// prefecture, county), then the larger population.
Place ChoosePlace(std::string_view json, const nubelo_forecast::PlaceName &wanted);

// Path and query of the 7-day forecast for a place (China's time zone, m/s).
std::string ForecastPath(double latitude, double longitude);

// The Chinese phrase the icon sets know for a WMO weather code; "" for an unknown code.
std::string WeatherPhrase(int wmoCode);
// Beaufort force (0..12) of a wind speed in m/s.
int WindForce(double metresPerSecond);
// "东北风4级" from the direction the wind comes from and its speed; "微风" up to
// force 2; "" when neither is known.
std::string WindText(std::optional<double> degrees, std::optional<double> metresPerSecond);

struct Forecast {
    int result = 0;                                  // 0, or NUBELO_RESULT_BAD_ANSWER
    std::vector<nubelo_forecast::ForecastDay> days;  // at least six when result is 0
};

// Days 0-2 get morning, afternoon and evening from the most severe hourly code of
// 06-11, 12-17 and 18-23 o'clock (the day's code when the hours are missing); the
// later days the day's code. null entries are missing values.
Forecast ParseForecast(std::string_view json);

// The plug-in's 39 texts from the forecast's answer: NUBELO_RESULT_OK with out
// filled, or the answer's error with out left alone. city names today's caption.
int ForecastTexts(std::string_view json, std::string_view city, nubelo_forecast::Outputs &out);

}
