#pragma once
// Skins, icon sets and plug-ins are made and copied on Windows, where "BG.PNG" finds
// bg.png and a folder "Default" answers to "default". On a case-sensitive file system
// every name that comes from a skin, an icon set or the settings is therefore looked
// up the way Windows would find it.
#include <QString>

// The path of the entry that relative names inside base, found as Windows would:
// - each component of relative ("/" and "\" both separate them) is taken exactly when
//   an entry of that name exists, otherwise it is the entry of the folder whose name
//   matches without regard to letter case;
// - when several entries match only that way (bg.png and BG.png both present, bG.png
//   asked for), the one whose name comes first in code-unit order is taken, so the
//   same files always give the same choice;
// - "." and ".." are taken as they are, empty components are skipped;
// - base itself is taken as it is; an absolute relative starts at "/" instead.
// When no entry answers to some component the result is base + "/" + relative as
// asked (callers report the name the user wrote).
QString FindPathIgnoringCase(const QString &base, const QString &relative);
