#include "weather/icon_set.h"

#include "platform/file_lookup.h"
#include "weather/weather_cache.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("WEATHER");
const QString kFallback = QStringLiteral("25");

// The order decides, not the position in the text: 小雨转晴 is rain, 多云转阵雨 a shower.
const QString kKeywords[] = {
    QStringLiteral("大雪"), QStringLiteral("中雪"), QStringLiteral("小雪"), QStringLiteral("雪"),
    QStringLiteral("雷阵雨"), QStringLiteral("阵雨"), QStringLiteral("大雨"), QStringLiteral("中雨"),
    QStringLiteral("小雨"), QStringLiteral("雨"), QStringLiteral("阴"), QStringLiteral("多云"),
    QStringLiteral("雾"), QStringLiteral("晴"),
};

// Two characters from position length - 2 (counted from 1, never before the first):
// "25", "250" and "x250" read as the fallback, "125" and "x25" do not.
bool namesFallback(const QString &iconName)
{
    const qsizetype start = std::max<qsizetype>(iconName.size() - 2, 1) - 1;
    return iconName.mid(start, 2) == kFallback;
}

// A name of weather.ini names a picture in the set's own folders. One holding a path
// separator ("../../elsewhere/sun", "sub\\dust") would reach outside them: it names no
// icon of the set and counts as the fallback.
QString setIconName(const QString &name)
{
    return name.contains(u'/') || name.contains(u'\\') ? kFallback : name;
}

}

void KeywordIcon(const IniFile &weatherIni, const QString &text, QString &iconName)
{
    for (const QString &keyword : kKeywords) {
        if (text.contains(keyword)) {
            iconName = setIconName(weatherIni.ReadString(kSection, keyword, kFallback));
            return;
        }
    }
}

QString WeatherIconName(const IniFile &weatherIni, const QString &text)
{
    QString iconName = setIconName(weatherIni.ReadString(kSection, text, kFallback));
    if (namesFallback(iconName))
        KeywordIcon(weatherIni, text, iconName);
    return iconName;
}

QString IconSetFolder(const QString &exeDir, const QString &set)
{
    return FindPathIgnoringCase(exeDir, QStringLiteral("weathericons/") + set);
}

std::array<QString, 6> SelectWeatherIconFiles(const WeatherRecord &record,
                                              const QString &iconSetFolder, int hour)
{
    const IniFile weatherIni(FindPathIgnoringCase(iconSetFolder, QStringLiteral("weather.ini")));
    const QString &today = hour >= 19   ? record.weather2[0]
                           : hour >= 13 ? record.weather1[0]
                                        : record.weather[0];
    std::array<QString, 6> files;
    for (int slot = 0; slot < 6; ++slot) {
        const QString text = NormaliseWeatherText(slot == 0 ? today : record.weather[slot]);
        files[slot] = FindPathIgnoringCase(iconSetFolder,
                                           (slot == 0 ? QStringLiteral("large_icons/") : QStringLiteral("small_icons/"))
                                               + WeatherIconName(weatherIni, text) + QStringLiteral(".png"));
    }
    return files;
}
