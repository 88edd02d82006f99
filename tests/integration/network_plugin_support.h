#pragma once
// Shared by the tests of the shipped network plug-ins: the plug-ins from the runnable
// tree, run through the real worker and plug-in host against services on loopback.
#include "weather_fetch_support.h"

#include "loopback_http.h"
#include "nubelo_plugin.h"
#include "weather/plugin_host_client.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

namespace network_test {

inline QString DistPlugin(const char *file)
{
    return QStringLiteral(NUBELO_DIST_DIR "/plugins/") + QString::fromLatin1(file);
}

inline loopback::Response JsonAnswer(const nlohmann::json &body)
{
    loopback::Response r;
    r.body = body.dump();
    return r;
}

inline loopback::Response Status(int status, const std::string &body = "<html><body>error</body></html>",
                                 const char *contentType = "text/html")
{
    loopback::Response r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

// The 39 texts of a record in output order.
inline QStringList Outputs(const WeatherRecord &r)
{
    QStringList l;
    for (const QString *a : {r.cpt, r.weather, r.weather1, r.weather2, r.wd1, r.wd2})
        for (int i = 0; i < 6; ++i)
            l << a[i];
    for (int i = 0; i < 3; ++i)
        l << r.wind[i];
    return l;
}

// Output by output, so a difference names its slot and reads as text.
inline void ExpectOutputs(const WeatherRecord &r, const QStringList &expected)
{
    const QStringList got = Outputs(r);
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].toStdString(), expected[i].toStdString()) << "output " << i + 1;
}

inline QStringList Utf8List(const char *const (&texts)[39])
{
    QStringList l;
    for (const char *t : texts)
        l << QString::fromUtf8(t);
    return l;
}

// A fresh ExeDir and a private runtime folder, so progress reports reach no widget
// that happens to run.
class NetworkPluginTest : public ::testing::Test {
protected:
    // One fetch for a city, the settings as the widget would hold them. The time
    // limit is the widget's, so only the plug-in's own time-outs count.
    weather_test::FetchResult FetchCity(const QString &plugin, const char *area, const char *areacode)
    {
        pub_var::AREA = QString::fromUtf8(area);
        pub_var::AREACODE = QString::fromUtf8(areacode);
        return weather_test::Fetch(plugin, kPluginTimeLimitMs);
    }

    weather_test::TempExeDir exe;
    QTemporaryDir runtime;
    weather_test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()};
};

}
