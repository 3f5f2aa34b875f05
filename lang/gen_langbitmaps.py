"""Draws the bitmaps of the control language modules and the framework pictures that the
host modules share.

Usage: gen_langbitmaps.py OUTDIR

Files (all in OUTDIR):
  langctl_<id>.bmp              bitmaps that are the same in every control module
  langctl_<NAME>.bmp            the same, for bitmaps found by name
  langctl_<lang>_<id or NAME>   the bitmaps that carry text, one per language (eng, chtw, chn)
  langfw_<id>.bmp               pictures of the UI framework (control and host modules)
  langfw_cursor.cur             the framework's cursor (32 x 32 and 16 x 16 images)

Pictures are simple pictograms drawn from lines, boxes and a small pixel font.

The image strips of the formula, template, chemistry and unit palettes are drawn from the
templates themselves by the palette-art program (tools/palettes), which runs the control's
palettes and commands under Wine. What this script writes for them is its probe:
  probe/langctl_<id>.bmp        every cell filled with a colour that names its strip and
                                image, so that the program knows which image a palette
                                cell shows
"""
import math
import os
import sys

from artlib import Canvas, save_bmp, save_icon
from gallery_icons import STRIP_COMMANDS, gallery_strip

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRAY = (128, 128, 128)
LIGHT = (192, 192, 192)
DARK = (64, 64, 64)
FACE = (236, 233, 216)
RED = (200, 30, 30)
GREEN = (0, 150, 0)
BLUE = (30, 60, 200)
NAVY = (0, 0, 128)
YELLOW = (250, 210, 40)
ORANGE = (240, 140, 20)
CYAN = (40, 170, 200)
BROWN = (140, 90, 40)
PAPER = (254, 254, 254)   # the transparent colour of the gallery strips
MAGENTA = (255, 0, 255)   # the transparent colour of the menu glyphs
PURE_GREEN = (0, 255, 0)  # the transparent colour of the ruler markers

# --- a 5 x 7 pixel font ---------------------------------------------------------------

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "%": ["11001", "11010", "00010", "00100", "01000", "01011", "10011"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "=": ["00000", "00000", "11111", "00000", "11111", "00000", "00000"],
    "(": ["00010", "00100", "01000", "01000", "01000", "00100", "00010"],
    ")": ["01000", "00100", "00010", "00010", "00010", "00100", "01000"],
    "[": ["01110", "01000", "01000", "01000", "01000", "01000", "01110"],
    "]": ["01110", "00010", "00010", "00010", "00010", "00010", "01110"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}

# A few characters of the Chinese modules' pictures, 11 x 11 pixels.
CJK = {
    "无": [".#########.", ".....#.....", ".....#.....", "###########", "....#.#....",
          "....#.#....", "...#..#....", "...#..#....", "..#...#...#", ".#....#...#",
          "#......###."],
    "無": ["..#........", ".#########.", "#.#.#.#.#..", "..#.#.#.#..", "###########",
          "..#.#.#.#..", "..#.#.#.#..", ".#########.", "...........", ".#..#.#..#.",
          "#...#..#..#"],
    "更": ["###########", ".....#.....", ".#########.", ".#...#...#.", ".#########.",
          ".#...#...#.", ".#########.", "...#.#.....", "....##.....", "....#.#....",
          "..##...###."],
    "多": ["....#......", "...######..", "..#....#...", ".#.#..#....", "....##.....",
          "...##..#...", ".##.#######", "...#....#..", "..#.#..#...", "......#....",
          "....##....."],
    "样": [".#...#...#.", ".#....#.#..", "####.######", ".#.....#...", "##...#####.",
          "###....#...", ".#.#.######", ".#.....#...", ".#.....#...", ".#.....#...",
          ".#.....#..."],
    "樣": [".#...#...#.", ".#...######", "####...#...", ".#...#####.", "##.....#...",
          "###.#######", ".#.#...#...", ".#...#.#.#.", ".#..#..#..#", ".#.#...#...",
          ".#....##..."],
}


# Narrower letters, 4 x 7, for English words that the 5 x 7 letters would press against
# the edges of a small picture.
NARROW = {
    "E": ["1111", "1000", "1000", "1110", "1000", "1000", "1111"],
    "M": ["1001", "1111", "1111", "1001", "1001", "1001", "1001"],
    "N": ["1001", "1101", "1101", "1011", "1011", "1001", "1001"],
    "O": ["0110", "1001", "1001", "1001", "1001", "1001", "0110"],
    "R": ["1110", "1001", "1001", "1110", "1010", "1001", "1001"],
}


def text_width(text, narrow=False):
    latin = 5 if narrow else 6
    return sum(12 if ch in CJK else latin for ch in text) - 1


def draw_text(c, x, y, text, color=BLACK, narrow=False):
    """Top-left at (x, y); Latin characters are 7 pixels high, Chinese ones 11."""
    for ch in text:
        if ch in CJK:
            for r, row in enumerate(CJK[ch]):
                for k, bit in enumerate(row):
                    if bit == "#":
                        c.set(x + k, y - 2 + r, color)
            x += 12
        else:
            glyph = NARROW.get(ch.upper()) if narrow else None
            for r, row in enumerate(glyph or FONT.get(ch.upper(), FONT["?"])):
                for k, bit in enumerate(row):
                    if bit == "1":
                        c.set(x + k, y + r, color)
            x += 5 if glyph else 6


def draw_text_centered(c, x0, y0, w, h, text, color=BLACK):
    """A text that would leave less than two pixels on either side is drawn with the
    narrower letters where it has them."""
    narrow = text_width(text) > w - 4 and all(ch.upper() in NARROW for ch in text)
    draw_text(c, x0 + (w - text_width(text, narrow)) // 2, y0 + (h - 7) // 2, text, color, narrow)


def triangle(c, pts, color):
    """Filled triangle by scanning its bounding box."""
    (ax, ay), (bx, by), (cx, cy) = pts
    def side(px, py, qx, qy, rx, ry):
        return (px - rx) * (qy - ry) - (qx - rx) * (py - ry)
    for y in range(min(ay, by, cy), max(ay, by, cy) + 1):
        for x in range(min(ax, bx, cx), max(ax, bx, cx) + 1):
            d1 = side(x, y, ax, ay, bx, by)
            d2 = side(x, y, bx, by, cx, cy)
            d3 = side(x, y, cx, cy, ax, ay)
            neg = d1 < 0 or d2 < 0 or d3 < 0
            pos = d1 > 0 or d2 > 0 or d3 > 0
            if not (neg and pos):
                c.set(x, y, color)


# --- toolbar pictograms, each drawn into an 18 x 18 cell at (x, y) --------------------

def pic_letter(ch, color=BLACK, bar=None, slant=False):
    def draw(c, x, y):
        if slant:
            for r, row in enumerate(FONT[ch]):
                shift = (6 - r) // 3
                for k, bit in enumerate(row):
                    if bit == "1":
                        c.set(x + 6 + k + shift, y + 4 + r, color)
        else:
            draw_text(c, x + 6, y + 3, ch, color)
            if ch == "B":
                draw_text(c, x + 7, y + 3, ch, color)
        if bar is not None:
            c.rect(x + 3, y + 13, x + 14, y + 15, bar, fill=True)
    return draw


def pic_text(text, color=BLACK):
    def draw(c, x, y):
        draw_text_centered(c, x, y, 18, 18, text, color)
    return draw


def pic_underline(kind):
    def draw(c, x, y):
        draw_text(c, x + 6, y + 2, "U")
        if kind == "single":
            c.line(x + 4, y + 12, x + 13, y + 12, BLACK)
        elif kind == "double":
            c.line(x + 4, y + 12, x + 13, y + 12, BLACK)
            c.line(x + 4, y + 14, x + 13, y + 14, BLACK)
        else:
            for k in range(4, 14, 2):
                c.set(x + k, y + 13, BLACK)
    return draw


def pic_lines(align):
    """Paragraph alignment: five text lines of varying length."""
    lengths = [12, 8, 12, 6, 12]
    def draw(c, x, y):
        for i, n in enumerate(lengths):
            yy = y + 3 + i * 3
            if align == "justify":
                x0, x1 = 3, 14
            elif align == "left":
                x0, x1 = 3, 2 + n
            elif align == "right":
                x0, x1 = 15 - n, 14
            else:
                x0 = 3 + (12 - n) // 2
                x1 = x0 + n - 1
            c.line(x + x0, yy, x + x1, yy, BLACK)
    return draw


def pic_spacing(gap):
    def draw(c, x, y):
        yy = 2
        for _ in range(5):
            if yy > 15:
                break
            c.line(x + 3, y + yy, x + 14, y + yy, BLACK)
            yy += gap
        c.line(x + 1, y + 2, x + 1, y + 15, BLUE)
    return draw


def pic_valign(where):
    def draw(c, x, y):
        c.rect(x + 2, y + 2, x + 15, y + 15, GRAY)
        yy = {"top": 4, "center": 8, "bottom": 12}[where]
        c.line(x + 5, y + yy, x + 12, y + yy, BLACK)
        c.line(x + 5, y + yy + 2, x + 12, y + yy + 2, BLACK)
    return draw


def pic_align_objects(edge):
    def draw(c, x, y):
        if edge in ("left", "right", "hcenter"):
            lx = {"left": 3, "right": 14, "hcenter": 9}[edge]
            c.line(x + lx, y + 1, x + lx, y + 16, RED)
            for (yy, w) in ((3, 9), (10, 6)):
                x0 = {"left": 4, "right": 13 - w, "hcenter": 9 - w // 2}[edge]
                c.rect(x + x0, y + yy, x + x0 + w, y + yy + 4, BLUE, fill=True)
        else:
            ly = {"top": 3, "bottom": 14, "vcenter": 9}[edge]
            c.line(x + 1, y + ly, x + 16, y + ly, RED)
            for (xx, h) in ((3, 9), (10, 6)):
                y0 = {"top": 4, "bottom": 13 - h, "vcenter": 9 - h // 2}[edge]
                c.rect(x + xx, y + y0, x + xx + 4, y + y0 + h, BLUE, fill=True)
    return draw


def pic_same(what):
    def draw(c, x, y):
        c.rect(x + 2, y + 3, x + 8, y + 14, BLUE)
        c.rect(x + 10, y + 3, x + 15, y + 14, BLUE)
        if what in ("width", "size"):
            c.line(x + 2, y + 16, x + 15, y + 16, RED)
        if what in ("height", "size"):
            c.line(x + 17, y + 3, x + 17, y + 14, RED)
    return draw


def pic_layer(front, step):
    def draw(c, x, y):
        back = BLUE if front else YELLOW
        top = YELLOW if front else BLUE
        c.rect(x + 2, y + 2, x + 10, y + 10, back, fill=True)
        c.rect(x + 7, y + 7, x + 15, y + 15, top, fill=True)
        c.rect(x + 7, y + 7, x + 15, y + 15, BLACK)
        if not step:
            c.rect(x + 1, y + 1, x + 16, y + 16, GRAY)
    return draw


def pic_page(fold_color=GRAY, mark=None):
    def draw(c, x, y):
        c.rect(x + 4, y + 1, x + 13, y + 16, WHITE, fill=True)
        c.rect(x + 4, y + 1, x + 13, y + 16, fold_color)
        for yy in (5, 8, 11):
            c.line(x + 6, y + yy, x + 11, y + yy, GRAY)
        if mark:
            mark(c, x, y)
    return draw


def pic_folder(c, x, y):
    c.rect(x + 2, y + 5, x + 15, y + 14, YELLOW, fill=True)
    c.rect(x + 2, y + 5, x + 15, y + 14, BROWN)
    c.rect(x + 2, y + 3, x + 7, y + 5, BROWN)


def pic_find(c, x, y):
    c.ellipse(x + 7, y + 7, 4, 4, BLACK)
    c.line(x + 10, y + 10, x + 15, y + 15, BLACK, 2)


def pic_arrow_curve(back):
    def draw(c, x, y):
        pts = [(4, 9), (6, 6), (9, 5), (12, 6), (14, 9), (14, 12)]
        if not back:
            pts = [(17 - px, py) for (px, py) in pts]
        c.polyline([(x + px, y + py) for (px, py) in pts], BLUE, 2)
        tip = (x + 4, y + 9) if back else (x + 13, y + 9)
        triangle(c, [(tip[0] - 3, tip[1] - 3), (tip[0] + 3, tip[1] - 3), (tip[0], tip[1] + 2)], BLUE)
    return draw


def pic_cut(c, x, y):
    c.ellipse(x + 5, y + 13, 2, 2, BLACK)
    c.ellipse(x + 12, y + 13, 2, 2, BLACK)
    c.line(x + 6, y + 11, x + 11, y + 2, BLACK)
    c.line(x + 11, y + 11, x + 6, y + 2, BLACK)


def pic_copy(c, x, y):
    for (ox, oy) in ((2, 2), (7, 6)):
        c.rect(x + ox, y + oy, x + ox + 8, y + oy + 9, WHITE, fill=True)
        c.rect(x + ox, y + oy, x + ox + 8, y + oy + 9, BLUE)


def pic_paste(c, x, y):
    c.rect(x + 3, y + 3, x + 12, y + 15, BROWN, fill=True)
    c.rect(x + 6, y + 1, x + 9, y + 4, GRAY, fill=True)
    c.rect(x + 8, y + 7, x + 15, y + 16, WHITE, fill=True)
    c.rect(x + 8, y + 7, x + 15, y + 16, BLUE)


def pic_color_bar(color, base):
    def draw(c, x, y):
        base(c, x, y)
        c.rect(x + 2, y + 14, x + 15, y + 16, color, fill=True)
    return draw


def pic_pen(color=BLACK):
    def draw(c, x, y):
        c.line(x + 4, y + 13, x + 13, y + 4, color, 2)
        c.line(x + 3, y + 15, x + 4, y + 13, BLACK)
    return draw


def pic_bucket(c, x, y):
    c.polyline([(x + 4, y + 7), (x + 9, y + 2), (x + 14, y + 7), (x + 9, y + 12)], BLACK, closed=True)
    c.set(x + 15, y + 9, BLUE)
    c.set(x + 15, y + 10, BLUE)


def pic_line_style(c, x, y):
    c.line(x + 2, y + 4, x + 15, y + 4, BLACK)
    for k in range(2, 16, 3):
        c.line(x + k, y + 8, x + k + 1, y + 8, BLACK)
    c.line(x + 2, y + 12, x + 15, y + 12, BLACK, 2)


def pic_table(c, x, y):
    c.rect(x + 2, y + 3, x + 15, y + 14, BLACK)
    for k in (7, 11):
        c.line(x + 2, y + k, x + 15, y + k, BLACK)
    c.line(x + 8, y + 3, x + 8, y + 14, BLACK)
    c.rect(x + 3, y + 4, x + 14, y + 6, CYAN, fill=True)


def pic_text_box(c, x, y):
    c.rect(x + 1, y + 2, x + 16, y + 15, BLACK)
    draw_text(c, x + 6, y + 5, "A", BLUE)


def pic_picture(c, x, y):
    c.rect(x + 1, y + 3, x + 16, y + 14, WHITE, fill=True)
    c.rect(x + 1, y + 3, x + 16, y + 14, BLACK)
    triangle(c, [(x + 3, y + 13), (x + 8, y + 7), (x + 12, y + 13)], GREEN)
    c.ellipse(x + 12, y + 7, 2, 2, ORANGE, fill=True)


def pic_symbol(c, x, y):
    # an omega-like sign
    c.ellipse(x + 8, y + 7, 5, 5, BLACK)
    c.rect(x + 5, y + 10, x + 11, y + 13, WHITE, fill=True)
    c.line(x + 3, y + 13, x + 6, y + 13, BLACK)
    c.line(x + 10, y + 13, x + 13, y + 13, BLACK)
    c.line(x + 5, y + 11, x + 5, y + 12, BLACK)
    c.line(x + 11, y + 11, x + 11, y + 12, BLACK)


def pic_ruler(c, x, y):
    c.rect(x + 1, y + 6, x + 16, y + 11, YELLOW, fill=True)
    c.rect(x + 1, y + 6, x + 16, y + 11, BLACK)
    for k in range(3, 16, 3):
        c.line(x + k, y + 6, x + k, y + 8, BLACK)


def pic_calendar(c, x, y):
    c.rect(x + 2, y + 3, x + 15, y + 15, WHITE, fill=True)
    c.rect(x + 2, y + 3, x + 15, y + 15, BLACK)
    c.rect(x + 2, y + 3, x + 15, y + 6, RED, fill=True)
    for yy in (9, 12):
        for xx in (5, 8, 11, 14):
            c.set(x + xx - 1, y + yy, BLACK)


def pic_eraser(c, x, y):
    triangle(c, [(x + 3, y + 12), (x + 9, y + 6), (x + 12, y + 9)], PAPER_PINK)
    c.polyline([(x + 3, y + 12), (x + 9, y + 6), (x + 14, y + 11), (x + 10, y + 15), (x + 6, y + 15)],
               BLACK, closed=True)


PAPER_PINK = (250, 170, 170)


def pic_highlighter(c, x, y):
    c.rect(x + 2, y + 12, x + 15, y + 15, YELLOW, fill=True)
    c.line(x + 5, y + 11, x + 13, y + 3, ORANGE, 3)


def pic_color_square(c, x, y):
    for i, col in enumerate((RED, GREEN, BLUE, YELLOW)):
        ox, oy = (i % 2) * 7, (i // 2) * 7
        c.rect(x + 2 + ox, y + 2 + oy, x + 8 + ox, y + 8 + oy, col, fill=True)


def pic_drop_arrow(c, x, y):
    pic_color_square(c, x - 2, y)
    triangle(c, [(x + 12, y + 12), (x + 16, y + 12), (x + 14, y + 14)], BLACK)


def pic_pen_size(c, x, y):
    for i, w in enumerate((1, 2, 3)):
        c.line(x + 2, y + 3 + i * 5, x + 15, y + 3 + i * 5, BLACK, w)


def pic_recognize(c, x, y):
    c.ellipse(x + 7, y + 8, 5, 5, BLUE)
    c.line(x + 10, y + 13, x + 12, y + 15, GREEN, 2)
    c.line(x + 12, y + 15, x + 16, y + 9, GREEN, 2)


def pic_arrow_left(c, x, y):
    c.line(x + 4, y + 9, x + 14, y + 9, BLACK, 2)
    triangle(c, [(x + 2, y + 9), (x + 7, y + 4), (x + 7, y + 14)], BLACK)


def pic_copy_to_document(c, x, y):
    pic_page()(c, x + 3, y)
    triangle(c, [(x + 2, y + 6), (x + 2, y + 12), (x + 6, y + 9)], GREEN)
    c.line(x + 0, y + 9, x + 3, y + 9, GREEN, 2)


def pic_pi(c, x, y):
    c.line(x + 4, y + 5, x + 14, y + 5, BLACK, 2)
    c.line(x + 7, y + 5, x + 7, y + 13, BLACK, 2)
    c.line(x + 11, y + 5, x + 11, y + 12, BLACK, 2)
    c.line(x + 12, y + 13, x + 13, y + 13, BLACK)


def pic_times(c, x, y):
    c.line(x + 5, y + 5, x + 12, y + 12, BLACK, 2)
    c.line(x + 12, y + 5, x + 5, y + 12, BLACK, 2)


def pic_divide(c, x, y):
    c.line(x + 4, y + 9, x + 13, y + 9, BLACK, 2)
    c.rect(x + 8, y + 4, x + 9, y + 5, BLACK, fill=True)
    c.rect(x + 8, y + 13, x + 9, y + 14, BLACK, fill=True)


def pic_fraction(c, x, y):
    c.rect(x + 6, y + 2, x + 11, y + 6, GRAY)
    c.line(x + 3, y + 9, x + 14, y + 9, BLACK)
    c.rect(x + 6, y + 11, x + 11, y + 15, GRAY)


def pic_power(n):
    def draw(c, x, y):
        draw_text(c, x + 3, y + 7, "X")
        draw_text(c, x + 10, y + 1, n)
    return draw


def pic_new(kind):
    def mark(c, x, y):
        triangle(c, [(x + 12, y + 0), (x + 17, y + 0), (x + 17, y + 5)], YELLOW)
        if kind == "show":
            c.rect(x + 6, y + 4, x + 11, y + 8, ORANGE, fill=True)
    return pic_page(mark=mark)


STRIP_PICTURES = {
    # calculator edit bar
    "ID_CALC_BACK": pic_arrow_left,
    "ID_CALC_DELETE": pic_text("DEL", RED),
    "ID_CALC_CLEAR": pic_text("C", RED),
    "ID_CALC_CALCULATE": pic_text("=", BLUE),
    "ID_CALC_COPY_TO_DOCUMENT": pic_copy_to_document,
    # digits and keys
    **{"ID_CALC_DIGIT_%d" % d: pic_text(str(d), NAVY) for d in range(10)},
    "ID_CALC_POINT": pic_text(".", NAVY),
    "ID_CALC_PI": pic_pi,
    "ID_CALC_PERCENT": pic_text("%", NAVY),
    # operators
    "ID_CALC_PLUS": pic_text("+", BLACK),
    "ID_CALC_MINUS": pic_text("-", BLACK),
    "ID_CALC_TIMES": pic_times,
    "ID_CALC_DIVIDE": pic_divide,
    "ID_CALC_FRACTION": pic_fraction,
    "ID_CALC_SQUARE": pic_power("2"),
    "ID_CALC_CUBE": pic_power("3"),
    "ID_CALC_PARENTHESES": pic_text("()", BLACK),
    "ID_CALC_BRACKETS": pic_text("[]", BLACK),
    # standard bar
    "ID_EDIT_UNDO": pic_arrow_curve(True),
    "ID_EDIT_REDO": pic_arrow_curve(False),
    "ID_EDIT_CUT": pic_cut,
    "ID_EDIT_COPY": pic_copy,
    "ID_EDIT_PASTE": pic_paste,
    "ID_FORMAT_BOLD": pic_letter("B"),
    "ID_FORMAT_ITALIC": pic_letter("I", slant=True),
    "ID_FORMAT_UNDERLINE": pic_underline("single"),
    "ID_FORMAT_TEXT_COLOR_PICK": pic_letter("A", bar=RED),
    "ID_OBJECT_LINE_COLOR_PICK": pic_color_bar(BLUE, pic_pen()),
    "ID_OBJECT_FILL_COLOR_PICK": pic_color_bar(YELLOW, pic_bucket),
    "ID_OBJECT_LINE_STYLE": pic_line_style,
    "ID_INSERT_TABLE": pic_table,
    "ID_INSERT_TEXT_BOX": pic_text_box,
    "ID_INSERT_PICTURE": pic_picture,
    "ID_PEN_MODE": pic_pen(NAVY),
    "ID_VIEW_SYMBOL_PANEL": pic_symbol,
    "ID_VIEW_RESOURCE_BROWSER": pic_folder,
    # formatting bar
    "ID_FORMAT_UNDERLINE_SINGLE": pic_underline("single"),
    "ID_FORMAT_UNDERLINE_DOUBLE": pic_underline("double"),
    "ID_FORMAT_UNDERLINE_DOT": pic_underline("dot"),
    "ID_FORMAT_ALIGN_JUSTIFY": pic_lines("justify"),
    "ID_FORMAT_ALIGN_LEFT": pic_lines("left"),
    "ID_FORMAT_ALIGN_CENTER": pic_lines("center"),
    "ID_FORMAT_ALIGN_RIGHT": pic_lines("right"),
    "ID_FORMAT_SPACE_1_4": pic_spacing(2),
    "ID_FORMAT_SPACE_1_2": pic_spacing(3),
    "ID_FORMAT_SPACE_3_4": pic_spacing(4),
    "ID_FORMAT_SPACE_SINGLE": pic_spacing(5),
    "ID_FORMAT_SPACE_1_5": pic_spacing(7),
    "ID_FORMAT_VALIGN_TOP": pic_valign("top"),
    "ID_FORMAT_VALIGN_CENTER": pic_valign("center"),
    "ID_FORMAT_VALIGN_BOTTOM": pic_valign("bottom"),
    "ID_VIEW_RULER": pic_ruler,
    "ID_INSERT_DATE": pic_calendar,
    "ID_ALIGN_LEFT": pic_align_objects("left"),
    "ID_ALIGN_RIGHT": pic_align_objects("right"),
    "ID_ALIGN_TOP": pic_align_objects("top"),
    "ID_ALIGN_BOTTOM": pic_align_objects("bottom"),
    "ID_ALIGN_HCENTER": pic_align_objects("hcenter"),
    "ID_ALIGN_VCENTER": pic_align_objects("vcenter"),
    "ID_SAME_WIDTH": pic_same("width"),
    "ID_SAME_HEIGHT": pic_same("height"),
    "ID_SAME_SIZE": pic_same("size"),
    "ID_OBJECT_BRING_FORWARD": pic_layer(True, True),
    "ID_OBJECT_SEND_BACKWARD": pic_layer(False, True),
    "ID_OBJECT_BRING_TO_TOP": pic_layer(True, False),
    "ID_OBJECT_SEND_TO_BOTTOM": pic_layer(False, False),
    "ID_FILE_NEW_PRESENTATION": pic_new("show"),
    "ID_FILE_NEW_DOCUMENT": pic_new("document"),
    "ID_FILE_OPEN": pic_folder,
    "ID_EDIT_FIND": pic_find,
    # pen bar
    "ID_PEN_PENCIL": pic_pen(BLACK),
    "ID_PEN_TRANSPARENT": pic_highlighter,
    "ID_PEN_COLOR": pic_color_square,
    "ID_PEN_COLOR_PICK": pic_drop_arrow,
    "ID_PEN_SIZE": pic_pen_size,
    "ID_PEN_RECOGNIZE": pic_recognize,
    "ID_PEN_ERASER": pic_eraser,
}

# The buttons of each toolbar, in order, without separators (the toolbar resources list
# the same commands with their separators).
TOOLBARS = {
    140: ["ID_CALC_BACK", "ID_CALC_DELETE", "ID_CALC_CLEAR", "ID_CALC_CALCULATE",
          "ID_CALC_COPY_TO_DOCUMENT"],
    141: ["ID_CALC_DIGIT_%d" % d for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)]
         + ["ID_CALC_POINT", "ID_CALC_PI", "ID_CALC_PERCENT"],
    142: ["ID_CALC_PLUS", "ID_CALC_MINUS", "ID_CALC_TIMES", "ID_CALC_DIVIDE", "ID_CALC_FRACTION",
          "ID_CALC_SQUARE", "ID_CALC_CUBE", "ID_CALC_PARENTHESES", "ID_CALC_BRACKETS"],
    400: ["ID_EDIT_UNDO", "ID_EDIT_REDO", "ID_EDIT_CUT", "ID_EDIT_COPY", "ID_EDIT_PASTE",
          "ID_FORMAT_BOLD", "ID_FORMAT_ITALIC", "ID_FORMAT_UNDERLINE", "ID_FORMAT_TEXT_COLOR_PICK",
          "ID_OBJECT_LINE_COLOR_PICK", "ID_OBJECT_FILL_COLOR_PICK", "ID_OBJECT_LINE_STYLE",
          "ID_INSERT_TABLE", "ID_INSERT_TEXT_BOX", "ID_INSERT_PICTURE", "ID_PEN_MODE",
          "ID_VIEW_SYMBOL_PANEL", "ID_VIEW_RESOURCE_BROWSER"],
    401: ["ID_FORMAT_UNDERLINE_SINGLE", "ID_FORMAT_UNDERLINE_DOUBLE", "ID_FORMAT_UNDERLINE_DOT",
          "ID_FORMAT_ALIGN_JUSTIFY", "ID_FORMAT_ALIGN_LEFT", "ID_FORMAT_ALIGN_CENTER",
          "ID_FORMAT_ALIGN_RIGHT", "ID_FORMAT_SPACE_1_4", "ID_FORMAT_SPACE_1_2",
          "ID_FORMAT_SPACE_3_4", "ID_FORMAT_SPACE_SINGLE", "ID_FORMAT_SPACE_1_5",
          "ID_FORMAT_VALIGN_TOP", "ID_FORMAT_VALIGN_CENTER", "ID_FORMAT_VALIGN_BOTTOM",
          "ID_VIEW_RULER", "ID_INSERT_DATE", "ID_ALIGN_LEFT", "ID_ALIGN_RIGHT", "ID_ALIGN_TOP",
          "ID_ALIGN_BOTTOM", "ID_ALIGN_HCENTER", "ID_ALIGN_VCENTER", "ID_SAME_WIDTH",
          "ID_SAME_HEIGHT", "ID_SAME_SIZE", "ID_OBJECT_BRING_FORWARD", "ID_OBJECT_SEND_BACKWARD",
          "ID_OBJECT_BRING_TO_TOP", "ID_OBJECT_SEND_TO_BOTTOM", "ID_FILE_NEW_PRESENTATION",
          "ID_FILE_NEW_DOCUMENT", "ID_FILE_OPEN", "ID_EDIT_FIND"],
    402: ["ID_PEN_PENCIL", "ID_PEN_TRANSPARENT", "ID_PEN_COLOR", "ID_PEN_COLOR_PICK",
          "ID_PEN_SIZE", "ID_PEN_RECOGNIZE", "ID_PEN_ERASER"],
}

# Hot-image strips: the buttons of a toolbar again, with spare cells left plain where the
# strip is wider than its toolbar. The look paints the highlighted face behind them.
HOT_STRIPS = {201: (400, 18), 202: (401, 37), 204: (142, 9), 205: (140, 5), 206: (141, 13),
              208: (402, 7)}


def toolbar_strip(commands, cells, face):
    """Toolbar strips stand on light grey: loading maps it to the system's button face, the
    colour a strip leaves out when it draws, so buttons show on any look and greyed buttons
    keep their outline."""
    c = Canvas(18 * cells, 18, face)
    for i, name in enumerate(commands[:cells]):
        STRIP_PICTURES[name](c, i * 18, 0)
    return c


# --- the formula tool window's sixteen category icons (32 x 32, strip 203) -------------

def slot(c, x0, y0, x1, y1):
    """An empty template slot: a small dotted box."""
    for x in range(x0, x1 + 1):
        if (x - x0) % 2 == 0:
            c.set(x, y0, BLUE)
            c.set(x, y1, BLUE)
    for y in range(y0, y1 + 1):
        if (y - y0) % 2 == 0:
            c.set(x0, y, BLUE)
            c.set(x1, y, BLUE)


def formula_categories():
    """In the order of the window's cells: scripts, fractions, radicals, fences, matrices,
    column calculation, brace groups, one-to-many maps, set diagrams, decorations, labelled
    arrows, big operators, function names, chemical formulas, chemistry templates on
    limits, the periodic table."""
    c = Canvas(32 * 16, 32, PAPER)

    def scripts(x):
        slot(c, x + 5, 11, x + 17, 23)
        slot(c, x + 20, 4, x + 27, 11)
        slot(c, x + 20, 22, x + 27, 29)

    def fraction(x):
        slot(c, x + 10, 3, x + 21, 12)
        c.line(x + 5, 15, x + 26, 15, NAVY, 2)
        slot(c, x + 10, 19, x + 21, 28)

    def radical(x):
        c.polyline([(x + 3, 18), (x + 6, 16), (x + 10, 27), (x + 15, 5), (x + 29, 5)], NAVY, 2)
        slot(c, x + 16, 10, x + 27, 24)

    def fence(x):
        c.polyline([(x + 9, 4), (x + 6, 9), (x + 5, 16), (x + 6, 23), (x + 9, 28)], NAVY, 2)
        c.polyline([(x + 22, 4), (x + 25, 9), (x + 26, 16), (x + 25, 23), (x + 22, 28)], NAVY, 2)
        slot(c, x + 11, 10, x + 20, 22)

    def matrix(x):
        c.polyline([(x + 8, 3), (x + 4, 3), (x + 4, 28), (x + 8, 28)], NAVY, 2)
        c.polyline([(x + 23, 3), (x + 27, 3), (x + 27, 28), (x + 23, 28)], NAVY, 2)
        for (a, b) in ((8, 6), (17, 6), (8, 18), (17, 18)):
            slot(c, x + a, b, x + a + 6, b + 6)

    def column(x):
        slot(c, x + 13, 3, x + 26, 10)
        c.line(x + 4, 16, x + 8, 16, NAVY)
        c.line(x + 6, 14, x + 6, 18, NAVY)
        slot(c, x + 13, 13, x + 26, 20)
        c.line(x + 4, 23, x + 28, 23, NAVY, 2)
        slot(c, x + 13, 25, x + 26, 30)

    def brace(x):
        c.polyline([(x + 11, 3), (x + 8, 5), (x + 8, 13), (x + 5, 16), (x + 8, 19), (x + 8, 27),
                    (x + 11, 29)], NAVY, 2)
        for y in (4, 13, 22):
            slot(c, x + 14, y, x + 27, y + 6)

    def one_to_many(x):
        slot(c, x + 2, 12, x + 9, 19)
        for y in (5, 16, 27):
            c.line(x + 10, 16, x + 20, y, NAVY)
        for y in (2, 13, 24):
            slot(c, x + 22, y, x + 29, y + 6)

    def sets(x):
        c.ellipse(x + 12, 16, 9, 9, NAVY)
        c.ellipse(x + 20, 16, 9, 9, RED)

    def decoration(x):
        c.line(x + 8, 6, x + 24, 6, NAVY, 2)
        c.polyline([(x + 20, 3), (x + 24, 6), (x + 20, 9)], NAVY)
        slot(c, x + 9, 12, x + 23, 27)

    def labelled_arrow(x):
        slot(c, x + 10, 4, x + 21, 11)
        c.line(x + 3, 16, x + 28, 16, NAVY, 2)
        c.polyline([(x + 23, 12), (x + 28, 16), (x + 23, 20)], NAVY, 2)
        slot(c, x + 10, 21, x + 21, 28)

    def big_operator(x):
        c.polyline([(x + 20, 6), (x + 20, 4), (x + 5, 4), (x + 13, 16), (x + 5, 28), (x + 20, 28),
                    (x + 20, 26)], NAVY, 2)
        slot(c, x + 23, 12, x + 29, 20)

    def function(x):
        draw_text(c, x + 3, 6, "SIN", NAVY)
        c.polyline([(x + 5, 27), (x + 10, 18), (x + 15, 27), (x + 20, 18), (x + 25, 27)], RED)
        slot(c, x + 22, 4, x + 29, 13)

    def chemical(x):
        draw_text(c, x + 3, 12, "H", NAVY)
        draw_text(c, x + 9, 17, "2", RED)
        draw_text(c, x + 16, 12, "O", NAVY)
        c.ellipse(x + 26, 8, 2, 2, RED, fill=True)

    def chem_limits(x):
        slot(c, x + 10, 3, x + 21, 10)
        c.line(x + 3, 16, x + 28, 16, NAVY)
        c.polyline([(x + 24, 13), (x + 28, 16), (x + 24, 19)], NAVY)
        draw_text(c, x + 11, 21, "CO", RED)

    def periodic(x):
        # The table's outline: two columns at the left, six at the right from the second
        # row, the full width below.
        rows = [(0, 8), (0, 1, 4, 5, 6, 7, 8), (0, 1, 4, 5, 6, 7, 8), tuple(range(9)),
                tuple(range(9))]
        for r, columns in enumerate(rows):
            for k in columns:
                colour = NAVY if k < 2 else (RED if k == 8 else BLUE)
                c.rect(x + 3 + k * 3, 6 + r * 4, x + 4 + k * 3, 8 + r * 4, colour, fill=True)

    for i, draw in enumerate([scripts, fraction, radical, fence, matrix, column, brace,
                              one_to_many, sets, decoration, labelled_arrow, big_operator,
                              function, chemical, chem_limits, periodic]):
        draw(i * 32)
    return c


# --- the symbol bar's fourteen tab images (14 x 11 each, strip 182) ------------------

# One character that stands for each page: operators, geometry, logic and integrals,
# relations, negated relations, Greek letters, letterlike symbols, arrows, currency and
# marks, phonetic symbols, pinyin letters, Chinese punctuation, numbered symbols, radicals.
SYMBOL_TABS = [
    ["...........", ".....#.....", ".....#.....", ".#########.", ".....#.....", ".....#.....",
     "...........", ".#########.", "...........", "...........", "..........."],   # ±
    ["...........", "........#..", ".......#...", "......#.#..", ".....#...#.", "....#....#.",
     "...#.....#.", "..#.......#", ".#.........", "###########", "..........."],   # △
    ["......##...", ".....#..#..", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
     ".....#.....", ".....#.....", ".....#.....", "..#..#.....", "...##......"],   # ∫
    ["...........", ".......##..", ".....##....", "...##......", ".##........", "...##......",
     ".....##....", ".......##..", "...........", ".#########.", "..........."],   # ≤
    ["...........", ".......#...", ".......#...", ".#########.", "......#....", "......#....",
     ".#########.", ".....#.....", ".....#.....", "...........", "..........."],   # ≠
    ["...........", "...........", "...........", "..###...#..", ".#...#..#..", ".#....#.#..",
     ".#.....#...", ".#....#.#..", ".#...#..#..", "..###....#.", "..........."],   # α
    [".##.......", "#..#..###.", "#..#.#...#", ".##..#....", ".....#....", ".....#....",
     ".....#....", ".....#...#", "......###.", "..........", ".........."],      # ℃
    ["...........", "...........", ".......#...", "........#..", ".........#.", "###########",
     ".........#.", "........#..", ".......#...", "...........", "..........."],   # →
    [".....#.....", "...#####...", "..#..#..#..", "..#..#.....", "...###.....", ".....###...",
     ".....#..#..", "..#..#..#..", "...#####...", ".....#.....", "..........."],   # $
    ["...........", "...........", "...........", "..#####....", ".......#...", ".......#...",
     "..######...", ".#.....#...", ".#.....#...", "..#####....", "..........."],   # ə
    ["...........", ".#######...", "...........", "..#####....", ".......#...", "..######...",
     ".#.....#...", ".#.....#...", ".#....##...", "..####.#...", "..........."],   # ā
    ["...........", "...#....#..", "..#....#...", ".#....#....", "#....#.....", ".#....#....",
     "..#....#...", "...#....#..", "...........", "...........", "..........."],   # 《
    ["...#####...", "..#.....#..", ".#...#...#.", ".#..##...#.", ".#...#...#.", ".#...#...#.",
     ".#...#...#.", ".#..###..#.", "..#.....#..", "...#####...", "..........."],   # ①
    [".....#.....", "....#......", "...#.......", "..##.......", ".#.#.......", "#..#.......",
     "...#.......", "...#.......", "...#.......", "...#.......", "..........."],   # 亻
]


def symbol_tabs():
    c = Canvas(14 * 14, 11, WHITE)
    for i, rows in enumerate(SYMBOL_TABS):
        x0 = i * 14 + (14 - len(rows[0])) // 2
        for y, row in enumerate(rows):
            for k, bit in enumerate(row):
                if bit == "#":
                    c.set(x0 + k, y, NAVY)
    return c


# The probe colour of a palette strip's image: red names the strip (its id less 8100),
# green and blue the image; never the transparent colour.
PROBE_BASE = 8100


def probe_colour(strip, image):
    return (strip - PROBE_BASE, image & 0xFF, 0x10 | (image >> 8))


def probe_strip(strip, cell_w, cell_h, count):
    c = Canvas(cell_w * count, cell_h, PAPER)
    for i in range(count):
        c.rect(i * cell_w, 0, i * cell_w + cell_w - 1, cell_h - 1, probe_colour(strip, i), fill=True)
    return c


def single_picture(w, h, draw, ground=WHITE):
    c = Canvas(w, h, ground)
    draw(c)
    return c


# --- the text-carrying pictures -------------------------------------------------------

LANG_WORDS = {
    "eng": {"none": "NONE", "more": "MORE", "style": "A"},
    "chtw": {"none": "無", "more": "更多", "style": "樣"},
    "chn": {"none": "无", "more": "更多", "style": "样"},
}


def none_cell(c, x, y, w, h, word):
    draw_text_centered(c, x, y, w, h, word, BLACK)


def bracket_strip(word):
    """Strip 8224: twelve 24 x 24 pictures; 0 and 6 say none. The connectors 1-5 and their
    mirror images 7-11 are drawn by the palette-art program (tools/palettes) from what the
    brace-group dialog's buttons insert; it takes this strip's none cells."""
    c = Canvas(24 * 12, 24, PAPER)
    for i in (0, 6):
        none_cell(c, i * 24, 0, 24, 24, word)
    return c


def graph_style_strip(word):
    """IDB_GRAPH_STYLE: 13 cells of 28 x 24 for line styles 1-13: none, thin solid, dash,
    dot, dash-dot, dash-dot-dot, then solid lines growing wider."""
    c = Canvas(28 * 13, 24, PAPER)
    patterns = [None, [1], [4, 2], [1, 2], [4, 2, 1, 2], [4, 2, 1, 2, 1, 2]]
    for i in range(13):
        x = i * 28
        if i == 0:
            none_cell(c, x, 0, 28, 24, word)
            continue
        if i < len(patterns):
            pat, on, pos, k = patterns[i], True, 0, 0
            for xx in range(3, 25):
                if on:
                    c.set(x + xx, 12, BLACK)
                pos += 1
                if len(pat) > 1 and pos >= pat[k]:
                    pos, k, on = 0, (k + 1) % len(pat), not on
        else:
            w = i - 4
            c.rect(x + 3, 12 - w // 2, x + 24, 12 - w // 2 + w - 1, BLACK, fill=True)
    return c


def line_ends_strip():
    """IDB_GRAPH_LINESE: 20 cells of 32 x 24, each a line with a start and an end kind."""
    c = Canvas(32 * 20, 24, PAPER)
    kinds = [1, 2, 3, 4, 5]
    def end(x, y, kind, left):
        if kind == 2:
            c.ellipse(x, y, 3, 3, BLACK)
        elif kind == 3:
            c.ellipse(x, y, 3, 3, BLACK, fill=True)
        elif kind == 4:
            d = 5 if left else -5
            triangle(c, [(x, y), (x + d, y - 3), (x + d, y + 3)], BLACK)
        elif kind == 5:
            c.rect(x - 2, y - 2, x + 2, y + 2, BLACK, fill=True)
    for i in range(20):
        x = i * 32
        start, finish = kinds[i % 5], kinds[(i // 5 + i) % 5]
        c.line(x + 5, 12, x + 26, 12, BLACK)
        end(x + 5, 12, start, True)
        end(x + 26, 12, finish, False)
    return c


def text_border_strip():
    """IDB_TEXTBORDER: 18 cells of 24 x 24 for the text-box frame types 1-18."""
    c = Canvas(24 * 18, 24, PAPER)
    for i in range(18):
        x = i * 24
        t = i + 1
        if t in (1, 2):
            c.rect(x + 3, 4, x + 20, 15, BLACK)
        elif t in (3, 4):
            c.rect(x + 4, 4, x + 19, 15, BLACK)
            for (cx, cy) in ((3, 4), (20, 4), (3, 15), (20, 15)):
                c.set(x + cx, cy, PAPER)
        elif t in (5, 6):
            c.ellipse(x + 12, 10, 9, 6, BLACK)
        elif t == 7:
            c.polyline([(x + 12, 2), (x + 21, 10), (x + 12, 18), (x + 3, 10)], BLACK, closed=True)
        elif t == 8:
            c.rect(x + 3, 3, x + 20, 17, BLACK)
            c.rect(x + 5, 5, x + 18, 15, BLACK)
        elif t == 9:
            for k in range(3, 21, 3):
                c.set(x + k, 4, GRAY)
                c.set(x + k, 15, GRAY)
        else:
            segments = (t - 10) % 3 + 1
            boxed = t <= 12
            bar = 13 <= t <= 15
            if boxed:
                c.rect(x + 9, 3, x + 21, 12, BLACK)
            if bar:
                c.line(x + 8, 3, x + 8, 12, BLACK, 2)
            pts = [(x + 9, 10), (x + 6, 15), (x + 4, 18), (x + 2, 21)][:segments + 1]
            c.polyline(pts, BLACK)
        if t in (2, 4, 6):
            triangle(c, [(x + 7, 15), (x + 11, 15), (x + 5, 21)], BLACK)
    return c


def more_button(size, word):
    """The word inside a thin frame; a word as wide as the frame's inside (two Chinese
    characters in 24 pixels) stands alone, so that no stroke is lost under the frame."""
    c = Canvas(size, size, PAPER)
    narrow = all(ch.upper() in NARROW for ch in word)
    if text_width(word, narrow) <= size - 4:
        c.rect(1, 1, size - 2, size - 2, GRAY)
    draw_text_centered(c, 0, 0, size, size, word, NAVY)
    return c


def row_map(word, right):
    """The one-to-many mapping pictures: the module's word for none on a grey ground."""
    c = Canvas(24, 24, LIGHT)
    # The word is centred in the room beside the line, a blank column away from it.
    draw_text_centered(c, 0 if right else 3, 0, 21, 24, word, BLACK)
    c.line(1 if not right else 22, 2, 1 if not right else 22, 21, GRAY)
    return c


# --- the framework's menu glyphs (33 cells of 9 x 9, black on magenta) ----------------

def menu_glyphs():
    c = Canvas(297, 9, MAGENTA)
    def cell(i):
        ox = i * 9
        def s(x, y):
            c.set(ox + x, y, BLACK)
        def ln(x0, y0, x1, y1):
            c.line(ox + x0, y0, ox + x1, y1, BLACK)
        def tri(pts):
            triangle(c, [(ox + a, b) for (a, b) in pts], BLACK)
        def box(x0, y0, x1, y1, fill=False):
            c.rect(ox + x0, y0, ox + x1, y1, BLACK, fill)
        return s, ln, tri, box
    glyphs = {
        0: lambda s, ln, tri, box: tri([(2, 3), (6, 3), (4, 5)]),
        1: lambda s, ln, tri, box: tri([(3, 2), (3, 6), (5, 4)]),
        2: lambda s, ln, tri, box: (ln(1, 4, 3, 6), ln(3, 6, 7, 2), ln(1, 5, 3, 7), ln(3, 7, 7, 3)),
        3: lambda s, ln, tri, box: box(1, 6, 6, 7, True),
        4: lambda s, ln, tri, box: (box(2, 0, 8, 5), box(0, 3, 6, 8), ln(2, 1, 8, 1), ln(0, 4, 6, 4)),
        5: lambda s, ln, tri, box: (ln(0, 0, 8, 8), ln(1, 0, 8, 7), ln(8, 0, 0, 8), ln(7, 0, 0, 7)),
        6: lambda s, ln, tri, box: (box(0, 0, 8, 8), ln(0, 1, 8, 1)),
        7: lambda s, ln, tri, box: tri([(2, 5), (6, 5), (4, 3)]),
        8: lambda s, ln, tri, box: (ln(2, 1, 4, 3), ln(4, 3, 6, 1), ln(2, 5, 4, 7), ln(4, 7, 6, 5)),
        9: lambda s, ln, tri, box: tri([(5, 2), (5, 6), (3, 4)]),
        10: lambda s, ln, tri, box: (ln(2, 2, 6, 6), ln(6, 2, 2, 6)),
        11: lambda s, ln, tri, box: (ln(1, 1, 4, 4), ln(4, 4, 1, 7), ln(4, 1, 7, 4), ln(7, 4, 4, 7)),
        12: lambda s, ln, tri, box: box(3, 3, 5, 5, True),
        13: lambda s, ln, tri, box: tri([(0, 2), (8, 2), (4, 6)]),
        14: lambda s, ln, tri, box: tri([(2, 0), (2, 8), (6, 4)]),
        15: lambda s, ln, tri, box: (box(3, 2, 6, 6), ln(0, 4, 3, 4), ln(7, 1, 7, 7)),
        16: lambda s, ln, tri, box: (box(2, 2, 6, 5), ln(4, 5, 4, 8), ln(1, 6, 7, 6)),
        17: lambda s, ln, tri, box: tri([(6, 0), (6, 8), (2, 4)]),
        18: lambda s, ln, tri, box: (ln(1, 1, 1, 7), tri([(7, 1), (7, 7), (3, 4)])),
        19: lambda s, ln, tri, box: (ln(7, 1, 7, 7), tri([(1, 1), (1, 7), (5, 4)])),
        20: lambda s, ln, tri, box: tri([(2, 0), (2, 8), (7, 4)]),
        21: lambda s, ln, tri, box: tri([(6, 0), (6, 8), (1, 4)]),
        22: lambda s, ln, tri, box: (ln(2, 0, 2, 8), ln(2, 0, 7, 4), ln(2, 8, 7, 4)),
        23: lambda s, ln, tri, box: (ln(6, 0, 6, 8), ln(6, 0, 1, 4), ln(6, 8, 1, 4)),
        24: lambda s, ln, tri, box: tri([(0, 6), (8, 6), (4, 2)]),
        25: lambda s, ln, tri, box: (tri([(5, 1), (5, 7), (2, 4)]), ln(7, 1, 7, 7)),
        26: lambda s, ln, tri, box: (ln(1, 1, 1, 7), tri([(3, 1), (3, 7), (6, 4)])),
        27: lambda s, ln, tri, box: (tri([(0, 4), (4, 0), (4, 8)]), box(4, 3, 8, 5, True)),
        28: lambda s, ln, tri, box: (tri([(8, 4), (4, 0), (4, 8)]), box(0, 3, 4, 5, True)),
        29: lambda s, ln, tri, box: (ln(1, 1, 7, 1), tri([(1, 4), (7, 4), (4, 7)])),
        30: lambda s, ln, tri, box: (ln(2, 2, 2, 6), tri([(4, 2), (4, 6), (6, 4)])),
        31: lambda s, ln, tri, box: (tri([(1, 2), (1, 6), (3, 4)]), tri([(5, 2), (5, 6), (7, 4)])),
        32: lambda s, ln, tri, box: (tri([(2, 1), (6, 1), (4, 3)]), tri([(2, 5), (6, 5), (4, 7)])),
    }
    for i in range(33):
        glyphs[i](*cell(i))
    return c


# --- the other single pictures --------------------------------------------------------

def draw_toolbox(c):
    c.rect(0, 0, 15, 14, FACE, fill=True)
    c.rect(1, 2, 14, 11, WHITE, fill=True)
    c.rect(1, 2, 14, 11, DARK)
    c.line(3, 9, 7, 5, BLUE)
    c.line(7, 5, 12, 8, RED)
    c.line(4, 12, 3, 14, DARK)
    c.line(11, 12, 12, 14, DARK)


def draw_close_box(c):
    c.rect(2, 2, c.width - 3, c.height - 3, GRAY)
    c.line(7, 7, c.width - 8, c.height - 8, BLACK, 2)
    c.line(c.width - 8, 7, 7, c.height - 8, BLACK, 2)


# --- the side pane's 36 x 36 button pictures (210-223) ---------------------------------

def greyed(color):
    """The colour of a disabled button's picture."""
    if color == FACE:
        return color
    level = (color[0] * 3 + color[1] * 6 + color[2]) // 10
    return (level // 2 + 110,) * 3


def pic_plus(c, x, y):
    c.rect(x + 12, y + 9, x + 17, y + 10, GREEN, fill=True)
    c.rect(x + 14, y + 7, x + 15, y + 12, GREEN, fill=True)


def pic_cross(c, x, y):
    c.line(x + 12, y + 8, x + 17, y + 13, RED, 2)
    c.line(x + 17, y + 8, x + 12, y + 13, RED, 2)


def pic_picture_page(c, x, y):
    pic_picture(c, x, y)
    pic_plus(c, x, y - 6)


def pic_zoom_ratio(c, x, y):
    c.rect(x + 1, y + 1, x + 8, y + 8, BLUE)
    pic_find(c, x + 2, y + 2)


def pic_transparent(c, x, y):
    for yy in range(3, 15):
        for xx in range(3, 15):
            c.set(x + xx, y + yy, GRAY if ((xx - 3) // 3 + (yy - 3) // 3) % 2 else WHITE)
    c.rect(x + 2, y + 2, x + 15, y + 15, BLACK)


def pic_save(c, x, y):
    c.rect(x + 2, y + 2, x + 15, y + 15, NAVY, fill=True)
    c.rect(x + 5, y + 2, x + 12, y + 7, WHITE, fill=True)
    c.rect(x + 10, y + 3, x + 11, y + 6, NAVY, fill=True)
    c.rect(x + 4, y + 10, x + 13, y + 15, LIGHT, fill=True)


def pic_camera(c, x, y):
    c.rect(x + 1, y + 5, x + 16, y + 14, DARK, fill=True)
    c.rect(x + 4, y + 3, x + 8, y + 5, DARK, fill=True)
    c.ellipse(x + 9, y + 9, 4, 4, LIGHT, fill=True)
    c.ellipse(x + 9, y + 9, 2, 2, BLUE, fill=True)
    c.set(x + 14, y + 7, RED)


# Bitmap id: the 18 x 18 pictogram shown twice as large, and whether it is the disabled
# look. 210 and 212 leave room at the bottom for the colour swatch that their buttons add.
SIDE_PANE_BUTTONS = {
    210: (pic_pen(BLACK), False), 211: (pic_line_style, False), 212: (pic_bucket, False),
    213: (pic_picture, False), 214: (pic_picture_page, False), 215: (pic_picture_page, True),
    216: (pic_zoom_ratio, False), 217: (pic_transparent, False),
    218: (pic_page(mark=pic_plus), False), 219: (pic_page(mark=pic_cross), False),
    220: (pic_page(mark=pic_cross), True), 221: (pic_save, False), 222: (pic_camera, False),
    223: (pic_camera, True),
}


def side_pane_button(bitmap_id):
    pictogram, disabled = SIDE_PANE_BUTTONS[bitmap_id]
    small = Canvas(18, 18, FACE)
    pictogram(small, 0, 0)
    c = Canvas(36, 36, FACE)
    lift = 3 if bitmap_id in (210, 212) else 0
    for y in range(18):
        for x in range(18):
            col = small.get(x, y)
            col = greyed(col) if disabled else col
            for dy in (0, 1):
                for dx in (0, 1):
                    c.set(x * 2 + dx, y * 2 + dy - lift, col)
    return c


# The line-style chooser's sample lines: for each line style code, the picture of its row
# and the picture of the row of the current code.
LINE_STYLE_SAMPLES = {
    2: (7033, 7034), 3: (7047, 7042), 4: (7041, 7039), 5: (7046, 7043), 6: (7045, 7044),
    7: (7035, 7036), 8: (7037, 7038), 9: (7057, 7056), 10: (7055, 7054), 11: (7053, 7052),
    12: (7051, 7040), 13: (7050, 7049),
}
HIGHLIGHT = (193, 210, 238)


def draw_line_sample(code, current):
    """Code 2 thin solid, 3 dash, 4 dot, 5 dash-dot, 6 dash-dot-dot, 7-13 solid lines of
    widths 2, 4, 6, 8, 10, 12 and 16; the current one on a highlight with a frame."""
    def draw(c):
        if current:
            c.rect(0, 0, c.width - 1, c.height - 1, HIGHLIGHT, fill=True)
            c.rect(0, 0, c.width - 1, c.height - 1, NAVY)
        ink = NAVY if current else BLACK
        patterns = {2: [1], 3: [6, 3], 4: [2, 2], 5: [6, 2, 2, 2], 6: [6, 2, 2, 2, 2, 2]}
        mid = c.height // 2
        if code in patterns:
            pat, k, pos, on = patterns[code], 0, 0, True
            for x in range(4, c.width - 4):
                if on:
                    c.set(x, mid, ink)
                pos += 1
                if len(pat) > 1 and pos >= pat[k]:
                    pos, k, on = 0, (k + 1) % len(pat), not on
        else:
            width = {7: 2, 8: 4, 9: 6, 10: 8, 11: 10, 12: 12, 13: 16}[code]
            c.rect(4, mid - width // 2, c.width - 5, mid - width // 2 + width - 1, ink, fill=True)
    return draw


def draw_chooser_background(c):
    """The chooser's face: a shaded strip at the left of the rows, white behind them."""
    for x in range(24):
        t = x / 23
        col = tuple(int(a + (b - a) * t) for a, b in zip((250, 250, 250), (210, 214, 226)))
        c.line(x, 0, x, c.height - 1, col)
    c.line(23, 0, 23, c.height - 1, GRAY)
    c.rect(0, 0, c.width - 1, c.height - 1, GRAY)


def draw_handle(horizontal):
    def draw(c):
        c.rect(0, 0, c.width - 1, c.height - 1, GRAY, fill=True)
        c.rect(0, 0, c.width - 1, c.height - 1, DARK)
        if horizontal:
            for x in range(c.width // 2 - 12, c.width // 2 + 13, 4):
                c.line(x, 5, x, c.height - 6, WHITE)
        else:
            for y in range(c.height // 2 - 12, c.height // 2 + 13, 4):
                c.line(5, y, c.width - 6, y, WHITE)
    return draw


def draw_playback(kind):
    def draw(c):
        c.rect(0, 0, c.width - 1, c.height - 1, (220, 220, 235), fill=True)
        c.rect(0, 0, c.width - 1, c.height - 1, GRAY)
        if kind == "pause":
            c.rect(5, 5, 7, 15, BLACK, fill=True)
            c.rect(10, 5, 12, 15, BLACK, fill=True)
        elif kind == "start":
            c.rect(4, 5, 5, 15, BLACK, fill=True)
            triangle(c, [(13, 5), (13, 15), (6, 10)], BLACK)
        elif kind == "play":
            triangle(c, [(6, 4), (6, 16), (13, 10)], GREEN)
        else:
            triangle(c, [(4, 5), (4, 15), (11, 10)], BLACK)
            c.rect(12, 5, 13, 15, BLACK, fill=True)
    return draw


def draw_wrap(side):
    """32 x 32: a picture with text lines at its sides (right, left, none, both)."""
    def draw(c):
        c.rect(11, 10, 20, 21, CYAN, fill=True)
        for y in (3, 6, 25, 28):
            c.line(3, y, 28, y, GRAY)
        for y in range(10, 22, 3):
            if side in ("right", "both"):
                c.line(23, y, 28, y, GRAY)
            if side in ("left", "both"):
                c.line(3, y, 8, y, GRAY)
    return draw


def draw_marker(kind):
    """Ruler markers of 9 x 7 (or 9 x 5 for the left box) on pure green."""
    def draw(c):
        w, h = c.width, c.height
        if kind == "down":
            triangle(c, [(0, 0), (8, 0), (4, 4)], DARK)
            c.rect(0, 0, 8, 1, DARK, fill=True)
        elif kind == "up":
            triangle(c, [(0, h - 1), (8, h - 1), (4, h - 5)], DARK)
        else:
            c.rect(0, 0, w - 1, h - 1, DARK)
            c.rect(1, 1, w - 2, h - 2, LIGHT, fill=True)
    return draw


def draw_audio(c):
    c.rect(0, 0, 99, 99, (235, 240, 250), fill=True)
    c.rect(0, 0, 99, 99, GRAY)
    c.rect(25, 38, 40, 62, DARK, fill=True)
    triangle(c, [(40, 38), (60, 20), (60, 80)], DARK)
    triangle(c, [(40, 62), (60, 80), (40, 38)], DARK)
    for r in (10, 18, 26):
        for a in range(-40, 41, 4):
            x = int(62 + r * math.cos(math.radians(a)))
            y = int(50 + r * math.sin(math.radians(a)))
            c.set(x, y, BLUE)


def draw_flash(c):
    c.rect(0, 0, 199, 149, (250, 245, 230), fill=True)
    c.rect(0, 0, 199, 149, GRAY)
    c.polyline([(110, 20), (80, 80), (105, 80), (90, 130), (130, 60), (105, 60), (120, 20)],
               RED, 3, closed=True)


def draw_endpar(c):
    c.line(4, 1, 4, 8, BLUE)
    c.line(6, 1, 6, 8, BLUE)
    c.rect(1, 1, 6, 4, BLUE, fill=True)


def draw_logo(c):
    c.rect(0, 0, 99, 21, NAVY, fill=True)
    draw_text(c, 6, 7, "TAVLIX", WHITE)
    c.ellipse(85, 10, 8, 8, ORANGE, fill=True)


def draw_spotlight_button(kind):
    def draw(c):
        c.ellipse(9, 9, 9, 9, DARK, fill=True)
        if kind == "close":
            c.line(5, 5, 13, 13, WHITE, 2)
            c.line(13, 5, 5, 13, WHITE, 2)
        else:
            for y in (5, 9, 13):
                c.line(5, y, 13, y, WHITE)
    return draw


def draw_framework_picture(kind):
    def draw(c):
        w, h = c.width, c.height
        if kind == "logo":
            c.rect(0, 0, w - 1, h - 1, (220, 230, 245), fill=True)
            c.rect(0, 0, w - 1, h - 1, NAVY)
            draw_text_centered(c, 0, 0, w, h, "KVO", NAVY)
        elif kind == "arrow":
            triangle(c, [(2, 2), (2, h - 3), (w - 3, h // 2)], DARK)
        else:
            for i in range(0, w - 2, 5):
                c.rect(1 + i, 2, 3 + i, h - 3, GRAY, fill=True)
    return draw


def cursor_images():
    images = []
    for size in (32, 16):
        c = Canvas(size, size, None)
        s = size / 32
        pts = [(0, 0), (0, 22), (6, 17), (10, 26), (14, 24), (10, 16), (17, 16)]
        pts = [(int(x * s), int(y * s)) for (x, y) in pts]
        for y in range(size):
            for x in range(size):
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    (xi, yi), (xj, yj) = pts[i], pts[j]
                    if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    c.set(x, y, WHITE)
        c.polyline(pts, BLACK, closed=True)
        images.append(c)
    return images


# --- what is written -------------------------------------------------------------------

# Image strips of the document frames' palettes and galleries: (cell width, cell height,
# images). Cells of 24 x 24 unless noted; the counts cover every image the palettes use.
PALETTE_STRIPS = {
    8185: (24, 24, 60), 8186: (24, 24, 36), 8187: (24, 24, 36), 8188: (24, 24, 36),
    8189: (24, 24, 24), 8190: (24, 24, 16), 8191: (24, 24, 76), 8192: (24, 24, 28),
    8193: (24, 24, 28), 8206: (24, 24, 16), 8207: (24, 24, 16), 8212: (24, 24, 60),
    8213: (48, 17, 52), 8221: (24, 24, 92), 8222: (24, 24, 40), 8225: (24, 24, 44),
    8226: (32, 32, 36), 8227: (24, 24, 16), 8228: (32, 32, 12), 8229: (32, 32, 20),
    8230: (32, 32, 120), 8231: (32, 32, 80), 8243: (32, 32, 120), 8244: (24, 24, 16),
    8245: (24, 24, 24), 8246: (24, 24, 52), 8247: (24, 24, 16), 8248: (24, 24, 40),
    8249: (24, 24, 20), 8250: (24, 24, 20), 8251: (24, 24, 28), 8252: (24, 24, 8),
    8253: (24, 24, 16), 8254: (24, 24, 8), 8255: (24, 24, 16), 8256: (48, 17, 52),
    8257: (24, 24, 92), 8258: (24, 24, 128), 8259: (24, 24, 128),
}


# The palettes' strips, as the probe the palette-art program reads.
def probe_pictures():
    # The mapping dialog's connector strip 8223 is the palette-art program's drawing; the
    # probe module gets it blank.
    return [(str(sid), probe_strip(sid, w, h, n), 24) for sid, (w, h, n) in PALETTE_STRIPS.items()] + [
        ("8223", Canvas(24 * 8, 24, PAPER), 24)]


# The drawing gallery's icon strips: 32 x 32 icons, one for each tool of its category
# (8198 holds the pinyin and letter tools, 8208 the stroke radicals and the free choice).
GALLERY_STRIPS = {
    8194: 17, 8195: 18, 8196: 32, 8197: 25, 8198: 2, 8199: 22, 8200: 39, 8201: 9,
    8202: 28, 8203: 24, 8204: 9, 8205: 24, 8208: 62, 8209: 14, 8210: 21, 8211: 58,
}


def shared_pictures():
    """(file stem, canvas, bits per pixel) of the pictures every control module shares."""
    out = []
    out.append(("1", single_picture(16, 15, draw_toolbox), 4))
    for tb, commands in TOOLBARS.items():
        out.append((str(tb), toolbar_strip(commands, len(commands), LIGHT), 8))
    for sid, (tb, cells) in HOT_STRIPS.items():
        out.append((str(sid), toolbar_strip(TOOLBARS[tb], cells, LIGHT), 8))
    out.append(("182", symbol_tabs(), 4))
    out.append(("194", single_picture(24, 24, draw_close_box, FACE), 4))
    out.append(("203", formula_categories(), 4))
    for k, i in enumerate(range(210, 224)):
        out.append((str(i), side_pane_button(i), 4))
    out.append(("7003", single_picture(6, 14, lambda c: c.rect(0, 0, 5, 13, DARK, fill=True), FACE), 4))
    out.append(("7004", single_picture(44, 16, lambda c: triangle(c, [(1, 13), (42, 13), (42, 2)], GRAY), FACE), 4))
    for code, (normal, current) in LINE_STYLE_SAMPLES.items():
        out.append((str(normal), single_picture(77, 18, draw_line_sample(code, False)), 8))
        out.append((str(current), single_picture(77, 18, draw_line_sample(code, True)), 8))
    out.append(("7048", single_picture(103, 255, draw_chooser_background), 8))
    out.append(("7076", single_picture(19, 19, draw_close_box, FACE), 4))
    out.append(("7077", single_picture(19, 19, draw_spotlight_button("close"), FACE), 8))
    out.append(("17001", single_picture(19, 19, draw_spotlight_button("menu"), FACE), 8))
    out.append(("7082", single_picture(19, 19, draw_close_box, LIGHT), 8))
    out.append(("7078", single_picture(67, 19, draw_handle(True)), 4))
    out.append(("7079", single_picture(67, 19, draw_handle(True)), 4))
    out.append(("7080", single_picture(19, 67, draw_handle(False)), 4))
    out.append(("7081", single_picture(19, 67, draw_handle(False)), 4))
    for sid, n in GALLERY_STRIPS.items():
        out.append((str(sid), gallery_strip(sid) or Canvas(32 * n, 32, PAPER), 4))
    markers = {8214: (7, "down", 24), 8215: (7, "down", 4), 8216: (7, "up", 24),
               8217: (7, "up", 4), 8218: (5, "box", 24), 8219: (7, "up", 4), 8220: (5, "box", 4)}
    for sid, (h, kind, bpp) in markers.items():
        out.append((str(sid), single_picture(9, h, draw_marker(kind), PURE_GREEN), bpp))
    for sid, kind in ((8232, "pause"), (8233, "start"), (8234, "play"), (8235, "end")):
        out.append((str(sid), single_picture(18, 21, draw_playback(kind)), 24))
    for sid, side in ((8237, "right"), (8238, "none"), (8239, "left"), (8240, "none"), (8241, "both")):
        out.append((str(sid), single_picture(32, 32, draw_wrap(side)), 4))
    out.append(("16129", menu_glyphs(), 4))
    out.append(("17000", single_picture(32, 15, draw_logo_small), 4))
    out.append(("IDB_AUDIO", single_picture(100, 100, draw_audio), 8))
    out.append(("IDB_FLASH", single_picture(200, 150, draw_flash), 8))
    out.append(("IDB_ENDPAR", single_picture(10, 10, draw_endpar), 4))
    out.append(("IDB_GRAPH_LINESE", line_ends_strip(), 4))
    out.append(("IDB_TEXTBORDER", text_border_strip(), 4))
    out.append(("IDB_ORVANTICA", single_picture(100, 22, draw_logo), 4))
    return out


def draw_logo_small(c):
    c.rect(0, 0, 31, 14, NAVY, fill=True)
    draw_text(c, 4, 4, "TX", WHITE)
    c.ellipse(24, 7, 4, 4, ORANGE, fill=True)


def language_pictures(lang):
    words = LANG_WORDS[lang]
    # The bracket strip is alike in the two Chinese modules: both say none in simplified
    # characters.
    bracket_word = LANG_WORDS["chn" if lang == "chtw" else lang]["none"]
    return [
        ("8224", bracket_strip(bracket_word), 24),
        ("IDB_MORE24", more_button(24, words["more"]), 24),
        ("IDB_MORE32", more_button(32, words["more"]), 24),
        ("IDB_GRAPH_STYLE", graph_style_strip(words["none"]), 4),
        ("IDB_MATHROWMAP_L0", row_map(words["none"], False), 4),
        ("IDB_MATHROWMAP_R0", row_map(words["none"], True), 4),
    ]


def framework_pictures():
    return [
        ("26567", single_picture(70, 39, draw_framework_picture("logo")), 4),
        ("30994", single_picture(12, 10, draw_framework_picture("arrow"), FACE), 4),
        ("30995", single_picture(39, 13, draw_framework_picture("grip"), FACE), 4),
        ("30996", single_picture(33, 11, draw_framework_picture("grip"), FACE), 4),
    ]


# The gallery strips' sizes and cell commands as a C++ header, which the gallery's tests hold
# against the rows of control/shapes/GalleryPages.cpp: the icons stand in the cells' order.
def write_gallery_strips_header(path):
    lines = ["// Generated by lang/gen_langbitmaps.py: the drawing gallery's icon strips as drawn.",
             "#pragma once",
             "#include <initializer_list>",
             "struct DrawnGalleryStrip {",
             "    unsigned strip;",
             "    unsigned icons;",
             "    std::initializer_list<unsigned> commands;  // the command of each icon; empty when drawn otherwise",
             "};",
             "inline const DrawnGalleryStrip kDrawnGalleryStrips[] = {"]
    for sid, count in GALLERY_STRIPS.items():
        commands = ", ".join(str(c) for c in STRIP_COMMANDS.get(sid, []))
        lines.append("    {%d, %d, {%s}}," % (sid, count, commands))
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    write_gallery_strips_header(os.path.join(outdir, "GalleryStrips.h"))
    for stem, canvas, bpp in shared_pictures():
        save_bmp(canvas, os.path.join(outdir, "langctl_%s.bmp" % stem), bpp)
    for lang in LANG_WORDS:
        for stem, canvas, bpp in language_pictures(lang):
            save_bmp(canvas, os.path.join(outdir, "langctl_%s_%s.bmp" % (lang, stem)), bpp)
    os.makedirs(os.path.join(outdir, "probe"), exist_ok=True)
    for stem, canvas, bpp in probe_pictures():
        save_bmp(canvas, os.path.join(outdir, "probe", "langctl_%s.bmp" % stem), bpp)
    for stem, canvas, bpp in framework_pictures():
        save_bmp(canvas, os.path.join(outdir, "langfw_%s.bmp" % stem), bpp)
    save_icon(cursor_images(), os.path.join(outdir, "langfw_cursor.cur"), 4, cursor_hotspot=(0, 0))


if __name__ == "__main__":
    main()
