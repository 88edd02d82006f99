#!/usr/bin/env bash
# Installs the Debian packages the build, the program, the tests and the picture
# generators in tools/ need (librsvg2-bin: rsvg-convert for gen_weather_icons.py), and
# only those that are missing, so a second call costs nothing. conky-all and the xcb
# damage headers serve make bench-peers (the peer program and the X event watcher).
set -euo pipefail
pkgs=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxext-dev libfontconfig-dev
  libcurl4-openssl-dev nlohmann-json3-dev
  fonts-arphic-uming fonts-wqy-zenhei fonts-dejavu-core
  xvfb xauth x11-utils xdotool imagemagick openbox trayer
  librsvg2-bin
  desktop-file-utils
  clang libfuzzer-14-dev
  libxcb1-dev libxcb-damage0-dev conky-all
)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
