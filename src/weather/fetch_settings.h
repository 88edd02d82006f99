#pragma once
// The settings a fetch hands to the plug-in, copied on the user-interface thread
// when the fetch starts: the settings dialog may change them while a worker runs.
#include <QString>

struct FetchSettings {
    QString AREA;
    QString AREACODE;
    QString PROXYIP;
    QString PROXYUSERNAME;
    QString PROXYPWD;
    int PROXYPORT = 0;
    bool BPROXY = false;
};

// The current values of pub_var. Call on the user-interface thread.
FetchSettings CurrentFetchSettings();
