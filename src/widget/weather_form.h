#pragma once
// The widget on the desktop: a frameless, translucent window without a taskbar
// button that shows the composed forecast picture (CurrentFrame) at an opacity.
#include "app/heap_activity.h"
#include "platform/global_hotkey.h"
#include "popup/hint_form.h"
#include "tray/balloon_kind.h"
#include "tray/text_icon.h"
#include "widget/fade.h"
#include "widget/kora_image.h"
#include "widget/widget_scene.h"

#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class Balloon;
class FetchScheduler;
class TfmMainform;
class TfrmBg;
enum class ConfigPage : int;
class MessageEndpoint;
class PluginCatalogue;
class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
class TfrmMask;

class TfmWeather : public QWidget {
    Q_OBJECT
public:
    TfmWeather();
    ~TfmWeather() override;

    // Pushes CurrentFrame to the window at opacity (0..255), scaled by FORMSIZE when
    // BFORMSIZE is set, and sizes the window to it.
    void PresentFrame(int opacity);
    void PresentCurrentFrame() { PresentFrame(255); }
    // Composes a new CurrentFrame; a status text that is not blank stands in the city
    // place instead of the caption.
    void ComposeWidget(const QString &statusText);
    int presentedOpacity() const { return presentedOpacity_; }

    // The exit sequence ("退出" and the remote close): fade out, then end the program.
    void nCloseClick();
    // Hide and show without ending or refreshing.
    void FadeInWithoutRefresh();
    void FadeOutWithoutExit();

    // The skin, pictures and labels; Scene.CurrentFrame is the last composed frame.
    WidgetScene Scene;

    QTimer tmMem, tmAlpha, tmAlphaExit, tmRF, tmDelayfresh, tm_radomskin;
    QString QueryStatusText;

    // Starts one fetch with the "正在加载插件..." caption (timers, "刷新", settings).
    void StartRefresh();
    // The refresh due at the end of the start-up fade-in.
    void StartupRefresh();
    // The caption of the city label (lbcity).
    QString CityCaption() const;
    FetchScheduler &Fetches() { return *fetches_; }

    // ---- Tray icons, their balloon and the temperature icon's dialog
    //      (src/tray/weather_form_tray.cpp) ----
    // Both icons exist for the whole run, tray or not; a visible icon docks when a
    // tray appears. The main icon's right-click menu is set with ct->setContextMenu.
    std::unique_ptr<QSystemTrayIcon> ct;     // the main tray icon
    std::unique_ptr<QSystemTrayIcon> TTray;  // the temperature tray icon
    std::unique_ptr<QMenu> popTem;           // TTray's menu: "配置", "-", "隐藏"
    bool TemIconDialogOpen = false;
    int BalloonKind = -1;                    // BalloonKindValue of the balloon up on ct
    // The temperature icon from the settings and the record, shown or hidden.
    void UpdateTemperatureIcon();
    const TextIconLook &TemperatureIcon() const { return temIcon_; }
    // The three-day forecast in a balloon on ct.
    void ShowForecastBalloon();
    void ctMouseDown(Qt::MouseButton button);
    void ctDblClick();
    void ctBalloonHintClick();
    void ctBalloonHintHide();
    void ctBalloonHintTimeout();
    void TTrayDblClick();
    void N8Click();
    void N1Click();
    // The balloon, made now if no balloon has been shown yet.
    Balloon &TrayBalloon();
    // Shows a balloon on the main tray icon, with the application title by default.
    void ShowTrayBalloon(const QString &text);
    void ShowTrayBalloon(const QString &title, const QString &text);
    // The main tray icon's tip as the program set it (kept also when there is no tray
    // to show it); the tray shows at most its first 127 characters.
    QString TrayTip() const { return trayTip_; }
    // The open temperature-icon dialog, if any.
    QDialog *TemIconDialog() const { return temIconDialog_; }
private:
    void CreateTrayIcons();
    void SetUpMainTrayIcon();
    void setTrayTip(const QString &tip);
    void balloonEnded(BalloonEnd how);
    std::unique_ptr<Balloon> balloon_;
    // Lets the 50 ms memory tick skip the trim when nothing happened since the last one.
    std::unique_ptr<HeapActivityWatch> heapActivity_;
    TrimSchedule trimSchedule_;
    TextIconLook temIcon_;
    QString trayTip_;
    QPointer<QDialog> temIconDialog_;
    // ---- end of the tray block ----

    // ---- The detail pop-up over the weather icons (popup/weather_form_hint.cpp) ----
public:
    // Hovering icon k fills HintLines for day k and has fmHint compose them; Timer1
    // shows the pop-up at the mouse a second later if the mouse is still on an icon
    // (bMouseInIcon). Leaving the icon hides it.
    void img0MouseEnter();
    void img1MouseEnter();
    void img2MouseEnter();
    void img3MouseEnter();
    void img4MouseEnter();
    void img5MouseEnter();
    void img0MouseLeave();  // shared by all six icons
    void Timer1Timer();
    // A press on the widget: the pending pop-up is dropped and an open one hidden.
    // Called first thing by the widget's mouse-press handler.
    void CancelHint();
    // The context menu opens, or a button is released on the widget: a pop-up waiting
    // for its second does not open any more.
    void ForgetMouseInIcon() { bMouseInIcon = false; }
    QTimer Timer1;
    bool bMouseInIcon = false;
    std::unique_ptr<TfmHint> fmHint;
    // img0 ... img5: invisible mouse targets over the drawn icons, following FORMSIZE.
    // Declared after fmHint so they go first: a target's last leave event still finds
    // the pop-up.
    std::array<std::unique_ptr<TKoraImage>, 6> img;

signals:
    // The fade-in ended with RefreshAfterFadeIn set: time for the start-up refresh.
    void startupRefreshDue();
    // A new frame was composed; cityText is what stands in the city place.
    void composed(const QString &cityText);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void CreateIconTargets();
    void CreateHintForm();
    void PlaceIconTargets();
    void iconMouseEnter(int day);

    void FormCreate();
    void tmMemTimer();
    void tmAlphaTimer();
    void tmAlphaExitTimer();
    void hideTrayIcons();
    void launchUpdater();
    QString pluginPath() const;
    void missingPluginPath();
    void onWeatherProgress(qint32 percent);
    void onWeatherDone(QEvent *e);
    void setCityCaption(const QString &caption);
    void composeAndPresent(const QString &statusText);
    void ShowWeatherTexts();

    FadeState fade_;
    int presentedOpacity_ = 0;
    bool firstPaintReported_ = false;
    std::unique_ptr<MessageEndpoint> endpoint_;
    std::unique_ptr<FetchScheduler> fetches_;
    QImage presentedImage_;
    qint64 presentedFrameKey_ = 0;
    int presentedScale_ = 0;

    // ---- The widget as a window, its context menu, skins, plug-ins and exports ----
    // (handlers in widget/weather_form_window.cpp, settings/weather_form_menu.cpp,
    // weather/weather_form_plugins.cpp, widget/weather_form_skin.cpp and
    // tray/weather_form_export.cpp)
public:
    // The context menu of the widget; the main tray icon shows the same menu.
    // pmWeatherPopup brings it up to date before every showing (aboutToShow).
    std::unique_ptr<QMenu> pmWeather;
    QAction *nRefreshClick = nullptr, *NHide = nullptr;
    QMenu *NSkin = nullptr, *N4 = nullptr, *nCity = nullptr, *nPlugins = nullptr, *nCfg = nullptr,
          *N9 = nullptr;
    QAction *NMove = nullptr, *nMouseThrough = nullptr, *nPosTop = nullptr, *nPosNormal = nullptr,
            *nPosDesk = nullptr;
    QAction *N10 = nullptr, *N11 = nullptr, *N12 = nullptr;
    QAction *nSaveWeatherText = nullptr, *nSaveWeatherPic = nullptr;
    QAction *nAbout = nullptr, *nUpdate = nullptr, *nClose = nullptr;
    void pmWeatherPopup();

    // Dragging by any visible pixel. Positions are global (screen) positions, so a
    // control on the widget that forwards its mouse events drags the same way.
    bool Dragging = false;
    int DragStartX = 0, DragStartY = 0;
    void FormMouseDown(Qt::MouseButton button, QPoint globalPos);
    void FormMouseMove(QPoint globalPos);
    void FormMouseUp(Qt::MouseButton button, QPoint globalPos);
    void FormKeyDown(int key);
    void FormDeactivate();
    void NMoveClick();
    void nMouseThroughClick();
    void nPosDeskClick();
    void nPosNormalClick();
    void nPosTopClick();
    void NHideClick();
    void nRefreshClickClick();
    void nUpdateClick();

    // Skins: every window shows SKINNAME again; a random installed skin.
    void ApplySkin();
    void RandomSkin();
    void SkinMenuClick(QAction *item);
    void tm_radomskinTimer();

    // The plug-in submenu, rebuilt from the plug-ins folder at every showing.
    PluginCatalogue &Plugins() { return *plugins_; }
    void BuildPluginMenu();
    void PluginMenuClick(QAction *item);

    void nSaveWeatherTextClick();
    void nSaveWeatherPicClick();

signals:
    // ApplySkin has loaded the skin and chosen the icons: windows that draw skin
    // pictures (the settings dialog's toolbar, the detail pop-up) reload theirs now,
    // before the widget is composed again.
    void skinApplied();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void createMenu();
    void rebuildSkinMenu();
    void rebuildCityMenu();
    void showTrayIconWithBalloon(const QString &text);
    void setWindowLevel(int mode);
    QPoint dragWindowStart_;
    std::unique_ptr<PluginCatalogue> plugins_;
    QActionGroup *posGroup_ = nullptr;
    // ---- end of the window, menu, skin, plug-in and export block ----

    // ---- The settings dialog and its frame (settings/weather_form_settings.cpp) ----
public:
    // The frame is made at start-up, hidden. The dialog is made, hidden, the first
    // time it is needed (its pages cost start-up time and memory that most runs never
    // use); the frame owns it. What making it changes in the program is done at
    // start-up instead (PrepareSettingsDialog).
    std::unique_ptr<TfrmBg> frmBg;
    TfmMainform *fmMainform = nullptr;
    // The dialog, made now if it has not been yet.
    TfmMainform &SettingsDialog();
    // Opens the settings dialog on page: first the frame, then the dialog. A dialog
    // that is already open only switches to page and comes to the front, keeping
    // what the user has typed.
    void ShowConfigPage(ConfigPage page);
    // "配置 ▸ 城市设置 / 系统设置 / 网络设置" and "关于...".
    void N10Click();
    void N11Click();
    void N12Click();
    void nAboutClick();

private:
    void CreateSettingsForms();
    // ---- end of the settings dialog block ----

    // ---- The quick show (tray/weather_form_quickshow.cpp) ----
public:
    // The hot key: the dark overlay over every screen and the widget in front of it,
    // fading in at the normal level. Nothing while the overlay is open.
    void QuickShow();
    // Puts BMOUSETHROUGH, FORMPOS and BSHOW back as they were and closes the overlay.
    void CloseQuickShow();
    // Escape on the widget and on the settings dialog.
    void CloseQuickShowIfOpen();
    void HKM_mainHotKeyPressed(int id);
    // The quick show's global hot key; registered at start-up, moved by the dialog's save.
    GlobalHotKeys HKM_main;
    // The open overlay, or null.
    TfrmMask *frmMask() const { return frmMask_.get(); }

private:
    std::unique_ptr<TfrmMask> frmMask_;
    // ---- end of the quick show block ----
};


// Interval of a minutes- or seconds-based timer in milliseconds, within what a
// timer can hold; 0 or less means the timer never fires.
int TimerInterval(qint64 count, qint64 unitMs);
// Starts timer with that interval, or leaves it stopped when it would never fire.
void StartTimerIfPositive(QTimer &timer, qint64 count, qint64 unitMs, bool enabled = true);
