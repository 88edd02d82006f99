#pragma once
// The temperature icon's arithmetic: a 16 x 16 icon with a text centred on it and
// moved by two offsets, in a font given by the settings.
#include "app/colors.h"

#include <QPoint>
#include <QString>

// The grid the text is laid out on; larger icons are the same picture scaled.
inline constexpr int TextIconGrid = 16;

// Top-left of a text of the given size on the grid: (15 - width) / 2 + xOffset and
// (15 - height) / 2 + yOffset, dividing toward zero, so zero offsets centre it.
QPoint TextIconOrigin(int textWidth, int textHeight, int xOffset, int yOffset);

struct TextIconFont {
    QString family;
    int pixelSize = 11;   // on the 16 x 16 grid
    bool bold = false;
    TColor color = clBlack;
};

// The font of the temperature icon from the settings: family, colour as a name or a
// number (black when neither), size in points at 96 DPI (0 or less: no text is
// drawn), bold for style 1 only.
TextIconFont TemperatureIconFont(const QString &name, const QString &colorText, int points, int style);
