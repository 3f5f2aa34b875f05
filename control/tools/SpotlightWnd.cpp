/*
 * Shows a topmost, layered black sheet over a screen rectangle with one hole cut out of the window
 * region, and lets the mouse move and resize that hole. Press decides what a click means: the
 * close button, the menu button, or a drag mode from DragModeAt. MoveTo either sets the hover
 * cursor or applies the drag to m_rcHole, and Release ends the drag. Each change of the hole by
 * the mouse or by the shape commands is followed by CutHole for the region and Refresh for the
 * painting. Alpha and shape live in file-level globals, so they outlast each window and are what
 * the static getters return.
 */
#include "control/tools/SpotlightWnd.h"

#include <cmath>
#include <numbers>

#include "control/base/Colours.h"
#include "control/base/LangBinding.h"
#include "control/res/CommandIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/res/StringIds.h"
#include "platform/Dc.h"

namespace {

using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// Start at the middle shade (192 is kShadeAlpha[2]) with an elliptic hole; OnShade and the shape
// commands overwrite these for every later window in the process.
BYTE g_alpha = 192;
bool g_elliptic = true;

// The five shades, ID_SHADE_OPAQUE first.
constexpr BYTE kShadeAlpha[] = {255, 224, 192, 160, 128};
// AlphaOfShade, the menu loop and the command ranges all index by offset from ID_SHADE_OPAQUE, so
// the five shade IDs are taken as consecutive in this order.
constexpr UINT kShadeText[] = {IDS_SHADE_OPAQUE, IDS_SHADE_PARTIAL_OPAQUE, IDS_SHADE_MIDDLE,
                               IDS_SHADE_PARTIAL_TRANSPARENT, IDS_SHADE_TRANSPARENT};

// The pen straddles the hole's line, so half of kRingWidth lies inside it; kHoleInset equals that
// half, which leaves the ring's inner half visible at the edge of the cut.
constexpr int kRingWidth = 10;   // the navy ring drawn around the hole
constexpr int kHoleInset = 5;    // the region's hole lies this far inside the ring's line
constexpr int kGrip = 10;        // the reach of corners and edges beyond the hole's lines
constexpr int kEdgeInside = 20;  // how far an edge band reaches past the edge line

// Looks SetLayeredWindowAttributes up at run time; null when user32 is not loaded or does not
// export it, which ApplyAlpha treats as no layered-window support.
SetLayeredFn LayeredAttributes() {
    HMODULE user = ::GetModuleHandleW(L"USER32.DLL");
    return user ? reinterpret_cast<SetLayeredFn>(::GetProcAddress(user, "SetLayeredWindowAttributes")) : nullptr;
}

// Inside the ellipse inscribed in rect; false for an empty one.
bool InEllipse(const CRect& rect, CPoint point) {
    // Normalises the point against the semi-axes: for rect (0,0,100,50), a = 50 and b = 25, so
    // (100,25) gives x = 1, y = 0 and counts as inside, while (101,25) gives 1.02 and does not.
    double a = rect.Width() / 2.0;
    double b = rect.Height() / 2.0;
    if (a <= 0 || b <= 0) return false;
    double x = (point.x - (rect.left + a)) / a;
    double y = (point.y - (rect.top + b)) / b;
    return x * x + y * y <= 1.0;
}

// A square of side 2 * kGrip centred on the point; PtInRect excludes its right and bottom lines,
// so it covers x from x - 10 to x + 9.
CRect Around(LONG x, LONG y) {
    return CRect(x - kGrip, y - kGrip, x + kGrip, y + kGrip);
}

// kNoDrag and any value outside the enum get the arrow.
LPCWSTR CursorOfMode(int mode) {
    switch (mode) {
    case CSpotlightWnd::kTopLeft:
    case CSpotlightWnd::kBottomRight: return IDC_SIZENWSE;
    case CSpotlightWnd::kTopRight:
    case CSpotlightWnd::kBottomLeft: return IDC_SIZENESW;
    case CSpotlightWnd::kTop:
    case CSpotlightWnd::kBottom: return IDC_SIZENS;
    case CSpotlightWnd::kLeft:
    case CSpotlightWnd::kRight: return IDC_SIZEWE;
    case CSpotlightWnd::kMove: return IDC_SIZEALL;
    default: return IDC_ARROW;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CSpotlightWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND_RANGE(ID_SHADE_OPAQUE, ID_SHADE_TRANSPARENT, OnShade)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHADE_OPAQUE, ID_SHADE_TRANSPARENT, OnUpdateShade)
ON_COMMAND(ID_SHADE_RECTANGLE, OnRectangleStyle)
ON_UPDATE_COMMAND_UI(ID_SHADE_RECTANGLE, OnUpdateRectangleStyle)
ON_COMMAND(ID_SHADE_ELLIPSE, OnEllipseStyle)
ON_UPDATE_COMMAND_UI(ID_SHADE_ELLIPSE, OnUpdateEllipseStyle)
END_MESSAGE_MAP()

BYTE CSpotlightWnd::GetSheetAlpha() {
    return g_alpha;
}

bool CSpotlightWnd::IsEllipticHole() {
    return g_elliptic;
}

// No range check: nID must lie in ID_SHADE_OPAQUE..ID_SHADE_TRANSPARENT, which the command range
// and the menu hold for the calls here.
BYTE CSpotlightWnd::AlphaOfShade(UINT nID) {
    return kShadeAlpha[nID - ID_SHADE_OPAQUE];
}

// The first hole is half the width and a quarter of the height, a quarter in from the left and an
// eighth down, in client coordinates; a 1920 x 1080 sheet gets (480, 135, 1440, 405).
CSpotlightWnd::CSpotlightWnd(int left, int top, int right, int bottom) {
    m_dibClose.LoadResourceId(IDB_SPOTLIGHT_CLOSE);
    m_dibMenu.LoadResourceId(IDB_SPOTLIGHT_MENU);
    m_rcWindow = CRect(left, top, right, bottom);

    int width = m_rcWindow.Width();
    int height = m_rcWindow.Height();
    m_rcHole.left = width / 4;
    m_rcHole.right = m_rcHole.left + width / 2;
    m_rcHole.top = height / 8;
    m_rcHole.bottom = m_rcHole.top + height / 4;

    LPCWSTR cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // On failure the constructor returns with no window, and the destructor's m_hWnd check covers
    // that case.
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP, m_rcWindow, nullptr, 0)) return;
    // ApplyAlpha runs before ShowWindow so the sheet first appears at its shade.
    ApplyAlpha();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    ShowWindow(SW_SHOW);
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOSIZE);
    CutHole();
}

CSpotlightWnd::~CSpotlightWnd() {
    if (m_hWnd) DestroyWindow();
}

// Runs again on every shade change; with LWA_ALPHA only the alpha byte counts and the colour
// argument is ignored.
void CSpotlightWnd::ApplyAlpha() {
    SetLayeredFn setLayered = LayeredAttributes();
    if (!setLayered) {
        // A layered window that never gets its attributes is not drawn at all: show the
        // sheet opaque instead.
        ModifyStyleEx(WS_EX_LAYERED, 0);
        return;
    }
    ModifyStyleEx(0, WS_EX_LAYERED);
    setLayered(m_hWnd, kColourWhite, g_alpha, LWA_ALPHA);
}

// The region is the whole client minus the hole in the current shape, shrunk by kHoleInset.
void CSpotlightWnd::CutHole() {
    CRect hole = m_rcHole;
    hole.DeflateRect(kHoleInset, kHoleInset);
    HRGN region = ::CreateRectRgn(0, 0, m_rcWindow.Width(), m_rcWindow.Height());
    HRGN cut = g_elliptic ? ::CreateEllipticRgnIndirect(&hole) : ::CreateRectRgnIndirect(&hole);
    ::CombineRgn(region, region, cut, RGN_DIFF);
    ::DeleteObject(cut);
    // The window owns the region from here on.
    if (!::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
}

// Paints at once instead of waiting for WM_PAINT; FALSE skips erasing, which OnEraseBkgnd would
// skip anyway.
void CSpotlightWnd::Refresh() {
    Invalidate(FALSE);
    UpdateWindow();
}

// Offsets are from the hole's top-right corner, so the button follows the hole: with a hole right
// of 300 and top of 100, m_rcCloseOffset gives (310, 100, 330, 120), and the menu button lies 40
// lower.
CRect CSpotlightWnd::GetCloseButtonRect() const {
    return CRect(m_rcHole.right + m_rcCloseOffset.left, m_rcHole.top + m_rcCloseOffset.top,
                 m_rcHole.right + m_rcCloseOffset.right, m_rcHole.top + m_rcCloseOffset.bottom);
}

CRect CSpotlightWnd::GetMenuButtonRect() const {
    return CRect(m_rcHole.right + m_rcMenuOffset.left, m_rcHole.top + m_rcMenuOffset.top,
                 m_rcHole.right + m_rcMenuOffset.right, m_rcHole.top + m_rcMenuOffset.bottom);
}

// The two shapes use different hit tests; in both, the interior test comes first, so a point well
// inside always moves the hole.
int CSpotlightWnd::DragModeAt(CPoint point) const {
    const CRect& h = m_rcHole;
    if (g_elliptic) {
        CRect inner = h;
        inner.DeflateRect(kGrip, kGrip);
        // The move area is the ellipse shrunk by kGrip on each side; the rest of the hole's
        // bounding box, corners included, becomes a grip chosen by direction.
        if (InEllipse(inner, point)) return kMove;
        if (!h.PtInRect(point)) return kNoDrag;
        // Eighths of the circle around the centre, counter-clockwise from the right, y up.
        double angle = std::atan2(-(point.y - (h.top + h.Height() / 2.0)), point.x - (h.left + h.Width() / 2.0));
        if (angle < 0) angle += 2 * std::numbers::pi;
        static constexpr int kByEighth[] = {kRight, kTopRight,   kTop,    kTopLeft,
                                            kLeft,  kBottomLeft, kBottom, kBottomRight};
        // Adding pi/8 centres each eighth on its direction, and % 8 folds the top end back to
        // kRight. For hole (0,0,200,100) the point (190,10) lies 90 right and 40 up of the centre:
        // about 24 degrees, (24 + 22.5) / 45 = 1.03, eighth 1, kTopRight. 350 degrees gives 8,
        // which becomes 0. The angle uses pixel offsets, not ones scaled to the ellipse.
        int eighth = static_cast<int>(std::floor((angle + std::numbers::pi / 8) / (std::numbers::pi / 4))) % 8;
        return kByEighth[eighth];
    }
    // The move area is the hole shrunk by kHoleInset. Because it is tested first, the parts of the
    // edge bands inside it move the hole: for hole (100,100,300,200) the top grip covers y 90 to
    // 104, so (200,96) is kTop while (200,110) is kMove.
    CRect inner = h;
    inner.DeflateRect(kHoleInset, kHoleInset);
    if (inner.PtInRect(point)) return kMove;
    // Corners are tested before edges, so where a corner square and an edge band overlap, the
    // corner wins.
    if (Around(h.left, h.top).PtInRect(point)) return kTopLeft;
    if (Around(h.right, h.top).PtInRect(point)) return kTopRight;
    if (Around(h.left, h.bottom).PtInRect(point)) return kBottomLeft;
    if (Around(h.right, h.bottom).PtInRect(point)) return kBottomRight;
    if (CRect(h.left, h.top - kGrip, h.right, h.top + kEdgeInside).PtInRect(point)) return kTop;
    if (CRect(h.left, h.bottom - kGrip, h.right, h.bottom + kEdgeInside).PtInRect(point)) return kBottom;
    if (CRect(h.left - kGrip, h.top, h.left + kEdgeInside, h.bottom).PtInRect(point)) return kLeft;
    if (CRect(h.right - kGrip, h.top, h.right + kEdgeInside, h.bottom).PtInRect(point)) return kRight;
    return kNoDrag;
}

void CSpotlightWnd::Press(CPoint point) {
    // The buttons are tested before the grips because the rectangle's right band reaches 20 past
    // h.right and overlaps both buttons, which start 10 past it.
    if (GetCloseButtonRect().PtInRect(point)) {
        // Only clears the flag that IsRunning reports; nothing here hides or destroys the sheet.
        m_bRunning = FALSE;
        return;
    }
    if (GetMenuButtonRect().PtInRect(point)) {
        ShowMenu();
        return;
    }
    int mode = DragModeAt(point);
    if (mode == kNoDrag) return;
    ::SetCursor(::LoadCursorW(nullptr, CursorOfMode(mode)));
    m_dragMode = mode;
    m_lastX = point.x;
    m_lastY = point.y;
    m_bDragging = TRUE;
    // Capture keeps the moves and the release coming here even when the pointer leaves the sheet's
    // region.
    SetCapture();
}

void CSpotlightWnd::MoveTo(CPoint point) {
    // Without a drag only the cursor changes: a cross over the close button, the arrow over the
    // menu button, and otherwise the cursor of the grip under the point.
    if (!m_bDragging) {
        LPCWSTR cursor = IDC_ARROW;
        if (GetCloseButtonRect().PtInRect(point))
            cursor = IDC_CROSS;
        else if (!GetMenuButtonRect().PtInRect(point))
            cursor = CursorOfMode(DragModeAt(point));
        ::SetCursor(::LoadCursorW(nullptr, cursor));
        return;
    }
    // Drops moves that bring no change, including the one SetCursorPos below produces at the
    // pinned point.
    if (point.x == m_lastX && point.y == m_lastY) return;

    int dx = point.x - m_lastX;
    int dy = point.y - m_lastY;
    CRect& h = m_rcHole;
    CPoint next = point;
    bool pinned = false;
    int mode = m_dragMode;
    // Moving shifts the whole hole, then pushes it back inside 0..m_rcWindow.right and
    // 0..m_rcWindow.bottom; the right and bottom tests come last and win when both sides overflow.
    if (mode == kMove) {
        h.OffsetRect(dx, dy);
        CPoint shift(0, 0);
        if (h.left < 0) shift.x = -h.left;
        if (h.top < 0) shift.y = -h.top;
        if (h.bottom > m_rcWindow.bottom) shift.y = m_rcWindow.bottom - h.bottom;
        if (h.right > m_rcWindow.right) shift.x = m_rcWindow.right - h.right;
        h.OffsetRect(shift);
        // The same shift goes into the remembered point, so the pointer keeps its offset into the
        // hole from the press. After the hole hits an edge, it follows again only once the pointer
        // is back over that spot.
        next.Offset(shift);
    } else {
        // Each side the mode touches takes the delta and is then held kMinHoleSize from the
        // opposite side. Dragging the left side of a hole spanning 100..150 right by 40 gives 140,
        // which is pinned to 130, and the cursor is put on 130 so it stays on the edge.
        if (mode == kTopLeft || mode == kBottomLeft || mode == kLeft) {
            h.left += dx;
            if (h.left > h.right - kMinHoleSize) {
                h.left = h.right - kMinHoleSize;
                next.x = h.left;
                pinned = true;
            }
        }
        if (mode == kTopRight || mode == kBottomRight || mode == kRight) {
            h.right += dx;
            if (h.right < h.left + kMinHoleSize) {
                h.right = h.left + kMinHoleSize;
                next.x = h.right;
                pinned = true;
            }
        }
        if (mode == kTopLeft || mode == kTopRight || mode == kTop) {
            h.top += dy;
            if (h.top > h.bottom - kMinHoleSize) {
                h.top = h.bottom - kMinHoleSize;
                next.y = h.top;
                pinned = true;
            }
        }
        if (mode == kBottomLeft || mode == kBottomRight || mode == kBottom) {
            h.bottom += dy;
            if (h.bottom < h.top + kMinHoleSize) {
                h.bottom = h.top + kMinHoleSize;
                next.y = h.bottom;
                pinned = true;
            }
        }
        // The pinned point is in client coordinates, while SetCursorPos takes screen ones.
        if (pinned) {
            CPoint screen = next;
            ClientToScreen(&screen);
            ::SetCursorPos(screen.x, screen.y);
        }
    }
    // Pinned or shifted positions are remembered in place of the pointer, so the next delta is
    // measured from where the edge really is.
    m_lastX = next.x;
    m_lastY = next.y;
    CutHole();
    Refresh();
}

void CSpotlightWnd::Release() {
    // A release without a drag, such as after a click on a button, does nothing.
    if (!m_bDragging) return;
    ReleaseCapture();
    m_bDragging = FALSE;
    Refresh();
}

// The caller owns the returned menu and must destroy it, as ShowMenu does; the items are the five
// shades in kShadeText order, a separator, then the two shapes.
HMENU CSpotlightWnd::CreateShadeMenu() {
    HMENU menu = ::CreatePopupMenu();
    for (UINT i = 0; i < 5; ++i) ::AppendMenuW(menu, MF_STRING, ID_SHADE_OPAQUE + i, LoadLangString(kShadeText[i]));
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_SHADE_RECTANGLE, LoadLangString(IDS_SHADE_RECTANGLE));
    ::AppendMenuW(menu, MF_STRING, ID_SHADE_ELLIPSE, LoadLangString(IDS_SHADE_ELLIPSE));
    // The check marks come from the update handlers.
    CCmdUI state;
    // A hand-built CCmdUI runs this window's update handlers for each item. The separator (ID 0)
    // and any submenu (ID -1) are skipped, and FALSE leaves items without a handler enabled.
    state.m_hMenu = menu;
    state.m_nIndexMax = ::GetMenuItemCount(menu);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(menu, state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
        state.DoUpdate(this, FALSE);
    }
    return menu;
}

// The menu opens at the menu button's bottom-left corner; the chosen item arrives as WM_COMMAND to
// this window and goes through the message map to OnShade or the shape handlers.
void CSpotlightWnd::ShowMenu() {
    HMENU menu = CreateShadeMenu();
    CRect button = GetMenuButtonRect();
    CPoint corner(button.left, button.bottom);
    ClientToScreen(&corner);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, corner.x, corner.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

// Fills the client black, then draws the hole's outline with a 10-pixel navy pen and a white fill.
// Most of that fill lies in the cut-out part outside the region, so it is not shown. The two
// button bitmaps go on top.
void CSpotlightWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client(0, 0, m_rcWindow.Width(), m_rcWindow.Height());
    dc.FillSolidRect(&client, kColourBlack);
    CPen pen(PS_SOLID, kRingWidth, RGB(0, 0, 0x80));
    CBrush brush(kColourWhite);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    if (g_elliptic)
        dc.Ellipse(&m_rcHole);
    else
        dc.Rectangle(&m_rcHole);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    m_dibClose.DrawRect(&dc, GetCloseButtonRect().left, GetCloseButtonRect().top, GetCloseButtonRect().right,
                        GetCloseButtonRect().bottom);
    CRect menuButton = GetMenuButtonRect();
    m_dibMenu.DrawRect(&dc, menuButton.left, menuButton.top, menuButton.right, menuButton.bottom);
}

// Nothing to erase: OnPaint covers the whole client, and skipping the erase avoids a flash before
// it.
BOOL CSpotlightWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CSpotlightWnd::OnLButtonDown(UINT, CPoint point) {
    Press(point);
}

void CSpotlightWnd::OnMouseMove(UINT, CPoint point) {
    MoveTo(point);
}

// Ends any drag, then lets CWnd handle the message too.
void CSpotlightWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    Release();
    CWnd::OnLButtonUp(nFlags, point);
}

// Stores the shade process-wide, applies it to this window and repaints.
void CSpotlightWnd::OnShade(UINT nID) {
    g_alpha = AlphaOfShade(nID);
    ApplyAlpha();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// The five alphas differ, so exactly one shade is checked while g_alpha holds one of them, as it
// does from the start and after OnShade.
void CSpotlightWnd::OnUpdateShade(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(AlphaOfShade(pCmdUI->m_nID) == g_alpha);
}

// The shape affects both the region and the painted outline, so both are redone.
void CSpotlightWnd::OnRectangleStyle() {
    g_elliptic = false;
    CutHole();
    Refresh();
}

void CSpotlightWnd::OnUpdateRectangleStyle(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(!g_elliptic);
}

void CSpotlightWnd::OnEllipseStyle() {
    g_elliptic = true;
    CutHole();
    Refresh();
}

void CSpotlightWnd::OnUpdateEllipseStyle(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(g_elliptic);
}
