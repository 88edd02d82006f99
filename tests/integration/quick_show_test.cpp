// The quick show: the overlay over every screen, the widget in front of it at the
// normal level, and everything put back exactly when it closes.
#include "integration/widget_form_support.h"

#include "settings/main_form.h"
#include "tray/mask_bounds.h"
#include "tray/mask_form.h"

#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <functional>

namespace {

using widget_form_test::WidgetFormTest;

// Fixture for the quick show, built on the widget-form fixture's makeForm, dir, waitForFades and
// messages; its helpers read the state back from the window flags and top-level widgets rather
// than from the form's own fields.
class QuickShow : public WidgetFormTest {
protected:
    // The widget as a start-up with these settings leaves it.
    TfmWeather &start(bool show, bool through, int formPos)
    {
        pub_var::ResetAll();
        // ExeDir points at the fixture's temporary folder, so any config.ini the form writes would
        // land there, which the check at the end of the first test relies on.
        pub_var::ExeDir = dir.path() + u'/';
        pub_var::BSHOW = show;
        pub_var::BMOUSETHROUGH = through;
        pub_var::FORMPOS = formPos;
        // AppliedPosMode is set equal to FORMPOS, as a finished start-up leaves it; the tests then
        // expect both to come back unchanged after the overlay closes.
        pub_var::AppliedPosMode = formPos;
        return makeForm();
    }
    static int overlays()
    {
        int n = 0;
        for (const QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<const TfrmMask *>(w) != nullptr;
        return n;
    }
    static QRect allScreens()
    {
        QList<QRect> screens;
        for (const QScreen *s : QGuiApplication::screens())
            screens << s->geometry();
        // The expected overlay rectangle comes from the same MaskBounds the overlay uses, fed with
        // every screen's geometry, so the test checks placement and not the bounds arithmetic.
        return MaskBounds(screens);
    }
    // The level the window flags ask for: 0 below, 1 normal, 2 on top.
    static int level(const QWidget &w)
    {
        // Bottom is tested first, so flags carrying both hints count as 0; the values 0, 1 and 2
        // match FORMPOS, which lets the checks compare level(f) with formPos directly.
        if (w.windowFlags() & Qt::WindowStaysOnBottomHint)
            return 0;
        return w.windowFlags() & Qt::WindowStaysOnTopHint ? 2 : 1;
    }
    static bool clickThrough(const QWidget &w) { return w.windowFlags() & Qt::WindowTransparentForInput; }
};

TEST_F(QuickShow, OpensOverEveryScreenAndClosingPutsTheWidgetBackExactly)
{
    struct Start {
        const char *name;
        bool show, through;
        int formPos;
    };
    const Start starts[] = {
        {"hidden, normal level", false, false, 1},
        {"shown, pinned to the desktop", true, false, 0},
        {"shown on top, click-through", true, true, 2},
        {"hidden, click-through, pinned", false, true, 0},
    };
    struct Close {
        const char *name;
        std::function<void(TfmWeather &, TfrmMask &)> act;
    };
    const Close closes[] = {
        {"left click on the overlay", [](TfmWeather &, TfrmMask &m) { QTest::mouseClick(&m, Qt::LeftButton); }},
        {"right press on the overlay", [](TfmWeather &, TfrmMask &m) { QTest::mousePress(&m, Qt::RightButton); }},
        {"middle press on the overlay",
         [](TfmWeather &, TfrmMask &m) { QTest::mousePress(&m, Qt::MiddleButton); }},
        {"Escape on the overlay", [](TfmWeather &, TfrmMask &m) { QTest::keyClick(&m, Qt::Key_Escape); }},
        {"Escape on the widget", [](TfmWeather &f, TfrmMask &) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Escape in the settings dialog",
         [](TfmWeather &f, TfrmMask &) {
             f.ShowConfigPage(ConfigPage::General);
             QTest::keyClick(f.SettingsDialog().windowHandle(), Qt::Key_Escape);
         }},
    };
    // Every way of closing, each from another start (they all end the same way).
    for (size_t i = 0; i < std::size(closes); ++i) {
        // With six ways of closing and four starts, i % 4 gives starts 0, 1, 2, 3, 0, 1: the two
        // Escape cases that close from the widget and the settings dialog reuse the hidden and the
        // pinned start.
        const Start &s = starts[i % std::size(starts)];
        const Close &c = closes[i];
        SCOPED_TRACE(std::string(s.name) + ", closed by " + c.name);
        TfmWeather &f = start(s.show, s.through, s.formPos);
        ASSERT_EQ(f.isVisible(), s.show);

        f.QuickShow();
        TfrmMask *mask = f.frmMask();
        ASSERT_TRUE(mask);
        EXPECT_TRUE(pub_var::MaskShowing);
        EXPECT_TRUE(mask->isVisible());
        EXPECT_EQ(mask->geometry(), allScreens());
        // The offscreen platform blends like a compositing manager does.
        EXPECT_TRUE(mask->UsesWindowOpacity());
        // 150 / 255 is about 0.588; the tolerance of 0.005 allows roughly one step of the 0–255
        // scale.
        EXPECT_NEAR(mask->windowOpacity(), 150 / 255.0, 0.005);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(pub_var::BSHOW);
        // While the overlay is open the widget is forced visible at the normal level with a
        // fade-in from 10, yet FORMPOS, AppliedPosMode and BMOUSETHROUGH must stay as they were so
        // that closing can restore them.
        EXPECT_EQ(f.presentedOpacity(), 10) << "the widget fades in";
        EXPECT_EQ(level(f), 1);
        EXPECT_EQ(clickThrough(f), s.through) << "click-through stays as it was";
        EXPECT_EQ(pub_var::FORMPOS, s.formPos);
        EXPECT_EQ(pub_var::AppliedPosMode, s.formPos);
        EXPECT_EQ(pub_var::BMOUSETHROUGH, s.through);
        waitForFades();
        EXPECT_EQ(f.presentedOpacity(), 255);

        // The QPointer clears itself when the overlay object is destroyed, so the check after the
        // close tells a freed overlay from one that is only hidden.
        const QPointer<TfrmMask> watch(mask);
        c.act(f, *mask);
        // Events queued by the close are run here before the checks.
        QCoreApplication::processEvents();
        EXPECT_FALSE(watch) << "the overlay is freed";
        EXPECT_FALSE(f.frmMask());
        EXPECT_EQ(overlays(), 0);
        EXPECT_FALSE(pub_var::MaskShowing);
        EXPECT_EQ(pub_var::BSHOW, s.show);
        // The restore is checked straight after the close without waitForFades, so a fade-out
        // would fail this check.
        EXPECT_EQ(f.isVisible(), s.show) << "at once, without a fade";
        EXPECT_EQ(pub_var::FORMPOS, s.formPos);
        // The window level must match the saved FORMPOS again, not the normal level used while the
        // overlay was open.
        EXPECT_EQ(level(f), s.formPos);
        EXPECT_EQ(pub_var::BMOUSETHROUGH, s.through);
        EXPECT_EQ(clickThrough(f), s.through);
        EXPECT_EQ(pub_var::AppliedPosMode, s.formPos);
        // Closing restores only memory: no config.ini appears in ExeDir.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("config.ini"))) << "nothing is written";
    }
}

TEST_F(QuickShow, ASecondPressWhileOpenDoesNothing)
{
    TfmWeather &f = start(false, false, 0);
    f.QuickShow();
    TfrmMask *first = f.frmMask();
    waitForFades();
    // A second press while open must neither build a new overlay nor save the widget's state a
    // second time.
    f.QuickShow();
    EXPECT_EQ(f.frmMask(), first);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(f.presentedOpacity(), 255) << "no second fade-in";
    // Had the second press saved the widget again, it would now count as shown.
    QTest::mouseClick(first, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The widget started hidden and pinned, so after the click it must be hidden at level 0; a
    // second save would have recorded the overlay-time state (shown, level 1) instead.
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(pub_var::BSHOW);
    EXPECT_EQ(level(f), 0);
}

TEST_F(QuickShow, EscapeWithoutTheOverlayChangesNothing)
{
    TfmWeather &f = start(true, false, 0);
    // Escape only closes an open overlay; without one, the pinned, shown widget keeps its state.
    QTest::keyClick(&f, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(level(f), 0);
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(pub_var::BSHOW);
}

TEST_F(QuickShow, OnlyThePressOfTheRegisteredIdentifierOpensIt)
{
    struct Case {
        const char *name;
        int registered, pressed;
        bool opens;
    };
    const Case cases[] = {
        {"the registered key", 3, 3, true},
        {"another registration of the component", 3, 4, false},
        {"registration failed", 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmWeather &f = start(false, false, 1);
        pub_var::HotKeyId = c.registered;
        f.HKM_mainHotKeyPressed(c.pressed);
        EXPECT_EQ(f.frmMask() != nullptr, c.opens);
        EXPECT_EQ(f.isVisible(), c.opens);
        // Each case starts hidden, so after closing the widget must be hidden again before the
        // next case builds a new form.
        f.CloseQuickShowIfOpen();
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(QuickShow, WithoutGlobalKeysTheWidgetRunsWithNoHotKey)
{
    // The offscreen platform offers no system-wide keys: the registration gives 0 and
    // nothing is reported.
    pub_var::HotKeyId = 7;
    TfmWeather &f = makeForm();
    EXPECT_EQ(pub_var::HotKeyId, 0);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(QuickShow, ExitWhileOpenSavesTheWidgetAsItWasBefore)
{
    // Starts hidden, click-through and on top, all of which differ from what the overlay imposes
    // (shown, normal level).
    TfmWeather &f = start(false, true, 2);
    f.QuickShow();
    f.nCloseClick();
    f.tmAlphaExit.stop();   // the end of the fade-out would end the test program
    EXPECT_FALSE(f.frmMask());
    EXPECT_FALSE(pub_var::BSHOW);
    EXPECT_TRUE(pub_var::BMOUSETHROUGH);
    EXPECT_EQ(pub_var::FORMPOS, 2);
}

TEST_F(QuickShow, DuringTheStartUpFadeTheFirstRefreshStillComes)
{
    struct Case {
        const char *name;
        bool duringStartUpFade;
        int refreshes;
    };
    const Case cases[] = {
        {"pressed during the start-up fade-in", true, 1},
        {"pressed after it", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
        // The form is built directly, not through start(), so its start-up fade (tmAlpha) is still
        // running when the case begins.
        form = std::make_unique<TfmWeather>();
        QSignalSpy refreshes(form.get(), &TfmWeather::startupRefreshDue);
        if (!c.duringStartUpFade) {
            waitForFades();
            // Refreshes signalled during the start-up fade are discarded, so in this case any
            // count comes from the quick show alone.
            refreshes.clear();
        }
        ASSERT_EQ(form->tmAlpha.isActive(), c.duringStartUpFade);
        form->QuickShow();
        waitForFades();
        // A press during the start-up fade must still let the pending first refresh come once; a
        // press after it must add none.
        EXPECT_EQ(refreshes.size(), c.refreshes);
        form->CloseQuickShowIfOpen();
    }
}

TEST(DimmedDesktop, EachScreenAtItsPlaceDarkenedByBlackAtTheOpacity)
{
    const QColor left(200, 120, 40), right(40, 160, 220);
    QImage leftShot(100, 100, QImage::Format_RGB32);
    leftShot.fill(left);
    // A screen photographed at twice its size (high density) still fills its place.
    QImage rightShot(200, 200, QImage::Format_RGB32);
    rightShot.fill(right);
    // The right screen sits at x 200–299; its 200×200 picture is drawn into that 100×100 place,
    // and x 100–199 is covered by no screen and stays black.
    const QList<ScreenPicture> screens = {{{0, 0, 100, 100}, leftShot}, {{200, 0, 100, 100}, rightShot}};
    const auto dimmed = [](const QColor &c, int opacity) {
        // Each channel is scaled by (255 − opacity) / 255: at 150, left red 200 gives 200 × 105 /
        // 255 ≈ 82.4, rounded to 82; opacity 0 keeps the colour and 255 gives black.
        const auto ch = [&](int v) { return qRound(v * (255 - opacity) / 255.0); };
        return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
    };
    for (const int opacity : {0, 150, 255}) {
        SCOPED_TRACE(opacity);
        const QImage out = DimmedDesktop(QRect(0, 0, 300, 100), screens, opacity);
        ASSERT_EQ(out.size(), QSize(300, 100));
        struct Probe {
            QPoint at;
            QColor expected;
        };
        const Probe probes[] = {
            {{0, 0}, dimmed(left, opacity)},      {{99, 99}, dimmed(left, opacity)},
            {{150, 50}, QColor(Qt::black)},       // no screen lies there
            {{200, 0}, dimmed(right, opacity)},   {{299, 99}, dimmed(right, opacity)},
        };
        for (const Probe &p : probes) {
            const QColor got = out.pixelColor(p.at);
            // A difference of 1 is allowed per channel, since DimmedDesktop may round differently
            // from qRound here.
            EXPECT_NEAR(got.red(), p.expected.red(), 1) << p.at.x() << "," << p.at.y();
            EXPECT_NEAR(got.green(), p.expected.green(), 1) << p.at.x() << "," << p.at.y();
            EXPECT_NEAR(got.blue(), p.expected.blue(), 1) << p.at.x() << "," << p.at.y();
        }
    }
}

}
