// Names from skins, icon sets and the settings are found the way Windows finds them,
// on a file system that tells letter cases apart.
#include "platform/file_lookup.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test_files::WriteBytes;

// The tree holds pairs that differ only in case (both/, two/), Chinese and non-ASCII names, a
// hidden file, a plain file where a folder is asked for, and a name whose text contains a
// backslash.
TEST(FileLookup, FindsNamesAsWindowsWould)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    // Each file holds the same byte; only the names matter here.
    for (const char *file : {"skin/bg.png", "skin/Hint.PNG", "both/bg.png", "both/BG.PNG", "two/Bg.png",
                             "two/bG.png", "Skins/Default/Skin.ini", "icons/LARGE_ICONS/sunny.png",
                             "冰蓝/图片/Bg.png", "umlaut/ärger.png", "dots/.Hidden", "plugins/Demo.SO",
                             "file.txt", "a\\b.txt"})
        WriteBytes(dir.filePath(QString::fromUtf8(file)), "x");

    // found is relative to base, like asked, so both are joined to base the same way below.
    struct Case {
        const char *asked;
        const char *found;  // relative to base; null: the name as asked (nothing answers)
        const char *why;
    } cases[] = {
        {"skin/bg.png", "skin/bg.png", "exact name"},
        {"skin/BG.PNG", "skin/bg.png", "the picture name differs in case"},
        {"skin/hint.png", "skin/Hint.PNG", "the file on disk has the capitals"},
        {"both/BG.PNG", "both/BG.PNG", "the exact name wins over another case"},
        {"both/bg.png", "both/bg.png", "the exact name wins, the other way round"},
        {"both/Bg.Png", "both/BG.PNG", "several answer: the first in code-unit order"},
        {"two/bg.png", "two/Bg.png", "several answer, none exact: the first in code-unit order"},
        {"skins/default/skin.ini", "Skins/Default/Skin.ini", "every folder of the path differs in case"},
        {"icons/large_icons/Sunny.png", "icons/LARGE_ICONS/sunny.png", "a folder and the file differ"},
        {"icons\\large_icons\\sunny.png", "icons/LARGE_ICONS/sunny.png", "Windows separators"},
        {"冰蓝/图片/BG.PNG", "冰蓝/图片/Bg.png", "Chinese folder names"},
        {"umlaut/ÄRGER.PNG", "umlaut/ärger.png", "letters beyond ASCII"},
        {"dots/.hidden", "dots/.Hidden", "hidden files count"},
        {"plugins/demo.so", "plugins/Demo.SO", "a plug-in name from the settings"},
        {"skin/../skin/BG.png", "skin/../skin/bg.png", "dot-dot is taken as it is"},
        {"skin//./BG.png", "skin/./bg.png", "empty components are skipped"},
        {"a\\b.txt", "a\\b.txt", "a name that exists as asked is never split"},
        {"skin/missing.png", nullptr, "no entry answers"},
        {"nothere/bg.png", nullptr, "a folder of the path is missing"},
        {"file.txt/bg.png", nullptr, "a file where a folder should be"},
        {"skin/bg.png.bak", nullptr, "only whole names match"},
    };
    // When nothing answers, the result is base, "/" and the asked text unchanged, with its case
    // and separators as given.
    for (const Case &c : cases) {
        const QString asked = QString::fromUtf8(c.asked);
        const QString expected = base + u'/' + (c.found ? QString::fromUtf8(c.found) : asked);
        // Compared as std::string so gtest prints both paths readably when they differ.
        EXPECT_EQ(FindPathIgnoringCase(base, asked).toStdString(), expected.toStdString()) << c.why;
    }
}

// The joins here: a trailing slash on base is not doubled, an empty name returns base alone, and
// an absolute name ignores base entirely, even an empty base.
TEST(FileLookup, BaseIsTakenAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteBytes(dir.filePath(QStringLiteral("App/skins/x.ini")), "x");
    const QString app = dir.filePath(QStringLiteral("App"));
    struct Case {
        QString base, asked, expected;
    } cases[] = {
        {app + u'/', QStringLiteral("SKINS/X.INI"), app + QStringLiteral("/skins/x.ini")},
        {app, QStringLiteral("SKINS/X.INI"), app + QStringLiteral("/skins/x.ini")},
        {app, QString(), app},
        // A base in the wrong case is not corrected: it is the program's own folder.
        {dir.filePath(QStringLiteral("app")), QStringLiteral("skins/x.ini"), dir.filePath(QStringLiteral("app/skins/x.ini"))},
        // An absolute name starts at the root whatever the base.
        {QStringLiteral("/elsewhere"), app + QStringLiteral("/Skins/X.ini"), app + QStringLiteral("/skins/x.ini")},
        {QString(), app + QStringLiteral("/SKINS/x.INI"), app + QStringLiteral("/skins/x.ini")},
    };
    // The failure message shows base and name together so the failing join is clear.
    for (const Case &c : cases)
        EXPECT_EQ(FindPathIgnoringCase(c.base, c.asked).toStdString(), c.expected.toStdString())
            << c.base.toStdString() << " + " << c.asked.toStdString();
}

}
