#!/usr/bin/env bash
# Runs the print data binding fuzzer for a bounded time on a fresh corpus seeded with good
# print data and the inputs that once failed. An input that fails is kept in the build
# folder.
# Usage: run-binding-fuzz.sh <fuzzer build folder> <seconds>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
seconds=$2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/binding_fuzz_seeds" "$corpus"
# Inputs that once failed stay in the corpus.
shopt -s nullglob
regressions=("$here"/binding-regressions/*)
if ((${#regressions[@]})); then cp "${regressions[@]}" "$corpus"/; fi
cd "$corpus"
"$build/binding_fuzzer" -dict="$here/binding.dict" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=20 \
  -artifact_prefix="$build/binding-" -print_final_stats=1 "$corpus"
