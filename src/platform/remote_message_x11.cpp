/*
 * Sends and posts go through the plug-in client's delivery call, which waits for the answer only
 * for a send.
 */
#include "platform/remote_message.h"

// The same client that plug-ins use, so the wire format has one definition.
#include "nubelo_plugin.h"

namespace {

Delivery deliver(uint32_t msg, uint32_t wParam, uint32_t lParam, int waitReply, int timeoutMs)
{
    switch (nubelo_deliver_message(msg, wParam, lParam, waitReply, timeoutMs)) {
    case NUBELO_DELIVERED:
        return Delivery::Delivered;
    case NUBELO_NO_WIDGET:
        return Delivery::NoWidget;
    // Any other result code counts as a widget that did not answer.
    default:
        return Delivery::NoAnswer;
    }
}

}

Delivery SendMessageToWidget(uint32_t msg, uint32_t wParam, uint32_t lParam, int timeoutMs)
{
    return deliver(msg, wParam, lParam, 1, timeoutMs);
}

Delivery PostMessageToWidget(uint32_t msg, uint32_t wParam, uint32_t lParam)
{
    // A post still gets one second for delivery.
    return deliver(msg, wParam, lParam, 0, 1000);
}
