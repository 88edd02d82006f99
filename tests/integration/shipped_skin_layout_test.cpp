// The shipped skins hold the longest texts of a hard winter day: every text lies on
// the panel, stays readable on a light and on a dark desktop, and keeps kMinGap
// pixels from every other text and every icon, whatever the status text; the detail
// pop-up's picture holds seven lines and stretches without seams. The boxes are the
// composer's own (DrawnLabels, DrawnLabelBounds), so a skin edit that makes texts
// touch fails here before anyone sees it.
#include "compose_support.h"

#include "platform/system_colors.h"
#include "weather/weather_cache.h"
#include "widget/widget_fonts.h"
#include "widget/widget_layout.h"
#include "widget/widget_scene.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <functional>

using namespace compose_test;

namespace {

constexpr int kMinGap = 4;         // pixels between two texts, or a text and an icon
constexpr int kMinPoints = 9;      // smallest font a skin may use
constexpr double kMinContrast = 4.5;  // WCAG AA for small text
constexpr int kPanelAlpha = 128;   // a text's ground must be at least this opaque

// Free pixels between two boxes along the axis that separates them; negative when
// they overlap.
int gap(const QRect &a, const QRect &b)
{
    const int dx = std::max(b.left() - (a.right() + 1), a.left() - (b.right() + 1));
    const int dy = std::max(b.top() - (a.bottom() + 1), a.top() - (b.bottom() + 1));
    return std::max(dx, dy);
}

double luminance(QColor c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(QRgb pixel, QColor desktop)
{
    const double a = qAlpha(pixel) / 255.0;
    auto mix = [a](int fg, int bg) { return int(std::lround(a * fg + (1 - a) * bg)); };
    return QColor(mix(qRed(pixel), desktop.red()), mix(qGreen(pixel), desktop.green()),
                  mix(qBlue(pixel), desktop.blue()));
}

// The lowest contrast of text against the picture's pixels in area, each laid over a
// white and over a black desktop. bare (if given) becomes the first pixel of area that
// lies outside the picture or whose alpha is below kPanelAlpha, or (-1, -1).
double worstContrast(QColor text, const QImage &picture, const QRect &area, QPoint *bare = nullptr)
{
    if (bare)
        *bare = QPoint(-1, -1);
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    double worst = 21;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = img.rect().contains(x, y) ? img.pixel(x, y) : 0;
            if (bare && qAlpha(p) < kPanelAlpha && bare->x() < 0)
                *bare = QPoint(x, y);
            for (QColor desktop : {QColor(Qt::white), QColor(Qt::black)})
                worst = std::min(worst, contrast(text, over(p, desktop)));
        }
    return worst;
}

struct Placed {
    QString what;
    QRect box;
};

// Everything wrong with the layout of the scene's last composition (made with this
// status text), one line each.
QStringList layoutFaults(const WidgetScene &scene, const QString &status)
{
    using pub_var::Skin;
    QStringList faults;
    const QRect canvas(QPoint(0, 0), scene.CurrentFrame.size());
    const QRect panel(QPoint(Skin.BG_LEFT, Skin.BG_TOP), scene.BackgroundPicture.size());

    std::vector<Placed> texts, icons;
    for (const DrawnLabel &label : scene.DrawnLabels(status)) {
        const QString what = LabelKeyPrefix(label.id) + QStringLiteral(" \"") + label.text + u'"';
        const QRect box = DrawnLabelBounds(label, pub_var::BSHADOW);
        texts.push_back({what, box});
        if (scene.Labels[label.id].Font.Size < kMinPoints)
            faults << what + QStringLiteral(": smaller than %1 pt").arg(kMinPoints);
        if (!canvas.contains(box))
            faults << what + QStringLiteral(" runs past the canvas");
        QPoint bare;
        const double c = worstContrast(ResolveColor(scene.Labels[label.id].Font.Color), scene.BackgroundPicture,
                                       box.translated(-panel.topLeft()), &bare);
        if (bare.x() >= 0)
            faults << what + QStringLiteral(" leaves the panel at %1,%2").arg(bare.x() + panel.left()).arg(bare.y() + panel.top());
        if (c < kMinContrast)
            faults << what + QStringLiteral(" has a contrast of only %1").arg(c, 0, 'f', 2);
    }
    for (int k = 0; k < 6; ++k)
        if (SlotShown(Skin, k))
            icons.push_back({QStringLiteral("icon %1").arg(k), scene.imgBounds[k]});

    auto tooClose = [&faults](const Placed &a, const Placed &b) {
        const int g = gap(a.box, b.box);
        if (g < kMinGap)
            faults << QStringLiteral("%1 and %2 are %3 px apart").arg(a.what, b.what).arg(g);
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j)
            tooClose(texts[i], texts[j]);
        for (const Placed &icon : icons)
            tooClose(texts[i], icon);
    }
    return faults;
}

class ShippedSkinLayout : public ShippedSkinsTest {
protected:
    // A scene of the named skin with the winter forecast, composed with status.
    void compose(const char *skin, const QString &status)
    {
        pub_var::SKINNAME = QLatin1String(skin);
        ASSERT_TRUE(LoadWeatherCache(pub_var::Weather));
        ASSERT_TRUE(scene.LoadSkin());
        scene.ShowWeatherTexts(10);
        scene.ComposeWidget(status);
    }
    WidgetScene scene;
};

TEST_F(ShippedSkinLayout, LongestWinterTextsStayApartOnThePanel)
{
    QStringList statuses{QString()};
    for (const char16_t *s : kLongStatusTexts)
        statuses << QString::fromUtf16(s);
    // The morning and afternoon rows as save.ini has them, and with the longest
    // weather text of the icon set.
    const QString longestWeather = QStringLiteral("雷阵雨伴有冰雹");
    for (const char *skin : kSkins)
        for (bool longWeather : {false, true})
            for (const QString &status : statuses)
                for (bool antialias : {true, false}) {
                    pub_var::BANTIALIAS = antialias;
                    pub_var::SKINNAME = QLatin1String(skin);
                    ASSERT_TRUE(LoadWeatherCache(pub_var::Weather));
                    if (longWeather)
                        pub_var::Weather.weather[0] = pub_var::Weather.weather1[0] = longestWeather;
                    ASSERT_TRUE(scene.LoadSkin());
                    scene.ShowWeatherTexts(10);
                    scene.ComposeWidget(status);

                    const std::vector<DrawnLabel> drawn = scene.DrawnLabels(status);
                    ASSERT_EQ(drawn.size(), size_t(Label::Count)) << skin;  // every slot shown
                    // The texts really are the long ones this check is about.
                    EXPECT_EQ(drawn[Label::lbcity].text,
                              status.isEmpty() ? QStringLiteral("乌鲁木齐 12月12日 星期六") : status);
                    EXPECT_EQ(drawn[Label::lbwd0].text, QStringLiteral("-26~-15℃"));
                    EXPECT_EQ(drawn[Label::LBF].text, QStringLiteral("风向:西北风6-7级"));
                    for (int k = 0; k < 5; ++k)
                        EXPECT_EQ(drawn[Label::lbwd1 + k].text, QStringLiteral("-28/-17"));
                    const QStringList faults = layoutFaults(scene, status);
                    EXPECT_TRUE(faults.isEmpty())
                        << skin << " status \"" << status.toStdString() << "\" antialias " << antialias
                        << " long weather " << longWeather << ":\n  "
                        << faults.join(QStringLiteral("\n  ")).toStdString();
                }
}

// The check itself: each way of spoiling a shipped skin is caught.
TEST_F(ShippedSkinLayout, CheckCatchesTouchingTextsIconsAndBadColours)
{
    auto boxOf = [this](Label::Id id) {
        for (const DrawnLabel &l : scene.DrawnLabels(QString()))
            if (l.id == id)
                return DrawnLabelBounds(l, pub_var::BSHADOW);
        return QRect();
    };
    struct Case {
        const char *what;
        std::function<void()> spoil;
        const char *fault;  // part of the expected fault line
    } cases[] = {
        {"afternoon row 3 px under the morning row",
         [&] { scene.Labels[Label::LBWPM].Top += boxOf(Label::LBW).bottom() + 4 - boxOf(Label::LBWPM).top(); },
         "px apart"},
        {"second temperature 3 px right of the first",
         [&] { scene.Labels[Label::lbwd2].Left += boxOf(Label::lbwd1).right() + 4 - boxOf(Label::lbwd2).left(); },
         "\"-28/-17\" and LBWD2"},
        {"last temperature cut at the right edge",
         [&] { scene.Labels[Label::lbwd5].Left = scene.CurrentFrame.width() - 20; },
         "runs past the canvas"},
        {"icon 3 over its temperature",
         [&] { pub_var::Skin.W_TOP[3] = boxOf(Label::lbwd3).top(); },
         "and icon 3"},
        {"wind text at 8 pt", [&] { scene.Labels[Label::LBF].Font.Size = 8; }, "smaller than 9 pt"},
        {"caption in the panel's own colour",
         [&] {
             const QRect box = boxOf(Label::lbcity).translated(-pub_var::Skin.BG_LEFT, -pub_var::Skin.BG_TOP);
             const QRgb ground = scene.BackgroundPicture.convertToFormat(QImage::Format_ARGB32).pixel(box.center());
             scene.Labels[Label::lbcity].Font.Color = TColor(qRed(ground) | qGreen(ground) << 8 | qBlue(ground) << 16);
         },
         "contrast"},
        {"caption off the panel", [&] { scene.Labels[Label::lbcity].Top = 0; scene.Labels[Label::lbcity].Left = 0; },
         "leaves the panel"},
    };
    for (const char *skin : kSkins)
        for (const Case &c : cases) {
            compose(skin, QString());
            c.spoil();
            scene.ComposeWidget(QString());
            const QStringList faults = layoutFaults(scene, QString());
            EXPECT_TRUE(faults.join(u'\n').contains(QLatin1String(c.fault)))
                << skin << ": " << c.what << "\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        }
}

// --- the detail pop-up's picture ---------------------------------------------------

// The lines of the pop-up that need the most room: today's caption cut before "星期",
// the widest temperature and wind, a long lunar month and the longest festival line.
const char16_t *const kLongHintLines[] = {
    u"乌鲁木齐 12月12日 ", u"温度:-26~-15°", u"上午:大到暴雪", u"风向:西北风6-7级",
    u"农历:闰六廿四", u"节日:端午节 芒种 环境日", u"日期：周日",
};
constexpr int kHintLinesWithoutFestival = 7;

QStringList hintFaults(const SkinDef &skin, const QImage &picture)
{
    QStringList faults;
    const QFont font = LabelDrawingFont({skin.HINT_NAME, skin.HINT_SIZE, clBlack}, skin.HINT_STYLE, true).value_or(QFont());
    const QFontMetrics fm(font);
    const QRect area(skin.HINT_X, skin.HINT_Y, skin.HINT_WIDTH, skin.HINT_HEIGHT);
    if (skin.HINT_SIZE < kMinPoints)
        faults << QStringLiteral("text smaller than %1 pt").arg(kMinPoints);
    if (!picture.rect().contains(area))
        faults << QStringLiteral("text area outside the picture");
    const int seven = kHintLinesWithoutFestival * (fm.lineSpacing() + skin.HINT_SPLIT);
    if (seven > skin.HINT_HEIGHT)
        faults << QStringLiteral("seven lines need %1 px, the text area is %2").arg(seven).arg(skin.HINT_HEIGHT);
    for (const char16_t *line : kLongHintLines) {
        const QString text = QString::fromUtf16(line);
        if (fm.horizontalAdvance(text) > skin.HINT_WIDTH)
            faults << QStringLiteral("\"%1\" is wider than the text area").arg(text);
    }
    // The text band is stretched when the text is taller: it must not change from row
    // to row, or the stretch shows.
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = area.top() + 1; y <= area.bottom() && img.rect().contains(area); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != img.pixel(x, area.top())) {
                faults << QStringLiteral("the text band changes at %1,%2").arg(x).arg(y);
                y = area.bottom();
                break;
            }
    const double c = worstContrast(ResolveColor(SkinColor(skin.HINT_COLOR, clBlack)), picture, area);
    if (c < kMinContrast)
        faults << QStringLiteral("text contrast only %1").arg(c, 0, 'f', 2);
    return faults;
}

QImage shippedHintPicture()
{
    return QImage(pub_var::ExeDir + QStringLiteral("skins/") + pub_var::SKINNAME + u'/' + pub_var::Skin.HintBitmapName);
}

TEST_F(ShippedSkinLayout, HintPictureHoldsSevenLinesAndStretchesCleanly)
{
    for (const char *skin : kSkins) {
        compose(skin, QString());
        const QImage picture = shippedHintPicture();
        ASSERT_FALSE(picture.isNull()) << skin;
        const QStringList faults = hintFaults(pub_var::Skin, picture);
        EXPECT_TRUE(faults.isEmpty()) << skin << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
}

TEST_F(ShippedSkinLayout, HintCheckCatchesShortAreasSeamsAndBadColours)
{
    struct Case {
        const char *what;
        std::function<void(SkinDef &, QImage &)> spoil;
        const char *fault;
    } cases[] = {
        {"six lines' height", [](SkinDef &s, QImage &) { s.HINT_HEIGHT = s.HINT_HEIGHT * 6 / 7; }, "seven lines need"},
        {"narrow text area", [](SkinDef &s, QImage &) { s.HINT_WIDTH = 100; }, "wider than the text area"},
        {"area below the picture", [](SkinDef &s, QImage &p) { s.HINT_Y = p.height() - s.HINT_HEIGHT + 1; },
         "outside the picture"},
        {"a line across the text band",
         [](SkinDef &s, QImage &p) {
             QPainter painter(&p);
             painter.fillRect(QRect(0, s.HINT_Y + s.HINT_HEIGHT / 2, p.width(), 1), QColor(128, 128, 128, 200));
         },
         "the text band changes"},
        {"text in the band's colour",
         [](SkinDef &s, QImage &p) {
             const QRgb ground = p.pixel(s.HINT_X + 1, s.HINT_Y + 1);
             s.HINT_COLOR = QString::number(qRed(ground) | qGreen(ground) << 8 | qBlue(ground) << 16);
         },
         "contrast"},
        {"8 pt", [](SkinDef &s, QImage &) { s.HINT_SIZE = 8; }, "smaller than 9 pt"},
    };
    for (const char *skin : kSkins)
        for (const Case &c : cases) {
            compose(skin, QString());
            SkinDef def = pub_var::Skin;
            QImage picture = shippedHintPicture().convertToFormat(QImage::Format_ARGB32);
            c.spoil(def, picture);
            const QStringList faults = hintFaults(def, picture);
            EXPECT_TRUE(faults.join(u'\n').contains(QLatin1String(c.fault)))
                << skin << ": " << c.what << "\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
        }
}

}
