#pragma once
// The program's files and the plug-in call speak the Chinese ANSI code page (GBK,
// code page 936); inside the program every text is a QString.
#include <QByteArray>
#include <QString>

namespace Ansi {
QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
}
