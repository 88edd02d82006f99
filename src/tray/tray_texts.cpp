/*
 * Builds the tray texts. A bounded whole-number parse feeds the temperature icon's rounded
 * average, and the tip and balloon are joined from fixed labels with a CR between lines.
 */
#include "tray/tray_texts.h"

#include <limits>

namespace {

const QChar CR = u'\r';

// A whole decimal number: an optional sign and at least one digit, nothing else,
// within 32 bits (what the temperatures of a forecast can be).
bool parseWholeNumber(const QString &text, qint64 *value)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // An empty text or a lone sign is not a number.
    if (i == text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // The magnitude may reach 2^31 so that -2147483648 still parses; anything larger stops the
        // loop before v can overflow.
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    v = negative ? -v : v;
    // A positive 2147483648 is rejected only here, once the sign is applied.
    if (v > std::numeric_limits<qint32>::max())
        return false;
    *value = v;
    return true;
}

}

QString CutTrayText(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    int n = std::max(maxChars, 0);
    // Cutting at n would strand a high surrogate without its low half, so the whole pair is
    // dropped.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

QString TemperatureIconText(const QString &lowest, const QString &highest)
{
    qint64 lo = 0, hi = 0;
    if (!parseWholeNumber(lowest, &lo) || !parseWholeNumber(highest, &hi))
        return lowest;
    const qint64 sum = lo + hi;
    // floor(sum / 2), then for an odd sum (a half) the even one of the two neighbours.
    qint64 avg = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
    // Lowest 1 and highest 2 give sum 3 and floor 1, which is odd, so the result is 2. A sum of -3
    // floors to -2, already even, and stays.
    if (sum % 2 != 0 && avg % 2 != 0)
        ++avg;
    return QString::number(avg);
}

QString TemperatureIconTip(const QString &lowest, const QString &highest, const QString &iconText)
{
    return QStringLiteral("最低温度:") + lowest + QStringLiteral("℃") + CR + QStringLiteral("最高温度:") + highest
           + QStringLiteral("℃") + CR + QStringLiteral("平均温度:") + iconText + QStringLiteral("℃");
}

QString ForecastBalloonText(const WeatherRecord &r)
{
    static const char16_t *const dayLabels[3] = {u"今天: ", u"明天: ", u"后天: "};
    QString t = QStringLiteral("[最后更新时间]:") + r.LastWeatherDate + CR;
    for (int d = 0; d < 3; ++d) {
        t += QString::fromUtf16(dayLabels[d]) + r.wd1[d] + u'~' + r.wd2[d] + QStringLiteral("℃") + CR;
        t += QStringLiteral("    上午:") + r.weather[d] + CR;
        t += QStringLiteral("    下午:") + r.weather1[d] + CR;
        t += QStringLiteral("    晚上:") + r.weather2[d] + CR;
        t += QStringLiteral("    风向:") + r.wind[d];
        // Three CRs follow each day but the last, giving two empty lines between days and none
        // after the third.
        if (d < 2)
            t += QString(3, CR);
    }
    return t;
}
