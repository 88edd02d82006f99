// How values cross between the settings dialog's controls and the settings: the
// single conversions, and what showing a setting does to the setting itself.
#include "app/pub_var.h"
#include "settings/city_texts.h"
#include "settings/dialog_bindings.h"

#include <gtest/gtest.h>

namespace {

// Finds the binding for a control by name. A missing row records a failure and returns a
// placeholder bound to REFRESHTM, so the test goes on instead of using a dangling reference.
const Binding &row(const char *control)
{
    for (const Binding &b : DialogBindings())
        if (qstrcmp(b.control, control) == 0)
            return b;
    ADD_FAILURE() << "no row for " << control;
    static const Binding none{"", &pub_var::REFRESHTM, Conversion::Number, 0, 0};
    return none;
}

TEST(DialogConversions, NumbersTakenBySaveAndShow)
{
    // RefreshMinutesTaken raises any value below 60 to 60. ZoomShown clamps to the slider's range,
    // 25 to 300. DelayTaken keeps 0 to 899 and turns anything else into 0.
    struct Case { int (*conv)(int); int in, out; const char *what; };
    const Case cases[] = {
        {RefreshMinutesTaken, 30, 60, "interval below an hour"},
        {RefreshMinutesTaken, 0, 60, "interval zero"},
        {RefreshMinutesTaken, -5, 60, "interval negative"},
        {RefreshMinutesTaken, 60, 60, "interval at the floor"},
        {RefreshMinutesTaken, 61, 61, "interval above the floor"},
        {ZoomShown, 400, 300, "zoom above the slider"},
        {ZoomShown, 24, 25, "zoom below the slider"},
        {ZoomShown, -1, 25, "zoom negative"},
        {ZoomShown, 25, 25, "zoom at the bottom"},
        {ZoomShown, 300, 300, "zoom at the top"},
        {ZoomShown, 150, 150, "zoom inside"},
        {DelayTaken, 950, 0, "delay in the spin field's range but too long"},
        {DelayTaken, 900, 0, "delay just past the last taken value"},
        {DelayTaken, 899, 899, "delay at the last taken value"},
        {DelayTaken, 0, 0, "no delay"},
        {DelayTaken, -1, 0, "delay negative"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.conv(c.in), c.out) << c.what;
}

TEST(DialogConversions, PortTextNotAnIntegerIsTakenAs80)
{
    struct Case { const char *text; int port; };
    // The whole text must parse as a 32-bit integer, or else 80 is taken.
    const Case cases[] = {
        {"abc", 80}, {"", 80}, {"12a", 80}, {"8.5", 80},
        {"99999999999", 80},   // no 32-bit integer
        {"8080", 8080},
        {"0", 0},              // an integer is stored as typed, without a range check
        {"-1", -1},
        {"70000", 70000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PortTaken(QString::fromLatin1(c.text)), c.port) << c.text;
}

TEST(DialogConversions, MainTrayIconIsOnlySwitchedOffWhileTheWidgetCanBeReached)
{
    // The icon is hidden only when it is unwanted, clicks do not pass through the widget, and the
    // widget is shown.
    struct Case { bool wanted, mouseThrough, widgetShown, shown; };
    const Case cases[] = {
        {false, false, true, false},   // the only way to hide it
        {false, false, false, true},   // widget hidden: the icon is the way back
        {false, true, true, true},     // clicks pass through the widget
        {false, true, false, true},
        {true, false, true, true},
        {true, false, false, true},
        {true, true, true, true},
        {true, true, false, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MainTrayIconShown(c.wanted, c.mouseThrough, c.widgetShown), c.shown)
            << c.wanted << c.mouseThrough << c.widgetShown;
}

TEST(DialogBindings, ShowingASettingCorrectsOnlyWhatTheDialogCorrects)
{
    // The settings are global and shared by every test, so each test starts from the defaults.
    pub_var::ResetAll();
    pub_var::REFRESHTM = 30;
    pub_var::FORMSIZE = 400;
    pub_var::DelayRefreshTime = 950;
    pub_var::PROXYPORT = 8080;
    pub_var::AREACODE = QStringLiteral("51463");

    // Showing the interval and the zoom writes the corrected value back into the setting. Showing
    // the delay shows 0 but leaves the stored 950 alone.
    EXPECT_EQ(ShowSetting(row("edTM")).toInt(), 60);
    EXPECT_EQ(pub_var::REFRESHTM, 60) << "the interval is raised in the setting too";
    EXPECT_EQ(ShowSetting(row("tb_size")).toInt(), 300);
    EXPECT_EQ(pub_var::FORMSIZE, 300) << "the zoom keeps the forced value";
    EXPECT_EQ(ShowSetting(row("spedt_delayrefresh")).toInt(), 0);
    EXPECT_EQ(pub_var::DelayRefreshTime, 950) << "showing the delay leaves the setting";
    EXPECT_EQ(ShowSetting(row("edPort")).toString(), QStringLiteral("8080"));
    EXPECT_EQ(ShowSetting(row("lb_code")).toString(), QStringLiteral("地区码：[51463]"));
}

TEST(DialogBindings, OwnTrayIconBoxIsTickedWhenThePathIsNotBlank)
{
    struct Case { const char *path; bool ticked; };
    const Case cases[] = {{"", false}, {"   ", false}, {"/home/u/a.ico", true}, {" /gone.ico ", true}};
    // Only a path that is blank or whitespace leaves the box unticked; the file itself need not
    // exist.
    for (const Case &c : cases) {
        pub_var::TRAYICOPATH = QString::fromUtf8(c.path);
        EXPECT_EQ(ShowSetting(row("chbOwnerTray")).toBool(), c.ticked) << c.path;
    }
}

TEST(DialogBindings, SaveTakesTheHotKeyAndTheTypedValues)
{
    pub_var::ResetAll();
    // The key code and the modifier bits are stored as given: 0x8000|0x2000|0x70 is 0xA070.
    TakeSetting(row("hk_main"), 0x8000 | 0x2000 | 0x70);   // Alt+Shift+F1
    EXPECT_EQ(pub_var::HotKeyMain, 0xA070);
    TakeSetting(row("edTM"), 30);
    EXPECT_EQ(pub_var::REFRESHTM, 60);
    TakeSetting(row("edPort"), QStringLiteral("abc"));
    EXPECT_EQ(pub_var::PROXYPORT, 80);
    TakeSetting(row("edPwd"), QStringLiteral(" p w "));
    EXPECT_EQ(pub_var::PROXYPWD, QStringLiteral(" p w ")) << "proxy texts are taken untrimmed";
}

TEST(CityTexts, NotFoundMessageEndsAfterItsThirdLineWithoutAddresses)
{
    // The three fixed lines are separated by '\r'. Each address line is added, after its own '\r',
    // only when its text is not empty.
    const QString head = QStringLiteral("未找到此城市的区位码.\r请确认您输入的是县级以上的地区。\r或者联系作者取得 ：");
    struct Case { const char *web, *mail; QString expected; };
    const Case cases[] = {
        {"", "", head},
        {"https://a.example", "", head + QStringLiteral("\r主页: https://a.example")},
        {"", "m@a.example", head + QStringLiteral("\rEMail: m@a.example")},
        {"https://a.example", "m@a.example",
         head + QStringLiteral("\r主页: https://a.example\rEMail: m@a.example")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CityNotFoundMessage(QString::fromLatin1(c.web), QString::fromLatin1(c.mail)), c.expected)
            << c.web << " " << c.mail;
}

}
