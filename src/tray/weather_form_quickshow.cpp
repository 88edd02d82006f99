// The quick show: a global hot key darkens every screen with an overlay and brings
// the widget up in front of it; a click on the overlay or Escape puts the widget back
// exactly as it was.
#include "widget/weather_form.h"

#include "app/pub_var.h"
#include "platform/global_hotkey.h"
#include "platform/window_level.h"
#include "tray/mask_form.h"
#include "tray/quick_show.h"

using namespace pub_var;

void RegisterQuickShowHotKey(GlobalHotKeys &keys, TfmWeather &weather)
{
    HotKeyId = keys.Register(HotKeyMain);
    // Queued: the press arrives inside the window system's event filter; the overlay
    // is made and the screens photographed from the event loop instead.
    QObject::connect(&keys, &GlobalHotKeys::pressed, &weather, &TfmWeather::HKM_mainHotKeyPressed,
                     Qt::QueuedConnection);
}

void ChangeQuickShowHotKey(GlobalHotKeys &keys)
{
    HotKeyId = keys.Change(HotKeyId, HotKeyMain);
}

void TfmWeather::HKM_mainHotKeyPressed(int id)
{
    // A failed registration (0) never fires, and 0 never matches a press.
    if (id != 0 && id == HotKeyId)
        QuickShow();
}

void TfmWeather::QuickShow()
{
    if (MaskShowing)
        return;
    frmMask_ = std::make_unique<TfrmMask>();
    // Queued: the overlay is freed by CloseQuickShow, never inside its own handler.
    connect(frmMask_.get(), &TfrmMask::dismissed, this, &TfmWeather::CloseQuickShowIfOpen,
            Qt::QueuedConnection);
    frmMask_->show();
    MaskShowing = true;
    frmMask_->raise();

    SavedShow = BSHOW;
    SavedMouseThrough = BMOUSETHROUGH;
    SavedFormPos = FORMPOS;

    FadeInWithoutRefresh();
    BSHOW = true;
    // The normal level, raised after the overlay: the widget stands in front of it.
    // FORMPOS and AppliedPosMode stay as they are.
    ApplyWindowPosMode(1, this);
    raise();
    activateWindow();
}

void TfmWeather::CloseQuickShow()
{
    BMOUSETHROUGH = SavedMouseThrough;
    ApplyMouseThrough(BMOUSETHROUGH, this);
    FORMPOS = SavedFormPos;
    ApplyWindowPosMode(FORMPOS, this);
    BSHOW = SavedShow;
    setVisible(BSHOW);   // at once, no fade
    if (frmMask_) {
        frmMask_->close();
        frmMask_.reset();
    }
}

void TfmWeather::CloseQuickShowIfOpen()
{
    if (MaskShowing)
        CloseQuickShow();
}
