#include "tray/weather_text_export.h"

#include "platform/ansi_codec.h"
#include "platform/save_file.h"
#include "weather/weather_cache.h"

#include <QRegularExpression>

#include <cstdio>

QStringList WeatherTextLines(const WeatherRecord &w)
{
    QStringList raw{QStringLiteral("[最后更新时间]:") + w.LastWeatherDate};
    const QString degrees = QStringLiteral("℃");
    for (int i = 0; i < 6; ++i) {
        raw << w.cpt[i] + u':'
            // Today's line has no blank after the colon, the other days' have one.
            << (i == 0 ? QStringLiteral("温度:") : QStringLiteral("温度: ")) + w.wd1[i] + u'~' + w.wd2[i] + degrees;
        if (i < 3)
            raw << QStringLiteral("上午:") + w.weather[i] << QStringLiteral("下午:") + w.weather1[i]
                << QStringLiteral("晚上:") + w.weather2[i] << QStringLiteral("风向:") + w.wind[i];
        else
            raw << QStringLiteral("天气:") + w.weather[i];
        if (i < 5)
            raw << QString() << QString();
    }
    // Split as a text of lines is split: at CR LF, a lone CR or a lone LF. A break at
    // the very end ends the last line; it does not open another.
    QString text = raw.join(u'\r');
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

QByteArray WeatherTextFile(const WeatherRecord &w)
{
    QByteArray bytes;
    for (const QString &line : WeatherTextLines(w))
        bytes += Ansi::encode(line) + "\r\n";
    return bytes;
}

int RunExportText(const QString &file)
{
    WeatherRecord w;
    LoadWeatherCache(w);
    QString error;
    if (!SaveFileAtomically(file, WeatherTextFile(w), &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(QStringLiteral("无法写入文本文件 \"%1\":%2").arg(file, error)));
        return 1;
    }
    return 0;
}
