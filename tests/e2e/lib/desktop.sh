# A desktop for end-to-end tests, sourced by the test scripts:
#   desktop_start [--wm] [--tray]   Xvfb on a free display (DISPLAY exported), with
#                                   openbox as window manager and trayer as tray
#   desktop_cleanup                 stops what desktop_start started (runs on EXIT)
#   wait_for CMD...                 retries CMD for up to 5 s; status of the last try
#   find_widget                     waits for the widget's window; sets win
#   exit_widget PID                 "Nubelo exit" from the current folder; the widget
#                                   (process PID) must end within 5 s with status 0
#   fail MESSAGE                    prints FAIL: MESSAGE and exits 1
# Each test gets its own XDG_RUNTIME_DIR and XDG_CONFIG_HOME under $work.
work=$(mktemp -d)
_desktop_pids=()

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for() {
  local i
  for i in $(seq 50); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$@" >/dev/null 2>&1
}

find_widget() {
  win=""
  for _ in $(seq 50); do
    win=$(xdotool search --onlyvisible --name '^桌面Nubelo$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  fail "the widget window never appeared"
}

exit_widget() {
  local pid=$1
  ./Nubelo exit
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the widget did not close"
  wait "$pid" || fail "the widget ended with status $?"
}

desktop_cleanup() {
  local i
  for ((i = ${#_desktop_pids[@]} - 1; i >= 0; i--)); do
    kill "${_desktop_pids[$i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap desktop_cleanup EXIT

desktop_start() {
  local wm=0 tray=0 n pid
  for a in "$@"; do
    case $a in --wm) wm=1 ;; --tray) tray=1 ;; esac
  done
  export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # Other tests run their own servers at the same time: take the first free number.
  for n in $(seq 20 99); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    export DISPLAY=":$n"
    if wait_for xdpyinfo; then
      _desktop_pids+=("$pid")
      break
    fi
    kill "$pid" 2>/dev/null || true
    unset DISPLAY
  done
  [ -n "${DISPLAY:-}" ] || fail "no Xvfb display could be started"
  if [ $wm = 1 ]; then
    # openbox with its defaults, but no configuration of the machine's user.
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    _desktop_pids+=("$!")
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
      || fail "openbox did not start"
  fi
  if [ $tray = 1 ]; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
      --transparent false --tint 0xc0c0c0 >"$work/trayer.log" 2>&1 &
    _desktop_pids+=("$!")
    wait_for sh -c 'xwininfo -root -tree | grep -qi trayer' || fail "trayer did not start"
  fi
}
