/*
 * Both paths come from the plug-in header's rule; the flag lets that rule create the private
 * folder.
 */
#include "platform/ipc_path.h"

#include "nubelo_plugin.h"

namespace {

QString endpointPath(int create)
{
    // Sized so the path fits a Unix socket address.
    char path[sizeof(sockaddr_un::sun_path)];
    if (nubelo_endpoint_path_in(NUBELO_SESSION_RUNTIME_ROOT, path, sizeof path, create) != 0)
        return QString();
    return QString::fromLocal8Bit(path);
}

}

QString MessageEndpointPath()
{
    return endpointPath(0);
}

QString PrepareMessageEndpointPath()
{
    return endpointPath(1);
}
