"""Draws the control's mouse cursors: 32 x 32 monochrome .cur files with their hot spots.

Usage: gen_cursors.py OUTDIR  (writes cur<id>.cur for every id of CursorIds.h)

Every cursor is white shapes with black outlines on a transparent ground, so it shows on
light and dark pages alike. The hot spot of each cursor lies on the pixel it points with.
"""
import math
import os
import sys

from artlib import Canvas, save_icon

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def new():
    return Canvas(32, 32, fill=None)


def inside(poly, x, y):
    """Even-odd test of the pixel centre against a polygon."""
    px, py = x + 0.5, y + 0.5
    result = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            xc = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < xc:
                result = not result
    return result


def polygon(c, poly, fill=WHITE, outline=BLACK):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            if inside(poly, x, y):
                c.set(x, y, fill)
    if outline:
        c.polyline([(int(round(x)), int(round(y))) for x, y in poly], outline, closed=True)


def translate(poly, dx, dy, scale=1.0):
    return [(dx + x * scale, dy + y * scale) for x, y in poly]


# The standard pointer with its tip at (0, 0).
ARROW = [(0, 0), (0, 15), (4, 11), (7, 18), (9, 17), (6, 10), (11, 10)]


def arrow(c, x, y, scale=1.0):
    polygon(c, translate(ARROW, x, y, scale))


def four_way(c, cx, cy, r=9):
    """A four-way arrow centred on (cx, cy)."""
    w = 1  # half the shaft width
    h = 3  # half the head width
    hl = 3  # head length
    poly = [
        (cx - w, cy - w), (cx - w, cy - r + hl), (cx - h, cy - r + hl), (cx, cy - r),
        (cx + h, cy - r + hl), (cx + w, cy - r + hl), (cx + w, cy - w),
        (cx + r - hl, cy - w), (cx + r - hl, cy - h), (cx + r, cy), (cx + r - hl, cy + h),
        (cx + r - hl, cy + w), (cx + w, cy + w), (cx + w, cy + r - hl), (cx + h, cy + r - hl),
        (cx, cy + r), (cx - h, cy + r - hl), (cx - w, cy + r - hl), (cx - w, cy + w),
        (cx - r + hl, cy + w), (cx - r + hl, cy + h), (cx - r, cy), (cx - r + hl, cy - h),
        (cx - r + hl, cy - w),
    ]
    polygon(c, poly)
    c.set(cx, cy, BLACK)


def rotation(c, cx, cy, r=7):
    """An open circle with an arrowhead, centred on (cx, cy)."""
    pts = []
    for i in range(0, 29):
        a = math.radians(-60 + i * 10)
        pts.append((int(round(cx + r * math.cos(a))), int(round(cy + r * math.sin(a)))))
    c.polyline(pts, BLACK, width=2)
    ex, ey = cx + r * math.cos(math.radians(-60)), cy + r * math.sin(math.radians(-60))
    polygon(c, [(ex - 4, ey - 2), (ex + 3, ey - 3), (ex + 1, ey + 4)], fill=BLACK)
    c.set(cx, cy, BLACK)


def small_arrow(c, x, y, direction):
    """A short filled arrow whose tip is (x, y); direction is the way it points."""
    shapes = {
        "right": [(0, 0), (-5, -5), (-5, -2), (-10, -2), (-10, 2), (-5, 2), (-5, 5)],
        "left": [(0, 0), (5, -5), (5, -2), (10, -2), (10, 2), (5, 2), (5, 5)],
        "down": [(0, 0), (-5, -5), (-2, -5), (-2, -10), (2, -10), (2, -5), (5, -5)],
        "up": [(0, 0), (-5, 5), (-2, 5), (-2, 10), (2, 10), (2, 5), (5, 5)],
    }
    polygon(c, translate(shapes[direction], x, y), fill=BLACK, outline=BLACK)


def double_arrow(c, cx, cy, horizontal):
    """A border-drag cursor: two bars with arrows pointing away from them."""
    if horizontal:
        poly = [(-7, 0), (-4, -3), (-4, -1), (4, -1), (4, -3), (7, 0), (4, 3), (4, 1),
                (-4, 1), (-4, 3)]
        polygon(c, translate(poly, cx, cy))
        c.line(cx - 1, cy - 6, cx - 1, cy + 6, BLACK)
        c.line(cx + 1, cy - 6, cx + 1, cy + 6, BLACK)
    else:
        poly = [(0, -7), (-3, -4), (-1, -4), (-1, 4), (-3, 4), (0, 7), (3, 4), (1, 4),
                (1, -4), (3, -4)]
        polygon(c, translate(poly, cx, cy))
        c.line(cx - 6, cy - 1, cx + 6, cy - 1, BLACK)
        c.line(cx - 6, cy + 1, cx + 6, cy + 1, BLACK)


# Small icons of the object classes, drawn in a 10 x 9 box whose top-left is (x, y).
def icon_box(c, x, y):
    c.rect(x, y, x + 10, y + 9, WHITE, fill=True)
    c.rect(x, y, x + 10, y + 9, BLACK)


def icon_picture(c, x, y):
    icon_box(c, x, y)
    c.polyline([(x + 1, y + 8), (x + 4, y + 4), (x + 6, y + 6), (x + 7, y + 5), (x + 9, y + 8)], BLACK)
    c.set(x + 7, y + 2, BLACK)


def icon_shape(c, x, y):
    polygon(c, [(x + 5, y), (x + 10, y + 9), (x, y + 9)])


def icon_textbox(c, x, y):
    icon_box(c, x, y)
    c.line(x + 2, y + 2, x + 8, y + 2, BLACK)
    c.line(x + 5, y + 2, x + 5, y + 7, BLACK)


def icon_table(c, x, y):
    icon_box(c, x, y)
    c.line(x + 5, y, x + 5, y + 9, BLACK)
    c.line(x, y + 3, x + 10, y + 3, BLACK)
    c.line(x, y + 6, x + 10, y + 6, BLACK)


def icon_chart(c, x, y):
    icon_box(c, x, y)
    for i, h in enumerate((3, 6, 4)):
        c.rect(x + 2 + i * 3, y + 8 - h, x + 3 + i * 3, y + 8, BLACK, fill=True)


def icon_audio(c, x, y):
    polygon(c, [(x, y + 3), (x + 3, y + 3), (x + 6, y), (x + 6, y + 9), (x + 3, y + 6), (x, y + 6)])
    c.line(x + 8, y + 2, x + 9, y + 4, BLACK)
    c.line(x + 9, y + 5, x + 8, y + 7, BLACK)


def icon_video(c, x, y):
    icon_box(c, x, y)
    for i in range(2, 10, 3):
        c.set(x + i, y + 1, BLACK)
        c.set(x + i, y + 8, BLACK)
    c.rect(x + 2, y + 3, x + 8, y + 6, BLACK)


def icon_stroke(c, x, y):
    c.polyline([(x, y + 8), (x + 3, y + 2), (x + 6, y + 7), (x + 10, y)], WHITE, width=3)
    c.polyline([(x, y + 8), (x + 3, y + 2), (x + 6, y + 7), (x + 10, y)], BLACK)


def shadowed(icon):
    def draw(c, x, y):
        c.rect(x + 2, y + 2, x + 12, y + 11, BLACK, fill=True)
        icon(c, x, y)
    return draw


def corner_button(c, x, y):
    """The corner-button cursor: a pointing arrow over a small button with a menu mark."""
    c.rect(x, y, x + 12, y + 10, WHITE, fill=True)
    c.rect(x, y, x + 12, y + 10, BLACK)
    c.line(x + 1, y + 9, x + 11, y + 9, BLACK)
    polygon(c, [(x + 3, y + 4), (x + 9, y + 4), (x + 6, y + 7)], fill=BLACK)


# Cursor kinds, each drawn around its hot spot.
def object_arrow(icon):
    def draw(c, hx, hy):
        arrow(c, hx, hy)
        icon(c, hx + 9, hy + 15)
    return draw


def object_move(icon):
    def draw(c, hx, hy):
        four_way(c, hx, hy)
        icon(c, hx + 8, hy + 11)
    return draw


def object_rotate(icon):
    def draw(c, hx, hy):
        rotation(c, hx, hy)
        icon(c, hx + 8, hy + 11)
    return draw


def object_corner(c, hx, hy):
    corner_button(c, hx - 6, hy - 5)


def plain_arrow(c, hx, hy):
    arrow(c, hx, hy)


def copy_arrow(c, hx, hy):
    arrow(c, hx, hy)
    c.rect(hx + 9, hy + 14, hx + 18, hy + 22, WHITE, fill=True)
    c.rect(hx + 9, hy + 14, hx + 18, hy + 22, BLACK)
    c.line(hx + 13, hy + 16, hx + 13, hy + 20, BLACK)
    c.line(hx + 11, hy + 18, hx + 15, hy + 18, BLACK)


def pencil(c, hx, hy):
    # Tip at the hot spot, body going up and right.
    poly = [(0, 0), (1, -6), (15, -20), (20, -15), (6, -1)]
    polygon(c, translate(poly, hx, hy))
    c.line(hx + 1, hy - 6, hx + 6, hy - 1, BLACK)
    c.line(hx + 13, hy - 18, hx + 18, hy - 13, BLACK)
    c.set(hx, hy, BLACK)


def eraser_block(c, x, y, w, h):
    polygon(c, [(x, y + h), (x + 5, y + h - 5), (x + 5 + w, y + h - 5 - h + 5),
                (x + w, y + h - h + 5 + 0)], fill=WHITE)
    c.rect(x, y + 4, x + w, y + h, WHITE, fill=True)
    c.rect(x, y + 4, x + w, y + h, BLACK)
    c.polyline([(x, y + 4), (x + 4, y), (x + w + 4, y), (x + w, y + 4)], BLACK)
    c.line(x + w + 4, y, x + w + 4, y + h - 4, BLACK)
    c.line(x + w + 4, y + h - 4, x + w, y + h, BLACK)


def eraser_rect(c, hx, hy):
    for x in range(hx - 12, hx + 13, 2):
        c.set(x, hy - 12, BLACK)
        c.set(x, hy + 12, BLACK)
    for y in range(hy - 12, hy + 13, 2):
        c.set(hx - 12, y, BLACK)
        c.set(hx + 12, y, BLACK)
    eraser_block(c, hx - 5, hy - 6, 9, 9)
    c.set(hx, hy, BLACK)


def eraser_small(c, hx, hy):
    eraser_block(c, hx - 4, hy - 10, 10, 10)
    c.set(hx, hy, BLACK)


def eraser_large(c, hx, hy):
    c.ellipse(hx, hy, 14, 14, WHITE, fill=True)
    c.ellipse(hx, hy, 14, 14, BLACK)
    c.set(hx, hy, BLACK)


def eraser_stroke(c, hx, hy):
    c.polyline([(hx - 7, hy + 3), (hx - 2, hy - 3), (hx + 3, hy + 3), (hx + 8, hy - 3)], BLACK, width=2)
    eraser_block(c, hx + 1, hy - 13, 10, 8)
    c.set(hx, hy, BLACK)


def hand(c, hx, hy):
    # An open hand whose middle fingertip is the hot spot.
    for i, (fx, top) in enumerate(((-3, 3), (0, 0), (3, 1), (6, 4))):
        c.rect(hx + fx, hy + top, hx + fx + 2, hy + 12, WHITE, fill=True)
        c.rect(hx + fx, hy + top, hx + fx + 2, hy + 12, BLACK)
    c.rect(hx - 3, hy + 10, hx + 8, hy + 19, WHITE, fill=True)
    polygon(c, [(hx - 3, hy + 10), (hx - 8, hy + 7), (hx - 9, hy + 9), (hx - 3, hy + 16)])
    c.polyline([(hx - 3, hy + 19), (hx + 8, hy + 19), (hx + 8, hy + 10)], BLACK)
    c.line(hx - 3, hy + 16, hx - 3, hy + 19, BLACK)
    c.set(hx + 1, hy, BLACK)
    c.set(hx, hy, BLACK)


def zoom(c, hx, hy):
    c.ellipse(hx, hy, 8, 8, WHITE, fill=True)
    c.ellipse(hx, hy, 8, 8, BLACK)
    c.line(hx - 11, hy, hx + 11, hy, BLACK)
    c.line(hx, hy - 11, hx, hy + 11, BLACK)


def row_select(c, hx, hy):
    polygon(c, [(hx, hy), (hx, hy + 10), (hx + 6, hy + 5)], fill=BLACK, outline=BLACK)


def column_select(c, hx, hy):
    polygon(c, [(hx, hy), (hx + 10, hy), (hx + 5, hy + 6)], fill=BLACK, outline=BLACK)


def table(direction):
    def draw(c, hx, hy):
        small_arrow(c, hx, hy, direction)
    return draw


CURSORS = {
    136: (row_select, (0, 0)),
    137: (column_select, (0, 0)),
    300: (object_arrow(icon_audio), (10, 3)),
    301: (object_move(icon_audio), (10, 9)),
    302: (object_arrow(icon_chart), (10, 3)),
    303: (object_move(icon_chart), (10, 9)),
    304: (plain_arrow, (10, 3)),
    305: (object_move(icon_shape), (10, 9)),
    306: (object_rotate(icon_shape), (10, 11)),
    307: (object_move(shadowed(icon_shape)), (10, 9)),
    308: (object_arrow(icon_picture), (10, 3)),
    309: (object_move(icon_picture), (10, 9)),
    310: (object_rotate(icon_picture), (10, 11)),
    311: (object_arrow(icon_stroke), (10, 3)),
    312: (object_move(icon_stroke), (10, 9)),
    313: (table("up"), (7, 7)),
    314: (lambda c, x, y: double_arrow(c, x, y, True), (7, 8)),
    315: (table("right"), (7, 7)),
    316: (object_move(icon_table), (10, 9)),
    317: (table("left"), (7, 7)),
    318: (lambda c, x, y: double_arrow(c, x, y, False), (8, 7)),
    319: (table("down"), (7, 7)),
    320: (object_arrow(icon_textbox), (10, 3)),
    321: (object_move(icon_textbox), (10, 9)),
    322: (object_rotate(icon_textbox), (10, 11)),
    323: (object_move(shadowed(icon_textbox)), (10, 9)),
    324: (object_arrow(icon_video), (10, 3)),
    325: (object_move(icon_video), (10, 9)),
    326: (eraser_rect, (15, 18)),
    327: (eraser_small, (12, 20)),
    328: (eraser_large, (16, 16)),
    329: (eraser_stroke, (8, 14)),
    330: (pencil, (2, 21)),
    331: (copy_arrow, (4, 1)),
    332: (object_corner, (15, 16)),
    333: (object_corner, (15, 16)),
    334: (object_corner, (15, 16)),
    335: (object_corner, (12, 12)),
    336: (object_corner, (12, 12)),
    337: (object_corner, (13, 14)),
    338: (object_corner, (13, 14)),
    339: (object_corner, (13, 14)),
    10025: (hand, (4, 1)),
    10026: (zoom, (15, 16)),
}


def render(draw, hotspot):
    c = new()
    draw(c, *hotspot)
    # Monochrome: only black, white and transparent. The first pixel written to the
    # palette must be black (transparent counts as black) so that index 0 is black.
    for row in c.px:
        for p in row:
            if p not in (None, BLACK, WHITE):
                raise ValueError("cursor colour %r" % (p,))
    if c.px[0][0] not in (None, BLACK):
        raise ValueError("top-left pixel must be black or transparent")
    return c


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    for rid, (draw, hotspot) in CURSORS.items():
        save_icon([render(draw, hotspot)], os.path.join(outdir, "cur%d.cur" % rid), bpp=1,
                  cursor_hotspot=hotspot)


if __name__ == "__main__":
    main(sys.argv[1])
