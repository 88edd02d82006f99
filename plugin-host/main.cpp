// nubelo-plugin-host: loads one weather plug-in, calls it once, answers, exits.
// The request comes on standard input and the answer goes to standard output in the
// format of host_protocol.h.
#include "host_protocol.h"
#include "nubelo_plugin.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

using namespace plugin_host;

namespace {

bool readAll(int fd, std::string *out)
{
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out->append(buf, static_cast<size_t>(n));
        if (out->size() > kMaxMessageBytes)
            return false;
    }
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Copies a plug-in text before the library goes away; NULL reads as empty.
std::string copyText(const char *s)
{
    return s ? std::string(s, strnlen(s, kMaxTextBytes)) : std::string();
}

template <size_t... I>
int32_t callGetWeatherStrings(GetWeatherStrings_t fn, const Request &r, const char **out,
                              std::index_sequence<I...>)
{
    return fn(r.token.c_str(), r.area.c_str(), r.areacode.c_str(), r.proxyip.c_str(),
              r.proxyusername.c_str(), r.proxypwd.c_str(), r.proxyport, r.bproxy, &out[I]...);
}

template <typename Fn>
Fn symbol(void *lib, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(lib, name));
}

Answer run(const Request &req)
{
    Answer a;
    // A bare file name would make dlopen search the system's library folders.
    const std::string path = req.library.find('/') == std::string::npos
        ? "./" + req.library : req.library;
    void *lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char *why = dlerror();
        a.status = Status::NotLoadable;
        a.text = why ? why : "";
        return a;
    }
    if (req.mode == Mode::Caption) {
        if (auto fn = symbol<GetPluginCaption_t>(lib, "GetPluginCaption"))
            a.text = copyText(fn());
        else
            a.status = Status::NoEntryPoint;
    } else if (auto fn = symbol<GetWeatherStrings_t>(lib, "GetWeatherStrings")) {
        // Every slot starts as NULL, so one the plug-in never sets reads as empty.
        const char *out[kOutputCount] = {};
        a.result = callGetWeatherStrings(fn, req, out, std::make_index_sequence<kOutputCount>());
        for (int i = 0; i < kOutputCount; ++i)
            a.texts[i] = copyText(out[i]);
    } else {
        a.status = Status::NoEntryPoint;
    }
    dlclose(lib);
    return a;
}

}

int main()
{
    // The answer gets a private copy of standard output; whatever the plug-in prints
    // goes to standard error and cannot corrupt it.
    const int answerFd = dup(STDOUT_FILENO);
    if (answerFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 3;

    std::string in;
    Request req;
    if (!readAll(STDIN_FILENO, &in) || !DecodeRequest(in, &req))
        return 2;
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        close(devNull);
    }
    // The caller stops us after its time limit; should the caller be gone, the alarm
    // ends a plug-in that never returns.
    signal(SIGALRM, SIG_DFL);
    if (req.timeLimitSeconds > 0)
        alarm(req.timeLimitSeconds);

    const Answer a = run(req);
    return writeAll(answerFd, EncodeAnswer(req.mode, a)) ? 0 : 3;
}
