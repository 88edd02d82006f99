// The start-with-the-desktop entry and the record of the program's folder, both under
// the user's configuration folder, both written at every start.
#include "platform/autostart.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

ino_t Inode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class Autostart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }
    QTemporaryDir config;
};

} // namespace

TEST_F(Autostart, EntryStartsTheProgramOfThatFolderQuotedForTheExecLine)
{
    const QString dir = QStringLiteral("/opt/my \"weather\" $HOME/");
    AddAutostart(dir);
    const QByteArray entry = Read(AutostartFilePath());
    EXPECT_TRUE(AutostartFilePath().startsWith(config.path()));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/my \\\"weather\\\" \\$HOME/Nubelo\"\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("\nPath=/opt/my \"weather\" $HOME/\n")) << entry.constData();
    RemoveAutostart();
    EXPECT_FALSE(QFile::exists(AutostartFilePath()));
}

// Written at every start: a file that already says the same is left as it is (no new
// file, no sync to disk); a moved program folder is written anew.
TEST_F(Autostart, FilesThatAlreadySayTheSameAreNotRewritten)
{
    struct Case {
        const char *what;
        void (*write)(const QString &);
        QString (*path)();
    };
    const Case cases[] = {
        {"the program's folder", WriteAppPath, AppPathFilePath},
        {"the autostart entry", AddAutostart, AutostartFilePath},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.write(QStringLiteral("/opt/nubelo/"));
        const QByteArray first = Read(c.path());
        ASSERT_TRUE(first.contains("/opt/nubelo/"));
        const ino_t before = Inode(c.path());
        ASSERT_NE(before, 0u);
        c.write(QStringLiteral("/opt/nubelo/"));
        EXPECT_EQ(Inode(c.path()), before) << "rewritten with the same content";
        EXPECT_EQ(Read(c.path()), first);

        c.write(QStringLiteral("/home/me/nubelo/"));
        EXPECT_TRUE(Read(c.path()).contains("/home/me/nubelo/"));
        EXPECT_FALSE(Read(c.path()).contains("/opt/nubelo/"));
    }
}
