#!/usr/bin/python3
"""Draws Tavrino's program icon: a small split table with its grey header row and name
column, best times in red, places two and three in green and a slow leg on a red cell.

Run once with Debian's python3 (Pillow); it writes tavrino_<size>.png for the sizes the
desktop's icon theme asks for (16 to 256 pixels, drawn at 32 and scaled by whole steps
without smoothing, so every size keeps the sharp cells).
"""

from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
BORDER = (32, 32, 32, 255)
GREY = (192, 192, 192, 255)
CREAM = (255, 251, 240, 255)
RED = (255, 0, 0, 255)
GREEN = (0, 128, 0, 255)
SLOW = (255, 64, 64, 255)
BLACK = (0, 0, 0, 255)
BLUE = (0, 0, 255, 255)

COLUMNS = [1, 10, 17, 24, 30]
ROWS = [2, 7, 12, 17, 22, 29]
# Text colour of each time cell, by (column, row) of the table body.
TEXTS = {(1, 1): RED, (2, 1): BLACK, (3, 1): GREEN, (1, 2): BLACK, (2, 2): GREEN, (3, 2): RED,
         (1, 3): GREEN, (2, 3): BLACK, (1, 4): BLACK, (2, 4): RED, (3, 4): BLACK}


def draw32():
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    px = image.load()
    for y in range(ROWS[0], ROWS[-1] + 1):
        for x in range(COLUMNS[0], COLUMNS[-1] + 1):
            px[x, y] = GREY if y < ROWS[1] or x < COLUMNS[1] else CREAM
    for y in range(ROWS[3] + 1, ROWS[4]):  # the slow leg
        for x in range(COLUMNS[3] + 1, COLUMNS[4]):
            px[x, y] = SLOW
    for row in range(1, 5):
        middle = (ROWS[row] + ROWS[row + 1]) // 2
        for y in (middle - 1, middle):
            for x in range(3, 9):
                px[x, y] = BLUE  # the runner's name
            for column in range(1, 4):
                colour = TEXTS.get((column, row))
                if colour is None:
                    continue
                for x in range(COLUMNS[column] + 2, COLUMNS[column + 1] - 1):
                    px[x, y] = colour
    for y in range(ROWS[0], ROWS[-1] + 1):
        for x in COLUMNS:
            px[x, y] = BORDER
    for x in range(COLUMNS[0], COLUMNS[-1] + 1):
        for y in ROWS:
            px[x, y] = BORDER
    return image


def main():
    icon = draw32()
    icon.resize((16, 16), Image.BOX).save(HERE / "tavrino_16.png")
    icon.save(HERE / "tavrino_32.png")
    for size in (64, 128, 256):
        icon.resize((size, size), Image.NEAREST).save(HERE / f"tavrino_{size}.png")


if __name__ == "__main__":
    main()
