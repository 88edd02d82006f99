#pragma once
// The settings dialog's controls and the settings they edit, in one ordered table:
// which control, which setting, how a value crosses between them, and at which step
// of the dialog's filling on show and of its save the row is taken. The dialog walks
// the table step by step in both directions, so neither order lives anywhere else.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <span>
#include <variant>

// A setting variable of pub_var.
using SettingVar = std::variant<QString *, int *, bool *, uint16_t *>;

// How a value crosses between a setting and its control. The control's side is a
// QVariant: bool for a check box, int for a spin field, slider or hot-key field,
// QString for a text field, the combo box's text or a label's caption.
enum class Conversion {
    Check,           // bool both ways
    Text,            // text both ways, untrimmed
    Number,          // int both ways
    RefreshMinutes,  // below 60 becomes 60 (on show the setting is raised too)
    ZoomPercent,     // on show forced into 25..300, and the setting keeps the forced value
    DelaySeconds,    // only 0..899 count; anything else is 0
    PortText,        // shown as decimal text; text that is no integer is taken as 80
    OwnTrayIcon,     // on show: checked when the icon path is not blank
    CodeCaption,     // on show: "地区码：[" code "]"
    Shortcut,        // the 16-bit short cut both ways
};

struct Binding {
    const char *control;   // the control's object name
    SettingVar setting;
    Conversion conversion;
    int fillStep;          // step of the filling on show; 0: never filled on show
    int saveStep;          // step of the save; 0: the save does not take it
};

// Every row, in the order the save takes them.
std::span<const Binding> DialogBindings();

inline constexpr int kFillSteps = 10;
inline constexpr int kSaveSteps = 18;

// The control's value for the setting's current value. Applies what showing does
// to the setting itself (a refresh interval below 60, a zoom outside 25..300).
QVariant ShowSetting(const Binding &b);
// Takes the control's value into the setting.
void TakeSetting(const Binding &b, const QVariant &controlValue);

// The single conversions, for the rows and for whoever needs one of them alone.
int RefreshMinutesTaken(int minutes);
int ZoomShown(int percent);
int DelayTaken(int seconds);
int PortTaken(const QString &text);

// Whether the main tray icon shows after the save: switched off only while the
// widget is visible and takes clicks, so the program never becomes unreachable.
bool MainTrayIconShown(bool trayWanted, bool mouseThrough, bool widgetShown);
