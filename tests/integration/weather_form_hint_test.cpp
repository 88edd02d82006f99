// The widget's icons and the detail pop-up: where the icon targets sit, which lines
// an entered icon gives, and when the pop-up opens, stays shut or closes.
#include "calendar/date_cn.h"
#include "compose_support.h"
#include "popup/hint_compose.h"
#include "widget/weather_form.h"

#include <QCursor>
#include <QMenu>
#include <QEnterEvent>
#include <QTest>

namespace {

using compose_test::SkinIni;
using compose_test::WriteSolidPng;
using test_files::WriteBytes;

class WidgetHint : public compose_test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Runtime and config locations are moved into the test folder, so the widget's settings
        // and runtime files go there.
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
        // Icon 0 sits at (4, 6) and icons 1–5 along y = 120, with icon 5 at (191, 136).
        // IconTargetsCoverTheIconsAsShown scales these numbers.
        WriteBytes(pub_var::ExeDir + "skins/default/skin.ini",
                   SkinIni({"W0_LEFT=4", "W0_TOP=6", "W1_LEFT=40", "W1_TOP=120", "W2_LEFT=80", "W2_TOP=120",
                            "W3_LEFT=120", "W3_TOP=120", "W4_LEFT=160", "W4_TOP=120", "W5_LEFT=191", "W5_TOP=136"}));
        WriteSolidPng(pub_var::ExeDir + "skins/default/bg.png", {200, 150}, QColor(200, 210, 230));
        WriteSolidPng(pub_var::ExeDir + "skins/default/hint.png", {120, 90}, Qt::white);
        // The first size is used for icon 0 and the second for the others, as the 64 and 32 in the
        // geometry cases show.
        WriteFallbackIconSet({64, 64}, {32, 32}, Qt::darkYellow);
        pub_var::SKINNAME = QStringLiteral("default");
        pub_var::BTRAY = false;
    }
    // The widget, its start-up fade stopped, with a made-up forecast and a short delay
    // in place of the pop-up's second.
    std::unique_ptr<TfmWeather> makeForm(int delayMs = 40)
    {
        // Output written to stderr while the widget is built is captured and dropped.
        testing::internal::CaptureStderr();
        auto form = std::make_unique<TfmWeather>();
        testing::internal::GetCapturedStderr();
        // With the fade stopped and the frame shown at full opacity, the widget's state no longer
        // depends on the fade timer.
        form->tmAlpha.stop();
        form->PresentFrame(255);
        // The temperatures are set so that they can be traced: day 2 gets wd1 12 and wd2 22, which
        // becomes the line "温度:12~22°".
        for (int i = 0; i < 6; ++i) {
            pub_var::Weather.cpt[i] = QStringLiteral("周%1").arg(i);
            pub_var::Weather.weather[i] = QStringLiteral("晴");
            pub_var::Weather.wd1[i] = QString::number(10 + i);
            pub_var::Weather.wd2[i] = QString::number(20 + i);
        }
        // A delay of 0 keeps the widget's own interval, which
        // DelayIsOneSecondCountedFromTheFirstEntry expects to be 1000 ms.
        if (delayMs > 0)
            form->Timer1.setInterval(delayMs);
        return form;
    }
    static void enter(TfmWeather &f, int k)
    {
        // The enter event is sent straight to the icon's widget, at (2, 2) inside it, without
        // moving the real cursor.
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(f.img[k].get(), &e);
    }
    static void leave(TfmWeather &f, int k)
    {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(f.img[k].get(), &e);
    }
};

TEST_F(WidgetHint, IconTargetsCoverTheIconsAsShown)
{
    struct Case {
        bool bformsize;
        int formsize;
        QRect img0, img5;
    };
    // Without BFORMSIZE, FORMSIZE 150 still gives the 100% geometry. At 150%, (4, 6, 64, 64)
    // becomes (6, 9, 96, 96). Icon 5's x of 191 gives 286.5, expected as 286, and at 50% it gives
    // 95.5, expected as 96.
    const Case cases[] = {
        {false, 150, {4, 6, 64, 64}, {191, 136, 32, 32}},
        {true, 100, {4, 6, 64, 64}, {191, 136, 32, 32}},
        {true, 150, {6, 9, 96, 96}, {286, 204, 48, 48}},
        {true, 50, {2, 3, 32, 32}, {96, 68, 16, 16}},
    };
    for (const Case &c : cases) {
        pub_var::BFORMSIZE = c.bformsize;
        pub_var::FORMSIZE = c.formsize;
        const auto form = makeForm();
        EXPECT_EQ(form->img[0]->geometry(), c.img0) << c.bformsize << " " << c.formsize;
        EXPECT_EQ(form->img[5]->geometry(), c.img5) << c.bformsize << " " << c.formsize;
        // Geometry alone makes up the targets; icon 0 carries no picture.
        EXPECT_TRUE(form->img[0]->Picture().isNull()) << "the targets draw nothing";
    }
}

TEST_F(WidgetHint, EnteredIconGivesItsDaysLines)
{
    const auto form = makeForm();
    const QDate today = QDate::currentDate();
    const struct {
        int icon;
        qsizetype lines;
        int at;
        QString line;
    } cases[] = {
        {0, DateCn::GetDayFestivalText(today).trimmed().isEmpty() ? 7 : 8, 6,
         QStringLiteral("农历:") + DateCn::GetLunarDateText(today)},
        {1, 6, 0, QStringLiteral("日期：周1")},
        {2, 6, 1, QStringLiteral("温度:12~22°")},
        {3, 3, 0, QStringLiteral("日期:周3")},
        {5, 3, 2, QStringLiteral("温度:15~25°")},
    };
    for (const auto &c : cases) {
        enter(*form, c.icon);
        // HintLines is filled on entry, before any delay runs out.
        ASSERT_EQ(pub_var::HintLines.size(), c.lines) << c.icon;
        EXPECT_EQ(pub_var::HintLines[c.at], c.line) << c.icon;
        leave(*form, c.icon);
    }
}

TEST_F(WidgetHint, PopUpOpensAtTheMouseAfterTheDelayOnlyWhileOnAnIcon)
{
    // Each case is a sequence of steps on a fresh widget. Wait lasts 100 ms, longer than the 40 ms
    // delay makeForm sets.
    enum Act { Enter1, Enter2, Leave1, Leave2, Wait, PressIcon, ReleaseIcon, PressWidget, MenuOpens, HintClosesItself };
    struct Case {
        const char *name;
        std::vector<Act> acts;
        bool shown;
        const char16_t *firstLine;  // of the lines shown, when shown
    };
    const Case cases[] = {
        {"rests on an icon", {Enter1, Wait}, true, u"日期：周1"},
        {"leaves before the delay is up", {Enter1, Leave1, Wait}, false, nullptr},
        {"a second icon within the delay", {Enter1, Leave1, Enter2, Wait}, true, u"日期：周2"},
        {"leaving hides it", {Enter1, Wait, Leave1}, false, nullptr},
        {"a press on the icon hides it", {Enter1, Wait, PressIcon}, false, nullptr},
        {"a press elsewhere on the widget hides it", {Enter1, Wait, PressWidget}, false, nullptr},
        {"a press on the icon drops a pending one", {Enter1, PressIcon, Wait}, false, nullptr},
        {"so does a release", {Enter1, ReleaseIcon, Wait}, false, nullptr},
        {"the context menu drops a pending one", {Enter1, MenuOpens, Wait}, false, nullptr},
        {"closed by its own rules it stays shut while the mouse stays", {Enter1, Wait, HintClosesItself, Wait, Wait},
         false, nullptr},
        {"and opens again once the mouse left and came back", {Enter1, Wait, HintClosesItself, Leave1, Enter1, Wait},
         true, u"日期：周1"},
    };
    // The cursor is fixed at a known spot so the pop-up's position can be checked against it.
    QCursor::setPos(333, 222);
    for (const Case &c : cases) {
        const auto form = makeForm();
        for (Act a : c.acts) {
            switch (a) {
            case Enter1: enter(*form, 1); break;
            case Enter2: enter(*form, 2); break;
            case Leave1: leave(*form, 1); break;
            case Leave2: leave(*form, 2); break;
            case Wait: QTest::qWait(100); break;
            // The press uses the right button and the release the left, so no particular button is
            // what hides the pop-up.
            case PressIcon: QTest::mousePress(form->img[1].get(), Qt::RightButton, {}, QPoint(3, 3)); break;
            case ReleaseIcon: QTest::mouseRelease(form->img[1].get(), Qt::LeftButton, {}, QPoint(3, 3)); break;
            case PressWidget: QTest::mousePress(form.get(), Qt::RightButton, {}, QPoint(150, 60)); break;
            // Emitting aboutToShow runs the widget's reaction to the menu without showing the
            // menu.
            case MenuOpens: emit form->pmWeather->aboutToShow(); break;
            // Hiding the pop-up directly stands in for its closing by its own rules while the
            // mouse stays on the icon.
            case HintClosesItself: form->fmHint->hide(); break;
            }
        }
        EXPECT_EQ(form->fmHint->isVisible(), c.shown) << c.name;
        if (!c.shown)
            continue;
        EXPECT_EQ(form->fmHint->pos(), QCursor::pos()) << c.name;
        ASSERT_FALSE(pub_var::HintLines.isEmpty()) << c.name;
        EXPECT_EQ(pub_var::HintLines[0], QString::fromUtf16(c.firstLine)) << c.name;
        // What the window holds is the picture of those lines.
        const QImage expected =
            ComposeHint(form->fmHint->HintPicture(), pub_var::HintLines, pub_var::Skin, pub_var::BANTIALIAS);
        EXPECT_EQ(form->fmHint->ComposedPicture(), expected) << c.name;
        EXPECT_EQ(form->fmHint->size(), expected.size()) << c.name;
    }
}

TEST_F(WidgetHint, DelayIsOneSecondCountedFromTheFirstEntry)
{
    // makeForm(0) leaves the interval untouched.
    EXPECT_EQ(makeForm(0)->Timer1.interval(), 1000);

    // With a short delay: a second icon entered halfway does not start the count anew.
    const auto form = makeForm(200);
    enter(*form, 1);
    QTest::qWait(120);
    leave(*form, 1);
    enter(*form, 2);
    EXPECT_FALSE(form->fmHint->isVisible());
    QTest::qWait(120);
    EXPECT_TRUE(form->fmHint->isVisible()) << "the count started again at the second icon";
}

TEST_F(WidgetHint, SwitchedOffTheIconsChangeNothing)
{
    // With hints switched off, entering an icon must neither replace HintLines nor start Timer1.
    pub_var::BSHOWHINT = false;
    const auto form = makeForm();
    pub_var::HintLines = {QStringLiteral("旧的一行")};
    enter(*form, 0);
    EXPECT_EQ(pub_var::HintLines, QStringList{QStringLiteral("旧的一行")});
    EXPECT_FALSE(form->Timer1.isActive());
    QTest::qWait(100);
    EXPECT_FALSE(form->fmHint->isVisible());
}

TEST_F(WidgetHint, NewSkinBringsItsHintPicture)
{
    const auto form = makeForm();
    // The skin's hint.png, written white in SetUp, is what the pop-up holds at first.
    EXPECT_EQ(form->fmHint->HintPicture().pixel(5, 5), QColor(Qt::white).rgb());

    // F5 after the picture changed on disk, then a skin without one.
    WriteSolidPng(pub_var::ExeDir + "skins/default/hint.png", {90, 70}, Qt::darkCyan);
    form->ApplySkin();
    EXPECT_EQ(form->fmHint->HintPicture().size(), QSize(90, 70));
    EXPECT_EQ(form->fmHint->HintPicture().pixel(5, 5), QColor(Qt::darkCyan).rgb());

    QFile::remove(pub_var::ExeDir + "skins/default/hint.png");
    // With the file gone, the missing-file message must appear exactly once and name the full
    // path. find equals rfind only when the message occurs once, and the check below rules out
    // zero occurrences.
    testing::internal::CaptureStderr();
    form->ApplySkin();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("未找到文件"), err.rfind("未找到文件")) << err;
    EXPECT_NE(err.find(QStringLiteral("未找到文件\"%1\"").arg(pub_var::ExeDir + "skins/default/hint.png").toStdString()),
              std::string::npos) << err;
    // A 10 by 12 picture is what remains once the skin has no hint picture.
    EXPECT_EQ(form->fmHint->HintPicture().size(), QSize(10, 12));
}

}
