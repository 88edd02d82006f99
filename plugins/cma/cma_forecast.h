#pragma once
// The China Meteorological Administration's forecast service (weather.cma.cn): the
// request for a station and the answer taken apart into forecast days. Pure.
#include "forecast_texts.h"

#include <string>
#include <string_view>

namespace cma {

// The station ids of the service are those of the station table: digits, letters and
// '-' ("59287", "S1003", "53698-sjz"). "0" is what a failed lookup leaves behind.
bool IsStationId(std::string_view id);

// Path and query of the 7-day forecast, appended to the service's base address.
std::string ForecastPath(std::string_view stationId);

struct Forecast {
    int result = 0;                                  // 0, or NUBELO_RESULT_BAD_ANSWER
    std::vector<nubelo_forecast::ForecastDay> days;  // at least six when result is 0
    std::string locationName;                        // the service's name for the station
};

// Any 9999 (number or text) is a missing value: a missing weather text takes the
// other half of the day's, a missing temperature or wind part is left out.
Forecast ParseForecast(std::string_view json);

// The plug-in's 39 texts from the service's answer: NUBELO_RESULT_OK with out filled,
// or the answer's error with out left alone. city names today's caption; when it is
// blank the service's name for the station does.
int ForecastTexts(std::string_view json, std::string_view city, nubelo_forecast::Outputs &out);

}
