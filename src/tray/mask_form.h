#pragma once
// TfrmMask: the dark overlay of the quick show. A borderless black window over every
// screen at opacity 150 of 255, so the desktop stays visible, darkened, behind the
// widget that stands in front of it. A press of any mouse button or Escape on it asks
// to end the quick show.
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

class TfrmMask : public QWidget {
    Q_OBJECT
public:
    static constexpr int Opacity = 150;

    // Made just before it is shown: the darkened picture of the desktop is taken now,
    // while nothing of the overlay is on the screen yet.
    TfrmMask();

    // True when the window's own opacity darkens what lies below (a compositing
    // manager runs); false when it paints the desktop as it was, darkened.
    bool UsesWindowOpacity() const { return useWindowOpacity_; }

signals:
    // A mouse button or Escape on the overlay, or the window manager asking to close
    // it: the quick show should end.
    void dismissed();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    void FormKeyDown(int key);
    void FormMouseDown();
    void FormClose();

    bool useWindowOpacity_ = true;
    QImage dimmedDesktop_;
};

struct ScreenPicture {
    QRect geometry;   // where the screen lies on the desktop
    QImage picture;   // what it showed, at any scale
};
// The desktop as the overlay shows it without a compositing manager: each screen's
// picture at its place within bounds, black where no screen lies, then black at
// opacity/255 over everything.
QImage DimmedDesktop(const QRect &bounds, const QList<ScreenPicture> &screens, int opacity);
