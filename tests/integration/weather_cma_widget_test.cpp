// The widget with its default settings and the default plug-in, the China
// Meteorological Administration's, pointed at a server on loopback: what the user
// sees after the start-up fetch, and after a fetch with no server to reach.
#include "network_plugin_support.h"

#include "calendar/date_cn.h"
#include "cma_answer.h"
#include "platform/ansi_codec.h"
#include "tray/balloon.h"
#include "weather/weather_cache.h"
#include "widget/weather_form.h"

#include <QApplication>
#include <QDirIterator>
#include <QTest>

using namespace network_test;

namespace {

// The parts of the runnable tree a fetch and its drawing use.
void copyFromDist(const QString &to)
{
    const QDir dist(QStringLiteral(NUBELO_DIST_DIR));
    for (const QString &folder : {QStringLiteral("skins"), QStringLiteral("weathericons"), QStringLiteral("res")}) {
        QDirIterator it(dist.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString target = to + dist.relativeFilePath(from);
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(from, target)) << target.toStdString();
        }
    }
    for (const QString &file : {QStringLiteral("nubelo-plugin-host"), QStringLiteral("plugins/plugin.so")})
        ASSERT_TRUE(QFile::copy(dist.filePath(file), to + file)) << file.toStdString();
}

QString todayCaption(const char *city)
{
    static const char *const kWeekday[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    const QDate d = QDate::currentDate();
    return QString::fromUtf8(city) + QStringLiteral(" %1月%2日 ").arg(d.month()).arg(d.day())
        + QString::fromUtf8(kWeekday[d.dayOfWeek() - 1]);
}

// What the widget, tip and export show of a record (afternoon and evening of the
// later days are neither shown nor cached).
QStringList shownFields(const WeatherRecord &r)
{
    QStringList l = Outputs(r);
    for (int i : {23, 22, 21, 17, 16, 15})
        l.removeAt(i);
    return l;
}

class CmaWidget : public NetworkPluginTest {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "weather_cma_widget_test";
        static char *argv[] = {arg0, nullptr};
        static QApplication app(argc, argv);
    }
    void SetUp() override
    {
        pub_var::ResetAll();   // the defaults: plugin.so, 广州 59287, balloons on
        pub_var::ExeDir = exe.dir.path() + u'/';
        copyFromDist(pub_var::ExeDir);
    }
    // Runs a refresh and the event loop until the fetch has ended.
    QStringList refresh(TfmWeather &form)
    {
        QStringList shown;
        const auto c = QObject::connect(&form, &TfmWeather::composed, [&](const QString &t) { shown << t; });
        form.StartRefresh();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Fetches().IsFetching(); }, 30000));
        QTest::qWait(20);
        QObject::disconnect(c);
        return shown;
    }

    loopback::HttpServer server{[](const loopback::Request &r) {
        return JsonAnswer(loopback::CmaAnswer(r.Param("stationid"), "广州", loopback::LocalToday()));
    }};
    weather_test::ScopedEnv cfg{"XDG_CONFIG_HOME", runtime.path().toLocal8Bit() + "/cfg"};
};

TEST_F(CmaWidget, ShowsTheForecastThenKeepsItWithoutAServer)
{
    ASSERT_EQ(pub_var::currentPlugin, QStringLiteral("plugin.so"));
    auto form = std::make_unique<TfmWeather>();
    form->tmAlpha.stop();   // the test's own refresh is the only fetch

    {
        weather_test::ScopedEnv url("NUBELO_CMA_URL", QByteArray::fromStdString(server.BaseUrl()));
        const int hour = QTime::currentTime().hour();
        const QStringList shown = refresh(*form);
        ASSERT_EQ(pub_var::Weather.WeatherResult, 0);
        const QString caption = todayCaption("广州");
        EXPECT_EQ(shown.last(), caption);
        EXPECT_EQ(form->CityCaption(), caption);

        const QDate today = QDate::currentDate();
        const QString tip = caption + QStringLiteral("\r温度: 19~29℃\r上午:晴\r下午:晴\r晚上:多云\r风向:微风\r[更新时间:]\r")
            + pub_var::Weather.LastWeatherDate + QStringLiteral(" [") + DateCn::GetLunarDateText(today) + u' '
            + DateCn::GetDayFestivalText(today) + u']';
        EXPECT_EQ(form->TrayTip(), tip);
        EXPECT_TRUE(form->TrayBalloon().isVisible());
        EXPECT_EQ(form->TrayBalloon().text(), QStringLiteral("天气数据更新成功\r单击此处图标显示详细天气预报"));
        EXPECT_EQ(form->BalloonKind, 1);

        // Today's large icon follows the hour (morning/afternoon 晴, evening 多云);
        // the small ones show the days after.
        const QString icons = pub_var::ExeDir + QStringLiteral("weathericons/") + pub_var::Skin.OWNERICO;
        if (QTime::currentTime().hour() == hour) {
            EXPECT_EQ(pub_var::iconFile[0],
                      icons + (hour < 19 ? QStringLiteral("/large_icons/sunny.png") : QStringLiteral("/large_icons/cloudy.png")));
        }
        EXPECT_EQ(pub_var::iconFile[1], icons + QStringLiteral("/small_icons/cloudy.png"));
        EXPECT_EQ(pub_var::iconFile[2], icons + QStringLiteral("/small_icons/light_rain.png"));
        EXPECT_TRUE(QFile::exists(pub_var::iconFile[1]));

        // save.ini holds it in GBK.
        const QByteArray saved = weather_test::ReadBytes(exe.SaveIni());
        EXPECT_TRUE(saved.contains(Ansi::encode(QStringLiteral("cpt[0]=") + caption + QStringLiteral("\r\n"))));
        EXPECT_TRUE(saved.contains(Ansi::encode(QStringLiteral("weather[3]=阴转晴\r\n"))));
        EXPECT_TRUE(saved.contains("wd1[0]=19\r\n"));
    }

    const WeatherRecord good = pub_var::Weather;
    const std::string refused = "http://127.0.0.1:" + std::to_string(loopback::UnusedPort());
    for (const std::string &base : {refused, std::string("https://weather.invalid")}) {
        SCOPED_TRACE(base);
        weather_test::ScopedEnv url("NUBELO_CMA_URL", QByteArray::fromStdString(base));
        form->TrayBalloon().hide();
        QElapsedTimer clock;
        clock.start();
        const QStringList shown = refresh(*form);
        EXPECT_LT(clock.elapsed(), 11000);   // the plug-in's connection time-out at worst
        EXPECT_EQ(pub_var::Weather.WeatherResult, -1);
        EXPECT_EQ(form->CityCaption(), QStringLiteral("无法连接到服务器"));
        EXPECT_FALSE(shown.contains(QStringLiteral("未找到插件")));
        // The last good forecast stays, with the time it was fetched.
        EXPECT_EQ(shownFields(pub_var::Weather), shownFields(good));
        EXPECT_EQ(pub_var::Weather.LastWeatherDate, good.LastWeatherDate);
        EXPECT_EQ(shown.last(), good.cpt[0]);
        EXPECT_TRUE(form->TrayTip().endsWith(QStringLiteral("\r无法连接到服务器")));
        EXPECT_TRUE(form->TrayBalloon().isVisible());
        EXPECT_TRUE(form->TrayBalloon().text().startsWith(QStringLiteral("无法连接到服务器,载入 ")
                                                          + good.LastWeatherDate + QStringLiteral(" 天气记录\r")));
    }
}

}
