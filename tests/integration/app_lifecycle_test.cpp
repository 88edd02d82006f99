// The real program: a running copy closed by "Nubelo exit" from a second copy, and
// the settings it writes at the end of the run.
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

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

    void startWidget(const QStringList &args = {})
    {
        widget.setProcessEnvironment(env);
        widget.start(exe(), args);
        ASSERT_TRUE(widget.waitForStarted());
        for (int i = 0; i < 100 && !QFileInfo::exists(endpoint()); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QFileInfo::exists(endpoint())) << "the widget never opened its endpoint";
    }

    // Runs a second copy with args; returns its exit code, or -1 when it hangs.
    int runSecondCopy(const QStringList &args, int timeoutMs = 5000)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(exe(), args);
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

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

TEST_F(Program, ExitWithNoRunningCopyEndsAtOnceAndWritesNothing)
{
    EXPECT_EQ(runSecondCopy({"exit"}, 3000), 0);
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

}
