// The detail lines of each weather icon, from the forecast record and today's date.
#include "popup/hint_lines.h"

#include <gtest/gtest.h>

namespace {

// Day 0's caption carries a city, date and weekday, so the cut made for today is visible. Only the
// first three wind entries are set, matching the days that show a wind line.
WeatherRecord fullRecord()
{
    WeatherRecord r;
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QStringLiteral("周%1").arg(i);
        r.weather[i] = QStringLiteral("晴%1").arg(i);
        r.weather1[i] = QStringLiteral("多云%1").arg(i);
        r.weather2[i] = QStringLiteral("阴%1").arg(i);
        r.wd1[i] = QString::number(10 + i);
        r.wd2[i] = QString::number(20 + i);
    }
    r.cpt[0] = QStringLiteral("广州 10月1日 星期四");
    for (int i = 0; i < 3; ++i)
        r.wind[i] = QStringLiteral("北风%1级").arg(i + 3);
    return r;
}

WeatherRecord noCacheRecord()
{
    // A first start without save.ini: every cached text is "?".
    WeatherRecord r;
    const QString q = QStringLiteral("?");
    for (int i = 0; i < 6; ++i)
        r.cpt[i] = r.weather[i] = r.weather1[i] = r.weather2[i] = r.wd1[i] = r.wd2[i] = q;
    for (QString &w : r.wind)
        w = q;
    return r;
}

// Takes UTF-16 literals so the Chinese text arrives intact, independent of how narrow literals are
// encoded.
QStringList lines(std::initializer_list<const char16_t *> texts)
{
    QStringList l;
    for (const char16_t *t : texts)
        l << QString::fromUtf16(t);
    return l;
}

TEST(HintLines, EachIconsLinesInTheirOrder)
{
    struct Case {
        const char *name;
        WeatherRecord record;
        int day;
        QDate today;
        QStringList expected;
    };
    // Today (day 0) gets the cut caption, temperature, three parts of the day, wind and the lunar
    // date for the given date, and a festival line only when there is one. Days 1 and 2 have six
    // lines with a full-width colon after the date label. Days 3 to 5 have three lines with
    // weather before temperature. Days outside 0 to 5 give no lines.
    const Case cases[] = {
        {"today on a festival day: eight lines, the festivals last", fullRecord(), 0, QDate(2026, 10, 1),
         lines({u"广州 10月1日", u"温度:10~20°", u"上午:晴0", u"下午:多云0", u"晚上:阴0", u"风向:北风3级",
                u"农历:八月廿一", u"节日:国庆 老人节"})},
        {"today without any festival: seven lines", fullRecord(), 0, QDate(2026, 10, 2),
         lines({u"广州 10月1日", u"温度:10~20°", u"上午:晴0", u"下午:多云0", u"晚上:阴0", u"风向:北风3级",
                u"农历:八月廿二"})},
        {"today on a lunar festival", fullRecord(), 0, QDate(2026, 2, 17),
         lines({u"广州 10月1日", u"温度:10~20°", u"上午:晴0", u"下午:多云0", u"晚上:阴0", u"风向:北风3级",
                u"农历:正月初一", u"节日:春节"})},
        {"day 1: full-width colon after 日期", fullRecord(), 1, QDate(2026, 10, 1),
         lines({u"日期：周1", u"温度:11~21°", u"上午:晴1", u"下午:多云1", u"晚上:阴1", u"风向:北风4级"})},
        {"day 2", fullRecord(), 2, QDate(2026, 10, 1),
         lines({u"日期：周2", u"温度:12~22°", u"上午:晴2", u"下午:多云2", u"晚上:阴2", u"风向:北风5级"})},
        {"day 3: weather before temperature, ASCII colon", fullRecord(), 3, QDate(2026, 10, 1),
         lines({u"日期:周3", u"天气:晴3", u"温度:13~23°"})},
        {"day 5", fullRecord(), 5, QDate(2026, 10, 1), lines({u"日期:周5", u"天气:晴5", u"温度:15~25°"})},
        {"no cache, day 3", noCacheRecord(), 3, QDate(2026, 10, 2), lines({u"日期:?", u"天气:?", u"温度:?~?°"})},
        {"no cache, today", noCacheRecord(), 0, QDate(2026, 10, 2),
         lines({u"?", u"温度:?~?°", u"上午:?", u"下午:?", u"晚上:?", u"风向:?", u"农历:八月廿二"})},
        {"empty values leave the bare labels", WeatherRecord(), 4, QDate(2026, 10, 2),
         lines({u"日期:", u"天气:", u"温度:~°"})},
        {"a date outside the calendar's years has an empty lunar date", fullRecord(), 0, QDate(2051, 3, 17),
         lines({u"广州 10月1日", u"温度:10~20°", u"上午:晴0", u"下午:多云0", u"晚上:阴0", u"风向:北风3级",
                u"农历:"})},
        {"no icon 6", fullRecord(), 6, QDate(2026, 10, 1), {}},
        {"no icon -1", fullRecord(), -1, QDate(2026, 10, 1), {}},
    };
    for (const Case &c : cases) {
        // The lunar date and festivals come from the date passed in, not from the record, as the
        // same record gives different lunar lines on different dates.
        const QStringList got = DayHintLines(c.record, c.day, c.today);
        EXPECT_EQ(got.size(), c.expected.size()) << c.name;
        // Joined with '|' so a failure prints every line in one readable string; the size check
        // above flags a differing count on its own.
        EXPECT_EQ(got.join(u'|').toStdString(), c.expected.join(u'|').toStdString()) << c.name;
    }
}

// The caption is cut before the first "星期", dropping the blanks before it. When nothing stands
// before the weekday, the weekday's name remains, and text after it is dropped. A caption without
// "星期" is returned whole.
TEST(HintLines, TodaysCaptionEndsBeforeTheWeekday)
{
    const struct {
        const char16_t *caption, *shown;
    } cases[] = {
        {u"广州 10月7日 星期三", u"广州 10月7日"},
        {u"10月7日星期三", u"10月7日"},
        {u"12月12日 星期六 今天", u"12月12日"},
        {u"广州 10月7日", u"广州 10月7日"},      // no weekday: whole caption
        {u"星期三 10月7日", u"星期三"},           // nothing before it: the weekday's name
        {u"  星期日", u"星期日"},
        {u"星期", u"星期"},
        {u"", u""},
        {u"周三", u"周三"},                      // a short weekday name is not cut
    };
    for (const auto &c : cases)
        EXPECT_EQ(TodayHintCaption(QString::fromUtf16(c.caption)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.caption).toStdString();
}

}
