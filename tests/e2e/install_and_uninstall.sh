#!/usr/bin/env bash
# make install and make uninstall (tools/install.sh) in temporary prefixes, with the
# installed program run in between as a user would start it from the menu:
# - install puts the program folder, the launcher, the menu entry and the icon in
#   every size in place, and the program runs from there and writes beside itself;
# - uninstall leaves the prefix as it was before, except the files the program wrote
#   (config.ini, save.ini, city.dat) and a skin the user added, with their folders;
# - installing again (an update) and a prefix with a space behave the same;
# - a menu entry that belongs to somebody else is never overwritten: the install is
#   refused and changes nothing; uninstalling what is not installed changes nothing.
#   usage: install_and_uninstall.sh DISTDIR
set -euo pipefail
dist=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
installer=$src/tools/install.sh
work=$(mktemp -d)
widget=""
cleanup() {
  [ -n "$widget" ] && kill "$widget" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Every entry under a folder: kind, path, size and content digest.
snapshot() {
  (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | sort | while read -r kind path; do
     if [ "$kind" = f ]; then echo "f $path $(md5sum <"$path" | cut -c1-32)"; else echo "$kind $path"; fi
   done)
}

# Somebody else's files already in the prefix.
populate() {
  local p=$1
  mkdir -p "$p/bin" "$p/share/applications" "$p/share/icons/hicolor/48x48/apps" "$p/lib/other"
  echo 'echo other' >"$p/bin/other-tool"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other-tool\n' >"$p/share/applications/other.desktop"
  cp "$src/data/desktop/icons/hicolor/16x16/apps/nubelo.png" "$p/share/icons/hicolor/48x48/apps/other.png"
  echo data >"$p/lib/other/file"
}

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# The default plug-in asks a service on the network; here it meets a closed port.
export NUBELO_CMA_URL=http://127.0.0.1:9 NUBELO_GEOCODING_URL=http://127.0.0.1:9 NUBELO_OPENMETEO_URL=http://127.0.0.1:9

check_installed() {
  local p=$1
  local app=$p/lib/nubelo
  for f in Nubelo nubelo-plugin-host plugins/plugin.so skins/default/skin.ini \
           weathericons/icons1/weather.ini code.ini res/default_tem.ico install-manifest.txt; do
    [ -f "$app/$f" ] || fail "$app/$f was not installed"
  done
  [ -w "$app" ] || fail "the program folder $app is not writable"
  [ -L "$p/bin/nubelo" ] || fail "no launcher $p/bin/nubelo"
  local version
  version=$("$p/bin/nubelo" --version) || fail "the launcher does not start the program"
  [[ $version == "Nubelo "[0-9]* ]] || fail "--version printed '$version'"

  local entry=$p/share/applications/nubelo.desktop
  [ -f "$entry" ] || fail "no menu entry"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the menu entry is not a valid desktop entry"
  fi
  grep -qx 'Name=Nubelo' "$entry" || fail "no English name in the menu entry"
  grep -qx 'Name\[zh_CN\]=桌面天气' "$entry" || fail "no Chinese name in the menu entry"
  grep -qx 'GenericName\[zh_CN\]=天气预报' "$entry" || fail "no Chinese generic name"
  grep -qx 'Icon=nubelo' "$entry" || fail "the menu entry does not name the icon"
  grep -qxF "TryExec=$p/bin/nubelo" "$entry" || fail "TryExec is not the launcher: $(grep TryExec "$entry")"

  for s in 16 22 24 32 48 64 128 256; do
    local icon=$p/share/icons/hicolor/${s}x$s/apps/nubelo.png
    [ -f "$icon" ] || fail "no ${s} px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${s}x$s" ] || fail "the ${s} px icon is $(identify -format '%wx%h' "$icon")"
  done
  [ -f "$p/share/icons/hicolor/scalable/apps/nubelo.svg" ] || fail "no scalable icon"
}

# Starts the installed widget offscreen as the menu would (through the entry's Exec),
# lets it run, and closes it with "nubelo exit": it writes config.ini at the end.
run_widget() {
  local p=$1
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "$p/share/applications/nubelo.desktop")
  (cd "$work" && export QT_QPA_PLATFORM=offscreen && eval "exec $exec_line" >"$work/widget.log" 2>&1) &
  widget=$!
  sleep 3
  kill -0 "$widget" 2>/dev/null || fail "the installed widget did not keep running: $(cat "$work/widget.log")"
  "$p/bin/nubelo" exit || fail "nubelo exit failed"
  for _ in $(seq 100); do kill -0 "$widget" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$widget" 2>/dev/null && fail "the widget did not close"
  wait "$widget" || fail "the widget ended with status $?"
  widget=""
  [ -f "$p/lib/nubelo/config.ini" ] || fail "the widget did not write config.ini beside itself"
}

# --- install, run, uninstall --------------------------------------------------------
# The runnable tree of a developer who ran the widget from it holds their own
# settings and forecast: those are no part of the program and are not installed.
cp -r "$dist" "$work/dist"
dist=$work/dist
printf '[WEATHER]\r\nAREA=developer\r\n' >"$dist/config.ini"
printf '[LAST_WEATHER]\r\n' >"$dist/save.ini"
printf 'x\r\n' >"$dist/city.dat"

prefix=$work/prefix
populate "$prefix"
before=$(snapshot "$prefix")
bash "$installer" install "$prefix" "$dist" >/dev/null || fail "install failed"
check_installed "$prefix"
for f in config.ini save.ini city.dat; do
  [ -e "$prefix/lib/nubelo/$f" ] && fail "install copied the runnable tree's $f"
done
run_widget "$prefix"
# What else the program and the user leave in its folder.
printf '\xb9\xe3\xd6\xdd\r\n' >"$prefix/lib/nubelo/city.dat"
printf '[LAST_WEATHER]\r\n' >"$prefix/lib/nubelo/save.ini"
mkdir -p "$prefix/lib/nubelo/skins/mine"
printf '[SKIN]\r\n' >"$prefix/lib/nubelo/skins/mine/skin.ini"
user_files=$(cd "$prefix" && for f in lib/nubelo/config.ini lib/nubelo/save.ini lib/nubelo/city.dat \
                                         lib/nubelo/skins/mine/skin.ini; do md5sum "$f"; done)

# An update: installing over the installed program.
bash "$installer" install "$prefix" "$dist" >/dev/null || fail "installing again failed"
check_installed "$prefix"
[ "$(sort "$prefix/lib/nubelo/install-manifest.txt" | uniq -d)" = "" ] || fail "the manifest lists entries twice"

bash "$installer" uninstall "$prefix" >"$work/uninstall.log" || fail "uninstall failed"
grep -q 'lib/nubelo' "$work/uninstall.log" || fail "uninstall does not say which folders it kept"
(cd "$prefix" && md5sum -c --quiet <<<"$user_files") || fail "uninstall changed the user's files"
expected=$( { echo "$before"; echo "d ./lib/nubelo"; echo "d ./lib/nubelo/skins"; echo "d ./lib/nubelo/skins/mine"
              snapshot "$prefix" | grep -E '^f \./lib/nubelo/(config\.ini|save\.ini|city\.dat|skins/mine/skin\.ini) '; } | sort)
after=$(snapshot "$prefix")
[ "$after" = "$expected" ] || fail "uninstall left the prefix different from before:
$(diff <(echo "$expected") <(echo "$after"))"

# Nothing installed any more: uninstall says so and changes nothing.
if bash "$installer" uninstall "$prefix" 2>/dev/null; then fail "uninstall succeeded with nothing installed"; fi
[ "$(snapshot "$prefix")" = "$after" ] || fail "a second uninstall changed the prefix"

# --- a clean prefix with a space in its name: afterwards it is empty again --------------
spaced="$work/my prefix"
mkdir -p "$spaced"
bash "$installer" install "$spaced" "$dist" >/dev/null || fail "install into a folder with a space failed"
check_installed "$spaced"
grep -qxF "Exec=\"$spaced/bin/nubelo\"" "$spaced/share/applications/nubelo.desktop" \
  || fail "Exec is not the quoted launcher: $(grep '^Exec=' "$spaced/share/applications/nubelo.desktop")"
bash "$installer" uninstall "$spaced" >/dev/null || fail "uninstall from a folder with a space failed"
[ -z "$(ls -A "$spaced")" ] || fail "left behind: $(cd "$spaced" && find . -mindepth 1)"

# --- somebody else's menu entry is never overwritten ----------------------------------
taken=$work/taken
populate "$taken"
printf '[Desktop Entry]\nType=Application\nName=Not ours\nExec=true\n' >"$taken/share/applications/nubelo.desktop"
taken_before=$(snapshot "$taken")
if bash "$installer" install "$taken" "$dist" 2>"$work/refused.log"; then fail "install overwrote a foreign menu entry"; fi
grep -q 'nubelo.desktop exists' "$work/refused.log" || fail "the refusal does not say why: $(cat "$work/refused.log")"
[ "$(snapshot "$taken")" = "$taken_before" ] || fail "a refused install changed the prefix"
echo "install and uninstall: ok"
