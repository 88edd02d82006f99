#!/usr/bin/env bash
# make bench-peers: Nubelo side by side with conky and a bare Qt 6 window (with and
# without an empty 50 ms timer), each showing one 64 x 64 picture and six lines of
# Chinese text, on one private Xvfb with no window manager and nothing else of ours.
# One method for all, one program at a time, the order turned round by round (the
# machine is shared and noisy):
#   - start-up: bench/peers/xwatch takes the clock right before exec and reports, from X
#     events, when the first window was mapped and when it first held a non-blank frame;
#   - memory 5 s after exec: VmRSS and RssAnon (/proc/PID/status), PSS and USS
#     (/proc/PID/smaps_rollup);
#   - then IDLE_SECONDS idle: CPU time from the per-thread schedstat and voluntary
#     wake-ups, summed over the threads.
# It prints a markdown table (minimum–median), the ratios the targets use, and PASS or
# FAIL for each; a missed target does not fail the script, a missing measurement does.
#   usage: tools/bench_peers.sh [BUILD_DIR]   (after make build)
#   env:   IDLE_SECONDS (60)  ROUNDS (3, with memory and idle)  LAUNCHES (7, start-ups)
#          BENCH_PEERS_OUT (a folder to keep the raw results in)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
idle_seconds=${IDLE_SECONDS:-60}
rounds=${ROUNDS:-3}
launches=${LAUNCHES:-7}
settle_seconds=5
xwatch=$build/bench/peers/xwatch
peer=$build/bench/peers/peer_qt_window
report=$repo/tools/bench_peers.py
picture=$repo/data/weathericons/icons1/large_icons/cloudy.png
((launches >= rounds)) || launches=$rounds

for f in "$xwatch" "$peer" "$build/dist/Nubelo"; do
  [ -x "$f" ] || { echo "bench-peers: $f is missing (make build)" >&2; exit 1; }
done
for p in Xvfb conky python3; do
  command -v "$p" >/dev/null || { echo "bench-peers: $p is missing (tools/deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
watcher=""
program_pid=""
cleanup() {
  stop_program || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program's folders: Nubelo in a copy of the runnable tree, the others beside the
# picture. Private XDG folders and no session bus, so nothing of the caller's desktop
# answers in place of ours.
mkdir -p "$work/nubelo" "$work/peer" "$work/run" "$work/cfg"
chmod 700 "$work/run"
cp -r "$build/dist"/. "$work/nubelo"
rm -f "$work/nubelo/config.ini" "$work/nubelo/save.ini" "$work/nubelo/city.dat"
# The demo plug-in makes up its forecast without the network; everything else is the
# default, so the start-up fetch still runs at the end of the fade-in (within the first
# second) and the next one is 720 minutes away, far past the idle window.
printf '[PLUGIN]\r\ncurrentPlugin=demo.so\r\n' >"$work/nubelo/config.ini"
cp "$picture" "$work/peer/picture.png"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM WAYLAND_DISPLAY

# Xvfb picks a free display number itself and writes it once it takes connections.
mkfifo "$work/display"
exec {numfd}<>"$work/display"
Xvfb -displayfd "$numfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$numfd" display || { echo "bench-peers: Xvfb did not start" >&2; exit 1; }
exec {numfd}<&-
export DISPLAY=":$display"

program_dir() { case $1 in nubelo) echo "$work/nubelo" ;; *) echo "$work/peer" ;; esac; }
program_cmd() {
  case $1 in
    nubelo) cmd=(./Nubelo) ;;
    conky) cmd=(conky -c "$repo/bench/peers/conky.conf") ;;
    qt) cmd=("$peer" picture.png) ;;
    qt_timer) cmd=("$peer" --timer-50ms picture.png) ;;
  esac
}

# launch PROG: starts it under xwatch; sets program_pid, launch_t0 and watch (the
# report line). Status 1 when no window or no frame was seen.
mkfifo "$work/watch"
launch() {
  local cmd
  program_cmd "$1"
  launch_t0=$EPOCHREALTIME
  (cd "$(program_dir "$1")" && exec "$xwatch" -t 30 -o "$work/watch" "${cmd[@]}" >>"$work/$1.log" 2>&1) &
  watcher=$!
  # Read and write end at once: the open never waits, even if xwatch died first.
  exec {wfd}<>"$work/watch"
  watch=""
  read -r -t 40 -u "$wfd" watch || true
  exec {wfd}<&-
  program_pid=$(sed -n 's/^pid=\([0-9]*\) .*/\1/p' <<<"$watch")
  [[ $watch == *map_ms=[0-9]*frame_ms=[0-9]* ]]
}

# Ends the running program: Nubelo as its user would ("Nubelo exit"), the others
# with SIGTERM; whatever is still there after 5 s is killed.
stop_program() {
  [ -n "$watcher" ] || return 0
  if kill -0 "$watcher" 2>/dev/null; then
    if [ "$current" = nubelo ]; then
      (cd "$work/nubelo" && ./Nubelo exit >/dev/null 2>&1) || kill "$watcher" 2>/dev/null || true
    else
      kill "$watcher" 2>/dev/null || true
    fi
    for _ in $(seq 50); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$watcher" 2>/dev/null; then
      echo "bench-peers: $current did not end, killed" >&2
      [ -z "$program_pid" ] || kill -9 "$program_pid" 2>/dev/null || true
    fi
  fi
  wait "$watcher" 2>/dev/null || true
  watcher="" program_pid=""
}

# sleep_until T: waits until T seconds after the launch.
sleep_until() {
  local left
  left=$(awk -v t0="$launch_t0" -v now="$EPOCHREALTIME" -v t="$1" 'BEGIN { d = t0 + t - now; print (d > 0 ? d : 0) }')
  sleep "$left"
}

results="$work/results"
: >"$results"
mkdir -p "$work/maps"
failed=0
programs=(nubelo conky qt qt_timer)
current=""
echo "bench-peers: display $DISPLAY, $launches launches, $rounds rounds of ${settle_seconds} s + ${idle_seconds} s idle;" \
  "load at start: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

# One start of each first, not counted: it fills the page cache for all alike and
# gives Nubelo the settings and cached forecast a returning user has.
for prog in "${programs[@]}"; do
  current=$prog
  launch "$prog" || echo "bench-peers: warm-up of $prog: ${watch:-no report}" >&2
  sleep_until 2
  stop_program
done
cp "$work/nubelo/config.ini" "$work/nubelo.config.ini"
cp "$work/nubelo/save.ini" "$work/nubelo.save.ini" 2>/dev/null || true

for ((round = 1; round <= launches; round++)); do
  # The order turns each round, so no program always runs first after a pause.
  n=${#programs[@]}
  for ((i = 0; i < n; i++)); do
    prog=${programs[$(((i + round - 1) % n))]}
    current=$prog
    if [ "$prog" = nubelo ]; then
      cp "$work/nubelo.config.ini" "$work/nubelo/config.ini"
      [ -f "$work/nubelo.save.ini" ] && cp "$work/nubelo.save.ini" "$work/nubelo/save.ini"
    fi
    if ! launch "$prog"; then
      echo "bench-peers: $prog round $round: no window or no frame (${watch:-no report})" >&2
      failed=1
      stop_program
      continue
    fi
    echo "launch prog=$prog round=$round $watch" >>"$results"
    if ((round <= rounds)); then
      sleep_until "$settle_seconds"
      if mem=$(python3 "$report" memory "$program_pid" "$xvfb" "$watcher" $$) &&
         { ((round > 1)) || python3 "$report" mappings "$program_pid" >"$work/maps/$prog"; } &&
         use=$(python3 "$report" idle "$program_pid" "$idle_seconds"); then
        echo "memory prog=$prog round=$round $mem" >>"$results"
        echo "idle prog=$prog round=$round $use" >>"$results"
        echo "bench-peers: round $round $prog: ${watch%% window=*} $mem $use" >&2
      else
        echo "bench-peers: $prog round $round: the memory or CPU could not be read" >&2
        failed=1
      fi
    else
      echo "bench-peers: launch $round $prog: ${watch%% window=*}" >&2
      sleep_until 2
    fi
    stop_program
    sleep 1
  done
done

echo
echo "Load (1, 5, 15 min) at the end: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores;" \
  "IDLE_SECONDS=$idle_seconds ROUNDS=$rounds LAUNCHES=$launches"
echo "Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')," \
  "$(conky --version 2>/dev/null | head -n1 | cut -d' ' -f1-2), Linux $(uname -r)"
echo
python3 "$report" table "$results" "$work/maps" || failed=1
if [ -n "${BENCH_PEERS_OUT:-}" ]; then
  mkdir -p "$BENCH_PEERS_OUT"
  cp -r "$results" "$work/maps" "$BENCH_PEERS_OUT"/
fi
exit $failed
