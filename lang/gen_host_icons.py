"""Icons of the full-screen host's language modules, drawn here.

Writes into the folder given as the one argument:
  host_main_eng.ico, host_main_chn.ico, host_main_chns.ico  icon group 2000 of each module
      (32 x 32 and 16 x 16, 16 colours): a whiteboard on its stand with a pen stroke and
      a badge that tells the modules apart;
  host_about.ico  icon group 2006, the same in every module (32 x 32 with 256 colours and
      16 x 16 with 16 colours).
"""
import math
import os
import struct
import sys

import artlib

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (192, 192, 192)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
RED = (255, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
OLIVE = (128, 128, 0)
TEAL = (0, 128, 128)

# 3 x 5 pixel letters for the badges of the 32 x 32 images.
LETTERS = {
    "E": ["###", "#..", "##.", "#..", "###"],
    "N": ["#.#", "###", "###", "###", "#.#"],
    "S": ["###", "#..", "###", "..#", "###"],
    "C": ["###", "#..", "#..", "#..", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
}

# Badge colour and letters of each module.
MODULES = {
    "eng": (BLUE, "EN"),
    "chn": (RED, "SC"),
    "chns": (GREEN, "TC"),
}


def draw_letters(c, text, x, y, color):
    for ch in text:
        for row, bits in enumerate(LETTERS[ch]):
            for col, b in enumerate(bits):
                if b == "#":
                    c.set(x + col, y + row, color)
        x += 4


def board(size):
    """A whiteboard on a stand, transparent around it."""
    c = artlib.Canvas(size, size, fill=None)
    s = size / 32.0
    x0, y0, x1, y1 = int(2 * s), int(3 * s), size - 1 - int(2 * s), int(22 * s)
    # legs of the stand
    c.line(int(9 * s), y1, int(5 * s), size - 1, GREY, max(1, int(2 * s)))
    c.line(size - 1 - int(9 * s), y1, size - 1 - int(5 * s), size - 1, GREY, max(1, int(2 * s)))
    c.rect(x0, y0, x1, y1, WHITE, fill=True)
    c.rect(x0, y0, x1, y1, GREY)
    c.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, SILVER)
    # a pen stroke across the board
    pts = [(x0 + int(3 * s) + i, y0 + int(8 * s) + int(round(3 * s * math.sin(i / (2.5 * s)))))
           for i in range(0, x1 - x0 - int(6 * s))]
    c.polyline(pts, NAVY, max(1, int(s)))
    return c


def main_icon(lang):
    color, text = MODULES[lang]
    big = board(32)
    big.rect(17, 13, 29, 21, color, fill=True)
    draw_letters(big, text, 19, 15, WHITE)
    small = board(16)
    small.rect(10, 7, 14, 11, color, fill=True)
    return [big, small]


def about_icon():
    """A round badge with a shaded rim and a board in the middle."""
    big = artlib.Canvas(32, 32, fill=None)
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            d = math.hypot(dx, dy)
            if d <= 15.5:
                # light from the upper left, in many steps of blue
                t = max(0.0, min(1.0, 0.5 - (dx + dy) / 44.0))
                shade = int(60 + 150 * t)
                big.set(x, y, (shade // 4, shade // 2, shade))
    big.rect(8, 9, 23, 20, WHITE, fill=True)
    big.rect(8, 9, 23, 20, SILVER)
    big.polyline([(10, 17), (13, 12), (16, 16), (19, 11), (21, 14)], RED, 1)
    big.line(11, 21, 9, 25, SILVER)
    big.line(20, 21, 22, 25, SILVER)

    small = artlib.Canvas(16, 16, fill=None)
    small.ellipse(7, 7, 7, 7, NAVY, fill=True)
    small.ellipse(7, 7, 7, 7, BLUE)
    small.rect(4, 5, 11, 10, WHITE, fill=True)
    small.line(5, 9, 7, 6, RED)
    small.line(7, 6, 9, 8, RED)
    return [(big, 8), (small, 4)]


def save_icon_mixed(images, path):
    """An ICO whose images may have different colour depths: [(canvas, bpp), ...]."""
    dibs = [artlib._dib(c, bpp, include_mask=True) for c, bpp in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (c, bpp), dib in zip(images, dibs):
        colors = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, colors, 0, 1, bpp,
                           len(dib), offset)
        offset += len(dib)
    with open(path, "wb") as f:
        f.write(out + b"".join(dibs))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for lang in MODULES:
        artlib.save_icon(main_icon(lang), os.path.join(out_dir, "host_main_%s.ico" % lang), 4)
    save_icon_mixed(about_icon(), os.path.join(out_dir, "host_about.ico"))


if __name__ == "__main__":
    main(sys.argv[1])
