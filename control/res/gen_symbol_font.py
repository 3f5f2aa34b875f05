"""Generates the control's symbol font QivSymbol.ttf and the stand-ins QivWebdings.ttf,
QivWingdings.ttf and QivWingdings3.ttf into the folder given as argument.

QivSymbol holds the glyphs the control draws through symbol codes 0x20-0xFF: the degree
ring and the primes of the templates, the orbital boxes of the electron diagrams, the
accent marks put over and under characters, the pieces from which labelled arrows are
stretched, and the marks that older documents reach through their two-byte symbol codes.
Every glyph is built here from straight strokes, arcs and polygons.

The stand-ins are the faces the control registers for the symbol faces "Webdings",
"Wingdings" and "Wingdings 3" where the system lacks them or their characters. Each is
symbol-encoded like the face it stands in for (a character c below 0x100 is looked up as
0xF000 + c) and has its own code -> glyph map, as the faces' codes overlap. The Webdings and
Wingdings stand-ins hold every code 0x21-0xFF: the picture of each code is taken from the
outline of the code's Unicode equivalent in Debian's Symbola font (fonts-symbola), read at
build time and fitted to the cell; the action buttons' signs (the same signs the drawing
gallery shows for the buttons, lang/gallery_icons.py), the first graph pen's star and the
few codes Symbola lacks are drawn here. The Wingdings 3 stand-in holds the arrows the action
buttons draw.

Usage: gen_symbol_font.py OUTDIR
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "..", "..", "lang"), os.path.join(HERE, "..", "..", "tools", "art")]

try:
    from fontTools.fontBuilder import FontBuilder
except ImportError:  # a Python of its own next to the distribution's fontTools package
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampSinceEpoch
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

from gallery_icons import action_signs

FAMILY = "QivSymbol"
EM = 1000
ASCENT = 800
DESCENT = 200
AXIS = 250          # height of arrow shafts above the baseline
STROKE = 50
FIXED_TIME = timestampSinceEpoch(1704067200)   # reproducible builds


# ---------------------------------------------------------------- outline toolkit

def area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2.0


class Glyph:
    """Filled contours of one glyph; outer contours clockwise, holes counter-clockwise."""

    def __init__(self, advance):
        self.advance = advance
        self.contours = []

    def fill(self, points, hole=False):
        pts = [(int(round(x)), int(round(y))) for x, y in points]
        clockwise = area(pts) < 0
        if clockwise == hole:
            pts.reverse()
        self.contours.append(pts)
        return self

    def disc(self, cx, cy, r, steps=32):
        return self.fill([(cx + r * math.cos(2 * math.pi * i / steps),
                           cy + r * math.sin(2 * math.pi * i / steps)) for i in range(steps)])

    def ring(self, cx, cy, r, width, steps=40):
        self.disc(cx, cy, r, steps)
        return self.fill([(cx + (r - width) * math.cos(2 * math.pi * i / steps),
                           cy + (r - width) * math.sin(2 * math.pi * i / steps)) for i in range(steps)], hole=True)

    def rect(self, x0, y0, x1, y1):
        return self.fill([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def segment(self, x0, y0, x1, y1, width=STROKE):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2.0, dx / length * width / 2.0
        return self.fill([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])

    def polyline(self, points, width=STROKE, closed=False, round_joins=True):
        pts = list(points) + ([points[0]] if closed else [])
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            self.segment(x0, y0, x1, y1, width)
        if round_joins:
            inner = pts if closed else pts[1:-1]
            for x, y in inner:
                self.disc(x, y, width / 2.0, 12)
        return self

    def arc(self, cx, cy, rx, ry, start, end, width=STROKE, steps=16):
        points = [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
                   cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
        return self.polyline(points, width)

    def draw(self, pen):
        for contour in self.contours:
            pen.moveTo(contour[0])
            for point in contour[1:]:
                pen.lineTo(point)
            pen.closePath()


# ---------------------------------------------------------------- shared pieces

def head(g, tip_x, tip_y, direction, length=170, spread=130, width=STROKE):
    """An open arrowhead: two strokes back from the tip; direction +1 points right, -1 left,
    +2 up, -2 down."""
    if direction in (1, -1):
        bx = tip_x - direction * length
        g.polyline([(bx, tip_y + spread), (tip_x, tip_y), (bx, tip_y - spread)], width)
    else:
        s = 1 if direction == 2 else -1
        by = tip_y - s * length
        g.polyline([(tip_x - spread, by), (tip_x, tip_y), (tip_x + spread, by)], width)
    return g


def barb(g, tip_x, tip_y, direction, up, length=170, spread=130, width=STROKE):
    """One stroke of a harpoon at the tip; direction +1 for a right end, -1 for a left end."""
    g.segment(tip_x, tip_y, tip_x - direction * length, tip_y + (spread if up else -spread), width)
    return g


def arrow(advance, x0, x1, y, left_head, right_head, width=STROKE):
    g = Glyph(advance)
    g.segment(x0, y, x1, y, width)
    if left_head:
        head(g, x0, y, -1, width=width)
    if right_head:
        head(g, x1, y, 1, width=width)
    return g


# ---------------------------------------------------------------- template marks

def ring_mark():
    return Glyph(400).ring(200, 600, 110, 45)


def primes(count, reverse=False):
    g = Glyph(170 + 130 * count)
    for i in range(count):
        x = 110 + 130 * i
        bottom, top = (x + 100, x) if reverse else (x, x + 100)
        g.fill([(bottom - 20, 430), (bottom + 20, 430), (top + 45, 720), (top - 45, 720)])
    return g


def orbital_box(arrows):
    g = Glyph(800)
    g.rect(80, 0, 720, 40).rect(80, 600, 720, 640).rect(80, 0, 120, 640).rect(680, 0, 720, 640)
    for x, up in arrows:
        if up:
            g.segment(x, 100, x, 530, 40)
            head(g, x, 540, 2, length=130, spread=80, width=40)
        else:
            g.segment(x, 540, x, 110, 40)
            head(g, x, 100, -2, length=130, spread=80, width=40)
    return g


# ---------------------------------------------------------------- accent marks
# Marks lie in a band just above the baseline: the formula editor places the glyph's
# baseline so that the band sits right over (or under) the accented character.

def accent(build):
    g = Glyph(500)
    build(g)
    return g


ACCENTS = {
    0x39: lambda g: g.disc(250, 180, 55),                                          # dot
    0x3A: lambda g: g.rect(60, 160, 440, 210),                                     # bar
    0x3B: lambda g: g.disc(160, 180, 50).disc(340, 180, 50),                       # two dots
    0x3C: lambda g: g.polyline([(60, 150), (130, 230), (200, 210), (300, 150),      # tilde
                                (370, 130), (440, 210)], 45),
    0x3D: lambda g: g.polyline([(80, 100), (250, 290), (420, 100)], 45),           # hat
    0x3E: lambda g: g.polyline([(80, 290), (250, 100), (420, 290)], 45),           # check
    0x3F: lambda g: g.segment(190, 100, 330, 300, 55),                             # acute
    0x40: lambda g: g.segment(310, 100, 170, 300, 55),                             # grave
    0x41: lambda g: g.arc(250, 270, 170, 160, 200, 340, 45),                       # breve
    0x42: lambda g: g.ring(250, 200, 90, 35),                                      # ring
    0x43: lambda g: g.segment(40, 180, 450, 180, 40) and head(g, 460, 180, 1, 120, 90, 40),
    0x44: lambda g: g.segment(50, 180, 460, 180, 40) and head(g, 40, 180, -1, 120, 90, 40),
    0x45: lambda g: (g.segment(50, 180, 450, 180, 40), head(g, 40, 180, -1, 120, 90, 40),
                     head(g, 460, 180, 1, 120, 90, 40)),
    0x46: lambda g: g.segment(40, 150, 460, 150, 40) and barb(g, 460, 150, 1, True, 140, 110, 40),
    0x47: lambda g: g.disc(110, 180, 45).disc(250, 180, 45).disc(390, 180, 45),   # three dots
    0x48: lambda g: g.rect(60, 110, 440, 150).rect(60, 220, 440, 260),             # double bar
    0x49: lambda g: g.segment(40, 150, 460, 150, 40) and barb(g, 40, 150, -1, True, 140, 110, 40),
    0x4A: lambda g: g.segment(120, 100, 230, 300, 50).segment(270, 100, 380, 300, 50),  # double acute
    0x4B: lambda g: g.arc(250, 110, 170, 160, 20, 160, 45),                        # inverted breve
    0x4C: lambda g: g.rect(225, 90, 275, 320),                                     # tick
    0x4D: lambda g: (g.segment(250, 80, 250, 320, 40), g.segment(150, 140, 350, 260, 40),
                     g.segment(150, 260, 350, 140, 40)),                           # small star
}


# ---------------------------------------------------------------- labelled-arrow pieces
# Shaft pieces are full-width bars so that repeated pieces join without a gap.

PIECE = 500


def bars(g, ys, x0=0, x1=PIECE, width=STROKE):
    for y in ys:
        g.rect(x0, y - width / 2.0, x1, y + width / 2.0)
    return g


TWO = (AXIS - 70, AXIS + 70)
WIDE = (AXIS - 100, AXIS + 100)
NARROW = (AXIS - 40, AXIS + 40)


def piece(build):
    g = Glyph(PIECE)
    build(g)
    return g


def hollow_head(g, tip_x, direction):
    base = tip_x - direction * 180
    g.polyline([(tip_x, AXIS), (base, AXIS + 180), (base, AXIS - 180)], 35, closed=True)
    return g


ARROW_PIECES = {
    0x54: lambda g: (bars(g, [AXIS], 15), head(g, 15, AXIS, -1)),
    0x55: lambda g: (bars(g, [AXIS], 0, PIECE - 15), head(g, PIECE - 15, AXIS, 1)),
    0x56: lambda g: bars(g, [AXIS]),
    0x57: lambda g: (bars(g, TWO, 15), head(g, 15, TWO[1], -1, 120, 90, 40)),
    0x58: lambda g: (bars(g, TWO, 0, PIECE - 15), head(g, PIECE - 15, TWO[0], 1, 120, 90, 40)),
    0x59: lambda g: bars(g, TWO, width=40),
    0x5A: lambda g: (bars(g, TWO, 15), head(g, 15, TWO[0], -1, 120, 90, 40)),
    0x5B: lambda g: (bars(g, TWO, 0, PIECE - 15), head(g, PIECE - 15, TWO[1], 1, 120, 90, 40)),
    0x5C: lambda g: (bars(g, [AXIS], 15), barb(g, 15, AXIS, -1, True)),
    0x5D: lambda g: (bars(g, [AXIS], 0, PIECE - 15), barb(g, PIECE - 15, AXIS, 1, True)),
    0x5E: lambda g: (bars(g, [AXIS], 15), barb(g, 15, AXIS, -1, False)),
    0x5F: lambda g: (bars(g, [AXIS], 0, PIECE - 15), barb(g, PIECE - 15, AXIS, 1, False)),
    0x70: lambda g: (bars(g, TWO, 15, width=40), barb(g, 15, TWO[1], -1, True, 130, 100, 40)),
    0x71: lambda g: (bars(g, TWO, 0, PIECE - 15, width=40), barb(g, PIECE - 15, TWO[0], 1, False, 130, 100, 40)),
    0x72: lambda g: bars(g, TWO, width=40),
    0x73: lambda g: (bars(g, TWO, 15, width=40), barb(g, 15, TWO[0], -1, False, 130, 100, 40)),
    0x74: lambda g: (bars(g, TWO, 0, PIECE - 15, width=40), barb(g, PIECE - 15, TWO[1], 1, True, 130, 100, 40)),
    0x75: lambda g: (bars(g, WIDE, 110, width=40), g.polyline([(200, AXIS + 200), (15, AXIS), (200, AXIS - 200)], 45)),
    0x76: lambda g: (bars(g, WIDE, 0, PIECE - 110, width=40),
                     g.polyline([(PIECE - 200, AXIS + 200), (PIECE - 15, AXIS), (PIECE - 200, AXIS - 200)], 45)),
    0x77: lambda g: bars(g, WIDE, width=40),
    0x78: lambda g: (bars(g, NARROW, 190, width=30), hollow_head(g, 15, -1)),
    0x79: lambda g: (bars(g, NARROW, 0, PIECE - 15, width=30), g.rect(PIECE - 45, AXIS - 55, PIECE - 15, AXIS + 55)),
    0x7A: lambda g: bars(g, NARROW, width=30),
    0x7B: lambda g: (bars(g, NARROW, 15, width=30), g.rect(15, AXIS - 55, 45, AXIS + 55)),
    0x7C: lambda g: (bars(g, NARROW, 0, PIECE - 190, width=30), hollow_head(g, PIECE - 15, 1)),
}


# ---------------------------------------------------------------- marks of older documents

def star(g, cx, cy, outer, inner):
    """A five-pointed star, one point up."""
    return g.fill([(cx + r * math.cos(math.radians(90 + 36 * i)), cy + r * math.sin(math.radians(90 + 36 * i)))
                   for i, r in zip(range(10), [outer, inner] * 5)])


def mark(advance, build):
    g = Glyph(advance)
    build(g)
    return g


def circled(build):
    return mark(800, lambda g: (g.ring(400, 300, 300, 45), build(g)))


def relation(build):
    return mark(700, build)


def arrow_into(g, x0, x1, head_left, y=AXIS):
    g.segment(x0, y, x1, y)
    if head_left:
        head(g, x0, y, -1)
    else:
        head(g, x1, y, 1)
    return g


LEGACY = {
    0x2B: mark(700, lambda g: (g.polyline([(220, 420), (350, 640), (480, 420)], 40, closed=True),
                               g.rect(120, 260, 580, 300), g.rect(120, 120, 580, 160))),       # delta over equals
    0x2C: arrow(1000, 60, 940, AXIS, False, True),                                          # long right arrow
    0x2D: arrow(1000, 60, 940, AXIS, True, False),                                          # long left arrow
    0x2E: mark(700, lambda g: g.polyline([(600, 600), (100, 20), (620, 20)], 50)),          # angle
    0x2F: mark(800, lambda g: g.polyline([(400, 620), (720, 300), (400, -20), (80, 300)], 45, closed=True)),
    0x30: mark(800, lambda g: g.polyline([(230, 560), (570, 560), (720, 40), (80, 40)], 45, closed=True)),
    0x31: mark(800, lambda g: g.arc(400, 100, 320, 320, 20, 160, 45)),                    # arc
    0x32: circled(lambda g: g.segment(220, 120, 580, 480, 45)),                             # circled slash
    0x33: circled(lambda g: g.disc(400, 300, 70)),                                          # circled dot
    0x34: circled(lambda g: g.ring(400, 300, 150, 40)),                                     # circled ring
    0x35: relation(lambda g: (g.polyline([(600, 600), (250, 600), (100, 450), (250, 300), (600, 300)], 45),
                              g.rect(100, 120, 600, 165), g.segment(300, 40, 420, 240, 40))),
    0x36: relation(lambda g: (g.polyline([(100, 600), (450, 600), (600, 450), (450, 300), (100, 300)], 45),
                              g.rect(100, 120, 600, 165), g.segment(280, 40, 400, 240, 40))),
    0x37: relation(lambda g: g.polyline([(600, 550), (100, 550), (100, 50), (600, 50)], 50)),
    0x38: relation(lambda g: g.polyline([(100, 550), (600, 550), (600, 50), (100, 50)], 50)),
    0x4E: mark(800, lambda g: g.disc(150, 100, 50).disc(400, 300, 50).disc(650, 500, 50)),  # rising dots
    0x4F: mark(500, lambda g: g.ring(250, AXIS, 110, 40)),                                  # small circle
    0x50: mark(500, lambda g: g.disc(250, AXIS, 110)),                                      # bullet
    0x51: mark(700, lambda g: star(g, 350, AXIS + 60, 260, 110)),                          # star
    0x52: mark(700, lambda g: (g.polyline([(100, 0), (600, 0), (600, 500), (100, 500)], 45, closed=True),
                               g.disc(350, 250, 70))),                                      # squared dot
    0x53: mark(600, lambda g: (g.rect(200, -100, 250, 700), g.rect(350, -100, 400, 700),
                               g.segment(80, 150, 520, 450, 45))),                          # not parallel
    0x60: relation(lambda g: (g.polyline([(600, 620), (100, 440), (600, 260)], 45),
                              g.segment(100, 250, 600, 70, 45))),                           # slanted less-equal
    0x61: relation(lambda g: (g.polyline([(100, 620), (600, 440), (100, 260)], 45),
                              g.segment(600, 250, 100, 70, 45))),                           # slanted greater-equal
    0x63: relation(lambda g: (g.arc(600, 620, 500, 180, 180, 270, 45), g.arc(600, 260, 500, 180, 90, 180, 45),
                              g.rect(100, 90, 600, 135))),                                  # succeeds-equal
    0x62: relation(lambda g: (g.arc(100, 620, 500, 180, 270, 360, 45), g.arc(100, 260, 500, 180, 0, 90, 45),
                              g.rect(100, 90, 600, 135))),                                  # precedes-equal
    0x64: relation(lambda g: (g.rect(100, 180, 600, 225), g.rect(100, 320, 600, 365), g.disc(350, 520, 55))),
    0x65: mark(700, lambda g: (g.arc(380, 300, 260, 300, 50, 310, 50),
                               g.segment(560, 70, 640, 20, 45))),                           # script letter
    0x66: mark(800, lambda g: (g.segment(250, 650, 250, 60, 45), head(g, 250, 40, -2, 150, 110, 45),
                               g.segment(550, -20, 550, 570, 45), head(g, 550, 590, 2, 150, 110, 45))),
    0x67: mark(900, lambda g: (g.arc(450, 300, 300, 280, 30, 330, 45), head(g, 710, 160, -2, 120, 90, 45))),
    0x68: mark(900, lambda g: (g.arc(450, 300, 300, 280, 210, 510, 45), head(g, 190, 160, -2, 120, 90, 45))),
    0x69: mark(900, lambda g: (g.arc(450, 200, 320, 320, 0, 180, 45), head(g, 130, 180, -2, 120, 90, 45))),
    0x6A: mark(900, lambda g: (g.arc(450, 200, 320, 320, 0, 180, 45), head(g, 770, 180, -2, 120, 90, 45))),
    0x6B: mark(800, lambda g: (g.segment(120, 20, 680, 580, 45),
                               g.polyline([(480, 600), (690, 590), (680, 380)], 45),
                               g.polyline([(320, 0), (110, 10), (120, 220)], 45))),         # double diagonal
    0x6C: mark(800, lambda g: (g.segment(120, 580, 680, 20, 45),
                               g.polyline([(480, 0), (690, 10), (680, 220)], 45),
                               g.polyline([(320, 600), (110, 590), (120, 380)], 45))),
    0x7E: mark(300, lambda g: g.disc(150, 300, 55)),                                        # middle dot
    0xA1: mark(1000, lambda g: (arrow_into(g, 60, 900, True), g.rect(900, AXIS - 130, 945, AXIS + 130))),
    0xA2: mark(700, lambda g: (g.segment(350, 0, 350, 620, 50), head(g, 350, 640, 2), g.rect(220, 0, 480, 45))),
    0xA3: mark(700, lambda g: (g.segment(350, 640, 350, 20, 50), head(g, 350, 0, -2), g.rect(220, 600, 480, 645))),
    0xA4: mark(1000, lambda g: (arrow_into(g, 100, 940, True), g.rect(55, AXIS - 150, 100, AXIS + 150))),
    0xA5: mark(1000, lambda g: (arrow_into(g, 60, 900, False), g.rect(900, AXIS - 150, 945, AXIS + 150))),
    0xA6: mark(1000, lambda g: (arrow_into(g, 100, 900, True, AXIS + 110), arrow_into(g, 100, 900, False, AXIS - 110),
                                g.rect(55, AXIS - 10, 100, AXIS + 230), g.rect(900, AXIS - 230, 945, AXIS + 10))),
}


def glyph_table():
    """Symbol code -> Glyph for every code the control draws from this font."""
    table = {
        0x21: ring_mark(),
        0x22: primes(1), 0x23: primes(2), 0x24: primes(3),
        0x25: primes(1, True), 0x26: primes(2, True), 0x27: primes(3, True),
        0x28: orbital_box([]),
        0x29: orbital_box([(400, True)]),
        0x2A: orbital_box([(280, True), (520, False)]),
    }
    for code, build in ACCENTS.items():
        table[code] = accent(build)
    for code, build in ARROW_PIECES.items():
        table[code] = piece(build)
    table.update(LEGACY)
    return table


# ---------------------------------------------------------------- the stand-ins for missing symbol faces

# The action buttons 50161-50184 in command order: the face and character of each (none for
# the bare button), as the control makes them.
ACTION_BUTTONS = [
    None,
    ("Webdings", 0xF048), ("Webdings", 0xF073), ("Webdings", 0xF069),
    ("Wingdings 3", 0xF074), ("Wingdings 3", 0xF075), ("Wingdings 3", 0xF070), ("Wingdings 3", 0xF071),
    ("Webdings", 0xF037), ("Webdings", 0xF038), ("Webdings", 0xF039), ("Webdings", 0xF03A),
    ("Wingdings 3", 0xF04D), ("Wingdings 3", 0xF04C), ("Wingdings 3", 0xF051), ("Wingdings 3", 0xF050),
    ("Wingdings", 0xF032), ("Webdings", 0xF058), ("Webdings", 0xF0AF), ("Webdings", 0xF097),
    ("Webdings", 0xF0B7), ("Webdings", 0xF0B8), ("Webdings", 0xF0B9), ("Webdings", 0xF04E),
]
GRAPH_PEN_1 = ("Wingdings", 0xF0AB)   # character 171 of "wingdings", a black star

SIGN_LEFT, SIGN_TOP, SIGN_SIZE = 100, 750, 700   # the sign's unit box in font units

# The Unicode equivalent of each code of the two picture faces: the picture the code stands
# for, by row of sixteen codes.
WEBDINGS_PICTURES = {
    0x20: [None, 0x1F577, 0x1F578, 0x1F572, 0x1F576, 0x1F3C6, 0x1F396, 0x1F587,      # spider, web, no piracy,
           0x1F5E8, 0x1F5E9, 0x1F5F0, 0x1F5F1, 0x1F336, 0x1F397, 0x1F67E, 0x1F67C],  # glasses, trophy, medal...
    0x30: [0x1F5D5, 0x1F5D6, 0x1F5D7, 0x23F4, 0x23F5, 0x23F6, 0x23F7, 0x23EA,       # window buttons, triangles,
           0x23E9, 0x23EE, 0x23ED, 0x23F8, 0x23F9, 0x23FA, 0x1F5DA, 0x1F5F3],      # media buttons
    0x40: [0x1F6E0, 0x1F3D7, 0x1F3D8, 0x1F3D9, 0x1F3DA, 0x1F3DC, 0x1F3ED, 0x1F3DB,  # tools, buildings, places
           0x1F3E0, 0x1F3D6, 0x1F3DD, 0x1F6E3, 0x1F50D, 0x1F3D4, 0x1F441, 0x1F442],
    0x50: [0x1F3DE, 0x1F3D5, 0x1F6E4, 0x1F3DF, 0x1F6F3, 0x1F56C, 0x1F56B, 0x1F568,  # parks, ship, speakers,
           0x1F508, 0x1F394, 0x1F395, 0x1F5EC, 0x1F67D, 0x1F5ED, 0x1F5EA, 0x1F5EB],  # heart, bubbles
    0x60: [0x2B94, 0x2714, 0x1F6B2, 0x2B1C, 0x1F6E1, 0x1F4E6, 0x1F6F1, 0x2B1B,      # signs and vehicles
           0x1F691, 0x1F6C8, 0x1F6E9, 0x1F6F0, 0x1F7C8, 0x1F574, 0x26AB, 0x1F6E5],
    0x70: [0x1F694, 0x1F5D8, 0x1F5D9, 0x2753, 0x1F6F2, 0x1F687, 0x1F68D, 0x26F3,
           0x1F6C7, 0x2296, 0x1F6AD, 0x1F5EE, 0x007C, 0x1F5EF, 0x1F5F2, None],
    0x80: [0x1F6B9, 0x1F6BA, 0x1F6C9, 0x1F6CA, 0x1F6BC, 0x1F47D, 0x1F3CB, 0x26F7,   # people and sports
           0x1F3C2, 0x1F3CC, 0x1F3CA, 0x1F3C4, 0x1F3CD, 0x1F3CE, 0x1F698, 0x1F5E0],
    0x90: [0x1F6E2, 0x1F4B0, 0x1F3F7, 0x1F4B3, 0x1F46A, 0x1F5E1, 0x1F5E2, 0x1F5E3,  # money, mail, documents
           0x272F, 0x1F584, 0x1F585, 0x1F583, 0x1F586, 0x1F5B9, 0x1F5BA, 0x1F5BB],
    0xA0: [0x1F575, 0x1F570, 0x1F5BD, 0x1F5BE, 0x1F4CB, 0x1F5D2, 0x1F5D3, 0x1F4D6,  # office things
           0x1F4DA, 0x1F5DE, 0x1F5DF, 0x1F5C3, 0x1F5C2, 0x1F5BC, 0x1F3AD, 0x1F39C],
    0xB0: [0x1F398, 0x1F399, 0x1F3A7, 0x1F4BF, 0x1F39E, 0x1F4F7, 0x1F39F, 0x1F3AC,  # sound and picture
           0x1F4FD, 0x1F4F9, 0x1F4FE, 0x1F4FB, 0x1F39A, 0x1F39B, 0x1F4FA, 0x1F4BB],
    0xC0: [0x1F5A5, 0x1F5A6, 0x1F5A7, 0x1F579, 0x1F3AE, 0x1F57B, 0x1F57C, 0x1F4DF,  # computers, phones,
           0x1F581, 0x1F580, 0x1F5A8, 0x1F5A9, 0x1F5BF, 0x1F5AA, 0x1F5DC, 0x1F512],  # locks
    0xD0: [0x1F513, 0x1F5DD, 0x1F4E5, 0x1F4E4, 0x1F573, 0x1F323, 0x1F324, 0x1F325,  # weather
           0x1F326, 0x2601, 0x1F328, 0x1F327, 0x1F329, 0x1F32A, 0x1F32C, 0x1F32B],
    0xE0: [0x1F31C, 0x1F321, 0x1F6CB, 0x1F6CF, 0x1F37D, 0x1F378, 0x1F6CE, 0x1F6CD,  # home and travel
           0x24C5, 0x267F, 0x1F6C6, 0x1F588, 0x1F393, 0x1F5E4, 0x1F5E5, 0x1F5E6],
    0xF0: [0x1F5E7, 0x1F6EA, 0x1F43F, 0x1F426, 0x1F41F, 0x1F415, 0x1F408, 0x1F66C,  # animals, rockets, globes
           0x1F66E, 0x1F66D, 0x1F66F, 0x1F5FA, 0x1F30D, 0x1F30F, 0x1F30E, 0x1F54A],
}

WINGDINGS_PICTURES = {
    0x20: [None, 0x1F589, 0x2702, 0x2701, 0x1F453, 0x1F56D, 0x1F56E, 0x1F56F,       # office things, mail
           0x1F57F, 0x2706, 0x1F582, 0x1F583, 0x1F4EA, 0x1F4EB, 0x1F4EC, 0x1F4ED],
    0x30: [0x1F5C0, 0x1F5C1, 0x1F5CE, 0x1F5CF, 0x1F5D0, 0x1F5C4, 0x231B, 0x1F5AE,   # folders, computers,
           0x1F5B0, 0x1F5B2, 0x1F5B3, 0x1F5B4, 0x1F5AB, 0x1F5AC, 0x2707, 0x270D],   # writing hand
    0x40: [0x1F58E, 0x270C, 0x1F44C, 0x1F44D, 0x1F44E, 0x261C, 0x261E, 0x261D,      # hands, faces, flags
           0x261F, 0x1F590, 0x263A, 0x1F610, 0x2639, 0x1F4A3, 0x2620, 0x1F3F3],
    0x50: [0x1F3F1, 0x2708, 0x263C, 0x1F4A7, 0x2744, 0x1F546, 0x271E, 0x1F548,      # crosses and signs
           0x2720, 0x2721, 0x262A, 0x262F, 0x0950, 0x2638, 0x2648, 0x2649],         # zodiac from 0x5E
    0x60: [0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651,
           0x2652, 0x2653, 0x1F670, 0x1F675, 0x25CF, 0x1F53E, 0x25A0, 0x25A1],     # ornaments, shapes
    0x70: [0x1F790, 0x2751, 0x2752, 0x2B27, 0x29EB, 0x25C6, 0x2756, 0x2B25,
           0x2327, 0x2BB9, 0x2318, 0x1F3F5, 0x1F3F6, 0x1F676, 0x1F677, None],
    0x80: [0x24EA] + list(range(0x2460, 0x246A)) + [0x24FF] + list(range(0x2776, 0x277A)),  # circled numbers
    0x90: list(range(0x277A, 0x2780)) + [0x1F662, 0x1F660, 0x1F661, 0x1F663, 0x1F65E, 0x1F65C, 0x1F65D,
                                         0x1F65F, 0x00B7, 0x2022],                   # buds, bullets
    0xA0: [0x25AA, 0x26AA, 0x1F786, 0x1F788, 0x25C9, 0x25CE, 0x1F53F, 0x25AA,       # circles, stars
           0x25FB, 0x1F7C2, 0x2726, 0x2605, 0x2736, 0x2734, 0x2739, 0x2735],
    0xB0: [0x2BD0, 0x2316, 0x27E1, 0x2311, 0x2BD1, 0x272A, 0x2730] + list(range(0x1F550, 0x1F559)),  # clocks
    0xC0: [0x1F559, 0x1F55A, 0x1F55B, 0x2BB0, 0x2BB1, 0x2BB2, 0x2BB3, 0x2BB4,      # ribbon arrows, leaves
           0x2BB5, 0x2BB6, 0x2BB7, 0x1F66A, 0x1F66B, 0x1F655, 0x1F654, 0x1F657],
    0xD0: [0x1F656, 0x1F650, 0x1F651, 0x1F652, 0x1F653, 0x232B, 0x2326, 0x2B98,     # erase keys, arrows
           0x2B9A, 0x2B99, 0x2B9B, 0x2B88, 0x2B8A, 0x2B89, 0x2B8B, 0x1F868],
    0xE0: [0x1F86A, 0x1F869, 0x1F86B, 0x1F86C, 0x1F86D, 0x1F86F, 0x1F86E, 0x1F878,  # arrows
           0x1F87A, 0x1F879, 0x1F87B, 0x1F87C, 0x1F87D, 0x1F87F, 0x1F87E, 0x21E6],
    0xF0: [0x21E8, 0x21E7, 0x21E9, 0x2B04, 0x21F3, 0x2B00, 0x2B01, 0x2B03,         # white arrows, ballots
           0x2B02, 0x1F8AC, 0x1F8AD, 0x1F5F6, 0x2714, 0x1F5F7, 0x1F5F9, None],
}

# The outlines of the pictures: Debian's Symbola (fonts-symbola), read at build time.
SYMBOLA_PATHS = ["/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
                 "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf"]

# A picture is centred in the cell, at most PICTURE_SIZE units each way. The pictures of
# "Webdings" fill the cell; those of "Wingdings", whose marks and bullets come in sizes, are
# scaled alike, so that small marks stay small, except where that would pass the cell.
PICTURE_SIZE = 900
PICTURE_CENTRE = (500, (ASCENT - DESCENT) / 2.0)
SOURCE_PICTURE_EM = 0.8   # the height of a full-size picture of the source, in ems


class SignPainter:
    """Paints a gallery sign (unit coordinates, y down) into a glyph."""

    def __init__(self, g):
        self.g = g

    def xy(self, x, y):
        return (SIGN_LEFT + x * SIGN_SIZE, SIGN_TOP - y * SIGN_SIZE)

    def solid(self, pts):
        self.g.fill([self.xy(x, y) for x, y in pts])

    def hollow(self, pts):
        self.g.polyline([self.xy(x, y) for x, y in pts], STROKE, closed=True)

    def line(self, pts, width=1):
        self.g.polyline([self.xy(x, y) for x, y in pts], STROKE * width)

    def dot(self, x, y, r):
        self.g.disc(*self.xy(x, y), r * SIGN_SIZE)

    def ring(self, x, y, r):
        self.g.ring(*self.xy(x, y), r * SIGN_SIZE + STROKE / 2.0, STROKE)


class OutlineGlyph:
    """A glyph whose outline is recorded from another font's curves."""

    def __init__(self, advance, recording):
        self.advance = advance
        self.recording = recording

    def draw(self, pen):
        self.recording.replay(pen)


class PictureSource:
    """The outlines of Unicode pictures in a font of the distribution."""

    def __init__(self):
        from fontTools.ttLib import TTFont
        path = next((p for p in SYMBOLA_PATHS if os.path.exists(p)), None)
        if path is None:
            sys.exit("gen_symbol_font.py: the Symbola font is missing (Debian package fonts-symbola)")
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.em = self.font["head"].unitsPerEm

    def picture(self, unicode, fill):
        """The picture of the character fitted to the cell (filling it with `fill`), or None
        where the font lacks it."""
        name = self.cmap.get(unicode)
        if name is None:
            return None
        bounds = BoundsPen(self.glyphs)
        self.glyphs[name].draw(bounds)
        if bounds.bounds is None:
            return None
        x0, y0, x1, y1 = bounds.bounds
        scale = PICTURE_SIZE / max(x1 - x0, y1 - y0)
        if not fill:
            scale = min(scale, PICTURE_SIZE / (SOURCE_PICTURE_EM * self.em))
        dx = PICTURE_CENTRE[0] - scale * (x0 + x1) / 2.0
        dy = PICTURE_CENTRE[1] - scale * (y0 + y1) / 2.0
        recording = RecordingPen()
        self.glyphs[name].draw(TransformPen(recording, (scale, 0, 0, scale, dx, dy)))
        return OutlineGlyph(1000, recording)


def om():
    """The syllable om, which Symbola lacks: a three-like figure with a tail, a crescent and a
    dot above."""
    g = Glyph(1000)
    g.arc(360, 470, 150, 110, 150, -90, 60)
    g.arc(360, 200, 190, 160, 90, -150, 60)
    g.arc(680, 250, 130, 170, 180, -20, 60)
    g.arc(640, 650, 110, 60, 200, 340, 45)
    g.disc(640, 740, 45)
    return g


def action_glyphs(face):
    """Character (0xF000 + code) -> Glyph of the action buttons' signs of the face."""
    table = {}
    for entry, sign in zip(ACTION_BUTTONS, action_signs()):
        if entry is None or entry[0] != face:
            continue
        g = Glyph(SIGN_LEFT * 2 + SIGN_SIZE)
        sign(SignPainter(g))
        # The four-corner figures (bars, boxes) go last, the order in which the buttons have
        # always captured their signs.
        g.contours.sort(key=lambda contour: len(contour) == 4)
        assert entry[1] not in table, entry
        table[entry[1]] = g
    return table


def stand_in_table(face, pictures, drawn, source, fill):
    """Character (0xF000 + code) -> glyph of the stand-in for the face: the action signs of
    the face, the glyphs drawn here, then the pictures of the rows (filling the cell with
    `fill`)."""
    table = action_glyphs(face)
    for character, g in drawn.items():
        assert character not in table, hex(character)
        table[character] = g
    for row, unicodes in pictures.items():
        assert len(unicodes) == 16, hex(row)
        for column, unicode in enumerate(unicodes):
            character = 0xF000 + row + column
            if unicode is None or character in table:
                continue
            g = source.picture(unicode, fill)
            if g is None:
                sys.exit("gen_symbol_font.py: no outline for U+%04X of %s code 0x%02X" % (unicode, face, row + column))
            table[character] = g
    return table


def stand_ins():
    """(family, table) of each stand-in face."""
    source = PictureSource()
    pen_star = star(Glyph(1000), 500, (ASCENT - DESCENT) / 2.0, 440, 175)
    return [
        ("QivWebdings", stand_in_table("Webdings", WEBDINGS_PICTURES, {}, source, True)),
        ("QivWingdings", stand_in_table("Wingdings", WINGDINGS_PICTURES,
                                        {GRAPH_PEN_1[1]: pen_star, 0xF05C: om()}, source, False)),
        ("QivWingdings3", action_glyphs("Wingdings 3")),
    ]


def notdef():
    g = Glyph(600)
    g.rect(60, 0, 540, 700)
    g.fill([(110, 50), (490, 50), (490, 650), (110, 650)], hole=True)
    return g


def build_font(path, family, table, space, symbol=False):
    """Writes the font of `family` with the glyphs of `table` (character -> Glyph) and a space
    at `space`; a symbol font gets the symbol cmap and character set that the faces it stands
    in for have."""
    glyphs = {".notdef": notdef(), "space": Glyph(300)}
    cmap = {space: "space"}
    for code, g in sorted(table.items()):
        name = "uni%04X" % code
        glyphs[name] = g
        cmap[code] = name

    order = list(glyphs)
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    if symbol:
        subtable = CmapSubtable.newSubtable(4)
        subtable.platformID, subtable.platEncID, subtable.language = 3, 0, 0
        subtable.cmap = cmap
        fb.font["cmap"].tables = [subtable]
    outlines = {}
    for name, g in glyphs.items():
        pen = TTGlyphPen(None)
        g.draw(pen)
        outlines[name] = pen.glyph()
    fb.setupGlyf(outlines)
    metrics = {}
    for name, g in glyphs.items():
        xs = [x for x, _ in getattr(outlines[name], "coordinates", [])]
        metrics[name] = (g.advance, min(xs) if xs else 0)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + " Regular",
        "fullName": family,
        "psName": family + "-Regular",
        "version": "Version 5.1",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="QIVX", fsType=0,
                ulCodePageRange1=(1 << 31) if symbol else 1, usFirstCharIndex=min(cmap),
                usLastCharIndex=max(cmap))
    fb.setupPost()
    fb.setupHead(unitsPerEm=EM, created=FIXED_TIME, modified=FIXED_TIME)
    fb.setupMaxp()
    fb.font.recalcTimestamp = False
    fb.save(path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_symbol_font.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    build_font(os.path.join(outdir, FAMILY + ".ttf"), FAMILY, glyph_table(), 0x20)
    for family, table in stand_ins():
        build_font(os.path.join(outdir, family + ".ttf"), family, table, 0xF020, symbol=True)


if __name__ == "__main__":
    main()
