#!/usr/bin/env bash
# Runs the picture decoding fuzzer for a bounded time on a fresh corpus seeded with small
# pictures of every format and the inputs that once failed. An input that fails is kept in
# the build folder.
# Usage: run-image-fuzz.sh <fuzzer build folder> <seconds>
set -euo pipefail
build=$(realpath "$1")
seconds=$2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/image_decode_seeds" "$corpus"
# Inputs that once failed stay in the corpus.
shopt -s nullglob
regressions=("$(dirname "$0")"/image-regressions/*)
if ((${#regressions[@]})); then cp "${regressions[@]}" "$corpus"/; fi
cd "$corpus"
# The largest picture the decoders accept is 2^27 pixels (512 MB a frame): memory beyond
# a few such buffers and the sanitizers' share means a decoder went past its limits. A
# GIF may rightly ask for a screen that large in a few bytes, and composing it under the
# sanitizers takes about ten seconds on a slow machine, hence the generous timeout.
"$build/image_decode_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2560 -max_len=65536 -timeout=60 \
  -artifact_prefix="$build/image-" -print_final_stats=1 "$corpus"
