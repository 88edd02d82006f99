// Drives GlobalHotKeys from its standard input, one command a line, and prints what
// happens, so a script can press keys with xdotool and read the outcome:
//   reg CODE        -> "id N"        (N = 0 when the combination cannot be had)
//   change ID CODE  -> "id N"
//   unreg ID        -> "ok"
//   a press         -> "pressed N"
#include "platform/global_hotkey.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    GlobalHotKeys keys;
    auto say = [](const QString &line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    QObject::connect(&keys, &GlobalHotKeys::pressed,
                     [&](int id) { say(QStringLiteral("pressed %1").arg(id)); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> w = pending.left(nl).simplified().split(' ');
            pending.remove(0, nl + 1);
            if (w.value(0) == "reg")
                say(QStringLiteral("id %1").arg(keys.Register(uint16_t(w.value(1).toUInt()))));
            else if (w.value(0) == "change")
                say(QStringLiteral("id %1").arg(
                    keys.Change(w.value(1).toInt(), uint16_t(w.value(2).toUInt()))));
            else if (w.value(0) == "unreg")
                keys.Unregister(w.value(1).toInt()), say(QStringLiteral("ok"));
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}
