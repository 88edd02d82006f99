#pragma once
// The window messages the program defines. Inside the process they travel as
// QEvents whose type is the message number; from other processes they arrive on
// the widget's message endpoint and are dispatched the same way.
#include <QEvent>
#include <cstdint>

constexpr uint32_t WM_WEATHERDONE = 0x8064;
constexpr uint32_t WM_HINTREFRESH = 0x8065;
constexpr uint32_t WM_WEATHERPROGRESS = 0x8066;
constexpr uint32_t WM_HIDETRAYICONS = 0x80bf;
constexpr uint32_t WM_REMOTECLOSE = 0x85dd;

// A window message as an event: type = message number, with its two parameters.
class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(uint32_t msg, uint32_t w = 0, uint32_t l = 0)
        : QEvent(static_cast<QEvent::Type>(msg)), wParam(w), lParam(l) {}
    const uint32_t wParam;
    const uint32_t lParam;
};
