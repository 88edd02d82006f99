#pragma once
// A skin: a folder under skins/ holding skin.ini (one section SKIN) and the pictures
// it names. This part reads skin.ini into plain values; loading the pictures is the
// widget scene's job (widget/widget_scene.h).
#include "app/colors.h"

#include <QString>

#include <array>
#include <optional>

class IniFile;

// Font of a label as the skin gives it. Size is in points (96 DPI), Color a TColor
// kept unresolved so system colours follow the desktop when drawn.
struct LabelFont {
    QString Name;
    int Size = 9;
    TColor Color = clWindowText;
};

// One of the widget's fifteen texts: where it is drawn, with which font and style
// (Tag holds the style bits: 1 bold, 2 italic, 4 underline, 8 strikeout) and, at run
// time, what it says.
struct LayoutLabel {
    int Left = 0;
    int Top = 0;
    LabelFont Font;
    int Tag = 0;
    QString Caption;
};

// The fifteen labels in the order skin.ini lists them, which is also the order the
// widget draws them.
namespace Label {
enum Id : int {
    lbcity, LBW, LBWPM, LBF,
    lbcpt1, lbcpt2, lbcpt3, lbcpt4, lbcpt5,
    lbwd0, lbwd1, lbwd2, lbwd3, lbwd4, lbwd5,
    Count
};
}

using LayoutLabels = std::array<LayoutLabel, Label::Count>;

// The skin's general, picture and pop-up values. Defaults are those of a skin.ini
// without any key.
struct SkinDef {
    QString SkinFolder;  // folder the skin's files come from, with a trailing "/"

    QString OWNERICO = QStringLiteral("icons1");
    bool NOBg = false;
    int BG_TOP = 10;
    int BG_LEFT = 10;
    // SHOW_WEATHER[n] is the key SHOW_WEATHERn; key n shows forecast slot n - 1.
    // SHOW_WEATHER1 is read but slot 0 is always drawn; [0] is unused.
    std::array<bool, 7> SHOW_WEATHER{true, true, true, true, true, true, true};
    // W_TOP[k], W_LEFT[k]: the keys Wk_TOP, Wk_LEFT, top-left of icon slot k.
    std::array<int, 6> W_TOP{0, 136, 136, 136, 136, 136};
    std::array<int, 6> W_LEFT{0, 35, 74, 113, 152, 191};

    QString HintBitmapName = QStringLiteral("hint.png");
    QString BgBitmapName = QStringLiteral("bg.png");
    QString MainFormBitmap = QStringLiteral("main.png");
    int HINT_X = 25;
    int HINT_Y = 23;
    int HINT_WIDTH = 87;
    int HINT_HEIGHT = 50;
    QString HINT_NAME = QStringLiteral("宋体");
    QString HINT_COLOR = QStringLiteral("clBlack");  // converted by the pop-up when drawn
    int HINT_SIZE = 12;
    int HINT_STYLE = 0;
    int HINT_SPLIT = 2;
    int HintBottomOffset = 0;
};

// The key prefix of each label (LBCITY, LBW, ..., LBWD5).
QString LabelKeyPrefix(Label::Id id);

// The labels' layout when skin.ini says nothing about them; captions empty.
LayoutLabels DefaultLayoutLabels();

// skins/<skinName>/ under exeDir (trailing "/"), or the inner folder
// skins/<skinName>/<skinName>/ when only that one holds a skin.ini (a skin unpacked
// into a folder of its own name). Empty when neither holds skin.ini. Folder names and
// skin.ini are found without regard to letter case (FindPathIgnoringCase), and the
// result names the folders as they are on disk.
std::optional<QString> FindSkinFolder(const QString &exeDir, const QString &skinName);

// A colour text of skin.ini: a colour name (any letter case) or a number in the
// 0x00BBGGRR order, decimal or "$" hexadecimal. Anything else yields def.
TColor SkinColor(const QString &text, TColor def);

// Reads every key of section SKIN, each with its default when missing or not a
// number, in the order: general keys, the label groups (TOP, LEFT, SIZE, COLOR, NAME,
// STYLE each), the picture and pop-up keys. The labels get their whole layout;
// their captions stay as they are. skin.SkinFolder is left alone.
void ReadSkin(const IniFile &ini, SkinDef &skin, LayoutLabels &labels);
