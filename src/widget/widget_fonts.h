#pragma once
// Fonts of the widget's texts. Skins name Windows families (宋体, Verdana, ...); they
// are mapped once to installed families so a text is drawn with a look-alike rather
// than with whatever the system falls back to, or not at all.
#include "widget/skin.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// Maps 宋体/SimSun/新宋体 to AR PL UMing CN (then WenQuanYi Zen Hei), 黑体/SimHei/微软雅黑
// to WenQuanYi Zen Hei, and MS Sans Serif, Tahoma, Verdana and Arial to DejaVu Sans. Call once after the application object
// exists; calling again does no harm.
void InstallFontSubstitutions();

// The label's font for drawing on an image: family by name, size in points at 96 DPI
// (at most kMaxFontPoints), style bits from tag (1 bold, 2 italic, 4 underline,
// 8 strikeout), smoothed or not. None for a size of 0 or less: that text is not drawn.
std::optional<QFont> LabelDrawingFont(const LabelFont &font, int tag, bool antialias);

// How every label text is drawn: from its top-left corner, on one line, never wrapped
// and never clipped to a box of its own (text past the canvas edge is cut off there).
inline constexpr int kLabelTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// The pixels a label text may touch when drawn with font at topLeft with
// kLabelTextFlags: the line's box (advance width by line height) united with the
// glyphs' ink, which can reach past the advance (italics, wide symbols).
QRect LabelTextBounds(const QFont &font, QPoint topLeft, const QString &text);
