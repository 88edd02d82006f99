#!/usr/bin/env bash
# Measures the widget's start-up on a real X server (Xvfb): the time from the
# process start to its first painted frame, and the idle widget's private memory
# (RssAnon) a few seconds after start. Prints the median of several runs.
#   usage: tools/measure_startup.sh [runs]   (after make build)
set -euo pipefail
runs=${1:-7}
dist="$(cd "$(dirname "$0")/../build/dist" && pwd)"
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$dist"/. "$work"/
disp=:$((90 + RANDOM % 100))
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$disp XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
unset QT_QPA_PLATFORM
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
frames=() mems=()
for i in $(seq "$runs"); do
  t0=$(/usr/bin/python3 -c 'import time; print(time.monotonic_ns())')
  NUBELO_TRACE_T0=$t0 "$work/Nubelo" 2>"$work/err" &
  pid=$!
  sleep 3
  mems+=("$(awk '/RssAnon/ {print $2}' /proc/$pid/status)")
  "$work/Nubelo" exit
  wait $pid || true
  frames+=("$(awk '/first-frame-ms/ {print $2}' "$work/err")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "first frame (ms): ${frames[*]}  median $(median "${frames[@]}")"
echo "RssAnon (kB):     ${mems[*]}  median $(median "${mems[@]}")"
