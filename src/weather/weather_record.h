#pragma once
// The forecast as the plug-in delivered it. Index = day, 0 today. Every element is
// display text; only the temperature tray icon turns wd1[0]/wd2[0] into numbers.
#include <QString>

struct WeatherRecord {
    QString cpt[6];       // caption of each day
    QString weather[6];   // days 0-2: morning; days 3-5: the day's weather
    QString weather1[6];  // afternoon (days 0-2 shown)
    QString weather2[6];  // evening (days 0-2 shown)
    QString wd1[6];       // lowest temperature, degrees Celsius
    QString wd2[6];       // highest temperature
    QString wind[3];      // wind of days 0-2
    QString LastWeatherDate;  // local time the last successful fetch ended
    int WeatherResult = 0;    // 0 ok, -1 no server, -2 no usable plug-in, other: plug-in's code
};
