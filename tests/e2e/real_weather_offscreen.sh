#!/usr/bin/env bash
# The real program from the runnable tree with its default settings, the default
# plug-in's service on loopback (answering like weather.cma.cn): the forecast for
# 广州 (59287) lands in save.ini in GBK, the text and picture exports show it, and
# "Nubelo exit" ends the widget cleanly. No display needed.
#   usage: real_weather_offscreen.sh DISTDIR SERVERBIN
set -euo pipefail
dist=$1
server=$2
. "$(dirname "$0")/lib/desktop.sh"
. "$(dirname "$0")/lib/weather_service.sh"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/cfg" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
start_weather_service "$server" cma
export NUBELO_CMA_URL="$service_url"
cp -r "$dist"/. "$work/app"
rm -f "$work/app/config.ini" "$work/app/save.ini"
cd "$work/app"

./Nubelo --export-picture "$work/before.png" || fail "export before the fetch failed"

./Nubelo >"$work/log" 2>&1 &
widget=$!
X11_PIDS+=("$widget")
for _ in $(seq 100); do [ -s save.ini ] && break; sleep 0.1; done
[ -s save.ini ] || { cat "$work/log" >&2; fail "no forecast was fetched (no save.ini)"; }

# The forecast, as GBK bytes, for today.
weekdays=(星期一 星期二 星期三 星期四 星期五 星期六 星期日)
today="广州 $(date +%-m)月$(date +%-d)日 ${weekdays[$(( $(date +%u) - 1 ))]}"
for line in "cpt[0]=$today" "cpt[1]=周${weekdays[$(( $(date -d tomorrow +%u) - 1 ))]#星期}" \
            "weather[0]=晴" "weather[3]=阴转晴" "weather2[0]=多云" "wd1[0]=19" "wd2[0]=29" \
            "wd2[2]=26" "wind[0]=微风" "wind[1]=东北风3-4级"; do
  gbk=$(printf '%s\r' "$line" | iconv -f UTF-8 -t GBK)
  grep -qaF -- "$gbk" save.ini || fail "save.ini lacks '$line' in GBK: $(iconv -f GBK -t UTF-8 save.ini | tr '\r' ' ')"
done
iconv -f UTF-8 -t UTF-8 save.ini >/dev/null 2>&1 && fail "save.ini is UTF-8, not GBK"

# The text export reads the same forecast, in GBK.
./Nubelo --export-text "$work/forecast.txt" || fail "text export failed"
for line in "$today:" "温度:19~29℃" "风向:东北风3-4级" "天气:阴转晴" "天气:雷阵雨转小雨"; do
  gbk=$(printf '%s\r' "$line" | iconv -f UTF-8 -t GBK)
  grep -qaF -- "$gbk" "$work/forecast.txt" || fail "the text export lacks '$line'"
done

# The exported picture now carries the forecast instead of the "?" of no forecast.
./Nubelo --export-picture "$work/after.png" || fail "export after the fetch failed"
differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${differ%%.*}" -gt 200 ] || fail "the picture hardly changed with the forecast ($differ pixels)"

exit_widget "$widget"
grep -q 'currentPlugin=plugin.so' config.ini || fail "config.ini was not saved with the default plug-in"
echo "1 passed, 0 failed"
