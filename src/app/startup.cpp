#include "app/startup.h"

#include "app/globals.h"
#include "app/messages.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "calendar/lunar_cli.h"
#include "platform/display.h"
#include "platform/font_warmup.h"
#include "platform/process.h"
#include "platform/remote_message.h"
#include "platform/termination_signals.h"
#include "tray/weather_text_export.h"
#include "widget/export_picture.h"
#include "widget/weather_form.h"
#include "widget/widget_fonts.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <csignal>
#include <cstdio>

namespace {

QString firstArgument(int argc, char **argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
}

// "exit" / "close" in any letter case: ask the running copy to close and end, with
// nothing shown and nothing saved by this copy. With no copy running there is
// nothing to do (status 0); a line on standard error tells scripts so. A copy that is
// there but does not answer is a failure.
int runRemoteClose(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InitGlobals();
    switch (SendMessageToWidget(WM_REMOTECLOSE)) {
    case Delivery::Delivered:
        return 0;
    case Delivery::NoWidget:
        std::fprintf(stderr, "Nubelo: no running widget to close\n");
        return 0;
    case Delivery::NoAnswer:
        break;
    }
    std::fprintf(stderr, "Nubelo: the running widget did not answer\n");
    return 1;
}

// --lunar [FROM [TO]]: the calendar of a range of days, one line per day.
int runLunar(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(2);
    QTextStream out(stdout), err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    return RunLunarCommand(args, out, err);
}

// --export-picture FILE.png: the widget's picture as the desktop would show it. Uses
// the desktop when there is one (the same fonts and system colours as the widget),
// otherwise Qt's offscreen platform; shows no window and fetches nothing.
int runExportPicture(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: Nubelo --export-picture FILE.png\n");
        return 2;
    }
    const char *reason = nullptr;
    if (!PrepareDisplayPlatform(&reason))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pub_var::MessagesToStderr = true;
    QApplication app(argc, argv);
    pub_var::ExeDir = ExecutableDir();
    LoadConfig();
    InstallFontSubstitutions();
    return RunExportPicture(QString::fromLocal8Bit(argv[2]));
}

// --export-text FILE: the cached forecast as the text export writes it. Needs no
// display and no window; fetches nothing.
int runExportText(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: Nubelo --export-text FILE\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    pub_var::MessagesToStderr = true;
    pub_var::ExeDir = ExecutableDir();
    LoadConfig();
    return RunExportText(QString::fromLocal8Bit(argv[2]));
}

int runWidget(int argc, char **argv)
{
    const char *reason = nullptr;
    if (!PrepareDisplayPlatform(&reason)) {
        std::fprintf(stderr, "Nubelo: %s\n", reason);
        return 1;
    }
    UseOneHeap();
    // The font configuration loads on a second thread meanwhile; the form waits for it.
    FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // A logout, "kill" or Ctrl+C ends the run the normal way: the form goes (and with
    // it the message endpoint), the settings are saved, the status is 0.
    TerminationSignals endRequests;
    QObject::connect(&endRequests, &TerminationSignals::requested, &app, [] { QCoreApplication::exit(0); });
    InitGlobals();
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("Nubelo"));
    InstallFontSubstitutions();
    int rc = 0;
    fontConfig.wait();
    {
        TfmWeather form;
        rc = app.exec();
    }
    ReportConfigSaveFailure(DoneGlobals());
    return rc;
}

}

int NubeloMain(int argc, char **argv)
{
    // A message sender that went away must not end the widget.
    std::signal(SIGPIPE, SIG_IGN);

    const QString arg = firstArgument(argc, argv);
    const QString lower = arg.toLower();
    if (lower == QLatin1String("exit") || lower == QLatin1String("close"))
        return runRemoteClose(argc, argv);
    if (arg == QLatin1String("--version")) {
        std::printf("Nubelo %s\n", NUBELO_VERSION);
        return 0;
    }
    if (arg == QLatin1String("--lunar"))
        return runLunar(argc, argv);
    if (arg == QLatin1String("--export-picture"))
        return runExportPicture(argc, argv);
    if (arg == QLatin1String("--export-text"))
        return runExportText(argc, argv);
    return runWidget(argc, argv);
}
