# Shared by the end-to-end scripts (source it): a private Xvfb display, optionally a
# window manager, the program copied from the build into a scratch folder, and the
# cleanup of everything started here (by process id) and of the scratch folder.
# After sourcing: $work is the scratch folder; fail MESSAGE ends the test. With
# E2E_SHOTS set to a folder, the pictures taken and compared are copied there at the end.

work=$(mktemp -d)
e2e_pids=()
e2e_cleanup() {
  local p
  for p in "${e2e_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap e2e_cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display number it finds free itself (other tests start theirs at
# the same time, so guessing a free number races) and exports DISPLAY. Screen size:
# $1, 1024x768 when not given.
start_xvfb() {
  local pid
  : >"$work/xdisplay"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/xdisplay" >/dev/null 2>&1 &
  pid=$!
  e2e_pids+=("$pid")
  # The number comes with a line end once the server takes connections.
  for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$work/xdisplay" && break
    kill -0 "$pid" 2>/dev/null || fail "Xvfb ended at start"
    sleep 0.1
  done
  grep -q '^[0-9][0-9]*$' "$work/xdisplay" || fail "no Xvfb display could be started"
  export DISPLAY=":$(head -n1 "$work/xdisplay")"
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
}

# openbox, ready once it has announced itself on the root window.
start_window_manager() {
  local pid
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pid=$!
  e2e_pids+=("$pid")
  for _ in $(seq 150); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$pid" 2>/dev/null || fail "the window manager ended at start: $(cat "$work/openbox.log")"
    sleep 0.1
  done
  fail "the window manager did not start"
}

# A desktop picture behind the widget, as a person would have.
paint_desktop() {
  convert -size 1024x768 gradient:'#e8eef5-#7d9bbd' "$work/desk.png"
  display -window root "$work/desk.png" 2>/dev/null || true
}

# The runnable tree without settings or cache, and the per-user folders it uses.
prepare_app() {
  cp -r "$1"/. "$work/app"
  rm -f "$work/app/config.ini" "$work/app/save.ini"
  export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Prints the first visible window whose name matches the pattern, waiting up to five
# seconds for it; nothing when none appeared.
wait_window() {
  local id=""
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

# Starts the widget from $work/app; sets $widget (its process) and $win (its window).
start_widget() {
  (cd "$work/app" && exec ./Nubelo >>"$work/log" 2>&1) &
  widget=$!
  e2e_pids+=("$widget")
  win=$(wait_window '^桌面Nubelo$')
  [ -n "$win" ] || fail "the widget window never appeared"
}

# "Nubelo exit", then waits for the widget to end cleanly.
stop_widget() {
  (cd "$work/app" && ./Nubelo exit)
  for _ in $(seq 50); do kill -0 "$widget" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$widget" 2>/dev/null && fail "the widget did not close"
  wait "$widget" || fail "the widget ended with status $?"
}

# Without a compositor the X server shows a translucent window's pixels as if over
# black, and the windows leave faint pixels out of their shape. So wherever the
# picture's alpha is above MIN_ALPHA percent, the screen must show the picture over
# black. Prints how many of those pixels differ.
#   usage: same_shown_pixels SHOT.png PICTURE.png MIN_ALPHA
same_shown_pixels() {
  convert "$2" -background black -alpha remove -alpha off "$work/flat.png"
  convert "$2" -alpha extract -threshold "$3%" "$work/mask.png"
  convert "$1" "$work/flat.png" "$work/mask.png" -composite "$work/expected.png"
  local diff
  diff=$(compare -metric AE -fuzz 3% "$1" "$work/expected.png" null: 2>&1 || true)
  echo "${diff%%.*}"
}

# How many pixels of the picture have an alpha above MIN_ALPHA percent.
#   usage: shown_pixels PICTURE.png MIN_ALPHA
shown_pixels() {
  convert "$1" -alpha extract -threshold "$2%" -format '%[fx:mean*w*h]' info: | cut -d. -f1
}

# The screen shows PICTURE in the window at X,Y of size W x H: the window has the
# picture's size, the picture has enough visible pixels, and the screen differs from
# it in fewer than MAX_DIFFERENT of the pixels whose alpha is above MIN_ALPHA percent.
# The screenshot is kept as shot-NAME.png.
#   usage: expect_screen_shows NAME X Y W H PICTURE MIN_ALPHA MAX_DIFFERENT
expect_screen_shows() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 pic=$6 min=$7 most=$8 pw ph shown diff
  pw=$(identify -format '%w' "$pic")
  ph=$(identify -format '%h' "$pic")
  [ "$pw" = "$w" ] && [ "$ph" = "$h" ] || fail "$name: window ${w}x$h, picture ${pw}x$ph"
  import -window root -crop "${w}x${h}+$x+$y" +repage "$work/shot-$name.png"
  shown=$(shown_pixels "$pic" "$min")
  [ "$shown" -gt 2000 ] || fail "$name: the picture is nearly empty ($shown pixels shown)"
  diff=$(same_shown_pixels "$work/shot-$name.png" "$pic" "$min")
  [ "$diff" -lt "$most" ] || fail "$name: $diff pixels differ between the screen and the picture"
}
