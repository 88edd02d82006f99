// The default weather plug-in: the 7-day forecast of the China Meteorological
// Administration (weather.cma.cn) for the station the user chose. Its station ids
// are those of the station table, so no lookup is needed.
#include "cma_forecast.h"
#include "plugin_fetch.h"

namespace {

using nubelo_forecast::FetchRequest;
using nubelo_forecast::Outputs;

int fetch(const FetchRequest &r, Outputs &out)
{
    if (!cma::IsStationId(r.areacode))
        return NUBELO_RESULT_UNKNOWN_CITY;
    const std::string base = nubelo_http::ServiceBase("NUBELO_CMA_URL", "https://weather.cma.cn");
    nubelo_http::HttpSession http(r.proxy);
    // The service is the website's own back end and expects to be asked from it.
    const nubelo_http::HttpAnswer answer =
        http.Get(base + cma::ForecastPath(r.areacode), {"Referer: " + base + "/"});
    nubelo_report_progress(60);
    if (answer.result != NUBELO_RESULT_OK)
        return answer.result;
    return cma::ForecastTexts(answer.body, r.area, out);
}

}

NUBELO_DEFINE_NETWORK_PLUGIN("中国气象局 天气预报", fetch)
