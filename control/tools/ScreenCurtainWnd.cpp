/*
 * Runs the curtain tool. The constructor loads the handle and close pictures, snapshots the
 * desktop and creates a topmost window over the whole screen. RunModalLoop then pumps messages
 * until a press in a close area clears m_bRunning. Painting composes the snapshot, the curtain
 * panel, the close marks and the handles in a memory DC and copies the result out in one blit. A
 * press on a handle starts a drag under mouse capture: each move shifts only that handle's edge,
 * clamped against the opposite edge, and the release ends the drag. Handle and close rectangles
 * are recomputed from m_rcCurtain on every call, so they always follow the panel.
 */
#include "control/tools/ScreenCurtainWnd.h"

#include <algorithm>

#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/tools/ScreenTools.h"
#include "platform/Dc.h"

namespace {

// Sizes of the handle and close-mark pictures, used when a picture is missing.
constexpr int kHandleLength = 67;
constexpr int kHandleThickness = 19;
constexpr int kCloseMarkSize = 19;

// Gives the picture's size, or the given fallback size when the picture is empty. The height is
// taken as its absolute value, since a DIB's height can be negative.
CSize DibSize(const CDib& dib, int width, int height) {
    if (dib.IsEmpty()) return CSize(width, height);
    int h = dib.GetHeight();
    return CSize(dib.GetWidth(), h < 0 ? -h : h);
}

}  // namespace

BEGIN_MESSAGE_MAP(CScreenCurtainWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CScreenCurtainWnd::CScreenCurtainWnd() {
    // Where a picture is empty, HandleSize, DrawHandle and DrawCloseMark fall back to the built-in
    // sizes and plain drawing.
    m_dibTop.LoadResourceId(IDB_CURTAIN_TOP);
    m_dibBottom.LoadResourceId(IDB_CURTAIN_BOTTOM);
    m_dibLeft.LoadResourceId(IDB_CURTAIN_LEFT);
    m_dibRight.LoadResourceId(IDB_CURTAIN_RIGHT);
    m_dibClose.LoadResourceId(IDB_CURTAIN_CLOSE);
    m_curtainColor = ::GetSysColor(COLOR_ACTIVEBORDER);

    RECT screen;
    // The snapshot is taken before the window exists, so the frozen picture does not include the
    // curtain. The curtain starts out covering the whole screen.
    m_pSnapshot = SnapshotDesktop(screen);
    m_rcScreen = screen;
    m_rcCurtain = m_rcScreen;
    // The window is created without WS_VISIBLE; CreateScreenToolWindow shows it when it makes it
    // topmost. If creation fails, m_hWnd stays null, and RunModalLoop then does not loop at all.
    if (CreateScreenToolWindow(this, m_rcScreen, 0)) ::SetForegroundWindow(m_hWnd);
}

CScreenCurtainWnd::~CScreenCurtainWnd() {
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    if (m_hWnd) DestroyWindow();
}

void CScreenCurtainWnd::RunModalLoop() {
    // The loop ends when OnLButtonDown clears m_bRunning after a close-area press, or when
    // GetScreenToolMessage reports WM_QUIT or an error.
    m_bRunning = m_hWnd != nullptr;
    MSG msg;
    while (m_bRunning && GetScreenToolMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_bRunning = FALSE;
}

// Left and right handles are upright, so their fallback swaps length and thickness: 67x19 for top
// and bottom, 19x67 for left and right.
CSize CScreenCurtainWnd::HandleSize(int handle) const {
    switch (handle) {
    case kTop: return DibSize(m_dibTop, kHandleLength, kHandleThickness);
    case kBottom: return DibSize(m_dibBottom, kHandleLength, kHandleThickness);
    case kLeft: return DibSize(m_dibLeft, kHandleThickness, kHandleLength);
    case kRight: return DibSize(m_dibRight, kHandleThickness, kHandleLength);
    default: return CSize(0, 0);
    }
}

CSize CScreenCurtainWnd::CloseMarkSize() const {
    return DibSize(m_dibClose, kCloseMarkSize, kCloseMarkSize);
}

// Centres the handle along its own edge, inside the curtain. Example: a curtain of (0,0,1920,1080)
// with a 67x19 top handle gives midX = 0 + (1920-67)/2 = 926, so the handle is (926,0,993,19).
CRect CScreenCurtainWnd::GetHandleRect(int handle) const {
    CSize size = HandleSize(handle);
    const CRect& c = m_rcCurtain;
    int midX = c.left + (c.Width() - size.cx) / 2;
    int midY = c.top + (c.Height() - size.cy) / 2;
    switch (handle) {
    case kTop: return CRect(midX, c.top, midX + size.cx, c.top + size.cy);
    case kBottom: return CRect(midX, c.bottom - size.cy, midX + size.cx, c.bottom);
    case kLeft: return CRect(c.left, midY, c.left + size.cx, midY + size.cy);
    case kRight: return CRect(c.right - size.cx, midY, c.right, midY + size.cy);
    default: return CRect(0, 0, 0, 0);
    }
}

// The close area is the handle's rectangle moved along the edge by the handle's own length plus
// the gap. Example: the top handle (926,0,993,19) with m_gapTop 2 is moved by 69, giving
// (995,0,1062,19).
CRect CScreenCurtainWnd::GetCloseRect(int handle) const {
    CRect area = GetHandleRect(handle);
    switch (handle) {
    case kTop: area.OffsetRect(area.Width() + m_gapTop, 0); break;
    case kBottom: area.OffsetRect(area.Width() + m_gapBottom, 0); break;
    case kLeft: area.OffsetRect(0, area.Height() + m_gapLeft); break;
    case kRight: area.OffsetRect(0, area.Height() + m_gapRight); break;
    default: break;
    }
    return area;
}

// Handles are tested in the fixed order top, bottom, left, right, so where two overlap on a small
// curtain the earlier one wins.
int CScreenCurtainWnd::HandleAt(CPoint point) const {
    for (int handle : {kTop, kBottom, kLeft, kRight}) {
        if (GetHandleRect(handle).PtInRect(point)) return handle;
    }
    return kNoHandle;
}

bool CScreenCurtainWnd::IsInCloseArea(CPoint point) const {
    for (int handle : {kTop, kBottom, kLeft, kRight}) {
        if (GetCloseRect(handle).PtInRect(point)) return true;
    }
    return false;
}

// With a picture, it is drawn at its own size at the area's top-left. Without one, a 19x19 white
// square with a black cross inset by 4 pixels is drawn instead.
void CScreenCurtainWnd::DrawCloseMark(CDC* pDC, const CRect& area) {
    if (!m_dibClose.IsEmpty()) {
        m_dibClose.DrawAt(pDC, area.left, area.top);
        return;
    }
    // A plain cross on a white square in place of the missing picture.
    CRect mark(area.left, area.top, area.left + kCloseMarkSize, area.top + kCloseMarkSize);
    pDC->FillSolidRect(&mark, kColourWhite);
    CPen pen(PS_SOLID, 2, kColourBlack);
    // The previous pen is selected back before pen goes out of scope, because a GDI object must
    // not be destroyed while it is selected into a DC.
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(mark.left + 4, mark.top + 4);
    pDC->LineTo(mark.right - 4, mark.bottom - 4);
    pDC->MoveTo(mark.right - 4, mark.top + 4);
    pDC->LineTo(mark.left + 4, mark.bottom - 4);
    pDC->SelectObject(old);
}

void CScreenCurtainWnd::DrawHandle(CDC* pDC, int handle) {
    CRect rect = GetHandleRect(handle);
    // Any value other than top, bottom or left picks the right picture; every caller passes one of
    // the four handles.
    CDib* dib = handle == kTop      ? &m_dibTop
                : handle == kBottom ? &m_dibBottom
                : handle == kLeft   ? &m_dibLeft
                                    : &m_dibRight;
    if (!dib->IsEmpty()) {
        // The picture is stretched to the handle rectangle, with kColourWhite passed as the
        // transparent colour.
        dib->DrawTransparent(pDC, rect.left, rect.top, rect.Width(), rect.Height(), kColourWhite);
        return;
    }
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNSHADOW));
}

// Everything is drawn into a screen-sized memory DC first and copied out in one blit, so the
// repaint on every drag step does not flicker. OnEraseBkgnd returns TRUE so the background is not
// cleared in between.
void CScreenCurtainWnd::OnPaint() {
    CPaintDC paintDC(this);
    CMemDC dc(&paintDC, m_rcScreen.Width(), m_rcScreen.Height(), kColourNearWhite);
    if (m_pSnapshot) dc.BitBlt(0, 0, m_rcScreen.Width(), m_rcScreen.Height(), m_pSnapshot, 0, 0, SRCCOPY);
    dc.FillSolidRect(&m_rcCurtain, m_curtainColor);
    // Close marks are drawn before handles, so where the two overlap the handle lies on top.
    for (int handle : {kTop, kBottom, kLeft, kRight}) DrawCloseMark(&dc, GetCloseRect(handle));
    for (int handle : {kTop, kBottom, kLeft, kRight}) DrawHandle(&dc, handle);
    paintDC.BitBlt(0, 0, m_rcScreen.Width(), m_rcScreen.Height(), &dc, 0, 0, SRCCOPY);
}

BOOL CScreenCurtainWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// The close area is checked before the handles, so it wins where both overlap. This only clears
// m_bRunning; RunModalLoop ends after this message returns.
void CScreenCurtainWnd::OnLButtonDown(UINT, CPoint point) {
    if (IsInCloseArea(point)) {
        m_bRunning = FALSE;
        return;
    }
    int handle = HandleAt(point);
    if (handle == kNoHandle) return;
    ::SetCursor(::LoadCursorW(nullptr, handle == kTop || handle == kBottom ? IDC_SIZENS : IDC_SIZEWE));
    m_lastX = point.x;
    m_lastY = point.y;
    m_dragHandle = handle;
    m_bDragging = TRUE;
    // Capture keeps moves and the release coming to this window even after the pointer leaves the
    // handle.
    SetCapture();
}

// Without a drag, only the cursor is set: a cross over close areas, a sizing arrow over handles,
// and the default handling everywhere else.
void CScreenCurtainWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        LPCWSTR cursor = nullptr;
        if (IsInCloseArea(point)) {
            cursor = IDC_CROSS;
        } else {
            int handle = HandleAt(point);
            if (handle == kTop || handle == kBottom)
                cursor = IDC_SIZENS;
            else if (handle == kLeft || handle == kRight)
                cursor = IDC_SIZEWE;
        }
        if (cursor)
            ::SetCursor(::LoadCursorW(nullptr, cursor));
        else
            CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Moves that leave the position unchanged are dropped. This includes a move that may follow
    // the SetCursorPos below.
    if (point.x == m_lastX && point.y == m_lastY) return;

    CPoint pointer = point;
    CRect& c = m_rcCurtain;
    switch (m_dragHandle) {
    case kTop:
        // Each edge moves by the pointer's change since the last move, but stops kMinCurtainSize
        // short of the opposite edge. Example: with top 100 and bottom 300, a pointer moving down
        // 150 gives min(250, 190) = 190.
        c.top = std::min<LONG>(c.top + point.y - m_lastY, c.bottom - kMinCurtainSize);
        pointer.y = c.top;
        break;
    case kBottom:
        c.bottom = std::max<LONG>(c.bottom + point.y - m_lastY, c.top + kMinCurtainSize);
        pointer.y = c.bottom;
        break;
    case kLeft:
        c.left = std::min<LONG>(c.left + point.x - m_lastX, c.right - kMinCurtainSize);
        pointer.x = c.left;
        break;
    case kRight:
        c.right = std::max<LONG>(c.right + point.x - m_lastX, c.left + kMinCurtainSize);
        pointer.x = c.right;
        break;
    default: break;
    }
    ::SetCursorPos(pointer.x, pointer.y);
    m_lastX = pointer.x;
    m_lastY = pointer.y;
    // Invalidate(FALSE) skips erasing, and UpdateWindow paints at once instead of waiting for the
    // queue to empty.
    Invalidate(FALSE);
    UpdateWindow();
}

// Capture is released only if a drag took it; the release is then passed on to the default
// handling.
void CScreenCurtainWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        ReleaseCapture();
        m_bDragging = FALSE;
    }
    CWnd::OnLButtonUp(nFlags, point);
}
