#pragma once
// The quick show's global hot key. The settings dialog owns the hot-key component;
// these are the two things it does with it.
class GlobalHotKeys;
class TfmWeather;

// At the dialog's creation: registers HotKeyMain with keys, keeps the identifier in
// HotKeyId (0 when the combination cannot be had: the quick show is then simply
// unavailable) and lets a press of it open the quick show on weather.
void RegisterQuickShowHotKey(GlobalHotKeys &keys, TfmWeather &weather);

// At the save: moves the registration HotKeyId to HotKeyMain; the identifier that
// comes back, 0 included, becomes HotKeyId.
void ChangeQuickShowHotKey(GlobalHotKeys &keys);
