/*
 * Puts the shared state back to its start between test cases: the settings from the defaults
 * table, and every other variable to its declared start value.
 */
#include "app/pub_var.h"

#include "app/settings_store.h"

namespace pub_var {

void ResetAll()
{
    ApplyDefaultSettings();
    Weather = WeatherRecord();
    Skin = SkinDef();
    for (QString &f : iconFile)
        f.clear();
    HintLines.clear();
    PluginCaptions.clear();
    PluginFiles.clear();
    MessagesToStderr = false;
    HotKeyId = 0;
    ModalAnswers.clear();
    ModalAnswered.clear();
    // Only the pointer is dropped; the list it pointed to is left to its owner.
    MessageBoxLog = nullptr;
    MaskShowing = false;
    SavedShow = SavedMouseThrough = false;
    SavedFormPos = 1;
}

}
