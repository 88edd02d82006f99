#pragma once
// A plain image control: a child widget that shows one picture at its top-left corner,
// unscaled, and reports presses, releases and clicks. A press also goes on to the
// parent widget afterwards, so the form under the control still sees it (the widget
// is dragged and its pop-up cancelled by a press on an icon as on any other pixel).
#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

class ImageControl : public QWidget {
public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The picture shown now; setting it repaints the control.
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
