"""Bopomofo spelling of pinyin syllables, and the layout of the generated dictionaries."""
import os
import struct
import sys
import unittest

sys.path.insert(0, sys.argv[1])
BIN = sys.argv[2]
import make_dictionaries as gen  # noqa: E402


class Bopomofo(unittest.TestCase):
    def test_syllables(self):
        cases = [
            ("zhōng", "ㄓㄨㄥ"), ("zhòng", "ㄓㄨㄥˋ"), ("xíng", "ㄒㄧㄥˊ"), ("háng", "ㄏㄤˊ"),
            ("lǜ", "ㄌㄩˋ"), ("nǚ", "ㄋㄩˇ"), ("jué", "ㄐㄩㄝˊ"), ("qún", "ㄑㄩㄣˊ"),
            ("xuǎn", "ㄒㄩㄢˇ"), ("qiū", "ㄑㄧㄡ"), ("guǐ", "ㄍㄨㄟˇ"), ("lún", "ㄌㄨㄣˊ"),
            ("shì", "ㄕˋ"), ("zi", "˙ㄗ"), ("yī", "ㄧ"), ("yǒng", "ㄩㄥˇ"), ("yuè", "ㄩㄝˋ"),
            ("wǒ", "ㄨㄛˇ"), ("wēng", "ㄨㄥ"), ("de", "˙ㄉㄜ"), ("ér", "ㄦˊ"), ("ā", "ㄚ"),
        ]
        for pinyin, bopomofo in cases:
            self.assertEqual(gen.to_bopomofo(pinyin), bopomofo, pinyin)

    def test_no_spelling(self):
        for pinyin in ("", "hm", "xyz"):
            self.assertIsNone(gen.to_bopomofo(pinyin), pinyin)


class GeneratedFiles(unittest.TestCase):
    def test_reading_records(self):
        data = open(os.path.join(BIN, "QivChinese.dic"), "rb").read()
        self.assertEqual(len(data) % 18, 0)
        readings = []
        for i in range(0, len(data), 18):
            code = struct.unpack_from("<H", data, i)[0]
            if code == 0xD6D0:  # 中
                readings.append(data[i + 2 : i + 18].decode("utf-16-le").rstrip("\0"))
        self.assertEqual(readings[0], "zhōng")
        self.assertEqual([gen.to_bopomofo(r) for r in readings[:2]], ["ㄓㄨㄥ", "ㄓㄨㄥˋ"])

    def test_stroke_index_covers_every_ordinal(self):
        with open(os.path.join(BIN, "QivStroke.dic"), "rb") as f:
            data = f.read()
        for ordinal in range(gen.ENTRY_COUNT):
            m, offset, length, count = struct.unpack_from("<4I", data, ordinal * 16)
            offset, length, count = offset ^ m, length ^ m, count ^ m
            self.assertLessEqual(count, gen.MAX_STROKES)
            self.assertLessEqual(length, 8192)
            self.assertLessEqual(offset + length, len(data))
            self.assertEqual(count > 0, gen.gb2312_character(ordinal) is not None, ordinal)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
