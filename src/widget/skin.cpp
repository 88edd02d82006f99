/*
 * Reads a skin's SKIN section into a SkinDef and the label layout, falling back to built-in
 * defaults one key at a time. kLabelDefaults supplies each label's key prefix, position, size and
 * font. DefaultLayoutLabels turns that table into the fallback layout that ReadSkin uses for every
 * missing label key. FindSkinFolder locates the folder that holds skin.ini.
 */
#include "widget/skin.h"

#include "platform/file_lookup.h"
#include "platform/ini_file.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("SKIN");

// One row of built-in label values; prefix also starts every INI key of that label, such as prefix
// + "_TOP".
struct LabelDefault {
    const char *prefix;
    int top;
    int left;
    int size;
    const char16_t *name;
};

// Index = Label::Id.
constexpr LabelDefault kLabelDefaults[Label::Count] = {
    {"LBCITY", 104, 34, 9, u"宋体"},
    {"LBW", 40, 113, 9, u"宋体"},
    {"LBWPM", 55, 113, 9, u"宋体"},
    {"LBF", 69, 113, 9, u"宋体"},
    {"LBCPT1", 122, 34, 9, u"宋体"},
    {"LBCPT2", 122, 73, 9, u"宋体"},
    {"LBCPT3", 122, 112, 9, u"宋体"},
    {"LBCPT4", 122, 151, 9, u"宋体"},
    {"LBCPT5", 122, 190, 9, u"宋体"},
    {"LBWD0", 36, 161, 15, u"Verdana"},
    {"LBWD1", 163, 35, 9, u"宋体"},
    {"LBWD2", 163, 73, 9, u"宋体"},
    {"LBWD3", 163, 112, 9, u"宋体"},
    {"LBWD4", 163, 151, 9, u"宋体"},
    {"LBWD5", 163, 190, 9, u"宋体"},
};

// The text default for every _COLOR key; SkinColor parses it like a value read from the file, with
// the label's own default colour as the fallback.
const QString kDefaultLabelColor = QStringLiteral("clWindowText");

}

QString LabelKeyPrefix(Label::Id id)
{
    // id must lie in 0..Label::Count-1, because the table is indexed without a check.
    return QString::fromLatin1(kLabelDefaults[id].prefix);
}

LayoutLabels DefaultLayoutLabels()
{
    LayoutLabels labels;
    for (int i = 0; i < Label::Count; ++i) {
        const LabelDefault &d = kLabelDefaults[i];
        labels[i].Left = d.left;
        labels[i].Top = d.top;
        labels[i].Font = {QString::fromUtf16(d.name), d.size, clWindowText};
        labels[i].Tag = 0;
    }
    return labels;
}

std::optional<QString> FindSkinFolder(const QString &exeDir, const QString &skinName)
{
    auto holdsSkinIni = [](const QString &folder) {
        return QFileInfo(FindPathIgnoringCase(folder, QStringLiteral("skin.ini"))).isFile();
    };
    // Two layouts are accepted, skins/<name>/skin.ini or one level deeper at
    // skins/<name>/<name>/skin.ini, with case ignored in each lookup.
    const QString folder = FindPathIgnoringCase(exeDir, QStringLiteral("skins/") + skinName) + u'/';
    if (holdsSkinIni(folder))
        return folder;
    const QString inner = FindPathIgnoringCase(folder, skinName) + u'/';
    if (holdsSkinIni(inner))
        return inner;
    // When neither place holds skin.ini the result is nullopt, even if the folder itself exists.
    return std::nullopt;
}

TColor SkinColor(const QString &text, TColor def)
{
    // A text that is neither a colour name nor a number (a typo such as "clRde") keeps
    // the key's default and is not reported: the rest of the skin is still good, and a
    // message box at every skin change would only nag about one label's colour.
    TColor c = def;
    return StringToColor(text, &c) ? c : def;
}

void ReadSkin(const IniFile &ini, SkinDef &skin, LayoutLabels &labels)
{
    // A default-constructed SkinDef supplies the fallback for every skin key, so an empty section
    // yields exactly the defaults.
    const SkinDef d;
    auto str = [&](const char *key, const QString &def) { return ini.ReadString(kSection, QLatin1String(key), def); };
    auto num = [&](const QString &key, int def) { return ini.ReadInteger(kSection, key, def); };
    auto flag = [&](const QString &key, bool def) { return ini.ReadBool(kSection, key, def); };

    skin.OWNERICO = str("OWNERICO", d.OWNERICO);
    skin.NOBg = flag(QStringLiteral("NOBg"), d.NOBg);
    skin.BG_TOP = num(QStringLiteral("BG_TOP"), d.BG_TOP);
    skin.BG_LEFT = num(QStringLiteral("BG_LEFT"), d.BG_LEFT);
    // SHOW_WEATHER is indexed 1..6 while W_TOP and W_LEFT use 0..5, giving the keys
    // SHOW_WEATHER1..6 and W0_TOP..W5_TOP.
    for (int n = 1; n <= 6; ++n)
        skin.SHOW_WEATHER[n] = flag(QStringLiteral("SHOW_WEATHER%1").arg(n), d.SHOW_WEATHER[n]);
    for (int k = 0; k < 6; ++k) {
        skin.W_TOP[k] = num(QStringLiteral("W%1_TOP").arg(k), d.W_TOP[k]);
        skin.W_LEFT[k] = num(QStringLiteral("W%1_LEFT").arg(k), d.W_LEFT[k]);
    }

    const LayoutLabels defaults = DefaultLayoutLabels();
    // The loop follows Label::Id, so labels[i], defaults[i] and kLabelDefaults[i] are always the
    // same label.
    for (int i = 0; i < Label::Count; ++i) {
        const QString p = LabelKeyPrefix(Label::Id(i));
        const LayoutLabel &def = defaults[i];
        LayoutLabel &lb = labels[i];
        lb.Top = num(p + QStringLiteral("_TOP"), def.Top);
        lb.Left = num(p + QStringLiteral("_LEFT"), def.Left);
        lb.Font.Size = num(p + QStringLiteral("_SIZE"), def.Font.Size);
        // For example, a missing LBW_COLOR reads as "clWindowText" and goes through SkinColor,
        // with the LBW default colour as the fallback.
        lb.Font.Color = SkinColor(ini.ReadString(kSection, p + QStringLiteral("_COLOR"), kDefaultLabelColor),
                                  def.Font.Color);
        lb.Font.Name = ini.ReadString(kSection, p + QStringLiteral("_NAME"), def.Font.Name);
        lb.Tag = num(p + QStringLiteral("_STYLE"), def.Tag);
    }

    skin.HintBitmapName = str("HintBitmapName", d.HintBitmapName);
    skin.BgBitmapName = str("BgBitmapName", d.BgBitmapName);
    skin.MainFormBitmap = str("MainFormBitmap", d.MainFormBitmap);
    skin.HINT_X = num(QStringLiteral("HINT_X"), d.HINT_X);
    skin.HINT_Y = num(QStringLiteral("HINT_Y"), d.HINT_Y);
    skin.HINT_WIDTH = num(QStringLiteral("HINT_WIDTH"), d.HINT_WIDTH);
    skin.HINT_HEIGHT = num(QStringLiteral("HINT_HEIGHT"), d.HINT_HEIGHT);
    skin.HINT_NAME = str("HINT_NAME", d.HINT_NAME);
    // HINT_COLOR stays text here, whereas the label colours are parsed as they are read.
    skin.HINT_COLOR = str("HINT_COLOR", d.HINT_COLOR);
    skin.HINT_SIZE = num(QStringLiteral("HINT_SIZE"), d.HINT_SIZE);
    skin.HINT_STYLE = num(QStringLiteral("HINT_STYLE"), d.HINT_STYLE);
    skin.HINT_SPLIT = num(QStringLiteral("HINT_SPLIT"), d.HINT_SPLIT);
    skin.HintBottomOffset = num(QStringLiteral("HintBottomOffset"), d.HintBottomOffset);
}
