// The plug-in host on its own: captions for the catalogue, and how each kind of
// failure comes back.
#include "weather_fetch_support.h"

#include "platform/ansi_codec.h"
#include "support/proc_status.h"
#include "weather/plugin_host_client.h"

#include <QElapsedTimer>
#include <QFile>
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
        {QStringLiteral(NUBELO_DIST_DIR "/plugins/demo.so"), HostOutcome::Called,
         "演示数据(非实时天气)"},
        {QStringLiteral(NUBELO_DIST_DIR "/plugins/plugin.so"), HostOutcome::Called,
         "中国气象局 天气预报"},
        {QStringLiteral(NUBELO_DIST_DIR "/plugins/openmeteo.so"), HostOutcome::Called,
         "Open-Meteo 全球天气预报 (Weather data by Open-Meteo.com)"},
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
        {HostPath(), "flood.so", 5000, HostOutcome::BadAnswer},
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

// Peak resident memory of this process in kB since it started or since the last
// ResetPeakMemory.
long PeakMemoryKb()
{
    return proc_status::FieldKb("VmHWM");
}

bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A plug-in that writes 1.5 GB into the answer channel is cut off once the answer
// is longer than any answer can be; the widget's memory hardly moves.
TEST(PluginHost, FloodedAnswerIsCutOffAtTheLongestAnswer)
{
    App();
    // From here on the peak counts from what the process holds now.
    ASSERT_TRUE(ResetPeakMemory());
    const long before = PeakMemoryKb();
    ASSERT_GT(before, 0);
    QElapsedTimer clock;
    clock.start();
    const PluginFetchAnswer a = RunPluginFetch(HostPath(), FixturePath(QStringLiteral("flood.so")), {}, 60000);
    EXPECT_EQ(a.outcome, HostOutcome::BadAnswer) << a.detail.toStdString();
    EXPECT_LT(clock.elapsed(), 10000);
    const long grownKb = PeakMemoryKb() - before;
    EXPECT_LT(grownKb, 64 * 1024) << "peak grew by " << grownKb << " kB";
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
