"""Small raster toolkit for the project's own art: draw into an RGB canvas and write
BMP, ICO and CUR files. Standard library only, so every build machine can run it."""
import struct


class Canvas:
    """A width x height grid of (r, g, b) pixels, row 0 at the top; None is transparent."""

    def __init__(self, width, height, fill=(255, 255, 255)):
        self.width, self.height = width, height
        self.px = [[fill for _ in range(width)] for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = color

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, color, fill=False):
        """Inclusive corners."""
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                if fill or x in (x0, x1) or y in (y0, y1):
                    self.set(x, y, color)

    def line(self, x0, y0, x1, y1, color, width=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        r = width // 2
        while True:
            for oy in range(-r, width - r):
                for ox in range(-r, width - r):
                    self.set(x0 + ox, y0 + oy, color)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, color, width=1, closed=False):
        pts = list(points) + ([points[0]] if closed else [])
        for (a, b) in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], color, width)

    def ellipse(self, cx, cy, rx, ry, color, fill=False):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                nx = (x - cx) / rx if rx else 0
                ny = (y - cy) / ry if ry else 0
                d = nx * nx + ny * ny
                inner = ((x - cx) / (rx - 1)) ** 2 + ((y - cy) / (ry - 1)) ** 2 if rx > 1 and ry > 1 else 2
                if d <= 1.0 and (fill or inner > 1.0):
                    self.set(x, y, color)

    def fill_func(self, fn):
        """fn(x, y) -> colour, for patterns and gradients."""
        for y in range(self.height):
            for x in range(self.width):
                self.px[y][x] = fn(x, y)


def _palette_of(canvas, limit):
    colors = []
    for row in canvas.px:
        for c in row:
            c = c or (0, 0, 0)
            if c not in colors:
                colors.append(c)
                if len(colors) > limit:
                    raise ValueError("too many colours for the palette")
    return colors


def _dib(canvas, bpp, include_mask=False):
    """BITMAPINFOHEADER + palette + bottom-up rows (+ 1-bit AND mask for icons)."""
    w, h = canvas.width, canvas.height
    palette = _palette_of(canvas, 1 << bpp) if bpp <= 8 else []
    if bpp <= 8:
        palette += [(0, 0, 0)] * ((1 << bpp) - len(palette))
    stride = ((w * bpp + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            c = canvas.px[y][x] or (0, 0, 0)
            if bpp == 24:
                row[x * 3:x * 3 + 3] = bytes((c[2], c[1], c[0]))
            else:
                idx = palette.index(c)
                bit = x * bpp
                row[bit // 8] |= idx << (8 - bpp - bit % 8)
        rows.append(bytes(row))
    mask = b""
    if include_mask:
        mstride = ((w + 31) // 32) * 4
        for y in range(h - 1, -1, -1):
            row = bytearray(mstride)
            for x in range(w):
                if canvas.px[y][x] is None:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(row)
    height_field = h * 2 if include_mask else h
    header = struct.pack("<IiiHHIIiiII", 40, w, height_field, 1, bpp, 0,
                         stride * h + len(mask), 2835, 2835, len(palette), 0)
    pal = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    return header + pal + b"".join(rows) + mask


def save_bmp(canvas, path, bpp=24):
    dib = _dib(canvas, bpp)
    colors = (1 << bpp) if bpp <= 8 else 0
    offset = 14 + 40 + colors * 4
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, offset) + dib)


def save_icon(canvases, path, bpp=4, cursor_hotspot=None):
    """Writes an ICO, or a CUR when cursor_hotspot=(x, y) is given."""
    kind = 2 if cursor_hotspot else 1
    images = [_dib(c, bpp, include_mask=True) for c in canvases]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for c, img in zip(canvases, images):
        if cursor_hotspot:
            planes, bits = cursor_hotspot
        else:
            planes, bits = 1, bpp
        colors = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", c.width % 256, c.height % 256, colors, 0,
                           planes, bits, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def pointer_arrow(c, fill=(255, 255, 255), ink=(0, 0, 0)):
    """The mouse pointer of the framework's drag cursors: a filled arrow with an outline, tip
    at (0, 0), 12 x 18 pixels."""
    outline = [(0, 0), (0, 15), (4, 11), (7, 17), (9, 16), (6, 10), (11, 10)]

    def inside(px, py):
        hit = False
        for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    for y in range(18):
        for x in range(12):
            if inside(x + 0.5, y + 0.5):
                c.set(x, y, fill)
    c.polyline(outline, ink, closed=True)
