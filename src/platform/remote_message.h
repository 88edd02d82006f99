#pragma once
// Messages to the widget running in another process (found by its endpoint).
#include <cstdint>

// Waits until the receiver has handled the message (at most timeoutMs). False when
// no copy runs or it did not answer.
bool SendMessageToWidget(uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0, int timeoutMs = 10000);
// Delivers the message without waiting for it to be handled.
bool PostMessageToWidget(uint32_t msg, uint32_t wParam = 0, uint32_t lParam = 0);
