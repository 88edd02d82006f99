// Which plug-in paths a fetch may be started with: regular files only.
#include "weather/plugin_file.h"

#include "support/test_files.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A path counts by what it points to: a symbolic link counts when its target is a regular file. A
// folder, a link to a folder, a dangling link, a named pipe, a missing path, the folder itself and
// an empty path do not. An empty file does count.
TEST(PluginFile, OnlyARegularFileCounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plugins = dir.filePath(QStringLiteral("plugins")) + u'/';
    test_files::WriteBytes(plugins + QStringLiteral("weather.so"), "ELF");
    test_files::WriteBytes(plugins + QStringLiteral("empty.so"), QByteArray());
    ASSERT_TRUE(QDir().mkpath(plugins + QStringLiteral("folder.so")));
    ASSERT_TRUE(QFile::link(plugins + QStringLiteral("weather.so"), plugins + QStringLiteral("link.so")));
    ASSERT_TRUE(QFile::link(plugins + QStringLiteral("folder.so"), plugins + QStringLiteral("dirlink.so")));
    ASSERT_TRUE(QFile::link(plugins + QStringLiteral("gone.so"), plugins + QStringLiteral("dangling.so")));
    // A named pipe exists and is not a folder, yet it is still not a regular file, so it must be
    // refused.
    ASSERT_EQ(mkfifo(QFile::encodeName(plugins + QStringLiteral("pipe.so")).constData(), 0600), 0);

    const struct { const char *name; bool plugin; } cases[] = {
        {"weather.so", true},
        {"empty.so", true},     // the loader decides what an empty file is worth
        {"link.so", true},
        {"", false},            // an empty name: the plugins folder itself
        {"folder.so", false},
        {"dirlink.so", false},
        {"dangling.so", false},
        {"pipe.so", false},
        {"gone.so", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPluginFile(plugins + QString::fromLatin1(c.name)), c.plugin) << c.name;
    EXPECT_FALSE(IsPluginFile(QString()));
}

}
