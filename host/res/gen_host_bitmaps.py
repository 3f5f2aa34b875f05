"""Draws the full-screen program's own bitmaps: the tool panel's backgrounds and buttons,
the page bars, the width slider and the colour picker's background.

Usage: gen_host_bitmaps.py OUTDIR
Writes hb_<id>.bmp for every bitmap id and host_bitmaps.rc, which names them as BITMAP
resources. Button pictures come in three looks: normal, hot (lighter) and disabled
(grey); each carries a small glyph that tells the buttons apart.
"""
import math
import os
import sys

from artlib import Canvas, save_bmp

DARK = (187, 208, 238)
LIGHT = (234, 239, 245)
INK = (30, 50, 110)
RED = (200, 30, 30)
GREEN = (30, 140, 60)
WHITE = (255, 255, 255)


def gradient(w, h, top=LIGHT, bottom=DARK):
    c = Canvas(w, h)
    c.fill_func(lambda x, y: tuple(int(top[i] + (bottom[i] - top[i]) * y / max(1, h - 1)) for i in range(3)))
    return c


# --- glyphs: each draws into a w x h canvas in one colour -------------------------------

def g_pen(c, col):
    w, h = c.width, c.height
    c.line(w // 4, h * 3 // 4, w * 3 // 4, h // 4, col, 2)
    c.set(w // 4 - 1, h * 3 // 4 + 1, col)


def g_dots(c, col):
    w, h = c.width, c.height
    for i in range(4):
        x = w // 5 + i * w // 6
        c.rect(x, h // 2 - 1, x + 1, h // 2, col, fill=True)


def g_line(c, col):
    c.line(c.width // 5, c.height // 2, c.width * 4 // 5, c.height // 2, col, 2)


def g_arrow_left(c, col):
    w, h = c.width, c.height
    c.line(w // 4, h // 2, w * 3 // 4, h // 2, col, 2)
    c.line(w // 4, h // 2, w // 2, h // 4, col, 2)
    c.line(w // 4, h // 2, w // 2, h * 3 // 4, col, 2)


def g_arrow_right(c, col):
    w, h = c.width, c.height
    c.line(w // 4, h // 2, w * 3 // 4, h // 2, col, 2)
    c.line(w * 3 // 4, h // 2, w // 2, h // 4, col, 2)
    c.line(w * 3 // 4, h // 2, w // 2, h * 3 // 4, col, 2)


def g_plus(c, col):
    w, h = c.width, c.height
    c.ellipse(w // 2 - 1, h // 2 - 1, w // 4, h // 4, col)
    c.line(w // 2 - 4, h // 2 - 1, w // 2 + 2, h // 2 - 1, col)
    c.line(w // 2 - 1, h // 2 - 4, w // 2 - 1, h // 2 + 2, col)


def g_minus(c, col):
    w, h = c.width, c.height
    c.ellipse(w // 2 - 1, h // 2 - 1, w // 4, h // 4, col)
    c.line(w // 2 - 4, h // 2 - 1, w // 2 + 2, h // 2 - 1, col)


def g_box(c, col):
    c.rect(c.width // 4, c.height // 4, c.width * 3 // 4, c.height * 3 // 4, col)


def g_filled_box(c, col):
    c.rect(c.width // 4, c.height // 3, c.width * 3 // 4, c.height * 2 // 3, col, fill=True)


def g_cross(c, col):
    w, h = c.width, c.height
    c.line(w // 4, h // 4, w * 3 // 4, h * 3 // 4, col, 2)
    c.line(w * 3 // 4, h // 4, w // 4, h * 3 // 4, col, 2)


def g_circle(c, col):
    c.ellipse(c.width // 2, c.height // 2, c.width // 4, c.height // 4, col, fill=True)


def g_ring(c, col):
    c.ellipse(c.width // 2, c.height // 2, c.width // 3, c.height // 3, col)


def g_bars(c, col):
    w, h = c.width, c.height
    c.rect(w // 3 - 1, h // 4, w // 3 + 1, h * 3 // 4, col, fill=True)
    c.rect(w * 2 // 3 - 1, h // 4, w * 2 // 3 + 1, h * 3 // 4, col, fill=True)


def g_grid(c, col):
    w, h = c.width, c.height
    for i in range(3):
        for j in range(3):
            c.rect(w // 4 + i * w // 6, h // 4 + j * h // 6, w // 4 + i * w // 6 + 1, h // 4 + j * h // 6 + 1,
                   col, fill=True)


def g_undo(c, col):
    w, h = c.width, c.height
    pts = [(int(w / 2 + w / 4 * math.cos(a / 10.0 * math.pi)), int(h / 2 - h / 4 * math.sin(a / 10.0 * math.pi)))
           for a in range(0, 11)]
    c.polyline(pts, col, 2)
    x, y = pts[-1]
    c.line(x, y, x + 3, y - 3, col, 2)
    c.line(x, y, x + 3, y + 3, col, 2)


def g_redo(c, col):
    g_undo(c, col)
    c.px = [list(reversed(row)) for row in c.px]


def g_hand(c, col):
    w, h = c.width, c.height
    g_cross(c, col)
    c.rect(w // 2 - 1, h // 2 - 1, w // 2 + 1, h // 2 + 1, col, fill=True)


GLYPHS = [g_pen, g_dots, g_line, g_arrow_left, g_arrow_right, g_plus, g_minus, g_box, g_filled_box,
          g_cross, g_circle, g_ring, g_bars, g_grid, g_undo, g_redo, g_hand]


def button(w, h, glyph, look):
    """look: 0 normal, 1 hot, 2 disabled."""
    face = {0: (248, 250, 253), 1: (255, 244, 204), 2: (236, 236, 236)}[look]
    c = Canvas(w, h, fill=face)
    col = {0: INK, 1: RED, 2: (150, 150, 150)}[look]
    glyph(c, col)
    return c


# --- the bitmaps, by id: (width, height, kind) ------------------------------------------

BUTTONS = {}   # id -> (w, h, glyph index, look)


def add_buttons(ids, w, h, look=0, start=0):
    for i, bid in enumerate(ids):
        if bid:
            BUTTONS[bid] = (w, h, (start + i) % len(GLYPHS), look)


# panel title strip buttons
add_buttons([211], 28, 19, start=12)
add_buttons([210], 28, 19, start=6)
# mode row 36 x 36: normal pictures, with disabled ones for eraser, select and resources
add_buttons([156, 157, 158, 159, 160, 162, 164, 166], 36, 36, start=0)
add_buttons([161, 163, 165], 36, 36, look=2, start=4)
# pens 24 x 24
add_buttons(list(range(167, 179)), 24, 24, start=0)
# erasers 28 x 28
add_buttons(list(range(179, 184)), 28, 28, start=7)
# tools row 24 x 24: normal, hot and disabled triples
TOOL_TRIPLES = [(7007, 7005, 7006), (7010, 7008, 7009), (7011, 7013, 7012), (17004, 17004, 17005),
                (7014, 7016, 7015), (7020, 7022, 7021), (7025, 7019, 7018), (7023, 7017, 7024),
                (7026, 7026, 17006), (7027, 7027, 0), (7028, 7028, 17007)]
for k, (n, hot, dis) in enumerate(TOOL_TRIPLES):
    add_buttons([n], 24, 24, 0, start=k)
    if hot != n:
        add_buttons([hot], 24, 24, 1, start=k)
    if dis:
        add_buttons([dis], 24, 24, 2, start=k)
# page bar 24 x 24
BAR_TRIPLES = [(321, 319, 320), (318, 316, 317), (334, 335, 17001), (332, 330, 331), (327, 324, 323),
               (325, 322, 326), (7083, 7085, 7084), (7086, 7088, 7087), (314, 328, 315), (312, 329, 313)]
BAR_GLYPHS = [3, 4, 16, 11, 5, 6, 13, 7, 14, 15]
for (n, hot, dis), g in zip(BAR_TRIPLES, BAR_GLYPHS):
    add_buttons([n], 24, 24, 0, start=g)
    add_buttons([hot], 24, 24, 1, start=g)
    add_buttons([dis], 24, 24, 2, start=g)
# page background button 36 x 36 and its disabled look
add_buttons([209], 36, 36, 0, start=8)
add_buttons([17002], 36, 36, 2, start=8)
# colour buttons 20 x 20
add_buttons([7002], 20, 20, start=8)


def panel_background(w, h):
    c = gradient(w, h)
    c.rect(0, 0, w - 1, 18, DARK, fill=True)
    c.rect(0, 0, w - 1, h - 1, INK)
    for x in range(40, w - 40, 4):
        c.set(x, 8, WHITE)
        c.set(x, 10, WHITE)
    return c


def bar_background(w, h):
    c = gradient(w, h)
    c.rect(0, 0, w - 1, h - 1, INK)
    c.rect(1, 1, w - 2, 8, DARK, fill=True)
    c.rect(1, h - 9, w - 2, h - 2, DARK, fill=True)
    return c


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    images = {}
    for bid, (w, h, g, look) in BUTTONS.items():
        images[bid] = button(w, h, GLYPHS[g], look)
    images[7029] = panel_background(314, 71)
    images[7030] = panel_background(314, 114)
    picker = gradient(314, 114)
    picker.rect(0, 0, 313, 113, INK)
    images[7031] = picker
    images[7032] = bar_background(70, 193)
    images[17003] = bar_background(70, 125)
    track = Canvas(50, 19, fill=LIGHT)
    track.rect(0, 8, 49, 10, INK, fill=True)
    images[7004] = track
    knob = Canvas(10, 22, fill=DARK)
    knob.rect(0, 0, 9, 21, INK)
    images[7003] = knob
    lines = ["// Generated by gen_host_bitmaps.py: the program's own bitmaps."]
    for bid in sorted(images):
        name = "hb_%d.bmp" % bid
        save_bmp(images[bid], os.path.join(out, name))
        lines.append('%d BITMAP "%s"' % (bid, name))
    with open(os.path.join(out, "host_bitmaps.rc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
