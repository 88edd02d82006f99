#pragma once
// Figures of a running process from /proc/<pid>/status, for tests that watch memory.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace proc_status {

// The value in kB of a field such as "VmRSS" or "VmHWM" of process pid (0: this
// process), or -1 when it cannot be read.
inline long FieldKb(const char *field, qint64 pid = 0)
{
    QFile f(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

}
