#pragma once
// The frame every shipped network plug-in runs its fetch in: progress at the start
// and the end, inputs from GBK, outputs to GBK in storage that lives as long as the
// library, every slot set whatever happens, and no exception across the C boundary.
//
// Usage, in the plug-in's one source file:
//     static int fetch(const nubelo_forecast::FetchRequest &r, nubelo_forecast::Outputs &out);
//     NUBELO_DEFINE_NETWORK_PLUGIN("caption in UTF-8", fetch)
#include "forecast_texts.h"
#include "http_get.h"
#include "nubelo_plugin.h"

#include <functional>

namespace nubelo_forecast {

struct FetchRequest {
    std::string area;       // UTF-8, as the user chose it
    std::string areacode;   // UTF-8
    nubelo_http::ProxySettings proxy;
};

using Fetch = std::function<int(const FetchRequest &, Outputs &)>;

// Calls fetch and hands its outputs over. A result of 0 keeps the outputs; any other
// leaves every slot empty. -2 and -3 belong to the program and an exception means the
// answer could not be used: both come back as NUBELO_RESULT_BAD_ANSWER.
int32_t RunFetch(const nubelo_inputs *in, const char **out[NUBELO_OUTPUT_COUNT], const Fetch &fetch);

// A caption written in UTF-8, as the GBK text GetPluginCaption returns (kept for
// the library's lifetime).
const char *GbkCaption(std::string_view utf8);

}

// Defines both exports of a plug-in: GetPluginCaption with the caption (UTF-8 here,
// GBK to the program) and GetWeatherStrings running fetch in RunFetch's frame.
#define NUBELO_DEFINE_NETWORK_PLUGIN(captionUtf8, fetch)                                       \
    static int32_t nubelo_run_fetch(const nubelo_inputs *in,                                    \
                                    const char **out[NUBELO_OUTPUT_COUNT])                      \
    {                                                                                           \
        return nubelo_forecast::RunFetch(in, out, fetch);                                       \
    }                                                                                           \
    NUBELO_EXPORT const char *NUBELO_CALL GetPluginCaption(void)                                \
    {                                                                                           \
        return nubelo_forecast::GbkCaption(captionUtf8);                                        \
    }                                                                                           \
    NUBELO_DEFINE_GET_WEATHER_STRINGS(nubelo_run_fetch)
