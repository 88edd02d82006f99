#include "popup/hint_lines.h"

#include "calendar/date_cn.h"

namespace {

QString temperatureLine(const WeatherRecord &r, int day)
{
    return QStringLiteral("温度:") + r.wd1[day] + u'~' + r.wd2[day] + u'°';
}

}

// The pop-up's text area is narrow (about seven characters of 9 pt text), and the
// plug-ins put the city, the date and the weekday into today's caption. The cut falls
// just before "星期", so the city and date stay on one line; the weekday would wrap
// and be clipped anyway.
QString TodayHintCaption(const QString &cpt0)
{
    static const QString week = QStringLiteral("星期");
    const qsizetype at = cpt0.indexOf(week);
    if (at < 0)
        return cpt0;
    const QString before = cpt0.left(at).trimmed();
    if (!before.isEmpty())
        return before;
    // Nothing before the weekday: show the weekday's name rather than a blank line.
    return cpt0.mid(at, week.size() + 1).trimmed();
}

QStringList DayHintLines(const WeatherRecord &r, int day, const QDate &today)
{
    if (day < 0 || day > 5)
        return {};
    if (day == 0) {
        QStringList lines{
            TodayHintCaption(r.cpt[0]),
            temperatureLine(r, 0),
            QStringLiteral("上午:") + r.weather[0],
            QStringLiteral("下午:") + r.weather1[0],
            QStringLiteral("晚上:") + r.weather2[0],
            QStringLiteral("风向:") + r.wind[0],
            QStringLiteral("农历:") + DateCn::GetLunarDateText(today),
        };
        const QString festivals = DateCn::GetDayFestivalText(today).trimmed();
        if (!festivals.isEmpty())
            lines << QStringLiteral("节日:") + festivals;
        return lines;
    }
    if (day <= 2)
        return {
            QStringLiteral("日期：") + r.cpt[day],
            temperatureLine(r, day),
            QStringLiteral("上午:") + r.weather[day],
            QStringLiteral("下午:") + r.weather1[day],
            QStringLiteral("晚上:") + r.weather2[day],
            QStringLiteral("风向:") + r.wind[day],
        };
    return {
        QStringLiteral("日期:") + r.cpt[day],
        QStringLiteral("天气:") + r.weather[day],
        temperatureLine(r, day),
    };
}
