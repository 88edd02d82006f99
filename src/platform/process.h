#pragma once
// Process-level services: the executable's folder, memory trimming, starting
// other programs and opening documents.
#include <QString>
#include <QStringList>

// The folder of the running executable, with a trailing "/".
QString ExecutableDir();

// Hands unused heap pages back to the system (the idle widget stays small).
void TrimWorkingSet();
// One heap for every thread of the process. The widget's threads are few and short
// (a fetch, a plug-in caption, the display's event reader); a heap of its own for
// each would outlive it and keep its pages.
void UseOneHeap();

// Starts ExeDir-relative helper programs such as the updater without waiting for them.
// A missing program is not an error worth reporting: returns false and does nothing.
bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingDir);

// The platform's executable suffix ("" here, ".exe" on Windows).
QString ExecutableSuffix();
// The platform's shared-library suffix for plug-ins (".so" here, ".dll" on Windows).
QString LibrarySuffix();
