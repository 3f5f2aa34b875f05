"""Draws the pictures of the framework's print preview toolbar.

Usage: gen_preview_art.py OUTDIR

Writes:
  kvop_preview_tools.bmp      eight 16 x 15 cells on light grey, in the toolbar's order:
                              print, one page, two pages, next page, previous page, zoom in,
                              zoom out, close
  kvop_preview_tools_hot.bmp  the same cells in colour, for the buttons under the mouse
"""
import os
import sys

from artlib import Canvas, save_bmp

GROUND = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
TOOLS = ["print", "one", "two", "next", "prev", "zoomin", "zoomout", "close"]
ACCENT = {"print": (0, 90, 200), "one": (0, 0, 128), "two": (0, 0, 128), "next": (0, 128, 0),
          "prev": (0, 128, 0), "zoomin": (160, 0, 0), "zoomout": (160, 0, 0), "close": (200, 0, 0)}


def page(c, x0, y0, w, h):
    c.rect(x0, y0, x0 + w, y0 + h, WHITE, fill=True)
    c.rect(x0, y0, x0 + w, y0 + h, DARK)
    for y in range(y0 + 2, y0 + h - 1, 2):
        c.line(x0 + 2, y, x0 + w - 2, y, (128, 128, 128))


def draw_tool(c, x0, tool, ink):
    if tool == "print":
        c.rect(x0 + 4, 1, x0 + 11, 5, WHITE, fill=True)
        c.rect(x0 + 4, 1, x0 + 11, 5, DARK)
        c.rect(x0 + 1, 6, x0 + 14, 11, ink, fill=True)
        c.rect(x0 + 1, 6, x0 + 14, 11, DARK)
        c.rect(x0 + 4, 10, x0 + 11, 13, WHITE, fill=True)
        c.set(x0 + 12, 8, (0, 255, 0))
    elif tool == "one":
        page(c, x0 + 4, 1, 8, 12)
        c.line(x0 + 6, 4, x0 + 10, 4, ink)
    elif tool == "two":
        page(c, x0 + 1, 1, 6, 12)
        page(c, x0 + 8, 1, 6, 12)
        c.line(x0 + 3, 4, x0 + 5, 4, ink)
        c.line(x0 + 10, 4, x0 + 12, 4, ink)
    elif tool in ("next", "prev"):
        for i in range(6):
            x = x0 + (5 + i if tool == "next" else 10 - i)
            c.line(x, 2 + i, x, 12 - i, ink)
    elif tool in ("zoomin", "zoomout"):
        c.ellipse(x0 + 6, 6, 5, 5, ink)
        c.line(x0 + 10, 10, x0 + 14, 14, DARK, 2)
        c.line(x0 + 4, 6, x0 + 8, 6, ink)
        if tool == "zoomin":
            c.line(x0 + 6, 4, x0 + 6, 8, ink)
    else:
        c.line(x0 + 3, 3, x0 + 12, 12, ink, 2)
        c.line(x0 + 12, 3, x0 + 3, 12, ink, 2)


def strip(colored):
    c = Canvas(16 * len(TOOLS), 15, GROUND)
    for i, tool in enumerate(TOOLS):
        draw_tool(c, 16 * i, tool, ACCENT[tool] if colored else BLACK)
    return c


def main(out):
    os.makedirs(out, exist_ok=True)
    save_bmp(strip(False), os.path.join(out, "kvop_preview_tools.bmp"), 4)
    save_bmp(strip(True), os.path.join(out, "kvop_preview_tools_hot.bmp"), 24)


if __name__ == "__main__":
    main(sys.argv[1])
