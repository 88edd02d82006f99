#!/usr/bin/env bash
# The start-up watcher of make bench-peers on a real X server: it sees the bare Qt
# window mapped and painted, never takes a window of one flat colour for a frame, sees
# the moment such a window is drawn on later, and tells a program that shows no window
# or cannot be started.
#   usage: xwatch_on_x11.sh XWATCH PEER_QT_WINDOW PICTURE
set -euo pipefail
xwatch=$1
peer=$2
picture=$3
. "$(dirname "$0")/lib/x11_session.sh"
x11_test_workspace
x11_private_dirs "$work"
x11_start_display 640x480x24 || fail "no Xvfb display could be started"

# watch SECONDS CMD...: runs CMD under xwatch; sets status and report, and ends the
# program once the report is there.
watch() {
  local seconds=$1 pid
  shift
  "$xwatch" -t "$seconds" -o "$work/report" "$@" >"$work/out" 2>&1 &
  local watcher=$!
  x11_wait_for $((seconds + 10)) test -s "$work/report" || fail "$*: no report within $((seconds + 10)) s"
  report=$(cat "$work/report")
  pid=$(sed -n 's/^pid=\([0-9]*\) .*/\1/p' <<<"$report")
  [ -n "$pid" ] || fail "$*: no pid in '$report'"
  kill "$pid" 2>/dev/null || true
  status=0
  wait "$watcher" || status=$?
  rm -f "$work/report"
}
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$report"; }

# program | xwatch's time limit | status | map | frame | size and depth
flat="python3 $(dirname "$0")/lib/flat_window.py"
cases=(
  "$peer $picture|20|0|seen|seen|240x202 32"
  "$flat|3|3|seen|-|120x90 24"
  "$flat --draw-after 400|20|0|seen|later|120x90 24"
  "true|2|3|-|-|"
  "$work/no-such-program|2|127|-|-|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name limit want_status want_map want_frame want_window <<<"$c"
  read -r -a cmd <<<"$name"
  watch "$limit" "${cmd[@]}"
  [ "$status" = "$want_status" ] || fail "$name: status $status, expected $want_status ($report)"
  map=$(field map_ms)
  frame=$(field frame_ms)
  for kind in map frame; do
    want=want_$kind
    if [ "${!want}" = seen ] || [ "${!want}" = later ]; then
      [[ ${!kind} =~ ^[0-9]+\.[0-9]+$ ]] || fail "$name: no $kind time ($report)"
    else
      [ "${!kind}" = - ] || fail "$name: $kind time ${!kind}, expected none ($report)"
    fi
  done
  if [ "$want_frame" = seen ]; then
    awk -v m="$map" -v f="$frame" 'BEGIN { exit !(m > 0 && f >= m) }' \
      || fail "$name: the frame ($frame ms) before the map ($map ms)"
  fi
  # Drawn well after the map: only the damage events can have told it.
  if [ "$want_frame" = later ]; then
    awk -v m="$map" -v f="$frame" 'BEGIN { exit !(f >= m + 350) }' \
      || fail "$name: the frame at $frame ms, not after the drawing 400 ms past the map ($map ms)"
  fi
  if [ -n "$want_window" ]; then
    [ "$(field size) $(field depth)" = "$want_window" ] \
      || fail "$name: window $(field size) depth $(field depth), expected $want_window"
  fi
done
echo "${#cases[@]} passed, 0 failed"
