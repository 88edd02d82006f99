// The settings dialog and its frame as the widget makes them at start-up: creation,
// the skinned toolbar, hot and cool pictures, opening on a page, following the frame,
// closing, Escape, the frame's picture and the about page.
#include "app/about.h"
#include "app/hint_pause.h"
#include "app/pub_var.h"
#include "integration/compose_support.h"
#include "integration/widget_form_support.h"
#include "platform/ansi_codec.h"
#include "settings/about_page.h"
#include "settings/city_page.h"
#include "settings/general_page.h"
#include "settings/network_page.h"
#include "settings/settings_pages.h"
#include "settings/main_form.h"
#include "widget/kora_image_bt.h"
#include "widget/bg_form.h"
#include "widget/weather_form.h"

#include <QAction>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

using compose_test::SkinIni;
using compose_test::WriteSolidPng;
using test_files::WriteBytes;

// Toolbar order. The Id values index kStems, the places, hints and pages arrays, so they must run
// 0 to 3 in this order.
constexpr ToolbarButton::Id kAllButtons[] = {ToolbarButton::City, ToolbarButton::General, ToolbarButton::Network,
                                             ToolbarButton::About};
const char *const kStems[] = {"cityset", "syscfg", "netset", "about"};

// Each toolbar picture has a colour and a size of its own, so a shown picture says
// which file it came from.
QColor pictureColor(int button, bool hot, int set = 0)
{
    // Hue is (button × 90 + set × 40) mod 360; network (2) in set 1 gives 220. Value is 250 when
    // hot and 110 when cool. Going through rgb() gives an RGB colour, which compares equal to a
    // QColor read from a pixel.
    return QColor(QColor::fromHsv((button * 90 + set * 40) % 360, 200, hot ? 250 : 110).rgb());
}
// Widths are 40, 42, 44 and 46, and height is 44 hot or 42 cool, so a button's size also tells
// which picture it shows.
QSize pictureSize(int button, bool hot) { return {40 + button * 2, hot ? 44 : 42}; }

QColor shownColor(const ImageControl *b)
{
    // A null picture gives an invalid QColor, which never equals any pictureColor.
    return b->Picture().isNull() ? QColor() : QColor(b->Picture().pixel(0, 0));
}

// The program folder of the widget tests (shipped skins and icons), with toolbar and
// frame pictures of the test's own.
class SettingsDialog : public widget_form_test::WidgetFormTest {
protected:
    void SetUp() override
    {
        WidgetFormTest::SetUp();
        // The default set has no suffix and uses colour set 0, e.g. cityset_hot.png.
        writeToolbarPictures(QString(), 0);
        // PNG data under a .bmp name. The dialog is expected to read it anyway (see the colour
        // check on img_toolbar), so content matters, not the extension.
        WriteSolidPng(res("toolbar.bmp"), {269, 49}, QColor(200, 210, 220));
        // The frame's picture at 333×452, the frame's default size.
        WriteSolidPng(res("main.png"), {333, 452}, QColor(230, 236, 245));
    }
    QString res(const QString &name) const { return dir.filePath(QStringLiteral("res/") + name); }
    void writeSkin(const QString &name, const QStringList &lines)
    {
        WriteBytes(pub_var::ExeDir + QStringLiteral("skins/") + name + QStringLiteral("/skin.ini"), SkinIni(lines));
    }
    void writeToolbarLayout(const QString &skin, const QStringList &lines)
    {
        // The toolbar layout of a skin lives in skins/<skin>/<skin>.ini, e.g. skins/blue/blue.ini.
        WriteBytes(pub_var::ExeDir + QStringLiteral("skins/%1/%1.ini").arg(skin), SkinIni(lines));
    }
    // The eight button pictures named <stem><suffix>_cool.png / _hot.png.
    void writeToolbarPictures(const QString &suffix, int set)
    {
        // Four buttons × cool/hot make eight files, e.g. netset_blue_cool.png for set 1.
        for (int b = 0; b < ToolbarButton::Count; ++b)
            for (bool hot : {false, true})
                WriteSolidPng(res(QLatin1String(kStems[b]) + suffix + QLatin1String(hot ? "_hot.png" : "_cool.png")),
                              pictureSize(b, hot), pictureColor(b, hot, set));
    }
    void makeForms() { makeForm(); }
    // The dialog is built on its first use, not at start-up.
    TfmMainform &dialog() { return form->SettingsDialog(); }
    TfrmBg &frame() { return *form->frmBg; }
    // Handles posted events, then waits 10 ms, so show, move and activation changes have taken
    // effect before checks.
    void settle() { QCoreApplication::processEvents(); QTest::qWait(10); }
    void expectToolbar(bool hot, int set = 0)
    {
        for (ToolbarButton::Id b : kAllButtons) {
            SCOPED_TRACE(kStems[b]);
            EXPECT_EQ(shownColor(dialog().Button(b)), pictureColor(b, hot, set));
            EXPECT_EQ(dialog().Button(b)->size(), pictureSize(b, hot));
        }
    }
    void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint global)
    {
        // The local position is mapped from the global one at send time, because the frame may
        // have moved since the last event.
        QMouseEvent e(type, w->mapFromGlobal(QPointF(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(SettingsDialog, IsMadeHiddenOnFirstUseOwnedByItsFrameWithItsSizeAndTheCityPage)
{
    makeForms();
    ASSERT_TRUE(form->frmBg);
    // Null until the first dialog() call below builds it.
    EXPECT_EQ(form->fmMainform, nullptr) << "start-up does not pay for the pages";
    TfmMainform *made = &dialog();
    EXPECT_EQ(form->fmMainform, made);
    EXPECT_EQ(&dialog(), made) << "made once";
    EXPECT_FALSE(frame().isVisible());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().parentWidget(), &frame());
    EXPECT_TRUE(dialog().isWindow());
    EXPECT_TRUE(dialog().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frame().windowFlags() & Qt::FramelessWindowHint);
    // The dialog is 269×329. The page area starts at y 49 under the 49-high toolbar and is 244
    // high, which leaves 293 to 329 for the save and cancel buttons at y 302.
    EXPECT_EQ(dialog().size(), QSize(269, 329));
    EXPECT_EQ(dialog().CurrentPage(), ConfigPage::City);
    ASSERT_EQ(dialog().pgc_cfg->count(), 4);
    const char16_t *captions[] = {u"城市", u"常规", u"网络", u"关于"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog().pgc_cfg->widget(i)->windowTitle(), QString::fromUtf16(captions[i]));
    EXPECT_EQ(dialog().pgc_cfg->geometry(), QRect(0, 49, 269, 244));
    EXPECT_EQ(dialog().SpeedButton2->geometry(), QRect(111, 302, 65, 27));
    EXPECT_EQ(dialog().SpeedButton2->text(), QStringLiteral("保存"));
    EXPECT_EQ(dialog().SpeedButton2->toolTip(), QStringLiteral("保存设置并更新天气信息"));
    EXPECT_EQ(dialog().SpeedButton3->geometry(), QRect(187, 302, 68, 27));
    EXPECT_EQ(dialog().SpeedButton3->text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog().SpeedButton3->toolTip(), QStringLiteral("取消修改"));
    const char16_t *hints[] = {u"天气预报城市设定", u"系统配置", u"网络配置", u"关于..."};
    for (ToolbarButton::Id b : kAllButtons)
        EXPECT_EQ(dialog().Button(b)->toolTip(), QString::fromUtf16(hints[b]));
    // Tooltips of the whole program appear at once.
    EXPECT_EQ(ApplicationHintPause(), 1);
    // The frame waits in the middle of the desktop, at the size it will be shown at.
    EXPECT_EQ(frame().size(), QSize(333, 452));
    // Within 2 px (Manhattan) of the desktop's centre, to allow for rounding the odd 333 and the
    // available area's own centre.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((frame().geometry().center() - centre).manhattanLength(), 2);
}

TEST_F(SettingsDialog, WithoutALayoutFileTheButtonsSitAtTheDefaultPlacesWithTheirHotPictures)
{
    makeForms();
    // Default places: x 5, 53, 100 and 195, all at y 0.
    const QPoint places[] = {{5, 0}, {53, 0}, {100, 0}, {195, 0}};
    for (ToolbarButton::Id b : kAllButtons)
        EXPECT_EQ(dialog().Button(b)->pos(), places[b]) << kStems[b];
    // The toolbar starts hot, and each button keeps both of its pictures.
    expectToolbar(true);
    for (ToolbarButton::Id b : kAllButtons) {
        EXPECT_EQ(QColor(dialog().CoolPicture(b).pixel(0, 0)), pictureColor(b, false));
        EXPECT_EQ(QColor(dialog().HotPicture(b).pixel(0, 0)), pictureColor(b, true));
    }
    EXPECT_EQ(dialog().img_toolbar->geometry(), QRect(0, 0, 269, 49));
    EXPECT_EQ(QColor(dialog().img_toolbar->Picture().pixel(0, 0)), QColor(200, 210, 220));
}

TEST_F(SettingsDialog, TheLayoutFileOfTheCurrentSkinPlacesTheButtonsAndNamesTheirPictures)
{
    writeToolbarPictures(QStringLiteral("_blue"), 1);
    WriteSolidPng(res("strip.png"), {269, 30}, QColor(10, 20, 30));
    writeSkin(QStringLiteral("blue"), {});
    // A coordinate left out keeps its default: syscfg gets x 60 with y 0, netset keeps x 100 with
    // y 3. Pictures are named by <stem>bmp_cool / _hot and the background by toolbarbmp.
    writeToolbarLayout(QStringLiteral("blue"),
                       {"img_cityset_left=1", "img_cityset_top=2", "img_syscfg_left=60", "img_netset_top=3",
                        "img_about_left=220", "citysetbmp_cool=cityset_blue_cool.png", "citysetbmp_hot=cityset_blue_hot.png",
                        "syscfgbmp_cool=syscfg_blue_cool.png", "syscfgbmp_hot=syscfg_blue_hot.png",
                        "netsetbmp_cool=netset_blue_cool.png", "netsetbmp_hot=netset_blue_hot.png",
                        "aboutbmp_cool=about_blue_cool.png", "aboutbmp_hot=about_blue_hot.png", "toolbarbmp=strip.png"});
    // Another skin's layout file is not read.
    writeToolbarLayout(QStringLiteral("default"), {"img_cityset_left=150"});
    pub_var::SKINNAME = QStringLiteral("blue");
    makeForms();
    const QPoint places[] = {{1, 2}, {60, 0}, {100, 3}, {220, 0}};
    for (ToolbarButton::Id b : kAllButtons)
        EXPECT_EQ(dialog().Button(b)->pos(), places[b]) << kStems[b];
    expectToolbar(true, 1);
    // The background's geometry follows the strip's own size, 269×30 instead of 269×49.
    EXPECT_EQ(dialog().img_toolbar->geometry(), QRect(0, 0, 269, 30));
}

TEST_F(SettingsDialog, APictureMissingFromResKeepsThePreviousOneAndEmptyAtFirst)
{
    // Start: no hot picture for the general button, no background.
    QFile::remove(res("syscfg_hot.png"));
    QFile::remove(res("toolbar.bmp"));
    makeForms();
    EXPECT_TRUE(dialog().img_syscfg->Picture().isNull());
    // No picture means a null image and a 0×0 button.
    EXPECT_EQ(dialog().img_syscfg->size(), QSize(0, 0));
    EXPECT_TRUE(dialog().img_toolbar->Picture().isNull());
    EXPECT_EQ(QColor(dialog().img_cityset->Picture().pixel(0, 0)), pictureColor(0, true));

    // A skin whose layout names the blue city and network pictures, one of which
    // is missing, and a background that is not a picture at all; the general
    // button's default picture is there by now.
    writeToolbarPictures(QStringLiteral("_blue"), 1);
    WriteSolidPng(res("syscfg_hot.png"), pictureSize(1, true), pictureColor(1, true));
    QFile::remove(res("netset_blue_hot.png"));
    WriteBytes(res("broken.bmp"), "not a picture");
    writeSkin(QStringLiteral("blue"), {});
    writeToolbarLayout(QStringLiteral("blue"), {"citysetbmp_hot=cityset_blue_hot.png", "netsetbmp_hot=netset_blue_hot.png",
                                                "toolbarbmp=broken.bmp"});
    WriteSolidPng(res("toolbar.bmp"), {269, 49}, QColor(1, 2, 3));
    pub_var::SKINNAME = QStringLiteral("blue");
    // The toolbar is reloaded from the skin named by SKINNAME at the time of the call.
    dialog().LoadToolbarSkin();
    EXPECT_EQ(shownColor(dialog().img_cityset), pictureColor(0, true, 1));
    // netset_blue_hot.png was removed, so the button keeps its set-0 picture.
    EXPECT_EQ(shownColor(dialog().img_netset), pictureColor(2, true, 0)) << "the previous skin's picture stays";
    // The blue layout does not name a syscfg picture, so the default file name is used, and that
    // file now exists.
    EXPECT_EQ(shownColor(dialog().img_syscfg), pictureColor(1, true, 0)) << "the default file is there now";
    // The layout names broken.bmp, so the rewritten toolbar.bmp is not read either, and the
    // background stays null.
    EXPECT_TRUE(dialog().img_toolbar->Picture().isNull()) << "an unreadable background changes nothing";

    // Back to the default skin: its background is there now.
    pub_var::SKINNAME = QStringLiteral("default");
    // The default skin has no layout file, so the default names apply: cityset returns to set 0
    // and toolbar.bmp is read.
    dialog().LoadToolbarSkin();
    EXPECT_EQ(shownColor(dialog().img_netset), pictureColor(2, true, 0));
    EXPECT_EQ(shownColor(dialog().img_cityset), pictureColor(0, true, 0));
    EXPECT_EQ(QColor(dialog().img_toolbar->Picture().pixel(0, 0)), QColor(1, 2, 3));
}

TEST_F(SettingsDialog, ShowConfigPageOpensTheFrameThenTheDialogAtItsOffsetOnThePage)
{
    makeForms();
    const ConfigPage pages[] = {ConfigPage::Network, ConfigPage::City, ConfigPage::About, ConfigPage::General};
    for (ConfigPage page : pages) {
        SCOPED_TRACE(static_cast<int>(page));
        // Each round starts from a closed dialog, so ShowConfigPage opens it from hidden.
        dialog().sbExitClick();
        settle();
        form->ShowConfigPage(page);
        settle();
        EXPECT_TRUE(frame().isVisible());
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(dialog().CurrentPage(), page);
        // The dialog sits at the frame's top-left plus (32, 91).
        EXPECT_EQ(dialog().pos(), frame().pos() + QPoint(32, 91));
    }
}

TEST_F(SettingsDialog, MenuItemsOpenTheirPagesAndAnOpenDialogOnlySwitches)
{
    makeForms();
    int shows = 0;
    struct ShowCounter : QObject {
        int *n;
        // Returns false so the Show event still reaches the dialog. Only the count changes.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                ++*n;
            return false;
        }
    } counter;
    counter.n = &shows;
    dialog().installEventFilter(&counter);
    const struct {
        QAction *item;
        ConfigPage page;
    } items[] = {{form->N11, ConfigPage::General}, {form->N10, ConfigPage::City}, {form->nAbout, ConfigPage::About},
                 {form->N12, ConfigPage::Network}, {form->N11, ConfigPage::General}};
    for (const auto &i : items) {
        SCOPED_TRACE(i.item->text().toStdString());
        i.item->trigger();
        settle();
        EXPECT_TRUE(frame().isVisible());
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(dialog().CurrentPage(), i.page);
    }
    EXPECT_EQ(shows, 1) << "the open dialog was shown anew and would fill its controls again";
    // Removed before counter goes out of scope at the end of the test.
    dialog().removeEventFilter(&counter);
}

TEST_F(SettingsDialog, TheToolbarFollowsASkinChangeAlsoWhileTheDialogIsClosed)
{
    writeToolbarPictures(QStringLiteral("_blue"), 1);
    writeSkin(QStringLiteral("blue"), {});
    writeToolbarLayout(QStringLiteral("blue"), {"img_about_left=210", "aboutbmp_hot=about_blue_hot.png",
                                                "aboutbmp_cool=about_blue_cool.png"});
    makeForms();
    EXPECT_EQ(shownColor(dialog().img_about), pictureColor(3, true, 0));
    pub_var::SKINNAME = QStringLiteral("blue");
    // ApplySkin moves and repaints the toolbar while the dialog is still closed. cityset, absent
    // from the blue layout, keeps its set-0 picture.
    form->ApplySkin();
    EXPECT_EQ(dialog().img_about->pos(), QPoint(210, 0));
    EXPECT_EQ(shownColor(dialog().img_about), pictureColor(3, true, 1));
    EXPECT_EQ(shownColor(dialog().img_cityset), pictureColor(0, true, 0));
    form->N12->trigger();
    settle();
    // After opening, the cool picture comes from the blue layout too.
    dialog().ShowToolbarCool();
    EXPECT_EQ(shownColor(dialog().img_about), pictureColor(3, false, 1));
}

TEST_F(SettingsDialog, HostsTheOptionPagesFillsThemOnEachOpeningAndKeepsWhatIsTypedWhileOpen)
{
    // The network page's address field is filled from this setting.
    pub_var::PROXYIP = QStringLiteral("10.0.0.1");
    makeForms();
    ASSERT_TRUE(dialog().Pages);
    EXPECT_EQ(dialog().pgc_cfg->widget(0), static_cast<QWidget *>(dialog().Pages->CityPage));
    EXPECT_EQ(dialog().pgc_cfg->widget(1), static_cast<QWidget *>(dialog().Pages->GeneralPage));
    EXPECT_EQ(dialog().pgc_cfg->widget(2), static_cast<QWidget *>(dialog().Pages->NetworkPage));
    QLineEdit *edIP = dialog().Pages->NetworkPage->edIP;
    const struct {
        const char *step;
        std::function<void()> act;
        const char *ip;
    } steps[] = {
        {"opened on the network page", [this] { form->N12->trigger(); }, "10.0.0.1"},
        {"typed", [edIP] { edIP->setText(QStringLiteral("192.168.1.9")); }, "192.168.1.9"},
        {"switched to the city page", [this] { form->N10->trigger(); }, "192.168.1.9"},
        {"back to the network page", [this] { form->N12->trigger(); }, "192.168.1.9"},
        {"取消, then opened again", [this] { dialog().SpeedButton3->click(); form->N12->trigger(); }, "10.0.0.1"},
        {"setting changed while closed", [this] { dialog().sbExitClick(); pub_var::PROXYIP = QStringLiteral("10.0.0.2"); form->N12->trigger(); }, "10.0.0.2"},
    };
    for (const auto &st : steps) {
        SCOPED_TRACE(st.step);
        st.act();
        settle();
        EXPECT_EQ(edIP->text(), QString::fromLatin1(st.ip));
    }
}

TEST_F(SettingsDialog, EveryLabelOfThePagesHoldsItsWholeTextOnceShown)
{
    makeForms();
    QAction *items[] = {form->N10, form->N11, form->N12, form->nAbout};
    for (QAction *item : items) {
        item->trigger();
        settle();
        QWidget *page = dialog().pgc_cfg->currentWidget();
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        ASSERT_FALSE(labels.isEmpty()) << page->windowTitle().toStdString();
        for (const QLabel *l : labels) {
            SCOPED_TRACE((page->windowTitle() + u'/' + l->objectName()).toStdString());
            // Trailing blanks may run past the edge; what can be seen may not.
            EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text().trimmed()));
            EXPECT_GE(l->height(), 12);
        }
    }
}

TEST_F(SettingsDialog, OpenedOnTheCityPageTheCityFieldHasTheKeyboardWithTheCitySelected)
{
    pub_var::AREA = QStringLiteral("北京");
    makeForms();
    QComboBox *cbArea = dialog().Pages->CityPage->cbArea;
    form->N10->trigger();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(cbArea));
    // The whole city is selected, so the typed "Oslo" replaces it instead of being appended.
    EXPECT_EQ(cbArea->lineEdit()->selectedText(), QStringLiteral("北京")) << "typing would not replace the city";
    QTest::keyClicks(cbArea, QStringLiteral("Oslo"));
    EXPECT_EQ(cbArea->currentText(), QStringLiteral("Oslo"));
}

TEST_F(SettingsDialog, SaveThatGoesThroughHidesDialogAndFrameOneThatFailsKeepsThemOpen)
{
    // The station list is written in the ANSI codepage with CR LF endings and holds two cities.
    test_files::WriteBytes(dir.filePath("code.ini"), Ansi::encode(QStringLiteral("[stations]\r\n广州=59287\r\n北京=54511\r\n")));
    makeForms();
    const struct {
        const char16_t *city;
        bool closes;
        const char16_t *area;
    } cases[] = {{u"没有这个城市", false, u"广州"}, {u"北京", true, u"北京"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.city).toStdString());
        // messages collects from the shared fixture, so it is cleared before each case.
        messages.clear();
        form->N10->trigger();
        settle();
        dialog().Pages->CityPage->cbArea->setEditText(QString::fromUtf16(c.city));
        QTest::mouseClick(dialog().SpeedButton2, Qt::LeftButton);
        settle();
        EXPECT_EQ(dialog().isVisible(), !c.closes);
        EXPECT_EQ(frame().isVisible(), !c.closes);
        EXPECT_EQ(messages.isEmpty(), c.closes) << messages.join(u'|').toStdString();
        EXPECT_EQ(pub_var::AREA, QString::fromUtf16(c.area));
    }
}

TEST_F(SettingsDialog, TheDialogFollowsEveryMoveOfTheFrame)
{
    makeForms();
    form->ShowConfigPage(ConfigPage::City);
    settle();
    // Includes negative coordinates. The dialog keeps its (32, 91) offset and its 269×329 size at
    // each.
    const QPoint moves[] = {{100, 100}, {200, 100}, {0, 0}, {-20, -50}, {700, 400}};
    for (QPoint to : moves) {
        SCOPED_TRACE(to.x() * 10000 + to.y());
        frame().move(to);
        settle();
        EXPECT_EQ(frame().pos(), to);
        EXPECT_EQ(dialog().pos(), to + QPoint(32, 91));
        EXPECT_EQ(dialog().size(), QSize(269, 329));
    }
}

TEST_F(SettingsDialog, AnyMouseButtonDragsTheFrameAndTheDialogWithIt)
{
    makeForms();
    form->ShowConfigPage(ConfigPage::City);
    settle();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(static_cast<int>(button));
        frame().move(200, 150);
        settle();
        // Grabbed 40, 20 inside the frame at (200, 150).
        const QPoint grab = frame().pos() + QPoint(40, 20);
        sendMouse(&frame(), QEvent::MouseButtonPress, button, button, grab);
        sendMouse(&frame(), QEvent::MouseMove, Qt::NoButton, button, grab + QPoint(30, 5));
        settle();
        EXPECT_EQ(dialog().pos(), frame().pos() + QPoint(32, 91)) << "after the first step";
        // A second button pressed during the drag does not start it anew.
        const Qt::MouseButton other = button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        sendMouse(&frame(), QEvent::MouseButtonPress, other, button | other, grab + QPoint(30, 5));
        sendMouse(&frame(), QEvent::MouseButtonRelease, other, button, grab + QPoint(30, 5));
        sendMouse(&frame(), QEvent::MouseMove, Qt::NoButton, button, grab + QPoint(100, -10));
        sendMouse(&frame(), QEvent::MouseButtonRelease, button, Qt::NoButton, grab + QPoint(100, -10));
        settle();
        // The total move is (100, -10) from the grab point: the frame goes from (200, 150) to
        // (300, 140) and the dialog to (332, 231), i.e. plus (32, 91).
        EXPECT_EQ(frame().pos(), QPoint(300, 140));
        EXPECT_EQ(dialog().pos(), QPoint(332, 231));
        // Released: moving the mouse moves nothing.
        sendMouse(&frame(), QEvent::MouseMove, Qt::NoButton, Qt::NoButton, grab + QPoint(300, 300));
        settle();
        EXPECT_EQ(frame().pos(), QPoint(300, 140));
    }
}

TEST_F(SettingsDialog, EveryWayOfClosingHidesFrameAndDialogAndOpeningAgainShowsBothWhereTheyWere)
{
    makeForms();
    const struct {
        const char *how;
        std::function<void()> close;
    } ways[] = {
        {"frame closed", [this] { frame().close(); }},
        {"dialog closed", [this] { dialog().close(); }},
        {"取消 clicked", [this] { QTest::mouseClick(dialog().SpeedButton3, Qt::LeftButton); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        form->ShowConfigPage(ConfigPage::General);
        settle();
        frame().move(150, 120);
        settle();
        // QPointer goes null if the dialog is deleted, so the ASSERT shows that closing hides it
        // without destroying it.
        QPointer<TfmMainform> dialogAlive(form->fmMainform);
        way.close();
        settle();
        EXPECT_FALSE(frame().isVisible());
        ASSERT_TRUE(dialogAlive);
        EXPECT_FALSE(dialog().isVisible());
        form->ShowConfigPage(ConfigPage::General);
        settle();
        EXPECT_TRUE(frame().isVisible());
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(frame().pos(), QPoint(150, 120));
        // 150 + 32 and 120 + 91.
        EXPECT_EQ(dialog().pos(), QPoint(182, 211));
        dialog().sbExitClick();
        settle();
    }
}

TEST_F(SettingsDialog, ToolbarTurnsCoolWhenTheProgramLosesTheFocusAndHotWhenFrameOrDialogIsActivated)
{
    makeForms();
    const struct {
        const char *step;
        std::function<void()> act;
        bool hot;
    } steps[] = {
        {"hidden: focus lost", [this] { emit frame().applicationDeactivated(); }, true},
        {"opened", [this] { form->ShowConfigPage(ConfigPage::City); }, true},
        {"focus lost", [this] { emit frame().applicationDeactivated(); }, false},
        {"frame activated", [this] { QApplication::setActiveWindow(&frame()); }, true},
        {"focus lost again", [this] { emit frame().applicationDeactivated(); }, false},
        {"dialog activated", [this] { QApplication::setActiveWindow(&dialog()); }, true},
        {"cool", [this] { dialog().ShowToolbarCool(); }, false},
        {"hidden: hot asked", [this] { dialog().sbExitClick(); dialog().ShowToolbarHot(); }, false},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        settle();
        expectToolbar(s.hot);
    }
}

TEST_F(SettingsDialog, AHeldButtonShowsItsCoolPictureAndTheClickOpensItsPage)
{
    makeForms();
    form->ShowConfigPage(ConfigPage::City);
    settle();
    // Indexed by button Id. The loop order makes each click change the page: City, then General,
    // About, Network, City.
    const ConfigPage pages[] = {ConfigPage::City, ConfigPage::General, ConfigPage::Network, ConfigPage::About};
    for (ToolbarButton::Id b : {ToolbarButton::General, ToolbarButton::About, ToolbarButton::Network, ToolbarButton::City}) {
        SCOPED_TRACE(kStems[b]);
        TkoraimageBt *button = dialog().Button(b);
        const ConfigPage before = dialog().CurrentPage();
        // Pressing shows the cool picture. The page changes only on a release over the button.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(shownColor(button), pictureColor(b, false));
        EXPECT_EQ(dialog().CurrentPage(), before) << "the page changes on release";
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(shownColor(button), pictureColor(b, true));
        EXPECT_EQ(dialog().CurrentPage(), pages[b]);
    }
    // Released away from the button: the hot picture is back, the page stays.
    QTest::mousePress(dialog().img_about, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(dialog().img_about, Qt::LeftButton, {}, QPoint(-30, 80));
    EXPECT_EQ(shownColor(dialog().img_about), pictureColor(3, true));
    // The page is still City from the loop's last click.
    EXPECT_EQ(dialog().CurrentPage(), ConfigPage::City);
}

TEST_F(SettingsDialog, EscapeClosesTheQuickShowWhenThereIsOneAndOtherwiseChangesNothing)
{
    makeForms();
    form->ShowConfigPage(ConfigPage::Network);
    settle();
    QWindow *window = dialog().windowHandle();
    ASSERT_NE(window, nullptr);
    // With no CloseQuickShowIfOpen set, Escape neither closes nor switches anything.
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(dialog().CurrentPage(), ConfigPage::Network);

    int closes = 0;
    dialog().CloseQuickShowIfOpen = [&] { ++closes; };
    const struct {
        Qt::Key key;
        int closes;
    } keys[] = {{Qt::Key_Escape, 1}, {Qt::Key_Return, 1}, {Qt::Key_Q, 1}, {Qt::Key_Escape, 2}};
    for (const auto &k : keys) {
        QTest::keyClick(window, k.key);
        EXPECT_EQ(closes, k.closes) << k.key;
    }
    // It comes first even when a control of the dialog has the keyboard.
    dialog().SpeedButton2->setFocus();
    // Escape reaches the hook even while the save button has the keyboard, and the dialog stays
    // open.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(closes, 3);
    EXPECT_TRUE(dialog().isVisible());
}

// The frame's picture: res/ + MainFormBitmap of the skin at start-up, read once, with
// "Nubelo" written on it; missing, a message at creation and a plain frame.
TEST_F(SettingsDialog, FramePictureComesFromResUnderTheSkinsNameWithTheProgramsNameOnIt)
{
    const struct {
        const char *how;
        const char *mainFormBitmap;  // null: the skin does not name one (main.png)
        bool writeInRes, writeInSkin, corrupt;
        QSize size;                  // of the frame
        int messages;
    } cases[] = {
        {"default name", nullptr, true, false, false, {300, 420}, 0},
        {"named picture", "frame2.png", true, false, false, {300, 420}, 0},
        {"only in the skin folder", "frame2.png", false, true, false, {333, 452}, 1},
        {"missing", "nothere.png", false, false, false, {333, 452}, 1},
        {"not a picture", "frame2.png", true, false, true, {333, 452}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // Removes frame2.png from earlier cases so each case sets up its own.
        QFile::remove(res("frame2.png"));
        const QString name = QString::fromLatin1(c.mainFormBitmap ? c.mainFormBitmap : "main.png");
        writeSkin(QStringLiteral("default"),
                  c.mainFormBitmap ? QStringList{QStringLiteral("MainFormBitmap=") + name} : QStringList{});
        if (c.writeInRes && c.corrupt)
            WriteBytes(res(name), "not a picture");
        else if (c.writeInRes)
            WriteSolidPng(res(name), {300, 420}, QColor(250, 250, 240));
        if (c.writeInSkin)
            WriteSolidPng(pub_var::ExeDir + QStringLiteral("skins/default/") + name, {280, 400}, Qt::red);
        messages.clear();
        makeForms();
        // Opened, closed and opened on another page: the message still counts once, because the
        // picture is read once per form.
        form->ShowConfigPage(ConfigPage::City);
        settle();
        dialog().sbExitClick();
        form->ShowConfigPage(ConfigPage::About);
        settle();
        const QString hint = QStringLiteral("Nubelo By ") + QString::fromUtf16(MakerWebAddress)
            + QStringLiteral("\nCan not found pic: ") + name;
        EXPECT_EQ(messages.count(hint), c.messages) << messages.join(u'|').toStdString();
        EXPECT_EQ(frame().size(), c.size);
        EXPECT_EQ(frame().PushedImage().size(), c.size);
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(dialog().pos(), frame().pos() + QPoint(32, 91));
        // Destroys the form so the next case builds one that reads the skin afresh at start-up.
        form.reset();
    }
}

TEST_F(SettingsDialog, FrameShowsItsPictureWithNubeloWrittenAt22_40)
{
    WriteSolidPng(res("main.png"), {333, 452}, QColor(240, 244, 250));
    makeForms();
    form->ShowConfigPage(ConfigPage::City);
    settle();
    // Converted to ARGB32 so every pixel read has the same format.
    const QImage shown = frame().PushedImage().convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    QRect box;
    // The bounding box of all pixels that differ from the background must fit 22..72 × 40..54.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (QColor(shown.pixel(x, y)) != QColor(240, 244, 250)) {
                ++changed;
                box |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(changed, 40) << "no text";
    EXPECT_GE(box.left(), 22);
    EXPECT_GE(box.top(), 40);
    EXPECT_LE(box.right(), 22 + 50);
    EXPECT_LE(box.bottom(), 40 + 14);
    // Black at alpha 180 over the picture: dark, not black.
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    EXPECT_GE(darkest, 240 * 75 / 255 - 8);
    EXPECT_LE(darkest, 240 * 75 / 255 + 8);
    // A skin changed later keeps the frame of the start-up skin.
    writeSkin(QStringLiteral("other"), {QStringLiteral("MainFormBitmap=other.png")});
    WriteSolidPng(res("other.png"), {200, 200}, Qt::black);
    pub_var::SKINNAME = QStringLiteral("other");
    // A skin loaded after start-up does not change the frame: it keeps 333×452, not the new
    // picture's 200×200.
    form->Scene.LoadSkin();
    dialog().sbExitClick();
    form->ShowConfigPage(ConfigPage::City);
    settle();
    EXPECT_EQ(frame().PushedImage().size(), QSize(333, 452));
}

TEST_F(SettingsDialog, AboutPageLinksOpenTheMakersAddresses)
{
    const QString web = QStringLiteral("https://nubelo.test/");
    const QString mail = QStringLiteral("maker@nubelo.test");
    for (bool withAddresses : {true, false}) {
        SCOPED_TRACE(withAddresses);
        // Empty addresses make no homepage or mail labels, no tooltip on the picture, and clicks
        // that open nothing.
        TAboutPage page(withAddresses ? web : QString(), withAddresses ? mail : QString());
        QStringList opened;
        page.Open = [&](const QString &target) { opened << target; };
        page.show();
        auto label = [&](const char *name) { return page.findChild<QLabel *>(QLatin1String(name)); };
        for (const char *name : {"Label24", "Label25"})
            ASSERT_NE(label(name), nullptr) << name;
        for (const char *name : {"lb_homepage", "Label26", "Label21"})
            EXPECT_EQ(label(name) != nullptr, withAddresses) << name;
        // Four of the five actions open a target. In order: the web address twice, plain mail,
        // then mail with subject and body.
        QTest::mouseClick(page.Image1, Qt::LeftButton);
        QTest::mouseClick(label("Label24"), Qt::LeftButton);
        if (!withAddresses) {
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
            EXPECT_TRUE(page.Image1->toolTip().isEmpty());
            continue;
        }
        EXPECT_EQ(page.Image1->toolTip(), QStringLiteral("访问桌面Nubelo主页 https://nubelo.test/"));
        QTest::mousePress(label("lb_homepage"), Qt::RightButton);
        QTest::mouseClick(label("Label26"), Qt::LeftButton);
        const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        QTest::mouseClick(label("Label21"), Qt::LeftButton);
        ASSERT_EQ(opened.size(), 4);
        EXPECT_EQ(opened[0], web);
        EXPECT_EQ(opened[1], web);
        EXPECT_EQ(opened[2], QStringLiteral("mailto:maker@nubelo.test"));
        EXPECT_TRUE(opened[3].startsWith(QStringLiteral("mailto:maker@nubelo.test?subject=关于桌面Nubelo的建议 :)&body=")));
        // The suggestion mail's body carries today's date in the system's short format.
        EXPECT_TRUE(opened[3].contains(today)) << opened[3].toStdString();
        // The suggestion label's text is drawn in dark red.
        EXPECT_EQ(label("Label21")->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    }
}

}
