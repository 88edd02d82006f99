#include "settings/menu_items.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// One exclusive group per list submenu, so its items draw as radio items. An item
// that joins the group already checked stays checked even when another checked
// item is there: the check marks show the stored state, not a choice.
QActionGroup *listGroup(QMenu *menu)
{
    auto *group = menu->findChild<QActionGroup *>(QStringLiteral("listGroup"), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QActionGroup(menu);
        group->setObjectName(QStringLiteral("listGroup"));
    }
    return group;
}

}

QAction *AddMenuItem(QMenu *menu, const QString &caption, const QString &hint)
{
    auto *item = new QAction(QString(caption).replace(u'&', QStringLiteral("&&")), menu);
    item->setData(caption);
    if (!hint.isEmpty()) {
        item->setToolTip(hint);
        item->setStatusTip(hint);
    }
    menu->addAction(item);
    return item;
}

QAction *AddListItem(QMenu *menu, const QString &caption, bool checked)
{
    auto *item = new QAction(QString(caption).replace(u'&', QStringLiteral("&&")), menu);
    item->setData(caption);
    item->setCheckable(true);
    item->setChecked(checked);
    listGroup(menu)->addAction(item);
    menu->addAction(item);
    return item;
}

QString MenuItemCaption(const QAction *item)
{
    return item->data().toString();
}

void ClearMenu(QMenu *menu)
{
    // The items are the menu's children: clear() deletes them.
    menu->clear();
}
