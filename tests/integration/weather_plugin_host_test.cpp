// The plug-in host on its own: captions for the catalogue, and how each kind of
// failure comes back.
#include "weather_fetch_support.h"

#include "platform/ansi_codec.h"
#include "weather/plugin_host_client.h"

#include <QProcess>

using namespace weather_test;

namespace {

TEST(PluginHost, ReadsCaptions)
{
    App();
    const struct {
        QString library;
        HostOutcome outcome;
        const char *caption;
    } cases[] = {
        {FixturePath(QStringLiteral("full.so")), HostOutcome::Called, "完整预报(测试)"},
        {FixturePath(QStringLiteral("noentry.so")), HostOutcome::Called, "缺少入口(测试)"},
        {FixturePath(QStringLiteral("crash.so")), HostOutcome::Called, "崩溃(测试)"},
        {QStringLiteral(NUBELO_DIST_DIR "/plugins/plugin.so"), HostOutcome::Called,
         "演示数据(非实时天气)"},
        {FixturePath(QStringLiteral("nocaption.so")), HostOutcome::NoEntryPoint, ""},
        {FixturePath(QStringLiteral("not_a_library.so")), HostOutcome::NotLoadable, ""},
        {FixturePath(QStringLiteral("missing.so")), HostOutcome::NotLoadable, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.library.toStdString());
        const PluginCaptionAnswer a = ReadPluginCaption(HostPath(), c.library, 5000);
        EXPECT_EQ(a.outcome, c.outcome);
        EXPECT_EQ(Ansi::decode(a.caption), QString::fromUtf8(c.caption));
    }
}

TEST(PluginHost, TellsFailuresApart)
{
    App();
    const struct {
        QString host;
        const char *fixture;
        int timeLimitMs;
        HostOutcome outcome;
    } cases[] = {
        {HostPath(), "full.so", 5000, HostOutcome::Called},
        {HostPath(), "chatty.so", 5000, HostOutcome::Called},
        {HostPath(), "not_a_library.so", 5000, HostOutcome::NotLoadable},
        {HostPath(), "noentry.so", 5000, HostOutcome::NoEntryPoint},
        {HostPath(), "crash.so", 5000, HostOutcome::Crashed},
        {HostPath(), "hang.so", 300, HostOutcome::TimedOut},
        {HostPath(), "quits.so", 5000, HostOutcome::BadAnswer},
        {QStringLiteral(NUBELO_DIST_DIR "/no-such-host"), "full.so", 5000,
         HostOutcome::HostNotStarted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const PluginFetchAnswer a =
            RunPluginFetch(c.host, FixturePath(QString::fromLatin1(c.fixture)), {}, c.timeLimitMs);
        EXPECT_EQ(a.outcome, c.outcome);
    }
}

TEST(PluginHost, StopsWhenTheCallerGivesUp)
{
    App();
    QElapsedTimer clock;
    clock.start();
    const PluginFetchAnswer a = RunPluginFetch(HostPath(), FixturePath(QStringLiteral("hang.so")),
                                               {}, 60000, [&] { return clock.elapsed() > 200; });
    EXPECT_EQ(a.outcome, HostOutcome::Interrupted);
    EXPECT_LT(clock.elapsed(), 5000);
}

// A request that is not one (a stray start, a wrong version) is refused without
// loading anything.
TEST(PluginHost, RefusesGarbageRequests)
{
    App();
    for (const QByteArray &input : {QByteArray(), QByteArray("NBQ1"), QByteArray(100, 'x')}) {
        QProcess p;
        p.start(HostPath(), {});
        ASSERT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

}
