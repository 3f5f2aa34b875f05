"""Draws the planner control's small pictures on the magenta mask colour.

Usage: gen_planner_icons.py OUTDIR  (writes planner_more_icons.bmp, planner_images.bmp)

planner_more_icons.bmp: two 9 x 9 arrows, up then down, that mark appointments hidden above
and below a view's visible part. planner_images.bmp: two 16 x 16 pictures drawn beside the
text of an occurrence of a recurring series: a circular arrow (a plain occurrence) and the
same arrow struck through (an occurrence changed on its own, an exception).
"""
import math
import os
import sys

from artlib import Canvas, save_bmp

MASK = (255, 0, 255)
ARROW = (0, 0, 0)
LOOP = (0, 96, 160)
STRIKE = (192, 0, 0)


def arrows():
    size = 9
    canvas = Canvas(2 * size, size, fill=MASK)
    for row in range(5):
        # Up arrow: widening downwards; down arrow: the mirror image.
        for x in range(4 - row, 5 + row):
            canvas.set(x, 2 + row, ARROW)
            canvas.set(size + x, 6 - row, ARROW)
    return canvas


def images():
    size = 16
    canvas = Canvas(2 * size, size, fill=MASK)
    for index in range(2):
        x0 = index * size
        for step in range(0, 300, 5):
            a = math.radians(step)
            canvas.set(x0 + 8 + round(5 * math.cos(a)), 8 - round(5 * math.sin(a)), LOOP)
        for dx, dy in ((0, 0), (-1, -1), (1, -1), (-2, -2), (2, -2)):
            canvas.set(x0 + 8 + round(5 * math.cos(math.radians(300))) + dx, 12 + dy, LOOP)
        if index == 1:
            canvas.line(x0 + 2, 13, x0 + 13, 2, STRIKE)
    return canvas


def main(out):
    save_bmp(arrows(), os.path.join(out, "planner_more_icons.bmp"))
    save_bmp(images(), os.path.join(out, "planner_images.bmp"))


if __name__ == "__main__":
    main(sys.argv[1])
