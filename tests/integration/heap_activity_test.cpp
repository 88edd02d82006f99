// The memory tick trims only after something happened: the tick's own timer events and
// those of quiet periodic checks are not activity, anything else delivered on the
// user-interface thread is.
#include "app/heap_activity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

int argc = 1;
char arg0[] = "heap_activity_test";
char *argv[] = {arg0, nullptr};

QCoreApplication &App()
{
    static QCoreApplication app(argc, argv);
    return app;
}

void RunEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Case {
    const char *what;
    std::function<void(QObject &other)> happen;
};

} // namespace

TEST(HeapActivityWatch, TickAloneIsQuietAndAnyOtherEventIsActivity)
{
    App();
    const Case cases[] = {
        {"an event posted to another object",
         [](QObject &other) { QCoreApplication::postEvent(&other, new QEvent(QEvent::User)); }},
        {"a queued call",
         [](QObject &other) { QMetaObject::invokeMethod(&other, [] {}, Qt::QueuedConnection); }},
        {"another timer",
         [](QObject &other) { QTimer::singleShot(1, &other, [] {}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTimer tick;
        tick.setInterval(5);
        QTimer check; // a periodic check that does no work while all is well
        check.setInterval(7);
        QObject other;
        HeapActivityWatch watch(&tick);
        watch.addQuietTimer(&check);
        tick.start();
        check.start();
        EXPECT_TRUE(watch.takeActivity()) << "start-up counts as activity";

        RunEventsFor(60); // about a dozen ticks, a few checks and nothing else
        EXPECT_FALSE(watch.takeActivity());

        c.happen(other);
        RunEventsFor(30);
        EXPECT_TRUE(watch.takeActivity());
        EXPECT_FALSE(watch.takeActivity()) << "reported once";
    }
}

// A sequence of ticks, '+' with activity and '.' without, and what each tick does:
// 'h' trims the heap, 'f' lets go of the file pages, '-' nothing.
TEST(TrimSchedule, HeapAtOnceFilePagesAfterASecondOfQuietAndOnlyOnce)
{
    const std::string quiet(TrimSchedule::QuietTicksBeforeShed - 1, '.');
    const std::string idle(TrimSchedule::QuietTicksBeforeShed - 1, '-');
    struct Row {
        const char *what;
        std::string ticks, expected;
    };
    const Row rows[] = {
        {"activity, then a second of quiet, then a long idle", "+" + quiet + "." + "....", "h" + idle + "f" + "----"},
        {"quiet from the start also sheds once", quiet + "." + "..", idle + "f" + "--"},
        {"a pause shorter than a second does not shed", "+" + quiet + "+" + quiet + ".", "h" + idle + "h" + idle + "f"},
        {"activity after the shed starts over", "+" + quiet + ".+" + quiet + ".", "h" + idle + "fh" + idle + "f"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TrimSchedule schedule;
        std::string did;
        for (const char t : r.ticks) {
            const TrimSchedule::Step step = schedule.tick(t == '+');
            did += step.trimHeap ? (step.shedFilePages ? '!' : 'h') : (step.shedFilePages ? 'f' : '-');
        }
        EXPECT_EQ(did, r.expected);
    }
}
