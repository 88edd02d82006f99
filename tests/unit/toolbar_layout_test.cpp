// The settings dialog's toolbar layout file: where it lives, its defaults, and a file
// that gives only some keys or gives them badly.
#include "platform/ini_file.h"
#include "settings/toolbar_layout.h"
#include "support/test_files.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes content to layout.ini in GBK and reads it back with ReadToolbarLayout. A null QString
// writes nothing, so the file is absent; an empty one writes a zero-byte file.
ToolbarLayout readLayout(const QTemporaryDir &dir, const QString &content)
{
    const QString path = dir.filePath(QStringLiteral("layout.ini"));
    if (!content.isNull())
        test_files::WriteBytes(path, QStringEncoder("GBK").encode(content));
    return ReadToolbarLayout(IniFile(path));
}

// The expected position and the two image names (cool and hot) of one toolbar button.
struct ButtonExpect {
    QPoint pos;
    const char16_t *cool, *hot;
};

// Indexed in ToolbarButton order, the same order the cases' button numbers use: cityset, syscfg,
// netset, about. All four sit on row 0.
const ButtonExpect kDefaults[ToolbarButton::Count] = {
    {{5, 0}, u"cityset_cool.png", u"cityset_hot.png"},
    {{53, 0}, u"syscfg_cool.png", u"syscfg_hot.png"},
    {{100, 0}, u"netset_cool.png", u"netset_hot.png"},
    {{195, 0}, u"about_cool.png", u"about_hot.png"},
};

// SCOPED_TRACE tags any failure with the button index, since every button goes through the same
// checks.
void expectButton(const ToolbarLayout &layout, int b, const ButtonExpect &e)
{
    SCOPED_TRACE(b);
    EXPECT_EQ(layout.Buttons[b].Pos, e.pos);
    EXPECT_EQ(layout.Buttons[b].Cool, QString::fromUtf16(e.cool));
    EXPECT_EQ(layout.Buttons[b].Hot, QString::fromUtf16(e.hot));
}

// The layout file is skins/<name>/<name>.ini under the exe folder, which these examples pass with
// a trailing '/'. Non-ASCII skin names are kept as they are.
TEST(ToolbarLayout, LivesInTheSkinFolderUnderTheSkinsOwnName)
{
    EXPECT_EQ(ToolbarLayoutPath(QStringLiteral("/opt/nubelo/"), QStringLiteral("dark")),
              QStringLiteral("/opt/nubelo/skins/dark/dark.ini"));
    EXPECT_EQ(ToolbarLayoutPath(QStringLiteral("/a/"), QStringLiteral("蓝天")), QStringLiteral("/a/skins/蓝天/蓝天.ini"));
}

// The three contents are a null QString (no file), an empty file and keys under [TOOLBAR]. All
// give the defaults, so only [SKIN] is read and toolbarbmp there does not replace toolbar.bmp.
TEST(ToolbarLayout, AMissingFileAnEmptyFileAndAnotherSectionAllGiveTheDefaults)
{
    const QString contents[] = {QString(), QStringLiteral(""),
                                QStringLiteral("[TOOLBAR]\r\nimg_cityset_left=77\r\ntoolbarbmp=x.bmp\r\n")};
    for (const QString &content : contents) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir dir;
        const ToolbarLayout layout = readLayout(dir, content);
        for (int b = 0; b < ToolbarButton::Count; ++b)
            expectButton(layout, b, kDefaults[b]);
        EXPECT_EQ(layout.Background, QStringLiteral("toolbar.bmp"));
    }
}

// Each case is one key under [SKIN], and only the named button or the background may change. Key
// names match regardless of case (IMG_CITYSET_TOP), and "$20" reads as 32.
TEST(ToolbarLayout, EachKeyTakesItsOwnValueAndLeavesTheOthersAtTheirDefaults)
{
    struct Case {
        const char16_t *line;
        int button;  // -1: the background
        ButtonExpect expect;
        const char16_t *background;
    };
    // "aboutbmp_hot=" yields an empty hot image rather than the default. A position that does not
    // parse, including one beyond int range, keeps its default.
    const Case cases[] = {
        {u"img_cityset_left=12", 0, {{12, 0}, u"cityset_cool.png", u"cityset_hot.png"}, nullptr},
        {u"IMG_CITYSET_TOP=-3", 0, {{5, -3}, u"cityset_cool.png", u"cityset_hot.png"}, nullptr},
        {u"img_syscfg_left=$20", 1, {{32, 0}, u"syscfg_cool.png", u"syscfg_hot.png"}, nullptr},
        {u"syscfgbmp_hot=齿轮.png", 1, {{53, 0}, u"syscfg_cool.png", u"齿轮.png"}, nullptr},
        {u"netsetbmp_cool=net_grey.png", 2, {{100, 0}, u"net_grey.png", u"netset_hot.png"}, nullptr},
        {u"img_about_top=4", 3, {{195, 4}, u"about_cool.png", u"about_hot.png"}, nullptr},
        {u"aboutbmp_hot=", 3, {{195, 0}, u"about_cool.png", u""}, nullptr},
        // A place that is not a number keeps its default.
        {u"img_netset_left=left", 2, {{100, 0}, u"netset_cool.png", u"netset_hot.png"}, nullptr},
        {u"img_about_left=99999999999", 3, {{195, 0}, u"about_cool.png", u"about_hot.png"}, nullptr},
        {u"toolbarbmp=strip.png", -1, {}, u"strip.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        QTemporaryDir dir;
        // The case line is wrapped in a [SKIN] header and CR LF line ends.
        const ToolbarLayout layout = readLayout(dir, QStringLiteral("[SKIN]\r\n") + QString::fromUtf16(c.line) + QStringLiteral("\r\n"));
        for (int b = 0; b < ToolbarButton::Count; ++b)
            expectButton(layout, b, b == c.button ? c.expect : kDefaults[b]);
        EXPECT_EQ(layout.Background, QString::fromUtf16(c.background ? c.background : u"toolbar.bmp"));
    }
}

}
