#pragma once
// The widget on the desktop: a frameless, translucent window without a taskbar
// button that shows the composed forecast picture (CurrentFrame) at an opacity.
#include "widget/fade.h"
#include "widget/widget_scene.h"

#include <QImage>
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
    std::unique_ptr<QSystemTrayIcon> ct;     // the main tray icon
    std::unique_ptr<QSystemTrayIcon> TTray;  // the temperature tray icon

    QTimer tmMem, tmAlpha, tmAlphaExit, tmRF, tmDelayfresh, tm_radomskin;
    bool TemIconDialogOpen = false;
    int BalloonKind = -1;
    QString QueryStatusText;

    // Starts one fetch with the "正在加载插件..." caption (timers, "刷新", settings).
    void StartRefresh();
    // The refresh due at the end of the start-up fade-in.
    void StartupRefresh();
    // The caption of the city label (lbcity).
    QString CityCaption() const;
    FetchScheduler &Fetches() { return *fetches_; }
    Balloon &TrayBalloon() { return *balloon_; }
    // Shows a balloon on the main tray icon with the application title.
    void ShowTrayBalloon(const QString &text);
    // The main tray icon's tip (kept also when there is no tray to show it).
    QString TrayTip() const { return trayTip_; }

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
    void setTrayTip(const QString &tip);

    FadeState fade_;
    int presentedOpacity_ = 0;
    bool firstPaintReported_ = false;
    std::unique_ptr<MessageEndpoint> endpoint_;
    std::unique_ptr<FetchScheduler> fetches_;
    std::unique_ptr<Balloon> balloon_;
    QString trayTip_;
    QImage presentedImage_;
    qint64 presentedFrameKey_ = 0;
    int presentedScale_ = 0;
};

// Interval of a minutes- or seconds-based timer in milliseconds, within what a
// timer can hold; 0 or less means the timer never fires.
int TimerInterval(qint64 count, qint64 unitMs);
// Starts timer with that interval, or leaves it stopped when it would never fire.
void StartTimerIfPositive(QTimer &timer, qint64 count, qint64 unitMs, bool enabled = true);
