#!/usr/bin/env bash
# The real widget on a real X server (Xvfb), seen as a person sees it: it appears at
# LEFT, TOP with the default settings, fades in, shows the demo forecast, and its
# pixels are those of --export-picture; "Nubelo exit" closes it.
#   usage: widget_on_x11.sh DISTDIR
set -euo pipefail
dist=$1
. "$(dirname "$0")/lib/desktop.sh"
desktop_start

copy_program "$dist"
paint_desktop

(cd "$work/app" && exec ./Nubelo >"$work/log" 2>&1) &
widget=$!
find_widget
# The fade-in (half a second) and the first fetch with the demo plug-in.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" = 500 ] && [ "$Y" = 500 ] || fail "widget at $X,$Y, expected 500,500"
[ "$WIDTH" -gt 50 ] && [ "$HEIGHT" -gt 50 ] || fail "widget only ${WIDTH}x$HEIGHT"
# No taskbar button, no pager entry.
xprop -id "$win" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR.*_NET_WM_STATE_SKIP_PAGER' \
  || fail "the widget would show in the taskbar: $(xprop -id "$win" _NET_WM_STATE)"

[ -s "$work/app/save.ini" ] || fail "the demo forecast was not fetched (no save.ini)"

# The picture export of the same forecast must match the screen wherever it is opaque.
(cd "$work/app" && ./Nubelo --export-picture "$work/export.png") || fail "export failed"
expect_screen_shows widget 500 500 "$WIDTH" "$HEIGHT" "$work/export.png" 99 50

cd "$work/app"
./Nubelo exit
for _ in $(seq 50); do kill -0 "$widget" 2>/dev/null || break; sleep 0.1; done
kill -0 "$widget" 2>/dev/null && fail "the widget did not close"
wait "$widget" || fail "the widget ended with status $?"
grep -q 'AREA=' config.ini || fail "config.ini was not saved"
echo "1 passed, 0 failed"
