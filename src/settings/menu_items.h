#pragma once
// Items of the context menu whose captions are shown exactly as stored: a skin
// folder, a city or a plug-in caption may hold "&", which Qt would otherwise take
// for an accelerator mark.
#include <QString>

class QAction;
class QMenu;

// Adds a command item captioned caption to menu; a hint shows as the item's tool
// tip and status tip.
QAction *AddMenuItem(QMenu *menu, const QString &caption, const QString &hint = QString());

// Adds an entry of a list (a skin, a city, a plug-in) as a radio item of the
// menu's one item group, with its check mark set before it joins the group: like
// the stored settings it shows, two entries can both carry one.
QAction *AddListItem(QMenu *menu, const QString &caption, bool checked);

// The caption the item was given, as stored (not the escaped text Qt shows).
QString MenuItemCaption(const QAction *item);

// Empties a submenu that is rebuilt at every showing; its items go with it.
void ClearMenu(QMenu *menu);
