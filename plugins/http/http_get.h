#pragma once
// GET over HTTP(S) for the shipped weather plug-ins, with the user's proxy, within
// a time budget and a size cap, and the plug-in result code the transfer earns.
//
// Usage, once per GetWeatherStrings call:
//     nubelo_http::HttpSession http(nubelo_http::ProxyFromInputs(...));
//     const nubelo_http::HttpAnswer a = http.Get(url);
//     if (a.result != 0) return a.result;      // -1, 407, the HTTP status, ...
//     parse(a.body);
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace nubelo_http {

// Well inside the plug-in host's time limit (NUBELO_PLUGIN_TIME_LIMIT_MS), so the
// user sees our result, not the helper being stopped: a connection gets 10 s, a
// transfer that stalls (not one byte for 10 s) is given up, and all requests of one
// fetch together get 25 s.
inline constexpr std::chrono::milliseconds kConnectTimeout{10000};
inline constexpr std::chrono::seconds kStallTimeout{10};
inline constexpr std::chrono::milliseconds kFetchBudget{25000};
// A forecast is a few kilobytes; anything past this is not one.
inline constexpr size_t kMaxBodyBytes = 1024 * 1024;

// The proxy settings as the user typed them (GBK bytes, passed on untouched).
struct ProxySettings {
    bool on = false;
    std::string host;
    int32_t port = 0;
    std::string user;
    std::string password;
};

// From the plug-in inputs: only the low byte of bproxy counts.
ProxySettings ProxyFromInputs(const char *host, int32_t port, const char *user,
                              const char *password, uint32_t bproxy);

struct HttpAnswer {
    int result = -1;     // 0: a 2xx answer whose body is complete; else a plug-in result code
    long status = 0;     // the HTTP status, 0 when none arrived
    std::string body;    // as received (cut at kMaxBodyBytes)
};

class HttpSession {
public:
    explicit HttpSession(ProxySettings proxy,
                         std::chrono::milliseconds budget = kFetchBudget);
    // extraHeaders: whole header lines such as "Referer: https://example.com/".
    HttpAnswer Get(const std::string &url, const std::vector<std::string> &extraHeaders = {});

private:
    ProxySettings proxy_;
    std::chrono::steady_clock::time_point deadline_;
};

// The plug-in result for how a transfer ended. curlCode is libcurl's CURLcode;
// status the HTTP status of the answer and connectStatus that of a proxy's answer to
// CONNECT (0 when none). Split out so the mapping can be checked without a network.
int TransferResult(int curlCode, long status, long connectStatus);

// The base address of a service: the environment variable when it is set and not
// empty (tests, mirrors), else the default; without a trailing '/'.
std::string ServiceBase(const char *envName, const char *defaultBase);

// Percent-encodes everything but the unreserved characters (RFC 3986), byte by byte.
std::string UrlEncode(std::string_view text);

}
