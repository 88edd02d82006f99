/*
 * Switches among four state pictures on enter, leave, press and release, on top of ImageControl.
 * The plain control's press and release handlers run first, so its callbacks fire before the
 * picture changes.
 */
#include "widget/kora_image.h"

#include <QEnterEvent>
#include <QMouseEvent>

TKoraImage::TKoraImage(QWidget *parent)
    : ImageControl(parent)
{
}

void TKoraImage::SetIsDown(bool v)
{
    isDown_ = v;
    SetPicture(v ? PicDown : PicUp);
}

void TKoraImage::SetIsDisabled(bool v)
{
    isDisabled_ = v;
    // Disabled takes precedence, then the down state, so re-enabling a control that is down shows
    // PicDown again rather than PicHot.
    SetPicture(v ? PicDis : isDown_ ? PicDown : PicUp);
}

void TKoraImage::enterEvent(QEnterEvent *e)
{
    if (!Supported)
        return;
    MouseInside = true;
    if (!isDisabled_)
        SetPicture(isDown_ ? PicDown : PicHot);
    if (OnMouseEnter)
        OnMouseEnter(*e);
    ImageControl::enterEvent(e);
}

void TKoraImage::leaveEvent(QEvent *e)
{
    if (!Supported)
        return;
    MouseInside = false;
    if (!isDisabled_)
        SetPicture(isDown_ ? PicDown : PicUp);
    if (OnMouseLeave)
        OnMouseLeave(*e);
    ImageControl::leaveEvent(e);
}

// Press and release come to the plain control first; the disabled look does not hold
// the pressed picture back.
void TKoraImage::mousePressEvent(QMouseEvent *e)
{
    ImageControl::mousePressEvent(e);
    if (Supported && e->button() == Qt::LeftButton)
        SetPicture(PicDown);
}

void TKoraImage::mouseReleaseEvent(QMouseEvent *e)
{
    ImageControl::mouseReleaseEvent(e);
    // After the release, the stored down state decides first, then whether the pointer is still
    // inside: for example, not down and inside gives PicHot.
    if (Supported && e->button() == Qt::LeftButton)
        SetPicture(isDown_ ? PicDown : MouseInside ? PicHot : PicUp);
}
