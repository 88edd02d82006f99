// config.ini: defaults, the value forms, the fixed write order, and a save that can
// never leave half a file behind.
#include "app/pub_var.h"
#include "app/settings_store.h"
#include "support/hand_edited_config.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every key a save writes, in its fixed order, with CRLF endings and AREA as GBK bytes. VERSION is
// not among them.
const char *const kSavedKeysInFileOrder =
    "[WEATHER]\r\nAREA=\xB9\xE3\xD6\xDD\r\nAREACODE=59287\r\nbLockedPos=0\r\nBMOUSETHROUGH=0\r\n"
    "BSHOW=1\r\nBSHOWHINT=1\r\nBRFM=1\r\nRFMTM=1\r\nBSTART=1\r\nBTRAY=1\r\nREFRESHTM=720\r\n"
    "LEFT=500\r\nTOP=500\r\nTRAYICOPATH=\r\nFORMPOS=1\r\nBSHADOW=1\r\nALPHA_SHADOW=50\r\n"
    "ALPHA_TEXT=255\r\nBSHOWBALLOONHINT=1\r\nBANTIALIAS=1\r\nBFORMSIZE=0\r\nFORMSIZE=100\r\n"
    "[SKIN]\r\nSKINNAME=default\r\n"
    "[PROXY]\r\nBPROXY=0\r\nPROXYIP=192.168.0.1\r\nPROXYPORT=80\r\nPROXYUSERNAME=\r\nPROXYPWD=\r\n"
    "[PLUGIN]\r\ncurrentPlugin=plugin.so\r\n"
    "[CUSTOM]\r\nbShowTextTemIcon=1\r\nTemFontName=MS Sans Serif\r\nTemFontColor=clBlack\r\n"
    "TemFontSize=8\r\nTemFontStyle=1\r\nTemLeft=-1\r\nTemBottom=3\r\nHotKeyMain=16465\r\n"
    "DelayRefreshTime=0\r\nRadomSkinTimeSpe=0\r\nbAutoSkinAtStart=0\r\nbAutoRadomSkin=0\r\n";

class SettingsStore : public ::testing::Test {
protected:
    // Resetting the globals keeps values from an earlier test out of this one. ExeDir ends in a
    // slash, so config.ini resolves inside the temporary folder.
    void SetUp() override
    {
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
    }
    QString path() const { return dir.filePath("config.ini"); }
    void write(const QByteArray &bytes) { test_files::WriteBytes(path(), bytes); }
    QByteArray read() const { return test_files::ReadBytes(path()); }
    QTemporaryDir dir;
};

TEST_F(SettingsStore, EmptyFileGivesDefaultsAndSavesEveryKeyButVersionInOrder)
{
    write("");
    // Setting a non-default value first shows that the defaults come from LoadConfig and not from
    // the earlier reset.
    pub_var::REFRESHTM = 1;   // LoadConfig must overwrite whatever was there
    LoadConfig();
    EXPECT_EQ(pub_var::AREA, QStringLiteral("广州"));
    EXPECT_EQ(pub_var::REFRESHTM, 720);
    // VERSION gets its default on load but is absent from kSavedKeysInFileOrder.
    EXPECT_EQ(pub_var::VERSION, 1001);
    EXPECT_EQ(pub_var::HotKeyMain, 16465);
    EXPECT_EQ(pub_var::TemLeft, -1);
    EXPECT_EQ(pub_var::AppliedPosMode, 1);
    ASSERT_TRUE(SaveConfig().ok);
    EXPECT_EQ(read(), QByteArray(kSavedKeysInFileOrder));
}

TEST_F(SettingsStore, ValueFormsReadAsTheProfileReaderDoes)
{
    // Text that is not a number leaves the key at its default, so "yes" keeps BSTART at its
    // default of 1. Any non-zero integer, including -1, reads as true. FORMPOS lands in
    // AppliedPosMode, and negative positions are kept.
    struct { const char *line; std::function<void()> check; } cases[] = {
        {"REFRESHTM=abc", [] { EXPECT_EQ(pub_var::REFRESHTM, 720); }},
        {"REFRESHTM=30", [] { EXPECT_EQ(pub_var::REFRESHTM, 30); }},
        {"BSTART=yes", [] { EXPECT_TRUE(pub_var::BSTART); }},
        {"BSTART=0", [] { EXPECT_FALSE(pub_var::BSTART); }},
        {"BSTART=2", [] { EXPECT_TRUE(pub_var::BSTART); }},
        {"bLockedPos=-1", [] { EXPECT_TRUE(pub_var::bLockedPos); }},
        {"FORMPOS=2", [] { EXPECT_EQ(pub_var::AppliedPosMode, 2); }},
        {"LEFT=-20", [] { EXPECT_EQ(pub_var::LEFT, -20); }},
    };
    for (const auto &c : cases) {
        // Each case starts from reset globals and a file holding only its own line.
        pub_var::ResetAll();
        write(QByteArray("[WEATHER]\r\n") + c.line + "\r\n");
        LoadConfig();
        SCOPED_TRACE(c.line);
        c.check();
    }
}

TEST_F(SettingsStore, BooleansAreWrittenBackAsOneOrZero)
{
    // bLockedPos=yes falls back to the default 0, and BSTART=2 becomes 1, so both are written back
    // in canonical form.
    write("[WEATHER]\r\nBSTART=2\r\nbLockedPos=yes\r\n");
    LoadConfig();
    ASSERT_TRUE(SaveConfig().ok);
    const QByteArray after = read();
    EXPECT_TRUE(after.contains("\r\nBSTART=1\r\n"));
    EXPECT_TRUE(after.contains("\r\nbLockedPos=0\r\n"));
    EXPECT_FALSE(after.contains("BSTART=2"));
}

TEST_F(SettingsStore, ForeignKeysSectionsAndCommentsSurviveByteForByte)
{
    // A comment before any section, a foreign section, spaces around "=" and a non-ASCII comment
    // must all come back unchanged. So must VERSION=7 and an unknown key, which stay where they
    // were in [WEATHER].
    const QByteArray foreign = "; my notes \xD7\xA2\xCA\xCD\r\n[MINE]\r\nanswer = 42 \r\n\r\n";
    write(foreign + "[WEATHER]\r\nVERSION=7\r\nunknown=keep me\r\nAREA=x\r\n");
    LoadConfig();
    ASSERT_TRUE(SaveConfig().ok);
    const QByteArray after = read();
    EXPECT_TRUE(after.startsWith(foreign + "[WEATHER]\r\nVERSION=7\r\nunknown=keep me\r\nAREA=x\r\n"));
}

// A save writes what changed and nothing else, whatever the rest of the file looks like.
TEST_F(SettingsStore, ValuesNobodyChangedKeepTheirBytes)
{
    const QByteArray given = hand_edited_config::Bytes();
    write(given);
    LoadConfig();
    // Spaces inside the stored password survive loading, and "+500" reads as 500.
    EXPECT_EQ(pub_var::PROXYPWD, QStringLiteral(" secret "));
    EXPECT_EQ(pub_var::LEFT, 500);
    ASSERT_TRUE(SaveConfig().ok);
    // Saving with nothing changed must reproduce the file byte for byte.
    EXPECT_EQ(read(), given);

    // A new position rewrites its own line only, with that line's own end.
    pub_var::LEFT = 20;
    pub_var::PROXYUSERNAME = QStringLiteral(" me ");
    ASSERT_TRUE(SaveConfig().ok);
    QByteArray expected = given;
    // Only the two changed lines differ. LEFT keeps its bare LF ending, and a value with outer
    // spaces is quoted so that reloading restores the spaces.
    expected.replace("LEFT=+500\n", "LEFT=20\n").replace("PROXYUSERNAME=\r\n", "PROXYUSERNAME=\" me \"\r\n");
    EXPECT_EQ(read(), expected);
    LoadConfig();
    EXPECT_EQ(pub_var::PROXYUSERNAME, QStringLiteral(" me "));
    EXPECT_EQ(pub_var::PROXYPWD, QStringLiteral(" secret "));
}

TEST_F(SettingsStore, ChineseCityRoundTripsAsTheSameGbkBytes)
{
    const QByteArray area = "\xB9\xFE\xB6\xFB\xB1\xF5";   // 哈尔滨
    write("[WEATHER]\r\nAREA=" + area + "\r\n");
    LoadConfig();
    EXPECT_EQ(pub_var::AREA, QStringLiteral("哈尔滨"));
    ASSERT_TRUE(SaveConfig().ok);
    // The name is decoded from GBK on load and re-encoded to the same bytes on save.
    EXPECT_TRUE(read().startsWith("[WEATHER]\r\nAREA=" + area + "\r\n"));
}

// Runs SaveConfig in a child whose file size limit makes every write of the new
// file fail, the way a full disk does.
TEST_F(SettingsStore, FailedWriteKeepsThePreviousFileAndSaysWhy)
{
    // The old file must keep LEFT=123 even though the child tries to save 999.
    const QByteArray previous = QByteArray(kSavedKeysInFileOrder).replace("LEFT=500", "LEFT=123");
    write(previous);
    LoadConfig();
    pub_var::LEFT = 999;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the 64-byte limit fails with an error instead of
        // killing the child, so SaveConfig can report it.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{64, 64};
        setrlimit(RLIMIT_FSIZE, &lim);
        const SaveResult r = SaveConfig();
        const QByteArray msg = r.error.toUtf8();
        (void)!::write(fds[1], msg.constData(), msg.size());
        // _exit leaves the child without running the parent's test teardown or at-exit handlers;
        // the exit code carries whether the save succeeded.
        _exit(r.ok ? 0 : 1);
    }
    close(fds[1]);
    char buf[256] = {};
    (void)!::read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed save must be reported";
    EXPECT_STRNE(buf, "");
    EXPECT_EQ(read(), previous);
    // The save evidently goes through a separate file, and a failed save must remove it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"config.ini"}) << "no temporary left";
}

// A process killed at any moment of a save leaves either the old or the new file.
TEST_F(SettingsStore, KilledSaveNeverLeavesHalfAFile)
{
    write(kSavedKeysInFileOrder);
    // The child saves in an endless loop while its length keeps changing, and it is killed after a
    // delay that grows by 0.7 ms each round. This lands the kill at different points of a save.
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            LoadConfig();
            for (int i = 0;; ++i) {
                pub_var::LEFT = i;
                // AREA holds 1 to 50 copies of one character, so each save writes a file of a
                // different size.
                pub_var::AREA = QString(i % 50 + 1, QChar(0x5E7F));   // lengths vary
                SaveConfig();
            }
        }
        usleep(2000 + round * 700);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const QByteArray now = read();
        // A complete file begins with the [WEATHER] header and ends with the last key, so a
        // truncated or half-written file fails one of these checks.
        ASSERT_TRUE(now.endsWith("bAutoRadomSkin=0\r\n")) << "round " << round;
        ASSERT_TRUE(now.startsWith("[WEATHER]\r\nAREA=")) << "round " << round;
    }
}

}
