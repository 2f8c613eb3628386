#!/usr/bin/python3
"""Writes Virelka's desktop icons, virelka_<size>.png, from the program's own icon images
(window/dialog_qt/icons): 16 and 32 as they are, 64 to 256 scaled from 32 by whole steps
without smoothing. Run once with Debian's python3 (Pillow)."""

from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
ICONS = HERE.parent.parent / "dialog_qt" / "icons"


def main():
    small = Image.open(ICONS / "virelka_16.xpm").convert("RGBA")
    large = Image.open(ICONS / "virelka_32.xpm").convert("RGBA")
    small.save(HERE / "virelka_16.png")
    large.save(HERE / "virelka_32.png")
    for size in (64, 128, 256):
        large.resize((size, size), Image.NEAREST).save(HERE / f"virelka_{size}.png")


if __name__ == "__main__":
    main()
