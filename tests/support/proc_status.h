#pragma once
// Figures of a running process from /proc/<pid>/status, for tests that watch memory.
#include "support/sanitized_build.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace proc_status {

// Whether the resident size of this build's processes says anything about their own
// memory. AddressSanitizer keeps freed blocks in a quarantine of up to 256 MB, so
// under it the size grows with every allocation, leak or not; such a build finds
// leaks with LeakSanitizer instead.
inline constexpr bool kResidentSizeIsMeaningful = !sanitized_build::kSanitized;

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
