/*
 * Builds and draws the glyph and text-outline shapes. The capture functions write text into a path
 * on the screen context and keep the resulting points, types and bounds in a GlyphOutline; the
 * shapes keep that outline in their own record and replay it, stretched over their two corner
 * points, through AddToPath. CreateGlyphShape maps a shape id to its class, and ActionButtonGlyph
 * maps a gallery command to a face and character code from a fixed table. The symbol glyph draws a
 * bevelled button whose bevel width comes from a third handle point; the glyph line repeats one
 * character along a line or around a frame, measured at draw time.
 */
#include "control/shapes/glyph/GlyphShapes.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "control/base/CharClass.h"
#include "control/base/ColorPaint.h"
#include "control/base/ControlCodes.h"
#include "control/base/DocContext.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/res/CommandIds.h"
#include "platform/Dc.h"

namespace {

constexpr COLORREF kButtonBlue = 0xFF0000;
// Font height for most captures; the spaced text path uses twice this.
constexpr int kCaptureHeight = 1440;
constexpr int kGlyphPenCode = 7;
constexpr int kGridPenCode = 2;
constexpr int kNullPenCode = 1;
constexpr uint32_t kMaxCells = 127;  // the layout holds at most 127 characters
// Half of the 3600-unit cell of BuildSpacedTextOutline: the spaced text path draws a grid line
// every half cell.
constexpr int kHalfCell = 1800;

// The action buttons in command order.
struct ActionButton {
    const wchar_t* face;
    UINT code;
};
// Indexed by command minus kFirstActionCommand. The first entry has an empty face, so the symbol
// glyph constructor captures nothing and only the bare button is drawn.
constexpr ActionButton kActionButtons[] = {
    {L"", 0},
    {L"Webdings", 0xF048},
    {L"Webdings", 0xF073},
    {L"Webdings", 0xF069},
    {L"Wingdings 3", 0xF074},
    {L"Wingdings 3", 0xF075},
    {L"Wingdings 3", 0xF070},
    {L"Wingdings 3", 0xF071},
    {L"Webdings", 0xF037},
    {L"Webdings", 0xF038},
    {L"Webdings", 0xF039},
    {L"Webdings", 0xF03A},
    {L"Wingdings 3", 0xF04D},
    {L"Wingdings 3", 0xF04C},
    {L"Wingdings 3", 0xF051},
    {L"Wingdings 3", 0xF050},
    {L"Wingdings", 0xF032},
    {L"Webdings", 0xF058},
    {L"Webdings", 0xF0AF},
    {L"Webdings", 0xF097},
    {L"Webdings", 0xF0B7},
    {L"Webdings", 0xF0B8},
    {L"Webdings", 0xF0B9},
    {L"Webdings", 0xF04E},
};
constexpr UINT kFirstActionCommand = ID_GALLERY_ACTION_FIRST;

LOGFONTW FontOf(const wchar_t* face, int height, int weight, bool italic) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The zeroed struct and the LF_FACESIZE - 1 limit keep the name terminated; a null face gives
    // an empty name.
    wcsncpy(lf.lfFaceName, face ? face : L"", LF_FACESIZE - 1);
    return lf;
}

bool HasExtent(const GlyphOutline& o) {
    // The guard before any replay or aspect use: points must exist and the bounds must have
    // positive width and height.
    return o.points.GetCount() > 0 && o.maxX > o.minX && o.maxY > o.minY;
}

}  // namespace

namespace {

// Writes into a path on the screen context with the font selected (write(dc, metrics)),
// then appends the path's points and types to the cleared outline. The bounds are the
// caller's.
template <class Write>
void CapturePath(GlyphOutline& out, const LOGFONTW& lf, Write write) {
    out.points.RemoveAll();
    out.types.clear();
    HDC dc = ::GetDC(nullptr);
    // Without a screen context the outline stays empty.
    if (!dc) return;
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ previous = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // The writer changes alignment and background mode; both are put back after the path ends.
    const UINT oldAlign = ::GetTextAlign(dc);
    const int oldMode = ::GetBkMode(dc);
    ::BeginPath(dc);
    write(dc, metrics);
    ::EndPath(dc);
    ::SetBkMode(dc, oldMode);
    ::SetTextAlign(dc, oldAlign);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    // The first call, with no buffers, only returns the point count.
    const int n = ::GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    if (n > 0) {
        pts.resize((size_t)n);
        types.resize((size_t)n);
        // If the second call returns a different count, both lists are emptied so points and types
        // never fall out of step.
        if (::GetPath(dc, pts.data(), types.data(), n) != n) pts.clear(), types.clear();
    }
    ::AbortPath(dc);
    ::ReleaseDC(nullptr, dc);
    // Points and types are appended pairwise, so index i of one always matches index i of the
    // other.
    for (size_t i = 0; i < pts.size(); ++i) {
        out.points.Add(pts[i].x, pts[i].y);
        out.types.push_back(types[i]);
    }
}

void SetBounds(GlyphOutline& out, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    out.minX = minX;
    out.minY = minY;
    out.maxX = maxX;
    out.maxY = maxY;
}

}  // namespace

bool CaptureTextOutline(GlyphOutline& out, const wchar_t* face, const wchar_t* text, int count, int height, int weight,
                        bool italic) {
    out.points.RemoveAll();
    out.types.clear();
    // The bounds start inverted (min 1440, max 0). With no points they stay so and HasExtent
    // rejects them; otherwise the loop widens them to the points, with minX never above 1440 and
    // maxX never below 0.
    SetBounds(out, kCaptureHeight, kCaptureHeight, 0, 0);
    // A missing face, missing text or non-positive count leaves the outline empty and returns
    // false.
    if (!face || !*face || !text || count <= 0) return false;
    // Text written over an opaque background puts the background's rectangle into the path
    // ahead of the glyphs; written transparently, the path holds the glyphs' contours alone,
    // a glyph's own rectangles (a box, a frame) among them.
    CapturePath(out, FontOf(face, height, weight, italic), [&](HDC dc, const TEXTMETRICW&) {
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextAlign(dc, TA_LEFT | TA_TOP);
        ::TextOutW(dc, 0, 0, text, count);
    });
    for (int i = 0; i < out.points.GetCount(); ++i) {
        const CPoint p = out.points.GetPoint(i);
        SetBounds(out, std::min(out.minX, (int32_t)p.x), std::min(out.minY, (int32_t)p.y),
                  std::max(out.maxX, (int32_t)p.x), std::max(out.maxY, (int32_t)p.y));
    }
    // True only when the path produced points.
    return out.points.GetCount() > 0;
}

bool BuildTextPathOutline(GlyphOutline& out, const wchar_t* face, bool bold, bool italic, const wchar_t* text) {
    out.points.RemoveAll();
    out.types.clear();
    SetBounds(out, 0, 0, 0, 0);
    if (!text || !*text) return false;
    const int count = (int)std::wcslen(text);
    SIZE extent{0, 0};
    // The baseline is set at the ascent, so the top of the text cell sits at y = 0.
    CapturePath(out, FontOf(face, kCaptureHeight, bold ? FW_BOLD : FW_NORMAL, italic),
                [&](HDC dc, const TEXTMETRICW& metrics) {
                    ::GetTextExtentPoint32W(dc, text, count, &extent);
                    ::SetBkMode(dc, TRANSPARENT);
                    ::SetTextAlign(dc, TA_LEFT | TA_BASELINE);
                    ::TextOutW(dc, 0, metrics.tmAscent, text, count);
                });
    // The bounds come from the measured extent of the whole string, not from the points, so the
    // stretched outline keeps the space of the full text cell around the glyphs.
    SetBounds(out, 0, 0, extent.cx, extent.cy);
    return out.points.GetCount() > 0;
}

uint32_t BuildSpacedTextOutline(GlyphOutline& out, const wchar_t* face, bool bold, const wchar_t* text) {
    constexpr int kCell = 3600, kInset = 360;
    out.points.RemoveAll();
    out.types.clear();
    SetBounds(out, 0, 0, 0, kCell);
    if (!text || !*text) return 0;
    // At most 127 characters are scanned, whatever they are.
    const size_t count = std::min<size_t>(std::wcslen(text), kMaxCells);
    uint32_t cells = 0;
    int x = kInset;
    // Each ideograph is written in its own 3600-unit cell, 360 in from the cell's left and top, at
    // twice the capture height.
    CapturePath(out, FontOf(face, 2 * kCaptureHeight, bold ? FW_BOLD : FW_NORMAL, false),
                [&](HDC dc, const TEXTMETRICW& metrics) {
                    ::SetBkMode(dc, TRANSPARENT);
                    ::SetTextAlign(dc, TA_LEFT | TA_BASELINE);
                    for (size_t i = 0; i < count; ++i) {
                        // Characters that are not ideographs are skipped and take no cell.
                        if (!IsCjkIdeograph(text[i])) continue;
                        ::TextOutW(dc, x, metrics.tmAscent + kInset, &text[i], 1);
                        ++cells;
                        x += kCell;
                    }
                });
    // The width is the number of cells times 3600: three ideographs end with x = 360 + 3*3600 =
    // 11160, width 10800. With no ideographs the width is 0 and HasExtent fails.
    SetBounds(out, 0, 0, x - kInset, kCell);
    return cells;
}

CShapeElement* CreateGlyphShape(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case glyphid::kTextGlyph: return new CShapeTextGlyph(d, p);
    case glyphid::kSymbolGlyph: return new CShapeSymbolGlyph(d, p);
    case glyphid::kGlyphLine: return new CShapeGlyphLine(d, p);
    case glyphid::kGlyphFrame: return new CShapeGlyphFrame(d, p);
    case glyphid::kTextPath: return new CShapeTextPath(d, p);
    case glyphid::kSpacedTextPath: return new CShapeSpacedTextPath(d, p);
    // Ids outside the glyph set create nothing.
    default: return nullptr;
    }
}

bool ActionButtonGlyph(UINT command, const wchar_t*& face, UINT& code) {
    // Outside the table's range the call returns false and leaves face and code as they were.
    if (command < kFirstActionCommand || command >= kFirstActionCommand + std::size(kActionButtons)) return false;
    face = kActionButtons[command - kFirstActionCommand].face;
    code = kActionButtons[command - kFirstActionCommand].code;
    return true;
}

// --- shared ----------------------------------------------------------------------------------------------

void CGlyphShape::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    CDocContext* document = GetDocument();
    // The older-version extra string is expected only in document mode, with a document whose
    // record version is the old one.
    own.Load(ar, shapeId, mode == kRecordModeDocument && document && document->GetRecordVersion() == kFileVersionOld);
}

void CGlyphShape::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    own.Store(ar, shapeId);
}

void CGlyphShape::AspectRef(CSize& size) {
    const GlyphOutline& o = own.outline;
    // A 1 by 1 reference when the outline has no extent.
    size = HasExtent(o) ? CSize(o.maxX - o.minX, o.maxY - o.minY) : CSize(1, 1);
}

void CGlyphShape::DrawStretched(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    // The size marks below are drawn even when there is no outline.
    if (HasExtent(own.outline)) {
        const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
        StrokeAndFillFigure(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, [&](HDC hdc) {
            own.outline.AddToPath(hdc, p0.x, p0.y, p1.x, p1.y);
            CloseFigure(hdc);
        });
    }
    DrawSizeMarks(pDC, zoom, pts);
}

void CGlyphShape::AddStretchedOutline(CDC* pDC, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2 || !HasExtent(own.outline)) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    // The outline goes into the caller's open path with the winding mode set around it and then
    // given back.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    own.outline.AddToPath(hdc, p0.x, p0.y, p1.x, p1.y);
    CloseFigure(hdc);
    SetPolyFillMode(hdc, oldMode);
}

// --- symbol glyph ------------------------------------------------------------------------------------------

CShapeSymbolGlyph::CShapeSymbolGlyph(CDocContext* d, CDocElement* p, const wchar_t* face, UINT code)
    : CGlyphShape(d, p, glyphid::kSymbolGlyph, shapecap::kRotate | shapecap::kSize | shapecap::kKeepAspect) {
    // New symbol glyphs take this line colour, which also colours their bevel.
    lineColour = kButtonBlue;
    // Without a font the bounds stay empty and the bare button is drawn.
    if (face && *face) {
        // Only the low 16 bits of the code become the captured character.
        const wchar_t character = (wchar_t)code;
        CaptureTextOutline(own.outline, face, &character, 1, kCaptureHeight, FW_NORMAL, false);
    }
}

int CShapeSymbolGlyph::BevelWidth(const std::vector<POINT>& p) {
    const ShapeBox b(At(p, 0), At(p, 1));
    // Without a handle the bevel is an eighth of the smaller side.
    if (p.size() < 3) return std::min(b.W / 8, b.H / 8);
    // The handle's x is clamped into the box and mirrored into its left half; the width is its
    // distance from the left edge, capped at half the height. Example: X0=0, X1=800, H=400, handle
    // x=700 gives m=100, width min(100, 200)=100.
    int m = std::min(std::max((int)p[2].x, b.X0), b.X1);
    if (m > (b.X0 + b.X1) / 2) m = b.X1 + b.X0 - m;
    return std::min(m - b.X0, b.H / 2);
}

void CShapeSymbolGlyph::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                  COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    std::vector<POINT> p = ListPoints(pts);
    // ApplyPreview adjusts the points before any geometry is derived from them.
    ApplyPreview(p);
    const ShapeBox box(p[0], p[1]);
    const int b = BevelWidth(p);
    // The bevel face leaves the winding fill mode selected; the glyph gives the caller's
    // mode back.
    const int oldMode = GetPolyFillMode(pDC->GetSafeHdc());
    DrawBevel(pDC, box.X0, box.Y0, box.X1, box.Y1, lineColour, b);
    SetPolyFillMode(pDC->GetSafeHdc(), oldMode);
    const GlyphOutline& o = own.outline;
    if (HasExtent(o)) {
        // The glyph area is two-thirds of the box inside the bevel, and the quarter offsets centre
        // it. Example: W=900, b=150: inner 600, a=400, left margin 150+100, right margin
        // 900-150-100-400=250.
        const int a = 2 * (box.W - 2 * b) / 3, c = 2 * (box.H - 2 * b) / 3;
        CPoint offset;
        CSize size;
        FitRect(o.maxX - o.minX, o.maxY - o.minY, a, c, offset, size);
        const int x0 = box.X0 + b + a / 4 + offset.x, y0 = box.Y0 + b + c / 4 + offset.y;
        // The glyph is a lighter shade of the line colour.
        const COLORREF glyph = ScaleLightness(lineColour, 0.6);
        StrokeAndFillFigure(pDC, zoom, kGlyphPenCode, glyph, kFillSolid, glyph, [&](HDC h) {
            o.AddToPath(h, x0, y0, x0 + size.cx, y0 + size.cy);
            CloseFigure(h);
        });
    }
    DrawSizeMarks(pDC, zoom, pts);
}

int CShapeSymbolGlyph::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const ShapeBox b(ListPoint(&points, 0), ListPoint(&points, 1));
    // The handle point starts where BevelWidth's default would put it: an eighth of the smaller
    // side from the left, on the bottom edge.
    points.Add(b.X0 + std::min(b.W / 8, b.H / 8), b.Y1);
    return 1;
}

// Keeps the handle on the bottom edge and at least 10 inside each side; in a box narrower than 20
// the right-hand limit, applied last, wins.
int CShapeSymbolGlyph::RecalcBounds() {
    if (points.GetCount() >= 3) {
        const ShapeBox b(ListPoint(&points, 0), ListPoint(&points, 1));
        POINT* h = points.GetPointRef(2);
        h->x = std::max((int)h->x, b.X0 + 10);
        h->x = std::min((int)h->x, b.X1 - 10);
        h->y = b.Y1;
    }
    return CShapeElement::RecalcBounds();
}

// --- text glyph, text paths ---------------------------------------------------------------------------------

CShapeTextGlyph::CShapeTextGlyph(CDocContext* d, CDocElement* p, const wchar_t* face, const wchar_t* text)
    : CGlyphShape(d, p, glyphid::kTextGlyph,
                  shapecap::kFill | shapecap::kOutline | shapecap::kRotate | shapecap::kKeepAspect) {
    lineStyle = 2;
    fillStyle = kFillSolid;
    // Text is captured up to 127 characters.
    if (face && *face && text && *text)
        CaptureTextOutline(own.outline, face, text, (int)std::min<size_t>(std::wcslen(text), kMaxCells), kCaptureHeight,
                           FW_NORMAL, false);
}

namespace {

constexpr int kStampBarLength = 609;  // twips
constexpr int kStampBarHalfHeight = 45;

// The two corners (x - w / 3, y - h / 3) and (x + w / 3, y + h / 3) around the click, for
// the one-click stamps; an empty list places nothing.
void StampCorners(CPointList* screenPoints, int w, int h, int divisor, CPointList& corners) {
    if (!screenPoints || screenPoints->GetCount() < 1) return;
    const POINT c = screenPoints->GetPoint(0);
    // The glyph stamp divides the height by 3 and the bar by 1, so the stamp spans two-thirds of
    // the outline's size each way and the bar its full doubled half-height; the width is
    // two-thirds of w, centred on the click.
    corners.Add(c.x - w / 3, c.y - h / divisor);
    corners.Add(c.x + w / 3, c.y + h / divisor);
}

}  // namespace

CShapeStampGlyph::CShapeStampGlyph(CDocContext* d, CDocElement* p, const wchar_t* face, const wchar_t* text)
    : CShapeTextGlyph(d, p, face, text) {
    // Stamps follow the automatic foreground colour for both line and fill.
    lineColour = fillColour = kColourAutoForeground;
}

int CShapeStampGlyph::SetBoundsFromPoints(CPointList* screenPoints) {
    CSize size;
    AspectRef(size);
    CPointList corners;
    // The outline's reference size in twips, turned into pixels, sizes the stamp around the click.
    StampCorners(screenPoints, DocTwipsToPixels(size.cx), DocTwipsToPixels(size.cy), 3, corners);
    return CShapeElement::SetBoundsFromPoints(&corners);
}

int CShapeStampRectangle::SetBoundsFromPoints(CPointList* screenPoints) {
    CPointList corners;
    StampCorners(screenPoints, DocTwipsToPixels(kStampBarLength), DocTwipsToPixels(kStampBarHalfHeight), 1, corners);
    return CShapeElement::SetBoundsFromPoints(&corners);
}

CShapeTextPath::CShapeTextPath(CDocContext* d, CDocElement* p, UINT16 id)
    : CGlyphShape(d, p, id,
                  shapecap::kFill | shapecap::kRotate | shapecap::kKeepAspect |
                      (id == glyphid::kTextPath ? shapecap::kOutline : 0u)) {
    lineStyle = 2;
    fillStyle = kFillSolid;
    // The fill starts in the line colour, so the text appears solid.
    fillColour = lineColour;
}

CShapeTextPath::CShapeTextPath(CDocContext* d, CDocElement* p, const wchar_t* face, int32_t bold, int32_t italic,
                               const wchar_t* text)
    : CShapeTextPath(d, p) {
    own.face = face ? face : L"";
    own.bold = bold;
    own.italic = italic;
    own.text = text ? text : L"";
    // Only the low byte of the italic value counts.
    if (!own.text.IsEmpty()) BuildTextPathOutline(own.outline, own.face, bold != 0, (italic & 0xFF) != 0, own.text);
}

CShapeSpacedTextPath::CShapeSpacedTextPath(CDocContext* d, CDocElement* p, const wchar_t* face, int32_t bold,
                                           const wchar_t* text)
    : CShapeSpacedTextPath(d, p) {
    own.face = face ? face : L"";
    own.bold = bold;
    own.text = text ? text : L"";
    if (!own.text.IsEmpty()) own.cells = BuildSpacedTextOutline(own.outline, own.face, bold != 0, own.text);
}

void CShapeTextPath::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                               UINT16 fillStyle, COLORREF fillColour) {
    // Every id but the spaced text path is only stretched.
    if (shapeId != glyphid::kSpacedTextPath) {
        DrawStretched(pDC, zoom, pts, lineStyle, lineColour, fillStyle, fillColour);
        return;
    }
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int dx = p1.x - p0.x, dy = p1.y - p0.y;
    const int64_t wb = (int64_t)own.outline.maxX - own.outline.minX;
    {
        CPenSelector grid(pDC, zoom, kGridPenCode, lineColour);
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        LineTo(hdc, p0.x, p0.y + dy);
        LineTo(hdc, p0.x + dx, p0.y + dy);
        LineTo(hdc, p0.x + dx, p0.y);
        LineTo(hdc, p0.x, p0.y);
        // The midline halves the box across.
        const int yc = (p0.y + dy + p0.y) / 2;
        MoveToEx(hdc, p0.x, yc, nullptr);
        LineTo(hdc, p0.x + dx, yc);
        // A record with cells but no width draws no cell lines.
        if (wb > 0) {
            // Grid lines fall every half cell: x = p0.x + dx*1800k/wb. Example: two cells,
            // wb=7200, dx=400 give lines at offsets 0, 100, 200 and 300; the box already draws the
            // right edge.
            const uint32_t cells = std::min(own.cells, kMaxCells);
            for (uint32_t k = 0; k < 2 * cells; ++k) {
                const int x = p0.x + (int)((int64_t)dx * (kHalfCell * (int64_t)k) / wb);
                MoveToEx(hdc, x, p0.y, nullptr);
                LineTo(hdc, x, p0.y + dy);
            }
        }
        grid.RestoreSelection(pDC);
    }
    // The glyphs are drawn with the grid pen code and the fill colour for both line and fill.
    DrawStretched(pDC, zoom, pts, kGridPenCode, fillColour, fillStyle, fillColour);
}

// --- glyph line and frame ---------------------------------------------------------------------------------------

CShapeGlyphLine::CShapeGlyphLine(CDocContext* d, CDocElement* p, UINT16 id, const wchar_t* face, UINT code)
    : CGlyphShape(d, p, id,
                  id == glyphid::kGlyphFrame ? shapecap::kFill | shapecap::kRotate | shapecap::kKeepAspect
                                             : shapecap::kSnapAngle) {
    own.face = face ? face : L"";
    own.code = code;
}

namespace {

struct GlyphWalk {
    HDC hdc;
    const wchar_t* text;
    int w, h;
    // Where the last copy was drawn.
    POINT last;
};

void CALLBACK StampAlongLine(int x, int y, LPARAM data) {
    auto* walk = reinterpret_cast<GlyphWalk*>(data);
    // Called for each point of the line; a copy is drawn only once the walk is at least one
    // character width from the last copy, so copies stand a width apart.
    if (PointDistance(walk->last.x, walk->last.y, x, y) < walk->w) return;
    TextOutW(walk->hdc, x - walk->w / 2, y - walk->h / 2, walk->text, 1);
    walk->last = POINT{x, y};
}

}  // namespace

void CShapeGlyphLine::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16 fillStyle,
                                COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    // Only the low 16 bits of the stored code are drawn.
    const wchar_t character = (wchar_t)(own.code & 0xFFFF);
    // The font height is the stored size in twips, converted with the zoom.
    CFontSelector font(pDC, FontOf(own.face, TwipsToPixels(pDC, zoom, own.size), FW_NORMAL, false));
    SIZE extent{0, 0};
    GetTextExtentPoint32W(hdc, &character, 1, &extent);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    const COLORREF oldColour = SetTextColor(hdc, lineColour);
    if (!IsFrame()) {
        // A missing font or a tiny zoom measures no width: copies then stand a pixel apart.
        GlyphWalk walk{hdc, &character, std::max((int)extent.cx, 1), (int)extent.cy, p0};
        // A first copy is always centred on the start point.
        TextOutW(hdc, p0.x - walk.w / 2, p0.y - walk.h / 2, &character, 1);
        LineDDA(p0.x, p0.y, p1.x, p1.y, StampAlongLine, reinterpret_cast<LPARAM>(&walk));
    } else {
        const ShapeBox b(p0, p1);
        const int w = extent.cx, h = extent.cy;
        {
            CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
            CPenSelector none(pDC, zoom, kNullPenCode, lineColour);
            // The inner rectangle is inset by one character width and height on each side and
            // filled without a pen.
            Rectangle(hdc, b.X0 + w, b.Y0 + h, b.X1 - w, b.Y1 - h);
            none.RestoreSelection(pDC);
            brush.RestoreSelection(pDC);
        }
        // Without a character extent no characters are laid out.
        if (w > 0 && h > 0) {
            auto put = [&](int x, int y) { TextOutW(hdc, x, y, &character, 1); };
            // n characters fit across, and the remainder r is spread over the n-1 gaps. Example:
            // W=100, w=30 gives n=3, r=10, g=5: copies at X0, X0+35 and X1-30 = X0+70.
            const int n = b.W / w, r = b.W % w;
            const double g = n > 1 ? (double)r / (n - 1) : r;
            // The top and bottom rows each get both corner copies.
            for (int y : {b.Y0, b.Y1 - h}) {
                put(b.X0, y);
                for (int i = 1; i <= n - 2; ++i) put(b.X0 + TruncToInt(i * (w + g)), y);
                put(b.X1 - w, y);
            }
            const int m = b.H / h, r2 = b.H % h;
            const double g2 = m > 1 ? (double)r2 / (m - 1) : r2;
            // The sides skip the first and last rows, which the top and bottom rows already hold.
            for (int i = 1; i <= m - 2; ++i) {
                const int y = b.Y0 + TruncToInt(i * (h + g2));
                put(b.X0, y);
                put(b.X1 - w, y);
            }
        }
    }
    // The text settings and font are given back in reverse order of selection.
    SetTextColor(hdc, oldColour);
    SetTextAlign(hdc, oldAlign);
    SetBkMode(hdc, oldMode);
    font.Restore(pDC);
    // Frames show size marks; a line shows a dimension only while measuring.
    if (IsFrame()) {
        DrawSizeMarks(pDC, zoom, pts);
    } else if (Measuring()) {
        const CPoint a = RotateOffset(p1.x, p1.y, p0.x, p0.y, 0, -extent.cy / 2);
        const CPoint b = RotateOffset(p0.x, p0.y, p1.x, p1.y, 0, extent.cy / 2);
        DrawDimension(pDC, zoom, a.x, a.y, b.x, b.y, 1);
    }
}

void CShapeGlyphLine::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    // Only the frame has an outline path; a glyph line adds nothing.
    if (!IsFrame() || !pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const wchar_t character = (wchar_t)(own.code & 0xFFFF);
    CFontSelector font(pDC, FontOf(own.face, TwipsToPixels(pDC, zoom, own.size), FW_NORMAL, false));
    SIZE extent{0, 0};
    GetTextExtentPoint32W(hdc, &character, 1, &extent);
    font.Restore(pDC);
    // The path is the same inner rectangle DrawShape fills, measured from the font at this zoom.
    MoveToEx(hdc, b.X0 + extent.cx, b.Y0 + extent.cy, nullptr);
    LineTo(hdc, b.X1 - extent.cx, b.Y0 + extent.cy);
    LineTo(hdc, b.X1 - extent.cx, b.Y1 - extent.cy);
    LineTo(hdc, b.X0 + extent.cx, b.Y1 - extent.cy);
    CloseFigure(hdc);
}
