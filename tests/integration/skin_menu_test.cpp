// Skin selection from the context menu, the skin editor, and the random skins.
#include "integration/widget_form_support.h"

#include <QSignalSpy>

#include <set>

namespace {

using widget_form_test::CopyTree;
using widget_form_test::WidgetFormTest;

class SkinMenu : public WidgetFormTest {
protected:
    // Calling pmWeatherPopup first builds the popup menu as it is when shown, so the NSkin submenu
    // lists the skins on disk at that moment. The action is then found in that submenu by its
    // caption.
    QAction *skinItem(const QString &caption)
    {
        form->pmWeatherPopup();
        return item(form->NSkin, caption);
    }
};

// The spy is made after makeForm, so the start-up skin is not counted. The count of 3 comes from
// choosing "dark", choosing it again (a reload, not skipped as already in use) and the refresh
// entry.
TEST_F(SkinMenu, ChoosingASkinAppliesItAndChoosingItAgainReloadsIt)
{
    TfmWeather &f = makeForm();
    // Kept so that the inequality below proves the dark skin was drawn, not only named.
    const QImage defaultFrame = f.Scene.CurrentFrame;
    QSignalSpy applied(&f, &TfmWeather::skinApplied);
    skinItem("dark")->trigger();
    EXPECT_EQ(pub_var::SKINNAME, QStringLiteral("dark"));
    EXPECT_EQ(pub_var::Skin.SkinFolder, dir.filePath("skins/dark/"));
    EXPECT_NE(f.Scene.CurrentFrame, defaultFrame);
    EXPECT_EQ(f.presentedOpacity(), 255);
    skinItem("dark")->trigger();
    skinItem("刷新皮肤(F5)")->trigger();
    EXPECT_EQ(applied.count(), 3);
    EXPECT_EQ(pub_var::SKINNAME, QStringLiteral("dark"));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
}

TEST_F(SkinMenu, SkinWhoseIniWentAwayIsReportedAndNothingChanges)
{
    TfmWeather &f = makeForm();
    const QImage frame = f.Scene.CurrentFrame;
    // The action is taken while skin.ini still exists, so the missing file is only found when the
    // choice is applied.
    QAction *dark = skinItem("dark");
    ASSERT_TRUE(QFile::remove(dir.filePath("skins/dark/skin.ini")));
    dark->trigger();
    EXPECT_EQ(pub_var::SKINNAME, QStringLiteral("default"));
    // The same frame shows the default skin was neither unloaded nor redrawn.
    EXPECT_EQ(f.Scene.CurrentFrame, frame);
    EXPECT_EQ(messages, QStringList{QStringLiteral("桌面Nubelo\n此皮肤目录未放置好,未找到skin.ini配置文件,无法更换皮肤")});
    // The next showing puts the check mark back on the skin in use.
    f.pmWeatherPopup();
    EXPECT_EQ(checked(f.NSkin), QStringList{QStringLiteral("default")});
}

TEST_F(SkinMenu, EditorStartsBesideTheProgramWithTheSkinIniAndTheSkinFolder)
{
    // A stand-in editor that writes down where and with what it was started.
    const QString editor = dir.filePath("skintools");
    // The script writes its working folder, then each argument in brackets, to a file named after
    // itself plus ".log". The expected log therefore says the editor ran in the skin folder, with
    // the ini path as its only argument.
    test_files::WriteBytes(editor, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$0.log\"\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CopyTree(dir.filePath("skins/default"), dir.filePath("skins/my skin"));
    // With the ini renamed to mixed case, the expected path shows the editor gets the name found
    // on disk rather than a fixed "skin.ini".
    ASSERT_TRUE(QFile::rename(dir.filePath("skins/my skin/skin.ini"), dir.filePath("skins/my skin/Skin.INI")));
    // The skin named as it is on disk, and as it was named on Windows.
    for (const char *name : {"my skin", "My Skin"}) {
        SCOPED_TRACE(name);
        // The log from the previous run is removed so that the wait below waits for this run.
        QFile::remove(editor + ".log");
        // "My Skin" only matches the folder "my skin" when case is ignored. Both runs expect the
        // same folder, and SKINNAME is left exactly as it was given.
        pub_var::SKINNAME = QString::fromUtf8(name);
        TfmWeather &f = makeForm();
        skinItem("编辑皮肤")->trigger();
        // Polls for up to 200 × 10 ms = 2 s. The log exists as soon as the shell opens it, so the
        // extra 50 ms lets the echo lines land before reading.
        for (int i = 0; i < 200 && !QFileInfo::exists(editor + ".log"); ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        const QString folder = dir.filePath("skins/my skin");
        EXPECT_EQ(QString::fromUtf8(test_files::ReadBytes(editor + ".log")),
                  folder + "\n[" + folder + "/Skin.INI]\n");
        EXPECT_EQ(pub_var::SKINNAME, QString::fromUtf8(name));
        (void)f;
    }
}

TEST_F(SkinMenu, MissingEditorIsIgnored)
{
    TfmWeather &f = makeForm();
    // With no editor file beside the program, nothing is reported, no document is opened and the
    // skin stays.
    skinItem("编辑皮肤")->trigger();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(documents.opened.isEmpty());
    EXPECT_EQ(pub_var::SKINNAME, QStringLiteral("default"));
    (void)f;
}

TEST_F(SkinMenu, RandomSkinReachesEveryInstalledSkinAndOnlyThose)
{
    struct Case {
        const char *name;
        QStringList installed;     // skins left with a skin.ini
        // Every SKINNAME seen across the draws, compared as a set, so order and repeats do not
        // matter.
        std::set<QString> reached;
    };
    const Case cases[] = {
        {"three skins", {"a", "b", "c"}, {"a", "b", "c"}},
        {"one skin", {"only"}, {"only"}},
        {"none: the skin in use stays", {}, {"default"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a skins folder holding only a fresh copy of the shipped default
        // skin.
        QDir(dir.filePath("skins")).removeRecursively();
        CopyTree(QStringLiteral(NUBELO_SOURCE_DIR "/data/skins/default"), dir.filePath("skins/default"));
        for (const QString &name : c.installed)
            CopyTree(dir.filePath("skins/default"), dir.filePath("skins/" + name));
        // A folder without skin.ini is never drawn.
        QDir(dir.path()).mkpath("skins/no-ini");
        pub_var::SKINNAME = QStringLiteral("default");
        messages.clear();
        // The form is made while default exists, so it starts normally. Default is then deleted
        // when other skins are installed, so any draw of "default" fails the case.
        TfmWeather &f = makeForm();
        if (!c.installed.isEmpty())
            QDir(dir.filePath("skins/default")).removeRecursively();
        pub_var::SKINNAME = QStringLiteral("default");
        std::set<QString> reached;
        // Sixty draws give every installed skin its chance to appear. The exact set comparison
        // also fails on any skin that was not installed, such as the folder without skin.ini.
        for (int i = 0; i < 60; ++i) {
            f.RandomSkin();
            reached.insert(pub_var::SKINNAME);
        }
        EXPECT_EQ(reached, c.reached);
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
    }
}

TEST_F(SkinMenu, RandomSkinAtStartDoesNotFlashDuringTheFadeIn)
{
    // Only "other" keeps a skin.ini: default is removed after copying and dark is removed too, so
    // the saved SKINNAME "dark" names no skin.
    CopyTree(dir.filePath("skins/default"), dir.filePath("skins/other"));
    QDir(dir.filePath("skins/default")).removeRecursively();
    QDir(dir.filePath("skins/dark")).removeRecursively();
    pub_var::SKINNAME = QStringLiteral("dark");
    pub_var::bAutoSkinAtStart = true;
    // Not makeForm: the start-up fade must still be running.
    form = std::make_unique<TfmWeather>();
    // The random start-up pick is already made by the time the constructor returns.
    EXPECT_EQ(pub_var::SKINNAME, QStringLiteral("other"));
    EXPECT_TRUE(form->tmAlpha.isActive());
    // Opacity 1 shows the frame is still at the start of the fade after the skin change, not
    // presented at full opacity.
    EXPECT_EQ(form->presentedOpacity(), 1);
    // Stopped so the fade does not keep running after the test.
    form->tmAlpha.stop();
}

}
