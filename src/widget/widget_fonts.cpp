/*
 * Maps the Windows families that skins ask for onto installed look-alikes, builds a label's
 * drawing font from its skin size and style bits, and measures the pixels a text drawn with that
 * font may touch. The pixel size comes from FontPixelSize. LabelTextBounds measures with the same
 * kLabelTextFlags and canvas cap that the drawing uses.
 */
#include "widget/widget_fonts.h"

#include "widget/widget_layout.h"

#include <QFontMetrics>
#include <QStringList>

void InstallFontSubstitutions()
{
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")};
    for (const char16_t *name : {u"宋体", u"SimSun", u"新宋体", u"NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf16(name), song);
    // Skins made on Windows also ask for its gothic (黑体) faces.
    const QStringList hei{QStringLiteral("WenQuanYi Zen Hei")};
    for (const char16_t *name : {u"黑体", u"SimHei", u"微软雅黑", u"Microsoft YaHei"})
        QFont::insertSubstitutions(QString::fromUtf16(name), hei);
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei")};
    // The Latin family names are plain ASCII, so fromLatin1 yields them unchanged.
    for (const char *name : {"MS Sans Serif", "Tahoma", "Verdana", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(name), sans);
}

std::optional<QFont> LabelDrawingFont(const LabelFont &font, int tag, bool antialias)
{
    // Worked example: 12 points gives lround(16.0) = 16 pixels, and 9 points gives 12 pixels.
    const int pixels = FontPixelSize(font.Size);
    if (pixels <= 0)
        return std::nullopt;
    QFont f(font.Name);
    f.setPixelSize(pixels);
    // Each tag bit is tested on its own, so tag 5 gives bold and underlined text; bits above 8
    // have no effect.
    f.setBold(tag & 1);
    f.setItalic(tag & 2);
    f.setUnderline(tag & 4);
    f.setStrikeOut(tag & 8);
    // The style strategy is only a hint to Qt's font matching, so a font may still be drawn
    // otherwise.
    f.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    return f;
}

QRect LabelTextBounds(const QFont &font, QPoint topLeft, const QString &text)
{
    const QFontMetrics fm(font);
    // The layout box spans the whole canvas side each way, so a one-line text on the canvas is
    // measured without being cut by the box.
    const QRect line = fm.boundingRect(QRect(topLeft, QSize(kMaxCanvasSide, kMaxCanvasSide)), kLabelTextFlags, text);
    if (text.isEmpty())
        return line;
    // tightBoundingRect is relative to the baseline at x 0.
    const QRect ink = fm.tightBoundingRect(text).translated(topLeft.x(), topLeft.y() + fm.ascent());
    // The union adds ink that starts left of topLeft or overhangs the advance. An empty text
    // returns the line box alone.
    return line | ink;
}
