/*
 * Moves the plug-in's output texts into a WeatherRecord in a fixed order and formats the time of a
 * fetch for display.
 */
#include "weather/weather_outputs.h"

void CopyPluginOutputs(WeatherRecord &record, const std::array<QString, kPluginOutputCount> &texts)
{
    // next walks texts across every group: six groups of 6 plus the 3 wind texts use exactly 39.
    int next = 0;
    auto take = [&](QString *array, int count) {
        for (int i = 0; i < count; ++i)
            array[i] = texts[next++];
    };
    take(record.cpt, 6);
    take(record.weather, 6);
    take(record.weather1, 6);
    take(record.weather2, 6);
    take(record.wd1, 6);
    take(record.wd2, 6);
    take(record.wind, 3);
}

QString FormatLastWeatherDate(const QDateTime &when)
{
    return when.toString(QStringLiteral("M'月'd'日'hh:mm"));
}
