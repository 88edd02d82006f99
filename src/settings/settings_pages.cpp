/*
 * Builds the three option pages and copies settings into and out of their controls in numbered
 * steps taken from DialogBindings. Filling and saving each walk the steps in order. In each step
 * the step's bindings move their values first, then fillStep or saveStep does the step's extra
 * work, so that work sees the values of its own and earlier steps. Controls are found by object
 * name across the pages.
 */
#include "settings/settings_pages.h"

#include "app/pub_var.h"
#include "app/settings_store.h"
#include "app/show_msg.h"
#include "platform/autostart.h"
#include "settings/city_page.h"
#include "settings/control_values.h"
#include "settings/dialog_bindings.h"
#include "settings/general_page.h"
#include "settings/network_page.h"
#include "tray/quick_show.h"
#include "widget/weather_form.h"

#include <QLineEdit>
#include <QSystemTrayIcon>

using namespace pub_var;

TSettingsPages::TSettingsPages(TfmWeather &weather, QWidget *pageParent)
    : weather_(weather)
{
    CityPage = new TCityPage(pageParent);
    GeneralPage = new TGeneralPage(weather, pageParent);
    NetworkPage = new TNetworkPage(pageParent);

    WriteControl(Control("hk_main"), int(HotKeyMain));

    // Enter in the city field and in the four proxy fields saves the dialog.
    CityPage->OnEnter = [this] { btsureClick(); };
    // Control returns these line edits by name, and each Enter in them runs the whole save.
    for (const char *name : {"edIP", "edPort", "edUsername", "edPwd"})
        connect(static_cast<QLineEdit *>(Control(name)), &QLineEdit::returnPressed, this,
                &TSettingsPages::btsureClick);
}

TSettingsPages::~TSettingsPages() = default;

QWidget *TSettingsPages::Control(const char *name) const
{
    // The pages are searched city, general, network, and the first control with the name wins.
    const QString n = QLatin1String(name);
    for (QWidget *page : {static_cast<QWidget *>(CityPage), static_cast<QWidget *>(GeneralPage),
                          static_cast<QWidget *>(NetworkPage)})
        if (auto *w = page->findChild<QWidget *>(n))
            return w;
    return nullptr;
}

void TSettingsPages::FormShow()
{
    for (int step = 1; step <= kFillSteps; ++step) {
        for (const Binding &b : DialogBindings())
            if (b.fillStep == step)
                WriteControl(Control(b.control), ShowSetting(b));
        fillStep(step);
    }
    GeneralPage->ShowZoomCaption();
}

// What filling does besides copying values.
void TSettingsPages::fillStep(int step)
{
    switch (step) {
    case 2:
        GeneralPage->tb_size->setEnabled(BFORMSIZE);
        break;
    case 7:
        NetworkPage->EnableProxyFields(BPROXY);
        break;
    case 8:
        CityPage->ReloadDropDown();
        break;
    default:
        break;
    }
}

bool TSettingsPages::btsureClick()
{
    for (int step = 1; step <= kSaveSteps; ++step) {
        for (const Binding &b : DialogBindings())
            if (b.saveStep == step)
                TakeSetting(b, ReadControl(Control(b.control)));
        // A false step ends the save there, so the steps after it neither take their values nor
        // run.
        if (!saveStep(step))
            return false;
    }
    return true;
}

// What the save does besides taking values, by step.
bool TSettingsPages::saveStep(int step)
{
    switch (step) {
    case 1:
        return CityPage->SaveCity();
    case 3:
        // Minutes times 60000 gives the interval in milliseconds: 5 minutes become 300000.
        StartTimerIfPositive(weather_.tm_radomskin, RadomSkinTimeSpe, 60000, bAutoRadomSkin);
        return true;
    case 4:
        if (BSTART)
            AddAutostart(ExeDir);
        else
            RemoveAutostart();
        return true;
    case 6:
        weather_.UpdateTemperatureIcon();
        return true;
    case 8:
        // BTRAY is worked out again from itself, the mouse-through flag and the show flag, and the
        // icon's visibility follows it.
        BTRAY = MainTrayIconShown(BTRAY, BMOUSETHROUGH, BSHOW);
        weather_.ct->setVisible(BTRAY);
        return true;
    case 11:
        StartTimerIfPositive(weather_.tmRF, REFRESHTM, 60000);
        return true;
    case 15:
        ChangeQuickShowHotKey(weather_.HKM_main);
        return true;
    case 16:
        // The refresh starts before config.ini is written, so it runs even if step 17 then fails.
        weather_.StartRefresh();
        return true;
    case 17:
        // A failed write is reported and stops the save before step 18, so saved() is not emitted
        // and the dialog stays open.
        if (const SaveResult r = SaveConfig(); !r.ok) {
            ReportConfigSaveFailure(r);
            return false;
        }
        return true;
    case 18:
        emit saved();
        return true;
    default:
        return true;
    }
}
