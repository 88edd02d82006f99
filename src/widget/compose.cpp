// One composition of the widget picture: background, texts with their shadows, icons.
#include "widget/widget_scene.h"

#include "app/pub_var.h"
#include "platform/process.h"
#include "platform/system_colors.h"
#include "widget/widget_fonts.h"
#include "widget/widget_layout.h"
#include "widget/widget_texts.h"

#include <QPainter>

namespace {

// Texts are left-aligned from their top-left corner, never wrapped, and run past the
// canvas edge (cut off there) rather than being clipped to a box of their own.
void drawLabelText(QPainter &p, int left, int top, const QString &text, const QColor &color)
{
    p.setPen(color);
    const QRectF box(DrawCoordinate(left), DrawCoordinate(top), kMaxCanvasSide, kMaxCanvasSide);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

}

void WidgetScene::ComposeWidget(const QString &statusText)
{
    using namespace pub_var;
    TrimWorkingSet();

    std::array<QSize, 6> iconSizes;
    for (int k = 0; k < 6; ++k)
        iconSizes[k] = IconPicture[k].size();

    QImage canvas(CanvasSize(Skin, BackgroundPicture.size(), iconSizes), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::TextAntialiasing, BANTIALIAS);

        if (!Skin.NOBg)
            p.drawImage(QPoint(DrawCoordinate(Skin.BG_LEFT), DrawCoordinate(Skin.BG_TOP)), BackgroundPicture);

        const int shadowAlpha = AlphaByte(ALPHA_SHADOW);
        const int textAlpha = AlphaByte(ALPHA_TEXT);
        for (int i = 0; i < Label::Count; ++i) {
            const auto id = Label::Id(i);
            if (!LabelShown(Skin, id))
                continue;
            const LayoutLabel &lb = Labels[i];
            const QString text = DrawnText(id, lb.Caption, statusText);
            p.setFont(LabelDrawingFont(lb.Font, lb.Tag, BANTIALIAS));
            QColor color = ResolveColor(lb.Font.Color);
            if (BSHADOW)
                drawLabelText(p, lb.Left + 1, lb.Top + 1, text, QColor(0, 0, 0, shadowAlpha));
            color.setAlpha(textAlpha);
            drawLabelText(p, lb.Left, lb.Top, text, color);
        }

        // Icons come last so they cover any text that runs into them.
        for (int k = 0; k < 6; ++k) {
            const QPoint at(Skin.W_LEFT[k], Skin.W_TOP[k]);
            if (SlotShown(Skin, k))
                p.drawImage(QPoint(DrawCoordinate(at.x()), DrawCoordinate(at.y())), IconPicture[k]);
            imgBounds[k] = IconBounds(Skin, k, IconPicture[k].size());
        }
    }
    // The painter, its fonts and pens are gone here; the canvas becomes the frame.
    CurrentFrame = std::move(canvas);
    TrimWorkingSet();
}
