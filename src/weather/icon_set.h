#pragma once
// Icon sets: which picture of weathericons/<set>/ shows a weather text. A set's
// weather.ini maps weather texts and keywords (section WEATHER) to icon names; each
// name is a PNG in large_icons/ (today's slot) and small_icons/ (days 1 to 5). The
// name "25" is the fallback every set holds.
#include "platform/ini_file.h"
#include "weather/weather_record.h"

#include <QString>

#include <array>

// The keyword fallback: the first keyword of the fixed table (大雪, 中雪, 小雪, 雪, 雷阵雨,
// 阵雨, 大雨, 中雨, 小雨, 雨, 阴, 多云, 雾, 晴) that occurs anywhere in text sets iconName to
// that keyword's value in weatherIni ("25" when the key is missing or its value holds
// a path separator). When no keyword occurs, iconName stays as it was.
void KeywordIcon(const IniFile &weatherIni, const QString &text, QString &iconName);

// The icon name of one weather text: the value of the exact key, else "25". A name
// that is "25", or whose third- and second-last characters are "25" ("250"), counts
// as the fallback, and the keywords get their turn; so does a name holding a path
// separator ("/" or "\\"), which would lead out of the set's folders.
QString WeatherIconName(const IniFile &weatherIni, const QString &text);

// exeDir + "weathericons/" + set, without a trailing "/"; the folders are found
// without regard to letter case, as every name below (FindPathIgnoringCase).
QString IconSetFolder(const QString &exeDir, const QString &set);

// The six icon files of a forecast: slot 0 (today, large_icons/) shows the morning
// text for hours 0-12, the afternoon text for 13-18 and the evening text for 19-23;
// slots 1-5 (small_icons/) show weather[1..5]. Blank texts count as ".". iconSetFolder
// comes from IconSetFolder; its weather.ini may be missing, then every slot gets
// 25.png. weather.ini, the icon folders and the pictures are found without regard to
// letter case (Sunny.PNG answers to the name sunny); a picture that is not there
// keeps the name as asked.
std::array<QString, 6> SelectWeatherIconFiles(const WeatherRecord &record,
                                              const QString &iconSetFolder, int hour);
