// The plug-ins' HTTP layer without a network: which result code a transfer earns,
// the proxy switch, addresses, and GBK at the edges.
#include "gbk.h"
#include "http_get.h"
#include "nubelo_plugin.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace nubelo_http;

namespace {

TEST(PluginHttp, ResultOfATransfer)
{
    struct Case {
        const char *what;
        int curlCode;
        long status, connectStatus;
        int result;
    };
    // A finished transfer with a 2xx status gives 0, and any other final HTTP status is passed
    // through. When the transfer fails, a proxy CONNECT status takes the place of the failure.
    // Failures to reach or talk to the host give -1 even if a 200 arrived first. A broken or
    // oversized body under a 2xx, an unreadable reply or endless redirects give
    // NUBELO_RESULT_BAD_ANSWER. A cut-short error page keeps its own status, such as 500.
    const Case cases[] = {
        {"answer", CURLE_OK, 200, 0, 0},
        {"answer 203", CURLE_OK, 203, 0, 0},
        {"not found", CURLE_OK, 404, 0, 404},
        {"too many requests", CURLE_OK, 429, 0, 429},
        {"server error", CURLE_OK, 503, 0, 503},
        {"proxy refuses the password", CURLE_OK, 407, 0, 407},
        {"proxy refuses the tunnel", CURLE_RECV_ERROR, 0, 407, 407},
        {"proxy forbids the tunnel", CURLE_COULDNT_CONNECT, 0, 403, 403},
        {"redirect loop ends on a 3xx", CURLE_OK, 302, 0, 302},
        {"no name resolution", CURLE_COULDNT_RESOLVE_HOST, 0, 0, -1},
        {"proxy name unknown", CURLE_COULDNT_RESOLVE_PROXY, 0, 0, -1},
        {"refused", CURLE_COULDNT_CONNECT, 0, 0, -1},
        {"time-out", CURLE_OPERATION_TIMEDOUT, 0, 0, -1},
        {"time-out inside the body", CURLE_OPERATION_TIMEDOUT, 200, 0, -1},
        {"TLS handshake", CURLE_SSL_CONNECT_ERROR, 0, 0, -1},
        {"certificate", CURLE_PEER_FAILED_VERIFICATION, 0, 0, -1},
        {"closed without answer", CURLE_GOT_NOTHING, 0, 0, -1},
        {"body cut short", CURLE_PARTIAL_FILE, 200, 0, NUBELO_RESULT_BAD_ANSWER},
        {"body over the cap", CURLE_WRITE_ERROR, 200, 0, NUBELO_RESULT_BAD_ANSWER},
        {"error page cut short", CURLE_PARTIAL_FILE, 500, 0, 500},
        {"garbage instead of HTTP", CURLE_WEIRD_SERVER_REPLY, 0, 0, NUBELO_RESULT_BAD_ANSWER},
        {"endless redirects", CURLE_TOO_MANY_REDIRECTS, 301, 0, NUBELO_RESULT_BAD_ANSWER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TransferResult(c.curlCode, c.status, c.connectStatus), c.result);
    }
}

TEST(PluginHttp, OnlyTheLowByteSwitchesTheProxy)
{
    struct Case {
        uint32_t bproxy;
        bool on;
    };
    // Only the low eight bits decide: 0xFFFFFF00 leaves the proxy off, while 0x80 and 0x12345601
    // turn it on. Host and port are copied regardless of the switch.
    const Case cases[] = {{0, false}, {1, true}, {0xFFFFFF00u, false}, {0x12345601u, true}, {0x80u, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bproxy);
        const ProxySettings p = ProxyFromInputs("10.0.0.1", 8080, "u", "p", c.bproxy);
        EXPECT_EQ(p.on, c.on);
        EXPECT_EQ(p.host, "10.0.0.1");
        EXPECT_EQ(p.port, 8080);
    }
}

TEST(PluginHttp, ServiceBaseFromTheEnvironment)
{
    const char *name = "NUBELO_TEST_SERVICE_URL";
    // The variable is cleared first and again at the end, so a value in the real environment or
    // one left by this test cannot affect other tests.
    unsetenv(name);
    EXPECT_EQ(ServiceBase(name, "https://weather.example.cn"), "https://weather.example.cn");
    // An empty value counts as unset and the built-in base is used.
    setenv(name, "", 1);
    EXPECT_EQ(ServiceBase(name, "https://weather.example.cn"), "https://weather.example.cn");
    // Every trailing slash is stripped, so paths can be appended with a single "/".
    setenv(name, "http://127.0.0.1:8080//", 1);
    EXPECT_EQ(ServiceBase(name, "https://weather.example.cn"), "http://127.0.0.1:8080");
    unsetenv(name);
}

TEST(PluginHttp, UrlEncodingIsByteWise)
{
    // Letters, digits and "-", ".", "_", "~" are kept. Every other byte, including each byte of a
    // UTF-8 sequence, becomes %XX in upper-case hex. Spaces become %20, not "+".
    EXPECT_EQ(UrlEncode("59287-lg"), "59287-lg");
    EXPECT_EQ(UrlEncode("朝阳"), "%E6%9C%9D%E9%98%B3");
    EXPECT_EQ(UrlEncode("a b&c=d/e?"), "a%20b%26c%3Dd%2Fe%3F");
    EXPECT_EQ(UrlEncode("~._"), "~._");
}

TEST(PluginHttp, GbkAtTheEdges)
{
    const std::string gbk = "\xB9\xE3\xD6\xDD";   // 广州
    EXPECT_EQ(GbkToUtf8(gbk), "广州");
    EXPECT_EQ(Utf8ToGbk("广州"), gbk);
    // ASCII digits, hyphens and spaces pass through unchanged between the multibyte characters.
    EXPECT_EQ(Utf8ToGbk("东北风3-4级 ℃"), std::string("\xB6\xAB\xB1\xB1\xB7\xE7" "3-4\xBC\xB6 \xA1\xE6"));
    // What GBK cannot hold becomes '?', the rest survives.
    EXPECT_EQ(Utf8ToGbk("晴\xF0\x9F\x8C\x9E!"), "\xC7\xE7?!");
    EXPECT_EQ(Utf8ToGbk("a\xE6\x9C"), "a?");                 // cut-off UTF-8
    EXPECT_EQ(GbkToUtf8("a\xFF" "b"), "a?b");                 // not a GBK lead byte
    EXPECT_EQ(GbkToUtf8("a\xB9"), "a?");                      // lead byte at the end
    EXPECT_EQ(GbkToUtf8(""), "");
}

}
