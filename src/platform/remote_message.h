#pragma once
// Messages to the widget running in another process (found by its endpoint).
#include <cstdint>

enum class Delivery {
    Delivered,   // the widget received (and, for a send, handled) the message
    NoWidget,    // no widget of this user is running
    NoAnswer,    // a widget is there, but the message did not get through in time
};

// Waits until the receiver has handled the message (at most timeoutMs).
Delivery SendMessageToWidget(uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0, int timeoutMs = 10000);
// Delivers the message without waiting for it to be handled.
Delivery PostMessageToWidget(uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0);
