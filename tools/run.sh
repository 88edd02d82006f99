#!/usr/bin/env bash
# Starts the built widget from build/dist/ (make run). On a machine without a
# graphical display it says so and exits non-zero instead of starting one.
set -euo pipefail
cd "$(dirname "$0")/../build/dist"
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: no graphical display (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Run it from a desktop session, or e.g. 'xvfb-run -a make run' for a virtual one." >&2
  exit 1
fi
exec ./Nubelo "$@"
