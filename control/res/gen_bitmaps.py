"""Draws the control's bitmaps: the corner button and the 24 page background textures.

Usage: gen_bitmaps.py OUTDIR
  corner_button.bmp   19 x 19, 4 bits per pixel (resource 7075)
  bkgd01.bmp ... bkgd24.bmp   8-bit palette textures between 96 x 95 and 145 x 108 pixels

Every texture tiles seamlessly: each is a function that is periodic in the texture's own
width and height, built from a periodic value noise and simple patterns, and coloured
through a ramp of at most 128 shades.
"""
import math
import os
import random
import sys

from artlib import Canvas, save_bmp


# --- periodic value noise -------------------------------------------------------------

class Noise:
    """Smooth noise on a lattice of nx x ny cells that wraps over the texture size."""

    def __init__(self, seed, nx, ny, w, h):
        rnd = random.Random(seed)
        self.nx, self.ny, self.w, self.h = nx, ny, w, h
        self.v = [[rnd.random() for _ in range(nx)] for _ in range(ny)]

    def __call__(self, x, y):
        fx = (x % self.w) / self.w * self.nx
        fy = (y % self.h) / self.h * self.ny
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        x0, x1 = ix % self.nx, (ix + 1) % self.nx
        y0, y1 = iy % self.ny, (iy + 1) % self.ny
        a = self.v[y0][x0] + (self.v[y0][x1] - self.v[y0][x0]) * tx
        b = self.v[y1][x0] + (self.v[y1][x1] - self.v[y1][x0]) * tx
        return a + (b - a) * ty


def fbm(seed, w, h, base=4, octaves=3):
    layers = [Noise(seed * 31 + i, base << i, max(2, round(base * h / w)) << i, w, h)
              for i in range(octaves)]

    def f(x, y):
        total, amp, norm = 0.0, 1.0, 0.0
        for layer in layers:
            total += layer(x, y) * amp
            norm += amp
            amp *= 0.5
        return total / norm
    return f


def white(seed):
    rnd = random.Random(seed)
    cache = {}

    def f(x, y):
        key = (x, y)
        if key not in cache:
            cache[key] = rnd.random()
        return cache[key]
    return f


# --- colouring ------------------------------------------------------------------------

def ramp(stops, levels=128):
    """stops: [(t, (r, g, b)), ...] with t rising from 0 to 1; returns t -> colour."""
    table = []
    for i in range(levels):
        t = i / (levels - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                k = 0 if t1 == t0 else (t - t0) / (t1 - t0)
                table.append(tuple(int(round(a + (b - a) * k)) for a, b in zip(c0, c1)))
                break
    def colour(t):
        t = min(1.0, max(0.0, t))
        return table[int(t * (levels - 1) + 0.5)]
    return colour


def texture(w, h, value, stops):
    c = Canvas(w, h)
    col = ramp(stops)
    c.fill_func(lambda x, y: col(value(x, y)))
    return c


# --- the 24 textures ------------------------------------------------------------------

def paper(w, h, s):
    n, g = fbm(s, w, h, 3), white(s)
    return lambda x, y: 0.55 * n(x, y) + 0.45 * g(x, y)


def parchment(w, h, s):
    n = fbm(s, w, h, 2, 4)
    return lambda x, y: n(x, y) ** 1.5


def wood(w, h, s):
    n = fbm(s, w, h, 2, 3)
    return lambda x, y: 0.5 + 0.5 * math.sin(2 * math.pi * (3 * x / w + 2.5 * n(x, y)))


def marble(w, h, s):
    n = fbm(s, w, h, 3, 4)
    return lambda x, y: abs(math.sin(2 * math.pi * (x / w + y / h + 2 * n(x, y))))


def weave(w, h, s, period=6):
    g = white(s)
    def f(x, y):
        over = ((x // period) + (y // period)) % 2 == 0
        thread = (y % period) if over else (x % period)
        return 0.35 + 0.4 * math.sin(math.pi * thread / period) + 0.25 * g(x, y)
    return f


def speckle(w, h, s, density=0.12):
    n, g = fbm(s, w, h, 4), white(s + 1)
    return lambda x, y: (0.9 if g(x, y) < density else 0.0) + 0.35 * n(x, y)


def sand(w, h, s):
    n, g = fbm(s, w, h, 3), white(s)
    return lambda x, y: 0.4 * n(x, y) + 0.6 * g(x, y)


def ripples(w, h, s):
    n = fbm(s, w, h, 2)
    return lambda x, y: 0.5 + 0.5 * math.sin(2 * math.pi * (4 * y / h + 1.5 * n(x, y)))


def clouds(w, h, s):
    n = fbm(s, w, h, 2, 4)
    return lambda x, y: max(0.0, n(x, y) - 0.35) / 0.65


def bricks(w, h, s, rows=6, cols=3):
    n = fbm(s, w, h, 6)
    bh, bw = h / rows, w / cols
    def f(x, y):
        r = int(y // bh)
        xo = (x + (bw / 2 if r % 2 else 0)) % w
        mortar = (y % bh) < 1.5 or (xo % bw) < 1.5
        return 1.0 if mortar else 0.15 + 0.5 * n(x, y)
    return f


def tiles(w, h, s, cols=4, rows=4):
    n = fbm(s, w, h, 5)
    tw, th = w / cols, h / rows
    def f(x, y):
        joint = (x % tw) < 1.2 or (y % th) < 1.2
        return 0.0 if joint else 0.45 + 0.5 * n(x, y)
    return f


def leather(w, h, s):
    n, m = fbm(s, w, h, 8, 2), fbm(s + 7, w, h, 3)
    return lambda x, y: 0.6 * (1 - abs(2 * n(x, y) - 1)) + 0.4 * m(x, y)


def cork(w, h, s):
    g, n = white(s), fbm(s, w, h, 10, 2)
    return lambda x, y: 0.5 * n(x, y) + 0.5 * (g(x, y) > 0.7)


def felt(w, h, s):
    n, g = fbm(s, w, h, 6, 2), white(s)
    return lambda x, y: 0.7 * n(x, y) + 0.3 * g(x, y)


def dots(w, h, s, step=12):
    n = fbm(s, w, h, 3)
    def f(x, y):
        dx, dy = (x % step) - step / 2, (y % step) - step / 2
        return 1.0 if dx * dx + dy * dy < 5 else 0.25 * n(x, y)
    return f


def pinstripe(w, h, s, step=8):
    n = fbm(s, w, h, 3)
    return lambda x, y: (1.0 if x % step == 0 else 0.0) * 0.8 + 0.3 * n(x, y)


def checks(w, h, s, cols=4, rows=4):
    n = fbm(s, w, h, 4)
    return lambda x, y: (0.6 if (int(x * cols // w) + int(y * rows // h)) % 2 else 0.2) + 0.3 * n(x, y)


def chalkboard(w, h, s):
    n, g = fbm(s, w, h, 2, 4), white(s)
    return lambda x, y: 0.6 * n(x, y) + 0.15 * g(x, y)


def graph(w, h, s, step=12):
    g = white(s)
    def f(x, y):
        major = x % (step * 2) == 0 or y % (step * 2) == 0
        minor = x % step == 0 or y % step == 0
        return 1.0 if major else (0.7 if minor else 0.05 * g(x, y))
    return f


def hexes(w, h, s):
    n = fbm(s, w, h, 4)
    def f(x, y):
        a = math.cos(2 * math.pi * 6 * x / w)
        b = math.cos(2 * math.pi * (3 * x / w + 4 * y / h))
        c = math.cos(2 * math.pi * (3 * x / w - 4 * y / h))
        return 0.5 + (a + b + c) / 6 * 0.8 + 0.2 * (n(x, y) - 0.5)
    return f


def waves(w, h, s):
    return lambda x, y: 0.5 + 0.5 * math.sin(2 * math.pi * (5 * y / h + 0.6 * math.sin(2 * math.pi * 2 * x / w)))


CREAM = [(0, (222, 214, 190)), (1, (250, 246, 232))]
TEXTURES = [
    # (width, height, pattern, colour stops)
    (128, 96, paper, CREAM),
    (120, 100, parchment, [(0, (205, 170, 110)), (1, (245, 225, 180))]),
    (144, 108, wood, [(0, (140, 85, 40)), (0.6, (185, 125, 70)), (1, (215, 160, 100))]),
    (128, 104, marble, [(0, (110, 110, 120)), (0.15, (200, 200, 205)), (1, (245, 245, 245))]),
    (96, 96, weave, [(0, (160, 150, 125)), (1, (235, 225, 200))]),
    (112, 100, weave, [(0, (40, 60, 110)), (1, (110, 140, 190))]),
    (128, 100, speckle, [(0, (150, 150, 150)), (0.4, (200, 195, 190)), (1, (60, 55, 50))]),
    (136, 102, sand, [(0, (200, 170, 120)), (1, (240, 220, 175))]),
    (120, 96, ripples, [(0, (60, 120, 170)), (1, (150, 200, 230))]),
    (144, 96, clouds, [(0, (100, 150, 220)), (1, (250, 250, 255))]),
    (120, 96, lambda w, h, s: fbm(s, w, h, 3, 4), [(0, (60, 120, 40)), (1, (140, 200, 90))]),
    (145, 108, bricks, [(0, (120, 40, 30)), (0.7, (185, 80, 55)), (1, (215, 210, 200))]),
    (128, 100, tiles, [(0, (120, 120, 115)), (0.4, (200, 195, 185)), (1, (235, 230, 220))]),
    (112, 98, leather, [(0, (80, 45, 25)), (1, (160, 105, 60))]),
    (120, 100, cork, [(0, (150, 100, 55)), (1, (215, 170, 110))]),
    (104, 104, felt, [(0, (70, 90, 110)), (1, (130, 150, 170))]),
    (96, 96, dots, [(0, (230, 190, 200)), (0.3, (245, 215, 225)), (1, (255, 255, 255))]),
    (128, 96, pinstripe, [(0, (225, 230, 240)), (1, (150, 165, 200))]),
    (96, 96, checks, [(0, (225, 235, 215)), (1, (170, 200, 150))]),
    (144, 108, chalkboard, [(0, (25, 70, 45)), (1, (60, 110, 80))]),
    (140, 100, chalkboard, [(0, (30, 32, 35)), (1, (75, 78, 82))]),
    (120, 96, graph, [(0, (255, 255, 250)), (0.7, (190, 215, 235)), (1, (120, 165, 210))]),
    (120, 96, hexes, [(0, (200, 180, 60)), (1, (250, 235, 150))]),
    (120, 100, waves, [(0, (200, 180, 230)), (1, (240, 230, 250))]),
]


def corner_button():
    """A small raised button with a drop-down mark, drawn in 16 colours or fewer."""
    face, light, shadow, dark = (212, 208, 200), (255, 255, 255), (128, 128, 128), (64, 64, 64)
    mark = (0, 0, 128)
    c = Canvas(19, 19, fill=face)
    c.rect(0, 0, 18, 18, dark)
    c.line(1, 1, 16, 1, light)
    c.line(1, 1, 1, 16, light)
    c.line(2, 17, 17, 17, shadow)
    c.line(17, 2, 17, 17, shadow)
    for i in range(5):
        c.line(5 + i, 7 + i, 13 - i, 7 + i, mark)
    return c


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    save_bmp(corner_button(), os.path.join(outdir, "corner_button.bmp"), bpp=4)
    for number, (w, h, pattern, stops) in enumerate(TEXTURES, start=1):
        assert 96 <= w <= 145 and 95 <= h <= 108
        c = texture(w, h, pattern(w, h, number), stops)
        save_bmp(c, os.path.join(outdir, "bkgd%02d.bmp" % number), bpp=8)


if __name__ == "__main__":
    main(sys.argv[1])
