#pragma once
// The start-with-the-desktop entry and the record of where the program lives.
// Errors are ignored: neither is worth interrupting the user for.
#include <QString>

// exeDir: the program's folder with its trailing "/".
void AddAutostart(const QString &exeDir);
void RemoveAutostart();
void WriteAppPath(const QString &exeDir);

// Where the two live (exposed so tests can check them).
QString AutostartFilePath();
QString AppPathFilePath();
