# A desktop for end-to-end tests of the widget, sourced by the test scripts; built on
# x11_session.sh, whose functions it also offers:
#   desktop_start [--wm]            Xvfb on a free display (DISPLAY exported), with
#                                   openbox as window manager
#   desktop_cleanup                 stops what desktop_start started (runs on EXIT)
#   copy_program DISTDIR            the runnable tree into $work/app, without settings
#                                   or cached forecast (a first start)
#   paint_desktop                   a desktop picture behind the windows
#   wait_for CMD...                 retries CMD for up to 5 s; status 1 on time-out
#   wait_window PATTERN             waits for a visible window of that name; prints its id
#   find_widget                     waits for the widget's window; sets win
#   expect_screen_shows ...         the screen at a window's place shows a picture
#   widget_menu KEYS...             opens the widget's context menu and types the keys
#   exit_widget PID                 "Nubelo exit" from the current folder; the widget
#                                   (process PID) must end within 5 s with status 0
#   fail MESSAGE                    prints FAIL: MESSAGE and exits 1
# Each test gets its own XDG_RUNTIME_DIR and XDG_CONFIG_HOME under $work.
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
work=$(mktemp -d)

wait_for() { x11_wait_for 5 "$@"; }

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
  x11_cleanup
  rm -rf "$work"
}
trap desktop_cleanup EXIT

desktop_start() {
  local a
  x11_private_dirs "$work"
  x11_start_display || fail "no Xvfb display could be started"
  wait_for xdpyinfo || fail "Xvfb on $DISPLAY does not answer"
  for a in "$@"; do
    case $a in
      --wm) x11_start_wm || fail "openbox did not start: $(tail -n 20 "$X11_WM_LOG")" ;;
    esac
  done
}
