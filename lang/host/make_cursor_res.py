"""Turns the framework's cursor file into a compiled resource file (.res) for the host
language modules: the cursor group under its id from control/res/ModuleBitmapIds.h and
its images under consecutive ids from HOST_CURSOR_IMAGE_FIRST of
host/res/HostResourceIds.h. A resource script cannot choose cursor image ids (the
resource compiler numbers them from 1), hence this step.

Usage: make_cursor_res.py SOURCE_ROOT CURSOR_FILE OUTPUT_RES
"""
import os
import re
import struct
import sys


def define(path, name):
    with open(path, encoding="utf-8") as f:
        m = re.search(r"^#define\s+%s\s+(\d+)" % name, f.read(), re.M)
    if not m:
        sys.exit("%s: no #define %s" % (path, name))
    return int(m.group(1))


def read_cursor(path):
    """[(width, height, hotspot_x, hotspot_y, dib bytes)] of a .cur file."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 2 or count == 0:
        sys.exit("%s: not a cursor file" % path)
    images = []
    for i in range(count):
        w, h, _, _, hx, hy, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if offset + size > len(data) or size < 40:
            sys.exit("%s: image %d lies outside the file" % (path, i))
        images.append((w or 256, h or 256, hx, hy, data[offset:offset + size]))
    return images


def res_entry(type_id, name_id, data, flags=0x1010, lang=0x0409):
    header = struct.pack("<HHHH", 0xFFFF, type_id, 0xFFFF, name_id)
    header += struct.pack("<IHHII", 0, flags, lang, 0, 0)
    out = struct.pack("<II", len(data), 8 + len(header)) + header + data
    return out + b"\0" * ((-len(out)) % 4)


def main(root, cursor_file, out_path):
    group_id = define(os.path.join(root, "control/res/ModuleBitmapIds.h"), "IDC_FW_CURSOR")
    first_id = define(os.path.join(root, "host/res/HostResourceIds.h"), "HOST_CURSOR_IMAGE_FIRST")
    images = read_cursor(cursor_file)
    out = res_entry(0, 0, b"", flags=0, lang=0)  # every .res file opens with an empty entry
    group = struct.pack("<HHH", 0, 2, len(images))
    for k, (w, h, hx, hy, dib) in enumerate(images):
        data = struct.pack("<HH", hx, hy) + dib
        bit_count = struct.unpack_from("<H", dib, 14)[0]
        out += res_entry(1, first_id + k, data)  # RT_CURSOR
        group += struct.pack("<HHHHIH", w, h * 2, 1, bit_count, len(data), first_id + k)
    out += res_entry(12, group_id, group)  # RT_GROUP_CURSOR
    with open(out_path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(*sys.argv[1:4])
