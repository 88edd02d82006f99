/*
 * The demo plug-in: a made-up but plausible six-day forecast, so a fresh install
 * shows something before a real weather plug-in is chosen. The same city on the
 * same day always gets the same forecast. It reports progress like a real plug-in.
 */
#include "nubelo_plugin.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#define DAYS 6

/* From fair to foul; neighbouring entries make believable changes within a day. */
static const char *const kSky[] = {"晴", "晴", "多云", "多云", "阴", "阵雨", "小雨", "雷阵雨", "中雨"};
#define SKY_COUNT ((int)(sizeof kSky / sizeof kSky[0]))
/* The same steps in winter weather, used when the day stays near freezing. */
static const char *const kWinterSky[] = {"晴", "晴", "多云", "多云", "阴", "小雪", "小雪", "雨夹雪", "中雪"};

static const char *const kDirection[] = {"北风", "东北风", "东风", "东南风", "南风", "西南风", "西风", "西北风"};
static const char *const kForce[] = {"微风", "3-4级", "4-5级", "5-6级"};
static const char *const kWeekday[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
/* The following days sit under small icons: short captions fit there. */
static const char *const kWeekdayShort[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

/* Mean temperature of each month in Beijing. */
static const int kMonthMean[12] = {-3, 0, 7, 15, 21, 25, 27, 26, 21, 14, 5, -1};

/* The region's mean for the month from the station id's first two digits: the
 * south is warmer mostly in winter, the far north colder all year. */
static int regional_mean(const char *areacode, int month0)
{
    const int m = kMonthMean[month0];
    const int region = (areacode[0] >= '0' && areacode[0] <= '9' && areacode[1] >= '0' && areacode[1] <= '9')
                           ? (areacode[0] - '0') * 10 + (areacode[1] - '0') : 54;
    switch (region) {
    case 50: case 51: case 52: case 53: return m * 11 / 10 - 5;
    case 55: case 56: return m * 6 / 10 + 5;
    case 57: case 58: return m * 3 / 4 + 6;
    case 59: return m / 2 + 14;
    default: return m;
    }
}

static uint32_t hash_text(const char *s, uint32_t h)
{
    for (; *s; ++s)
        h = (h ^ (unsigned char)*s) * 16777619u;
    return h;
}

static uint32_t hash_int(uint32_t h, int v)
{
    h ^= (uint32_t)v + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

struct day {
    int month, mday, wday;
    int sky[3];        /* morning, afternoon, evening: indexes into kSky */
    int low, high;
    int direction, force;
};

/* One day of the forecast from the city's hash and the date. */
static struct day make_day(uint32_t city, const char *areacode, const struct tm *date)
{
    struct day d;
    uint32_t h = hash_int(hash_int(hash_int(city, date->tm_year), date->tm_mon), date->tm_mday);
    d.month = date->tm_mon + 1;
    d.mday = date->tm_mday;
    d.wday = date->tm_wday;
    d.sky[0] = (int)(h % SKY_COUNT);
    h = hash_int(h, 1);
    d.sky[1] = clamp(d.sky[0] + (int)(h % 3) - 1, 0, SKY_COUNT - 1);
    h = hash_int(h, 2);
    d.sky[2] = clamp(d.sky[1] + (int)(h % 3) - 1, 0, SKY_COUNT - 1);
    h = hash_int(h, 3);
    {
        const int mean = regional_mean(areacode, date->tm_mon) + (int)(city % 3) - 1 + (int)(h % 5) - 2;
        const int wet = d.sky[1] >= 5 ? 2 : 0;
        d.low = mean - 3 - (int)((h >> 8) % 4);
        d.high = mean + 3 + (int)((h >> 16) % 5) - wet;
    }
    h = hash_int(h, 4);
    d.direction = (int)(h % 8);
    d.force = (int)((h >> 8) % 4);
    return d;
}

static const char *sky_text(const struct day *d, int part)
{
    return d->high <= 3 ? kWinterSky[d->sky[part]] : kSky[d->sky[part]];
}

/* Texts live until the library is unloaded, as the contract asks. */
static char g_text[NUBELO_OUTPUT_COUNT][64];

static void put(int slot, const char *text)
{
    snprintf(g_text[slot], sizeof g_text[slot], "%s", text);
}

static void fill(const char *area, const char *areacode, const struct tm *today)
{
    const uint32_t city = hash_text(area, 2166136261u);
    char buf[64];
    for (int i = 0; i < DAYS; ++i) {
        struct tm date = *today;
        date.tm_mday += i;
        date.tm_hour = 12;   /* noon: stepping days never trips over a clock change */
        date.tm_isdst = -1;
        mktime(&date);
        const struct day d = make_day(city, areacode, &date);

        if (i == 0)
            snprintf(buf, sizeof buf, "%d月%d日 %s", d.month, d.mday, kWeekday[d.wday]);
        else
            snprintf(buf, sizeof buf, "%s", kWeekdayShort[d.wday]);
        put(i, buf);
        if (i < 3) {
            put(6 + i, sky_text(&d, 0));
        } else if (d.sky[0] == d.sky[1]) {
            put(6 + i, sky_text(&d, 0));
        } else {
            snprintf(buf, sizeof buf, "%s转%s", sky_text(&d, 0), sky_text(&d, 1));
            put(6 + i, buf);
        }
        put(12 + i, sky_text(&d, 1));
        put(18 + i, sky_text(&d, 2));
        snprintf(buf, sizeof buf, "%d", d.low);
        put(24 + i, buf);
        snprintf(buf, sizeof buf, "%d", d.high);
        put(30 + i, buf);
        if (i < 3) {
            if (d.force == 0)
                put(36 + i, kForce[0]);
            else {
                snprintf(buf, sizeof buf, "%s%s", kDirection[d.direction], kForce[d.force]);
                put(36 + i, buf);
            }
        }
    }
}

NUBELO_EXPORT const char *NUBELO_CALL GetPluginCaption(void)
{
    return "演示数据(非实时天气)";
}

static int32_t demo_fetch(const struct nubelo_inputs *in, const char **out[NUBELO_OUTPUT_COUNT])
{
    time_t now = time(NULL);
    struct tm today;

    nubelo_report_progress(0);
    memset(g_text, 0, sizeof g_text);
    localtime_r(&now, &today);
    nubelo_report_progress(50);
    fill(in->area, in->areacode, &today);
    for (int i = 0; i < NUBELO_OUTPUT_COUNT; ++i)
        *out[i] = g_text[i];
    nubelo_report_progress(100);
    return NUBELO_RESULT_OK;
}

NUBELO_DEFINE_GET_WEATHER_STRINGS(demo_fetch)
