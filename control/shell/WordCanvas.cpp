/*
 * Paints a word document's stacked sheets and their content onto the canvas and routes scrolling
 * through the owning view. DrawPage converts each sheet's paper and text rectangles from twips to
 * pixels and shifts them by the view's scroll origin. It paints only the sheets that reach into
 * the target area, then draws the page content and the page's overlay on top. UpdateCaret and
 * ScrollIntoView ask the view to scroll, while Redraw first lets the view lay itself out again
 * when the page count has changed. Wheel input is handed to the view rather than scrolled here.
 */
#include "control/shell/WordCanvas.h"
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/base/MemDC.h"
#include "control/base/Units.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/text/InlineElement.h"
#include "control/shell/WordView.h"
#include "platform/Dc.h"

IMPLEMENT_DYNAMIC(CWordCanvas, CQivCanvas)

BEGIN_MESSAGE_MAP(CWordCanvas, CQivCanvas)
ON_WM_PAINT()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CWordCanvas::CWordCanvas(CWordView* view) : CQivCanvas(view) {}

// The static cast relies on the view having been given to the constructor as a CWordView.
CWordView* CWordCanvas::WordView() const {
    return static_cast<CWordView*>(m_pView);
}

void CWordCanvas::GetPageRect(CRect& rect) {
    rect.SetRect(0, 0, m_canvasRect.Width(), m_canvasRect.Height());
}

// Example: with the view scrolled to (0, 1200), client point (10, 20) becomes page point (10,
// 1220); without a view the origin stays (0, 0).
void CWordCanvas::ClientToPage(CPoint& out, int x, int y) {
    CPoint origin(0, 0);
    if (m_pView) m_pView->GetScrollOrigin(origin);
    out = CPoint(x + origin.x, y + origin.y);
}

void CWordCanvas::ScrollIntoView(int x, int y) {
    if (CWordView* view = WordView()) view->ScrollIntoView(x, y);
}

void CWordCanvas::UpdateCaret() {
    CQivPage* page = GetCurrentPage();
    CQivDoc* document = GetDocument();
    CDocElement* text = page ? page->GetActiveText() : nullptr;
    // Only the page's own text has its caret in page twips; a text box or cell caret is
    // just drawn again.
    int height = 0;
    CPoint twips;
    // A missing page, text or document, or a failed caret query, falls back to a plain redraw with
    // no scrolling.
    if (!text || text != page || !document || !page->GetCaretInfo(height, twips)) {
        Redraw();
        return;
    }
    CPoint pixels;
    // The caret's bottom (top plus height) is converted, so scrolling brings the whole caret line
    // into view and not just its top.
    document->TwipsToPixelsPair(pixels, twips.x, twips.y + height);
    ScrollIntoView(pixels.x, pixels.y);
}

void CWordCanvas::Redraw() {
    // Without a window there is nothing to invalidate.
    if (!m_hWnd) return;
    auto* document = dynamic_cast<CWordDoc*>(GetDocument());
    // The layout is redone before invalidating so that the view's scroll sizes and the canvas
    // rectangle already count added or removed sheets.
    if (document && document->GetWordPage() && document->GetWordPage()->PageCountChanged())
        if (CWordView* view = WordView()) view->RecalcLayout();
    InvalidateCanvas();
}

// The target area spans (a, b) to (c, d); its height d - b limits which sheets are painted, and
// its size, shifted by the scroll origin, gives the visible twips rectangle for the content.
void CWordCanvas::DrawPage(CDC*, CDC* pTargetDC, int a, int b, int c, int d, BOOL withStrokes) {
    auto* document = dynamic_cast<CWordDoc*>(GetDocument());
    CWordPage* page = document ? document->GetWordPage() : nullptr;
    if (!page || !m_pView) return;
    CPoint origin;
    m_pView->GetScrollOrigin(origin);
    const int sx = origin.x, sy = origin.y;
    const double zoom = page->GetEditState()->zoom;
    const int n = page->GetPageCount();
    HDC dc = pTargetDC->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, kColourGrey);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // Length of the corner-mark arms in pixels: 20 at zoom 1.0, 30 at zoom 1.5.
    const int P = (int)(zoom * 20);
    auto line = [dc](int x0, int y0, int x1, int y1, int x2, int y2) {
        ::MoveToEx(dc, x0, y0, nullptr);
        ::LineTo(dc, x1, y1);
        ::LineTo(dc, x2, y2);
    };
    for (int i = 0; i < n; ++i) {
        CRect twips, sheet, text;
        page->GetPagePaperRect(twips, i);
        document->TwipsToPixelsRect(sheet, twips.left, twips.top, twips.right, twips.bottom);
        sheet.OffsetRect(-sx, -sy);
        // Sheets are stacked downward, so a sheet wholly above the area is skipped, and the first
        // sheet starting below it ends the loop because every later sheet lies lower still.
        if (sheet.bottom < 0) continue;
        if (sheet.top > d - b) break;
        CRect shadow = sheet;
        // The shadow is filled first and the sheet over it, leaving a black band kShadowDepth
        // pixels wide along the right and bottom edges.
        shadow.OffsetRect(kShadowDepth, kShadowDepth);
        pTargetDC->FillSolidRect(&shadow, kColourBlack);
        pTargetDC->FillSolidRect(&sheet, kColourWhite);
        page->GetPageTextRect(twips, i);
        document->TwipsToPixelsRect(text, twips.left, twips.top, twips.right, twips.bottom);
        text.OffsetRect(-sx, -sy);
        // Each mark is an L at one corner of the text area with both arms pointing outward; at the
        // top left it runs from (left, top - P) to the corner and on to (left - P, top).
        line(text.left, text.top - P, text.left, text.top, text.left - P, text.top);
        line(text.left, text.bottom + P, text.left, text.bottom, text.left - P, text.bottom);
        line(text.right, text.top - P, text.right, text.top, text.right + P, text.top);
        line(text.right, text.bottom + P, text.right, text.bottom, text.right + P, text.bottom);
        document->DrawHeaderAndPageNumber(pTargetDC, i, zoom, -sx, -sy);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    // The visible area in page pixels, from (sx, sy) over the target's width and height, is turned
    // into twips so that content drawing can skip what lies outside it.
    CRect visible;
    document->PixelsToTwipsRect(visible, sx, sy, c + sx - a, d + sy - b);
    // The BOOL is passed on as 1 or 0.
    page->DrawContent(pTargetDC, zoom, -sx, -sy, kDrawScreen, visible, withStrokes ? 1 : 0);
    page->Draw(pTargetDC, zoom, -sx, -sy);
}

void CWordCanvas::OnPaint() {
    CPaintDC dc(this);
    PaintPage(dc, kColourGrey);
}

BOOL CWordCanvas::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // The wheel is forwarded to the view so that scroll limits, the scroll scale and board mode
    // are all handled there.
    if (m_pView) m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    Redraw();
    // Not passed on: the canvas's parent is the view's parent, which would scroll again.
    return TRUE;
}
