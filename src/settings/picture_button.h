#pragma once
// The dialog's picture controls (toolbar background and buttons): a child widget that
// shows one picture at its top-left corner, unscaled, and reports presses, releases
// and clicks. The owner swaps the pictures itself.
//
// Interim: the program's own picture button TkoraimageBt offers the same members;
// once it is part of the build this header becomes "using PictureButton = TkoraimageBt;".
#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

class PictureButton : public QWidget {
public:
    explicit PictureButton(QWidget *parent = nullptr);

    const QImage &Picture() const { return picture_; }
    void SetPicture(const QImage &picture);

    std::function<void(QMouseEvent &)> OnMouseDown;
    std::function<void(QMouseEvent &)> OnMouseUp;
    // A release over the control after a press on it.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QImage picture_;
    bool pressed_ = false;
};
