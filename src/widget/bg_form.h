#pragma once
// TfrmBg: the settings dialog's frame. A borderless per-pixel-alpha window that shows
// one picture (res/ + the start-up skin's MainFormBitmap) behind and around the
// dialog. The dialog rides on it at a fixed offset: dragging the frame with any mouse
// button by any visible pixel moves both, and closing the frame hides both; neither
// is ever destroyed before the program ends.
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class TfrmBg : public QWidget {
    Q_OBJECT
public:
    TfrmBg();

    // The dialog's top-left corner relative to the frame's.
    static constexpr QPoint DialogOffset{32, 91};
    // Where the dialog belongs now.
    QPoint DialogPosition() const { return pos() + DialogOffset; }
    // The dialog that follows the frame and hides with it.
    void SetDialog(QWidget *dialog);

    // The decoded picture (read once, at the first showing); null when it could not be
    // read.
    QImage FramePicture;
    // What the window shows since its last showing.
    const QImage &PushedImage() const { return pushed_; }

signals:
    // The frame became the active window.
    void activated();
    // The application lost the focus to another program.
    void applicationDeactivated();

protected:
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void loadFramePicture();
    void placeDialog();
    QSize fallbackSize() const;
    QImage fallbackPicture() const;
    QImage shownPicture() const;
    QSize shownSize() const;
    void decodeFramePicture();

    QPointer<QWidget> dialog_;
    QString framePath_;  // still to be decoded
    QSize frameSize_;
    QImage pushed_;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragStartGlobal_;
    QPoint dragStartPos_;
};

// The picture the frame shows: a copy of picture with "Nubelo" written at (22, 40) in
// Arial 7 pt bold, black at alpha 180, smoothed.
QImage ComposeFramePicture(const QImage &picture);
