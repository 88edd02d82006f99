// The label texts made from the forecast.
#include "widget/widget_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(WidgetTexts, TemperatureLabels)
{
    // The today text keeps one value when the two texts are equal as strings and otherwise joins
    // them with "~", then adds ℃. So "20" and "20.0" differ, and two empty texts give just "℃".
    // The day text always joins both texts with "/".
    struct Case {
        const char *wd1, *wd2;
        const char16_t *today, *day;
    } cases[] = {
        {"20", "20", u"20℃", u"20/20"},
        {"18", "26", u"18~26℃", u"18/26"},
        {"17", "25", u"17~25℃", u"17/25"},
        {"20", "20.0", u"20~20.0℃", u"20/20.0"},  // texts, not numbers
        {"", "", u"℃", u"/"},
        {"?", "?", u"?℃", u"?/?"},
        {"-3", "", u"-3~℃", u"-3/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TodayTemperatureText(QLatin1String(c.wd1), QLatin1String(c.wd2)), QString::fromUtf16(c.today)) << c.wd1 << " " << c.wd2;
        EXPECT_EQ(DayTemperatureText(QLatin1String(c.wd1), QLatin1String(c.wd2)), QString::fromUtf16(c.day)) << c.wd1 << " " << c.wd2;
    }
}

TEST(WidgetTexts, EveryLabelFromTheRecord)
{
    // Each of the six days gets distinct texts so that every label can be traced to its source
    // field.
    WeatherRecord r;
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QStringLiteral("第%1天").arg(i);
        r.weather[i] = QStringLiteral("晴%1").arg(i);
        r.weather1[i] = QStringLiteral("多云%1").arg(i);
        r.wd1[i] = QString::number(10 + i);
        r.wd2[i] = QString::number(20 + i);
    }
    // Making today's two temperatures equal gives the single-value form "10℃".
    r.wd2[0] = r.wd1[0];
    r.wind[0] = QStringLiteral("北风3-4级");
    const auto c = WeatherCaptions(r);
    EXPECT_EQ(c[Label::lbcity], QStringLiteral("第0天"));
    EXPECT_EQ(c[Label::LBW], QStringLiteral("上午:晴0"));
    EXPECT_EQ(c[Label::LBWPM], QStringLiteral("下午:多云0"));
    EXPECT_EQ(c[Label::LBF], QStringLiteral("风向:北风3-4级"));
    EXPECT_EQ(c[Label::lbwd0], QStringLiteral("10℃"));
    for (int k = 1; k <= 5; ++k) {
        // The day labels are reached by adding an offset to lbcpt1 and lbwd1, so those labels must
        // be consecutive in Label::Id.
        EXPECT_EQ(c[Label::lbcpt1 + k - 1], QStringLiteral("第%1天").arg(k));
        EXPECT_EQ(c[Label::lbwd1 + k - 1], QStringLiteral("%1/%2").arg(10 + k).arg(20 + k));
    }
}

TEST(WidgetTexts, StatusTextReplacesOnlyTheCityCaptionWhenNotBlank)
{
    const QString caption = QStringLiteral("广州");
    // Only lbcity is replaced, and only by a status that is not all whitespace. The status is then
    // drawn untrimmed.
    struct Case {
        Label::Id id;
        const char16_t *status;
        const char16_t *drawn;
    } cases[] = {
        {Label::lbcity, u"", u"广州"},
        {Label::lbcity, u"   ", u"广州"},
        {Label::lbcity, u"正在加载插件...", u"正在加载插件..."},
        {Label::lbcity, u" 50% ", u" 50% "},
        {Label::LBW, u"正在加载插件...", u"广州"},
        {Label::lbwd0, u"x", u"广州"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DrawnText(c.id, caption, QString::fromUtf16(c.status)), QString::fromUtf16(c.drawn));
}

}
