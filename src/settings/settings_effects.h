#pragma once
// What the settings dialog changes in the tray at once: the main tray icon's
// visibility and picture.
#include <QString>

class TfmWeather;

void SetMainTrayIconVisible(TfmWeather &weather, bool visible);
// The own tray icon chosen in the picker: its picture when the file is there, and
// the icon made visible either way.
void ShowOwnTrayIcon(TfmWeather &weather, const QString &path);
