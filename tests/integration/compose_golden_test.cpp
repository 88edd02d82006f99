// The shipped default skin with a fixed forecast against a committed picture, the
// picture export for scripts, and the present step (scale and opacity).
#include "compose_support.h"

#include "weather/weather_cache.h"
#include "widget/export_picture.h"
#include "widget/present.h"
#include "widget/widget_scene.h"

#include <QPainter>

using namespace compose_test;

namespace {

const QString kGolden = QStringLiteral(NUBELO_SOURCE_DIR "/tests/fixtures/compose/default_skin.png");

WeatherRecord fixedRecord()
{
    WeatherRecord r;
    const char16_t *days[6] = {u"12月11日 星期三", u"周四", u"周五", u"周六", u"周日", u"周一"};
    const char16_t *sky[6] = {u"多云", u"小雨", u"晴", u"阴", u"雷阵雨", u"小雪"};
    for (int i = 0; i < 6; ++i) {
        r.cpt[i] = QString::fromUtf16(days[i]);
        r.weather[i] = QString::fromUtf16(sky[i]);
        r.weather1[i] = QStringLiteral("晴");
        r.weather2[i] = QStringLiteral("阴");
        r.wd1[i] = QString::number(8 + i);
        r.wd2[i] = QString::number(17 + i);
    }
    r.wind[0] = QStringLiteral("东北风3-4级");
    return r;
}

// A program folder holding the shipped skins and icon sets.
class Golden : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char *sub : {"skins", "weathericons"})
            ASSERT_TRUE(QFile::link(QStringLiteral(NUBELO_SOURCE_DIR "/data/") + QLatin1String(sub),
                                    pub_var::ExeDir + QLatin1String(sub)));
    }
};

// Share of pixels whose channels differ by more than tolerance.
double differingShare(const QImage &a, const QImage &b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++differing;
        }
    return double(differing) / (x.width() * x.height());
}

TEST_F(Golden, DefaultSkinMatchesTheCommittedPicture)
{
    pub_var::Weather = fixedRecord();
    WidgetScene scene;
    ASSERT_TRUE(scene.LoadSkin());
    scene.ShowWeatherTexts(10);
    scene.ComposeWidget(QString());
    const QImage &frame = scene.CurrentFrame;
    EXPECT_EQ(frame.size(), QSize(232, 178));
    // NUBELO_WRITE_GOLDEN=1 rewrites the committed picture after a deliberate change.
    if (qEnvironmentVariableIntValue("NUBELO_WRITE_GOLDEN")) {
        ASSERT_TRUE(frame.save(kGolden));
    }
    const QImage golden(kGolden);
    ASSERT_EQ(golden.size(), frame.size());
    // Font rasterisation may differ a little between machines; a moved text, icon or
    // background does not pass.
    EXPECT_LT(differingShare(frame, golden, 40), 0.01);
}

TEST_F(Golden, ShippedSkinsLoadWithEveryPictureAndIcon)
{
    pub_var::Weather = fixedRecord();
    const std::pair<const char *, QSize> skins[] = {{"default", {232, 178}}, {"dark", {378, 102}}};
    for (const auto &[name, size] : skins) {
        pub_var::SKINNAME = QLatin1String(name);
        WidgetScene scene;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(scene.LoadSkin()) << name;
        scene.ShowWeatherTexts(20);
        scene.ComposeWidget(QString());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;  // no missing file
        EXPECT_EQ(scene.CurrentFrame.size(), size) << name;
        EXPECT_TRUE(QFileInfo(pub_var::Skin.SkinFolder + pub_var::Skin.HintBitmapName).isFile()) << name;
    }
}

TEST_F(Golden, ExportWritesTheComposedPictureWithItsAlpha)
{
    ASSERT_TRUE(SaveWeatherCache(pub_var::ExeDir + QStringLiteral("save.ini"), fixedRecord()));
    const QString file = pub_var::ExeDir + QStringLiteral("out.png");
    pub_var::MessagesToStderr = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunExportPicture(file), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(pub_var::MessagesToStderr);
    const QImage img(file);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(232, 178));
    EXPECT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(222, 0)), 0);  // outside the panel and the icons
}

TEST_F(Golden, ExportToAPlaceThatCannotBeWrittenFailsWithOneLine)
{
    for (const QString &file : {pub_var::ExeDir + QStringLiteral("no/such/folder/out.png"), pub_var::ExeDir}) {
        testing::internal::CaptureStderr();
        EXPECT_NE(RunExportPicture(file), 0) << file.toStdString();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("无法写入图片文件"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_FALSE(QFile::exists(pub_var::ExeDir + QStringLiteral("no")));
}

TEST_F(Golden, PresentScalesWithFormSizeAndPaintsAtTheOpacity)
{
    QImage frame(223, 168, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    frame.fill(QColor(255, 0, 0));
    const QImage same = PresentedImage(frame, false, 150);
    EXPECT_EQ(same.size(), QSize(223, 168));
    EXPECT_EQ(same.cacheKey(), frame.cacheKey());  // no copy when nothing is scaled
    const QImage scaled = PresentedImage(frame, true, 150);
    EXPECT_EQ(scaled.size(), QSize(334, 252));
    EXPECT_EQ(frame.size(), QSize(223, 168));  // the frame stays unscaled

    struct Case {
        int opacity, alpha;
    } cases[] = {{255, 255}, {128, 128}, {1, 1}, {0, 0}, {300, 255}};
    for (const Case &c : cases) {
        QImage window(334, 252, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::white);  // the previous present's content must go
        {
            QPainter p(&window);
            PaintFrame(p, scaled, c.opacity);
        }
        EXPECT_NEAR(qAlpha(window.pixel(100, 100)), c.alpha, 1) << c.opacity;
    }
}

}
