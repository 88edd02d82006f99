// A stand-in for the weather services on 127.0.0.1, for scripts that run the real
// program against it.
//   loopback_weather_server PORTFILE cma      weather.cma.cn's forecast answer, a
//                                             week from today, for any station
//   loopback_weather_server PORTFILE silent   accepts, never answers
// Writes its port to PORTFILE once it listens; ends on SIGTERM or SIGINT.
#include "cma_answer.h"
#include "loopback_http.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "cma") != 0 && std::strcmp(argv[2], "silent") != 0)) {
        std::fprintf(stderr, "usage: %s PORTFILE cma|silent\n", argv[0]);
        return 2;
    }
    // Blocked before any thread starts, so only sigwait below takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    const bool silent = std::strcmp(argv[2], "silent") == 0;
    loopback::HttpServer server([silent](const loopback::Request &r) {
        loopback::Response a;
        if (silent) {
            a.kind = loopback::Response::Kind::Silent;
        } else if (r.path == "/api/weather/view" && !r.Param("stationid").empty()) {
            const std::string id = r.Param("stationid");
            a.body = loopback::CmaAnswer(id, id.rfind("59287", 0) == 0 ? "广州" : id,
                                         loopback::LocalToday()).dump();
        } else {
            a.status = 404;
            a.contentType = "text/html";
            a.body = "<html><body>404</body></html>";
        }
        return a;
    });

    const std::string tmp = std::string(argv[1]) + ".tmp";
    {
        std::ofstream f(tmp);
        f << server.Port() << '\n';
        if (!f)
            return 1;
    }
    if (std::rename(tmp.c_str(), argv[1]) != 0)
        return 1;
    int sig = 0;
    sigwait(&stop, &sig);
    return 0;
}
