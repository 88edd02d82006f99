#!/usr/bin/env bash
# make install / make uninstall.
#   tools/install.sh install PREFIX DISTDIR
#   tools/install.sh uninstall PREFIX
#
# install puts under PREFIX (by default ~/.local, so no root is needed):
#   lib/nubelo/                  the program folder, a copy of the build's runnable tree.
#                                It stays writable: the program keeps config.ini,
#                                save.ini and city.dat beside itself.
#   bin/nubelo                   the launcher, a link to lib/nubelo/Nubelo
#   share/applications/nubelo.desktop          the menu entry (Nubelo / 桌面天气)
#   share/icons/hicolor/<size>/apps/nubelo.*   the application icon, 16 to 256 px
# and writes what it added, files and the folders it had to make, into
# lib/nubelo/install-manifest.txt. uninstall removes exactly that: the listed files,
# then the listed folders that are empty. Whatever the program or the user put there
# (config.ini, save.ini, city.dat, an added skin or plug-in) stays, and so do the
# folders holding it. Installing again first takes the previous install away the
# same way, so an update leaves no file of the old version behind.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
manifest_name=lib/nubelo/install-manifest.txt
# Written by the program while it runs; never installed, never removed.
user_files=(config.ini save.ini city.dat)

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# A path for a desktop entry's Exec key: quoted when it holds a reserved character.
exec_arg() {
  local p=$1
  if [[ $p =~ ^[A-Za-z0-9/._+-]+$ ]]; then
    printf '%s' "$p"
    return
  fi
  p=${p//\\/\\\\\\\\}
  p=${p//\"/\\\\\"}
  p=${p//\`/\\\\\`}
  p=${p//\$/\\\\\$}
  printf '"%s"' "$p"
}

# A path as a desktop entry's plain string value.
string_value() {
  local p=$1
  printf '%s' "${p//\\/\\\\}"
}

is_user_file() {
  local rel=$1 f
  for f in "${user_files[@]}"; do
    [ "$rel" = "lib/nubelo/$f" ] && return 0
  done
  return 1
}

# uninstall_from PREFIX: removes what the manifest lists; prints the listed folders
# that could not be removed because something else lives in them.
uninstall_from() {
  local prefix=$1 manifest=$1/$manifest_name kind rel
  [ -f "$manifest" ] || return 0
  while IFS=' ' read -r kind rel; do
    [ "$kind" = f ] || continue
    case "/$rel/" in */../*) die "refusing a manifest entry outside $prefix: $rel" ;; esac
    is_user_file "$rel" && continue
    if [ -L "$prefix/$rel" ] || [ -f "$prefix/$rel" ]; then
      rm -f "$prefix/$rel"
    fi
  done <"$manifest"
  local dirs
  dirs=$(sed -n 's/^d //p' "$manifest" | sort -r)
  rm -f "$manifest"
  while IFS= read -r rel; do
    [ -n "$rel" ] || continue
    case "/$rel/" in */../*) continue ;; esac
    if [ -d "$prefix/$rel" ] && ! rmdir "$prefix/$rel" 2>/dev/null; then
      echo "$rel"
    fi
  done <<<"$dirs"
}

do_install() {
  local prefix=$1 dist=$2
  [ -x "$dist/Nubelo" ] || die "no built program in $dist (run make build first)"
  dist=$(cd "$dist" && pwd)
  mkdir -p "$prefix"
  prefix=$(cd "$prefix" && pwd)
  local icons=$here/data/desktop/icons/hicolor rel

  # Outside the program folder nothing that belongs to somebody else is overwritten:
  # every such file must be missing or listed by the previous install. Checked before
  # anything changes, so a refused install leaves everything as it was.
  local -a shared=(bin/nubelo share/applications/nubelo.desktop)
  while IFS= read -r -d '' rel; do
    shared+=("share/icons/hicolor/${rel#./}")
  done < <(cd "$icons" && find . -type f -print0 | sort -z)
  local old=$prefix/$manifest_name
  for rel in "${shared[@]}"; do
    if { [ -e "$prefix/$rel" ] || [ -L "$prefix/$rel" ]; } \
       && ! { [ -f "$old" ] && grep -qxF "f $rel" "$old"; }; then
      die "$prefix/$rel exists and was not installed by Nubelo; move it away first"
    fi
  done

  # The folders a previous install made and that still hold the user's files stay ours.
  local kept_dirs=""
  [ -f "$old" ] && kept_dirs=$(uninstall_from "$prefix")

  local -a files=() dirs=()
  # The manifest is written whatever happens from here on, so even an install cut
  # short (a full disk) can be taken away again.
  write_manifest() {
    [ -d "$prefix/lib/nubelo" ] || return 0
    local d
    while IFS= read -r d; do
      [ -n "$d" ] && [ -d "$prefix/$d" ] && dirs+=("$d")
    done <<<"$kept_dirs"
    {
      for rel in "${files[@]}"; do echo "f $rel"; done
      for rel in "${dirs[@]}"; do echo "d $rel"; done
    } | sort -u >"$prefix/$manifest_name"
  }
  trap write_manifest EXIT
  # Makes a folder (and its parents) under prefix, noting each one that was missing.
  make_dir() {
    local d=$1
    [ -d "$prefix/$d" ] && return
    [ "$d" != "${d%/*}" ] && make_dir "${d%/*}"
    mkdir "$prefix/$d"
    dirs+=("$d")
  }
  # Copies src to prefix/rel.
  put() {
    make_dir "$(dirname "$2")"
    files+=("$2")
    cp -P --preserve=mode,timestamps "$1" "$prefix/$2"
  }

  make_dir lib/nubelo
  while IFS= read -r -d '' rel; do
    rel=${rel#./}
    is_user_file "lib/nubelo/$rel" && continue
    if [ -d "$dist/$rel" ] && [ ! -L "$dist/$rel" ]; then
      make_dir "lib/nubelo/$rel"
    else
      put "$dist/$rel" "lib/nubelo/$rel"
    fi
  done < <(cd "$dist" && find . -mindepth 1 -print0 | sort -z)

  make_dir bin
  files+=(bin/nubelo)
  ln -s ../lib/nubelo/Nubelo "$prefix/bin/nubelo"

  make_dir share/applications
  files+=(share/applications/nubelo.desktop)
  local entry
  entry=$(<"$here/data/desktop/nubelo.desktop.in")
  entry=${entry//@EXEC@/$(exec_arg "$prefix/bin/nubelo")}
  entry=${entry//@TRYEXEC@/$(string_value "$prefix/bin/nubelo")}
  printf '%s\n' "$entry" >"$prefix/share/applications/nubelo.desktop"

  for rel in "${shared[@]}"; do
    case $rel in share/icons/hicolor/*) put "$icons/${rel#share/icons/hicolor/}" "$rel" ;; esac
  done

  write_manifest
  trap - EXIT
  echo "Nubelo installed in $prefix: $prefix/bin/nubelo, the menu entry and its icon under $prefix/share."
  case ":$PATH:" in *":$prefix/bin:"*) ;; *) echo "Note: $prefix/bin is not on PATH." ;; esac
}

do_uninstall() {
  local prefix=$1
  [ -d "$prefix" ] || die "$prefix does not exist"
  prefix=$(cd "$prefix" && pwd)
  [ -f "$prefix/$manifest_name" ] || die "Nubelo is not installed in $prefix (no $manifest_name)"
  local left
  left=$(uninstall_from "$prefix")
  echo "Nubelo removed from $prefix."
  if [ -n "$left" ]; then
    echo "Kept, because they hold files Nubelo did not install (your settings among them):"
    sed "s|^|  $prefix/|" <<<"$left"
  fi
}

case "${1:-}" in
  install)
    [ $# -eq 3 ] || die "usage: $0 install PREFIX DISTDIR"
    do_install "$2" "$3" ;;
  uninstall)
    [ $# -eq 2 ] || die "usage: $0 uninstall PREFIX"
    do_uninstall "$2" ;;
  *) die "usage: $0 install PREFIX DISTDIR | uninstall PREFIX" ;;
esac
