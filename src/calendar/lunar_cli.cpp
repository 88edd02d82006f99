/*
 * Implements the --lunar command. It checks up to two date arguments, then writes one
 * tab-separated line per day of the inclusive range, built from the DateCn functions.
 */
#include "calendar/lunar_cli.h"

#include "calendar/date_cn.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

namespace {

std::optional<QDate> ParseDate(const QString &text)
{
    // The shape check lets through only digits laid out as 4-2-2. fromString then rejects
    // impossible days such as 2023-02-30.
    static const QRegularExpression shape(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString LunarLine(const QDate &date)
{
    const QChar tab(u'\t');
    return date.toString(QStringLiteral("yyyy-MM-dd")) + tab
        + QString::number(DateCn::GetLunarDate(date)) + tab
        + DateCn::GetLunarDateText(date) + tab
        + DateCn::GetSolarTerm(date) + tab
        + DateCn::GetDayFestivalText(date) + u'\n';
}

}  // namespace

int RunLunarCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() > 2) {
        err << "--lunar takes at most two dates (FROM and TO), got " << args.size() << '\n';
        return 2;
    }
    // Without arguments the first slot keeps today. The second stays null unless TO is given, so a
    // single date makes a one-day range.
    QDate dates[2] = {QDate::currentDate(), QDate()};
    for (int i = 0; i < args.size(); ++i) {
        const std::optional<QDate> parsed = ParseDate(args.at(i));
        if (!parsed) {
            err << "--lunar: malformed date \"" << args.at(i) << "\", expected YYYY-MM-DD\n";
            return 2;
        }
        dates[i] = *parsed;
    }
    const QDate from = dates[0];
    const QDate to = args.size() == 2 ? dates[1] : from;
    // An empty answer with status 0 would let a script take a swapped range for a
    // range without dates.
    if (to < from) {
        // Both arguments exist here: to can differ from from only when two dates were given.
        err << "--lunar: the range ends (" << args.at(1) << ") before it starts ("
            << args.at(0) << ")\n";
        return 2;
    }
    // Dates outside 1901-2050 still print, with code 0 and empty lunar date and solar term fields.
    for (QDate date = from; date <= to; date = date.addDays(1))
        out << LunarLine(date);
    out.flush();
    return 0;
}
