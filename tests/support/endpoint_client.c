/*
 * endpoint_client - a local process that talks to the widget's message endpoint the
 * way a plug-in, a script or a misbehaving program would. The endpoint is found with
 * the plug-in header's own rule (XDG_RUNTIME_DIR, HOME, ...).
 *
 *   send MSG [WPARAM]        one message, waiting for its answer; exit 0 delivered,
 *                            1 no widget, 2 no answer
 *   post MSG [WPARAM]        one message, closing at once without reading the answer
 *   raw PATH MSG             connect to PATH without any check and send one message;
 *                            exit 0 when it was answered, 1 otherwise
 *   hold N SECONDS           open N connections and keep them without sending; exit 0
 *                            when the widget has closed every one within SECONDS
 *   blast BYTES SECONDS      send up to BYTES of messages 0 on one connection without
 *                            ever reading; exit 0 when the widget dropped the
 *                            connection, 3 when SECONDS ran out, 4 when all was sent
 *   burst N MSG SECONDS      N messages (wParam 0..N-1) in one write, then read the N
 *                            answers; exit 0 when all came within SECONDS
 *   probe N INTERVAL_MS      N sends of message 0, one every INTERVAL_MS; prints the
 *                            longest round trip in milliseconds; exit 0 when all came
 *   serve PATH SECONDS       listen at PATH like a widget, answer everything for
 *                            SECONDS, print the number of messages received
 * A first argument --after MS makes the client wait that long before it begins.
 * Every mode prints one line of figures on standard output.
 */
#include "nubelo_plugin.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static void put_message(unsigned char *p, uint32_t msg, uint32_t wparam)
{
    uint32_t v[3] = {msg, wparam, 0};
    int i;
    for (i = 0; i < 12; ++i)
        p[i] = (unsigned char)(v[i / 4] >> (8 * (i % 4)));
}

static int send_all(int fd, const unsigned char *p, size_t n)
{
    while (n > 0) {
        ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0)
            return -1;
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

static int recv_all(int fd, size_t n)
{
    unsigned char buf[4096];
    while (n > 0) {
        ssize_t r = recv(fd, buf, n < sizeof buf ? n : sizeof buf, 0);
        if (r <= 0)
            return -1;
        n -= (size_t)r;
    }
    return 0;
}

static int run_raw(const char *path, uint32_t msg)
{
    struct sockaddr_un addr;
    unsigned char m[12];
    int fd = socket(AF_UNIX, SOCK_STREAM, 0), ok;
    struct timeval tv = {2, 0};
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    put_message(m, msg, 0);
    ok = connect(fd, (struct sockaddr *)&addr, sizeof addr) == 0 && send_all(fd, m, 12) == 0
         && recv_all(fd, 4) == 0;
    printf("answered %d\n", ok);
    return ok ? 0 : 1;
}

static int run_hold(int n, double seconds)
{
    struct rlimit rl;
    struct pollfd *fds = calloc((size_t)n, sizeof *fds);
    int connected = 0, open_count, i;
    double start;
    getrlimit(RLIMIT_NOFILE, &rl);
    rl.rlim_cur = rl.rlim_max;
    setrlimit(RLIMIT_NOFILE, &rl);
    for (i = 0; i < n; ++i) {
        int fd = nubelo_connect_to_widget(2000);
        if (fd < 0)
            continue;
        fds[connected].fd = fd;
        fds[connected].events = POLLIN;
        ++connected;
    }
    start = now_ms();
    open_count = connected;
    while (open_count > 0 && now_ms() - start < seconds * 1000) {
        if (poll(fds, (nfds_t)connected, 100) <= 0)
            continue;
        for (i = 0; i < connected; ++i) {
            char c;
            if (fds[i].fd >= 0 && fds[i].revents && recv(fds[i].fd, &c, 1, MSG_DONTWAIT) <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    printf("connected %d still_open %d after %.0f ms\n", connected, open_count, now_ms() - start);
    free(fds);
    return connected == n && open_count == 0 ? 0 : 3;
}

static int run_blast(long long bytes, double seconds)
{
    unsigned char chunk[12 * 1024];
    long long sent = 0;
    double start = now_ms();
    int fd = nubelo_connect_to_widget(1000), i, rc = 3;
    if (fd < 0)
        return 1;
    for (i = 0; i < 1024; ++i)
        put_message(chunk + 12 * i, 0, 0);
    while (sent < bytes && now_ms() - start < seconds * 1000) {
        ssize_t w = send(fd, chunk, sizeof chunk, MSG_NOSIGNAL);
        if (w > 0) {
            sent += w;
        } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
            rc = 0; /* the widget dropped us */
            break;
        }
    }
    if (sent >= bytes)
        rc = 4;
    printf("sent %lld in %.0f ms\n", sent, now_ms() - start);
    close(fd);
    return rc;
}

static int run_burst(int n, uint32_t msg, int seconds)
{
    unsigned char *all;
    int fd = nubelo_connect_to_widget(seconds * 1000), i, ok;
    if (fd < 0)
        return 1;
    all = malloc((size_t)n * 12);
    for (i = 0; i < n; ++i)
        put_message(all + 12 * i, msg, (uint32_t)i);
    ok = send_all(fd, all, (size_t)n * 12) == 0 && recv_all(fd, (size_t)n * 4) == 0;
    printf("answered %d\n", ok ? n : 0);
    close(fd);
    free(all);
    return ok ? 0 : 2;
}

static int run_probe(int n, int interval_ms)
{
    double worst = 0;
    int i, failed = 0;
    for (i = 0; i < n; ++i) {
        double t = now_ms(), took;
        if (nubelo_deliver_message(0, 0, 0, 1, 5000) != NUBELO_DELIVERED)
            ++failed;
        took = now_ms() - t;
        if (took > worst)
            worst = took;
        usleep((useconds_t)interval_ms * 1000);
    }
    printf("worst %.1f failed %d\n", worst, failed);
    return failed ? 2 : 0;
}

static int run_serve(const char *path, double seconds)
{
    struct sockaddr_un addr;
    int lfd = socket(AF_UNIX, SOCK_STREAM, 0), received = 0;
    double start = now_ms();
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
    if (bind(lfd, (struct sockaddr *)&addr, sizeof addr) != 0 || listen(lfd, 8) != 0)
        return 1;
    chmod(path, 0666);
    printf("listening\n");
    fflush(stdout);
    while (now_ms() - start < seconds * 1000) {
        struct pollfd p = {lfd, POLLIN, 0};
        unsigned char m[12];
        int fd;
        if (poll(&p, 1, 50) <= 0)
            continue;
        fd = accept(lfd, NULL, NULL);
        if (fd < 0)
            continue;
        while (recv(fd, m, sizeof m, MSG_WAITALL) == (ssize_t)sizeof m) {
            ++received;
            send_all(fd, (const unsigned char *)"\0\0\0\0", 4);
        }
        close(fd);
    }
    unlink(path);
    printf("received %d\n", received);
    return 0;
}

int main(int argc, char **argv)
{
    const char *mode;
    signal(SIGPIPE, SIG_IGN);
    if (argc > 2 && !strcmp(argv[1], "--after")) {
        usleep((useconds_t)atoi(argv[2]) * 1000);
        argc -= 2;
        argv += 2;
    }
    mode = argc > 1 ? argv[1] : "";
    setvbuf(stdout, NULL, _IOLBF, 0);
    if (!strcmp(mode, "send") && argc > 2) {
        int rc = nubelo_deliver_message((uint32_t)strtoul(argv[2], NULL, 0),
                                        argc > 3 ? (uint32_t)strtoul(argv[3], NULL, 0) : 0, 0, 1, 5000);
        printf("result %d\n", rc);
        return rc == NUBELO_DELIVERED ? 0 : rc == NUBELO_NO_WIDGET ? 1 : 2;
    }
    if (!strcmp(mode, "post") && argc > 2) {
        int rc = nubelo_deliver_message((uint32_t)strtoul(argv[2], NULL, 0),
                                        argc > 3 ? (uint32_t)strtoul(argv[3], NULL, 0) : 0, 0, 0, 5000);
        printf("result %d\n", rc);
        return rc == NUBELO_DELIVERED ? 0 : 1;
    }
    if (!strcmp(mode, "raw") && argc > 3)
        return run_raw(argv[2], (uint32_t)strtoul(argv[3], NULL, 0));
    if (!strcmp(mode, "hold") && argc > 3)
        return run_hold(atoi(argv[2]), atof(argv[3]));
    if (!strcmp(mode, "blast") && argc > 3)
        return run_blast(atoll(argv[2]), atof(argv[3]));
    if (!strcmp(mode, "burst") && argc > 4)
        return run_burst(atoi(argv[2]), (uint32_t)strtoul(argv[3], NULL, 0), atoi(argv[4]));
    if (!strcmp(mode, "probe") && argc > 3)
        return run_probe(atoi(argv[2]), atoi(argv[3]));
    if (!strcmp(mode, "serve") && argc > 3)
        return run_serve(argv[2], atof(argv[3]));
    fprintf(stderr, "usage: endpoint_client send|post|raw|hold|blast|burst|probe|serve ...\n");
    return 64;
}
