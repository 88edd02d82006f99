#pragma once
// Opens a web page, a mail address or a file with the desktop's default program, as
// the shell's "open" does. Failures are not reported: there is nothing the user could
// do about a missing browser from here.
#include <QString>

bool OpenDocument(const QString &target);
