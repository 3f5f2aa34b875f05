#!/usr/bin/env python3
"""Builds the control's two Chinese dictionaries from open data.

  QivChinese.dic  readings of every code-page-936 character that the Unihan readings data
                  (Debian's unicode-data package) gives a Mandarin reading: one 18-byte record
                  per reading, the u16 code-page-936 code (lead byte high, little-endian)
                  followed by the reading as up to 8 UTF-16 units, NUL-padded. The first
                  record of a character is its most common reading.
  QivStroke.dic   the strokes of every GB 2312 ideograph that the stroke data of the npm
                  package hanzi-writer-data covers, in writing order: an index of 16-byte
                  masked entries by GB 2312 ordinal, then the masked payloads.

Each stroke is drawn from its median (the centre line the brush follows): the median is
brought to the 96 x 96 grid (y down) and widened into a closed outline, so that filling the
stroke as a polygon shows a brush stroke. Masks are derived from the ordinal, so that the
same data always gives the same bytes.

usage: make_dictionaries.py UNIHAN_READINGS HANZI_WRITER_DATA_DIR OUT_DIR [--readings bopomofo]
"""
import bz2
import json
import math
import os
import struct
import sys
import unicodedata
import zipfile

GRID = 96
MAX_STROKES = 30
MAX_POINTS = 100
READING_UNITS = 8
FIRST_LEAD, LAST_LEAD = 0xB0, 0xF7
FIRST_TRAIL, LAST_TRAIL = 0xA1, 0xFE
ROW = LAST_TRAIL - FIRST_TRAIL + 1  # 94
ENTRY_COUNT = (LAST_LEAD - FIRST_LEAD + 1) * ROW
# hanzi-writer-data: a 1024 x 1024 box, y up, with the baseline 124 above the bottom.
SOURCE_SIZE = 1024
SOURCE_TOP = 900
HALF_WIDTH = 3.0  # half the width of a widened stroke, in grid units

# Readings fields of Unihan, most telling first.
READING_FIELDS = ("kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013", "kHanyuPinyin")

TONE_MARKS = {
    "\u0304": 1,  # macron
    "\u0301": 2,  # acute
    "\u030c": 3,  # caron
    "\u0300": 4,  # grave
}
BOPOMOFO_TONES = {1: "", 2: "\u02ca", 3: "\u02c7", 4: "\u02cb"}
BOPOMOFO_INITIALS = [
    ("zh", "ㄓ"), ("ch", "ㄔ"), ("sh", "ㄕ"), ("b", "ㄅ"), ("p", "ㄆ"), ("m", "ㄇ"), ("f", "ㄈ"),
    ("d", "ㄉ"), ("t", "ㄊ"), ("n", "ㄋ"), ("l", "ㄌ"), ("g", "ㄍ"), ("k", "ㄎ"), ("h", "ㄏ"),
    ("j", "ㄐ"), ("q", "ㄑ"), ("x", "ㄒ"), ("r", "ㄖ"), ("z", "ㄗ"), ("c", "ㄘ"), ("s", "ㄙ"),
]
BOPOMOFO_FINALS = {
    "a": "ㄚ", "o": "ㄛ", "e": "ㄜ", "ê": "ㄝ", "ai": "ㄞ", "ei": "ㄟ", "ao": "ㄠ", "ou": "ㄡ",
    "an": "ㄢ", "en": "ㄣ", "ang": "ㄤ", "eng": "ㄥ", "er": "ㄦ", "ong": "ㄨㄥ",
    "i": "ㄧ", "ia": "ㄧㄚ", "io": "ㄧㄛ", "ie": "ㄧㄝ", "iai": "ㄧㄞ", "iao": "ㄧㄠ", "iou": "ㄧㄡ",
    "ian": "ㄧㄢ", "in": "ㄧㄣ", "iang": "ㄧㄤ", "ing": "ㄧㄥ", "iong": "ㄩㄥ",
    "u": "ㄨ", "ua": "ㄨㄚ", "uo": "ㄨㄛ", "uai": "ㄨㄞ", "uei": "ㄨㄟ", "uan": "ㄨㄢ", "uen": "ㄨㄣ",
    "uang": "ㄨㄤ", "ueng": "ㄨㄥ",
    "ü": "ㄩ", "üe": "ㄩㄝ", "üan": "ㄩㄢ", "ün": "ㄩㄣ",
}
# Syllables written with y or w stand for the finals without an initial.
ZERO_INITIAL = {
    "yi": "i", "ya": "ia", "yo": "io", "ye": "ie", "yai": "iai", "yao": "iao", "you": "iou",
    "yan": "ian", "yin": "in", "yang": "iang", "ying": "ing", "yong": "iong",
    "yu": "ü", "yue": "üe", "yuan": "üan", "yun": "ün",
    "wu": "u", "wa": "ua", "wo": "uo", "wai": "uai", "wei": "uei", "wan": "uan", "wen": "uen",
    "wang": "uang", "weng": "ueng",
}


def split_tone(syllable):
    """('zhong', 1) for 'zhōng'; tone 5 for a syllable without a mark; ü kept."""
    tone = 5
    letters = []
    for ch in unicodedata.normalize("NFD", syllable):
        if ch in TONE_MARKS:
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":  # diaeresis: u becomes ü again
            letters[-1] = "ü"
        else:
            letters.append(ch)
    return unicodedata.normalize("NFC", "".join(letters)), tone


def to_bopomofo(syllable):
    """The bopomofo spelling of a pinyin syllable with tone marks; None when it has none."""
    base, tone = split_tone(syllable.lower())
    if base in ("zhi", "chi", "shi", "ri", "zi", "ci", "si"):
        initial, final = base[:-1], ""
    elif base in ZERO_INITIAL:
        initial, final = "", ZERO_INITIAL[base]
    else:
        initial, final = "", base
        for latin, _ in BOPOMOFO_INITIALS:
            if base.startswith(latin) and len(base) > len(latin):
                initial, final = latin, base[len(latin):]
                break
        if initial in ("j", "q", "x") and final.startswith("u"):
            final = "ü" + final[1:]
        final = {"iu": "iou", "ui": "uei", "un": "uen", "ue": "üe"}.get(final, final)
        if initial in ("j", "q", "x") and final == "üen":
            final = "ün"
    if final and final not in BOPOMOFO_FINALS:
        return None
    spelled = dict(BOPOMOFO_INITIALS).get(initial, "") + BOPOMOFO_FINALS.get(final, "")
    if not spelled:
        return None
    if tone == 5:
        return "\u02d9" + spelled
    return spelled + BOPOMOFO_TONES[tone]


def open_unihan(path):
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    if path.endswith(".zip"):
        archive = zipfile.ZipFile(path)
        return archive.open("Unihan_Readings.txt").read().decode("utf-8").splitlines()
    return open(path, encoding="utf-8")


def readings_by_character(unihan_path):
    """{character: [pinyin, ...]} with the most common reading first and no repeats."""
    fields = {}
    for line in open_unihan(unihan_path):
        if not line.startswith("U+"):
            continue
        parts = line.rstrip("\n").split("\t")
        if len(parts) < 3 or parts[1] not in READING_FIELDS:
            continue
        values = []
        for word in parts[2].split():
            # kHanyuPinlu "zhōng(4875)", kXHC1983 "1494.100:zhōng", kHanyuPinyin "10028.100:zhōng,zhòng"
            word = word.split(":")[-1].split("(")[0]
            values.extend(v for v in word.split(",") if v)
        fields.setdefault(chr(int(parts[0][2:], 16)), {})[parts[1]] = values
    result = {}
    for ch, by_field in fields.items():
        seen = []
        for name in READING_FIELDS:
            for value in by_field.get(name, []):
                if value not in seen:
                    seen.append(value)
        result[ch] = seen
    return result


def cp936_code(ch):
    """The code-page-936 code of a double-byte character (lead byte high), else None."""
    try:
        raw = ch.encode("gbk")
    except UnicodeEncodeError:
        return None
    return (raw[0] << 8) | raw[1] if len(raw) == 2 else None


def pinyin_records(readings, form):
    out = bytearray()
    count = 0
    for ch in sorted(readings, key=lambda c: cp936_code(c) or 0):
        code = cp936_code(ch)
        if code is None or code < 0x8140:
            continue
        for reading in readings[ch]:
            text = to_bopomofo(reading) if form == "bopomofo" else reading
            if not text:
                continue
            units = text.encode("utf-16-le")
            if len(units) > READING_UNITS * 2:
                continue
            out += struct.pack("<H", code) + units.ljust(READING_UNITS * 2, b"\0")
            count += 1
    return bytes(out), count


def gb2312_character(ordinal):
    lead = FIRST_LEAD + ordinal // ROW
    trail = FIRST_TRAIL + ordinal % ROW
    try:
        return bytes((lead, trail)).decode("gb2312")
    except UnicodeDecodeError:
        return None


def to_grid(point):
    x, y = point
    return (x * GRID / SOURCE_SIZE, (SOURCE_TOP - y) * GRID / SOURCE_SIZE)


def clamp_byte(v):
    return max(-128, min(127, int(round(v))))


def widen(median):
    """A closed outline around the polyline: along its left side, then back along its right."""
    points = [to_grid(p) for p in median]
    cleaned = [points[0]]
    for p in points[1:]:
        if math.dist(p, cleaned[-1]) > 0.5:
            cleaned.append(p)
    if len(cleaned) == 1:  # a dot: a small square around it
        x, y = cleaned[0]
        h = HALF_WIDTH
        return [(x - h, y - h), (x + h, y - h), (x + h, y + h), (x - h, y + h)]
    cleaned = cleaned[: MAX_POINTS // 2]
    left, right = [], []
    for i, (x, y) in enumerate(cleaned):
        a = cleaned[max(i - 1, 0)]
        b = cleaned[min(i + 1, len(cleaned) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * HALF_WIDTH, dx / length * HALF_WIDTH
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    return left + right[::-1]


def stroke_payload(medians):
    out = bytearray()
    for median in medians[:MAX_STROKES]:
        outline = [(clamp_byte(x), clamp_byte(y)) for x, y in widen(median)]
        out.append(len(outline))
        for x, y in outline:
            out += struct.pack("<bb", x, y)
    out.append(0)
    return bytes(out), min(len(medians), MAX_STROKES)


def stroke_file(data_dir):
    index = bytearray()
    payloads = bytearray()
    base = ENTRY_COUNT * 16
    covered = 0
    for ordinal in range(ENTRY_COUNT):
        mask = (ordinal * 2654435761 + 0x5A17) & 0xFFFFFFFF
        ch = gb2312_character(ordinal)
        path = os.path.join(data_dir, ch + ".json") if ch else None
        if path and os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                payload, strokes = stroke_payload(json.load(f)["medians"])
            offset = base + len(payloads)
            payloads += bytes(b ^ (mask & 0xFF) for b in payload)
            covered += 1
        else:
            payload, strokes, offset = b"", 0, 0
        index += struct.pack("<4I", mask, offset ^ mask, len(payload) ^ mask, strokes ^ mask)
    return bytes(index + payloads), covered


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    form = "pinyin"
    if "--readings" in argv:
        i = argv.index("--readings")
        form = argv[i + 1]
        del argv[i : i + 2]
    if len(argv) != 4:
        sys.exit(__doc__)
    unihan, data_dir, out_dir = argv[1:]
    if not os.path.isdir(data_dir):
        sys.exit(f"make_dictionaries: no stroke data in {data_dir} (npm package hanzi-writer-data)")
    os.makedirs(out_dir, exist_ok=True)
    records, count = pinyin_records(readings_by_character(unihan), form)
    write_if_changed(os.path.join(out_dir, "QivChinese.dic"), records)
    strokes, covered = stroke_file(data_dir)
    write_if_changed(os.path.join(out_dir, "QivStroke.dic"), strokes)
    print(f"QivChinese.dic: {count} readings; QivStroke.dic: {covered} characters")


if __name__ == "__main__":
    main(sys.argv)
