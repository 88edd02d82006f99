#pragma once
// The settings dialog's toolbar as the current skin lays it out: the file
// skins/<SKINNAME>/<SKINNAME>.ini (section SKIN, beside the skin's skin.ini) gives
// each of the four picture buttons its place and its cool and hot pictures, and the
// strip its background. Every key is optional; a missing file gives the defaults.
// Picture names are file names in the program's res/ folder, not in the skin folder.
#include <QPoint>
#include <QString>

#include <array>

class IniFile;

// The buttons in the order of the pages they open.
namespace ToolbarButton {
enum Id : int { City, General, Network, About, Count };
}

struct ToolbarButtonLayout {
    QPoint Pos;
    QString Cool;
    QString Hot;
};

struct ToolbarLayout {
    std::array<ToolbarButtonLayout, ToolbarButton::Count> Buttons;
    QString Background;  // toolbarbmp
};

// skins/<skinName>/<skinName>.ini under exeDir (which ends with "/").
QString ToolbarLayoutPath(const QString &exeDir, const QString &skinName);

// The layout with every key of section SKIN that the file has, the defaults for the
// others: buttons at (5, 0), (53, 0), (100, 0), (195, 0), pictures cityset_*.png,
// syscfg_*.png, netset_*.png, about_*.png, background toolbar.bmp.
ToolbarLayout ReadToolbarLayout(const IniFile &ini);
