#!/bin/bash
# Pictures for judging the skins under data/skins/ by eye: each skin with the winter
# forecast of tests/fixtures/compose/winter_save.ini (the longest texts the skins must
# hold), as Nubelo --export-picture composes it, at 100 % and 150 %, laid over a light
# and a dark desktop.
#
#   make build && tools/preview_skins.sh [OUT]     # OUT defaults to build/skin-preview
#
# Writes OUT/<skin>-<100|150>-<light|dark>.png. The 150 % pictures are scaled
# bilinearly, as the widget scales its picture for FORMSIZE.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/build/dist
out=${1:-$root/build/skin-preview}
[ -x "$dist/Nubelo" ] || { echo "no $dist/Nubelo: run make build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program takes its files from its own folder: a copy of it beside the skins
# being edited (not the build's copy of them) and the forecast.
cp "$dist/Nubelo" "$work/"
ln -s "$root/data/skins" "$work/skins"
ln -s "$root/data/weathericons" "$work/weathericons"
cp "$root/tests/fixtures/compose/winter_save.ini" "$work/save.ini"
mkdir -p "$out"

for dir in "$root"/data/skins/*/; do
  skin=$(basename "$dir")
  printf '[SKIN]\r\nSKINNAME=%s\r\n' "$skin" > "$work/config.ini"
  QT_QPA_PLATFORM=offscreen "$work/Nubelo" --export-picture "$work/$skin-100.png"
  convert "$work/$skin-100.png" -filter Triangle -resize 150% "$work/$skin-150.png"
  for scale in 100 150; do
    pic=$work/$skin-$scale.png
    size=$(identify -format '%[fx:w+48]x%[fx:h+48]' "$pic")
    for desktop in light:'#eef0f2' dark:'#1d2126'; do
      convert -size "$size" "xc:${desktop#*:}" "$pic" -geometry +24+24 -composite \
        "$out/$skin-$scale-${desktop%%:*}.png"
    done
  done
done
ls "$out"
