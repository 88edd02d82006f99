#pragma once
// TkoraimageBt: an image control that only reports the mouse entering and leaving it;
// its owner swaps the picture itself.
#include "widget/kora_image.h"

class TkoraimageBt : public ImageControl {
public:
    explicit TkoraimageBt(QWidget *parent = nullptr);

    TOnMouseEvent OnMouseEnter;
    TOnMouseEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
};
