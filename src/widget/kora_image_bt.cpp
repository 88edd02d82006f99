/*
 * Only forwards enter and leave to optional callbacks; the picture shown never changes here.
 */
#include "widget/kora_image_bt.h"

#include <QEnterEvent>

TkoraimageBt::TkoraimageBt(QWidget *parent)
    : ImageControl(parent)
{
}

void TkoraimageBt::enterEvent(QEnterEvent *e)
{
    if (OnMouseEnter)
        OnMouseEnter(*e);
}

void TkoraimageBt::leaveEvent(QEvent *e)
{
    if (OnMouseLeave)
        OnMouseLeave(*e);
}
