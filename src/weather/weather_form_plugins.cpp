// The plug-in submenu: the plug-ins found in the plugins folder, the current one
// checked, and a guide for those who want more.
#include "widget/weather_form.h"

#include "app/about.h"
#include "app/globals.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/open_document.h"
#include "settings/menu_icons.h"
#include "settings/menu_items.h"
#include "weather/fetch_scheduler.h"
#include "weather/plugin_catalogue.h"
#include "weather/plugin_file.h"

#include <QAction>
#include <QMenu>

using namespace pub_var;

namespace {

const QString kDownloadCaption = QStringLiteral("下载更多插件...");

// The plug-in guide ships in the program folder, made from the plug-in header: the
// page a user can always open, with or without a network.
QString pluginGuidePath()
{
    return ExeDir + QStringLiteral("plugins/plugin-guide.html");
}

}

void TfmWeather::BuildPluginMenu()
{
    plugins_->ScanPlugins(ExeDir + QStringLiteral("plugins/"), PluginCaptions, PluginFiles);
    ClearMenu(nPlugins);
    QAction *download = AddMenuItem(nPlugins, kDownloadCaption,
                                    QStringLiteral("浏览插件下载网站") + QString::fromUtf16(MakerWebAddress));
    download->setIcon(MenuIcon(6));
    download->setProperty("tag", -1);
    nPlugins->addSeparator()->setProperty("tag", -1);
    for (int i = 0; i < PluginCaptions.size(); ++i)
        AddListItem(nPlugins, PluginCaptions[i], PluginFiles[i] == currentPlugin)->setProperty("tag", i);
}

void TfmWeather::PluginMenuClick(QAction *item)
{
    if (MenuItemCaption(item) == kDownloadCaption) {
        OpenDocument(pluginGuidePath());
        return;
    }
    const int tag = item->property("tag").toInt();
    if (tag < 0 || tag >= PluginFiles.size()) {
        ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("无效插件"));
        return;
    }
    item->setChecked(true);
    currentPlugin = PluginFiles[tag];
    const QString path = pluginPath();
    // Straight to the worker: no "正在加载插件..." caption for a choice made by hand.
    if (IsPluginFile(path))
        Fetches().RequestFetch(path);
    else
        ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("系统未找到插件:") + path);
}
