// The shipped skins with a winter forecast against committed pictures, the picture
// export for scripts, and the present step (scale and opacity).
#include "compose_support.h"

#include "weather/weather_cache.h"
#include "widget/export_picture.h"
#include "widget/present.h"
#include "widget/widget_scene.h"

#include <QPainter>
#include <QTime>

using namespace compose_test;

namespace {

// The committed picture of a shipped skin with the winter forecast of save.ini.
QString goldenFile(const char *skin)
{
    return QStringLiteral(NUBELO_SOURCE_DIR "/tests/fixtures/compose/%1_skin.png").arg(QLatin1String(skin));
}

using Golden = ShippedSkinsTest;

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

// The widget as it looks at the given hour with the forecast of save.ini.
QImage composedAt(int hour)
{
    WidgetScene scene;
    EXPECT_TRUE(scene.LoadSkin());
    scene.ShowWeatherTexts(hour);
    scene.ComposeWidget(QString());
    return scene.CurrentFrame;
}

TEST_F(Golden, ShippedSkinsMatchTheirCommittedPictures)
{
    for (const char *skin : kSkins) {
        pub_var::SKINNAME = QLatin1String(skin);
        ASSERT_TRUE(LoadWeatherCache(pub_var::Weather));
        testing::internal::CaptureStderr();
        const QImage frame = composedAt(10);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << skin;  // no missing picture or icon
        // NUBELO_WRITE_GOLDEN=1 rewrites the committed pictures after a deliberate change.
        if (qEnvironmentVariableIntValue("NUBELO_WRITE_GOLDEN")) {
            ASSERT_TRUE(frame.save(goldenFile(skin)));
        }
        const QImage golden(goldenFile(skin));
        ASSERT_EQ(golden.size(), frame.size()) << skin;
        // Font rasterisation may differ a little between machines; a moved text, icon or
        // background does not pass.
        EXPECT_LT(differingShare(frame, golden, 40), 0.01) << skin;
        EXPECT_TRUE(QFileInfo(pub_var::Skin.SkinFolder + pub_var::Skin.HintBitmapName).isFile()) << skin;
    }
}

TEST_F(Golden, ExportWritesTheComposedPictureWithItsAlpha)
{
    const QString file = pub_var::ExeDir + QStringLiteral("out.png");
    pub_var::MessagesToStderr = false;
    const int hour = QTime::currentTime().hour();  // the export picks the icons of the hour
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunExportPicture(file), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(pub_var::MessagesToStderr);
    const QImage img(file);
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.hasAlphaChannel());
    const QImage frame = composedAt(hour).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), frame.size());
    if (QTime::currentTime().hour() == hour) {  // otherwise the icons may rightly differ
        EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), frame);
    }
    // Beside the panel's rounded corners the desktop shows through.
    EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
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
