#!/usr/bin/env bash
# Makes docs/tavrino.png: Tavrino under a virtual X server with the regional sample open and
# its first group shown. Drives the real file dialog with xdotool, as a user would.
# Needs xvfb-run, xdotool and ImageMagick's import. Usage: scripts/screenshot_tavrino.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-${VIRELKA_BUILD_DIR:-$ROOT/build}}" && pwd)"
PROGRAM="$BUILD/bin/Tavrino"
OUT="$ROOT/docs/tavrino.png"
if [ "${TAVRINO_SHOT_INNER:-}" != 1 ]; then
  [ -x "$PROGRAM" ] || { echo "Tavrino is not built in $BUILD" >&2; exit 1; }
  mkdir -p "$ROOT/docs"
  TAVRINO_SHOT_INNER=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$BUILD"
fi

source "$ROOT/scripts/xvfb_helpers.sh"

cd "$(dirname "$PROGRAM")"
"$PROGRAM" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
main="$(wait_window '^Tavrino$')"
sleep 0.5
# The window sits at (191, 214); the Open button at (193, 5) in the 46-pixel panel.
xdotool mousemove 480 240 click 1
dialog="$(wait_window 'QLX|Open|Откр')"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "$PWD/regional_event.qlx"
xdotool key Return
# Loaded: the caption turns into the event title.
for _ in $(seq 1 100); do
  [ "$(xdotool getwindowname "$main")" != Tavrino ] && break
  sleep 0.1
done
sleep 0.5
# The first group of the list, just below the panel at the left edge.
xdotool mousemove 220 268 click 1
sleep 1
import -window root -crop 859x473+191+214 +repage "$OUT"
echo "wrote $OUT"
