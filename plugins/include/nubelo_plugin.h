/*
 * nubelo_plugin.h - everything a weather plug-in for Nubelo needs.
 *
 * A plug-in is a shared library (".so" here, ".dll" on Windows) placed in the
 * program's "plugins" folder. It exports two C functions:
 *
 *   GetPluginCaption   - the name the plug-in menu shows for the library.
 *   GetWeatherStrings  - fetches the forecast for one city and hands back 39 texts.
 *
 * Nubelo never calls a plug-in inside its own process: a small helper process loads
 * the library, calls it once and exits, so a plug-in that crashes or hangs cannot
 * take the widget down. A plug-in may block as long as its fetch takes, up to
 * NUBELO_PLUGIN_TIME_LIMIT_MS (below); the helper keeps its own standard output for
 * itself: whatever the plug-in prints there or on standard error ends up on the
 * widget's standard error.
 *
 * All texts, in and out, are NUL-terminated strings in the Chinese ANSI code page
 * GBK (code page 936), not UTF-8.
 *
 * Build example:  cc -shared -fPIC -o myweather.so myweather.c
 */
#ifndef NUBELO_PLUGIN_H
#define NUBELO_PLUGIN_H

#include <stdint.h>

#if defined(_WIN32)
#  define NUBELO_CALL __stdcall
#  define NUBELO_EXPORT __declspec(dllexport)
#else
#  define NUBELO_CALL
#  define NUBELO_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of GetWeatherStrings. Any other value is an error code of the
 * plug-in's own; the widget shows it as a number ("连接失败(n)"). Do not return -2
 * or -3: the program uses them for "no usable plug-in" and "plug-in file missing".
 *
 * The plug-ins shipped with Nubelo (plugin.so, openmeteo.so) return, and other
 * plug-ins that fetch over HTTP are welcome to follow:
 *   0     success
 *   -1    the server could not be reached: name resolution, connection, time-out,
 *         TLS, or a connection that broke before an answer came
 *   407   the proxy refused the user name or password
 *   100..599  any other HTTP status the service answered with (403, 404, 429, 500, ...)
 *   1     the service answered, but not with a usable forecast (not JSON, an error
 *         code inside the answer, fewer than six days, a cut-off or oversized body)
 *   2     the service does not know the city (or the station code is not one)
 */
#define NUBELO_RESULT_OK 0
#define NUBELO_RESULT_NO_CONNECTION (-1)
#define NUBELO_RESULT_BAD_ANSWER 1
#define NUBELO_RESULT_UNKNOWN_CITY 2
#define NUBELO_RESULT_PROXY_REFUSED 407

/* How long one call of GetWeatherStrings may take, in milliseconds. A call still
 * running then is stopped (the helper process is killed) and the widget treats it
 * exactly like NUBELO_RESULT_NO_CONNECTION: the user is told the server could not
 * be reached and the last good forecast stays on screen. Give up on your own
 * connections well before this, so that your own result code is the one shown. */
#define NUBELO_PLUGIN_TIME_LIMIT_MS 90000

/* Number of output slots of GetWeatherStrings. */
#define NUBELO_OUTPUT_COUNT 39

/*
 * GetPluginCaption: no arguments; returns the caption of the plug-in as the menu
 * shows it (GBK). The text must stay valid until the library is unloaded.
 * A library without this export is not listed in the plug-in menu.
 */
typedef const char *(NUBELO_CALL *GetPluginCaption_t)(void);

/*
 * GetWeatherStrings: fetch the forecast for one city.
 *
 * Inputs (never NULL; an empty setting is an empty text):
 *   token       access token: 32 lower-case hexadecimal digits, computed as
 *               md5hex( upper(md5hex(areacode + date_text)) + "qTurnipHollow" ),
 *               date_text being today's date as the system's short date format
 *               renders it. A server can check it to tell Nubelo's requests apart.
 *   area        the city name the user chose, e.g. "广州" (GBK).
 *   areacode    the station code of the city, e.g. "59287" (China Meteorological
 *               Administration station id).
 *   proxyip, proxyusername, proxypwd
 *               the user's proxy server, user and password.
 *   proxyport   the proxy port.
 *   bproxy      use the proxy: only the lowest byte is defined (0 no, 1 yes);
 *               ignore the upper 24 bits: test (bproxy & 0xFF) != 0.
 *
 * Outputs: 39 slots, out[0]..out[38] in the argument order below. Each slot starts
 * as NULL; store into it the address of a NUL-terminated text that stays valid until
 * the library is unloaded (static buffers are fine). Set every slot, whatever the
 * result; a slot left NULL reads as an empty text. Texts longer than 64 KiB are cut.
 *   out  1- 6  cpt[0..5]       caption of day 0 (today) .. day 5, e.g. "12月12日 星期六"
 *   out  7-12  weather[0..5]   days 0-2: morning weather; days 3-5: the day's weather,
 *                              e.g. "多云", "小雨转中雨"
 *   out 13-18  weather1[0..5]  afternoon weather (days 0-2 are shown)
 *   out 19-24  weather2[0..5]  evening weather (days 0-2 are shown)
 *   out 25-30  wd1[0..5]       lowest temperature of the day in degrees Celsius, e.g. "12"
 *   out 31-36  wd2[0..5]       highest temperature of the day, e.g. "20"
 *   out 37-39  wind[0..2]      wind direction and force of days 0-2, e.g. "东北风3-4级"
 *
 * Returns NUBELO_RESULT_OK (0) on success, NUBELO_RESULT_NO_CONNECTION (-1) when the
 * server could not be reached, any other value as an error code of your own. On a
 * failure the widget keeps showing its last good forecast.
 */
#define NUBELO_GET_WEATHER_STRINGS_PARAMS \
    const char *token, const char *area, const char *areacode, \
    const char *proxyip, const char *proxyusername, const char *proxypwd, \
    int32_t proxyport, uint32_t bproxy, \
    const char **cpt0, const char **cpt1, const char **cpt2, \
    const char **cpt3, const char **cpt4, const char **cpt5, \
    const char **weather0, const char **weather1_, const char **weather2_, \
    const char **weather3, const char **weather4, const char **weather5, \
    const char **afternoon0, const char **afternoon1, const char **afternoon2, \
    const char **afternoon3, const char **afternoon4, const char **afternoon5, \
    const char **evening0, const char **evening1, const char **evening2, \
    const char **evening3, const char **evening4, const char **evening5, \
    const char **low0, const char **low1, const char **low2, \
    const char **low3, const char **low4, const char **low5, \
    const char **high0, const char **high1, const char **high2, \
    const char **high3, const char **high4, const char **high5, \
    const char **wind0, const char **wind1, const char **wind2

typedef int32_t (NUBELO_CALL *GetWeatherStrings_t)(NUBELO_GET_WEATHER_STRINGS_PARAMS);

/* Declarations for the plug-in's own definitions. */
NUBELO_EXPORT const char *NUBELO_CALL GetPluginCaption(void);
NUBELO_EXPORT int32_t NUBELO_CALL GetWeatherStrings(NUBELO_GET_WEATHER_STRINGS_PARAMS);

/* ---------------------------------------------------------------------------
 * The shipped network plug-ins.
 *
 *   plugin.so     中国气象局 天气预报 (the default): weather.cma.cn, by station code
 *   openmeteo.so  Open-Meteo, by city name through its geocoding; data CC BY 4.0,
 *                 "Weather data by Open-Meteo.com"
 *   demo.so       invented weather, for trying skins without a network
 *
 * The plug-in menu switches between them (the setting currentPlugin). Open-Meteo is
 * free for non-commercial use up to 10,000 calls a day; its data are licensed
 * CC BY 4.0 and its caption carries the credit.
 *
 * Each sends one request per refresh (Open-Meteo two: place, then forecast) with the
 * User-Agent "Nubelo/<version>", through the proxy when bproxy is set (user name and
 * password reach the proxy byte for byte, Basic authentication); with bproxy clear
 * they connect directly and ignore http_proxy/https_proxy in the environment. A
 * connection gets 10 s, a transfer that stalls for 10 s is given up, and one fetch
 * takes at most 25 s, well inside NUBELO_PLUGIN_TIME_LIMIT_MS. An answer over 1 MiB
 * is not read further (result 1).
 *
 * The base address of each service can be replaced through the environment, for
 * tests and for mirrors; the plug-in appends the service's own paths to it:
 *   NUBELO_CMA_URL        default https://weather.cma.cn
 *                         (+ /api/weather/view?stationid=CODE)
 *   NUBELO_OPENMETEO_URL  default https://api.open-meteo.com (+ /v1/forecast?...)
 *   NUBELO_GEOCODING_URL  default https://geocoding-api.open-meteo.com (+ /v1/search?...)
 */

/* ---------------------------------------------------------------------------
 * Optional convenience: write the fetch as
 *
 *   static int32_t my_fetch(const struct nubelo_inputs *in,
 *                           const char **out[NUBELO_OUTPUT_COUNT]);
 *   NUBELO_DEFINE_GET_WEATHER_STRINGS(my_fetch)
 *
 * and the macro defines the exported GetWeatherStrings, handing the inputs over as
 * one structure and the 39 output slots as an array (out[0] = cpt[0] ... out[38] =
 * wind[2]; store a text with *out[i] = "...").
 */
struct nubelo_inputs {
    const char *token, *area, *areacode, *proxyip, *proxyusername, *proxypwd;
    int32_t proxyport;
    uint32_t bproxy;
};

#define NUBELO_DEFINE_GET_WEATHER_STRINGS(fetch)                                              \
    NUBELO_EXPORT int32_t NUBELO_CALL GetWeatherStrings(NUBELO_GET_WEATHER_STRINGS_PARAMS)     \
    {                                                                                          \
        const char **out[NUBELO_OUTPUT_COUNT] = {                                              \
            cpt0, cpt1, cpt2, cpt3, cpt4, cpt5,                                                \
            weather0, weather1_, weather2_, weather3, weather4, weather5,                      \
            afternoon0, afternoon1, afternoon2, afternoon3, afternoon4, afternoon5,            \
            evening0, evening1, evening2, evening3, evening4, evening5,                        \
            low0, low1, low2, low3, low4, low5,                                                \
            high0, high1, high2, high3, high4, high5,                                          \
            wind0, wind1, wind2};                                                              \
        const struct nubelo_inputs in = {token, area, areacode, proxyip, proxyusername,        \
                                         proxypwd, proxyport, bproxy};                         \
        return fetch(&in, out);                                                                \
    }

/* ---------------------------------------------------------------------------
 * Messages to the running widget.
 *
 * The widget listens on a local socket named TfmWeather. Its folder is the first of:
 *   1. $XDG_RUNTIME_DIR, when it is set to an existing folder (absolute path);
 *   2. /run/user/<uid>, when that is a folder (not a link) belonging to the user:
 *      the folder a login session gets, so a program started from cron, su or ssh
 *      without XDG_RUNTIME_DIR still finds the widget of the desktop session;
 *   3. <home>/.cache/nubelo-<host name>, a folder the widget creates for its user
 *      alone (mode 0700) and that is used only while it is a folder of the user
 *      that no one else may enter; <home> is $HOME, or the user's home in the
 *      password database when HOME is not an absolute path.
 * Only a process of the same user reaches the widget: a sender checks that the name
 * holds a socket of its user and that the process listening there runs as its user;
 * the widget refuses connections of other users.
 *
 * A message is three 32-bit little-endian numbers (message, wParam, lParam); the
 * widget answers every message with one 32-bit number once it has handled it. It
 * drops a connection that stays idle for a few seconds.
 */
#define NUBELO_WM_WEATHERPROGRESS 0x8066u /* wParam = percent done, 0..100 */
#define NUBELO_WM_HIDETRAYICONS 0x80bfu   /* hide both tray icons */
#define NUBELO_WM_REMOTECLOSE 0x85ddu     /* close the widget */

/* The socket's name inside its folder. */
#define NUBELO_ENDPOINT_NAME "TfmWeather"
/* Where login sessions keep their per-user runtime folders. */
#define NUBELO_SESSION_RUNTIME_ROOT "/run/user"

/* Results of nubelo_deliver_message. */
#define NUBELO_DELIVERED 0
#define NUBELO_NO_WIDGET (-1)   /* no widget of this user is listening */
#define NUBELO_NO_ANSWER (-2)   /* a widget listens, but the message did not get through in time */

#if !defined(_WIN32)
#include <errno.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

/* Nonzero when dir is a folder, not a link to one, that belongs to this user; with
 * owner_only != 0 also one that no other user may enter or change. */
static inline int nubelo_is_own_dir(const char *dir, int owner_only)
{
    struct stat st;
    if (lstat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return 0;
    return !owner_only || (st.st_mode & 077) == 0;
}

/* $HOME when it is an absolute path, else the home of the password database. */
static inline const char *nubelo_home_dir(void)
{
    const char *home = getenv("HOME");
    const struct passwd *pw;
    if (home && home[0] == '/')
        return home;
    pw = getpwuid(geteuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : NULL;
}

/* Rule 3: <home>/.cache/nubelo-<host>. The host is part of the name because a home
 * shared between machines would otherwise hold one name for two widgets. With
 * create != 0 the folder is made (owner-only) when missing and a folder of the user
 * that others may enter is closed to them. */
static inline int nubelo_private_dir(char *dir, size_t size, int create)
{
    char host[72];
    const char *home = nubelo_home_dir();
    size_t i;
    int n;
    if (!home)
        return -1;
    memset(host, 0, sizeof host);
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
        strcpy(host, "localhost");
    for (i = 0; host[i]; ++i)
        if (host[i] == '/')
            host[i] = '_';
    if (create) {
        n = snprintf(dir, size, "%s/.cache", home);
        if (n <= 0 || (size_t)n >= size)
            return -1;
        mkdir(dir, 0700); /* an existing .cache keeps its mode */
    }
    n = snprintf(dir, size, "%s/.cache/nubelo-%s", home, host);
    if (n <= 0 || (size_t)n >= size)
        return -1;
    if (create) {
        if (mkdir(dir, 0700) != 0 && errno != EEXIST)
            return -1;
        if (nubelo_is_own_dir(dir, 0) && !nubelo_is_own_dir(dir, 1))
            chmod(dir, 0700);
    }
    return nubelo_is_own_dir(dir, 1) ? 0 : -1;
}

/* The endpoint's path by the rule above, with session_root standing for /run/user.
 * create != 0 makes the private folder of rule 3 when it is missing (the widget does;
 * a sender only looks). Returns 0 when path (size bytes) holds the path. */
static inline int nubelo_endpoint_path_in(const char *session_root, char *path, size_t size, int create)
{
    char dir[sizeof(((struct sockaddr_un *)0)->sun_path)];
    const char *runtime = getenv("XDG_RUNTIME_DIR");
    struct stat st;
    int n;
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        n = snprintf(dir, sizeof dir, "%s", runtime);
    } else {
        n = snprintf(dir, sizeof dir, "%s/%u", session_root, (unsigned)geteuid());
        if (n <= 0 || (size_t)n >= sizeof dir || !nubelo_is_own_dir(dir, 0))
            n = nubelo_private_dir(dir, sizeof dir, create) == 0 ? (int)strlen(dir) : -1;
    }
    if (n <= 0 || (size_t)n >= sizeof dir)
        return -1;
    n = snprintf(path, size, "%s/" NUBELO_ENDPOINT_NAME, dir);
    return (n > 0 && (size_t)n < size && (size_t)n < sizeof dir) ? 0 : -1;
}

/* Fills path (size bytes) with the socket's path; returns 0 on success. */
static inline int nubelo_endpoint_path(char *path, size_t size)
{
    return nubelo_endpoint_path_in(NUBELO_SESSION_RUNTIME_ROOT, path, size, 0);
}

/* Nonzero when the process at the other end of the connected local socket fd runs
 * as this user. */
static inline int nubelo_peer_is_same_user(int fd)
{
#if defined(__linux__)
    struct { pid_t pid; uid_t uid; gid_t gid; } cred; /* the layout of struct ucred */
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred
           && cred.uid == geteuid();
#else
    uid_t uid;
    gid_t gid;
    return getpeereid(fd, &uid, &gid) == 0 && uid == geteuid();
#endif
}

/*
 * Connects to the running widget of this user, waiting at most timeout_ms
 * milliseconds (0: no limit) for it to accept and then for every send and receive on
 * the socket. A file, or a socket of another user, at the name is not the widget,
 * nor is a listener that runs as another user. Returns the connected socket,
 * NUBELO_NO_WIDGET or NUBELO_NO_ANSWER.
 */
static inline int nubelo_connect_to_widget(int timeout_ms)
{
    struct sockaddr_un addr;
    struct stat st;
    int fd, err;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (nubelo_endpoint_path(addr.sun_path, sizeof addr.sun_path) != 0)
        return NUBELO_NO_WIDGET;
    if (lstat(addr.sun_path, &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != geteuid())
        return NUBELO_NO_WIDGET;
    fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return NUBELO_NO_ANSWER;
    if (timeout_ms > 0) {
        struct timeval tv;
        tv.tv_sec = timeout_ms / 1000;
        tv.tv_usec = (timeout_ms % 1000) * 1000;
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv); /* bounds connect too */
    }
    if (connect(fd, (struct sockaddr *)&addr, sizeof addr) != 0) {
        err = errno;
        close(fd);
        return err == ECONNREFUSED || err == ENOENT ? NUBELO_NO_WIDGET : NUBELO_NO_ANSWER;
    }
    if (!nubelo_peer_is_same_user(fd)) {
        close(fd);
        return NUBELO_NO_WIDGET;
    }
    return fd;
}

/*
 * Delivers one message to the running widget. With wait_reply != 0 the call returns
 * after the widget has handled the message (at most timeout_ms milliseconds later);
 * otherwise it returns as soon as the message is sent. Returns NUBELO_DELIVERED (0),
 * NUBELO_NO_WIDGET (-1) or NUBELO_NO_ANSWER (-2).
 */
static inline int nubelo_deliver_message(uint32_t msg, uint32_t wparam, uint32_t lparam,
                                         int wait_reply, int timeout_ms)
{
    unsigned char buf[12];
    uint32_t v[3];
    int fd, i, rc = NUBELO_NO_ANSWER;
    fd = nubelo_connect_to_widget(timeout_ms);
    if (fd < 0)
        return fd;
    v[0] = msg; v[1] = wparam; v[2] = lparam;
    for (i = 0; i < 12; ++i)
        buf[i] = (unsigned char)(v[i / 4] >> (8 * (i % 4)));
    if (send(fd, buf, sizeof buf, MSG_NOSIGNAL) == (ssize_t)sizeof buf) {
        rc = NUBELO_DELIVERED;
        if (wait_reply) {
            unsigned char reply[4];
            size_t got = 0;
            while (got < sizeof reply) {
                ssize_t r = recv(fd, reply + got, sizeof reply - got, 0);
                if (r <= 0)
                    break;
                got += (size_t)r;
            }
            rc = got == sizeof reply ? NUBELO_DELIVERED : NUBELO_NO_ANSWER;
        }
    }
    close(fd);
    return rc;
}

/* Tells the widget how far the fetch has come (0..100 percent). Call it as often as
 * you like from inside GetWeatherStrings. It returns once the widget has shown the
 * figure (at most a second later), so the last figure never arrives after the fetch
 * has ended. */
static inline int nubelo_report_progress(int percent)
{
    return nubelo_deliver_message(NUBELO_WM_WEATHERPROGRESS, (uint32_t)percent, 0, 1, 1000);
}
#endif /* !_WIN32 */

#ifdef __cplusplus
}
#endif

#endif /* NUBELO_PLUGIN_H */
