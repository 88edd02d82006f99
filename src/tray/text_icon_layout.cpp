/*
 * Works out where the temperature text sits on the 16-pixel icon, and turns the settings into its
 * font.
 */
#include "tray/text_icon_layout.h"

#include "widget/widget_layout.h"

QPoint TextIconOrigin(int textWidth, int textHeight, int xOffset, int yOffset)
{
    // Width 10 with offset -1: (15 - 10) / 2 - 1 = 1.
    return {(15 - textWidth) / 2 + xOffset, (15 - textHeight) / 2 + yOffset};
}

TextIconFont TemperatureIconFont(const QString &name, const QString &colorText, int points, int style)
{
    TextIconFont f;
    f.family = name;
    f.pixelSize = FontPixelSize(points);
    f.bold = style == 1;
    if (!StringToColor(colorText, &f.color))
        f.color = clBlack;
    return f;
}
