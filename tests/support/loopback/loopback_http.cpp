#include "loopback_http.h"

#include <arpa/inet.h>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback {

namespace {

// Checked before each recv, so a head can pass this limit by up to one 4096-byte read before
// readRequest gives up.
constexpr size_t kMaxRequestBytes = 64 * 1024;

// Waits until fd is readable; false when stopFd says stop (or on an error).
bool waitReadable(int fd, int stopFd)
{
    // The stop pipe is polled beside fd so that a write to it ends a wait that otherwise has no
    // timeout.
    pollfd p[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int n = poll(p, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        // Stop wins: when both are ready the result is false. POLLHUP and POLLERR on fd count as
        // readable, so the caller's recv sees the close or error instead of waiting again.
        return n > 0 && !(p[1].revents & (POLLIN | POLLHUP)) && (p[0].revents & (POLLIN | POLLHUP | POLLERR));
    }
}

bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of SIGPIPE; partial
        // sends loop until all is out.
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string lower(std::string s)
{
    // Only ASCII A-Z is lowered; UTF-8 and other bytes stay as they are.
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// Reads one request head (GET carries no body); false when the client left, the
// head is absurd or the listener stops.
bool readRequest(int fd, int stopFd, Request *r)
{
    std::string head;
    char buf[4096];
    // Bytes that arrive after the blank line are dropped by the resize below, which suits requests
    // without a body.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxRequestBytes || !waitReadable(fd, stopFd))
            return false;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        head.append(buf, static_cast<size_t>(n));
    }
    head.resize(head.find("\r\n\r\n"));
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    // Method is the text before the first space and target the text up to the last space, so "GET
    // /a?b=1 HTTP/1.1" gives GET and /a?b=1; a line with one space or none is refused.
    const size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    if (sp1 == std::string::npos || sp2 == sp1)
        return false;
    r->method = first.substr(0, sp1);
    r->target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string_view t = r->target;
    if (t.substr(0, 7) == "http://") {   // absolute form, as a proxy gets it
        const size_t slash = t.find('/', 7);
        t = slash == std::string_view::npos ? std::string_view("/") : t.substr(slash);
    }
    const size_t q = t.find('?');
    r->path = std::string(t.substr(0, q));
    r->query = q == std::string_view::npos ? std::string() : std::string(t.substr(q + 1));
    // Each later line with a colon becomes a header under its trimmed, lowered name; a repeated
    // name keeps its last value, and lines without a colon are skipped.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            r->headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
    }
    return true;
}

const char *reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    // Unlisted codes, such as 502 from badGateway, get the generic reason text.
    default: return "Status";
    }
}

std::string head(const Response &r)
{
    std::string h = "HTTP/1.1 " + std::to_string(r.status) + ' ' + reason(r.status) + "\r\n";
    h += "Content-Type: " + r.contentType + "\r\n";
    // Content-Length is the full body size even for CutShort, so the client sees a body that ends
    // early.
    h += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    h += "Connection: close\r\n";
    for (const std::string &line : r.headers)
        h += line + "\r\n";
    return h + "\r\n";
}

Response badGateway()
{
    // The body is left empty, so head() alone forms the whole answer.
    Response r;
    r.status = 502;
    r.contentType = "text/plain";
    return r;
}

int listenOnLoopback(uint16_t *port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding port 0 lets the kernel choose; getsockname reads the chosen port back into port.
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(fd, 64) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        close(fd);
        throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    *port = ntohs(a.sin_port);
    return fd;
}

int connectLoopback(uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    // Failure returns -1 rather than throwing, so the proxy can answer 502.
    if (connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}

std::string Request::Header(const std::string &lowerName) const
{
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

std::string Request::Param(const std::string &name) const
{
    size_t at = 0;
    while (at <= query.size()) {
        // Pairs are split on '&' and names compared exactly, undecoded, with the first match
        // winning: for "a=1&b&c=3", b gives "" and c gives "3".
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string_view pair = std::string_view(query).substr(at, end - at);
        const size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name)
            return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
        at = end + 1;
    }
    return {};
}

// ---- Listener -----------------------------------------------------------------

Listener::Listener(Serve serve) : serve_(std::move(serve))
{
    listenFd_ = listenOnLoopback(&port_);
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        // A throwing constructor runs no destructor, so the socket is closed here by hand.
        close(listenFd_);
        throw std::runtime_error("pipe");
    }
    // Started last, because acceptLoop reads listenFd_ and stopPipe_ at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

Listener::~Listener()
{
    const char stop = 1;
    (void)!write(stopPipe_[1], &stop, 1);
    // Once the acceptor has ended, connections_ can no longer grow while it is walked below.
    acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::thread &t : connections_)
            t.join();
    }
    // Descriptors are closed only after every thread that could poll them has been joined.
    close(listenFd_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void Listener::acceptLoop()
{
    while (waitReadable(listenFd_, stopPipe_[0])) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // Each connection thread closes its own fd when serve returns; the thread objects are
        // joined only in ~Listener.
        connections_.emplace_back([this, fd] {
            serve_(fd, stopPipe_[0]);
            close(fd);
        });
    }
}

// ---- HttpServer ---------------------------------------------------------------

HttpServer::HttpServer(Handler handler) : handler_(std::move(handler))
{
    listener_ = std::make_unique<Listener>([this](int fd, int stopFd) { serve(fd, stopFd); });
}

std::string HttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::vector<Request> HttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy is taken under the lock, so callers can read it while connection threads keep
    // appending.
    return requests_;
}

void HttpServer::serve(int fd, int stopFd)
{
    Request req;
    // An unparsable request is neither recorded nor answered; the Listener thread just closes the
    // socket.
    if (!readRequest(fd, stopFd, &req))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req);
    }
    // The handler runs outside the lock, so several connections may be in it at once.
    const Response r = handler_(req);
    switch (r.kind) {
    case Response::Kind::Whole:
        sendAll(fd, head(r) + r.body);
        break;
    case Response::Kind::CutShort:
        // For a 1000-byte body the head claims 1000 and only the first 500 follow; odd sizes round
        // down.
        sendAll(fd, head(r) + r.body.substr(0, r.body.size() / 2));
        break;
    case Response::Kind::Silent:
        // Hold the connection until the client gives up or the server stops.
        for (char buf[512]; waitReadable(fd, stopFd) && recv(fd, buf, sizeof buf, 0) > 0;) {
        }
        return;
    }
    // Half-closing marks the end of the answer; the Listener thread closes the socket afterwards.
    shutdown(fd, SHUT_WR);
}

// ---- BasicAuthProxy -----------------------------------------------------------

BasicAuthProxy::BasicAuthProxy(std::string user, std::string password)
    : expected_(std::move(user) + ':' + std::move(password))
{
    listener_ = std::make_unique<Listener>([this](int fd, int stopFd) { serve(fd, stopFd); });
}

std::vector<std::string> BasicAuthProxy::Credentials() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return credentials_;
}

void BasicAuthProxy::serve(int fd, int stopFd)
{
    Request req;
    if (!readRequest(fd, stopFd, &req))
        return;
    const std::string auth = req.Header("proxy-authorization");
    // Only a header starting exactly with "Basic " is decoded; anything else is recorded as "".
    const std::string given = auth.rfind("Basic ", 0) == 0 ? Base64Decode(auth.substr(6)) : std::string();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Every request is recorded in arrival order, including those refused.
        credentials_.push_back(given);
    }
    if (given != expected_) {
        Response refuse;
        refuse.status = 407;
        refuse.contentType = "text/plain";
        refuse.headers.push_back("Proxy-Authenticate: Basic realm=\"loopback\"");
        sendAll(fd, head(refuse));
        return;
    }
    // Only "http://127.0.0.1:PORT/..." is served: this proxy exists for loopback tests.
    const std::string prefix = "http://127.0.0.1:";
    if (req.target.rfind(prefix, 0) != 0) {
        sendAll(fd, head(badGateway()));
        return;
    }
    const uint16_t port = static_cast<uint16_t>(std::stoi(req.target.substr(prefix.size())));
    const int up = connectLoopback(port);
    if (up < 0) {
        sendAll(fd, head(badGateway()));
        return;
    }
    // The upstream request is rebuilt in origin form with its own Host and Connection: close; the
    // client's proxy-*, host and connection headers are dropped and the rest pass on lowercased,
    // in map order.
    std::string forward = req.method + ' ' + req.path + (req.query.empty() ? "" : "?" + req.query)
        + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : req.headers)
        if (name.rfind("proxy-", 0) != 0 && name != "host" && name != "connection")
            forward += name + ": " + value + "\r\n";
    forward += "\r\n";
    // Counted once the upstream connection is open, whether or not the send that follows succeeds.
    ++forwarded_;
    if (sendAll(up, forward)) {
        char buf[16384];
        // Upstream bytes are relayed unparsed until it closes, an error occurs or stop is
        // signalled.
        while (waitReadable(up, stopFd)) {
            const ssize_t n = recv(up, buf, sizeof buf, 0);
            if (n <= 0 || !sendAll(fd, std::string_view(buf, static_cast<size_t>(n))))
                break;
        }
    }
    close(up);
    shutdown(fd, SHUT_WR);
}

// ---- helpers ------------------------------------------------------------------

uint16_t UnusedPort()
{
    uint16_t port = 0;
    // The port is bound and closed at once, so connections to it are refused until something else
    // binds it.
    close(listenOnLoopback(&port));
    return port;
}

std::string Base64Decode(std::string_view text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        // Each character adds six bits; whenever eight or more are pending, the top eight are
        // emitted, so "dTpw" decodes to "u:p". Unsigned shifts drop high bits, which are never
        // read again.
        const int v = value(c);
        if (v < 0)
            break;   // '=' padding or the end
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

}
