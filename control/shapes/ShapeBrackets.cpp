/*
 * Traces braces, square brackets and parentheses as open GDI paths of lines and Bézier curves
 * between a tip side P and an ends side Q, either upright or lying. A single mark takes its kind
 * and orientation from its shape id, its first point as the tip and its second as the ends. The
 * pair shape draws two upright marks of one stored kind facing each other across its box, with the
 * third point as a handle on the bottom edge that sets how deep each mark is. The pair's kind is
 * saved after the base record, and its handle is added and clamped by the bounds methods before
 * drawing.
 */
#include "control/shapes/ShapeBrackets.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// Upright brace: tip side P.x, ends side Q.x.
void UprightBrace(HDC hdc, POINT p, POINT q) {
    const int top = std::min(p.y, q.y), bottom = std::max(p.y, q.y);
    const int midY = (q.y + p.y) / 2;
    // The stem runs at o, midway between tip and ends; m is the curl length. For p = (0, 0) and q
    // = (20, 100): o = 10, m = 10, a = 10, b = 40, c = 60 and d = 90, so the curve starts at (20,
    // 0), curls to (10, 10), runs down to (10, 40), meets the tip at (0, 50) and mirrors that down
    // to (20, 100).
    const int o = (p.x + q.x) / 2;
    const int m = std::abs(q.x - o);
    // Each curl is capped at halfway between its end and the middle, so a wide, short brace does
    // not overlap itself.
    const int a = std::min(top + m, (midY + top) / 2);
    const int b = std::max(midY - m, (midY + top) / 2);
    const int c = std::min(midY + m, (bottom + midY) / 2);
    const int d = std::max(bottom - m, (bottom + midY) / 2);
    MoveToEx(hdc, q.x, top, nullptr);
    BezierTo(hdc, (o + q.x) / 2, top, o, (top + a) / 2, o, a);
    LineTo(hdc, o, b);
    BezierTo(hdc, o, (b + midY) / 2, (o + p.x) / 2, midY, p.x, midY);
    BezierTo(hdc, (o + p.x) / 2, midY, o, (midY + c) / 2, o, c);
    LineTo(hdc, o, d);
    BezierTo(hdc, o, (d + bottom) / 2, (o + q.x) / 2, bottom, q.x, bottom);
}

// Lying brace: tip side P.y, ends side Q.y.
void LyingBrace(HDC hdc, POINT p, POINT q) {
    const int left = std::min(p.x, q.x), right = std::max(p.x, q.x);
    const int midX = (q.x + p.x) / 2;
    const int o = (p.y + q.y) / 2;
    const int m = std::abs(q.y - o);
    // The same figure as the upright brace with x and y swapped: the stem runs along y = o and the
    // tip points at p.y.
    const int a = std::min(left + m, (midX + left) / 2);
    const int b = std::max(midX - m, (midX + left) / 2);
    const int c = std::min(midX + m, (midX + right) / 2);
    const int d = std::max(right - m, (midX + right) / 2);
    MoveToEx(hdc, left, q.y, nullptr);
    BezierTo(hdc, left, (o + q.y) / 2, (a + left) / 2, o, a, o);
    LineTo(hdc, b, o);
    BezierTo(hdc, (b + midX) / 2, o, midX, (o + p.y) / 2, midX, p.y);
    BezierTo(hdc, midX, (o + p.y) / 2, (midX + c) / 2, o, c, o);
    LineTo(hdc, d, o);
    BezierTo(hdc, (d + right) / 2, o, right, (o + q.y) / 2, right, q.y);
}

void UprightBracket(HDC hdc, POINT p, POINT q) {
    const int top = std::min(p.y, q.y), bottom = std::max(p.y, q.y);
    // Three lines from the ends side to the tip side and back: the tip side carries the long
    // stroke.
    MoveToEx(hdc, q.x, top, nullptr);
    LineTo(hdc, p.x, top);
    LineTo(hdc, p.x, bottom);
    LineTo(hdc, q.x, bottom);
}

void LyingBracket(HDC hdc, POINT p, POINT q) {
    const int left = std::min(p.x, q.x), right = std::max(p.x, q.x);
    MoveToEx(hdc, left, q.y, nullptr);
    LineTo(hdc, left, p.y);
    LineTo(hdc, right, p.y);
    LineTo(hdc, right, q.y);
}

void UprightParenthesis(HDC hdc, POINT p, POINT q) {
    const int top = std::min(p.y, q.y), bottom = std::max(p.y, q.y);
    const int midY = (q.y + p.y) / 2;
    // The curve length is the full width between P and Q, capped at a quarter of the height at
    // each end.
    const int w = std::abs(q.x - p.x);
    const int a = std::min(top + w, (top + midY) / 2);
    const int b = std::max(bottom - w, (bottom + midY) / 2);
    MoveToEx(hdc, q.x, top, nullptr);
    BezierTo(hdc, (q.x + p.x) / 2, top, p.x, (top + a) / 2, p.x, a);
    LineTo(hdc, p.x, b);
    BezierTo(hdc, p.x, (b + bottom) / 2, (p.x + q.x) / 2, bottom, q.x, bottom);
}

void LyingParenthesis(HDC hdc, POINT p, POINT q) {
    const int left = std::min(p.x, q.x), right = std::max(p.x, q.x);
    const int midX = (q.x + p.x) / 2;
    const int h = std::abs(q.y - p.y);
    // The same as the upright parenthesis with x and y swapped.
    const int a = std::min(left + h, (left + midX) / 2);
    const int b = std::max(right - h, (right + midX) / 2);
    MoveToEx(hdc, left, q.y, nullptr);
    BezierTo(hdc, left, (p.y + q.y) / 2, (left + a) / 2, p.y, a, p.y);
    LineTo(hdc, b, p.y);
    BezierTo(hdc, (right + b) / 2, p.y, right, (q.y + p.y) / 2, right, q.y);
}

}  // namespace

void DrawBracketMark(HDC hdc, UINT16 kind, bool upright, POINT p, POINT q) {
    switch (kind) {
    // kind is the upright id; any other kind draws nothing.
    case bracketshape::kLeftBrace: upright ? UprightBrace(hdc, p, q) : LyingBrace(hdc, p, q); break;
    case bracketshape::kLeftBracket: upright ? UprightBracket(hdc, p, q) : LyingBracket(hdc, p, q); break;
    case bracketshape::kLeftParenthesis: upright ? UprightParenthesis(hdc, p, q) : LyingParenthesis(hdc, p, q); break;
    default: break;
    }
}

void CShapeBracketMark::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                                  COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    // The lying marks have the even ids; each pairs with the upright kind one below it.
    const bool upright = (shapeId & 1) != 0;
    const UINT16 kind = upright ? shapeId : (UINT16)(shapeId - 1);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    // The first point is the tip side and the second the ends side.
    DrawBracketMark(pDC->GetSafeHdc(), kind, upright, ListPoint(pts, 0), ListPoint(pts, 1));
    pen.RestoreSelection(pDC);
    DrawSizeMarks(pDC, zoom, pts);
}

// --- the pair ------------------------------------------------------------------------------------

void CShapeBracketPair::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    // The kind follows the base record, so Store must write in the same order.
    ar >> bracketKind;
}

void CShapeBracketPair::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    ar << bracketKind;
}

int CShapeBracketPair::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    const ShapeBox b = StoredBox();
    // The handle starts on the bottom edge, an eighth of the width in: for X0 = 0 and X1 = 80 it
    // is (10, Y1).
    points.Add(b.X0 + (b.X1 - b.X0) / 8, b.Y1);
    return 1;
}

int CShapeBracketPair::RecalcBounds() {
    if (POINT* h = HandlePoint()) {
        const ShapeBox b = StoredBox();
        if (h->x < b.X0 + 10) h->x = b.X0 + 10;
        // The handle stays between 10 units in from the left edge and the middle, pinned to the
        // bottom edge, and is clamped before the base recomputes the bounds, so they include the
        // clamped point.
        if (h->x > b.X0 + (b.X1 - b.X0) / 2) h->x = b.X0 + (b.X1 - b.X0) / 2;
        h->y = b.Y1;
    }
    return CShapeElement::RecalcBounds();
}

void CShapeBracketPair::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                                  COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    const ShapeBox b(At(p, 0), At(p, 1));
    int handle = b.X0 + (b.X1 - b.X0) / 8;
    if (p.size() >= 3) {
        handle = p[2].x;
        // A handle outside the box falls back to X0 + 1, and one past the middle is pulled back to
        // it.
        if (handle < b.X0 || handle > b.X1) handle = b.X0 + 1;
        if (handle > (b.X0 + b.X1) / 2) handle = b.X0 + (b.X1 - b.X0) / 2;
    }
    const int depth = handle - b.X0;
    // Only the three left kinds draw a pair; any other kind draws just the size marks.
    if (bracketKind == bracketshape::kLeftBrace || bracketKind == bracketshape::kLeftBracket ||
        bracketKind == bracketshape::kLeftParenthesis) {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        HDC hdc = pDC->GetSafeHdc();
        // The left mark has its tip on the left edge and its ends depth to the right; the right
        // mark mirrors it: for a box from 0 to 100 with the handle at 30, the tips sit at x = 0
        // and 100 and the ends at 30 and 70.
        DrawBracketMark(hdc, bracketKind, true, POINT{b.X0, b.Y0}, POINT{b.X0 + depth, b.Y1});
        DrawBracketMark(hdc, bracketKind, true, POINT{b.X1, b.Y0}, POINT{b.X1 - depth, b.Y1});
        pen.RestoreSelection(pDC);
    }
    DrawSizeMarks(pDC, zoom, pts);
}
