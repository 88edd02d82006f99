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

# Starts Xvfb on the first free display from :20 (other tests run their own at the
# same time) and exports DISPLAY.
start_xvfb() {
  local n pid
  for n in $(seq 20 90); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if xdpyinfo >/dev/null 2>&1; then
      e2e_pids+=("$pid")
      return 0
    fi
    kill "$pid" 2>/dev/null || true
  done
  fail "no Xvfb display could be started"
}

# openbox, ready once it has announced itself on the root window.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  e2e_pids+=("$!")
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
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

# Starts the widget from $work/app; sets $widget (its process) and $win (its window).
start_widget() {
  (cd "$work/app" && exec ./Nubelo >>"$work/log" 2>&1) &
  widget=$!
  e2e_pids+=("$widget")
  win=""
  for _ in $(seq 50); do
    win=$(xdotool search --onlyvisible --name '^桌面Nubelo$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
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
