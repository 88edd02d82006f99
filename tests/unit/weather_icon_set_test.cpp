#include "platform/ansi_codec.h"
#include "platform/ini_file.h"
#include "weather/icon_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A small icon set's weather.ini, in GBK as the sets ship it. The values are names a
// test can tell apart; 阴转晴 and 小雨转冰雹 name the fallback on purpose.
const char *const kWeatherIni =
    "[WEATHER]\r\n"
    "晴=sun\r\n"
    "多云=cloud\r\n"
    "多云转晴=partly\r\n"
    "阴=overcast\r\n"
    "阵雨=shower\r\n"
    "雷阵雨=thunder\r\n"
    "小雨=lightrain\r\n"
    "雨=rain\r\n"
    "雪=snow\r\n"
    "阴转晴=25\r\n"
    "小雨转冰雹=250\r\n"
    "冰雹=250\r\n"
    "小雨转雾=125\r\n"
    "中雨转雾=x25\r\n"
    "暴雨转雾=x250\r\n"
    "雾转晴=5\r\n";

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IconSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("weathericons/icons1"));
        ASSERT_TRUE(QDir().mkpath(folder));
        writeBytes(folder + QStringLiteral("/weather.ini"), Ansi::encode(QString::fromUtf8(kWeatherIni)));
        for (QString &t : record.weather)
            t = QStringLiteral("?");
        for (QString &t : record.weather1)
            t = QStringLiteral("?");
        for (QString &t : record.weather2)
            t = QStringLiteral("?");
    }
    // Paths as std::string, so a failing case prints readable names.
    std::string small(const QString &name) const { return (folder + "/small_icons/" + name + ".png").toStdString(); }
    std::string large(const QString &name) const { return (folder + "/large_icons/" + name + ".png").toStdString(); }

    QTemporaryDir dir;
    QString folder;
    WeatherRecord record;
};

TEST_F(IconSet, TodaysLargeIconFollowsTheHour)
{
    record.weather[0] = QStringLiteral("晴");
    record.weather1[0] = QStringLiteral("阵雨");
    record.weather2[0] = QStringLiteral("多云");
    const struct { int hour; const char *name; } cases[] = {
        {0, "sun"},     {12, "sun"},    {13, "shower"}, {18, "shower"},
        {19, "cloud"},  {23, "cloud"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelectWeatherIconFiles(record, folder, c.hour)[0].toStdString(), large(c.name)) << c.hour;
}

TEST_F(IconSet, DaysOneToFiveTakeTheirDayTextFromSmallIcons)
{
    // weather1/weather2 of later days never count, whatever the hour.
    for (int i = 1; i < 6; ++i)
        record.weather1[i] = record.weather2[i] = QStringLiteral("晴");
    record.weather[1] = QStringLiteral("晴");
    record.weather[2] = QStringLiteral("多云");
    record.weather[3] = QStringLiteral("阴");
    record.weather[4] = QStringLiteral("阵雨");
    record.weather[5] = QStringLiteral("雷阵雨");
    const auto files = SelectWeatherIconFiles(record, folder, 15);
    EXPECT_EQ(files[1].toStdString(), small("sun"));
    EXPECT_EQ(files[2].toStdString(), small("cloud"));
    EXPECT_EQ(files[3].toStdString(), small("overcast"));
    EXPECT_EQ(files[4].toStdString(), small("shower"));
    EXPECT_EQ(files[5].toStdString(), small("thunder"));
}

// Each text as day 1's weather, and as today's morning weather.
TEST_F(IconSet, TextToIconName)
{
    const struct { const char *text; const char *name; const char *why; } cases[] = {
        {"晴", "sun", "exact key"},
        {"多云转晴", "partly", "the exact text wins over the keywords (晴 has its own key)"},
        {"晴转多云", "cloud", "no key of its own: 多云 comes before 晴 in the keyword order"},
        {"小雨转晴", "lightrain", "the order decides: 小雨 before 晴"},
        {"多云转阵雨", "shower", "the order decides: 阵雨 before 多云"},
        {"雷阵雨转大雪", "25", "the first keyword found (大雪) has no key: 25, no further keyword"},
        {"雷阵雪", "snow", "雪 comes before 雷阵雨 and 阵雨"},
        {"阴转晴", "overcast", "an exact key whose value is 25 still runs the keywords"},
        {"小雨转冰雹", "lightrain", "250 reads as the fallback"},
        {"冰雹", "250", "250 stays when no keyword occurs in the text"},
        {"暴雨转雾", "rain", "x250: third- and second-last characters are 25"},
        {"小雨转雾", "125", "125 is a name of its own"},
        {"中雨转雾", "x25", "x25 is a name of its own"},
        {"雾转晴", "5", "a one-character name is a name of its own"},
        {"冰雹转大风", "25", "no key and no keyword"},
        {"?", "25", "no cache yet"},
        {".", "25", "a blank text"},
        {"", "25", "an empty text counts as ."},
        {" \t\r\n", "25", "blanks and control characters count as ."},
    };
    for (const auto &c : cases) {
        record.weather[0] = record.weather[1] = QString::fromUtf8(c.text);
        const auto files = SelectWeatherIconFiles(record, folder, 8);
        EXPECT_EQ(files[0].toStdString(), large(c.name)) << c.text << ": " << c.why;
        EXPECT_EQ(files[1].toStdString(), small(c.name)) << c.text << ": " << c.why;
    }
}

TEST_F(IconSet, KeywordIconLeavesTheNameWhenNoKeywordOccurs)
{
    const IniFile ini(folder + QStringLiteral("/weather.ini"));
    QString name = QStringLiteral("kept");
    KeywordIcon(ini, QStringLiteral("冰雹"), name);
    EXPECT_EQ(name.toStdString(), "kept");
    KeywordIcon(ini, QStringLiteral("晴间多云"), name);
    EXPECT_EQ(name.toStdString(), "cloud");
}

TEST_F(IconSet, MissingWeatherIniGivesTheFallbackEverywhere)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/weather.ini")));
    const char *texts[] = {"晴", "多云转晴", "小雨转晴", "阴", "雷阵雨", "?"};
    for (int i = 0; i < 6; ++i)
        record.weather[i] = QString::fromUtf8(texts[i]);
    const auto files = SelectWeatherIconFiles(record, folder, 10);
    EXPECT_EQ(files[0].toStdString(), large(QStringLiteral("25")));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(files[i].toStdString(), small(QStringLiteral("25"))) << i;
}

}
