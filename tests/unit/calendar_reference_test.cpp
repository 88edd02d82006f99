// Every day of 1901-2050 against a calendar computed from the positions of
// the Sun and Moon (tools/lunar_reference.py, which shares nothing with the
// program's tables): lunar month, day and leap flag, and the solar terms.
#include "calendar/date_cn.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString FixtureDir = QStringLiteral(NUBELO_SOURCE_DIR "/tests/fixtures/calendar/");
const QDate First(1901, 1, 1);
const QDate Last(2050, 12, 31);

// The data lines of a reference file, split at spaces.
std::vector<QStringList> ReadRecords(const QString &name)
{
    std::vector<QStringList> records;
    QFile file(FixtureDir + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return records;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            records.push_back(line.split(u' ', Qt::SkipEmptyParts));
    }
    return records;
}

QString Report(const QStringList &mismatches)
{
    return mismatches.mid(0, 20).join(u'\n');
}

TEST(CalendarReference, EveryDayHasTheComputedLunarDate)
{
    const std::vector<QStringList> months = ReadRecords(QStringLiteral("lunar_months.txt"));
    ASSERT_GE(months.size(), 2u);
    ASSERT_LE(QDate::fromString(months.front()[0], Qt::ISODate), First);
    ASSERT_GT(QDate::fromString(months.back()[0], Qt::ISODate), Last);

    QStringList mismatches;
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const QDate start = QDate::fromString(months[i][0], Qt::ISODate);
        const QDate next = QDate::fromString(months[i + 1][0], Qt::ISODate);
        const int month = months[i][2].toInt();
        const bool leap = months[i][3] == u"1";
        for (QDate date = std::max(start, First); date < next && date <= Last; date = date.addDays(1)) {
            const int day = start.daysTo(date) + 1;
            const int expected = leap ? -(month * 100 + day) : month * 100 + day;
            const int actual = DateCn::GetLunarDate(date);
            if (actual != expected)
                mismatches << QStringLiteral("%1: %2, computed %3")
                                  .arg(date.toString(Qt::ISODate)).arg(actual).arg(expected);
        }
    }
    EXPECT_TRUE(mismatches.isEmpty()) << Report(mismatches).toStdString();
}

TEST(CalendarReference, EverySolarTermFallsOnItsDayInUtc8)
{
    // A term computed within a minute of midnight (marked "?") may fall on
    // either side of it; the program must then show it on exactly one of the
    // two days. Every other term must be on its computed day and on no other.
    QHash<QDate, QString> decided;
    QHash<QDate, QString> candidates;
    std::vector<std::pair<QDate, QDate>> undecided;
    for (const QStringList &record : ReadRecords(QStringLiteral("solar_terms.txt"))) {
        const QDate date = QDate::fromString(record[0], Qt::ISODate);
        if (record.size() > 4 && record[4] == u"?") {
            const QDate other = date.addDays(record[1] < QStringLiteral("12") ? -1 : 1);
            candidates.insert(date, record[3]);
            candidates.insert(other, record[3]);
            undecided.emplace_back(date, other);
        } else {
            decided.insert(date, record[3]);
        }
    }
    ASSERT_FALSE(decided.isEmpty());
    ASSERT_TRUE(decided.contains(First.addDays(5)));      // 小寒 1901
    ASSERT_TRUE(decided.contains(QDate(2050, 12, 22)));   // 冬至 2050

    QStringList mismatches;
    for (QDate date = First; date <= Last; date = date.addDays(1)) {
        const QString actual = DateCn::GetSolarTerm(date);
        const QString expected = decided.value(date);
        const bool allowed = actual == expected
            || (expected.isEmpty() && candidates.value(date) == actual);
        if (!allowed)
            mismatches << QStringLiteral("%1: \"%2\", computed \"%3\"")
                              .arg(date.toString(Qt::ISODate), actual, expected);
    }
    for (const auto &[date, other] : undecided) {
        const QString name = candidates.value(date);
        if ((DateCn::GetSolarTerm(date) == name) == (DateCn::GetSolarTerm(other) == name))
            mismatches << QStringLiteral("%1 must be on %2 or %3, not both or neither")
                              .arg(name, date.toString(Qt::ISODate), other.toString(Qt::ISODate));
    }
    EXPECT_TRUE(mismatches.isEmpty()) << Report(mismatches).toStdString();
}

}  // namespace
