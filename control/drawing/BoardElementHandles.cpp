// Handles, hit regions and the default move and resize of board elements.
#include <algorithm>

#include "control/base/Dib.h"
#include "control/base/EditState.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/PointList.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

namespace {

// The move grip is a square 160 twips wide centred on the point given to DrawMoveGrip.
constexpr int kMoveGripHalf = 80;  // twips around the top-left corner
// A media resize moves an edge only when the side left over is still more than this.
constexpr int kMinimumSize = 200;  // twips a media handle leaves at least
constexpr int kThinSolidPen = 1;   // pixels

// Selects a pen and a brush for the length of a drawing step.
class PenAndBrush {
public:
    // The pen is made here and the brush is taken over; both are deleted in the destructor. A null
    // brush selects the stock hollow brush, so shapes drawn with it are only outlined.
    PenAndBrush(CDC* pDC, COLORREF penColour, HBRUSH brush) : m_hdc(pDC->GetSafeHdc()) {
        m_pen = CreatePen(PS_SOLID, kThinSolidPen, penColour);
        m_brush = brush;
        m_oldPen = SelectObject(m_hdc, m_pen);
        m_oldBrush = SelectObject(m_hdc, m_brush ? (HGDIOBJ)m_brush : GetStockObject(NULL_BRUSH));
    }
    // The previous objects are selected back before deletion, because GDI objects should not be
    // deleted while they are still selected into a device context.
    ~PenAndBrush() {
        SelectObject(m_hdc, m_oldBrush);
        SelectObject(m_hdc, m_oldPen);
        DeleteObject(m_pen);
        if (m_brush) DeleteObject(m_brush);
    }
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

private:
    HDC m_hdc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldPen;
    HGDIOBJ m_oldBrush;
};

// The offsets are added after conversion, so they are in pixels, not twips.
CRect ToPixels(CDC* pDC, double zoom, const CRect& twips, int xOffset = 0, int yOffset = 0) {
    CRect r = RectTwipsToPixels(pDC, zoom, twips.left, twips.top, twips.right, twips.bottom);
    r.OffsetRect(xOffset, yOffset);
    return r;
}

// Draws at the handle rectangle without any offset, filled with whatever brush is selected.
void CircleHandle(CDC* pDC, double zoom, int px, int py) {
    CRect r = ToPixels(pDC, zoom, HandleRect(px, py));
    Ellipse(pDC->GetSafeHdc(), r.left, r.top, r.right, r.bottom);
}

void HollowSquare(CDC* pDC, const CRect& r) {
    Rectangle(pDC->GetSafeHdc(), r.left, r.top, r.right, r.bottom);
}

// False when the document has no page rectangle; callers then skip clamping.
bool PageRect(CBoardElement* element, CRect& rect) {
    return GetPageRectOf(element->GetDocument(), rect);
}

}  // namespace

// The point is set before the page is looked up, so it holds the raw values when there is no page.
// With page (0,0,1000,800), (1200,-50) becomes (1000,0).
void CBoardElement::ClampPoint(CPoint& point, int px, int py) {
    point = CPoint(px, py);
    CRect page;
    if (!PageRect(this, page)) return;
    point.x = std::max(std::min(point.x, page.right), page.left);
    point.y = std::min(std::max(point.y, page.top), page.bottom);
}

// With page left 0 and right 1000, a rectangle spanning 100..600 and dx 500 gives right + dx =
// 1100, so dx is cut to 400.
void CBoardElement::ClampMove(CPoint& offset, const CRect& rect, int dx, int dy) {
    CRect page;
    if (PageRect(this, page)) {
        if (rect.right + dx > page.right) dx = page.right - rect.right;
        if (rect.left + dx < page.left) dx = page.left - rect.left;  // wins for a wider rectangle
        if (rect.bottom + dy > page.bottom) dy = page.bottom - rect.bottom;
        if (rect.top + dy < page.top) dy = page.top - rect.top;  // wins for a taller rectangle
    }
    offset = CPoint(dx, dy);
}

// Only the three body codes move the element. The drag point follows the mouse even when the move
// was clamped, so the next offset is measured from the mouse, not from the element. The caller
// supplies the bounds used for clamping. Always answers 1.
int CBoardElement::TrackMove(int px, int py, UINT32 hitCode, const CRect& bounds) {
    if (hitCode != hit::kPictureBody && hitCode != hit::kShapeBody && hitCode != hit::kTextBoxMove) return 1;
    CEditState* state = GetEditState();
    if (!state) return 1;
    CPoint offset;
    ClampMove(offset, bounds, px - state->dragPoint.x, py - state->dragPoint.y);
    Offset(offset.x, offset.y);
    state->dragPoint = CPoint(px, py);
    return 1;
}

// The group is taken from hit::Group and the part is the low 24 bits. Table grip, group body and
// media body hits move the element, the two media corners resize it, and every other code changes
// nothing. Always answers 1.
int CBoardElement::Track(int px, int py, UINT32 hitCode) {
    const UINT32 group = hit::Group(hitCode);
    const UINT32 part = hitCode & 0x00FFFFFFu;
    const bool media = group == hit::kChartGroup || group == hit::kAudioGroup || group == hit::kVideoGroup ||
                       group == hit::kStrokeAnimGroup;
    // Read once before any change, so both edges are tested against the old rectangle.
    CRect r = GetRect();

    if (hitCode == hit::kTableGrip || hitCode == hit::kGroupBody || (media && part == hit::kMediaBody)) {
        CEditState* state = GetEditState();
        if (!state) return 1;
        CPoint offset;
        ClampMove(offset, r, px - state->dragPoint.x, py - state->dragPoint.y);
        Offset(offset.x, offset.y);
        state->dragPoint = CPoint(px, py);
        return 1;
    }
    if (media && part == hit::kMediaTopLeft) {
        CPoint p;
        ClampPoint(p, px, py);
        // Each edge moves only when its side stays above the minimum.
        int left = r.right > p.x + kMinimumSize ? p.x : r.left;
        // For r = (1000,1000,3000,2000) and p = (2900,500): 3000 > 3100 fails, so left stays 1000;
        // 2000 > 700 holds, so top becomes 500.
        int top = r.bottom > p.y + kMinimumSize ? p.y : r.top;
        SetRect(left, top, r.right, r.bottom);
        return 1;
    }
    if (media && part == hit::kMediaBottomRight) {
        CPoint p;
        ClampPoint(p, px, py);
        // Same rule for the opposite corner: the side must stay larger than kMinimumSize measured
        // from the fixed left and top edges.
        int right = p.x > r.left + kMinimumSize ? p.x : r.right;
        int bottom = p.y > r.top + kMinimumSize ? p.y : r.bottom;
        // Shift keeps the natural aspect ratio by shrinking the relatively larger side. For
        // natural size 400×300 with w = 2000 and h = 1000, 1000·400 > 2000·300 fails, so w becomes
        // 1000·400/300 = 1333.
        if (IsShiftDown()) {
            CSize natural;
            GetNaturalSize(natural);
            // 64-bit products keep the cross multiplication from overflowing.
            int64_t w = right - r.left, h = bottom - r.top;
            // A zero or negative natural size skips the ratio step and avoids dividing by zero.
            if (natural.cx > 0 && natural.cy > 0) {
                // h / H > w / W, compared without division.
                if (h * natural.cx > w * natural.cy)
                    h = w * natural.cy / natural.cx;
                else
                    w = h * natural.cx / natural.cy;
                // Each branch only shrinks one side, so both values still fit in an int.
                right = r.left + (int)w;
                bottom = r.top + (int)h;
            }
        }
        SetRect(r.left, r.top, right, bottom);
        return 1;
    }
    return 1;
}

// Checks in order: the corner button (board mode only), then the top-left handle, then the
// bottom-right handle, then the body, so the corner button wins where they overlap. The body test
// includes the edges and matches only when cx and cy are not negative. Answers 0 for no hit.
UINT32 CBoardElement::HitBoxPart(int px, int py) const {
    const CPoint point(px, py);
    CRect corner;
    GetCornerBox(corner);
    if (IsBoardMode() && corner.PtInRect(point)) return hit::kMediaCorner;
    if (HitHandle(point, x, y)) return hit::kMediaTopLeft;
    if (HitHandle(point, x + cx, y + cy)) return hit::kMediaBottomRight;
    if (px >= x && px <= x + cx && py >= y && py <= y + cy) return hit::kMediaBody;
    return 0;
}

// Normalizing puts the box at the visual top-right corner even when the rectangle is stored with
// right < left.
void CBoardElement::GetCornerBox(CRect& box) const {
    CRect r = GetRect();
    r.NormalizeRect();
    box = HandleRectLarge(r.right, r.top);
}

// Draws only in board mode with an edit state; the edit state's corner bitmap is stretched into
// the box.
void CBoardElement::DrawCornerButton(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!IsBoardMode() || !pDC) return;
    CEditState* state = GetEditState();
    if (!state) return;
    CRect box;
    GetCornerBox(box);
    CRect r = ToPixels(pDC, zoom, box, xOffset, yOffset);
    const_cast<CDib&>(state->GetCornerButton()).DrawRect(pDC, r.left, r.top, r.right, r.bottom);
}

// A hollow square with a cross through its centre, since no brush is passed.
void CBoardElement::DrawMoveGrip(CDC* pDC, double zoom, int xOffset, int yOffset, int px, int py) {
    if (!pDC) return;
    CRect r = ToPixels(pDC, zoom, CRect(px - kMoveGripHalf, py - kMoveGripHalf, px + kMoveGripHalf, py + kMoveGripHalf),
                       xOffset, yOffset);
    PenAndBrush tools(pDC, kSelectionColor, nullptr);
    HDC hdc = pDC->GetSafeHdc();
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    const int cxMid = (r.left + r.right) / 2, cyMid = (r.top + r.bottom) / 2;
    MoveToEx(hdc, r.left, cyMid, nullptr);
    LineTo(hdc, r.right, cyMid);
    MoveToEx(hdc, cxMid, r.top, nullptr);
    LineTo(hdc, cxMid, r.bottom);
}

// The offset parameters are ignored. A line runs from device point (0,0) to the handle, and a
// filled circle is drawn at its end.
void CBoardElement::DrawHandle(CDC* pDC, double zoom, int, int, int px, int py) {
    if (!pDC) return;
    PenAndBrush tools(pDC, kHandleColor, CreateSolidBrush(kHandleColor));
    CPoint end = PointTwipsToPixels(pDC, zoom, px, py);
    MoveToEx(pDC->GetSafeHdc(), 0, 0, nullptr);
    LineTo(pDC->GetSafeHdc(), end.x, end.y);
    CircleHandle(pDC, zoom, px, py);
}

// A two-segment line: from the origin to (-dx,-dy), then to (px-dx, py-dy), where the circle is
// drawn. With dx = 100, dy = 0 and handle (300,200), the bend is at (-100,0) and the end at
// (200,200) twips.
void CBoardElement::DrawHandle2(CDC* pDC, double zoom, int, int, int px, int py, int dx, int dy) {
    if (!pDC) return;
    PenAndBrush tools(pDC, kHandleColor2, CreateSolidBrush(kHandleColor2));
    CPoint corner = PointTwipsToPixels(pDC, zoom, -dx, -dy);
    CPoint end = PointTwipsToPixels(pDC, zoom, px - dx, py - dy);
    HDC hdc = pDC->GetSafeHdc();
    MoveToEx(hdc, 0, 0, nullptr);
    LineTo(hdc, corner.x, corner.y);
    LineTo(hdc, end.x, end.y);
    CircleHandle(pDC, zoom, px - dx, py - dy);
}

void CBoardElement::DrawBlueHandle(CDC* pDC, double zoom, int px, int py) {
    if (!pDC) return;
    PenAndBrush tools(pDC, kBlueHandleColor, CreateSolidBrush(kBlueHandleColor));
    CircleHandle(pDC, zoom, px, py);
}

// Starts at first, with a negative value treated as 0, and draws a hollow square at each remaining
// point without any offset.
void CBoardElement::DrawVertexHandles(CDC* pDC, double zoom, int, int, CPointList* points, int first) {
    if (!pDC || !points) return;
    PenAndBrush tools(pDC, kSelectionColor, nullptr);
    for (int i = std::max(first, 0); i < points->GetCount(); ++i) {
        CPoint p = points->GetPoint(i);
        HollowSquare(pDC, ToPixels(pDC, zoom, HandleRect(p.x, p.y)));
    }
}

// Unlike the vertex handles, these squares are shifted by the pixel offsets.
void CBoardElement::DrawCornerHandles(CDC* pDC, double zoom, int xOffset, int yOffset, int x1, int y1, int x2, int y2) {
    if (!pDC) return;
    PenAndBrush tools(pDC, kSelectionColor, nullptr);
    HollowSquare(pDC, ToPixels(pDC, zoom, HandleRect(x1, y1), xOffset, yOffset));
    HollowSquare(pDC, ToPixels(pDC, zoom, HandleRect(x2, y2), xOffset, yOffset));
}
