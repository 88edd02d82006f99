/*
 * Adapts the C export to a UTF-8 fetch callback. RunFetch reports progress and calls fetchResult,
 * which converts the GBK inputs, runs fetch and folds its failures into result codes. The texts
 * are then converted back into g_delivered, and the output slots point at its strings; each call
 * overwrites g_delivered.
 */
#include "plugin_fetch.h"

#include "gbk.h"

namespace nubelo_forecast {

static_assert(kOutputCount == NUBELO_OUTPUT_COUNT);

namespace {

// The texts handed to the program must stay valid until the library is unloaded.
Outputs g_delivered;
std::string g_caption;

int32_t fetchResult(const nubelo_inputs *in, const Fetch &fetch, Outputs &texts)
{
    try {
        FetchRequest r;
        r.area = nubelo_http::GbkToUtf8(in->area);
        r.areacode = nubelo_http::GbkToUtf8(in->areacode);
        r.proxy = nubelo_http::ProxyFromInputs(in->proxyip, in->proxyport, in->proxyusername,
                                               in->proxypwd, in->bproxy);
        const int result = fetch(r, texts);
        return result == -2 || result == -3 ? NUBELO_RESULT_BAD_ANSWER : result;
    } catch (...) {
        return NUBELO_RESULT_BAD_ANSWER;
    }
}

}

int32_t RunFetch(const nubelo_inputs *in, const char **out[NUBELO_OUTPUT_COUNT], const Fetch &fetch)
{
    nubelo_report_progress(0);
    Outputs texts;
    const int32_t result = fetchResult(in, fetch, texts);
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i) {
        try {
            // Any result but 0 drops texts the fetch may have written; a failed conversion empties
            // only its own slot.
            g_delivered[i] = result == NUBELO_RESULT_OK ? nubelo_http::Utf8ToGbk(texts[i]) : std::string();
        } catch (...) {
            g_delivered[i].clear();
        }
        *out[i] = g_delivered[i].c_str();
    }
    nubelo_report_progress(100);
    return result;
}

const char *GbkCaption(std::string_view utf8)
{
    // Only the first caption is kept; a later call with other text still returns it.
    if (g_caption.empty())
        g_caption = nubelo_http::Utf8ToGbk(utf8);
    return g_caption.c_str();
}

}
