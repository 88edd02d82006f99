/*
 * Checks how weather texts become icon file paths: a set's weather.ini maps texts to picture
 * names, keywords found inside a text stand in when the exact text has no usable name, and 25 is
 * the fallback name. A fixture writes a small GBK set into a temporary folder and fills the record
 * with placeholders. Later tests load the set that ships, check that each of its pictures exists
 * with the right size and alpha, and check that published forecast texts and their changes get
 * pictures of their own.
 */
#include "platform/ansi_codec.h"
#include "platform/ini_file.h"
#include "support/test_files.h"
#include "weather/icon_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace {

// A small icon set's weather.ini, in GBK as the sets ship it. The values are names a
// test can tell apart; 阴转晴 and 小雨转冰雹 name the fallback on purpose, 霾, 浮尘, 雨夹雪
// and 雾 name paths out of the set.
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
    "雾转晴=5\r\n"
    "霾=../../elsewhere/haze\r\n"
    "浮尘=sub/dust\r\n"
    "雨夹雪=..\\sleet\r\n"
    "雾=..\\fog\r\n";

using test_files::WriteBytes;

class IconSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("weathericons/icons1"));
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteBytes(folder + QStringLiteral("/weather.ini"), Ansi::encode(QString::fromUtf8(kWeatherIni)));
        // Every day starts as ?, a text with no cache that maps to 25, so a test sets only the
        // days it checks.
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
    // Today's large icon comes from weather[0] up to hour 12, from weather1[0] for hours 13 to 18
    // and from weather2[0] for 19 to 23; the cases sit on each edge.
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
    // Hour 15 would pick weather1 for today, but days 1 to 5 use weather[i] regardless, and their
    // icons come from small_icons.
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
    // A value reads as the fallback when its third- and second-last characters are 25: x250 does,
    // while 125, x25 and 5 are names of their own. A fallback value, or one that leaves the set's
    // folders, lets the keywords run in their order; the first keyword in that order found in the
    // text decides, and if its own value is missing or holds a path separator the result is 25.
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
        {"霾", "25", "a name leading out of the set's folders names no icon"},
        {"浮尘", "25", "nor does one in a folder below them"},
        {"雨夹雪", "snow", "such a name counts as the fallback: the keywords get their turn"},
        {"大雾", "25", "a keyword's value holding a path separator gives 25"},
    };
    for (const auto &c : cases) {
        // Hour 8 picks weather[0] for today, so one text drives both today's large icon and day
        // 1's small one.
        record.weather[0] = record.weather[1] = QString::fromUtf8(c.text);
        const auto files = SelectWeatherIconFiles(record, folder, 8);
        EXPECT_EQ(files[0].toStdString(), large(c.name)) << c.text << ": " << c.why;
        EXPECT_EQ(files[1].toStdString(), small(c.name)) << c.text << ": " << c.why;
    }
}

TEST_F(IconSet, KeywordIconLeavesTheNameWhenNoKeywordOccurs)
{
    // KeywordIcon changes name only when a keyword occurs: 冰雹 holds none, so kept stays; 晴间多云
    // holds both 多云 and 晴, and 多云 wins.
    const IniFile ini(folder + QStringLiteral("/weather.ini"));
    QString name = QStringLiteral("kept");
    KeywordIcon(ini, QStringLiteral("冰雹"), name);
    EXPECT_EQ(name.toStdString(), "kept");
    KeywordIcon(ini, QStringLiteral("晴间多云"), name);
    EXPECT_EQ(name.toStdString(), "cloud");
}

TEST_F(IconSet, MissingWeatherIniGivesTheFallbackEverywhere)
{
    // Without weather.ini no text has a key and no keyword has a value, so every day falls back to
    // 25 whatever its text.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/weather.ini")));
    const char *texts[] = {"晴", "多云转晴", "小雨转晴", "阴", "雷阵雨", "?"};
    for (int i = 0; i < 6; ++i)
        record.weather[i] = QString::fromUtf8(texts[i]);
    const auto files = SelectWeatherIconFiles(record, folder, 10);
    EXPECT_EQ(files[0].toStdString(), large(QStringLiteral("25")));
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(files[i].toStdString(), small(QStringLiteral("25"))) << i;
}

// Sets copied from Windows: names in any letter case, as Windows would find them.
TEST(IconSetLetterCase, WeatherIniFoldersAndPicturesAreFoundWhateverTheirCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.path() + u'/';
    WriteBytes(exe + QStringLiteral("WeatherIcons/Icons1/Weather.INI"),
               Ansi::encode(QStringLiteral("[WEATHER]\r\n晴=Sunny\r\n多云=cloudy\r\n")));
    WriteBytes(exe + QStringLiteral("WeatherIcons/Icons1/LARGE_ICONS/SUNNY.PNG"), "png");
    WriteBytes(exe + QStringLiteral("WeatherIcons/Icons1/Small_Icons/sunny.png"), "png");
    WriteBytes(exe + QStringLiteral("WeatherIcons/Icons1/Small_Icons/Cloudy.png"), "png");

    // The set is written as WeatherIcons/Icons1 and asked for as icons1; IconSetFolder returns the
    // folder as it is spelled on disk.
    const QString folder = IconSetFolder(exe, QStringLiteral("icons1"));
    EXPECT_EQ(folder.toStdString(), (exe + QStringLiteral("WeatherIcons/Icons1")).toStdString());
    WeatherRecord record;
    for (QString &t : record.weather)
        t = QStringLiteral("晴");
    record.weather[2] = QStringLiteral("多云");
    record.weather[3] = QStringLiteral("阴");  // no key: 25, which this set lacks
    const auto files = SelectWeatherIconFiles(record, folder, 9);
    EXPECT_EQ(files[0].toStdString(), (folder + QStringLiteral("/LARGE_ICONS/SUNNY.PNG")).toStdString());
    EXPECT_EQ(files[1].toStdString(), (folder + QStringLiteral("/Small_Icons/sunny.png")).toStdString());
    EXPECT_EQ(files[2].toStdString(), (folder + QStringLiteral("/Small_Icons/Cloudy.png")).toStdString());
    // A picture that is not there keeps the name as asked, for the missing-file message.
    EXPECT_EQ(files[3].toStdString(), (folder + QStringLiteral("/small_icons/25.png")).toStdString());

    // A set that is not there at all keeps the asked folder.
    EXPECT_EQ(IconSetFolder(exe, QStringLiteral("icons2")).toStdString(),
              (exe + QStringLiteral("weathericons/icons2")).toStdString());
}

// The set that ships: data/weathericons/icons1.
class ShippedIconSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keys as they stand in the file (IniFile reads keys, it does not list them).
        QFile f(folder + QStringLiteral("/weather.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Only lines after a [WEATHER] header and before the next header count; a key is the text
        // before the first =, its value everything after it.
        bool inWeather = false;
        for (const QString &raw : Ansi::decode(f.readAll()).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.startsWith(u'['))
                inWeather = line == QStringLiteral("[WEATHER]");
            else if (inWeather && line.contains(u'='))
                keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        }
    }
    QString name(const char *text) const { return WeatherIconName(ini, QString::fromUtf8(text)); }

    // folder is declared before ini, so it is already built when ini's initializer reads it;
    // swapping the two members would read folder before it exists.
    const QString folder = QStringLiteral(NUBELO_SOURCE_DIR "/data/weathericons/icons1");
    const IniFile ini{folder + QStringLiteral("/weather.ini")};
    QMap<QString, QString> keys;
};

// Width, height and colour type from a PNG's IHDR chunk, without Qt's GUI library.
struct PngHeader { quint32 width = 0, height = 0; int colourType = -1; };
// Reads the first 26 bytes: the PNG signature, the IHDR chunk's length and type (type at bytes 12
// to 15), then big-endian width at 16, height at 20, bit depth at 24 and colour type at 25. Any
// failure leaves width and height 0 and colour type -1, so the caller's expectations fail.
PngHeader readPngHeader(const QString &path)
{
    QFile f(path);
    PngHeader h;
    if (!f.open(QIODevice::ReadOnly))
        return h;
    const QByteArray b = f.read(26);
    if (b.size() < 26 || !b.startsWith("\x89PNG\r\n\x1a\n") || b.mid(12, 4) != "IHDR")
        return h;
    auto be32 = [&](int at) {
        return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16
               | quint32(quint8(b[at + 2])) << 8 | quint8(b[at + 3]);
    };
    h.width = be32(16);
    h.height = be32(20);
    h.colourType = quint8(b[25]);
    return h;
}

TEST_F(ShippedIconSet, EveryNameHasBothPicturesWithAlpha)
{
    ASSERT_FALSE(keys.isEmpty());
    // QMap iterators yield values, so names holds the picture names the keys point to, not the
    // weather texts; 25 is added since the program falls back to it even where no key names it.
    QSet<QString> names(keys.cbegin(), keys.cend());
    names.insert(QStringLiteral("25"));
    for (const QString &n : names) {
        // Each name needs a 64×64 picture in large_icons and a 32×32 one in small_icons, both of
        // PNG colour type 6, which carries alpha.
        for (const auto &[sub, size] : {std::pair{"large_icons", 64u}, std::pair{"small_icons", 32u}}) {
            const PngHeader h = readPngHeader(folder + u'/' + QLatin1String(sub) + u'/' + n + ".png");
            EXPECT_EQ(h.width, size) << sub << "/" << n.toStdString();
            EXPECT_EQ(h.height, size) << sub << "/" << n.toStdString();
            EXPECT_EQ(h.colourType, 6) << sub << "/" << n.toStdString() << " is not RGBA";
        }
        // Only the fallback may look like the fallback to the program.
        if (n != QStringLiteral("25")) {
            // Mirrors the fallback rule: from the third-last character for names of three or more,
            // from the start for shorter ones. For x250, size 4 gives mid(1, 2), which is 25, so
            // such a name would be taken for the fallback.
            EXPECT_NE(n.mid(std::max<qsizetype>(n.size() - 2, 1) - 1, 2), QStringLiteral("25"))
                << n.toStdString();
        }
    }
}

TEST_F(ShippedIconSet, EveryKeywordOfTheFallbackHasAKey)
{
    // The keywords in the order the TextToIconName cases rely on (大雪 before 雪, 雪 before 雷阵雨, 阵雨
    // before 多云, 多云 before 晴); a keyword without a key sends texts containing it to 25.
    for (const char *k : {"大雪", "中雪", "小雪", "雪", "雷阵雨", "阵雨", "大雨", "中雨", "小雨", "雨", "阴",
                          "多云", "雾", "晴"})
        EXPECT_TRUE(keys.contains(QString::fromUtf8(k))) << k;
}

TEST_F(ShippedIconSet, ForecastTextsGetTheirOwnPictures)
{
    // Each group shares one picture; different groups never do.
    const std::vector<std::vector<const char *>> groups = {
        {"晴"}, {"晴转多云", "多云转晴", "晴间多云"}, {"多云", "阴转晴", "阴转多云"},
        {"阴", "多云转阴"}, {"阵雨", "晴转阵雨", "阵雨转多云"}, {"雷阵雨", "雷阵雨转阴"}, {"雷阵雨伴有冰雹"},
        {"小雨", "小雨转晴", "多云转小雨"}, {"中雨", "小雨转中雨", "小到中雨"}, {"大雨", "中到大雨"},
        {"暴雨", "大到暴雨", "多云转暴雨", "暴雨转大雨"}, {"大暴雨", "特大暴雨", "大暴雨转暴雨"},
        {"雨夹雪", "小雨转雨夹雪", "雨夹雪转阴"}, {"冻雨", "冻雨转阴"}, {"阵雪", "阵雪转多云"},
        {"小雪", "小雪转多云"}, {"中雪", "小到中雪"}, {"大雪", "中到大雪"}, {"暴雪", "大到暴雪", "大雪转暴雪"},
        {"雾", "雾转晴", "多云转雾"}, {"霾", "阴转霾", "霾转多云"}, {"浮尘", "扬沙", "扬沙转晴"},
        {"沙尘暴", "强沙尘暴"}, {"?", ".", "大风"},
    };
    // Maps each group's shared name to the group's first text, so a clash reports which earlier
    // group already uses that picture.
    QMap<QString, QString> groupOfName;
    for (const auto &g : groups) {
        const QString first = name(g.front());
        for (const char *t : g)
            EXPECT_EQ(name(t).toStdString(), first.toStdString()) << t << " vs " << g.front();
        EXPECT_FALSE(groupOfName.contains(first))
            << g.front() << " shares " << first.toStdString() << " with " << groupOfName.value(first).toStdString();
        groupOfName.insert(first, QString::fromUtf8(g.front()));
    }
    EXPECT_EQ(name("大风").toStdString(), "25");
}

// The weather texts the national forecasts publish (the phenomenon table of the
// Chinese meteorological services), each alone and every pair of them as "A转B".
TEST_F(ShippedIconSet, NoPublishedTextOrChangeEndsOnTheUnknownPicture)
{
    const char *const published[] = {
        "晴", "多云", "阴", "阵雨", "雷阵雨", "雷阵雨伴有冰雹", "雨夹雪", "小雨", "中雨", "大雨", "暴雨",
        "大暴雨", "特大暴雨", "阵雪", "小雪", "中雪", "大雪", "暴雪", "雾", "冻雨", "沙尘暴", "小到中雨",
        "中到大雨", "大到暴雨", "暴雨到大暴雨", "大暴雨到特大暴雨", "小到中雪", "中到大雪", "大到暴雪",
        "浮尘", "扬沙", "强沙尘暴", "浓雾", "强浓雾", "霾", "中度霾", "重度霾", "严重霾", "大雾", "特强浓雾",
        "雨", "雪",
    };
    // Failures are collected rather than asserted one at a time, so one run lists every unknown
    // text: 42 texts alone and 42 × 41 = 1722 ordered pairs, no text paired with itself.
    QStringList unknown;
    for (const char *a : published) {
        if (name(a) == QStringLiteral("25"))
            unknown << QString::fromUtf8(a);
        for (const char *b : published) {
            if (qstrcmp(a, b) == 0)
                continue;
            const QString text = QString::fromUtf8(a) + QStringLiteral("转") + QString::fromUtf8(b);
            if (WeatherIconName(ini, text) == QStringLiteral("25"))
                unknown << text;
        }
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString();
}

// Beside calm weather the phenomenon decides; two of them: the heavier one.
TEST_F(ShippedIconSet, DustAndHazeChangesShowTheHeavierPhenomenon)
{
    const struct { const char *text; const char *like; } cases[] = {
        {"浮尘转扬沙", "扬沙"}, {"扬沙转沙尘暴", "沙尘暴"}, {"强沙尘暴转浮尘", "强沙尘暴"},
        {"霾转中度霾", "霾"}, {"严重霾转霾", "霾"}, {"霾转沙尘暴", "沙尘暴"}, {"浮尘转霾", "浮尘"},
        {"重度霾转扬沙", "扬沙"}, {"大雾转霾", "雾"}, {"霾转特强浓雾", "雾"},
    };
    // Each change must land on the picture of the heavier phenomenon, whichever side of 转 it
    // stands on.
    for (const auto &c : cases)
        EXPECT_EQ(name(c.text).toStdString(), name(c.like).toStdString()) << c.text;
}

}

