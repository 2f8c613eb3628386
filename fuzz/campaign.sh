#!/usr/bin/env bash
# A long fuzzing campaign of one target on several cores, as recorded in the README:
# WORKERS persistent libFuzzer processes share a scratch corpus started from the committed
# corpus, the hand-made seeds and the small sample; each runs SECONDS. Afterwards it prints
# the executions of all workers together, keeps any finding in SCRATCH/artifacts and, with
# --merge, minimises what the campaign learnt into fuzz/corpus/TARGET (edges only, a set
# cover, so the committed corpus stays a few dozen files).
#
#   fuzz/campaign.sh BUILD_DIR TARGET WORKERS SECONDS SCRATCH [--merge]
set -euo pipefail
# A unit is a hang only past this many seconds. A few kilobytes can legally ask Tavrino
# for millions of table entries (999 controls times a thousand short lines), bounded by its
# table limit; under the sanitizers such a unit takes 2 to 3 seconds of honest work.
UNIT_TIMEOUT=10
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"; TARGET="$2"; WORKERS="$3"; SECONDS_EACH="$4"; SCRATCH="$5"; MERGE="${6:-}"
FUZZER="$BUILD/fuzz/$TARGET"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"

mkdir -p "$SCRATCH/corpus" "$SCRATCH/artifacts" "$SCRATCH/logs"
# Big inputs slow every execution down; the campaign starts small and grows its own.
find "$ROOT/fuzz/corpus/$TARGET" -type f -size -8k -exec cp {} "$SCRATCH/corpus/" \;
cp "$ROOT"/fuzz/seeds/*.qlx "$ROOT/examples/example_event.qlx" "$SCRATCH/corpus/"

(cd "$SCRATCH/logs" && "$FUZZER" -jobs="$WORKERS" -workers="$WORKERS" -max_total_time="$SECONDS_EACH" \
  -max_len=65536 -timeout="$UNIT_TIMEOUT" -rss_limit_mb=2048 -dict="$ROOT/fuzz/qlx.dict" -print_final_stats=1 \
  -artifact_prefix="$SCRATCH/artifacts/" "$SCRATCH/corpus" >/dev/null 2>&1) || true

total=0
for log in "$SCRATCH"/logs/fuzz-*.log; do
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  total=$((total + ${runs:-0}))
done
echo "$TARGET: $total executions by $WORKERS workers of $SECONDS_EACH s"
if [ -n "$(ls -A "$SCRATCH/artifacts")" ]; then
  echo "$TARGET: FINDINGS in $SCRATCH/artifacts"
  exit 1
fi
if [ "$MERGE" = "--merge" ]; then
  rm -rf "$SCRATCH/merged" && mkdir -p "$SCRATCH/merged"
  "$FUZZER" -set_cover_merge=1 -use_counters=0 -max_len=65536 -timeout=5 -rss_limit_mb=2048 \
    "$SCRATCH/merged" "$ROOT/fuzz/corpus/$TARGET" "$SCRATCH/corpus" "$ROOT/fuzz/seeds" >/dev/null 2>&1
  rm -rf "$ROOT/fuzz/corpus/$TARGET" && mv "$SCRATCH/merged" "$ROOT/fuzz/corpus/$TARGET"
  echo "$TARGET: $(ls "$ROOT/fuzz/corpus/$TARGET" | wc -l) files in fuzz/corpus/$TARGET"
fi
