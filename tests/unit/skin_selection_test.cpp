// Which folders under skins/ are installed skins.
#include "app/pub_var.h"
#include "support/test_files.h"
#include "widget/skin_selection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class SkinSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
    }
    void file(const QString &relative) { test_files::WriteBytes(dir.filePath(relative), "[SKIN]\r\n"); }
    QStringList listed()
    {
        QStringList list{QStringLiteral("stale entry")};
        ListSkins(pub_var::ExeDir + QStringLiteral("skins/"), list);
        list.sort();
        return list;
    }
    QTemporaryDir dir;
};

TEST_F(SkinSelection, OnlyEntriesWithTheirOwnSkinIniAreSkins)
{
    struct Case {
        const char *layout;      // files to create, relative to the program folder
        const char *name;        // asked of IsSkinFolder
        bool isSkin;
    };
    const Case cases[] = {
        {"skins/blue/skin.ini", "blue", true},
        {"skins/blue/bg.png", "blue", false},
        // Unpacked into a folder of its own name: LoadSkin finds it, the list does not.
        {"skins/nested/nested/skin.ini", "nested", false},
        // Names are found as Windows finds them: letter case does not matter.
        {"skins/Blue/skin.ini", "blue", true},
        {"skins/winter/Skin.INI", "winter", true},
        {"skins/Winter/SKIN.ini", "WINTER", true},
        {"skins/skin.ini/skin.ini", "skin.ini", true},
        {"skins/dir.ini/skin.ini/x", "dir.ini", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        file(QString::fromUtf8(c.layout));
        EXPECT_EQ(IsSkinFolder(QString::fromUtf8(c.name)), c.isSkin);
    }
}

TEST_F(SkinSelection, ListSkipsHiddenAndSkinlessEntriesAndKeepsLetterCase)
{
    file(QStringLiteral("skins/default/skin.ini"));
    file(QStringLiteral("skins/Default/skin.ini"));
    file(QStringLiteral("skins/暗色/skin.ini"));
    file(QStringLiteral("skins/Winter/Skin.INI"));
    file(QStringLiteral("skins/.hidden/skin.ini"));
    file(QStringLiteral("skins/empty/readme.txt"));
    file(QStringLiteral("skins/nested/nested/skin.ini"));
    file(QStringLiteral("skins/loose-file"));
    // A skin.ini lying loose in skins/ is no skin called ".".
    file(QStringLiteral("skins/skin.ini"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Default"), QStringLiteral("Winter"), QStringLiteral("default"),
                                   QStringLiteral("暗色")}));
}

TEST_F(SkinSelection, MissingSkinsFolderGivesAnEmptyList)
{
    EXPECT_EQ(listed(), QStringList());
}

}
