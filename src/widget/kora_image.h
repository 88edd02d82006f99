#pragma once
// TKoraImage: an image control with four state pictures that follows the mouse.
//
//   mouse outside, not down     PicUp
//   mouse inside                PicHot
//   button held                 PicDown
//   IsDown                      PicDown (but PicDis while disabled)
//   IsDisabled                  PicDis until the next press, release or change of
//                               IsDown / IsDisabled
//
// With Supported false the control ignores the mouse entirely: no picture change and
// no OnMouseEnter / OnMouseLeave; the plain control's OnMouseDown, OnMouseUp and
// OnClick still come. Assigning a picture property only stores the copy; the picture
// shown changes at the next state change.
#include "widget/image_control.h"

#include <functional>

class QEvent;

using TOnMouseEvent = std::function<void(QEvent &)>;

class TKoraImage : public ImageControl {
public:
    explicit TKoraImage(QWidget *parent = nullptr);

    QImage PicDown;
    QImage PicDis;
    QImage PicUp;
    QImage PicHot;

    bool IsDown() const { return isDown_; }
    // Stores v and shows PicDown (v) or PicUp.
    virtual void SetIsDown(bool v);
    bool IsDisabled() const { return isDisabled_; }
    // Stores v and shows PicDis (v), else PicDown when down, else PicUp.
    virtual void SetIsDisabled(bool v);

    TOnMouseEvent OnMouseEnter;
    TOnMouseEvent OnMouseLeave;

    bool Supported = true;

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool MouseInside = false;
    bool isDown_ = false;
    bool isDisabled_ = false;
};
