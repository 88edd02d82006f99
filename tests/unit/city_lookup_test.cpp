// The station table that ships, the name list and suggestions built from it, and the
// recent-city list city.dat.
#include "platform/ansi_codec.h"
#include "settings/city_list.h"
#include "settings/city_lookup.h"
#include "support/test_files.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The shipped table that LookupStation, CheckCity and BuildStationNames read; kStations is the
// UTF-8, tab-separated list the table is checked against.
const QString kCodeIni = QStringLiteral(NUBELO_SOURCE_DIR "/data/code.ini");
const QString kStations = QStringLiteral(NUBELO_SOURCE_DIR "/../shared/data/stations.tsv");

struct Station { QString province, name, id; };

// Returns one Station per data row that has exactly three tab-separated columns, in the order
// province, name, id. If the file cannot be opened it returns an empty list, which the size
// assertion in the first test then reports.
QList<Station> readStations()
{
    QList<Station> out;
    QFile f(kStations);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Starting at 1 skips the header row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Trimming first removes the '\r' that a CRLF line would leave on the id column.
        const QStringList cols = lines[i].trimmed().split(u'\t');
        if (cols.size() == 3)
            out.append({cols[0], cols[1], cols[2]});
    }
    return out;
}

// code.ini's keys as the profile reader sees them: upper-cased, each with its code.
QHash<QString, QString> readTable(QStringList *keys)
{
    QHash<QString, QString> table;
    QFile f(kCodeIni);
    if (!f.open(QIODevice::ReadOnly))
        return table;
    // Lines are split on CRLF only. A line without '=', such as a section header, is skipped.
    for (const QString &line : Ansi::decode(f.readAll()).split(QStringLiteral("\r\n"))) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // Keys go into the list in their original case, so exact repeats can be counted separately
        // from repeats that differ only in case.
        keys->append(line.left(eq));
        // Two keys that differ only in case collapse into one entry here, which makes the table
        // smaller than the key list.
        table.insert(line.left(eq).toUpper(), line.mid(eq + 1));
    }
    return table;
}

TEST(StationTable, EveryStationIsReachableByItsNameOrItsProvinceQualifiedName)
{
    const QList<Station> stations = readStations();
    ASSERT_GT(stations.size(), 2000) << "cannot read " << kStations.toStdString();
    QStringList keys;
    const QHash<QString, QString> table = readTable(&keys);
    // The set has fewer members than the list only when some key appears twice with the same
    // spelling.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "a key repeats";
    EXPECT_EQ(table.size(), keys.size()) << "keys differ only in letter case";

    // Counts how many stations share each bare name.
    QHash<QString, int> uses;
    for (const Station &s : stations)
        ++uses[s.name];
    for (const Station &s : stations) {
        // A shared name must be qualified. 朝阳 occurs twice, so its keys are 朝阳(北京) and 朝阳(辽宁),
        // while a name that occurs once stays bare.
        const QString key = uses[s.name] > 1 ? s.name + u'(' + s.province + u')' : s.name;
        EXPECT_EQ(table.value(key.toUpper()), s.id) << key.toStdString();
        if (uses[s.name] > 1) {
            // A shared name must not also be a key on its own, or it would stand for only one of
            // its stations.
            EXPECT_FALSE(table.contains(s.name)) << "bare shared name " << s.name.toStdString();
        }
    }
}

TEST(StationTable, LookupAnswersCodesAliasesAndZero)
{
    // Codes are returned as text, as the lettered code shows. "0" is the answer for any name that
    // is not a key, including an unqualified shared name, a name with an extra suffix and the
    // empty name.
    const struct { const char *name; const char *code; } cases[] = {
        {"广州", "59287"},
        {"北京", "54511"},
        {"乌鲁木齐", "51463"},
        {"朝阳(北京)", "54433"},
        {"朝阳(辽宁)", "54324"},
        {"河南(青海)", "56065"},
        {"朝阳", "0"},          // shared by two stations: only the qualified names are keys
        {"上海", "58367"},
        {"天津", "54517"},
        {"重庆", "57516"},
        {"香港", "45005"},
        {"澳门", "45011"},
        {"石家庄", "53698-sjz"}, // the service's own lettered code
        {"广州市", "0"},
        {"", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LookupStation(kCodeIni, QString::fromUtf8(c.name)), QString::fromUtf8(c.code))
            << c.name;
    // An unreadable table also answers "0" rather than failing.
    EXPECT_EQ(LookupStation(QStringLiteral("/nonexistent/code.ini"), QStringLiteral("广州")), u"0");
}

TEST(StationTable, LookupTreatsAnEmptyCodeAsMissingAndKeysWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("code.ini");
    // The file has a section header, a key with an empty value and a key in mixed case. The empty
    // value reads as "0", and oSLO still finds Oslo.
    test_files::WriteBytes(path, "[STATIONS]\r\nEmpty=\r\nOslo=01384\r\n");
    EXPECT_EQ(LookupStation(path, QStringLiteral("Empty")), u"0");
    EXPECT_EQ(LookupStation(path, QStringLiteral("oSLO")), u"01384");
}

TEST(StationTable, ATypedCityIsBlankMissingOrFoundWithItsCode)
{
    // Input that is empty or only whitespace gives EmptyName. The code is empty unless the city is
    // Found, and an unqualified shared name counts as NotFound.
    const struct { const char16_t *typed; CityCheck check; const char *code; } cases[] = {
        {u"", CityCheck::EmptyName, ""},
        {u"   ", CityCheck::EmptyName, ""},
        {u"\t \t", CityCheck::EmptyName, ""},
        {u"火星", CityCheck::NotFound, ""},
        {u"朝阳", CityCheck::NotFound, ""},
        {u"乌鲁木齐", CityCheck::Found, "51463"},
        {u"朝阳(辽宁)", CityCheck::Found, "54324"},
    };
    for (const auto &c : cases) {
        const CityChoice got = CheckCity(kCodeIni, QString::fromUtf16(c.typed));
        EXPECT_EQ(got.check, c.check) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(got.code, QString::fromLatin1(c.code)) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST(StationNames, SortedOnceWithoutRegardToCaseFromEveryLineWithAnEquals)
{
    // Alpha and alpha reduce to one entry. Each key keeps its exact text before the first '=', so
    // "gamma " keeps its space and x=y=5 gives "x". Lines without '=' are dropped, and a final
    // line ending in LF alone is still read.
    const QStringList names = BuildStationNamesFromBytes(
        "[stations]\r\nbeta=1\r\nAlpha=2\r\nalpha=3\r\ngamma =4\r\n; no equals\r\n\r\nx=y=5\n");
    EXPECT_EQ(names, (QStringList{u"Alpha"_qs, u"beta"_qs, u"gamma "_qs, u"x"_qs}));
    // A missing file gives an empty list.
    EXPECT_TRUE(BuildStationNames(QStringLiteral("/nonexistent/code.ini")).isEmpty());
}

TEST(StationNames, SuggestionsArePrefixesComparingOnlyLatinLettersWithoutCase)
{
    // ÄB is included to show that letters outside a to z are compared exactly.
    const QStringList names{u"Aba"_qs, u"abc"_qs, u"乌鲁木齐"_qs, u"乌兰"_qs, u"乌鲁木齐牧试站"_qs,
                            u"ÄB"_qs};
    const struct { const char16_t *typed; QStringList want; } cases[] = {
        {u"", names},
        {u"AB", {u"Aba"_qs, u"abc"_qs}},
        {u"abc", {u"abc"_qs}},
        {u"乌", {u"乌鲁木齐"_qs, u"乌兰"_qs, u"乌鲁木齐牧试站"_qs}},
        {u"乌鲁", {u"乌鲁木齐"_qs, u"乌鲁木齐牧试站"_qs}},
        {u"乌鲁木齐牧试站X", {}},
        {u"äb", {}}, // only a to z change case
    };
    for (const auto &c : cases)
        EXPECT_EQ(SuggestStations(names, QString::fromUtf16(c.typed)), c.want)
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(StationNames, TypingTheStartOfAShippedNameListsOnlyNamesBeginningWithIt)
{
    const QStringList names = BuildStationNames(kCodeIni);
    // This is the number of names in the shipped code.ini, so it must change whenever the table
    // gains or loses a key.
    ASSERT_EQ(names.size(), 2443);
    const QStringList got = SuggestStations(names, QStringLiteral("乌鲁"));
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got.contains(QStringLiteral("乌鲁木齐")));
    for (const QString &n : got)
        EXPECT_TRUE(n.startsWith(QStringLiteral("乌鲁"))) << n.toStdString();
    // Typing an unqualified shared name still offers both qualified keys, because each of them
    // begins with it.
    const QStringList both = SuggestStations(names, QStringLiteral("朝阳"));
    EXPECT_TRUE(both.contains(QStringLiteral("朝阳(北京)")));
    EXPECT_TRUE(both.contains(QStringLiteral("朝阳(辽宁)")));
}

TEST(CityList, KeepsOrderAndSkipsBlanksRepeatsAndNamesInsideLongerOnes)
{
    // The first occurrence is kept. A name is dropped when it lies inside an earlier kept name: 广州
    // after 广州花都 goes, but 广州 before 广州花都 stays. Empty and whitespace-only items are dropped, and
    // " 北京" is kept untrimmed, so the later 北京 counts as inside it.
    const struct { QStringList items, want; } cases[] = {
        {{u"北京"_qs, u"上海"_qs, u"北京"_qs}, {u"北京"_qs, u"上海"_qs}},
        {{u"广州花都"_qs, u"广州"_qs}, {u"广州花都"_qs}},
        {{u"广州"_qs, u"广州花都"_qs}, {u"广州"_qs, u"广州花都"_qs}},
        {{u"  "_qs, u""_qs, u" 北京"_qs, u"北京"_qs}, {u" 北京"_qs}},
        {{}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeepCities(c.items), c.want) << c.items.join(u'|').toStdString();
}

TEST(CityList, ReadsTrimmedForTheMenuAndUnchangedForTheDropDown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("city.dat");
    // The bytes mix CRLF and LF endings with blank lines and space-only lines. Both readers drop
    // those blank and space-only lines and keep repeats, but only LoadCityList trims the names.
    test_files::WriteBytes(path, Ansi::encode(u" 北京 \r\n\r\n  \r\n上海\n北京\r\n"_qs));
    EXPECT_EQ(LoadCityList(path), (QStringList{u"北京"_qs, u"上海"_qs, u"北京"_qs}));
    EXPECT_EQ(ReadCityDropDown(path), (QStringList{u" 北京 "_qs, u"上海"_qs, u"北京"_qs}));
    // A missing file reads as an empty list.
    EXPECT_TRUE(LoadCityList(dir.filePath("missing.dat")).isEmpty());
}

TEST(CityList, WritesGbkWithCrLfAfterEveryLineAndAnEmptyFileForNoCities)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("city.dat");
    QString error;
    ASSERT_TRUE(WriteCityList(path, {u"广州"_qs, u"Oslo"_qs}, &error));
    // Every name is followed by CRLF, the last one included.
    EXPECT_EQ(test_files::ReadBytes(path), QByteArray("\xB9\xE3\xD6\xDD\r\nOslo\r\n"));
    // An empty list still leaves a zero-byte file in place.
    ASSERT_TRUE(WriteCityList(path, {}, &error));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(test_files::ReadBytes(path).isEmpty());
    // A path whose folder does not exist makes the write return false and fill in the error text.
    EXPECT_FALSE(WriteCityList(dir.filePath("no/such/folder/city.dat"), {u"x"_qs}, &error));
    EXPECT_FALSE(error.isEmpty());
}

}
