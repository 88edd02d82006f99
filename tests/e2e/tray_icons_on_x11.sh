#!/usr/bin/env bash
# Both tray icons in a real XEmbed tray (trayer under openbox on Xvfb), as a person
# sees them: the main icon and the temperature icon are embedded; a left click on the
# main icon opens the three-day balloon with the forecast of the cache, word for word
# (read from the balloon window's name, and kept as a screenshot); a left click on the
# temperature icon opens nothing; with bShowTextTemIcon=0 only the main icon docks.
#   usage: tray_icons_on_x11.sh DISTDIR [SHOTDIR]
# SHOTDIR, when given, keeps the screenshots (tray_balloon.png, tray_icons.png).
set -euo pipefail
dist=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib/x11_session.sh
. "$here/lib/x11_session.sh"

x11_test_workspace

x11_private_dirs "$work"
x11_start_display
x11_start_wm || fail "openbox did not start"
x11_start_tray || fail "trayer did not start"
tray=$X11_TRAY_WINDOW

# A known forecast in the cache (GBK, CR LF). The first fetch is ten minutes away, so
# the widget shows this one for the whole test.
cache() {
  local k v
  printf '[LAST_WEATHER]\r\n'
  while IFS='=' read -r k v; do printf '%s=%s\r\n' "$k" "$v"; done <<'END'
LASTWEATHERDATE=5月1日08:00
cpt[0]=5月1日 星期三
wd1[0]=12
wd2[0]=20
wd1[1]=13
wd2[1]=22
wd1[2]=-1
wd2[2]=3
weather[0]=多云
weather1[0]=晴
weather2[0]=阴
wind[0]=北风3级
weather[1]=晴
weather1[1]=阴
weather2[1]=小雨
wind[1]=无持续风向微风
weather[2]=小雪
weather1[2]=中雪
weather2[2]=大雪
wind[2]=南风2级
END
}
expected_balloon=$'5月1日 星期三
[最后更新时间]:5月1日08:00
今天: 12~20℃
    上午:多云
    下午:晴
    晚上:阴
    风向:北风3级


明天: 13~22℃
    上午:晴
    下午:阴
    晚上:小雨
    风向:无持续风向微风


后天: -1~3℃
    上午:小雪
    下午:中雪
    晚上:大雪
    风向:南风2级'

# Starts the widget in a fresh copy of the program with extra [CUSTOM] settings.
start_widget() {
  rm -rf "$work/app"
  cp -r "$dist"/. "$work/app"
  cache | iconv -f UTF-8 -t GBK >"$work/app/save.ini"
  printf '[CUSTOM]\r\nDelayRefreshTime=600\r\n%s' "$1" >"$work/app/config.ini"
  (cd "$work/app" && exec ./Nubelo >"$work/log" 2>&1) &
  widget=$!
}

stop_widget() {
  (cd "$work/app" && ./Nubelo exit)
  x11_wait_for 5 sh -c "! kill -0 $widget" || fail "the widget did not close"
  wait "$widget" || fail "the widget ended with status $?"
  widget=""
}

# The windows of the widget's process embedded in the tray.
docked_icons() { x11_docked_windows "$widget"; }
docked_count_is() { [ "$(docked_icons | wc -l)" -eq "$1" ]; }

balloon_window() { xdotool search --onlyvisible --name '最后更新时间' 2>/dev/null | head -n1; }
balloon_up() { [ -n "$(balloon_window)" ]; }

geometry() { x11_geometry "$1"; }

click_icon() {
  local X Y W H
  eval "$(geometry "$1")"
  xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
}

# --- both icons --------------------------------------------------------------------
start_widget ""
x11_wait_for 10 docked_count_is 2 || fail "$(docked_icons | wc -l) icons of the widget docked, expected 2"
sleep 1
eval "$(geometry "$tray")"
import -window root -crop "${W}x$H+$X+$Y" +repage "$work/tray_icons.png"

# The main icon is the one whose left click opens the forecast; the other one opens
# nothing on a left click.
main="" other=""
for icon in $(docked_icons); do
  click_icon "$icon"
  if x11_wait_for 2 balloon_up; then
    [ -z "$main" ] || fail "both icons opened the forecast"
    main=$icon
    balloon=$(balloon_window)
    name=$(xdotool getwindowname "$balloon")
    [ "$name" = "$expected_balloon" ] || fail "balloon reads:
$name
---- expected:
$expected_balloon"
    eval "$(geometry "$balloon")"
    bx=$X by=$Y bw=$W bh=$H
    eval "$(geometry "$tray")"
    # The balloon and the tray below it, as the person sees them.
    left=$((bx < X ? bx : X)) top=$by
    right=$((bx + bw > X + W ? bx + bw : X + W)) bottom=$((Y + H))
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$work/tray_balloon.png"
    # A click on the balloon puts it away.
    xdotool mousemove $((bx + 20)) $((by + bh / 2)) click 1
    x11_wait_for 2 sh -c "! xdotool search --onlyvisible --name '最后更新时间' | grep -q ." \
      || fail "the balloon stayed after a click on it"
  else
    other=$icon
  fi
done
[ -n "$main" ] || fail "no icon opened the forecast balloon"
[ -n "$other" ] || fail "the temperature icon is not the second docked icon"

# The temperature icon shows dark digits on the light face of res/default_tem.ico,
# under its orange band.
eval "$(geometry "$other")"
import -window root -crop "${W}x$H+$X+$Y" +repage "$work/tem.png"
count() { convert "$work/tem.png" -fx "$1 ? 1 : 0" -format '%[fx:mean*w*h]' info: | cut -d. -f1; }
dark=$(count 'r<0.25 && g<0.25 && b<0.25')
light=$(count 'r>0.85 && g>0.88 && b>0.9')
orange=$(count 'r>0.85 && g>0.4 && g<0.8 && b<0.4')
[ "$dark" -gt 15 ] && [ "$light" -gt 60 ] && [ "$orange" -gt 20 ] \
  || fail "the temperature icon shows $dark dark, $light light and $orange orange pixels"
[ -n "$shots" ] && cp "$work/tray_icons.png" "$work/tray_balloon.png" "$shots/"
stop_widget

# --- without the temperature icon ---------------------------------------------------
start_widget $'bShowTextTemIcon=0\r\n'
x11_wait_for 10 docked_count_is 1 || fail "$(docked_icons | wc -l) icons of the widget docked, expected 1"
sleep 2
docked_count_is 1 || fail "a second icon docked with bShowTextTemIcon=0"
click_icon "$(docked_icons)"
x11_wait_for 2 balloon_up || fail "the only icon left is not the main one"
stop_widget
echo "1 passed, 0 failed"
