/*
 * Computes the token with two MD5 passes over hex text; the one-argument form uses today's date in
 * the system's short format.
 */
#include "weather/weather_token.h"

#include "platform/ansi_codec.h"

#include <QCryptographicHash>
#include <QLocale>

namespace {

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

}

QString ShortDateText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString WeatherToken(const QString &areaCode, const QString &dateText)
{
    const QByteArray first = md5Hex(Ansi::encode(areaCode) + Ansi::encode(dateText));
    // Upper-casing the first hex digest is part of the second pass's input, so a lower-case digest
    // here would give a different token.
    return QString::fromLatin1(md5Hex(first.toUpper() + "qTurnipHollow"));
}

QString WeatherToken(const QString &areaCode)
{
    return WeatherToken(areaCode, ShortDateText(QDate::currentDate()));
}
