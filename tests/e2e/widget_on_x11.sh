#!/usr/bin/env bash
# The real widget on a real X server (Xvfb), seen as a person sees it: it appears at
# LEFT, TOP with the default settings, fades in, shows the forecast the default
# plug-in fetches from a stand-in service on loopback, and its pixels are those of
# --export-picture; "Nubelo exit" closes it.
#   usage: widget_on_x11.sh DISTDIR SERVERBIN [SCREENSHOT.png]
set -euo pipefail
dist=$1
server=$2
keep_shot=${3:-}
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/lib/weather_service.sh"
desktop_start
start_weather_service "$server" cma
export NUBELO_CMA_URL="$service_url"

cp -r "$dist"/. "$work/app"
rm -f "$work/app/config.ini" "$work/app/save.ini"

# A desktop picture behind the widget, as a person would have.
convert -size 1024x768 gradient:'#e8eef5-#7d9bbd' "$work/desk.png"
display -window root "$work/desk.png" 2>/dev/null || true

(cd "$work/app" && exec ./Nubelo >"$work/log" 2>&1) &
widget=$!
find_widget
# The fade-in (half a second) and the first fetch.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" = 500 ] && [ "$Y" = 500 ] || fail "widget at $X,$Y, expected 500,500"
[ "$WIDTH" -gt 50 ] && [ "$HEIGHT" -gt 50 ] || fail "widget only ${WIDTH}x$HEIGHT"
# No taskbar button, no pager entry.
xprop -id "$win" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR.*_NET_WM_STATE_SKIP_PAGER' \
  || fail "the widget would show in the taskbar: $(xprop -id "$win" _NET_WM_STATE)"

import -window root -crop "${WIDTH}x${HEIGHT}+500+500" +repage "$work/shot.png"
[ -n "$keep_shot" ] && cp "$work/shot.png" "$keep_shot"
[ -s "$work/app/save.ini" ] || fail "the forecast was not fetched (no save.ini)"

# The picture export of the same forecast must match the screen wherever it is opaque
# (without a compositor, translucent pixels are blended with black by the X server).
(cd "$work/app" && ./Nubelo --export-picture "$work/export.png") || fail "export failed"
w=$(identify -format '%w' "$work/export.png"); h=$(identify -format '%h' "$work/export.png")
[ "$w" = "$WIDTH" ] && [ "$h" = "$HEIGHT" ] || fail "export ${w}x$h, window ${WIDTH}x$HEIGHT"
convert "$work/export.png" -channel A -threshold 99% +channel "$work/opaque.png"
convert "$work/shot.png" "$work/opaque.png" -composite "$work/expected.png"
opaque=$(convert "$work/opaque.png" -alpha extract -format '%[fx:mean*w*h]' info: | cut -d. -f1)
[ "$opaque" -gt 2000 ] || fail "the widget picture is nearly empty ($opaque opaque pixels)"
diff=$(compare -metric AE -fuzz 3% "$work/shot.png" "$work/expected.png" null: 2>&1 || true)
[ "${diff%%.*}" -lt 50 ] || fail "$diff pixels differ between the screen and the export"

cd "$work/app"
exit_widget "$widget"
grep -q 'AREA=' config.ini || fail "config.ini was not saved"
echo "1 passed, 0 failed"
