// Skin selection: the skin submenu's commands, F5, and the random skins.
#include "widget/weather_form.h"

#include "app/globals.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/file_lookup.h"
#include "platform/process.h"
#include "settings/menu_items.h"
#include "widget/skin_selection.h"

#include <QAction>
#include <QRandomGenerator>

using namespace pub_var;

void TfmWeather::ApplySkin()
{
    Scene.LoadSkin();
    Scene.SelectWeatherIcons();
    emit skinApplied();
    ComposeWidget(QString());
    // A skin chosen while the widget fades in or out (a random skin at start) must
    // not flash at full opacity in the middle of the fade.
    const bool fading = tmAlpha.isActive() || tmAlphaExit.isActive();
    PresentFrame(fading ? presentedOpacity() : 255);
}

void TfmWeather::SkinMenuClick(QAction *item)
{
    const QString caption = MenuItemCaption(item);
    if (caption == u"编辑皮肤") {
        const QString folder = FindPathIgnoringCase(ExeDir, QStringLiteral("skins/") + SKINNAME) + u'/';
        // One argument however many blanks the path holds (the quotes of a Windows
        // command line).
        StartProgram(ExeDir + QStringLiteral("skintools") + ExecutableSuffix(),
                     {FindPathIgnoringCase(folder, QStringLiteral("skin.ini"))}, folder);
        return;
    }
    if (caption == u"刷新皮肤(F5)") {
        ApplySkin();
        return;
    }
    item->setChecked(true);
    if (!IsSkinFolder(caption)) {
        ShowMessageBox(QString::fromUtf16(AppTitle),
                       QStringLiteral("此皮肤目录未放置好,未找到skin.ini配置文件,无法更换皮肤"));
        return;
    }
    SKINNAME = caption;
    ApplySkin();
}

void TfmWeather::RandomSkin()
{
    QStringList skins;
    ListSkins(ExeDir + QStringLiteral("skins/"), skins);
    if (skins.isEmpty())
        return;
    const QString name = skins.at(QRandomGenerator::global()->bounded(skins.size()));
    if (!IsSkinFolder(name))
        return;
    SKINNAME = name;
    ApplySkin();
}

void TfmWeather::tm_radomskinTimer()
{
    // A skin that breaks while it is applied must not stop the timer.
    try {
        RandomSkin();
    } catch (...) {
    }
}
