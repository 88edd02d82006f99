#include "weather/plugin_host_client.h"

#include "app/pub_var.h"
#include "host_protocol.h"
#include "platform/process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

std::string bytes(const QByteArray &b) { return b.toStdString(); }

struct RawRun {
    HostOutcome outcome = HostOutcome::BadAnswer;   // BadAnswer: decode the output
    QByteArray output;
    QString detail;
};

// Starts the helper, hands it the request on standard input and waits for it to end,
// killing it at the time limit or when the caller gives up.
RawRun runHost(const QString &hostPath, const std::string &request, int timeLimitMs,
               const std::function<bool()> &interrupted)
{
    RawRun run;
    QProcess p;
    p.setProgram(hostPath);
    // The plug-in's own messages go where ours go; its standard output is kept apart
    // by the helper.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000)) {
        run.outcome = HostOutcome::HostNotStarted;
        run.detail = p.errorString();
        return run;
    }
    // The answer is taken as it arrives and never kept beyond the longest one the
    // protocol allows: a plug-in can write into the helper's answer channel, and one
    // that floods it is stopped there instead of filling the widget's memory.
    bool oversized = false;
    const auto take = [&] {
        const QByteArray chunk = p.readAllStandardOutput();
        if (oversized)
            return;
        if (static_cast<size_t>(run.output.size()) + static_cast<size_t>(chunk.size())
            > plugin_host::kMaxMessageBytes) {
            oversized = true;
            run.output.clear();
            p.kill();
            return;
        }
        run.output += chunk;
    };
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &p, take);
    p.write(request.data(), static_cast<qint64>(request.size()));
    p.closeWriteChannel();

    QElapsedTimer clock;
    clock.start();
    constexpr int kSliceMs = 20;
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(kSliceMs)) {
        const bool late = clock.elapsed() >= timeLimitMs;
        const bool stop = !late && interrupted && interrupted();
        if (late || stop) {
            p.kill();
            p.waitForFinished(-1);
            run.outcome = late ? HostOutcome::TimedOut : HostOutcome::Interrupted;
            run.detail = late ? QStringLiteral("no answer within %1 ms").arg(timeLimitMs)
                              : QStringLiteral("stopped");
            return run;
        }
    }
    take();
    if (oversized) {
        run.detail = QStringLiteral("answer longer than %1 bytes").arg(plugin_host::kMaxMessageBytes);
        return run;
    }
    if (p.exitStatus() == QProcess::CrashExit) {
        run.outcome = HostOutcome::Crashed;
        run.detail = p.errorString();
    } else if (p.exitCode() != 0) {
        run.detail = QStringLiteral("exit code %1").arg(p.exitCode());
        run.output.clear();
    }
    return run;
}

HostOutcome fromStatus(plugin_host::Status s)
{
    switch (s) {
    case plugin_host::Status::Called: return HostOutcome::Called;
    case plugin_host::Status::NotLoadable: return HostOutcome::NotLoadable;
    case plugin_host::Status::NoEntryPoint: return HostOutcome::NoEntryPoint;
    }
    return HostOutcome::BadAnswer;
}

plugin_host::Request baseRequest(plugin_host::Mode mode, const QString &library, int timeLimitMs)
{
    plugin_host::Request r;
    r.mode = mode;
    // The helper's own alarm is a backstop for an orphaned helper, so it rings a
    // little after our limit.
    r.timeLimitSeconds = static_cast<uint32_t>(timeLimitMs / 1000 + 5);
    r.library = QFile::encodeName(library).toStdString();
    return r;
}

// Runs the helper with the request and decodes its answer into `a`. False when there is
// no answer to read; `outcome` and `detail` say what happened either way.
bool callHost(const QString &hostPath, const plugin_host::Request &req, int timeLimitMs,
              const std::function<bool()> &interrupted, HostOutcome &outcome, QString &detail,
              plugin_host::Answer &a)
{
    const RawRun run = runHost(hostPath, plugin_host::EncodeRequest(req), timeLimitMs, interrupted);
    outcome = run.outcome;
    detail = run.detail;
    if (run.outcome != HostOutcome::BadAnswer)
        return false;
    if (!plugin_host::DecodeAnswer(req.mode, std::string_view(run.output.constData(), run.output.size()), &a)) {
        if (detail.isEmpty())
            detail = QStringLiteral("malformed answer");
        return false;
    }
    outcome = fromStatus(a.status);
    return true;
}

}

QString DefaultPluginHostPath()
{
    return pub_var::ExeDir + QStringLiteral("nubelo-plugin-host") + ExecutableSuffix();
}

PluginFetchAnswer RunPluginFetch(const QString &hostPath, const QString &library,
                                 const PluginFetchInputs &in, int timeLimitMs,
                                 const std::function<bool()> &interrupted)
{
    plugin_host::Request req = baseRequest(plugin_host::Mode::Fetch, library, timeLimitMs);
    req.token = bytes(in.token);
    req.area = bytes(in.area);
    req.areacode = bytes(in.areacode);
    req.proxyip = bytes(in.proxyip);
    req.proxyusername = bytes(in.proxyusername);
    req.proxypwd = bytes(in.proxypwd);
    req.proxyport = in.proxyport;
    req.bproxy = in.bproxy ? 1u : 0u;

    PluginFetchAnswer answer;
    plugin_host::Answer a;
    if (!callHost(hostPath, req, timeLimitMs, interrupted, answer.outcome, answer.detail, a))
        return answer;
    answer.result = a.result;
    answer.detail = QString::fromLocal8Bit(a.text);
    if (a.status == plugin_host::Status::Called)
        for (int i = 0; i < plugin_host::kOutputCount; ++i)
            answer.texts[i] = QByteArray::fromStdString(a.texts[i]);
    return answer;
}

PluginCaptionAnswer ReadPluginCaption(const QString &hostPath, const QString &library,
                                      int timeLimitMs, const std::function<bool()> &interrupted)
{
    const plugin_host::Request req = baseRequest(plugin_host::Mode::Caption, library, timeLimitMs);
    PluginCaptionAnswer answer;
    plugin_host::Answer a;
    if (!callHost(hostPath, req, timeLimitMs, interrupted, answer.outcome, answer.detail, a))
        return answer;
    if (a.status == plugin_host::Status::Called)
        answer.caption = QByteArray::fromStdString(a.text);
    else
        answer.detail = QString::fromLocal8Bit(a.text);
    return answer;
}
