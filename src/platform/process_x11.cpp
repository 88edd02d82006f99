/*
 * Linux forms of the process services, using glibc's allocator controls and a detached QProcess
 * for helpers.
 */
#include "platform/process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <malloc.h>

QString ExecutableDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

void TrimWorkingSet()
{
    malloc_trim(0);
}

void UseOneHeap()
{
    // Caps glibc at one malloc arena, so every thread shares one heap.
    mallopt(M_ARENA_MAX, 1);
}

bool StartProgram(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    const QFileInfo fi(program);
    // A missing or non-executable program returns false before any process is set up.
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setWorkingDirectory(workingDir);
    // The helper's standard streams all go to the null device.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

QString ExecutableSuffix() { return QString(); }
QString LibrarySuffix() { return QStringLiteral(".so"); }
