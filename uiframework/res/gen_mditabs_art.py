"""Draws the cursors of a tab dragged between MDI tab groups.

Usage: gen_mditabs_art.py OUTDIR

Writes:
  kvop_cursor_mditab_drop.cur    over a place that takes the tab: the arrow carrying a tab
  kvop_cursor_mditab_nodrop.cur  outside the client area: the arrow with a barred circle
"""
import os
import sys

from artlib import Canvas, save_icon

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def arrow(c):
    """The pointer: a white arrow with a black outline, tip at (0, 0)."""
    outline = [(0, 0), (0, 15), (4, 11), (7, 17), (9, 16), (6, 10), (11, 10)]

    def inside(px, py):
        hit = False
        for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    for y in range(18):
        for x in range(12):
            if inside(x + 0.5, y + 0.5):
                c.set(x, y, WHITE)
    c.polyline(outline, BLACK, closed=True)


def drop_cursor():
    """The arrow over a tab: a small page with a tab on its top edge."""
    c = Canvas(32, 32, None)
    arrow(c)
    c.rect(10, 21, 28, 29, WHITE, fill=True)
    c.rect(10, 21, 28, 29, BLACK)
    c.rect(12, 18, 19, 21, WHITE, fill=True)
    c.polyline([(12, 21), (12, 18), (19, 18), (19, 21)], BLACK)
    return c, (0, 0)


def nodrop_cursor():
    """The arrow with a barred circle beside it."""
    c = Canvas(32, 32, None)
    arrow(c)
    c.ellipse(21, 22, 7, 7, WHITE, fill=True)
    c.ellipse(21, 22, 7, 7, BLACK)
    c.ellipse(21, 22, 6, 6, BLACK)
    c.line(16, 17, 26, 27, BLACK, 2)
    return c, (0, 0)


def main(out):
    os.makedirs(out, exist_ok=True)
    c, hot = drop_cursor()
    save_icon([c], os.path.join(out, "kvop_cursor_mditab_drop.cur"), 4, cursor_hotspot=hot)
    c, hot = nodrop_cursor()
    save_icon([c], os.path.join(out, "kvop_cursor_mditab_nodrop.cur"), 4, cursor_hotspot=hot)


if __name__ == "__main__":
    main(sys.argv[1])
