/*
 * Handles one click in the city submenu by its trimmed caption. The two command captions are
 * checked first. Any other caption is looked up as a station and, when found, replaces AREA and
 * AREACODE before the settings are saved and a refresh starts.
 */
#include "settings/city_menu.h"

#include "app/globals.h"
#include "app/pub_var.h"
#include "app/settings_store.h"
#include "app/show_msg.h"
#include "settings/city_lookup.h"
#include "settings/city_page.h"
#include "settings/city_texts.h"
#include "widget/weather_form.h"

using namespace pub_var;

void CityMenuClick(TfmWeather &weather, const QString &caption, const std::function<void()> &showCityPage)
{
    const QString item = caption.trimmed();
    if (item == kClearCityListCommand) {
        if (!AskOkCancel(QString::fromUtf16(AppTitle), kClearCityListQuestion, MsgIcon::Question))
            return;
        WriteCityDat({});
        return;
    }
    if (item == kEnterCityCommand) {
        if (showCityPage)
            showCityPage();
        return;
    }
    // The trimmed caption is looked up, so a menu line with stray blanks still finds its station.
    const QString code = LookupStation(CodeIniPath(), item);
    if (code == kNoStationCode) {
        ShowMsg(CityNotFoundMessage(), QStringLiteral("erro"));
        return;
    }
    AREA = item;
    AREACODE = code;
    // The refresh starts whatever SaveConfig returns, so the new city takes effect even when it is
    // not stored.
    ReportConfigSaveFailure(SaveConfig());
    weather.StartRefresh();
}
