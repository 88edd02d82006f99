// The settings dialog's option pages on the real widget form: filling on show, the
// reactions that act at once, the save with its city step, and the city commands of
// the context menu. Message boxes and the file dialog are answered in advance.
#include "app/about.h"
#include "app/modal_answer.h"
#include "app/pub_var.h"
#include "app/settings_store.h"
#include "platform/ansi_codec.h"
#include "settings/city_menu.h"
#include "settings/city_page.h"
#include "settings/general_page.h"
#include "settings/hotkey_edit.h"
#include "settings/network_page.h"
#include "settings/settings_pages.h"
#include "settings/spin_edit.h"
#include "support/test_files.h"
#include "widget/kora_image_bt.h"
#include "widget/weather_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pub_var;

namespace {

// Only the start of this text is compared, with startsWith, so the text that follows it in the
// message box does not matter.
const QString kEmptyName = QStringLiteral("您输入的地区不能为空！请重新输入。");
const QString kNotFoundStart = QStringLiteral("未找到此城市的区位码.");

// The application ends before the program's exit handlers run: the input devices
// that simulated keys and clicks create must go while Qt's own globals still exist.
class Application : public ::testing::Environment {
public:
    // QApplication keeps references to argc and argv, so both are members that live exactly as
    // long as app does.
    void SetUp() override { app = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    // Must outlive app: QApplication holds this by reference for its whole lifetime.
    int argc = 1;
    // A writable buffer that gives argv[0] a real program name; argv ends with a null entry, as
    // C's main arguments do.
    char arg0[20] = "settings_pages_test";
    char *argv[2] = {arg0, nullptr};
    std::unique_ptr<QApplication> app;
};
// gtest takes ownership of the environment and calls SetUp before the first test and TearDown
// after the last.
[[maybe_unused]] const auto *const kApplication = ::testing::AddGlobalTestEnvironment(new Application);

// Each test gets a fresh temporary folder as ExeDir, with the shipped skins, a small station table
// and freshly reset globals. Loops that run several cases call SetUp again themselves, so they
// reuse the same folder and its files.
class SettingsPages : public ::testing::Test {
public:

    void SetUp() override
    {
        // Puts every pub_var global back to its starting values; later expectations such as AREA
        // 广州 and REFRESHTM 720 rely on it.
        ResetAll();
        // The settings code builds its file paths from ExeDir, so config.ini, city.dat and
        // code.ini all land in the temporary folder.
        ExeDir = dir.path() + '/';
        // Keeps Qt's runtime and config folders out of the user's home.
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
        // The shipped skin and icons, so the widget has its real size.
        for (const char *folder : {"skins", "weathericons"})
            QFile::link(QStringLiteral(NUBELO_DIST_DIR "/") + QLatin1String(folder), dir.filePath(QLatin1String(folder)));
        // Seven stations in an ini section, written in the ANSI code page the code reads; the
        // suggestion tests count on exactly these names, including the two that share the prefix
        // 乌鲁 and the lowercase-insensitive Oslo.
        test_files::WriteBytes(dir.filePath("code.ini"),
                               Ansi::encode(QStringLiteral("[stations]\r\n广州=59287\r\n广州花都=59284\r\n北京=54511\r\n"
                                                           "乌鲁木齐=51463\r\n乌鲁木齐牧试站=51468\r\n乌兰=52737\r\n"
                                                           "Oslo=01384\r\n")));
    }

    // The widget without its start-up fade and refresh, and the pages, filled as the
    // dialog's showing fills them.
    void open()
    {
        // The widget comes first because the pages take it by reference.
        weather = std::make_unique<TfmWeather>();
        // Stops the start-up fade, so no timer changes the widget while a test inspects it.
        weather->tmAlpha.stop();
        host = std::make_unique<QWidget>();
        // host is the parent the pages are built into; it is only shown where a test needs real
        // focus.
        pages = std::make_unique<TSettingsPages>(*weather, host.get());
        // Fills the controls from the globals as the dialog's showing does; without it the
        // controls keep their construction values.
        pages->FormShow();
    }

    template <typename T>
    T *control(const char *name) { return qobject_cast<T *>(pages->Control(name)); }

    // The city list is stored ANSI-encoded with CRLF line ends, so the tests read and write it
    // through the same codec.
    void writeCityDat(const QString &text) { test_files::WriteBytes(dir.filePath("city.dat"), Ansi::encode(text)); }
    QString cityDat() const { return Ansi::decode(test_files::ReadBytes(dir.filePath("city.dat"))); }
    // The save writes config.ini next to ExeDir, so its existence shows whether a save reached the
    // disk.
    bool configWritten() const { return QFile::exists(dir.filePath("config.ini")); }

    // Answers the next message box or question.
    static void answer(bool ok)
    {
        // Queued answers are taken in order by the next modal; each shown modal is recorded in
        // ModalAnswered together with its text and caption.
        ModalAnswer a;
        a.kind = ModalKind::MessageBox;
        a.accepted = ok;
        ModalAnswers.append(a);
    }
    // The texts of the message boxes shown so far.
    static QStringList shownMessages()
    {
        QStringList texts;
        // OpenFile answers are left out, so only message boxes and questions are counted.
        for (const ModalAnswer &a : ModalAnswered)
            if (a.kind == ModalKind::MessageBox)
                texts << a.text;
        return texts;
    }
    // Every message box that shows without a queued answer is answered with OK.
    static void answerAll(int n = 4)
    {
        // Four answers cover more boxes than any single test expects; unused answers stay queued
        // until ResetAll in the next SetUp.
        for (int i = 0; i < n; ++i)
            answer(true);
    }

    // Replaces the city field's text key by key, as typed.
    void typeCity(const QString &text)
    {
        // The city control is an editable combo box, so the typing goes to its inner line edit.
        QLineEdit *edit = pages->CityPage->cbArea->lineEdit();
        edit->selectAll();
        // selectAll followed by Delete empties the field through user editing, not through
        // setText.
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar ch : text) {
            // Key_unknown with a text makes the line edit insert that text, so characters with no
            // Qt key code, such as Chinese ones, still go through key handling and the reactions
            // to user edits run.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<TfmWeather> weather;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TSettingsPages> pages;
};

TEST_F(SettingsPages, ShowingFillsTheControlsAndCorrectsWhatTheDialogCannotShow)
{
    // 400 is above what the slider can show; the expectations below show it clamped to 300, and
    // the global corrected to match.
    FORMSIZE = 400;
    BFORMSIZE = true;
    // 30 minutes is under the one-hour minimum, so both the spin field and REFRESHTM read 60 after
    // showing.
    REFRESHTM = 30;
    // A delay past 899 seconds is shown as 0.
    DelayRefreshTime = 950;
    BPROXY = false;
    PROXYPORT = 3128;
    // Blanks around the password must survive the round trip into the field.
    PROXYPWD = QStringLiteral(" secret ");
    // A path that does not exist still ticks the own-icon box; showing opens no file dialog.
    TRAYICOPATH = QStringLiteral("/nowhere/own.ico");
    AREA = QStringLiteral("乌鲁木齐");
    AREACODE = QStringLiteral("51463");
    // The blank line is dropped from the combo, while a name with blanks around it is listed as it
    // stands.
    writeCityDat(QStringLiteral("北京\r\n  \r\n 广州 \r\n"));
    open();

    EXPECT_EQ(control<QSlider>("tb_size")->value(), 300);
    EXPECT_TRUE(control<QSlider>("tb_size")->isEnabled());
    EXPECT_EQ(control<QCheckBox>("chb_formsize")->text(), QStringLiteral("缩放[300%]:"));
    EXPECT_EQ(FORMSIZE, 300);
    EXPECT_EQ(control<TSpinEdit>("edTM")->value(), 60);
    EXPECT_EQ(REFRESHTM, 60);
    EXPECT_EQ(control<TSpinEdit>("spedt_delayrefresh")->value(), 0);
    EXPECT_EQ(control<QLineEdit>("edPort")->text(), QStringLiteral("3128"));
    EXPECT_EQ(control<QLineEdit>("edPwd")->text(), QStringLiteral(" secret "));
    for (const char *name : {"edIP", "edPort", "edUsername", "edPwd"})
        EXPECT_FALSE(control<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QCheckBox>("chbOwnerTray")->isChecked());
    EXPECT_TRUE(ModalAnswered.isEmpty()) << "a set icon ticks the box without opening the picker";
    EXPECT_EQ(pages->CityPage->cbArea->currentText(), QStringLiteral("乌鲁木齐"));
    QStringList items;
    for (int i = 0; i < pages->CityPage->cbArea->count(); ++i)
        items << pages->CityPage->cbArea->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("北京"), QStringLiteral(" 广州 ")}));
    // The label shows AREACODE as it is set, with no station lookup made on showing.
    EXPECT_EQ(pages->CityPage->lb_code->text(), QStringLiteral("地区码：[51463]"));
}

TEST_F(SettingsPages, ShowingCreatesAMissingCityListEmpty)
{
    // No city.dat was written, so showing has to create it.
    open();
    EXPECT_TRUE(QFile::exists(dir.filePath("city.dat")));
    EXPECT_TRUE(test_files::ReadBytes(dir.filePath("city.dat")).isEmpty());
}

TEST_F(SettingsPages, SaveTakesTheControlsThroughTheirConversions)
{
    // Each case edits controls, saves, then checks the globals and the widget; the loop rebuilds
    // the fixture for every case, so no case sees another's changes.
    struct Case {
        const char *what;
        std::function<void(SettingsPages &)> edit;
        std::function<void(SettingsPages &)> check;
    };
    const Case cases[] = {
        {"interval typed below an hour, focus not left",
         [](SettingsPages &t) {
             // TSpinEdit holds a QLineEdit child; typing into it directly leaves a value the spin
             // field has not yet put into range.
             QLineEdit *e = t.control<TSpinEdit>("edTM")->findChild<QLineEdit *>();
             e->selectAll();
             QTest::keyClicks(e, "30");
         },
         [](SettingsPages &t) {
             // The save clamps the typed 30 up to 60 even though focus never left; 60 minutes
             // makes 60 × 60000 = 3600000 ms for tmRF, and the save starts that timer.
             EXPECT_EQ(REFRESHTM, 60);
             EXPECT_EQ(t.weather->tmRF.interval(), 3600000);
             EXPECT_TRUE(t.weather->tmRF.isActive());
         }},
        {"delay past 899 seconds",
         [](SettingsPages &t) { t.control<TSpinEdit>("spedt_delayrefresh")->setValue(950); },
         [](SettingsPages &) { EXPECT_EQ(DelayRefreshTime, 0); }},
        {"delay within range",
         [](SettingsPages &t) { t.control<TSpinEdit>("spedt_delayrefresh")->setValue(899); },
         [](SettingsPages &) { EXPECT_EQ(DelayRefreshTime, 899); }},
        {"port that is no number",
         [](SettingsPages &t) { t.control<QLineEdit>("edPort")->setText("abc"); },
         [](SettingsPages &) {
             // Text that is no number falls back to port 80, and no message box is shown for it.
             EXPECT_EQ(PROXYPORT, 80);
             EXPECT_TRUE(shownMessages().isEmpty());
         }},
        {"tray icon off while the widget is hidden",
         [](SettingsPages &t) {
             // With the widget hidden, removing the tray icon would leave nothing to bring it
             // back, so the save keeps BTRAY on and the icon visible.
             BSHOW = false;
             t.control<QCheckBox>("chbTray")->setChecked(false);
         },
         [](SettingsPages &t) {
             EXPECT_TRUE(BTRAY);
             EXPECT_TRUE(t.weather->ct->isVisible());
         }},
        {"tray icon off while clicks pass through the widget",
         [](SettingsPages &t) {
             // While clicks pass through the widget, the tray icon also stays on.
             BMOUSETHROUGH = true;
             t.control<QCheckBox>("chbTray")->setChecked(false);
         },
         [](SettingsPages &) { EXPECT_TRUE(BTRAY); }},
        {"tray icon off while the widget is visible",
         [](SettingsPages &t) { t.control<QCheckBox>("chbTray")->setChecked(false); },
         [](SettingsPages &t) {
             EXPECT_FALSE(BTRAY);
             EXPECT_FALSE(t.weather->ct->isVisible());
         }},
        {"random skin minutes set to 0 by the user",
         [](SettingsPages &t) {
             // A running timer that the minutes of 0 must stop at the save.
             t.weather->tm_radomskin.start(60000);
             t.control<TSpinEdit>("spe_radomskin")->setValue(5);
             // Setting the minutes to 0 unticks the auto box right away.
             t.control<TSpinEdit>("spe_radomskin")->setValue(0);
             EXPECT_FALSE(t.control<QCheckBox>("chb_autoRadomSkin")->isChecked());
             // Ticking the box again does not keep a timer that has no interval.
             t.control<QCheckBox>("chb_autoRadomSkin")->setChecked(true);
         },
         [](SettingsPages &t) {
             EXPECT_EQ(RadomSkinTimeSpe, 0);
             EXPECT_FALSE(t.weather->tm_radomskin.isActive());
         }},
        {"random skin every 5 minutes",
         [](SettingsPages &t) { t.control<TSpinEdit>("spe_radomskin")->setValue(5); },
         [](SettingsPages &t) {
             EXPECT_TRUE(bAutoRadomSkin);
             // 5 minutes × 60000 = 300000 ms.
             EXPECT_EQ(t.weather->tm_radomskin.interval(), 300000);
             EXPECT_TRUE(t.weather->tm_radomskin.isActive());
         }},
        {"random skin minutes with the box unticked",
         [](SettingsPages &t) {
             t.control<TSpinEdit>("spe_radomskin")->setValue(5);
             // Unticked, the minutes are kept but the timer is not started.
             t.control<QCheckBox>("chb_autoRadomSkin")->setChecked(false);
         },
         [](SettingsPages &t) { EXPECT_FALSE(t.weather->tm_radomskin.isActive()); }},
        {"pop-up hint box changed without a click",
         [](SettingsPages &t) { t.control<QCheckBox>("chbShowHint")->setChecked(false); },
         [](SettingsPages &) { EXPECT_TRUE(BSHOWHINT) << "only a click changes it"; }},
        {"hot key pressed in its field",
         [](SettingsPages &t) {
             // The high byte holds the modifiers and the low byte the key: Ctrl 0x40 + Alt 0x80 =
             // 0xC0, and W is 0x57, giving 0xC057.
             QTest::keyClick(t.control<THotKey>("hk_main"), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
         },
         [](SettingsPages &) { EXPECT_EQ(HotKeyMain, 0xC057); }},
        {"proxy with blanks around its texts",
         [](SettingsPages &t) {
             // click(), not setChecked, because the proxy box's handler runs on a click and
             // enables the fields.
             t.control<QCheckBox>("chbProxy")->click();
             t.control<QLineEdit>("edIP")->setText(" 10.0.0.1 ");
             t.control<QLineEdit>("edUsername")->setText("u ");
         },
         [](SettingsPages &) {
             EXPECT_TRUE(BPROXY);
             EXPECT_EQ(PROXYIP, QStringLiteral(" 10.0.0.1 "));
             EXPECT_EQ(PROXYUSERNAME, QStringLiteral("u "));
         }},
    };
    // SetUp runs again inside the test body, so ResetAll clears the globals that the previous
    // case's save changed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        open();
        // saved fires only on a save that completes.
        QSignalSpy saved(pages.get(), &TSettingsPages::saved);
        c.edit(*this);
        // btsureClick returns whether the dialog may close.
        EXPECT_TRUE(pages->btsureClick());
        c.check(*this);
        EXPECT_EQ(saved.count(), 1);
        EXPECT_TRUE(configWritten());
        // Drops this case's widget, with its running timers, before the next case builds its own.
        weather.reset();
    }
}

TEST_F(SettingsPages, SaveWritesConfigStartsARefreshAndReRegistersTheHotKey)
{
    open();
    QStringList shown;
    // composed carries the texts the widget shows; the first one proves that the save started a
    // refresh.
    QObject::connect(weather.get(), &TfmWeather::composed, [&](const QString &t) { shown << t; });
    // Shift 0x20 with F9, 0x78, makes 0x2078, the value that must come back from the file.
    QTest::keyClick(control<THotKey>("hk_main"), Qt::Key_F9, Qt::ShiftModifier);
    control<TSpinEdit>("edTM")->setValue(90);
    ASSERT_TRUE(pages->btsureClick());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("正在加载插件..."));
    // Reads config.ini back, so these expectations check what was written, not just the globals in
    // memory.
    LoadConfig();
    EXPECT_EQ(REFRESHTM, 90);
    EXPECT_EQ(HotKeyMain, 0x2078);
    // The city field kept AREA's starting value and the save wrote it unchanged.
    EXPECT_EQ(AREA, QStringLiteral("广州"));
    // Without an X display there is no global key to be had.
    EXPECT_EQ(HotKeyId, 0);
}

TEST_F(SettingsPages, ACityTheSaveCannotTakeEndsItWithNothingApplied)
{
    // Blank names, an unknown name and a name that is only a prefix of stations all stop the save
    // before anything is applied.
    struct Case { const char16_t *typed; const QString message; };
    const Case cases[] = {
        {u"", kEmptyName},
        {u"   ", kEmptyName},
        {u"火星", kNotFoundStart},
        {u"乌鲁", kNotFoundStart},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        SetUp();
        writeCityDat(QStringLiteral("北京\r\n"));
        open();
        // Stopped, so an active timer afterwards could only come from the save.
        weather->tmRF.stop();
        QSignalSpy saved(pages.get(), &TSettingsPages::saved);
        // Changes on several pages, to show that none of them is applied when the city check
        // fails.
        control<TSpinEdit>("edTM")->setValue(120);
        control<QCheckBox>("chbProxy")->click();
        control<QLineEdit>("edPort")->setText("8080");
        control<QCheckBox>("chk_tmpico")->setChecked(false);
        typeCity(QString::fromUtf16(c.typed));
        answerAll();

        // false keeps the dialog open; exactly one message explains why.
        EXPECT_FALSE(pages->btsureClick());
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_TRUE(shownMessages().first().startsWith(c.message)) << shownMessages().first().toStdString();
        EXPECT_EQ(saved.count(), 0);
        EXPECT_FALSE(configWritten());
        // The failed save leaves the city list untouched.
        EXPECT_EQ(cityDat(), QStringLiteral("北京\r\n"));
        EXPECT_EQ(AREA, QStringLiteral("广州"));
        // Still the starting value: the city is checked before any setting is applied.
        EXPECT_EQ(REFRESHTM, 720);
        EXPECT_FALSE(BPROXY);
        EXPECT_EQ(PROXYPORT, 80);
        EXPECT_TRUE(bShowTextTemIcon);
        EXPECT_FALSE(weather->tmRF.isActive());
        // The typed text is kept so the user can correct it.
        EXPECT_EQ(pages->CityPage->cbArea->currentText(), QString::fromUtf16(c.typed)) << "the input stays";
        weather.reset();
    }
}

TEST_F(SettingsPages, SavedCitiesJoinTheListUnlessAKeptNameContainsThem)
{
    // A typed city joins city.dat only when no kept line contains it; the code comes from an exact
    // station match.
    struct Case { const char16_t *before, *typed, *after, *code; };
    const Case cases[] = {
        {u"广州花都\r\n", u"广州", u"广州花都\r\n", u"59287"},
        {u"广州花都\r\n", u"北京", u"广州花都\r\n北京\r\n", u"54511"},
        {u"北京\r\n广州\r\n", u"北京", u"北京\r\n广州\r\n", u"54511"},
        {u"", u"oslo", u"oslo\r\n", u"01384"},
        {u"北京\r\n\r\n   \r\n", u"广州", u"北京\r\n广州\r\n", u"59287"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        SetUp();
        writeCityDat(QString::fromUtf16(c.before));
        open();
        typeCity(QString::fromUtf16(c.typed));
        ASSERT_TRUE(pages->btsureClick());
        EXPECT_EQ(AREA, QString::fromUtf16(c.typed));
        EXPECT_EQ(AREACODE, QString::fromUtf16(c.code));
        EXPECT_EQ(cityDat(), QString::fromUtf16(c.after));
        weather.reset();
    }
}

TEST_F(SettingsPages, ClearButtonLeavesTheTypedCityAsTheOnlyItemWhenConfirmed)
{
    // Both answers run with fresh globals and a fresh list.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        SetUp();
        AREA = QStringLiteral("北京");
        AREACODE = QStringLiteral("54511");
        writeCityDat(QStringLiteral("广州\r\n北京\r\n乌鲁木齐\r\n"));
        open();
        answer(ok);
        // The clear button only changes the combo; the question's text and caption are recorded in
        // ModalAnswered.
        pages->CityPage->koraimage1Click();
        ASSERT_EQ(ModalAnswered.size(), 1);
        EXPECT_EQ(ModalAnswered.first().text, QStringLiteral("您确定清空下拉框中所有城市名称吗?"));
        EXPECT_EQ(ModalAnswered.first().caption, QStringLiteral("桌面Nubelo"));
        // The clear waits for the save; until then only the combo changes.
        EXPECT_EQ(cityDat(), QStringLiteral("广州\r\n北京\r\n乌鲁木齐\r\n")) << "the file waits for the save";
        // Whichever the answer, the typed city stays in the field.
        EXPECT_EQ(pages->CityPage->cbArea->currentText(), QStringLiteral("北京"));
        ASSERT_TRUE(pages->btsureClick());
        // Confirmed, the save writes only the typed city; declined, the old list is written back
        // as it was.
        EXPECT_EQ(cityDat(), ok ? QStringLiteral("北京\r\n") : QStringLiteral("广州\r\n北京\r\n乌鲁木齐\r\n"));
        weather.reset();
    }
}

TEST_F(SettingsPages, QuestionsNobodyCanAnswerCountAsCancel)
{
    writeCityDat(QStringLiteral("广州\r\n北京\r\n"));
    open();
    // No answer is queued, so both questions, from the clear button and from the menu, get a
    // cancel and nothing is cleared.
    pages->CityPage->koraimage1Click();
    CityMenuClick(*weather, QStringLiteral("清空城市列表"), nullptr);
    EXPECT_EQ(pages->CityPage->cbArea->count(), 2);
    EXPECT_EQ(cityDat(), QStringLiteral("广州\r\n北京\r\n"));
}

TEST_F(SettingsPages, AnUnwritableCityListIsReportedAndTheSaveGoesOn)
{
    // A folder in the file's place makes writing city.dat fail.
    QDir(dir.path()).mkdir("city.dat");
    open();
    typeCity(QStringLiteral("北京"));
    answerAll();
    // The failure is reported, but the save still returns true and writes the config.
    EXPECT_TRUE(pages->btsureClick());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages().first().startsWith(QStringLiteral("无法保存城市列表"))) << shownMessages().first().toStdString();
    EXPECT_EQ(AREA, QStringLiteral("北京"));
    EXPECT_TRUE(QFileInfo(dir.filePath("city.dat")).isDir());
    EXPECT_TRUE(configWritten());
}

TEST_F(SettingsPages, HotKeyFieldTakesCombinationsAndKeepsAnUnsavedOneAcrossShowing)
{
    open();
    THotKey *hk = control<THotKey>("hk_main");
    // The field starts from HotKeyMain as ResetAll leaves it.
    EXPECT_EQ(hk->text(), QStringLiteral("Ctrl + Q"));
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; uint16_t code; const char *text; };
    // Modifier bits, from these cases: Ctrl 0x40, Shift 0x20, Alt 0x80. Low bytes: F5 0x74, A
    // 0x41, Space 0x20. A keypad 5 gets 0x65 instead of the digit's 0x35, and its keypad modifier
    // adds no bit.
    const Case cases[] = {
        {Qt::Key_F5, Qt::AltModifier, 0x8074, "Alt + F5"},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0x6041, "Ctrl + Shift + A"},
        {Qt::Key_5, Qt::KeypadModifier | Qt::ControlModifier, 0x4065, "Ctrl + 5"},
        {Qt::Key_Backspace, Qt::NoModifier, 0, "无"},
        {Qt::Key_Space, Qt::ControlModifier, 0x4020, "Ctrl + Space"},
    };
    for (const Case &c : cases) {
        QTest::keyClick(hk, c.key, c.mods);
        EXPECT_EQ(hk->HotKey(), c.code) << c.text;
        EXPECT_EQ(hk->text(), QString::fromUtf8(c.text));
    }
    // A key without a code keeps what the field holds.
    QTest::keyClick(hk, Qt::Key_VolumeUp);
    EXPECT_EQ(hk->HotKey(), 0x4020);
    // A value the field would show if showing refilled it.
    HotKeyMain = 0x4051;
    pages->FormShow();
    EXPECT_EQ(hk->HotKey(), 0x4020) << "showing does not refill the hot-key field";
}

TEST_F(SettingsPages, SpinFieldPutsATypedValueIntoRangeWhenTheFocusLeaves)
{
    open();
    // Focus changes need an active window; without it the focus-out that puts the value into range
    // never arrives.
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    TSpinEdit *edTM = control<TSpinEdit>("edTM");
    QLineEdit *e = edTM->findChild<QLineEdit *>();
    edTM->setFocus();
    e->selectAll();
    QTest::keyClicks(e, "30");
    // While focus stays, TypedValue reads the text as typed, out of range.
    EXPECT_EQ(edTM->TypedValue(), 30);
    control<QCheckBox>("chbTray")->setFocus();
    // Leaving the field clamps 30 up to the minimum of 60.
    EXPECT_EQ(edTM->TypedValue(), 60);
    e->setText(QStringLiteral("x"));
    EXPECT_EQ(edTM->TypedValue(), 60) << "no number reads as the minimum";
}

TEST_F(SettingsPages, MenuClearCommandEmptiesTheListOnlyWhenConfirmed)
{
    open();
    // The same widget serves both rounds; a decline must leave the file, a confirmation empties
    // it.
    for (const bool ok : {false, true}) {
        writeCityDat(QStringLiteral("广州\r\n北京\r\n"));
        // Cleared so that each round counts only its own question.
        ModalAnswered.clear();
        answer(ok);
        // The caption matches even with blanks around it.
        CityMenuClick(*weather, QStringLiteral(" 清空城市列表 "), nullptr);
        ASSERT_EQ(ModalAnswered.size(), 1);
        EXPECT_EQ(ModalAnswered.first().text, QStringLiteral("您确实要清空城市列表?"));
        EXPECT_EQ(cityDat(), ok ? QString() : QStringLiteral("广州\r\n北京\r\n")) << ok;
    }
    // An emptied list is still a file, not a removed one.
    EXPECT_TRUE(QFile::exists(dir.filePath("city.dat")));
    // Saved after the menu emptied the list: the list holds just the saved city.
    pages->FormShow();
    typeCity(QStringLiteral("北京"));
    ASSERT_TRUE(pages->btsureClick());
    EXPECT_EQ(cityDat(), QStringLiteral("北京\r\n"));
}

TEST_F(SettingsPages, MenuCityIsTakenWrittenAndFetchedAtOnce)
{
    open();
    writeCityDat(QStringLiteral("北京\r\n"));
    QStringList shown;
    QObject::connect(weather.get(), &TfmWeather::composed, [&](const QString &t) { shown << t; });
    int cityPageOpened = 0;
    // Stands in for opening the city page and counts how often the menu asks for it.
    const auto showCityPage = [&] { ++cityPageOpened; };

    answerAll();
    // An unknown city is reported, and AREA, the config and the widget's text stay as they were.
    CityMenuClick(*weather, QStringLiteral("火星"), showCityPage);
    EXPECT_EQ(AREA, QStringLiteral("广州"));
    EXPECT_FALSE(configWritten());
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages().first().startsWith(kNotFoundStart));

    // This menu caption opens the city page instead of taking a city.
    CityMenuClick(*weather, QStringLiteral("输入城市名称"), showCityPage);
    EXPECT_EQ(cityPageOpened, 1);

    // A listed city is taken, fetched and written to config.ini at once, without the dialog.
    CityMenuClick(*weather, QStringLiteral("北京"), showCityPage);
    EXPECT_EQ(AREA, QStringLiteral("北京"));
    EXPECT_EQ(AREACODE, QStringLiteral("54511"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("正在加载插件..."));
    // 北京 is already listed, so the file does not change.
    EXPECT_EQ(cityDat(), QStringLiteral("北京\r\n"));
    // Globals reset and reloaded, to show that the config on disk holds the new city.
    ResetAll();
    ExeDir = dir.path() + '/';
    LoadConfig();
    EXPECT_EQ(AREA, QStringLiteral("北京"));
    EXPECT_EQ(AREACODE, QStringLiteral("54511"));
}

TEST_F(SettingsPages, TheContextMenusCityItemsRunTheCityCommands)
{
    writeCityDat(QStringLiteral("北京\r\n广州\r\n"));
    open();
    const auto item = [&](const QString &caption) -> QAction * {
        // The popup rebuilds the city submenu each time, so every lookup rebuilds it and then
        // searches by caption.
        weather->pmWeatherPopup();
        for (QAction *a : weather->nCity->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    };
    ASSERT_TRUE(item(QStringLiteral("北京")));
    item(QStringLiteral("北京"))->trigger();
    EXPECT_EQ(AREA, QStringLiteral("北京"));
    EXPECT_TRUE(configWritten());
    // After the rebuild, the current city's item is checked.
    EXPECT_TRUE(item(QStringLiteral("北京"))->isChecked());

    // Confirms the clear question that the menu item raises.
    answer(true);
    item(QStringLiteral("清空城市列表"))->trigger();
    EXPECT_EQ(cityDat(), QString());
    weather->pmWeatherPopup();
    // Three actions: the two commands and one separator.
    EXPECT_EQ(weather->nCity->actions().size(), 3) << "only the two commands and the separator are left";
}

TEST_F(SettingsPages, ZoomActsAtOnceAndStaysWhenTheDialogIsLeftWithoutSaving)
{
    BFORMSIZE = true;
    open();
    // Shows a frame so the widget takes its natural size, the base for the zoom.
    weather->PresentCurrentFrame();
    const QSize natural = weather->size();
    control<QSlider>("tb_size")->setValue(150);
    EXPECT_EQ(FORMSIZE, 150);
    EXPECT_EQ(control<QCheckBox>("chb_formsize")->text(), QStringLiteral("缩放[150%]:"));
    // 150% gives the natural width and height times 1.5 at once, before any save.
    EXPECT_EQ(weather->size(), natural * 1.5);
    // "取消" saves nothing; showing the dialog again shows what is in effect.
    pages->FormShow();
    EXPECT_EQ(control<QSlider>("tb_size")->value(), 150);
    EXPECT_EQ(weather->size(), natural * 1.5);
    EXPECT_FALSE(configWritten());

    // Unticking resets the zoom to 100, disables the slider and restores the natural size.
    control<QCheckBox>("chb_formsize")->click();
    EXPECT_FALSE(BFORMSIZE);
    EXPECT_EQ(FORMSIZE, 100);
    EXPECT_EQ(control<QSlider>("tb_size")->value(), 100);
    EXPECT_FALSE(control<QSlider>("tb_size")->isEnabled());
    EXPECT_EQ(weather->size(), natural);
}

TEST_F(SettingsPages, OwnTrayIconPicker)
{
    const QString shipped = QStringLiteral(NUBELO_DIST_DIR "/res/default_tem.ico");
    // chosen is the file dialog's answer, path the file it returns, and pictureChanges whether the
    // tray picture must differ.
    struct Case { bool chosen; QString path; bool pictureChanges; };
    const Case cases[] = {
        {false, QString(), false},
        {true, shipped, true},
        {true, QStringLiteral("/vanished/own.ico"), false},   // kept in the setting, not loaded
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SetUp();
        BTRAY = false;
        open();
        weather->ct->hide();
        // cacheKey changes when a new picture is set, so comparing keys shows whether the icon was
        // loaded.
        const qint64 pictureBefore = weather->ct->icon().cacheKey();
        ModalAnswer a;
        // The own-icon box opens the file dialog; this queued answer stands for the user's choice.
        a.kind = ModalKind::OpenFile;
        a.accepted = c.chosen;
        a.fileName = c.path;
        ModalAnswers.append(a);
        control<QCheckBox>("chbOwnerTray")->click();
        ASSERT_EQ(ModalAnswered.size(), 1);
        EXPECT_EQ(ModalAnswered.first().caption, QStringLiteral("请选择您喜欢的托盘图标:)"));
        // A cancelled dialog leaves the box unticked.
        EXPECT_EQ(control<QCheckBox>("chbOwnerTray")->isChecked(), c.chosen);
        EXPECT_EQ(TRAYICOPATH, c.path);
        EXPECT_EQ(weather->ct->icon().cacheKey() != pictureBefore, c.pictureChanges);
        // Shown even though BTRAY is false, as its message says.
        EXPECT_EQ(weather->ct->isVisible(), c.chosen) << "a chosen icon is shown, even with the tray icon off";
        weather.reset();
    }
    // Unticking empties the path at once.
    control<QCheckBox>("chbOwnerTray")->click();
    EXPECT_TRUE(TRAYICOPATH.isEmpty());
}

TEST_F(SettingsPages, ProxyBoxEnablesItsFieldsAndHintBoxActsAtOnce)
{
    // Proxy starts off, so its four fields start disabled.
    open();
    control<QCheckBox>("chbProxy")->click();
    for (const char *name : {"edIP", "edPort", "edUsername", "edPwd"})
        EXPECT_TRUE(control<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_FALSE(BPROXY) << "the proxy itself waits for the save";
    // The hint box takes effect at once, without a save.
    control<QCheckBox>("chbShowHint")->click();
    EXPECT_FALSE(BSHOWHINT);
}

TEST_F(SettingsPages, AnUnwritableConfigIsReportedAndTheSettingsStayInEffect)
{
    QDir(dir.path()).mkdir("config.ini");   // a folder in its place: no file can be written there
    open();
    QSignalSpy saved(pages.get(), &TSettingsPages::saved);
    // 240 minutes, well above the one-hour minimum.
    control<TSpinEdit>("edTM")->setValue(240);
    answerAll();
    // false keeps the dialog open after the reported failure.
    EXPECT_FALSE(pages->btsureClick());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages().first().startsWith(QStringLiteral("无法保存设置文件"))) << shownMessages().first().toStdString();
    EXPECT_EQ(saved.count(), 0) << "the dialog stays open";
    // The settings are applied before the write fails: REFRESHTM holds 240 and tmRF is set to 240
    // × 60000 = 14400000 ms.
    EXPECT_EQ(REFRESHTM, 240);
    EXPECT_EQ(weather->tmRF.interval(), 240 * 60000);
}

TEST_F(SettingsPages, TypingSuggestsStationsWhetherKeyedOrCommittedByAnInputMethod)
{
    // Names in city.dat, to show that the suggestions come from code.ini, not from the recent
    // cities.
    writeCityDat(QStringLiteral("乌鲁木齐\r\nOslo\r\n"));
    open();
    QLineEdit *edit = pages->CityPage->cbArea->lineEdit();
    const auto listed = [&] {
        QStringList l;
        for (int i = 0; i < pages->CityPage->listbox_city->count(); ++i)
            l << pages->CityPage->listbox_city->item(i)->text();
        return l;
    };
    edit->clear();
    // Pre-edit text never enters the field; only the commit string does.
    QInputMethodEvent preedit(QStringLiteral("wulu"), {});
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("乌鲁"));
    QApplication::sendEvent(edit, &commit);
    EXPECT_EQ(edit->text(), QStringLiteral("乌鲁"));
    // Prefix matches in station order; 乌兰 shares only the first character and is left out.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("乌鲁木齐"), QStringLiteral("乌鲁木齐牧试站")}));

    // Typed in capitals: suggestions match Oslo without regard to case, and the field does not
    // complete the name from the list.
    typeCity(QStringLiteral("OS"));
    EXPECT_EQ(edit->text(), QStringLiteral("OS")) << "the recent cities complete nothing";
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Oslo")});
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // All seven code.ini stations are listed once the field is empty.
    EXPECT_EQ(listed().size(), 7) << "an empty field lists every name";
}

TEST_F(SettingsPages, ChoosingASuggestionShowsItsCode)
{
    open();
    typeCity(QStringLiteral("乌鲁"));
    QListWidget *list = pages->CityPage->listbox_city;
    // The second suggestion, 乌鲁木齐牧试站.
    const QRect r = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(pages->CityPage->cbArea->currentText(), QStringLiteral("乌鲁木齐牧试站"));
    EXPECT_EQ(pages->CityPage->lb_code->text(), QStringLiteral("地区码：[51468]"));
    // AREACODE keeps its starting value: choosing a suggestion only changes the field and the
    // label.
    EXPECT_EQ(AREACODE, QStringLiteral("59287")) << "only the save stores the city";
}

TEST_F(SettingsPages, CodeButtonMovesWhileHeldAndShowsTheCodeOrTheMessage)
{
    open();
    TkoraimageBt *b = pages->CityPage->img_code;
    // While held, the button sits one pixel right and one down of its place, 201,49.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b->pos(), QPoint(202, 50));
    typeCity(QStringLiteral("北京"));
    // Releasing moves it back and looks up the code of what the field holds at that moment.
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b->pos(), QPoint(201, 49));
    EXPECT_EQ(pages->CityPage->lb_code->text(), QStringLiteral("地区码：[54511]"));

    answerAll();
    typeCity(QStringLiteral("  "));
    // Blank and unknown names raise messages instead of a code, and the label keeps the last code
    // found.
    pages->CityPage->sb_findcodeClick();
    typeCity(QStringLiteral("北京市"));
    pages->CityPage->sb_findcodeClick();
    ASSERT_EQ(shownMessages().size(), 2);
    EXPECT_EQ(shownMessages()[0], kEmptyName);
    EXPECT_TRUE(shownMessages()[1].startsWith(kNotFoundStart));
    // The message boxes carry the product name and MakerWebAddress in their caption.
    EXPECT_EQ(ModalAnswered[0].caption, QStringLiteral("Nubelo By ") + QString::fromUtf16(MakerWebAddress));
    EXPECT_EQ(pages->CityPage->lb_code->text(), QStringLiteral("地区码：[54511]"));
}

TEST_F(SettingsPages, EnterInTheCityAndProxyFieldsSaves)
{
    // Return in any of these fields saves the dialog.
    for (const char *field : {"cbArea", "edIP", "edPort", "edUsername", "edPwd"}) {
        SCOPED_TRACE(field);
        SetUp();
        // Proxy on, so the proxy fields are enabled and can take the key.
        BPROXY = true;
        open();
        QSignalSpy saved(pages.get(), &TSettingsPages::saved);
        QWidget *w = pages->Control(field);
        if (auto *cb = qobject_cast<QComboBox *>(w))
            w = cb->lineEdit();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(saved.count(), 1);
        EXPECT_TRUE(configWritten());
        weather.reset();
    }
}

}
