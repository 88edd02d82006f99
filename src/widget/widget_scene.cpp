/*
 * Holds the skin's pictures and labels and refreshes them. LoadSkin reads skin.ini and the
 * background picture. ShowWeatherTexts sets the captions from the forecast and then calls
 * SelectWeatherIcons, which picks and loads the six icons for an hour. The overloads without an
 * hour pass the current local hour.
 */
#include "widget/widget_scene.h"

#include "app/globals.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "weather/icon_set.h"
#include "widget/picture.h"
#include "widget/widget_texts.h"

#include <QTime>

WidgetScene::WidgetScene()
    : BackgroundPicture(PlaceholderPicture()),
      CurrentFrame(EmptyFrame()),
      Labels(DefaultLayoutLabels())
{
    // The placeholder and the default labels mean every image member holds a picture before
    // LoadSkin runs.
    IconPicture.fill(PlaceholderPicture());
}

bool WidgetScene::LoadSkin()
{
    using namespace pub_var;
    const std::optional<QString> folder = FindSkinFolder(ExeDir, SKINNAME);
    if (!folder) {
        ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("此皮肤目录未放置好,未找到skin.ini配置文件"));
        return false;
    }
    {
        const IniFile ini(FindPathIgnoringCase(*folder, QStringLiteral("skin.ini")));
        // The skin is read into a fresh SkinDef and moved into Skin only once fully read, so Skin
        // never mixes two skins' values.
        SkinDef skin;
        skin.SkinFolder = *folder;
        ReadSkin(ini, skin, Labels);
        Skin = std::move(skin);
    }
    // skin.ini may name the file in a different case from the one on disk, and
    // FindPathIgnoringCase still finds it.
    LoadPicture(BackgroundPicture, FindPathIgnoringCase(Skin.SkinFolder, Skin.BgBitmapName));

    TrimWorkingSet();
    // Emptying the frame keeps a picture drawn with the previous skin from being presented.
    CurrentFrame = EmptyFrame();
    TrimWorkingSet();
    return true;
}

void WidgetScene::ShowWeatherTexts()
{
    ShowWeatherTexts(QTime::currentTime().hour());
}

void WidgetScene::ShowWeatherTexts(int hour)
{
    const auto captions = WeatherCaptions(pub_var::Weather);
    // captions holds one entry per label, matched by index.
    for (int i = 0; i < Label::Count; ++i)
        Labels[i].Caption = captions[i];
    SelectWeatherIcons(hour);
}

void WidgetScene::SelectWeatherIcons()
{
    SelectWeatherIcons(QTime::currentTime().hour());
}

void WidgetScene::SelectWeatherIcons(int hour)
{
    using namespace pub_var;
    // The icon set folder comes from the skin's OWNERICO, so after a skin change this call picks
    // from the new set.
    const std::array<QString, 6> files = SelectWeatherIconFiles(Weather, IconSetFolder(ExeDir, Skin.OWNERICO), hour);
    for (int k = 0; k < 6; ++k) {
        iconFile[k] = files[k];
        LoadPicture(IconPicture[k], files[k]);
    }
}
