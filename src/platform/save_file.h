#pragma once
// Every file the program writes is written whole to a temporary file beside it and
// renamed over the old one, so a crash or a full disk never leaves half a file.
#include <QByteArray>
#include <QString>

// Replaces path with bytes. On failure the old file is untouched, nothing is left
// behind, and error (when given) says why in the system's words.
bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
