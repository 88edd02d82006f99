#pragma once
// Runs one plug-in call in nubelo-plugin-host and says how it went. Blocks the
// calling thread until the helper has answered, died or been stopped, so it belongs
// on a worker thread (or, for a quick caption read, wherever a short wait is fine).
#include "nubelo_plugin.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

// ExeDir + "nubelo-plugin-host": the helper ships beside the executable.
QString DefaultPluginHostPath();

// Long enough for any real fetch over a slow proxy; only a plug-in that never
// returns meets it. Plug-ins are told this figure in their header.
inline constexpr int kPluginTimeLimitMs = NUBELO_PLUGIN_TIME_LIMIT_MS;
static_assert(kPluginTimeLimitMs >= 60000, "a fetch over a slow proxy needs a minute or more");

enum class HostOutcome {
    Called,         // the entry point ran and returned
    NotLoadable,    // the library could not be loaded (missing, not a library, ...)
    NoEntryPoint,   // the library lacks the entry point
    Crashed,        // the helper died from a signal (a fault inside the plug-in)
    TimedOut,       // no answer within the time limit; the helper was killed
    Interrupted,    // the caller gave up (shutdown); the helper was killed
    BadAnswer,      // no well-formed answer: the helper ended without one, or wrote
                    // more than any answer can hold and was killed for it
    HostNotStarted  // the helper itself could not be started
};

struct PluginFetchInputs {   // texts already in GBK
    QByteArray token, area, areacode, proxyip, proxyusername, proxypwd;
    int proxyport = 0;
    bool bproxy = false;
};

struct PluginFetchAnswer {
    HostOutcome outcome = HostOutcome::BadAnswer;
    int result = 0;                                  // when Called
    std::array<QByteArray, 39> texts;                // when Called: GBK, NULL slots empty
    QString detail;                                  // why it failed, for diagnostics
};

struct PluginCaptionAnswer {
    HostOutcome outcome = HostOutcome::BadAnswer;
    QByteArray caption;                              // when Called: GBK
    QString detail;
};

// interrupted (optional) is polled while the helper runs; returning true stops it.
PluginFetchAnswer RunPluginFetch(const QString &hostPath, const QString &library,
                                 const PluginFetchInputs &inputs, int timeLimitMs,
                                 const std::function<bool()> &interrupted = {});

PluginCaptionAnswer ReadPluginCaption(const QString &hostPath, const QString &library,
                                      int timeLimitMs, const std::function<bool()> &interrupted = {});
