#include "settings/dialog_bindings.h"

#include "app/pub_var.h"
#include "settings/city_texts.h"

#include <algorithm>

using namespace pub_var;

namespace {

// Rows in save order. Filling on show runs them by fillStep: 1 the check boxes of the
// general page, 2 the zoom, 3 the refresh interval, 4 the random skin, 5 the city
// name, 6 proxy and pop-up hint, 8 the code display, 9 the own tray icon, 10 the
// start-up delay. The save's steps without a row here (1 the city, 3 the random-skin
// timer, 4 autostart, 6 the temperature icon, 11 the refresh timer, 16 the refresh,
// 17 config.ini, 18 closing) are actions of the dialog.
const Binding kBindings[] = {
    {"chk_autostart", &BSTART, Conversion::Check, 1, 2},
    {"chb_autoRadomSkin", &bAutoRadomSkin, Conversion::Check, 4, 2},
    {"spe_radomskin", &RadomSkinTimeSpe, Conversion::Number, 4, 2},
    {"chbShowBalloon", &BSHOWBALLOONHINT, Conversion::Check, 1, 5},
    {"chbAntiAlias", &BANTIALIAS, Conversion::Check, 1, 5},
    {"chbShadow", &BSHADOW, Conversion::Check, 1, 5},
    {"chk_tmpico", &bShowTextTemIcon, Conversion::Check, 1, 5},
    {"chb_autoskinatStart", &bAutoSkinAtStart, Conversion::Check, 4, 7},
    {"chb_formsize", &BFORMSIZE, Conversion::Check, 1, 7},
    {"tb_size", &FORMSIZE, Conversion::ZoomPercent, 2, 7},
    {"chbTray", &BTRAY, Conversion::Check, 1, 8},
    {"edTM", &REFRESHTM, Conversion::RefreshMinutes, 3, 9},
    {"spedt_delayrefresh", &DelayRefreshTime, Conversion::DelaySeconds, 10, 10},
    {"chbRFM", &BRFM, Conversion::Check, 6, 12},
    {"edPort", &PROXYPORT, Conversion::PortText, 6, 13},
    {"chbProxy", &BPROXY, Conversion::Check, 6, 14},
    {"edIP", &PROXYIP, Conversion::Text, 6, 14},
    {"edUsername", &PROXYUSERNAME, Conversion::Text, 6, 14},
    {"edPwd", &PROXYPWD, Conversion::Text, 6, 14},
    // Set once when the dialog is made, so an unsaved change stays on screen.
    {"hk_main", &HotKeyMain, Conversion::Shortcut, 0, 15},
    // The save's city step takes the name (and finds the code) before anything else.
    {"cbArea", &AREA, Conversion::Text, 5, 0},
    {"lb_code", &AREACODE, Conversion::CodeCaption, 8, 0},
    // Unticking empties the path at once; the picker sets it.
    {"chbOwnerTray", &TRAYICOPATH, Conversion::OwnTrayIcon, 9, 0},
    // Changed at once by a click on the box, never by the save.
    {"chbShowHint", &BSHOWHINT, Conversion::Check, 6, 0},
};

template <typename T>
T &var(const Binding &b)
{
    return *std::get<T *>(b.setting);
}

}

std::span<const Binding> DialogBindings()
{
    return kBindings;
}

int RefreshMinutesTaken(int minutes)
{
    return std::max(minutes, 60);
}

int ZoomShown(int percent)
{
    return std::clamp(percent, 25, 300);
}

int DelayTaken(int seconds)
{
    return seconds >= 0 && seconds <= 899 ? seconds : 0;
}

int PortTaken(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    return ok ? port : 80;
}

QVariant ShowSetting(const Binding &b)
{
    switch (b.conversion) {
    case Conversion::Check:
        return var<bool>(b);
    case Conversion::Text:
        return var<QString>(b);
    case Conversion::Number:
        return var<int>(b);
    case Conversion::RefreshMinutes:
        var<int>(b) = RefreshMinutesTaken(var<int>(b));
        return var<int>(b);
    case Conversion::ZoomPercent:
        var<int>(b) = ZoomShown(var<int>(b));
        return var<int>(b);
    case Conversion::DelaySeconds:
        return DelayTaken(var<int>(b));
    case Conversion::PortText:
        return QString::number(var<int>(b));
    case Conversion::OwnTrayIcon:
        return !var<QString>(b).trimmed().isEmpty();
    case Conversion::CodeCaption:
        return CityCodeCaption(var<QString>(b));
    case Conversion::Shortcut:
        return int(var<uint16_t>(b));
    }
    return {};
}

void TakeSetting(const Binding &b, const QVariant &v)
{
    switch (b.conversion) {
    case Conversion::Check:
        var<bool>(b) = v.toBool();
        break;
    case Conversion::Text:
        var<QString>(b) = v.toString();
        break;
    case Conversion::Number:
    case Conversion::ZoomPercent:
        var<int>(b) = v.toInt();
        break;
    case Conversion::RefreshMinutes:
        var<int>(b) = RefreshMinutesTaken(v.toInt());
        break;
    case Conversion::DelaySeconds:
        var<int>(b) = DelayTaken(v.toInt());
        break;
    case Conversion::PortText:
        var<int>(b) = PortTaken(v.toString());
        break;
    case Conversion::Shortcut:
        var<uint16_t>(b) = static_cast<uint16_t>(v.toInt());
        break;
    case Conversion::OwnTrayIcon:
    case Conversion::CodeCaption:
        // Shown only; what they stand for changes elsewhere.
        break;
    }
}

bool MainTrayIconShown(bool trayWanted, bool mouseThrough, bool widgetShown)
{
    return trayWanted || mouseThrough || !widgetShown;
}
