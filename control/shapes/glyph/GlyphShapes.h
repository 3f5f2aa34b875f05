// The glyph and text-outline shapes: the symbol glyph of the action buttons (0x1702), the
// text glyph (0x1701), the glyph line (0x1703) and glyph frame (0x1704) that repeat one
// character, the text path (0x1705) and the spaced text path (0x1706). The glyph and text
// classes capture an outline once, when they are made with a font, and from then on draw
// only the stored outline, so a loaded shape needs no font. Their own records are those
// of GlyphRecords.h.
#pragma once
#include "control/shapes/ShapeBoxes.h"
#include "control/shapes/ShapeKit.h"
#include "control/shapes/glyph/GlyphRecords.h"

// Captures the outline of the text written at (0, 0) in the font (cell height in logical
// units of the screen context), with a transparent background, so that the outline holds
// the glyphs' contours alone. False when the path is empty (no font, no such character).
bool CaptureTextOutline(GlyphOutline& out, const wchar_t* face, const wchar_t* text, int count, int height, int weight,
                        bool italic);

// A new glyph or text shape of the id with an empty font and text (for the load factory),
// or null for other ids.
CShapeElement* CreateGlyphShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The action-button font and character code of a command 50161-50184 (an empty face for
// the bare button); false for other commands.
bool ActionButtonGlyph(UINT command, const wchar_t*& face, UINT& code);

class CGlyphShape : public CLibraryShape {
public:
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void AspectRef(CSize& size) override;

    GlyphRecord own;

protected:
    CGlyphShape(CDocContext* d, CDocElement* p, UINT16 id, unsigned caps) : CLibraryShape(d, p, id, caps) {}
    // The outline stretched from point 0 to point 1 (mirrored when point 1 lies left of or
    // above point 0), stroked and filled, and the size marks.
    void DrawStretched(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                       COLORREF fillColour);
    void AddStretchedOutline(CDC* pDC, CPointList* pts);
};

class CShapeSymbolGlyph : public CGlyphShape {
public:
    CShapeSymbolGlyph(CDocContext* d, CDocElement* p, const wchar_t* face = L"", UINT code = 0);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    // The bevel width of the device points (box of points 0 and 1, handle point 2).
    static int BevelWidth(const std::vector<POINT>& p);
};

class CShapeTextGlyph : public CGlyphShape {
public:
    CShapeTextGlyph(CDocContext* d, CDocElement* p, const wchar_t* face = L"", const wchar_t* text = L"");
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override {
        DrawStretched(pDC, zoom, pts, lineStyle, lineColour, fillStyle, fillColour);
    }
    void AddOutlinePath(CDC* pDC, double, CPointList* pts) override { AddStretchedOutline(pDC, pts); }
};

// A text glyph placed by one click: two thirds of its outline's size (counted in twips)
// each way around the click, solid in the automatic foreground colour. It is stored as a
// text glyph and loads as one.
class CShapeStampGlyph : public CShapeTextGlyph {
public:
    CShapeStampGlyph(CDocContext* d, CDocElement* p, const wchar_t* face = L"", const wchar_t* text = L"");
    int GetPointsNeeded() override { return 1; }
    int SetBoundsFromPoints(CPointList* screenPoints) override;
};

// A rectangle placed by one click: a bar two thirds of 609 twips long and 90 twips thick
// centred on the click. It is stored as a rectangle and loads as one.
class CShapeStampRectangle : public CShapeRectangle {
public:
    CShapeStampRectangle(CDocContext* d, CDocElement* p) : CShapeRectangle(d, p) {}
    int GetPointsNeeded() override { return 1; }
    int SetBoundsFromPoints(CPointList* screenPoints) override;
};

// One character repeated along the segment (the line) or round the box (the frame).
class CShapeGlyphLine : public CGlyphShape {
public:
    CShapeGlyphLine(CDocContext* d, CDocElement* p, UINT16 id = 0x1703, const wchar_t* face = L"", UINT code = 0);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    bool IsFrame() const { return shapeId == glyphid::kGlyphFrame; }
};

// The text paths keep the outline of a whole text; the spaced one lays Chinese characters
// out one per square cell (3600 units) and skips every other character.
class CShapeTextPath : public CGlyphShape {
public:
    CShapeTextPath(CDocContext* d, CDocElement* p, UINT16 id = 0x1705);
    // A text path of the text in the face; a text that is not empty is turned into its
    // outline at once.
    CShapeTextPath(CDocContext* d, CDocElement* p, const wchar_t* face, int32_t bold, int32_t italic,
                   const wchar_t* text);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double, CPointList* pts) override { AddStretchedOutline(pDC, pts); }
    bool EditProperties() override {
        return shapeId == glyphid::kSpacedTextPath ? true : CGlyphShape::EditProperties();
    }
};

class CShapeGlyphFrame : public CShapeGlyphLine {
public:
    CShapeGlyphFrame(CDocContext* d, CDocElement* p, const wchar_t* face = L"", UINT code = 0)
        : CShapeGlyphLine(d, p, glyphid::kGlyphFrame, face, code) {}
};

class CShapeSpacedTextPath : public CShapeTextPath {
public:
    CShapeSpacedTextPath(CDocContext* d, CDocElement* p) : CShapeTextPath(d, p, glyphid::kSpacedTextPath) {}
    CShapeSpacedTextPath(CDocContext* d, CDocElement* p, const wchar_t* face, int32_t bold, const wchar_t* text);
};

// The outline of the text written from its baseline at (0, ascent) in a 1440-high cell,
// every point kept; the bounds are the text's extent (0, 0, width, height).
bool BuildTextPathOutline(GlyphOutline& out, const wchar_t* face, bool bold, bool italic, const wchar_t* text);
// The Chinese characters of the text (at most the first 127 characters are laid out) in a
// 2880-high cell, one per 3600-unit cell from (360, ascent + 360); the bounds are
// (0, 0, 3600 per cell, 3600). The count of cells laid out.
uint32_t BuildSpacedTextOutline(GlyphOutline& out, const wchar_t* face, bool bold, const wchar_t* text);
