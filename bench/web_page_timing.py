"""The page's own performance marks in headless chromium: when the first class was drawn
after the page began to load, and how long each class switch took.

usage: web_page_timing.py PAGE.html [SWITCHES]"""

import os
import pathlib
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "script"))
import browser  # noqa: E402


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    switches = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with browser.Browser() as b:
        first = []
        for _ in range(3):
            b.open(page.as_uri())
            first.append(b.evaluate("performance.getEntriesByName('first-class-drawn')[0].startTime"))
        classes = b.evaluate("document.querySelectorAll('#class-list li[data-class]').length")
        for i in range(1, min(classes, switches + 1)):
            b.evaluate(f"document.querySelector('#class-list li[data-class=\"{i}\"]').click()")
        times = b.evaluate("performance.getEntriesByName('class-switch').map(e => e.duration)")
    print(f"{page.name}: {page.stat().st_size} bytes, {classes} classes")
    print(f"first class drawn: median {statistics.median(first):.0f} ms of {len(first)} loads "
          f"({', '.join(f'{v:.0f}' for v in first)})")
    if times:
        print(f"class switch: median {statistics.median(times):.1f} ms, slowest {max(times):.1f} ms of {len(times)}")


if __name__ == "__main__":
    main()
