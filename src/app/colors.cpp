/*
 * Converts between colour texts and TColor values using one table of names, with numbers as the
 * fallback. Both directions scan the same table, so a named colour round-trips. A value without a
 * name is written as "$" plus eight upper-case hex digits.
 */
#include "app/colors.h"

#include "platform/ini_file.h"

namespace {

struct NamedColor {
    const char *name;
    uint32_t value;
};

// System colours are 0xFF000000 plus the index, so clBtnFace is sys(15) = 0xFF00000F, which
// IsSystemColor and SystemColorIndex recognise.
constexpr uint32_t sys(int index) { return 0xFF000000u + static_cast<uint32_t>(index); }

// The fixed colours, the two special ones and the system colours (by their Windows
// COLOR_* index).
const NamedColor kColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    {"clScrollBar", sys(0)}, {"clBackground", sys(1)}, {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)}, {"clMenu", sys(4)}, {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)}, {"clMenuText", sys(7)}, {"clWindowText", sys(8)},
    {"clCaptionText", sys(9)}, {"clActiveBorder", sys(10)}, {"clInactiveBorder", sys(11)},
    {"clAppWorkSpace", sys(12)}, {"clHighlight", sys(13)}, {"clHighlightText", sys(14)},
    {"clBtnFace", sys(15)}, {"clBtnShadow", sys(16)}, {"clGrayText", sys(17)},
    {"clBtnText", sys(18)}, {"clInactiveCaptionText", sys(19)}, {"clBtnHighlight", sys(20)},
    {"cl3DDkShadow", sys(21)}, {"cl3DLight", sys(22)}, {"clInfoText", sys(23)},
    {"clInfoBk", sys(24)}, {"clHotLight", sys(26)}, {"clGradientActiveCaption", sys(27)},
    {"clGradientInactiveCaption", sys(28)}, {"clMenuHighlight", sys(29)}, {"clMenuBar", sys(30)},
};

}

bool StringToColor(const QString &text, TColor *color)
{
    const QString t = text.trimmed();
    for (const NamedColor &c : kColors) {
        // Names match case-insensitively after trimming, so " CLRED" yields clRed.
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            *color = static_cast<TColor>(c.value);
            return true;
        }
    }
    // Numbers: decimal or "$" hexadecimal, the forms colour texts are written in.
    if (t.startsWith(u"0x", Qt::CaseInsensitive))
        return false;
    int v = 0;
    if (!ParseProfileInteger(t, &v))
        return false;
    *color = v;
    return true;
}

QString ColorToString(TColor color)
{
    // Scanning in table order returns the first name whose value matches.
    for (const NamedColor &c : kColors)
        if (static_cast<TColor>(c.value) == color)
            return QString::fromLatin1(c.name);
    // Casting to unsigned prints negative values as eight hex digits: 0x123456 gives "$00123456"
    // and sys(25) gives "$FF000019".
    return QStringLiteral("$%1").arg(static_cast<uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}
