#pragma once
// Turning the program's colours into red, green and blue: system colours follow the
// desktop's current palette.
#include "app/colors.h"

#include <QColor>

// The colour as drawn now (system colours resolved through the palette).
QColor ResolveColor(TColor color);

// One channel of the resolved colour: 1 red, 2 green, 3 blue; any other channel 255.
int ColorChannel(TColor color, int channel);
