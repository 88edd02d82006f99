#!/usr/bin/env bash
# The settings dialog and its frame on a real X server with a window manager (openbox),
# seen and driven as a person would: "配置 ▸ 城市设置" in the widget's context menu opens
# the dialog at frame + (32, 91) with the default skin's toolbar (no layout file:
# buttons at (5,0), (53,0), (100,0), (195,0)) in its hot pictures; another program
# taking the focus turns them cool and a click on the frame hot again; Escape changes
# nothing; dragging the frame with the left or the right button moves both windows,
# the dialog at (+32, +91) after every step; Alt+F4 on the frame hides both and
# "系统设置" shows both again where they were; "关于..." opens the about page. Then
# the road of a settings change: "乌鲁" typed on the city page, 乌鲁木齐 chosen and
# saved, and the widget shows its forecast.
#   usage: settings_dialog_on_x11.sh DISTDIR
# With E2E_SHOTS set to a folder, the screenshots (light and dark desktop) go there.
set -euo pipefail
dist=$1
. "$(dirname "$0")/lib/desktop.sh"
keep_shots() {
  if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null || true; fi
  desktop_cleanup
}
trap keep_shots EXIT
desktop_start --wm

desktop() {
  convert -size 1024x768 gradient:"$1" "$work/desk.png"
  display -window root "$work/desk.png" 2>/dev/null || true
}
desktop '#e8eef5-#9fb4cc'

copy_program "$dist"
rm -f "$work/app/skins/default/default.ini"
# The widget at the left, where the frame (in the middle, and dragged a little) never
# covers the spot where the menu is opened; the demo plug-in gives a forecast for any
# station without a network.
printf '[WEATHER]\r\nLEFT=20\r\nTOP=500\r\nBSHOWBALLOONHINT=0\r\n[PLUGIN]\r\ncurrentPlugin=demo.so\r\n' \
  >"$work/app/config.ini"
(cd "$work/app" && exec ./Nubelo >"$work/log" 2>&1) &
app=$!
find_widget
sleep 1   # the fade-in

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# In the widget's context menu, from nothing selected, Down 7 times reaches "配置"
# (the separator is skipped) and Up 3 times "关于...".
# open KEYS...: a menu command that opens the settings; sets $frame and $dialog (the
# one of the two windows that is transient for the other) and waits until both show.
# On a busy machine the menu may not be up yet when the keys come: then it is tried
# again.
find_settings() {
  local ids id
  frame="" dialog=""
  ids=$(xdotool search --onlyvisible --name '^桌面Nubelo设置$' 2>/dev/null || true)
  for id in $ids; do
    if xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id'; then dialog=$id; else frame=$id; fi
  done
  [ -n "$frame" ] && [ -n "$dialog" ]
}
open() {
  local attempt page_before
  for attempt in 1 2 3; do
    page_before=""
    find_settings && page_before=$(import -window "$dialog" png:- 2>/dev/null | md5sum)
    widget_menu "$@"
    for _ in $(seq 30); do
      if find_settings; then
        # Already open: wait for the page to change, or a moment when it is the same.
        [ -z "$page_before" ] && break
        [ "$(import -window "$dialog" png:- 2>/dev/null | md5sum)" != "$page_before" ] && break
      fi
      sleep 0.1
    done
    find_settings && break
    xdotool key Escape Escape Escape
  done
  [ -n "$frame" ] || fail "the frame did not show"
  [ -n "$dialog" ] || fail "the dialog did not show"
  sleep 0.3
}
city_settings() { open Down Down Down Down Down Down Down Right Return; }
general_settings() { open Down Down Down Down Down Down Down Right Down Return; }
about() { open Up Up Up Return; }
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
city_settings
check_offset "opened"
read -r _ _ fw fh < <(geom "$frame")
[ "${fw}x$fh" = "$(identify -format '%wx%h' "$work/app/res/main.png")" ] || fail "frame ${fw}x$fh is not its picture's size"
click_frame
[ "$(toolbar_differs hot)" -lt 40 ] || fail "toolbar is not hot at the default places: $(toolbar_differs hot) pixels differ"
shot light

# Another program takes the focus: cool. A click on the frame: hot again.
convert -size 160x60 xc:'#446688' "$work/other.png"
display -title other-program -geometry +0+0 "$work/other.png" 2>/dev/null &
other_pid=$!
other=$(wait_window '^other-program$')
[ -n "$other" ] || fail "the other program's window did not appear"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
sleep 0.8
[ "$(toolbar_differs cool)" -lt 40 ] || fail "toolbar did not turn cool: $(toolbar_differs cool) pixels differ"
click_frame
[ "$(toolbar_differs hot)" -lt 40 ] || fail "a click on the frame did not turn the toolbar hot"
kill "$other_pid"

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
general_settings
read -r nx ny _ < <(geom "$frame")
[ "$nx,$ny" = "$fx,$fy" ] || fail "reopened at $nx,$ny, was at $fx,$fy"
check_offset "reopened"

# The same on a dark desktop, for the record.
desktop '#1b2230-#2e3a4f'
sleep 0.5
about
shot dark
# The about page with its logo (at (14, 22) of the page, the page at (0, 49)).
read -r dx dy _ < <(geom "$dialog")
convert "$work/app/res/about_logo.png" -background white -alpha remove -alpha off "$work/logo_expected.png"
import -window root -crop "227x53+$((dx + 14))+$((dy + 71))" +repage "$work/logo_now.png"
diff=$(compare -metric AE -fuzz 4% "$work/logo_now.png" "$work/logo_expected.png" null: 2>&1 || true)
[ "${diff%%.*}" -lt 40 ] || fail "the about page does not show its logo ($diff pixels differ)"

# The road of a settings change: opened on the city page, "乌鲁" typed into the city
# field lists the names that begin with it; the first, 乌鲁木齐, chosen and saved:
# config.ini (GBK) holds it with its station code, city.dat lists it, the dialog is
# gone and the widget shows the forecast fetched for it at once.
cd "$work/app"
read -r dx dy _ < <(geom "$dialog")
xdotool mousemove $((dx + 221)) $((dy + 315)) click 1   # 取消
wait_for sh -c "! xwininfo -id $dialog | grep -q IsViewable" || fail "取消 did not close the dialog"
./Nubelo --export-picture "$work/before.png" || fail "export failed"
city_settings
read -r dx dy _ < <(geom "$dialog")
dark_pixels() {
  import -window root -crop "171x121+$((dx + 18))+$((dy + 49 + 88))" +repage "$work/list.png"
  convert "$work/list.png" -colorspace gray -threshold 50% -negate -format '%[fx:mean*w*h]' info: | cut -d. -f1
}
[ "$(dark_pixels)" -lt 20 ] || fail "the city list is not empty before typing"
xdotool type --delay 120 '乌鲁'
for _ in $(seq 30); do [ "$(dark_pixels)" -gt 100 ] && break; sleep 0.1; done
[ "$(dark_pixels)" -gt 100 ] || fail "typing 乌鲁 listed no city"
xdotool mousemove $((dx + 60)) $((dy + 49 + 88 + 7)) click 1   # the first name
sleep 0.3
touch "$work/saved-at"
sleep 1
xdotool mousemove $((dx + 143)) $((dy + 315)) click 1   # 保存
wait_for sh -c "! xwininfo -id $dialog | grep -q IsViewable" || fail "the dialog stayed open after 保存"
viewable "$frame" && fail "the frame stayed open after 保存"
iconv -f GBK -t UTF-8 config.ini | grep -qx $'AREA=乌鲁木齐\r' || fail "config.ini: $(iconv -f GBK -t UTF-8 config.ini | grep AREA)"
grep -qx $'AREACODE=51463\r' config.ini || fail "config.ini: $(grep AREACODE config.ini)"
iconv -f GBK -t UTF-8 city.dat | grep -qx $'乌鲁木齐\r' || fail "city.dat: $(iconv -f GBK -t UTF-8 city.dat)"
wait_for test save.ini -nt "$work/saved-at" || fail "no forecast was fetched after the save"
sleep 0.5
./Nubelo --export-picture "$work/after.png" || fail "export failed"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 100 ] || fail "the forecast for 乌鲁木齐 looks like the one before"
eval "$(xdotool getwindowgeometry --shell "$win")"
expect_screen_shows widget "$X" "$Y" "$WIDTH" "$HEIGHT" "$work/after.png" 99 50

exit_widget "$app"
echo "1 passed, 0 failed"
