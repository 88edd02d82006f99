/*
 * Checks how a WeatherRecord is saved to and loaded from the [LAST_WEATHER] section of save.ini.
 * The tests cover key order and GBK bytes, round trips, lines and other sections kept byte for
 * byte, "?" for whatever is missing, blank weather texts read as a dot, and saves that fail or are
 * killed part way. The WeatherCache fixture resets pub_var and points ExeDir at a temporary
 * folder, so the one-argument SaveWeatherCache writes the same file as the path-taking calls.
 * FileSizeLimit and a forked child that is killed force the failures from outside.
 */
#include "app/pub_var.h"
#include "support/test_files.h"
#include "weather/weather_cache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using test_files::ReadBytes;
using test_files::WriteBytes;

// A forecast with every cached field distinct, Chinese where the widget has Chinese.
WeatherRecord sampleRecord(const QString &tag = QString())
{
    // Every cpt entry ends with tag, so two records with different tags differ in length. weather1
    // and weather2 are filled for all six days even though only days 0 to 2 are cached.
    WeatherRecord r;
    r.LastWeatherDate = QStringLiteral("12月11日08:05");
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QStringLiteral("12月%1日 星期%2%3").arg(11 + i).arg(i + 1).arg(tag);
        r.weather[i] = QStringLiteral("晴转多云%1").arg(i);
        r.weather1[i] = QStringLiteral("小雨%1").arg(i);
        r.weather2[i] = QStringLiteral("阴%1").arg(i);
        r.wd1[i] = QString::number(-3 + i);
        r.wd2[i] = QString::number(10 + i);
    }
    for (int i = 0; i < 3; ++i)
        r.wind[i] = QStringLiteral("东北风%1-%2级").arg(3 + i).arg(4 + i);
    return r;
}

// Compares only the cached fields: six entries each of cpt, weather, wd1 and wd2, and three each
// of weather1, weather2 and wind.
void expectCachedFieldsEqual(const WeatherRecord &a, const WeatherRecord &b)
{
    EXPECT_EQ(a.LastWeatherDate, b.LastWeatherDate);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.cpt[i], b.cpt[i]) << i;
        EXPECT_EQ(a.weather[i], b.weather[i]) << i;
        EXPECT_EQ(a.wd1[i], b.wd1[i]) << i;
        EXPECT_EQ(a.wd2[i], b.wd2[i]) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.weather1[i], b.weather1[i]) << i;
        EXPECT_EQ(a.weather2[i], b.weather2[i]) << i;
        EXPECT_EQ(a.wind[i], b.wind[i]) << i;
    }
}

class WeatherCache : public ::testing::Test {
protected:
    // pub_var is reset before ExeDir is set, so state from an earlier test cannot reach this one.
    // A temporary folder that fails to open stops the test here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
        file = dir.filePath(QStringLiteral("save.ini"));
    }
    QTemporaryDir dir;
    QString file;
};

// Thirty-four keys follow the header: LASTWEATHERDATE, six each of cpt, wd1, wd2 and weather, and
// three each of wind, weather1 and weather2. So at least 35 lines are needed. Splitting at '\n'
// leaves each line's '\r', which is why the header is compared with it.
TEST_F(WeatherCache, FileHoldsTheKeysInOrderInGbk)
{
    ASSERT_TRUE(SaveWeatherCache(sampleRecord()));   // ExeDir + "save.ini"
    const QList<QByteArray> lines = ReadBytes(file).split('\n');
    const QByteArray expectedKeys =
        "LASTWEATHERDATE cpt[0] cpt[1] cpt[2] cpt[3] cpt[4] cpt[5] wd1[0] wd1[1] wd1[2] wd1[3] "
        "wd1[4] wd1[5] wd2[0] wd2[1] wd2[2] wd2[3] wd2[4] wd2[5] wind[0] wind[1] wind[2] "
        "weather[0] weather[1] weather[2] weather[3] weather[4] weather[5] weather1[0] "
        "weather1[1] weather1[2] weather2[0] weather2[1] weather2[2]";
    ASSERT_GE(lines.size(), 35);
    EXPECT_EQ(lines[0], "[LAST_WEATHER]\r");
    QList<QByteArray> keys;
    // Skips the empty piece after the final '\n' and keeps each key up to its '='.
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            keys.append(lines[i].left(lines[i].indexOf('=')));
    EXPECT_EQ(keys, expectedKeys.split(' '));
    // 晴 is C7 E7 and 东 B6 AB in GBK; every line ends with CR LF.
    EXPECT_TRUE(lines.contains(QByteArray("weather[0]=\xC7\xE7\xD7\xAA\xB6\xE0\xD4\xC6" "0\r")));
    EXPECT_TRUE(lines.contains(QByteArray("wind[0]=\xB6\xAB\xB1\xB1\xB7\xE7" "3-4\xBC\xB6\r")));
}

TEST_F(WeatherCache, ReadsBackWhatItWrote)
{
    const WeatherRecord saved = sampleRecord();
    ASSERT_TRUE(SaveWeatherCache(file, saved));
    WeatherRecord loaded;
    ASSERT_TRUE(LoadWeatherCache(file, loaded));
    expectCachedFieldsEqual(loaded, saved);
    // Days 3-5 of afternoon and evening are not cached: a fresh record has them blank.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(loaded.weather1[i], QStringLiteral("."));
        EXPECT_EQ(loaded.weather2[i], QStringLiteral("."));
    }
    // A second save of the same record leaves the file byte for byte as it was.
    const QByteArray first = ReadBytes(file);
    ASSERT_TRUE(SaveWeatherCache(file, loaded));
    EXPECT_EQ(ReadBytes(file), first);
}

// A fetch that brings the same texts again changes only the lines of what changed.
TEST_F(WeatherCache, TextsThatDidNotChangeKeepTheirBytes)
{
    // Saves once, then edits the bytes so that some lines could not have come from the writer.
    const WeatherRecord record = sampleRecord();
    ASSERT_TRUE(SaveWeatherCache(file, record));
    QByteArray given = ReadBytes(file);
    // Edited by hand: a caption in UTF-8 that is no valid GBK (广州市), a wind text
    // between quotes, LF-only lines among the CR LF ones.
    const qsizetype cptAt = given.indexOf("cpt[0]=");
    const qsizetype cptEnd = given.indexOf("\r\n", cptAt);
    given.replace(cptAt, cptEnd + 2 - cptAt, "cpt[0]=\xE5\xB9\xBF\xE5\xB7\x9E\xE5\xB8\x82\n");
    given.replace("wd1[0]=-3\r\n", "wd1[0]=-3\n");
    WriteBytes(file, given);

    WeatherRecord loaded;
    ASSERT_TRUE(LoadWeatherCache(file, loaded));
    // Only the date and wind[1] change. The spaces around wind[1] make the writer put it between
    // quotes.
    loaded.LastWeatherDate = QStringLiteral("12月11日09:05");
    loaded.wind[1] = QStringLiteral(" 北风 ");
    ASSERT_TRUE(SaveWeatherCache(file, loaded));
    const QByteArray after = ReadBytes(file);
    // Only those two lines may differ from the edited file. The UTF-8 caption and both LF-only
    // lines must come back unchanged because their values did not change.
    QByteArray expected = given;
    expected.replace("LASTWEATHERDATE=12\xD4\xC2" "11\xC8\xD5" "08:05", "LASTWEATHERDATE=12\xD4\xC2" "11\xC8\xD5" "09:05");
    const qsizetype windAt = expected.indexOf("wind[1]=");
    // The replacement stops just before the CR LF, so the line keeps its original ending.
    expected.replace(windAt, expected.indexOf("\r\n", windAt) - windAt, "wind[1]=\" \xB1\xB1\xB7\xE7 \"");
    EXPECT_EQ(after, expected);
    WeatherRecord again;
    ASSERT_TRUE(LoadWeatherCache(file, again));
    EXPECT_EQ(again.wind[1], QStringLiteral(" 北风 "));
    // The kept UTF-8 caption must read back as the same text it loaded as the first time.
    EXPECT_EQ(again.cpt[0], loaded.cpt[0]);
}

TEST_F(WeatherCache, LeavesOtherSectionsAlone)
{
    // The leading comment, [OTHER] and [TAIL] must survive the save. Only the [LAST_WEATHER]
    // content is replaced, including the old cpt[0].
    WriteBytes(file, "; kept\r\n[OTHER]\r\nkey=value\r\n[LAST_WEATHER]\r\ncpt[0]=old\r\n"
                     "[TAIL]\r\nx=1\r\n");
    ASSERT_TRUE(SaveWeatherCache(file, sampleRecord()));
    const QByteArray after = ReadBytes(file);
    EXPECT_TRUE(after.startsWith("; kept\r\n[OTHER]\r\nkey=value\r\n[LAST_WEATHER]\r\n"));
    EXPECT_TRUE(after.endsWith("[TAIL]\r\nx=1\r\n"));
    EXPECT_FALSE(after.contains("cpt[0]=old"));
}

// A missing file and a file without the section both load successfully and set every cached field
// to "?".
TEST_F(WeatherCache, MissingFileOrSectionReadsAsQuestionMarks)
{
    WriteBytes(dir.filePath(QStringLiteral("other.ini")), "[OTHER]\r\ncpt[0]=x\r\n");
    for (const QString &path : {file, dir.filePath(QStringLiteral("other.ini"))}) {
        WeatherRecord r = sampleRecord();
        EXPECT_TRUE(LoadWeatherCache(path, r));
        const QString q = QStringLiteral("?");
        EXPECT_EQ(r.LastWeatherDate, q);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(r.cpt[i] == q && r.weather[i] == q && r.wd1[i] == q && r.wd2[i] == q);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(r.wind[i] == q && r.weather1[i] == q && r.weather2[i] == q);
        // Not cached, so not touched by the load.
        EXPECT_EQ(r.weather1[4], QStringLiteral("小雨4"));
    }
}

// A folder named save.ini cannot be read as a file. Load returns false but still fills "?", and
// Save returns false with an error text.
TEST_F(WeatherCache, UnreadableFileIsReportedAndReadsAsMissing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("save.ini")));
    WeatherRecord r = sampleRecord();
    EXPECT_FALSE(LoadWeatherCache(file, r));
    EXPECT_EQ(r.cpt[0], QStringLiteral("?"));
    QString error;
    EXPECT_FALSE(SaveWeatherCache(file, sampleRecord(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Texts made only of spaces and control characters, and empty texts, become "." (the cases stop at
// 0x20). Anything else, including U+3000, is kept untrimmed.
TEST(WeatherTextNormalisation, BlankTextsBecomeADot)
{
    const struct { QString in; QString out; } cases[] = {
        {QString(), QStringLiteral(".")},
        {QStringLiteral(" "), QStringLiteral(".")},
        {QStringLiteral("\t \r\n"), QStringLiteral(".")},
        {QStringLiteral("\x01\x1f"), QStringLiteral(".")},
        {QStringLiteral(" 晴 "), QStringLiteral(" 晴 ")},             // not trimmed otherwise
        {QStringLiteral("\u3000"), QStringLiteral("\u3000")},         // ideographic space is text
        {QStringLiteral("."), QStringLiteral(".")},
        {QStringLiteral("?"), QStringLiteral("?")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormaliseWeatherText(c.in), c.out) << c.in.toStdString();
}

// Only weather, weather1 and weather2 are normalised, and across all six days, so weather2[5]
// changes even though the file never holds it. Blank cpt, wd1 and wind stay empty. The absent
// weather[0] key reads as "?".
TEST_F(WeatherCache, LoadNormalisesWeatherTextsOnly)
{
    WriteBytes(file, "[LAST_WEATHER]\r\ncpt[4]=  \r\nweather[4]=  \r\nweather1[2]=\r\n"
                     "weather2[0]=\t\r\nwd1[1]=\r\nwind[0]=\r\n");
    WeatherRecord r;
    r.weather2[5] = QStringLiteral(" ");   // not cached, still normalised
    ASSERT_TRUE(LoadWeatherCache(file, r));
    EXPECT_EQ(r.weather[4], QStringLiteral("."));
    EXPECT_EQ(r.weather1[2], QStringLiteral("."));
    EXPECT_EQ(r.weather2[0], QStringLiteral("."));
    EXPECT_EQ(r.weather2[5], QStringLiteral("."));
    EXPECT_EQ(r.cpt[4], QString());    // blank captions, temperatures and winds stay blank
    EXPECT_EQ(r.wd1[1], QString());
    EXPECT_EQ(r.wind[0], QString());
    EXPECT_EQ(r.weather[0], QStringLiteral("?"));
}

// The line breaks inside cpt[0] must not turn into keys. The date and weather[0] keep their saved
// values, and the loaded caption holds no '\n'.
TEST_F(WeatherCache, LineBreaksInTextsCannotForgeEntries)
{
    WeatherRecord r = sampleRecord();
    r.cpt[0] = QStringLiteral("广州\r\n[LAST_WEATHER]\r\nLASTWEATHERDATE=forged\nweather[0]=forged");
    ASSERT_TRUE(SaveWeatherCache(file, r));
    WeatherRecord loaded;
    ASSERT_TRUE(LoadWeatherCache(file, loaded));
    EXPECT_EQ(loaded.LastWeatherDate, r.LastWeatherDate);
    EXPECT_EQ(loaded.weather[0], r.weather[0]);
    EXPECT_TRUE(loaded.cpt[0].startsWith(QStringLiteral("广州")));
    EXPECT_FALSE(loaded.cpt[0].contains(u'\n'));
}

// Makes writes beyond `bytes` fail like a full disk, for the life of the object.
class FileSizeLimit {
public:
    // Keeps the current RLIMIT_FSIZE and SIGXFSZ handler, then ignores SIGXFSZ. Writing past the
    // lowered soft limit then fails with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // Restores the limit and then the handler, so later tests write without a cap.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

// 2000 × 晴 far exceeds the 256-byte cap, so the save must fail and report an error. The old bytes
// must stay, and the folder must hold no file but save.ini.
TEST_F(WeatherCache, FailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(SaveWeatherCache(file, sampleRecord()));
    const QByteArray before = ReadBytes(file);
    WeatherRecord bigger = sampleRecord();
    bigger.cpt[0] = QString(2000, u'晴');
    QString error;
    bool saved = true;
    {
        // The cap lasts only for this block, so the old file can be read back afterwards.
        const FileSizeLimit limit(256);
        saved = SaveWeatherCache(file, bigger, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("save.ini")});
}

// A save killed at any moment leaves either the old or the new file, whole.
TEST_F(WeatherCache, KilledWriterLeavesAWholeFile)
{
    // The long tag makes b's file a different size from a's, so a torn or mixed write matches
    // neither.
    const WeatherRecord a = sampleRecord(QStringLiteral("甲"));
    const WeatherRecord b = sampleRecord(QStringLiteral("乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙"));
    ASSERT_TRUE(SaveWeatherCache(file, b));
    const QByteArray fileB = ReadBytes(file);
    ASSERT_TRUE(SaveWeatherCache(file, a));
    const QByteArray fileA = ReadBytes(file);

    // Each of the twelve rounds kills the writer after a random 0.5 to 20 ms, then requires the
    // file to equal one of the two whole versions.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves a and b in turn forever and never leaves this loop, so it never runs
            // the rest of the test.
            for (bool useA = true;; useA = !useA)
                SaveWeatherCache(file, useA ? a : b);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(500, 20000)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the killed child before the file is read, so no write of its can still be in
        // progress.
        waitpid(child, &status, 0);
        const QByteArray now = ReadBytes(file);
        EXPECT_TRUE(now == fileA || now == fileB) << "round " << round;
    }
}

}
