"""The drawing gallery's tool icons: 32 x 32 pictures of the shape each tool makes, for the
Line, Shapes, Arrow, Polygon and Flow Chart pages, in the order of the pages' cells.

gallery_strip(strip id) answers the strip's canvas, or None for a strip drawn elsewhere.
Shapes are described in unit coordinates (0..1 across and down the icon's drawing area)."""
import math

from artlib import Canvas

PAPER = (254, 254, 254)   # the strips' transparent colour
INK = (0, 0, 128)
FILL = (190, 215, 245)
SIZE = 32
MARGIN = 4


def _pt(x, y):
    span = SIZE - 1 - 2 * MARGIN
    return (MARGIN + int(round(x * span)), MARGIN + int(round(y * span)))


def fill_polygon(c, pts, color):
    """Even-odd scanline fill of a closed polygon in pixel coordinates."""
    ys = [p[1] for p in pts]
    for y in range(min(ys), max(ys) + 1):
        yc = y + 0.5
        xs = []
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 <= yc < y1) or (y1 <= yc < y0):
                xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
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


PICTURES = {**line_icons(), **shape_icons(), **arrow_icons(), **polygon_icons(), **flow_icons()}

# The commands of each strip's cells, in the order the gallery shows them.
STRIP_COMMANDS = {
    8204: [50001, 50002, 50003, 50006, 50004, 50005, 50007, 50008, 50009],
    8197: [50021, 50022, 50023, 50024, 50025, 50027, 50028, 50029, 50030, 50026] + list(range(50031, 50046)),
    8196: list(range(50061, 50093)),
    8194: list(range(50101, 50118)),
    8202: [50021, 50025, 50024, 50022] + list(range(50121, 50129)) + [50029] + list(range(50129, 50141))
          + [50033, 50141, 50142],
}


def gallery_strip(strip):
    commands = STRIP_COMMANDS.get(strip)
    if not commands:
        return None
    c = Canvas(SIZE * len(commands), SIZE, PAPER)
    for k, command in enumerate(commands):
        PICTURES[command](Icon(c, k * SIZE))
    return c
