// The widget's side of a fetch: what the city place, the tray tip and the balloon say
// for each outcome, with the real worker, host and fixture plug-ins.
#include "app/pub_var.h"
#include "calendar/date_cn.h"
#include "tray/balloon.h"
#include "app/globals.h"
#include "app/messages.h"
#include "weather/fetch_scheduler.h"
#include "weather/refresh_texts.h"
#include "weather/weather_cache.h"
#include "widget/weather_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RefreshCycle : public ::testing::Test {
protected:
    // The QApplication is built once for the whole suite and must outlive every test. Its argc and
    // argv are static because QApplication keeps referring to them for as long as it exists.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "refresh_cycle_test";
        static char *argv[] = {arg0, nullptr};
        static QApplication app(argc, argv);
    }
    void SetUp() override
    {
        // Settings are reset first and ExeDir is set afterwards. ExeDir keeps its trailing slash
        // because paths are built from it by plain concatenation, e.g. ExeDir + "plugins/" + name.
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        QDir(dir.path()).mkpath("plugins");
        // Runtime and config folders are pointed into the temporary folder, so the widget neither
        // reads nor writes the user's own.
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
    }
    void usePlugin(const QString &fixture)
    {
        pub_var::currentPlugin = fixture;
        // QFile::copy does not overwrite, so copying the same fixture again keeps the first copy.
        // The file name under plugins/ is the same as the setting, except where a test changes the
        // setting afterwards.
        QFile::copy(QStringLiteral(NUBELO_FIXTURE_PLUGINS_DIR "/") + fixture, dir.filePath("plugins/" + fixture));
    }
    // fadeIn false: the start-up fade (and the refresh at its end) is stopped, so a
    // test's own refresh is the only fetch.
    std::unique_ptr<TfmWeather> makeForm(bool fadeIn = false)
    {
        auto form = std::make_unique<TfmWeather>();
        // The real plug-in host from the build output runs the fixture, so each fetch goes through
        // the actual worker and host.
        form->Fetches().SetHostPath(QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"));
        if (!fadeIn)
            form->tmAlpha.stop();
        return form;
    }
    // Runs the start-up refresh and waits for the fetch's end.
    QStringList refresh(TfmWeather &form)
    {
        // Every caption the form composes during the fetch is collected in order.
        QStringList shown;
        QObject::connect(&form, &TfmWeather::composed, [&](const QString &t) { shown << t; });
        form.StartRefresh();
        // Polls for at most 200 × 25 ms, about 5 s, while nothing has been shown or the latest
        // caption is still the loading text or a "正在查询" progress text. The first other caption
        // counts as the fetch's end.
        for (int i = 0; i < 200 && (shown.isEmpty() || shown.last() == QStringLiteral("正在加载插件...")
                                    || shown.last().startsWith(QStringLiteral("正在查询"))); ++i)
            QTest::qWait(25);
        return shown;
    }
    QTemporaryDir dir;
};

TEST_F(RefreshCycle, EachOutcomeShowsItsCaptionTipAndBalloon)
{
    // One row per plug-in outcome: the settings it runs under and what the city place, the tip and
    // the balloon must show afterwards.
    struct Case {
        const char *plugin;
        bool balloons;
        int result;
        const char16_t *cityText;    // in the city place after the fetch; null: cpt[0]
        const char16_t *tipEnd;      // null: the tip carries no failure line
        const char16_t *balloonEnd;  // null: no balloon
        // The BalloonKind the form must report once the fetch is over.
        int balloonKind;
    };
    // The noconn.so row expects a balloon with hints switched off, so a failed connection balloons
    // regardless of BSHOWBALLOONHINT. full.so balloons only when hints are on.
    const Case cases[] = {
        {"full.so", true, 0, nullptr, nullptr, u"单击此处图标显示详细天气预报", 1},
        {"full.so", false, 0, nullptr, nullptr, nullptr, -1},
        {"noconn.so", false, -1, nullptr, u"\r无法连接到服务器", u"可能需要设置代理服务器\r", -1},
        {"code7.so", true, 7, nullptr, u"\r连接失败(7)", u"[错误代码7]", -1},
        {"crash.so", true, -2, u"未找到插件", nullptr, nullptr, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plugin);
        // Each row resets the settings and sets ExeDir again because ResetAll clears it. The form
        // from the previous row is gone by now.
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        pub_var::BSHOWBALLOONHINT = c.balloons;
        usePlugin(QString::fromLatin1(c.plugin));
        auto form = makeForm();
        // The balloon is hidden before the fetch, so its visibility afterwards reflects this fetch
        // alone.
        form->TrayBalloon().hide();
        // Kept for the -2 row, whose tip must not change.
        const QString tipBefore = form->TrayTip();
        const QStringList shown = refresh(*form);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), QStringLiteral("正在加载插件..."));
        EXPECT_EQ(pub_var::Weather.WeatherResult, c.result);
        EXPECT_EQ(shown.last(), c.cityText ? QString::fromUtf16(c.cityText) : pub_var::Weather.cpt[0]);
        // An unusable plug-in leaves the tip alone. Every other outcome rebuilds it as the
        // caption, "\r温度: ", a part containing " [" with the lunar date and a space, and either
        // the failure line or a closing "]".
        if (c.result == -2) {
            EXPECT_EQ(form->TrayTip(), tipBefore) << "a plug-in that cannot be used leaves the tip";
        } else {
            const QDate today = QDate::currentDate();
            EXPECT_TRUE(form->TrayTip().startsWith(pub_var::Weather.cpt[0] + QStringLiteral("\r温度: ")));
            EXPECT_TRUE(form->TrayTip().contains(QStringLiteral(" [") + DateCn::GetLunarDateText(today) + u' '));
            if (c.tipEnd)
                EXPECT_TRUE(form->TrayTip().endsWith(QString::fromUtf16(c.tipEnd))) << qPrintable(form->TrayTip());
            else
                EXPECT_TRUE(form->TrayTip().endsWith(u']'));
        }
        // The balloon is visible exactly when the row expects balloon text.
        EXPECT_EQ(form->TrayBalloon().isVisible(), c.balloonEnd != nullptr);
        if (c.balloonEnd) {
            EXPECT_TRUE(form->TrayBalloon().text().endsWith(QString::fromUtf16(c.balloonEnd)));
        }
        EXPECT_EQ(form->BalloonKind, c.balloonKind);
    }
}

TEST_F(RefreshCycle, ProgressIsShownInTurnThenTheDayCaption)
{
    usePlugin(QStringLiteral("progress.so"));
    auto form = makeForm();
    const QStringList shown = refresh(*form);
    QStringList progress;
    // Only progress captions are kept, so the loading caption and the final caption do not disturb
    // the order check.
    for (const QString &s : shown)
        if (s.startsWith(QStringLiteral("正在查询")))
            progress << s;
    // The fixture reports 0, 50 and 100 percent, and each step is composed once, in order.
    EXPECT_EQ(progress, (QStringList{QStringLiteral("正在查询广州[0%]..."), QStringLiteral("正在查询广州[50%]..."),
                                     QStringLiteral("正在查询广州[100%]...")}));
    EXPECT_EQ(shown.last(), pub_var::Weather.cpt[0]);
}

// Anything but a regular file is a missing plug-in: the balloon, "未找到插件", and no
// message box from a loader that was handed a folder or a pipe.
TEST_F(RefreshCycle, MissingPluginFileBalloonsAndShowsNotFound)
{
    // A folder and a FIFO stand under plugins/ with plug-in names. The FIFO must be created for
    // its case to mean anything, hence the ASSERT.
    QDir(dir.path()).mkpath(QStringLiteral("plugins/folder.so"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("plugins/pipe.so"))).constData(), 0600), 0);
    // The empty name makes the path ExeDir + "plugins/", which is the plugins folder itself.
    for (const char *name : {"gone.so", "", "folder.so", "pipe.so"}) {
        SCOPED_TRACE(name);
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        pub_var::currentPlugin = QString::fromLatin1(name);
        auto form = makeForm();
        // Bounds any wait to 2000 ms should a worker be started after all.
        form->Fetches().SetTimeLimit(2000);
        QStringList boxes;
        // Message boxes are captured as text instead of being shown. The list has to stay empty.
        form->Fetches().SetMessageBoxHook([&](MessageBoxKind, const QString &text) { boxes << text; });
        form->TrayBalloon().hide();
        const QString tipBefore = form->TrayTip();
        QStringList shown;
        QObject::connect(form.get(), &TfmWeather::composed, [&](const QString &t) { shown << t; });
        form->StartRefresh();
        // Checked straight after StartRefresh: the not-found outcome is decided before any worker
        // starts.
        EXPECT_FALSE(form->Fetches().IsFetching()) << "no worker for something that is no plug-in";
        for (int i = 0; i < 200 && (shown.isEmpty() || shown.last() != QStringLiteral("未找到插件")); ++i)
            QTest::qWait(25);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), QStringLiteral("未找到插件"));
        EXPECT_EQ(pub_var::Weather.WeatherResult, -2);
        EXPECT_EQ(form->TrayTip(), tipBefore);
        EXPECT_TRUE(form->TrayBalloon().isVisible());
        // The balloon text is built from the full path that was looked for, ExeDir + "plugins/" +
        // name.
        EXPECT_EQ(form->TrayBalloon().text(),
                  MissingPluginBalloonText(pub_var::ExeDir + QStringLiteral("plugins/") + QString::fromLatin1(name)));
        // A missing plug-in reports BalloonKind 0. After a fetch that succeeds with hints on the
        // kind is 1, and -1 when no such balloon was shown.
        EXPECT_EQ(form->BalloonKind, 0);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    }
}

// A plug-in that never returns: at the time limit the widget reports a failed
// connection over the cached forecast, with its balloon, and never stalls meanwhile.
TEST_F(RefreshCycle, PluginThatNeverAnswersEndsAsAFailedConnection)
{
    // The cached first-day caption is what the city place shows; only an empty one
    // leaves the place to the outcome.
    for (const char16_t *cachedCaption : {u"12月11日 星期五", u""}) {
        SCOPED_TRACE(QString::fromUtf16(cachedCaption).toStdString());
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        // The cache is saved to save.ini before the form is made. After the failed fetch the
        // Weather record still carries these cached values.
        WeatherRecord cached;
        cached.LastWeatherDate = QStringLiteral("12月11日08:00");
        cached.cpt[0] = QString::fromUtf16(cachedCaption);
        cached.weather[0] = QStringLiteral("多云");
        cached.wd1[0] = QStringLiteral("-5");
        cached.wd2[0] = QStringLiteral("3");
        ASSERT_TRUE(SaveWeatherCache(dir.filePath(QStringLiteral("save.ini")), cached));
        usePlugin(QStringLiteral("hang.so"));
        auto form = makeForm();
        // hang.so never answers, so the fetch can end only at this 700 ms limit.
        form->Fetches().SetTimeLimit(700);
        form->TrayBalloon().hide();

        // A 10 ms ticker records the longest gap between its timeouts. Under 250 ms means the
        // event loop kept turning while the plug-in hung. The clock shows the refresh lasted at
        // least the limit.
        QElapsedTimer sinceTick, clock;
        qint64 longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        clock.start();
        ticker.start(10);
        const QStringList shown = refresh(*form);
        ticker.stop();

        EXPECT_GE(clock.elapsed(), 700);
        EXPECT_LT(longestGap, 250);
        EXPECT_EQ(pub_var::Weather.WeatherResult, -1);
        // CityCaption is the outcome text in both rounds. The last composed text is the cached
        // first-day caption, and the outcome text only when that caption is empty.
        EXPECT_EQ(form->CityCaption(), QStringLiteral("无法连接到服务器"));
        EXPECT_EQ(shown.last(), cached.cpt[0].isEmpty() ? QStringLiteral("无法连接到服务器") : cached.cpt[0]);
        EXPECT_EQ(pub_var::Weather.LastWeatherDate, cached.LastWeatherDate);
        EXPECT_EQ(pub_var::Weather.weather[0], cached.weather[0]);
        EXPECT_EQ(pub_var::Weather.wd1[0], cached.wd1[0]);
        EXPECT_TRUE(form->TrayTip().endsWith(QStringLiteral("\r无法连接到服务器"))) << qPrintable(form->TrayTip());
        EXPECT_TRUE(form->TrayBalloon().isVisible());
        // value_or turns "no balloon text" into an empty string, which a visible balloon's text
        // cannot match.
        EXPECT_EQ(form->TrayBalloon().text(), ResultBalloonText(-1, cached.LastWeatherDate, false).value_or(QString()));
    }
}

// The figure travels in an unsigned message parameter but means a signed number.
TEST_F(RefreshCycle, ProgressFigureIsReadAsSigned)
{
    // hang.so keeps the fetch open, so progress messages can be sent by hand while IsFetching
    // holds.
    usePlugin(QStringLiteral("hang.so"));
    auto form = makeForm();
    form->Fetches().SetTimeLimit(5000);
    QStringList shown;
    QObject::connect(form.get(), &TfmWeather::composed, [&](const QString &t) { shown << t; });
    form->StartRefresh();
    ASSERT_TRUE(form->Fetches().IsFetching());
    // The figure is read as a signed 32-bit number: 0xFFFFFFFF shows -1, 0x80000000 shows
    // -2147483648 and 0x7FFFFFFF shows 2147483647.
    const struct { uint32_t wParam; const char16_t *text; } cases[] = {
        {37, u"正在查询广州[37%]..."},
        {0xFFFFFFFFu, u"正在查询广州[-1%]..."},
        {0x80000000u, u"正在查询广州[-2147483648%]..."},
        {0x7FFFFFFFu, u"正在查询广州[2147483647%]..."},
    };
    for (const auto &c : cases) {
        // sendEvent delivers synchronously, so the caption and tip can be checked immediately.
        WindowMessageEvent progress(WM_WEATHERPROGRESS, c.wParam);
        QCoreApplication::sendEvent(form.get(), &progress);
        EXPECT_EQ(shown.last(), QString::fromUtf16(c.text)) << c.wParam;
        // While fetching, the tip is the program title, a CR and the progress caption.
        EXPECT_EQ(form->TrayTip(), QString::fromUtf16(AppTitle) + u'\r' + QString::fromUtf16(c.text)) << c.wParam;
    }
}

// A plug-in name from the settings is found as Windows would find it.
TEST_F(RefreshCycle, PluginNamedInAnotherLetterCaseIsFound)
{
    usePlugin(QStringLiteral("full.so"));
    // The file is copied as full.so, but the setting names Full.SO. The fetch still has to find it
    // and succeed with result 0.
    pub_var::currentPlugin = QStringLiteral("Full.SO");
    auto form = makeForm();
    const QStringList shown = refresh(*form);
    EXPECT_EQ(pub_var::Weather.WeatherResult, 0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), pub_var::Weather.cpt[0]);
}

TEST_F(RefreshCycle, TimersFollowTheirSettings)
{
    // The settings dialog, made at start-up, raises an interval under an hour to one
    // hour, and the refresh timer runs with the raised setting.
    struct { int refreshtm; int delay; int rfMinutes; bool delayActive; } cases[] = {
        {720, 0, 720, false}, {0, 0, 60, false}, {-5, 5, 60, true}, {1, 5, 60, true},
        {59, 0, 60, false}, {60, 0, 60, false}, {61, 0, 61, false},
    };
    usePlugin(QStringLiteral("full.so"));
    // There is no ResetAll between rows: each row sets both settings it checks, and every form is
    // destroyed at the end of its iteration.
    for (const auto &c : cases) {
        pub_var::REFRESHTM = c.refreshtm;
        pub_var::DelayRefreshTime = c.delay;
        auto form = makeForm();
        EXPECT_TRUE(form->tmRF.isActive()) << c.refreshtm;
        EXPECT_EQ(pub_var::REFRESHTM, c.rfMinutes) << c.refreshtm;
        EXPECT_EQ(form->tmRF.interval(), c.rfMinutes * 60000) << c.refreshtm;
        EXPECT_EQ(form->tmDelayfresh.isActive(), c.delayActive) << c.delay;
        if (c.delayActive) {
            EXPECT_EQ(form->tmDelayfresh.interval(), c.delay * 1000);
        }
    }
}

TEST_F(RefreshCycle, DelayedFirstRefreshWaitsThenShowsTheLoadingCaption)
{
    usePlugin(QStringLiteral("full.so"));
    // With a 1 s start-up delay and the fade-in running, the end of the fade must not fetch. The
    // fetch waits for the delay timer.
    pub_var::DelayRefreshTime = 1;
    auto form = makeForm(true);
    QStringList shown;
    QObject::connect(form.get(), &TfmWeather::composed, [&](const QString &t) { shown << t; });
    QSignalSpy due(form.get(), &TfmWeather::startupRefreshDue);
    ASSERT_TRUE(due.wait(2000));
    QTest::qWait(100);
    EXPECT_TRUE(shown.isEmpty()) << "no fetch at the end of the fade-in";
    // save.ini appears only when the delayed fetch has stored its result, so its appearance is
    // taken as the fetch's end.
    EXPECT_FALSE(QFile::exists(dir.filePath("save.ini")));
    for (int i = 0; i < 100 && !QFile::exists(dir.filePath("save.ini")); ++i)
        QTest::qWait(25);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("正在加载插件..."));
    // Leaves the last captions time to arrive after save.ini is written.
    QTest::qWait(100);
    EXPECT_EQ(pub_var::Weather.WeatherResult, 0);
    EXPECT_EQ(shown.last(), pub_var::Weather.cpt[0]);
}

TEST_F(RefreshCycle, WidgetStandsAtLeftTopAndFadesInToFullOpacity)
{
    pub_var::LEFT = 321;
    pub_var::TOP = 123;
    pub_var::currentPlugin = QStringLiteral("gone.so");
    auto form = makeForm(true);
    // The widget is placed at LEFT and TOP when made, and starts at opacity 1 of 255.
    EXPECT_EQ(form->pos(), QPoint(321, 123));
    EXPECT_EQ(form->presentedOpacity(), 1);
    QSignalSpy due(form.get(), &TfmWeather::startupRefreshDue);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(due.wait(2000));
    EXPECT_EQ(form->presentedOpacity(), 255);
    // Ten 50 ms steps make 500 ms nominally. The bound of 400 leaves room for timer slack.
    EXPECT_GE(clock.elapsed(), 400) << "ten 50 ms steps";
    // At the end of the fade-in a missing plug-in is reported at once.
    QTest::qWait(50);
    EXPECT_EQ(pub_var::Weather.WeatherResult, -2);
    EXPECT_EQ(form->BalloonKind, 0);
}

}
