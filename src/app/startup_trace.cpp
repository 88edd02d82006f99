/*
 * Prints how long after the NUBELO_TRACE_T0 stamp the call came, in milliseconds, and does nothing
 * when the variable is empty or unset.
 */
#include "app/startup_trace.h"

#include <QByteArray>

#include <cstdio>
#include <ctime>

void ReportFirstFrame()
{
    const QByteArray t0 = qgetenv("NUBELO_TRACE_T0");
    if (t0.isEmpty())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec - t0.toLongLong();
    std::fprintf(stderr, "first-frame-ms %.1f\n", ns / 1e6);
    std::fflush(stderr);
}
