// Loading a skin with its pictures: the missing-skin message, the inner folder,
// missing and damaged pictures, and skins with absurd values.
#include "compose_support.h"

#include "widget/picture.h"
#include "widget/present.h"
#include "widget/widget_layout.h"
#include "widget/widget_scene.h"

#include <QtEndian>

#include <climits>

using namespace compose_test;

namespace {

// Tests for loading a skin and its pictures: each test writes a skin.ini and pictures under the
// program folder, sets pub_var::SKINNAME, then calls LoadSkin or LoadPicture with standard error
// captured, so both the messages and the scene's state can be checked. The scene keeps its earlier
// values when a load fails, and pictures that cannot be read become a 10 x 12 transparent
// placeholder without any message. Several tests then run ShowWeatherTexts and ComposeWidget to
// show that texts and icons still draw. The last test feeds extreme values and checks that canvas,
// icon bounds, presented image and font size stay within their caps.
class SkinLoad : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The fallback icon set has one 64 x 64 large picture and 32 x 32 small ones, all pure
        // green. A composed frame with one large and five small icons therefore holds 64*64 +
        // 5*32*32 = 9216 green pixels, which a later test counts.
        WriteFallbackIconSet({64, 64}, {32, 32}, Qt::green);
    }
    // rel is appended to ExeDir as it is, so it must not begin with a slash.
    QString exe(const char *rel) const { return pub_var::ExeDir + QString::fromUtf8(rel); }

    // LoadSkin with standard error captured.
    bool loadSkin(std::string *err)
    {
        // Capture starts before LoadSkin so that any message printed while loading ends up in err.
        // err is overwritten on every call, including a successful one.
        testing::internal::CaptureStderr();
        const bool ok = scene.LoadSkin();
        *err = testing::internal::GetCapturedStderr();
        return ok;
    }

    WidgetScene scene;
};

// The placeholder is recognised by its 10 x 12 size and by every pixel having alpha 0. Any other
// size, or a single visible pixel, returns false.
bool isTransparentPlaceholder(const QImage &img)
{
    if (img.size() != QSize(10, 12))
        return false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                return false;
    return true;
}

TEST_F(SkinLoad, MissingSkinShowsTheMessageAndChangesNothing)
{
    // The good skin is loaded and composed first, so the failed load that follows has values and a
    // frame that it must leave alone.
    pub_var::SKINNAME = QStringLiteral("good");
    WriteBytes(exe("skins/good/skin.ini"), SkinIni({QStringLiteral("BG_TOP=33"), QStringLiteral("LBW_LEFT=7")}));
    WriteSolidPng(exe("skins/good/bg.png"), {200, 150}, Qt::blue);
    std::string err;
    ASSERT_TRUE(loadSkin(&err));
    EXPECT_EQ(err, "");
    scene.ShowWeatherTexts(10);
    scene.ComposeWidget(QString());
    const QImage frame = scene.CurrentFrame;

    pub_var::SKINNAME = QStringLiteral("absent");
    // The skin.ini lies in a subfolder whose name differs from the skin's, so it is not found and
    // loading fails.
    WriteBytes(exe("skins/absent/absent2/skin.ini"), "");  // not the inner folder's name
    EXPECT_FALSE(loadSkin(&err));
    EXPECT_NE(err.find("此皮肤目录未放置好,未找到skin.ini配置文件"), std::string::npos) << err;
    EXPECT_EQ(pub_var::Skin.BG_TOP, 33);
    EXPECT_EQ(pub_var::Skin.SkinFolder, exe("skins/good/"));
    EXPECT_EQ(scene.Labels[Label::LBW].Left, 7);
    EXPECT_EQ(scene.BackgroundPicture.size(), QSize(200, 150));
    EXPECT_EQ(scene.CurrentFrame, frame);
}

TEST_F(SkinLoad, InnerFolderGivesTheValuesAndTheBackground)
{
    pub_var::SKINNAME = QStringLiteral("冰蓝");
    // Here the inner folder has the skin's own name, so it becomes SkinFolder and supplies both
    // skin.ini and bg.png.
    WriteBytes(exe("skins/冰蓝/冰蓝/skin.ini"), SkinIni({QStringLiteral("BG_LEFT=3")}));
    WriteSolidPng(exe("skins/冰蓝/冰蓝/bg.png"), {120, 90}, Qt::blue);
    std::string err;
    ASSERT_TRUE(loadSkin(&err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(pub_var::Skin.SkinFolder, exe("skins/冰蓝/冰蓝/"));
    EXPECT_EQ(pub_var::Skin.BG_LEFT, 3);
    EXPECT_EQ(scene.BackgroundPicture.size(), QSize(120, 90));
    EXPECT_EQ(scene.BackgroundPicture.format(), QImage::Format_ARGB32_Premultiplied);
    // Until the next composition the frame is an empty 1 x 2 picture.
    EXPECT_EQ(scene.CurrentFrame.size(), QSize(1, 2));
    EXPECT_EQ(qAlpha(scene.CurrentFrame.pixel(0, 1)), 0);
}

// A skin copied from Windows, where names are found whatever their letter case.
TEST_F(SkinLoad, SkinFromWindowsFindsItsFilesWhateverTheirCase)
{
    pub_var::SKINNAME = QStringLiteral("Winter");
    // The name Winter, the file Skin.INI and the Windows-style path Pics\BG.PNG must all resolve
    // to the lower-case files on disk. An empty err shows that no missing-file message was
    // printed.
    WriteBytes(exe("skins/winter/Skin.INI"),
               SkinIni({QStringLiteral("BgBitmapName=Pics\\BG.PNG"), QStringLiteral("OWNERICO=ICONS1"),
                        QStringLiteral("BG_LEFT=4")}));
    WriteSolidPng(exe("skins/winter/pics/bg.png"), {90, 70}, Qt::blue);
    std::string err;
    ASSERT_TRUE(loadSkin(&err));
    EXPECT_EQ(err, "") << "no missing-file message";
    EXPECT_EQ(pub_var::Skin.SkinFolder, exe("skins/winter/"));
    EXPECT_EQ(pub_var::Skin.BG_LEFT, 4);
    EXPECT_EQ(scene.BackgroundPicture.size(), QSize(90, 70));
    // The icon set "ICONS1" is the folder icons1.
    testing::internal::CaptureStderr();
    scene.ShowWeatherTexts(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(scene.IconPicture[0].size(), QSize(64, 64));
    EXPECT_EQ(scene.IconPicture[1].size(), QSize(32, 32));
}

TEST_F(SkinLoad, MissingBackgroundGivesOneMessageAndThePlaceholder)
{
    pub_var::SKINNAME = QStringLiteral("nobg");
    WriteBytes(exe("skins/nobg/skin.ini"), SkinIni({QStringLiteral("LBCITY_COLOR=clRed")}));
    std::string err;
    ASSERT_TRUE(loadSkin(&err));
    // skin.ini names no background, so the expected path is bg.png in the skin folder.
    const std::string expected = QStringLiteral("未找到文件\"%1\"").arg(exe("skins/nobg/bg.png")).toStdString();
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    // The first match equals the last match only if the message appears exactly once.
    EXPECT_EQ(err.find(expected), err.rfind("未找到文件"));  // one message
    EXPECT_TRUE(isTransparentPlaceholder(scene.BackgroundPicture));

    // The texts and icons are drawn all the same.
    pub_var::Weather.cpt[0] = QStringLiteral("广州");
    scene.ShowWeatherTexts(10);
    scene.ComposeWidget(QString());
    const QImage frame = scene.CurrentFrame.convertToFormat(QImage::Format_ARGB32);
    int red = 0, green = 0;
    // The red count comes from the clRed caption and must exceed 10 pixels. The green count must
    // equal exactly the 9216 icon pixels, so every icon is drawn in full even over the placeholder
    // background.
    BoundsWhere(frame, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qAlpha(p) > 40; }, &red);
    BoundsWhere(frame, [](QRgb p) { return QColor::fromRgba(p) == QColor(Qt::green); }, &green);
    EXPECT_GT(red, 10);
    EXPECT_EQ(green, 64 * 64 + 5 * 32 * 32);
}

// A PNG whose header claims width x height, with no real image data behind it.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // Bitwise CRC-32 as PNG uses it: the start value has all bits set, the result is inverted, and
    // the mask (0u - (c & 1u)) is all ones only when the low bit is set, so the polynomial is
    // applied only then.
    auto crc32 = [](const QByteArray &data) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : data) {
            c ^= static_cast<quint8>(ch);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    // The length field counts only the payload, while the CRC covers the type and the payload
    // together, as PNG requires.
    auto chunk = [&](const char *type, const QByteArray &payload) {
        QByteArray out(4, 0);
        qToBigEndian<quint32>(payload.size(), out.data());
        const QByteArray body = QByteArray(type) + payload;
        QByteArray crc(4, 0);
        qToBigEndian<quint32>(crc32(body), crc.data());
        return out + body + crc;
    };
    // IHDR holds width, height, bit depth and colour type. The last three bytes stay zero.
    QByteArray ihdr(13, 0);
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;  // bit depth
    ihdr[9] = 6;  // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
           + chunk("IEND", {});
}

TEST_F(SkinLoad, PicturesThatCannotBeShownBecomeThePlaceholderSilently)
{
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not a picture", "this is not a PNG"},
        {"empty file", ""},
        {"30000 x 30000", pngHeaderOnly(30000, 30000)},
        {"5000 x 10", pngHeaderOnly(5000, 10)},
        {"2100 x 2100 (beyond the pixel budget)", pngHeaderOnly(2100, 2100)},
    };
    for (const Case &c : cases) {
        const QString path = exe("pic.png");
        WriteBytes(path, c.bytes);
        // The slot starts as a 50 x 50 red picture, so passing the check proves LoadPicture
        // replaced it rather than leaving it as it was.
        QImage slot(50, 50, QImage::Format_ARGB32);
        slot.fill(Qt::red);
        testing::internal::CaptureStderr();
        LoadPicture(slot, path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_TRUE(isTransparentPlaceholder(slot)) << c.what;
    }
}

TEST_F(SkinLoad, DecodedPicturesAreConvertedToPremultipliedArgb)
{
    const QString path = exe("rgb.png");
    // Pixel (0,0) uses the opaque colour and every other pixel uses half-transparent red. pixel()
    // returns unpremultiplied values, so the opaque pixel must read back exactly as (10, 20, 30).
    QImage rgb(7, 5, QImage::Format_Indexed8);
    rgb.setColorTable({qRgb(10, 20, 30), qRgba(255, 0, 0, 128)});
    rgb.fill(1);
    rgb.setPixel(0, 0, 0);
    ASSERT_TRUE(rgb.save(path));
    QImage slot;
    LoadPicture(slot, path);
    EXPECT_EQ(slot.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(slot.size(), QSize(7, 5));
    EXPECT_EQ(slot.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(qAlpha(slot.pixel(3, 3)), 128);
    // The file is not held open: it can be replaced at once.
    EXPECT_TRUE(QFile::remove(path));
}

// Sizes of 100000, negative positions, a 30000 x 30000 PNG, a font size of 5000 and
// garbage colours: the widget loads, composes and presents within the caps.
TEST_F(SkinLoad, AbsurdSkinStaysWithinTheCaps)
{
    pub_var::SKINNAME = QStringLiteral("absurd");
    QStringList lines{QStringLiteral("BG_LEFT=-100000"), QStringLiteral("BG_TOP=100000"),
                      QStringLiteral("W0_LEFT=100000"), QStringLiteral("W0_TOP=-2147483648"),
                      QStringLiteral("W3_LEFT=2147483647"), QStringLiteral("W3_TOP=2147483647")};
    // Each label gets size 5000, an unparsable colour and style -1. Left alternates between
    // INT_MAX for even i and INT_MIN for odd i, and top is INT_MAX when i is divisible by 3, else
    // -7. For example, i = 0 gives INT_MAX, INT_MAX and i = 1 gives INT_MIN, -7.
    for (int i = 0; i < Label::Count; ++i) {
        const QString p = LabelKeyPrefix(Label::Id(i));
        lines << p + QStringLiteral("_SIZE=5000") << p + QStringLiteral("_COLOR=#zz!!")
              << p + QStringLiteral("_LEFT=%1").arg(i % 2 ? INT_MIN : INT_MAX)
              << p + QStringLiteral("_TOP=%1").arg(i % 3 ? -7 : INT_MAX)
              << p + QStringLiteral("_STYLE=-1");
    }
    WriteBytes(exe("skins/absurd/skin.ini"), SkinIni(lines));
    WriteBytes(exe("skins/absurd/bg.png"), pngHeaderOnly(30000, 30000));
    WriteSolidPng(pub_var::ExeDir + QStringLiteral("weathericons/icons1/large_icons/25.png"), {64, 64}, Qt::green);
    pub_var::ALPHA_TEXT = -5;
    pub_var::ALPHA_SHADOW = 100000;
    pub_var::BFORMSIZE = true;
    pub_var::FORMSIZE = 100000;
    for (int k = 0; k < 6; ++k)
        pub_var::Weather.cpt[k] = QStringLiteral("很长很长的标题").repeated(20);

    std::string err;
    ASSERT_TRUE(loadSkin(&err));
    EXPECT_TRUE(isTransparentPlaceholder(scene.BackgroundPicture));
    scene.ShowWeatherTexts(10);
    scene.ComposeWidget(QStringLiteral("状态"));
    // Offsets of 100000 and extreme label positions still yield a frame of exactly kMaxCanvasSide
    // on each side.
    EXPECT_EQ(scene.CurrentFrame.size(), QSize(kMaxCanvasSide, kMaxCanvasSide));
    // The mouse target of the icon at 2^31 - 1 is whole: it keeps the picture's size.
    EXPECT_EQ(scene.imgBounds[3].size(), scene.IconPicture[3].size());
    EXPECT_LE(scene.imgBounds[3].left(), scene.imgBounds[3].right());
    // FORMSIZE 100000 with BFORMSIZE on must still present an image no larger than
    // kMaxPresentedSide on either side.
    const QImage shown = PresentedImage(scene.CurrentFrame, pub_var::BFORMSIZE, pub_var::FORMSIZE);
    EXPECT_LE(shown.width(), kMaxPresentedSide);
    EXPECT_LE(shown.height(), kMaxPresentedSide);
    // A requested size of 5000 pt must give the same pixel size as kMaxFontPoints.
    EXPECT_EQ(LabelDrawingFont(scene.Labels[0].Font, 0, true).value().pixelSize(), FontPixelSize(kMaxFontPoints));
}

}
