#include "platform/remote_message.h"

// The same client that plug-ins use, so the wire format has one definition.
#include "nubelo_plugin.h"

bool SendMessageToWidget(uint32_t msg, uint32_t wParam, uint32_t lParam, int timeoutMs)
{
    return nubelo_deliver_message(msg, wParam, lParam, 1, timeoutMs) == 0;
}

bool PostMessageToWidget(uint32_t msg, uint32_t wParam, uint32_t lParam)
{
    return nubelo_deliver_message(msg, wParam, lParam, 0, 1000) == 0;
}
