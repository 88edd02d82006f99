#!/usr/bin/env bash
# The quick show as a person sees it on a desktop with a window manager (Xvfb +
# openbox, no compositing manager), driven with xdotool: Ctrl+Q darkens the known
# desktop picture by black at 150/255 and shows the widget in front at full opacity;
# a click on the overlay, Escape or the window manager's close puts the widget back
# as it was (hidden, pinned below, click-through) and config.ini keeps BSHOW=0. The
# hot key changed in the settings dialog takes effect at the save. A combination
# another program holds leaves the quick show unavailable, silently.
#   usage: quick_show_on_openbox.sh DISTDIR HOTKEY_PROBE
set -euo pipefail
dist=$1
probe=$2
. "$(dirname "$0")/lib/desktop.sh"
# A step that fails without its own message still says where.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
desktop_start --wm

copy_program "$dist"
app="$work/app"
widget_pid=""
win=""

# The desktop picture: two flat colours, so each pixel's darkened value is known.
convert -size 1024x768 xc:'rgb(200,120,40)' -fill 'rgb(40,160,220)' -draw 'rectangle 0,0 511,383' \
  "$work/desk.png"
display -window root "$work/desk.png" &
X11_PIDS+=("$!")
# pixel X Y: "R G B" of the screen at (X, Y).
pixel() { convert x:root -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:; }
# near "R G B" "R G B": within 2 in every channel.
near() {
  local a b; read -ra a <<<"$1"; read -ra b <<<"$2"
  for i in 0 1 2; do (( ${a[i]} - ${b[i]} <= 2 && ${b[i]} - ${a[i]} <= 2 )) || return 1; done
}
# The desktop as it is, and darkened by black at 150/255: c * 105 / 255.
blue_plain="40 160 220"; blue_dark="16 66 91"
brown_plain="200 120 40"; brown_dark="82 49 16"
wait_for sh -c "[ \"\$(convert x:root -crop 1x1+100+100 -depth 8 -format '%[fx:int(255*b+.5)]' info:)\" = 220 ]" \
  || fail "the desktop picture did not show"

dimmed() { near "$(pixel 100 100)" "$blue_dark" && near "$(pixel 700 100)" "$brown_dark"; }
plain() { near "$(pixel 100 100)" "$blue_plain" && near "$(pixel 700 100)" "$brown_plain"; }
visible_widget() { xdotool search --onlyvisible --name '^桌面Nubelo$' >/dev/null 2>&1; }
net_state() { xprop -id "$win" _NET_WM_STATE; }

# start_widget KEY=VALUE...: config.ini with these settings, the widget started.
start_widget() {
  rm -f "$app/config.ini" "$app/save.ini"
  {
    # The demo plug-in: a forecast without any network.
    printf '[PLUGIN]\r\ncurrentPlugin=demo.so\r\n[WEATHER]\r\nBSHOWBALLOONHINT=0\r\n'
    for kv in "$@"; do printf '%s\r\n' "$kv"; done
  } >"$app/config.ini"
  (cd "$app" && exec ./Nubelo >>"$work/log" 2>&1) &
  widget_pid=$!
}
stop_widget() { cd "$app"; exit_widget "$widget_pid"; cd - >/dev/null; }
# Presses Ctrl+Q until the screen is darkened (the widget may still be starting).
quick_show() {
  for _ in $(seq 20); do
    xdotool key ctrl+q
    wait_for dimmed && break
  done
  dimmed || fail "Ctrl+Q did not darken the screen: $(pixel 100 100) / $(pixel 700 100)"
  find_widget
  sleep 1   # the widget's fade-in
}
# The widget in front of the overlay at full opacity: wherever its picture is
# opaque, the screen shows exactly the picture export, not darkened.
widget_in_front() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  (cd "$app" && ./Nubelo --export-picture "$work/export.png") || fail "export failed"
  expect_screen_shows "$1" "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/export.png" 99 50
}
config_has() { grep -q "^$1"$'\r$' "$app/config.ini" || fail "config.ini has $(grep "^${1%%=*}=" "$app/config.ini")"; }

# --- A hidden widget: shown over the darkened desktop, hidden again by a click.
start_widget BSHOW=0 BTRAY=1
quick_show
widget_in_front hidden
net_state | grep -qE '_NET_WM_STATE_(ABOVE|BELOW)' && fail "not at the normal level: $(net_state)"
xdotool mousemove 50 50 click 1
wait_for plain || fail "the overlay stayed after a click: $(pixel 100 100)"
visible_widget && fail "the widget stayed after the click"
# NumLock on: the same key opens it; Escape (the widget has the keyboard) closes it.
xdotool key Num_Lock
quick_show
widget_in_front numlock
xdotool key Escape
wait_for plain || fail "Escape did not close the overlay"
visible_widget && fail "the widget stayed after Escape"
xdotool key Num_Lock
stop_widget
config_has BSHOW=0

# --- Pinned to the desktop: at the normal level in front, below again afterwards.
start_widget BSHOW=1 FORMPOS=0
find_widget
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW" || fail "not pinned: $(net_state)"
quick_show
net_state | grep -q _NET_WM_STATE_BELOW && fail "still pinned below during the quick show: $(net_state)"
widget_in_front pinned
xdotool mousemove 50 50 click 3
wait_for plain || fail "the overlay stayed after a right click"
visible_widget || fail "a shown widget was hidden"
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW" || fail "not pinned again: $(net_state)"
# The window manager's close of the overlay (Alt+F4 on it) ends it the same way.
quick_show
overlay=""
for w in $(xdotool search --onlyvisible --pid "$widget_pid" 2>/dev/null || true); do
  xdotool getwindowgeometry "$w" | grep -q 'Geometry: 1024x768' && overlay=$w
done
[ -n "$overlay" ] || fail "no overlay window"
xdotool windowactivate --sync "$overlay" key alt+F4
wait_for plain || fail "Alt+F4 on the overlay did not close it"
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW" || fail "not pinned after Alt+F4: $(net_state)"
stop_widget
config_has FORMPOS=0

# --- Click-through: a click on the widget reaches the overlay and closes it.
start_widget BSHOW=1 BMOUSETHROUGH=1
find_widget
quick_show
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for plain || fail "a click on the click-through widget did not close the overlay"
visible_widget || fail "the widget was hidden"
stop_widget
config_has BMOUSETHROUGH=1

# --- The hot key changed to Ctrl+Alt+W in the settings dialog and saved.
start_widget BSHOW=1 LEFT=20 TOP=500
find_widget
sleep 1
dialog=""
for _ in 1 2 3; do
  widget_menu Down Down Down Down Down Down Down Right Down Return   # 配置 ▸ 系统设置
  for _ in $(seq 30); do
    for id in $(xdotool search --onlyvisible --name '^桌面Nubelo设置$' 2>/dev/null || true); do
      if xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id'; then dialog=$id; fi
    done
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] && break
  xdotool key Escape Escape Escape
done
[ -n "$dialog" ] || fail "the settings dialog did not open"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The hot-key field at (114, 205) of the page, the page 49 below the dialog's top;
# "保存" at (111, 302) of the dialog.
xdotool mousemove $((X + 114 + 30)) $((Y + 49 + 205 + 9)) click 1; sleep 0.3
xdotool key ctrl+alt+w; sleep 0.3
xdotool mousemove $((X + 111 + 30)) $((Y + 302 + 13)) click 1
wait_for sh -c "! xwininfo -id $dialog | grep -q IsViewable" || fail "the dialog stayed open after 保存"
config_has HotKeyMain=49239
xdotool key ctrl+q
sleep 1.5
plain || fail "Ctrl+Q still darkened the screen after the change"
xdotool key ctrl+alt+w
wait_for dimmed || fail "Ctrl+Alt+W did not darken the screen"
xdotool mousemove 900 50 click 1
wait_for plain || fail "the overlay stayed after a click"
stop_widget
config_has HotKeyMain=49239

# --- Ctrl+Q held by another program: the widget runs, says nothing, no quick show.
mkfifo "$work/probe.in"
"$probe" <"$work/probe.in" >"$work/probe.out" 2>&1 &
X11_PIDS+=("$!")
exec {probe_fd}>"$work/probe.in"
wait_for grep -qx ready "$work/probe.out" || fail "the probe did not start"
echo "reg 16465" >&"$probe_fd"
wait_for grep -qx "id 1" "$work/probe.out" || fail "the probe could not take Ctrl+Q"
start_widget BSHOW=1
find_widget
sleep 1
xdotool key ctrl+q
wait_for grep -qx "pressed 1" "$work/probe.out" || fail "Ctrl+Q did not reach the program holding it"
sleep 0.5
plain || fail "the screen was darkened although another program holds Ctrl+Q"
kill -0 "$widget_pid" || fail "the widget ended"
others=$(xdotool search --onlyvisible --pid "$widget_pid" 2>/dev/null | grep -vx "$win" || true)
[ -z "$others" ] || fail "the widget opened another window: $(for w in $others; do xdotool getwindowname "$w"; done)"
stop_widget
echo "1 passed, 0 failed"
