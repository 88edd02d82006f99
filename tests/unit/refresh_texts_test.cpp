// What the user reads after each kind of fetch outcome.
#include "weather/refresh_texts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Only slot 0 of each per-day array is filled, since the tray tip reads only that day. The result
// code is the one thing that varies between uses.
WeatherRecord sample(int result)
{
    WeatherRecord r;
    r.cpt[0] = QStringLiteral("12月12日 星期六");
    r.wd1[0] = "12";
    r.wd2[0] = "20";
    r.weather[0] = QStringLiteral("多云");
    r.weather1[0] = QStringLiteral("晴");
    r.weather2[0] = QStringLiteral("阴");
    r.wind[0] = QStringLiteral("东北风3-4级");
    r.LastWeatherDate = QStringLiteral("12月12日08:05");
    r.WeatherResult = result;
    return r;
}

TEST(RefreshTexts, ProgressFigureIsASignedNumber)
{
    // The percentage is printed as a signed 32-bit number with no clamping, including both
    // extremes.
    const struct { qint32 percent; const char16_t *text; } cases[] = {
        {50, u"正在查询广州[50%]..."},
        {0, u"正在查询广州[0%]..."},
        {-1, u"正在查询广州[-1%]..."},
        {INT32_MIN, u"正在查询广州[-2147483648%]..."},
        {INT32_MAX, u"正在查询广州[2147483647%]..."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QueryStatusText(QStringLiteral("广州"), c.percent), QString::fromUtf16(c.text)) << c.percent;
}

TEST(RefreshTexts, CityCaptionPerOutcome)
{
    // Result 0 shows the day caption passed in, and -1 and -2 have fixed texts. Every other code,
    // positive or negative, is shown in 连接失败(n).
    struct { int result; const char16_t *caption; } cases[] = {
        {0, u"12月12日 星期六"}, {-1, u"无法连接到服务器"}, {-2, u"未找到插件"},
        {7, u"连接失败(7)"}, {-9, u"连接失败(-9)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultCaption(c.result, QStringLiteral("12月12日 星期六")), QString::fromUtf16(c.caption)) << c.result;
}

TEST(RefreshTexts, TrayTipCarriesTheDayAndEndsWithTheFailure)
{
    // With an empty festival the bracket still holds the lunar day followed by a space. Lines are
    // separated by a bare \r. The temperature is wd1~wd2, and the three parts come from weather,
    // weather1 and weather2.
    const QString lunar = QStringLiteral("冬月初三"), fest;
    const QString ok = WeatherTrayTip(sample(0), lunar, fest, QStringLiteral("x"));
    EXPECT_EQ(ok, QStringLiteral("12月12日 星期六\r温度: 12~20℃\r上午:多云\r下午:晴\r晚上:阴\r风向:东北风3-4级\r"
                                 "[更新时间:]\r12月12日08:05 [冬月初三 ]"));
    // A failed result appends one more \r-separated line holding the caption given as the last
    // argument.
    const QString failed = WeatherTrayTip(sample(7), lunar, QStringLiteral("大雪"), ResultCaption(7, {}));
    EXPECT_TRUE(failed.endsWith(QStringLiteral("[冬月初三 大雪]\r连接失败(7)")));
}

TEST(RefreshTexts, TipAfterTheMissingPluginBalloonNamesTheError)
{
    // Whatever the record's own result, the status stands after "错误:".
    for (int result : {0, -2}) {
        // The error line is appended for result 0 as well as -2, so the record's own result does
        // not decide it.
        EXPECT_EQ(MissingPluginTrayTip(sample(result), QStringLiteral("冬月初三"), QStringLiteral("大雪"),
                                       QStringLiteral("未找到插件")),
                  QStringLiteral("12月12日 星期六\r温度: 12~20℃\r上午:多云\r下午:晴\r晚上:阴\r风向:东北风3-4级\r"
                                 "[更新时间:]\r12月12日08:05 [冬月初三 大雪]\r错误:未找到插件"))
            << result;
    }
}

TEST(RefreshTexts, BalloonPerOutcomeAndSwitch)
{
    const QString date = QStringLiteral("12月11日20:00");
    // Result 0 shows a balloon only when balloons are switched on. Result -1 is shown either way,
    // while other failures such as 7 follow the switch. Only each text's beginning and end are
    // checked.
    struct { int result; bool on; bool shown; const char16_t *start; const char16_t *end; } cases[] = {
        {0, true, true, u"天气数据更新成功\r单击此处图标", u"显示详细天气预报"},
        {0, false, false, u"", u""},
        {-1, false, true, u"无法连接到服务器,载入 12月11日20:00 天气记录\r[提示]请检查", u"需要设置代理服务器\r"},
        {-1, true, true, u"无法连接到服务器,载入 ", u"\r"},
        {7, true, true, u"连接失败,载入 12月11日20:00 天气记录\r[提示]:您可以尝试选择其他天气服务器插件,或者点击\"下载更多服务器插件\"登陆",
         u"获取更多天气服务器插件\r[错误代码7]"},
        {7, false, false, u"", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " balloons " << c.on);
        const auto text = ResultBalloonText(c.result, date, c.on);
        ASSERT_EQ(text.has_value(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(text->startsWith(QString::fromUtf16(c.start))) << qPrintable(*text);
            EXPECT_TRUE(text->endsWith(QString::fromUtf16(c.end))) << qPrintable(*text);
        }
    }
}

TEST(RefreshTexts, MissingPluginBalloonNamesThePath)
{
    // The plug-in path is quoted verbatim inside the message.
    EXPECT_EQ(MissingPluginBalloonText(QStringLiteral("/opt/n/plugins/x.so")),
              QStringLiteral("系统未找到插件\"/opt/n/plugins/x.so\"载入上次天气信息记录\r"
                             "请确认此插件存在,或者请点击插件菜单尝试其他天气插件\r"
                             "[提示]:您可以点击\"下载更多插件\"菜单项浏览Nubelo插件下载网页获取更多插件."));
}

}
