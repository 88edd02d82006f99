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

// The shadow is the text's black copy this far right and down.
const QPoint kShadowOffset(1, 1);

void drawLabelText(QPainter &p, QPoint at, const QString &text, const QColor &color)
{
    p.setPen(color);
    p.drawText(QRect(at, QSize(kMaxCanvasSide, kMaxCanvasSide)), kLabelTextFlags, text);
}

}

QRect DrawnLabelBounds(const DrawnLabel &label, bool shadow)
{
    const QRect text = LabelTextBounds(label.font, label.at, label.text);
    return shadow ? text | text.translated(kShadowOffset) : text;
}

std::vector<DrawnLabel> WidgetScene::DrawnLabels(const QString &statusText) const
{
    using namespace pub_var;
    std::vector<DrawnLabel> drawn;
    for (int i = 0; i < Label::Count; ++i) {
        const auto id = Label::Id(i);
        if (!LabelShown(Skin, id))
            continue;
        const LayoutLabel &lb = Labels[i];
        // A size that makes no font draws nothing and takes no room.
        const std::optional<QFont> font = LabelDrawingFont(lb.Font, lb.Tag, BANTIALIAS);
        if (!font)
            continue;
        drawn.push_back({id, DrawnText(id, lb.Caption, statusText), *font,
                         QPoint(DrawCoordinate(lb.Left), DrawCoordinate(lb.Top))});
    }
    return drawn;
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
        for (const DrawnLabel &label : DrawnLabels(statusText)) {
            p.setFont(label.font);
            if (BSHADOW)
                drawLabelText(p, label.at + kShadowOffset, label.text, QColor(0, 0, 0, shadowAlpha));
            QColor color = ResolveColor(Labels[label.id].Font.Color);
            color.setAlpha(textAlpha);
            drawLabelText(p, label.at, label.text, color);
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
