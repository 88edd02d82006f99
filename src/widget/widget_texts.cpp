/*
 * Turns a forecast record into the label captions, and decides what lbcity draws while a status
 * text is set.
 */
#include "widget/widget_texts.h"

QString TodayTemperatureText(const QString &wd1, const QString &wd2)
{
    if (wd1 == wd2)
        return wd1 + u'℃';
    return wd1 + u'~' + wd2 + u'℃';
}

QString DayTemperatureText(const QString &wd1, const QString &wd2)
{
    return wd1 + u'/' + wd2;
}

std::array<QString, Label::Count> WeatherCaptions(const WeatherRecord &r)
{
    std::array<QString, Label::Count> c;
    c[Label::lbcity] = r.cpt[0];
    // lbcpt1..lbcpt5 are consecutive Ids, so day k of the record lands in lbcpt k.
    for (int k = 1; k <= 5; ++k)
        c[Label::lbcpt1 + k - 1] = r.cpt[k];
    c[Label::lbwd0] = TodayTemperatureText(r.wd1[0], r.wd2[0]);
    for (int k = 1; k <= 5; ++k)
        c[Label::lbwd1 + k - 1] = DayTemperatureText(r.wd1[k], r.wd2[k]);
    c[Label::LBF] = QStringLiteral("风向:") + r.wind[0];
    c[Label::LBW] = QStringLiteral("上午:") + r.weather[0];
    c[Label::LBWPM] = QStringLiteral("下午:") + r.weather1[0];
    return c;
}

QString DrawnText(Label::Id id, const QString &caption, const QString &statusText)
{
    // A status made only of blanks counts as none, and lbcity keeps its caption. A status that is
    // not blank is drawn untrimmed.
    if (id == Label::lbcity && !statusText.trimmed().isEmpty())
        return statusText;
    return caption;
}
