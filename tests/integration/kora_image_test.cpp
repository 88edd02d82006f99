// The image controls: which state picture TKoraImage shows as the mouse enters,
// leaves, presses and releases, and which events both controls raise.
#include "support/test_app.h"
#include "widget/kora_image.h"
#include "widget/kora_image_bt.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A parent that counts the presses reaching it.
class Form : public QWidget {
public:
    // Counts the presses that reach the form after the control has seen them.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Enter through Release send mouse events to the control. Down, Up, Disable and Enable call its
// setters. NewHot replaces PicHot with yellow.
enum class Step { Enter, Leave, Press, Release, Down, Up, Disable, Enable, NewHot };

// A one-pixel picture whose colour at (0,0) is all shown() needs to tell the state pictures apart.
QImage solid(QColor c)
{
    QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// Which picture is shown: u PicUp, h PicHot, d PicDown, x PicDis, H the PicHot set
// later, 0 none yet.
char shown(const TKoraImage &k)
{
    // No picture yet gives '0'; a colour not in the table gives '?'.
    if (k.Picture().isNull())
        return '0';
    static const std::map<QRgb, char> names{
        {qRgb(255, 0, 0), 'u'}, {qRgb(0, 255, 0), 'h'}, {qRgb(0, 0, 255), 'd'},
        {qRgb(128, 128, 128), 'x'}, {qRgb(255, 255, 0), 'H'}};
    const auto it = names.find(k.Picture().pixel(0, 0));
    return it == names.end() ? '?' : it->second;
}

struct Counts {
    int enter = 0, leave = 0, down = 0, up = 0, click = 0;
    // The defaulted comparison compares all five counters.
    bool operator==(const Counts &) const = default;
};

class KoraImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_app::EnsureApplication(); }
    void SetUp() override
    {
        form.resize(100, 100);
        form.show();
        makeImage();
    }
    // A fresh control with no pictures, in place of the last one.
    void makeImage()
    {
        // Deleting the last control also removes it from the form. On the first call, k is null
        // and the delete does nothing.
        delete k;
        // Counters restart, so each case counts only its own steps.
        counts = {};
        k = new TKoraImage(&form);
        k->setGeometry(10, 10, 30, 30);
        k->show();
        k->OnMouseEnter = [this](QEvent &) { ++counts.enter; };
        k->OnMouseLeave = [this](QEvent &) { ++counts.leave; };
        k->OnMouseDown = [this](QMouseEvent &) { ++counts.down; };
        k->OnMouseUp = [this](QMouseEvent &) { ++counts.up; };
        k->OnClick = [this] { ++counts.click; };
    }
    void givePictures()
    {
        k->PicUp = solid(QColor(255, 0, 0));
        k->PicHot = solid(QColor(0, 255, 0));
        k->PicDown = solid(QColor(0, 0, 255));
        k->PicDis = solid(QColor(128, 128, 128));
    }
    void run(Step s)
    {
        switch (s) {
        case Step::Enter: {
            // Local position (5,5) inside the control; the other two points are offset by the
            // control's (10,10) position.
            QEnterEvent e(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
            QCoreApplication::sendEvent(k, &e);
            break;
        }
        case Step::Leave: {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(k, &e);
            break;
        }
        case Step::Press: QTest::mousePress(k, Qt::LeftButton, {}, QPoint(5, 5)); break;
        case Step::Release: QTest::mouseRelease(k, Qt::LeftButton, {}, QPoint(5, 5)); break;
        case Step::Down: k->SetIsDown(true); break;
        case Step::Up: k->SetIsDown(false); break;
        case Step::Disable: k->SetIsDisabled(true); break;
        case Step::Enable: k->SetIsDisabled(false); break;
        case Step::NewHot: k->PicHot = solid(QColor(255, 255, 0)); break;
        }
    }
    Form form;
    TKoraImage *k = nullptr;  // owned by form
    Counts counts;
};

TEST_F(KoraImage, StatePictureAfterEachStep)
{
    using S = Step;
    struct Case {
        const char *name;
        bool supported;
        std::vector<Step> steps;
        std::string pictures;  // one letter per step
    };
    // Reading "disabled: hover keeps PicDis…": every step shows x until Press, which shows
    // PicDown, d. Release then shows PicHot, h, since the mouse is still inside. In "released
    // after leaving", Leave during the press already shows PicUp.
    const Case cases[] = {
        {"hover, press and release inside", true,
         {S::Enter, S::Leave, S::Enter, S::Press, S::Release, S::Leave}, "huhdhu"},
        {"released after leaving", true, {S::Enter, S::Press, S::Leave, S::Release}, "hduu"},
        {"not supported: the mouse changes nothing", false,
         {S::Enter, S::Press, S::Release, S::Leave}, "0000"},
        {"not supported: the setters still show", false, {S::Down, S::Enter, S::Up, S::Disable}, "ddux"},
        {"disabled: hover keeps PicDis, press and release do not", true,
         {S::Disable, S::Enter, S::Leave, S::Enter, S::Press, S::Release}, "xxxxdh"},
        {"down: every move shows PicDown", true, {S::Down, S::Enter, S::Leave, S::Enter, S::Press, S::Release, S::Leave},
         "ddddddd"},
        {"down and disabled", true, {S::Down, S::Disable, S::Enter, S::Leave, S::Enable, S::Up}, "dxxxdu"},
        {"enabled again, not down, mouse inside", true, {S::Enter, S::Disable, S::Enable}, "hxu"},
        {"a new PicHot shows only at the next entry", true, {S::Enter, S::NewHot, S::Leave, S::Enter}, "hhuH"},
    };
    for (const Case &c : cases) {
        makeImage();
        givePictures();
        // Supported is set after the pictures are given. When false, mouse steps leave the picture
        // null ('0'), and only the setters change it.
        k->Supported = c.supported;
        std::string got;
        for (Step s : c.steps) {
            run(s);
            got += shown(*k);
        }
        EXPECT_EQ(got, c.pictures) << c.name;
    }
}

TEST_F(KoraImage, EventsWithAndWithoutSupport)
{
    const struct {
        bool supported;
        Counts expected;
    } cases[] = {
        {true, {2, 2, 1, 1, 1}},
        // The plain control's press, release and click come all the same.
        {false, {0, 0, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        makeImage();
        givePictures();
        k->Supported = c.supported;
        for (Step s : {Step::Enter, Step::Leave, Step::Enter, Step::Press, Step::Release, Step::Leave})
            run(s);
        // EXPECT_TRUE with the counters streamed out, so that a failure shows each value.
        EXPECT_TRUE(counts == c.expected)
            << c.supported << ": enter " << counts.enter << " leave " << counts.leave << " down " << counts.down
            << " up " << counts.up << " click " << counts.click;
    }
}

TEST_F(KoraImage, WithoutPicturesItStaysEmptyAndStillReportsTheMouse)
{
    // SetUp's control has no pictures, so no step, setters included, gives it one.
    for (Step s : {Step::Enter, Step::Press, Step::Release, Step::Leave, Step::Down, Step::Disable}) {
        run(s);
        EXPECT_TRUE(k->Picture().isNull());
    }
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.leave, 1);
}

TEST_F(KoraImage, APressGoesOnToTheFormUnderneath)
{
    run(Step::Press);
    run(Step::Release);
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.click, 1);
    // The control raised its own down and click, and the form still received the same press.
    EXPECT_EQ(form.presses, 1);
}

TEST_F(KoraImage, ButtonImageOnlyReportsEnterAndLeave)
{
    // Declared after the fixture's form, so it is destroyed first and leaves its parent before the
    // form goes.
    TkoraimageBt bt(&form);
    bt.setGeometry(50, 50, 20, 20);
    const QImage picture = solid(QColor(255, 0, 0));
    bt.SetPicture(picture);
    int enter = 0, leave = 0;
    bt.OnMouseEnter = [&](QEvent &) { ++enter; };
    bt.OnMouseLeave = [&](QEvent &) { ++leave; };
    QEnterEvent in(QPointF(5, 5), QPointF(55, 55), QPointF(55, 55));
    QCoreApplication::sendEvent(&bt, &in);
    QTest::mousePress(&bt, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&bt, Qt::LeftButton, {}, QPoint(5, 5));
    QEvent out(QEvent::Leave);
    QCoreApplication::sendEvent(&bt, &out);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
    // Presses and releases leave the set picture unchanged.
    EXPECT_EQ(bt.Picture(), picture);
}

}
