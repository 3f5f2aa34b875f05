/*
 * Implements a board shape: a list of twip points relative to the element's origin (x, y), turned
 * by angle about that origin, inside a frame of cx by cy. Drawing converts the points to pixels
 * and paints a shadow, then a picture, gradient or plain fill, then the outline, all between
 * BeginTransform and EndTransform. Hit testing and Track work in the shape's local coordinates.
 * Track changes the angle, shadow offset or a vertex at once, but only records a size drag, which
 * OnMouseUp applies. RecalcBounds and FitBoundsToDrawing then move the points and origin so the
 * frame fits the drawn ink with a fixed margin, and Store and Load must keep the same field order.
 */
#include "control/drawing/ShapeElement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "control/base/ColorPaint.h"
#include "control/base/Colours.h"
#include "control/drawing/BoardFactory.h"
#include "control/base/Dib.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

namespace {

constexpr BYTE kShapeLayer = 8;
constexpr int kShadowLimit = 300;    // twips either way
constexpr int kFrameMargin = 105;    // twips between the ink and the frame
constexpr int kMinimumScaled = 100;  // twips a released size handle leaves at least
constexpr int kFlatBoxHalf = 5;      // twips around a box without width or height
constexpr int kHitRadius = 3;        // pixels around a hit-tested point
constexpr UINT kCaptionDrawingProperties = 20623;
constexpr double kDegreesPerRadian = 57.295780490442965;
constexpr double kRadiansPerDegree = 0.017453292222222222;

bool IsPictureFill(UINT16 style) {
    return style == kFillPicture || style == kFillPictureTiled || style == kFillTexture;
}

// Adds in 64 bits and clamps to the int range: INT32_MAX plus 1 gives INT32_MAX instead of
// overflowing.
int ClampedSum(int a, int b) {
    const int64_t sum = (int64_t)a + b;
    return (int)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, sum));
}

// Clears the target list first; the offset is added in twips before the conversion to pixels.
void ToDevice(CDC* pDC, double zoom, const CPointList& from, CPointList& to, int dx = 0, int dy = 0) {
    to.RemoveAll();
    for (int i = 0; i < from.GetCount(); ++i) {
        CPoint p = from.GetPoint(i);
        CPoint d = PointTwipsToPixels(pDC, zoom, ClampedSum(p.x, dx), ClampedSum(p.y, dy));
        to.Add(d.x, d.y);
    }
}

// A device context of the canvas window, or of the screen when the document shows none.
class CanvasDC {
public:
    explicit CanvasDC(CWnd* canvas) : m_dc(canvas) {}
    CDC* operator->() { return &m_dc; }
    CDC* get() { return &m_dc; }

private:
    CClientDC m_dc;
};

// Clamps v into [-limit, limit]: 450 with a limit of 300 becomes 300.
void ClampTo(int& v, int limit) {
    v = std::max(-limit, std::min(limit, v));
}

// Keeps the proportions W x H for the box a x b: the side that is relatively too long is
// shortened (integer products and divisions).
void KeepAspect(int64_t& a, int64_t& b, int64_t w, int64_t h) {
    // Example: for a 200 x 50 box with proportions 100 x 100, 50/100 is not above 200/100, so a
    // becomes 100*50/100 = 50. A zero proportion leaves the box unchanged.
    if (w == 0 || h == 0) return;
    if ((double)b / (double)h <= (double)a / (double)w)
        a = w * b / h;
    else
        b = h * a / w;
}

}  // namespace

CShapeElement::CShapeElement(CDocContext* document, CDocElement* parent, UINT16 id)
    : CBoardElement(document, parent), shapeId(id) {
    m_kind = kKindShape;
    layer = kShapeLayer;
    attrCode1 = 1;
    DrawStyle style;
    if (GetDocumentDrawStyle(document, style)) CopyLineFillStyle(*this, style);
}

CShapeElement::~CShapeElement() = default;

bool CShapeElement::ShadowApplies() {
    if (!FillApplies()) return false;
    if (shapeId == 0x1804 || shapeId == 0x1805) return false;
    if (shapeId >= 0x1909 && shapeId <= 0x1911) return false;
    return true;
}

void CShapeElement::DefaultLabels() {
    labelCount = 0;
    for (CString& label : labels) label.Empty();
}

// --- coordinates -------------------------------------------------------------------------------

namespace {
void AngleTerms(double angle, double& c, double& s) {
    // Both terms are rounded to float precision before use.
    c = (float)std::cos(angle);
    s = (float)std::sin(angle);
}
}  // namespace

// Rotates the page offset from the origin into local coordinates. LocalToPage applies the inverse
// rotation but returns an offset, without the origin added.
void CShapeElement::ToLocal(CPoint& local, int px, int py) const {
    double c, s;
    AngleTerms(angle, c, s);
    const double dx = px - x, dy = py - y;
    local = CPoint(TruncToInt(dx * c - dy * s), TruncToInt(dx * s + dy * c));
}

void CShapeElement::LocalToPage(CPoint& point, int lx, int ly) {
    double c, s;
    AngleTerms(angle, c, s);
    point = CPoint(TruncToInt(lx * c + ly * s), TruncToInt(ly * c - lx * s));
}

void CShapeElement::BeginTransform(CDC* pDC, int ox, int oy) {
    m_rotation.Begin(pDC, angle, ox, oy);
}

void CShapeElement::EndTransform(CDC* pDC) {
    m_rotation.End(pDC);
}

// The desktop resolution is read once and cached, with 96 as the fallback. Example: 48 pixels at
// zoom 1 and 96 dpi give 48*1440/96 = 720 twips; at zoom 2 they give 360.
int CShapeElement::DocPixelsToTwips(int pixels) {
    static int resolution = 0;
    if (resolution <= 0) {
        HDC desktop = ::GetDC(nullptr);
        resolution = desktop ? ::GetDeviceCaps(desktop, LOGPIXELSX) : 0;
        if (desktop) ::ReleaseDC(nullptr, desktop);
        if (resolution <= 0) resolution = 96;
    }
    CEditState* state = GetEditState();
    const double zoom = state && state->zoom > 0 ? state->zoom : 1.0;
    return TruncToInt((double)pixels / zoom * 1440.0 / resolution);
}

// --- drawing -----------------------------------------------------------------------------------

template <class Paint>
void CShapeElement::ClipToOutline(CDC* pDC, double zoom, CPointList* outline, Paint paint) {
    HDC hdc = pDC->GetSafeHdc();
    // The clip region the device context had comes back afterwards.
    HRGN previous = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 only when the context had a clip region; otherwise the clip is cleared
    // afterwards.
    const bool hadClip = GetClipRgn(hdc, previous) == 1;
    BeginPath(hdc);
    AddOutlinePath(pDC, zoom, outline);
    EndPath(hdc);
    HRGN outlineRegion = PathToRegion(hdc);
    if (outlineRegion) {
        // The outline is intersected with the existing clip. The paint runs only when the path
        // could be turned into a region.
        ExtSelectClipRgn(hdc, outlineRegion, RGN_AND);
        paint();
        DeleteObject(outlineRegion);
    }
    // Leaves no open path on the context, whichever branch ran.
    AbortPath(hdc);
    SelectClipRgn(hdc, hadClip ? previous : nullptr);
    DeleteObject(previous);
}

// Picture and gradient fills are painted clipped to the outline, and the outline is then drawn
// over them with no fill. Other styles go straight to DrawShape. w and h are the frame's size in
// pixels, the area painted from (0, 0).
void CShapeElement::DrawFill(CDC* pDC, double zoom, CPointList* outline, int w, int h, COLORREF line, COLORREF fill,
                             COLORREF fill2) {
    CEmbeddedFile* media = nullptr;
    if (IsPictureFill(fillStyle)) {
        CMediaList* list = GetMediaList();
        media = list && !fillPictureKey.IsEmpty() ? list->Find(fillPictureKey) : nullptr;
        CPicture* picture = media ? media->GetPicture() : nullptr;
        if (!picture || picture->IsEmpty() || w <= 0 || h <= 0) {
            // A key that names no picture paints the fill colour.
            DrawShape(pDC, zoom, outline, lineStyle, line, kFillSolid, fill);
            return;
        }
        // The texture's tiles are ORed onto the fill colour: the picture's dark parts take it on.
        CMemDC mem(pDC, w, h, fillStyle == kFillTexture ? fill : kColourWhite);
        if (fillStyle == kFillPicture) {
            // A mirrored axis starts at the far edge with a negative extent: a w of 80 draws from
            // x 80 with width -80.
            const int px = mirrorX ? w : 0, pw = mirrorX ? -w : w;
            const int py = mirrorY ? h : 0, ph = mirrorY ? -h : h;
            picture->Draw(&mem, px, py, pw, ph);
        } else if (fillStyle == kFillPictureTiled) {
            picture->DrawTiled(&mem, 0, 0, w, h);
        } else {
            const CSize size = picture->GetSize();
            // The tile is at least 1 x 1, so a picture without a size still makes a bitmap.
            CMemDC tile(pDC, std::max(1, (int)size.cx), std::max(1, (int)size.cy), kColourWhite);
            picture->Draw(&tile, 0, 0, size.cx, size.cy);
            tile.DeselectBitmap();
            CDib dib;
            // If the DIB cannot be made, the bitmap keeps only the fill colour.
            if (dib.FromBitmap(tile.GetBitmap())) dib.DrawTiled(&mem, 0, 0, w, h);
        }
        ClipToOutline(pDC, zoom, outline,
                      [&] { BitBlt(pDC->GetSafeHdc(), 0, 0, w, h, mem.GetSafeHdc(), 0, 0, SRCCOPY); });
        DrawShape(pDC, zoom, outline, lineStyle, line, kFillNone, fill);
        return;
    }
    if (fillStyle >= kFillGradientFirst && fillStyle <= kFillGradientLast) {
        // The gradient kind is the style's offset from kFillGradientFirst.
        ClipToOutline(pDC, zoom, outline,
                      [&] { GradientFill(m_pDocument, pDC, 0, 0, w, h, fillStyle - kFillGradientFirst, fill, fill2); });
        DrawShape(pDC, zoom, outline, lineStyle, line, kFillNone, fill);
        return;
    }
    DrawShape(pDC, zoom, outline, lineStyle, line, fillStyle, fill);
}

void CShapeElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int, CTextContext*) {
    if (!pDC) return;
    // Only BeginTransform gets the element's position; the points are converted without it.
    const int ox = xOffset + TwipsToPixels(pDC, zoom, x);
    const int oy = yOffset + TwipsToPixels(pDC, zoom, y);
    const COLORREF line = ResolveDocColor(m_pDocument, lineColour);
    const COLORREF fill = ResolveDocColor(m_pDocument, fillColour);
    const COLORREF fill2 = ResolveDocColor(m_pDocument, fillColour2);
    BeginTransform(pDC, ox, oy);

    if (HasShadow()) {
        CPointList shadow;
        ToDevice(pDC, zoom, points, shadow, shadowOffset.x, shadowOffset.y);
        const BYTE savedVertexHit = vertexHit;
        // The shadow is drawn with vertexHit at 0, and the value is put back for the main outline.
        vertexHit = 0;
        // An unfilled shape's shadow is an outline whose colour ResolveShadowColor derives from
        // the line colour. A filled shape's shadow is solid and derived from the fill colour, or
        // from the line colour when fill does not apply.
        if (fillStyle == kFillNone) {
            const COLORREF colour = ResolveShadowColor(m_pDocument, shadowColour, line);
            DrawShape(pDC, zoom, &shadow, lineStyle, colour, kFillNone, colour);
        } else {
            const COLORREF colour = ResolveShadowColor(m_pDocument, shadowColour, FillApplies() ? fill : line);
            DrawShape(pDC, zoom, &shadow, lineStyle, colour, kFillSolid, colour);
        }
        vertexHit = savedVertexHit;
    }

    CPointList outline;
    ToDevice(pDC, zoom, points, outline);
    if (!FillApplies()) {
        DrawShape(pDC, zoom, &outline, lineStyle, line, fillStyle, fill);
    } else {
        DrawFill(pDC, zoom, &outline, TwipsToPixels(pDC, zoom, cx), TwipsToPixels(pDC, zoom, cy), line, fill, fill2);
    }
    EndTransform(pDC);
}

// Returns false for the picture, gradient, tiled and texture styles, which DrawFill paints through
// a bitmap or a clip.
bool CShapeElement::CanDrawPlain() {
    if (!FillApplies()) return true;
    return !((fillStyle >= kFillPicture && fillStyle <= kFillGradientLast) || fillStyle == kFillPictureTiled ||
             fillStyle == kFillTexture);
}

void CShapeElement::DrawTracking(CDC* pDC, double zoom, CPointList* trackPoints) {
    if (!pDC || !trackPoints) return;
    DrawShape(pDC, zoom, trackPoints, lineStyle, ResolveDocColor(m_pDocument, lineColour), fillStyle,
              ResolveDocColor(m_pDocument, fillColour));
}

void CShapeElement::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    BeginTransform(pDC, xOffset + TwipsToPixels(pDC, zoom, x), yOffset + TwipsToPixels(pDC, zoom, y));
    const bool board = IsBoardMode();
    // Board mode shows no shadow handle, and HitTest leaves it out there too.
    if (!board && HasShadow()) DrawHandle2(pDC, zoom, 0, 0, shadowOffset.x, shadowOffset.y, handleArm.x, handleArm.y);
    if (HasRotateHandle()) DrawHandle(pDC, zoom, 0, 0, handleArm.x, handleArm.y);
    CEditState* state = GetEditState();
    // While this shape's size handle is being dragged, the vertex and size handles are hidden.
    const bool sizing =
        state && state->tracking && (UINT32)state->hitCode == hit::kShapeSize && state->targetElement == this;
    if (!sizing) {
        DrawVertexHandles(pDC, zoom, 0, 0, &points, 0);
        if (HasSizeHandle()) DrawBlueHandle(pDC, zoom, cx, cy);
    }
    if (board && state) {
        const CRect box = HandleRectLarge(cx, 0);
        const CRect r = RectTwipsToPixels(pDC, zoom, box.left, box.top, box.right, box.bottom);
        const_cast<CDib&>(state->GetCornerButton()).DrawRect(pDC, r.left, r.top, r.right, r.bottom);
    }
    EndTransform(pDC);
}

// --- hit testing and tracking ----------------------------------------------------------------------

CDocElement* CShapeElement::HitTest(int px, int py, UINT32& hitCode) {
    // The checks run in a fixed priority, and the first hit wins: the corner button (board mode
    // only), the shadow handle, the rotate handle, the vertices in index order, the size handle,
    // then the body.
    CPoint l;
    ToLocal(l, px, py);
    const bool board = IsBoardMode();
    if (board && HandleRectLarge(cx, 0).PtInRect(l)) {
        hitCode = hit::kShapeCorner;
        return this;
    }
    if (!board && HasShadow() && HitHandle(l, shadowOffset.x - handleArm.x, shadowOffset.y - handleArm.y)) {
        hitCode = hit::kShapeShadow;
        return this;
    }
    if (HasRotateHandle() && HitHandle(l, handleArm.x, handleArm.y)) {
        hitCode = hit::kShapeRotate;
        return this;
    }
    for (int i = 0; i < points.GetCount(); ++i) {
        CPoint p = points.GetPoint(i);
        if (HitHandle(l, p.x, p.y)) {
            // The vertex index is added to the base code, and Track takes it back out.
            hitCode = hit::kShapeVertexBase + (UINT32)i;
            return this;
        }
    }
    if (HasSizeHandle() && HitHandle(l, cx, cy)) {
        hitCode = hit::kShapeSize;
        return this;
    }
    // A body hit needs the point inside the frame and painted ink within a few pixels of it.
    if (CRect(0, 0, cx, cy).PtInRect(l) && PixelHitTest(l.x, l.y)) {
        hitCode = hit::kShapeBody;
        return this;
    }
    return nullptr;
}

// Draws the shape at zoom 1 with a solid fill onto a white bitmap of the frame's pixel size. It
// then reports whether any pixel in the 7 x 7 square around the point is not white.
bool CShapeElement::PixelHitTest(int lx, int ly) {
    CanvasDC ref(GetCanvas());
    CDC* pRef = ref.get();
    const int w = TwipsToPixels(pRef, 1.0, cx);
    const int h = TwipsToPixels(pRef, 1.0, cy);
    // A frame with no pixel width or height is never hit.
    if (w <= 0 || h <= 0) return false;
    CMemDC mem(pRef, w, h, kColourWhite);
    CPointList device;
    ToDevice(pRef, 1.0, points, device);
    // The stored values as they stand: a colour code is not resolved here.
    DrawShape(&mem, 1.0, &device, lineStyle, lineColour & 0xFFFFFF, kFillSolid, fillColour & 0xFFFFFF);
    const CPoint c = PointTwipsToPixels(pRef, 1.0, lx, ly);
    HDC hdc = mem.GetSafeHdc();
    for (int dy = -kHitRadius; dy <= kHitRadius; ++dy) {
        for (int dx = -kHitRadius; dx <= kHitRadius; ++dx) {
            // Outside the bitmap GetPixel answers CLR_INVALID, which counts as painted.
            if (GetPixel(hdc, c.x + dx, c.y + dy) != kColourWhite) return true;
        }
    }
    return false;
}

double CShapeElement::SnapAngle(double radians) {
    // Rounds to the nearest multiple of 15 degrees. Example: 0.4 rad is 22.9 degrees; adding 7.5
    // gives 30.4, which truncates to 30, stays 30 and is returned as about 0.5236 rad.
    const int degrees = TruncToInt(radians * kDegreesPerRadian + 7.5) / 15 * 15;
    return degrees * kRadiansPerDegree;
}

int CShapeElement::Track(int px, int py, UINT32 hitCode) {
    CPoint p;
    // The pointer is clamped first, and every branch below works from the clamped point.
    ClampPoint(p, px, py);
    CPoint l;
    ToLocal(l, p.x, p.y);
    const bool shift = IsShiftDown();

    if (hitCode == hit::kShapeRotate) {
        // The angle runs from the origin to the pointer in page coordinates, and Shift snaps it to
        // 15 degrees.
        angle = LineAngle(0, 0, p.x - x, p.y - y);
        if (shift) angle = SnapAngle(angle);
        return 1;
    }
    if (hitCode == hit::kShapeShadow) {
        // Example: a local pointer of (400, -50) with an arm of (0, 0) gives an offset clamped to
        // (300, -50).
        int sx = l.x + handleArm.x, sy = l.y + handleArm.y;
        ClampTo(sx, kShadowLimit);
        ClampTo(sy, kShadowLimit);
        shadowOffset = CPoint(sx, sy);
        return 1;
    }
    // A size drag only records the new width and height in the edit state; the points are scaled
    // in OnMouseUp. With Shift the proportions of cx by cy are kept. A local pointer coordinate at
    // or below 0 gives a negative side.
    if (hitCode == hit::kShapeSize) {
        int w = l.x, h = l.y;
        if (shift) {
            int64_t a = std::llabs(w), b = std::llabs(h);
            KeepAspect(a, b, cx, cy);
            w = (int)(l.x <= 0 ? -a : a);
            h = (int)(l.y <= 0 ? -b : b);
        }
        if (CEditState* state = GetEditState()) state->trackOffset = CPoint(w, h);
        return 1;
    }
    if (hit::Group(hitCode) == hit::kShapeVertexBase) {
        const int i = (int)(hitCode - hit::kShapeVertexBase);
        // An index past the list is ignored, and the drag still counts as handled.
        if (i < 0 || i >= points.GetCount()) return 1;
        *points.GetPointRef(i) = l;
        if (!shift || points.GetCount() < 2) return 1;
        if (ShiftSnapsAngle()) {
            // Only the first two points take part. Dragging point 0 turns it about point 1, and
            // any other vertex index turns point 1 about point 0; the length is kept and the
            // direction snapped.
            const int moved = i == 0 ? 0 : 1;
            const CPoint fixed = points.GetPoint(1 - moved);
            const CPoint m = points.GetPoint(moved);
            const int length = PointDistance(fixed.x, fixed.y, m.x, m.y);
            const double direction = SnapAngle(LineAngle(fixed.x, fixed.y, m.x, m.y));
            *points.GetPointRef(moved) = CPoint(fixed.x + TruncToInt(length * CosQuadrant(direction)),
                                                fixed.y + TruncToInt(length * SinQuadrant(direction)));
        } else if (ShiftKeepsAspect() && i != 0) {
            // Point 1 is moved so the box from point 0 has the proportions from AspectRef, keeping
            // the side of point 0 it was on.
            const CPoint p0 = points.GetPoint(0), p1 = points.GetPoint(1);
            int64_t a = std::llabs((int64_t)p0.x - p1.x), b = std::llabs((int64_t)p0.y - p1.y);
            CSize ref;
            AspectRef(ref);
            KeepAspect(a, b, ref.cx, ref.cy);
            *points.GetPointRef(1) = CPoint(p0.x + (int)(p0.x >= p1.x ? -a : a), p0.y + (int)(p0.y >= p1.y ? -b : b));
        }
        return 1;
    }
    CRect bounds;
    GetBoundRect(bounds);
    // Any other hit code moves the shape as a whole.
    return TrackMove(p.x, p.y, hitCode, bounds);
}

int CShapeElement::OnMouseUp(int, int, UINT32 hitCode) {
    if (hitCode == hit::kShapeSize) {
        CEditState* state = GetEditState();
        // Without an edit state the frame's own size is used, which leaves the scale at 1.
        int w = state ? state->trackOffset.x : cx, h = state ? state->trackOffset.y : cy;
        // Each side keeps at least 100 twips in its own sign: 40 becomes 100, -40 becomes -100,
        // and 0 becomes 100.
        if (w >= 0 && w < kMinimumScaled)
            w = kMinimumScaled;
        else if (w < 0 && w > -kMinimumScaled)
            w = -kMinimumScaled;
        if (h >= 0 && h < kMinimumScaled)
            h = kMinimumScaled;
        else if (h < 0 && h > -kMinimumScaled)
            h = -kMinimumScaled;
        // Points are scaled by the new size over the old; a zero side keeps a scale of 1.
        const double sx = cx ? (double)w / cx : 1.0, sy = cy ? (double)h / cy : 1.0;
        for (int i = 0; i < points.GetCount(); ++i) {
            POINT* pt = points.GetPointRef(i);
            pt->x = TruncToInt(pt->x * sx);
            pt->y = TruncToInt(pt->y * sy);
        }
        RecalcBounds();
    } else if (hitCode != hit::kShapeBody) {
        RecalcBounds();
    }
    vertexHit = 0;
    return 1;
}

// --- frame -------------------------------------------------------------------------------------------

int CShapeElement::RecalcBounds() {
    // Shifts the points so their smallest x and y become 0, and moves the origin by that shift
    // turned through the angle, so the shape stays in place on the page. Then sets cx and cy to
    // the extent. Example: points (10, 20) and (10, 80) have no width, so x runs from 5 to 15;
    // they become (5, 0) and (5, 60), with cx 10 and cy 60.
    if (points.GetCount() == 0) return 1;
    CPoint first = points.GetPoint(0);
    int minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (int i = 1; i < points.GetCount(); ++i) {
        CPoint p = points.GetPoint(i);
        minX = std::min(minX, (int)p.x);
        maxX = std::max(maxX, (int)p.x);
        minY = std::min(minY, (int)p.y);
        maxY = std::max(maxY, (int)p.y);
    }
    if (minX == maxX) {
        minX -= kFlatBoxHalf;
        maxX += kFlatBoxHalf;
    }
    if (minY == maxY) {
        minY -= kFlatBoxHalf;
        maxY += kFlatBoxHalf;
    }
    for (int i = 0; i < points.GetCount(); ++i) {
        POINT* pt = points.GetPointRef(i);
        pt->x -= minX;
        pt->y -= minY;
    }
    CPoint move;
    LocalToPage(move, minX, minY);
    Offset(move.x, move.y);
    cx = maxX - minX;
    cy = maxY - minY;
    // The frame is then refitted to the drawn ink, so these cx and cy are not final.
    FitBoundsToDrawing(200);
    return 1;
}

int CShapeElement::SetBoundsFromPoints(CPointList* screenPoints) {
    if (!screenPoints || screenPoints->GetCount() == 0) return 1;
    CPoint first = screenPoints->GetPoint(0);
    int minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (int i = 1; i < screenPoints->GetCount(); ++i) {
        CPoint p = screenPoints->GetPoint(i);
        minX = std::min(minX, (int)p.x);
        maxX = std::max(maxX, (int)p.x);
        minY = std::min(minY, (int)p.y);
        maxY = std::max(maxY, (int)p.y);
    }
    for (int i = 0; i < screenPoints->GetCount(); ++i) {
        CPoint p = screenPoints->GetPoint(i);
        // Points are stored in twips, relative to the top-left pixel of the list.
        points.Add(DocPixelsToTwips(p.x - minX), DocPixelsToTwips(p.y - minY));
    }
    const int left = DocPixelsToTwips(minX), top = DocPixelsToTwips(minY);
    int right = DocPixelsToTwips(maxX), bottom = DocPixelsToTwips(maxY);
    // A flat list still gets a frame 4 twips wide or high.
    if (right == left) right = left + 4;
    if (bottom == top) bottom = top + 4;
    SetRect(left, top, right, bottom);
    FitBoundsToDrawing(200);
    return 1;
}

void CShapeElement::FitBoundsToDrawing(int margin) {
    // Draws the shape unrotated at the local origin, margin pixels in and with a solid fill, into
    // a white bitmap. It finds the extent of the drawn pixels through a monochrome mask and joins
    // it with the points. It then shifts the points and origin so the ink sits kFrameMargin twips
    // inside the new frame.
    vertexHit = 0;
    CanvasDC ref(GetCanvas());
    CDC* pRef = ref.get();
    const int w = TwipsToPixels(pRef, 1.0, cx);
    const int h = TwipsToPixels(pRef, 1.0, cy);
    const double savedAngle = angle;
    const int savedX = x, savedY = y;
    const UINT16 savedLine = lineStyle, savedFill = fillStyle;
    // Position and angle are zeroed for the measurement and put back before the origin is moved.
    angle = 0.0;
    x = 0;
    y = 0;
    if (lineStyle == 1) lineStyle = 2;
    fillStyle = kFillSolid;

    // The width is rounded up to a multiple of 32 pixels, so each mask row is exactly width/8
    // bytes. Example: w 100 with a margin of 200 gives 512 pixels, or 64 bytes a row.
    const int width = std::max(32, (std::max(w, 0) + 2 * margin + 31) / 32 * 32);
    const int height = std::max(1, std::max(h, 0) + 2 * margin);
    CRect ink(0, 0, 0, 0);
    {
        CMemDC mem(pRef, width, height, kColourWhite);
        {
            CTextContext tc(m_pDocument, &mem);
            Draw(&mem, 1.0, margin, margin, 0, &tc);
            tc.Restore(&mem);
        }
        CMaskDC mask(&mem, width, height);
        // The scan below counts set mask bits as drawn pixels.
        BitBlt(mask.GetSafeHdc(), 0, 0, width, height, mem.GetSafeHdc(), 0, 0, MERGEPAINT);
        lineStyle = savedLine;
        fillStyle = savedFill;

        mask.DeselectBitmap();
        const int rowBytes = width / 8;
        std::vector<BYTE> bits((size_t)rowBytes * height);
        CBitmap* bitmap = mask.GetBitmap();
        if (bitmap && GetBitmapBits((HBITMAP)bitmap->m_hObject, (LONG)bits.size(), bits.data()) > 0) {
            int minX = width, minY = height, maxX = -1, maxY = -1;
            for (int row = 0; row < height; ++row) {
                const BYTE* line = bits.data() + (size_t)row * rowBytes;
                for (int byte = 0; byte < rowBytes; ++byte) {
                    if (!line[byte]) continue;
                    for (int bit = 0; bit < 8; ++bit) {
                        // Bits run from the high bit, so bit 0 of a byte is its leftmost pixel.
                        if (!(line[byte] & (0x80 >> bit))) continue;
                        const int col = byte * 8 + bit;
                        minX = std::min(minX, col);
                        maxX = std::max(maxX, col);
                        minY = std::min(minY, row);
                        maxY = std::max(maxY, row);
                    }
                }
            }
            // With no set bit the ink rectangle stays empty at (0, 0), and only the points below
            // widen it.
            if (maxX >= 0) {
                // Pixel columns and rows are turned back into local twips by removing the margin
                // first.
                ink = CRect(PixelsToTwips(pRef, 1.0, minX - margin), PixelsToTwips(pRef, 1.0, minY - margin),
                            PixelsToTwips(pRef, 1.0, maxX - margin), PixelsToTwips(pRef, 1.0, maxY - margin));
            }
        }
    }
    lineStyle = savedLine;
    fillStyle = savedFill;
    for (int i = 0; i < points.GetCount(); ++i) {
        CPoint p = points.GetPoint(i);
        ink.left = std::min(ink.left, (LONG)p.x);
        ink.top = std::min(ink.top, (LONG)p.y);
        ink.right = std::max(ink.right, (LONG)p.x);
        ink.bottom = std::max(ink.bottom, (LONG)p.y);
    }
    // Example: an ink.left of -30 gives a dx of -135. Every point moves right by 135, so the
    // leftmost ink lies 105 twips inside the frame.
    const int dx = ink.left - kFrameMargin, dy = ink.top - kFrameMargin;
    for (int i = 0; i < points.GetCount(); ++i) {
        POINT* pt = points.GetPointRef(i);
        pt->x -= dx;
        pt->y -= dy;
    }
    // The angle must be restored before LocalToPage, which turns the shift by it.
    angle = savedAngle;
    x = savedX;
    y = savedY;
    CPoint move;
    LocalToPage(move, dx, dy);
    Offset(move.x, move.y);
    cx = ink.right - ink.left + 2 * kFrameMargin;
    cy = ink.bottom - ink.top + 2 * kFrameMargin;
}

// --- records and media -------------------------------------------------------------------------------

void CShapeElement::Store(CArchive& ar, int mode) {
    // The field order here must match Load exactly. The shadow offset is written as two 32-bit
    // values.
    CBoardElement::Store(ar, mode);
    ar << shapeId;
    points.Store(ar);
    ar << startEnd << endEnd << lineStyle << lineColour << fillStyle << fillColour << fillColour2 << fillPictureKey
       << mirrorX << mirrorY << shadowColour << (int32_t)shadowOffset.x << (int32_t)shadowOffset.y << angle
       << labelCount;
    for (const CString& label : labels) ar << label;
    // On the clipboard a picture fill also carries the picture's file path, which Load reads under
    // the same condition.
    if (mode == kRecordModeClipboard && IsPictureFill(fillStyle)) {
        CMediaList* list = GetMediaList();
        ar << (list ? list->GetFilePath(fillPictureKey) : CString());
    }
}

void CShapeElement::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    ar >> shapeId;
    points.Load(ar);
    int32_t sx = 0, sy = 0;
    ar >> startEnd >> endEnd >> lineStyle >> lineColour >> fillStyle >> fillColour >> fillColour2 >> fillPictureKey >>
        mirrorX >> mirrorY >> shadowColour >> sx >> sy;
    shadowOffset = CPoint(sx, sy);
    ar >> angle >> labelCount;
    for (CString& label : labels) ar >> label;
    // A damaged record must not make the shape index labels it does not have or turn
    // by an angle that is no number.
    if (labelCount > 4) labelCount = 4;
    if (!std::isfinite(angle)) angle = 0.0;
    if (mode == kRecordModeClipboard && IsPictureFill(fillStyle)) {
        CString path;
        ar >> path;
        CMediaList* list = GetMediaList();
        // A key the list already knows is kept as it is; an empty path clears the key.
        if (list && !list->Find(fillPictureKey)) {
            // Only the media store's own temporary files are taken in: a block from
            // elsewhere cannot pull an arbitrary file into the document.
            fillPictureKey = path.IsEmpty() ? CString() : list->AddPasted(path);
        }
    }
}

void CShapeElement::MarkMediaUsed(int) {
    if (fillPictureKey.IsEmpty()) return;
    if (CMediaList* list = GetMediaList()) list->MarkUsed(fillPictureKey);
}

// --- properties and pictures ----------------------------------------------------------------------------

bool CShapeElement::EditProperties() {
    return RunDrawingPropertiesDialog(LoadLangString(kCaptionDrawingProperties));
}

void CShapeElement::RenderToPicture(const CString& path) {
    // The desktop context serves only to convert the frame from twips to pixels.
    HWND desktopWnd = ::GetDesktopWindow();
    HDC desktop = ::GetDC(desktopWnd);
    if (!desktop) return;
    CDC ref;
    ref.Attach(desktop);
    const CRect r = RectTwipsToPixels(&ref, 1.0, x, y, x + cx, y + cy);
    ref.Detach();
    ::ReleaseDC(desktopWnd, desktop);
    // The width is rounded to 32 pixels as in FitBoundsToDrawing. The drawing is shifted by the
    // frame's top-left so the frame starts at (0, 0).
    const int width = std::max(32, (r.Width() + 31) / 32 * 32);
    const int height = std::max(1, (int)r.Height());
    CMemDC mem(width, height, kColourNearWhite);
    {
        CTextContext tc(m_pDocument, &mem);
        Draw(&mem, 1.0, -r.left, -r.top, 0, &tc);
        tc.Restore(&mem);
    }
    mem.DeselectBitmap();
    CPictureWriter::SaveBitmap(mem.GetBitmap(), path);
}

CShapeElement* CShapeElement::MakePolyline(bool closed) {
    if (!GetParent()) return nullptr;
    // A made element that is not a shape is deleted and null is returned; without a parent nothing
    // is made.
    CBoardElement* made = CreatePresetShape(closed ? 0x1103 : 0x1102, GetParent());
    auto* shape = dynamic_cast<CShapeElement*>(made);
    if (!shape) delete made;
    return shape;
}
