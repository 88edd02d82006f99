// The INI layer must read and write config.ini, save.ini and skin.ini the way the
// Windows profile functions do, and never touch a line it was not asked to write.
#include "platform/ini_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test_files::ReadBytes;
using test_files::WriteBytes;

// file holds raw bytes written as they are, so encoding, quotes and line ends are fully under the
// case's control.
struct ReadCase {
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    QString expected;
};

// Each case runs as its own test, named by the lambda at the end of the instantiation.
class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, GivesTheValueTheProfileReaderWould)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    WriteBytes(path, GetParam().file);
    const IniFile ini(path);
    // "<def>" tells a missing key apart from a key whose value is empty.
    EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, QStringLiteral("<def>")), GetParam().expected);
}

// Section and key names match ignoring case, and blanks around names and values are trimmed. One
// pair of surrounding double quotes is dropped. Only the first section of a name is searched, so a
// second [A] is never reached, and within it the first key wins. Bytes are read as GBK. A line
// starting with ';' is a comment.
INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::Values(
    ReadCase{"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    ReadCase{"section_case", "[weather]\r\nk=v\r\n", "WEATHER", "k", "v"},
    ReadCase{"key_case", "[A]\r\nAreaCode=1\r\n", "A", "AREACODE", "1"},
    ReadCase{"first_key_wins", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "1"},
    ReadCase{"first_section_wins", "[A]\r\nx=0\r\n[A]\r\nk=2\r\n", "A", "k", "<def>"},
    ReadCase{"blanks_trimmed", "[ A ]\r\n  k  =  v w  \r\n", "A", "k", "v w"},
    ReadCase{"quotes_dropped", "[A]\r\nk=\"q v\"\r\n", "A", "k", "q v"},
    ReadCase{"missing_key", "[A]\r\nother=1\r\n", "A", "k", "<def>"},
    ReadCase{"missing_section", "[B]\r\nk=1\r\n", "A", "k", "<def>"},
    ReadCase{"key_in_other_section", "[B]\r\nk=1\r\n[A]\r\n", "A", "k", "<def>"},
    ReadCase{"empty_value", "[A]\r\nk=\r\n", "A", "k", ""},
    ReadCase{"lf_only", "[A]\nk=v\n", "A", "k", "v"},
    ReadCase{"no_final_newline", "[A]\r\nk=v", "A", "k", "v"},
    ReadCase{"gbk_value", QByteArray("[A]\r\nk=\xB9\xE3\xD6\xDD\r\n"), "A", "k", QStringLiteral("广州")},
    ReadCase{"comment_not_a_key", "[A]\r\n;k=1\r\nk=2\r\n", "A", "k", "2"}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(IniRead, MissingFileGivesDefaults)
{
    // A file that does not exist reads as an empty one: every read gives its default and no
    // section exists.
    const IniFile ini(QStringLiteral("/nonexistent/dir/none.ini"));
    EXPECT_EQ(ini.ReadString("A", "k", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("A", "k", 7), 7);
    EXPECT_FALSE(ini.SectionExists("A"));
}

TEST(IniRead, IntegersAcceptDecimalAndHexOnly)
{
    // Decimal with an optional sign and surrounding blanks, or hex after "$" or "0x". "$FFFFFFFF"
    // wraps to -1 in 32 bits. A value too large for an int, trailing text, or a bare prefix fails.
    struct { const char *text; bool ok; int value; } cases[] = {
        {"720", true, 720}, {" -1 ", true, -1}, {"+5", true, 5}, {"$1F", true, 31},
        {"0x1f", true, 31}, {"$FFFFFFFF", true, -1}, {"abc", false, 0}, {"", false, 0},
        {"12abc", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0}, {"$", false, 0},
        {"yes", false, 0},
    };
    for (const auto &c : cases) {
        int v = 0;
        EXPECT_EQ(ParseProfileInteger(QString::fromLatin1(c.text), &v), c.ok) << c.text;
        // On failure the output value is not checked, only the result.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// A null before means no file exists before the write, as in new_file. An empty but non-null array
// would still write an empty file.
struct WriteCase {
    const char *name;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheLineItWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    if (!GetParam().before.isNull())
        WriteBytes(path, GetParam().before);
    // WriteString only changes the copy in memory. UpdateFile writes it out and, on failure,
    // leaves a reason in errorString.
    IniFile ini(path);
    ini.WriteString(GetParam().section, GetParam().key, QString::fromUtf8(GetParam().value));
    ASSERT_TRUE(ini.UpdateFile()) << qPrintable(ini.errorString());
    EXPECT_EQ(ReadBytes(path), GetParam().after);
}

// A replaced key keeps its place and takes the written key's spelling, while the section header
// keeps its own. A new key goes after the section's last key, before blank lines. A new section
// goes at the end. Quotes are added only when reading would otherwise strip blanks or a matching
// pair of quotes. In line_breaks_in_value_are_blanks each CR and each LF becomes one blank, so
// "one\r\n[B]" becomes "one  [B]".
INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::Values(
    WriteCase{"replace_in_place", "; c\r\n[A]\r\nx=1\r\nk=old\r\ny=2\r\n", "A", "k", "new",
              "; c\r\n[A]\r\nx=1\r\nk=new\r\ny=2\r\n"},
    WriteCase{"replace_other_case", "[a]\r\nKEY=1\r\n", "A", "key", "2", "[a]\r\nkey=2\r\n"},
    WriteCase{"append_to_section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
              "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
    WriteCase{"append_to_empty_section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
    WriteCase{"new_section_at_end", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    WriteCase{"new_file", QByteArray(), "A", "k", "v", "[A]\r\nk=v\r\n"},
    WriteCase{"keeps_lf_files_lf", "[A]\nx=1\n", "A", "k", "v", "[A]\nx=1\nk=v\n"},
    WriteCase{"gbk_on_disk", "[A]\r\n", "A", "AREA", "北京", QByteArray("[A]\r\nAREA=\xB1\xB1\xBE\xA9\r\n")},
    WriteCase{"first_of_two_sections", "[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "3",
              "[A]\r\nk=3\r\n[A]\r\nk=2\r\n"},
    // Values the reader would otherwise lose blanks or quotes of go between quotes.
    WriteCase{"blanks_quoted", "[A]\r\n", "A", "k", " secret ", "[A]\r\nk=\" secret \"\r\n"},
    WriteCase{"tab_quoted", "[A]\r\n", "A", "k", "x\t", "[A]\r\nk=\"x\t\"\r\n"},
    WriteCase{"quoted_text_quoted", "[A]\r\n", "A", "k", "\"q\"", "[A]\r\nk=\"\"q\"\"\r\n"},
    WriteCase{"single_quotes_quoted", "[A]\r\n", "A", "k", "'q'", "[A]\r\nk=\"'q'\"\r\n"},
    WriteCase{"inner_quotes_plain", "[A]\r\n", "A", "k", "a \"b\" c", "[A]\r\nk=a \"b\" c\r\n"},
    WriteCase{"mixed_quotes_plain", "[A]\r\n", "A", "k", "\"q'", "[A]\r\nk=\"q'\r\n"},
    WriteCase{"lone_quote_plain", "[A]\r\n", "A", "k", "\"", "[A]\r\nk=\"\r\n"},
    WriteCase{"empty_plain", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
    // Line ends: a replaced line keeps its own, new lines take the file's.
    WriteCase{"replaced_line_keeps_its_end", "[A]\nk=1\r\nz=2\n", "A", "k", "5", "[A]\nk=5\r\nz=2\n"},
    WriteCase{"new_line_takes_the_most_common_end", "[A]\nx=1\r\ny=2\n", "A", "k", "v",
              "[A]\nx=1\r\ny=2\nk=v\n"},
    WriteCase{"tie_goes_to_the_first_line", "[A]\r\nx=1\n", "A", "k", "v", "[A]\r\nx=1\nk=v\r\n"},
    WriteCase{"last_line_gets_an_end_before_a_new_one", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
    WriteCase{"new_section_in_lf_file", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
    // A line break cannot end the line early and plant lines of its own.
    WriteCase{"line_breaks_in_value_are_blanks", "[A]\r\nk=1\r\n[B]\r\nm=kept\r\n", "A", "k",
              "one\r\n[B]\nm=planted", "[A]\r\nk=one  [B] m=planted\r\n[B]\r\nm=kept\r\n"},
    WriteCase{"line_breaks_in_names_are_blanks", "[A]\r\n", "A\nB", "k\r\nx", "v",
              "[A]\r\n[A B]\r\nk  x=v\r\n"}),
    [](const auto &c) { return std::string(c.param.name); });

// Whatever a value holds, what is written is what is read back.
TEST(IniWrite, EveryTextReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    // Texts that begin or end with blanks or quotes, or look like a section, comment or key=value,
    // are the ones that could be misread on the way back.
    const QString texts[] = {
        QStringLiteral(" secret "), QStringLiteral("\"q\""), QStringLiteral("'q'"), QStringLiteral("  "),
        QStringLiteral("a=b"), QStringLiteral("\""), QStringLiteral("\"\""), QStringLiteral("广州 "),
        QStringLiteral("x\t"), QStringLiteral("\" a \""), QStringLiteral(""), QStringLiteral("[B]"),
        QStringLiteral(";c"),
    };
    for (const QString &text : texts) {
        // Removing the file makes each text start from a new file instead of replacing the
        // previous value.
        QFile::remove(path);
        {
            // Kept in its own scope so the reread below sees only what reached the disk.
            IniFile ini(path);
            ini.WriteString("A", "k", text);
            // A second key after the value shows that quoting does not swallow or damage the
            // following line.
            ini.WriteString("A", "after", "x");
            ASSERT_TRUE(ini.UpdateFile());
        }
        const IniFile reread(path);
        EXPECT_EQ(reread.ReadString("A", "k", "<def>").toStdString(), text.toStdString()) << ReadBytes(path).constData();
        EXPECT_EQ(reread.ReadString("A", "after", "<def>"), QStringLiteral("x")) << ReadBytes(path).constData();
    }
}

// Reading a value and writing it back never changes its line, even when another key
// changes and the file is written: only the changed line differs afterwards.
TEST(IniWrite, ValuesWrittenBackAsReadKeepTheirBytes)
{
    // Each line is read and written back unchanged, then another key is changed so the file really
    // is written. The line must keep its exact bytes: non-GBK bytes, quotes, blanks, hex and "01"
    // forms. Both line ends are tried, and "other=1\n" keeps its LF after the value line's end.
    struct Case {
        const char *name;
        QByteArray line;  // the value's line, without its end
        enum { Text, Number, Flag } kind;
    } cases[] = {
        {"utf8_not_gbk", QByteArray("AREA=\xE5\xB9\xBF\xE5\xB7\x9E\xE5\xB8\x82"), Case::Text},
        {"quoted_blanks", "PROXYPWD=\" secret \"", Case::Text},
        {"single_quoted", "k='x'", Case::Text},
        {"blanks_around", "  k =  v w  ", Case::Text},
        {"quoted_plain", "k=\"plain\"", Case::Text},
        {"gbk", QByteArray("AREA=\xB9\xE3\xD6\xDD"), Case::Text},
        {"plus_sign", "LEFT=+500", Case::Number},
        {"hex", "LEFT=0x1F4", Case::Number},
        {"dollar_hex", "LEFT=$1F4", Case::Number},
        {"blanks_number", "LEFT =  500 ", Case::Number},
        {"flag_01", "BSTART=01", Case::Flag},
        {"flag_blank", "BSTART= 1", Case::Flag},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n")}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("t.ini");
            const QByteArray before = "[A]\r\n" + c.line + eol + "other=1\n";
            WriteBytes(path, before);
            IniFile ini(path);
            // The key is the text before '=' with blanks trimmed, e.g. "  k =  v w  " gives "k".
            const QString key = QString::fromLatin1(c.line.left(c.line.indexOf('=')).trimmed());
            switch (c.kind) {
            case Case::Text: ini.WriteString("A", key, ini.ReadString("A", key, "<def>")); break;
            case Case::Number: ini.WriteInteger("A", key, ini.ReadInteger("A", key, -1)); break;
            case Case::Flag: ini.WriteBool("A", key, ini.ReadBool("A", key, false)); break;
            }
            // Writing back what was read must not mark the file as modified.
            EXPECT_FALSE(ini.isModified());
            ini.WriteInteger("A", "other", 2);
            ASSERT_TRUE(ini.UpdateFile());
            EXPECT_EQ(ReadBytes(path), "[A]\r\n" + c.line + eol + "other=2\n");
        }
    }
}

// What the settings expect of numbers and flags: a changed value is written in its
// plain form (BSTART=2 is true and goes back as 1).
TEST(IniWrite, ChangedNumbersAndFlagsAreWrittenPlain)
{
    // Writing true over "2" gives "k=1", while the previous test keeps "01" and " 1" as they were.
    // Any value that is replaced is written as plain decimal, e.g. 0x1F4 followed by 501 becomes
    // "501".
    struct {
        const char *before;
        int value;
        bool flag;
        const char *after;
    } cases[] = {
        {"k=2", 1, true, "k=1"},
        {"k=-1", 1, true, "k=1"},
        {"k=yes", 1, true, "k=1"},
        {"k=abc", 720, false, "k=720"},
        {"k=0x1F4", 501, false, "k=501"},
        {"k=1", 0, true, "k=0"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        WriteBytes(path, QByteArray("[A]\r\n") + c.before + "\r\n");
        IniFile ini(path);
        if (c.flag)
            ini.WriteBool("A", "k", c.value != 0);
        else
            ini.WriteInteger("A", "k", c.value);
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(ReadBytes(path), QByteArray("[A]\r\n") + c.after + "\r\n") << c.before;
    }
}

TEST(IniWrite, UnchangedValuesLeaveTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    WriteBytes(path, "[A]\r\nk=1\r\n");
    IniFile ini(path);
    // The same number that is already stored leaves nothing to write.
    ini.WriteInteger("A", "k", 1);
    EXPECT_FALSE(ini.isModified());
}

TEST(IniWrite, AFileThatCannotBeReplacedKeepsItsContentAndSaysWhy)
{
    QTemporaryDir dir;
    // A folder where the file should be: the rename can never succeed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("t.ini"));
    // UpdateFile must report failure with a reason, and the folder must still be there afterwards.
    IniFile ini(dir.filePath("t.ini"));
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("t.ini")).isDir());
}

}
