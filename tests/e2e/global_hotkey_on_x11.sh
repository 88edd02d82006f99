#!/usr/bin/env bash
# Global hot keys on a real X server: a registered combination fires with NumLock and
# CapsLock in any state, a changed registration moves to the new keys, a removed one is
# dead, and a combination another client holds is refused with 0 instead of a crash.
#   usage: global_hotkey_on_x11.sh PROBE
set -euo pipefail
probe=$1
. "$(dirname "$0")/lib/x11_session.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  x11_cleanup
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; for f in "$work"/*.out; do echo "== $f"; cat "$f"; done >&2; exit 1; }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Other tests run their own servers at the same time: the server picks its number.
x11_start_display 640x480x24 || fail "no Xvfb display could be started"

# start NAME: runs a probe fed from a fifo; say NAME CMD: sends a command.
start() {
  mkfifo "$work/$1.in"
  "$probe" <"$work/$1.in" >"$work/$1.out" 2>"$work/$1.err" &
  pids+=("$!")
  exec {fd}>"$work/$1.in"
  eval "fd_$1=$fd"
  wait_for "$1" ready
}
say() { local v="fd_$1"; echo "$2" >&"${!v}"; }
# wait_for NAME LINE: waits until the probe printed LINE (as a whole line).
wait_for() {
  for _ in $(seq 50); do grep -qx "$2" "$work/$1.out" && return 0; sleep 0.1; done
  fail "$1 never printed '$2'"
}
count() { grep -cx "$2" "$work/$1.out" || true; }

start a
say a "reg 16465"                       # Ctrl+Q
wait_for a "id 1"
xdotool key ctrl+q
wait_for a "pressed 1"

xdotool key Num_Lock                    # NumLock on
xdotool key ctrl+q
for _ in $(seq 50); do [ "$(count a 'pressed 1')" -ge 2 ] && break; sleep 0.1; done
[ "$(count a 'pressed 1')" -ge 2 ] || fail "Ctrl+Q with NumLock on did not fire"
xdotool key Caps_Lock                   # NumLock and CapsLock on
xdotool key ctrl+q
for _ in $(seq 50); do [ "$(count a 'pressed 1')" -ge 3 ] && break; sleep 0.1; done
[ "$(count a 'pressed 1')" -ge 3 ] || fail "Ctrl+Q with NumLock and CapsLock on did not fire"
xdotool key Num_Lock Caps_Lock

# A second client asking for the same combination is refused and keeps running.
start b
say b "reg 16465"
wait_for b "id 0"
say b "reg 49239"                       # Ctrl+Alt+W is still free
wait_for b "id 1"
say b "unreg 1"
wait_for b "ok"

# Changing moves the registration: Ctrl+Q is dead, Ctrl+Alt+W fires.
say a "change 1 49239"
wait_for a "id 2"
before=$(count a 'pressed 1')
xdotool key ctrl+q
xdotool key ctrl+alt+w
wait_for a "pressed 2"
[ "$(count a 'pressed 1')" -eq "$before" ] || fail "Ctrl+Q still fired after the change"

# Once a lets go, b can have Ctrl+Q.
say b "reg 16465"
wait_for b "id 2"
say a "unreg 2"
wait_for a "ok"
xdotool key ctrl+alt+w
xdotool key ctrl+q
wait_for b "pressed 2"
sleep 0.3
[ "$(count a 'pressed 2')" -eq 1 ] || fail "Ctrl+Alt+W fired after it was removed"
echo "global hot keys: ok"
