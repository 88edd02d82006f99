// The shipped network plug-ins called directly, as any host would: whatever happens,
// every one of the 39 slots is set to a GBK text, the result is never one of the
// program's own codes (-2, -3), and only the low byte of bproxy counts.
#include "network_plugin_support.h"

#include "cma_answer.h"
#include "openmeteo_answer.h"
#include "platform/ansi_codec.h"

#include <dlfcn.h>

using namespace network_test;
using namespace std::chrono_literals;

namespace {

// Opens the plug-in on construction and closes it on destruction. RTLD_NOW resolves every symbol
// at open, so an unresolved one makes handle null.
struct Library {
    explicit Library(const QString &path) : handle(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
    // Null when the library did not open or exports no GetWeatherStrings, which the test asserts
    // against.
    GetWeatherStrings_t entry() const
    {
        return handle ? reinterpret_cast<GetWeatherStrings_t>(dlsym(handle, "GetWeatherStrings")) : nullptr;
    }
    void *handle;
};

template <size_t... I>
int32_t call(GetWeatherStrings_t fn, const QByteArray &area, const QByteArray &code, uint32_t bproxy,
             const char **out, std::index_sequence<I...>)
{
    return fn("0123456789abcdef0123456789abcdef", area.constData(), code.constData(), "127.0.0.1", "",
              "", 1, bproxy, &out[I]...);
}

TEST_F(NetworkPluginTest, EverySlotIsSetWhateverTheOutcome)
{
    // A unique address: a slot still pointing here was never written by the plug-in.
    static const char kUnset[] = "unset";
    // A station id or place name of "404" gets status 404. The geocoding and forecast paths get
    // Open-Meteo answers, and any other path gets the CMA answer.
    loopback::HttpServer server([](const loopback::Request &r) -> loopback::Response {
        if (r.Param("stationid") == "404" || r.Param("name") == "404")
            return Status(404);
        if (r.path == "/v1/search")
            return JsonAnswer({{"results", {loopback::GeocodingResult("广州", 23.1, "广东省", "PPLA", 1)}}});
        if (r.path == "/v1/forecast")
            return JsonAnswer(loopback::OpenMeteoForecast());
        return JsonAnswer(loopback::CmaAnswer("59287", "广州", 2026y / 10 / 7));
    });
    const QByteArray base = QByteArray::fromStdString(server.BaseUrl());
    // A port with no listener, so the connection is refused and the plug-in should report -1.
    const QByteArray refused = "http://127.0.0.1:" + QByteArray::number(loopback::UnusedPort());

    struct Case {
        const char *plugin, *area, *code;
        QByteArray base;
        uint32_t bproxy;   // upper bits are garbage; the proxy port (1) is dead
        int result;
    };
    // Only the low byte of bproxy decides. 0xABCDEF00, 0x100 and 0xFFFFFF00 have a low byte of 0
    // and go direct. 0x1 uses the proxy on port 1 and fails with -1.
    const Case cases[] = {
        {"plugin.so", "广州", "59287", base, 0xABCDEF00u, 0},
        {"plugin.so", "广州", "404", base, 0x00000100u, 404},
        {"plugin.so", "广州", "59287", refused, 0, -1},
        {"plugin.so", "广州", "59287", base, 0x00000001u, -1},   // through the dead proxy
        {"plugin.so", "广州", "0", base, 0, NUBELO_RESULT_UNKNOWN_CITY},
        {"openmeteo.so", "广州", "59287", base, 0xFFFFFF00u, 0},
        {"openmeteo.so", "404", "59287", base, 0, 404},
        {"openmeteo.so", "广州", "59287", refused, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " " + c.code + " " + c.base.toStdString());
        // All three service URLs point at this case's base, so whichever service a plug-in asks
        // reaches the loopback server or the refused port.
        weather_test::ScopedEnv cma("NUBELO_CMA_URL", c.base), geo("NUBELO_GEOCODING_URL", c.base),
            om("NUBELO_OPENMETEO_URL", c.base);
        Library lib(DistPlugin(c.plugin));
        ASSERT_NE(lib.entry(), nullptr);
        const char *out[NUBELO_OUTPUT_COUNT];
        // Every slot starts at the sentinel, so an output left unset fails the NE check below.
        std::fill(std::begin(out), std::end(out), kUnset);

        // The area is passed as GBK bytes; the code is passed through as it is.
        const int32_t result = call(lib.entry(), Ansi::encode(QString::fromUtf8(c.area)), c.code,
                                    c.bproxy, out, std::make_index_sequence<NUBELO_OUTPUT_COUNT>());

        EXPECT_EQ(result, c.result);
        for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i) {
            EXPECT_NE(out[i], nullptr) << "output " << i + 1;
            EXPECT_NE(out[i], kUnset) << "output " << i + 1;
        }
        // On success, output 0 decodes from GBK to the place and day line. On failure, every slot
        // must be the empty text.
        if (result == 0) {
            EXPECT_EQ(Ansi::decode(out[0]), QStringLiteral("广州 10月7日 星期三"));
        } else {
            for (const char *t : out)
                EXPECT_STREQ(t, "");   // no half-filled forecast on a failure
        }
    }
}

}
