// The real program: a running copy closed by "Nubelo exit" from a second copy, and
// the settings it writes at the end of the run.
#include "support/hand_edited_config.h"
#include "support/proc_status.h"
#include "support/test_files.h"

#include "nubelo_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(NUBELO_DIST_DIR "/Nubelo"), exe()));
        QDir(root.path()).mkpath("run");
        QFile::setPermissions(root.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", root.filePath("run"));
        env.insert("XDG_CONFIG_HOME", root.filePath("cfg"));
    }
    void TearDown() override
    {
        if (widget.state() != QProcess::NotRunning) {
            widget.kill();
            widget.waitForFinished();
        }
    }
    QString exe() const { return root.filePath("Nubelo"); }
    QString config() const { return root.filePath("config.ini"); }
    QString endpoint() const { return root.filePath("run/TfmWeather"); }

    void writeConfig(const QByteArray &bytes) { test_files::WriteBytes(config(), bytes); }
    QByteArray readConfig() const { return test_files::ReadBytes(config()); }

    void startWidget(const QStringList &args = {}) { startCopy(widget, args); }
    void startCopy(QProcess &copy, const QStringList &args = {})
    {
        copy.setProcessEnvironment(env);
        copy.start(exe(), args);
        ASSERT_TRUE(copy.waitForStarted());
        ASSERT_TRUE(waitUntilReachable()) << "the widget never opened its endpoint";
    }

    // A sender with the widget's environment gets an answer (message 0 means nothing).
    bool reachable() { return runProgram(QStringLiteral(NUBELO_ENDPOINT_CLIENT), {"send", "0"}).code == 0; }
    bool waitUntilReachable(int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (reachable())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    struct Ended {
        int code = -1;   // -1: killed, or still running after the time-out
        QByteArray out, err;
    };
    Ended runProgram(const QString &program, const QStringList &args, int timeoutMs = 5000)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        Ended e;
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
        } else if (p.exitStatus() == QProcess::NormalExit) {
            e.code = p.exitCode();
        }
        e.out = p.readAllStandardOutput();
        e.err = p.readAllStandardError();
        return e;
    }

    // Runs a second copy with args; returns its exit code, or -1 when it hangs.
    int runSecondCopy(const QStringList &args, int timeoutMs = 5000) { return runProgram(exe(), args, timeoutMs).code; }

    QTemporaryDir root;
    QProcessEnvironment env;
    QProcess widget;
};

TEST_F(Program, ExitInAnyLetterCaseClosesTheRunningCopyWhichSavesAndEndsCleanly)
{
    for (const char *word : {"EXIT", "close", "Exit"}) {
        SCOPED_TRACE(word);
        QFile::remove(config());
        startWidget();
        EXPECT_EQ(runSecondCopy({QString::fromLatin1(word)}), 0);
        ASSERT_TRUE(widget.waitForFinished(3000)) << "the widget did not fade out and end";
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(widget.exitCode(), 0);
        const QByteArray saved = readConfig();
        EXPECT_TRUE(saved.startsWith("[WEATHER]\r\nAREA=")) << saved.constData();
        EXPECT_FALSE(saved.contains("VERSION"));
        EXPECT_FALSE(QFileInfo::exists(endpoint())) << "the endpoint must go with the widget";
    }
}

TEST_F(Program, ExitWithNoRunningCopyEndsAtOnceSaysSoAndWritesNothing)
{
    const Ended e = runProgram(exe(), {"exit"}, 3000);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.err, "Nubelo: no running widget to close\n");
    EXPECT_FALSE(QFileInfo::exists(config()));
}

TEST_F(Program, OtherArgumentsStartTheWidgetNormally)
{
    startWidget({"exit2"});
    EXPECT_EQ(widget.state(), QProcess::Running);
    EXPECT_EQ(runSecondCopy({"close"}), 0);
    EXPECT_TRUE(widget.waitForFinished(3000));
}

TEST_F(Program, SettingsThatWouldLeaveNothingToClickAreCorrectedAndSaved)
{
    struct { QByteArray given; QByteArray saved; } cases[] = {
        {"[WEATHER]\r\nBSHOW=0\r\nBTRAY=0\r\n", "\r\nBSHOW=1\r\n"},
        {"[WEATHER]\r\nBMOUSETHROUGH=1\r\nBTRAY=0\r\n", "\r\nBTRAY=1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.constData());
        writeConfig(c.given);
        startWidget();
        EXPECT_EQ(runSecondCopy({"exit"}), 0);
        ASSERT_TRUE(widget.waitForFinished(3000));
        EXPECT_TRUE(readConfig().contains(c.saved)) << readConfig().constData();
    }
}

// A run that changes nothing leaves a hand-edited config.ini exactly as it was.
TEST_F(Program, RunThatChangesNothingLeavesTheSettingsFileByteForByte)
{
    const QByteArray given = hand_edited_config::Bytes();
    writeConfig(given);
    startWidget();
    EXPECT_EQ(runSecondCopy({"exit"}), 0);
    ASSERT_TRUE(widget.waitForFinished(3000));
    EXPECT_EQ(widget.exitCode(), 0);
    EXPECT_EQ(readConfig(), given);
}

TEST_F(Program, AutostartPointsAtTheFixedNameInTheProgramFolder)
{
    // Started under another file name, the entry still names "Nubelo" beside it.
    ASSERT_TRUE(QFile::rename(exe(), root.filePath("renamed")));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(root.filePath("renamed"), {"exit"});
    ASSERT_TRUE(p.waitForFinished(3000));
    QFile entry(root.filePath("cfg/autostart/Nubelo.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"" + exe().toUtf8() + "\"\n"));
    QFile appPath(root.filePath("cfg/Tarvik/Nubelo/AppPath"));
    ASSERT_TRUE(appPath.open(QIODevice::ReadOnly));
    EXPECT_EQ(appPath.readAll(), root.path().toUtf8() + "/\n");
}

TEST_F(Program, UnwritableSettingsFileIsReportedNotACrash)
{
    // A folder where config.ini should be: every save must fail.
    ASSERT_TRUE(QDir(root.path()).mkdir("config.ini"));
    startWidget();
    EXPECT_EQ(runSecondCopy({"exit"}), 0);
    ASSERT_TRUE(widget.waitForFinished(3000));
    EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QString::fromUtf8(widget.readAllStandardError()).contains(QStringLiteral("无法保存设置文件")));
    EXPECT_TRUE(QFileInfo(config()).isDir());
}

TEST_F(Program, VersionIsPrintedWithoutStartingTheWidget)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe(), {"--version"});
    ASSERT_TRUE(p.waitForFinished(3000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("Nubelo "));
    EXPECT_FALSE(QFileInfo::exists(config()));
}

// A widget of this user already listens in the session's runtime folder, where the
// copies of a test without XDG_RUNTIME_DIR would go: that one must not be touched.
bool SessionWidgetRuns()
{
    char path[sizeof(sockaddr_un::sun_path)];
    const QByteArray session = NUBELO_SESSION_RUNTIME_ROOT "/" + QByteArray::number(geteuid());
    struct stat st;
    return nubelo_is_own_dir(session.constData(), 0)
           && std::snprintf(path, sizeof path, "%s/TfmWeather", session.constData()) > 0
           && lstat(path, &st) == 0;
}

TEST_F(Program, TwoCopiesStartedOneAfterTheOtherEndWithOneExitEach)
{
    struct Case {
        const char *name;
        bool runtimeFolder;     // XDG_RUNTIME_DIR set for every process
        bool secondEndsFirst;   // the second copy ends on its own before any exit
    };
    const Case cases[] = {
        {"runtime folder set", true, false},
        {"no runtime folder anywhere", false, false},
        {"second copy ends first", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.runtimeFolder) {
            if (SessionWidgetRuns())
                continue;   // the user's own widget is running: never close it from a test
            env.remove("XDG_RUNTIME_DIR");
            env.insert("HOME", root.filePath("home"));
            QDir(root.path()).mkpath("home");
        }
        startWidget();
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(exe());
        ASSERT_TRUE(second.waitForStarted());
        QThread::msleep(1000);   // up and running, without the endpoint
        ASSERT_EQ(second.state(), QProcess::Running);

        QProcess &endsFirst = c.secondEndsFirst ? second : widget;
        QProcess &endsLast = c.secondEndsFirst ? widget : second;
        if (c.secondEndsFirst)
            ::kill(second.processId(), SIGTERM);
        else
            EXPECT_EQ(runSecondCopy({"exit"}), 0);
        ASSERT_TRUE(endsFirst.waitForFinished(3000));
        EXPECT_EQ(endsFirst.exitCode(), 0);
        EXPECT_EQ(endsLast.state(), QProcess::Running);

        EXPECT_TRUE(waitUntilReachable()) << "the copy left running must be reachable";
        EXPECT_EQ(runSecondCopy({"exit"}), 0);
        ASSERT_TRUE(endsLast.waitForFinished(3000)) << "the second exit must close the copy left running";
        EXPECT_EQ(endsLast.exitCode(), 0);
        EXPECT_EQ(runProgram(exe(), {"exit"}).err, "Nubelo: no running widget to close\n");
    }
}

TEST_F(Program, TerminationSignalEndsTheRunAsExitDoes)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        // BSHOW is corrected to 1 in memory at start; only the end of the run saves it.
        writeConfig("[WEATHER]\r\nBSHOW=0\r\nBTRAY=0\r\n");
        startWidget();
        ASSERT_EQ(::kill(widget.processId(), sig), 0);
        ASSERT_TRUE(widget.waitForFinished(3000));
        EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(widget.exitCode(), 0);
        EXPECT_TRUE(readConfig().contains("\r\nBSHOW=1\r\n")) << readConfig().constData();
        EXPECT_FALSE(QFileInfo::exists(endpoint())) << "the socket file must go with the widget";
    }
}

// A local process holding 1,100 connections, one sending a gigabyte without reading,
// one sending 2,000 messages at once, while a fourth keeps asking for answers. The
// widget runs with the 1,024 files a desktop session usually allows.
TEST_F(Program, FloodedWidgetStaysSmallAndAnsweringAndStillCloses)
{
    widget.setChildProcessModifier([] {
        rlimit rl{};
        getrlimit(RLIMIT_NOFILE, &rl);
        rl.rlim_cur = std::min<rlim_t>(1024, rl.rlim_max);
        setrlimit(RLIMIT_NOFILE, &rl);
    });
    startWidget();
    QThread::msleep(1000);   // past the fade-in and the first refresh
    const long baseKb = proc_status::FieldKb("VmRSS", widget.processId());
    ASSERT_GT(baseKb, 0);

    const QString client = QStringLiteral(NUBELO_ENDPOINT_CLIENT);
    const QStringList runs[] = {
        {"hold", "1100", "15"},
        {"blast", QString::number(1LL << 30), "15"},
        {"burst", "2000", QString::number(NUBELO_WM_WEATHERPROGRESS), "15"},
        {"probe", "60", "50"},
    };
    std::vector<std::unique_ptr<QProcess>> clients;
    for (const QStringList &args : runs) {
        clients.push_back(std::make_unique<QProcess>());
        clients.back()->setProcessEnvironment(env);
        clients.back()->start(client, args);
    }
    long peakKb = baseKb;
    for (int waited = 0; waited < 20000; waited += 50) {
        peakKb = std::max(peakKb, proc_status::FieldKb("VmRSS", widget.processId()));
        // waitForFinished() notices an end (there is no event loop here) but is false
        // for a process already known to have ended.
        if (std::all_of(clients.begin(), clients.end(),
                        [](auto &p) { return p->state() == QProcess::NotRunning || p->waitForFinished(0); }))
            break;
        QThread::msleep(50);
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(runs[i].join(' ').toStdString());
        QProcess &p = *clients[i];
        ASSERT_EQ(p.state(), QProcess::NotRunning);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
    }
    const QList<QByteArray> probe = clients.back()->readAllStandardOutput().split(' ');
    ASSERT_GE(probe.size(), 2);
    EXPECT_LT(probe[1].toDouble(), 100.0) << "an answer took " << probe[1].constData() << " ms";
    if (proc_status::kResidentSizeIsMeaningful) {
        EXPECT_LT(peakKb - baseKb, 4096) << "grew from " << baseKb << " kB to " << peakKb << " kB";
    }

    EXPECT_EQ(runSecondCopy({"exit"}), 0);
    ASSERT_TRUE(widget.waitForFinished(3000)) << "exit must still close the widget";
    EXPECT_EQ(widget.exitCode(), 0);
}


// The quiet widget lets go of its pages of mapped files (library code, fonts), maps what
// it needs again when it works, lets go again once quiet, and runs on as before.
TEST_F(Program, QuietWidgetLetsGoOfItsFilePagesAndWorksOnAfterwards)
{
    startWidget();
    const qint64 pid = widget.processId();
    // The largest file-backed resident size seen, and the first reading below half of it.
    const auto waitForQuiet = [pid](long &busyKb) {
        for (int waited = 0; waited < 10000; waited += 50) {
            const long kb = proc_status::FieldKb("RssFile", pid);
            busyKb = std::max(busyKb, kb);
            if (kb > 0 && kb < busyKb / 2)
                return kb;
            QThread::msleep(50);
        }
        return -1L;
    };
    long busyKb = 0;
    const long quietKb = waitForQuiet(busyKb);
    if (proc_status::kResidentSizeIsMeaningful) {
        ASSERT_GT(quietKb, 0) << "file pages never let go: " << busyKb << " kB resident";
    }

    // Work again: a progress message recomposes the widget with the progress text.
    ASSERT_EQ(runProgram(QStringLiteral(NUBELO_ENDPOINT_CLIENT),
                         {"send", QString::number(NUBELO_WM_WEATHERPROGRESS), "40"}).code, 0);
    if (proc_status::kResidentSizeIsMeaningful) {
        EXPECT_GT(proc_status::FieldKb("RssFile", pid), quietKb) << "the work mapped nothing again";
        long busyAgainKb = 0;
        EXPECT_GT(waitForQuiet(busyAgainKb), 0) << "not let go again: " << busyAgainKb << " kB resident";
    }

    EXPECT_EQ(runSecondCopy({"exit"}), 0);
    ASSERT_TRUE(widget.waitForFinished(5000));
    EXPECT_EQ(widget.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(widget.exitCode(), 0);
    EXPECT_TRUE(readConfig().startsWith("[WEATHER]\r\n")) << "the settings are saved at the end of the run";
}

}
