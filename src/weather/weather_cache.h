#pragma once
// save.ini, section LAST_WEATHER: the last good forecast, shown at start and
// whenever a fetch fails.
#include "weather/weather_record.h"

#include <QString>
#include <QStringList>

// ExeDir + "save.ini".
QString WeatherCacheFile();

// The 34 keys in the order they are written and read.
const QStringList &WeatherCacheKeys();

// Writes the cached fields of record (LastWeatherDate, cpt, wd1, wd2, wind, weather,
// weather1[0..2], weather2[0..2]) into file, leaving every other section and key as it
// was. The file is replaced in one atomic step: when the write fails the previous
// file is untouched, the result is false and *error (if given) says why.
bool SaveWeatherCache(const QString &file, const WeatherRecord &record, QString *error = nullptr);
bool SaveWeatherCache(const WeatherRecord &record, QString *error = nullptr);

// Reads the 34 keys into record ("?" for each one missing, as on a first start),
// trims the working set, then normalises the weather texts. A file that exists but
// cannot be read counts as missing; the result is false then (and for a file that
// is not a regular file), true otherwise.
bool LoadWeatherCache(const QString &file, WeatherRecord &record);
bool LoadWeatherCache(WeatherRecord &record);

// A weather text that is empty once blanks and control characters are trimmed off
// becomes "."; any other text stays exactly as it is.
QString NormaliseWeatherText(const QString &text);
// Applies NormaliseWeatherText to weather, weather1 and weather2 of all six days.
void NormaliseWeatherTexts(WeatherRecord &record);
