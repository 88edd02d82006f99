#include "platform/save_file.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

bool SaveFileAtomically(const QString &path, const QByteArray &content, QString *error)
{
    // Unbuffered: a write error (a full disk, a size limit) must surface here, not be
    // lost in a buffer that commit() would then rename over the good file.
    QSaveFile f(path);
    errno = 0;
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(content) == content.size() && f.commit())
        return true;
    const int err = errno;
    if (error)
        *error = f.error() == QFileDevice::NoError || f.errorString() == QLatin1String("Unknown error")
                     ? QString::fromLocal8Bit(std::strerror(err ? err : EIO))
                     : f.errorString();
    return false;
}
