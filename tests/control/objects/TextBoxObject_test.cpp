/*
 * Tests for the text box board element cover records stored and reloaded through the element list,
 * frame geometry for each frame type, hit codes and mouse handling, creation by drag, drawing onto
 * a pixel canvas, and selection drawing with the caret. The fixture builds boxes into the shared
 * list m_list. Each box gets a two-point frame box, text in the test format and a placed text
 * origin. Looped cases mostly delete their box before the next case, so each case sees one
 * element. Bytes go through StoredBytes and LoadFromBytes, with the same store mode on both sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "control/base/TextContext.h"
#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/drawing/CreateTracker.h"
#include "control/base/HitCodes.h"
#include "control/objects/TextBoxObject.h"
#include "platform/Wnd.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

// Fixture over ObjectTest that adds configured text boxes to m_list and types into them; the boxes
// stay owned by the list until DeleteChild or teardown.
class TextBoxTest : public ObjectTest {
protected:
    // A text box of the frame type whose frame box is (0, 0)-(w, h) at the page point, with
    // its text in the test format.
    CTextBoxObject* AddBox(UINT16 type, int w = 1800, int h = 900, int left = 1440, int top = 1440) {
        // The factory makes the element from its kind for m_list. A failed dynamic_cast is only
        // reported by EXPECT_NE, so a wrong kind would crash on the next line rather than stop
        // cleanly.
        CBoardElement* made = CreateBoardElement(kKindTextBox, m_list);
        auto* box = dynamic_cast<CTextBoxObject*>(made);
        EXPECT_NE(box, nullptr);
        box->frameType = type;
        box->SetRect(left, top, left + w, top + h);
        // Points 0 and 1 are the frame box corners in local twips. They exist before FitTextWidth
        // and PlaceText run, so the text width and origin computed below follow this frame box.
        box->points.Add(0, 0);
        box->points.Add(w, h);
        CTextFrame* text = box->EnsureText();
        text->SetCurrentCharFormat(TestFormat());
        // The last element, where Type inserts, carries the test format as well as the current
        // char format.
        text->GetAt(text->GetCount() - 1)->format = TestFormat();
        box->FitTextWidth();
        box->PlaceText();
        m_list->Add(box);
        return box;
    }
    // Appends at the end, puts the caret back at the start and relayouts. PlaceText then refreshes
    // textOrigin from the new textHeight, which the alignment tests depend on.
    static void Type(CTextBoxObject* box, const wchar_t* text) {
        CTextFrame* frame = box->GetText();
        frame->SetCaretPos(frame->GetEndPos());
        frame->InsertText(text, TestFormat(), L"SimSun", kTestLatin);
        frame->SetCaretPos(frame->GetStartPos());
        frame->Relayout(1);
        box->PlaceText();
    }
    // Copies the point list into a vector so a range-for can check each point.
    static std::vector<CPoint> Points(CTextBoxObject* box) {
        std::vector<CPoint> out;
        for (int i = 0; i < box->points.GetCount(); ++i) out.push_back(box->points.GetPoint(i));
        return out;
    }
};

// Stores the whole list in the given mode; the tests use modes 1, 2 and 3, and treat 3 as the
// clipboard mode whose loads make new ids.
Bytes StoreTextBoxList(CBoardElementList& list, int mode) {
    return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
}

}  // namespace

// --- records --------------------------------------------------------------------------------------

TEST_F(TextBoxTest, RecordsLoadThroughTheFactoryAndStoreTheSameBytes) {
    // Frame type 12 after RecalcFrame holds five points, which the loaded copy must keep.
    CTextBoxObject* box = AddBox(12);
    box->RecalcFrame();
    Type(box, L"Hello");
    box->angle = 0.25;
    box->shadowColour = 0x808080;
    box->verticalAlign = kTextBoxAlignBottom;
    box->PlaceText();
    // Each mode makes a full round trip: store, load into a fresh list, check the fields, then
    // store again and compare.
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoreTextBoxList(*m_list, mode);
        CBoardElementList copy(m_doc.doc());
        LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        ASSERT_EQ(copy.GetCount(), 1);
        auto* loaded = dynamic_cast<CTextBoxObject*>(copy.GetElement(0));
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->GetText(), nullptr);
        // The loaded text must point back to its box as parent, and be of the text box paragraph
        // kind.
        EXPECT_EQ(loaded->GetText()->GetParent(), loaded);
        EXPECT_EQ(loaded->GetText()->m_kind, kKindTextBoxParagraph);
        EXPECT_EQ(loaded->frameType, 12);
        EXPECT_EQ(loaded->points.GetCount(), 5);
        EXPECT_EQ(loaded->textOrigin, box->textOrigin);
        EXPECT_EQ(loaded->GetText()->GetText(0, loaded->GetText()->GetCount() - 1), CString(L"Hello"));
        // Storing the copy must give the same bytes. In mode 3 the ids differ, so only the length
        // can match.
        const Bytes second = StoreTextBoxList(copy, mode);
        if (mode == 3)
            EXPECT_EQ(second.size(), first.size()) << "a clipboard load makes new ids";
        else
            EXPECT_EQ(second, first);
        // DeleteAll frees the copy's element before the next mode builds a new list.
        copy.DeleteAll();
    }
}

TEST_F(TextBoxTest, DamagedRecordsAreRefusedOrBroughtIntoRange) {
    CTextBoxObject* box = AddBox(1);
    const Bytes good = StoreTextBoxList(*m_list, 2);
    // The box's own fields start after six leading bytes plus the bytes the CBoardElement part
    // writes in mode 2.
    const size_t base = 6 + StoredBytes([&](CArchive& ar) { box->CBoardElement::Store(ar, 2); }).size();
    // frame type (2), point count (4), two points (16), kinds (2), line style (2), line
    // colour (4), fill style (2), fill colours (8), an empty key (4), mirror flags (8),
    // shadow colour (4), then the shadow offset.
    const size_t points = base + 2;
    // Summing the listed sizes gives 2 + 4 + 16 + 2 + 2 + 4 + 2 + 8 + 4 + 8 + 4 = 56, so the
    // shadow offset starts at base + 56.
    const size_t shadow = base + 2 + 4 + 16 + 2 + 2 + 4 + 2 + 8 + 4 + 8 + 4;
    // The shadow offset is two 32-bit values, so the angle begins 8 bytes after it.
    const size_t angle = shadow + 8;
    // Returns a copy of the good record with n bytes overwritten at the given offset; the good
    // bytes stay intact for the other cases.
    auto with = [&](size_t at, const void* value, size_t n) {
        Bytes b = good;
        memcpy(&b[at], value, n);
        return b;
    };
    const uint32_t one = 1;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Cases the load must refuse: a point count of one, a record cut off where the shadow offset
    // would start, and a record missing its last five bytes.
    const std::vector<Case> refused = {
        {"one point", with(points, &one, 4)},
        {"cut in the style", Bytes(good.begin(), good.begin() + shadow)},
        {"cut in the text", Bytes(good.begin(), good.end() - 5)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ExpectListLoadRefused(c.bytes, 2);
    }
    // Values out of range are brought into range instead of refused. A shadow offset of (5000,
    // -5000) comes back as (300, -300), and a NaN angle comes back as 0.
    const int32_t distant[2] = {5000, -5000};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Bytes odd = with(shadow, distant, 8);
    memcpy(&odd[angle], &nan, 8);
    CBoardElementList copy(m_doc.doc());
    LoadFromBytes(odd, [&](CArchive& ar) { copy.Load(ar, 2); });
    ASSERT_EQ(copy.GetCount(), 1);
    // The count was asserted above, so the single element can be cast without a check.
    auto* loaded = static_cast<CTextBoxObject*>(copy.GetElement(0));
    EXPECT_EQ(loaded->shadowOffset, CPoint(300, -300));
    EXPECT_EQ(loaded->angle, 0.0);
    copy.DeleteAll();
}

// --- frame geometry ---------------------------------------------------------------------------------

TEST_F(TextBoxTest, TextRectanglesOfTheFrameTypes) {
    // Text rectangles for an 1800 x 1800 frame box. Frame type 99 matches no listed type and gets
    // the whole frame box, and only type 9 reports no border.
    struct Case {
        UINT16 type;
        CRect rect;
    };
    const Case cases[] = {
        {1, {80, 160, 1720, 1800}},  {2, {80, 160, 1720, 1800}},  {3, {100, 100, 1700, 1700}},
        {5, {264, 264, 1536, 1536}}, {6, {264, 264, 1536, 1536}}, {7, {450, 450, 1350, 1350}},
        {8, {500, 500, 1300, 1300}}, {9, {40, 0, 1760, 1800}},    {15, {40, 0, 1760, 1800}},
        {99, {0, 0, 1800, 1800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CTextBoxObject* box = AddBox(c.type, 1800, 1800);
        CRect r;
        box->GetTextRect(r);
        EXPECT_EQ(r, c.rect);
        EXPECT_EQ(box->HasBorder(), c.type != 9);
        // FitTextWidth must have set the text's width to the rectangle's width, for example 1640
        // twips for type 1.
        EXPECT_EQ(box->GetText()->width, c.rect.Width()) << "the text takes the rectangle's width";
        m_list->DeleteChild(box);
    }
}

// Each case changes the frame type and recalculates. For example, 1 to 12 gives five points with
// start and end kinds 1, and 12 back to 1 drops to two points with kinds 0.
TEST_F(TextBoxTest, FrameTypeChangesMakeAndDropTailAndLeaderPoints) {
    struct Case {
        UINT16 from, to;
        int points;
        BYTE kinds;
    };
    const Case cases[] = {
        {1, 12, 5, 1}, {12, 1, 2, 0}, {1, 2, 3, 0}, {1, 9, 3, 0}, {1, 14, 4, 1}, {16, 5, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        CTextBoxObject* box = AddBox(c.from);
        box->RecalcFrame();
        box->frameType = c.to;
        box->RecalcFrame();
        EXPECT_EQ(box->points.GetCount(), c.points);
        EXPECT_EQ(box->startKind, c.kinds);
        EXPECT_EQ(box->endKind, c.kinds);
        // The box holds every point with the drawing margin around it.
        for (const CPoint& p : Points(box)) {
            EXPECT_GE(p.x, 105);
            EXPECT_GE(p.y, 105);
            EXPECT_LE(p.x, box->cx - 105);
            EXPECT_LE(p.y, box->cy - 105);
        }
        const CPoint p0 = box->points.GetPoint(0), p1 = box->points.GetPoint(1);
        // Extra tail or leader points must not move points 0 and 1 relative to each other.
        EXPECT_EQ(p1 - p0, CSize(1800, 900)) << "the frame box keeps its size";
        m_list->DeleteChild(box);
    }
    // A tiny box takes the 4 x 4 minimum before the margin is added.
    CTextBoxObject* tiny = AddBox(1, 10, 10);
    *tiny->points.GetPointRef(1) = POINT{0, 0};
    tiny->NormalizeFrame();
    EXPECT_GE(tiny->cx, 4 + 210);
    EXPECT_GE(tiny->cy, 4 + 210);
}

// With a one-pixel pen the bounds are exactly the frame box plus 105 twips on each side. For 1800
// x 900 that is 2010 x 1110, with point 0 shifted to (105, 105).
TEST_F(TextBoxTest, TheBoundsWidenBy105TwipsOnEverySideOfWhatIsDrawn) {
    const struct {
        UINT16 lineStyle;
        bool widerPen;  // a pen wider than a pixel reaches past the frame
    } cases[] = {{1, false}, {10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineStyle);
        CTextBoxObject* box = AddBox(1, 1800, 900);
        box->lineStyle = c.lineStyle;
        box->NormalizeFrame();
        if (c.widerPen) {
            EXPECT_GT(box->cx, 1800 + 210);
        } else {
            EXPECT_EQ(box->cx, 1800 + 210);
            EXPECT_EQ(box->cy, 900 + 210);
            EXPECT_EQ(box->points.GetPoint(0), CPoint(105, 105));
        }
        m_list->DeleteChild(box);
    }
}

TEST_F(TextBoxTest, VerticalAlignmentPlacesTheText) {
    // The long line wraps until the text is taller than its rectangle, so the bottom and centre
    // cases produce origins above the rectangle's top.
    CTextBoxObject* box = AddBox(1, 1800, 900);
    Type(box, L"abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz");
    const int textHeight = box->GetText()->textHeight;
    CRect r;
    box->GetTextRect(r);
    ASSERT_GT(textHeight, r.Height()) << "the text is taller than its rectangle";
    struct Case {
        BYTE align;
        int y;
    };
    // The centre expectation is top + (bottom - textHeight - top) / 2. This is negative once the
    // text is taller than the rectangle, and integer division truncates toward zero.
    const Case cases[] = {
        {kTextBoxAlignTop, (int)r.top},
        {kTextBoxAlignCentre, (int)r.top + ((int)r.bottom - textHeight - (int)r.top) / 2},
        {kTextBoxAlignBottom, (int)r.bottom - textHeight},
    };
    for (const Case& c : cases) {
        box->verticalAlign = c.align;
        box->PlaceText();
        EXPECT_EQ(box->textOrigin, CPoint(r.left, c.y)) << (int)c.align;
    }
    EXPECT_LT(box->textOrigin.y, r.top) << "bottom-aligned tall text starts above the rectangle";
    // Alignment 7 is none of the three, so PlaceText keeps the origin left by the bottom-aligned
    // case before it.
    box->verticalAlign = 7;
    box->PlaceText();
    EXPECT_EQ(box->textOrigin.y, (int)r.bottom - textHeight) << "an unknown alignment leaves the origin";
}

// --- hit test and mouse ---------------------------------------------------------------------------

TEST_F(TextBoxTest, HitCodesAndTheTextRectangle) {
    // A type 5 box whose shadow colour is set, so that a shadow handle can be hit.
    CTextBoxObject* box = AddBox(5, 1800, 1800);
    box->shadowColour = 0x808080;
    struct Case {
        const char* what;
        bool board;
        CPoint local;
        UINT32 code;
    };
    // The points are local twips from the box's x and y. The board flag hides the shadow handle
    // and shows the corner button outside the top-right.
    const Case cases[] = {
        {"inside the inscribed rectangle", false, {900, 900}, hit::kTextBoxText},
        {"inside the ellipse's box, outside the rectangle", false, {200, 1600}, hit::kNone},
        {"point 0", false, {30, 30}, hit::kTextBoxMove},
        {"point 1", false, {1800, 1800}, hit::kTextBoxSecondCorner},
        {"rotation handle", false, {300, 0}, hit::kTextBoxRotate},
        {"shadow handle", false, {80 - 300, 80}, hit::kTextBoxShadow},
        {"no shadow handle in board mode", true, {80 - 300, 80}, hit::kNone},
        {"corner button in board mode", true, {1800 + 100, -100}, hit::kTextBoxCorner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ExpectHit checks the hit code at the page point in the given mode.
        ExpectHit(box, CPoint(box->x + c.local.x, box->y + c.local.y), c.board, c.code);
    }
}

TEST_F(TextBoxTest, HandlesDragWithinTheirLimits) {
    struct Case {
        const char* what;
        UINT32 code;
        bool shift;
        CPoint to;  // local twips
    };
    // The shadow drag must clamp to (300, -300), the same limit a loaded record gets. Dragging the
    // second corner above and left of point 0 leaves a 20 x 20 frame, with or without Shift. A
    // Shift drag to (3000, 1200) gives a 1200 square.
    const Case cases[] = {
        {"shadow far away", hit::kTextBoxShadow, false, {5000, -5000}},
        {"resize above and left", hit::kTextBoxSecondCorner, false, {-500, -800}},
        {"resize square with Shift", hit::kTextBoxSecondCorner, true, {-500, -800}},
        {"resize square from a wide drag", hit::kTextBoxSecondCorner, true, {3000, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextBoxObject* box = AddBox(1);
        {
            // ShiftDown lives only for the inner block, so Shift is held during the move alone;
            // the null pointer leaves Shift up.
            std::unique_ptr<ShiftDown> shift(c.shift ? new ShiftDown : nullptr);
            box->OnMouseMove(box->x + c.to.x, box->y + c.to.y, c.code);
        }
        if (c.code == hit::kTextBoxShadow) {
            EXPECT_EQ(box->shadowOffset, CPoint(300, -300));
        } else {
            const CSize size = box->points.GetPoint(1) - box->points.GetPoint(0);
            if (c.to.x < 0)
                EXPECT_EQ(size, CSize(20, 20));
            else
                EXPECT_EQ(size, CSize(1200, 1200));
        }
        // Deleting the box keeps the next case's hit testing and mouse moves to one element.
        m_list->DeleteChild(box);
    }
}

TEST_F(TextBoxTest, PressInTheTextGivesItTheCaret) {
    CTextBoxObject* box = AddBox(1);
    Type(box, L"abc");
    CRect r;
    box->GetTextRect(r);
    // The point is 5 twips inside the rectangle's left edge and 100 twips below the text origin,
    // within the first line of "abc".
    const CPoint at(box->x + r.left + 5, box->y + box->textOrigin.y + 100);
    UINT32 code = 0;
    // The list's mouse down finds the box, reports the text hit code and makes the text the active
    // object.
    EXPECT_EQ(m_list->OnMouseDown(at.x, at.y, code), box);
    EXPECT_EQ(code, hit::kTextBoxText);
    EXPECT_EQ(State().GetActiveObject(), box->GetText());
    EXPECT_EQ(box->IsEditingText(), 1);
    // With the caret and no selection nothing can be copied. A selection gives 1, and a box
    // without the caret gives 2 for both copy and delete.
    EXPECT_EQ(box->CanCopy(), 0);
    EXPECT_EQ(box->CanDelete(), 1);
    // A drag to the right selects text.
    box->OnMouseMove(at.x + 250, at.y, code);
    box->OnMouseUp(at.x + 250, at.y, code);
    EXPECT_EQ(box->HasTextSelection(), 1);
    EXPECT_EQ(box->CanCopy(), 1);
    // Without the caret the box goes as a whole.
    State().SetActiveObject(nullptr);
    EXPECT_EQ(box->CanCopy(), 2);
    EXPECT_EQ(box->CanDelete(), 2);
    EXPECT_EQ(box->IsEditingText(), 0);
    // The text's page offset follows the box and its text origin.
    EXPECT_EQ(TextOffsetInPage(box->GetText()), CPoint(box->x + box->textOrigin.x, box->y + box->textOrigin.y));
}

TEST_F(TextBoxTest, CreationDragBuildsFrameAndText) {
    // The tracker works in pixels. A drag from (100, 100) to (220, 160) must give a frame box of
    // those pixel distances converted to twips at 96 dpi and scale 1.
    CCreateTracker tracker(m_doc.doc(), CreateBoardElement(kKindTextBox, m_list));
    tracker.Begin(100, 100);
    tracker.Move(220, 160);
    ASSERT_TRUE(tracker.AddPoint(220, 160));
    tracker.Finish();
    // DetachElement hands the element out of the tracker, and the unique_ptr frees it at the end
    // of the test.
    std::unique_ptr<CBoardElement> made(tracker.DetachElement());
    auto* box = dynamic_cast<CTextBoxObject*>(made.get());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetText(), nullptr);
    ASSERT_EQ(box->points.GetCount(), 2);
    const CSize frame = box->points.GetPoint(1) - box->points.GetPoint(0);
    EXPECT_EQ(frame, CSize(PixelsToTwipsAt(96, 1.0, 220) - PixelsToTwipsAt(96, 1.0, 100),
                           PixelsToTwipsAt(96, 1.0, 160) - PixelsToTwipsAt(96, 1.0, 100)));
    CRect r;
    box->GetTextRect(r);
    // Creation also fits the text's width to the text rectangle and leaves point 0 at least 105
    // twips in for the drawing margin.
    EXPECT_EQ(box->GetText()->width, r.Width());
    EXPECT_GE(box->points.GetPoint(0).x, 105);
}

// --- drawing --------------------------------------------------------------------------------------

TEST_F(TextBoxTest, FramesFillsAndShadowsOnAPage) {
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    // Boxes of 1500 x 900 twips (100 x 60 pixels) with the frame box at (0, 0).
    struct Probe {
        int x, y;  // pixels from the frame box's top-left
        COLORREF colour;
        bool equal;
    };
    struct Case {
        const char* what;
        UINT16 type;
        UINT16 fill;
        DWORD shadow;
        std::vector<Probe> probes;
    };
    // Fill 1001 fills with the fill colour and 1000 leaves the inside white, as the probes at (50,
    // 30) show. The grey shadow shows past the right and bottom edges, but only as an outline for
    // the hollow box.
    const std::vector<Case> cases = {
        {"filled rectangle with a solid shadow",
         1,
         1001,
         kGrey,
         {{50, 30, kYellow, true}, {0, 30, kBlack, true}, {102, 40, kGrey, true}, {50, 62, kGrey, true}}},
        {"hollow rectangle's shadow is an outline",
         1,
         1000,
         kGrey,
         {{50, 30, kWhite, true}, {105, 40, kGrey, true}, {60, 40, kGrey, false}}},
        {"ellipse leaves its box's corners",
         5,
         1001,
         0x80000003u,
         {{50, 30, kYellow, true}, {2, 2, kWhite, true}, {97, 57, kWhite, true}}},
        {"gradient clipped to the diamond",
         7,
         1003,
         0x80000003u,
         {{50, 30, kWhite, false}, {3, 3, kWhite, true}, {96, 56, kWhite, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextBoxObject* box = AddBox(c.type, 1500, 900);
        box->fillStyle = c.fill;
        box->fillColour = kYellow;
        box->fillColour2 = RGB(0, 0, 255);
        box->lineColour = kBlack;
        box->shadowColour = c.shadow;
        box->shadowOffset = CPoint(80, 80);
        DrawCanvas canvas(400, 300);
        CTextContext tc(m_doc.doc(), canvas.dc());
        // The box's origin lands at (40, 40) pixels.
        box->Draw(canvas.dc(), 1.0, 40 - TwipsToPixels(canvas.dc(), 1.0, box->x),
                  40 - TwipsToPixels(canvas.dc(), 1.0, box->y), 1, &tc);
        // Restore undoes the text context's changes to the DC before the canvas is read.
        tc.Restore(canvas.dc());
        // Saves the canvas as an image named by type and fill, so a failing case can be looked at.
        SaveForViewing(canvas, 400, 300,
                       (std::string("textbox_") + std::to_string(c.type) + "_" + std::to_string(c.fill)).c_str());
        for (const Probe& p : c.probes) {
            if (p.equal)
                EXPECT_EQ(canvas.Pixel(40 + p.x, 40 + p.y), p.colour) << p.x << "," << p.y;
            else
                EXPECT_NE(canvas.Pixel(40 + p.x, 40 + p.y), p.colour) << p.x << "," << p.y;
        }
        // Drawing must leave the DC in GM_COMPATIBLE mode.
        EXPECT_EQ(GetGraphicsMode(canvas.dc()->GetSafeHdc()), GM_COMPATIBLE);
        m_list->DeleteChild(box);
    }
}

TEST_F(TextBoxTest, LeaderEndsWithItsDecoration) {
    // Frame type 16 after RecalcFrame has a third point, the far end of the leader.
    CTextBoxObject* box = AddBox(16, 1500, 900);
    box->RecalcFrame();
    box->fillStyle = 1000;
    box->lineColour = RGB(0, 0, 0);
    box->endKind = 3;    // a filled circle at the far end
    box->startKind = 5;  // a square is drawn only at the far end
    DrawCanvas canvas(500, 400);
    CTextContext tc(m_doc.doc(), canvas.dc());
    box->Draw(canvas.dc(), 1.0, -TwipsToPixels(canvas.dc(), 1.0, box->x) + 100,
              -TwipsToPixels(canvas.dc(), 1.0, box->y) + 100, 1, &tc);
    tc.Restore(canvas.dc());
    SaveForViewing(canvas, 500, 400, "textbox_leader");
    // The leader's end is point 2, converted to pixels and then offset by the same 100 pixels as
    // the drawing.
    const CPoint end = PointTwipsToPixels(canvas.dc(), 1.0, box->points.GetPoint(2).x, box->points.GetPoint(2).y);
    // The filled circle of radius 2s (s = 2 for a thin line) around the end.
    EXPECT_GE(canvas.Count(RGB(0, 0, 0), 100 + end.x - 3, 100 + end.y - 3, 100 + end.x + 4, 100 + end.y + 4), 20);
}

TEST_F(TextBoxTest, CalloutTailsReachTheirTip) {
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    struct Case {
        UINT16 type;
        bool tipRight;  // straight right of the centre: the oval's arc starts past a full turn
    };
    // Each type starts with a three-point frame whose third point is the tail tip. The right cases
    // move the tip to 600 twips past point 1, just above the middle height, where the tail starts
    // at the oval's angle zero.
    const Case cases[] = {{2, false}, {4, false}, {6, false}, {6, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.tipRight ? " right" : ""));
        CTextBoxObject* box = AddBox(c.type, 1500, 900);
        box->RecalcFrame();
        ASSERT_EQ(box->points.GetCount(), 3);
        const CPoint p0 = box->points.GetPoint(0), p1 = box->points.GetPoint(1);
        if (c.tipRight) *box->points.GetPointRef(2) = POINT{p1.x + 600, (p0.y + p1.y) / 2 - 20};
        box->fillColour = kYellow;
        box->lineColour = RGB(0, 0, 0);
        DrawCanvas canvas(300, 240);
        CTextContext tc(m_doc.doc(), canvas.dc());
        box->Draw(canvas.dc(), 1.0, -TwipsToPixels(canvas.dc(), 1.0, box->x), -TwipsToPixels(canvas.dc(), 1.0, box->y),
                  1, &tc);
        tc.Restore(canvas.dc());
        SaveForViewing(canvas, 300, 240, ("textbox_tail_" + std::to_string(c.type) + (c.tipRight ? "r" : "")).c_str());
        auto px = [&](CPoint twips) { return PointTwipsToPixels(canvas.dc(), 1.0, twips.x, twips.y); };
        const CPoint tip = box->points.GetPoint(2);
        // The tail's fill comes close to its tip, which lies outside the frame box.
        const CPoint t = px(tip);
        // At least 8 yellow pixels in a 25 x 25 window around the tip show the fill reaches it.
        EXPECT_GE(canvas.Count(kYellow, t.x - 12, t.y - 12, t.x + 13, t.y + 13), 8);
        // Away from the tip, across the tail's direction: nothing.
        const CPoint beside = c.tipRight ? px(CPoint(tip.x, tip.y + 300)) : px(CPoint(tip.x + 300, tip.y));
        EXPECT_EQ(canvas.Pixel(beside.x, beside.y), kWhite);
        // The frame itself stays filled at its centre.
        const CPoint centre = px(CPoint((p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + 200));
        EXPECT_EQ(canvas.Pixel(centre.x, centre.y), kYellow);
        m_list->DeleteChild(box);
    }
}

TEST_F(TextBoxTest, PictureFillOfABevelStaysInsideTheBevel) {
    picfiles::Folder folder;
    // The folder holds a 40 x 20 24-bit bitmap, added to the media store to get the fill key.
    const std::wstring path = folder / L"fill.bmp";
    ASSERT_TRUE(picfiles::WriteFile(path, picfiles::Bmp24(40, 20)));
    CTextBoxObject* box = AddBox(kTextBoxBevel, 1500, 900);
    box->RecalcFrame();
    box->fillStyle = 1002;
    box->fillPictureKey = m_media.Add(path.c_str(), true);
    ASSERT_FALSE(box->fillPictureKey.IsEmpty());
    box->lineColour = RGB(0, 128, 0);
    box->shadowColour = 0x80000003u;
    DrawCanvas canvas(300, 240);
    CTextContext tc(m_doc.doc(), canvas.dc());
    box->Draw(canvas.dc(), 1.0, -TwipsToPixels(canvas.dc(), 1.0, box->x), -TwipsToPixels(canvas.dc(), 1.0, box->y), 1,
              &tc);
    tc.Restore(canvas.dc());
    SaveForViewing(canvas, 300, 240, "textbox_bevel_picture");
    auto px = [&](int x, int y) { return PointTwipsToPixels(canvas.dc(), 1.0, x, y); };
    const CPoint p0 = box->points.GetPoint(0), p1 = box->points.GetPoint(1);
    // e is one sixth of the frame box's shorter side. For the 1500 x 900 frame this is 150 twips,
    // so the band probe sits 75 twips in from the left edge, halfway down.
    const int e = std::min(p1.x - p0.x, p1.y - p0.y) / 6;
    // The bevel band: neither white nor a picture colour.
    const CPoint band = px(p0.x + e / 2, (p0.y + p1.y) / 2);
    const COLORREF bandColour = canvas.Pixel(band.x, band.y);
    EXPECT_NE(bandColour, RGB(255, 255, 255));
    // The band pixel must not be the picture's red, so the picture does not bleed into the bevel.
    EXPECT_NE(GetRValue(bandColour) >= 250 && GetGValue(bandColour) < 5, true) << "no picture red in the bevel";
    // Inside the bevel near its top-left corner: the picture's red quadrant.
    const CPoint inner = px(p0.x + e + 60, p0.y + e + 60);
    const COLORREF red = canvas.Pixel(inner.x, inner.y);
    EXPECT_GE(GetRValue(red), 250);
    EXPECT_LE(GetGValue(red), 5);
    // A record for the clipboard names the store's file, and another document embeds it.
    const Bytes clip = StoreTextBoxList(*m_list, 3);
    CBoardElementList other(m_doc2.doc());
    LoadFromBytes(clip, [&](CArchive& ar) { other.Load(ar, 3); });
    ASSERT_EQ(other.GetCount(), 1);
    auto* pasted = static_cast<CTextBoxObject*>(other.GetElement(0));
    EXPECT_NE(m_media2.Find(pasted->fillPictureKey), nullptr);
    other.DeleteAll();
}

TEST_F(TextBoxTest, PageHooksReachTheBoxOfAText) {
    CTextBoxObject* box = AddBox(1);
    box->verticalAlign = kTextBoxAlignBottom;
    // TextBoxOfText maps a text back to its box and gives null for anything else, including the
    // box itself.
    EXPECT_EQ(TextBoxOfText(box->GetText()), box);
    EXPECT_EQ(TextBoxOfText(box), nullptr);
    EXPECT_EQ(TextBoxVerticalAlign(box), kTextBoxAlignBottom);
    Type(box, L"abc");
    // The origin is zeroed, so the test can only pass if PlaceTextBoxTextOf really recomputed it
    // with bottom alignment.
    box->textOrigin = CPoint(0, 0);
    PlaceTextBoxTextOf(box->GetText());
    CRect r;
    box->GetTextRect(r);
    EXPECT_EQ(box->textOrigin, CPoint(r.left, r.bottom - box->GetText()->textHeight));
}

TEST_F(TextBoxTest, SelectionShowsHandlesAndACaretBoxForTheActiveText) {
    // A quarter turn in radians.
    constexpr double kQuarter = 1.5707963267948966;
    CanvasWindow window;
    // The canvas window gives the caret calls an HWND.
    m_doc.frame.canvas = window.wnd();
    GetToolState().EnableCaret();
    struct Case {
        const char* what;
        double angle;
        bool active;
    };
    const Case cases[] = {
        {"upright", 0.0, true},
        {"a quarter turn", kQuarter, true},
        {"selected but not editing", 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextBoxObject* box = AddBox(1);
        Type(box, L"abc");
        box->angle = c.angle;
        CTextFrame* text = box->GetText();
        // The caret goes to position 2 of the text, so GetCaretInfo later reports a spot inside
        // "abc".
        text->SetCaretPos(CTextPos(2, text->GetPath()));
        m_list->ClearSelection();
        box->selected = 1;
        State().SetActiveObject(c.active ? text : nullptr);
        // A caret somewhere else first.
        ::CreateCaret(window.hwnd(), nullptr, 1, 1);
        ::SetCaretPos(3, 4);
        DrawCanvas target(400, 300);
        box->DrawSelection(target.dc(), 1.0, 0, 0);
        // The counts of the handle colours show that the rotation and move handles were drawn.
        EXPECT_GT(target.Count(RGB(0x0F, 0xCF, 0xFF)), 10) << "the rotation handle";
        EXPECT_GT(target.Count(RGB(255, 0, 0)), 10) << "the move handle";
        EXPECT_EQ(GetGraphicsMode(target.dc()->GetSafeHdc()), GM_COMPATIBLE);
        POINT caret{};
        ASSERT_TRUE(::GetCaretPos(&caret));
        if (!c.active) {
            EXPECT_EQ(caret.x, 3);
            EXPECT_EQ(caret.y, 4);
        } else {
            int height = 0;
            CPoint at;
            ASSERT_TRUE(text->GetCaretInfo(height, at));
            CDC* dc = target.dc();
            const int X = TwipsToPixels(dc, 1.0, box->textOrigin.x + at.x);
            const int Y = TwipsToPixels(dc, 1.0, box->textOrigin.y + at.y);
            // The box sits at page point 1440, which at scale 1 on a 96 dpi DC is 96 pixels from
            // the origin.
            const int origin = TwipsToPixels(dc, 1.0, 1440);
            if (c.angle == 0.0) {
                EXPECT_EQ(caret.x, origin + X);
                EXPECT_EQ(caret.y, origin + Y);
            } else {
                // Local (x, y) turned a quarter counter-clockwise lies at (y, -x).
                EXPECT_EQ(caret.x, origin + Y);
                EXPECT_EQ(caret.y, origin - (X + 2));
            }
        }
        // Clearing the active object before deleting the box keeps the tool state from holding a
        // deleted text.
        State().SetActiveObject(nullptr);
        m_list->DeleteChild(box);
    }
    // The frame stops referring to the window before it is destroyed at the end of the test.
    m_doc.frame.canvas = nullptr;
}
