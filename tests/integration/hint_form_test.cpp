// The detail pop-up window: where its picture comes from, composing on
// WM_HINTREFRESH without showing, the 20-second timer, the ways it closes, and that
// it leaves the keyboard focus where it was.
#include "app/messages.h"
#include "compose_support.h"
#include "popup/hint_form.h"

#include <QMouseEvent>
#include <QTest>

namespace {

using compose_test::SkinIni;
using compose_test::WriteSolidPng;
using test_files::WriteBytes;

// Fixture for the pop-up tests. exe puts relative paths under pub_var::ExeDir. The helpers set
// pub_var::Skin and pub_var::HintLines, globals that every test here writes afresh.
class HintForm : public compose_test::ProgramFolderTest {
protected:
    QString exe(const QString &rel) const { return pub_var::ExeDir + rel; }
    // The pop-up made with standard error captured (its creation loads the picture).
    std::unique_ptr<TfmHint> makeHint(std::string *err = nullptr)
    {
        // Capture begins before construction because creating TfmHint loads the picture and may
        // report on standard error.
        testing::internal::CaptureStderr();
        auto hint = std::make_unique<TfmHint>();
        const std::string out = testing::internal::GetCapturedStderr();
        if (err)
            *err = out;
        return hint;
    }
    // Sets the text area to start at (10,10), 100 wide and 60 high, with 9-point type. It leaves
    // the rest of the global skin as it was.
    void useSkin(const QString &folder)
    {
        pub_var::Skin.SkinFolder = folder;
        pub_var::Skin.HINT_X = 10;
        pub_var::Skin.HINT_Y = 10;
        pub_var::Skin.HINT_WIDTH = 100;
        pub_var::Skin.HINT_HEIGHT = 60;
        pub_var::Skin.HINT_SIZE = 9;
    }
    // A composed, shown pop-up; periodMs replaces its timer's 20 seconds.
    std::unique_ptr<TfmHint> shownHint(int periodMs = 0)
    {
        // The white 120×80 picture that shownHint's pop-ups compose over.
        WriteSolidPng(exe("skins/default/hint.png"), {120, 80}, Qt::white);
        useSkin(exe("skins/default/"));
        auto hint = makeHint();
        pub_var::HintLines = {QStringLiteral("日期:?"), QStringLiteral("天气:?"), QStringLiteral("温度:?~?°")};
        hint->ComposeHint();
        // With no period given, the timer keeps its 20000 ms, which the first check of
        // TimerRunsFromTheFirstShowingAndIsNotRestarted asserts.
        if (periodMs > 0)
            hint->Timer1.setInterval(periodMs);
        hint->move(40, 30);
        hint->show();
        return hint;
    }
};

TEST_F(HintForm, PictureComesFromTheSkinsFolder)
{
    struct Case {
        const char *name;
        const char *file;        // where the test puts a hint.png, "" for nowhere
        const char *skinFolder;  // the folder the skin was loaded from, "" before any load
        QColor expected;         // invalid: the transparent stand-in with its message
    };
    const Case cases[] = {
        {"the skin's folder", "skins/default/hint.png", "skins/default/", QColor(Qt::blue)},
        {"a skin unpacked into a folder of its own name", "skins/default/default/hint.png",
         "skins/default/default/", QColor(Qt::blue)},
        {"before any skin was loaded: the folder under skins/", "skins/default/hint.png", "", QColor(Qt::blue)},
        {"missing", "", "skins/default/", QColor()},
        // Skins made on Windows: names are found whatever their letter case.
        {"the picture named in another case", "skins/default/Hint.PNG", "skins/default/", QColor(Qt::blue)},
        {"before any load, the folder in another case", "skins/Default/hint.png", "", QColor(Qt::blue)},
    };
    for (const Case &c : cases) {
        // The skins folder is cleared for each case, so a file from an earlier case cannot be
        // found by a later one.
        QDir(exe("skins")).removeRecursively();
        if (*c.file)
            WriteSolidPng(exe(QLatin1String(c.file)), {30, 20}, Qt::blue);
        // An empty SkinFolder stands for no skin loaded yet.
        pub_var::Skin.SkinFolder = *c.skinFolder ? exe(QLatin1String(c.skinFolder)) : QString();
        std::string err;
        const auto hint = makeHint(&err);
        const QImage &pic = hint->HintPicture();
        if (c.expected.isValid()) {
            EXPECT_EQ(err, "") << c.name;
            EXPECT_EQ(pic.size(), QSize(30, 20)) << c.name;
            EXPECT_EQ(pic.pixel(3, 3), c.expected.rgb()) << c.name;
        } else {
            // A missing picture is reported with the path of skins/default/hint.png. A 10×12 fully
            // transparent picture takes its place.
            const std::string expected = QStringLiteral("未找到文件\"%1\"").arg(exe("skins/default/hint.png")).toStdString();
            EXPECT_NE(err.find(expected), std::string::npos) << c.name << ": " << err;
            // The first and last occurrences coincide only if the message appears exactly once.
            EXPECT_EQ(err.find("未找到文件"), err.rfind("未找到文件")) << c.name << ": one message";
            EXPECT_EQ(pic.size(), QSize(10, 12)) << c.name;
            EXPECT_EQ(qAlpha(pic.pixel(5, 5)), 0) << c.name;
        }
        // Construction alone does not compose: the composed picture stays 1×2 until ComposeHint
        // runs.
        EXPECT_EQ(hint->ComposedPicture().size(), QSize(1, 2)) << c.name;
    }
}

TEST_F(HintForm, EachReloadReportsAMissingPictureOnceAndTheTextStillShows)
{
    // No hint.png is written here, so loading reports the file as not found.
    useSkin(exe("skins/default/"));
    std::string err;
    const auto hint = makeHint(&err);
    EXPECT_NE(err.find("未找到文件"), std::string::npos);

    // F5 after the file was deleted: the message once more, once.
    testing::internal::CaptureStderr();
    // A second load reports the missing file again, once, and does not repeat the first load's
    // message.
    hint->LoadHintPicture();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("未找到文件"), std::string::npos);
    EXPECT_EQ(err.find("未找到文件"), err.rfind("未找到文件"));

    pub_var::HintLines = {QStringLiteral("日期:?"), QStringLiteral("天气:?")};
    pub_var::Skin.HINT_COLOR = QStringLiteral("$000000");
    hint->ComposeHint();
    const QImage &pic = hint->ComposedPicture();
    // With no picture, the width is HINT_X plus HINT_WIDTH, 10 + 100, the text area's right edge.
    EXPECT_EQ(pic.width(), 10 + 100);
    int text = 0;
    // Any pixel with alpha above 0 is text, since the rest of the picture is transparent.
    const QRect box = compose_test::BoundsWhere(pic, [](QRgb c) { return qAlpha(c) > 0; }, &text);
    EXPECT_GT(text, 20) << "the lines alone make the picture";
    EXPECT_GE(box.top(), 10);
    EXPECT_GT(box.bottom(), 10 + 14) << "the second line is there too";
}

TEST_F(HintForm, RefreshMessageComposesWithoutShowing)
{
    WriteSolidPng(exe("skins/default/hint.png"), {120, 80}, Qt::white);
    useSkin(exe("skins/default/"));
    const auto hint = makeHint();
    pub_var::HintLines = {QStringLiteral("日期:?"), QStringLiteral("天气:?"), QStringLiteral("温度:?~?°")};
    // postEvent only queues the message. Nothing is composed until processEvents delivers it.
    QCoreApplication::postEvent(hint.get(), new WindowMessageEvent(WM_HINTREFRESH));
    EXPECT_EQ(hint->ComposedPicture().size(), QSize(1, 2)) << "composed only when the message is handled";
    QCoreApplication::processEvents();
    EXPECT_EQ(hint->ComposedPicture().size(), QSize(120, 80));
    // The window takes the size of the composed 120×80 picture, yet it is not shown and its timer
    // does not start.
    EXPECT_EQ(hint->size(), QSize(120, 80));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(hint->Timer1.isActive());
}

TEST_F(HintForm, OpensWhereItIsPutWithoutTakingTheFocus)
{
    // The editor is made active first, so that showing the pop-up could be seen to take activation
    // away from it.
    QWidget editor;
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const auto hint = shownHint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->pos(), QPoint(40, 30));
    EXPECT_EQ(QApplication::activeWindow(), &editor);
    EXPECT_FALSE(hint->isActiveWindow());
}

TEST_F(HintForm, TimerRunsFromTheFirstShowingAndIsNotRestarted)
{
    EXPECT_EQ(shownHint()->Timer1.interval(), 20000);

    // The same with a short period: shown again in the middle of it, the window still
    // closes when the first period ends.
    const auto hint = shownHint(200);
    // With a 200 ms period, the pop-up is shown at 0, hidden and shown again at about 120, and
    // checked at about 240. The check falls after the first period ends but before a restarted one
    // would, at 320.
    QTest::qWait(120);
    ASSERT_TRUE(hint->isVisible());
    hint->hide();
    hint->show();
    QTest::qWait(120);
    EXPECT_FALSE(hint->isVisible()) << "showing again restarted the count";
}

TEST_F(HintForm, ClosesByItsOwnRules)
{
    struct Case {
        const char *name;
        std::function<void(TfmHint &)> act;
        int periodMs = 0;  // the timer's period when not 20 seconds
    };
    // Each case gets a freshly shown pop-up. With periodMs left at 0, the 20-second timer cannot
    // be what closes it. The timer case uses 40 ms and waits 80.
    const Case cases[] = {
        {"a press on it", [](TfmHint &h) { QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(50, 40)); }},
        {"a right-button press on it", [](TfmHint &h) { QTest::mousePress(&h, Qt::RightButton, {}, QPoint(50, 40)); }},
        {"the window deactivated", [](TfmHint &h) {
             QEvent e(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(&h, &e);
         }},
        {"the application deactivated", [](TfmHint &) { emit qApp->applicationStateChanged(Qt::ApplicationInactive); }},
        {"its timer", [](TfmHint &) { QTest::qWait(80); }, 40},
    };
    for (const Case &c : cases) {
        const auto hint = shownHint(c.periodMs);
        ASSERT_TRUE(hint->isVisible()) << c.name;
        c.act(*hint);
        EXPECT_FALSE(hint->isVisible()) << c.name;
    }
}

TEST_F(HintForm, TimerKeepsClosingEveryPeriod)
{
    // The period is 30 ms: closed by the check at 45. Shown again at 45, the still-running timer
    // fires again near 60, so by 90 it is closed once more.
    const auto hint = shownHint(30);
    QTest::qWait(45);
    EXPECT_FALSE(hint->isVisible());
    hint->show();
    EXPECT_TRUE(hint->isVisible());
    QTest::qWait(45);
    EXPECT_FALSE(hint->isVisible()) << "the next period closes it again";
}

}
