#!/usr/bin/env bash
# The widget as a person handles it on a desktop with a window manager (Xvfb +
# openbox), driven with xdotool: dragging it, its context menu with the keyboard,
# the position lock, the three window levels, click-through, and "退出".
#   usage: window_on_openbox.sh DISTDIR SERVERBIN
set -euo pipefail
dist=$1
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/lib/weather_service.sh"
desktop_start --wm
# The default plug-in's forecast from a stand-in service, the same on every machine.
start_weather_service "$2" cma
export NUBELO_CMA_URL="$service_url"

copy_program "$dist"
app="$work/app"
widget_pid=""
win=""

start_widget() {
  (cd "$app" && exec ./Nubelo >>"$work/log" 2>&1) &
  widget_pid=$!
  find_widget
  sleep 1   # the fade-in
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
# Presses on the widget's middle, moves the mouse by (dx, dy) in steps, releases.
drag_by() {
  geometry
  local x=$((X + WIDTH / 2)) y=$((Y + HEIGHT / 2)) i
  xdotool mousemove "$x" "$y"; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  for i in 1 2 3 4; do
    xdotool mousemove $((x + $1 * i / 4)) $((y + $2 * i / 4)); sleep 0.05
  done
  xdotool mouseup 1; sleep 0.3
}
# Opens the context menu on the widget and types keys into it.
menu_keys() { widget_menu "$@"; sleep 0.4; }
# 风格 is the fourth command of the menu; its items: 锁定位置, 有影无形, -, 顶端显示,
# 普通模式, 钉在桌面.
style_item() { menu_keys Down Down Down Down Right $(for _ in $(seq "$1"); do echo Down; done) Return; }
net_state() { xprop -id "$win" _NET_WM_STATE; }
wait_for_end() {
  for _ in $(seq 50); do kill -0 "$widget_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$widget_pid" 2>/dev/null && fail "the widget did not end"
  wait "$widget_pid" || fail "the widget ended with status $?"
}

# --- Dragging by (40, 10) moves the window by (40, 10); "Nubelo exit" saves it.
start_widget
geometry
[ "$X,$Y" = "500,500" ] || fail "widget at $X,$Y, expected 500,500"
drag_by 40 10
geometry
[ "$X,$Y" = "540,510" ] || fail "dragged by (40,10) to $X,$Y, expected 540,510"
# A right-button drag moves nothing.
geometry; x=$((X + WIDTH / 2)); y=$((Y + HEIGHT / 2))
xdotool mousemove "$x" "$y" mousedown 3 mousemove $((x + 30)) $((y + 30)) mouseup 3; sleep 0.3
xdotool key Escape; sleep 0.2
geometry
[ "$X,$Y" = "540,510" ] || fail "a right-button drag moved the widget to $X,$Y"
(cd "$app" && ./Nubelo exit)
wait_for_end
grep -q $'^LEFT=540\r$' "$app/config.ini" || fail "config.ini has $(grep LEFT= "$app/config.ini")"
grep -q $'^TOP=510\r$' "$app/config.ini" || fail "config.ini has $(grep TOP= "$app/config.ini")"

# --- The menu with the keyboard: the lock, the three levels, then "退出".
start_widget
geometry
[ "$X,$Y" = "540,510" ] || fail "restarted at $X,$Y, expected 540,510"
style_item 0   # 锁定位置
grep -q $'^bLockedPos=1\r$' "$app/config.ini" || fail "the lock was not saved at once"
drag_by 40 10
geometry
[ "$X,$Y" = "540,510" ] || fail "a locked widget moved to $X,$Y"

style_item 2   # 顶端显示
net_state | grep -q '_NET_WM_STATE_ABOVE' || fail "顶端显示: $(net_state)"
net_state | grep -q '_NET_WM_STATE_BELOW' && fail "顶端显示 also below: $(net_state)"
style_item 4   # 钉在桌面
net_state | grep -q '_NET_WM_STATE_BELOW' || fail "钉在桌面: $(net_state)"
# On every workspace (openbox says so with the desktop number "all", not STICKY).
xprop -id "$win" _NET_WM_DESKTOP | grep -q '= 4294967295$' || fail "钉在桌面: $(xprop -id "$win" _NET_WM_DESKTOP)"
net_state | grep -q '_NET_WM_STATE_ABOVE' && fail "钉在桌面 also above: $(net_state)"
style_item 3   # 普通模式
net_state | grep -qE '_NET_WM_STATE_(ABOVE|BELOW)' && fail "普通模式: $(net_state)"
net_state | grep -q '_NET_WM_STATE_SKIP_TASKBAR' || fail "the widget joined the taskbar: $(net_state)"
xprop -id "$win" _NET_WM_DESKTOP | grep -q '= 0$' || fail "普通模式: $(xprop -id "$win" _NET_WM_DESKTOP)"
geometry
[ "$X,$Y" = "540,510" ] || fail "changing the level moved the widget to $X,$Y"

# "退出" is the last item: Up from nothing selected, then Return. The widget fades
# out and ends, with the settings saved.
menu_keys Up Return
wait_for_end
grep -q $'^bLockedPos=1\r$' "$app/config.ini" || fail "the lock was lost"
grep -q $'^FORMPOS=1\r$' "$app/config.ini" || fail "config.ini has $(grep FORMPOS= "$app/config.ini")"
grep -q $'^LEFT=540\r$' "$app/config.ini" || fail "LEFT lost at 退出"

# --- Click-through: a click on the widget reaches the window below it.
xev -geometry 400x300+440+410 -name below >"$work/xev.log" 2>&1 &
X11_PIDS+=("$!")
wait_for xdotool search --onlyvisible --name '^below$' || fail "no window to click through to"
start_widget
style_item 2   # 顶端显示, so the widget lies over the window below
geometry
cx=$((X + WIDTH / 2)); cy=$((Y + HEIGHT / 2))
: >"$work/xev.log"
xdotool mousemove "$cx" "$cy" click 1; sleep 0.3
grep -q ButtonPress "$work/xev.log" && fail "the widget let a click through before 有影无形"
style_item 1   # 有影无形
: >"$work/xev.log"
xdotool mousemove "$cx" "$cy" click 1; sleep 0.3
grep -q ButtonPress "$work/xev.log" || fail "with 有影无形 the click did not reach the window below"
(cd "$app" && ./Nubelo exit)
wait_for_end
grep -q $'^BMOUSETHROUGH=1\r$' "$app/config.ini" || fail "有影无形 was not saved at the end"
grep -q $'^BTRAY=1\r$' "$app/config.ini" || fail "有影无形 left the widget without its tray icon"
echo "1 passed, 0 failed"
