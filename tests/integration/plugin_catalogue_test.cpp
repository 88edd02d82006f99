// The plug-in catalogue with the real plug-in host and fixture libraries: which
// libraries are listed under which caption, and that a scan never waits for one.
#include "app/pub_var.h"
#include "weather/plugin_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <utime.h>

namespace {

const QString kFixtures = QStringLiteral(NUBELO_FIXTURE_PLUGINS_DIR "/");

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "plugin_catalogue_test";
        static char *argv[] = {arg0, nullptr};
        static QCoreApplication app(argc, argv);
    }
    void SetUp() override
    {
        pub_var::ResetAll();
        QDir(dir.path()).mkpath("plugins");
        catalogue.SetHostPath(QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"));
    }
    QString folder() const { return dir.filePath("plugins") + u'/'; }
    void install(const QString &fixture, const QString &as)
    {
        ASSERT_TRUE(QFile::copy(kFixtures + fixture, folder() + as)) << qPrintable(as);
    }
    // Scans, waits for the background reads, and scans again.
    std::pair<QStringList, QStringList> settle()
    {
        QStringList captions, files;
        catalogue.ScanPlugins(folder(), captions, files);
        for (int i = 0; i < 300 && catalogue.IsReading(); ++i)
            QTest::qWait(10);
        EXPECT_FALSE(catalogue.IsReading());
        catalogue.ScanPlugins(folder(), captions, files);
        return {captions, files};
    }
    // The lists as "file=caption", sorted: the file system's order is its own.
    static QStringList pairs(const std::pair<QStringList, QStringList> &lists)
    {
        QStringList out;
        for (int i = 0; i < lists.first.size(); ++i)
            out << lists.second[i] + u'=' + lists.first[i];
        out.sort();
        return out;
    }
    QTemporaryDir dir;
    PluginCatalogue catalogue;
};

TEST_F(Catalogue, ListsEveryLibraryThatAnswersItsCaptionAndNothingElse)
{
    install("full.so", "full.so");
    install("progress.so", "weather2.so");
    install("full.so", "LOUD.SO"); // the suffix in any letter case, as on Windows
    install("nocaption.so", "nocaption.so");
    install("not_a_library.so", "broken.so");
    install("caption_crash.so", "caption_crash.so");
    install("full.so", ".hidden.so");
    install("full.so", "full.so.bak");
    QDir(folder()).mkdir("folder.so");
    const QStringList listed = pairs(settle());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("LOUD.SO=完整预报(测试)"), QStringLiteral("full.so=完整预报(测试)"),
                                   QStringLiteral("weather2.so=进度(测试)")}));
}

TEST_F(Catalogue, TwoLibrariesWithOneCaptionAreTwoEntries)
{
    install("full.so", "a.so");
    install("full.so", "b.so");
    EXPECT_EQ(pairs(settle()), (QStringList{QStringLiteral("a.so=完整预报(测试)"),
                                            QStringLiteral("b.so=完整预报(测试)")}));
}

TEST_F(Catalogue, EmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(settle().first.isEmpty());
    QDir(folder()).removeRecursively();
    QStringList captions{QStringLiteral("stale")}, files{QStringLiteral("stale.so")};
    catalogue.ScanPlugins(folder(), captions, files);
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_TRUE(files.isEmpty());
    EXPECT_FALSE(catalogue.IsReading());
}

// The menu opens on a scan: it must return at once, also while a library hangs,
// and a hanging library costs its time limit once, not at every scan.
TEST_F(Catalogue, HangingCaptionIsLeftOutAfterTheLimitOnceAndNoScanWaits)
{
    install("full.so", "full.so");
    install("caption_hang.so", "hang.so");
    QSignalSpy done(&catalogue, &PluginCatalogue::captionsRead);
    QStringList captions, files;
    QElapsedTimer clock;
    clock.start();
    catalogue.ScanPlugins(folder(), captions, files);
    EXPECT_LT(clock.elapsed(), 50) << "the first scan waited for the libraries";
    EXPECT_TRUE(captions.isEmpty()) << "nothing is known before the host has answered";
    EXPECT_TRUE(catalogue.IsReading());

    ASSERT_TRUE(done.wait(5000));
    const qint64 settled = clock.elapsed();
    EXPECT_GE(settled, kPluginCaptionTimeLimitMs - 50);
    EXPECT_LT(settled, kPluginCaptionTimeLimitMs + 1000);
    clock.restart();
    catalogue.ScanPlugins(folder(), captions, files);
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_EQ(files, QStringList{QStringLiteral("full.so")});
    EXPECT_FALSE(catalogue.IsReading()) << "the hanging library was asked again";
}

TEST_F(Catalogue, ReplacedOrTouchedLibraryIsReadAgain)
{
    install("full.so", "p.so");
    EXPECT_EQ(pairs(settle()), QStringList{QStringLiteral("p.so=完整预报(测试)")});

    // Replaced by another plug-in under the same name.
    QFile::remove(folder() + "p.so");
    install("progress.so", "p.so");
    EXPECT_EQ(pairs(settle()), QStringList{QStringLiteral("p.so=进度(测试)")});

    // Replaced by one without a caption, and given a later time: a change shows in
    // the size or the time, whichever differs.
    QFile::remove(folder() + "p.so");
    install("nocaption.so", "p.so");
    const QByteArray path = QFile::encodeName(folder() + "p.so");
    utimbuf later{};
    later.actime = later.modtime = time(nullptr) + 60;
    ASSERT_EQ(utime(path.constData(), &later), 0);
    EXPECT_TRUE(settle().first.isEmpty());
}

}
