// One fetch at a time, the widget's process staying responsive while a plug-in
// hangs, and the proxy password kept off the plug-in host's command line and
// environment.
#include "weather_fetch_support.h"

#include "weather/weather_cache.h"

#include <QDirIterator>
#include <QFileInfo>

#include <unistd.h>

using namespace weather_test;

namespace {

// The plug-in hosts this process has started and that are still alive.
QList<int> runningHosts()
{
    QList<int> pids;
    const QString host = QFileInfo(HostPath()).canonicalFilePath();
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool isPid = false;
        const int pid = QFileInfo(dir).fileName().toInt(&isPid);
        if (!isPid)
            continue;
        const QByteArray stat = ReadBytes(dir + QStringLiteral("/stat"));
        // "pid (comm) state ppid ...": comm may hold blanks, so read after the ")".
        const QList<QByteArray> f = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (f.size() < 2 || f[0] == "Z" || f[1].toInt() != getpid())
            continue;
        if (QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget() == host)
            pids.append(pid);
    }
    return pids;
}

TEST(FetchScheduler, RequestsDuringAFetchCollapseIntoOneMore)
{
    TempExeDir exe;
    DoneCatcher catcher;
    FetchScheduler fetches(&catcher);
    fetches.SetHostPath(HostPath());
    int finished = 0;
    QObject::connect(&fetches, &FetchScheduler::FetchFinished, [&] { ++finished; });

    // Watch for overlapping plug-in hosts for the whole run.
    int mostHostsAtOnce = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { mostHostsAtOnce = std::max<int>(mostHostsAtOnce, runningHosts().size()); });
    watch.start(5);

    EXPECT_TRUE(fetches.RequestFetch(exe.Plugin(QStringLiteral("slow.so"))));
    EXPECT_FALSE(fetches.RequestFetch(exe.Plugin(QStringLiteral("noconn.so"))));
    EXPECT_FALSE(fetches.RequestFetch(exe.Plugin(QStringLiteral("code7.so"))));
    EXPECT_FALSE(fetches.RequestFetch(exe.Plugin(QStringLiteral("slow.so"))));   // asked for last

    ASSERT_TRUE(RunUntil([&] { return finished == 2; }));
    RunUntil([] { return false; }, 500);   // anything more would show up now

    EXPECT_EQ(finished, 2);
    EXPECT_EQ(catcher.doneCount(), 2);
    EXPECT_EQ(mostHostsAtOnce, 1);
    ASSERT_EQ(catcher.records.size(), 2u);
    // The queued fetch used the plug-in asked for last (slow.so succeeds; noconn.so
    // or code7.so would not).
    EXPECT_EQ(catcher.records[1].WeatherResult, 0);
    EXPECT_FALSE(fetches.IsFetching());
    // Once idle, a request starts at once again.
    EXPECT_TRUE(fetches.RequestFetch(exe.Plugin(QStringLiteral("full.so"))));
    ASSERT_TRUE(RunUntil([&] { return finished == 3; }));
}

TEST(FetchScheduler, EventLoopStaysResponsiveWhileAPluginHangs)
{
    TempExeDir exe;
    DoneCatcher catcher;
    FetchScheduler fetches(&catcher);
    fetches.SetHostPath(HostPath());
    fetches.SetTimeLimit(1500);

    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start(10);

    fetches.RequestFetch(exe.Plugin(QStringLiteral("hang.so")));
    ASSERT_TRUE(RunUntil([&] { return catcher.doneCount() == 1; }));
    EXPECT_LT(longestGap, 250);
    ASSERT_EQ(catcher.records.size(), 1u);
    EXPECT_EQ(catcher.records[0].WeatherResult, -1);
}

TEST(FetchScheduler, PasswordNeverOnTheHostsCommandLineOrEnvironment)
{
    TempExeDir exe;
    const QByteArray secret = "pw-" + QByteArray::number(getpid()) + "-" +
                              QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    pub_var::PROXYPWD = QString::fromLatin1(secret);
    pub_var::BPROXY = true;
    DoneCatcher catcher;
    QList<int> hosts;
    QByteArray cmdline, environ;
    {
        FetchScheduler fetches(&catcher);
        fetches.SetHostPath(HostPath());
        fetches.RequestFetch(exe.Plugin(QStringLiteral("hang.so")));
        ASSERT_TRUE(RunUntil([&] { return !(hosts = runningHosts()).isEmpty(); }));
        ASSERT_EQ(hosts.size(), 1);
        const QString proc = QStringLiteral("/proc/%1/").arg(hosts[0]);
        cmdline = ReadBytes(proc + QStringLiteral("cmdline"));
        environ = ReadBytes(proc + QStringLiteral("environ"));
        // Leaving scope shuts the fetch down: the hanging host is killed.
    }
    EXPECT_FALSE(cmdline.isEmpty());
    EXPECT_FALSE(environ.isEmpty());
    EXPECT_FALSE(cmdline.contains(secret));
    EXPECT_FALSE(environ.contains(secret));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(hosts[0])));
}

}
