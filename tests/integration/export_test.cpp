// The two exports of the context menu, and `Nubelo --export-text`.
#include "integration/widget_form_support.h"

#include "tray/weather_text_export.h"

#include <QImageReader>
#include <QProcess>

namespace {

using widget_form_test::WidgetFormTest;

// Adds nothing to WidgetFormTest; the tests drive the two export actions and read messages and
// documents.opened.
class Export : public WidgetFormTest {};

TEST_F(Export, TextIsWrittenAndOpenedOrNothingHappens)
{
    struct Case {
        const char *name;
        QString answer;        // the save dialog's answer; empty: cancelled
        QString written;       // the file expected afterwards; empty: none
        bool reported;         // a message box says the write failed
    };
    // A folder where the text file would go, so writing to that name must fail.
    QDir(dir.path()).mkpath("out/taken.txt");   // a folder where the file would go
    // Per the cases: "plain" gains ".txt", a cancelled dialog writes nothing and shows no message,
    // and both failures show exactly one message.
    const Case cases[] = {
        {"a name", dir.filePath("out/weather.txt"), dir.filePath("out/weather.txt"), false},
        {"no suffix typed", dir.filePath("out/plain"), dir.filePath("out/plain.txt"), false},
        {"cancelled", QString(), QString(), false},
        {"folder missing", dir.filePath("no/such/folder/w.txt"), QString(), true},
        {"a folder of that name", dir.filePath("out/taken.txt"), QString(), true},
    };
    TfmWeather &f = makeForm();
    pub_var::Weather.cpt[0] = QStringLiteral("12月11日 星期三");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case because both lists accumulate over the loop.
        messages.clear();
        documents.opened.clear();
        widget_form_test::answerSaveDialog(c.answer);
        f.nSaveWeatherText->trigger();
        if (c.written.isEmpty()) {
            EXPECT_TRUE(documents.opened.isEmpty());
        } else {
            // The file must match WeatherTextFile of the same Weather byte for byte, including the
            // cpt[0] set above.
            EXPECT_EQ(test_files::ReadBytes(c.written), WeatherTextFile(pub_var::Weather));
            EXPECT_EQ(documents.opened, QStringList{c.written});
        }
        EXPECT_EQ(messages.size(), c.reported ? 1 : 0) << qPrintable(messages.join(" | "));
        if (c.reported) {
            EXPECT_TRUE(messages.first().contains(QStringLiteral("无法写入文件"))) << qPrintable(messages.first());
        }
    }
    // A failed write leaves the folder that blocked it in place.
    EXPECT_TRUE(QFileInfo(dir.filePath("out/taken.txt")).isDir());
}

TEST_F(Export, TextReplacesAnExistingFileWithoutAQuestion)
{
    const QString file = dir.filePath("old.txt");
    // 5000 bytes, so any old tail left after the new text would break the byte comparison below.
    test_files::WriteBytes(file, QByteArray(5000, 'x'));
    TfmWeather &f = makeForm();
    widget_form_test::answerSaveDialog(file);
    f.nSaveWeatherText->trigger();
    EXPECT_EQ(test_files::ReadBytes(file), WeatherTextFile(pub_var::Weather));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Export, PictureIsTheComposedFrameUnscaledWithItsAlpha)
{
    struct Case {
        bool zoomOn;
        int zoom;
    };
    for (const Case &c : {Case{false, 100}, Case{true, 150}, Case{true, 300}}) {
        SCOPED_TRACE(c.zoom);
        pub_var::BFORMSIZE = c.zoomOn;
        pub_var::FORMSIZE = c.zoom;
        TfmWeather &f = makeForm();
        // The window is the frame scaled by the zoom, e.g. a frame 246 wide at 150 gives a window
        // 369 wide.
        ASSERT_EQ(f.size(), f.Scene.CurrentFrame.size() * c.zoom / 100);
        const QString file = dir.filePath(QStringLiteral("shot%1.png").arg(c.zoom));
        documents.opened.clear();
        widget_form_test::answerSaveDialog(file);
        f.nSaveWeatherPic->trigger();
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), "png");
        const QImage saved = reader.read();
        ASSERT_FALSE(saved.isNull());
        // The picture keeps the frame's size, not the window's: at 300 the window is three times
        // larger.
        EXPECT_EQ(saved.size(), f.Scene.CurrentFrame.size());
        EXPECT_TRUE(saved.hasAlphaChannel());
        // Both sides are converted to ARGB32 before the pixel comparison, so the two are compared
        // in one pixel format.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), f.Scene.CurrentFrame.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(documents.opened, QStringList{file});
    }
}

TEST_F(Export, PictureToAnUnwritablePlaceIsReportedAndNotOpened)
{
    TfmWeather &f = makeForm();
    widget_form_test::answerSaveDialog(dir.filePath("missing/folder/w"));
    f.nSaveWeatherPic->trigger();
    // The answer had no suffix; ".png" is appended, and no file of that name may appear.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing/folder/w.png")));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(documents.opened.isEmpty());
}

// The command line: the cached forecast without a window, a display or a fetch.
TEST(ExportTextCommand, WritesTheCacheWithoutADisplay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUBELO_DIST_DIR "/Nubelo"), dir.filePath("Nubelo")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the process has no display, so the export must not need one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Runtime and config folders point into the temporary folder, so the run writes nothing
    // outside it.
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("cfg"));
    // Returns the exit code, or -1 when the run exceeds 10 s (the process is killed) or ends
    // abnormally.
    auto run = [&](const QStringList &args, QByteArray *err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(dir.filePath("Nubelo"), args);
        if (!p.waitForFinished(10000)) {
            p.kill();
            return -1;
        }
        *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray err;

    // First start: no save.ini, every value "?".
    ASSERT_EQ(run({"--export-text", dir.filePath("first.txt")}, &err), 0) << err.constData();
    const QByteArray first = test_files::ReadBytes(dir.filePath("first.txt"));
    // With no cache every line is still written: 38 CRLF-ended lines.
    EXPECT_EQ(first.count("\r\n"), 38);
    EXPECT_TRUE(first.startsWith("[\xD7\xEE\xBA\xF3\xB8\xFC\xD0\xC2\xCA\xB1\xBC\xE4]:?\r\n")) << "[最后更新时间]:? in GBK";

    // With a cache: its values.
    test_files::WriteBytes(dir.filePath("save.ini"),
                           "[LAST_WEATHER]\r\nLASTWEATHERDATE=2024-12-11 08:05\r\nwd1[0]=-3\r\nwd2[0]=9\r\n");
    ASSERT_EQ(run({"--export-text", dir.filePath("cached.txt")}, &err), 0) << err.constData();
    const QByteArray cached = test_files::ReadBytes(dir.filePath("cached.txt"));
    EXPECT_TRUE(cached.contains("]:2024-12-11 08:05\r\n")) << cached.constData();
    EXPECT_TRUE(cached.contains(":-3~9\xA1\xE6\r\n")) << "today: -3~9℃";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("config.ini"))) << "an export changes no setting";

    // Exit code 1 with text on standard error for an unwritable target.
    EXPECT_EQ(run({"--export-text", dir.filePath("no/such/folder/x.txt")}, &err), 1);
    EXPECT_FALSE(err.isEmpty());
    // Exit code 2 when the target path is missing.
    EXPECT_EQ(run({"--export-text"}, &err), 2);
}

}
