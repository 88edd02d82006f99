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

copy_program "$dist"
paint_desktop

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

[ -s "$work/app/save.ini" ] || fail "the forecast was not fetched (no save.ini)"

# The picture export of the same forecast must match the screen wherever it is opaque.
(cd "$work/app" && ./Nubelo --export-picture "$work/export.png") || fail "export failed"
expect_screen_shows widget 500 500 "$WIDTH" "$HEIGHT" "$work/export.png" 99 50
[ -n "$keep_shot" ] && cp "$work/shot-widget.png" "$keep_shot"

cd "$work/app"
exit_widget "$widget"
grep -q 'AREA=' config.ini || fail "config.ini was not saved"
echo "1 passed, 0 failed"
