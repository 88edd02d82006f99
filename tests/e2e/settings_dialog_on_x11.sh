#!/usr/bin/env bash
# The settings dialog and its frame on a real X server with a window manager (openbox),
# seen and driven as a person would: the dialog opens at frame + (32, 91) with the
# default skin's toolbar (no layout file: buttons at (5,0), (53,0), (100,0), (195,0))
# in its hot pictures; another program taking the focus turns them cool and a click on
# the frame hot again; Escape changes nothing; dragging the frame with the left or the
# right button moves both windows, the dialog at (+32, +91) after every step; Alt+F4 on
# the frame hides both and opening again shows both where they were.
#   usage: settings_dialog_on_x11.sh DISTDIR PROBE
# With E2E_SHOTS set to a folder, the screenshots (light and dark desktop) go there.
set -euo pipefail
dist=$1
probe=$2
work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/out" "$work/err" >&2 2>/dev/null || true; exit 1; }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

for n in $(seq 20 90); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if xdpyinfo >/dev/null 2>&1; then pids+=("$xpid"); break; fi
  kill "$xpid" 2>/dev/null || true; unset DISPLAY
done
[ -n "${DISPLAY:-}" ] || fail "no Xvfb display could be started"
openbox --sm-disable >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

desktop() {
  convert -size 1024x768 gradient:"$1" "$work/desk.png"
  display -window root "$work/desk.png" 2>/dev/null || true
}
desktop '#e8eef5-#9fb4cc'

cp -r "$dist"/. "$work/app"
rm -f "$work/app/config.ini" "$work/app/save.ini" "$work/app/skins/default/default.ini"
cp "$probe" "$work/app/settings_probe"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
mkfifo "$work/in"
(cd "$work/app" && exec ./settings_probe <"$work/in" >"$work/out" 2>"$work/err") &
app=$!
pids+=("$app")
exec 3>"$work/in"
for _ in $(seq 50); do grep -qx ready "$work/out" && break; sleep 0.1; done
grep -qx ready "$work/out" || fail "the widget did not start"

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# open PAGE: ShowConfigPage(PAGE); sets $frame and $dialog and waits until both show.
open() {
  local before
  before=$(grep -c '^shown' "$work/out" || true)
  echo "$1" >&3
  for _ in $(seq 50); do [ "$(grep -c '^shown' "$work/out" || true)" -gt "$before" ] && break; sleep 0.1; done
  read -r _ frame dialog < <(grep '^shown' "$work/out" | tail -n1)
  for _ in $(seq 50); do viewable "$frame" && viewable "$dialog" && break; sleep 0.1; done
  viewable "$frame" || fail "the frame did not show"
  viewable "$dialog" || fail "the dialog did not show"
  sleep 0.3
}
# geom ID: "X Y W H" on the screen.
geom() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
# The dialog must sit at frame + (32, 91) with its own size.
check_offset() {
  local fx fy fw fh dx dy dw dh
  read -r fx fy fw fh < <(geom "$frame")
  read -r dx dy dw dh < <(geom "$dialog")
  [ "$dx" = $((fx + 32)) ] && [ "$dy" = $((fy + 91)) ] || fail "$1: frame at $fx,$fy, dialog at $dx,$dy"
  [ "${dw}x$dh" = 269x329 ] || fail "$1: dialog ${dw}x$dh"
}
shot() { import -window root "$work/shot_$1.png"; }
# toolbar_differs STATE: how many pixels of the dialog's toolbar strip on the screen
# differ from the default pictures in state hot or cool laid out at the default places.
toolbar_differs() {
  local res="$work/app/res" dx dy
  read -r dx dy _ < <(geom "$dialog")
  convert "$res/toolbar.bmp" \
    "$res/cityset_$1.png" -geometry +5+0 -composite "$res/syscfg_$1.png" -geometry +53+0 -composite \
    "$res/netset_$1.png" -geometry +100+0 -composite "$res/about_$1.png" -geometry +195+0 -composite \
    "$work/expected_$1.png"
  import -window root -crop "269x49+$dx+$dy" +repage "$work/toolbar_now.png"
  local diff
  diff=$(compare -metric AE -fuzz 4% "$work/toolbar_now.png" "$work/expected_$1.png" null: 2>&1 || true)
  echo "${diff%%.*}"
}
click_frame() {
  local fx fy
  read -r fx fy _ < <(geom "$frame")
  xdotool mousemove $((fx + 12)) $((fy + 200)) click 1
  sleep 0.4
}

# Opened on the city page, the dialog sits on its frame with the hot toolbar.
open city
check_offset "opened"
read -r _ _ fw fh < <(geom "$frame")
[ "${fw}x$fh" = "$(identify -format '%wx%h' "$work/app/res/main.png")" ] || fail "frame ${fw}x$fh is not its picture's size"
click_frame
[ "$(toolbar_differs hot)" -lt 40 ] || fail "toolbar is not hot at the default places: $(toolbar_differs hot) pixels differ"
shot light

# Another program takes the focus: cool. A click on the frame: hot again.
convert -size 160x60 xc:'#446688' "$work/other.png"
display -title other-program -geometry +0+0 "$work/other.png" 2>/dev/null &
pids+=("$!")
other=""
for _ in $(seq 50); do other=$(xdotool search --onlyvisible --name '^other-program$' 2>/dev/null | head -n1 || true); [ -n "$other" ] && break; sleep 0.1; done
[ -n "$other" ] || fail "the other program's window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
sleep 0.8
[ "$(toolbar_differs cool)" -lt 40 ] || fail "toolbar did not turn cool: $(toolbar_differs cool) pixels differ"
click_frame
[ "$(toolbar_differs hot)" -lt 40 ] || fail "a click on the frame did not turn the toolbar hot"

# Escape in the dialog changes nothing.
read -r dx dy _ < <(geom "$dialog")
xdotool mousemove $((dx + 150)) $((dy + 200)) click 1
sleep 0.3
import -window root -crop "269x329+$dx+$dy" +repage "$work/before_escape.png"
xdotool key Escape
sleep 0.5
viewable "$dialog" && viewable "$frame" || fail "Escape closed the dialog"
import -window root -crop "269x329+$dx+$dy" +repage "$work/after_escape.png"
diff=$(compare -metric AE "$work/before_escape.png" "$work/after_escape.png" null: 2>&1 || true)
[ "${diff%%.*}" -lt 10 ] || fail "Escape changed the dialog ($diff pixels)"

# Dragging the frame: left button to the right, right button back and down. The
# dialog follows at every step.
drag() {
  local button=$1 stepx=$2 stepy=$3 fx fy nx ny
  read -r fx fy _ < <(geom "$frame")
  xdotool mousemove $((fx + 12)) $((fy + 200))
  sleep 0.2
  xdotool mousedown "$button"
  for i in 1 2 3 4 5; do
    xdotool mousemove_relative -- "$stepx" "$stepy"
    sleep 0.25
    check_offset "button $button, step $i"
  done
  xdotool mouseup "$button"
  sleep 0.4
  read -r nx ny _ < <(geom "$frame")
  [ "$nx" = $((fx + 5 * stepx)) ] && [ "$ny" = $((fy + 5 * stepy)) ] \
    || fail "button $button: frame went from $fx,$fy to $nx,$ny, expected $((fx + 5 * stepx)),$((fy + 5 * stepy))"
  check_offset "button $button released"
}
drag 1 20 0
drag 3 -12 8

# Alt+F4 on the frame hides both; opening again shows both where they were.
read -r fx fy _ < <(geom "$frame")
click_frame
xdotool windowactivate --sync "$frame" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 30); do viewable "$frame" || viewable "$dialog" || break; sleep 0.1; done
viewable "$frame" && fail "Alt+F4 left the frame open"
viewable "$dialog" && fail "Alt+F4 left the dialog open"
kill -0 "$app" 2>/dev/null || fail "closing the settings ended the program"
open general
read -r nx ny _ < <(geom "$frame")
[ "$nx,$ny" = "$fx,$fy" ] || fail "reopened at $nx,$ny, was at $fx,$fy"
check_offset "reopened"

# The same on a dark desktop, for the record.
desktop '#1b2230-#2e3a4f'
sleep 0.5
open about
shot dark

echo exit >&3
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end"
wait "$app" || fail "the program ended with status $?"
echo "1 passed, 0 failed"
