#pragma once
// config.ini <-> the settings variables of pub_var.
#include <QString>

// Reads the settings in their fixed order; a missing file, section or key, or an
// integer that is not a number, gives the key's default. Sets AppliedPosMode.
void LoadConfig();

// Writes the settings in their fixed order (VERSION never), keeping every other key,
// section and comment of the file as it was. The file is replaced atomically: when
// the write fails, the previous config.ini is untouched and the result says why.
struct SaveResult {
    bool ok = true;
    QString error;
};
SaveResult SaveConfig();

// Every setting back to its default (used by ResetAll).
void ApplyDefaultSettings();

QString ConfigFilePath();
