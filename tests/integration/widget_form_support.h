#pragma once
// The widget form in a temporary program folder with the shipped skins, icon set and
// dialog pictures, the real plug-in host, message boxes recorded and opened documents caught.
#include "app/modal_dialogs.h"
#include "app/pub_var.h"
#include "support/opened_documents.h"
#include "support/test_files.h"
#include "weather/fetch_scheduler.h"
#include "weather/plugin_catalogue.h"
#include "widget/weather_form.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace widget_form_test {

// Copies the folder from into to, with everything below it.
inline void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << qPrintable(target);
    }
}

// The next save dialog answers fileName without showing anything (empty: cancel).
inline void answerSaveDialog(const QString &fileName)
{
    ModalAnswer a;
    a.kind = ModalKind::SaveFile;
    a.accepted = !fileName.isEmpty();
    a.fileName = fileName;
    pub_var::ModalAnswers.append(a);
}

class WidgetFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "widget_form_test";
        static char *argv[] = {arg0, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        InstallFontSubstitutions();
    }
    // Ended before the program's exit: the input devices that mouse and key events
    // create belong to the application and must not outlive Qt's own globals.
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QApplication> app_;
    void SetUp() override
    {
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
        for (const char *folder : {"skins", "weathericons", "res"})
            CopyTree(QStringLiteral(NUBELO_SOURCE_DIR "/data/") + QLatin1String(folder),
                     dir.filePath(QLatin1String(folder)));
        QDir(dir.path()).mkpath("plugins");
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toUtf8());
        pub_var::MessageBoxLog = &messages;
    }
    void TearDown() override
    {
        form.reset();
        pub_var::MessageBoxLog = nullptr;
    }
    // The form as start-up leaves it, but with the start-up fade (and the refresh at
    // its end) finished at once, so a test's own commands are all that happens.
    TfmWeather &makeForm()
    {
        form = std::make_unique<TfmWeather>();
        form->Fetches().SetHostPath(QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"));
        form->Plugins().SetHostPath(QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"));
        form->tmAlpha.stop();
        form->PresentFrame(255);
        return *form;
    }
    // Lets a fade run to its end.
    void waitForFades()
    {
        for (int i = 0; i < 100 && (form->tmAlpha.isActive() || form->tmAlphaExit.isActive()); ++i)
            QTest::qWait(20);
    }
    void installPlugin(const QString &fixture, const QString &as)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(NUBELO_FIXTURE_PLUGINS_DIR "/") + fixture,
                                dir.filePath(QStringLiteral("plugins/") + as)));
    }
    // Runs the menu's rebuild as a showing would, and lets the background caption
    // reads finish and join the plug-in submenu.
    void popupAndSettle()
    {
        form->pmWeatherPopup();
        for (int i = 0; i < 300 && form->Plugins().IsReading(); ++i)
            QTest::qWait(10);
        QCoreApplication::processEvents();
    }
    // The caption as a menu shows it: "&&" is one "&", a single "&" marks the next
    // letter as the accelerator and is not shown.
    static QString shown(const QAction *a)
    {
        const QString t = a->text();
        QString out;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == u'&' && i + 1 < t.size())
                ++i;
            out += t[i];
        }
        return out;
    }
    // The captions of a menu's items, "-" for a separator.
    static QStringList captions(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : shown(a));
        return out;
    }
    // The captions of the checked items.
    static QStringList checked(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *a : menu->actions())
            if (a->isChecked())
                out << shown(a);
        return out;
    }
    static QAction *item(const QMenu *menu, const QString &caption)
    {
        for (QAction *a : menu->actions())
            if (shown(a) == caption)
                return a;
        ADD_FAILURE() << "no item " << qPrintable(caption);
        return nullptr;
    }

    QTemporaryDir dir;
    QStringList messages;
    OpenedDocuments documents;
    std::unique_ptr<TfmWeather> form;
};

}
