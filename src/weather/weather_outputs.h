#pragma once
// How the plug-in's 39 output texts and the time of a fetch enter the record.
#include "weather/weather_record.h"

#include <QDateTime>
#include <QString>
#include <array>

inline constexpr int kPluginOutputCount = 39;

// Outputs 1-6 cpt, 7-12 weather, 13-18 weather1, 19-24 weather2, 25-30 wd1,
// 31-36 wd2, 37-39 wind: copied into the record in that order.
void CopyPluginOutputs(WeatherRecord &record, const std::array<QString, kPluginOutputCount> &texts);

// The time of a successful fetch as the tray tip and the export show it: month and
// day without leading zero, then hh:mm, e.g. "1月2日03:04".
QString FormatLastWeatherDate(const QDateTime &when);
