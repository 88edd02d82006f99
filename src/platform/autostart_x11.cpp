#include "platform/autostart.h"

#include "platform/process.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Both files are written at every start; rewriting one that already says the same
// would cost a sync to disk before the widget's first frame for nothing.
void writeSmallFile(const QString &path, const QByteArray &content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size() && existing.readAll() == content)
        return;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveFileAtomically(path, content);
}

// Paths with blanks or quotes need quoting in a desktop entry's Exec line.
QByteArray execQuoted(const QString &path)
{
    QString p = path;
    p.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'$', QStringLiteral("\\$")).replace(u'`', QStringLiteral("\\`"));
    return ('"' + p + '"').toUtf8();
}

}

QString AutostartFilePath() { return configHome() + QStringLiteral("/autostart/Nubelo.desktop"); }
QString AppPathFilePath() { return configHome() + QStringLiteral("/Tarvik/Nubelo/AppPath"); }

void AddAutostart(const QString &exeDir)
{
    // The fixed program name, not the name this copy was started under.
    const QString exe = exeDir + QStringLiteral("Nubelo") + ExecutableSuffix();
    const QByteArray entry = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Nubelo\n"
                             "Exec=" + execQuoted(exe) + "\n"
                             "Path=" + exeDir.toUtf8() + "\n"
                             "X-GNOME-Autostart-enabled=true\n";
    writeSmallFile(AutostartFilePath(), entry);
}

void RemoveAutostart()
{
    QFile::remove(AutostartFilePath());
}

void WriteAppPath(const QString &exeDir)
{
    writeSmallFile(AppPathFilePath(), exeDir.toUtf8() + '\n');
}
