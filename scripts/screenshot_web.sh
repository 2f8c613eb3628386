#!/usr/bin/env bash
# Makes docs/web_page.png: the web page of the regional sample in headless chromium, group
# М21 with its runners 1, 3, 6 and 8 on the chart and the pointer on a line.
# Usage: scripts/screenshot_web.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-${VIRELKA_BUILD_DIR:-$ROOT/build}}" && pwd)"
OUT="$ROOT/docs/web_page.png"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
"$BUILD/bin/qlx" html "$ROOT/examples/regional_event.qlx" -o "$WORK/regional_event.html"
/usr/bin/python3 - "$ROOT" "$WORK/regional_event.html" "$OUT" <<'PY'
import pathlib, sys
sys.path.insert(0, sys.argv[1] + "/tests/web/script")
import browser
page, out = pathlib.Path(sys.argv[2]), sys.argv[3]
with browser.Browser() as b:
    b.open(page.as_uri() + "#class=%D0%9C21&runners=0,2,5,7&mode=behind&lang=en")
    b.call("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": 1180, "deviceScaleFactor": 1,
                                                  "mobile": False}, session=b.session)
    # The table is cut to a few rows and the chart scrolled into view, pointer on a line.
    b.evaluate("document.querySelector('.table-wrap').style.maxHeight = '330px'")
    box = b.evaluate("(() => { const p = document.querySelector('#chart polyline').points.getItem(6);"
                     " const s = document.querySelector('#chart svg').getBoundingClientRect();"
                     " return [s.left + p.x * s.width / 900, s.top + p.y * s.height / 420]; })()")
    b.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": box[0], "y": box[1]}, session=b.session)
    b.screenshot(out)
PY
echo "wrote $OUT"
