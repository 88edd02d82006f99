#include "tray/mask_form.h"

#include "app/pub_var.h"
#include "platform/compositing.h"
#include "platform/window_level.h"
#include "tray/mask_bounds.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

QImage DimmedDesktop(const QRect &bounds, const QList<ScreenPicture> &screens, int opacity)
{
    QImage out(bounds.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ScreenPicture &s : screens)
        if (!s.picture.isNull())
            p.drawImage(s.geometry.translated(-bounds.topLeft()), s.picture);
    p.fillRect(out.rect(), QColor(0, 0, 0, opacity));
    return out;
}

TfrmMask::TfrmMask() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("TfrmMask"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FormCreate();
}

void TfrmMask::FormCreate()
{
    QList<QRect> geometries;
    QList<ScreenPicture> pictures;
    useWindowOpacity_ = DesktopComposites();
    for (QScreen *screen : QGuiApplication::screens()) {
        geometries << screen->geometry();
        // Without a compositing manager the window's opacity does nothing: the
        // desktop is photographed now, before the overlay covers it, and painted
        // darkened instead.
        if (!useWindowOpacity_)
            pictures << ScreenPicture{screen->geometry(), screen->grabWindow(0).toImage()};
    }
    const QRect bounds = MaskBounds(geometries);
    setGeometry(bounds);
    if (useWindowOpacity_)
        setWindowOpacity(Opacity / 255.0);
    else
        dimmedDesktop_ = DimmedDesktop(bounds, pictures, Opacity);
}

void TfrmMask::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (dimmedDesktop_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), dimmedDesktop_);
}

void TfrmMask::showEvent(QShowEvent *e)
{
    // No taskbar or pager entry for the overlay.
    ApplyDesktopWidgetHints(this);
    QWidget::showEvent(e);
}

void TfrmMask::mousePressEvent(QMouseEvent *)
{
    FormMouseDown();
}

void TfrmMask::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e->key());
}

void TfrmMask::FormMouseDown()
{
    emit dismissed();
}

void TfrmMask::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        emit dismissed();
}

// A close from the window manager (Alt+F4) ends the quick show like a click, so the
// widget is put back as it was; the quick show's own close goes through.
void TfrmMask::closeEvent(QCloseEvent *e)
{
    if (e->spontaneous()) {
        e->ignore();
        emit dismissed();
        return;
    }
    FormClose();
}

void TfrmMask::FormClose()
{
    pub_var::MaskShowing = false;
}
