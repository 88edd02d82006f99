#pragma once
// Start and end of the process-wide state.
#include "app/settings_store.h"

// ExeDir, settings, the autostart and AppPath entries, the shared lists, and the one
// correction that keeps the widget or its tray icon reachable.
void InitGlobals();
// Saves the settings and frees the shared lists; the caller reports a failed save.
SaveResult DoneGlobals();

// The application title: the tray tip at start and every balloon's title.
inline constexpr const char16_t *AppTitle = u"桌面Nubelo";
