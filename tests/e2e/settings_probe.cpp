// For the end-to-end tests of the settings dialog: the widget started exactly as the
// program starts it (run from the program's folder), with the settings dialog opened
// from standard input, one command a line:
//   city | general | network | about   -> ShowConfigPage on that page, then
//                                          "shown FRAME DIALOG" (their X window ids)
//   exit                               -> the program's exit sequence
// "ready" is printed once the widget has been created.
#include "app/globals.h"
#include "settings/main_form.h"
#include "widget/bg_form.h"
#include "widget/weather_form.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    InitGlobals();
    InstallFontSubstitutions();
    TfmWeather form;
    auto say = [](const QString &line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    const QList<QByteArray> pages = {"city", "general", "network", "about"};
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray command = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            if (const qsizetype page = pages.indexOf(command); page >= 0) {
                form.ShowConfigPage(static_cast<ConfigPage>(page));
                say(QStringLiteral("shown %1 %2").arg(form.frmBg->winId()).arg(form.fmMainform->winId()));
            } else if (command == "exit") {
                form.nCloseClick();
            }
        }
    });
    say(QStringLiteral("ready"));
    const int rc = app.exec();
    DoneGlobals();
    return rc;
}
