#pragma once
// Tells the 50 ms memory tick whether anything has happened since it last trimmed.
//
// Trimming the heap walks every free chunk of every arena, which is most of what an idle
// widget would spend its CPU on. An idle widget receives nothing but the tick itself, so
// any other event delivered on the user-interface thread (input, paint, a finished fetch,
// a menu, a dialog, another timer) marks the heap as worth trimming again.
#include <QObject>

#include <vector>

class HeapActivityWatch : public QObject {
public:
    // Watches every event of the application's thread except `tick`'s own timer events.
    explicit HeapActivityWatch(const QObject *tick, QObject *parent = nullptr);
    // Another timer whose ticks do no work worth a trim (a periodic check that
    // allocates nothing while all is well).
    void addQuietTimer(const QObject *timer) { quiet_.push_back(timer); }
    ~HeapActivityWatch() override;

    // True once after anything happened; the caller trims then.
    bool takeActivity();
    // Marks activity that did not come through an event (work started by the tick's owner).
    void note() { active_ = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<const QObject *> quiet_;
    bool active_ = true; // start-up itself is activity
};

// What the memory tick does, from whether anything happened since the last tick. The heap
// is trimmed at the first tick after activity; the mapped files' pages are let go once
// the widget has been quiet for a second, so a run of work with short pauses (a hover, a
// drag, a fade) does not map its code again after every pause.
class TrimSchedule {
public:
    static constexpr int QuietTicksBeforeShed = 20;
    struct Step {
        bool trimHeap = false;
        bool shedFilePages = false;
    };
    Step tick(bool activity)
    {
        if (activity) {
            quietTicks_ = 0;
            return {true, false};
        }
        if (quietTicks_ >= QuietTicksBeforeShed)
            return {};
        return {false, ++quietTicks_ == QuietTicksBeforeShed};
    }

private:
    int quietTicks_ = 0;
};
