// The stroke-order animation object: the colours of its strokes at each animation step, its
// record, and a character that shows the same after reopening without its dictionary entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/base/Cp936.h"
#include "control/base/HitCodes.h"
#include "control/objects/StrokeAnimObject.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDone = RGB(85, 0, 0), kCurrent = RGB(255, 85, 0), kPending = RGB(170, 170, 170);

// Three square strokes side by side on the grid: 0 at the left, 2 at the right.
CStrokeChar ThreeSquares() {
    CStrokeChar ch;
    ch.strokeCount = 3;
    for (int i = 0; i < 3; ++i) {
        const int l = 4 + i * 32;
        const POINT corners[] = {{l, 40}, {l + 24, 40}, {l + 24, 64}, {l, 64}};
        ch.strokes[i].pointCount = 4;
        for (int j = 0; j < 4; ++j) ch.strokes[i].points[j] = corners[j];
    }
    return ch;
}

class StrokeAnimTest : public ObjectTest {
protected:
    CStrokeAnimObject* Add(const CStrokeChar& strokes) {
        auto* object = new CStrokeAnimObject(m_doc.doc(), m_list);
        object->strokes = strokes;
        object->SetRect(0, 0, 96 * 15, 96 * 15);  // one pixel a grid unit
        m_list->Add(object);
        return object;
    }
    static std::string Pixels(CBoardElement* object) {
        DrawCanvas canvas(100, 100);
        object->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
        std::string out;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                out += c == kWhite ? '.' : c == kDone ? 'd' : c == kCurrent ? 'c' : c == kPending ? 'p' : '?';
            }
        return out;
    }
};

}  // namespace

TEST_F(StrokeAnimTest, EachStepColoursTheStrokesAsWrittenFlashingAndToCome) {
    CStrokeAnimObject* object = Add(ThreeSquares());
    EXPECT_EQ(object->flashes, 3u);
    EXPECT_EQ(object->speed, 3u);
    EXPECT_EQ(object->step, 0u);
    // d done, c current, p pending; flashes 3 gives a period of 7 steps a stroke.
    const struct {
        uint32_t step;
        const char* colours;
    } cases[] = {
        {0, "ppp"}, {1, "cpp"}, {2, "ppp"},  {3, "cpp"},  {4, "ppp"},  {5, "cpp"},  {6, "ppp"},
        {7, "dpp"}, {8, "dcp"}, {13, "dpp"}, {14, "ddp"}, {15, "ddc"}, {21, "ddd"}, {1000, "ddd"},
    };
    const COLORREF colourOf[] = {kDone, kCurrent, kPending};
    for (const auto& c : cases) {
        object->step = c.step;
        DrawCanvas canvas(100, 100);
        object->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
        for (int i = 0; i < 3; ++i) {
            const COLORREF want = colourOf[std::string("dcp").find(c.colours[i])];
            EXPECT_EQ(canvas.Pixel(16 + i * 32, 52), want) << "step " << c.step << " stroke " << i;
        }
    }
    // With one flash the period is 3.
    object->flashes = 1;
    object->step = 4;
    DrawCanvas canvas(100, 100);
    object->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(16, 52), kDone);
    EXPECT_EQ(canvas.Pixel(48, 52), kCurrent);
}

TEST_F(StrokeAnimTest, GridCornersMapToTheRectangle) {
    CStrokeChar ch;
    ch.strokeCount = 1;
    const POINT square[] = {{48, 48}, {96, 48}, {96, 96}, {48, 96}};
    ch.strokes[0].pointCount = 4;
    for (int j = 0; j < 4; ++j) ch.strokes[0].points[j] = square[j];
    CStrokeAnimObject* object = Add(ch);
    object->SetRect(15 * 10, 15 * 10, 15 * 90, 15 * 90);  // 80 pixels from (10, 10)
    DrawCanvas canvas(100, 100);
    object->Draw(canvas.dc(), 1.0, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.Pixel(50, 50), kPending);  // (48, 48) is the middle
    EXPECT_EQ(canvas.Pixel(89, 89), kPending);  // (96, 96) the bottom-right corner
    EXPECT_EQ(canvas.Pixel(49, 40), kWhite);
    EXPECT_EQ(canvas.Pixel(92, 92), kWhite);
}

TEST_F(StrokeAnimTest, ReopenedCharacterDrawsTheSameWithoutItsDictionaryEntry) {
    CStrokeAnimObject* object = Add(CStrokeChar());
    object->character = (uint32_t)CStrokeDict::GetEntryIndex(WideCharToDbcs(L'\u6C38'));  // 永
    object->LoadStrokes();
    ASSERT_EQ(object->strokes.strokeCount, 5);
    object->step = 8;  // stroke 0 written, stroke 1 flashing
    object->SetCaption(L"yong", 0);
    const std::string shown = Pixels(object);
    EXPECT_NE(shown.find('d'), std::string::npos);
    EXPECT_NE(shown.find('c'), std::string::npos);
    EXPECT_NE(shown.find('p'), std::string::npos);

    // The record names an entry the dictionary has no strokes for: what shows comes from the
    // record alone.
    object->character = (uint32_t)CStrokeDict::GetEntryIndex(0xD7FA);
    for (int mode : {kRecordModeDocument, kRecordModeSnapshot, kRecordModeClipboard}) {
        const Bytes stored = StoredBytes([&](CArchive& ar) { m_list->Store(ar, mode); });
        CBoardElementList copy(m_doc.doc());
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { copy.Load(ar, mode); }), stored.size()) << mode;
        ASSERT_EQ(copy.GetCount(), 1);
        auto* read = dynamic_cast<CStrokeAnimObject*>(copy.GetElement(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->strokes.strokeCount, 5);
        EXPECT_EQ(read->step, 8u);
        EXPECT_EQ(read->GetCaption(), CString(L"yong"));
        EXPECT_EQ(Pixels(read), shown) << mode;
        if (mode != kRecordModeClipboard)  // a paste gives the object a new id
            EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy.Store(ar, mode); }), stored) << mode;
        copy.DeleteAll();
    }
}

TEST_F(StrokeAnimTest, RecordsBeyondACharactersLimitsAreRefused) {
    CStrokeAnimObject* object = Add(ThreeSquares());
    const Bytes good = StoredBytes([&](CArchive& ar) { m_list->Store(ar, kRecordModeDocument); });
    // The stroke count follows the seven u32 fields after the base record; find it as the
    // u32 3 followed by the first point count 4.
    size_t at = 0;
    for (size_t i = 0; i + 8 <= good.size(); ++i)
        if (good[i] == 3 && good[i + 1] == 0 && good[i + 2] == 0 && good[i + 3] == 0 && good[i + 4] == 4 &&
            good[i + 5] == 0 && good[i + 6] == 0 && good[i + 7] == 0)
            at = i;
    ASSERT_NE(at, 0u);
    const struct {
        size_t offset;
        uint32_t value;
    } damages[] = {{at, 31}, {at, 0x80000000u}, {at + 4, 101}, {at + 4, 0xFFFFFFFFu}};
    for (const auto& d : damages) {
        Bytes bad = good;
        for (int b = 0; b < 4; ++b) bad[d.offset + b] = (BYTE)(d.value >> (8 * b));
        ExpectListLoadRefused(bad, kRecordModeDocument);
    }
    (void)object;
}

TEST_F(StrokeAnimTest, PlayHandsTheStrokesAndSettingsToTheStrokeOrderDialog) {
    CStrokeAnimObject* object = Add(ThreeSquares());
    object->speed = 5;
    object->flashes = 2;
    int played = 0;
    m_dialogs.playStrokeOrder = [&](const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending,
                                    int speed, int flashes) {
        ++played;
        EXPECT_EQ(&strokes, &object->strokes);
        EXPECT_EQ(done, kDone);
        EXPECT_EQ(current, kCurrent);
        EXPECT_EQ(pending, kPending);
        EXPECT_EQ(speed, 5);
        EXPECT_EQ(flashes, 2);
    };
    UINT32 code = 0;
    EXPECT_EQ(object->OnDblClick(0, 0, code), object);
    EXPECT_EQ(played, 1);
    // A double click on the page plays it too, rather than opening its properties.
    EXPECT_EQ(m_doc.page().OnLButtonDblClk(720, 720), 1);
    EXPECT_EQ(played, 2);
    // Its hit codes are those of the stroke animation family.
    EXPECT_EQ(m_list->HitTest(720, 720, code), object);
    EXPECT_EQ(code, hit::kStrokeAnimGroup | hit::kMediaBody);
}
