// The dictionaries the build generates beside the control, read through the control's own
// loaders from the control's folder.
#include <gtest/gtest.h>

#include "control/base/Cp936.h"
#include "control/base/PinyinDict.h"
#include "control/base/StrokeDict.h"

namespace {

std::vector<CString> ReadingsOf(const CPinyinDict& dict, wchar_t ch) {
    CPinyinEntryList list;
    dict.Lookup(ch, list);
    std::vector<CString> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetAt(i)->reading);
    return out;
}

bool Contains(const std::vector<CString>& list, const wchar_t* text) {
    for (const CString& s : list)
        if (s == text) return true;
    return false;
}

struct Box {
    long left = 1000, top = 1000, right = -1000, bottom = -1000;
};
Box BoxOf(const CStroke& stroke) {
    Box b;
    for (int i = 0; i < stroke.pointCount; ++i) {
        b.left = std::min(b.left, stroke.points[i].x);
        b.right = std::max(b.right, stroke.points[i].x);
        b.top = std::min(b.top, stroke.points[i].y);
        b.bottom = std::max(b.bottom, stroke.points[i].y);
    }
    return b;
}

}  // namespace

TEST(ShippedDictionaries, ReadingsComeWithToneMarksMostCommonFirst) {
    const CPinyinDict dict(true);
    ASSERT_GT(dict.GetCount(), 20000) << "QivChinese.dic beside the control";
    const struct {
        wchar_t ch;
        const wchar_t* first;
        const wchar_t* also;  // another reading the list must offer, or null
    } cases[] = {
        {L'\u4E2D', L"zh\u014Dng", L"zh\u00F2ng"},  // 中 zhōng, zhòng
        {L'\u884C', L"x\u00EDng", L"h\u00E1ng"},    // 行 xíng, háng
        {L'\u7EFF', L"l\u01DC", L"l\u00F9"},        // 绿 lǜ, lù
        {L'\u6C38', L"y\u01D2ng", nullptr},         // 永 yǒng
        {L'\u554A', L"a", L"\u0101"},               // 啊, the first GB 2312 ideograph: a, ā
    };
    for (const auto& c : cases) {
        const std::vector<CString> readings = ReadingsOf(dict, c.ch);
        ASSERT_FALSE(readings.empty()) << (int)c.ch;
        EXPECT_EQ(readings[0], CString(c.first)) << (int)c.ch;
        if (c.also) EXPECT_TRUE(Contains(readings, c.also)) << (int)c.ch;
        for (size_t i = 0; i < readings.size(); ++i)
            for (size_t j = i + 1; j < readings.size(); ++j) EXPECT_NE(readings[i], readings[j]) << (int)c.ch;
    }
    // Latin letters and full-width punctuation have no reading.
    EXPECT_TRUE(ReadingsOf(dict, L'a').empty());
    EXPECT_TRUE(ReadingsOf(dict, L'\uFF0C').empty());
}

TEST(ShippedDictionaries, YongHasItsFiveStrokesInWritingOrder) {
    CStrokeDict dict;
    ASSERT_TRUE(dict.IsOpen()) << "QivStroke.dic beside the control";
    CStrokeChar yong;
    ASSERT_TRUE(dict.LoadChar(CStrokeDict::GetEntryIndex(WideCharToDbcs(L'\u6C38')), yong));
    ASSERT_EQ(yong.strokeCount, 5);
    std::vector<Box> boxes;
    for (int i = 0; i < 5; ++i) {
        ASSERT_GE(yong.strokes[i].pointCount, 3) << i;
        ASSERT_LE(yong.strokes[i].pointCount, kMaxStrokePoints) << i;
        boxes.push_back(BoxOf(yong.strokes[i]));
        EXPECT_GE(boxes[i].left, -4) << i;
        EXPECT_LE(boxes[i].right, kStrokeGridSize + 4) << i;
        EXPECT_GE(boxes[i].top, -4) << i;
        EXPECT_LE(boxes[i].bottom, kStrokeGridSize + 4) << i;
    }
    // The dot on top comes first and is the highest and smallest stroke; the hooked vertical
    // (second) is the tallest; the right-falling stroke ends the character at the right.
    for (int i = 1; i < 5; ++i) EXPECT_LT(boxes[0].top, boxes[i].top) << i;
    EXPECT_LT(boxes[0].bottom, 30);
    for (int i = 0; i < 5; ++i)
        if (i != 1) EXPECT_GT(boxes[1].bottom - boxes[1].top, boxes[i].bottom - boxes[i].top) << i;
    for (int i = 0; i < 4; ++i) EXPECT_GT(boxes[4].right, boxes[i].right) << i;
}

TEST(ShippedDictionaries, EveryGb2312IdeographHasStrokesAndUnassignedCodesNone) {
    CStrokeDict dict;
    ASSERT_TRUE(dict.IsOpen());
    const struct {
        WORD code;
        bool strokes;
    } cases[] = {
        {0xB0A1, true},   // 啊, entry 0
        {0xD7F9, true},   // the last ideograph of level 1
        {0xD8A1, true},   // the first of level 2
        {0xF7FE, true},   // the last of level 2
        {0xD7FA, false},  // row 55 ends at column 89: no character, no strokes
        {0xD7FE, false},
    };
    for (const auto& c : cases) {
        CStrokeChar ch;
        const int k = CStrokeDict::GetEntryIndex(c.code);
        ASSERT_GE(k, 0);
        EXPECT_EQ(dict.LoadChar(k, ch), c.strokes) << std::hex << c.code;
        EXPECT_EQ(ch.strokeCount > 0, c.strokes) << std::hex << c.code;
    }
    // Beyond the index the lookup reads nothing.
    CStrokeChar past;
    EXPECT_FALSE(dict.LoadChar(72 * 94, past));
    EXPECT_EQ(past.strokeCount, 0);
}
