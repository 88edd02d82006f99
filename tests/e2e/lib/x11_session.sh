# A throw-away desktop for end-to-end scripts: Xvfb on a free display, a window manager
# (openbox) and an XEmbed tray (trayer), each started on demand and all ended by
# x11_cleanup. Other scripts run Xvfb at the same time, so the display number is
# never fixed. Source it, then:
#
#   x11_start_display [WxHxD]   Xvfb on a display number it picks itself; exports DISPLAY
#   x11_start_wm                openbox, once it manages the screen (status 1 if it never
#                               does; its output is in X11_WM_LOG)
#   x11_start_tray              trayer at the bottom right; sets X11_TRAY_WINDOW
#   x11_private_dirs DIR        XDG_RUNTIME_DIR and XDG_CONFIG_HOME under DIR
#   x11_wait_for SECONDS CMD... runs CMD every 0.1 s until it succeeds; status 1 on time-out
#   x11_cleanup                 ends what was started here, newest first; call it from
#                               the script's own EXIT trap
#   x11_test_workspace          a fresh folder $work, fail MESSAGE, and an EXIT trap that
#                               ends the program in $widget (when set), the desktop, and
#                               removes $work
#   x11_docked_windows PID      the windows of process PID embedded in the tray, one a line
#   x11_geometry WIN [PREFIX]   X=, Y=, W=, H= of a window on the screen, for eval; the
#                               names get PREFIX in front

X11_PIDS=()
X11_FILES=()
X11_TRAY_WINDOW=""
X11_WM_LOG=""

x11_cleanup() {
  local i
  for ((i = ${#X11_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${X11_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#X11_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${X11_PIDS[i]}" 2>/dev/null || true
  done
  X11_PIDS=()
  rm -rf "${X11_FILES[@]}"
  X11_FILES=()
}

x11_wait_for() {
  local seconds=$1
  shift
  local n
  for ((n = 0; n < seconds * 10; n++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

x11_private_dirs() {
  export XDG_RUNTIME_DIR="$1/run" XDG_CONFIG_HOME="$1/cfg"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  # No session bus: the tray icon must take the XEmbed way, and nothing of the
  # caller's desktop may answer in place of the test's own.
  unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM WAYLAND_DISPLAY
}

x11_start_display() {
  local screen=${1:-1024x768x24} numfile pid n=""
  # The server picks a free display number itself and writes it once it accepts
  # connections: two scripts starting at the same moment can never end up sharing one
  # (a server that answers on a number we tried may be another script's).
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  pid=$!
  x11_wait_for 10 sh -c '[ -n "$(cat "$1")" ] || ! kill -0 "$2"' _ "$numfile" "$pid" || true
  n=$(cat "$numfile")
  rm -f "$numfile"
  if [ -z "$n" ] || ! kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    echo "no Xvfb display could be started" >&2
    return 1
  fi
  X11_PIDS+=("$pid")
  export DISPLAY=":$n"
}

x11_start_wm() {
  # openbox with its defaults (x11_private_dirs keeps the user's configuration away). A busy
  # machine can take a while to bring it up; one that ended before it managed the screen
  # is started again. Its output goes to X11_WM_LOG, for the caller's failure message.
  X11_WM_LOG=$(mktemp)
  X11_FILES+=("$X11_WM_LOG")
  local try pid
  for try in 1 2 3; do
    openbox --sm-disable >>"$X11_WM_LOG" 2>&1 &
    pid=$!
    X11_PIDS+=("$pid")
    # A managing window manager announces itself on the root window.
    x11_wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || ! kill -0 "$1"' _ "$pid" || true
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$pid" 2>/dev/null && return 1   # still starting after 20 s: give up
    echo "openbox ended before it managed the screen (try $try)" >>"$X11_WM_LOG"
  done
  return 1
}

x11_start_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 160 --heighttype pixel --height 32 \
    --transparent false --tint 0x3a6ea5 --SetDockType true --expand false >/dev/null 2>&1 &
  X11_PIDS+=("$!")
  # The tray is ready once it owns the tray selection of screen 0 and shows its window.
  x11_wait_for 5 sh -c 'xdotool search --onlyvisible --class trayer | grep -q .' || return 1
  X11_TRAY_WINDOW=$(xdotool search --onlyvisible --class trayer | head -n1)
}

x11_test_workspace() {
  work=$(mktemp -d)
  widget=""
  trap _x11_finish EXIT
}
_x11_finish() {
  [ -n "${widget:-}" ] && kill "$widget" 2>/dev/null || true
  x11_cleanup
  rm -rf "$work"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

x11_docked_windows() {
  local w
  for w in $(xwininfo -tree -int -id "$X11_TRAY_WINDOW" 2>/dev/null | awk '/^ +[0-9]+ /{print $1}'); do
    [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{print $3}')" = "$1" ] && echo "$w"
  done
  return 0
}

x11_geometry() {
  xwininfo -int -id "$1" | awk -v p="${2:-}" '/Absolute upper-left X/{print p"X="$4} /Absolute upper-left Y/{print p"Y="$4}
                                             /Width:/{print p"W="$2} /Height:/{print p"H="$2}'
}
