// What the tray icons say: the temperature icon's number and tip, the three-day
// balloon, and the cut of over-long texts.
#include "tray/tray_texts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// For two whole numbers the average (lo + hi) / 2 is rounded half to even: 5.5 gives 6, 4.5 gives
// 4 and -2.5 gives -2. The int extremes need a sum that does not overflow: -2147483648 +
// 2147483647 = -1, so -0.5, which shows as 0. "+3" is accepted and "-0" shows as 0.
TEST(TrayTexts, TemperatureIconShowsTheAverageRoundedHalfToEven)
{
    struct { const char *lo, *hi, *shown; } cases[] = {
        {"3", "8", "6"},      // 5.5
        {"2", "7", "4"},      // 4.5
        {"-3", "2", "0"},     // -0.5
        {"4", "5", "4"},      // 4.5
        {"5", "6", "6"},      // 5.5
        {"-2", "-1", "-2"},   // -1.5
        {"-3", "-2", "-2"},   // -2.5
        {"-4", "-3", "-4"},   // -3.5
        {"12", "20", "16"},
        {"-10", "-10", "-10"},
        {"+3", "5", "4"},
        {"-0", "0", "0"},
        {"2147483647", "2147483647", "2147483647"},
        {"-2147483648", "-2147483648", "-2147483648"},
        {"-2147483648", "2147483647", "0"},   // -0.5
    };
    for (const auto &c : cases)
        EXPECT_EQ(TemperatureIconText(QString::fromUtf8(c.lo), QString::fromUtf8(c.hi)), QString::fromUtf8(c.shown))
            << c.lo << " / " << c.hi;
}

// If either side is not a plain decimal integer with an optional sign and within int range, the
// icon shows lo exactly as given. The rejected forms include spaces, decimals, double signs, hex,
// units, out-of-range values and non-ASCII digits.
TEST(TrayTexts, TemperatureIconShowsTheLowestUnchangedWhenNotTwoWholeNumbers)
{
    struct { const char *lo, *hi; } cases[] = {
        {"?", "?"}, {"3", "?"}, {"?", "8"}, {"", ""}, {"", "8"}, {"3.5", "8"}, {" 3", "8"}, {"3", "8 "},
        {"--3", "8"}, {"-", "8"}, {"+", "8"}, {"0x10", "8"}, {"3℃", "8"}, {"2147483648", "0"},
        {"0", "-2147483649"}, {"99999999999999999999", "1"}, {"٣", "5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TemperatureIconText(QString::fromUtf8(c.lo), QString::fromUtf8(c.hi)), QString::fromUtf8(c.lo))
            << c.lo << " / " << c.hi;
}

// The tip has three lines joined by a bare '\r', each value followed by ℃. With "?" inputs the
// average is also "?", because TemperatureIconText then returns lo.
TEST(TrayTexts, TemperatureTipHasThreeLines)
{
    EXPECT_EQ(TemperatureIconTip("3", "8", "6"), QStringLiteral("最低温度:3℃\r最高温度:8℃\r平均温度:6℃"));
    const QString unknown = TemperatureIconTip("?", "?", TemperatureIconText("?", "?"));
    const QStringList lines = unknown.split(u'\r');
    ASSERT_EQ(lines.size(), 3);
    for (const QString &l : lines)
        EXPECT_TRUE(l.endsWith(QStringLiteral("?℃"))) << qPrintable(l);
}

// The text is a header line, then one block per day: the range, morning, afternoon, evening and
// wind. Blocks are separated by "\r\r\r", and the last block has no separator after it. An empty
// wind leaves "风向:" with nothing after it.
TEST(TrayTexts, ForecastBalloonListsThreeDays)
{
    WeatherRecord r;
    r.LastWeatherDate = QStringLiteral("5月1日08:00");
    const char16_t *const lo[] = {u"12", u"13", u"-1"}, *const hi[] = {u"20", u"22", u"3"};
    const char16_t *const am[] = {u"多云", u"晴", u"小雪"}, *const pm[] = {u"晴", u"阴", u"中雪"},
                          *const ev[] = {u"阴", u"小雨", u"大雪"}, *const wi[] = {u"北风3级", u"无持续风向微风", u""};
    for (int d = 0; d < 3; ++d) {
        r.wd1[d] = QString::fromUtf16(lo[d]);
        r.wd2[d] = QString::fromUtf16(hi[d]);
        r.weather[d] = QString::fromUtf16(am[d]);
        r.weather1[d] = QString::fromUtf16(pm[d]);
        r.weather2[d] = QString::fromUtf16(ev[d]);
        r.wind[d] = QString::fromUtf16(wi[d]);
    }
    // Days 3 to 5 never appear.
    r.wd1[3] = QStringLiteral("99");
    r.weather[3] = QStringLiteral("冰雹");
    EXPECT_EQ(ForecastBalloonText(r),
              QStringLiteral("[最后更新时间]:5月1日08:00\r"
                             "今天: 12~20℃\r    上午:多云\r    下午:晴\r    晚上:阴\r    风向:北风3级\r\r\r"
                             "明天: 13~22℃\r    上午:晴\r    下午:阴\r    晚上:小雨\r    风向:无持续风向微风\r\r\r"
                             "后天: -1~3℃\r    上午:小雪\r    下午:中雪\r    晚上:大雪\r    风向:"));
}

// CutTrayText counts UTF-16 units and keeps at most limit of them. If the cut would split a
// surrogate pair, the whole pair is dropped. For example, 126 'a' plus the face is 128 units, and
// a cut at 127 would keep half the face, so only the 126 'a' remain. With 125 'a' the face ends at
// unit 127 and stays.
TEST(TrayTexts, OverLongTextsAreCutToTheLimit)
{
    const QString face = QString::fromUtf16(u"\U0001F600");   // one character, two UTF-16 units
    struct { QString text; int limit; QString kept; } cases[] = {
        {QStringLiteral("短"), 127, QStringLiteral("短")},
        {QString(127, u'晴'), 127, QString(127, u'晴')},
        {QString(128, u'晴'), 127, QString(127, u'晴')},
        {QString(300, u'x'), 255, QString(255, u'x')},
        {QString(70, u'x'), 63, QString(63, u'x')},
        {QString(), 63, QString()},
        // The limit falls between the two halves of a character: the character goes.
        {QString(126, u'a') + face + u'b', 127, QString(126, u'a')},
        {QString(125, u'a') + face + u'b', 127, QString(125, u'a') + face},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CutTrayText(c.text, c.limit), c.kept) << c.text.size() << " to " << c.limit;
}

}
