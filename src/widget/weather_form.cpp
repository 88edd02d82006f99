#include "widget/weather_form.h"

#include "app/globals.h"
#include "app/heap_activity.h"
#include "app/messages.h"
#include "app/pub_var.h"
#include "app/settings_store.h"
#include "app/startup_trace.h"
#include "platform/file_lookup.h"
#include "platform/message_endpoint.h"
#include "platform/file_pages.h"
#include "platform/process.h"
#include "app/show_msg.h"
#include "calendar/date_cn.h"
#include "platform/window_level.h"
#include "tray/balloon.h"
#include "tray/mask_form.h"
#include "tray/quick_show.h"
#include "weather/fetch_scheduler.h"
#include "weather/get_weather_thread.h"
#include "weather/plugin_file.h"
#include "weather/plugin_catalogue.h"
#include "weather/refresh_texts.h"
#include "weather/weather_cache.h"
#include "widget/bg_form.h"
#include "widget/present.h"
#include "widget/widget_layout.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QSystemTrayIcon>

#include <climits>

using namespace pub_var;

int TimerInterval(qint64 count, qint64 unitMs)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(std::min<qint64>(count * unitMs, INT_MAX));
}

void StartTimerIfPositive(QTimer &timer, qint64 count, qint64 unitMs, bool enabled)
{
    timer.stop();
    const int ms = TimerInterval(count, unitMs);
    // A zero interval would fire continuously; here it means "never".
    if (ms > 0) {
        timer.setInterval(ms);
        if (enabled)
            timer.start();
    }
}

TfmWeather::TfmWeather()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::NoDropShadowWindowHint)
{
    setObjectName(QStringLiteral("TfmWeather"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QString::fromUtf16(AppTitle));

    tmMem.setInterval(50);
    tmAlpha.setInterval(50);
    tmAlphaExit.setInterval(20);
    tmDelayfresh.setSingleShot(true);
    connect(&tmMem, &QTimer::timeout, this, &TfmWeather::tmMemTimer);
    heapActivity_ = std::make_unique<HeapActivityWatch>(&tmMem);
    connect(&tmAlpha, &QTimer::timeout, this, &TfmWeather::tmAlphaTimer);
    connect(&tmAlphaExit, &QTimer::timeout, this, &TfmWeather::tmAlphaExitTimer);
    connect(&tmRF, &QTimer::timeout, this, &TfmWeather::StartRefresh);
    connect(&tmDelayfresh, &QTimer::timeout, this, &TfmWeather::StartRefresh);
    connect(this, &TfmWeather::startupRefreshDue, this, &TfmWeather::StartupRefresh);
    connect(&tm_radomskin, &QTimer::timeout, this, &TfmWeather::tm_radomskinTimer);

    fetches_ = std::make_unique<FetchScheduler>(this);
    // The worker waits while the user reads about a plug-in that cannot be used.
    fetches_->SetMessageBoxHook([](MessageBoxKind kind, const QString &text) {
        ShowMessageBox(QString::fromUtf16(AppTitle), text,
                       kind == MessageBoxKind::Error ? MsgIcon::Error : MsgIcon::Information);
    });
    plugins_ = std::make_unique<PluginCatalogue>();
    createMenu();

    CreateIconTargets();
    FormCreate();
    CreateHintForm();
}

// The scheduler goes first: it stops a running fetch that would post to this form.
TfmWeather::~TfmWeather()
{
    fetches_.reset();
}

void TfmWeather::FormCreate()
{
    TemIconDialogOpen = false;
    BalloonKind = -1;
    // No taskbar button: the window is a tool window (set in the constructor), and the
    // form is shown or hidden explicitly below.
    TrimWorkingSet();
    tmMem.start();

    LoadWeatherCache(Weather);
    Scene.LoadSkin();
    ShowWeatherTexts();
    NMove->setChecked(bLockedPos);

    StartTimerIfPositive(tmRF, REFRESHTM, 60000);
    move(WidgetPosition(LEFT, TOP));
    CreateSettingsForms();

    TrimWorkingSet();
    ComposeWidget(QString());
    TrimWorkingSet();
    PresentFrame(1);
    fade_.FadeStep = 1;
    fade_.RefreshAfterFadeIn = true;
    TrimWorkingSet();
    tmAlpha.start();

    ApplyMouseThrough(BMOUSETHROUGH, this);
    // A widget that lets clicks through is reachable only from the tray icon.
    if (BMOUSETHROUGH && !BTRAY)
        BTRAY = true;

    // Any other FORMPOS keeps the default check mark and applies no level.
    if (FORMPOS >= 0 && FORMPOS <= 2)
        (FORMPOS == 0 ? nPosDesk : FORMPOS == 1 ? nPosNormal : nPosTop)->setChecked(true);
    ApplyWindowPosMode(FORMPOS, this);
    setVisible(BSHOW);

    // The tray icons come once the window is up: making the first one asks the
    // session bus whether the desktop has a tray of that kind, an answer the window
    // need not wait for.
    CreateTrayIcons();
    UpdateTemperatureIcon();
    SetUpMainTrayIcon();

    launchUpdater();

    if (DelayRefreshTime > 0)
        StartTimerIfPositive(tmDelayfresh, DelayRefreshTime, 1000);

    if (bAutoSkinAtStart)
        RandomSkin();
    StartTimerIfPositive(tm_radomskin, RadomSkinTimeSpe, 60000, bAutoRadomSkin);

    // The plug-in captions are read once in the background soon after start, so the
    // first showing of the menu finds them known.
    QTimer::singleShot(2000, this, [this] {
        QStringList captions, files;
        plugins_->ScanPlugins(ExeDir + QStringLiteral("plugins/"), captions, files);
    });

    endpoint_ = std::make_unique<MessageEndpoint>(this);
    endpoint_->listen();
    heapActivity_->addQuietTimer(endpoint_->housekeepingTimer());
    // Settings survive a log-off or shut-down.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [] { SaveConfig(); });
}

// One start in two asks the updater to look for a new version, silently.
void TfmWeather::launchUpdater()
{
    if (QRandomGenerator::global()->bounded(10) > 4)
        StartProgram(ExeDir + QStringLiteral("update") + ExecutableSuffix(),
                     {QStringLiteral("/SilentCheck"), QStringLiteral("/NoIcon")}, ExeDir);
}

void TfmWeather::PresentFrame(int opacity)
{
    presentedOpacity_ = std::clamp(opacity, 0, 255);
    // Scaling only when the frame or the scale changed: a fade presents the same
    // picture ten times.
    const QImage &frame = Scene.CurrentFrame;
    if (presentedFrameKey_ != frame.cacheKey() || presentedScale_ != (BFORMSIZE ? FORMSIZE : 100)) {
        presentedImage_ = PresentedImage(frame, BFORMSIZE, FORMSIZE);
        presentedFrameKey_ = frame.cacheKey();
        presentedScale_ = BFORMSIZE ? FORMSIZE : 100;
        if (size() != presentedImage_.size())
            setFixedSize(presentedImage_.size());
        ApplyImageShape(this, presentedImage_);
        PlaceIconTargets();
    }
    update();
}

void TfmWeather::ComposeWidget(const QString &statusText)
{
    Scene.ComposeWidget(statusText);
    emit composed(statusText.trimmed().isEmpty() ? CityCaption() : statusText);
}

void TfmWeather::ShowWeatherTexts()
{
    Scene.ShowWeatherTexts();
    // At start-up the temperature icon is made, and set, after the window is up.
    if (TTray)
        UpdateTemperatureIcon();
}

void TfmWeather::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintFrame(p, presentedImage_, presentedOpacity_);
    if (!firstPaintReported_) {
        firstPaintReported_ = true;
        ReportFirstFrame();
    }
}

void TfmWeather::showEvent(QShowEvent *e)
{
    ApplyDesktopWidgetHints(this);
    QWidget::showEvent(e);
}

void TfmWeather::tmMemTimer()
{
    const TrimSchedule::Step step = trimSchedule_.tick(heapActivity_->takeActivity());
    if (step.trimHeap)
        TrimWorkingSet();
    if (step.shedFilePages)
        ShedFilePages();
}

void TfmWeather::tmAlphaTimer()
{
    const FadeTick t = fade_.tickIn();
    PresentFrame(t.opacity);
    if (!t.finished)
        return;
    tmAlpha.stop();
    if (fade_.RefreshAfterFadeIn)
        emit startupRefreshDue();
}

void TfmWeather::tmAlphaExitTimer()
{
    const FadeTick t = fade_.tickOut();
    PresentFrame(t.opacity);
    if (!t.finished)
        return;
    tmAlphaExit.stop();
    hide();
    if (fade_.ExitAfterFadeOut) {
        hideTrayIcons();
        QCoreApplication::exit(0);
    }
}

void TfmWeather::nCloseClick()
{
    // The settings saved at the end are the widget's own, not the quick show's.
    CloseQuickShowIfOpen();
    tmAlpha.stop();
    fade_.FadeStep = 11;
    fade_.ExitAfterFadeOut = true;
    tmAlphaExit.start();
}

// Hiding and showing can follow each other faster than a fade: each stops the other,
// or the end of a fade-out would hide a widget that is being shown again.
void TfmWeather::FadeInWithoutRefresh()
{
    // Cutting into the start-up fade-in must not lose the first refresh at its end.
    const bool startupRefreshPending = tmAlpha.isActive() && fade_.RefreshAfterFadeIn;
    tmAlphaExit.stop();
    PresentFrame(10);
    show();
    fade_.FadeStep = 1;
    fade_.RefreshAfterFadeIn = startupRefreshPending;
    tmAlpha.start();
}

void TfmWeather::FadeOutWithoutExit()
{
    tmAlpha.stop();
    fade_.FadeStep = 11;
    fade_.ExitAfterFadeOut = false;
    tmAlphaExit.start();
}

void TfmWeather::hideTrayIcons()
{
    if (ct)
        ct->hide();
    if (TTray)
        TTray->hide();
}

QString TfmWeather::pluginPath() const
{
    return FindPathIgnoringCase(ExeDir, QStringLiteral("plugins/") + currentPlugin);
}

QString TfmWeather::CityCaption() const
{
    return Scene.Labels[Label::lbcity].Caption;
}

void TfmWeather::setCityCaption(const QString &caption)
{
    Scene.Labels[Label::lbcity].Caption = caption;
}

void TfmWeather::composeAndPresent(const QString &statusText)
{
    ComposeWidget(statusText);
    PresentFrame(255);
}

void TfmWeather::StartRefresh()
{
    tmDelayfresh.stop();
    setCityCaption(QStringLiteral("正在加载插件..."));
    composeAndPresent(QString());
    if (IsPluginFile(pluginPath()))
        fetches_->RequestFetch(pluginPath());
    else
        missingPluginPath();
}

void TfmWeather::StartupRefresh()
{
    if (!IsPluginFile(pluginPath())) {
        missingPluginPath();
        return;
    }
    // With a delay, tmDelayfresh starts the first fetch later.
    if (DelayRefreshTime == 0)
        fetches_->RequestFetch(pluginPath());
}

void TfmWeather::missingPluginPath()
{
    Weather.WeatherResult = -3;
    BalloonKind = 0;
    ShowTrayBalloon(MissingPluginBalloonText(pluginPath()));
    Weather.WeatherResult = -2;
    QCoreApplication::postEvent(this, new WindowMessageEvent(WM_WEATHERDONE));
}

void TfmWeather::onWeatherProgress(qint32 percent)
{
    // A figure that arrives when no fetch runs would stay on the widget for good.
    if (!fetches_->IsFetching())
        return;
    QueryStatusText = ::QueryStatusText(AREA, percent);
    composeAndPresent(QueryStatusText);
    setTrayTip(QString::fromUtf16(AppTitle) + u'\r' + QueryStatusText);
}

void TfmWeather::onWeatherDone(QEvent *e)
{
    // The fetch's own record becomes the one on screen (a missing plug-in brings none).
    if (auto *done = dynamic_cast<WeatherDoneEvent *>(e))
        Weather = std::move(done->Record);
    ShowWeatherTexts();
    const int result = Weather.WeatherResult;
    setCityCaption(ResultCaption(result, Weather.cpt[0]));
    if (result == -2) {
        composeAndPresent(QString());
        return;
    }
    composeAndPresent(Weather.cpt[0]);
    const QDate today = QDate::currentDate();
    setTrayTip(WeatherTrayTip(Weather, DateCn::GetLunarDateText(today), DateCn::GetDayFestivalText(today),
                              CityCaption()));
    if (const auto text = ResultBalloonText(result, Weather.LastWeatherDate, BSHOWBALLOONHINT)) {
        ShowTrayBalloon(*text);
        if (result == 0)
            BalloonKind = 1;
    }
}

bool TfmWeather::event(QEvent *e)
{
    switch (static_cast<uint32_t>(e->type())) {
    case WM_WEATHERPROGRESS:
        // The percentage travels in an unsigned slot but is a signed number.
        onWeatherProgress(static_cast<qint32>(static_cast<WindowMessageEvent *>(e)->wParam));
        return true;
    case WM_WEATHERDONE:
        onWeatherDone(e);
        return true;
    case WM_REMOTECLOSE:
        nCloseClick();
        return true;
    case WM_HIDETRAYICONS:
        hideTrayIcons();
        return true;
    default:
        return QWidget::event(e);
    }
}
