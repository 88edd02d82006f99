#pragma once
// Installed skins: the folders under skins/ that hold their own skin.ini.
#include <QString>
#include <QStringList>

// True when ExeDir + "skins/" + name + "/skin.ini" is a file.
bool IsSkinFolder(const QString &name);

// Empties list, then adds every entry of folder (files and folders alike, in the
// order the file system lists them, hidden ones left out) whose name passes
// IsSkinFolder. Not sorted.
void ListSkins(const QString &folder, QStringList &list);
