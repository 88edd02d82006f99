#pragma once
// Where the pieces of the detail pop-up go: the skin's hint picture, stretched in its
// text band when the text is taller than the band, and the text block over it.
// Pure arithmetic on the skin values, so it is tested without fonts or pictures.
#include "widget/skin.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// One piece of the hint picture: the source rows drawn into the target rectangle.
struct HintBand {
    QRect source;
    QRect target;
};

struct HintCanvasLayout {
    QSize size;                   // the composed picture, 1..kMaxCanvasSide each way
    bool stretched = false;       // the text is taller than HINT_HEIGHT
    std::vector<HintBand> bands;  // drawn in order; empty pieces are left out
    QPoint textAt;                // where the text block's top-left goes
};

// The canvas for a text block textHeight pixels tall over a picture of size
// background. Width: the larger of the picture's and HINT_X + HINT_WIDTH. When the
// text fits (textHeight <= HINT_HEIGHT) the picture is drawn whole at its own height.
// Otherwise the height is picture - HINT_HEIGHT + textHeight + HintBottomOffset
// + 2 * HINT_Y and the picture goes in three full-width bands: rows 0..HINT_Y as they
// are, the text band HINT_Y..HINT_Y + HINT_HEIGHT stretched to textHeight +
// HintBottomOffset, and the rest as it is below that; the last 2 * HINT_Y rows stay
// transparent. Either way the picture is at least HINT_Y + textHeight tall, so a
// missing or too small picture never cuts the text off.
HintCanvasLayout LayoutHintCanvas(QSize background, int textHeight, const SkinDef &skin);

// The text block's layer: HINT_WIDTH wide and 50 pixels per line, each side held to
// 0..kMaxCanvasSide (0: nothing to draw on).
QSize HintTextLayerSize(const SkinDef &skin, qsizetype lineCount);
