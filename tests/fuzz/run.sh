#!/usr/bin/env bash
# make fuzz: builds the fuzz targets of tests/fuzz with clang in BUILD_DIR and runs each
# for SECONDS, one after the other, starting from its committed seeds and from what
# earlier runs found (kept in BUILD_DIR/corpus/). A target that breaks one of its
# properties, crashes, leaks, hangs or asks for a giant allocation leaves the input in
# BUILD_DIR/artifacts/ and fails the run; the others still run.
#   usage: tests/fuzz/run.sh [BUILD_DIR [SECONDS]]     (build-fuzz, 600)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-fuzz}
seconds=${2:-600}
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "make fuzz: clang is not installed; there is nothing to fuzz with." >&2
  exit 0
fi
. tools/sanitizers/env.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNUBELO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target nubelo_fuzzers
mkdir -p "$build/artifacts"
failed=()
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe" _fuzz)
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  log=$build/$name.log
  # One allocation above 512 MB is a missing size check, whatever the input.
  if QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -timeout=30 \
       -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$name-" "$corpus" "tests/fuzz/seeds/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${seconds} s, ${runs:-?} inputs, nothing found"
  else
    echo "fuzz $name: FAILED (log $log)"
    grep -B2 -A30 -m1 -E '^(==[0-9]+==ERROR|property broken|.*runtime error|==[0-9]+== ERROR)' "$log" || tail -40 "$log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; the inputs are in $build/artifacts/" >&2
  exit 1
fi
