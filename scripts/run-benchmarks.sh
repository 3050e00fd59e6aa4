#!/usr/bin/env bash
# Runs every benchmark binary of a benchmark build, each with the arguments that follow
# the build folder (e.g. --benchmark_min_time=0 runs each benchmark once). Fails when a
# binary fails, or a benchmark reports that it could not run.
# Usage: run-benchmarks.sh [build folder] [benchmark arguments...]
set -euo pipefail
build=${1:-build/bench}
shift || true
output=$(mktemp)
trap 'rm -f "$output"' EXIT
found=0
failed=()
for binary in "$build"/bench/*_bench; do
  [ -x "$binary" ] || continue
  found=1
  echo "== $(basename "$binary")"
  if ! "$binary" --benchmark_counters_tabular=true "$@" | tee "$output"; then
    failed+=("$(basename "$binary")")
  elif grep -q "ERROR OCCURRED" "$output"; then
    failed+=("$(basename "$binary")")
  fi
done
if [ "$found" = 0 ]; then
  echo "no benchmarks built in $build" >&2
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "benchmarks that did not run: ${failed[*]}" >&2
  exit 1
fi
