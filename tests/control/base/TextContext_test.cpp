/*
 * Tests CTextContext, which draws characters, underlines and arrow heads on a device context,
 * caches the selected font and text colour, and gives back the context's earlier state on Restore.
 * Each test draws on an offscreen DrawCanvas and checks either GDI state (current font object,
 * LOGFONT, colour, alignment, background mode) or pixel counts. Every context is restored before
 * its canvas goes away.
 */
#include <gtest/gtest.h>

#include "DrawCanvas.h"
#include "tests/support/TestDocument.h"
#include "control/base/DocColor.h"
#include "control/base/TextContext.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(10, 20, 30);

HGDIOBJ CurrentFont(CDC* dc) {
    // Comparing the returned handles shows whether the context created and selected a new font.
    return ::GetCurrentObject(dc->GetSafeHdc(), OBJ_FONT);
}

LOGFONTW CurrentLogFont(CDC* dc) {
    LOGFONTW lf{};
    ::GetObjectW(CurrentFont(dc), sizeof(lf), &lf);
    return lf;
}

// A format with just the colour and bold set.
CCharFormat Format(DWORD colour, int bold = 0) {
    CCharFormat format;
    format.colour = colour;
    format.bold = static_cast<uint8_t>(bold);
    return format;
}

TEST(TextContext, OneFormatMakesOneFontAndSetsTheColourOnce) {
    DrawCanvas canvas(400, 40);
    CTextContext context(nullptr, canvas.dc());
    const CString face(L"Tahoma");
    // The first draw creates the font and sets the colour.
    context.DrawChar(canvas.dc(), 1.0, 0, 30, L'a', 240, face, 0, 0, Format(kInk));
    HGDIOBJ font = CurrentFont(canvas.dc());
    EXPECT_EQ(canvas.dc()->GetTextColor(), kInk);
    // Changed behind the context's back: a context that set the colour again would undo it.
    canvas.dc()->SetTextColor(RGB(1, 1, 1));
    for (int i = 1; i < 100; ++i)
        context.DrawChar(canvas.dc(), 1.0, i * 3, 30, static_cast<wchar_t>(L'a' + i % 26), 240, face, 0, 0,
                         Format(kInk));
    // With the same format, 99 more draws keep the same font object and leave the changed colour
    // alone, so the context compares against its cached values rather than asking the device.
    EXPECT_EQ(CurrentFont(canvas.dc()), font);
    EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(1, 1, 1));
    context.Restore(canvas.dc());
}

TEST(TextContext, AFontChangesOnlyWithSizeTimesZoomFaceOrStyle) {
    DrawCanvas canvas(10, 10);
    CTextContext context(nullptr, canvas.dc());
    // The height is size times zoom in twips, scaled to pixels: 210 x 2 = 420 twips, and 420 /
    // 1440 inch at 96 dpi is 28 pixels, negative to request character height.
    context.SelectFont(canvas.dc(), 2.0, L"Tahoma", 210, 0, 0, 0);
    HGDIOBJ font = CurrentFont(canvas.dc());
    LOGFONTW lf = CurrentLogFont(canvas.dc());
    EXPECT_EQ(lf.lfHeight, -28);  // 210 twips at 96 dpi and zoom 2
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    context.SelectFont(canvas.dc(), 1.0, L"Tahoma", 420, 0, 0, 0);  // same product
    EXPECT_EQ(CurrentFont(canvas.dc()), font);

    struct Change {
        double zoom;
        const wchar_t* face;
        int size, bold, italic, underline;
    } const changes[] = {
        {1.0, L"Tahoma", 421, 0, 0, 0}, {1.0, L"tahoma", 421, 0, 0, 0},  // faces compare case-sensitively
        {1.0, L"tahoma", 421, 1, 0, 0}, {1.0, L"tahoma", 421, 1, 1, 0}, {1.0, L"tahoma", 421, 1, 1, 1},
    };
    // Each step differs from the one before in one thing: size 420 to 421, the case of the face,
    // then bold, italic and underline turned on in turn.
    for (const auto& c : changes) {
        HGDIOBJ before = CurrentFont(canvas.dc());
        context.SelectFont(canvas.dc(), c.zoom, c.face, c.size, c.bold, c.italic, c.underline);
        EXPECT_NE(CurrentFont(canvas.dc()), before) << c.size << " " << c.bold << c.italic << c.underline;
    }
    lf = CurrentLogFont(canvas.dc());
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_STREQ(lf.lfFaceName, L"tahoma");

    context.SelectFont(canvas.dc(), 1.0, L"Tahoma", 10, 0, 0, 0);  // 0.67 pixels
    // A height under one pixel becomes 1 rather than 0.
    EXPECT_EQ(CurrentLogFont(canvas.dc()).lfHeight, -1);
    context.Restore(canvas.dc());
}

TEST(TextContext, RestoreGivesTheDeviceContextItsStateBack) {
    // Alignment and background mode set before the context is made; the constructor switches to
    // baseline alignment and a transparent background.
    struct Before {
        UINT align;
        int bkMode;
    } const cases[] = {
        {TA_TOP | TA_LEFT, OPAQUE},  // an alignment of 0 is put back too
        {TA_CENTER | TA_BOTTOM, TRANSPARENT},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(100, 40);
        HFONT original = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        HGDIOBJ stock = ::SelectObject(canvas.dc()->GetSafeHdc(), original);
        canvas.dc()->SetTextColor(RGB(7, 8, 9));
        canvas.dc()->SetTextAlign(c.align);
        canvas.dc()->SetBkMode(c.bkMode);
        {
            CTextContext context(nullptr, canvas.dc());
            EXPECT_EQ(canvas.dc()->GetTextAlign(), static_cast<UINT>(TA_BASELINE));
            EXPECT_EQ(canvas.dc()->GetBkMode(), TRANSPARENT);
            context.DrawChar(canvas.dc(), 1.0, 5, 30, L'x', 300, L"Tahoma", 1, 0, Format(kInk, 1));
            EXPECT_NE(CurrentFont(canvas.dc()), original);
            context.Restore(canvas.dc());
        }
        // After Restore the original font, colour, alignment and mode are all back.
        EXPECT_EQ(CurrentFont(canvas.dc()), original);
        EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(7, 8, 9));
        EXPECT_EQ(canvas.dc()->GetTextAlign(), c.align);
        EXPECT_EQ(canvas.dc()->GetBkMode(), c.bkMode);
        ::SelectObject(canvas.dc()->GetSafeHdc(), stock);
        ::DeleteObject(original);
    }
}

TEST(TextContext, DocumentColourCodesAreResolved) {
    DrawCanvas canvas(10, 10);
    {
        CTextContext context(nullptr, canvas.dc());
        // Without a document, the automatic codes resolve to black text and a white background.
        context.SetTextColor(canvas.dc(), kColourAutoForeground);
        EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(0, 0, 0));
        context.SetTextColor(canvas.dc(), kColourAutoBackground);
        EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(255, 255, 255));
        context.Restore(canvas.dc());
    }
    // A document with red automatic text resolves the code with its own colour.
    CTestDocument red;
    red.SetAutoColours(RGB(255, 0, 0), RGB(255, 255, 255));
    {
        CTextContext context(&red, canvas.dc());
        context.SetTextColor(canvas.dc(), kColourAutoForeground);
        EXPECT_EQ(canvas.dc()->GetTextColor(), RGB(255, 0, 0));
        context.Restore(canvas.dc());
    }
    CTestDocument plain;
    CQivDoc* document = &plain;
    EXPECT_EQ(ResolveDocColor(document, kColourAutoForeground), RGB(0, 0, 0));
    // A code that is not automatic keeps its low three bytes and loses the top byte.
    EXPECT_EQ(ResolveDocColor(document, 0x12345678), 0x00345678u);
}

// A glyph of several characters is written side by side, each in its own italic state,
// exactly as the characters written one after the other.
TEST(TextContext, DrawCharsWritesTheGlyphSideBySide) {
    // Three characters, the middle one italic, drawn as one sequence.
    SymbolGlyph glyph;
    glyph.chars[0] = L'W';
    glyph.chars[1] = L'i';
    glyph.chars[2] = L'W';
    glyph.italic[1] = 1;
    lstrcpyW(glyph.face, L"Tahoma");
    glyph.isSequence = 1;

    DrawCanvas together(200, 50), apart(200, 50);
    CTextContext a(nullptr, together.dc());
    a.DrawChars(together.dc(), 1.0, 10, 40, glyph, 480, 0, Format(kInk));
    // After the sequence the context's italic state is back to 0.
    EXPECT_EQ(a.GetLogFont().lfItalic, 0);

    CTextContext b(nullptr, apart.dc());
    int x = 10;
    // Draws the same characters one at a time, advancing x by each character's measured width.
    for (int i = 0; i < 3; ++i) {
        b.DrawChar(apart.dc(), 1.0, x, 40, glyph.chars[i], 480, L"Tahoma", glyph.italic[i], 0, Format(kInk));
        SIZE extent{};
        ::GetTextExtentPoint32W(apart.dc()->GetSafeHdc(), &glyph.chars[i], 1, &extent);
        x += extent.cx;
    }
    int differing = 0;
    for (int yy = 0; yy < 50; ++yy)
        for (int xx = 0; xx < 200; ++xx) differing += together.Pixel(xx, yy) != apart.Pixel(xx, yy) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // The picture is not all white, so the equal pixels show that something was drawn.
    EXPECT_LT(together.Count(kWhite), 200 * 50);

    // A single character is written once, where it stands.
    SymbolGlyph single = glyph;
    // Zeroed characters end the glyph, so CharCount is 1.
    single.chars[1] = single.chars[2] = 0;
    DrawCanvas one(200, 50);
    CTextContext c(nullptr, one.dc());
    c.DrawChars(one.dc(), 1.0, 10, 40, single, 480, 0, Format(kInk));
    // Every pixel from x 60 to the right edge stays white.
    EXPECT_EQ(one.Count(kWhite, 60, 0, 200, 50), 140 * 50);
    a.Restore(together.dc());
    b.Restore(apart.dc());
    c.Restore(one.dc());
}

TEST(TextContext, UnderlineKinds) {
    const int x = 20, y = 10, charWidth = 10, runWidth = 30;
    // Kinds 1 and 2 draw one and two lines, kind 3 a dot, and kinds 0 and 4 nothing.
    for (int kind = 0; kind <= 4; ++kind) {
        DrawCanvas canvas(80, 30);
        CTextContext context(nullptr, canvas.dc());
        context.DrawUnderline(canvas.dc(), 1.0, kind, x, y, charWidth, runWidth, kInk);
        switch (kind) {
        case 1:
        case 2:
            // From x - t to x + run + t with t = 1 pixel at zoom 1 (the end point is not drawn).
            EXPECT_EQ(canvas.Count(kInk, 0, y, 80, y + 1), runWidth + 2) << kind;
            EXPECT_EQ(canvas.Pixel(x - 1, y), kInk);
            EXPECT_EQ(canvas.Pixel(x + runWidth, y), kInk);
            EXPECT_EQ(canvas.Count(kInk, 0, y + 3, 80, y + 4), kind == 2 ? runWidth + 2 : 0) << kind;
            // The total ink is kind times 32 pixels, so nothing is drawn outside the lines.
            EXPECT_EQ(canvas.Count(kInk), kind * (runWidth + 2)) << kind;
            break;
        case 3:
            // A 3-pixel dot in the box (x + 3, y) - (x + 6, y + 3).
            EXPECT_GT(canvas.Count(kInk, x + 3, y, x + 6, y + 3), 0);
            EXPECT_EQ(canvas.Count(kInk), canvas.Count(kInk, x + 3, y, x + 6, y + 3));
            break;
        default: EXPECT_EQ(canvas.Count(kInk), 0) << kind;
        }
        context.Restore(canvas.dc());
    }
}

TEST(TextContext, ArrowHeadsPointAlongTheLine) {
    DrawCanvas canvas(60, 60);
    CTextContext context(nullptr, canvas.dc());
    // The head ends near x 30 and runs 4 pixels back: x 28 is inked, x 24 and 32 are not, and
    // nothing lies left of x 25.
    context.DrawArrowHead(canvas.dc(), 1.0, 0, 20, 30, 20, kInk);  // pointing right, 4 long
    EXPECT_EQ(canvas.Pixel(28, 20), kInk);
    EXPECT_EQ(canvas.Pixel(32, 20), kWhite);
    EXPECT_EQ(canvas.Pixel(24, 20), kWhite);
    EXPECT_EQ(canvas.Count(kInk, 0, 0, 25, 60), 0);

    canvas.Fill(kWhite);
    context.DrawVArrowHead(canvas.dc(), 1.0, 99, 0, 20, 40, kInk);  // from above: points down
    EXPECT_EQ(canvas.Pixel(20, 38), kInk);
    EXPECT_EQ(canvas.Count(kInk, 0, 41, 60, 60), 0);
    EXPECT_EQ(canvas.Count(kInk, 0, 0, 60, 36), 0);

    canvas.Fill(kWhite);
    context.DrawVArrowHead(canvas.dc(), 1.0, 99, 50, 20, 40, kInk);  // from below: points up
    EXPECT_EQ(canvas.Pixel(20, 42), kInk);
    EXPECT_EQ(canvas.Count(kInk, 0, 0, 60, 40), 0);
    context.Restore(canvas.dc());
}

}  // namespace
