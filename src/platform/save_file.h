#pragma once
// Writing a whole file so that a crash or a full disk never leaves half of it: the
// content goes to a temporary file beside it, which then replaces the old one.
#include <QByteArray>
#include <QString>

// False with a readable reason when the file could not be written; the file on disk
// is then the one that was there before.
bool SaveFileAtomically(const QString &path, const QByteArray &content, QString *error = nullptr);
