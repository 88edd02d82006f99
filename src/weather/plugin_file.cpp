#include "weather/plugin_file.h"

#include <QFileInfo>

bool IsPluginFile(const QString &path)
{
    // QFileInfo::isFile follows links and is false for folders, devices and pipes.
    return !path.isEmpty() && QFileInfo(path).isFile();
}
