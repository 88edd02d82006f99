// `Nubelo --lunar [FROM [TO]]` as a script sees it: lines and exit status.
#include "calendar/lunar_cli.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// The exit status RunLunarCommand returns and everything it wrote to its output and error streams.
struct CommandResult {
    int status;
    QString out;
    QString err;
};

CommandResult RunWith(const QStringList &args)
{
    CommandResult run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunLunarCommand(args, out, err);
    // The streams buffer before writing into run's strings. Flushing here moves any pending text
    // into out and err; without it the returned copies could miss their tail.
    out.flush();
    err.flush();
    return run;
}

// The range is inclusive: 24 to 26 January gives three lines.
TEST(CalendarLunarCommand, PrintsOneLinePerDateOfTheRange)
{
    const CommandResult run = RunWith({QStringLiteral("2020-01-24"), QStringLiteral("2020-01-26")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.out, QStringLiteral("2020-01-24\t1230\t腊月三十\t\t除夕\n"
                                      "2020-01-25\t101\t正月初一\t\t春节\n"
                                      "2020-01-26\t102\t正月初二\t\t\n"));
}

TEST(CalendarLunarCommand, EveryLineHasFourTabsEvenWhenFieldsAreEmpty)
{
    struct Case { const char *date; const char *line; };
    // Each line is date, lunar code, lunar text, solar term and festivals joined by tabs. Outside
    // 1901-2050, as for 2051-01-01, the code is 0 and only the Gregorian festival remains.
    const Case cases[] = {
        {"2033-12-22", "2033-12-22\t-1101\t闰冬初一\t\t\n"},
        {"2020-06-21", "2020-06-21\t501\t五月初一\t夏至\t父亲节 夏至\n"},
        {"2051-01-01", "2051-01-01\t0\t\t\t元旦\n"},
    };
    for (const Case &c : cases) {
        const CommandResult run = RunWith({QString::fromLatin1(c.date)});
        EXPECT_EQ(run.status, 0) << c.date;
        EXPECT_EQ(run.out, QString::fromUtf8(c.line)) << c.date;
        EXPECT_EQ(run.out.count(u'\t'), 4) << c.date;
    }
}

TEST(CalendarLunarCommand, WithoutDatesPrintsToday)
{
    const CommandResult run = RunWith({});
    EXPECT_EQ(run.status, 0);
    // Only the leading date is compared, because the lunar fields change with the day the test
    // runs.
    EXPECT_TRUE(run.out.startsWith(QDate::currentDate().toString(Qt::ISODate) + u'\t')) << run.out.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 1);
    EXPECT_EQ(run.out.count(u'\t'), 4);
}

TEST(CalendarLunarCommand, RangeOfOneDayPrintsThatDay)
{
    const CommandResult run = RunWith({QStringLiteral("2020-01-05"), QStringLiteral("2020-01-05")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("2020-01-05\t"))) << run.out.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 1);
}

TEST(CalendarLunarCommand, RejectsBadArgumentsWithStatusTwo)
{
    // Dates must be real full yyyy-MM-dd dates. More than two arguments, an empty argument, or TO
    // before FROM are all refused.
    const QStringList bad[] = {
        {QStringLiteral("2020-13-01")}, {QStringLiteral("2020-02-30")},
        {QStringLiteral("2020-1-5")},   {QStringLiteral("20200105")},
        {QStringLiteral("today")},      {QString()},
        {QStringLiteral("2020-01-01"), QStringLiteral("2020-01-32")},
        {QStringLiteral("2020-01-01"), QStringLiteral("2020-01-02"), QStringLiteral("2020-01-03")},
        // A range that ends before it starts.
        {QStringLiteral("2020-01-05"), QStringLiteral("2020-01-01")},
        {QStringLiteral("2020-01-01"), QStringLiteral("2019-12-31")},
    };
    for (const QStringList &args : bad) {
        const CommandResult run = RunWith(args);
        // Status 2 marks a usage error; a script then sees nothing on out and a single terminated
        // line on err.
        EXPECT_EQ(run.status, 2) << args.join(u' ').toStdString();
        EXPECT_EQ(run.out, QString()) << args.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
    }
}

}  // namespace
