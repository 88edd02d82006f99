#!/usr/bin/env bash
# At login the panel often comes up after the widget. With the widget hidden (BSHOW=0)
# the tray icons are the only way back to the program, so they must dock as soon as a
# tray appears: here trayer starts three seconds after the widget, and both icons have
# to end up embedded in it and be seen there.
#   usage: tray_after_widget.sh DISTDIR [SHOTDIR]
# SHOTDIR, when given, keeps the screenshot of the tray (tray.png).
set -euo pipefail
dist=$1
shots=${2:-}
. "$(dirname "$0")/lib/x11_session.sh"
x11_test_workspace

cp -r "$dist"/. "$work/app"
rm -f "$work/app/save.ini"
printf '[WEATHER]\r\nBSHOW=0\r\nBTRAY=1\r\nBSHOWBALLOONHINT=0\r\n' >"$work/app/config.ini"
x11_private_dirs "$work"
x11_start_display
x11_start_wm || fail "openbox did not start"

(cd "$work/app" && exec ./Nubelo >"$work/log" 2>&1) &
widget=$!
# Up once its message endpoint is there.
x11_wait_for 10 sh -c '[ -n "$(find "$XDG_RUNTIME_DIR" -type s)" ]' || fail "the widget never came up"
kill -0 "$widget" 2>/dev/null || fail "the widget ended: $(cat "$work/log")"
sleep 3

x11_start_tray || fail "trayer did not start"
tray=$X11_TRAY_WINDOW

# Docking reparents each icon's window into the tray: windows of the widget's process
# appear among the tray's descendants, one for the main icon and one for the
# temperature icon.
docked_icons() { x11_docked_windows "$widget"; }
two_docked() { [ "$(docked_icons | wc -l)" -ge 2 ]; }
x11_wait_for 10 two_docked || {
  xwininfo -tree -id "$tray" >&2 || true
  fail "$(docked_icons | wc -l) of the widget's two icons were embedded in the tray"
}
sleep 1
eval "$(x11_geometry "$tray" T)"
import -window root -crop "${TW}x${TH}+$TX+$TY" +repage "$work/tray.png"
[ -n "$shots" ] && cp "$work/tray.png" "$shots/tray.png"
# Each icon's place shows a picture, not the tray's plain background; the main icon
# is the built-in one, whose sun is orange.
sun=0
for icon in $(docked_icons); do
  eval "$(x11_geometry "$icon" I)"
  [ "$IW" -ge 16 ] && [ "$IH" -ge 16 ] || fail "a docked icon is only ${IW}x$IH"
  import -window root -crop "${IW}x$IH+$IX+$IY" +repage "$work/icon.png"
  colours=$(identify -format '%k' "$work/icon.png")
  [ "$colours" -gt 4 ] || fail "an icon's place shows $colours colours: nothing drawn"
  orange=$(convert "$work/icon.png" -fx 'r>0.8 && g>0.5 && g<0.8 && b<0.3 ? 1 : 0' -format '%[fx:mean*w*h]' info: | cut -d. -f1)
  [ "$orange" -gt 10 ] && sun=1
done
[ $sun = 1 ] || fail "no docked icon shows the sun of the main icon"

cd "$work/app"
./Nubelo exit
x11_wait_for 5 sh -c "! kill -0 $widget" || fail "the widget did not close"
wait "$widget" || fail "the widget ended with status $?"
widget=""
echo "1 passed, 0 failed"
