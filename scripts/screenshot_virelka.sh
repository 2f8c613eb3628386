#!/usr/bin/env bash
# Starts Virelka under Xvfb as a new user would, opens the regional sample through the
# real file dialog, picks three runners and writes docs/virelka.png.
#   scripts/screenshot_virelka.sh [output.png] [folder for the other shots]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" != "--inside" ]; then
  source "$ROOT/scripts/deps.sh"
  install_missing "${VIRELKA_PACKAGES[@]}" xvfb xauth xdotool x11-utils imagemagick openbox
  BUILD="${VIRELKA_BUILD_DIR:-$ROOT/build}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" --target Virelka >/dev/null
  out="$(realpath -m "${1:-$ROOT/docs/virelka.png}")"
  shots="$(realpath -m "${2:-$(mktemp -d)}")"
  mkdir -p "$(dirname "$out")" "$shots"
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside "$BUILD/bin/Virelka" "$out" "$shots"
fi

program="$2"
out="$3"
shots="$4"
# A new user: no settings yet, English texts.
export XDG_CONFIG_HOME="$(mktemp -d)"
export LANG=C.UTF-8
openbox >/dev/null 2>&1 &
wm=$!

source "$ROOT/scripts/xvfb_helpers.sh"

sleep 1  # let the window manager take over the screen
"$program" &
app=$!
win="$(wait_window '^Virelka$')"
sleep 0.5
shoot "$win" "$shots/1-start.png"

# Open: the file dialog starts in the program's folder, beside the samples.
xdotool mousemove --window "$win" 40 18 click 1
dialog="$(wait_window '^Open$')"
sleep 0.5
shoot "$dialog" "$shots/2-open-dialog.png"
xdotool type --delay 5 "$(dirname "$program")/regional_event.qlx"
xdotool key Return
win="$(wait_window 'Первенство')"
sleep 0.5
shoot "$win" "$shots/3-loaded.png"

# Two more runners: the third and the fifth name of the middle and the right picker.
xdotool mousemove --window "$win" 275 70 click 1
sleep 0.5
xdotool key Down Down Down Return
sleep 0.3
xdotool mousemove --window "$win" 455 70 click 1
sleep 0.5
xdotool key Down Down Down Down Down Return
sleep 0.3
xdotool mousemove --window "$win" 300 300
sleep 0.5
shoot "$win" "$shots/4-three-runners.png"
cp "$shots/4-three-runners.png" "$out"

# Each leg: bars; the time pane follows the mouse.
xdotool mousemove --window "$win" 470 28 click 1
sleep 0.3
xdotool mousemove --window "$win" 300 200
sleep 0.5
shoot "$win" "$shots/5-each-leg.png"
xdotool mousemove --window "$win" 300 400
sleep 0.5
shoot "$win" "$shots/6-each-leg-lower.png"

# The close box writes the remembered folder.
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key alt+F4
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
echo "settings after closing:"
cat "$XDG_CONFIG_HOME/Virelka/Virelka.ini" 2>/dev/null || echo "(none)"
kill "$wm" 2>/dev/null || true
echo "wrote $out; other shots in $shots"
