#pragma once
// --export-picture FILE.png: the widget's picture as the desktop would show it, for
// scripts. Needs a QApplication (the offscreen platform will do), ExeDir and the
// settings loaded.
#include <QImage>
#include <QString>

// Loads the cached forecast, the skin and its icons, composes without a status text
// and writes the picture with its alpha channel to file in one atomic step. Messages
// go to standard error; nothing waits for a person and nothing is fetched. 0 when the
// file was written, otherwise 1 with a one-line reason on standard error.
int RunExportPicture(const QString &file);

// Writes image as a PNG with its alpha channel, in its own size, replacing file in
// one step. False with the reason in error when it could not be written.
bool SavePictureAsPng(const QImage &image, const QString &file, QString *error);
