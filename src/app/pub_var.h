#pragma once
// Process-wide state: one variable per config.ini key (same name, same type), the
// weather record and the shared lists. Read and changed directly; the settings store
// moves the settings to and from config.ini.
#include "app/modal_answer.h"
#include "weather/weather_record.h"
#include "widget/skin.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace pub_var {

// The executable's folder with a trailing "/": every file name is relative to it.
inline QString ExeDir;

// The settings of config.ini. Their defaults live in one table in settings_store.cpp;
// LoadConfig and ResetAll apply them.
inline QString TRAYICOPATH;
inline int VERSION;
inline QString SKINNAME;
inline QString AREA;
inline QString AREACODE;
inline int REFRESHTM;
inline int LEFT;
inline int TOP;
inline bool bLockedPos;
inline bool BSTART;
inline bool BRFM;
inline int RFMTM;
inline bool BSHOW;
inline bool BSHOWHINT;
inline bool BTRAY;
inline bool BPROXY;
inline QString PROXYIP;
inline int PROXYPORT;
inline QString PROXYUSERNAME;
inline QString PROXYPWD;
inline int FORMPOS;
inline bool BMOUSETHROUGH;
inline bool BSHADOW;
inline int ALPHA_SHADOW;
inline int ALPHA_TEXT;
inline bool BSHOWBALLOONHINT;
inline bool BANTIALIAS;
inline int FORMSIZE;
inline bool BFORMSIZE;
inline QString currentPlugin;
inline bool bShowTextTemIcon;
inline QString TemFontName;
inline QString TemFontColor;
inline int TemFontSize;
inline int TemFontStyle;
inline int TemLeft;
inline int TemBottom;
inline uint16_t HotKeyMain;
inline int DelayRefreshTime;
inline bool bAutoSkinAtStart;
inline bool bAutoRadomSkin;
inline int RadomSkinTimeSpe;

// The window level last applied to the widget; starts equal to FORMPOS.
inline int AppliedPosMode = 1;

// The registration of the quick-show hot key (HotKeyMain) with the settings dialog's
// hot-key component; 0 while none is held.
inline int HotKeyId = 0;

// The forecast shown by the widget, tray and pop-up (the last one taken over from a
// fetch), and the icon file chosen for each of the six slots.
inline WeatherRecord Weather;
inline QString iconFile[6];

// Lines of the detail pop-up; the plug-in catalogue.
inline QStringList HintLines;
inline QStringList PluginCaptions;
inline QStringList PluginFiles;

// The current skin's values (skin.ini, section SKIN) and the folder its files come
// from; replaced as a whole by every successful skin load.
inline SkinDef Skin;

// The quick show: the overlay is open, and the widget's BSHOW, BMOUSETHROUGH and
// FORMPOS as they were when it opened, put back when it closes.
inline bool MaskShowing = false;
inline bool SavedShow = false;
inline bool SavedMouseThrough = false;
inline int SavedFormPos = 1;

// Command-line modes (no window): message boxes go to standard error instead.
inline bool MessagesToStderr = false;

// Answers given in advance to the next modal dialogs, and the ones already taken
// with what their dialogs asked (app/modal_answer.h).
inline QList<ModalAnswer> ModalAnswers;
inline QList<ModalAnswer> ModalAnswered;
// Tests: message boxes without a queued answer are appended here ("caption\ntext")
// instead of being shown, while it is set.
inline QStringList *MessageBoxLog = nullptr;

// Puts every variable back to its start value (tests use it between cases).
void ResetAll();

}
