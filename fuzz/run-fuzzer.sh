#!/usr/bin/env bash
# Runs one fuzzer for a bounded time on a fresh corpus seeded by its generator and with the
# inputs that once failed (<name>/regressions), with its dictionary (<name>/<name>.dict) and
# leak suppressions (<name>/leaks.supp) when it has them, measuring text with the program's
# own fonts. An input that fails is kept in the build folder as <name>-crash-... and the like.
# Usage: run-fuzzer.sh <fuzz build folder> <name> <seconds> <font configuration file> [libFuzzer options...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "$1")
name=$2
seconds=$3
FONTCONFIG_FILE=$(realpath "$4")
export FONTCONFIG_FILE
shift 4
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/${name}_seeds" "$corpus"
shopt -s nullglob
# Inputs that once failed stay in the corpus.
regressions=("$here/$name"/regressions/*)
if ((${#regressions[@]})); then cp "${regressions[@]}" "$corpus"/; fi
options=()
if [ -f "$here/$name/$name.dict" ]; then options+=(-dict="$here/$name/$name.dict"); fi
cd "$corpus"
# Freed memory the address sanitizer holds back counts against the fuzzer's memory limit;
# a smaller hold-back keeps that limit about what one input costs. Nor does it keep the
# stacks where each block was allocated and freed: its fast unwinder reads them through the
# system's libraries, which are built without frame pointers (jsoncpp among them), so most
# are junk that differs from call to call, and its store of stacks, never emptied, grows
# by kilobytes an input (the catalogue fuzzer passed 1 GB in four minutes) until the
# memory limit stops the run on an innocent input. A report still shows where the fault
# happened; run the fuzzer on the kept input without these options for the other stacks.
export ASAN_OPTIONS="quarantine_size_mb=64:malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# Leaks inside a library the fuzzer cannot mend are named in <name>/leaks.supp.
if [ -f "$here/$name/leaks.supp" ]; then
  export LSAN_OPTIONS="suppressions=$here/$name/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
"$build/${name}_fuzzer" "${options[@]}" "$@" -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix="$build/$name-" -print_final_stats=1 "$corpus"
