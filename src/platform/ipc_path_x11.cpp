#include "platform/ipc_path.h"

#include <QFileInfo>

#include <unistd.h>

QString MessageEndpointPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/TfmWeather");
    return QStringLiteral("/tmp/TfmWeather-%1").arg(getuid());
}
