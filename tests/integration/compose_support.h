#pragma once
// Helpers of the composition tests: a temporary program folder with a skin written by
// the test, pictures of one colour, and pixel queries on the composed frame.
#include "app/pub_var.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace compose_test {

using test_app::EnsureApplication;

using test_files::WriteBytes;

inline void WriteSolidPng(const QString &path, QSize size, QColor color)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(img.save(path, "PNG")) << path.toStdString();
}

// skin.ini lines ("KEY=value"), written as GBK the way skins ship.
inline QByteArray SkinIni(const QStringList &lines)
{
    QString text = QStringLiteral("[SKIN]\r\n");
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

// Pixels of the image for which pred holds, as their bounding box (empty if none).
inline QRect BoundsWhere(const QImage &img, const std::function<bool(QRgb)> &pred, int *count = nullptr)
{
    QRect box;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
                ++n;
            }
    if (count)
        *count = n;
    return box;
}

// An empty temporary program folder as ExeDir, the settings at their defaults and
// message boxes on standard error.
class ProgramFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = dir.path() + u'/';
    }
    // Icon set icons1 with an empty weather.ini: every slot shows 25.png.
    void WriteFallbackIconSet(QSize large, QSize small, QColor color)
    {
        const QString set = pub_var::ExeDir + QStringLiteral("weathericons/icons1/");
        WriteBytes(set + QStringLiteral("weather.ini"), "[WEATHER]\r\n");
        WriteSolidPng(set + QStringLiteral("large_icons/25.png"), large, color);
        WriteSolidPng(set + QStringLiteral("small_icons/25.png"), small, color);
    }
    QTemporaryDir dir;
};

// The shipped skins and icon sets linked into the program folder, and save.ini holding
// a hard winter day in Urumqi: the longest texts the skins must hold ("-28/-17" in
// every forecast slot, "-26~-15℃" today, "西北风6-7级", the city before the date).
class ShippedSkinsTest : public ProgramFolderTest {
protected:
    static constexpr const char *kSkins[] = {"default", "dark"};
    // The status texts drawn in the caption's place that need the most room.
    static constexpr const char16_t *kLongStatusTexts[] = {u"正在查询乌鲁木齐[100%]...", u"连接失败(407)"};

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char *sub : {"skins", "weathericons"})
            ASSERT_TRUE(QFile::link(QStringLiteral(NUBELO_SOURCE_DIR "/data/") + QLatin1String(sub),
                                    pub_var::ExeDir + QLatin1String(sub)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NUBELO_SOURCE_DIR "/tests/fixtures/compose/winter_save.ini"),
                                pub_var::ExeDir + QStringLiteral("save.ini")));
    }
};

}
