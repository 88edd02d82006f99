#pragma once
// The start-with-the-desktop entry and the record of where the program lives.
// Errors are ignored: neither is worth interrupting the user for.
#include <QString>

void AddAutostart();
void RemoveAutostart();
void WriteAppPath();

// Where the two live (exposed so tests can check them).
QString AutostartFilePath();
QString AppPathFilePath();
