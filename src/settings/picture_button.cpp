/*
 * Draws its picture unscaled at the top-left corner and turns mouse presses and releases into the
 * three callbacks, each of them optional.
 */
#include "settings/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureButton::SetPicture(const QImage &picture)
{
    picture_ = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void PictureButton::mousePressEvent(QMouseEvent *e)
{
    pressed_ = true;
    if (OnMouseDown)
        OnMouseDown(*e);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *e)
{
    // A press elsewhere that is released here is no click; OnMouseUp runs before OnClick.
    const bool click = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (OnMouseUp)
        OnMouseUp(*e);
    if (click && OnClick)
        OnClick();
}
