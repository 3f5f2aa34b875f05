"""Draws the 48 laboratory apparatus pictures of the Chemical Instrument page as placeable
Windows metafiles, and the resource script that compiles them into the control.

Usage: gen_apparatus.py OUTDIR
  <NAME>.wmf      one per apparatus: the 22-byte placeable header (key 0x9AC6CDD7, the
                  frame 0, 0, width, height in metafile units, the units per inch, the
                  checksum) and a metafile of pens, brushes, polygons, polylines, ellipses,
                  rectangles and arcs drawn in those units
  apparatus.rc    every picture as a resource of type QIVINST, language 0x0804

Each drawing is described on a unit square (u across, v down) and scaled to its frame, so
the frames keep the proportions the shape keeps when Shift is held. The glass is a pale
blue wash with a dark outline; pure white is avoided inside the drawings because the
shape shows white as transparent.
"""
import math
import os
import struct
import sys

# name, frame width, frame height, units per inch
FRAMES = [
    ("IDR_SHIGUAN2", 4070, 2754, 1000),
    ("IDR_LIANGTONG", 300, 1237, 288),
    ("IDR_SHUICAO", 876, 436, 288),
    ("IDR_GANGUO", 3976, 4472, 1000),
    ("IDR_GANGUOQIAN", 3433, 1827, 1000),
    ("IDR_JIQIPING", 584, 804, 288),
    ("IDR_ZHUIXINGPING", 604, 912, 288),
    ("IDR_XIQIPING", 590, 1006, 288),
    ("IDR_SUANSHIDDG", 75, 1491, 288),
    ("IDR_JIANSHIDDG", 76, 1420, 288),
    ("IDR_ANQUANLOUDOU", 1305, 3934, 1000),
    ("IDR_FENYELOUDOU", 460, 1320, 288),
    ("IDR_LOUDOU", 408, 798, 288),
    ("IDR_LOUDOU2", 547, 1188, 288),
    ("IDR_LIANJIEGUAN", 2593, 321, 1000),
    ("IDR_CHONGJIEGUAN", 816, 378, 288),
    ("IDR_WANDAOGUAN", 604, 1746, 1000),
    ("IDR_WANDAOGUAN2", 683, 1825, 1000),
    ("IDR_WANDAOGUAN3", 492, 704, 1000),
    ("IDR_UGGANZAOGUAN", 492, 809, 288),
    ("IDR_JIAOTOUDIGUAN", 276, 1260, 288),
    ("IDR_PINGGAI", 4709, 3999, 1000),
    ("IDR_PINGGAI2", 1472, 630, 1000),
    ("IDR_ZHENGFAMIN", 784, 385, 288),
    ("IDR_BIAOMIANMIN", 926, 427, 288),
    ("IDR_GANZAOQI", 750, 653, 288),
    ("IDR_LONGNINGGUAN", 946, 2851, 1000),
    ("IDR_SHIGUANJIA", 438, 317, 1000),
    ("IDR_MUZHISGJ", 990, 234, 288),
    ("IDR_SHIMIANWANG", 1825, 1338, 1000),
    ("IDR_SANJIAOJIA", 1568, 1805, 1000),
    ("IDR_NISANJIAO", 875, 783, 288),
    ("IDR_QIPUFASHENGQI", 897, 1324, 288),
    ("IDR_JIUJINGDONG", 720, 756, 288),
    ("IDR_HUOYAN", 595, 1681, 1000),
    ("IDR_HUOYAN2", 383, 607, 288),
    ("IDR_HUOYAN3", 415, 611, 288),
    ("IDR_JJPD", 2539, 3723, 1000),
    ("IDR_JJPDHUOYAN", 390, 590, 1440),
    ("IDR_TIEJIATAI", 4032, 4410, 1440),
    ("IDR_TIEJIA", 1749, 531, 1440),
    ("IDR_PINGMIANTQ", 2260, 321, 1440),
    ("IDR_RANSHAOSHAO", 446, 1946, 1000),
    ("IDR_YAOSHAO", 856, 132, 288),
    ("IDR_TIANPING", 5298, 5036, 1000),
    ("IDR_MUKUAI", 2750, 2476, 1000),
    ("IDR_QIPAO", 440, 440, 288),
    ("IDR_SHUIDI", 288, 578, 288),
]

OUTLINE = (30, 60, 100)
GLASS = (225, 240, 250)
LIQUID = (150, 200, 235)
METAL = (110, 110, 120)
IRON = (70, 70, 80)
WOOD = (190, 140, 80)
RUBBER = (70, 70, 70)
CORK = (205, 165, 115)
PORCELAIN = (245, 243, 235)
FLAME_OUT = (240, 120, 30)
FLAME_IN = (255, 215, 90)
FLAME_CORE = (110, 160, 240)
GAUZE = (150, 150, 150)
CLAY = (200, 110, 80)
NONE = None


class Metafile:
    """Records of a metafile on a frame of w x h units; points are given on the unit
    square and scaled."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.records = []
        self.max_record = 0
        # A pen that stays fine on slender pictures (the burettes) and shows on large ones.
        self.pen = max(1, min(round(math.sqrt(w * h) / 120), round(min(w, h) / 25)))
        self.record(0x020B, [0, 0])  # window origin (y, x)
        self.record(0x020C, [h, w])  # window extent (y, x)

    def record(self, function, words):
        data = struct.pack("<IH", 3 + len(words), function) + b"".join(
            struct.pack("<H", v & 0xFFFF) for v in words)
        self.records.append(data)
        self.max_record = max(self.max_record, 3 + len(words))

    def xy(self, p):
        return round(p[0] * self.w), round(p[1] * self.h)

    def _objects(self, colour, fill, width):
        # Pen at slot 0, brush at slot 1; both are deleted after the figure.
        if colour is None:
            self.record(0x02FA, [5, 0, 0, 0, 0])  # PS_NULL
        else:
            r, g, b = colour
            self.record(0x02FA, [0, width or self.pen, 0, r | (g << 8), b])
        if fill is None:
            self.record(0x02FC, [1, 0, 0, 0])  # BS_NULL
        else:
            r, g, b = fill
            self.record(0x02FC, [0, r | (g << 8), b, 0])
        self.record(0x012D, [0])
        self.record(0x012D, [1])

    def _release(self):
        # Stock objects would be needed to deselect; deleting selected objects is what
        # metafile players expect at the end of a figure.
        self.record(0x01F0, [0])
        self.record(0x01F0, [1])

    def _figure(self, function, words, colour, fill, width):
        self._objects(colour, fill, width)
        self.record(function, words)
        self._release()

    def _points(self, pts):
        words = [len(pts)]
        for p in pts:
            words += list(self.xy(p))
        return words

    def _box(self, l, t, r, b):
        """The box as the rectangle records give it: bottom, right, top, left."""
        x0, y0 = self.xy((l, t))
        x1, y1 = self.xy((r, b))
        return [y1, x1, y0, x0]

    def polygon(self, pts, fill=GLASS, colour=OUTLINE, width=0):
        self._figure(0x0324, self._points(pts), colour, fill, width)

    def polyline(self, pts, colour=OUTLINE, width=0):
        self._figure(0x0325, self._points(pts), colour, None, width)

    def ellipse(self, l, t, r, b, fill=GLASS, colour=OUTLINE, width=0):
        self._figure(0x0418, self._box(l, t, r, b), colour, fill, width)

    def rect(self, l, t, r, b, fill=GLASS, colour=OUTLINE, width=0):
        self._figure(0x041B, self._box(l, t, r, b), colour, fill, width)

    def arc(self, l, t, r, b, start, end, colour=OUTLINE, width=0):
        """The arc of the ellipse in l, t, r, b anticlockwise from the radial through
        `start` to the one through `end` (unit-square points)."""
        sx, sy = self.xy(start)
        ex, ey = self.xy(end)
        self._figure(0x0817, [ey, ex, sy, sx] + self._box(l, t, r, b), colour, None, width)

    def bytes(self, left, top, right, bottom, inch):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        words = 9 + len(body) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x300, words, 2, max(self.max_record, 3), 0)
        key = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, left, top, right, bottom, inch, 0)
        checksum = 0
        for i in range(10):
            checksum ^= struct.unpack_from("<H", key, 2 * i)[0]
        return key + struct.pack("<H", checksum) + header + body


# --- shared pieces --------------------------------------------------------------------------


def curve(cx, cy, rx, ry, a0, a1, n=16):
    """Points of an elliptic arc from a0 to a1 degrees (y down, 0 to the right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def flame(m, cx, base, top, half):
    outer = [(cx, top)] + [(cx + half * math.cos(math.radians(a)), base - half * 0.9 +
                            half * 0.9 * math.sin(math.radians(a))) for a in range(-30, 211, 15)]
    m.polygon(outer, fill=FLAME_OUT, colour=FLAME_OUT)
    mid = (top + base) / 2
    inner = [(cx, top + (base - top) * 0.3)] + [
        (cx + half * 0.6 * math.cos(math.radians(a)), base - half * 0.7 + half * 0.6 * math.sin(math.radians(a)))
        for a in range(-30, 211, 15)]
    m.polygon(inner, fill=FLAME_IN, colour=FLAME_IN)
    core = [(cx, mid + (base - mid) * 0.3)] + [
        (cx + half * 0.3 * math.cos(math.radians(a)), base - half * 0.5 + half * 0.3 * math.sin(math.radians(a)))
        for a in range(-30, 211, 15)]
    m.polygon(core, fill=FLAME_CORE, colour=FLAME_CORE)


def bent_tube(m, path, colour=OUTLINE, width_scale=3):
    """A narrow glass tube along the path: a wide pale stroke inside a wider dark one."""
    wide = m.pen * width_scale
    m.polyline(path, colour=colour, width=wide + 2 * m.pen)
    m.polyline(path, colour=GLASS, width=wide)


# --- the drawings ---------------------------------------------------------------------------


def test_tube_in_clamp(m):
    # A tube lying tilted with its clamp's jaws and rod.
    m.polygon([(0.05, 0.55), (0.62, 0.18), (0.68, 0.28), (0.11, 0.65)])
    m.ellipse(0.02, 0.53, 0.13, 0.68)
    m.polygon([(0.06, 0.58), (0.25, 0.46), (0.3, 0.54), (0.11, 0.66)], fill=LIQUID)
    m.rect(0.45, 0.15, 0.53, 0.42, fill=METAL, colour=IRON)
    m.rect(0.53, 0.26, 0.98, 0.32, fill=METAL, colour=IRON)
    m.rect(0.86, 0.2, 0.93, 0.38, fill=IRON, colour=IRON)


def graduated_cylinder(m):
    m.polygon([(0.2, 0.03), (0.8, 0.03), (0.8, 0.9), (0.2, 0.9)])
    m.polygon([(0.2, 0.45), (0.8, 0.45), (0.8, 0.9), (0.2, 0.9)], fill=LIQUID)
    m.polygon([(0.02, 0.9), (0.98, 0.9), (0.98, 0.97), (0.02, 0.97)])
    m.polyline([(0.05, 0.03), (0.2, 0.06)])
    for i in range(1, 12):
        v = 0.08 + i * 0.065
        m.polyline([(0.2, v), (0.45 if i % 5 == 0 else 0.35, v)])


def water_trough(m):
    m.polygon([(0.02, 0.05), (0.98, 0.05), (0.92, 0.95), (0.08, 0.95)])
    m.polygon([(0.05, 0.35), (0.95, 0.35), (0.92, 0.95), (0.08, 0.95)], fill=LIQUID)


def crucible(m):
    m.polygon([(0.05, 0.25), (0.95, 0.25), (0.75, 0.95), (0.25, 0.95)], fill=PORCELAIN)
    m.ellipse(0.05, 0.18, 0.95, 0.32, fill=PORCELAIN)
    m.polygon([(0.0, 0.1), (1.0, 0.1), (0.95, 0.18), (0.05, 0.18)], fill=PORCELAIN)
    m.ellipse(0.44, 0.02, 0.56, 0.11, fill=PORCELAIN)


def crucible_tongs(m):
    m.polyline([(0.02, 0.2), (0.55, 0.45), (0.95, 0.3)], colour=IRON, width=m.pen * 3)
    m.polyline([(0.02, 0.8), (0.55, 0.55), (0.95, 0.7)], colour=IRON, width=m.pen * 3)
    m.ellipse(0.5, 0.4, 0.6, 0.6, fill=METAL, colour=IRON)
    m.arc(0.85, 0.25, 1.0, 0.75, (0.92, 0.75), (0.92, 0.25), colour=IRON, width=m.pen * 3)


def gas_jar(m):
    m.polygon([(0.1, 0.08), (0.9, 0.08), (0.9, 0.97), (0.1, 0.97)])
    m.rect(0.02, 0.02, 0.98, 0.08, fill=GLASS)


def conical_flask(m):
    m.polygon([(0.38, 0.02), (0.62, 0.02), (0.62, 0.3), (0.97, 0.95), (0.03, 0.95), (0.38, 0.3)])
    m.polygon([(0.2, 0.62), (0.8, 0.62), (0.97, 0.95), (0.03, 0.95)], fill=LIQUID)


def gas_washing_bottle(m):
    m.polygon([(0.1, 0.3), (0.9, 0.3), (0.9, 0.97), (0.1, 0.97)])
    m.polygon([(0.1, 0.6), (0.9, 0.6), (0.9, 0.97), (0.1, 0.97)], fill=LIQUID)
    m.rect(0.05, 0.24, 0.95, 0.3, fill=RUBBER, colour=RUBBER)
    bent_tube(m, [(0.02, 0.04), (0.35, 0.04), (0.35, 0.9)])
    bent_tube(m, [(0.98, 0.12), (0.65, 0.12), (0.65, 0.34)])


def acid_burette(m):
    m.polygon([(0.2, 0.0), (0.8, 0.0), (0.8, 0.82), (0.2, 0.82)])
    m.polygon([(0.2, 0.3), (0.8, 0.3), (0.8, 0.82), (0.2, 0.82)], fill=LIQUID)
    m.ellipse(0.05, 0.82, 0.95, 0.87, fill=GLASS)
    m.rect(0.0, 0.835, 1.0, 0.855, fill=GLASS)
    m.polygon([(0.35, 0.87), (0.65, 0.87), (0.55, 1.0), (0.45, 1.0)])


def base_burette(m):
    m.polygon([(0.2, 0.0), (0.8, 0.0), (0.8, 0.8), (0.2, 0.8)])
    m.polygon([(0.2, 0.35), (0.8, 0.35), (0.8, 0.8), (0.2, 0.8)], fill=LIQUID)
    m.rect(0.25, 0.8, 0.75, 0.9, fill=RUBBER, colour=RUBBER)
    m.ellipse(0.3, 0.83, 0.7, 0.86, fill=GLASS)
    m.polygon([(0.3, 0.9), (0.7, 0.9), (0.55, 1.0), (0.45, 1.0)])


def thistle_funnel(m):
    m.polygon([(0.45, 0.2), (0.55, 0.2), (0.55, 0.99), (0.45, 0.99)])
    m.ellipse(0.25, 0.1, 0.75, 0.26)
    m.polygon([(0.05, 0.0), (0.95, 0.0), (0.62, 0.14), (0.38, 0.14)])


def separating_funnel(m):
    m.rect(0.42, 0.0, 0.58, 0.08, fill=CORK, colour=OUTLINE)
    m.polygon([(0.4, 0.08), (0.6, 0.08), (0.95, 0.45), (0.5, 0.68), (0.05, 0.45)])
    m.polygon([(0.1, 0.5), (0.9, 0.5), (0.5, 0.68)], fill=LIQUID)
    m.rect(0.46, 0.68, 0.54, 0.98)
    m.rect(0.25, 0.76, 0.75, 0.8, fill=GLASS)


def funnel(m):
    m.polygon([(0.02, 0.02), (0.98, 0.02), (0.56, 0.45), (0.56, 0.98), (0.44, 0.98), (0.44, 0.45)])


def long_stem_funnel(m):
    m.polygon([(0.02, 0.02), (0.98, 0.02), (0.54, 0.32), (0.54, 0.98), (0.46, 0.98), (0.46, 0.32)])
    m.polygon([(0.2, 0.14), (0.8, 0.14), (0.54, 0.32), (0.46, 0.32)], fill=LIQUID)


def connecting_tube(m):
    m.rect(0.02, 0.3, 0.98, 0.7)
    m.rect(0.4, 0.15, 0.6, 0.85, fill=RUBBER, colour=RUBBER)


def bent_tube_hose(m):
    bent_tube(m, [(0.03, 0.9), (0.03, 0.2), (0.45, 0.2)], width_scale=5)
    m.rect(0.45, 0.08, 0.62, 0.32, fill=RUBBER, colour=RUBBER)
    bent_tube(m, [(0.62, 0.2), (0.97, 0.2), (0.97, 0.9)], width_scale=5)


def right_angle_tube(m):
    bent_tube(m, [(0.1, 0.98), (0.1, 0.1), (0.95, 0.1)], width_scale=4)


def twice_bent_tube(m):
    bent_tube(m, [(0.1, 0.98), (0.1, 0.08), (0.9, 0.08), (0.9, 0.75)], width_scale=4)


def curved_tube(m):
    path = [(0.1, 0.98), (0.1, 0.45)] + curve(0.5, 0.45, 0.4, 0.36, 180, 360, 12)[1:] + [(0.9, 0.7)]
    bent_tube(m, path, width_scale=4)


def u_drying_tube(m):
    path = [(0.2, 0.1), (0.2, 0.6)] + curve(0.5, 0.6, 0.3, 0.3, 180, 0, 12)[1:] + [(0.8, 0.1)]
    bent_tube(m, path, width_scale=12)
    m.rect(0.1, 0.02, 0.3, 0.1, fill=RUBBER, colour=RUBBER)
    m.rect(0.7, 0.02, 0.9, 0.1, fill=RUBBER, colour=RUBBER)
    bent_tube(m, [(0.1, 0.3), (0.02, 0.3)])
    bent_tube(m, [(0.9, 0.3), (0.98, 0.3)])


def dropper(m):
    m.polygon([(0.1, 0.12)] + curve(0.5, 0.12, 0.4, 0.1, 180, 360, 10) + [(0.9, 0.3), (0.1, 0.3)],
              fill=RUBBER, colour=RUBBER)
    m.polygon([(0.3, 0.3), (0.7, 0.3), (0.7, 0.75), (0.55, 0.99), (0.45, 0.99), (0.3, 0.75)])


def large_stopper(m):
    m.polygon([(0.05, 0.05), (0.95, 0.05), (0.78, 0.95), (0.22, 0.95)], fill=RUBBER, colour=RUBBER)
    m.ellipse(0.3, 0.35, 0.45, 0.55, fill=GLASS)
    m.ellipse(0.55, 0.35, 0.7, 0.55, fill=GLASS)


def small_stopper(m):
    m.polygon([(0.05, 0.05), (0.95, 0.05), (0.85, 0.95), (0.15, 0.95)], fill=CORK, colour=OUTLINE)


def evaporating_dish(m):
    m.polygon(curve(0.5, 0.1, 0.5, 0.85, 0, 180, 16), fill=PORCELAIN)


def watch_glass(m):
    m.polygon(curve(0.5, -0.6, 0.5, 1.5, 160, 20, 16) + curve(0.5, -0.75, 0.46, 1.5, 25, 155, 16))


def desiccator(m):
    m.polygon([(0.15, 0.3), (0.85, 0.3), (0.8, 0.97), (0.2, 0.97)])
    m.polygon([(0.02, 0.3)] + curve(0.5, 0.3, 0.48, 0.25, 180, 360, 14) + [(0.98, 0.3)])
    m.ellipse(0.42, 0.0, 0.58, 0.1)
    m.rect(0.18, 0.62, 0.82, 0.66, fill=PORCELAIN)


def condenser(m):
    m.rect(0.42, 0.0, 0.58, 1.0)
    m.polygon([(0.2, 0.12), (0.8, 0.12), (0.8, 0.88), (0.2, 0.88)])
    m.rect(0.42, 0.12, 0.58, 0.88, fill=GLASS)
    bent_tube(m, [(0.8, 0.8), (0.98, 0.8)], width_scale=6)
    bent_tube(m, [(0.2, 0.2), (0.02, 0.2)], width_scale=6)


def test_tube_rack(m):
    m.rect(0.02, 0.25, 0.98, 0.35, fill=WOOD, colour=WOOD)
    m.rect(0.02, 0.88, 0.98, 0.98, fill=WOOD, colour=WOOD)
    m.rect(0.02, 0.25, 0.08, 0.98, fill=WOOD, colour=WOOD)
    m.rect(0.92, 0.25, 0.98, 0.98, fill=WOOD, colour=WOOD)
    for x in (0.2, 0.4, 0.6, 0.8):
        m.polygon([(x - 0.06, 0.02), (x + 0.06, 0.02), (x + 0.06, 0.78), (x - 0.06, 0.78)])


def wooden_holder(m):
    m.rect(0.02, 0.3, 0.65, 0.7, fill=WOOD, colour=(120, 80, 40))
    m.rect(0.65, 0.15, 0.98, 0.4, fill=WOOD, colour=(120, 80, 40))
    m.rect(0.65, 0.6, 0.98, 0.85, fill=WOOD, colour=(120, 80, 40))


def wire_gauze(m):
    m.rect(0.02, 0.02, 0.98, 0.98, fill=GAUZE, colour=IRON)
    for i in range(1, 10):
        m.polyline([(i / 10, 0.02), (i / 10, 0.98)], colour=IRON)
        m.polyline([(0.02, i / 10), (0.98, i / 10)], colour=IRON)
    m.ellipse(0.25, 0.2, 0.75, 0.8, fill=PORCELAIN, colour=GAUZE)


def tripod(m):
    m.rect(0.02, 0.02, 0.98, 0.1, fill=IRON, colour=IRON)
    m.polygon([(0.1, 0.1), (0.18, 0.1), (0.1, 0.98), (0.02, 0.98)], fill=IRON, colour=IRON)
    m.polygon([(0.82, 0.1), (0.9, 0.1), (0.98, 0.98), (0.9, 0.98)], fill=IRON, colour=IRON)
    m.rect(0.46, 0.1, 0.54, 0.9, fill=METAL, colour=IRON)


def clay_triangle(m):
    m.polygon([(0.5, 0.05), (0.95, 0.85), (0.05, 0.85)], fill=NONE, colour=IRON)
    for a, b in (((0.5, 0.05), (0.95, 0.85)), ((0.95, 0.85), (0.05, 0.85)), ((0.05, 0.85), (0.5, 0.05))):
        p = (a[0] + (b[0] - a[0]) * 0.25, a[1] + (b[1] - a[1]) * 0.25)
        q = (a[0] + (b[0] - a[0]) * 0.75, a[1] + (b[1] - a[1]) * 0.75)
        m.polyline([p, q], colour=CLAY, width=m.pen * 5)
    m.polyline([(0.5, 0.05), (0.5, 0.0)], colour=IRON)


def kipp_generator(m):
    m.ellipse(0.15, 0.55, 0.85, 0.98)
    m.ellipse(0.2, 0.3, 0.8, 0.62)
    m.ellipse(0.3, 0.0, 0.7, 0.22)
    m.rect(0.46, 0.2, 0.54, 0.9)
    m.polygon([(0.2, 0.75), (0.8, 0.75), (0.78, 0.9), (0.22, 0.9)], fill=LIQUID)
    bent_tube(m, [(0.8, 0.45), (0.98, 0.45)], width_scale=5)


def alcohol_lamp(m):
    m.polygon([(0.1, 0.55)] + curve(0.5, 0.55, 0.4, 0.22, 180, 360, 14) + [(0.9, 0.55), (0.92, 0.98), (0.08, 0.98)])
    m.polygon([(0.1, 0.72), (0.9, 0.72), (0.92, 0.98), (0.08, 0.98)], fill=LIQUID)
    m.rect(0.4, 0.22, 0.6, 0.35, fill=PORCELAIN)
    m.rect(0.47, 0.1, 0.53, 0.22, fill=CORK, colour=CORK)


def flame_tall(m):
    flame(m, 0.5, 0.98, 0.02, 0.45)


def flame_second(m):
    flame(m, 0.5, 0.98, 0.02, 0.42)


def flame_third(m):
    flame(m, 0.5, 0.98, 0.05, 0.46)
    m.polygon([(0.3, 0.35), (0.5, 0.1), (0.7, 0.35)], fill=FLAME_IN, colour=FLAME_IN)


def blast_burner(m):
    m.polygon([(0.3, 0.55), (0.7, 0.55), (0.8, 0.95), (0.2, 0.95)])
    m.polygon([(0.28, 0.75), (0.72, 0.75), (0.8, 0.95), (0.2, 0.95)], fill=LIQUID)
    m.rect(0.46, 0.1, 0.54, 0.6, fill=METAL, colour=IRON)
    m.rect(0.05, 0.95, 0.95, 0.99, fill=IRON, colour=IRON)
    bent_tube(m, [(0.7, 0.62), (0.95, 0.4), (0.95, 0.1)], colour=IRON)
    m.ellipse(0.4, 0.02, 0.6, 0.12, fill=FLAME_OUT, colour=FLAME_OUT)


def blast_flame(m):
    flame(m, 0.5, 0.98, 0.02, 0.45)


def retort_stand(m):
    m.rect(0.02, 0.9, 0.98, 0.98, fill=IRON, colour=IRON)
    m.rect(0.7, 0.02, 0.75, 0.9, fill=METAL, colour=IRON)
    m.rect(0.3, 0.25, 0.7, 0.28, fill=METAL, colour=IRON)
    m.ellipse(0.12, 0.2, 0.35, 0.33, fill=NONE, colour=IRON, width=m.pen * 2)
    m.rect(0.68, 0.23, 0.77, 0.3, fill=IRON, colour=IRON)


def clamp(m):
    m.rect(0.3, 0.4, 0.98, 0.6, fill=METAL, colour=IRON)
    m.polyline([(0.32, 0.1), (0.05, 0.2), (0.05, 0.8), (0.32, 0.9)], colour=IRON, width=m.pen * 3)
    m.rect(0.85, 0.2, 0.95, 0.8, fill=IRON, colour=IRON)


def ring_clamp(m):
    m.ellipse(0.02, 0.05, 0.4, 0.95, fill=NONE, colour=IRON, width=m.pen * 3)
    m.rect(0.4, 0.35, 0.98, 0.65, fill=METAL, colour=IRON)
    m.rect(0.88, 0.1, 0.95, 0.9, fill=IRON, colour=IRON)


def deflagrating_spoon(m):
    m.rect(0.1, 0.06, 0.9, 0.1, fill=METAL, colour=IRON)
    m.rect(0.47, 0.0, 0.53, 0.88, fill=METAL, colour=IRON)
    m.polygon(curve(0.5, 0.88, 0.4, 0.1, 180, 0, 12)[::-1] + [(0.1, 0.88), (0.9, 0.88)][::-1], fill=METAL,
              colour=IRON)


def spatula(m):
    m.polygon([(0.02, 0.2), (0.25, 0.05), (0.3, 0.35), (0.98, 0.4), (0.98, 0.6), (0.3, 0.65), (0.25, 0.95),
               (0.02, 0.8)], fill=PORCELAIN)


def balance(m):
    m.rect(0.1, 0.88, 0.9, 0.98, fill=WOOD, colour=(120, 80, 40))
    m.rect(0.47, 0.25, 0.53, 0.88, fill=METAL, colour=IRON)
    m.rect(0.08, 0.22, 0.92, 0.26, fill=METAL, colour=IRON)
    m.polygon([(0.46, 0.28), (0.54, 0.28), (0.5, 0.7)], fill=IRON, colour=IRON)
    for cx in (0.2, 0.8):
        m.polyline([(cx, 0.26), (cx - 0.12, 0.62)], colour=IRON)
        m.polyline([(cx, 0.26), (cx + 0.12, 0.62)], colour=IRON)
        m.polygon(curve(cx, 0.62, 0.15, 0.06, 0, 180, 10), fill=METAL, colour=IRON)


def wooden_block(m):
    m.polygon([(0.02, 0.3), (0.7, 0.3), (0.7, 0.98), (0.02, 0.98)], fill=WOOD, colour=(120, 80, 40))
    m.polygon([(0.02, 0.3), (0.3, 0.02), (0.98, 0.02), (0.7, 0.3)], fill=(215, 170, 110), colour=(120, 80, 40))
    m.polygon([(0.7, 0.3), (0.98, 0.02), (0.98, 0.7), (0.7, 0.98)], fill=(160, 110, 60), colour=(120, 80, 40))


def gas_bubble(m):
    m.ellipse(0.05, 0.05, 0.95, 0.95, fill=(230, 242, 252))
    m.arc(0.2, 0.2, 0.8, 0.8, (0.2, 0.5), (0.5, 0.2), colour=(170, 200, 230))


def water_drop(m):
    m.polygon([(0.5, 0.02)] + curve(0.5, 0.7, 0.45, 0.28, -30, 210, 16), fill=LIQUID)


DRAWINGS = {
    "IDR_SHIGUAN2": test_tube_in_clamp,
    "IDR_LIANGTONG": graduated_cylinder,
    "IDR_SHUICAO": water_trough,
    "IDR_GANGUO": crucible,
    "IDR_GANGUOQIAN": crucible_tongs,
    "IDR_JIQIPING": gas_jar,
    "IDR_ZHUIXINGPING": conical_flask,
    "IDR_XIQIPING": gas_washing_bottle,
    "IDR_SUANSHIDDG": acid_burette,
    "IDR_JIANSHIDDG": base_burette,
    "IDR_ANQUANLOUDOU": thistle_funnel,
    "IDR_FENYELOUDOU": separating_funnel,
    "IDR_LOUDOU": funnel,
    "IDR_LOUDOU2": long_stem_funnel,
    "IDR_LIANJIEGUAN": connecting_tube,
    "IDR_CHONGJIEGUAN": bent_tube_hose,
    "IDR_WANDAOGUAN": right_angle_tube,
    "IDR_WANDAOGUAN2": twice_bent_tube,
    "IDR_WANDAOGUAN3": curved_tube,
    "IDR_UGGANZAOGUAN": u_drying_tube,
    "IDR_JIAOTOUDIGUAN": dropper,
    "IDR_PINGGAI": large_stopper,
    "IDR_PINGGAI2": small_stopper,
    "IDR_ZHENGFAMIN": evaporating_dish,
    "IDR_BIAOMIANMIN": watch_glass,
    "IDR_GANZAOQI": desiccator,
    "IDR_LONGNINGGUAN": condenser,
    "IDR_SHIGUANJIA": test_tube_rack,
    "IDR_MUZHISGJ": wooden_holder,
    "IDR_SHIMIANWANG": wire_gauze,
    "IDR_SANJIAOJIA": tripod,
    "IDR_NISANJIAO": clay_triangle,
    "IDR_QIPUFASHENGQI": kipp_generator,
    "IDR_JIUJINGDONG": alcohol_lamp,
    "IDR_HUOYAN": flame_tall,
    "IDR_HUOYAN2": flame_second,
    "IDR_HUOYAN3": flame_third,
    "IDR_JJPD": blast_burner,
    "IDR_JJPDHUOYAN": blast_flame,
    "IDR_TIEJIATAI": retort_stand,
    "IDR_TIEJIA": clamp,
    "IDR_PINGMIANTQ": ring_clamp,
    "IDR_RANSHAOSHAO": deflagrating_spoon,
    "IDR_YAOSHAO": spatula,
    "IDR_TIANPING": balance,
    "IDR_MUKUAI": wooden_block,
    "IDR_QIPAO": gas_bubble,
    "IDR_SHUIDI": water_drop,
}


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main(out):
    os.makedirs(out, exist_ok=True)
    rc = ["// The apparatus pictures of the Chemical Instrument page, generated by gen_apparatus.py.",
          "LANGUAGE 0x04, 0x02"]
    for name, w, h, inch in FRAMES:
        m = Metafile(w, h)
        DRAWINGS[name](m)
        write_if_changed(os.path.join(out, name + ".wmf"), m.bytes(0, 0, w, h, inch))
        rc.append('%s QIVINST "%s.wmf"' % (name, name))
    rc.append("LANGUAGE 0x09, 0x01")
    write_if_changed(os.path.join(out, "apparatus.rc"), ("\n".join(rc) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1])
