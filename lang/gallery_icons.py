"""The drawing gallery's tool icons: 32 x 32 pictures of the shape each tool makes, for the
Line, Shapes, Arrow, Polygon and Flow Chart pages and the science pages (Algebra, Geometry,
Mechanics, Optical, Electronics, Magnetic, Organic Chemistry, Chemical Instrument and the
writing grids) and the action buttons, in the order of the pages' cells.

gallery_strip(strip id) answers the strip's canvas, or None for a strip drawn elsewhere. The
stroke radicals (strip 8208) are drawn from the stroke medians of the hanzi-writer-data package
in the folder the environment variable TAVLIX_STROKE_DATA names (without it, None).
Shapes are described in unit coordinates (0..1 across and down the icon's drawing area)."""
import json
import math
import os

from artlib import Canvas

PAPER = (254, 254, 254)   # the strips' transparent colour
INK = (0, 0, 128)
FILL = (190, 215, 245)
SIZE = 32
MARGIN = 4


def _pt(x, y):
    span = SIZE - 1 - 2 * MARGIN
    return (MARGIN + int(round(x * span)), MARGIN + int(round(y * span)))


def fill_polygon(c, pts, color, touched=False):
    """Even-odd scanline fill of a closed polygon in pixel coordinates: the pixels whose
    centres lie inside, or with touched every pixel the polygon reaches into."""
    ys = [p[1] for p in pts]
    for y in range(min(ys), max(ys) + 1):
        yc = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            lo, hi = (math.floor(a), math.ceil(b)) if touched else (math.ceil(a - 0.5), math.floor(b - 0.5))
            for x in range(int(lo), int(hi) + 1):
                c.set(x, y, color)


class Icon:
    def __init__(self, c, x0):
        self.c, self.x0 = c, x0

    def p(self, x, y):
        px, py = _pt(x, y)
        return (self.x0 + px, py)

    def shape(self, pts, fill=True):
        ps = [self.p(x, y) for x, y in pts]
        if fill:
            fill_polygon(self.c, ps, FILL)
        self.c.polyline(ps, INK, 1, True)

    def line(self, pts, width=1):
        self.c.polyline([self.p(x, y) for x, y in pts], INK, width)

    def ellipse(self, x, y, rx, ry, fill=True):
        span = SIZE - 1 - 2 * MARGIN
        cx, cy = self.p(x, y)
        if fill:
            self.c.ellipse(cx, cy, int(rx * span), int(ry * span), FILL, True)
        self.c.ellipse(cx, cy, int(rx * span), int(ry * span), INK)

    def arrow_head(self, tip, back):
        (tx, ty), (bx, by) = tip, back
        dx, dy = tx - bx, ty - by
        n = math.hypot(dx, dy) or 1
        ux, uy = dx / n * 0.22, dy / n * 0.22
        self.shape([(tx, ty), (tx - ux - uy * 0.6, ty - uy + ux * 0.6), (tx - ux + uy * 0.6, ty - uy - ux * 0.6)])


def arc_points(cx, cy, rx, ry, a0, a1, n=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def regular(n, r=0.5, start=90, inner=None):
    pts = []
    for i in range(n):
        a = math.radians(start + 360 * i / n)
        pts.append((0.5 + r * math.cos(a), 0.5 - r * math.sin(a)))
        if inner:
            b = math.radians(start + 360 * (i + 0.5) / n)
            pts.append((0.5 + inner * math.cos(b), 0.5 - inner * math.sin(b)))
    return pts


# --- the pictures, by command ----------------------------------------------------------

def line_icons():
    d = {}
    d[50001] = lambda i: i.line([(0, 1), (1, 0)])
    def arrow_end(i):
        i.line([(0, 1), (0.9, 0.1)])
        i.arrow_head((1, 0), (0, 1))
    d[50002] = arrow_end
    def arrow_both(i):
        i.line([(0.1, 0.9), (0.9, 0.1)])
        i.arrow_head((1, 0), (0, 1))
        i.arrow_head((0, 1), (1, 0))
    d[50003] = arrow_both
    d[50004] = lambda i: i.line([(0, 0.9), (0.3, 0.2), (0.6, 0.7), (1, 0.1)])
    d[50005] = lambda i: i.shape([(0, 0.8), (0.3, 0.1), (0.8, 0.3), (1, 0.9), (0.5, 0.6)])
    def double(i):
        i.line([(0, 0.85), (0.85, 0)])
        i.line([(0.15, 1), (1, 0.15)])
    d[50006] = double
    d[50007] = lambda i: i.line(arc_points(0, 1, 1, 1, 0, 90))
    d[50008] = lambda i: i.line([(0, 0.7), (0.15, 0.4), (0.3, 0.5), (0.45, 0.2), (0.6, 0.6), (0.8, 0.3),
                                 (1, 0.5)])
    d[50009] = lambda i: i.shape([(0.1, 0.5), (0.3, 0.1), (0.6, 0.2), (0.9, 0.1), (1, 0.6), (0.6, 0.9),
                                  (0.3, 0.8)])
    return d


def brace(i, vertical=True):
    pts = [(0.65, 0), (0.5, 0.05), (0.5, 0.42), (0.35, 0.5), (0.5, 0.58), (0.5, 0.95), (0.65, 1)]
    i.line(pts if vertical else [(y, 1 - x) for x, y in pts])


def bracket(i, vertical=True):
    pts = [(0.65, 0), (0.4, 0), (0.4, 1), (0.65, 1)]
    i.line(pts if vertical else [(y, 1 - x) for x, y in pts])


def paren(i, vertical=True):
    pts = arc_points(1.0, 0.5, 0.6, 0.55, 115, 245)
    i.line(pts if vertical else [(y, 1 - x) for x, y in pts], 2)


def shape_icons():
    d = {}
    d[50021] = lambda i: i.shape([(0, 0.15), (1, 0.15), (1, 0.85), (0, 0.85)])
    d[50022] = lambda i: i.shape([(0.25, 0.15), (1, 0.15), (0.75, 0.85), (0, 0.85)])
    d[50023] = lambda i: i.shape([(0.25, 0.15), (0.75, 0.15), (1, 0.85), (0, 0.85)])
    d[50024] = lambda i: i.shape([(0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5)])
    d[50025] = lambda i: i.shape(arc_points(0.2, 0.35, 0.2, 0.2, 90, 180, 4) + arc_points(0.2, 0.65, 0.2, 0.2, 180, 270, 4)
                                 + arc_points(0.8, 0.65, 0.2, 0.2, 270, 360, 4) + arc_points(0.8, 0.35, 0.2, 0.2, 0, 90, 4))
    d[50026] = lambda i: i.shape(regular(8, 0.52, 22.5))
    d[50027] = lambda i: i.shape([(0.5, 0.05), (1, 0.95), (0, 0.95)])
    d[50028] = lambda i: i.shape([(0, 0.05), (1, 0.95), (0, 0.95)])
    d[50029] = lambda i: i.ellipse(0.5, 0.5, 0.5, 0.38)
    d[50030] = lambda i: i.shape(regular(6, 0.5, 0))
    d[50031] = lambda i: i.shape([(0.33, 0), (0.67, 0), (0.67, 0.33), (1, 0.33), (1, 0.67), (0.67, 0.67), (0.67, 1),
                                  (0.33, 1), (0.33, 0.67), (0, 0.67), (0, 0.33), (0.33, 0.33)])
    d[50032] = lambda i: i.shape(regular(5, 0.52))
    def cylinder(i):
        i.shape([(0.1, 0.15), (0.9, 0.15), (0.9, 0.85)] + arc_points(0.5, 0.85, 0.4, 0.12, 0, -180)[1:] + [(0.1, 0.15)])
        i.ellipse(0.5, 0.15, 0.4, 0.12)
    d[50033] = cylinder
    def cube(i):
        i.shape([(0, 0.3), (0.7, 0.3), (0.7, 1), (0, 1)])
        i.shape([(0, 0.3), (0.3, 0), (1, 0), (0.7, 0.3)])
        i.shape([(0.7, 0.3), (1, 0), (1, 0.7), (0.7, 1)])
    d[50034] = cube
    def donut(i):
        i.ellipse(0.5, 0.5, 0.5, 0.5)
        i.ellipse(0.5, 0.5, 0.25, 0.25, fill=False)
    d[50035] = donut
    d[50036] = lambda i: i.shape(arc_points(0, 0, 0.2, 0.2, 0, -90, 4) + arc_points(0, 1, 0.2, 0.2, 90, 0, 4)
                                 + arc_points(1, 1, 0.2, 0.2, 180, 90, 4) + arc_points(1, 0, 0.2, 0.2, 270, 180, 4))
    d[50037] = lambda i: brace(i)
    d[50038] = lambda i: brace(i, False)
    d[50039] = lambda i: bracket(i)
    d[50040] = lambda i: bracket(i, False)
    d[50041] = lambda i: paren(i)
    d[50042] = lambda i: paren(i, False)
    def pair(draw):
        def both(i):
            left = Icon(i.c, i.x0)
            draw(left)
            mirrored = MirrorIcon(i.c, i.x0)
            draw(mirrored)
        return both
    d[50043] = pair(brace)
    d[50044] = pair(bracket)
    d[50045] = pair(paren)
    return d


class MirrorIcon(Icon):
    def p(self, x, y):
        return Icon.p(self, 1 - x, y)


def block_arrow(points):
    return lambda i: i.shape(points)


RIGHT = [(0, 0.3), (0.6, 0.3), (0.6, 0.1), (1, 0.5), (0.6, 0.9), (0.6, 0.7), (0, 0.7)]


def rotate(pts, quarter):
    for _ in range(quarter):
        pts = [(1 - y, x) for x, y in pts]
    return pts


def arrow_icons():
    d = {}
    def equilibrium(reverse):
        def draw(i):
            top, bottom = (0.35, 0.65)
            i.line([(0, top), (1, top)])
            i.line([(0.8, top - 0.15), (1, top)])
            i.line([(0, bottom), (1, bottom)])
            i.line([(0.2, bottom + 0.15), (0, bottom)])
            if reverse:
                i.line([(0.3, 0.5), (0.7, 0.5)])
        return draw
    d[50061] = equilibrium(False)
    d[50062] = equilibrium(True)
    def double_stroke(both):
        def draw(i):
            i.line([(0.1, 0.4), (0.75, 0.4)])
            i.line([(0.1, 0.6), (0.75, 0.6)])
            i.arrow_head((1, 0.5), (0, 0.5))
            if both:
                i.arrow_head((0, 0.5), (1, 0.5))
        return draw
    d[50063] = double_stroke(False)
    d[50064] = double_stroke(True)
    d[50065] = block_arrow(RIGHT)
    d[50066] = block_arrow(rotate(RIGHT, 1))
    d[50067] = block_arrow([(0, 0.5), (0.3, 0.15), (0.3, 0.35), (0.7, 0.35), (0.7, 0.15), (1, 0.5), (0.7, 0.85),
                            (0.7, 0.65), (0.3, 0.65), (0.3, 0.85)])
    d[50068] = block_arrow(rotate([(0, 0.5), (0.3, 0.15), (0.3, 0.35), (0.7, 0.35), (0.7, 0.15), (1, 0.5),
                                   (0.7, 0.85), (0.7, 0.65), (0.3, 0.65), (0.3, 0.85)], 1))
    d[50069] = block_arrow([(0.4, 0), (0.6, 0.2), (0.5, 0.2), (0.5, 0.45), (0.8, 0.45), (0.8, 0.35), (1, 0.55),
                            (0.8, 0.75), (0.8, 0.65), (0.5, 0.65), (0.5, 0.85), (0.6, 0.85), (0.4, 1.0),
                            (0.2, 0.85), (0.3, 0.85), (0.3, 0.2), (0.2, 0.2)])
    d[50070] = block_arrow([(0, 0.35), (0.2, 0.15), (0.2, 0.25), (0.8, 0.25), (0.8, 0.15), (1, 0.35), (0.8, 0.55),
                            (0.8, 0.45), (0.6, 0.45), (0.6, 0.75), (0.7, 0.75), (0.5, 1), (0.3, 0.75),
                            (0.4, 0.75), (0.4, 0.45), (0.2, 0.45), (0.2, 0.55)])
    d[50071] = block_arrow([(0, 0.8), (0.6, 0.8), (0.6, 0.25), (0.45, 0.25), (0.7, 0), (0.95, 0.25), (0.8, 0.25),
                            (0.8, 1), (0, 1)])
    d[50072] = block_arrow([(0, 1), (0, 0.4), (0.6, 0.4), (0.6, 0.2), (1, 0.5), (0.6, 0.8), (0.6, 0.6),
                            (0.2, 0.6), (0.2, 1)])
    def striped(quarter):
        def draw(i):
            body = [(0.3, 0.3), (0.6, 0.3), (0.6, 0.1), (1, 0.5), (0.6, 0.9), (0.6, 0.7), (0.3, 0.7)]
            i.shape(rotate(body, quarter))
            for x in (0.05, 0.15):
                i.shape(rotate([(x, 0.3), (x + 0.05, 0.3), (x + 0.05, 0.7), (x, 0.7)], quarter))
        return draw
    d[50073] = striped(0)
    d[50074] = striped(1)
    NOTCHED = [(0, 0.3), (0.6, 0.3), (0.6, 0.1), (1, 0.5), (0.6, 0.9), (0.6, 0.7), (0, 0.7), (0.2, 0.5)]
    d[50075] = block_arrow(NOTCHED)
    d[50076] = block_arrow(rotate(NOTCHED, 1))
    PENTAGON = [(0, 0.2), (0.7, 0.2), (1, 0.5), (0.7, 0.8), (0, 0.8)]
    d[50077] = block_arrow(PENTAGON)
    d[50078] = block_arrow(rotate(PENTAGON, 1))
    CHEVRON = [(0, 0.2), (0.65, 0.2), (1, 0.5), (0.65, 0.8), (0, 0.8), (0.35, 0.5)]
    d[50079] = block_arrow(CHEVRON)
    d[50080] = block_arrow(rotate(CHEVRON, 1))
    def callout(quarter, both=False):
        def draw(i):
            i.shape(rotate([(0, 0.2), (0.5, 0.2), (0.5, 0.8), (0, 0.8)] if not both else
                           [(0.3, 0.2), (0.7, 0.2), (0.7, 0.8), (0.3, 0.8)], quarter))
            i.shape(rotate([(0.5, 0.4), (0.75, 0.4), (0.75, 0.25), (1, 0.5), (0.75, 0.75), (0.75, 0.6),
                            (0.5, 0.6)] if not both else
                           [(0.7, 0.4), (0.8, 0.4), (0.8, 0.3), (1, 0.5), (0.8, 0.7), (0.8, 0.6), (0.7, 0.6)],
                           quarter))
            if both:
                i.shape(rotate([(0.3, 0.4), (0.2, 0.4), (0.2, 0.3), (0, 0.5), (0.2, 0.7), (0.2, 0.6),
                                (0.3, 0.6)], quarter))
        return draw
    d[50081] = callout(0)
    d[50082] = callout(1)
    d[50083] = callout(0, True)
    d[50084] = callout(1, True)
    QUAD = []
    for q in range(4):
        QUAD += rotate([(0.6, 0.4), (0.8, 0.4), (0.8, 0.3), (1, 0.5), (0.8, 0.7), (0.8, 0.6), (0.6, 0.6)], q)[:-1]
    d[50085] = block_arrow([QUAD[k] for k in range(len(QUAD))])
    def quad_callout(i):
        i.shape([(0.3, 0.3), (0.7, 0.3), (0.7, 0.7), (0.3, 0.7)])
        for q in range(4):
            i.shape(rotate([(0.7, 0.45), (0.85, 0.45), (0.85, 0.38), (1, 0.5), (0.85, 0.62), (0.85, 0.55),
                            (0.7, 0.55)], q))
    d[50086] = quad_callout
    def rounded_bent(i):
        i.line([(0.15, 1)] + arc_points(0.5, 0.5, 0.35, 0.25, 180, 90, 6) + [(0.75, 0.25)], 3)
        i.arrow_head((1, 0.25), (0.5, 0.25))
    d[50087] = rounded_bent
    def u_turn(i):
        i.line([(0.15, 1)] + arc_points(0.45, 0.4, 0.3, 0.3, 180, 0, 8) + [(0.75, 0.6)], 3)
        i.arrow_head((0.75, 0.9), (0.75, 0.4))
    d[50088] = u_turn
    def rounded_down(i):
        i.line([(0, 0.25)] + arc_points(0.5, 0.55, 0.3, 0.3, 90, 0, 6) + [(0.8, 0.7)], 3)
        i.arrow_head((0.8, 1), (0.8, 0.5))
    d[50089] = rounded_down
    def curl(i):
        i.line(arc_points(0.5, 0.6, 0.45, 0.35, 200, 60, 10), 3)
        i.arrow_head((0.9, 0.05), (0.6, 0.25))
    d[50090] = curl
    def elbow(down):
        def draw(i):
            if down:
                i.line([(0, 0.1), (0.8, 0.1), (0.8, 0.8)])
                i.arrow_head((0.8, 1), (0.8, 0.1))
            else:
                i.line([(0.1, 1), (0.1, 0.2), (0.8, 0.2)])
                i.arrow_head((1, 0.2), (0.1, 0.2))
        return draw
    d[50091] = elbow(True)
    d[50092] = elbow(False)
    return d


def polygon_icons():
    d = {}
    for k, n in enumerate((3, 4, 5, 6, 8, 10)):
        d[50101 + k] = (lambda n: lambda i: i.shape(regular(n, 0.5, 90 if n % 2 else 90 + 180 / n)))(n)
    for k, n in enumerate((5, 6, 8, 10)):
        d[50107 + k] = (lambda n: lambda i: i.shape(regular(n, 0.5, 90, 0.22)))(n)
    def radial(n):
        def draw(i):
            for a in range(n):
                t = math.radians(90 + 360 * a / n)
                i.line([(0.5, 0.5), (0.5 + 0.5 * math.cos(t), 0.5 - 0.5 * math.sin(t))])
            i.shape(regular(n, 0.5, 90, 0.35), fill=False)
        return draw
    for k, n in enumerate((5, 6, 8, 10)):
        d[50111 + k] = radial(n)
    def explosion(kind):
        def draw(i):
            n = 8 + 2 * kind
            pts = []
            for a in range(2 * n):
                r = 0.5 if a % 2 == 0 else (0.25 + 0.05 * ((a * kind) % 3))
                t = math.radians(360 * a / (2 * n) + 10 * kind)
                pts.append((0.5 + r * math.cos(t), 0.5 - r * math.sin(t)))
            i.shape(pts)
        return draw
    for k in range(3):
        d[50115 + k] = explosion(k + 1)
    return d


def flow_icons():
    d = {}
    def predefined(i):
        i.shape([(0, 0.2), (1, 0.2), (1, 0.8), (0, 0.8)])
        i.line([(0.15, 0.2), (0.15, 0.8)])
        i.line([(0.85, 0.2), (0.85, 0.8)])
    d[50121] = predefined
    def internal(i):
        i.shape([(0, 0.1), (1, 0.1), (1, 0.9), (0, 0.9)])
        i.line([(0.2, 0.1), (0.2, 0.9)])
        i.line([(0, 0.3), (1, 0.3)])
    d[50122] = internal
    WAVE = [(1, 0.8), (0.75, 0.72), (0.5, 0.8), (0.25, 0.88), (0, 0.8)]
    d[50123] = lambda i: i.shape([(0, 0.15), (1, 0.15)] + WAVE)
    def multi(i):
        i.shape([(0.2, 0), (1, 0), (1, 0.6), (0.2, 0.6)])
        i.shape([(0.1, 0.1), (0.9, 0.1), (0.9, 0.7), (0.1, 0.7)])
        i.shape([(0, 0.2), (0.8, 0.2), (0.8, 0.85), (0.6, 0.8), (0.4, 0.9), (0.2, 0.95), (0, 0.9)])
    d[50124] = multi
    d[50125] = lambda i: i.shape(arc_points(0.25, 0.5, 0.25, 0.3, 90, 270, 8) + arc_points(0.75, 0.5, 0.25, 0.3, -90, 90, 8))
    d[50126] = lambda i: i.shape([(0, 0.5), (0.2, 0.2), (0.8, 0.2), (1, 0.5), (0.8, 0.8), (0.2, 0.8)])
    d[50127] = lambda i: i.shape([(0, 0.4), (1, 0.15), (1, 0.85), (0, 0.85)])
    d[50128] = lambda i: i.shape([(0, 0.2), (1, 0.2), (0.8, 0.8), (0.2, 0.8)])
    d[50129] = lambda i: i.shape([(0.15, 0), (0.85, 0), (0.85, 0.65), (0.5, 1), (0.15, 0.65)])
    d[50130] = lambda i: i.shape([(0.25, 0.15), (1, 0.15), (1, 0.85), (0, 0.85), (0, 0.4)])
    d[50131] = lambda i: i.shape([(0, 0.2), (0.25, 0.12), (0.5, 0.2), (0.75, 0.28), (1, 0.2), (1, 0.8),
                                  (0.75, 0.72), (0.5, 0.8), (0.25, 0.88), (0, 0.8)])
    def junction(cross):
        def draw(i):
            i.ellipse(0.5, 0.5, 0.45, 0.45)
            r = 0.32
            if cross:
                i.line([(0.5 - r, 0.5 - r), (0.5 + r, 0.5 + r)])
                i.line([(0.5 + r, 0.5 - r), (0.5 - r, 0.5 + r)])
            else:
                i.line([(0.05, 0.5), (0.95, 0.5)])
                i.line([(0.5, 0.05), (0.5, 0.95)])
        return draw
    d[50132] = junction(True)
    d[50133] = junction(False)
    d[50134] = lambda i: i.shape([(0.1, 0), (0.9, 0), (0.1, 1), (0.9, 1)])
    def sort(i):
        i.shape([(0.5, 0), (1, 0.5), (0.5, 1), (0, 0.5)])
        i.line([(0, 0.5), (1, 0.5)])
    d[50135] = sort
    d[50136] = lambda i: i.shape([(0.5, 0.05), (1, 0.95), (0, 0.95)])
    d[50137] = lambda i: i.shape([(0, 0.05), (1, 0.05), (0.5, 0.95)])
    d[50138] = lambda i: i.shape([(0.2, 0.1), (1, 0.1)] + arc_points(1, 0.5, 0.15, 0.4, 270, 90, 8)[::-1][:1]
                                 + [(1, 0.9), (0.2, 0.9)] + arc_points(0.2, 0.5, 0.2, 0.4, 270, 90, 8)[::-1])
    d[50139] = lambda i: i.shape([(0, 0.1), (0.5, 0.1)] + arc_points(0.5, 0.5, 0.5, 0.4, 90, -90, 10) + [(0, 0.9)])
    def sequential(i):
        i.ellipse(0.5, 0.5, 0.45, 0.45)
        i.line([(0.5, 0.95), (1, 0.95)])
    d[50140] = sequential
    def direct(i):
        i.shape([(0.15, 0.1), (0.85, 0.1), (0.85, 0.9), (0.15, 0.9)])
        i.ellipse(0.85, 0.5, 0.12, 0.4)
        i.ellipse(0.15, 0.5, 0.12, 0.4, fill=False)
    d[50141] = direct
    d[50142] = lambda i: i.shape([(0, 0.5), (0.25, 0.1), (0.8, 0.1)] + arc_points(0.8, 0.5, 0.2, 0.4, 90, -90, 8)
                                 + [(0.25, 0.9)])
    return d



# --- the science pages ----------------------------------------------------------------------

def dashed(i, a, b, dash=0.12):
    (x0, y0), (x1, y1) = a, b
    n = max(1, int(math.hypot(x1 - x0, y1 - y0) / dash))
    for k in range(0, n, 2):
        t0, t1 = k / n, min(1, (k + 1) / n)
        i.line([(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0), (x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1)])


def arrow(i, a, b):
    i.line([a, b])
    i.arrow_head(b, a)


def dot(i, x, y, r=0.06):
    i.ellipse(x, y, r, r)


def plus(i, x, y, r=0.12):
    i.line([(x - r, y), (x + r, y)])
    i.line([(x, y - r), (x, y + r)])


def curve(f, x0=0.0, x1=1.0, n=24):
    return [(x0 + (x1 - x0) * k / n, f(x0 + (x1 - x0) * k / n)) for k in range(n + 1)]


def clip_y(pts):
    return [(x, min(1.0, max(0.0, y))) for x, y in pts]


def algebra_icons():
    d = {}
    def number_line(i):
        arrow(i, (0, 0.6), (1, 0.6))
        for x in (0.2, 0.4, 0.6, 0.8):
            i.line([(x, 0.5), (x, 0.6)])
    d[50201] = number_line
    def axes(i):
        arrow(i, (0, 0.6), (1, 0.6))
        arrow(i, (0.4, 1), (0.4, 0))
    d[50202] = axes
    def space_axes(i):
        arrow(i, (0.4, 0.6), (1, 0.6))
        arrow(i, (0.4, 0.6), (0.4, 0))
        arrow(i, (0.4, 0.6), (0.05, 0.95))
    d[50203] = space_axes
    def ray(i):
        arrow(i, (0.15, 0.5), (1, 0.5))
        i.ellipse(0.15, 0.5, 0.08, 0.08, fill=False)
    d[50204] = ray
    def interval(i):
        i.line([(0.15, 0.5), (0.85, 0.5)])
        dot(i, 0.15, 0.5, 0.08)
        dot(i, 0.85, 0.5, 0.08)
    d[50205] = interval
    d[50206] = lambda i: i.line(curve(lambda x: 0.05 + 3.6 * (x - 0.5) ** 2, 0, 1))
    d[50207] = lambda i: i.line([(0.05 + 3.6 * (y - 0.5) ** 2, y) for y in [k / 24 for k in range(25)]])
    d[50208] = lambda i: i.line(curve(lambda x: 0.95 - 0.9 * x ** 2, 0, 1))
    d[50209] = lambda i: i.line([(0.9 * y ** 2 + 0.05, 0.95 - y) for y in [k / 24 for k in range(25)]])
    d[50210] = lambda i: i.line(curve(lambda x: 0.5 - 3.2 * (x - 0.5) ** 3, 0, 1))
    d[50211] = lambda i: i.line([(0.5 + 3.2 * (y - 0.5) ** 3, y) for y in [k / 24 for k in range(25)]])
    d[50212] = lambda i: i.line(curve(lambda x: 0.5 - 0.4 * math.sin(2 * math.pi * x)))
    d[50213] = lambda i: i.line(curve(lambda x: 0.5 - 0.4 * math.cos(2 * math.pi * x)))
    def tangent(sign):
        def draw(i):
            for k in (0, 1):
                lo = k * 0.5 + 0.03
                pts = curve(lambda x: 0.5 - sign * 0.12 * math.tan(math.pi * (x - k * 0.5 - 0.25) * 1.9), lo,
                            lo + 0.44)
                i.line(clip_y(pts))
        return draw
    d[50214] = tangent(1)
    d[50215] = tangent(-1)
    def hyperbola(vertical):
        def draw(i):
            for sgn in (1, -1):
                pts = [(0.5 + sgn * 0.12 * math.cosh(t), 0.5 + 0.3 * math.sinh(t)) for t in
                       [k / 8 - 1.2 for k in range(20)]]
                pts = clip_y(pts)
                i.line(pts if not vertical else [(y, x) for x, y in pts])
        return draw
    d[50216] = hyperbola(False)
    d[50217] = hyperbola(True)
    def grid(i):
        for k in range(5):
            i.line([(k / 4, 0), (k / 4, 1)])
            i.line([(0, k / 4), (1, k / 4)])
    d[50218] = grid
    return d


def geometry_icons():
    d = {}
    d[50221] = lambda i: i.ellipse(0.5, 0.5, 0.48, 0.48)
    def annulus(i):
        i.ellipse(0.5, 0.5, 0.48, 0.48)
        i.ellipse(0.5, 0.5, 0.24, 0.24, fill=False)
    d[50222] = annulus
    d[50223] = lambda i: i.ellipse(0.5, 0.5, 0.5, 0.3)
    def half_dashed(i):
        i.line(arc_points(0.5, 0.5, 0.5, 0.3, 180, 360))
        pts = arc_points(0.5, 0.5, 0.5, 0.3, 0, 180, 12)
        for a, b in zip(pts[::2], pts[1::2]):
            i.line([a, b])
    d[50224] = half_dashed
    d[50225] = lambda i: i.shape([(0.1, 0.9)] + arc_points(0.1, 0.9, 0.85, 0.85, 0, 60))
    d[50226] = lambda i: i.line(arc_points(0.5, 0.8, 0.5, 0.6, 10, 170))
    def angle(i):
        i.line([(1, 0.15), (0.05, 0.9), (1, 0.9)])
        i.line(arc_points(0.05, 0.9, 0.3, 0.3, 0, 38, 6))
    d[50227] = angle
    d[50228] = lambda i: i.shape([(0, 0.2), (1, 0.2), (1, 0.8), (0, 0.8)])
    d[50229] = lambda i: i.shape([(0.25, 0.2), (0.75, 0.2), (1, 0.8), (0, 0.8)])
    d[50230] = lambda i: i.shape([(0.25, 0.2), (1, 0.2), (0.75, 0.8), (0, 0.8)])
    d[50231] = lambda i: i.shape([(0.2, 0.1), (0.9, 0.3), (1, 0.9), (0, 0.75)])
    d[50232] = lambda i: i.shape([(0.5, 0), (0.85, 0.5), (0.5, 1), (0.15, 0.5)])
    d[50233] = lambda i: i.shape([(0.3, 0.1), (1, 0.9), (0, 0.75)])
    d[50234] = lambda i: i.shape([(0.5, 0.05), (0.85, 0.95), (0.15, 0.95)])
    d[50235] = lambda i: i.shape([(0.5, 0.07), (1, 0.93), (0, 0.93)])
    d[50236] = lambda i: i.shape([(0.1, 0.1), (0.1, 0.9), (0.9, 0.9)])
    def cone(i):
        i.shape([(0.5, 0), (1, 0.8), (0, 0.8)])
        i.ellipse(0.5, 0.8, 0.5, 0.15)
    d[50241] = cone
    def cylinder(i):
        i.shape([(0, 0.15), (1, 0.15), (1, 0.85), (0, 0.85)])
        i.ellipse(0.5, 0.85, 0.5, 0.13)
        i.ellipse(0.5, 0.15, 0.5, 0.13)
    d[50242] = cylinder
    def frustum(i):
        i.shape([(0.25, 0.15), (0.75, 0.15), (1, 0.85), (0, 0.85)])
        i.ellipse(0.5, 0.85, 0.5, 0.13)
        i.ellipse(0.5, 0.15, 0.25, 0.08)
    d[50243] = frustum
    def pyramid(i):
        i.shape([(0.45, 0), (1, 0.75), (0.65, 1), (0, 0.8)])
        i.line([(0.45, 0), (0.65, 1)])
        dashed(i, (0, 0.8), (0.35, 0.6))
        dashed(i, (0.35, 0.6), (1, 0.75))
    d[50244] = pyramid
    def box(w, h, dx, dy):
        def draw(i):
            i.shape([(0, dy), (w, dy), (w, dy + h), (0, dy + h)])
            i.shape([(0, dy), (dx, 0), (w + dx, 0), (w, dy)])
            i.shape([(w, dy), (w + dx, 0), (w + dx, h), (w, dy + h)])
        return draw
    d[50245] = box(0.7, 0.7, 0.3, 0.3)
    d[50246] = box(0.75, 0.5, 0.25, 0.25)
    def pyramid_frustum(i):
        i.shape([(0.3, 0.15), (0.7, 0.15), (1, 0.85), (0, 0.85)])
        i.line([(0.3, 0.15), (0.45, 0.05), (0.8, 0.05), (0.7, 0.15)])
        i.line([(0.8, 0.05), (1, 0.85)])
    d[50247] = pyramid_frustum
    def polyhedron(i):
        i.shape([(0.2, 0.2), (0.8, 0.2), (1, 0.6), (0.5, 1), (0, 0.6)])
        i.line([(0.2, 0.2), (0.5, 0.45), (0.8, 0.2)])
        i.line([(0.5, 0.45), (0.5, 1)])
    d[50248] = polyhedron
    return d


def mechanics_icons():
    d = {}
    def decomposition(i):
        i.line([(0.1, 0.9), (0.1, 0.1)])
        i.line([(0.1, 0.9), (0.9, 0.9)])
        arrow(i, (0.1, 0.9), (0.85, 0.15))
        dashed(i, (0.85, 0.15), (0.85, 0.9))
        dashed(i, (0.85, 0.15), (0.1, 0.15))
    d[50251] = decomposition
    def parallelogram(dashed_sides):
        def draw(i):
            o, a, b = (0.05, 0.95), (0.6, 0.95), (0.4, 0.2)
            arrow(i, o, a)
            arrow(i, o, b)
            arrow(i, o, (0.95, 0.2))
            side = dashed if dashed_sides else (lambda i, p, q: i.line([p, q]))
            side(i, a, (0.95, 0.2))
            side(i, b, (0.95, 0.2))
        return draw
    d[50252] = parallelogram(True)
    d[50253] = parallelogram(False)
    def triangle(i):
        arrow(i, (0.05, 0.9), (0.7, 0.9))
        arrow(i, (0.7, 0.9), (0.95, 0.15))
        arrow(i, (0.05, 0.9), (0.95, 0.15))
    d[50254] = triangle
    def incline(i):
        i.shape([(0, 0.95), (1, 0.95), (1, 0.3)])
        i.shape([(0.45, 0.62), (0.75, 0.44), (0.84, 0.6), (0.55, 0.78)])
    d[50255] = incline
    def mass(i):
        i.shape([(0.15, 0.25), (0.85, 0.25), (0.85, 0.85), (0.15, 0.85)])
        i.line([(0.35, 0.7), (0.35, 0.4), (0.5, 0.55), (0.65, 0.4), (0.65, 0.7)])
    d[50256] = mass
    def cart(i):
        i.shape([(0, 0.3), (1, 0.3), (1, 0.7), (0, 0.7)])
        i.ellipse(0.25, 0.82, 0.12, 0.12)
        i.ellipse(0.75, 0.82, 0.12, 0.12)
    d[50257] = cart
    def coil(ends):
        def draw(i):
            lo, hi = (0.15, 0.85) if ends else (0, 1)
            pts = [(lo + (hi - lo) * t / 60 + 0.05 * math.cos(t * 0.75), 0.5 - 0.3 * math.sin(t * 0.75))
                   for t in range(61)]
            i.line(pts)
            if ends:
                i.line([(0, 0.5), (pts[0][0], pts[0][1])])
                i.line([(pts[-1][0], pts[-1][1]), (1, 0.5)])
        return draw
    d[50258] = coil(False)
    d[50259] = coil(True)
    d[50260] = lambda i: i.line([(0, 0.5), (0.1, 0.5)] + [(0.1 + 0.08 * k, 0.2 if k % 2 else 0.8) for k in range(1, 11)]
                                + [(0.9, 0.5), (1, 0.5)])
    def pulley(i):
        i.ellipse(0.5, 0.55, 0.4, 0.4)
        dot(i, 0.5, 0.55)
        i.line([(0.5, 0.55), (0.5, 0)])
    d[50261] = pulley
    def hanging_pulley(i):
        i.line([(0.2, 0), (0.8, 0)])
        i.line([(0.5, 0), (0.5, 0.45)])
        i.ellipse(0.5, 0.45, 0.25, 0.25)
        i.line([(0.25, 0.45), (0.25, 1)])
        i.line([(0.75, 0.45), (0.75, 1)])
    d[50262] = hanging_pulley
    d[50263] = lambda i: i.shape([(0, 0.5), (0.3, 0.25), (1, 0.25), (1, 0.75), (0.3, 0.75)])
    def bucket(i):
        i.shape([(0.1, 0.3), (0.9, 0.3), (0.8, 1), (0.2, 1)])
        i.line(arc_points(0.5, 0.3, 0.4, 0.3, 0, 180))
    d[50264] = bucket
    d[50265] = lambda i: i.shape([(0, 0.35), (0.7, 0.35)] + arc_points(0.7, 0.5, 0.3, 0.15, 90, -90, 8) + [(0, 0.65)])
    def ball(i):
        i.ellipse(0.5, 0.5, 0.4, 0.4)
        dot(i, 0.5, 0.5, 0.05)
    d[50266] = ball
    def hooked(double, hanging=False):
        def draw(i):
            top = 0.45 if hanging else 0.3
            i.shape([(0.2, top), (0.8, top), (0.8, 0.95), (0.2, 0.95)])
            if hanging:
                i.line([(0.5, 0), (0.5, top)])
                i.line([(0.3, 0), (0.7, 0)])
                return
            i.line([(0.8, 0.62), (1, 0.62)])
            i.line(arc_points(1, 0.55, 0.07, 0.07, -90, 90, 6))
            if double:
                i.line([(0.2, 0.62), (0, 0.62)])
                i.line(arc_points(0, 0.55, 0.07, 0.07, 90, 270, 6))
        return draw
    d[50267] = hooked(False)
    d[50268] = hooked(True)
    d[50269] = hooked(False, True)
    def ruler(i):
        i.shape([(0, 0.35), (1, 0.35), (1, 0.7), (0, 0.7)], fill=False)
        for k in range(1, 10):
            i.line([(k / 10, 0.35), (k / 10, 0.45 if k % 5 else 0.55)])
    d[50270] = ruler
    def surface(i):
        i.line([(0, 0.5), (1, 0.5)])
        for k in range(6):
            i.line([(0.05 + k * 0.18, 0.85), (0.2 + k * 0.18, 0.5)])
    d[50271] = surface
    return d


def optical_icons():
    d = {}
    def ray(i):
        i.line([(0, 0.9), (1, 0.1)])
        i.arrow_head((0.55, 0.46), (0, 0.9))
    d[50281] = ray
    def ray_two(i):
        i.line([(0, 0.9), (1, 0.1)])
        i.arrow_head((0.35, 0.62), (0, 0.9))
        i.arrow_head((0.8, 0.26), (0, 0.9))
    d[50282] = ray_two
    def back_extension(i):
        dashed(i, (0, 0.9), (0.45, 0.54))
        i.line([(0.45, 0.54), (1, 0.1)])
        i.arrow_head((0.8, 0.26), (0, 0.9))
    d[50283] = back_extension
    def forward_extension(i):
        i.line([(0, 0.9), (0.55, 0.46)])
        i.arrow_head((0.35, 0.62), (0, 0.9))
        dashed(i, (0.55, 0.46), (1, 0.1))
    d[50284] = forward_extension
    def path(i):
        i.line([(0, 0.2), (0.5, 0.8), (1, 0.2)])
        i.arrow_head((0.3, 0.56), (0, 0.2))
        i.arrow_head((0.8, 0.44), (0.5, 0.8))
    d[50285] = path
    d[50286] = lambda i: i.shape(arc_points(-0.1, 0.5, 0.8, 0.55, -40, 40, 10)
                                 + arc_points(1.1, 0.5, 0.8, 0.55, 140, 220, 10))
    d[50287] = lambda i: i.shape(arc_points(0.2, 0.5, 0.5, 0.45, -60, 60, 10)
                                 + arc_points(0.05, 0.5, 0.6, 0.6, 48, -48, 10))
    def mirror(concave):
        def draw(i):
            pts = arc_points(1.3 if concave else -0.3, 0.5, 0.9, 0.6, 145 if concave else -35,
                             215 if concave else 35, 12)
            i.line(pts, 2)
            # The hatching on the back of the mirror.
            for x, y in pts[1::2]:
                i.line([(x, y), (x - 0.12 if concave else x + 0.12, y - 0.06)])
        return draw
    d[50288] = mirror(False)
    d[50289] = mirror(True)
    def lens_symbol(convex):
        def draw(i):
            i.line([(0.5, 0.05), (0.5, 0.95)])
            if convex:
                i.arrow_head((0.5, 0), (0.5, 1))
                i.arrow_head((0.5, 1), (0.5, 0))
            else:
                i.line([(0.38, 0.15), (0.5, 0.05), (0.62, 0.15)])
                i.line([(0.38, 0.85), (0.5, 0.95), (0.62, 0.85)])
        return draw
    d[50290] = lens_symbol(True)
    d[50291] = lens_symbol(False)
    d[50292] = lambda i: i.shape([(0.2, 0.05), (0.8, 0.05)] + arc_points(1.05, 0.5, 0.4, 0.45, 120, 240, 8)
                                 + [(0.8, 0.95), (0.2, 0.95)] + arc_points(-0.05, 0.5, 0.4, 0.45, -60, 60, 8))
    def source(i):
        i.ellipse(0.5, 0.5, 0.15, 0.15)
        for k in range(8):
            a = math.radians(45 * k)
            i.line([(0.5 + 0.25 * math.cos(a), 0.5 + 0.25 * math.sin(a)),
                    (0.5 + 0.48 * math.cos(a), 0.5 + 0.48 * math.sin(a))])
    d[50293] = source
    def waves(i):
        dot(i, 0.1, 0.5)
        for r in (0.3, 0.55, 0.8):
            i.line(arc_points(0.1, 0.5, r, r * 0.9, -45, 45, 8))
    d[50294] = waves
    return d


def electronics_icons():
    d = {}
    d[50301] = lambda i: i.line([(0, 0.5), (1, 0.5)])
    d[50302] = lambda i: i.line([(0.1, 0.1), (0.1, 0.9), (0.9, 0.9)])
    d[50303] = lambda i: i.line([(0, 0.8), (0.5, 0.8), (0.5, 0.2), (1, 0.2)])
    d[50304] = lambda i: i.line([(0, 0.2), (0.5, 0.2), (0.5, 0.8), (1, 0.8)])
    def current(i):
        i.line([(0, 0.6), (1, 0.6)])
        i.arrow_head((0.65, 0.6), (0, 0.6))
    d[50305] = current
    def diode(i):
        i.line([(0, 0.5), (1, 0.5)])
        i.shape([(0.3, 0.2), (0.3, 0.8), (0.65, 0.5)])
        i.line([(0.65, 0.2), (0.65, 0.8)])
    d[50306] = diode
    def transistor(pnp):
        def draw(i):
            i.ellipse(0.55, 0.5, 0.42, 0.42, fill=False)
            i.line([(0, 0.5), (0.4, 0.5)])
            i.line([(0.4, 0.25), (0.4, 0.75)])
            i.line([(0.4, 0.38), (0.75, 0.12)])
            i.line([(0.4, 0.62), (0.75, 0.88)])
            if pnp:
                i.arrow_head((0.45, 0.64), (0.75, 0.88))
            else:
                i.arrow_head((0.75, 0.88), (0.4, 0.62))
        return draw
    d[50307] = transistor(True)
    d[50308] = transistor(False)
    def lamp(lit):
        def draw(i):
            i.line([(0, 0.5), (0.2, 0.5)])
            i.line([(0.8, 0.5), (1, 0.5)])
            i.ellipse(0.5, 0.5, 0.3, 0.3, fill=lit)
            i.line([(0.29, 0.29), (0.71, 0.71)])
            i.line([(0.71, 0.29), (0.29, 0.71)])
        return draw
    d[50309] = lamp(False)
    d[50310] = lamp(True)
    def meter(letter):
        def draw(i):
            i.line([(0, 0.5), (0.15, 0.5)])
            i.line([(0.85, 0.5), (1, 0.5)])
            i.ellipse(0.5, 0.5, 0.35, 0.35)
            letter(i)
        return draw
    d[50311] = meter(lambda i: i.line([(0.38, 0.68), (0.5, 0.3), (0.62, 0.68)]) or i.line([(0.43, 0.55), (0.57, 0.55)]))
    d[50312] = meter(lambda i: i.line([(0.38, 0.32), (0.5, 0.68), (0.62, 0.32)]))
    d[50313] = meter(lambda i: i.line([(0.35, 0.68), (0.35, 0.32), (0.5, 0.5), (0.65, 0.32), (0.65, 0.68)]))
    d[50314] = meter(lambda i: i.line([(0.38, 0.32), (0.44, 0.68), (0.5, 0.45), (0.56, 0.68), (0.62, 0.32)]))
    d[50315] = meter(lambda i: i.line([(0.62, 0.36), (0.42, 0.32), (0.38, 0.6), (0.5, 0.68), (0.62, 0.62),
                                       (0.62, 0.5), (0.5, 0.5)]))
    def dial(i):
        i.shape([(0.05, 0.15), (0.95, 0.15), (0.95, 0.85), (0.05, 0.85)])
        i.line(arc_points(0.5, 0.8, 0.35, 0.4, 30, 150, 8))
        i.line([(0.5, 0.8), (0.7, 0.45)])
    d[50316] = dial
    def resistor(extra):
        def draw(i):
            i.line([(0, 0.5), (0.2, 0.5)])
            i.line([(0.8, 0.5), (1, 0.5)])
            i.shape([(0.2, 0.35), (0.8, 0.35), (0.8, 0.65), (0.2, 0.65)], fill=extra == "shade")
            if extra == "tap":
                arrow(i, (0.5, 0.05), (0.5, 0.33))
            elif extra == "variable":
                arrow(i, (0.15, 0.85), (0.85, 0.15))
        return draw
    d[50317] = resistor(None)
    d[50318] = resistor("tap")
    d[50319] = resistor("variable")
    d[50320] = resistor("shade")
    def capacitor(kind):
        def draw(i):
            i.line([(0, 0.5), (0.42, 0.5)])
            i.line([(0.58, 0.5), (1, 0.5)])
            i.line([(0.42, 0.2), (0.42, 0.8)], 2)
            if kind == "electrolytic":
                i.line(arc_points(0.85, 0.5, 0.27, 0.3, 130, 230, 6), 2)
                plus(i, 0.25, 0.25, 0.07)
            else:
                i.line([(0.58, 0.2), (0.58, 0.8)], 2)
            if kind == "variable":
                arrow(i, (0.2, 0.9), (0.8, 0.1))
            elif kind == "trimmer":
                i.line([(0.2, 0.9), (0.8, 0.1)])
                i.line([(0.72, 0.04), (0.88, 0.16)])
        return draw
    d[50321] = capacitor(None)
    d[50322] = capacitor("electrolytic")
    d[50323] = capacitor("variable")
    d[50339] = capacitor("trimmer")
    def switch(closed):
        def draw(i):
            i.line([(0, 0.6), (0.25, 0.6)])
            i.line([(0.75, 0.6), (1, 0.6)])
            dot(i, 0.25, 0.6)
            dot(i, 0.75, 0.6)
            i.line([(0.25, 0.6), (0.75, 0.55 if closed else 0.2)])
        return draw
    d[50324] = switch(False)
    d[50325] = switch(True)
    def changeover(position):
        def draw(i):
            i.line([(0, 0.5), (0.25, 0.5)])
            dot(i, 0.25, 0.5)
            for y in (0.2, 0.8):
                dot(i, 0.75, y)
                i.line([(0.75, y), (1, y)])
            i.line([(0.25, 0.5), (0.72, (0.22, 0.5, 0.78)[position])])
        return draw
    for k in range(3):
        d[50326 + k] = changeover(k)
    def cell(count):
        def draw(i):
            x0 = 0.5 - 0.1 * count
            i.line([(0, 0.5), (x0, 0.5)])
            for k in range(count):
                x = x0 + 0.2 * k
                i.line([(x, 0.15), (x, 0.85)])
                i.line([(x + 0.1, 0.32), (x + 0.1, 0.68)], 2)
            i.line([(x0 + 0.2 * count - 0.1, 0.5), (1, 0.5)])
        return draw
    d[50329] = cell(1)
    d[50330] = cell(3)
    def coil_shape(leads, core):
        def draw(i):
            lo, hi = (0.15, 0.85) if leads else (0.05, 0.95)
            for k in range(4):
                a = lo + (hi - lo) * k / 4
                i.line(arc_points(a + (hi - lo) / 8, 0.55, (hi - lo) / 8, 0.2, 180, 0, 6))
            if leads:
                i.line([(0, 0.55), (lo, 0.55)])
                i.line([(hi, 0.55), (1, 0.55)])
            if core:
                i.line([(lo, 0.25), (hi, 0.25)], 2)
        return draw
    d[50331] = coil_shape(False, False)
    d[50332] = coil_shape(False, True)
    d[50333] = coil_shape(True, False)
    d[50334] = coil_shape(True, True)
    def speaker(i):
        i.shape([(0.2, 0.35), (0.4, 0.35), (0.4, 0.65), (0.2, 0.65)])
        i.shape([(0.4, 0.35), (0.75, 0.05), (0.75, 0.95), (0.4, 0.65)])
    d[50335] = speaker
    def bell(i):
        i.line(arc_points(0.5, 0.75, 0.4, 0.55, 0, 180, 12) + [(0.1, 0.75)], 1)
        i.line([(0.3, 0.75), (0.3, 1)])
        i.line([(0.7, 0.75), (0.7, 1)])
    d[50336] = bell
    def antenna(i):
        i.line([(0.5, 1), (0.5, 0.1)])
        i.line([(0.1, 0.1), (0.5, 0.6), (0.9, 0.1)])
    d[50337] = antenna
    def ground(i):
        i.line([(0.5, 0), (0.5, 0.5)])
        for k, w in enumerate((0.4, 0.25, 0.1)):
            i.line([(0.5 - w, 0.5 + 0.15 * k), (0.5 + w, 0.5 + 0.15 * k)])
    d[50338] = ground
    return d


def magnetic_icons():
    d = {}
    def field(into):
        def draw(i):
            for x in (0.2, 0.5, 0.8):
                for y in (0.2, 0.5, 0.8):
                    if into:
                        i.line([(x - 0.08, y - 0.08), (x + 0.08, y + 0.08)])
                        i.line([(x + 0.08, y - 0.08), (x - 0.08, y + 0.08)])
                    else:
                        dot(i, x, y, 0.05)
        return draw
    d[50341] = field(True)
    d[50342] = field(False)
    def lines(down):
        def draw(i):
            for k in (0.2, 0.5, 0.8):
                if down:
                    arrow(i, (k, 0), (k, 1))
                else:
                    arrow(i, (0, k), (1, k))
        return draw
    d[50343] = lines(False)
    d[50344] = lines(True)
    def grid(i):
        for k in range(4):
            i.line([(k / 3, 0), (k / 3, 1)])
            i.line([(0, k / 3), (1, k / 3)])
    d[50345] = grid
    def charge(sign):
        def draw(i):
            i.ellipse(0.5, 0.5, 0.4, 0.4)
            i.line([(0.3, 0.5), (0.7, 0.5)])
            if sign > 0:
                i.line([(0.5, 0.3), (0.5, 0.7)])
        return draw
    d[50346] = charge(1)
    d[50347] = charge(-1)
    def current_in(i):
        i.ellipse(0.5, 0.5, 0.4, 0.4)
        i.line([(0.3, 0.3), (0.7, 0.7)])
        i.line([(0.7, 0.3), (0.3, 0.7)])
    d[50348] = current_in
    def circular(i):
        pts = arc_points(0.5, 0.5, 0.42, 0.42, 120, 400, 20)
        i.line(pts)
        i.arrow_head(pts[-1], pts[-3])
    d[50349] = circular
    return d


def ring(i, n, cx, cy, r, start, double=(), bonds=(), aromatic=False):
    pts = [(cx + r * math.cos(math.radians(start + 360 * k / n)), cy - r * math.sin(math.radians(start + 360 * k / n)))
           for k in range(n)]
    i.line(pts + pts[:1])
    for k in double:
        a, b = pts[k], pts[(k + 1) % n]
        sx, sy = (cx - (a[0] + b[0]) / 2) * 0.25, (cy - (a[1] + b[1]) / 2) * 0.25
        i.line([(a[0] * 0.8 + b[0] * 0.2 + sx, a[1] * 0.8 + b[1] * 0.2 + sy),
                (a[0] * 0.2 + b[0] * 0.8 + sx, a[1] * 0.2 + b[1] * 0.8 + sy)])
    for k in bonds:
        x, y = pts[k]
        i.line([(x, y), (cx + (x - cx) * 1.55, cy + (y - cy) * 1.55)])
    if aromatic:
        i.ellipse(cx, cy, r * 0.55, r * 0.55, fill=False)


def organic_icons():
    d = {}
    V, H = 90, 0   # a point up; a flat side up
    cases = {
        50401: (6, V, (), ()), 50402: (6, V, (0,), ()), 50403: (6, V, (), (3,)),
        50404: (6, H, (), ()), 50405: (5, V, (), ()), 50406: (5, V, (0,), ()),
        50407: (6, H, (), (1, 4)), 50408: (6, H, (1,), (0, 3)),
        50409: (6, V, (0, 2, 4), ()), 50410: (6, V, (1, 3, 5), (0,)), 50411: (6, V, (0, 2, 4), (0, 1, 3, 4)),
        50412: (6, V, (0, 2, 4), (1,)), 50413: (6, V, (0, 2, 4), (0, 2, 4)), 50414: (6, V, (1, 3, 5), (0, 3)),
        50415: (6, H, (0, 2, 4), ()), 50416: (6, H, (0, 2, 4), (0, 3)), 50417: (6, H, (0, 2, 4), (3,)),
    }
    for command, (n, start, double, bonds) in cases.items():
        d[command] = (lambda n, start, double, bonds:
                      lambda i: ring(i, n, 0.5, 0.5, 0.3 if bonds else 0.45, start, double, bonds))(n, start, double,
                                                                                                    bonds)
    aromatic = {50418: (V, ()), 50419: (V, (0,)), 50420: (H, ()), 50421: (H, (0, 3))}
    for command, (start, bonds) in aromatic.items():
        d[command] = (lambda start, bonds:
                      lambda i: ring(i, 6, 0.5, 0.5, 0.3 if bonds else 0.45, start, (), bonds, True))(start, bonds)
    def naphthalene(i):
        r = 0.28
        ring(i, 6, 0.5 - r * 0.866, 0.5, r, V, (0, 2))
        ring(i, 6, 0.5 + r * 0.866, 0.5, r, V, (2, 4))
    d[50422] = naphthalene
    return d


def vessel(i, outline, level=None):
    i.line(outline)
    if level is not None:
        xs = [x for x, y in outline]
        i.line([(min(xs) + 0.05, level), (max(xs) - 0.05, level)])


def instrument_icons():
    d = {}
    tube = [(0.35, 0)] + arc_points(0.5, 0.85, 0.15, 0.15, 180, 360, 8) + [(0.65, 0)]
    d[50431] = lambda i: vessel(i, tube, 0.6)
    def clamped(i):
        vessel(i, tube, 0.6)
        i.shape([(0.25, 0.2), (0.75, 0.2), (0.75, 0.3), (0.25, 0.3)])
        i.line([(0.75, 0.25), (1, 0.25)])
    d[50432] = clamped
    def side_arm(up):
        def draw(i):
            vessel(i, tube, 0.6)
            i.line([(0.65, 0.25), (1, 0.1 if up else 0.4)])
        return draw
    d[50433] = side_arm(True)
    d[50434] = side_arm(False)
    d[50435] = lambda i: vessel(i, [(0.1, 0.05), (0.2, 0.15), (0.2, 1), (0.85, 1), (0.85, 0.1)], 0.55)
    d[50436] = lambda i: vessel(i, [(0.4, 0), (0.4, 0.35)] + arc_points(0.5, 0.65, 0.35, 0.33, 107, -253, 20)[1:-1]
                                + [(0.6, 0.35), (0.6, 0)])
    d[50437] = lambda i: vessel(i, [(0.4, 0), (0.4, 0.35)] + arc_points(0.5, 0.7, 0.38, 0.3, 110, 180, 6)
                                + [(0.12, 1), (0.88, 1)] + arc_points(0.5, 0.7, 0.38, 0.3, 0, 70, 6) +
                                [(0.6, 0.35), (0.6, 0)])
    d[50438] = lambda i: (vessel(i, [(0.35, 0), (0.35, 0.9), (0.65, 0.9), (0.65, 0)], 0.4),
                          i.line([(0.2, 1), (0.8, 1)]),
                          [i.line([(0.35, y), (0.45, y)]) for y in (0.2, 0.35, 0.5, 0.65, 0.8)])
    d[50439] = lambda i: i.shape([(0.4, 0), (0.6, 0), (0.6, 0.2), (0.85, 0.35), (0.85, 1), (0.15, 1), (0.15, 0.35),
                                  (0.4, 0.2)])
    d[50440] = lambda i: vessel(i, [(0, 0.3), (0.05, 1), (0.95, 1), (1, 0.3)], 0.5)
    d[50441] = lambda i: vessel(i, [(0.15, 0.3), (0.3, 0.9), (0.7, 0.9), (0.85, 0.3)])
    d[50442] = lambda i: (i.line([(0.05, 1), (0.6, 0.2), (0.75, 0)]), i.line([(0.3, 1), (0.65, 0.25), (0.95, 0.1)]))
    d[50443] = lambda i: (vessel(i, [(0.2, 0), (0.2, 1), (0.8, 1), (0.8, 0)]), i.line([(0.1, 0), (0.9, 0)], 2))
    d[50444] = lambda i: vessel(i, [(0.4, 0), (0.4, 0.3), (0.1, 1), (0.9, 1), (0.6, 0.3), (0.6, 0)], 0.7)
    def washing(i):
        vessel(i, [(0.15, 0.2), (0.15, 1), (0.85, 1), (0.85, 0.2)], 0.5)
        i.line([(0.15, 0.2), (0.85, 0.2)], 2)
        i.line([(0.35, 0), (0.35, 0.9)])
        i.line([(0.65, 0), (0.65, 0.35)])
    d[50445] = washing
    def burette(rubber):
        def draw(i):
            vessel(i, [(0.4, 0), (0.4, 0.7), (0.6, 0.7), (0.6, 0)], 0.2)
            for y in (0.3, 0.45, 0.6):
                i.line([(0.4, y), (0.48, y)])
            if rubber:
                i.shape([(0.45, 0.7), (0.55, 0.7), (0.55, 0.85), (0.45, 0.85)])
            else:
                i.line([(0.3, 0.78), (0.7, 0.78)], 2)
            i.line([(0.5, 0.85), (0.5, 1)])
        return draw
    d[50446] = burette(False)
    d[50447] = burette(True)
    def thistle(i):
        i.ellipse(0.5, 0.15, 0.25, 0.13, fill=False)
        i.line([(0.5, 0.28), (0.5, 1)])
    d[50448] = thistle
    def separating(i):
        i.line([(0.5, 0), (0.5, 0.05)])
        i.ellipse(0.5, 0.35, 0.3, 0.3, fill=False)
        i.line([(0.5, 0.65), (0.5, 1)])
        i.line([(0.38, 0.78), (0.62, 0.78)], 2)
    d[50449] = separating
    def funnel(stem):
        def draw(i):
            i.line([(0.05, 0.05), (0.45, 0.5), (0.45, stem), (0.55, stem), (0.55, 0.5), (0.95, 0.05)])
        return draw
    d[50450] = funnel(0.75)
    d[50451] = funnel(1)
    d[50452] = lambda i: i.shape([(0, 0.45), (1, 0.45), (1, 0.55), (0, 0.55)], fill=False)
    d[50453] = lambda i: (i.line([(0, 0.5), (0.35, 0.5)]), i.shape([(0.35, 0.4), (0.65, 0.4), (0.65, 0.6),
                                                                    (0.35, 0.6)]), i.line([(0.65, 0.5), (1, 0.5)]))
    d[50454] = lambda i: (i.line([(0.1, 0), (0.1, 0.6), (0.5, 0.6)]), i.shape([(0.5, 0.52), (0.75, 0.52),
                                                                            (0.75, 0.68), (0.5, 0.68)]),
                          i.line([(0.75, 0.6), (1, 0.6)]))
    d[50455] = lambda i: i.line([(0.2, 1), (0.2, 0.2), (1, 0.2)])
    d[50456] = lambda i: i.line([(0.1, 1), (0.1, 0.15), (0.9, 0.15), (0.9, 1)])
    d[50457] = lambda i: i.line([(0.1, 1), (0.1, 0.5)] + arc_points(0.5, 0.5, 0.4, 0.4, 180, 90, 6) + [(1, 0.1)])
    d[50458] = lambda i: (i.line([(0.2, 0), (0.2, 0.6)] + arc_points(0.5, 0.6, 0.3, 0.3, 180, 360, 8)
                                 + [(0.8, 0)]), i.line([(0.2, 0.2), (0, 0.2)]), i.line([(0.8, 0.2), (1, 0.2)]))
    def thermometer(i):
        i.line([(0.45, 0), (0.45, 0.78)])
        i.line([(0.55, 0), (0.55, 0.78)])
        i.ellipse(0.5, 0.87, 0.1, 0.1)
        i.line([(0.5, 0.3), (0.5, 0.8)], 2)
    d[50459] = thermometer
    def dropper(i):
        i.ellipse(0.5, 0.15, 0.12, 0.15)
        i.line([(0.45, 0.3), (0.45, 0.85), (0.5, 1), (0.55, 0.85), (0.55, 0.3)])
    d[50460] = dropper
    d[50461] = lambda i: i.line([(0.1, 0.95), (0.9, 0.05)], 2)
    d[50462] = lambda i: i.shape([(0.15, 0.3), (0.85, 0.3), (0.75, 0.7), (0.25, 0.7)])
    d[50463] = lambda i: i.shape([(0.3, 0.35), (0.7, 0.35), (0.62, 0.65), (0.38, 0.65)])
    d[50464] = lambda i: i.shape(arc_points(0.5, 0.3, 0.48, 0.5, 180, 360, 12))
    d[50465] = lambda i: i.line(arc_points(0.5, 0.1, 0.48, 0.5, 200, 340, 12))
    def desiccator(i):
        i.shape([(0.1, 0.4), (0.9, 0.4), (0.8, 1), (0.2, 1)])
        i.line(arc_points(0.5, 0.4, 0.42, 0.3, 0, 180, 10))
        i.line([(0.45, 0.1), (0.5, 0.02), (0.55, 0.1)])
    d[50466] = desiccator
    def condenser(i):
        i.shape([(0.25, 0.05), (0.4, 0.05), (0.95, 0.8), (0.8, 0.8)], fill=False)
        i.line([(0, 0), (1, 1)])
        i.line([(0.45, 0.15), (0.6, 0)])
        i.line([(0.7, 0.75), (0.85, 0.6)])
    d[50467] = condenser
    def rack(i):
        i.line([(0, 0.4), (1, 0.4)], 2)
        i.line([(0, 0.8), (1, 0.8)], 2)
        i.line([(0.05, 0.4), (0.05, 1)])
        i.line([(0.95, 0.4), (0.95, 1)])
        for x in (0.3, 0.55, 0.8):
            i.line([(x - 0.06, 0), (x - 0.06, 0.7), (x + 0.06, 0.7), (x + 0.06, 0)])
    d[50468] = rack
    d[50469] = lambda i: (i.shape([(0, 0.45), (0.7, 0.45), (0.7, 0.55), (0, 0.55)]),
                          i.line(arc_points(0.75, 0.5, 0.2, 0.3, -90, 90, 8)))
    def gauze(i):
        i.shape([(0, 0.3), (1, 0.3), (1, 0.7), (0, 0.7)], fill=False)
        i.ellipse(0.5, 0.5, 0.22, 0.15)
    d[50470] = gauze
    d[50471] = lambda i: (i.line([(0, 0.2), (1, 0.2)], 2), i.line([(0.15, 0.2), (0.05, 1)]),
                          i.line([(0.85, 0.2), (0.95, 1)]), i.line([(0.5, 0.2), (0.5, 1)]))
    d[50472] = lambda i: (i.line([(0.5, 0.1), (0.95, 0.85), (0.05, 0.85), (0.5, 0.1)]),
                          i.line([(0.3, 0.45), (0.7, 0.45)], 2))
    def kipp(i):
        i.ellipse(0.5, 0.2, 0.3, 0.17)
        i.ellipse(0.5, 0.75, 0.4, 0.22)
        i.line([(0.5, 0.37), (0.5, 0.95)])
        i.line([(0.9, 0.55), (1, 0.45)])
    d[50473] = kipp
    def lamp(i):
        i.shape([(0.2, 0.55), (0.8, 0.55), (0.9, 1), (0.1, 1)])
        i.line([(0.5, 0.55), (0.5, 0.35)])
        i.shape([(0.5, 0), (0.62, 0.25), (0.5, 0.35), (0.38, 0.25)])
    d[50474] = lamp
    def flame(w, h):
        return lambda i: i.shape([(0.5, 0.5 - h)] + arc_points(0.5, 0.75, w, 0.25, 30, -210, 10)[::-1])
    d[50475] = flame(0.2, 0.45)
    d[50476] = flame(0.3, 0.3)
    d[50477] = flame(0.12, 0.5)
    def blast(i):
        i.shape([(0.2, 0.55), (0.8, 0.55), (0.9, 1), (0.1, 1)])
        i.line([(0.5, 0.55), (0.5, 0.2)], 2)
        i.ellipse(0.5, 0.4, 0.2, 0.1)
    d[50478] = blast
    d[50479] = lambda i: (flame(0.22, 0.45)(i), flame(0.1, 0.2)(i))
    d[50480] = lambda i: (i.shape([(0, 0.88), (0.8, 0.88), (0.8, 1), (0, 1)]), i.line([(0.15, 0.88), (0.15, 0)], 2),
                          i.line([(0.15, 0.3), (0.8, 0.3)]))
    d[50481] = lambda i: (i.line([(0, 0.5), (0.6, 0.5)], 2), i.line([(0.6, 0.35), (0.95, 0.35)]),
                          i.line([(0.6, 0.65), (0.95, 0.65)]), i.line([(0.6, 0.35), (0.6, 0.65)]))
    d[50482] = lambda i: (i.line([(0, 0.5), (0.4, 0.5)], 2), i.ellipse(0.68, 0.5, 0.28, 0.16, fill=False))
    d[50483] = lambda i: (i.line([(0.5, 0), (0.5, 0.7)]), i.line([(0.2, 0.3), (0.8, 0.3)], 2),
                          i.shape(arc_points(0.5, 0.75, 0.15, 0.15, 180, 360, 8)))
    d[50484] = lambda i: (i.line([(0.05, 0.9), (0.6, 0.35)], 2), i.shape([(0.6, 0.35), (0.95, 0.05), (0.85, 0.3)]))
    def balance(i):
        i.shape([(0.1, 0.85), (0.9, 0.85), (0.9, 1), (0.1, 1)])
        i.line([(0.5, 0.85), (0.5, 0.3)])
        i.line([(0.1, 0.3), (0.9, 0.3)])
        i.line([(0.05, 0.6), (0.3, 0.6)])
        i.line([(0.7, 0.6), (0.95, 0.6)])
        i.line([(0.18, 0.3), (0.18, 0.6)])
        i.line([(0.82, 0.3), (0.82, 0.6)])
    d[50485] = balance
    d[50486] = lambda i: i.shape([(0.1, 0.3), (0.9, 0.3), (0.9, 0.75), (0.1, 0.75)])
    d[50487] = lambda i: (i.ellipse(0.5, 0.5, 0.3, 0.3, fill=False), i.ellipse(0.4, 0.4, 0.06, 0.06))
    d[50488] = lambda i: i.shape([(0.5, 0.05)] + arc_points(0.5, 0.68, 0.25, 0.27, 35, -215, 12)[::-1])
    return d


# The action buttons: a bevelled button face with the button's sign in its middle.
BEVEL_LIGHT = (255, 255, 255)
BEVEL_DARK = (96, 112, 144)


def button(i):
    i.shape([(0, 0), (1, 0), (1, 1), (0, 1)])
    a, b = i.p(0.1, 0.1), i.p(0.9, 0.9)
    o0, o1 = i.p(0, 0), i.p(1, 1)
    i.c.polyline([(o0[0] + 1, o1[1] - 1), (o0[0] + 1, o0[1] + 1), (o1[0] - 1, o0[1] + 1)], BEVEL_LIGHT)
    i.c.polyline([(o0[0] + 1, o1[1] - 1), (o1[0] - 1, o1[1] - 1), (o1[0] - 1, o0[1] + 1)], BEVEL_DARK)
    i.c.polyline([a, (b[0], a[1]), b, (a[0], b[1])], INK, 1, True)


class Sign:
    """Draws in the middle of a button face (unit coordinates of the sign's own box)."""

    def __init__(self, icon):
        self.i = icon

    def q(self, pts):
        return [(0.2 + 0.6 * x, 0.2 + 0.6 * y) for x, y in pts]

    def line(self, pts, width=1):
        self.i.line(self.q(pts), width)

    def solid(self, pts):
        # Every pixel the polygon touches, so no gap opens between the fill and its outline.
        ps = [self.i.p(x, y) for x, y in self.q(pts)]
        fill_polygon(self.i.c, ps, INK, touched=True)
        self.i.c.polyline(ps, INK, 1, True)

    def hollow(self, pts):
        self.i.shape(self.q(pts), fill=False)

    def dot(self, x, y, r):
        (cx, cy), = self.q([(x, y)])
        px, py = self.i.p(cx, cy)
        radius = int(round(r * 0.6 * (SIZE - 1 - 2 * MARGIN)))
        self.i.c.ellipse(px, py, radius, radius, INK, True)
        self.i.c.ellipse(px, py, radius, radius, INK)

    def ring(self, x, y, r):
        (cx, cy), = self.q([(x, y)])
        self.i.ellipse(cx, cy, r * 0.6, r * 0.6, fill=False)


def action(sign):
    def draw(i):
        button(i)
        if sign:
            sign(Sign(i))
    return draw


def action_signs():
    """The signs of the action buttons 50161-50184 in command order (None for the bare
    button), each drawing through a painter with solid, hollow, line, dot and ring in unit
    coordinates of the sign's box; the symbol font draws the same signs as glyphs."""
    def home(s):
        s.solid([(0.5, 0), (1, 0.5), (0, 0.5)])
        s.hollow([(0.15, 0.5), (0.85, 0.5), (0.85, 1), (0.15, 1)])
        s.solid([(0.4, 0.65), (0.6, 0.65), (0.6, 1), (0.4, 1)])
    def help(s):
        s.line(arc_points(0.5, 0.3, 0.28, 0.25, 160, -60, 10) + [(0.5, 0.65)], 2)
        s.dot(0.5, 0.9, 0.08)
    def information(s):
        s.dot(0.5, 0.08, 0.12)
        s.solid([(0.3, 0.36), (0.6, 0.36), (0.6, 0.88), (0.72, 0.88), (0.72, 1), (0.28, 1), (0.28, 0.88),
                 (0.42, 0.88), (0.42, 0.48), (0.3, 0.48)])
    left = [(0, 0.5), (1, 0), (1, 1)]
    def turned(pts, quarter):
        return rotate(pts, quarter)
    def bar(x):
        return [(x, 0.1), (x + 0.12, 0.1), (x + 0.12, 0.9), (x, 0.9)]
    def half(pts, x0):
        return [(x0 + 0.5 * x, 0.15 + 0.7 * y) for x, y in pts]
    right = [(1 - x, y) for x, y in left]
    def uturn_down(s):
        s.line([(0.85, 1)] + arc_points(0.5, 0.45, 0.35, 0.35, 0, 180, 12) + [(0.15, 0.7)], 2)
        s.solid([(0.15, 1), (0, 0.7), (0.3, 0.7)])
    def uturn_right(s):
        s.line([(1, 0.15)] + arc_points(0.45, 0.5, 0.35, 0.35, 90, 270, 12) + [(0.7, 0.85)], 2)
        s.solid([(1, 0.85), (0.7, 0.7), (0.7, 1)])
    def return_to(sign):
        def draw(s):
            x0 = 0.8 if sign > 0 else 0.2
            s.line([(1 - x0, 0), (1 - x0, 0.7), (x0, 0.7)], 2)
            tip = 1.0 if sign > 0 else 0.0
            s.solid([(tip, 0.7), (tip - sign * 0.3, 0.45), (tip - sign * 0.3, 0.95)])
        return draw
    def document(s):
        s.hollow([(0.15, 0), (0.65, 0), (0.85, 0.2), (0.85, 1), (0.15, 1)])
        s.line([(0.65, 0), (0.65, 0.2), (0.85, 0.2)])
        for y in (0.4, 0.6, 0.8):
            s.line([(0.3, y), (0.7, y)])
    def sound(s):
        s.solid([(0, 0.35), (0.2, 0.35), (0.5, 0.1), (0.5, 0.9), (0.2, 0.65), (0, 0.65)])
        s.line(arc_points(0.55, 0.5, 0.18, 0.2, -60, 60, 6))
        s.line(arc_points(0.55, 0.5, 0.4, 0.4, -60, 60, 8))
    def music(s):
        s.dot(0.2, 0.85, 0.15)
        s.dot(0.8, 0.75, 0.15)
        s.line([(0.32, 0.85), (0.32, 0.15)])
        s.line([(0.92, 0.75), (0.92, 0.05)])
        s.solid([(0.32, 0.15), (0.92, 0.05), (0.92, 0.2), (0.32, 0.3)])
    def speech(s):
        s.solid(arc_points(0.3, 0.38, 0.3, 0.3, 60, 300, 10) + [(0.58, 0.6), (0.5, 1), (0.1, 1)])
        s.line([(0.7, 0.3), (0.95, 0.15)])
        s.line([(0.7, 0.5), (1, 0.5)])
        s.line([(0.7, 0.7), (0.95, 0.85)])
    def clapperboard(s):
        s.hollow([(0, 0.4), (1, 0.4), (1, 1), (0, 1)])
        s.solid([(0, 0.4), (0.95, 0.05), (1, 0.2), (0.08, 0.52)])
        s.line([(0, 0.4), (0, 0.25), (0.95, 0.05)])
    def projector(s):
        s.ring(0.22, 0.2, 0.22)
        s.ring(0.68, 0.2, 0.22)
        s.hollow([(0, 0.45), (0.75, 0.45), (0.75, 0.95), (0, 0.95)])
        s.solid([(0.75, 0.6), (1, 0.45), (1, 0.95), (0.75, 0.8)])
    def movie(s):
        s.solid([(0, 0.3), (0.65, 0.3), (0.65, 0.9), (0, 0.9)])
        s.solid([(0.65, 0.6), (1, 0.35), (1, 0.85)])
        s.ring(0.16, 0.1, 0.16)
        s.ring(0.5, 0.1, 0.16)
    def view(s):
        upper = [(k / 10, 0.5 - 0.3 * math.sin(math.pi * k / 10)) for k in range(11)]
        lower = [(k / 10, 0.5 + 0.3 * math.sin(math.pi * k / 10)) for k in range(9, 0, -1)]
        s.hollow(upper + lower)
        s.dot(0.5, 0.5, 0.16)
    return [None, home, help, information,
            lambda s: s.solid(left), lambda s: s.solid(right),
            lambda s: s.solid(turned(left, 1)), lambda s: s.solid(turned(left, 3)),
            lambda s: (s.solid(half(left, 0)), s.solid(half(left, 0.5))),
            lambda s: (s.solid(half(right, 0)), s.solid(half(right, 0.5))),
            lambda s: (s.solid(bar(0)), s.solid(half(left, 0.12)), s.solid(half(left, 0.5))),
            lambda s: (s.solid(half(right, 0)), s.solid(half(right, 0.38)), s.solid(bar(0.88))),
            uturn_down, uturn_right, return_to(1), return_to(-1),
            document, sound, music, speech, clapperboard, projector, movie, view]


def action_icons():
    return {50161 + k: action(sign) for k, sign in enumerate(action_signs())}


def letter_icons():
    d = {}
    def grid(i):
        i.shape([(0, 0.25), (1, 0.25), (1, 0.75), (0, 0.75)], fill=False)
        i.line([(0.5, 0.25), (0.5, 0.75)])
        dashed(i, (0, 0.5), (1, 0.5), 0.08)
    d[50490] = grid
    def lines(i):
        for y in (0.2, 0.45, 0.7, 0.95):
            i.line([(0, y), (1, y)])
    d[50491] = lines
    return d


SCIENCE_PICTURES = {**algebra_icons(), **geometry_icons(), **mechanics_icons(), **optical_icons(),
                    **electronics_icons(), **magnetic_icons(), **organic_icons(), **instrument_icons(),
                    **letter_icons(), **action_icons()}


PICTURES = {**line_icons(), **shape_icons(), **arrow_icons(), **polygon_icons(), **flow_icons()}
PICTURES.update(SCIENCE_PICTURES)

# The commands of each strip's cells, in the order the gallery shows them.
STRIP_COMMANDS = {
    8204: [50001, 50002, 50003, 50006, 50004, 50005, 50007, 50008, 50009],
    8197: [50021, 50022, 50023, 50024, 50025, 50027, 50028, 50029, 50030, 50026] + list(range(50031, 50046)),
    8196: list(range(50061, 50093)),
    8194: list(range(50101, 50118)),
    8202: [50021, 50025, 50024, 50022] + list(range(50121, 50129)) + [50029] + list(range(50129, 50141))
          + [50033, 50141, 50142],
    8195: [50201, 50202, 50218] + list(range(50203, 50218)),
    8203: list(range(50221, 50237)) + list(range(50241, 50249)),
    8210: list(range(50251, 50272)),
    8209: list(range(50281, 50288)) + [50292] + list(range(50288, 50292)) + [50293, 50294],
    8200: list(range(50301, 50324)) + [50339] + list(range(50324, 50339)),
    8201: list(range(50341, 50350)),
    8199: list(range(50401, 50423)),
    8211: list(range(50431, 50489)),
    8198: [50491, 50490],
    8205: list(range(50161, 50185)),
}


# The stroke radicals of the "Chinese Strokes" page in cell order; a last cell lets the user
# choose the character.
STROKE_RADICALS = ("一丶丨丿亠冫冖讠匚刂冂亻勹厶廴卩阝凵氵忄宀丬辶艹廾尢弋扌囗彳彡夂犭饣彐屮幺纟巛灬礻攴攵殳肀爿疒衤钅艮疋耒虍缶聿糸"
                   "豕豸黾隹髟")
STROKE_BOX = 1024   # hanzi-writer-data: a 1024 x 1024 box, y up, the top at 900
STROKE_TOP = 900


def stroke_medians(folder, character):
    """The stroke medians of a character, each a list of (x, y) with y down; every count and
    value is checked, and a missing or malformed file stops the build with its name."""
    path = os.path.join(folder, character + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            medians = json.load(f)["medians"]
        if not isinstance(medians, list) or not 0 < len(medians) <= 64:
            raise ValueError("stroke count")
        out = []
        for median in medians:
            if not isinstance(median, list) or not 0 < len(median) <= 256:
                raise ValueError("point count")
            pts = []
            for p in median:
                if (not isinstance(p, list) or len(p) != 2
                        or not all(isinstance(v, (int, float)) and -STROKE_BOX <= v <= 2 * STROKE_BOX for v in p)):
                    raise ValueError("point")
                pts.append((p[0], STROKE_TOP - p[1]))
            out.append(pts)
        return out
    except (OSError, KeyError, TypeError, ValueError) as e:
        raise SystemExit("bad stroke data for %s in %s: %s" % (character, path, e))


def draw_radical(i, medians):
    xs = [x for m in medians for x, _ in m]
    ys = [y for m in medians for _, y in m]
    # One scale for both directions, so a small dot stays small and a flat stroke flat.
    extent = max(max(xs) - min(xs), max(ys) - min(ys), STROKE_BOX * 0.4)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    for m in medians:
        pts = [(0.5 + (x - cx) / extent, 0.5 + (y - cy) / extent) for x, y in m]
        i.line(pts if len(pts) > 1 else pts * 2, 2)


def free_character(i):
    i.shape([(0, 0), (1, 0), (1, 1), (0, 1)], fill=False)
    dashed(i, (0.5, 0), (0.5, 1), 0.08)
    dashed(i, (0, 0.5), (1, 0.5), 0.08)
    i.line(arc_points(0.5, 0.33, 0.2, 0.17, 160, -60, 10) + [(0.5, 0.66)], 2)
    i.line([(0.5, 0.8), (0.5, 0.86)], 2)


def stroke_radical_strip(folder):
    c = Canvas(SIZE * (len(STROKE_RADICALS) + 1), SIZE, PAPER)
    for k, character in enumerate(STROKE_RADICALS):
        draw_radical(Icon(c, k * SIZE), stroke_medians(folder, character))
    free_character(Icon(c, len(STROKE_RADICALS) * SIZE))
    return c


def gallery_strip(strip):
    if strip == 8208:
        folder = os.environ.get("TAVLIX_STROKE_DATA")
        return stroke_radical_strip(folder) if folder else None
    commands = STRIP_COMMANDS.get(strip)
    if not commands:
        return None
    c = Canvas(SIZE * len(commands), SIZE, PAPER)
    for k, command in enumerate(commands):
        PICTURES[command](Icon(c, k * SIZE))
    return c
