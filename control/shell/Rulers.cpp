/*
 * Draws the ruler strip over a word page and edits the indents of the paragraph at the caret.
 * CUnitRuler toggles between two units and asks its ruler to repaint. The static functions
 * MarkerRect, TryMove, ScaleLabels and HalfTicks hold the geometry and drag rules without touching
 * a window. CTextRuler reads the page, zoom and scroll through its view on every paint or click. A
 * drag runs as button-down, mouse-moves, then button-up. During the drag the markers live only in
 * m_markers, and the edit state's guide line is moved on the canvas. On release the markers'
 * distances from the text edges are converted to twips and written to the page.
 */
#include "control/shell/Rulers.h"
#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/CreateTracker.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/QivCanvas.h"
#include "control/shell/QivView.h"
#include "platform/Dc.h"

namespace {

constexpr COLORREF kRulerFace = 0xF5EFEA;
constexpr COLORREF kBandFace = 0xEED0BB;
constexpr COLORREF kMarkerKey = kColourGreen;
// Top and bottom y of the page band on the ruler; labels and ticks are placed from these two
// values.
constexpr int kBandTop = 4;
constexpr int kBandBottom = 16;
// Minimum distance kept between the first-line or left marker and the right marker.
constexpr int kMarkerGap = 10;
constexpr int kUnitBoxSize = 20;

HFONT CreateRulerFont() {
    // A negative height asks GDI for a character height of 10 logical units; each caller must
    // delete the font.
    return ::CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Times new Roman");
}

void DrawCentredText(HDC dc, const CRect& rect, const wchar_t* text) {
    HFONT font = CreateRulerFont();
    // The old font is selected back before deletion, because GDI objects should not be deleted
    // while selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, 0);
    RECT r = rect;
    ::DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

}  // namespace

// --- CUnitRuler ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUnitRuler, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CUnitRuler::Create(CWnd* parent) {
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, 0, 0, kUnitBoxSize, kUnitBoxSize, parent->m_hWnd,
                    (HMENU)(UINT_PTR)kUnitBoxId);
}

void CUnitRuler::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kRulerFace);
    DrawCentredText(dc, client, m_unit == 0 ? L"cm" : L"mm");
}

void CUnitRuler::OnLButtonDown(UINT, CPoint) {
    // Toggles between 0 (cm) and 1 (mm).
    m_unit = (m_unit + 1) % 2;
    Invalidate();
    UpdateWindow();
    // The ruler repaints as well, so its labels switch to the new unit.
    if (m_pRuler && m_pRuler->m_hWnd) m_pRuler->Invalidate(TRUE);
}

// --- CTextRuler: the rules --------------------------------------------------------------------

CRect CTextRuler::MarkerRect(RulerDrag marker, int p) {
    switch (marker) {
    // Each marker spans p - 4 to p + 5 (9 pixels). The first-line, left and left-box markers stack
    // top to bottom; the right marker sits at y 10 to 17.
    case RulerDrag::kFirstLine: return CRect(p - 4, 1, p + 5, 8);
    case RulerDrag::kLeft: return CRect(p - 4, 8, p + 5, 15);
    case RulerDrag::kLeftBox: return CRect(p - 4, 15, p + 5, 20);
    case RulerDrag::kRight: return CRect(p - 4, 10, p + 5, 17);
    default: return CRect();
    }
}

bool CTextRuler::TryMove(RulerDrag drag, int x, RulerMarkers& m) {
    switch (drag) {
    case RulerDrag::kFirstLine:
        // Example: textLeft 50 and rightX 300 reject x 295, because 295 + 10 exceeds 300.
        if (x < m.textLeft || x + kMarkerGap > m.rightX) return false;
        m.firstX = x;
        return true;
    case RulerDrag::kLeft:
        if (x < m.textLeft || x + kMarkerGap > m.rightX) return false;
        m.leftX = x;
        return true;
    case RulerDrag::kLeftBox: {
        // The first-line marker goes along, keeping its distance.
        const int first = m.firstX + (x - m.leftX);
        if (x < m.textLeft || x + kMarkerGap > m.rightX || first < m.textLeft || first + kMarkerGap > m.rightX)
            return false;
        m.firstX = first;
        m.leftX = x;
        return true;
    }
    case RulerDrag::kRight:
        // The right marker must stay 10 pixels right of both left-hand markers and may not pass
        // the text's right edge.
        if (x < m.firstX + kMarkerGap || x < m.leftX + kMarkerGap || x > m.textRight) return false;
        m.rightX = x;
        return true;
    default: return false;
    }
}

std::vector<CTextRuler::Label> CTextRuler::ScaleLabels(int widthMm, int unit) {
    std::vector<Label> labels;
    // Example: width 25 with unit 0 gives {10,1},{20,2}; with unit 1 it gives {10,10},{20,20}; a
    // width below 10 gives none.
    for (int m = 10; m <= widthMm; m += 10) labels.push_back({m, unit == 1 ? m : m / 10});
    return labels;
}

std::vector<int> CTextRuler::HalfTicks(int widthMm) {
    std::vector<int> ticks;
    // Example: width 25 gives 5, 15, 25.
    for (int m = 5; m <= widthMm; m += 10) ticks.push_back(m);
    return ticks;
}

// --- CTextRuler: the window ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTextRuler, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CTextRuler::Create(CWnd* parent, UINT id, bool visible) {
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
    return CreateEx(0, cls, L"", style, 0, 0, 1, 1, parent->m_hWnd, (HMENU)(UINT_PTR)id);
}

int CTextRuler::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // The unit box is a child of the ruler; if it cannot be created, the ruler's creation fails
    // too.
    if (!m_unitBox.Create(this)) return -1;
    return 0;
}

int CTextRuler::PageWidthMm() {
    CQivDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    if (!document) return 0;
    int w = 0, h = 0;
    document->GetPageSize(w, h);
    return w;
}

int CTextRuler::MmToPixels(int millimetres) {
    CQivDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    if (!document) return 0;
    // Converts through twips using only the x part of the pair, so the result follows the
    // document's pixel scale.
    return document->TwipsToPixels(MmPairToTwips(millimetres, 0).x);
}

CRect CTextRuler::GetBandRect() {
    CRect band(0, kBandTop, 0, kBandBottom);
    CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr;
    if (!canvas || !canvas->m_hWnd || !m_hWnd) return band;
    CRect page;
    canvas->GetPageRect(page);
    ::MapWindowPoints(canvas->m_hWnd, m_hWnd, (POINT*)&page, 2);
    CPoint origin;
    m_pView->GetScrollOrigin(origin);
    // Subtracting the scroll origin makes the band follow the page when it is panned.
    band.left = page.left - origin.x;
    band.right = page.right - origin.x;
    return band;
}

CRect CTextRuler::GetTextRect() {
    CRect text(0, kBandTop, 0, kBandBottom);
    CQivPage* page = m_pView ? m_pView->GetCurrentPage() : nullptr;
    CQivDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    CRect area;
    int32_t first = 0, left = 0, right = 0;
    // With no caret paragraph, the band's zero-width default is returned.
    if (!page || !document || !page->GetCaretParagraphIndents(area, first, left, right)) return text;
    const int bandLeft = GetBandRect().left;
    text.left = bandLeft + document->TwipsToPixels(area.left);
    text.right = bandLeft + document->TwipsToPixels(area.right);
    return text;
}

bool CTextRuler::CanEdit() {
    CQivPage* page = m_pView ? m_pView->GetCurrentPage() : nullptr;
    if (!page) return false;
    CCreateTracker* tracker = page->GetEditState()->GetPendingObject();
    // While a creation tracker is active, the markers can be neither drawn nor dragged.
    if (tracker && tracker->IsActive()) return false;
    return page->HasActiveText();
}

RulerMarkers CTextRuler::CurrentMarkers() {
    RulerMarkers m;
    CQivPage* page = m_pView ? m_pView->GetCurrentPage() : nullptr;
    CQivDoc* document = m_pView ? m_pView->GetDocument() : nullptr;
    CRect area;
    int32_t first = 0, left = 0, right = 0;
    if (!page || !document || !page->GetCaretParagraphIndents(area, first, left, right)) return m;
    const CRect text = GetTextRect();
    m.textLeft = text.left;
    m.textRight = text.right;
    // First-line and left indents are measured from the text's left edge, the right indent inward
    // from its right edge.
    m.firstX = text.left + document->TwipsToPixels(first);
    m.leftX = text.left + document->TwipsToPixels(left);
    m.rightX = text.right - document->TwipsToPixels(right);
    // During a drag, the dragged markers take their positions from m_markers, because the page
    // keeps its old indents until the button is released.
    if (m_drag == RulerDrag::kFirstLine || m_drag == RulerDrag::kLeftBox) m.firstX = m_markers.firstX;
    if (m_drag == RulerDrag::kLeft || m_drag == RulerDrag::kLeftBox) m.leftX = m_markers.leftX;
    if (m_drag == RulerDrag::kRight) m.rightX = m_markers.rightX;
    return m;
}

void CTextRuler::OnPaint() {
    CPaintDC dc(this);
    if (!IsWindowVisible()) return;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kRulerFace);
    const CRect band = GetBandRect();
    dc.FillSolidRect(&band, kBandFace);
    const bool editable = CanEdit();
    if (editable) {
        CRect text = GetTextRect();
        dc.FillSolidRect(&text, kColourWhite);
    }
    const int width = PageWidthMm();
    HFONT font = CreateRulerFont();
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, 0);
    for (const Label& label : ScaleLabels(width, m_unitBox.GetUnit())) {
        wchar_t text[16];
        const int n = ::swprintf(text, 16, L"%d", label.value);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text, n, &size);
        // Each label is centred on its millimetre position. With a text height of 12, y works out
        // to 2.
        const int x = band.left + MmToPixels(label.millimetres) - size.cx / 2;
        const int y = (kBandBottom - size.cy - 4) / 2 + kBandTop - 2;
        ::TextOutW(dc, x, y, text, n);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    HPEN pen = ::CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // Half ticks are drawn in the upper part of the band, full ticks every 10 mm at its bottom.
    for (int m : HalfTicks(width)) {
        const int x = band.left + MmToPixels(m);
        ::MoveToEx(dc, x, kBandTop + 3, nullptr);
        ::LineTo(dc, x, kBandBottom - 5);
    }
    // Unit 1 is used only to get the 10 mm positions; the values are not needed.
    for (const Label& label : ScaleLabels(width, 1)) {
        const int x = band.left + MmToPixels(label.millimetres);
        ::MoveToEx(dc, x, kBandBottom - 3, nullptr);
        ::LineTo(dc, x, kBandBottom);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    if (!editable) return;
    // The four glyphs load once, on the first editable paint; their order must match the markers
    // array below.
    if (!m_bitmapsLoaded) {
        m_bitmaps[0].LoadResourceId(IDB_RULER_FIRST_LINE);
        m_bitmaps[1].LoadResourceId(IDB_RULER_LEFT);
        m_bitmaps[2].LoadResourceId(IDB_RULER_LEFT_BOX);
        m_bitmaps[3].LoadResourceId(IDB_RULER_RIGHT);
        m_bitmapsLoaded = true;
    }
    const RulerMarkers m = CurrentMarkers();
    const struct {
        RulerDrag marker;
        int p;
    } markers[4] = {{RulerDrag::kFirstLine, m.firstX},
                    {RulerDrag::kLeft, m.leftX},
                    {RulerDrag::kLeftBox, m.leftX},
                    {RulerDrag::kRight, m.rightX}};
    for (int i = 0; i < 4; ++i) {
        const CRect r = MarkerRect(markers[i].marker, markers[i].p);
        if (!m_bitmaps[i].DrawTransparent(&dc, r.left, r.top, r.Width(), r.Height(), kMarkerKey)) {
            // Without the module's glyph the marker is still there to find and drag.
            dc.FillSolidRect(&r, 0x606060);
        }
    }
}

void CTextRuler::OnLButtonDown(UINT, CPoint point) {
    if (!CanEdit()) return;
    const RulerMarkers m = CurrentMarkers();
    const struct {
        RulerDrag marker;
        int p;
    } order[4] = {{RulerDrag::kFirstLine, m.firstX},
                  {RulerDrag::kLeft, m.leftX},
                  {RulerDrag::kLeftBox, m.leftX},
                  {RulerDrag::kRight, m.rightX}};
    for (const auto& o : order) {
        if (!MarkerRect(o.marker, o.p).PtInRect(point)) continue;
        // BeginDrag runs before m_drag is set, because it resets m_drag and must read the page's
        // marker positions rather than stale drag positions.
        BeginDrag(point.x);
        m_drag = o.marker;
        // Capture keeps mouse moves and the release coming here when the pointer leaves the ruler.
        SetCapture();
        return;
    }
}

void CTextRuler::BeginDrag(int x) {
    m_drag = RulerDrag::kIdle;
    m_markers = CurrentMarkers();
    CEditState* state = m_pView ? m_pView->GetEditState() : nullptr;
    if (!state) return;
    CPoint origin;
    m_pView->GetScrollOrigin(origin);
    // Stores the guide position with the same formula MoveGuide uses, so both place the line
    // alike.
    state->guideLineY = (x - GetBandRect().left) - origin.x;
    state->guideLineShown = 1;
    InvalidateGuide();
}

void CTextRuler::InvalidateGuide() {
    CEditState* state = m_pView ? m_pView->GetEditState() : nullptr;
    CQivCanvas* canvas = m_pView ? m_pView->GetCanvas() : nullptr;
    if (!state || !canvas || !canvas->m_hWnd) return;
    CRect page;
    canvas->GetPageRect(page);
    // A 4-pixel strip around the guide, the full height of the page, is repainted.
    CRect strip(state->guideLineY - 2, page.top, state->guideLineY + 2, page.bottom);
    canvas->InvalidateRect(&strip, TRUE);
}

void CTextRuler::MoveGuide(int x) {
    CEditState* state = m_pView ? m_pView->GetEditState() : nullptr;
    if (!state) return;
    // The old strip is invalidated before the move and the new strip after, so the old line is
    // erased and the new one drawn.
    InvalidateGuide();
    CPoint origin;
    m_pView->GetScrollOrigin(origin);
    state->guideLineY = (x - GetBandRect().left) - origin.x;
    InvalidateGuide();
}

void CTextRuler::HideGuide() {
    CEditState* state = m_pView ? m_pView->GetEditState() : nullptr;
    if (!state) return;
    // The flag is cleared before invalidating, so the strip repaints without the line.
    state->guideLineShown = 0;
    InvalidateGuide();
}

void CTextRuler::InvalidateMarker(RulerDrag marker, int p) {
    CRect r = MarkerRect(marker, p);
    InvalidateRect(&r, TRUE);
}

void CTextRuler::OnMouseMove(UINT, CPoint point) {
    if (m_drag == RulerDrag::kIdle) return;
    const RulerMarkers before = m_markers;
    // A refused step leaves the markers and the guide where they are.
    if (!TryMove(m_drag, point.x, m_markers)) return;
    // Both the old and the new marker positions are invalidated, erasing the old glyphs and
    // drawing the new ones.
    for (const RulerMarkers* m : {&before, (const RulerMarkers*)&m_markers}) {
        InvalidateMarker(RulerDrag::kFirstLine, m->firstX);
        InvalidateMarker(RulerDrag::kLeft, m->leftX);
        InvalidateMarker(RulerDrag::kLeftBox, m->leftX);
        InvalidateMarker(RulerDrag::kRight, m->rightX);
    }
    MoveGuide(point.x);
}

void CTextRuler::OnLButtonUp(UINT, CPoint) {
    // A release with no drag, or after editing became impossible, only ends the capture and writes
    // nothing.
    if (m_drag == RulerDrag::kIdle || !CanEdit()) {
        m_drag = RulerDrag::kIdle;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return;
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    HideGuide();
    m_drag = RulerDrag::kIdle;
    Invalidate();
    UpdateWindow();
    CQivPage* page = m_pView->GetCurrentPage();
    CQivDoc* document = m_pView->GetDocument();
    if (!page || !document) return;
    // The indents of the last accepted position, wherever the button came up.
    const int first = document->PixelsToTwips(m_markers.firstX - m_markers.textLeft);
    const int left = document->PixelsToTwips(m_markers.leftX - m_markers.textLeft);
    // Example: textLeft 50 and firstX 80 give a first-line indent of 30 pixels; the right indent
    // is textRight minus rightX.
    const int right = document->PixelsToTwips(m_markers.textRight - m_markers.rightX);
    page->SetParagraphIndents(first, left, right);
    // Repaints with markers read back from the page's new indents.
    Invalidate();
}
