# A stand-in weather service on 127.0.0.1 for end-to-end tests; source after
# lib/desktop.sh (the service ends with the test's other helpers):
#   start_weather_service SERVERBIN MODE   MODE: cma (answers like weather.cma.cn,
#                                          a week from today) | silent (never answers)
#                                          sets service_url
start_weather_service() {
  local bin=$1 mode=$2
  rm -f "$work/service.port"
  "$bin" "$work/service.port" "$mode" &
  X11_PIDS+=("$!")
  wait_for test -s "$work/service.port" || fail "the stand-in weather service did not start"
  service_url="http://127.0.0.1:$(cat "$work/service.port")"
}
