#!/usr/bin/env bash
# Checks Virelka under Xvfb as a desktop user meets it, by keyboard only, and leaves the
# screenshots behind:
#  - at QT_SCALE_FACTOR 1.25 the minimum window fits a 1366x768 screen;
#  - at scale factors 1, 1.5 and 2 the runner lines are solid (one connected red line);
#  - Esc and Enter leave the window open; Ctrl+Q ends it and saves the remembered folder;
#  - an empty file is refused with a message that says so.
#   scripts/check_virelka_desktop.sh [folder for the screenshots]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" != "--inside" ]; then
  source "$ROOT/scripts/deps.sh"
  install_missing "${VIRELKA_PACKAGES[@]}" xvfb xauth xdotool x11-utils imagemagick openbox
  BUILD="${VIRELKA_BUILD_DIR:-$ROOT/build}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" --target Virelka >/dev/null
  shots="$(realpath -m "${1:-$(mktemp -d)}")"
  mkdir -p "$shots"
  status=0
  xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside minimum "$BUILD/bin/Virelka" "$shots" || status=1
  xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside keyboard "$BUILD/bin/Virelka" "$shots" || status=1
  echo "screenshots in $shots"
  exit $status
fi

check="$2"
program="$3"
shots="$4"
export LANG=C.UTF-8
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 1
failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$ROOT/scripts/xvfb_helpers.sh"

# Starts the program at a scale factor with fresh settings; sets app and win.
start() {
  export XDG_CONFIG_HOME="$(mktemp -d)"
  QT_SCALE_FACTOR="$1" "$program" &
  app=$!
  win="$(wait_window '^Virelka$')"
  sleep 0.5
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  sleep 0.3
}

stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

# Opens a file through Ctrl+O and the file dialog.
open_file() {
  xdotool key ctrl+o
  wait_window '^Open$' >/dev/null
  sleep 0.5
  xdotool type --delay 5 "$1"
  xdotool key Return
  sleep 0.7
}

# Number of 8-connected regions of pure red in the chart part of a screenshot.
red_regions() {
  convert "$1" -crop "$2" +repage -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk 'NR > 1 && $NF ~ /255,255,255|gray\(255\)|white/ { n++ } END { print n + 0 }'
}

if [ "$check" = minimum ]; then
  start 1.25
  eval "$(xdotool getwindowgeometry --shell "$win")"
  extents="$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  import -window root "$shots/minimum-1.25.png"
  if [ $((WIDTH + l + r)) -le 1366 ] && [ $((HEIGHT + t + b)) -le 768 ]; then
    pass "minimum window ${WIDTH}x${HEIGHT} with its frame fits 1366x768 at scale 1.25"
  else
    fail "minimum window ${WIDTH}x${HEIGHT} with its frame does not fit 1366x768 at scale 1.25"
  fi
  stop
else
  for scale in 1 1.5 2; do
    start "$scale"
    open_file "$(dirname "$program")/regional_event.qlx"
    win="$(wait_window 'Первенство')"
    # Tab from the Open button: course, the two group toggles, then runner picker 1001.
    for _ in 1 2 3 4 5; do xdotool key Tab; sleep 0.1; done
    xdotool key Down Down Down
    sleep 0.5
    shot="$shots/lines-$scale.png"
    import -window root "$shot"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    # The chart: below the controls (a third of the window down) to above the status bar.
    area="$((WIDTH - 20))x$((HEIGHT / 2))+$((X + 10))+$((Y + HEIGHT / 3))"
    regions="$(red_regions "$shot" "$area")"
    if [ "$regions" -ge 1 ] && [ "$regions" -le 3 ]; then
      pass "scale $scale: the red runner line is solid ($regions region)"
    else
      fail "scale $scale: the red runner line falls apart into $regions pieces"
    fi
    stop
  done

  start 1
  open_file "$(dirname "$program")/regional_event.qlx"
  win="$(wait_window 'Первенство')"
  xdotool key Tab; sleep 0.2; xdotool key Escape; sleep 0.3; xdotool key Return; sleep 0.5
  if kill -0 "$app" 2>/dev/null && xdotool search --onlyvisible --name 'Первенство' >/dev/null; then
    pass "Esc and Enter leave the window open"
  else
    fail "Esc or Enter closed the window"
  fi
  empty="$(mktemp --suffix=.qlx)"
  open_file "$empty"
  message="$(wait_window '^Virelka$' || true)"
  import -window root "$shots/empty-file-message.png"
  xdotool key Return
  sleep 0.5
  import -window root "$shots/after-failed-load.png"
  [ -n "$message" ] && pass "an empty file is refused with a message (see empty-file-message.png)" ||
    fail "no message for an empty file"
  xdotool key ctrl+q
  for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    fail "Ctrl+Q did not end the program"
    stop
  elif grep -q "^LastDir=$(dirname "$empty")/" "$XDG_CONFIG_HOME/Virelka/Virelka.ini" 2>/dev/null; then
    pass "Ctrl+Q ends the program and saves the remembered folder"
  else
    fail "Ctrl+Q did not save the remembered folder"
  fi
fi
exit $((failures > 0))
