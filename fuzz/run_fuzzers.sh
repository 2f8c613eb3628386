#!/usr/bin/env bash
# Runs every fuzz target of a VIRELKA_FUZZ build side by side for a bounded time, on the
# committed corpus, the hand-made seeds and the sample files. Fails when any target
# reports a crash, a hang or running out of memory; the input is kept for a regression.
#
#   fuzz/run_fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
# A unit is a hang only past this many seconds. A few kilobytes can legally ask Tavrino
# for millions of table entries (999 controls times a thousand short lines), bounded by its
# table limit; under the sanitizers such a unit takes 2 to 3 seconds of honest work.
UNIT_TIMEOUT=10
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$1"
SECONDS_EACH="$2"
TARGETS=(fuzz_virelka_reader fuzz_tavrino_reader fuzz_formats_reader)
FINDINGS="$BUILD/fuzz-findings"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for target in "${TARGETS[@]}"; do
  mkdir -p "$WORK/$target" "$FINDINGS/$target"
  # The first folder takes what the run learns; the committed corpus stays as it is.
  cp "$ROOT"/examples/*.qlx "$WORK/$target/"
  # The format readers start from our other sample files and their own seeds and words.
  dict="$ROOT/fuzz/qlx.dict"
  seeds="$ROOT/fuzz/seeds"
  if [ "$target" = fuzz_formats_reader ]; then
    cp "$ROOT"/examples/*.xml "$ROOT"/examples/*.csv "$WORK/$target/"
    dict="$ROOT/fuzz/formats.dict"
    seeds="$ROOT/fuzz/seeds_formats"
  fi
  mkdir -p "$ROOT/fuzz/corpus/$target"
  "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout="$UNIT_TIMEOUT" -rss_limit_mb=2048 \
    -dict="$dict" -print_final_stats=1 -artifact_prefix="$FINDINGS/$target/" \
    "$WORK/$target" "$ROOT/fuzz/corpus/$target" "$seeds" \
    >"$WORK/$target.log" 2>&1 &
  echo "$!" >"$WORK/$target.pid"
done

status=0
for target in "${TARGETS[@]}"; do
  if wait "$(cat "$WORK/$target.pid")"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/$target.log")"
    echo "$target: ${runs:-?} executions in ${SECONDS_EACH} s, no finding"
  else
    status=1
    echo "$target: FINDING (input kept in $FINDINGS/$target/)"
    tail -n 60 "$WORK/$target.log"
  fi
done
exit "$status"
