/*
 * Checks that the plug-in's numbered outputs are copied into the right record fields, and that the
 * last-weather date shows month and day without padding and a zero-padded time.
 */
#include "weather/weather_outputs.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginOutputs, LandInTheirRecordFields)
{
    std::array<QString, kPluginOutputCount> texts;
    for (int i = 0; i < kPluginOutputCount; ++i)
        texts[i] = QStringLiteral("out%1").arg(i + 1);
    WeatherRecord r;
    CopyPluginOutputs(r, texts);

    struct Slot { const QString *field; int output; };
    // Outputs are numbered from 1 and fill six-slot runs in order: cpt, weather, weather1,
    // weather2, wd1, wd2, then wind from 37. Each case checks the two ends of a run, so output 12
    // must be weather[5].
    const Slot cases[] = {
        {&r.cpt[0], 1},       {&r.cpt[5], 6},       {&r.weather[0], 7},  {&r.weather[5], 12},
        {&r.weather1[0], 13}, {&r.weather1[5], 18}, {&r.weather2[0], 19}, {&r.weather2[5], 24},
        {&r.wd1[0], 25},      {&r.wd1[5], 30},      {&r.wd2[0], 31},     {&r.wd2[5], 36},
        {&r.wind[0], 37},     {&r.wind[2], 39},
    };
    for (const Slot &s : cases)
        EXPECT_EQ(*s.field, QStringLiteral("out%1").arg(s.output));
}

TEST(LastWeatherDate, MonthAndDayWithoutLeadingZero)
{
    const struct { QDateTime when; const char *text; } cases[] = {
        {QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "1月2日03:04"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59)), "12月31日23:59"},
        {QDateTime(QDate(2027, 10, 9), QTime(0, 0)), "10月9日00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatLastWeatherDate(c.when), QString::fromUtf8(c.text));
}

}
