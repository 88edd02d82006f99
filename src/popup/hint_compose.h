#pragma once
// The detail pop-up's picture: the lines drawn over the skin's hint picture.
#include "widget/skin.h"

#include <QImage>
#include <QStringList>

// One line after the other from the top of the text area, each in a box HINT_WIDTH
// wide and one line high (a longer line wraps and the rest is cut off), HINT_SPLIT
// pixels apart; the text block is 50 pixels a line at most, so lines of a font
// taller than that lose their bottoms. The picture's size and bands follow
// LayoutHintCanvas. Font HINT_NAME / HINT_SIZE points / HINT_STYLE bits, colour
// HINT_COLOR (opaque), smoothed only when antialias is set.
QImage ComposeHint(const QImage &background, const QStringList &lines, const SkinDef &skin, bool antialias);
