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

}
