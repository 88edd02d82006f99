/*
 * Checks the weather token built from an area code and a date text: fixed reference values, a
 * 32-character lower-case hex shape, a different token for each date, and a one-argument form that
 * uses today's date in the system's short format.
 */
#include "weather/weather_token.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

struct TokenCase {
    const char *areaCode;
    const char *dateText;
    const char *token;
};

// Reference values computed apart from this program (Python's hashlib over the GBK
// bytes).
const TokenCase kTokenCases[] = {
    {"59287", "2026/12/11", "9388628a7a9df426d0feb3930aebd910"},
    {"59287", "11/12/2026", "c1c4f418dbff5b5a97cd6b536d90c26a"},
    {"广州", "2026/12/11", "2d160147047abf816df2c69201090089"},   // GBK bytes, not UTF-8
    {"", "2026-12-11", "5d07adc9bb5643e25d321f7ab06461ca"},
};

TEST(WeatherToken, MatchesReferenceValues)
{
    // The area code is taken as GBK bytes and the date text as written, so the same day written
    // two ways gives two tokens.
    for (const TokenCase &c : kTokenCases)
        EXPECT_EQ(WeatherToken(QString::fromUtf8(c.areaCode), QString::fromUtf8(c.dateText)),
                  QLatin1String(c.token))
            << c.areaCode << " " << c.dateText;
}

TEST(WeatherToken, IsLowerCaseHexAndFollowsTheDate)
{
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    QStringList seen;
    const QDate first(2026, 12, 1);
    // The 31 days run from 1 to 31 December, and each must give a token not seen before.
    for (int d = 0; d < 31; ++d) {
        const QString t = WeatherToken(QStringLiteral("59287"), ShortDateText(first.addDays(d)));
        EXPECT_TRUE(hex32.match(t).hasMatch()) << t.toStdString();
        EXPECT_FALSE(seen.contains(t)) << "same token on two dates";
        seen.append(t);
    }
}

TEST(WeatherToken, TodayUsesTheSystemShortDate)
{
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(WeatherToken(QStringLiteral("59287")), WeatherToken(QStringLiteral("59287"), today));
}

}
