/*
 * Draws text elements on DrawCanvas bitmaps and checks their pixels: whole rows through the
 * fixture's Draw, single characters through DrawOne, and formula slots, boxes and framed boxes
 * directly. Each draw runs inside a CTextContext on which Restore is called before the canvas is
 * read. Expectations are either pixel-for-pixel matches against a reference drawn another way, or
 * counts of one colour inside a rectangle computed from element positions in twips and converted
 * with TwipsToPixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/EqPlaceholder.h"
#include "control/text/FormulaSlot.h"
#include "control/text/FramedBox.h"
#include "control/text/ParaMark.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/text/TextFixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class DrawingTest : public TextTest {
protected:
    // Draws the row at the canvas origin with a fresh text context, and calls Restore on the same
    // DC before the canvas is read.
    void Draw(CElementRow& row, DrawCanvas& canvas, int mode, double zoom = 1.0) {
        CTextContext tc(m_doc.doc(), canvas.dc());
        row.Draw(canvas.dc(), zoom, 0, 0, mode, &tc);
        tc.Restore(canvas.dc());
    }
    // Ink is any non-white pixel in the w by h rectangle at the origin.
    static int NonWhite(DrawCanvas& canvas, int w, int h) { return w * h - canvas.Count(kWhite, 0, 0, w, h); }
};

TEST_F(DrawingTest, ExportModeDrawsAWordAsOneCentredString) {
    auto text = Frame(L"word");
    const double zoom = 3.0;
    DrawCanvas drawn(200, 60);
    Draw(*text, drawn, kDrawExport, zoom);

    DrawCanvas expected(200, 60);
    CDC* dc = expected.dc();
    CTextContext tc(m_doc.doc(), dc);
    tc.SelectFont(dc, zoom, kTestLatin, kTestSize, 0, 0, 0);
    tc.SetTextColor(dc, kAutoColour);
    // Reference: one TextOut of the whole word in the row's font, centred in the four letter
    // widths it occupies; w 40 and cx 33, for example, give an offset of (40 - 33 + 1) / 2 = 4
    // pixels.
    const int cx = dc->GetTextExtent(L"word", 4).cx;
    const int w = TwipsToPixels(dc, zoom, 4 * kLetterWidth);
    CInlineElement* first = text->GetAt(0);
    dc->TextOut(TwipsToPixels(dc, zoom, first->x) + (w - cx + 1) / 2, TwipsToPixels(dc, zoom, first->y + first->ascent),
                L"word", 4);
    tc.Restore(dc);
    // Keeps the comparison from passing on two blank canvases.
    ASSERT_GT(NonWhite(expected, 200, 60), 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;

    // A change of format splits the run: both colours appear.
    for (int i = 2; i < 4; ++i) text->GetAt(i)->format.colour = kRed;
    DrawCanvas split(200, 60);
    Draw(*text, split, kDrawExport, zoom);
    EXPECT_GT(split.Count(kRed), 0);
    EXPECT_GT(split.Count(RGB(0, 0, 0)), 0);
}

// Pixels of one character element drawn by itself at 1:1.
struct DrawnChar {
    WORD code;
    wchar_t ch;
    // x and width in twips; y, height and ascent are fixed in DrawOne.
    int x = 150;
    int width = 100;
    CCharFormat format = TestFormat();
};

// The element sits in an empty row and is drawn by itself in screen mode at 1:1 on an 80 by 60
// canvas; the pixels come back row by row, so two results compare with ==.
std::vector<COLORREF> DrawOne(CQivDoc* doc, const DrawnChar& c) {
    CElementRow row(doc, nullptr, 0);
    CCharElement e(doc, &row);
    e.m_kind = c.code;
    e.ch = c.ch;
    e.format = c.format;
    e.x = c.x;
    e.y = 150;
    e.width = c.width;
    e.height = kLineHeight;
    e.ascent = kLineAscent;
    e.advance = (uint16_t)c.width;
    DrawCanvas canvas(80, 60);
    CTextContext tc(doc, canvas.dc());
    e.Draw(canvas.dc(), 1.0, 0, 0, kDrawScreen, &tc);
    tc.Restore(canvas.dc());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

bool AnyInk(const std::vector<COLORREF>& pixels) {
    for (COLORREF p : pixels)
        if (p != kWhite) return true;
    return false;
}

TEST_F(DrawingTest, CharactersDrawOnlyTheirGlyph) {
    struct Case {
        WORD code;
        wchar_t ch;
        bool drawn;
    } cases[] = {
        {kRoleLatin, L'W', true},      {kRoleDigit, L'8', true},
        {kRoleCjk, L'M', true},        {kRolePinyin, L'M', true},
        {kRoleUnicode, L'M', true},    {kCalcItemFirst + 1, L'8', true},  // a calculator digit
        {kRoleSpace, L'W', false},     {kRoleLegacyCode, L'W', false},
        {kCalcItemPower, L'W', false}, {0xFF1F, L'W', false},
    };
    // The same character is used with drawing and non-drawing roles, so the role alone decides
    // whether any ink appears.
    for (const Case& c : cases) EXPECT_EQ(AnyInk(DrawOne(m_doc.doc(), {c.code, c.ch})), c.drawn) << std::hex << c.code;

    // The row draws underlines: an underlined character draws the same glyph alone.
    DrawnChar plain{kRoleLatin, L'W'};
    DrawnChar underlined = plain;
    underlined.format.underline = kUnderlineSingle;
    EXPECT_EQ(DrawOne(m_doc.doc(), underlined), DrawOne(m_doc.doc(), plain));

    // Letter italic slants ASCII letters only; italic slants every Latin character.
    DrawnChar letterItalic = plain;
    letterItalic.format.letterItalic = 1;
    DrawnChar italic = plain;
    italic.format.italic = 1;
    // For plain W both slant settings give the same pixels, and both differ from upright.
    EXPECT_EQ(DrawOne(m_doc.doc(), letterItalic), DrawOne(m_doc.doc(), italic));
    EXPECT_NE(DrawOne(m_doc.doc(), letterItalic), DrawOne(m_doc.doc(), plain));
    DrawnChar accented{kRoleLatin, 0xC9};
    DrawnChar accentedLetterItalic = accented;
    accentedLetterItalic.format.letterItalic = 1;
    // The accented character is outside ASCII, so letter italic leaves its pixels unchanged.
    EXPECT_EQ(DrawOne(m_doc.doc(), accentedLetterItalic), DrawOne(m_doc.doc(), accented));

    // A compressed opening bracket (half as wide as high) shows its right half: the glyph
    // stands one width further left.
    DrawnChar compressed{kRoleCjkOpening, L'[', 300, kLineHeight / 2};
    // Width kLineHeight / 2 counts as compressed and one twip more does not: the compressed
    // bracket matches the uncompressed one drawn kLineHeight / 2 twips further left and differs
    // from it unmoved.
    DrawnChar shifted{kRoleCjkOpening, L'[', 300 - kLineHeight / 2, kLineHeight / 2 + 1};
    DrawnChar unshifted{kRoleCjkOpening, L'[', 300, kLineHeight / 2 + 1};
    EXPECT_EQ(DrawOne(m_doc.doc(), compressed), DrawOne(m_doc.doc(), shifted));
    EXPECT_NE(DrawOne(m_doc.doc(), compressed), DrawOne(m_doc.doc(), unshifted));
}

TEST_F(DrawingTest, ParagraphMarksShowOnlyOnScreenInBodyText) {
    struct Case {
        const char* what;
        int mode;
        bool calc;
        int level;
        bool shown;
        bool show = false;  // a presentation or the whiteboard
        bool word = false;
    } cases[] = {
        {"screen", kDrawScreen, false, 0, true},       {"word document", kDrawScreen, false, 0, true, false, true},
        {"thumbnail", kDrawExport, false, 0, false},   {"calculator", kDrawScreen, true, 0, false},
        {"formula box", kDrawScreen, false, 1, false}, {"slide or board page", kDrawScreen, false, 0, false, true},
    };
    for (const Case& c : cases) {
        // The doc flags give calculator, presentation or word-document context for this case; a
        // row level of 1 stands for the inside of a formula box.
        m_doc.calc = c.calc;
        m_doc.show = c.show;
        m_doc.word = c.word;
        CElementRow row(m_doc.doc(), nullptr, (uint8_t)c.level);
        auto mark = new CParaMark(m_doc.doc(), &row, kCodeParaBreak);
        mark->format = TestFormat();
        // Measure, then Place puts the mark's top-left at 300 twips before the row draws it.
        mark->Measure();
        mark->Place(300, 300);
        row.Add(mark);
        DrawCanvas canvas(60, 60);
        Draw(row, canvas, c.mode);
        EXPECT_EQ(NonWhite(canvas, 60, 60) > 0, c.shown) << c.what;
        if (c.shown) {
            // the bitmap stands on the baseline from the mark's x on
            const int left = TwipsToPixels(canvas.dc(), 1.0, 300);
            // Baseline pixel: the mark's top plus its ascent.
            const int bottom = TwipsToPixels(canvas.dc(), 1.0, 300 + mark->ascent);
            EXPECT_EQ(NonWhite(canvas, left, 60), 0);
            EXPECT_EQ(canvas.Count(kWhite, 0, bottom, 60, 60), 60 * (60 - bottom));
        }
    }
    // Clears the flags set by the last case.
    m_doc.calc = m_doc.show = m_doc.word = false;
}

TEST_F(DrawingTest, UnderlinesFollowTheElementsAdvance) {
    auto text = Frame(L"ab");
    for (int i = 0; i < 2; ++i) {
        text->GetAt(i)->format.colour = kRed;
        text->GetAt(i)->format.underline = i == 0 ? kUnderlineSingle : kUnderlineNone;
    }
    text->Relayout(1);
    DrawCanvas canvas(60, 40);
    Draw(*text, canvas, kDrawScreen);
    CDC* dc = canvas.dc();
    CInlineElement* a = text->GetAt(0);
    // The underline is looked for in a three-pixel band around four scaled line widths below the
    // baseline; more than half of a's advance must be red there.
    const int below = TwipsToPixels(dc, 1.0, a->y + a->ascent) + ScaleLineWidth(dc, 1.0, 4);
    const int aLeft = TwipsToPixels(dc, 1.0, a->x), aRight = TwipsToPixels(dc, 1.0, a->x + a->advance);
    EXPECT_GT(canvas.Count(kRed, aLeft, below - 1, aRight, below + 2), (aRight - aLeft) / 2);
    // b is not underlined: no red line under it
    const int bLeft = aRight + 2, bRight = TwipsToPixels(dc, 1.0, 200);
    EXPECT_EQ(canvas.Count(kRed, bLeft, below - 1, bRight, below + 2), 0);
}

TEST_F(DrawingTest, EmptySlotsShowAGrayFrameOnScreen) {
    for (int mode : {kDrawScreen, kDrawExport}) {
        CFormulaSlot slot(m_doc.doc(), nullptr, 1);
        slot.InitEmpty(TestFormat());
        slot.MeasureDigits(300);
        slot.PlaceDigits(150, 150, 300);
        DrawCanvas canvas(80, 80);
        {
            CTextContext tc(m_doc.doc(), canvas.dc());
            // DrawCells is called directly, without a row, in its own scope so Restore runs before
            // the pixels are counted.
            slot.DrawCells(canvas.dc(), 1.0, 0, 0, mode, &tc);
            tc.Restore(canvas.dc());
        }
        EXPECT_EQ(canvas.Count(kEmptySlotGray) > 0, mode == kDrawScreen) << mode;

        // The placeholder of an empty box draws the same gray while the box is empty.
        CFormulaBox box(m_doc.doc(), nullptr, 1);
        box.InitEmpty(TestFormat());
        box.Measure();
        box.Place(150, 150);
        DrawCanvas boxCanvas(80, 80);
        Draw(box, boxCanvas, mode);
        EXPECT_EQ(boxCanvas.Count(kEmptySlotGray) > 0, mode == kDrawScreen) << mode;
        // Index 1 is just past the placeholder, the empty box's only element; once text is in, no
        // gray is drawn.
        int i = 1;
        box.InsertText(i, L"x", TestFormat(), L"SimSun", kTestLatin);
        box.Measure();
        box.Place(150, 150);
        DrawCanvas filled(80, 80);
        Draw(box, filled, mode);
        EXPECT_EQ(filled.Count(kEmptySlotGray), 0) << mode;
    }
}

// The marker outlines the empty box's cell, half its height wide and as high as it, the
// top two pixels lower; a marker whose half height is 0 draws nothing.
TEST_F(DrawingTest, TheEmptyBoxMarkerOutlinesItsCellTwoPixelsLowerAtTheTop) {
    CFormulaBox box(m_doc.doc(), nullptr, 1);
    box.InitEmpty(TestFormat());
    box.Measure();
    box.Place(150, 150);
    CInlineElement* marker = box.GetAt(0);
    DrawCanvas canvas(80, 80);
    Draw(box, canvas, kDrawScreen);
    // Starts inverted so the first gray pixel sets every side; the bounding box of all gray pixels
    // is then compared with the cell.
    CRect found(80, 80, 0, 0);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (canvas.Pixel(x, y) == kEmptySlotGray)
                found = CRect(std::min<int>(found.left, x), std::min<int>(found.top, y),
                              std::max<int>(found.right, x + 1), std::max<int>(found.bottom, y + 1));
    CDC* dc = canvas.dc();
    // Expected cell: x to x + height / 2 across and y + 2 pixels to y + height down, so a 300-twip
    // marker spans 150 twips of width.
    const CRect cell(TwipsToPixels(dc, 1.0, marker->x), TwipsToPixels(dc, 1.0, marker->y) + 2,
                     TwipsToPixels(dc, 1.0, marker->x + marker->height / 2),
                     TwipsToPixels(dc, 1.0, marker->y + marker->height));
    EXPECT_EQ(found, cell);

    // Height 1 halves to 0 in integer division, so no cell is drawn.
    marker->height = 1;
    DrawCanvas none(80, 80);
    Draw(box, none, kDrawScreen);
    EXPECT_EQ(none.Count(kEmptySlotGray), 0);
}

TEST_F(DrawingTest, FramedBoxesDrawTheirRectangleInTheHoldersColour) {
    CInlineElement holder(m_doc.doc(), nullptr);
    holder.format.colour = kRed;
    CFramedBox box(m_doc.doc(), &holder, 1, 1);
    box.InitEmpty(TestFormat());
    int i = 1;
    box.InsertText(i, L"ab", TestFormat(), L"SimSun", kTestLatin);
    box.Measure();
    box.Place(150, 150);
    DrawCanvas canvas(80, 80);
    Draw(box, canvas, kDrawScreen);
    CDC* dc = canvas.dc();
    // The frame's left edge is expected one scaled line width (of 2) inside the box's x.
    const int s = ScaleLineWidth(dc, 1.0, 2);
    const int left = TwipsToPixels(dc, 1.0, 150) + s;
    const int top = TwipsToPixels(dc, 1.0, 150);
    EXPECT_EQ(canvas.Pixel(left, top + 5), kRed);
    EXPECT_EQ(canvas.Pixel(left + 5, top), kRed);
    // The pixel just left of that edge must not be red.
    EXPECT_NE(canvas.Pixel(left - 1, top + 5), kRed);
    box.frameFlag = 0;
    DrawCanvas plain(80, 80);
    Draw(box, plain, kDrawScreen);
    // With frameFlag 0 no frame is drawn, and the text in TestFormat adds no red, so the canvas
    // holds none.
    EXPECT_EQ(plain.Count(kRed), 0);
}

}  // namespace
