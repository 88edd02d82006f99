#include "platform/ipc_path.h"

#include "nubelo_plugin.h"

QString MessageEndpointPath()
{
    char path[108];
    if (nubelo_endpoint_path(path, sizeof path) != 0)
        return QString();
    return QString::fromLocal8Bit(path);
}
