/*
 * Draws a character's strokes as filled, outlined polygons scaled into the object's rectangle,
 * colouring each one by where it stands against the stored animation step. A double click hands
 * the same strokes, colours, speed and flash count to the user port's stroke-order player. The
 * strokes come from the stroke dictionary when LoadStrokes runs, which the constructor does, and
 * otherwise from the record. Load and Store must read and write the same fields in the same order.
 */
#include "control/objects/StrokeAnimObject.h"

#include <algorithm>
#include <vector>

#include "control/base/ControlCodes.h"
#include "control/base/HitCodes.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

CStrokeAnimObject::CStrokeAnimObject(CDocContext* document, CDocElement* parent)
    : CMediaObjectBase(document, parent, kKindStrokeAnim, hit::kStrokeAnimGroup) {
    // Fills the strokes from the dictionary for the default character 0 at construction.
    LoadStrokes();
}

void CStrokeAnimObject::LoadStrokes() {
    CStrokeDict dict;
    // The character is capped at 0x7FFFFFFF before the cast, so the int handed to the dictionary
    // is never negative; 0x80000000, for example, becomes 0x7FFFFFFF.
    dict.LoadChar((int)std::min<uint32_t>(character, 0x7FFFFFFF), strokes);
}

int CStrokeAnimObject::OnMouseUp(int, int, UINT32 hitCode) {
    // Only a release on the top-left or bottom-right corner handle sets the caption again from a
    // copy of its own text; every release returns 1.
    if (hitCode == (hit::kStrokeAnimGroup | hit::kMediaTopLeft) ||
        hitCode == (hit::kStrokeAnimGroup | hit::kMediaBottomRight))
        SetCaption(CString(GetCaption()), 1);
    return 1;
}

CDocElement* CStrokeAnimObject::OnDblClick(int, int, UINT32& hitCode) {
    hitCode = 1;
    // Plays with the object's stored colours, speed and flash count, the last two cast to int; the
    // object returns itself as the element that took the double click.
    GetUserPort().PlayStrokeOrder(strokes, doneColour, currentColour, pendingColour, (int)speed, (int)flashes);
    return this;
}

void CStrokeAnimObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    // The field order here must match Store exactly, with step between the pending colour and
    // speed in both.
    ar >> character >> doneColour >> currentColour >> pendingColour >> step >> speed >> flashes;
    strokes.Load(ar);
    // Only document-mode records carry the four trailing u32; they are read and discarded so the
    // stream stays in step with Store, which writes zeros there.
    if (mode == kRecordModeDocument) {
        uint32_t reserved = 0;
        for (int i = 0; i < 4; ++i) ar >> reserved;
    }
}

void CStrokeAnimObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    ar << character << doneColour << currentColour << pendingColour << step << speed << flashes;
    strokes.Store(ar);
    if (mode == kRecordModeDocument)
        for (int i = 0; i < 4; ++i) ar << (uint32_t)0;
}

void CStrokeAnimObject::DrawStroke(CDC* pDC, const CStroke& stroke, const CRect& r, COLORREF colour) {
    // The count is clamped to what a stroke holds, so a negative or oversized pointCount never
    // indexes past points; zero returns before pts[0] is touched.
    const int n = std::clamp(stroke.pointCount, 0, kMaxStrokePoints);
    if (!pDC || n == 0) return;
    HDC hdc = pDC->GetSafeHdc();
    // Scales the 96-unit grid onto the rectangle: on a rectangle 192 pixels wide sx is 2, so a
    // point at x 48 lands 96 pixels right of r.left.
    const double sx = (r.right - r.left) * 0.010416666666666666;
    const double sy = (r.bottom - r.top) * 0.010416666666666666;
    std::vector<POINT> pts((size_t)n);
    for (int i = 0; i < n; ++i)
        pts[(size_t)i] = {r.left + (LONG)(stroke.points[i].x * sx), r.top + (LONG)(stroke.points[i].y * sy)};
    ::BeginPath(hdc);
    ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    for (int i = 1; i < n; ++i) ::LineTo(hdc, pts[(size_t)i].x, pts[(size_t)i].y);
    ::EndPath(hdc);
    // The path is turned into a region and filled, which closes the figure from the last point
    // back to the first; if the conversion fails the fill is skipped but the outline is still
    // drawn.
    if (HRGN region = ::PathToRegion(hdc)) {
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRgn(hdc, region, brush);
        ::DeleteObject(brush);
        ::DeleteObject(region);
    }
    // The outline is drawn after the fill with a 1-pixel pen of the same colour, and the old pen
    // is restored before the new one is deleted.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::Polyline(hdc, pts.data(), n);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

void CStrokeAnimObject::DrawStrokesAtStep(CDC* pDC, const CStrokeChar& strokes, const CRect& rect, uint32_t step,
                                          uint32_t flashes, COLORREF done, COLORREF current, COLORREF pending) {
    const int count = std::clamp(strokes.strokeCount, 0, kMaxCharStrokes);
    if (step == 0) {
        for (int i = 0; i < count; ++i) DrawStroke(pDC, strokes.strokes[i], rect, pending);
        return;
    }
    // Worked in 64 bits so 2 x flashes + 1 cannot overflow. Traced with flashes 3: the period is
    // 7, so step 10 gives k 1 and remainder 3, which is odd, and stroke 1 shows in the current
    // colour; step 14 gives k 2 and remainder 0, so stroke 2 shows pending while strokes 0 and 1
    // show done.
    const uint64_t period = 2 * (uint64_t)flashes + 1;
    const uint64_t k = step / period;
    const bool odd = (step % period) % 2 == 1;
    // Pending strokes are drawn first, then done ones, then the current stroke last, so where
    // strokes overlap the written and current ones lie on top. Every loop stops at count, so a
    // step past the last stroke shows all of them done.
    for (uint64_t i = k + 1; i < (uint64_t)count; ++i) DrawStroke(pDC, strokes.strokes[i], rect, pending);
    if (!odd && k < (uint64_t)count) DrawStroke(pDC, strokes.strokes[k], rect, pending);
    for (uint64_t i = 0; i < k && i < (uint64_t)count; ++i) DrawStroke(pDC, strokes.strokes[i], rect, done);
    if (odd && k < (uint64_t)count) DrawStroke(pDC, strokes.strokes[k], rect, current);
}

void CStrokeAnimObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    // Position and size are stored in twips and converted at the zoom, then shifted by the
    // offsets.
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset, top = TwipsToPixels(pDC, zoom, y) + yOffset;
    const CRect rect(left, top, left + TwipsToPixels(pDC, zoom, cx), top + TwipsToPixels(pDC, zoom, cy));
    DrawStrokesAtStep(pDC, strokes, rect, step, flashes, doneColour, currentColour, pendingColour);
    // The base element draws after the strokes, so whatever it draws lies over them.
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

bool CStrokeAnimObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_STROKE_PROPERTIES));
}
