// The text export: its lines for a full forecast and for a first start without a
// cache, values holding line breaks, and the bytes of the file.
#include "tray/weather_text_export.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

// Builds the record seen on a first start without a cache: every one of the six day slots and
// every wind entry is set to "?", so no field stays an empty string.
WeatherRecord allUnknown()
{
    WeatherRecord r;
    r.LastWeatherDate = QStringLiteral("?");
    for (int i = 0; i < 6; ++i)
        r.cpt[i] = r.weather[i] = r.weather1[i] = r.weather2[i] = r.wd1[i] = r.wd2[i] = QStringLiteral("?");
    for (QString &w : r.wind)
        w = QStringLiteral("?");
    return r;
}

// Each field gets its own letter plus the day index, so a line that lands in the wrong place shows
// which field and day it came from. Lows run from -3 down to -8 and highs from 10 up to 15. Only
// the first three wind entries are set, because only days 0 to 2 have a wind line in the expected
// output.
WeatherRecord sample()
{
    WeatherRecord r;
    r.LastWeatherDate = QStringLiteral("2024-12-11 08:05:00");
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QStringLiteral("D%1").arg(i);
        r.weather[i] = QStringLiteral("M%1").arg(i);
        r.weather1[i] = QStringLiteral("A%1").arg(i);
        r.weather2[i] = QStringLiteral("E%1").arg(i);
        r.wd1[i] = QString::number(-3 - i);
        r.wd2[i] = QString::number(10 + i);
    }
    for (int i = 0; i < 3; ++i)
        r.wind[i] = QStringLiteral("W%1").arg(i);
    return r;
}

TEST(ExportText, FullForecastLinesInTheirOrder)
{
    // There is one header line. Days 0 to 2 have six lines each: caption, temperature, morning,
    // afternoon, evening and wind. Days 3 to 5 have three lines: caption, temperature and weather.
    // Two empty lines follow every day except the last. Only day 0's temperature has no blank
    // after its colon. That gives 1 + 3×8 + 2×5 + 3 = 38 lines.
    const QStringList expected{
        QStringLiteral("[最后更新时间]:2024-12-11 08:05:00"),
        QStringLiteral("D0:"), QStringLiteral("温度:-3~10℃"), QStringLiteral("上午:M0"),
        QStringLiteral("下午:A0"), QStringLiteral("晚上:E0"), QStringLiteral("风向:W0"), QString(), QString(),
        QStringLiteral("D1:"), QStringLiteral("温度: -4~11℃"), QStringLiteral("上午:M1"),
        QStringLiteral("下午:A1"), QStringLiteral("晚上:E1"), QStringLiteral("风向:W1"), QString(), QString(),
        QStringLiteral("D2:"), QStringLiteral("温度: -5~12℃"), QStringLiteral("上午:M2"),
        QStringLiteral("下午:A2"), QStringLiteral("晚上:E2"), QStringLiteral("风向:W2"), QString(), QString(),
        QStringLiteral("D3:"), QStringLiteral("温度: -6~13℃"), QStringLiteral("天气:M3"), QString(), QString(),
        QStringLiteral("D4:"), QStringLiteral("温度: -7~14℃"), QStringLiteral("天气:M4"), QString(), QString(),
        QStringLiteral("D5:"), QStringLiteral("温度: -8~15℃"), QStringLiteral("天气:M5"),
    };
    EXPECT_EQ(WeatherTextLines(sample()), expected);
}

TEST(ExportText, FirstStartWithoutCacheStillHas38Lines)
{
    const QStringList lines = WeatherTextLines(allUnknown());
    // 38 is the same count as the full forecast, so the layout does not depend on whether the
    // values are known.
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines.first(), QStringLiteral("[最后更新时间]:?"));
    // Index 2 is day 0's temperature. Index 10 (header + 8 lines of day 0 + caption) is day 1's,
    // the first one with a blank after the colon.
    EXPECT_EQ(lines[2], QStringLiteral("温度:?~?℃"));
    EXPECT_EQ(lines[10], QStringLiteral("温度: ?~?℃"));
    EXPECT_EQ(lines.last(), QStringLiteral("天气:?"));
}

TEST(ExportText, LineBreaksInsideValuesAddLines)
{
    struct Case {
        const char *name;
        QString afternoon0;   // weather1[0]
        QString weather5;     // weather[5], the last line
        QStringList afternoonLines;
        QStringList lastLines;
    };
    // Each case checks the afternoon of day 0, in the middle of the output, and the weather of day
    // 5, the very last line. CR LF counts as one break, a lone CR or LF as one, and LF followed by
    // CR as two.
    const Case cases[] = {
        {"CR LF", QStringLiteral("a\r\nb"), QStringLiteral("x"), {"下午:a", "b"}, {"天气:x"}},
        {"lone CR", QStringLiteral("a\rb"), QStringLiteral("x"), {"下午:a", "b"}, {"天气:x"}},
        {"lone LF", QStringLiteral("a\nb"), QStringLiteral("x"), {"下午:a", "b"}, {"天气:x"}},
        {"LF then CR is two breaks", QStringLiteral("a\n\rb"), QStringLiteral("x"), {"下午:a", "", "b"}, {"天气:x"}},
        // A break that ends the text ends the last line; it opens none.
        {"break at the very end", QStringLiteral("a"), QStringLiteral("x\r\n"), {"下午:a"}, {"天气:x"}},
        {"two breaks at the end", QStringLiteral("a"), QStringLiteral("x\n\n"), {"下午:a"}, {"天气:x", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WeatherRecord r = sample();
        r.weather1[0] = c.afternoon0;
        r.weather[5] = c.weather5;
        const QStringList lines = WeatherTextLines(r);
        // The afternoon line of day 0 is index 4, after the header, caption, temperature and
        // morning line. Lines split off from it must follow directly, and the evening line must
        // come right after them.
        EXPECT_EQ(lines.mid(4, c.afternoonLines.size()), c.afternoonLines);
        EXPECT_EQ(lines.mid(4 + c.afternoonLines.size(), 1), QStringList{QStringLiteral("晚上:E0")});
        EXPECT_EQ(lines.mid(lines.size() - c.lastLines.size()), c.lastLines);
        // Every break inside a value adds one line to the baseline of 38. For example, "LF then
        // CR" gives 3 afternoon lines and 1 last line: 37 + 3 + 1 - 1 = 40.
        EXPECT_EQ(lines.size(), 37 + c.afternoonLines.size() + c.lastLines.size() - 1);
    }
}

TEST(ExportText, FileIsGbkWithCrLfAfterEveryLine)
{
    // Uses the all-"?" record, so the only non-ASCII bytes are the fixed labels.
    const QByteArray bytes = WeatherTextFile(allUnknown());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(bytes.endsWith("\xCC\xEC\xC6\xF8:?\r\n")) << "天气:? in GBK, then CR LF";
    // 38 CR LF pairs, with exactly 38 LF and 38 CR bytes in all, mean every line, the last
    // included, ends with CR LF and no other break exists.
    EXPECT_EQ(bytes.count("\r\n"), 38);
    EXPECT_EQ(bytes.count('\n'), 38) << "no bare LF";
    EXPECT_EQ(bytes.count('\r'), 38) << "no bare CR";
    EXPECT_TRUE(bytes.contains("?~?\xA1\xE6\r\n")) << "℃ is A1E6 in GBK";
    QStringDecoder gbk("GBK");
    // Splitting on CR LF leaves an empty 39th piece after the final break. mid(0, 38) drops it
    // before comparing with the lines the file was built from.
    EXPECT_EQ(QString(gbk.decode(bytes)).split(QStringLiteral("\r\n")).mid(0, 38), WeatherTextLines(allUnknown()));
}

}
