#pragma once
// What the user reads about a fetch: the progress text, the city caption after it,
// the tray tip and the balloons. Lines are separated by a single CR, as everywhere in
// the record's texts; the tray and balloon show them as line breaks.
#include "weather/weather_record.h"

#include <QString>
#include <optional>

// "正在查询" + area + "[" + percent + "%]...". The figure is the message's wParam
// read as a signed 32-bit number, so a plug-in's -1 reads as -1.
QString QueryStatusText(const QString &area, qint32 percent);

// The city label after a fetch: cpt[0] on success, otherwise the outcome.
QString ResultCaption(int weatherResult, const QString &cpt0);

// The main tray icon's tip after a fetch; cityCaption is appended on a failure.
QString WeatherTrayTip(const WeatherRecord &record, const QString &lunarDateText,
                       const QString &festivalLine, const QString &cityCaption);
// The tip put back once the missing-plug-in balloon has gone: the same day, and the
// status the city label shows after "错误:".
QString MissingPluginTrayTip(const WeatherRecord &record, const QString &lunarDateText,
                             const QString &festivalLine, const QString &cityCaption);

// The balloon after a fetch, if one is due: the connection balloon always, the others
// only when balloons are switched on.
std::optional<QString> ResultBalloonText(int weatherResult, const QString &lastWeatherDate,
                                         bool showBalloonHint);

// The balloon when the chosen plug-in file does not exist.
QString MissingPluginBalloonText(const QString &pluginPath);
