// The widget form's tray side: the main icon ct (tip, balloons, forecast on a left
// click, the widget back on a double click), the temperature icon TTray with its
// menu, and the temperature-icon dialog.
#include "widget/weather_form.h"

#include "app/globals.h"
#include "app/pub_var.h"
#include "calendar/date_cn.h"
#include "platform/file_lookup.h"
#include "platform/process.h"
#include "platform/window_level.h"
#include "tray/balloon.h"
#include "tray/builtin_icon.h"
#include "tray/tem_icon_dialog.h"
#include "tray/tray_texts.h"
#include "weather/refresh_texts.h"

#include <QFileInfo>
#include <QSystemTrayIcon>

using namespace pub_var;

namespace {

// The tray shows CR-separated lines as line breaks, and only the first 127 characters.
void setIconTip(QSystemTrayIcon &icon, const QString &tip)
{
    QString shown = CutTrayText(tip, TrayTipMaxChars);
    icon.setToolTip(shown.replace(u'\r', u'\n'));
}

}

void TfmWeather::CreateTrayIcons()
{
    ct = std::make_unique<QSystemTrayIcon>(BuiltinTrayIcon());
    connect(ct.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            ctMouseDown(Qt::LeftButton);
        else if (reason == QSystemTrayIcon::DoubleClick)
            ctDblClick();
    });
    // The same menu as a right click on the widget; it brings itself up to date
    // before every showing.
    ct->setContextMenu(pmWeather.get());

    // Until the first update: the text "26" in the icon's own font on a transparent
    // ground, and the application title as tip.
    temIcon_ = {QStringLiteral("26"), TemperatureIconFont(QStringLiteral("MS Sans Serif"), QStringLiteral("clBlack"), 8, 1),
                QIcon(), -1, 2};
    TTray = std::make_unique<QSystemTrayIcon>(TextIcon(temIcon_));
    TTray->setToolTip(QString::fromUtf16(AppTitle));
    connect(TTray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            TTrayDblClick();
    });
    popTem = std::make_unique<QMenu>();
    QAction *N8 = popTem->addAction(QStringLiteral("配置"), this, &TfmWeather::N8Click);
    N8->setObjectName(QStringLiteral("N8"));
    popTem->addSeparator()->setObjectName(QStringLiteral("N7"));
    popTem->addAction(QStringLiteral("隐藏"), this, &TfmWeather::N1Click)->setObjectName(QStringLiteral("N1"));
    TTray->setContextMenu(popTem.get());
}

// Made when the first balloon is shown: most runs never show one, and making it
// (its layout, fonts and the information icon of the style) is a good part of what
// the start-up would otherwise spend before the first frame.
Balloon &TfmWeather::TrayBalloon()
{
    if (!balloon_) {
        balloon_ = std::make_unique<Balloon>();
        connect(balloon_.get(), &Balloon::clicked, this, &TfmWeather::ctBalloonHintClick);
        connect(balloon_.get(), &Balloon::closed, this, &TfmWeather::ctBalloonHintHide);
        connect(balloon_.get(), &Balloon::timedOut, this, &TfmWeather::ctBalloonHintTimeout);
    }
    return *balloon_;
}

// At start: the chosen icon file when it can be read, the built-in icon otherwise;
// the application title as tip; shown when the settings ask for it. Without a tray
// the icon waits and docks when one appears.
void TfmWeather::SetUpMainTrayIcon()
{
    // Found as Windows finds it: a name typed in another letter case still counts.
    const QString icoPath = FindPathIgnoringCase(QString(), TRAYICOPATH.trimmed());
    if (!icoPath.isEmpty() && QFileInfo(icoPath).isFile()) {
        const QIcon icon = ReadIconFile(icoPath);
        if (!icon.isNull())
            ct->setIcon(icon);
    }
    setTrayTip(QString::fromUtf16(AppTitle));
    ct->setVisible(BTRAY);
}

void TfmWeather::setTrayTip(const QString &tip)
{
    trayTip_ = tip;
    setIconTip(*ct, tip);
}

void TfmWeather::ShowTrayBalloon(const QString &text)
{
    ShowTrayBalloon(QString::fromUtf16(AppTitle), text);
}

void TfmWeather::ShowTrayBalloon(const QString &title, const QString &text)
{
    TrayBalloon().ShowBalloon(title, text, ct.get());
}

void TfmWeather::UpdateTemperatureIcon()
{
    if (bShowTextTemIcon) {
        // A missing or unreadable file keeps the background loaded before, if any.
        if (QFileInfo::exists(TemIconFilePath())) {
            const QIcon background = ReadIconFile(TemIconFilePath());
            if (!background.isNull())
                temIcon_.background = background;
        }
        const WeatherRecord &w = Weather;
        temIcon_.text = TemperatureIconText(w.wd1[0], w.wd2[0]);
        temIcon_.font = TemperatureIconFont(TemFontName, TemFontColor, TemFontSize, TemFontStyle);
        temIcon_.xOffset = TemLeft;
        temIcon_.yOffset = TemBottom;
        TTray->setIcon(TextIcon(temIcon_));
        setIconTip(*TTray, TemperatureIconTip(w.wd1[0], w.wd2[0], temIcon_.text));
    }
    TTray->setVisible(bShowTextTemIcon);
}

void TfmWeather::ShowForecastBalloon()
{
    ShowTrayBalloon(Weather.cpt[0], ForecastBalloonText(Weather));
}

void TfmWeather::ctMouseDown(Qt::MouseButton button)
{
    // The right button opens the menu; that is the tray's own doing.
    if (button == Qt::LeftButton)
        ShowForecastBalloon();
}

void TfmWeather::ctDblClick()
{
    // An exit already fading out is not undone.
    if (tmAlphaExit.isActive() && fade_.ExitAfterFadeOut)
        return;
    const bool hiding = tmAlphaExit.isActive();
    tmAlphaExit.stop();
    BSHOW = true;
    // A widget on screen is only brought forward; a hidden one (or one fading away)
    // comes back with the fade-in.
    if (!isVisible() || hiding)
        FadeInWithoutRefresh();
    AppliedPosMode = 1;
    ApplyWindowPosMode(1, this);
    raise();
    activateWindow();
}

void TfmWeather::balloonEnded(BalloonEnd how)
{
    const BalloonOutcome outcome = OnBalloonEnd(BalloonKind, how);
    switch (outcome.action) {
    case BalloonAction::RestoreWidgetAndTip: {
        ComposeWidget(Weather.cpt[0]);
        PresentFrame(255);
        TrimWorkingSet();
        BalloonKind = outcome.nextKind;
        const QDate today = QDate::currentDate();
        setTrayTip(MissingPluginTrayTip(Weather, DateCn::GetLunarDateText(today), DateCn::GetDayFestivalText(today),
                                        CityCaption()));
        break;
    }
    case BalloonAction::ShowForecast:
        ShowForecastBalloon();
        BalloonKind = outcome.nextKind;
        break;
    case BalloonAction::None:
        BalloonKind = outcome.nextKind;
        break;
    }
}

void TfmWeather::ctBalloonHintClick()
{
    balloonEnded(BalloonEnd::Clicked);
}

void TfmWeather::ctBalloonHintHide()
{
    balloonEnded(BalloonEnd::Closed);
}

void TfmWeather::ctBalloonHintTimeout()
{
    balloonEnded(BalloonEnd::TimedOut);
}

void TfmWeather::TTrayDblClick()
{
    // One dialog at a time: a second request brings the open one forward.
    if (TemIconDialogOpen) {
        if (temIconDialog_) {
            temIconDialog_->raise();
            temIconDialog_->activateWindow();
        }
        return;
    }
    TfrmTemIcon dialog;
    temIconDialog_ = &dialog;
    TemIconDialogOpen = true;
    dialog.exec();
    TemIconDialogOpen = false;
    temIconDialog_ = nullptr;
    UpdateTemperatureIcon();
}

void TfmWeather::N8Click()
{
    TTrayDblClick();
}

void TfmWeather::N1Click()
{
    bShowTextTemIcon = false;
    UpdateTemperatureIcon();
}
