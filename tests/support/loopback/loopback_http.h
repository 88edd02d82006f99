#pragma once
// Real HTTP on 127.0.0.1 for tests and benchmarks: a server whose answers a test
// decides (including answers cut short and answers that never come), and a forward
// proxy that wants Basic authentication. Plain POSIX sockets and threads, no Qt,
// so it serves while the test's own thread waits for a fetch.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

struct Request {
    std::string method, target;          // target as sent: origin form or absolute URI
    std::string path, query;             // target split at '?'
    std::map<std::string, std::string> headers;   // names in lower case
    std::string Header(const std::string &lowerName) const;
    // The value of one query parameter, still percent-encoded; "" when absent.
    std::string Param(const std::string &name) const;
};

struct Response {
    enum class Kind {
        Whole,      // headers and the whole body
        CutShort,   // Content-Length of the whole body, then half of it, then close
        Silent      // read the request, never answer, hold the connection open
    };
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    std::vector<std::string> headers;   // extra header lines, without CR LF
    Kind kind = Kind::Whole;
};

using Handler = std::function<Response(const Request &)>;

// Accepts connections on an ephemeral port of 127.0.0.1 and gives each one to a
// thread; stops and joins them all when destroyed (a silent connection included).
class Listener {
public:
    using Serve = std::function<void(int fd, int stopFd)>;
    explicit Listener(Serve serve);
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    uint16_t Port() const { return port_; }

private:
    void acceptLoop();
    Serve serve_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

class HttpServer {
public:
    explicit HttpServer(Handler handler);
    uint16_t Port() const { return listener_->Port(); }
    std::string BaseUrl() const;   // "http://127.0.0.1:PORT"
    std::vector<Request> Requests() const;

private:
    void serve(int fd, int stopFd);
    Handler handler_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::unique_ptr<Listener> listener_;   // last: stopped before the rest goes
};

// A forward proxy for http:// targets on 127.0.0.1 that lets a request through only
// with "Proxy-Authorization: Basic" of exactly these bytes; otherwise 407.
class BasicAuthProxy {
public:
    BasicAuthProxy(std::string user, std::string password);
    uint16_t Port() const { return listener_->Port(); }
    // "user:password" as each request presented it (decoded bytes; "" without any).
    std::vector<std::string> Credentials() const;
    int Forwarded() const { return forwarded_; }

private:
    void serve(int fd, int stopFd);
    std::string expected_;
    mutable std::mutex mutex_;
    std::vector<std::string> credentials_;
    std::atomic<int> forwarded_{0};
    std::unique_ptr<Listener> listener_;
};

// A port of 127.0.0.1 that nothing listens on (connections are refused).
uint16_t UnusedPort();

std::string Base64Decode(std::string_view text);

}
