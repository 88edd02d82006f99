// The widget as a window: dragging, the position lock, the three window levels,
// click-through, hiding and showing, and its keys.
#include "widget/weather_form.h"

#include "app/pub_var.h"
#include "app/settings_store.h"
#include "app/show_msg.h"
#include "platform/window_level.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>

using namespace pub_var;

void TfmWeather::mousePressEvent(QMouseEvent *e)
{
    FormMouseDown(e->button(), e->globalPosition().toPoint());
}

void TfmWeather::mouseMoveEvent(QMouseEvent *e)
{
    FormMouseMove(e->globalPosition().toPoint());
}

void TfmWeather::mouseReleaseEvent(QMouseEvent *e)
{
    FormMouseUp(e->button(), e->globalPosition().toPoint());
}

void TfmWeather::contextMenuEvent(QContextMenuEvent *e)
{
    pmWeather->popup(e->globalPos());
}

void TfmWeather::keyPressEvent(QKeyEvent *e)
{
    FormKeyDown(e->key());
}

void TfmWeather::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
    QWidget::changeEvent(e);
}

// The drag works on screen positions: the mouse's, and the window's as the X server
// reports it when the button goes down. Qt's own idea of a frameless window's
// position is not always current under a reparenting window manager, and the window
// moves under the mouse while it is dragged.
void TfmWeather::FormMouseDown(Qt::MouseButton button, QPoint globalPos)
{
    // Any press drops the detail pop-up, shown or waiting for its second.
    CancelHint();
    if (button != Qt::LeftButton || bLockedPos)
        return;
    Dragging = true;
    DragStartX = globalPos.x();
    DragStartY = globalPos.y();
    dragWindowStart_ = WindowScreenPosition(this);
}

void TfmWeather::FormMouseMove(QPoint globalPos)
{
    if (!Dragging || bLockedPos)
        return;
    MoveWindowTo(this, dragWindowStart_ + globalPos - QPoint(DragStartX, DragStartY));
}

void TfmWeather::FormMouseUp(Qt::MouseButton button, QPoint globalPos)
{
    ForgetMouseInIcon();
    if (button != Qt::LeftButton || !Dragging || bLockedPos)
        return;
    Dragging = false;
    const QPoint topLeft = dragWindowStart_ + globalPos - QPoint(DragStartX, DragStartY);
    MoveWindowTo(this, topLeft);
    // What the window was asked to move to: the X server may not have moved it yet.
    LEFT = topLeft.x();
    TOP = topLeft.y();
}

void TfmWeather::FormKeyDown(int key)
{
    if (key == Qt::Key_F5)
        ApplySkin();
    else if (key == Qt::Key_Escape)
        CloseQuickShowIfOpen();
}

// The tray's double click lifts the widget to the normal level for a while; leaving
// the widget puts it back on its own level.
void TfmWeather::FormDeactivate()
{
    if (FORMPOS == AppliedPosMode)
        return;
    AppliedPosMode = FORMPOS;
    ApplyWindowPosMode(FORMPOS, this);
}

void TfmWeather::NMoveClick()
{
    bLockedPos = NMove->isChecked();
    ReportConfigSaveFailure(SaveConfig());
}

void TfmWeather::setWindowLevel(int mode)
{
    FORMPOS = mode;
    AppliedPosMode = FORMPOS;
    ApplyWindowPosMode(FORMPOS, this);
}

void TfmWeather::nPosDeskClick()
{
    nPosDesk->setChecked(true);
    setWindowLevel(0);
}

void TfmWeather::nPosNormalClick()
{
    nPosNormal->setChecked(true);
    setWindowLevel(1);
}

void TfmWeather::nPosTopClick()
{
    nPosTop->setChecked(true);
    setWindowLevel(2);
}

// A widget the user can no longer reach with the mouse must stay reachable from the
// tray: the icon comes on, with a balloon that says how.
void TfmWeather::showTrayIconWithBalloon(const QString &text)
{
    BTRAY = true;
    if (ct)
        ct->show();
    ShowTrayBalloon(text);
}

void TfmWeather::nMouseThroughClick()
{
    BMOUSETHROUGH = nMouseThrough->isChecked();
    ApplyMouseThrough(BMOUSETHROUGH, this);
    if (BMOUSETHROUGH && !BTRAY)
        showTrayIconWithBalloon(QStringLiteral("已经启动\"有影无形\"模式,\r右键单击此图标显示系统菜单,\r"
                                               "您可以通过这里来操作Nubelo。"));
}

void TfmWeather::NHideClick()
{
    if (!BTRAY)
        showTrayIconWithBalloon(QStringLiteral("Nubelo已经隐藏，\r双击此图标重新显示Nubelo,\r右键单击显示系统菜单。"));
    BSHOW = !BSHOW;
    if (BSHOW) {
        NHide->setText(QStringLiteral("隐藏"));
        FadeInWithoutRefresh();
    } else {
        NHide->setText(QStringLiteral("显示"));
        FadeOutWithoutExit();
    }
}
