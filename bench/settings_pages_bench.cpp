// The settings dialog's pages: one keystroke in the city field with the shipped
// station table (the key event, the suggestions rebuilt from all 2,443 names, the
// list painted), and filling every control when the dialog is shown.
#include "app/pub_var.h"
#include "settings/city_page.h"
#include "settings/settings_pages.h"
#include "widget/weather_form.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char arg0[] = "settings_pages_bench";
    static char *argv[] = {arg0, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static const bool once = [] {
        InstallFontSubstitutions();
        pub_var::ResetAll();
        pub_var::MessagesToStderr = true;
        pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
        return true;
    }();
    (void)once;
}

TCityPage &cityPage()
{
    ensureApplication();
    static TCityPage *page = [] {
        auto *p = new TCityPage;
        p->show();
        return p;
    }();
    return *page;
}

void press(QWidget *w, int key, const QString &text)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

// Typing a first character (a handful of names) and deleting it again (every name),
// one keystroke per iteration, each followed by the list's repaint.
void keystrokes(benchmark::State &state, const QString &typed)
{
    TCityPage &page = cityPage();
    QLineEdit *edit = page.cbArea->lineEdit();
    edit->clear();
    bool typing = true;
    for (auto _ : state) {
        if (typing)
            press(edit, Qt::Key_unknown, typed);
        else
            press(edit, Qt::Key_Backspace, QString());
        page.listbox_city->repaint();
        typing = !typing;
    }
    if (page.StationNames().size() != 2443)
        state.SkipWithError("the shipped code.ini was not read");
}

void BM_CityKeystroke(benchmark::State &state)
{
    keystrokes(state, QStringLiteral("乌"));
}
BENCHMARK(BM_CityKeystroke)->Unit(benchmark::kMillisecond);

// The worst case alone: the field emptied, every name listed.
void BM_CityKeystrokeListingEveryName(benchmark::State &state)
{
    TCityPage &page = cityPage();
    QLineEdit *edit = page.cbArea->lineEdit();
    for (auto _ : state) {
        state.PauseTiming();
        edit->setText(QStringLiteral("乌"));
        state.ResumeTiming();
        press(edit, Qt::Key_Backspace, QString());
        page.listbox_city->repaint();
    }
    if (page.listbox_city->count() != 2443)
        state.SkipWithError("not every name listed");
}
BENCHMARK(BM_CityKeystrokeListingEveryName)->Unit(benchmark::kMillisecond);

// Filling every control of the three pages from the settings, city.dat included.
void BM_FormShow(benchmark::State &state)
{
    ensureApplication();
    // A program folder of its own: showing creates city.dat, and the widget listens
    // for messages under the runtime folder.
    QTemporaryDir dir;
    for (const char *name : {"skins", "weathericons", "code.ini"})
        QFile::link(QStringLiteral(NUBELO_DIST_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
    pub_var::ExeDir = dir.path() + u'/';
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    TfmWeather weather;
    weather.tmAlpha.stop();
    QWidget host;
    TSettingsPages pages(weather, &host);
    host.show();
    for (auto _ : state)
        pages.FormShow();
    pub_var::ExeDir = QStringLiteral(NUBELO_DIST_DIR "/");
}
BENCHMARK(BM_FormShow)->Unit(benchmark::kMillisecond);

}
