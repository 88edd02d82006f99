#!/usr/bin/python3
"""Reference Chinese calendar for 1901-2050, computed from first principles.

This is the yardstick the calendar tests measure the program against, so it
shares nothing with the program's tables or with the tool that generates the
solar-term table (tools/gen_solar_term_table.py, which uses ERFA).  Here the
Sun and Moon come from PyEphem (libastro: VSOP87 for the Sun, an ELP-based
lunar theory, its own TT - UT model).

Calendar rules (GB/T 33661-2017, the rules in force since 1929):
  * a month begins on the civil day that contains the new moon;
  * the month that contains the winter solstice is month 11;
  * when 13 months lie between two month-11s, the first of them that holds no
    principal term (solar longitude a multiple of 30 degrees) is the leap
    month and repeats the number of the month before it.

Clock: the calendars issued in 1912-1928 were reckoned on the meridian of
Beijing (116 deg 25' E, UTC+7:45:40), those from 1929 on for 120 deg E
(UTC+8).  The Qing calendars up to 1911 used Beijing time with an older solar
and lunar theory; their month starts for 1901-1911 agree with a modern
computation in UTC+8 (and not with one in Beijing mean time, which would open
the 4th month of 1906 on 23 April instead of the published 24 April), so
UTC+8 stands for them.  Solar terms are listed in UTC+8 throughout, as the
program shows them.

libastro applies a constant aberration to the Sun, which puts its solar
terms up to about 10 seconds off a rigorous computation, and its TT - UT
forecast runs ahead of today's value towards 2050; so an event printed within
a minute of midnight is marked with a trailing "?": its day cannot be settled
by this computation alone.

Output (committed under tests/fixtures/calendar/):
  lunar_months.txt  one line per lunar month: start date and new-moon time in
                    the clock of its epoch, month number, 1 for a leap month
  solar_terms.txt   one line per solar term: date and time in UTC+8, solar
                    longitude in degrees, name

Needs the Debian package python3-ephem.
Run: tools/lunar_reference.py [OUTPUT_DIR]
"""

import datetime as dt
import math
import os
import sys

import ephem

BEIJING_OFFSET = dt.timedelta(hours=(116 + 25 / 60) / 15)
CST_OFFSET = dt.timedelta(hours=8)
BEIJING_ERA = (dt.date(1912, 1, 1), dt.date(1929, 1, 1))
UNDECIDED = dt.timedelta(minutes=1)

# Names in Gregorian-month order; 小寒 (285 degrees) opens January.
TERM_NAMES = ["小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
              "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
              "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"]


def term_name(longitude):
    return TERM_NAMES[((longitude - 285) % 360) // 15]


def sun_longitude(when):
    """Apparent geocentric ecliptic longitude of the Sun, radians."""
    sun = ephem.Sun()
    sun.compute(when)
    return float(ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when)).lon)


def term_instant(longitude, guess):
    target = math.radians(longitude)
    when = float(guess)
    for _ in range(20):
        error = (sun_longitude(when) - target + math.pi) % (2 * math.pi) - math.pi
        step = error / (2 * math.pi / 365.2422)
        when -= step
        if abs(step) < 1e-8:
            break
    return ephem.Date(when).datetime()  # UT


def solar_terms(first_year, last_year):
    """(UT moment, longitude) of every term, in time order."""
    result = []
    for year in range(first_year, last_year + 1):
        for month in range(1, 13):
            for half in range(2):
                longitude = (285 + 30 * (month - 1) + 15 * half) % 360
                guess = ephem.Date((year, month, 6 + 15 * half))
                result.append((term_instant(longitude, guess), longitude))
    return result


def new_moons(first, last):
    """UT moments of the new moons between two dates."""
    result = []
    when = ephem.Date(first)
    while True:
        when = ephem.next_new_moon(when)
        moment = when.datetime()
        if moment > last:
            return result
        result.append(moment)


def calendar_clock(ut):
    """Civil date-time of a UT moment in the clock the calendar used."""
    local = ut + CST_OFFSET
    if BEIJING_ERA[0] <= local.date() < BEIJING_ERA[1]:
        local = ut + BEIJING_OFFSET
    return local


def near_midnight(local):
    midnight = dt.datetime.combine(local.date(), dt.time())
    return min(local - midnight, midnight + dt.timedelta(days=1) - local) < UNDECIDED


def number_months(starts, principal, solstices):
    """{index of month start: (month number, leap)} for every month from the
    first winter-solstice month to the last."""
    def month_holding(day):
        return max(i for i, s in enumerate(starts) if s <= day)

    def has_principal(i):
        return any(starts[i] <= d < starts[i + 1] for d in principal)

    numbering = {}
    elevens = [month_holding(d) for d in solstices]
    for a, b in zip(elevens, elevens[1:]):
        if b - a not in (12, 13):
            raise RuntimeError(f"{b - a} months between two month-11s")
        leap = next(i for i in range(a + 1, b) if not has_principal(i)) if b - a == 13 else None
        number = 11
        for i in range(a, b):
            if i != leap and i != a:
                number = number % 12 + 1
            numbering[i] = (number, i == leap)
    return numbering


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "calendar")
    os.makedirs(out_dir, exist_ok=True)

    # From the winter solstice of 1899 to that of 2051: whole sui around
    # every day of 1901-2050.
    moons = [calendar_clock(m) for m in new_moons(dt.datetime(1899, 11, 1),
                                                   dt.datetime(2052, 2, 1))]
    terms = solar_terms(1899, 2052)
    starts = [m.date() for m in moons]
    principal = [calendar_clock(t).date() for t, lon in terms if lon % 30 == 0]
    solstices = [calendar_clock(t).date() for t, lon in terms
                 if lon == 270 and t.year <= 2051]
    numbering = number_months(starts, principal, solstices)

    def mark(local):
        return " ?" if near_midnight(local) else ""

    with open(os.path.join(out_dir, "lunar_months.txt"), "w", encoding="utf-8") as f:
        f.write("# Lunar months from PyEphem new moons and solar terms under the\n"
                "# GB/T 33661-2017 rules; UTC+7:45:40 (Beijing) in 1912-1928, else\n"
                "# UTC+8. Made by tools/lunar_reference.py.\n"
                "# start-date new-moon-time month leap [? = within a minute of midnight]\n")
        for i, moon in enumerate(moons):
            if i in numbering:
                month, leap = numbering[i]
                f.write(f"{moon:%Y-%m-%d %H:%M:%S} {month} {int(leap)}{mark(moon)}\n")

    with open(os.path.join(out_dir, "solar_terms.txt"), "w", encoding="utf-8") as f:
        f.write("# The 24 solar terms 1901-2050 in UTC+8 from PyEphem.\n"
                "# Made by tools/lunar_reference.py.\n"
                "# date time solar-longitude name [? = within a minute of midnight]\n")
        for ut, lon in terms:
            local = ut + CST_OFFSET
            if 1901 <= local.year <= 2050:
                f.write(f"{local:%Y-%m-%d %H:%M:%S} {lon} {term_name(lon)}{mark(local)}\n")


if __name__ == "__main__":
    main()
