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

wait_window() {
  for _ in $(seq 1 100); do
    if id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window '$1' appeared" >&2
  return 1
}

cd "$BUILD/bin"

# Tavrino: open the sample, pick М21, switch to losses, select the fourth runner.
./Tavrino &
pid=$!
main="$(wait_window '^Tavrino$')"
sleep 0.5
xdotool mousemove 480 240 click 1
dialog="$(wait_window 'QLX|Open|Откр')"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "$PWD/regional_event.qlx"
xdotool key Return
for _ in $(seq 1 100); do
  [ "$(xdotool getwindowname "$main")" != Tavrino ] && break
  sleep 0.1
done
sleep 0.5
xdotool mousemove 220 268 click 1
sleep 0.5
xdotool mousemove 996 240 click 1
sleep 0.5
xdotool mousemove 500 360 click 1
sleep 0.5
import -window root -crop 859x473+191+214 +repage "$ROOT/docs/tavrino_losses.png"
kill "$pid" 2>/dev/null || true

# Virelka: open the sample, pick two more runners, switch to Behind.
./Virelka &
pid=$!
win="$(wait_window '^Virelka$')"
sleep 0.5
xdotool mousemove --window "$win" 40 18 click 1
dialog="$(wait_window '^Open$')"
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
xdotool key alt+b 2>/dev/null || true
echo "$win"
sleep 0.5
