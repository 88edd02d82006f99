// The shipped network plug-ins through the user's proxy: the user name and password
// reach a Basic-auth proxy byte for byte, a refused password is 407, and with the
// proxy switched off the environment's proxy is not used either.
#include "network_plugin_support.h"

#include "cma_answer.h"
#include "platform/ansi_codec.h"

using namespace network_test;
using namespace std::chrono_literals;

namespace {

const QString kCma = DistPlugin("plugin.so");

struct ProxyCase {
    const char *what;
    const char *user, *password;   // what the user typed (UTF-8 here, GBK on the wire)
    bool bproxy;
    bool proxyAlive;
    int result;
    bool viaProxy;                 // the request went through the proxy
    bool noProxyForLoopback;       // no_proxy in the environment names 127.0.0.1
};

TEST_F(NetworkPluginTest, ProxyAsTheUserGaveIt)
{
    // The proxy's own account: a GBK user name, a password with "%41", ':' and '@'.
    const QString user = QStringLiteral("代理用户");
    const QString password = QStringLiteral("x%41:y@z 密");
    loopback::BasicAuthProxy proxy(Ansi::encode(user).toStdString(), Ansi::encode(password).toStdString());
    const uint16_t deadPort = loopback::UnusedPort();

    const ProxyCase cases[] = {
        // The user's proxy serves every address, whatever no_proxy says.
        {"right credentials", "代理用户", "x%41:y@z 密", true, true, 0, true, true},
        {"wrong password", "代理用户", "xAy:y@z 密", true, true, 407, false, true},
        {"no credentials", "", "", true, true, 407, false, false},
        // Without no_proxy, only CURLOPT_PROXY "" keeps the dead http_proxy away.
        {"proxy off, environment proxy dead", "代理用户", "x%41:y@z 密", false, true, 0, false, false},
        {"proxy on but not running", "代理用户", "x%41:y@z 密", true, false, -1, false, false},
    };
    for (const ProxyCase &c : cases) {
        SCOPED_TRACE(c.what);
        loopback::HttpServer server([](const loopback::Request &) {
            return JsonAnswer(loopback::CmaAnswer("59287", "广州", 2026y / 10 / 7));
        });
        weather_test::ScopedEnv url("NUBELO_CMA_URL", QByteArray::fromStdString(server.BaseUrl()));
        // Whatever the environment says about proxies must not matter.
        const QByteArray dead = "http://127.0.0.1:" + QByteArray::number(deadPort);
        weather_test::ScopedEnv httpProxy("http_proxy", dead), allProxy("all_proxy", dead);
        weather_test::ScopedEnv noProxy(
            "no_proxy", c.noProxyForLoopback ? std::optional<QByteArray>("127.0.0.1,localhost") : std::nullopt);
        const size_t seenBefore = proxy.Credentials().size();
        const int forwardedBefore = proxy.Forwarded();

        pub_var::BPROXY = c.bproxy;
        pub_var::PROXYIP = QStringLiteral("127.0.0.1");
        pub_var::PROXYPORT = c.proxyAlive ? proxy.Port() : deadPort;
        pub_var::PROXYUSERNAME = QString::fromUtf8(c.user);
        pub_var::PROXYPWD = QString::fromUtf8(c.password);
        const weather_test::FetchResult f = FetchCity(kCma, "广州", "59287");

        EXPECT_EQ(f.record.WeatherResult, c.result);
        EXPECT_EQ(server.Requests().size(), c.result == 0 ? 1u : 0u);
        EXPECT_EQ(proxy.Forwarded() - forwardedBefore, c.viaProxy ? 1 : 0);
        const std::vector<std::string> seen = proxy.Credentials();
        const bool askedProxy = pub_var::BPROXY && c.proxyAlive;
        ASSERT_EQ(seen.size() - seenBefore, askedProxy ? 1u : 0u);
        if (askedProxy) {
            const QByteArray sent = c.user[0] ? Ansi::encode(QString::fromUtf8(c.user)) + ':'
                    + Ansi::encode(QString::fromUtf8(c.password))
                                              : QByteArray();
            EXPECT_EQ(QByteArray::fromStdString(seen.back()), sent);
        }
    }
}

}
