/*
 * Reads the toolbar layout from the skin's ini file. Each key name is built from a button's
 * control and picture stems, and a per-button default is used when a key is absent.
 */
#include "settings/toolbar_layout.h"

#include "platform/ini_file.h"

namespace {

// Key stems of each button: "img_<stem>_left" / "_top" place it, "<picture>bmp_cool"
// and "<picture>bmp_hot" name its pictures, "<picture>_cool.png" is the default file.
struct ButtonKeys {
    const char *control;
    const char *picture;
    QPoint defaultPos;
};

// Indexed by ToolbarButton::Id, so the rows must keep the enum's order.
constexpr ButtonKeys kButtonKeys[ToolbarButton::Count] = {
    {"img_cityset", "cityset", {5, 0}},
    {"img_syscfg", "syscfg", {53, 0}},
    {"img_netset", "netset", {100, 0}},
    {"img_about", "about", {195, 0}},
};

}

QString ToolbarLayoutPath(const QString &exeDir, const QString &skinName)
{
    // With exeDir "app/" and skin "Blue" this gives "app/skins/Blue/Blue.ini".
    return exeDir + QStringLiteral("skins/") + skinName + u'/' + skinName + QStringLiteral(".ini");
}

ToolbarLayout ReadToolbarLayout(const IniFile &ini)
{
    const QString section = QStringLiteral("SKIN");
    ToolbarLayout layout;
    for (int b = 0; b < ToolbarButton::Count; ++b) {
        const ButtonKeys &k = kButtonKeys[b];
        const QString control = QLatin1String(k.control);
        const QString picture = QLatin1String(k.picture);
        ToolbarButtonLayout &button = layout.Buttons[b];
        button.Pos.setX(ini.ReadInteger(section, control + QStringLiteral("_left"), k.defaultPos.x()));
        button.Pos.setY(ini.ReadInteger(section, control + QStringLiteral("_top"), k.defaultPos.y()));
        // For the city button the keys are citysetbmp_cool and citysetbmp_hot, defaulting to
        // cityset_cool.png and cityset_hot.png. Its place comes from img_cityset_left and
        // img_cityset_top, with a default of (5, 0).
        button.Cool = ini.ReadString(section, picture + QStringLiteral("bmp_cool"), picture + QStringLiteral("_cool.png"));
        button.Hot = ini.ReadString(section, picture + QStringLiteral("bmp_hot"), picture + QStringLiteral("_hot.png"));
    }
    layout.Background = ini.ReadString(section, QStringLiteral("toolbarbmp"), QStringLiteral("toolbar.bmp"));
    return layout;
}
