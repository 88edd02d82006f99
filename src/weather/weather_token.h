#pragma once
// The access token handed to every plug-in, so that a weather server can tell the
// widget's requests apart: MD5 over the station code and today's date, upper-cased,
// salted, and hashed again.
#include <QDate>
#include <QString>

// Today's date as the system's short date format renders it.
QString ShortDateText(const QDate &date);

// 32 lower-case hexadecimal digits. The texts take part as their GBK bytes.
QString WeatherToken(const QString &areaCode, const QString &dateText);

// The token for today.
QString WeatherToken(const QString &areaCode);
