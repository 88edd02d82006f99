// The widget picture as the desktop gets it: skin loading with its pictures, label
// texts, and the composed frame checked pixel by pixel.
#include "compose_support.h"

#include "platform/system_colors.h"
#include "widget/picture.h"
#include "widget/present.h"
#include "widget/widget_layout.h"
#include "widget/widget_scene.h"

#include <QPainter>

#include <climits>

using namespace compose_test;

namespace {

const QColor kBgColor(0, 0, 255);
const QColor kIconColor(0, 200, 0);

// A program folder with skins/t/ holding a 100 x 80 blue background and an icon set
// whose weather.ini is empty, so every slot gets 25.png: 20 x 20 large, 16 x 16 small.
class Compose : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        pub_var::SKINNAME = QStringLiteral("t");
        pub_var::BANTIALIAS = false;  // crisp glyphs: pixels are the text colour or empty
        WriteSolidPng(skinDir() + QStringLiteral("bg.png"), {100, 80}, kBgColor);
        WriteFallbackIconSet({20, 20}, {16, 16}, kIconColor);
    }
    QString skinDir() const { return pub_var::ExeDir + QStringLiteral("skins/t/"); }

    // Loads the skin (base lines + extra), puts an empty forecast on it and leaves
    // every caption empty but those given, so each test sees only its own text.
    void load(const QStringList &extra, const QList<std::pair<Label::Id, QString>> &captions = {})
    {
        // Icons out of the way of the background unless a test moves them (the first
        // occurrence of a key wins, so the extra lines come first).
        QStringList lines{QStringLiteral("W0_LEFT=150"), QStringLiteral("W0_TOP=0")};
        for (int k = 1; k <= 5; ++k)
            lines << QStringLiteral("W%1_LEFT=%2").arg(k).arg(130 + 20 * k) << QStringLiteral("W%1_TOP=60").arg(k);
        WriteBytes(skinDir() + QStringLiteral("skin.ini"), SkinIni(extra + lines));
        ASSERT_TRUE(scene.LoadSkin());
        scene.ShowWeatherTexts(10);
        for (LayoutLabel &lb : scene.Labels)
            lb.Caption.clear();
        for (const auto &[id, text] : captions)
            scene.Labels[id].Caption = text;
    }
    const QImage &compose(const QString &status = QString())
    {
        scene.ComposeWidget(status);
        return scene.CurrentFrame;
    }

    WidgetScene scene;
};

bool isBg(QRgb p) { return QColor::fromRgba(p) == kBgColor; }
bool isIcon(QRgb p) { return QColor::fromRgba(p) == kIconColor; }
bool isRed(QRgb p) { return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0 && qAlpha(p) == 255; }

TEST_F(Compose, BackgroundIconsAndCanvasLandWhereTheSkinSays)
{
    load({QStringLiteral("BG_LEFT=10"), QStringLiteral("BG_TOP=10")});
    const QImage &f = compose();
    // max(10 + 100, 150 + 20, 230 + 16) x max(10 + 80, 0 + 20, 60 + 16)
    EXPECT_EQ(f.size(), QSize(246, 90));
    EXPECT_EQ(f.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(BoundsWhere(f, isBg), QRect(10, 10, 100, 80));
    EXPECT_EQ(qAlpha(f.pixel(5, 5)), 0);
    EXPECT_TRUE(isIcon(f.pixel(150, 0)));
    EXPECT_TRUE(isIcon(f.pixel(169, 19)));
    EXPECT_TRUE(isIcon(f.pixel(245, 75)));
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(scene.imgBounds[k], QRect(130 + 20 * k, 60, 16, 16)) << k;
    EXPECT_EQ(scene.imgBounds[0], QRect(150, 0, 20, 20));
}

TEST_F(Compose, NOBgLeavesTheBackgroundOutButItStillSizesTheCanvas)
{
    WriteSolidPng(skinDir() + QStringLiteral("bg.png"), {300, 200}, kBgColor);
    load({QStringLiteral("NOBg=1")});
    const QImage &f = compose();
    EXPECT_EQ(f.size(), QSize(310, 210));
    int bgPixels = -1;
    BoundsWhere(f, isBg, &bgPixels);
    EXPECT_EQ(bgPixels, 0);
    EXPECT_EQ(qAlpha(f.pixel(100, 100)), 0);  // fully transparent: clicks pass through
    EXPECT_TRUE(isIcon(f.pixel(150, 0)));
}

TEST_F(Compose, ShowWeather3HidesIcon2AndItsTextsButKeepsItsPlaceAndSize)
{
    load({QStringLiteral("SHOW_WEATHER3=0"), QStringLiteral("W2_LEFT=400"), QStringLiteral("W2_TOP=0"),
          QStringLiteral("LBCPT2_LEFT=20"), QStringLiteral("LBCPT2_TOP=20"), QStringLiteral("LBCPT2_COLOR=clRed"),
          QStringLiteral("LBWD2_LEFT=20"), QStringLiteral("LBWD2_TOP=50"), QStringLiteral("LBWD2_COLOR=clRed"),
          QStringLiteral("LBCPT3_LEFT=60"), QStringLiteral("LBCPT3_TOP=20"), QStringLiteral("LBCPT3_COLOR=clRed")},
         {{Label::lbcpt2, QStringLiteral("HH")}, {Label::lbwd2, QStringLiteral("HH")}, {Label::lbcpt3, QStringLiteral("HH")}});
    const QImage &f = compose();
    EXPECT_EQ(f.width(), 416);  // icon 2 still counts
    EXPECT_EQ(scene.imgBounds[2], QRect(400, 0, 16, 16));
    EXPECT_EQ(qAlpha(f.pixel(405, 5)), 0);
    EXPECT_TRUE(isIcon(f.pixel(190, 65)));  // icon 3 drawn
    const QRect red = BoundsWhere(f, isRed);
    EXPECT_GE(red.left(), 60);              // only lbcpt3's text
    EXPECT_LT(red.bottom(), 50);
}

// Where a text, its shadow and an icon over it land, and what the alphas do.
TEST_F(Compose, TextShadowAndAlphas)
{
    struct Case {
        int alphaText, alphaShadow;
        bool shadow;
        int textAlpha;    // expected alpha of text pixels, 0 = no text visible
        int shadowAlpha;  // expected alpha of shadow-only pixels, 0 = none
    } cases[] = {
        {255, 50, true, 255, 50},
        {128, 50, true, 128, 50},
        {256, 50, true, 0, 50},    // only the low byte counts: 256 is invisible
        {255, 50, false, 255, 0},
        {255, 306, true, 255, 50},  // 306 & 0xFF
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.alphaText << " " << c.alphaShadow << " " << c.shadow);
        load({QStringLiteral("NOBg=1"), QStringLiteral("LBCITY_LEFT=20"), QStringLiteral("LBCITY_TOP=30"),
              QStringLiteral("LBCITY_COLOR=clRed"), QStringLiteral("LBCITY_NAME=DejaVu Sans"), QStringLiteral("LBCITY_SIZE=15")},
             {{Label::lbcity, QStringLiteral("HIH")}});
        pub_var::ALPHA_TEXT = c.alphaText;
        pub_var::ALPHA_SHADOW = c.alphaShadow;
        pub_var::BSHADOW = c.shadow;
        const QImage f = compose().convertToFormat(QImage::Format_ARGB32);
        auto isText = [](QRgb p) { return qAlpha(p) > 0 && qRed(p) == 255; };
        auto isShadow = [](QRgb p) { return qAlpha(p) > 0 && qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; };
        int textCount = 0, shadowCount = 0;
        const QRect text = BoundsWhere(f, isText, &textCount);
        const QRect shadow = BoundsWhere(f, isShadow, &shadowCount);
        if (c.textAlpha) {
            ASSERT_GT(textCount, 20);
            EXPECT_GE(text.left(), 20);
            EXPECT_LE(text.left(), 24);
            EXPECT_GE(text.top(), 30);
            EXPECT_LE(text.top(), 36);
            // The top row of the glyphs has no shadow beneath it: plain text alpha.
            for (int x = text.left(); x <= text.right(); ++x) {
                if (isText(f.pixel(x, text.top()))) {
                    EXPECT_EQ(qAlpha(f.pixel(x, text.top())), c.textAlpha) << x;
                }
            }
        } else {
            EXPECT_EQ(textCount, 0);
        }
        if (c.shadowAlpha) {
            ASSERT_GT(shadowCount, 20);
            // Black where no text covers it, at exactly the shadow's alpha.
            BoundsWhere(f, [&](QRgb p) { return isShadow(p) && qAlpha(p) != c.shadowAlpha; }, &shadowCount);
            EXPECT_EQ(shadowCount, 0);
            // The same glyphs one pixel right and down.
            if (c.textAlpha)
                EXPECT_EQ(shadow.bottomRight(), text.bottomRight() + QPoint(1, 1));
            else
                EXPECT_TRUE(QRect(21, 31, 5, 7).contains(shadow.topLeft()));
        } else {
            EXPECT_EQ(shadowCount, 0);
        }
    }
}

TEST_F(Compose, IconsCoverTextsAndTextBeyondTheCanvasIsCut)
{
    load({QStringLiteral("NOBg=1"), QStringLiteral("W0_LEFT=0"), QStringLiteral("W0_TOP=0"),
          QStringLiteral("LBW_LEFT=0"), QStringLiteral("LBW_TOP=0"), QStringLiteral("LBW_SIZE=20"),
          QStringLiteral("LBW_COLOR=clRed"), QStringLiteral("LBW_NAME=DejaVu Sans"),
          QStringLiteral("LBF_LEFT=240"), QStringLiteral("LBF_TOP=70"), QStringLiteral("LBF_COLOR=clRed")},
         {{Label::LBW, QStringLiteral("██████")}, {Label::LBF, QStringLiteral("很长很长很长的文字")}});
    const QImage &f = compose();
    EXPECT_EQ(f.size(), QSize(246, 90));  // the texts count for nothing
    EXPECT_EQ(BoundsWhere(f, isIcon).topLeft(), QPoint(0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_TRUE(isIcon(f.pixel(x, y))) << x << "," << y;
    EXPECT_GT(BoundsWhere(f, isRed).right(), 20);  // LBW shows beside the icon
}

// A size of 0 or less makes no font: the text and its shadow are left out. Sizes
// above the cap are drawn at the cap.
TEST_F(Compose, FontSizeOfZeroOrLessDrawsNothingAndOnlyHugeSizesAreCapped)
{
    auto frameAt = [&](int size) {
        load({QStringLiteral("NOBg=1"), QStringLiteral("LBCITY_LEFT=5"), QStringLiteral("LBCITY_TOP=5"),
              QStringLiteral("LBCITY_COLOR=clRed"), QStringLiteral("LBCITY_NAME=DejaVu Sans"),
              QStringLiteral("LBCITY_SIZE=%1").arg(size)},
             {{Label::lbcity, QStringLiteral("HH")}});
        pub_var::BANTIALIAS = true;   // even one faint pixel of a speck counts
        pub_var::BSHADOW = true;
        pub_var::ALPHA_SHADOW = 255;
        return compose().convertToFormat(QImage::Format_ARGB32);
    };
    auto inkOf = [](const QImage &f, int *count) {
        return BoundsWhere(f, [](QRgb p) { return qAlpha(p) > 0 && !isIcon(p); }, count);
    };
    struct Case { int size; int minInk; int maxHeight; } cases[] = {
        {0, 0, 0}, {-1, 0, 0}, {-15, 0, 0}, {INT_MIN, 0, 0},
        {1, 0, 3},          // tiny but a font: at most a speck
        {9, 20, 14},
        {kMaxFontPoints, 500, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        int count = -1;
        const QRect ink = inkOf(frameAt(c.size), &count);
        if (c.maxHeight == 0) {
            EXPECT_EQ(count, 0);
            continue;
        }
        EXPECT_GE(count, c.minInk);
        EXPECT_LE(ink.height(), c.maxHeight);
    }
    const QImage atCap = frameAt(kMaxFontPoints);
    for (int size : {kMaxFontPoints + 1, 5000, INT_MAX})
        EXPECT_EQ(frameAt(size), atCap) << size;
}

TEST_F(Compose, StatusTextTakesTheCityPlaceForOneComposition)
{
    load({QStringLiteral("NOBg=1"), QStringLiteral("LBCITY_LEFT=5"), QStringLiteral("LBCITY_TOP=5"),
          QStringLiteral("LBCITY_COLOR=clRed"), QStringLiteral("LBCITY_NAME=DejaVu Sans")},
         {{Label::lbcity, QStringLiteral("I")}});
    const int captionWidth = BoundsWhere(compose(), isRed).width();
    const int statusWidth = BoundsWhere(compose(QStringLiteral("正在加载插件...")), isRed).width();
    const int blankWidth = BoundsWhere(compose(QStringLiteral("   ")), isRed).width();
    EXPECT_GT(statusWidth, 4 * captionWidth);
    EXPECT_EQ(blankWidth, captionWidth);
    EXPECT_EQ(scene.Labels[Label::lbcity].Caption, QStringLiteral("I"));
}

TEST_F(Compose, LabelColoursByNameNumberAndSystemColour)
{
    struct Case {
        const char *text;
        QColor drawn;
    } cases[] = {
        {"clRed", QColor(255, 0, 0)},
        {"255", QColor(255, 0, 0)},
        {"$FF0000", QColor(0, 0, 255)},
        {"clwindowtext", ResolveColor(clWindowText)},
        {"garbage", ResolveColor(clWindowText)},  // the key's default
    };
    for (const Case &c : cases) {
        load({QStringLiteral("NOBg=1"), QStringLiteral("BSHADOW=0"), QStringLiteral("LBCITY_LEFT=5"),
              QStringLiteral("LBCITY_TOP=5"), QStringLiteral("LBCITY_NAME=DejaVu Sans"),
              QStringLiteral("LBCITY_COLOR=") + QLatin1String(c.text)},
             {{Label::lbcity, QStringLiteral("HHH")}});
        pub_var::BSHADOW = false;
        const QImage &f = compose();
        int n = 0;
        BoundsWhere(f, [&](QRgb p) { return qAlpha(p) == 255 && QColor::fromRgb(p).rgb() == c.drawn.rgb(); }, &n);
        EXPECT_GT(n, 20) << c.text;
    }
}

TEST_F(Compose, FontStyleBitsAndSubstitutedFamilies)
{
    struct Case {
        int tag;
        bool bold, italic, underline, strike;
    } cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {3, true, true, false, false},
                 {4, false, false, true, false}, {8, false, false, false, true}, {15, true, true, true, true}};
    for (const Case &c : cases) {
        const QFont f = LabelDrawingFont({QStringLiteral("Verdana"), 15, clBlack}, c.tag, true).value();
        EXPECT_EQ(f.bold(), c.bold) << c.tag;
        EXPECT_EQ(f.italic(), c.italic) << c.tag;
        EXPECT_EQ(f.underline(), c.underline) << c.tag;
        EXPECT_EQ(f.strikeOut(), c.strike) << c.tag;
        EXPECT_EQ(f.pixelSize(), 20);
    }
    EXPECT_EQ(QFontInfo(LabelDrawingFont({QStringLiteral("宋体"), 9, clBlack}, 0, true).value()).family(), QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(QFontInfo(LabelDrawingFont({QStringLiteral("Verdana"), 9, clBlack}, 0, true).value()).family(), QStringLiteral("DejaVu Sans"));

    // LBWD0_STYLE=3 draws lbwd0 bold italic: wider and slanted compared with style 0.
    auto inkOf = [&](int style) {
        load({QStringLiteral("NOBg=1"), QStringLiteral("LBWD0_LEFT=5"), QStringLiteral("LBWD0_TOP=5"),
              QStringLiteral("LBWD0_COLOR=clRed"), QStringLiteral("LBWD0_STYLE=%1").arg(style)},
             {{Label::lbwd0, QStringLiteral("18~26℃")}});
        EXPECT_EQ(scene.Labels[Label::lbwd0].Tag, style);
        int n = 0;
        BoundsWhere(compose(), isRed, &n);
        return n;
    };
    EXPECT_GT(inkOf(3), inkOf(0) * 6 / 5);
}

TEST_F(Compose, AFamilyThatIsNotInstalledStillDrawsItsText)
{
    load({QStringLiteral("NOBg=1"), QStringLiteral("LBCITY_LEFT=5"), QStringLiteral("LBCITY_TOP=5"),
          QStringLiteral("LBCITY_COLOR=clRed"), QStringLiteral("LBCITY_NAME=没有这种字体 No Such Family")},
         {{Label::lbcity, QStringLiteral("广州 Guangzhou")}});
    int n = 0;
    BoundsWhere(compose(), isRed, &n);
    EXPECT_GT(n, 50);
}

TEST_F(Compose, AntiAliasingFollowsTheSetting)
{
    auto partialPixels = [&](bool aa) {
        load({QStringLiteral("NOBg=1"), QStringLiteral("LBCITY_LEFT=5"), QStringLiteral("LBCITY_TOP=5"),
              QStringLiteral("LBCITY_COLOR=clRed"), QStringLiteral("LBCITY_SIZE=14")},
             {{Label::lbcity, QStringLiteral("天气预报 Weather")}});
        pub_var::BSHADOW = false;
        pub_var::BANTIALIAS = aa;
        int n = 0;
        BoundsWhere(compose(), [](QRgb p) { return qAlpha(p) > 0 && qAlpha(p) < 255; }, &n);
        return n;
    };
    EXPECT_EQ(partialPixels(false), 0);
    EXPECT_GT(partialPixels(true), 20);
}

}
