#!/usr/bin/env python3
"""The measuring and reporting half of tools/bench_peers.sh.

  bench_peers.py memory PID [OURS...]  RSS, RssAnon, PSS (also counting only the sharing
                                       with the processes OURS) and USS, one line
  bench_peers.py idle PID SECONDS      CPU time and voluntary wake-ups over SECONDS
  bench_peers.py mappings PID          resident memory per mapped file, one line each
  bench_peers.py table RESULTS [MAPS]  the table, the ratios and the targets (markdown)

Every measuring command prints KEY=VALUE words. The table fails (status 1) only when a
program lacks a measurement; a missed target is a result, not a failure.
"""
import os
import statistics
import struct
import sys
import time

SAMPLE_SECONDS = 0.25
PROGRAMS = [
    ("nubelo", "Nubelo"),
    ("conky", "conky"),
    ("qt", "Qt window"),
    ("qt_timer", "Qt window + 50 ms timer"),
]


def read_fields(path, names):
    """The numbers after 'Name:' lines of a /proc file (kB for the memory files)."""
    values = {}
    with open(path) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in names:
                values[key] = int(rest.split()[0])
    return values


PAGE = os.sysconf("SC_PAGE_SIZE")
PFN_MASK = (1 << 55) - 1
PRESENT = 1 << 63


def file_mappings(pid, files=None):
    """(start, end, path) of the process's mappings of files (of FILES only, if given)."""
    out = []
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(None, 5)
            if len(parts) < 6 or not parts[5].startswith("/"):
                continue
            path = parts[5].rstrip("\n")
            if files is None or path in files:
                start, end = (int(x, 16) for x in parts[0].split("-"))
                out.append((start, end, path))
    return out


def resident_frames(pid, ranges):
    """Page frame numbers of the resident pages in the address ranges, with how often
    each appears. The numbers read as zero without the right to see them (not root)."""
    frames = {}
    with open(f"/proc/{pid}/pagemap", "rb") as pm:
        for start, end in ranges:
            pm.seek(start // PAGE * 8)
            data = pm.read((end - start) // PAGE * 8)
            for (entry,) in struct.iter_unpack("<Q", data):
                if entry & PRESENT:
                    pfn = entry & PFN_MASK
                    frames[pfn] = frames.get(pfn, 0) + 1
    return frames


def all_ranges(pid):
    with open(f"/proc/{pid}/maps") as f:
        return [tuple(int(x, 16) for x in line.split(None, 1)[0].split("-")) for line in f
                if "[vsyscall]" not in line]


def pss_without(pid, others):
    """The process's PSS, in kB, with the pages it shares with the processes OTHERS left
    undivided by them: what PSS would read if those processes were not running. None
    when the page frames cannot be seen."""
    frames = resident_frames(pid, all_ranges(pid))
    if not frames or set(frames) == {0}:
        return None
    files = {path for _, _, path in file_mappings(pid)}
    foreign = {}
    for other in others:
        try:
            ranges = [(s, e) for s, e, _ in file_mappings(other, files)]
            for pfn, n in resident_frames(other, ranges).items():
                if pfn in frames:
                    foreign[pfn] = foreign.get(pfn, 0) + n
        except OSError:
            pass  # ended meanwhile
    total = 0.0
    with open("/proc/kpagecount", "rb") as kc:
        for pfn, n in frames.items():
            kc.seek(pfn * 8)
            mapcount = struct.unpack("<Q", kc.read(8))[0]
            if mapcount == 0:
                continue  # the shared zero page: not resident memory of anyone
            total += n * PAGE / max(n, mapcount - foreign.get(pfn, 0))
    return total / 1024


def memory(pid, ours):
    status = read_fields(f"/proc/{pid}/status", {"VmRSS", "RssAnon"})
    rollup = read_fields(f"/proc/{pid}/smaps_rollup", {"Pss", "Private_Clean", "Private_Dirty"})
    # PSS divides each shared page among every process mapping it, whoever runs it: on a
    # shared machine it moves with what else happens to run (another Qt program takes
    # megabytes off a Qt program's figure, an ImageMagick off conky's). PSS alone counts
    # the sharing with the benchmark's own processes only (OURS: its X server, the
    # watcher, the script), as on a machine where nothing else runs.
    keep = set(ours) | {pid, os.getpid(), os.getppid()}
    others = [int(p) for p in os.listdir("/proc") if p.isdigit() and int(p) not in keep]
    qt_others = 0
    for other in others:
        try:
            with open(f"/proc/{other}/maps") as f:
                qt_others += "libQt6Core.so" in f.read()
        except OSError:
            pass
    alone = pss_without(pid, others)
    alone_text = f"{alone:.0f}" if alone is not None else "-"
    print(f"rss_kb={status['VmRSS']} rssanon_kb={status['RssAnon']} pss_kb={rollup['Pss']} "
          f"pss_alone_kb={alone_text} uss_kb={rollup['Private_Clean'] + rollup['Private_Dirty']} "
          f"others={len(others)} qt_others={qt_others}")


def thread_counters(pid):
    """Per thread: CPU time in ns (schedstat's first field, exact, not in ticks) and
    voluntary context switches (each one a sleep, so a wake-up after it)."""
    counters = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            vol = read_fields(f"/proc/{pid}/task/{tid}/status", {"voluntary_ctxt_switches"})
            counters[tid] = (ns, vol["voluntary_ctxt_switches"])
        except (OSError, KeyError):
            pass  # ended between the listing and the read
    return counters


def process_ticks(pid):
    """utime + stime of the whole process in clock ticks, threads that ended included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def idle(pid, seconds):
    # Threads come and go: each thread's counters are taken when it is first seen (a
    # thread born during the window counts from zero) and kept from its last sighting,
    # so one that ends loses at most the last sampling period (a quarter second). The
    # tick count of the whole process, which keeps ended threads, is printed beside it
    # as a check; the table points out a window in which threads ended.
    start = thread_counters(pid)
    ticks0 = process_ticks(pid)
    if not start:
        sys.exit(f"bench_peers: process {pid} is gone")
    last = dict(start)
    born = set()
    t0 = time.monotonic()
    end = t0 + seconds
    while True:
        now = time.monotonic()
        if now >= end:
            break
        time.sleep(min(SAMPLE_SECONDS, end - now))
        current = thread_counters(pid)
        if current is None:
            sys.exit(f"bench_peers: process {pid} ended during the idle window")
        for tid, value in current.items():
            if tid not in start:
                born.add(tid)
            last[tid] = value
    final = thread_counters(pid) or {}
    elapsed = time.monotonic() - t0
    ticks = process_ticks(pid) - ticks0
    cpu_ns = sum(last[t][0] - start.get(t, (0, 0))[0] for t in last)
    wakeups = sum(last[t][1] - start.get(t, (0, 0))[1] for t in last)
    gone = sum(1 for t in last if t not in final)
    tick_ms = ticks * 1000 / os.sysconf("SC_CLK_TCK")
    print(f"seconds={elapsed:.2f} cpu_ms={cpu_ns / 1e6:.3f} wakeups={wakeups} threads={len(final)} "
          f"threads_born={len(born)} threads_gone={gone} tick_cpu_ms={tick_ms:.0f}")


def mappings(pid):
    """Rss, Pss and anonymous memory per mapped file ([heap], [anon] and the like for
    the others), summed over that file's mappings."""
    sums = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if not head:
                continue
            if "-" in head[0] and not head[0].endswith(":"):
                name = " ".join(head[5:]) if len(head) > 5 else "[anon]"
                name = os.path.basename(name) if name.startswith("/") else name
                sums.setdefault(name, [0, 0, 0])
            elif head[0] in ("Rss:", "Pss:", "Anonymous:"):
                sums[name][("Rss:", "Pss:", "Anonymous:").index(head[0])] += int(head[1])
    for name, (rss, pss, anon) in sorted(sums.items(), key=lambda kv: -kv[1][0]):
        if rss:
            print(f"mapping name={name.replace(' ', '_')} rss_kb={rss} pss_kb={pss} anon_kb={anon}")


def parse(path):
    rows = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            row = {"kind": words[0]}
            for w in words[1:]:
                key, _, value = w.partition("=")
                row[key] = value
            rows.append(row)
    return rows


def values(rows, kind, prog, key, scale=1.0):
    out = []
    for r in rows:
        if r["kind"] == kind and r.get("prog") == prog and key in r:
            try:
                out.append(float(r[key]) * scale)
            except ValueError:
                pass  # "-": not seen
    return out


def span(xs, digits):
    if not xs:
        return "n/a"
    return f"{min(xs):.{digits}f}–{statistics.median(xs):.{digits}f}"


def table(results, maps_dir=None):
    rows = parse(results)
    metrics = [
        # (heading, kind, key, scale, digits)
        ("mapped, ms", "launch", "map_ms", 1, 1),
        ("first frame, ms", "launch", "frame_ms", 1, 1),
        ("RSS, MB", "memory", "rss_kb", 1 / 1024, 1),
        ("RssAnon, MB", "memory", "rssanon_kb", 1 / 1024, 2),
        ("PSS, MB", "memory", "pss_kb", 1 / 1024, 2),
        ("PSS alone, MB", "memory", "pss_alone_kb", 1 / 1024, 2),
        ("USS, MB", "memory", "uss_kb", 1 / 1024, 2),
        ("idle CPU, ms/min", "idle", "cpu_per_min", 1, 2),
        ("wake-ups/min", "idle", "wakeups_per_min", 1, 0),
    ]
    for r in rows:
        if r["kind"] == "idle" and "cpu_ms" in r:
            minutes = float(r["seconds"]) / 60
            r["cpu_per_min"] = str(float(r["cpu_ms"]) / minutes)
            r["wakeups_per_min"] = str(float(r["wakeups"]) / minutes)

    missing = []
    print("| program | " + " | ".join(m[0] for m in metrics) + " |")
    print("|---" * (len(metrics) + 1) + "|")
    for prog, label in PROGRAMS:
        cells = []
        for _, kind, key, scale, digits in metrics:
            xs = values(rows, kind, prog, key, scale)
            if not xs and key != "pss_alone_kb":  # needs root to see page frames
                missing.append(f"{label}: {key}")
            cells.append(span(xs, digits))
        print(f"| {label} | " + " | ".join(cells) + " |")
    counts = {k: len(values(rows, k, "nubelo", key)) for k, key in
              (("launch", "map_ms"), ("memory", "pss_kb"), ("idle", "cpu_ms"))}
    print(f"\nEach cell: minimum–median over {counts['launch']} launches (times) or "
          f"{counts['memory']} rounds (memory after 5 s, CPU and wake-ups over the idle window).")
    for r in rows:
        if r["kind"] == "idle" and int(r.get("threads_gone", 0)):
            print(f"In round {r['round']} {r['threads_gone']} threads of {r['prog']} ended during the "
                  f"idle window: up to {SAMPLE_SECONDS} s of their CPU time each may be missing "
                  f"(schedstat {float(r['cpu_ms']):.1f} ms, ticks {r['tick_cpu_ms']} ms).")
    qt_others = max([v for prog, _ in PROGRAMS for v in values(rows, "memory", prog, "qt_others")] or [0])
    print("PSS alone: the PSS counting only the pages shared with the benchmark's own processes "
          "(its Xvfb, the watcher, the script), as if nothing else ran on the machine; the plain "
          f"PSS beside it moves with what else runs (up to {qt_others:.0f} other Qt programs at the readings).")

    def ratio(prog_a, prog_b, kind, key, pick):
        a, b = values(rows, kind, prog_a, key), values(rows, kind, prog_b, key)
        if not a or not b or pick(b) == 0:
            return None
        return pick(a) / pick(b)

    med, low = statistics.median, min
    # Without the right to see page frames there is no PSS alone: the plain PSS then.
    pss_key = "pss_alone_kb" if all(values(rows, "memory", p, "pss_alone_kb") for p, _ in PROGRAMS) else "pss_kb"
    targets = [
        ("idle CPU: Nubelo / Qt window + 50 ms timer (medians)",
         ratio("nubelo", "qt_timer", "idle", "cpu_per_min", med), 1.3,
         ratio("nubelo", "qt_timer", "idle", "cpu_per_min", low), "minima"),
        ("window mapped: Nubelo / conky (fastest launches)",
         ratio("nubelo", "conky", "launch", "map_ms", low), 1.6,
         ratio("nubelo", "conky", "launch", "map_ms", med), "medians"),
        ("PSS alone: Nubelo / conky (medians)",
         ratio("nubelo", "conky", "memory", pss_key, med), 1.15,
         ratio("nubelo", "conky", "memory", pss_key, low), "minima"),
        ("RssAnon: Nubelo / conky (medians)",
         ratio("nubelo", "conky", "memory", "rssanon_kb", med), 1.0,
         ratio("nubelo", "conky", "memory", "rssanon_kb", low), "minima"),
    ]
    print("\n| ratio | value | target | | also |")
    print("|---|---|---|---|---|")
    for name, value, limit, other, other_name in targets:
        if value is None:
            print(f"| {name} | n/a | ≤ {limit} | NO DATA | |")
            continue
        verdict = "PASS" if value <= limit else "FAIL"
        also = f"{other:.2f} ({other_name})" if other is not None else ""
        print(f"| {name} | {value:.2f} | ≤ {limit} | {verdict} | {also} |")

    if maps_dir:
        print_mapping_difference(maps_dir)

    if missing:
        print("\nbench-peers: no measurement for " + "; ".join(missing), file=sys.stderr)
        return 1
    return 0


def print_mapping_difference(maps_dir):
    """Where Nubelo's resident memory differs from the bare Qt window's, by mapping. RSS
    only: a mapping's PSS depends on what else ran at the moment of each reading."""
    def load(prog):
        path = os.path.join(maps_dir, prog)
        if not os.path.exists(path):
            return None
        return {r["name"]: (int(r["rss_kb"]), int(r["anon_kb"])) for r in parse(path)}
    nubelo, qt = load("nubelo"), load("qt")
    if not nubelo or not qt:
        return
    diffs = []
    for name in set(nubelo) | set(qt):
        a, b = nubelo.get(name, (0, 0)), qt.get(name, (0, 0))
        diffs.append((name, a[0] - b[0], a[1] - b[1]))
    diffs.sort(key=lambda d: -abs(d[1]))
    total = [sum(v[i] for v in nubelo.values()) - sum(v[i] for v in qt.values()) for i in range(2)]
    print("\nNubelo minus the Qt window, resident memory by mapping (first round, kB; the largest "
          "differences):")
    print("\n| mapping | RSS | of it anonymous |")
    print("|---|---|---|")
    for name, rss, anon in diffs[:12]:
        print(f"| {name} | {rss:+d} | {anon:+d} |")
    print(f"| all | {total[0]:+d} | {total[1]:+d} |")


def main(argv):
    if len(argv) >= 3 and argv[1] == "memory":
        memory(int(argv[2]), [int(p) for p in argv[3:]])
    elif len(argv) >= 4 and argv[1] == "idle":
        idle(int(argv[2]), float(argv[3]))
    elif len(argv) >= 3 and argv[1] == "mappings":
        mappings(int(argv[2]))
    elif len(argv) >= 3 and argv[1] == "table":
        return table(argv[2], argv[3] if len(argv) > 3 else None)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
