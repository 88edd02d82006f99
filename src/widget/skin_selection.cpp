#include "widget/skin_selection.h"

#include "app/pub_var.h"
#include "platform/file_lookup.h"

#include <QDirIterator>
#include <QFileInfo>

bool IsSkinFolder(const QString &name)
{
    // Found as Windows finds it: a folder holding Skin.INI is a skin too.
    return QFileInfo(FindPathIgnoringCase(pub_var::ExeDir, QStringLiteral("skins/") + name + QStringLiteral("/skin.ini")))
        .isFile();
}

void ListSkins(const QString &folder, QStringList &list)
{
    list.clear();
    // "." and ".." name no skin: they would only find a skin.ini lying loose in
    // skins/ or in the program folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (IsSkinFolder(name))
            list.append(name);
    }
}
