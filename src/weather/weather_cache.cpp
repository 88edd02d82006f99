/*
 * Keeps the shown weather record in section LAST_WEATHER of an ini file, save.ini beside the
 * executable by default. cachedValues and WeatherCacheKeys yield two parallel lists of 34 entries,
 * and index i of one pairs with index i of the other, so both must change together. Saving writes
 * every field under its key; loading reads each back, with "?" for a missing key, then turns blank
 * weather texts into ".".
 */
#include "weather/weather_cache.h"

#include "app/pub_var.h"
#include "platform/ini_file.h"
#include "platform/process.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("LAST_WEATHER");

// The cached fields of a record, in the file's order (the same order as
// WeatherCacheKeys). weather1 and weather2 are cached for days 0-2 only: the widget
// never shows the others.
template <typename Record>
auto cachedValues(Record &r)
{
    // A template, so one list serves both: pointers to const fields for saving and to writable
    // fields for loading. Every cached field must share LastWeatherDate's type.
    QList<decltype(&r.LastWeatherDate)> v{&r.LastWeatherDate};
    auto add = [&v](auto *array, int count) {
        for (int i = 0; i < count; ++i)
            v.append(array + i);
    };
    add(r.cpt, 6);
    add(r.wd1, 6);
    add(r.wd2, 6);
    add(r.wind, 3);
    add(r.weather, 6);
    add(r.weather1, 3);
    add(r.weather2, 3);
    return v;
}

}

QString WeatherCacheFile()
{
    return pub_var::ExeDir + QStringLiteral("save.ini");
}

const QStringList &WeatherCacheKeys()
{
    // Built once, on first use: "LASTWEATHERDATE", then "cpt[0]" through "weather2[2]".
    static const QStringList keys = [] {
        QStringList k{QStringLiteral("LASTWEATHERDATE")};
        auto add = [&k](const char *name, int count) {
            for (int i = 0; i < count; ++i)
                k.append(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i));
        };
        add("cpt", 6);
        add("wd1", 6);
        add("wd2", 6);
        add("wind", 3);
        add("weather", 6);
        add("weather1", 3);
        add("weather2", 3);
        return k;
    }();
    return keys;
}

bool SaveWeatherCache(const QString &file, const WeatherRecord &record, QString *error)
{
    IniFile ini(file);
    const auto values = cachedValues(record);
    const QStringList &keys = WeatherCacheKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        ini.WriteString(kSection, keys[i], *values[i]);
    // Nothing reaches the disk before UpdateFile; the reason is copied out only when the caller
    // passed an error pointer.
    if (ini.UpdateFile())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

bool SaveWeatherCache(const WeatherRecord &record, QString *error)
{
    return SaveWeatherCache(WeatherCacheFile(), record, error);
}

bool LoadWeatherCache(const QString &file, WeatherRecord &record)
{
    const QFileInfo fi(file);
    // A missing file counts as readable: on a first run every field reads "?" and the load reports
    // true. Only an existing path that is no file, or cannot be read, reports false, and the
    // record is filled either way.
    const bool readable = !fi.exists() || (fi.isFile() && fi.isReadable());
    const IniFile ini(file);
    const auto values = cachedValues(record);
    const QStringList &keys = WeatherCacheKeys();
    for (qsizetype i = 0; i < keys.size(); ++i)
        *values[i] = ini.ReadString(kSection, keys[i], QStringLiteral("?"));
    TrimWorkingSet();
    NormaliseWeatherTexts(record);
    return readable;
}

bool LoadWeatherCache(WeatherRecord &record)
{
    return LoadWeatherCache(WeatherCacheFile(), record);
}

QString NormaliseWeatherText(const QString &text)
{
    // The text is kept as soon as one character lies above space: " 晴" stays, while "" or "  "
    // becomes ".".
    for (const QChar c : text)
        if (c.unicode() > u' ')
            return text;
    return QStringLiteral(".");
}

void NormaliseWeatherTexts(WeatherRecord &record)
{
    // All six days of the three periods are normalised, including weather1 and weather2 beyond day
    // 2, which are never cached.
    for (int i = 0; i < 6; ++i)
        for (QString *t : {&record.weather[i], &record.weather1[i], &record.weather2[i]})
            *t = NormaliseWeatherText(*t);
}
