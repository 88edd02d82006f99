// An icon set's weather.ini and the six icons chosen for a forecast.
// Input: hour byte, then weather.ini NUL morning NUL afternoon NUL evening NUL the
// texts of days 1 to 5, one a line (UTF-8).
//
// Properties:
// - every icon is a PNG directly inside the set's large_icons/ (today) or
//   small_icons/ (days 1 to 5): no name in weather.ini leads out of the set;
// - the same weather text gets the same icon name today and on the other days.
#include "fuzz_support.h"

#include "weather/icon_set.h"
#include "weather/weather_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int hour = data[0] % 24;
    const QList<QByteArray> f = fuzz::Fields(data + 1, size - 1, 5);
    const QString set = fuzz::ScratchDir() + QStringLiteral("weathericons/set");
    fuzz::WriteFile(set + QStringLiteral("/weather.ini"), f[0]);

    WeatherRecord r;
    r.weather[0] = QString::fromUtf8(f[1]);
    r.weather1[0] = QString::fromUtf8(f[2]);
    r.weather2[0] = QString::fromUtf8(f[3]);
    const QList<QByteArray> days = f[4].split('\n');
    for (int k = 1; k < 6 && k - 1 < days.size(); ++k)
        r.weather[k] = QString::fromUtf8(days[k - 1]);

    const std::array<QString, 6> files = SelectWeatherIconFiles(r, set, hour);
    for (int slot = 0; slot < 6; ++slot) {
        const QString folder = set + (slot == 0 ? QStringLiteral("/large_icons") : QStringLiteral("/small_icons"));
        const QFileInfo file(QDir::cleanPath(files[slot]));
        fuzz::Require(file.absolutePath() == folder && file.fileName().endsWith(QStringLiteral(".png")),
                      "an icon is a PNG directly inside its folder of the set", fuzz::Shown(files[slot]));
    }

    const QString &today = hour >= 19 ? r.weather2[0] : hour >= 13 ? r.weather1[0] : r.weather[0];
    const QString todayName = QFileInfo(files[0]).fileName();
    for (int k = 1; k < 6; ++k) {
        if (NormaliseWeatherText(r.weather[k]) == NormaliseWeatherText(today))
            fuzz::Require(QFileInfo(files[k]).fileName() == todayName,
                          "the same text gets the same icon today and on another day",
                          todayName + QStringLiteral(" / ") + files[k]);
    }
    return 0;
}
