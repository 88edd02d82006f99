#pragma once
// The forecast as a plain text file ("导出天气信息到文本..." and --export-text).
#include "weather/weather_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file's lines: the update time, then the six days (days 0-2 with morning,
// afternoon, evening and wind, days 3-5 with one weather line), two empty lines
// between the days. A value that holds a line break (CR, LF or CR LF) adds lines.
QStringList WeatherTextLines(const WeatherRecord &w);

// The file's bytes: every line in GBK followed by CR LF, no byte-order mark.
QByteArray WeatherTextFile(const WeatherRecord &w);

// --export-text FILE: writes the cached forecast (save.ini beside the executable;
// ExeDir and the settings already loaded) in one atomic step. 0 when written,
// otherwise 1 with a one-line reason on standard error.
int RunExportText(const QString &file);
