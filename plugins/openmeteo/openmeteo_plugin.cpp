// A worldwide, key-free weather source: Open-Meteo (open-meteo.com). The city name
// is looked up in its geocoding, then the forecast for that place is fetched. Its
// data are licensed CC BY 4.0, so the caption credits it.
#include "openmeteo_forecast.h"
#include "plugin_fetch.h"

namespace {

using nubelo_forecast::FetchRequest;
using nubelo_forecast::Outputs;

int fetch(const FetchRequest &r, Outputs &out)
{
    const nubelo_forecast::PlaceName wanted = nubelo_forecast::SplitPlaceName(r.area);
    if (wanted.name.empty())
        return NUBELO_RESULT_UNKNOWN_CITY;
    nubelo_http::HttpSession http(r.proxy);

    const std::string geocoding = nubelo_http::ServiceBase(
        "NUBELO_GEOCODING_URL", "https://geocoding-api.open-meteo.com");
    const nubelo_http::HttpAnswer found = http.Get(geocoding + openmeteo::GeocodingPath(wanted.name));
    nubelo_report_progress(30);
    if (found.result != NUBELO_RESULT_OK)
        return found.result;
    const openmeteo::Place place = openmeteo::ChoosePlace(found.body, wanted);
    if (place.result != NUBELO_RESULT_OK)
        return place.result;

    const std::string forecast =
        nubelo_http::ServiceBase("NUBELO_OPENMETEO_URL", "https://api.open-meteo.com");
    const nubelo_http::HttpAnswer answer =
        http.Get(forecast + openmeteo::ForecastPath(place.latitude, place.longitude));
    nubelo_report_progress(70);
    if (answer.result != NUBELO_RESULT_OK)
        return answer.result;
    return openmeteo::ForecastTexts(answer.body, r.area, out);
}

}

NUBELO_DEFINE_NETWORK_PLUGIN("Open-Meteo 全球天气预报 (Weather data by Open-Meteo.com)", fetch)
