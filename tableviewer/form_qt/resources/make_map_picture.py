#!/usr/bin/python3
"""Draws Tavrino's decorative picture: a made-up orienteering map, 1603 x 725 pixels.

Run once with Debian's python3 (Pillow); the result, map.png, is compiled into Tavrino.
The same seed always draws the same picture.
"""
import math
import random
import sys

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 1603, 725
PAPER = (255, 252, 242)
FOREST = (206, 236, 190)
THICKET = (150, 206, 130)
OPEN = (255, 214, 120)
WATER = (150, 210, 240)
CONTOUR = (196, 120, 56)
BLACK = (40, 40, 40)
PURPLE = (190, 40, 150)


def blob(rng, cx, cy, radius, points=28):
    out = []
    phases = [rng.uniform(0, math.tau) for _ in range(3)]
    for i in range(points):
        a = math.tau * i / points
        r = radius * (1 + 0.22 * math.sin(2 * a + phases[0]) + 0.12 * math.sin(3 * a + phases[1])
                      + 0.08 * math.sin(5 * a + phases[2]))
        out.append((cx + r * math.cos(a) * 1.5, cy + r * math.sin(a)))
    return out


def main(path):
    rng = random.Random(1603725)
    image = Image.new("RGB", (WIDTH, HEIGHT), PAPER)
    draw = ImageDraw.Draw(image)
    for _ in range(18):
        draw.polygon(blob(rng, rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(60, 160)), fill=FOREST)
    for _ in range(9):
        draw.polygon(blob(rng, rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(25, 70)), fill=THICKET)
    for _ in range(5):
        draw.polygon(blob(rng, rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(30, 80)), fill=OPEN)
    for _ in range(3):
        lake = blob(rng, rng.uniform(100, WIDTH - 100), rng.uniform(80, HEIGHT - 80), rng.uniform(30, 55))
        draw.polygon(lake, fill=WATER, outline=(60, 120, 190))
    # Hills: rings of contours around a few tops.
    for _ in range(7):
        cx, cy = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        seed = rng.random()
        for ring in range(1, 7):
            shape = blob(random.Random(seed), cx, cy, 22 * ring, points=60)
            draw.line(shape + shape[:1], fill=CONTOUR, width=3 if ring % 5 == 0 else 2)
    # A path and a road.
    path_points = [(0, rng.uniform(100, 600))]
    while path_points[-1][0] < WIDTH:
        x, y = path_points[-1]
        path_points.append((x + 40, min(HEIGHT, max(0, y + rng.uniform(-25, 25)))))
    for a, b in zip(path_points[::2], path_points[1::2]):
        draw.line([a, b], fill=BLACK, width=3)
    road = [(rng.uniform(300, 500), 0), (rng.uniform(600, 900), HEIGHT / 2), (rng.uniform(1000, 1300), HEIGHT)]
    draw.line(road, fill=BLACK, width=6)
    draw.line(road, fill=(255, 200, 80), width=3)
    # The course: start triangle, controls, finish double circle.
    controls = [(180, 560), (420, 230), (700, 470), (930, 180), (1180, 420), (1420, 250)]
    draw.line(controls, fill=PURPLE, width=4)
    sx, sy = controls[0]
    draw.polygon([(sx, sy - 30), (sx - 26, sy + 16), (sx + 26, sy + 16)], outline=PURPLE, width=4)
    for number, (x, y) in enumerate(controls[1:-1], start=1):
        draw.ellipse([x - 24, y - 24, x + 24, y + 24], fill=PAPER, outline=PURPLE, width=4)
        draw.text((x + 30, y - 34), str(number), fill=PURPLE)
    fx, fy = controls[-1]
    for r in (18, 28):
        draw.ellipse([fx - r, fy - r, fx + r, fy + r], outline=PURPLE, width=4)
    image.save(path, optimize=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "map.png")
