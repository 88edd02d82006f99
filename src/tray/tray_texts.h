#pragma once
// What the tray icons say: the temperature icon's text and tip, the three-day
// forecast balloon, and the cut the tray applies to over-long tips and balloons.
// Lines are separated by a single CR; the tray shows them as line breaks.
#include "weather/weather_record.h"

#include <QString>

// The shell takes at most this many characters of a tip, a balloon title and a
// balloon text; the rest is dropped.
inline constexpr int TrayTipMaxChars = 127;
inline constexpr int BalloonTitleMaxChars = 63;
inline constexpr int BalloonTextMaxChars = 255;

// The first maxChars characters of text (never half of a surrogate pair).
QString CutTrayText(const QString &text, int maxChars);

// The text of the temperature icon: the average of the day's lowest and highest
// temperature, a half rounded to the even neighbour, when both are whole decimal
// numbers; otherwise the lowest temperature's text unchanged (for instance "?").
QString TemperatureIconText(const QString &lowest, const QString &highest);

// The temperature icon's tip: lowest, highest and average (iconText), one per line.
QString TemperatureIconTip(const QString &lowest, const QString &highest, const QString &iconText);

// The three-day balloon: the last update, then today, tomorrow and the day after
// with their temperatures, morning, afternoon, evening and wind.
QString ForecastBalloonText(const WeatherRecord &record);
