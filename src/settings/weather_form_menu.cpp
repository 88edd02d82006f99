// The widget's context menu pmWeather: its fixed tree, the rebuild before every
// showing, and its small commands (refresh, updater).
#include "widget/weather_form.h"

#include "app/pub_var.h"
#include "platform/process.h"
#include "settings/city_list.h"
#include "settings/city_menu.h"
#include "settings/menu_icons.h"
#include "settings/menu_items.h"
#include "weather/plugin_catalogue.h"
#include "widget/skin_selection.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

using namespace pub_var;

namespace {

// The menu's own face: Tahoma at 11 pixels, which the font substitutions map to
// the installed sans faces with their CJK fallback.
QFont menuFont()
{
    // The face the whole menu tree starts from; addSubmenu copies it down level by level.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    return f;
}

QMenu *addSubmenu(QMenu *parent, const QString &caption, int iconSlot)
{
    auto *menu = new QMenu(caption, parent);
    // A submenu is a pop-up window of its own, and Qt does not pass fonts on to windows, so the
    // parent's font is set on it explicitly.
    menu->setFont(parent->font());
    menu->setToolTipsVisible(true);
    // A negative slot means no icon; MenuIcon gives an empty icon for a slot without pictures.
    if (iconSlot >= 0)
        menu->setIcon(MenuIcon(iconSlot));
    parent->addMenu(menu);
    return menu;
}

QAction *addCommand(QMenu *menu, const QString &caption, int iconSlot = -1)
{
    // AddMenuItem escapes any & in the caption and keeps the plain caption as the item's data.
    QAction *item = AddMenuItem(menu, caption);
    if (iconSlot >= 0)
        item->setIcon(MenuIcon(iconSlot));
    return item;
}

QAction *addCheckItem(QMenu *menu, const QString &caption, bool checked)
{
    QAction *item = AddMenuItem(menu, caption);
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

}

void TfmWeather::createMenu()
{
    // The menu has no parent widget; the unique_ptr owns it and everything built into it.
    pmWeather = std::make_unique<QMenu>();
    QMenu *m = pmWeather.get();
    m->setFont(menuFont());
    m->setToolTipsVisible(true);
    // The widget is a tool window without a taskbar button; so is its menu.
    m->setObjectName(QStringLiteral("pmWeather"));

    nRefreshClick = addCommand(m, QStringLiteral("刷新"), 0);
    NHide = addCommand(m, QStringLiteral("隐藏"));
    m->addSeparator();   // N2
    NSkin = addSubmenu(m, QStringLiteral("皮肤"), 5);
    N4 = addSubmenu(m, QStringLiteral("风格"), 6);
    nCity = addSubmenu(m, QStringLiteral("城市"), 10);
    nPlugins = addSubmenu(m, QStringLiteral("插件"), 9);
    nCfg = addSubmenu(m, QStringLiteral("配置"), 1);
    m->addSeparator();   // N6
    N9 = addSubmenu(m, QStringLiteral("导出"), -1);
    nAbout = addCommand(m, QStringLiteral("关于..."), 2);
    nUpdate = addCommand(m, QStringLiteral("升级"));
    nClose = addCommand(m, QStringLiteral("退出"), 4);

    // Lock and mouse-through are independent check items; only the three position items below
    // share the exclusive posGroup_.
    NMove = addCheckItem(N4, QStringLiteral("锁定位置"), true);
    nMouseThrough = addCheckItem(N4, QStringLiteral("有影无形"), false);
    N4->addSeparator();  // N5
    // A new QActionGroup is exclusive, so checking one position unchecks the other two.
    posGroup_ = new QActionGroup(N4);
    nPosTop = addCheckItem(N4, QStringLiteral("顶端显示"), false);
    nPosNormal = addCheckItem(N4, QStringLiteral("普通模式"), true);
    nPosDesk = addCheckItem(N4, QStringLiteral("钉在桌面"), false);
    for (QAction *a : {nPosTop, nPosNormal, nPosDesk})
        posGroup_->addAction(a);
    // Being the default action only changes how 普通模式 is drawn; the checked position still comes
    // from FORMPOS at each showing.
    N4->setDefaultAction(nPosNormal);   // drawn bold

    N10 = addCommand(nCfg, QStringLiteral("城市设置"));
    N11 = addCommand(nCfg, QStringLiteral("系统设置"));
    N12 = addCommand(nCfg, QStringLiteral("网络设置"));

    nSaveWeatherText = addCommand(N9, QStringLiteral("导出天气信息到文本..."));
    nSaveWeatherPic = addCommand(N9, QStringLiteral("导出当前天气图片..."));

    // Every opening first rebuilds the plug-in, skin and city submenus and sets the check marks
    // again from the settings.
    connect(m, &QMenu::aboutToShow, this, &TfmWeather::pmWeatherPopup);
    connect(nRefreshClick, &QAction::triggered, this, &TfmWeather::nRefreshClickClick);
    connect(NHide, &QAction::triggered, this, &TfmWeather::NHideClick);
    connect(NMove, &QAction::triggered, this, &TfmWeather::NMoveClick);
    connect(nMouseThrough, &QAction::triggered, this, &TfmWeather::nMouseThroughClick);
    connect(nPosTop, &QAction::triggered, this, &TfmWeather::nPosTopClick);
    connect(nPosNormal, &QAction::triggered, this, &TfmWeather::nPosNormalClick);
    connect(nPosDesk, &QAction::triggered, this, &TfmWeather::nPosDeskClick);
    connect(nSaveWeatherText, &QAction::triggered, this, &TfmWeather::nSaveWeatherTextClick);
    connect(nSaveWeatherPic, &QAction::triggered, this, &TfmWeather::nSaveWeatherPicClick);
    connect(nUpdate, &QAction::triggered, this, &TfmWeather::nUpdateClick);
    connect(nClose, &QAction::triggered, this, &TfmWeather::nCloseClick);
    // QMenu::triggered passes every item of the submenu to SkinMenuClick: the fixed editor and
    // refresh items as well as the skin list.
    connect(NSkin, &QMenu::triggered, this, &TfmWeather::SkinMenuClick);
    connect(nPlugins, &QMenu::triggered, this, &TfmWeather::PluginMenuClick);
    connect(N10, &QAction::triggered, this, &TfmWeather::N10Click);
    connect(N11, &QAction::triggered, this, &TfmWeather::N11Click);
    connect(N12, &QAction::triggered, this, &TfmWeather::N12Click);
    connect(nAbout, &QAction::triggered, this, &TfmWeather::nAboutClick);
    // The city submenu's commands; "输入城市名称" opens the settings on the city page.
    connect(nCity, &QMenu::triggered, this,
            [this](QAction *item) { CityMenuClick(*this, MenuItemCaption(item), [this] { N10Click(); }); });

    // Captions read in the background join the plug-in submenu as they arrive.
    connect(plugins_.get(), &PluginCatalogue::captionsRead, this, &TfmWeather::BuildPluginMenu);
}

void TfmWeather::pmWeatherPopup()
{
    // A pop-up waiting for its second must not open over the menu.
    ForgetMouseInIcon();
    // Also run on every captionsRead, so the plug-in submenu is built both at opening and as
    // captions arrive.
    BuildPluginMenu();
    rebuildSkinMenu();
    rebuildCityMenu();
    NMove->setChecked(bLockedPos);
    NHide->setText(BSHOW ? QStringLiteral("隐藏") : QStringLiteral("显示"));
    // FORMPOS 0 checks 钉在桌面, 1 checks 普通模式 and 2 checks 顶端显示, and the exclusive group then
    // unchecks the other two.
    nMouseThrough->setChecked(BMOUSETHROUGH);
    // Any other FORMPOS leaves the check marks as they are.
    if (FORMPOS == 0)
        nPosDesk->setChecked(true);
    else if (FORMPOS == 1)
        nPosNormal->setChecked(true);
    else if (FORMPOS == 2)
        nPosTop->setChecked(true);
}

void TfmWeather::rebuildSkinMenu()
{
    // Deletes the previous items. The menu's listGroup object is not an action, so it survives and
    // AddListItem reuses it.
    ClearMenu(NSkin);
    AddMenuItem(NSkin, QStringLiteral("编辑皮肤"), QStringLiteral("使用编辑器编辑当前皮肤或新建皮肤"))->setIcon(MenuIcon(6));
    AddMenuItem(NSkin, QStringLiteral("刷新皮肤(F5)"), QStringLiteral("刷新当前皮肤(F5)"));
    NSkin->addSeparator();
    QStringList skins;
    ListSkins(ExeDir + QStringLiteral("skins/"), skins);
    for (const QString &name : skins)
        AddListItem(NSkin, name, name == SKINNAME);
}

void TfmWeather::rebuildCityMenu()
{
    ClearMenu(nCity);
    AddMenuItem(nCity, QStringLiteral("输入城市名称"), QStringLiteral("输入城市名称"))->setIcon(MenuIcon(8));
    AddMenuItem(nCity, QStringLiteral("清空城市列表"), QStringLiteral("清空城市列表"));
    nCity->addSeparator();
    // city.dat is read at each opening. Every entry equal to AREA is checked, so duplicate names
    // all show a mark.
    for (const QString &city : LoadCityList(ExeDir + QStringLiteral("city.dat")))
        AddListItem(nCity, city, city == AREA);
}

void TfmWeather::nRefreshClickClick()
{
    // The same StartRefresh that step 16 of the settings save runs.
    StartRefresh();
}

// A missing updater is no error worth a word.
void TfmWeather::nUpdateClick()
{
    // The updater runs with ExeDir as its working directory and no arguments.
    StartProgram(ExeDir + QStringLiteral("update") + ExecutableSuffix(), {}, ExeDir);
}
