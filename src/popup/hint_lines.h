#pragma once
// The detail lines shown when the mouse rests on one of the widget's six weather icons.
#include "weather/weather_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Today's first line: the caption up to the weekday. "广州 10月7日 星期三" becomes
// "广州 10月7日"; a caption that starts with the weekday keeps just the weekday's name
// ("星期三 10月7日" becomes "星期三"); a caption without "星期" stays whole.
QString TodayHintCaption(const QString &cpt0);

// The lines for icon day (0 today, 1..5 the following days) from the record; today's
// lines add the lunar date of the given local date and, when it has any, its
// festivals. Days outside 0..5 have no lines.
//   day 0:    caption, 温度:lo~hi°, 上午:, 下午:, 晚上:, 风向:, 农历:, [节日:]
//   day 1, 2: 日期：cpt, 温度:lo~hi°, 上午:, 下午:, 晚上:, 风向:
//   day 3..5: 日期:cpt, 天气:, 温度:lo~hi°
QStringList DayHintLines(const WeatherRecord &record, int day, const QDate &today);
