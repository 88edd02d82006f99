#include "settings/menu_icons.h"

#include <QFile>

QIcon MenuIcon(int slot)
{
    const QString base = QStringLiteral(":/menu_icons/%1").arg(slot, 2, 10, QLatin1Char('0'));
    QIcon icon;
    for (const char *suffix : {".png", "@2x.png"})
        if (QFile::exists(base + QLatin1String(suffix)))
            icon.addFile(base + QLatin1String(suffix));
    return icon;
}
