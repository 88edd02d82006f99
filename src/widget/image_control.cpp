/*
 * Paints the stored picture unscaled and turns a press followed by a release into a click, leaving
 * each mouse event unconsumed so the parent widget handles it too.
 */
#include "widget/image_control.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageControl::SetPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent *e)
{
    pressed_ = true;
    if (OnMouseDown)
        OnMouseDown(*e);
    // Not consumed: the parent's press handler runs next.
    e->ignore();
}

void ImageControl::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs a press on this control and a release inside its rect; a drag that ends
    // outside the control gives no OnClick.
    const bool click = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (OnMouseUp)
        OnMouseUp(*e);
    if (click && OnClick)
        OnClick();
    e->ignore();
}
