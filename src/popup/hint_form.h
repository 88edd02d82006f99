#pragma once
// TfmHint: the detail pop-up. A small topmost window that shows the lines of
// pub_var::HintLines over the skin's hint picture, per-pixel translucent, at the
// mouse. It never takes the keyboard focus from the application the user works in,
// and the pointer passes through its transparent pixels, so the pointer resting
// under its top-left corner stays on the icon that opened it.
//
// Composing (WM_HINTREFRESH) and showing are separate: the widget posts the message,
// then moves the window to the mouse and shows it. It closes on a press on it, when
// it or the application loses activation, and when Timer1 fires: every 20 seconds
// from the first showing, whether shown since or not.
#include <QImage>
#include <QTimer>
#include <QWidget>

class TfmHint : public QWidget {
    Q_OBJECT
public:
    TfmHint();

    // Reloads the hint picture of the current skin and empties the composed picture
    // until the next composition. A missing file is reported once and a transparent
    // 10 x 12 stand-in is used.
    void LoadHintPicture();
    // Composes the picture from HintLines and sizes the window to it; does not show.
    void ComposeHint();

    const QImage &HintPicture() const { return background_; }
    const QImage &ComposedPicture() const { return composed_; }

    QTimer Timer1;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void FormDeactivate();
    void lbHintMouseDown();
    void ApplicationEvents1Deactivate();
    void Timer1Timer();

    QImage background_;
    QImage composed_;
};
