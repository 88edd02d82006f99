#pragma once
// Whether a plug-in path names something a fetch can be started with.
#include <QString>

// True only for a regular file, or a link that ends at one. An empty plug-in name
// yields the plugins folder itself, and a name may point at a folder or a pipe: none
// of those is a library, and each is reported like a missing plug-in instead of
// being handed to the loader.
bool IsPluginFile(const QString &path);
