// The widget as a window: dragging, the lock, hiding and showing, click-through,
// the window levels, F5 and the start-up settings of these.
#include "integration/widget_form_support.h"

#include "tray/balloon.h"
#include "widget/skin.h"

#include <QAction>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWindow>
#include "platform/window_level.h"

namespace {

using widget_form_test::WidgetFormTest;

// Adds to the shared form fixture a way to send mouse events that carry an explicit screen
// position, and a reader for the settings file that the form writes into the temporary program
// folder.
class WidgetWindow : public WidgetFormTest {
protected:
    // A mouse event with its screen position given, as the window system delivers it.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint local, QPoint global)
    {
        // On a release no button is still held; on a press or a move the given button is held. A
        // move's own button is set to NoButton below, so a drag must be recognised from the held
        // buttons, as a window system reports them.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(local), QPointF(local), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers the event synchronously, so the form has already moved before the
        // next event or check runs.
        QApplication::sendEvent(form.get(), &e);
    }
    // The settings file sits in the temporary folder that SetUp made ExeDir. The level test
    // further down expects this to be empty while nothing has been saved.
    QByteArray config() { return test_files::ReadBytes(dir.filePath("config.ini")); }
};

TEST_F(WidgetWindow, DragMovesByTheMouseWayOnlyWithTheLeftButtonAndUnlocked)
{
    struct Case {
        const char *name;
        Qt::MouseButton button;
        bool locked;
        QList<QPoint> moves;   // mouse offsets from the press, the last one is the release
        // The expected offset of both the window and the saved LEFT/TOP from the start point (300,
        // 200).
        QPoint moved;
    };
    const Case cases[] = {
        {"left button", Qt::LeftButton, false, {{40, 10}}, {40, 10}},
        {"several moves, then back a little", Qt::LeftButton, false, {{5, 1}, {60, 30}, {40, 10}}, {40, 10}},
        {"left up and to the left", Qt::LeftButton, false, {{-25, -7}}, {-25, -7}},
        {"locked", Qt::LeftButton, true, {{40, 10}}, {0, 0}},
        {"right button never drags", Qt::RightButton, false, {{40, 10}}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // ResetAll also clears the ExeDir that SetUp set, so it is set again before the new form
        // reads its settings.
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
        pub_var::LEFT = 300;
        pub_var::TOP = 200;
        pub_var::bLockedPos = c.locked;
        // makeForm replaces the previous case's form, so each case starts from a fresh form at
        // 300, 200.
        TfmWeather &f = makeForm();
        ASSERT_EQ(f.pos(), QPoint(300, 200));
        // On the city label, 5 right and 3 down from its corner.
        const LayoutLabel &city = f.Scene.Labels[Label::lbcity];
        const QPoint local(city.Left + 5, city.Top + 3);
        const QPoint global = f.mapToGlobal(local);
        mouse(QEvent::MouseButtonPress, c.button, local, global);
        for (int i = 0; i < c.moves.size(); ++i) {
            // The local position stays where it was pressed on a window that follows
            // the mouse: only the screen position is to be trusted.
            const bool last = i == c.moves.size() - 1;
            // In "several moves, then back a little" the mouse reaches +60, +30 but is released at
            // +40, +10, and (40, 10) is expected: the window ends where the last screen position
            // puts it, not at the farthest point reached.
            mouse(last ? QEvent::MouseButtonRelease : QEvent::MouseMove, c.button, local, global + c.moves[i]);
        }
        EXPECT_EQ(f.pos(), QPoint(300, 200) + c.moved);
        // The saved position must follow the window. A locked widget or a right-button drag leaves
        // both at 300, 200.
        EXPECT_EQ(QPoint(pub_var::LEFT, pub_var::TOP), QPoint(300, 200) + c.moved);
        // The drag state must be cleared after the release in every case, including those in which
        // no drag started.
        EXPECT_FALSE(f.Dragging);
    }
}

TEST_F(WidgetWindow, LockIsSavedAtOnce)
{
    TfmWeather &f = makeForm();
    EXPECT_FALSE(f.NMove->isChecked());
    f.NMove->trigger();
    EXPECT_TRUE(pub_var::bLockedPos);
    // Including the CRLF on both sides matches the whole settings line, so a value such as
    // "bLockedPos=10" would not pass.
    EXPECT_TRUE(config().contains("\r\nbLockedPos=1\r\n")) << config().constData();
    f.NMove->trigger();
    EXPECT_FALSE(pub_var::bLockedPos);
    EXPECT_TRUE(config().contains("\r\nbLockedPos=0\r\n")) << config().constData();
}

TEST_F(WidgetWindow, HidingWithTheTrayOffTurnsItOnWithOneBalloonAndShowingFadesInFrom10)
{
    pub_var::BTRAY = false;
    TfmWeather &f = makeForm();
    // The balloon is hidden first, so the visibility check below reflects only what this trigger
    // does.
    f.TrayBalloon().hide();
    f.NHide->trigger();
    EXPECT_TRUE(pub_var::BTRAY);
    EXPECT_FALSE(pub_var::BSHOW);
    EXPECT_EQ(shown(f.NHide), QStringLiteral("显示"));
    EXPECT_TRUE(f.TrayBalloon().isVisible());
    EXPECT_EQ(f.TrayBalloon().text(), QStringLiteral("Nubelo已经隐藏，\r双击此图标重新显示Nubelo,\r右键单击显示系统菜单。"));
    EXPECT_EQ(f.TrayBalloon().title(), QStringLiteral("桌面Nubelo"));
    // Hiding is a fade-out, so the window is only expected to be invisible once the fade has
    // ended.
    waitForFades();
    EXPECT_FALSE(f.isVisible());

    f.TrayBalloon().hide();
    f.NHide->trigger();
    EXPECT_TRUE(pub_var::BSHOW);
    EXPECT_EQ(shown(f.NHide), QStringLiteral("隐藏"));
    EXPECT_TRUE(f.isVisible());
    // Showing starts at opacity 10 and the fade then takes it up to 255.
    EXPECT_EQ(f.presentedOpacity(), 10);
    EXPECT_FALSE(f.TrayBalloon().isVisible()) << "the tray was on: no second balloon";
    waitForFades();
    EXPECT_EQ(f.presentedOpacity(), 255);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(WidgetWindow, ShowingAgainBeforeTheFadeOutEndsLeavesTheWidgetShown)
{
    TfmWeather &f = makeForm();
    f.NHide->trigger();
    // The second trigger lands 60 ms into the fade-out. The extra 100 ms wait after the fades
    // would expose a late hide left over from the first trigger.
    QTest::qWait(60);
    f.NHide->trigger();
    waitForFades();
    QTest::qWait(100);
    EXPECT_TRUE(pub_var::BSHOW);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.presentedOpacity(), 255);
}

TEST_F(WidgetWindow, ClickThroughTakesTheMouseAwayAndKeepsTheTrayReachable)
{
    struct Case {
        bool trayBefore;
        bool balloon;
    };
    // With the tray already on, no balloon is expected. With it off, click-through turns the tray
    // on and shows one balloon.
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trayBefore);
        pub_var::BTRAY = c.trayBefore;
        TfmWeather &f = makeForm();
        f.TrayBalloon().hide();
        // The window id is kept so that the check at the end can tell whether toggling the input
        // flag re-created the native window.
        const WId id = f.winId();
        f.nMouseThrough->trigger();
        EXPECT_TRUE(pub_var::BMOUSETHROUGH);
        EXPECT_TRUE(pub_var::BTRAY);
        EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(f.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_EQ(f.TrayBalloon().isVisible(), c.balloon);
        if (c.balloon) {
            EXPECT_EQ(f.TrayBalloon().text(), QStringLiteral("已经启动\"有影无形\"模式,\r右键单击此图标显示系统菜单,\r"
                                                             "您可以通过这里来操作Nubelo。"));
        }
        // The balloon is hidden before click-through is switched off, so the check below shows
        // that switching it off shows no balloon.
        f.TrayBalloon().hide();
        f.nMouseThrough->trigger();
        EXPECT_FALSE(pub_var::BMOUSETHROUGH);
        EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_FALSE(f.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_FALSE(f.TrayBalloon().isVisible());
        EXPECT_EQ(f.winId(), id) << "the window was re-created";
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(WidgetWindow, LevelCommandsSetTheLevelAtOnceWithoutRecreatingTheWindow)
{
    struct Case {
        QAction *TfmWeather::*item;
        int formpos;
        bool bottom, top;
    };
    // Level 0 keeps the window at the bottom, 1 is normal and 2 keeps it on top. Top is triggered
    // twice in a row to check that re-choosing the checked level changes nothing.
    const Case cases[] = {
        {&TfmWeather::nPosDesk, 0, true, false},
        {&TfmWeather::nPosTop, 2, false, true},
        {&TfmWeather::nPosNormal, 1, false, false},
        {&TfmWeather::nPosTop, 2, false, true},
        {&TfmWeather::nPosTop, 2, false, true},
    };
    TfmWeather &f = makeForm();
    const WId id = f.winId();
    const QPoint pos = f.pos();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formpos);
        (f.*c.item)->trigger();
        EXPECT_TRUE((f.*c.item)->isChecked());
        EXPECT_EQ(pub_var::FORMPOS, c.formpos);
        // AppliedPosMode must follow the level chosen, not only the saved FORMPOS.
        EXPECT_EQ(pub_var::AppliedPosMode, c.formpos);
        EXPECT_EQ(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint), c.bottom);
        EXPECT_EQ(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), c.top);
        EXPECT_EQ(f.winId(), id);
        EXPECT_EQ(f.pos(), pos);
        EXPECT_TRUE(f.isVisible());
    }
    // The level is not written at once.
    EXPECT_TRUE(config().isEmpty());
}

TEST_F(WidgetWindow, LeavingTheWidgetPutsItBackOnItsOwnLevel)
{
    pub_var::FORMPOS = 2;
    TfmWeather &f = makeForm();
    // As the tray's double click leaves it: lifted to the normal level for now.
    pub_var::AppliedPosMode = 1;
    ApplyWindowPosMode(1, &f);
    f.FormDeactivate();
    EXPECT_EQ(pub_var::AppliedPosMode, 2);
    EXPECT_TRUE(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WidgetWindow, StartUpAppliesLockLevelAndRandomSkinTimer)
{
    struct Case {
        int formpos;
        bool locked;
        int randomMinutes;
        bool randomOn;
        QAction *TfmWeather::*checkedLevel;
        bool bottom, top;
        int timerMs;   // 0: the random-skin timer does not run
    };
    // The timer interval is the minutes times 60000: 5 minutes gives 300000. Zero minutes runs no
    // timer even with random skins on, and switching random skins off runs none at any interval.
    const Case cases[] = {
        {0, true, 0, true, &TfmWeather::nPosDesk, true, false, 0},
        {1, false, 5, false, &TfmWeather::nPosNormal, false, false, 0},
        {2, false, 5, true, &TfmWeather::nPosTop, false, true, 300000},
        // Another level keeps the default check mark and applies nothing.
        {5, false, 1, true, &TfmWeather::nPosNormal, false, false, 60000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formpos);
        pub_var::FORMPOS = c.formpos;
        // Both values are set so that start-up sees the saved level as the one already applied.
        pub_var::AppliedPosMode = c.formpos;
        pub_var::bLockedPos = c.locked;
        pub_var::RadomSkinTimeSpe = c.randomMinutes;
        pub_var::bAutoRadomSkin = c.randomOn;
        TfmWeather &f = makeForm();
        EXPECT_EQ(f.NMove->isChecked(), c.locked);
        EXPECT_TRUE((f.*c.checkedLevel)->isChecked());
        EXPECT_EQ(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint), c.bottom);
        EXPECT_EQ(f.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), c.top);
        EXPECT_EQ(f.tm_radomskin.isActive(), c.timerMs > 0);
        if (c.timerMs > 0) {
            EXPECT_EQ(f.tm_radomskin.interval(), c.timerMs);
        }
    }
}

TEST_F(WidgetWindow, F5ShowsTheSkinEditedOnDisk)
{
    TfmWeather &f = makeForm();
    const QImage before = f.Scene.CurrentFrame;
    const QString ini = dir.filePath("skins/default/skin.ini");
    QByteArray text = test_files::ReadBytes(ini);
    const QByteArray left = "LBCITY_LEFT=" + QByteArray::number(f.Scene.Labels[Label::lbcity].Left) + "\r\n";
    // This assertion makes sure the replace below really changes the value the form is using,
    // instead of silently matching nothing.
    ASSERT_TRUE(text.contains(left));
    text.replace(left, "LBCITY_LEFT=12\r\n");
    test_files::WriteBytes(ini, text);
    // The spy is attached before the key press, so a count of 1 means that one F5 applies the skin
    // exactly once.
    QSignalSpy applied(&f, &TfmWeather::skinApplied);
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.Scene.Labels[Label::lbcity].Left, 12);
    EXPECT_NE(f.Scene.CurrentFrame, before);
    // Reloading with F5 redraws at full opacity, without a fade.
    EXPECT_EQ(f.presentedOpacity(), 255);
    EXPECT_EQ(applied.count(), 1);
}

}
