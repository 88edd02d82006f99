#include "app/globals.h"

#include "app/pub_var.h"
#include "app/settings_store.h"
#include "platform/autostart.h"
#include "platform/process.h"

using namespace pub_var;

void InitGlobals()
{
    ExeDir = ExecutableDir();
    TrimWorkingSet();
    LoadConfig();
    TrimWorkingSet();
    WriteAppPath(ExeDir);
    // Rewritten at every start while autostart is on, so it follows a moved folder.
    if (BSTART)
        AddAutostart(ExeDir);
    HintLines.clear();
    Weather.WeatherResult = 0;
    // The widget or its tray icon is always there.
    if (!BSHOW && !BTRAY)
        BSHOW = true;
    PluginCaptions.clear();
    PluginFiles.clear();
}

SaveResult DoneGlobals()
{
    const SaveResult r = SaveConfig();
    HintLines.clear();
    PluginCaptions.clear();
    PluginFiles.clear();
    return r;
}
