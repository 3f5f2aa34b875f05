"""Writes the control's toolbox bitmap: a 16 x 15, 16-colour picture of a small
whiteboard (grey frame, white board, a red and a blue stroke)."""
import struct
import sys

W, H = 16, 15
# The standard 16-colour palette (R, G, B).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
    (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
DARK, WHITE, RED, BLUE, BACK = 8, 15, 12, 9, 7


def pixel(x, y):
    if x in (1, 14) and 1 <= y <= 11 or y in (1, 11) and 1 <= x <= 14:
        return DARK
    if 2 <= x <= 13 and 2 <= y <= 10:
        if y == 10 - (x - 3) // 2 and 3 <= x <= 9:
            return RED
        if y == 4 and 8 <= x <= 12:
            return BLUE
        return WHITE
    if y in (12, 13) and x in (4, 11):
        return DARK
    return BACK


def main(out):
    row = (W * 4 + 31) // 32 * 4
    rows = []
    for y in range(H - 1, -1, -1):
        data = bytearray()
        for x in range(0, W, 2):
            data.append(pixel(x, y) << 4 | pixel(x + 1, y))
        rows.append(bytes(data).ljust(row, b"\0"))
    pixels = b"".join(rows)
    # PALETTE holds (R, G, B); the file wants B, G, R.
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    filehdr = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(out, "wb") as f:
        f.write(filehdr + header + palette + pixels)


if __name__ == "__main__":
    main(sys.argv[1])
