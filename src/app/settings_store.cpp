/*
 * Drives config.ini from one table that binds each key to its section, its pub_var variable and
 * its default text. Loading walks that table and converts each value through a typed visit, and
 * defaults reuse the same path with no file. Saving walks a separate key order, looks each key up
 * in the table, and writes the file only when the ini object reports a change.
 */
#include "app/settings_store.h"

#include "app/pub_var.h"
#include "platform/ini_file.h"

#include <variant>

using namespace pub_var;

namespace {

using VarPtr = std::variant<QString *, int *, bool *, uint16_t *>;

// Section and key are read as Latin-1 and the default as UTF-8, so only defaults may hold
// non-ASCII text, such as the area name.
struct Setting {
    const char *section;
    const char *key;
    VarPtr var;
    const char *def;   // the default as it would stand in the file (UTF-8 here)
};

// The keys in the order LoadConfig reads them.
const Setting kSettings[] = {
    {"WEATHER", "TRAYICOPATH", &TRAYICOPATH, ""},
    {"WEATHER", "VERSION", &VERSION, "1001"},
    {"SKIN", "SKINNAME", &SKINNAME, "default"},
    {"WEATHER", "AREA", &AREA, "广州"},
    {"WEATHER", "AREACODE", &AREACODE, "59287"},
    {"WEATHER", "REFRESHTM", &REFRESHTM, "720"},
    {"WEATHER", "LEFT", &LEFT, "500"},
    {"WEATHER", "TOP", &TOP, "500"},
    {"WEATHER", "bLockedPos", &bLockedPos, "0"},
    {"WEATHER", "BSTART", &BSTART, "1"},
    {"WEATHER", "BRFM", &BRFM, "1"},
    {"WEATHER", "RFMTM", &RFMTM, "1"},
    {"WEATHER", "BSHOW", &BSHOW, "1"},
    {"WEATHER", "BSHOWHINT", &BSHOWHINT, "1"},
    {"WEATHER", "BTRAY", &BTRAY, "1"},
    {"PROXY", "BPROXY", &BPROXY, "0"},
    {"PROXY", "PROXYIP", &PROXYIP, "192.168.0.1"},
    {"PROXY", "PROXYPORT", &PROXYPORT, "80"},
    {"PROXY", "PROXYUSERNAME", &PROXYUSERNAME, ""},
    {"PROXY", "PROXYPWD", &PROXYPWD, ""},
    {"WEATHER", "FORMPOS", &FORMPOS, "1"},
    {"WEATHER", "BMOUSETHROUGH", &BMOUSETHROUGH, "0"},
    {"WEATHER", "BSHADOW", &BSHADOW, "1"},
    {"WEATHER", "ALPHA_SHADOW", &ALPHA_SHADOW, "50"},
    {"WEATHER", "ALPHA_TEXT", &ALPHA_TEXT, "255"},
    {"WEATHER", "BSHOWBALLOONHINT", &BSHOWBALLOONHINT, "1"},
    {"WEATHER", "BANTIALIAS", &BANTIALIAS, "1"},
    {"WEATHER", "FORMSIZE", &FORMSIZE, "100"},
    {"WEATHER", "BFORMSIZE", &BFORMSIZE, "0"},
    // The plug-in suffix is the platform's, so the default plug-in is plugin.so here.
    {"PLUGIN", "currentPlugin", &currentPlugin, "plugin.so"},
    {"CUSTOM", "bShowTextTemIcon", &bShowTextTemIcon, "1"},
    {"CUSTOM", "TemFontName", &TemFontName, "MS Sans Serif"},
    {"CUSTOM", "TemFontColor", &TemFontColor, "clBlack"},
    {"CUSTOM", "TemFontSize", &TemFontSize, "8"},
    {"CUSTOM", "TemFontStyle", &TemFontStyle, "1"},
    {"CUSTOM", "TemLeft", &TemLeft, "-1"},
    {"CUSTOM", "TemBottom", &TemBottom, "3"},
    {"CUSTOM", "HotKeyMain", &HotKeyMain, "16465"},
    {"CUSTOM", "DelayRefreshTime", &DelayRefreshTime, "0"},
    {"CUSTOM", "bAutoSkinAtStart", &bAutoSkinAtStart, "0"},
    {"CUSTOM", "bAutoRadomSkin", &bAutoRadomSkin, "0"},
    {"CUSTOM", "RadomSkinTimeSpe", &RadomSkinTimeSpe, "0"},
};

// The keys in the order SaveConfig writes them; BMOUSETHROUGH is written twice.
const char *const kSaveOrder[] = {
    "AREA", "AREACODE", "bLockedPos", "BMOUSETHROUGH", "BSHOW", "BSHOWHINT", "BRFM",
    "RFMTM", "BSTART", "BTRAY", "REFRESHTM", "SKINNAME", "LEFT", "TOP", "TRAYICOPATH",
    "BPROXY", "PROXYIP", "PROXYPORT", "PROXYUSERNAME", "PROXYPWD", "FORMPOS",
    "BMOUSETHROUGH", "BSHADOW", "ALPHA_SHADOW", "ALPHA_TEXT", "BSHOWBALLOONHINT",
    "BANTIALIAS", "BFORMSIZE", "FORMSIZE", "currentPlugin", "bShowTextTemIcon",
    "TemFontName", "TemFontColor", "TemFontSize", "TemFontStyle", "TemLeft", "TemBottom",
    "HotKeyMain", "DelayRefreshTime", "RadomSkinTimeSpe", "bAutoSkinAtStart", "bAutoRadomSkin",
};

// A linear search run once per saved key. Every name in kSaveOrder must also appear in kSettings,
// since a miss reaches Q_UNREACHABLE.
const Setting &settingNamed(const char *key)
{
    for (const Setting &s : kSettings)
        if (qstrcmp(s.key, key) == 0)
            return s;
    Q_UNREACHABLE();
}

// A null ini means defaults only; this is how ApplyDefaultSettings shares the loading path.
void assign(const Setting &s, const IniFile *ini)
{
    const QString sec = QString::fromLatin1(s.section), key = QString::fromLatin1(s.key);
    const QString def = QString::fromUtf8(s.def);
    std::visit([&](auto *var) {
        using T = std::remove_pointer_t<decltype(var)>;
        if constexpr (std::is_same_v<T, QString>) {
            *var = ini ? ini->ReadString(sec, key, def) : def;
        } else {
            // Integer, bool and uint16_t settings all read through ReadInteger with the default
            // parsed from its text. For example, "720" gives 720 when REFRESHTM is missing, and ""
            // gives 0.
            const int d = def.toInt();
            const int v = ini ? ini->ReadInteger(sec, key, d) : d;
            // Any non-zero number makes a bool true, for example 2 or -1.
            if constexpr (std::is_same_v<T, bool>)
                *var = v != 0;
            else
                *var = static_cast<T>(v);
        }
    }, s.var);
}

// uint16_t is widened to int before writing, so its full 0..65535 range is written as it is.
void store(const Setting &s, IniFile &ini)
{
    const QString sec = QString::fromLatin1(s.section), key = QString::fromLatin1(s.key);
    std::visit([&](auto *var) {
        using T = std::remove_pointer_t<decltype(var)>;
        if constexpr (std::is_same_v<T, QString>)
            ini.WriteString(sec, key, *var);
        else if constexpr (std::is_same_v<T, bool>)
            ini.WriteBool(sec, key, *var);
        else
            ini.WriteInteger(sec, key, static_cast<int>(*var));
    }, s.var);
}

}

QString ConfigFilePath()
{
    return ExeDir + QStringLiteral("config.ini");
}

void LoadConfig()
{
    const IniFile ini(ConfigFilePath());
    for (const Setting &s : kSettings)
        assign(s, &ini);
    // AppliedPosMode is reset to the loaded level so that the two agree after every load.
    AppliedPosMode = FORMPOS;
}

void ApplyDefaultSettings()
{
    for (const Setting &s : kSettings)
        assign(s, nullptr);
    AppliedPosMode = FORMPOS;
}

SaveResult SaveConfig()
{
    IniFile ini(ConfigFilePath());
    for (const char *key : kSaveOrder)
        store(settingNamed(key), ini);
    // A write pass that changed nothing leaves the file as it is and counts as success.
    if (!ini.isModified())
        return {};
    // On failure the settings stay in memory, and the caller gets the ini's error text to report.
    if (!ini.UpdateFile())
        return {false, ini.errorString()};
    return {};
}
