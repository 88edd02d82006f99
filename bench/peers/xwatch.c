/*
 * xwatch: starts a program and tells, from X events rather than by polling, how long
 * after exec its first top-level window was mapped and how long until that window
 * first held a frame that is not one flat value (a "non-blank" frame).
 *
 *   usage: xwatch [-t SECONDS] [-o REPORT] PROGRAM [ARGS...]
 *
 * It writes one line to REPORT (default: standard output, which the program shares)
 * once both times are known, or once SECONDS (default 30) have passed:
 *
 *   pid=1234 map_ms=23.41 frame_ms=31.07 window=0x200001 size=320x240 depth=32 override=0
 *
 * with "-" for a time it did not see; then it leaves the X server and waits for the
 * program to end, so whoever started xwatch can measure the running program and stop
 * it (SIGTERM to xwatch is passed on to the program). Exit status: 0 when both times
 * were seen, 3 when not, 127 when the program could not be started.
 *
 * The clock (CLOCK_MONOTONIC) is read right before fork. A window counts when a
 * MapNotify for a child of the root window arrives that was not there before the
 * start: an override-redirect window counts the same, and under a window manager that
 * reparents, the frame it maps is the new top-level window (its damage includes what
 * the program draws inside it). InputOnly windows never count. The size reported is
 * the window's size when its first non-blank frame was seen.
 */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

static volatile sig_atomic_t g_child = 0;

static void pass_on(int sig)
{
    if (g_child > 0)
        kill(g_child, sig);
}

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* The windows that were already there: a map of one of them is not the program's. */
struct window_set {
    xcb_window_t *ids;
    int count;
};

static int known(const struct window_set *s, xcb_window_t w)
{
    for (int i = 0; i < s->count; i++)
        if (s->ids[i] == w)
            return 1;
    return 0;
}

static struct window_set root_children(xcb_connection_t *c, xcb_window_t root)
{
    struct window_set s = {NULL, 0};
    xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    if (!r)
        return s;
    const int n = xcb_query_tree_children_length(r);
    s.ids = malloc(sizeof *s.ids * (n > 0 ? n : 1));
    if (s.ids) {
        memcpy(s.ids, xcb_query_tree_children(r), sizeof *s.ids * n);
        s.count = n;
    }
    free(r);
    return s;
}

static int bits_per_pixel(xcb_connection_t *c, uint8_t depth, int *scanline_pad)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    *scanline_pad = setup->bitmap_format_scanline_pad;
    for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) {
            *scanline_pad = f.data->scanline_pad;
            return f.data->bits_per_pixel;
        }
    return 0;
}

/* 1 when the window's pixels are not all the same value, 0 when they are, -1 when
 * they could not be read (the window went away, or is not viewable yet). */
static int non_blank(xcb_connection_t *c, xcb_window_t w, uint16_t width, uint16_t height, uint8_t depth)
{
    int pad = 32;
    const int bpp = bits_per_pixel(c, depth, &pad);
    if (bpp == 0 || width == 0 || height == 0)
        return -1;
    xcb_get_image_reply_t *img = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), NULL);
    if (!img)
        return -1;
    const uint8_t *data = xcb_get_image_data(img);
    const size_t stride = (((size_t)width * bpp + pad - 1) / pad) * pad / 8;
    const size_t bytes_pp = (size_t)(bpp + 7) / 8;
    const size_t row_bytes = (size_t)width * bytes_pp;
    int differs = 0;
    if ((size_t)xcb_get_image_data_length(img) < stride * height) {
        free(img);
        return -1;
    }
    if (bpp == 32) {
        /* The byte above the depth (24-bit windows) is padding the server may leave
         * as it likes. */
        const uint32_t mask = depth >= 32 ? 0xffffffffu : (1u << depth) - 1u;
        uint32_t first;
        memcpy(&first, data, 4);
        first &= mask;
        for (uint16_t y = 0; y < height && !differs; y++) {
            const uint8_t *row = data + y * stride;
            for (uint16_t x = 0; x < width; x++) {
                uint32_t v;
                memcpy(&v, row + 4 * x, 4);
                if ((v & mask) != first) {
                    differs = 1;
                    break;
                }
            }
        }
    } else {
        for (uint16_t y = 0; y < height && !differs; y++) {
            const uint8_t *row = data + y * stride;
            for (size_t i = 0; i < row_bytes; i++)
                if (row[i] != data[i % bytes_pp]) {
                    differs = 1;
                    break;
                }
        }
    }
    free(img);
    return differs;
}

static void print_time(FILE *f, double t)
{
    if (t < 0)
        fprintf(f, "-");
    else
        fprintf(f, "%.2f", t);
}

int main(int argc, char **argv)
{
    double timeout_s = 30;
    const char *report_path = NULL;
    int argi = 1;
    for (; argi + 1 < argc; argi += 2) {
        if (strcmp(argv[argi], "-t") == 0)
            timeout_s = atof(argv[argi + 1]);
        else if (strcmp(argv[argi], "-o") == 0)
            report_path = argv[argi + 1];
        else
            break;
    }
    if (argi >= argc || argv[argi][0] == '-') {
        fprintf(stderr, "usage: xwatch [-t SECONDS] [-o REPORT] PROGRAM [ARGS...]\n");
        return 2;
    }
    /* Opened before the clock starts (a pipe's open waits for its reader), and not
     * passed on to the program. */
    FILE *report = stdout;
    if (report_path) {
        const int rfd = open(report_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (rfd < 0 || !(report = fdopen(rfd, "w"))) {
            fprintf(stderr, "xwatch: cannot write %s: %s\n", report_path, strerror(errno));
            return 2;
        }
    }

    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "xwatch: cannot open the display\n");
        return 2;
    }
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present) {
        fprintf(stderr, "xwatch: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    const uint8_t damage_notify = ext->first_event + XCB_DAMAGE_NOTIFY;

    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    struct window_set before = root_children(c, root);  /* a round trip: the mask holds */

    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = pass_on;
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);
    sigaction(SIGHUP, &sa, NULL);

    const double t0 = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("xwatch: fork");
        return 2;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[argi], argv + argi);
        fprintf(stderr, "xwatch: cannot start %s: %s\n", argv[argi], strerror(errno));
        _exit(127);
    }
    g_child = pid;

    double map_ms = -1, frame_ms = -1;
    xcb_window_t win = XCB_NONE;
    xcb_damage_damage_t damage = XCB_NONE;
    uint16_t width = 0, height = 0;
    uint8_t depth = 0, override = 0;
    int child_status = 0, child_gone = 0;
    const int fd = xcb_get_file_descriptor(c);

    while (frame_ms < 0 && !child_gone && !xcb_connection_has_error(c)) {
        const double left = t0 + timeout_s * 1e3 - now_ms();
        if (left <= 0)
            break;
        xcb_generic_event_t *ev = xcb_poll_for_event(c);
        if (!ev) {
            struct pollfd p = {fd, POLLIN, 0};
            /* Short waits, so a program that dies early is noticed. */
            poll(&p, 1, left < 100 ? (int)left + 1 : 100);
            if (waitpid(pid, &child_status, WNOHANG) == pid)
                child_gone = 1;
            continue;
        }
        const double t = now_ms();
        const uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && win == XCB_NONE) {
            const xcb_map_notify_event_t *m = (const xcb_map_notify_event_t *)ev;
            xcb_get_window_attributes_reply_t *a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m->window), NULL);
            xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, m->window), NULL);
            if (m->event == root && !known(&before, m->window) && a && g &&
                a->_class != XCB_WINDOW_CLASS_INPUT_ONLY) {
                if (map_ms < 0)
                    map_ms = t - t0;
                win = m->window;
                width = g->width;
                height = g->height;
                depth = g->depth;
                override = m->override_redirect;
                damage = xcb_generate_id(c);
                xcb_damage_create(c, damage, win, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                /* It may have drawn already, between the map and the damage object. */
                if (non_blank(c, win, width, height, depth) == 1)
                    frame_ms = now_ms() - t0;
            }
            free(a);
            free(g);
        } else if (ev->response_type == damage_notify && win != XCB_NONE) {
            xcb_damage_subtract(c, damage, XCB_NONE, XCB_NONE);
            if (non_blank(c, win, width, height, depth) == 1)
                frame_ms = t - t0;
        } else if (type == XCB_CONFIGURE_NOTIFY && win != XCB_NONE) {
            /* Some programs map a small window first and size it once they know their
             * content (conky maps 5 x 5): the frame is looked for at the window's
             * current size. */
            const xcb_configure_notify_event_t *cfg = (const xcb_configure_notify_event_t *)ev;
            if (cfg->window == win && (cfg->width != width || cfg->height != height)) {
                width = cfg->width;
                height = cfg->height;
                if (non_blank(c, win, width, height, depth) == 1)
                    frame_ms = t - t0;
            }
        } else if ((type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) && win != XCB_NONE) {
            /* Gone before it showed anything (a splash, a probe): the next new window
             * is the one to watch; the map time stays the first one. */
            const xcb_unmap_notify_event_t *u = (const xcb_unmap_notify_event_t *)ev;
            if (u->window == win) {
                xcb_damage_destroy(c, damage);
                win = XCB_NONE;
            }
        }
        free(ev);
    }

    fprintf(report, "pid=%d map_ms=", (int)pid);
    print_time(report, map_ms);
    fprintf(report, " frame_ms=");
    print_time(report, frame_ms);
    fprintf(report, " window=0x%x size=%ux%u depth=%u override=%u\n", (unsigned)win, width, height, depth,
            override);
    if (report == stdout)
        fflush(stdout);
    else
        fclose(report);
    free(before.ids);
    xcb_disconnect(c);

    while (!child_gone) {
        const pid_t r = waitpid(pid, &child_status, 0);
        if (r == pid || (r < 0 && errno != EINTR))
            child_gone = 1;
    }
    if (WIFEXITED(child_status) && WEXITSTATUS(child_status) == 127 && map_ms < 0)
        return 127;
    return (map_ms >= 0 && frame_ms >= 0) ? 0 : 3;
}
