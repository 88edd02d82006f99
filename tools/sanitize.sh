#!/usr/bin/env bash
# make sanitize: the whole project built with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder (warnings are errors there, as in CI),
# then the unit and integration tests run on it. Any sanitizer report fails the run.
#   usage: tools/sanitize.sh [BUILD_DIR]   (default build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
. tools/sanitizers/env.sh
# -O1 keeps the reports' stacks readable and the build quick.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DNUBELO_SANITIZE=ON -DNUBELO_WERROR=ON
cmake --build "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest -L 'unit|integration' --output-on-failure -j2
