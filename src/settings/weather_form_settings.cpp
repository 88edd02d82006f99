// The widget's side of the settings dialog: making the frame and the dialog at
// start-up, and opening the dialog on a page.
#include "widget/weather_form.h"

#include "app/pub_var.h"
#include "platform/process.h"
#include "settings/main_form.h"
#include "tray/quick_show.h"
#include "widget/bg_form.h"

#include <QGuiApplication>
#include <QScreen>

using namespace pub_var;

void TfmWeather::CreateSettingsForms()
{
    TrimWorkingSet();
    frmBg = std::make_unique<TfrmBg>();
    TrimWorkingSet();
    const int refreshMinutes = REFRESHTM;
    TfmMainform::PrepareSettingsDialog();
    RegisterQuickShowHotKey(HKM_main, *this);
    // The dialog raises an interval under an hour; the refresh timer, started a
    // moment ago, keeps the interval the setting now has.
    if (REFRESHTM != refreshMinutes)
        StartTimerIfPositive(tmRF, REFRESHTM, 60000);
    TrimWorkingSet();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), frmBg->size());
        centred.moveCenter(screen->availableGeometry().center());
        frmBg->move(centred.topLeft());
    }
}

TfmMainform &TfmWeather::SettingsDialog()
{
    if (!fmMainform) {
        fmMainform = new TfmMainform(*frmBg, *this);
        // The toolbar follows every skin change, also while the dialog is closed.
        connect(this, &TfmWeather::skinApplied, fmMainform, &TfmMainform::LoadToolbarSkin);
        // Escape in the dialog ends a quick show that is open, and does nothing else.
        fmMainform->CloseQuickShowIfOpen = [this] { CloseQuickShowIfOpen(); };
    }
    return *fmMainform;
}

void TfmWeather::ShowConfigPage(ConfigPage page)
{
    TfmMainform &dialog = SettingsDialog();
    dialog.SelectPage(page);
    frmBg->show();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void TfmWeather::N10Click()
{
    ShowConfigPage(ConfigPage::City);
}

void TfmWeather::N11Click()
{
    ShowConfigPage(ConfigPage::General);
}

void TfmWeather::N12Click()
{
    ShowConfigPage(ConfigPage::Network);
}

void TfmWeather::nAboutClick()
{
    ShowConfigPage(ConfigPage::About);
}
