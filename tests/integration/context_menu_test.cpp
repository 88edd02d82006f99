// The widget's context menu: its fixed tree, the rebuild before every showing, and
// what the plug-in and skin items do.
#include "integration/widget_form_support.h"

#include <QActionGroup>
#include <QFont>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QSystemTrayIcon>

namespace {

using widget_form_test::WidgetFormTest;

// Adds nothing to WidgetFormTest. Each test builds the form with makeForm and reads menus through
// the fixture's captions, checked, shown and item helpers, with "-" standing for a separator in
// caption lists.
class ContextMenu : public WidgetFormTest {};

TEST_F(ContextMenu, FixedTreeWithCaptionsSeparatorsIconsAndKinds)
{
    TfmWeather &f = makeForm();
    // The top-level order is compared whole, so adding, moving or renaming any item in pmWeather
    // means updating this list.
    EXPECT_EQ(captions(f.pmWeather.get()),
              (QStringList{"刷新", "隐藏", "-", "皮肤", "风格", "城市", "插件", "配置", "-", "导出", "关于...", "升级",
                           "退出"}));
    EXPECT_EQ(captions(f.N4), (QStringList{"锁定位置", "有影无形", "-", "顶端显示", "普通模式", "钉在桌面"}));
    EXPECT_EQ(captions(f.nCfg), (QStringList{"城市设置", "系统设置", "网络设置"}));
    EXPECT_EQ(captions(f.N9), (QStringList{"导出天气信息到文本...", "导出当前天气图片..."}));
    // A right click on the main tray icon opens this same menu.
    ASSERT_TRUE(f.ct);
    EXPECT_EQ(f.ct->contextMenu(), f.pmWeather.get());

    // Items with a picture, and items without one.
    const QList<QAction *> top = f.pmWeather->actions();
    const QStringList withIcon{"刷新", "皮肤", "风格", "城市", "插件", "配置", "关于...", "退出"};
    // Separators are skipped, and every other top-level item must have an icon exactly when its
    // caption is in withIcon. Giving "隐藏" a picture, or taking one from "退出", fails here.
    for (const QAction *a : top) {
        if (a->isSeparator())
            continue;
        SCOPED_TRACE(qPrintable(shown(a)));
        EXPECT_EQ(!a->icon().isNull(), withIcon.contains(shown(a)));
        if (!a->icon().isNull()) {
            // A non-null QIcon whose file cannot be loaded still yields a null pixmap, so this
            // checks that the picture really renders at menu size.
            EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
        }
    }

    // The window levels are one radio group with "普通模式" as the bold default.
    EXPECT_EQ(f.N4->defaultAction(), f.nPosNormal);
    // Asserted first because the two equality checks below would also pass if every level action
    // had no group, since null equals null.
    ASSERT_NE(f.nPosTop->actionGroup(), nullptr);
    EXPECT_TRUE(f.nPosTop->actionGroup()->isExclusive());
    EXPECT_EQ(f.nPosTop->actionGroup(), f.nPosDesk->actionGroup());
    EXPECT_EQ(f.nPosTop->actionGroup(), f.nPosNormal->actionGroup());
    EXPECT_TRUE(f.NMove->isCheckable());
    // The lock item stands outside the level group, so checking it never unchecks the chosen
    // window level.
    EXPECT_EQ(f.NMove->actionGroup(), nullptr);
    EXPECT_TRUE(f.nMouseThrough->isCheckable());
    EXPECT_EQ(f.pmWeather->font().pixelSize(), 11);
}

TEST_F(ContextMenu, PopupShowsTheSettingsInCheckMarksAndCaptions)
{
    struct Case {
        int formpos;
        bool locked, shown, through;
        // Each case starts with "普通模式" checked, so a FORMPOS that maps to no level shows that the
        // popup leaves the earlier check as it was.
        const char *levelChecked;   // after the popup, starting from "普通模式" checked
        const char *hideCaption;
    };
    // Traced from the cases: FORMPOS 0 checks "钉在桌面", 1 checks "普通模式" and 2 checks "顶端显示"; 5 and
    // -1 change nothing.
    const Case cases[] = {
        {0, true, true, false, "钉在桌面", "隐藏"},
        {1, false, false, true, "普通模式", "显示"},
        {2, false, true, false, "顶端显示", "隐藏"},
        // Any other level changes no check mark.
        {5, true, false, false, "普通模式", "显示"},
        {-1, false, true, true, "普通模式", "隐藏"},
    };
    TfmWeather &f = makeForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formpos);
        f.nPosNormal->setChecked(true);
        pub_var::FORMPOS = c.formpos;
        pub_var::bLockedPos = c.locked;
        pub_var::BSHOW = c.shown;
        pub_var::BMOUSETHROUGH = c.through;
        f.pmWeatherPopup();
        // The filter keeps only the three level items, because "锁定位置" and "有影无形" match none of the
        // three words.
        EXPECT_EQ(checked(f.N4).filter(QRegularExpression("显示|模式|桌面")), QStringList{c.levelChecked});
        EXPECT_EQ(f.NMove->isChecked(), c.locked);
        EXPECT_EQ(f.nMouseThrough->isChecked(), c.through);
        // The hide item's caption follows BSHOW: "隐藏" while the widget is shown, "显示" while it is
        // hidden.
        EXPECT_EQ(shown(f.NHide), QString::fromUtf8(c.hideCaption));
    }
}

TEST_F(ContextMenu, CitySubmenuListsCityDatWithEveryMatchChecked)
{
    QStringEncoder gbk("GBK");
    // The file is GBK with CRLF line ends. Per the expected list, the padded "  广州 " is trimmed,
    // the blank line is dropped and the duplicate is kept.
    test_files::WriteBytes(dir.filePath("city.dat"), gbk.encode(QStringLiteral("上海\r\n  广州 \r\n   \r\n广州\r\n")));
    pub_var::AREA = QStringLiteral("广州");
    TfmWeather &f = makeForm();
    f.pmWeatherPopup();
    EXPECT_EQ(captions(f.nCity), (QStringList{"输入城市名称", "清空城市列表", "-", "上海", "广州", "广州"}));
    // Every entry equal to AREA gets a check mark, so both "广州" lines are checked.
    EXPECT_EQ(checked(f.nCity), (QStringList{"广州", "广州"}));
    EXPECT_EQ(item(f.nCity, "输入城市名称")->toolTip(), QStringLiteral("输入城市名称"));
    EXPECT_FALSE(item(f.nCity, "输入城市名称")->icon().isNull());

    // Rebuilt from the file at every showing, and only the fixed items without it.
    QFile::remove(dir.filePath("city.dat"));
    f.pmWeatherPopup();
    // With city.dat removed, the submenu is rebuilt to only its fixed items, so no city from the
    // earlier popup is left.
    EXPECT_EQ(captions(f.nCity), (QStringList{"输入城市名称", "清空城市列表", "-"}));
}

TEST_F(ContextMenu, SkinSubmenuChecksOnlyTheExactName)
{
    struct Case {
        const char *skinName;
        QStringList checkedItems;
    };
    const Case cases[] = {
        {"default", {"default"}},
        {"Default", {}},     // a folder that differs in letter case only
        {"DEFAULT", {}},
        {"A&B", {"A&B"}},    // captions shown exactly, "&" included
    };
    // The "A&B" copy is a full skin whose name holds "&". "no-ini" is an empty folder, and the
    // expected list shows it is never offered.
    widget_form_test::CopyTree(dir.filePath("skins/default"), dir.filePath("skins/A&B"));
    QDir(dir.path()).mkpath("skins/no-ini");
    TfmWeather &f = makeForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skinName);
        pub_var::SKINNAME = QString::fromUtf8(c.skinName);
        f.pmWeatherPopup();
        QStringList items = captions(f.NSkin);
        // Asserted so that mid(0, 3) below compares real items.
        ASSERT_GE(items.size(), 3);
        EXPECT_EQ(items.mid(0, 3), (QStringList{"编辑皮肤", "刷新皮肤(F5)", "-"}));
        QStringList skins = items.mid(3);
        // Sorted because only the set of skins is checked, not the order they are listed in.
        skins.sort();
        EXPECT_EQ(skins, (QStringList{"A&B", "dark", "default"}));
        EXPECT_EQ(checked(f.NSkin), c.checkedItems);
    }
}

TEST_F(ContextMenu, PluginSubmenuListsCaptionsAndChecksTheCurrentFileExactly)
{
    // Two copies of full.so share one caption. nocaption.so is installed but never listed, which
    // is why the count below is 5.
    installPlugin("full.so", "plugin.so");
    installPlugin("full.so", "same-caption.so");
    installPlugin("progress.so", "progress.so");
    installPlugin("nocaption.so", "nocaption.so");
    struct Case {
        const char *currentPlugin;
        QStringList checkedItems;
    };
    const Case cases[] = {
        {"plugin.so", {"完整预报(测试)"}},
        {"Plugin.so", {}},   // the file is plugin.so: no check mark, though it would load
        {"progress.so", {"进度(测试)"}},
        {"", {}},
    };
    TfmWeather &f = makeForm();
    popupAndSettle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currentPlugin);
        pub_var::currentPlugin = QString::fromUtf8(c.currentPlugin);
        f.pmWeatherPopup();
        const QStringList items = captions(f.nPlugins);
        // 5 items: the download item, its separator and the three plug-ins that have a caption.
        ASSERT_EQ(items.size(), 5);
        EXPECT_EQ(items.mid(0, 2), (QStringList{"下载更多插件...", "-"}));
        QStringList listed = items.mid(2);
        listed.sort();
        EXPECT_EQ(listed, (QStringList{"完整预报(测试)", "完整预报(测试)", "进度(测试)"}));
        // plugin.so and same-caption.so show the same caption, yet at most one is checked: the
        // match is on the exact file name, not on the caption.
        EXPECT_EQ(checked(f.nPlugins), c.checkedItems);
    }
    QAction *download = f.nPlugins->actions().first();
    EXPECT_TRUE(download->toolTip().startsWith(QStringLiteral("浏览插件下载网站")));
    EXPECT_FALSE(download->icon().isNull());
}

TEST_F(ContextMenu, EmptyPluginFolderLeavesOnlyTheDownloadItem)
{
    TfmWeather &f = makeForm();
    popupAndSettle();
    EXPECT_EQ(captions(f.nPlugins), (QStringList{"下载更多插件...", "-"}));
    QDir(dir.filePath("plugins")).removeRecursively();
    popupAndSettle();
    EXPECT_EQ(captions(f.nPlugins), (QStringList{"下载更多插件...", "-"}));
}

TEST_F(ContextMenu, ChoosingAPluginSwitchesAndFetchesAtOnceEachWithItsOwnFile)
{
    installPlugin("full.so", "one.so");
    installPlugin("full.so", "two.so");
    pub_var::currentPlugin = QStringLiteral("one.so");
    TfmWeather &f = makeForm();
    QStringList composed;
    QObject::connect(&f, &TfmWeather::composed, [&](const QString &t) { composed << t; });
    popupAndSettle();
    for (const QString &file : {QStringLiteral("two.so"), QStringLiteral("one.so"), QStringLiteral("one.so")}) {
        SCOPED_TRACE(qPrintable(file));
        f.pmWeatherPopup();
        // The plug-in items follow PluginFiles order after the two fixed items, which gives 2 +
        // tag as the action index.
        const int tag = pub_var::PluginFiles.indexOf(file);
        ASSERT_GE(tag, 0);
        QAction *choice = f.nPlugins->actions().at(2 + tag);
        // Choosing the checked plug-in again fetches too.
        choice->trigger();
        EXPECT_EQ(pub_var::currentPlugin, file);
        EXPECT_TRUE(choice->isChecked());
        EXPECT_TRUE(f.Fetches().IsFetching());
        QSignalSpy finished(&f.Fetches(), &FetchScheduler::FetchFinished);
        // The spy is attached after the trigger. IsFetching being true just above means
        // FetchFinished has not fired yet, so waiting up to 5 s catches it.
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(pub_var::Weather.WeatherResult, 0);
    }
    EXPECT_FALSE(composed.contains(QStringLiteral("正在加载插件...")))
        << "a plug-in chosen by hand starts its fetch without the loading caption";
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
}

TEST_F(ContextMenu, PluginGoneSinceTheMenuOpenedIsReportedAndStaysChosen)
{
    installPlugin("full.so", "gone.so");
    TfmWeather &f = makeForm();
    popupAndSettle();
    QAction *choice = item(f.nPlugins, "完整预报(测试)");
    ASSERT_NE(choice, nullptr);
    // The file disappears after the menu was built, so the item is still there to trigger.
    QFile::remove(dir.filePath("plugins/gone.so"));
    choice->trigger();
    EXPECT_EQ(pub_var::currentPlugin, QStringLiteral("gone.so"));
    EXPECT_FALSE(f.Fetches().IsFetching());
    // The exact text: a title line, then the full path of the missing file.
    EXPECT_EQ(messages, QStringList{QStringLiteral("桌面Nubelo\n系统未找到插件:") + dir.filePath("plugins/gone.so")});
}

TEST_F(ContextMenu, DownloadItemOpensTheShippedGuideAndChangesNothing)
{
    pub_var::currentPlugin = QStringLiteral("plugin.so");
    TfmWeather &f = makeForm();
    popupAndSettle();
    // The first action is the download item. documents.opened records what the form asked to open.
    f.nPlugins->actions().first()->trigger();
    EXPECT_EQ(documents.opened, QStringList{dir.filePath("plugins/plugin-guide.html")});
    EXPECT_EQ(pub_var::currentPlugin, QStringLiteral("plugin.so"));
    EXPECT_FALSE(f.Fetches().IsFetching());
    // The guide's own path is checked in the distribution folder, apart from the copy the test's
    // folder opens.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(NUBELO_DIST_DIR "/plugins/plugin-guide.html")))
        << "the guide ships in the program folder";
}

}
