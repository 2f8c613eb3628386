#!/usr/bin/env bash
# The time-loss views as a user sees them, under Xvfb: Tavrino's losses view of the
# regional sample's group М21 (docs/tavrino_losses.png) and Virelka's Behind mode with three
# runners of the same sample (docs/virelka_behind.png).
#   scripts/screenshot_analysis.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-${VIRELKA_BUILD_DIR:-$ROOT/build}}" && pwd)"
if [ "${ANALYSIS_SHOT_INNER:-}" != 1 ]; then
  for program in Tavrino Virelka; do
    [ -x "$BUILD/bin/$program" ] || { echo "$program is not built in $BUILD" >&2; exit 1; }
  done
  ANALYSIS_SHOT_INNER=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$BUILD"
fi
export XDG_CONFIG_HOME="$(mktemp -d)"
export LANG=C.UTF-8

source "$ROOT/scripts/xvfb_helpers.sh"

openbox >/dev/null 2>&1 &
wm=$!
sleep 1
cd "$BUILD/bin"

# Tavrino: open the sample, pick М21, switch to losses, select the fourth runner.
./Tavrino &
pid=$!
main="$(wait_window '^Tavrino$')"
sleep 0.5
xdotool mousemove --window "$main" 290 25 click 1
sleep 1
xdotool type --delay 10 "$PWD/regional_event.qlx"
xdotool key Return
sleep 1.5
xdotool mousemove --window "$main" 30 60 click 1
sleep 0.7
xdotool mousemove --window "$main" 800 25 click 1
sleep 0.5
xdotool mousemove --window "$main" 400 250 click 1
sleep 0.7
shoot "$main" "$ROOT/docs/tavrino_losses.png"
kill "$pid" 2>/dev/null || true

# Virelka: open the sample, pick two more runners, switch to Behind, then to Each leg.
./Virelka &
pid=$!
win="$(wait_window '^Virelka$')"
sleep 0.5
xdotool mousemove --window "$win" 40 18 click 1
wait_window '^Open$' >/dev/null
sleep 0.5
xdotool type --delay 5 "$PWD/regional_event.qlx"
xdotool key Return
win="$(wait_window 'Первенство')"
sleep 0.5
xdotool mousemove --window "$win" 275 70 click 1
sleep 0.5
xdotool key Down Down Down Return
sleep 0.3
xdotool mousemove --window "$win" 455 70 click 1
sleep 0.5
xdotool key Down Down Down Down Down Return
sleep 0.3
xdotool mousemove --window "$win" 555 15 click 1
sleep 0.3
xdotool mousemove --window "$win" 420 200
sleep 0.7
shoot "$win" "$ROOT/docs/virelka_behind.png"
xdotool mousemove --window "$win" 470 31 click 1
sleep 0.3
xdotool mousemove --window "$win" 300 250
sleep 0.7
shoot "$win" "$ROOT/docs/virelka_mistakes.png"
kill "$pid" 2>/dev/null || true
kill "$wm" 2>/dev/null || true
echo "wrote docs/tavrino_losses.png, docs/virelka_behind.png and docs/virelka_mistakes.png"
