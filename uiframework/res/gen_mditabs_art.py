"""Draws the cursors of a tab dragged between MDI tab groups.

Usage: gen_mditabs_art.py OUTDIR

Writes:
  kvop_cursor_mditab_drop.cur    over a place that takes the tab: the arrow carrying a tab
  kvop_cursor_mditab_nodrop.cur  outside the client area: the arrow with a barred circle
"""
import os
import sys

from artlib import Canvas, pointer_arrow, save_icon

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def drop_cursor():
    """The arrow over a tab: a small page with a tab on its top edge."""
    c = Canvas(32, 32, None)
    pointer_arrow(c)
    c.rect(10, 21, 28, 29, WHITE, fill=True)
    c.rect(10, 21, 28, 29, BLACK)
    c.rect(12, 18, 19, 21, WHITE, fill=True)
    c.polyline([(12, 21), (12, 18), (19, 18), (19, 21)], BLACK)
    return c, (0, 0)


def nodrop_cursor():
    """The arrow with a barred circle beside it."""
    c = Canvas(32, 32, None)
    pointer_arrow(c)
    c.ellipse(21, 22, 7, 7, BLACK, fill=True)
    c.ellipse(21, 22, 5, 5, WHITE, fill=True)
    c.line(17, 18, 25, 26, BLACK, 2)
    return c, (0, 0)


def main(out):
    os.makedirs(out, exist_ok=True)
    c, hot = drop_cursor()
    save_icon([c], os.path.join(out, "kvop_cursor_mditab_drop.cur"), 4, cursor_hotspot=hot)
    c, hot = nodrop_cursor()
    save_icon([c], os.path.join(out, "kvop_cursor_mditab_nodrop.cur"), 4, cursor_hotspot=hot)


if __name__ == "__main__":
    main(sys.argv[1])
