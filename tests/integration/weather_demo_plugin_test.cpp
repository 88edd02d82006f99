// The demo plug-in shipped as plugins/demo.so: a plausible forecast for six days,
// the same for the same city and day.
#include "weather_fetch_support.h"

#include "platform/ansi_codec.h"
#include "weather/plugin_host_client.h"

#include <QDate>
#include <QRegularExpression>

using namespace weather_test;

namespace {

const QString kDemo = QStringLiteral(NUBELO_DIST_DIR "/plugins/demo.so");

QStringList demoForecast(const char *area)
{
    PluginFetchInputs in;
    in.area = Ansi::encode(QString::fromUtf8(area));
    const PluginFetchAnswer a = RunPluginFetch(HostPath(), kDemo, in, 5000);
    EXPECT_EQ(a.outcome, HostOutcome::Called);
    EXPECT_EQ(a.result, 0);
    QStringList texts;
    for (const QByteArray &t : a.texts)
        texts.append(Ansi::decode(t));
    return texts;
}

TEST(DemoPlugin, SixPlausibleDays)
{
    App();
    static const char *const weekdays[] = {"星期一", "星期二", "星期三", "星期四",
                                           "星期五", "星期六", "星期日"};
    static const QRegularExpression sky(
        QStringLiteral("^(晴|多云|阴|阵雨|小雨|中雨|雷阵雨|小雪|中雪|雨夹雪)"
                       "(转(晴|多云|阴|阵雨|小雨|中雨|雷阵雨|小雪|中雪|雨夹雪))?$"));
    static const QRegularExpression wind(
        QStringLiteral("^((北|东北|东|东南|南|西南|西|西北)风[3-5]-[4-6]级|微风)$"));
    const QDate today = QDate::currentDate();
    const QStringList t = demoForecast("广州");
    ASSERT_EQ(t.size(), 39);
    for (int i = 0; i < 6; ++i) {
        const QDate day = today.addDays(i);
        const QString weekday = QString::fromUtf8(weekdays[day.dayOfWeek() - 1]);
        // Today in full for the city place; the following days short, under small icons.
        EXPECT_EQ(t[i], i == 0 ? QStringLiteral("%1月%2日 %3").arg(day.month()).arg(day.day()).arg(weekday)
                               : QStringLiteral("周") + weekday.right(1));
        for (int part : {6, 12, 18})
            EXPECT_TRUE(sky.match(t[part + i]).hasMatch()) << t[part + i].toStdString();
        bool lowOk = false, highOk = false;
        const int low = t[24 + i].toInt(&lowOk), high = t[30 + i].toInt(&highOk);
        EXPECT_TRUE(lowOk && highOk);
        EXPECT_LT(low, high);
        EXPECT_TRUE(low > -40 && high < 45);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(wind.match(t[36 + i]).hasMatch()) << t[36 + i].toStdString();
}

TEST(DemoPlugin, SameCitySameForecast)
{
    App();
    const QStringList guangzhou = demoForecast("广州");
    EXPECT_EQ(demoForecast("广州"), guangzhou);
    // Another city gets another forecast (the captions match, the weather does not).
    EXPECT_NE(demoForecast("哈尔滨").mid(6), guangzhou.mid(6));
}

}
