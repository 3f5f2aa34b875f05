"""Draws the full-screen program's own bitmaps: the tool panel's backgrounds and buttons,
the page bars, the width slider and the colour picker's background.

Usage: gen_host_bitmaps.py OUTDIR
Writes hb_<id>.bmp for every bitmap id and host_bitmaps.rc, which names them as BITMAP
resources. Button pictures come in three looks: normal, hot (lighter) and disabled
(grey); each shows what its button does.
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


# --- pictures of the panel's functions: each draws on a unit square scaled to the button --


class Pen:
    """Draws on a button in unit coordinates (0..1 across and down) in one colour."""

    def __init__(self, c, col):
        self.c, self.col = c, col
        self.w, self.h = c.width, c.height

    def p(self, x, y):
        return (int(round(x * (self.w - 1))), int(round(y * (self.h - 1))))

    def line(self, x0, y0, x1, y1, width=1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        self.c.line(a[0], a[1], b[0], b[1], self.col, width)

    def poly(self, pts, width=1, closed=False):
        self.c.polyline([self.p(x, y) for x, y in pts], self.col, width, closed)

    def rect(self, x0, y0, x1, y1, fill=False):
        a, b = self.p(x0, y0), self.p(x1, y1)
        self.c.rect(a[0], a[1], b[0], b[1], self.col, fill)

    def circle(self, x, y, rx, ry=None, fill=False):
        cx, cy = self.p(x, y)
        self.c.ellipse(cx, cy, max(1, int(rx * self.w)), max(1, int((ry or rx) * self.h)), self.col, fill)

    def dots(self, x0, y0, x1, y1, n):
        for i in range(n):
            t = i / max(1, n - 1)
            x, y = self.p(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            self.c.rect(x, y, x + 1, y + 1, self.col, True)


def pencil(d, tip=True):
    d.poly([(0.25, 0.62), (0.62, 0.25), (0.75, 0.38), (0.38, 0.75)], closed=True)
    if tip:
        d.poly([(0.25, 0.62), (0.18, 0.82), (0.38, 0.75)])


def pic_board(d):
    d.rect(0.15, 0.2, 0.85, 0.7)
    d.line(0.5, 0.7, 0.5, 0.85)
    d.line(0.35, 0.85, 0.65, 0.85)
    d.poly([(0.25, 0.55), (0.4, 0.35), (0.55, 0.5), (0.75, 0.3)])


def pic_new_page(d):
    d.poly([(0.2, 0.12), (0.58, 0.12), (0.72, 0.26), (0.72, 0.88), (0.2, 0.88)], closed=True)
    d.line(0.35, 0.55, 0.6, 0.55, 2)
    d.line(0.47, 0.42, 0.47, 0.68, 2)


def pic_common_pen(d):
    pencil(d)
    d.line(0.55, 0.88, 0.88, 0.88)


def pic_artistic_pen(d):
    d.line(0.78, 0.15, 0.45, 0.55, 2)
    d.poly([(0.45, 0.5), (0.3, 0.62), (0.22, 0.85), (0.42, 0.72), (0.5, 0.58)], closed=True)


def pic_artistic_mode(d):
    pic_artistic_pen(d)
    d.line(0.6, 0.88, 0.88, 0.88)


def pic_eraser(d):
    d.poly([(0.15, 0.6), (0.5, 0.25), (0.85, 0.5), (0.5, 0.85)], closed=True)
    d.line(0.32, 0.42, 0.68, 0.68)


def pic_select(d):
    d.poly([(0.3, 0.12), (0.3, 0.8), (0.45, 0.65), (0.58, 0.88), (0.66, 0.84), (0.54, 0.6), (0.72, 0.6)],
           closed=True)


def pic_resources(d):
    d.poly([(0.12, 0.28), (0.38, 0.28), (0.45, 0.36), (0.88, 0.36), (0.88, 0.8), (0.12, 0.8)], closed=True)
    d.line(0.12, 0.45, 0.88, 0.45)


def pic_tools(d):
    d.circle(0.32, 0.3, 0.15)
    d.line(0.42, 0.4, 0.82, 0.8, 3)
    d.rect(0.55, 0.15, 0.85, 0.3, fill=True)
    d.line(0.7, 0.3, 0.3, 0.8, 2)


def pic_transparent_pen(d):
    d.rect(0.4, 0.15, 0.65, 0.6)
    d.poly([(0.4, 0.6), (0.45, 0.78), (0.6, 0.78), (0.65, 0.6)])
    d.rect(0.15, 0.82, 0.85, 0.88, fill=True)


def pic_arrow_dot_line(d):
    d.dots(0.12, 0.75, 0.7, 0.3, 5)
    d.poly([(0.62, 0.22), (0.85, 0.15), (0.78, 0.38)])


def pic_dot_line(d):
    d.dots(0.12, 0.7, 0.88, 0.3, 6)


def pic_straight_line(d):
    d.line(0.12, 0.8, 0.88, 0.2, 2)


def pic_straight_dot_line(d):
    d.dots(0.12, 0.5, 0.88, 0.5, 6)


def pic_pen_nib(d):
    d.poly([(0.5, 0.12), (0.72, 0.45), (0.5, 0.88), (0.28, 0.45)], closed=True)
    d.line(0.5, 0.45, 0.5, 0.88)


def pic_scrubbing_brush(d):
    d.rect(0.2, 0.2, 0.8, 0.45)
    for x in (0.28, 0.4, 0.52, 0.64, 0.76):
        d.line(x, 0.5, x, 0.82)


def pic_three_colour(d):
    for y in (0.3, 0.5, 0.7):
        d.poly([(0.12, y), (0.35, y - 0.1), (0.6, y + 0.05), (0.88, y - 0.05)])


def pic_graph1(d):
    d.line(0.15, 0.85, 0.15, 0.12)
    d.line(0.15, 0.85, 0.88, 0.85)
    d.poly([(0.2, 0.75), (0.4, 0.4), (0.6, 0.55), (0.85, 0.2)])


def pic_graph2(d):
    d.line(0.15, 0.85, 0.15, 0.12)
    d.line(0.15, 0.85, 0.88, 0.85)
    for x, top in ((0.3, 0.5), (0.5, 0.3), (0.7, 0.6)):
        d.rect(x - 0.06, top, x + 0.06, 0.85, fill=True)


def pic_small_eraser(d):
    d.rect(0.38, 0.38, 0.62, 0.62, fill=True)


def pic_big_eraser(d):
    d.rect(0.18, 0.25, 0.82, 0.75, fill=True)


def pic_object_eraser(d):
    d.circle(0.4, 0.45, 0.2)
    d.line(0.55, 0.55, 0.85, 0.85, 2)
    d.line(0.85, 0.55, 0.55, 0.85, 2)


def pic_rectangle_eraser(d):
    d.poly([(0.15, 0.2), (0.85, 0.2), (0.85, 0.8), (0.15, 0.8)], closed=True)
    d.dots(0.25, 0.5, 0.75, 0.5, 4)


def pic_clear_all(d):
    d.rect(0.25, 0.3, 0.75, 0.88)
    d.line(0.15, 0.22, 0.85, 0.22, 2)
    d.rect(0.42, 0.12, 0.58, 0.22)
    for x in (0.38, 0.5, 0.62):
        d.line(x, 0.4, x, 0.8)


def pic_spotlight(d):
    d.rect(0.1, 0.1, 0.9, 0.9, fill=True)
    d.c.ellipse(*d.p(0.5, 0.5), max(1, int(0.22 * d.w)), max(1, int(0.22 * d.h)), d.c.get(0, 0), True)


def pic_curtain(d):
    d.rect(0.12, 0.12, 0.88, 0.2, fill=True)
    d.rect(0.12, 0.2, 0.88, 0.55, fill=True)
    d.rect(0.12, 0.2, 0.88, 0.88)


def pic_black_screen(d):
    d.rect(0.12, 0.15, 0.88, 0.72, fill=True)
    d.line(0.5, 0.72, 0.5, 0.86)
    d.line(0.32, 0.86, 0.68, 0.86)


def pic_calculator(d):
    d.rect(0.22, 0.1, 0.78, 0.9)
    d.rect(0.3, 0.18, 0.7, 0.35, fill=True)
    for y in (0.48, 0.62, 0.76):
        for x in (0.33, 0.5, 0.67):
            d.rect(x - 0.03, y - 0.03, x + 0.03, y + 0.03, fill=True)


def pic_keyboard(d):
    d.rect(0.08, 0.28, 0.92, 0.75)
    for y in (0.4, 0.52):
        for x in (0.2, 0.35, 0.5, 0.65, 0.8):
            d.rect(x - 0.03, y - 0.03, x + 0.03, y + 0.03, fill=True)
    d.line(0.3, 0.64, 0.7, 0.64)


def pic_record(d):
    d.circle(0.5, 0.5, 0.28, fill=True)


def pic_pause(d):
    d.rect(0.3, 0.22, 0.42, 0.78, fill=True)
    d.rect(0.58, 0.22, 0.7, 0.78, fill=True)


def pic_stop(d):
    d.rect(0.25, 0.25, 0.75, 0.75, fill=True)


def pic_setup(d):
    d.circle(0.5, 0.5, 0.25)
    d.circle(0.5, 0.5, 0.08, fill=True)
    for a in range(8):
        t = a * math.pi / 4
        d.line(0.5 + 0.25 * math.cos(t), 0.5 + 0.25 * math.sin(t), 0.5 + 0.38 * math.cos(t),
               0.5 + 0.38 * math.sin(t), 2)


def pic_help(d):
    d.poly([(0.32, 0.32), (0.4, 0.18), (0.6, 0.18), (0.68, 0.3), (0.5, 0.48), (0.5, 0.62)], 2)
    d.rect(0.46, 0.74, 0.54, 0.82, fill=True)


def pic_exit(d):
    d.line(0.25, 0.25, 0.75, 0.75, 2)
    d.line(0.75, 0.25, 0.25, 0.75, 2)


def pic_menu(d):
    for y in (0.3, 0.5, 0.7):
        d.line(0.3, y, 0.7, y, 1)


def pic_to_tray(d):
    d.line(0.3, 0.7, 0.7, 0.7, 2)


def pic_colour(d):
    d.rect(0.2, 0.2, 0.8, 0.8)


def pic_previous(d):
    d.poly([(0.7, 0.2), (0.3, 0.5), (0.7, 0.8)], 2)


def pic_next(d):
    d.poly([(0.3, 0.2), (0.7, 0.5), (0.3, 0.8)], 2)


def pic_zoom(plus):
    def draw(d):
        d.circle(0.42, 0.42, 0.24)
        d.line(0.6, 0.6, 0.85, 0.85, 2)
        d.line(0.3, 0.42, 0.54, 0.42)
        if plus:
            d.line(0.42, 0.3, 0.42, 0.54)
    return draw


def pic_zoom_selection(d):
    d.poly([(0.15, 0.15), (0.6, 0.15), (0.6, 0.6), (0.15, 0.6)], closed=True)
    d.dots(0.15, 0.15, 0.6, 0.6, 4)
    d.line(0.6, 0.6, 0.85, 0.85, 2)


def pic_actual_size(d):
    d.rect(0.2, 0.2, 0.8, 0.8)
    d.line(0.42, 0.32, 0.42, 0.68, 2)
    d.line(0.58, 0.32, 0.58, 0.68, 2)


def pic_undo(d):
    d.poly([(0.75, 0.75), (0.75, 0.45), (0.6, 0.32), (0.3, 0.32)], 2)
    d.poly([(0.42, 0.18), (0.26, 0.32), (0.42, 0.46)], 2)


def pic_redo(d):
    d.poly([(0.25, 0.75), (0.25, 0.45), (0.4, 0.32), (0.7, 0.32)], 2)
    d.poly([(0.58, 0.18), (0.74, 0.32), (0.58, 0.46)], 2)


def pic_recognize(d):
    d.poly([(0.15, 0.7), (0.3, 0.3), (0.45, 0.7)])
    d.line(0.48, 0.5, 0.6, 0.5)
    d.poly([(0.56, 0.44), (0.62, 0.5), (0.56, 0.56)])
    d.poly([(0.65, 0.7), (0.76, 0.3), (0.88, 0.7)], closed=True)


def pic_page_move(d):
    d.line(0.5, 0.12, 0.5, 0.88)
    d.line(0.12, 0.5, 0.88, 0.5)
    for a, b, c2, e in ((0.5, 0.12, 0.4, 0.24), (0.5, 0.12, 0.6, 0.24), (0.5, 0.88, 0.4, 0.76),
                        (0.5, 0.88, 0.6, 0.76), (0.12, 0.5, 0.24, 0.4), (0.12, 0.5, 0.24, 0.6),
                        (0.88, 0.5, 0.76, 0.4), (0.88, 0.5, 0.76, 0.6)):
        d.line(a, b, c2, e)


def pic_background(d):
    d.rect(0.15, 0.15, 0.85, 0.85)
    for k in range(4):
        d.line(0.15 + k * 0.175, 0.85, 0.15, 0.85 - k * 0.175)


def button(w, h, picture, look):
    """look: 0 normal, 1 hot, 2 disabled."""
    face = {0: (248, 250, 253), 1: (255, 244, 204), 2: (236, 236, 236)}[look]
    c = Canvas(w, h, fill=face)
    col = {0: INK, 1: RED, 2: (150, 150, 150)}[look]
    picture(Pen(c, col))
    return c


# --- the bitmaps, by id: (width, height, picture, look) ----------------------------------

BUTTONS = {}


def add(bid, w, h, picture, look=0):
    if bid:
        BUTTONS[bid] = (w, h, picture, look)


def add_triple(ids, w, h, picture):
    """Normal, hot and disabled pictures of one button; a repeated id keeps its first look."""
    for look, bid in enumerate(ids):
        if bid and bid not in BUTTONS:
            add(bid, w, h, picture, look)


# panel title strip buttons
add(211, 28, 19, pic_menu)
add(210, 28, 19, pic_to_tray)
# the mode row, 36 x 36, in the order of the panel's modes; eraser, select and resources
# have disabled pictures
MODES = [(156, 0, pic_board), (157, 0, pic_new_page), (158, 0, pic_common_pen), (159, 0, pic_artistic_mode),
         (160, 161, pic_eraser), (162, 163, pic_select), (164, 165, pic_resources), (166, 0, pic_tools)]
for normal, disabled, picture in MODES:
    add(normal, 36, 36, picture)
    add(disabled, 36, 36, picture, 2)
# pens 24 x 24: the common pens, then the artistic ones
PENS = {167: lambda d: pencil(d), 169: pic_transparent_pen, 168: pic_arrow_dot_line, 171: pic_dot_line,
        172: pic_straight_line, 170: pic_straight_dot_line, 177: pic_artistic_pen, 174: pic_pen_nib,
        173: pic_scrubbing_brush, 178: pic_three_colour, 175: pic_graph1, 176: pic_graph2}
for bid, picture in PENS.items():
    add(bid, 24, 24, picture)
# erasers 28 x 28: small, big, object, rectangle, clear all
for bid, picture in ((181, pic_small_eraser), (183, pic_big_eraser), (180, pic_object_eraser),
                     (179, pic_rectangle_eraser), (182, pic_clear_all)):
    add(bid, 28, 28, picture)
# tools row 24 x 24: normal, hot and disabled
TOOL_TRIPLES = [((7007, 7005, 7006), pic_spotlight), ((7010, 7008, 7009), pic_curtain),
                ((7011, 7013, 7012), pic_black_screen), ((17004, 17004, 17005), pic_calculator),
                ((7014, 7016, 7015), pic_keyboard), ((7020, 7022, 7021), pic_record),
                ((7025, 7019, 7018), pic_pause), ((7023, 7017, 7024), pic_stop),
                ((7026, 7026, 17006), pic_setup), ((7027, 7027, 0), pic_help), ((7028, 7028, 17007), pic_exit)]
for ids, picture in TOOL_TRIPLES:
    add_triple(ids, 24, 24, picture)
# page bars 24 x 24
BAR_TRIPLES = [((321, 319, 320), pic_previous), ((318, 316, 317), pic_next), ((334, 335, 17001), pic_page_move),
               ((332, 330, 331), pic_recognize), ((327, 324, 323), pic_zoom(True)),
               ((325, 322, 326), pic_zoom(False)), ((7083, 7085, 7084), pic_zoom_selection),
               ((7086, 7088, 7087), pic_actual_size), ((314, 328, 315), pic_undo), ((312, 329, 313), pic_redo)]
for ids, picture in BAR_TRIPLES:
    add_triple(ids, 24, 24, picture)
# page background button 36 x 36 and its disabled look
add(209, 36, 36, pic_background)
add(17002, 36, 36, pic_background, 2)
# colour buttons 20 x 20
add(7002, 20, 20, pic_colour)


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
    for bid, (w, h, picture, look) in BUTTONS.items():
        images[bid] = button(w, h, picture, look)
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
