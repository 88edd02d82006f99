#include "popup/hint_compose.h"

#include "platform/system_colors.h"
#include "popup/hint_layout.h"
#include "widget/widget_fonts.h"
#include "widget/widget_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

QImage ComposeHint(const QImage &background, const QStringList &lines, const SkinDef &skin, bool antialias)
{
    // A size that makes no font draws nothing, and its lines take no room but their
    // HINT_SPLIT.
    const std::optional<QFont> font =
        LabelDrawingFont(LabelFont{skin.HINT_NAME, skin.HINT_SIZE, clBlack}, skin.HINT_STYLE, antialias);
    QColor color = ResolveColor(SkinColor(skin.HINT_COLOR, clBlack));
    color.setAlpha(255);

    const QSize layerSize = HintTextLayerSize(skin, lines.size());
    QImage layer;
    if (!layerSize.isEmpty() && font) {
        layer = QImage(layerSize, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }

    // A line's box holds its glyphs whole (some fonts give a line spacing smaller
    // than ascent + descent). The height counts even where nothing can be drawn:
    // the window still grows to the whole text block.
    qreal lineHeight = 0;
    if (font) {
        const QFontMetricsF metrics(*font);
        lineHeight = std::max(metrics.height(), metrics.lineSpacing());
    }
    qreal y = 0;
    {
        QPainter p;
        if (!layer.isNull()) {
            p.begin(&layer);
            p.setFont(*font);
            p.setPen(color);
            p.setRenderHint(QPainter::TextAntialiasing, antialias);
        }
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString &line : lines) {
            if (p.isActive()) {
                const QRectF box(0, std::round(y), layerSize.width(), lineHeight);
                p.setClipRect(box);
                p.drawText(box, line, option);
            }
            y += lineHeight + skin.HINT_SPLIT;
        }
    }
    const int textHeight = static_cast<int>(std::clamp<qreal>(std::round(y), -kMaxDrawCoordinate, kMaxDrawCoordinate));

    const HintCanvasLayout l = LayoutHintCanvas(background.size(), textHeight, skin);
    QImage canvas(l.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const HintBand &b : l.bands)
            p.drawImage(b.target, background, b.source);
        if (!layer.isNull())
            p.drawImage(l.textAt, layer);
    }
    return canvas;
}
