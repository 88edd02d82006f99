#pragma once
// The texts the widget's labels show, made from the forecast record.
#include "weather/weather_record.h"
#include "widget/skin.h"

#include <QString>

#include <array>

// Today's temperature label: "20℃" when the lowest and highest texts are the same
// text, otherwise "18~26℃". The comparison is on the texts ("20" and "20.0" differ).
QString TodayTemperatureText(const QString &wd1, const QString &wd2);
// A forecast day's temperature label: "17/25".
QString DayTemperatureText(const QString &wd1, const QString &wd2);

// Every label's caption from the record: lbcity cpt[0], LBW "上午:" + weather[0],
// LBWPM "下午:" + weather1[0], LBF "风向:" + wind[0], lbcpt k cpt[k], lbwd0 and
// lbwd k the temperature texts.
std::array<QString, Label::Count> WeatherCaptions(const WeatherRecord &record);

// What a label draws in one composition: a status text that is not blank takes the
// place of lbcity's caption; every other label draws its caption.
QString DrawnText(Label::Id id, const QString &caption, const QString &statusText);
