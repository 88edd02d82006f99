// Reading skin.ini: defaults, the inner folder, colours, and the values as written.
#include "platform/ini_file.h"
#include "support/test_files.h"
#include "widget/skin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using test_files::WriteBytes;

// skin.ini with the given lines (UTF-8 here, converted to GBK as skins ship).
struct SkinFile {
    // Holds skin.ini for the life of the fixture. QTemporaryDir deletes the folder and the file
    // when the SkinFile is destroyed.
    QTemporaryDir dir;
    // ReadSkin fills skin and labels in the constructor, so each test only inspects them
    // afterwards.
    SkinDef skin;
    LayoutLabels labels;

    // Splits content at '\n' and drops empty pieces, so a trailing newline adds no key. Each line
    // is cut at its first '=' into a key and a value under [SKIN].
    explicit SkinFile(const QString &content)
    {
        IniFile ini(dir.filePath(QStringLiteral("skin.ini")));
        // Write through IniFile so the file is GBK like a real skin.
        const QStringList lines = content.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            ini.WriteString(QStringLiteral("SKIN"), line.left(eq), line.mid(eq + 1));
        }
        // Nothing went through IniFile for empty content, so a zero-byte file is written directly.
        // Otherwise UpdateFile must flush the written keys.
        if (lines.isEmpty())
            WriteBytes(ini.fileName(), QByteArray());
        else
            EXPECT_TRUE(ini.UpdateFile());
        // A second IniFile reads the file from disk, so ReadSkin sees only what actually reached
        // the file.
        const IniFile reread(ini.fileName());
        // Each entry is then overwritten with odd values: -7 positions, size 99, colour 0x123456,
        // tag 77 and caption "keep". Tests can then tell a value ReadSkin wrote from one it left
        // alone, and Caption is expected to survive.
        labels = DefaultLayoutLabels();
        for (LayoutLabel &lb : labels)  // defaults must replace whatever the labels held
            lb = {-7, -7, {QStringLiteral("x"), 99, 0x123456}, 77, QStringLiteral("keep")};
        ReadSkin(reread, skin, labels);
    }
};

// One expected default label: its id, the key prefix its skin.ini keys use, its top and left, its
// font size and its font name.
struct LabelRow {
    Label::Id id;
    const char *prefix;
    int top, left, size;
    const char16_t *name;
};

// Fifteen rows. LBWD0 is the only row with size 15 and Verdana; every other row is size 9 with 宋体.
const LabelRow kDefaultLabels[] = {
    {Label::lbcity, "LBCITY", 104, 34, 9, u"宋体"},   {Label::LBW, "LBW", 40, 113, 9, u"宋体"},
    {Label::LBWPM, "LBWPM", 55, 113, 9, u"宋体"},     {Label::LBF, "LBF", 69, 113, 9, u"宋体"},
    {Label::lbcpt1, "LBCPT1", 122, 34, 9, u"宋体"},   {Label::lbcpt2, "LBCPT2", 122, 73, 9, u"宋体"},
    {Label::lbcpt3, "LBCPT3", 122, 112, 9, u"宋体"},  {Label::lbcpt4, "LBCPT4", 122, 151, 9, u"宋体"},
    {Label::lbcpt5, "LBCPT5", 122, 190, 9, u"宋体"},  {Label::lbwd0, "LBWD0", 36, 161, 15, u"Verdana"},
    {Label::lbwd1, "LBWD1", 163, 35, 9, u"宋体"},     {Label::lbwd2, "LBWD2", 163, 73, 9, u"宋体"},
    {Label::lbwd3, "LBWD3", 163, 112, 9, u"宋体"},    {Label::lbwd4, "LBWD4", 163, 151, 9, u"宋体"},
    {Label::lbwd5, "LBWD5", 163, 190, 9, u"宋体"},
};

// Checks every value ReadSkin gives when its key is absent. In SkinFile the labels were pre-filled
// with junk, so a pass also proves each default is written and not just left in place.
void expectDefaults(const SkinDef &s, const LayoutLabels &labels)
{
    EXPECT_EQ(s.OWNERICO, QStringLiteral("icons1"));
    EXPECT_FALSE(s.NOBg);
    EXPECT_EQ(s.BG_TOP, 10);
    EXPECT_EQ(s.BG_LEFT, 10);
    // SHOW_WEATHER is checked at indexes 1 to 6. Every one defaults to shown.
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(s.SHOW_WEATHER[n]) << n;
    // Entry 0 defaults to 0,0. Entries 1 to 5 sit on row 136, with left values 39 apart starting
    // at 35.
    const int tops[6] = {0, 136, 136, 136, 136, 136};
    const int lefts[6] = {0, 35, 74, 113, 152, 191};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s.W_TOP[k], tops[k]) << k;
        EXPECT_EQ(s.W_LEFT[k], lefts[k]) << k;
    }
    for (const LabelRow &row : kDefaultLabels) {
        const LayoutLabel &lb = labels[row.id];
        // Also pins LabelKeyPrefix: lbcity must give "LBCITY", the prefix of keys such as
        // LBCITY_TOP.
        EXPECT_EQ(LabelKeyPrefix(row.id), QLatin1String(row.prefix));
        EXPECT_EQ(lb.Top, row.top) << row.prefix;
        EXPECT_EQ(lb.Left, row.left) << row.prefix;
        EXPECT_EQ(lb.Font.Size, row.size) << row.prefix;
        EXPECT_EQ(lb.Font.Name, QString::fromUtf16(row.name)) << row.prefix;
        // Every label defaults to clWindowText and Tag 0, whatever it held before.
        EXPECT_EQ(lb.Font.Color, clWindowText) << row.prefix;
        EXPECT_EQ(lb.Tag, 0) << row.prefix;
    }
    EXPECT_EQ(s.HintBitmapName, QStringLiteral("hint.png"));
    EXPECT_EQ(s.BgBitmapName, QStringLiteral("bg.png"));
    // Image file names default to hint.png, bg.png and main.png, and the hint box defaults to
    // 25,23 with size 87 x 50. HINT_COLOR stays a colour name, "clBlack".
    EXPECT_EQ(s.MainFormBitmap, QStringLiteral("main.png"));
    EXPECT_EQ(s.HINT_X, 25);
    EXPECT_EQ(s.HINT_Y, 23);
    EXPECT_EQ(s.HINT_WIDTH, 87);
    EXPECT_EQ(s.HINT_HEIGHT, 50);
    EXPECT_EQ(s.HINT_NAME, QStringLiteral("宋体"));
    EXPECT_EQ(s.HINT_COLOR, QStringLiteral("clBlack"));
    EXPECT_EQ(s.HINT_SIZE, 12);
    EXPECT_EQ(s.HINT_STYLE, 0);
    EXPECT_EQ(s.HINT_SPLIT, 2);
    EXPECT_EQ(s.HintBottomOffset, 0);
}

// A zero-byte file and one with keys only under [OTHER] must both give every default. This shows
// that only the SKIN section counts and that fields set beforehand, such as OWNERICO and NOBg, are
// reset.
TEST(SkinRead, EmptyFileOrOtherSectionGivesEveryDefault)
{
    for (const char *content : {"", "[OTHER]\r\nBG_TOP=99\r\nLBCITY_SIZE=30\r\n"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("skin.ini"));
        // Raw bytes bypass IniFile, so the content reaches disk exactly as written.
        WriteBytes(path, content);
        SkinDef skin;
        skin.OWNERICO = QStringLiteral("changed");
        skin.NOBg = true;
        LayoutLabels labels{};
        ReadSkin(IniFile(path), skin, labels);
        // Names the content in any failure, since both contents run through the same checks.
        SCOPED_TRACE(content);
        expectDefaults(skin, labels);
    }
}

// Sets every key to a non-default value. Integers accept "$" hex and "0x" hex: $20 reads as 32 and
// 0x11 as 17.
TEST(SkinRead, EveryKeyIsReadIntoItsValueAndCaptionsStay)
{
    SkinFile f(QStringLiteral(
        "OWNERICO=冰蓝\nNOBg=1\nBG_TOP=$20\nBG_LEFT=0x11\nSHOW_WEATHER1=0\nSHOW_WEATHER4=0\nSHOW_WEATHER6=2\n"
        "W0_TOP=5\nW0_LEFT=6\nW5_TOP=-3\nW5_LEFT=400\n"
        "LBCITY_TOP=1\nLBCITY_LEFT=2\nLBCITY_SIZE=11\nLBCITY_COLOR=clRed\nLBCITY_NAME=黑体\nLBCITY_STYLE=4\n"
        "LBWD0_STYLE=3\nLBWD5_COLOR=$00FF00\n"
        "HintBitmapName=tip.png\nBgBitmapName=back.png\nMainFormBitmap=frame.png\n"
        "HINT_X=1\nHINT_Y=2\nHINT_WIDTH=3\nHINT_HEIGHT=4\nHINT_NAME=Arial\nHINT_COLOR=clRed\n"
        "HINT_SIZE=5\nHINT_STYLE=6\nHINT_SPLIT=7\nHintBottomOffset=8\n"));
    const SkinDef &s = f.skin;
    EXPECT_EQ(s.OWNERICO, QStringLiteral("冰蓝"));
    EXPECT_TRUE(s.NOBg);
    EXPECT_EQ(s.BG_TOP, 32);
    EXPECT_EQ(s.BG_LEFT, 17);
    // Index 0 is unused. SHOW_WEATHER1 and SHOW_WEATHER4 set to 0 read false, while
    // SHOW_WEATHER6=2 still reads true.
    const bool shown[7] = {true, false, true, true, false, true, true};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(s.SHOW_WEATHER[n], shown[n]) << n;
    EXPECT_EQ(s.W_TOP[0], 5);
    EXPECT_EQ(s.W_LEFT[0], 6);
    EXPECT_EQ(s.W_TOP[5], -3);
    EXPECT_EQ(s.W_LEFT[5], 400);
    EXPECT_EQ(s.W_LEFT[3], 113);  // untouched keys keep their defaults

    const LayoutLabel &city = f.labels[Label::lbcity];
    EXPECT_EQ(city.Top, 1);
    EXPECT_EQ(city.Left, 2);
    EXPECT_EQ(city.Font.Size, 11);
    // clRed becomes 0x0000FF because red is the low byte of a TColor.
    EXPECT_EQ(city.Font.Color, 0x0000FF);
    EXPECT_EQ(city.Font.Name, QStringLiteral("黑体"));
    EXPECT_EQ(city.Tag, 4);
    // Caption is never read from the file, so the fixture's "keep" survives.
    EXPECT_EQ(city.Caption, QStringLiteral("keep"));
    EXPECT_EQ(f.labels[Label::lbwd0].Tag, 3);
    // Only LBWD0_STYLE was given, so LBWD0 keeps its Verdana default name.
    EXPECT_EQ(f.labels[Label::lbwd0].Font.Name, QStringLiteral("Verdana"));
    EXPECT_EQ(f.labels[Label::lbwd5].Font.Color, 0x00FF00);
    EXPECT_EQ(f.labels[Label::lbwd4].Top, 163);

    EXPECT_EQ(s.HintBitmapName, QStringLiteral("tip.png"));
    EXPECT_EQ(s.BgBitmapName, QStringLiteral("back.png"));
    EXPECT_EQ(s.MainFormBitmap, QStringLiteral("frame.png"));
    EXPECT_EQ(s.HINT_X, 1);
    EXPECT_EQ(s.HINT_Y, 2);
    EXPECT_EQ(s.HINT_WIDTH, 3);
    EXPECT_EQ(s.HINT_HEIGHT, 4);
    EXPECT_EQ(s.HINT_NAME, QStringLiteral("Arial"));
    // HINT_COLOR stays the text as written. Label colours, by contrast, are turned into a TColor.
    EXPECT_EQ(s.HINT_COLOR, QStringLiteral("clRed"));
    EXPECT_EQ(s.HINT_SIZE, 5);
    EXPECT_EQ(s.HINT_STYLE, 6);
    EXPECT_EQ(s.HINT_SPLIT, 7);
    EXPECT_EQ(s.HintBottomOffset, 8);
}

// A value that does not fully parse falls back to the key's default. The cases cover plain text, a
// number with a unit, an empty value, "yes" for a flag, and 99999999999, which is beyond int
// range.
TEST(SkinRead, IntegersThatDoNotParseReadAsTheDefault)
{
    SkinFile f(QStringLiteral("BG_TOP=abc\nW1_LEFT=12px\nLBW_SIZE=\nNOBg=yes\nHINT_X=99999999999\n"));
    EXPECT_EQ(f.skin.BG_TOP, 10);
    EXPECT_EQ(f.skin.W_LEFT[1], 35);
    EXPECT_EQ(f.labels[Label::LBW].Font.Size, 9);
    EXPECT_FALSE(f.skin.NOBg);
    EXPECT_EQ(f.skin.HINT_X, 25);
}

// Each text goes through ReadSkin and also straight through SkinColor with clWindowText as the
// fallback, so the two paths must agree.
TEST(SkinRead, LabelColours)
{
    struct Case {
        const char *text;
        TColor expected;
    } cases[] = {
        {"clRed", 0x0000FF},
        {"255", 0x0000FF},           // the same red written as a number
        {"$FF", 0x0000FF},
        {"CLRED", 0x0000FF},         // names ignore letter case
        {"clwindowtext", clWindowText},
        {"clSkyBlue", 0xF0CAA6},
        {"16711680", 0xFF0000},      // 0x00BBGGRR: blue
        {"clRde", clWindowText},     // neither name nor number: the key's default
        {"0x0000FF", clWindowText},  // colour numbers are decimal or "$" only
        {"", clWindowText},
    };
    for (const Case &c : cases) {
        // QLatin1String is enough here because every case text is ASCII.
        SkinFile f(QStringLiteral("LBCITY_COLOR=%1\n").arg(QLatin1String(c.text)));
        EXPECT_EQ(f.labels[Label::lbcity].Font.Color, c.expected) << c.text;
        EXPECT_EQ(SkinColor(QLatin1String(c.text), clWindowText), c.expected) << c.text;
    }
}

// FindSkinFolder picks skins/<name>/ if it holds a skin.ini file, or else skins/<name>/<name>/ if
// that does; the outer folder wins when both do. Folder and file names match regardless of letter
// case, and the result uses the case found on disk ("winter" gives skins/Winter/).
TEST(SkinFolder, OuterFolderInnerFolderOrNone)
{
    QTemporaryDir dir;
    // exe ends in '/', and every found folder is compared as exe plus a relative path that also
    // ends in '/'.
    const QString exe = dir.path() + u'/';
    WriteBytes(exe + QStringLiteral("skins/plain/skin.ini"), "");
    WriteBytes(exe + QStringLiteral("skins/nested/nested/skin.ini"), "");
    WriteBytes(exe + QStringLiteral("skins/both/skin.ini"), "");
    WriteBytes(exe + QStringLiteral("skins/both/both/skin.ini"), "");
    WriteBytes(exe + QStringLiteral("skins/other/other2/skin.ini"), "");
    QDir().mkpath(exe + QStringLiteral("skins/dironly/skin.ini"));  // a folder named skin.ini is no file
    // Skins copied from Windows, where letter case does not matter.
    WriteBytes(exe + QStringLiteral("skins/Winter/Skin.INI"), "");
    WriteBytes(exe + QStringLiteral("skins/packed/PACKED/SKIN.ini"), "");

    struct Case {
        const char *name;
        const char *folder;  // relative to exe, "" = not found
    } cases[] = {
        {"plain", "skins/plain/"},
        {"nested", "skins/nested/nested/"},
        {"both", "skins/both/"},
        {"other", ""},
        {"missing", ""},
        {"dironly", ""},
        {"Winter", "skins/Winter/"},
        {"winter", "skins/Winter/"},
        {"Packed", "skins/packed/PACKED/"},
    };
    for (const Case &c : cases) {
        const auto found = FindSkinFolder(exe, QString::fromLatin1(c.name));
        // An empty expected folder means no folder must be found.
        if (*c.folder)
            EXPECT_EQ(found.value_or(QString()), exe + QLatin1String(c.folder)) << c.name;
        else
            EXPECT_FALSE(found.has_value()) << c.name;
    }
}

}
