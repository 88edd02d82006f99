// The detail pop-up's picture: the hint picture kept or stretched around the text,
// the text block's limits, and smoothing on and off. No window involved.
#include "compose_support.h"
#include "popup/hint_compose.h"

#include <QPainter>

namespace {

using compose_test::BoundsWhere;

const QRgb kTop = qRgb(255, 0, 0), kMiddle = qRgb(0, 255, 0), kBottom = qRgb(0, 0, 255);

// An opaque picture in three bands: rows above the text area red, the text area
// green, the rows below blue.
QImage bandedPicture(QSize size, int textTop, int textHeight)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.fillRect(0, 0, size.width(), textTop, QColor(kTop));
    p.fillRect(0, textTop, size.width(), textHeight, QColor(kMiddle));
    p.fillRect(0, textTop + textHeight, size.width(), size.height() - textTop - textHeight, QColor(kBottom));
    return img;
}

SkinDef skin(int x, int y, int w, int h, int size, int split, const char *color = "$000000")
{
    SkinDef s;
    s.HINT_X = x;
    s.HINT_Y = y;
    s.HINT_WIDTH = w;
    s.HINT_HEIGHT = h;
    s.HINT_NAME = QStringLiteral("宋体");
    s.HINT_SIZE = size;
    s.HINT_SPLIT = split;
    s.HINT_COLOR = QLatin1String(color);
    return s;
}

// Consecutive runs of one colour down column x: (colour, rows).
std::vector<std::pair<QRgb, int>> runsDown(const QImage &img, int x)
{
    std::vector<std::pair<QRgb, int>> runs;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb c = img.pixel(x, y);
        if (runs.empty() || runs.back().first != c)
            runs.push_back({c, 0});
        ++runs.back().second;
    }
    return runs;
}

bool isBlack(QRgb c) { return c == qRgb(0, 0, 0); }

const QStringList kEightLines{
    QStringLiteral("广州 10月1日"), QStringLiteral("温度:10~20°"), QStringLiteral("上午:晴"),
    QStringLiteral("下午:多云"), QStringLiteral("晚上:阴"), QStringLiteral("风向:北风3级"),
    QStringLiteral("农历:八月廿一"), QStringLiteral("节日:国庆 老人节")};

class HintCompose : public ::testing::Test {
protected:
    static void SetUpTestSuite() { compose_test::EnsureApplication(); }
};

TEST_F(HintCompose, EightLinesOverASmallTextAreaStretchItsBandAndGrowThePicture)
{
    const SkinDef s = skin(10, 20, 80, 50, 12, 2);
    const QImage bg = bandedPicture({120, 100}, 20, 50);
    const QImage hint = ComposeHint(bg, kEightLines, s, false);

    // Down the right edge, clear of the text: top band, the stretched text band, the
    // bottom band, then two HINT_Y of nothing.
    const auto runs = runsDown(hint, 119);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], std::make_pair(kTop, 20));
    EXPECT_EQ(runs[1].first, kMiddle);
    const int textHeight = runs[1].second;
    EXPECT_GE(textHeight, 8 * (16 + 2));  // eight lines of 16 px type, 2 px apart
    EXPECT_EQ(runs[2], std::make_pair(kBottom, 30));
    EXPECT_EQ(runs[3], std::make_pair(qRgba(0, 0, 0, 0), 40));
    EXPECT_EQ(hint.size(), QSize(120, 100 - 50 + textHeight + 2 * 20));

    // All eight lines are drawn: the text runs down well past the picture's own area.
    const QRect text = BoundsWhere(hint, isBlack);
    EXPECT_GE(text.top(), 20);
    EXPECT_GT(text.bottom(), 20 + 7 * 18);
    EXPECT_LE(text.bottom(), 20 + textHeight);
    EXPECT_GE(text.left(), 10);
    EXPECT_LT(text.right(), 90);
}

TEST_F(HintCompose, ShortTextKeepsThePictureAsItIs)
{
    const SkinDef s = skin(14, 12, 90, 80, 9, 2);
    const QImage bg = bandedPicture({120, 110}, 12, 80);
    const QImage hint = ComposeHint(bg, {QStringLiteral("日期:?"), QStringLiteral("天气:?"), QStringLiteral("温度:?~?°")},
                                    s, false);
    ASSERT_EQ(hint.size(), QSize(120, 110));
    const auto runs = runsDown(hint, 119);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(kTop, 12));
    EXPECT_EQ(runs[1], std::make_pair(kMiddle, 80));
    EXPECT_EQ(runs[2], std::make_pair(kBottom, 18));
    int drawn = 0;
    BoundsWhere(hint, isBlack, &drawn);
    EXPECT_GT(drawn, 30);
}

TEST_F(HintCompose, TextAreaWiderThanThePictureWidensItWithTransparentPixels)
{
    const SkinDef s = skin(60, 10, 100, 60, 12, 2);
    const QImage bg = bandedPicture({120, 90}, 10, 60);
    const QImage hint = ComposeHint(bg, {QStringLiteral("温度:10~20°"), QStringLiteral("风向:北风3级")}, s, false);
    ASSERT_EQ(hint.size(), QSize(160, 90));
    int text = 0, other = 0;
    for (int y = 0; y < hint.height(); ++y)
        for (int x = 120; x < 160; ++x) {
            const QRgb c = hint.pixel(x, y);
            if (isBlack(c))
                ++text;
            else if (c != qRgba(0, 0, 0, 0))
                ++other;
        }
    EXPECT_GT(text, 0) << "the text goes on past the picture";
    EXPECT_EQ(other, 0) << "beyond the picture there is only text";
}

TEST_F(HintCompose, LinesTallerThanFiftyPixelsLoseTheirBottoms)
{
    // 36 pt is 48 px type: a line plus 10 px is more than the 50 px a line the text
    // block has, so the second line runs out of it although the picture grows.
    const SkinDef s = skin(10, 20, 120, 50, 36, 10);
    const QImage bg = bandedPicture({150, 100}, 20, 50);
    const QImage hint = ComposeHint(bg, {QStringLiteral("国国"), QStringLiteral("国国")}, s, false);

    const auto runs = runsDown(hint, 149);
    ASSERT_EQ(runs.size(), 4u);
    const int textHeight = runs[1].second;
    EXPECT_GT(textHeight, 2 * 50);
    EXPECT_EQ(hint.height(), 100 - 50 + textHeight + 40);

    const QRect text = BoundsWhere(hint, isBlack);
    EXPECT_EQ(text.bottom(), 20 + 2 * 50 - 1) << "the glyphs reach the text block's last row and stop there";
    int firstLineRows = 0;
    BoundsWhere(hint.copy(0, 20 + textHeight / 2, 150, 100 - textHeight / 2), isBlack, &firstLineRows);
    EXPECT_GT(firstLineRows, 0) << "the second line's top is drawn";
}

TEST_F(HintCompose, SmoothingFollowsTheSetting)
{
    // White picture, red text (the skin's colours are 0x00BBGGRR).
    const SkinDef s = skin(10, 10, 110, 100, 12, 2, "$0000FF");
    QImage bg(130, 120, QImage::Format_ARGB32_Premultiplied);
    bg.fill(Qt::white);
    for (bool antialias : {false, true}) {
        const QImage hint = ComposeHint(bg, kEightLines.mid(0, 4), s, antialias);
        int red = 0, blended = 0, notRed = 0;
        for (int y = 0; y < hint.height(); ++y)
            for (int x = 0; x < hint.width(); ++x) {
                const QRgb c = hint.pixel(x, y);
                if (c == qRgb(255, 0, 0))
                    ++red;
                else if (c != qRgb(255, 255, 255))
                    ++blended;
                // Red over white, in any measure, keeps full red and equal green and blue.
                if (qRed(c) != 255 || qGreen(c) != qBlue(c))
                    ++notRed;
            }
        EXPECT_EQ(notRed, 0) << antialias;
        if (antialias) {
            EXPECT_GT(blended, 50) << "smoothed glyph edges";
        } else {
            EXPECT_GT(red, 50);
            EXPECT_EQ(blended, 0) << "every text pixel in the full colour";
        }
    }
}

TEST_F(HintCompose, NothingToDrawGivesThePictureAlone)
{
    const struct {
        const char *name;
        QStringList lines;
        int size;
    } cases[] = {
        {"no lines", {}, 9},
        {"a font size of 0 makes no font", {QStringLiteral("日期:?"), QStringLiteral("天气:?")}, 0},
        {"nor does a negative one", {QStringLiteral("日期:?")}, -3},
    };
    const QImage bg = bandedPicture({120, 110}, 12, 80);
    for (const auto &c : cases) {
        const SkinDef s = skin(14, 12, 90, 80, c.size, 2);
        EXPECT_EQ(ComposeHint(bg, c.lines, s, true), bg) << c.name;
    }
}

}
