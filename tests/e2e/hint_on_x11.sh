#!/usr/bin/env bash
# The detail pop-up on a real X server with a window manager, driven with the mouse
# as a person would: resting on today's icon opens it a second later with its
# top-left corner at the mouse tip, showing today's lines (lunar date among them)
# exactly as composed; the keyboard focus stays with the application that had it;
# moving off hides it; a short pass over another icon shows nothing; a press on the
# widget hides it; with BSHOWHINT=0 nothing opens at all.
#   usage: hint_on_x11.sh DISTDIR HINT_SNAPSHOT
set -euo pipefail
dist=$1
snapshot=$2
. "$(dirname "$0")/lib/desktop.sh"
desktop_start --wm

copy_program "$dist"
app="$work/app"
# The pop-up is about the forecast on screen, not where it comes from: the demo
# source needs no network.
printf '[PLUGIN]\r\ncurrentPlugin=demo.so\r\n' >"$app/config.ini"
paint_desktop

widget_pid=""
start_widget() {
  (cd "$app" && exec ./Nubelo >>"$work/log" 2>&1) &
  widget_pid=$!
  find_widget
}
stop_widget() {
  (cd "$app" && ./Nubelo exit)
  for _ in $(seq 50); do kill -0 "$widget_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$widget_pid" 2>/dev/null && fail "the widget did not end"
  wait "$widget_pid" || fail "the widget ended with status $?"
}
hint_window() { xdotool search --onlyvisible --name '^提示信息$' 2>/dev/null | head -n1 || true; }
# Waits up to $1 tenths of a second for the pop-up to be shown (1) or gone (0).
wait_hint() {
  for _ in $(seq "$1"); do
    if [ -n "$(hint_window)" ]; then [ "$2" = 1 ] && return 0; else [ "$2" = 0 ] && return 0; fi
    sleep 0.1
  done
  return 1
}

start_widget
# The fade-in and the first fetch with the demo plug-in.
sleep 2
[ -s "$app/save.ini" ] || fail "the demo forecast was not fetched (no save.ini)"
eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X wy=$Y

# The icons' places: the skin's keys, or their defaults.
skin_key() {
  local v
  v=$(grep -a "^$1=" "$app/skins/default/skin.ini" | tr -d '\r' | cut -d= -f2 || true)
  echo "${v:-$2}"
}
ix=$((wx + $(skin_key W0_LEFT 0) + 20)) iy=$((wy + $(skin_key W0_TOP 0) + 20))
jx=$((wx + $(skin_key W1_LEFT 35) + 12)) jy=$((wy + $(skin_key W1_TOP 136) + 12))
away_x=60 away_y=700

# Another application has the keyboard focus.
xmessage -geometry +40+40 "Nubelo hover test" >/dev/null 2>&1 &
X11_PIDS+=("$!")
other=$(wait_window '^xmessage$')
[ -n "$other" ] || fail "the other application's window never appeared"
xdotool windowactivate --sync "$other"
focus_before=$(xdotool getwindowfocus)

# 1. Resting on today's icon.
xdotool mousemove "$ix" "$iy"
sleep 0.5
[ -z "$(hint_window)" ] || fail "the pop-up opened before the second was up"
wait_hint 20 1 || fail "the pop-up did not open while the mouse rested on today's icon"
eval "$(xdotool getwindowgeometry --shell "$(hint_window)")"
[ "$X" = "$ix" ] && [ "$Y" = "$iy" ] || fail "pop-up at $X,$Y, the mouse at $ix,$iy"
[ "$(xdotool getwindowfocus)" = "$focus_before" ] || fail "the pop-up took the keyboard focus"
sleep 0.3
[ -n "$(hint_window)" ] || fail "the pop-up closed again while the mouse rested (it took the pointer off the icon)"

# What it shows: today's lines as the program composes them (alpha above 96 of 255,
# 37.6 %: fainter pixels are outside the window's shape).
"$snapshot" "$app" 0 "$work/hint_expected.png" >"$work/lines.txt" || fail "hint_snapshot failed"
expect_screen_shows hint "$ix" "$iy" "$WIDTH" "$HEIGHT" "$work/hint_expected.png" 38 30
# The lines: seven, and an eighth on a festival day; the lunar date from the calendar.
IFS=$'\t' read -r _ _ lunar _ festivals < <(cd "$app" && QT_QPA_PLATFORM=offscreen ./Nubelo --lunar)
mapfile -t lines <"$work/lines.txt"
if [ -n "$festivals" ]; then
  [ "${#lines[@]}" = 8 ] || fail "${#lines[@]} lines on a festival day"
  [ "${lines[7]}" = "节日:$festivals" ] || fail "festival line '${lines[7]}'"
else
  [ "${#lines[@]}" = 7 ] || fail "${#lines[@]} lines on a day without festivals"
fi
[ "${lines[6]}" = "农历:$lunar" ] || fail "lunar line '${lines[6]}', expected 农历:$lunar"

# 2. Moving off the icon hides it.
xdotool mousemove "$away_x" "$away_y"
wait_hint 5 0 || fail "the pop-up stayed after the mouse left the icon"

# 3. A short pass over a forecast icon shows nothing; resting there shows its pop-up.
xdotool mousemove "$jx" "$jy"
sleep 0.3
xdotool mousemove "$away_x" "$away_y"
sleep 1.5
[ -z "$(hint_window)" ] || fail "the pop-up opened after the mouse had left the icon"
xdotool mousemove "$jx" "$jy"
wait_hint 20 1 || fail "no pop-up over the first forecast icon"
xdotool mousemove "$away_x" "$away_y"
wait_hint 5 0 || fail "the forecast icon's pop-up stayed"
[ "$(xdotool getwindowfocus)" = "$focus_before" ] || fail "the keyboard focus moved during the hovers"

# 4. A press on the widget hides the pop-up, and it stays shut while the mouse stays.
xdotool mousemove "$ix" "$iy"
wait_hint 20 1 || fail "the pop-up did not open again over today's icon"
xdotool click 1
wait_hint 5 0 || fail "a press on the widget left the pop-up open"
sleep 1.5
[ -z "$(hint_window)" ] || fail "the pop-up opened again after the press"
xdotool mousemove "$away_x" "$away_y"

# 5. Switched off, nothing opens.
stop_widget
sed -i 's/^BSHOWHINT=1/BSHOWHINT=0/' "$app/config.ini"
grep -q '^BSHOWHINT=0' "$app/config.ini" || fail "config.ini has no BSHOWHINT line"
start_widget
sleep 1.5
xdotool mousemove "$ix" "$iy"
sleep 2
[ -z "$(hint_window)" ] || fail "the pop-up opened with BSHOWHINT=0"
stop_widget
echo "hover checks passed"
