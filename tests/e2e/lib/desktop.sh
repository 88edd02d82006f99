# A desktop for end-to-end tests, sourced by the test scripts:
#   desktop_start [--wm] [--tray]   Xvfb on a free display (DISPLAY exported), with
#                                   openbox as window manager and trayer as tray
#   desktop_cleanup                 stops what desktop_start started (runs on EXIT)
#   copy_program DISTDIR            the runnable tree into $work/app, without settings
#                                   or cached forecast (a first start)
#   paint_desktop                   a desktop picture behind the windows
#   wait_for CMD...                 retries CMD for up to 5 s; status of the last try
#   wait_window PATTERN             waits for a visible window of that name; prints its id
#   find_widget                     waits for the widget's window; sets win
#   expect_screen_shows ...         the screen at a window's place shows a picture
#   widget_menu KEYS...             opens the widget's context menu and types the keys
#   exit_widget PID                 "Nubelo exit" from the current folder; the widget
#                                   (process PID) must end within 5 s with status 0
#   fail MESSAGE                    prints FAIL: MESSAGE and exits 1
# Each test gets its own XDG_RUNTIME_DIR and XDG_CONFIG_HOME under $work.
work=$(mktemp -d)
_desktop_pids=()

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for() {
  local i
  for i in $(seq "${wait_tries:-50}"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  "$@" >/dev/null 2>&1
}

copy_program() {
  cp -r "$1"/. "$work/app"
  rm -f "$work/app/config.ini" "$work/app/save.ini"
}

# As a person would have one: translucent pixels show over it.
paint_desktop() {
  convert -size 1024x768 gradient:'#e8eef5-#7d9bbd' "$work/desk.png"
  display -window root "$work/desk.png" 2>/dev/null || true
}

# Up to 5 s; prints nothing when no such window appeared.
wait_window() {
  local id=""
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

find_widget() {
  win=$(wait_window '^桌面Nubelo$')
  [ -n "$win" ] || fail "the widget window never appeared"
}

# The screen shows PICTURE in the window at X,Y of size W x H: the window has the
# picture's size, the picture has enough visible pixels, and the screen differs from
# it in fewer than MAX_DIFFERENT of the pixels whose alpha is above MIN_ALPHA percent.
# Without a compositor the X server shows a translucent window as if over black, and
# the program leaves faint pixels out of its windows' shapes; so the picture is
# compared over black, and only where it is clearly visible. The screenshot is kept
# as $work/shot-NAME.png.
#   usage: expect_screen_shows NAME X Y W H PICTURE MIN_ALPHA MAX_DIFFERENT
expect_screen_shows() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 pic=$6 min=$7 most=$8 pw ph shown diff
  local shot="$work/shot-$name.png"
  pw=$(identify -format '%w' "$pic")
  ph=$(identify -format '%h' "$pic")
  [ "$pw" = "$w" ] && [ "$ph" = "$h" ] || fail "$name: window ${w}x$h, picture ${pw}x$ph"
  import -window root -crop "${w}x${h}+$x+$y" +repage "$shot"
  shown=$(convert "$pic" -alpha extract -threshold "$min%" -format '%[fx:mean*w*h]' info: | cut -d. -f1)
  [ "$shown" -gt 2000 ] || fail "$name: the picture is nearly empty ($shown pixels shown)"
  convert "$pic" -background black -alpha remove -alpha off "$work/flat-$name.png"
  convert "$pic" -alpha extract -threshold "$min%" "$work/mask-$name.png"
  convert "$shot" "$work/flat-$name.png" "$work/mask-$name.png" -composite "$work/expected-$name.png"
  diff=$(compare -metric AE -fuzz 3% "$shot" "$work/expected-$name.png" null: 2>&1 || true)
  [ "${diff%%.*}" -lt "$most" ] || fail "$name: $diff pixels differ between the screen and the picture"
}

# Right click on the middle of the widget ($win), then the keys one by one.
widget_menu() {
  local X Y WIDTH HEIGHT WINDOW SCREEN k
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); sleep 0.1
  xdotool click 3; sleep 0.4
  for k in "$@"; do xdotool key "$k"; sleep 0.08; done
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
  local wm=0 tray=0 pid
  for a in "$@"; do
    case $a in --wm) wm=1 ;; --tray) tray=1 ;; esac
  done
  export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # Other tests start their own servers at the same time, so a number that looks free
  # may be taken a moment later: the server picks a free one itself and writes it,
  # with a line end, once it takes connections.
  : >"$work/xdisplay"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xdisplay" >/dev/null 2>&1 &
  pid=$!
  _desktop_pids+=("$pid")
  wait_for grep -qx '[0-9][0-9]*' "$work/xdisplay" || fail "no Xvfb display could be started"
  export DISPLAY=":$(head -n1 "$work/xdisplay")"
  wait_for xdpyinfo || fail "Xvfb on $DISPLAY does not answer"
  if [ $wm = 1 ]; then
    # openbox with its defaults, but no configuration of the machine's user.
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    # A busy machine can take a while to bring up the window manager; one that ended
    # before it managed the screen is started again, and a failure shows its log.
    local try ok=0
    for try in 1 2 3; do
      openbox --sm-disable >>"$work/openbox.log" 2>&1 &
      pid=$!
      _desktop_pids+=("$pid")
      wait_tries=200 wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || ! kill -0 "$1"' _ "$pid"
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        ok=1
        break
      fi
      kill -0 "$pid" 2>/dev/null && break   # still starting after 20 s: give up
      echo "openbox ended before it managed the screen (try $try)" >>"$work/openbox.log"
    done
    [ $ok = 1 ] || fail "openbox did not start: $(tail -n 20 "$work/openbox.log")"
  fi
  if [ $tray = 1 ]; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
      --transparent false --tint 0xc0c0c0 >"$work/trayer.log" 2>&1 &
    _desktop_pids+=("$!")
    wait_tries=200 wait_for sh -c 'xwininfo -root -tree | grep -qi trayer' || fail "trayer did not start"
  fi
}
