#include "widget/bg_form.h"

#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/process.h"
#include "platform/window_level.h"
#include "widget/picture.h"
#include "widget/present.h"
#include "widget/widget_fonts.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

using namespace pub_var;

namespace {

// The frame as designed, before a picture gives it its size.
constexpr QSize kDesignedSize{277, 299};

}

QImage ComposeFramePicture(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (const auto font = LabelDrawingFont({QStringLiteral("Arial"), 7, clBlack}, 1, true))
        p.setFont(*font);
    p.setPen(QColor(0, 0, 0, 180));
    p.drawText(QRect(QPoint(22, 40), image.size()), kLabelTextFlags, QStringLiteral("Nubelo"));
    return image;
}

TfrmBg::TfrmBg()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("frmBg"));
    setWindowTitle(QStringLiteral("桌面Nubelo设置"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kDesignedSize);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            emit applicationDeactivated();
    });
    FormCreate();
}

void TfrmBg::FormCreate()
{
    TrimWorkingSet();
    loadFramePicture();
    TrimWorkingSet();
    // Sized now, not only at the first showing, so that placing the frame in the
    // middle of the desktop centres what will be seen.
    resize(shownSize());
}

// Only the file name comes from the skin; the picture lives in res/. Its name is taken
// once, at creation: a later skin change keeps the frame of the skin the program
// started with. The file is decoded when the frame is first shown, so start-up only
// reads its size.
void TfrmBg::loadFramePicture()
{
    FramePicture = QImage();
    framePath_.clear();
    const QString path = ExeDir + QStringLiteral("res/") + Skin.MainFormBitmap;
    if (!QFileInfo(path).isFile()) {
        ShowMsg(QStringLiteral("Can not found pic: ") + Skin.MainFormBitmap, QStringLiteral("hint"));
        return;
    }
    framePath_ = path;
    frameSize_ = PictureSize(path);
}

void TfrmBg::decodeFramePicture()
{
    if (framePath_.isEmpty())
        return;
    FramePicture = DecodePicture(framePath_);
    framePath_.clear();
    frameSize_ = FramePicture.size();
}

void TfrmBg::SetDialog(QWidget *dialog)
{
    dialog_ = dialog;
    resize(shownSize());
}

QSize TfrmBg::shownSize() const
{
    return frameSize_.isValid() && !frameSize_.isEmpty() ? frameSize_ : fallbackSize();
}

QImage TfrmBg::shownPicture() const
{
    return FramePicture.isNull() ? fallbackPicture() : FramePicture;
}

// Without its picture the frame is a plain panel just large enough to carry the
// dialog at its offset, so it can still be seen, dragged and closed.
QSize TfrmBg::fallbackSize() const
{
    if (!dialog_)
        return kDesignedSize;
    return {DialogOffset.x() * 2 + dialog_->width(), DialogOffset.y() + dialog_->height() + DialogOffset.x()};
}

QImage TfrmBg::fallbackPicture() const
{
    QImage image(fallbackSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 70, 90));
    p.setBrush(QColor(236, 240, 246));
    p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    return image;
}

void TfrmBg::FormShow()
{
    decodeFramePicture();
    pushed_ = ComposeFramePicture(shownPicture());
    setFixedSize(pushed_.size());
    ApplyImageShape(this, pushed_);
    update();
}

void TfrmBg::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TfrmBg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintFrame(p, pushed_, 255);
}

void TfrmBg::placeDialog()
{
    if (dialog_)
        dialog_->move(DialogPosition());
}

void TfrmBg::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    placeDialog();
}

// Any button drags: the frame follows the pointer until that button is released.
void TfrmBg::mousePressEvent(QMouseEvent *e)
{
    if (dragButton_ != Qt::NoButton)
        return;
    dragButton_ = e->button();
    dragStartGlobal_ = e->globalPosition().toPoint();
    dragStartPos_ = pos();
}

void TfrmBg::mouseMoveEvent(QMouseEvent *e)
{
    if (dragButton_ == Qt::NoButton)
        return;
    move(dragStartPos_ + e->globalPosition().toPoint() - dragStartGlobal_);
}

void TfrmBg::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == dragButton_)
        dragButton_ = Qt::NoButton;
}

void TfrmBg::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (dialog_)
        dialog_->hide();
    hide();
}

void TfrmBg::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
    QWidget::changeEvent(e);
}
