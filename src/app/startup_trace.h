#pragma once
// Start-up timing for the measuring script: when NUBELO_TRACE_T0 holds the
// CLOCK_MONOTONIC time (nanoseconds) at which the script started the program, the
// first painted frame prints "first-frame-ms <n>" to standard error.
void ReportFirstFrame();
