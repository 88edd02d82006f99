#pragma once
// The widget on the desktop: a frameless, translucent window without a taskbar
// button that shows the composed forecast picture (CurrentFrame) at an opacity.
#include "tray/balloon_kind.h"
#include "tray/text_icon.h"
#include "widget/fade.h"
#include "widget/widget_scene.h"

#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class Balloon;
class FetchScheduler;
class MessageEndpoint;
class QSystemTrayIcon;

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
    Balloon &TrayBalloon() { return *balloon_; }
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
    TextIconLook temIcon_;
    QString trayTip_;
    QPointer<QDialog> temIconDialog_;
    // ---- end of the tray block ----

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
};

// Interval of a minutes- or seconds-based timer in milliseconds, within what a
// timer can hold; 0 or less means the timer never fires.
int TimerInterval(qint64 count, qint64 unitMs);
// Starts timer with that interval, or leaves it stopped when it would never fire.
void StartTimerIfPositive(QTimer &timer, qint64 count, qint64 unitMs, bool enabled = true);
