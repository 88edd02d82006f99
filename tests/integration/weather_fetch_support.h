#pragma once
// Shared by the weather integration tests: a temporary ExeDir with a plugins/ folder,
// a receiver that collects WM_WEATHERDONE, and a way to run the event loop until
// something has happened.
#include "app/pub_var.h"
#include "platform/message_endpoint.h"
#include "weather/fetch_scheduler.h"
#include "weather/get_weather_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace weather_test {

// The test's application object; a test that made a QApplication of its own keeps it.
inline QCoreApplication &App()
{
    if (QCoreApplication *existing = QCoreApplication::instance())
        return *existing;
    static int argc = 1;
    static char name[] = "weather_test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

inline QString HostPath() { return QStringLiteral(NUBELO_DIST_DIR "/nubelo-plugin-host"); }
inline QString FixturePath(const QString &name)
{
    return QStringLiteral(NUBELO_FIXTURE_PLUGINS_DIR "/") + name;
}

// Runs the event loop until done() holds or timeoutMs has passed; says which.
inline bool RunUntil(const std::function<bool()> &done, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    tick.start();
    if (!done())
        loop.exec();
    return done();
}

// Stands in for the widget: takes each WeatherDoneEvent over as the widget does.
class DoneCatcher : public QObject {
public:
    std::vector<WeatherRecord> records;
    QStringList cacheErrors;
    int plainDone = 0;   // WM_WEATHERDONE without a record

    bool event(QEvent *e) override
    {
        if (e->type() != static_cast<QEvent::Type>(WM_WEATHERDONE))
            return QObject::event(e);
        if (auto *done = dynamic_cast<WeatherDoneEvent *>(e)) {
            records.push_back(std::move(done->Record));
            cacheErrors.append(done->CacheError);
        } else {
            ++plainDone;
        }
        return true;
    }
    int doneCount() const { return static_cast<int>(records.size()) + plainDone; }
};

struct Box {
    MessageBoxKind kind;
    QString text;
};

// A fresh ExeDir with plugins/ for each test; pub_var reset and pointed at it.
class TempExeDir {
public:
    TempExeDir()
    {
        App();
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + u'/';
        QDir(dir.path()).mkdir(QStringLiteral("plugins"));
    }
    // Copies a fixture into plugins/ and returns its path there.
    QString Plugin(const QString &fixture) const
    {
        const QString to = pub_var::ExeDir + QStringLiteral("plugins/") + fixture;
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(FixturePath(fixture), to)) << fixture.toStdString();
        return to;
    }
    QString SaveIni() const { return pub_var::ExeDir + QStringLiteral("save.ini"); }

    QTemporaryDir dir;
};

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One fetch through the scheduler, as the widget runs it; afterwards the event loop
// has run on until the worker's thread ended and every posted event was delivered.
struct FetchResult {
    std::vector<Box> boxes;
    int doneCount = 0;
    WeatherRecord record;     // the record the widget took over
    QString cacheError;
    qint64 elapsedMs = 0;
};

inline FetchResult Fetch(const QString &pluginPath, int timeLimitMs = 10000)
{
    FetchResult out;
    DoneCatcher catcher;
    FetchScheduler fetches(&catcher);
    fetches.SetHostPath(HostPath());
    fetches.SetTimeLimit(timeLimitMs);
    fetches.SetMessageBoxHook([&out](MessageBoxKind kind, const QString &text) {
        out.boxes.push_back({kind, text});
    });
    bool finished = false;
    QObject::connect(&fetches, &FetchScheduler::FetchFinished, [&finished] { finished = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(fetches.RequestFetch(pluginPath));
    EXPECT_TRUE(RunUntil([&] { return finished; }));
    out.elapsedMs = clock.elapsed();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    out.doneCount = catcher.doneCount();
    if (!catcher.records.empty()) {
        out.record = catcher.records.back();
        out.cacheError = catcher.cacheErrors.back();
        pub_var::Weather = out.record;   // the widget's WM_WEATHERDONE handler does this
    }
    return out;
}

// Sets (or, with nullopt, removes) an environment variable for the object's
// lifetime (the plug-in host inherits it) and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray previous_;
};

// The widget's real message endpoint in a private runtime folder, recording what
// arrives (and answering, as the widget does).
class ProgressListener : public QObject {
public:
    ProgressListener() { listening_ = endpoint_.listen(); }
    bool listening() const { return listening_; }
    std::vector<std::pair<uint32_t, uint32_t>> messages;   // (message, wParam)

protected:
    bool event(QEvent *e) override
    {
        if (static_cast<uint32_t>(e->type()) != WM_WEATHERPROGRESS)
            return QObject::event(e);
        messages.emplace_back(WM_WEATHERPROGRESS, static_cast<WindowMessageEvent *>(e)->wParam);
        return true;
    }

private:
    QTemporaryDir runtime_;
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit()};
    MessageEndpoint endpoint_{this};
    bool listening_ = false;
};

}
