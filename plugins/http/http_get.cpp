/*
 * Sends HTTP GET requests through libcurl and turns each transfer's outcome into a plug-in result
 * code. An HttpSession fixes its deadline when built, so all Gets of one session share that
 * budget. Each Get makes a fresh easy handle, applies the limits and the proxy, and collects the
 * body through onBody into a capped Sink. It then hands the curl code and statuses to
 * TransferResult. ProxyFromInputs, ServiceBase and UrlEncode prepare the proxy and the URLs.
 */
#include "http_get.h"

#include "nubelo_plugin.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace nubelo_http {

// With the present values this reads 50000 <= 90000.
static_assert(kFetchBudget.count() * 2 <= NUBELO_PLUGIN_TIME_LIMIT_MS,
              "a fetch must end on its own well before the helper is stopped");

namespace {

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// overflow lets Get report a cut body as CURLE_WRITE_ERROR whatever code the transfer ended with.
struct Sink {
    std::string *body;
    bool overflow = false;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t n = size * count;
    // The body never grows past the cap, so room cannot wrap. With 1,048,000 bytes held, a
    // 1000-byte chunk keeps 576 bytes and stops the transfer.
    const size_t room = kMaxBodyBytes - sink->body->size();
    if (n > room) {
        // Keep what fits and stop the transfer: libcurl reports a write error.
        sink->body->append(data, room);
        sink->overflow = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

// libcurl URL-decodes the proxy user name and password whichever option sets them,
// so "x%41y" would reach the proxy as "xAy". Escaped first, every byte (':', '@',
// '%', GBK) arrives as the user typed it.
std::string escaped(CURL *curl, const std::string &text)
{
    std::unique_ptr<char, decltype(&curl_free)> e(
        curl_easy_escape(curl, text.data(), static_cast<int>(text.size())), curl_free);
    return e ? std::string(e.get()) : std::string();
}

void setProxy(CURL *curl, const ProxySettings &p, std::string *user, std::string *password)
{
    if (!p.on || p.host.empty()) {
        // "" switches every proxy off, http_proxy and friends in the environment too:
        // the user said no proxy.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_PROXY, p.host.c_str());
    // A port of 0 or below sets nothing and leaves the port to libcurl.
    if (p.port > 0)
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(p.port));
    // The user's proxy serves every address: no_proxy in the environment does not count.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    if (!p.user.empty() || !p.password.empty()) {
        *user = escaped(curl, p.user);
        *password = escaped(curl, p.password);
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, user->c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password->c_str());
    }
}

}

ProxySettings ProxyFromInputs(const char *host, int32_t port, const char *user,
                              const char *password, uint32_t bproxy)
{
    ProxySettings p;
    // bproxy 0x100 means off, and 0x101 means on.
    p.on = (bproxy & 0xFFu) != 0;
    p.host = host ? host : "";
    p.port = port;
    p.user = user ? user : "";
    p.password = password ? password : "";
    return p;
}

int TransferResult(int curlCode, long status, long connectStatus)
{
    // The proxy's answer to CONNECT is checked first, so a 407 from the proxy wins over whatever
    // error libcurl reports.
    if (connectStatus >= 400)
        return static_cast<int>(connectStatus);
    if (curlCode == CURLE_OK) {
        if (status >= 200 && status < 300)
            return NUBELO_RESULT_OK;
        // A finished transfer without any status maps to -1; a non-2xx status such as 304 or 404
        // is returned as it stands.
        return status > 0 ? static_cast<int>(status) : NUBELO_RESULT_NO_CONNECTION;
    }
    // A failed transfer after an error status reports that status. A cut-off body gives 500 with
    // status 500, but with 200 it falls to the switch and gives 1.
    if (status >= 400)
        return static_cast<int>(status);
    switch (curlCode) {
    // The server answered, but what came was no whole, sensible answer.
    case CURLE_PARTIAL_FILE:
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
        return NUBELO_RESULT_BAD_ANSWER;
    // Name resolution, connection, time-out, TLS, a connection that broke or closed
    // without an answer: the server was not reached.
    default:
        return NUBELO_RESULT_NO_CONNECTION;
    }
}

HttpSession::HttpSession(ProxySettings proxy, std::chrono::milliseconds budget)
    : proxy_(std::move(proxy)), deadline_(std::chrono::steady_clock::now() + budget)
{
}

HttpAnswer HttpSession::Get(const std::string &url, const std::vector<std::string> &extraHeaders)
{
    HttpAnswer a;
    // Each Get has only what earlier ones left: with the default budget, a request started after
    // 20 s has 5 s.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    // result stays -1 here, and also when no handle can be made.
    if (left.count() <= 0)
        return a;   // the fetch's time is used up: as good as unreachable

    Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return a;
    CURL *c = curl.get();
    Sink sink{&a.body};
    std::string user, password;
    Headers headers(nullptr, curl_slist_free_all);
    for (const std::string &h : extraHeaders)
        if (curl_slist *l = curl_slist_append(headers.get(), h.c_str())) {
            // Append returns the list head, which is the old head or a new list. release comes
            // first so reset does not free nodes still in the list. A failed append skips only
            // that header.
            headers.release();
            headers.reset(l);
        }

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // A fourth redirect ends as CURLE_TOO_MANY_REDIRECTS, giving result 1.
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    // Under 1 byte per second for kStallTimeout seconds aborts the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(kStallTimeout.count()));
    // An empty list accepts every encoding libcurl supports and decodes it, so onBody's cap counts
    // decoded bytes.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Nubelo/" NUBELO_VERSION);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    setProxy(c, proxy_, &user, &password);

    const CURLcode rc = curl_easy_perform(c);
    long connectStatus = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
    curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    // An oversized 200 answer gives 1, and an oversized 404 gives 404.
    a.result = TransferResult(sink.overflow ? CURLE_WRITE_ERROR : rc, a.status, connectStatus);
    return a;
}

std::string ServiceBase(const char *envName, const char *defaultBase)
{
    const char *env = std::getenv(envName);
    // An empty variable counts as unset. A base ending in "//" loses both slashes, so appended
    // paths start with exactly one '/'.
    std::string base = env && *env ? env : defaultBase;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string UrlEncode(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // In the worst case every byte takes three characters. A space gives "%20", and each byte of a
    // multi-byte UTF-8 character is encoded on its own.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || b == '-' || b == '.' || b == '_' || b == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 0xF]);
        }
    }
    return out;
}

}
