// The widget's two tray icons under the offscreen platform: the temperature icon's
// text, tip and picture at every tray size, the three-day balloon, what the end of a
// balloon does, bringing the widget back, and the temperature icon's menu.
#include "app/messages.h"
#include "app/pub_var.h"
#include "calendar/date_cn.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "tray/balloon.h"
#include "tray/builtin_icon.h"
#include "tray/tem_icon_dialog.h"
#include "tray/text_icon.h"
#include "tray/tray_texts.h"
#include "widget/weather_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pixels with any ink, and the sum of their coverage.
QRect inkBounds(const QImage &img)
{
    // Unions a 1×1 rectangle for every pixel with any alpha, so a blank image gives an empty
    // QRect.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

qint64 ink(const QImage &img)
{
    // The sum of alpha over all pixels, so 0 means nothing at all was drawn.
    qint64 sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            sum += qAlpha(img.pixel(x, y));
    return sum;
}

// Share of the inked pixels that are only partly covered: the soft edge of a glyph.
double softShare(const QImage &img)
{
    // Pixels with alpha of at least 16 count as inked, and those also below 240 as soft. An image
    // with nothing inked returns 1.0, so a blank direct render cannot pass the comparison that
    // uses it.
    int inked = 0, soft = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            inked += a >= 16;
            soft += a >= 16 && a < 240;
        }
    return inked ? double(soft) / inked : 1.0;
}

class TrayIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_app::EnsureApplication(); }
    void SetUp() override
    {
        // The plugin named here is not in the temporary folder, so a refresh ends on the
        // missing-plugin path. The XDG variables point the runtime and config folders into the
        // temporary folder as well.
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        pub_var::currentPlugin = QStringLiteral("gone.so");
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
    }
    std::unique_ptr<TfmWeather> makeForm()
    {
        // The start-up fade is stopped and the balloon hidden, so each test begins from a quiet
        // form.
        auto form = std::make_unique<TfmWeather>();
        form->tmAlpha.stop();
        form->TrayBalloon().hide();
        return form;
    }
    static void setDay(const QString &lo, const QString &hi)
    {
        // Day 0's wd1 is shown as the lowest temperature and wd2 as the highest.
        pub_var::Weather.wd1[0] = lo;
        pub_var::Weather.wd2[0] = hi;
    }
    void shipBackground()
    {
        test_files::WriteBytes(dir.filePath("res/default_tem.ico"),
                               test_files::ReadBytes(QStringLiteral(NUBELO_SOURCE_DIR "/data/res/default_tem.ico")));
    }
    QTemporaryDir dir;
};

TEST_F(TrayIcons, TemperatureIconTextTipAndVisibilityFollowTheDay)
{
    // The average is rounded with halves going to the even neighbour: 5.5 gives 6, 4.5 gives 4,
    // and -0.5 gives 0. A "?" on either side makes the average "?" too.
    struct { const char *lo, *hi; bool show; const char *text; const char16_t *tip; } cases[] = {
        {"3", "8", true, "6", u"最低温度:3℃\n最高温度:8℃\n平均温度:6℃"},
        {"2", "7", true, "4", u"最低温度:2℃\n最高温度:7℃\n平均温度:4℃"},
        {"-3", "2", true, "0", u"最低温度:-3℃\n最高温度:2℃\n平均温度:0℃"},
        {"?", "?", true, "?", u"最低温度:?℃\n最高温度:?℃\n平均温度:?℃"},
        {"3", "8", false, nullptr, nullptr},
    };
    auto form = makeForm();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lo);
        pub_var::bShowTextTemIcon = c.show;
        setDay(c.lo, c.hi);
        form->UpdateTemperatureIcon();
        EXPECT_EQ(form->TTray->isVisible(), c.show);
        if (!c.show)
            continue;
        EXPECT_EQ(form->TemperatureIcon().text, QString::fromLatin1(c.text));
        EXPECT_EQ(form->TTray->toolTip(), QString::fromUtf16(c.tip));
    }
}

TEST_F(TrayIcons, IconsExistWithoutATrayAndShowAsTheSettingsSay)
{
    // The offscreen platform has no tray, yet both icons must still be made and follow the
    // settings.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    struct { bool tray, tem; } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto &c : cases) {
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        pub_var::BTRAY = c.tray;
        pub_var::BSHOW = true;
        pub_var::bShowTextTemIcon = c.tem;
        auto form = makeForm();
        ASSERT_TRUE(form->ct && form->TTray);
        EXPECT_EQ(form->ct->isVisible(), c.tray) << c.tray << c.tem;
        EXPECT_EQ(form->TTray->isVisible(), c.tem) << c.tray << c.tem;
        EXPECT_EQ(form->ct->toolTip(), QStringLiteral("桌面Nubelo"));
        // Another program may ask for both icons to go; the settings stay.
        WindowMessageEvent hide(WM_HIDETRAYICONS);
        QCoreApplication::sendEvent(form.get(), &hide);
        EXPECT_FALSE(form->ct->isVisible());
        EXPECT_FALSE(form->TTray->isVisible());
        EXPECT_EQ(pub_var::BTRAY, c.tray);
        EXPECT_EQ(pub_var::bShowTextTemIcon, c.tem);
    }
}

TEST_F(TrayIcons, MainIconTakesTheChosenIconFileWhenItCanBeRead)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.ico"), "ICO"));
    test_files::WriteBytes(dir.filePath("broken.ico"), "not an icon");
    const QImage builtin = BuiltinTrayIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    // The path is trimmed of surrounding spaces and the file name is matched without regard to
    // case. Empty, blank, missing, unreadable and folder paths all fall back to the built-in icon.
    struct { QString path; bool chosen; } cases[] = {
        {dir.filePath("red.ico"), true},
        {QStringLiteral("  ") + dir.filePath("red.ico") + QStringLiteral(" "), true},
        {dir.filePath("RED.ICO"), true},  // named as Windows would find it
        {QString(), false},
        {QStringLiteral("   "), false},
        {dir.filePath("missing.ico"), false},
        {dir.filePath("broken.ico"), false},
        {dir.path(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        pub_var::TRAYICOPATH = c.path;
        auto form = makeForm();
        const QImage shown = form->ct->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        // A chosen file is checked by its centre pixel; a rejected one must give exactly the
        // built-in picture.
        if (c.chosen)
            EXPECT_EQ(shown.pixel(8, 8), qRgb(255, 0, 0));
        else
            EXPECT_EQ(shown, builtin);
    }
}

TEST_F(TrayIcons, TrayIconShowsTheRenderedPictureAtEachSize)
{
    shipBackground();
    auto form = makeForm();
    setDay("12", "20");
    form->UpdateTemperatureIcon();
    // At every size, including 22, the tray shows exactly what RenderTextIcon draws at that size,
    // so no size is made by scaling another.
    for (int size : {16, 22, 24, 32, 48}) {
        const QImage shown = form->TTray->icon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = RenderTextIcon(form->TemperatureIcon(), size).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown.size(), QSize(size, size));
        EXPECT_EQ(shown, drawn) << size << " px";
    }
}

TEST_F(TrayIcons, BackgroundComesFromTheFileAndStaysWhenItGoes)
{
    auto form = makeForm();
    const QString ico = dir.filePath("res/default_tem.ico");
    // In the band at the top of the shipped picture, away from the text.
    const auto band = [&] { return RenderTextIcon(form->TemperatureIcon(), 32).pixel(16, 3); };
    struct { const char *step; int file; bool background; } steps[] = {
        {"no file yet: transparent ground", 0, false},
        {"file shipped", 1, true},
        {"file removed: kept", 0, true},
        {"file unreadable: kept", 2, true},
    };
    // Each step removes the file first; file 1 ships it again and file 2 writes unreadable bytes.
    // Once a background is loaded, a missing or unreadable file keeps it.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        QFile::remove(ico);
        if (s.file == 1)
            shipBackground();
        if (s.file == 2)
            test_files::WriteBytes(ico, "not an icon");
        form->UpdateTemperatureIcon();
        EXPECT_EQ(qAlpha(band()) == 255, s.background) << std::hex << band();
        EXPECT_EQ(qAlpha(band()) == 0, !s.background) << std::hex << band();
    }
}

TEST_F(TrayIcons, TextIsDrawnAtTheTraySizeNotBlownUp)
{
    TextIconLook look;
    look.text = QStringLiteral("26");
    look.font = TemperatureIconFont(QStringLiteral("MS Sans Serif"), QStringLiteral("clBlack"), 8, 1);
    const QImage small = RenderTextIcon(look, 16);
    const QRect at16 = inkBounds(small);
    ASSERT_FALSE(at16.isEmpty());
    for (int size : {32, 48}) {
        SCOPED_TRACE(size);
        // k is 2 at 32 px and 3 at 48 px. The ink bounds must match the 16-px bounds times k,
        // within k+1 for the position and 2k for the size.
        const int k = size / 16;
        const QImage direct = RenderTextIcon(look, size);
        const QImage blownUp = small.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Same place on the grid...
        const QRect r = inkBounds(direct);
        EXPECT_NEAR(r.left(), at16.left() * k, k + 1);
        EXPECT_NEAR(r.top(), at16.top() * k, k + 1);
        EXPECT_NEAR(r.width(), at16.width() * k, 2 * k);
        EXPECT_NEAR(r.height(), at16.height() * k, 2 * k);
        // ...but glyphs made at this size: far fewer soft edge pixels than a scaled bitmap.
        EXPECT_LT(softShare(direct), 0.75 * softShare(blownUp)) << softShare(direct) << " vs " << softShare(blownUp);
    }
}

TEST_F(TrayIcons, StyleOneIsBoldEveryOtherStyleRegular)
{
    auto form = makeForm();
    setDay("22", "30");
    const auto inkFor = [&](int style) {
        pub_var::TemFontStyle = style;
        form->UpdateTemperatureIcon();
        return ink(RenderTextIcon(form->TemperatureIcon(), 48));
    };
    // The regular baseline uses style 0. Styles 2, 3 and -1 must give exactly the same ink, while
    // style 1 turns bold and needs over 10% more ink at 48 px.
    const qint64 regular = inkFor(0);
    struct { int style; bool bold; } cases[] = {{1, true}, {2, false}, {3, false}, {-1, false}};
    for (const auto &c : cases) {
        const qint64 n = inkFor(c.style);
        EXPECT_EQ(form->TemperatureIcon().font.bold, c.bold) << c.style;
        if (c.bold)
            EXPECT_GT(n, regular * 11 / 10) << c.style;
        else
            EXPECT_EQ(n, regular) << c.style;
    }
}

TEST_F(TrayIcons, AFontOfNoSizeDrawsNoText)
{
    auto form = makeForm();
    setDay("22", "30");
    for (int points : {0, -3}) {
        pub_var::TemFontSize = points;
        form->UpdateTemperatureIcon();
        // The text is still computed ("26" from 22 and 30), but a size of 0 or below draws no ink.
        // Setting 8 afterwards shows the same form draws again.
        EXPECT_EQ(form->TemperatureIcon().text, QStringLiteral("26"));
        EXPECT_EQ(ink(RenderTextIcon(form->TemperatureIcon(), 24)), 0) << points;
    }
    pub_var::TemFontSize = 8;
    form->UpdateTemperatureIcon();
    EXPECT_GT(ink(RenderTextIcon(form->TemperatureIcon(), 24)), 0);
}

TEST_F(TrayIcons, OffsetsMoveTheTextRightAndDown)
{
    auto form = makeForm();
    setDay("1", "1");
    const auto boundsFor = [&](int left, int bottom) {
        pub_var::TemLeft = left;
        pub_var::TemBottom = bottom;
        form->UpdateTemperatureIcon();
        return inkBounds(RenderTextIcon(form->TemperatureIcon(), 32));
    };
    const QRect centred = boundsFor(0, 0);
    struct { int left, bottom; } cases[] = {{2, 0}, {-3, 0}, {0, 2}, {0, -2}, {1, 1}};
    for (const auto &c : cases) {
        const QRect moved = boundsFor(c.left, c.bottom);
        // At 32 px each offset unit moves the ink by 32/16 = 2 pixels: (2, 0) moves 4 right and
        // (0, -2) moves 4 up.
        EXPECT_EQ(moved.topLeft() - centred.topLeft(), QPoint(c.left, c.bottom) * 2) << c.left << "," << c.bottom;
    }
}

TEST_F(TrayIcons, LeftClickShowsTheForecastEvenWithBalloonsOff)
{
    pub_var::BSHOWBALLOONHINT = false;
    auto form = makeForm();
    pub_var::Weather.cpt[0] = QStringLiteral("5月1日 星期三");
    setDay("12", "20");
    // Right and middle buttons open nothing. Only the left button shows the forecast, whose title
    // is day 0's cpt, even with balloon hints off.
    form->ctMouseDown(Qt::RightButton);
    form->ctMouseDown(Qt::MiddleButton);
    EXPECT_FALSE(form->TrayBalloon().isVisible());
    form->ctMouseDown(Qt::LeftButton);
    EXPECT_TRUE(form->TrayBalloon().isVisible());
    EXPECT_EQ(form->TrayBalloon().title(), QStringLiteral("5月1日 星期三"));
    EXPECT_EQ(form->TrayBalloon().text(), ForecastBalloonText(pub_var::Weather));
    // The tray's left click arrives as its activation.
    form->TrayBalloon().hide();
    emit form->ct->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(form->TrayBalloon().isVisible());
}

TEST_F(TrayIcons, LongTipsAndBalloonsAreCutAndShowLineBreaks)
{
    auto form = makeForm();
    // An 80-character title and a 300-character text are cut to 63 and 255 characters. The
    // balloon's window title carries line breaks as \n, with no \r left.
    pub_var::Weather.cpt[0] = QString(80, u'长');
    pub_var::Weather.weather[0] = QString(300, u'雨');
    pub_var::Weather.WeatherResult = 0;
    form->ShowForecastBalloon();
    EXPECT_EQ(form->TrayBalloon().title(), QString(63, u'长'));
    EXPECT_EQ(form->TrayBalloon().text(), ForecastBalloonText(pub_var::Weather).left(255));
    EXPECT_TRUE(form->TrayBalloon().windowTitle().contains(u'\n'));
    EXPECT_FALSE(form->TrayBalloon().windowTitle().contains(u'\r'));

    // After the weather-done message, the tray tip is TrayTip with \r turned into \n and cut to
    // 127 characters.
    WindowMessageEvent done(WM_WEATHERDONE);
    QCoreApplication::sendEvent(form.get(), &done);
    const QString tip = form->ct->toolTip();
    EXPECT_EQ(tip.size(), 127);
    EXPECT_EQ(tip, QString(form->TrayTip()).replace(u'\r', u'\n').left(127));
    EXPECT_TRUE(tip.contains(u'\n'));
}

TEST_F(TrayIcons, EndOfEachBalloonByItsKind)
{
    auto form = makeForm();
    QStringList composed;
    QObject::connect(form.get(), &TfmWeather::composed, [&](const QString &t) { composed << t; });
    Balloon &b = form->TrayBalloon();
    const auto forecastUp = [&] { return b.isVisible() && b.text() == ForecastBalloonText(pub_var::Weather); };

    // A successful update's balloon: timing out or closing keeps it pending, a click
    // opens the forecast.
    pub_var::Weather.cpt[0] = QStringLiteral("今天");
    // Kind 1 is the successful-update balloon. Timing out and closing leave it at 1; a click opens
    // the forecast and sets -1, and a click on the forecast balloon itself opens nothing.
    form->BalloonKind = 1;
    emit b.timedOut();
    emit b.closed();
    EXPECT_FALSE(forecastUp());
    EXPECT_EQ(form->BalloonKind, 1);
    emit b.clicked();
    EXPECT_TRUE(forecastUp());
    EXPECT_EQ(form->BalloonKind, -1);
    b.hide();
    emit b.clicked();
    EXPECT_FALSE(forecastUp()) << "a click on the forecast itself opens nothing";

    // The missing plug-in's balloon: however it ends, the widget and the tip come back.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        // The plugin set in SetUp is missing, so the refresh ends in kind 0 with the error
        // caption. The short wait lets the event loop run the refresh.
        form->StartRefresh();
        QTest::qWait(20);
        ASSERT_EQ(form->BalloonKind, 0);
        ASSERT_EQ(form->CityCaption(), QStringLiteral("未找到插件"));
        composed.clear();
        if (how == 0)
            emit b.clicked();
        else if (how == 1)
            emit b.closed();
        else
            emit b.timedOut();
        // Every ending sets -1, composes once from day 0's cpt, shows the widget fully opaque and
        // builds a tip ending with the plugin error line.
        EXPECT_EQ(form->BalloonKind, -1);
        EXPECT_EQ(composed, QStringList{QStringLiteral("今天")});
        EXPECT_EQ(form->presentedOpacity(), 255);
        const QDate today = QDate::currentDate();
        EXPECT_TRUE(form->TrayTip().startsWith(QStringLiteral("今天\r温度: ")));
        EXPECT_TRUE(form->TrayTip().contains(DateCn::GetLunarDateText(today)));
        EXPECT_TRUE(form->TrayTip().endsWith(QStringLiteral("]\r错误:未找到插件"))) << qPrintable(form->TrayTip());
    }
}

TEST_F(TrayIcons, DoubleClickBringsTheWidgetBack)
{
    // A hidden widget comes back with a fade (timer running, opacity 10); a widget already shown
    // stays at 255 with no fade.
    struct { bool shown; bool fadesIn; } cases[] = {{false, true}, {true, false}};
    for (const auto &c : cases) {
        pub_var::BSHOW = c.shown;
        pub_var::FORMPOS = 2;
        auto form = makeForm();
        form->PresentFrame(255);
        ASSERT_EQ(form->isVisible(), c.shown);
        emit form->ct->activated(QSystemTrayIcon::DoubleClick);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(pub_var::BSHOW);
        // FORMPOS is 2 before, and the double-click applies position mode 1 and drops
        // stays-on-top.
        EXPECT_EQ(pub_var::AppliedPosMode, 1);
        EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(form->tmAlpha.isActive(), c.fadesIn);
        EXPECT_EQ(form->presentedOpacity(), c.fadesIn ? 10 : 255);
    }
}

TEST_F(TrayIcons, DoubleClickStopsAHideButNotAnExit)
{
    auto form = makeForm();
    form->PresentFrame(255);
    // FadeOutWithoutExit starts tmAlphaExit; the double-click stops it and starts the fade in,
    // which is finished within the 700 ms wait.
    form->FadeOutWithoutExit();
    emit form->ct->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(form->tmAlphaExit.isActive());
    EXPECT_TRUE(form->tmAlpha.isActive());
    QTest::qWait(700);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->presentedOpacity(), 255);

    // After the close button the same double-click must leave the exit fade running; it is stopped
    // by hand so it does not go on after the test.
    form->nCloseClick();
    emit form->ct->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form->tmAlphaExit.isActive()) << "the exit goes on";
    form->tmAlphaExit.stop();
}

TEST_F(TrayIcons, TemperatureMenuOpensTheDialogOnceAndHides)
{
    auto form = makeForm();
    const QList<QAction *> items = form->popTem->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("配置"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(form->TTray->contextMenu(), form->popTem.get());

    // "配置" while the dialog is open brings it forward instead of opening a second;
    // unticking the icon and saving hides it at once.
    int dialogs = -1;
    bool openWhileShown = false;
    // The double-click below opens the dialog modally and returns only when it closes, so this
    // timer runs inside that loop. From there it checks that "配置" and a second double-click add no
    // dialog, then unticks the icon and saves.
    QTimer::singleShot(50, [&] {
        openWhileShown = form->TemIconDialogOpen;
        items[0]->trigger();
        emit form->TTray->activated(QSystemTrayIcon::DoubleClick);
        dialogs = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            dialogs += qobject_cast<TfrmTemIcon *>(w) != nullptr;
        auto *dialog = qobject_cast<TfrmTemIcon *>(form->TemIconDialog());
        ASSERT_TRUE(dialog);
        dialog->chk1->setChecked(false);
        dialog->btn_ok->click();
    });
    ASSERT_TRUE(form->TTray->isVisible());
    emit form->TTray->activated(QSystemTrayIcon::DoubleClick);
    // Read after the dialog closed, these values come from inside the modal loop: the flag was set
    // while the dialog was shown, and exactly one dialog existed.
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(form->TemIconDialogOpen);
    EXPECT_FALSE(pub_var::bShowTextTemIcon);
    EXPECT_FALSE(form->TTray->isVisible());

    pub_var::bShowTextTemIcon = true;
    form->UpdateTemperatureIcon();
    ASSERT_TRUE(form->TTray->isVisible());
    // "隐藏" clears the setting and hides the icon at once.
    items[2]->trigger();
    EXPECT_FALSE(pub_var::bShowTextTemIcon);
    EXPECT_FALSE(form->TTray->isVisible());
}

}
