// Every fixture plug-in through the real worker and plug-in host: the result, the
// record the widget takes over, the message box, save.ini, and WM_WEATHERDONE.
#include "weather_fetch_support.h"

#include "fixtures/plugins/full_forecast.h"
#include "weather/weather_cache.h"
#include "weather/weather_outputs.h"
#include "weather/weather_token.h"

#include <QDateTime>
#include <QThread>

#include <optional>

using namespace weather_test;

namespace {

// Built from UTF-8 so that it compares equal to what the fixtures write into weather1 and weather2
// of days 3 to 5 on their own failures, as the Tail::PluginFailureText rows expect.
const QString kFailureText = QString::fromUtf8(FIXTURE_FAILURE_TEXT);

// The record the full fixture delivers, mapped output by output.
WeatherRecord fullRecord(bool evenSlotsOnly = false)
{
    // With evenSlotsOnly, every odd output number gives an empty text and every even one its text
    // from kFullForecast. For example, output 7 (weather[1]) is empty and output 6 (weather[0]) is
    // kFullForecast[6].
    auto text = [&](int i) {
        return evenSlotsOnly && i % 2 ? QString() : QString::fromUtf8(kFullForecast[i]);
    };
    WeatherRecord r;
    // Output numbers run field by field: 0–5 cpt, 6–11 weather, 12–17 weather1, 18–23 weather2,
    // 24–29 wd1, 30–35 wd2 and 36–38 wind. Day 2's wd1 is therefore kFullForecast[26].
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = text(i);
        r.weather[i] = text(6 + i);
        r.weather1[i] = text(12 + i);
        r.weather2[i] = text(18 + i);
        r.wd1[i] = text(24 + i);
        r.wd2[i] = text(30 + i);
    }
    for (int i = 0; i < 3; ++i)
        r.wind[i] = text(36 + i);
    return r;
}

// The record empty.so delivers: every text is default-constructed.
WeatherRecord emptyRecord() { return WeatherRecord(); }

// What save.ini holds before each fetch: an earlier good forecast.
WeatherRecord cachedRecord()
{
    // Every text carries its index, so a value landing in the wrong slot changes the list. The
    // fixed LastWeatherDate tells a fallback to the cache apart from a fresh time stamp.
    WeatherRecord r;
    r.LastWeatherDate = QStringLiteral("1月2日03:04");
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QStringLiteral("缓存%1").arg(i);
        r.weather[i] = QStringLiteral("多云%1").arg(i);
        r.weather1[i] = QStringLiteral("晴%1").arg(i);
        r.weather2[i] = QStringLiteral("阴%1").arg(i);
        r.wd1[i] = QString::number(i);
        r.wd2[i] = QString::number(10 + i);
    }
    for (int i = 0; i < 3; ++i)
        r.wind[i] = QStringLiteral("南风%1级").arg(i + 1);
    return r;
}

// The cached fields, as one comparable list.
QStringList cachedFields(const WeatherRecord &r)
{
    // Covers weather1 and weather2 only for days 0–2, the ones kept in save.ini. Days 3–5 hold the
    // widget's start-up texts and are checked on their own through Tail.
    QStringList l{r.LastWeatherDate};
    for (int i = 0; i < 6; ++i)
        l << r.cpt[i] << r.weather[i] << r.wd1[i] << r.wd2[i];
    for (int i = 0; i < 3; ++i)
        l << r.wind[i] << r.weather1[i] << r.weather2[i];
    return l;
}

QStringList forecastFields(const WeatherRecord &r)
{
    // All 39 outputs in slot order, without LastWeatherDate, which depends on when the fetch ran.
    QStringList l;
    for (int i = 0; i < 6; ++i)
        l << r.cpt[i] << r.weather[i] << r.weather1[i] << r.weather2[i] << r.wd1[i] << r.wd2[i];
    for (int i = 0; i < 3; ++i)
        l << r.wind[i];
    return l;
}

// Fresh rows expect the plug-in's own record. FromCache rows expect save.ini's forecast back and
// the file left unchanged.
enum class Shown { Fresh, FromCache };
enum class Tail { PluginFailureText, AsBefore };   // weather1/weather2[3..5] after a failure

// One row per fixture plug-in: what a single fetch through it must end with.
struct Outcome {
    const char *fixture;
    // The expected WeatherResult. It is 0 for each Fresh row, -1 or 7 where the plug-in reports a
    // failure, and -2 for every row where the plug-in does not finish normally or cannot be used.
    int result;
    Shown shown;
    WeatherRecord (*fresh)();                  // the record delivered, when Fresh
    Tail tail;
    // The single message box expected, if any; nullopt means no box at all.
    std::optional<MessageBoxKind> box;
};

// Wrappers that match the Outcome::fresh pointer type, since fullRecord takes an argument.
WeatherRecord full() { return fullRecord(); }
WeatherRecord evenSlots() { return fullRecord(true); }

// Only the rows with a plug-in failure code (-1, 7) get the failure text in the tail. The -2 rows
// keep the widget's start-up texts. noentry.so and not_a_library.so are the only rows that raise a
// box.
const Outcome kOutcomes[] = {
    {"full.so", 0, Shown::Fresh, full, Tail::AsBefore, std::nullopt},
    {"nocaption.so", 0, Shown::Fresh, full, Tail::AsBefore, std::nullopt},
    {"chatty.so", 0, Shown::Fresh, full, Tail::AsBefore, std::nullopt},
    {"progress.so", 0, Shown::Fresh, full, Tail::AsBefore, std::nullopt},
    {"empty.so", 0, Shown::Fresh, emptyRecord, Tail::AsBefore, std::nullopt},
    {"nullslots.so", 0, Shown::Fresh, evenSlots, Tail::AsBefore, std::nullopt},
    {"noconn.so", -1, Shown::FromCache, nullptr, Tail::PluginFailureText, std::nullopt},
    {"code7.so", 7, Shown::FromCache, nullptr, Tail::PluginFailureText, std::nullopt},
    {"crash.so", -2, Shown::FromCache, nullptr, Tail::AsBefore, std::nullopt},
    {"quits.so", -2, Shown::FromCache, nullptr, Tail::AsBefore, std::nullopt},
    {"flood.so", -2, Shown::FromCache, nullptr, Tail::AsBefore, std::nullopt},
    {"noentry.so", -2, Shown::FromCache, nullptr, Tail::AsBefore, MessageBoxKind::Information},
    {"not_a_library.so", -2, Shown::FromCache, nullptr, Tail::AsBefore, MessageBoxKind::Error},
};

class WeatherFetch : public ::testing::Test {
protected:
    // Order matters here. save.ini is written first, its bytes are kept for later comparison, and
    // then the widget's record is loaded from it. The start-up texts placed into days 3–5 must
    // come after the load so that they survive it.
    void SetUp() override
    {
        ASSERT_TRUE(SaveWeatherCache(exe.SaveIni(), cachedRecord()));
        // Raw bytes are kept, not parsed fields, so any rewrite of the file on a failed fetch
        // shows up, even one with equal values.
        cacheBefore = ReadBytes(exe.SaveIni());
        // The widget shows the cache, as after start-up, with its own texts for the
        // days that are not cached.
        ASSERT_TRUE(LoadWeatherCache(pub_var::Weather));
        for (int i = 3; i < 6; ++i) {
            pub_var::Weather.weather1[i] = QStringLiteral("启动%1").arg(i);
            pub_var::Weather.weather2[i] = QStringLiteral("启动%1").arg(i);
        }
        // Restored before each row so that one fixture's result does not leak into the next.
        shownBefore = pub_var::Weather;
    }

    // Supplies the save.ini path and the paths of the fixture plug-ins.
    TempExeDir exe;
    QByteArray cacheBefore;
    WeatherRecord shownBefore;
};

TEST_F(WeatherFetch, EachPluginGivesItsOutcome)
{
    for (const Outcome &c : kOutcomes) {
        SCOPED_TRACE(c.fixture);
        // A Fresh row rewrites save.ini, so both the file and the shown record are reset before
        // every row.
        ASSERT_TRUE(SaveWeatherCache(exe.SaveIni(), cachedRecord()));
        pub_var::Weather = shownBefore;
        const QString path = exe.Plugin(QString::fromLatin1(c.fixture));

        // The fetch is bracketed by two clock readings. The stamp must match the formatting of one
        // of them, which still holds if the clock crosses a formatting boundary during the fetch.
        const QDateTime before = QDateTime::currentDateTime();
        const FetchResult f = Fetch(path);
        const QDateTime after = QDateTime::currentDateTime();

        // Each fetch must end with exactly one WM_WEATHERDONE, whatever the fixture does.
        EXPECT_EQ(f.doneCount, 1);
        EXPECT_EQ(f.record.WeatherResult, c.result);
        // Streaming the error text makes a failing row show why the cache step failed.
        EXPECT_TRUE(f.cacheError.isEmpty()) << f.cacheError.toStdString();

        if (c.shown == Shown::Fresh) {
            EXPECT_EQ(forecastFields(f.record), forecastFields(c.fresh()));
            EXPECT_TRUE(f.record.LastWeatherDate == FormatLastWeatherDate(before)
                        || f.record.LastWeatherDate == FormatLastWeatherDate(after))
                << f.record.LastWeatherDate.toStdString();
            // save.ini now holds exactly this forecast.
            WeatherRecord onDisk;
            ASSERT_TRUE(LoadWeatherCache(exe.SaveIni(), onDisk));
            // The file is compared with the delivered record after NormaliseWeatherTexts, because
            // texts read back from save.ini can differ from the raw ones;
            // EmptyForecastIsCachedAndReadsBackAsDots shows empty weather returning as ".".
            WeatherRecord expected = f.record;
            NormaliseWeatherTexts(expected);
            EXPECT_EQ(cachedFields(onDisk), cachedFields(expected));
        } else {
            // The cached forecast and the time of the last success come back, and
            // save.ini is left as it was.
            EXPECT_EQ(cachedFields(f.record), cachedFields(cachedRecord()));
            EXPECT_EQ(f.record.LastWeatherDate, QStringLiteral("1月2日03:04"));
            EXPECT_EQ(ReadBytes(exe.SaveIni()), cacheBefore);
            // Days 3–5 of weather1 and weather2 are not part of cachedFields. Here they must hold
            // either the plug-in's failure text or the start-up texts from SetUp, such as "启动4"
            // for i = 4.
            for (int i = 3; i < 6; ++i) {
                const QString tail = c.tail == Tail::PluginFailureText
                    ? kFailureText : QStringLiteral("启动%1").arg(i);
                EXPECT_EQ(f.record.weather1[i], tail);
                EXPECT_EQ(f.record.weather2[i], tail);
            }
        }

        // No box may appear unless the row names one, and then only one box.
        if (!c.box) {
            EXPECT_TRUE(f.boxes.empty());
        } else {
            ASSERT_EQ(f.boxes.size(), 1u);
            EXPECT_EQ(f.boxes[0].kind, *c.box);
            // Error boxes report a load error and Information boxes an invalid plug-in. Both quote
            // the full plug-in path.
            const QString expected = *c.box == MessageBoxKind::Error
                ? QStringLiteral("加载此插件\"") + path + QStringLiteral("\"时出错.")
                : QStringLiteral("\"") + path + QStringLiteral("\"不是一个有效的插件.");
            EXPECT_EQ(f.boxes[0].text, expected);
        }
    }
}

TEST_F(WeatherFetch, MissingPluginFileShowsTheLoadErrorBox)
{
    const QString path = pub_var::ExeDir + QStringLiteral("plugins/gone.so");
    const FetchResult f = Fetch(path);
    EXPECT_EQ(f.doneCount, 1);
    EXPECT_EQ(f.record.WeatherResult, -2);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].kind, MessageBoxKind::Error);
    EXPECT_EQ(f.boxes[0].text, QStringLiteral("加载此插件\"") + path + QStringLiteral("\"时出错."));
    EXPECT_EQ(cachedFields(f.record), cachedFields(cachedRecord()));
}

// Still waiting at the time limit is what a plug-in behind a dead server or proxy
// does: the fetch ends as a failed connection, with the cache back and untouched.
TEST_F(WeatherFetch, HangingPluginIsStoppedAtTheTimeLimitAsAFailedConnection)
{
    // The second argument is the time limit in milliseconds. Elapsed time must reach it but stay
    // under 5000, so the worker neither gives up early nor waits far past the limit.
    const FetchResult f = Fetch(exe.Plugin(QStringLiteral("hang.so")), 800);
    EXPECT_EQ(f.doneCount, 1);
    EXPECT_EQ(f.record.WeatherResult, -1);
    EXPECT_TRUE(f.boxes.empty());
    EXPECT_EQ(cachedFields(f.record), cachedFields(cachedRecord()));
    EXPECT_EQ(f.record.LastWeatherDate, QStringLiteral("1月2日03:04"));
    EXPECT_EQ(ReadBytes(exe.SaveIni()), cacheBefore);
    EXPECT_GE(f.elapsedMs, 800);
    EXPECT_LT(f.elapsedMs, 5000);
}

TEST_F(WeatherFetch, FailureAfterSuccessShowsTheSuccessfulForecast)
{
    const FetchResult ok = Fetch(exe.Plugin(QStringLiteral("full.so")));
    ASSERT_EQ(ok.record.WeatherResult, 0);
    const FetchResult failed = Fetch(exe.Plugin(QStringLiteral("noconn.so")));
    EXPECT_EQ(failed.record.WeatherResult, -1);
    EXPECT_EQ(failed.record.LastWeatherDate, ok.record.LastWeatherDate);
    EXPECT_EQ(cachedFields(failed.record), cachedFields(ok.record));
}

TEST_F(WeatherFetch, EmptyForecastIsCachedAndReadsBackAsDots)
{
    ASSERT_EQ(Fetch(exe.Plugin(QStringLiteral("empty.so"))).record.WeatherResult, 0);
    const FetchResult failed = Fetch(exe.Plugin(QStringLiteral("code7.so")));
    EXPECT_EQ(failed.record.WeatherResult, 7);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(failed.record.cpt[i], QString());
        EXPECT_EQ(failed.record.weather[i], QStringLiteral("."));
    }
}

// save.ini is a folder: it can be neither written nor read.
TEST_F(WeatherFetch, BrokenCacheFileStillEndsTheFetch)
{
    // Replacing save.ini with a directory makes both the write after a success and the read after
    // a failure fail.
    ASSERT_TRUE(QFile::remove(exe.SaveIni()));
    ASSERT_TRUE(QDir().mkdir(exe.SaveIni()));
    const struct { const char *fixture; int result; } cases[] = {{"full.so", 0}, {"noconn.so", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const FetchResult f = Fetch(exe.Plugin(QString::fromLatin1(c.fixture)));
        EXPECT_EQ(f.doneCount, 1);
        EXPECT_EQ(f.record.WeatherResult, c.result);
        // Both cases must still count one done message and report the cache trouble in cacheError,
        // rather than hang.
        EXPECT_FALSE(f.cacheError.isEmpty());
    }
    EXPECT_EQ(pub_var::Weather.cpt[0], QStringLiteral("?"));   // nothing cached to fall back on
}

TEST_F(WeatherFetch, PluginGetsTheSettingsAndTheToken)
{
    // echo.so writes its inputs back into outputs. cpt[0] holds the token, cpt[1..5] hold area,
    // code, proxy IP, user and password, weather[0] holds the port and weather[1] holds the proxy
    // flag as "1" or "0".
    const struct {
        const char *area, *code, *ip, *user, *pwd;
        int port;
        bool proxy;
    } cases[] = {
        {"广州", "59287", "10.0.0.1", "用户", "p@ss 密码", 8080, true},
        {"", "", "", "", "", 0, false},   // empty settings arrive as empty texts
    };
    const QString plugin = exe.Plugin(QStringLiteral("echo.so"));
    for (const auto &c : cases) {
        pub_var::AREA = QString::fromUtf8(c.area);
        pub_var::AREACODE = QString::fromUtf8(c.code);
        pub_var::PROXYIP = QString::fromUtf8(c.ip);
        pub_var::PROXYUSERNAME = QString::fromUtf8(c.user);
        pub_var::PROXYPWD = QString::fromUtf8(c.pwd);
        pub_var::PROXYPORT = c.port;
        pub_var::BPROXY = c.proxy;
        const FetchResult f = Fetch(plugin);
        ASSERT_EQ(f.record.WeatherResult, 0);
        const WeatherRecord &r = f.record;
        // The token the plug-in receives must equal WeatherToken of the area code in effect for
        // this case.
        EXPECT_EQ(r.cpt[0], WeatherToken(pub_var::AREACODE));
        EXPECT_EQ(r.cpt[1], pub_var::AREA);
        EXPECT_EQ(r.cpt[2], pub_var::AREACODE);
        EXPECT_EQ(r.cpt[3], pub_var::PROXYIP);
        EXPECT_EQ(r.cpt[4], pub_var::PROXYUSERNAME);
        EXPECT_EQ(r.cpt[5], pub_var::PROXYPWD);
        EXPECT_EQ(r.weather[0], QString::number(c.port));
        EXPECT_EQ(r.weather[1], c.proxy ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The worker goes on only once the user has closed the box.
TEST_F(WeatherFetch, WorkerWaitsForTheBoxToClose)
{
    DoneCatcher catcher;
    FetchScheduler fetches(&catcher);
    fetches.SetHostPath(HostPath());
    // Starts at -1 so that a hook that never ran cannot pass as 0.
    int doneWhileBoxOpen = -1;
    // The hook stands in for the box and blocks the worker while it is open. After a pause it
    // delivers any pending posted events to the catcher. A done message posted before the box
    // closed would then already be counted.
    fetches.SetMessageBoxHook([&](MessageBoxKind, const QString &) {
        QThread::msleep(300);   // the user reads the box
        QCoreApplication::sendPostedEvents(&catcher);
        doneWhileBoxOpen = catcher.doneCount();
    });
    fetches.RequestFetch(exe.Plugin(QStringLiteral("noentry.so")));
    // Only after the hook has returned may the done message arrive.
    ASSERT_TRUE(RunUntil([&] { return catcher.doneCount() > 0; }));
    EXPECT_EQ(doneWhileBoxOpen, 0);
}

TEST_F(WeatherFetch, ProgressReachesTheWidget)
{
    // The same progress sequence is expected from the test fixture and from the demo plug-in in
    // the distribution folder.
    const struct { const char *plugin; bool fixtureDir; } cases[] = {
        {"progress.so", true},
        {"demo.so", false},   // the shipped demo
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.plugin);
        ProgressListener widget;
        ASSERT_TRUE(widget.listening());
        const QString path = c.fixtureDir ? exe.Plugin(QString::fromLatin1(c.plugin))
                                          : QStringLiteral(NUBELO_DIST_DIR "/plugins/") + c.plugin;
        const FetchResult f = Fetch(path);
        EXPECT_EQ(f.record.WeatherResult, 0);
        // Waits up to 2000 ms for three messages. The wait itself is not asserted, because the
        // comparison below fails if fewer arrived.
        RunUntil([&] { return widget.messages.size() >= 3; }, 2000);
        // Each pair is a message and its value: the progress runs 0, 50, 100 in that order.
        const std::vector<std::pair<uint32_t, uint32_t>> expected = {
            {WM_WEATHERPROGRESS, 0}, {WM_WEATHERPROGRESS, 50}, {WM_WEATHERPROGRESS, 100}};
        EXPECT_EQ(widget.messages, expected);
    }
}

}
