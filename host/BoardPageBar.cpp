/*
 * A floating page bar over the board, in two kinds. Bar A, with page navigation and background
 * colour, serves ordinary documents; bar B, a smaller grid of eight buttons, serves Word
 * documents. Create places the bar by the layout table and background bitmap and builds its
 * buttons. RefreshPageBar, called from the idle handler, enables and presses the buttons from the
 * control's state and the panel's current tool. Button commands call the control or toggle the
 * panel's page tools, and the strips at top and bottom drag the bar.
 */
#include "host/BoardPageBar.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/Colours.h"
#include "host/BoardMain.h"
#include "host/HostLanguage.h"
#include "host/PageBarRules.h"
#include "host/PanelGeometry.h"
#include "host/PanelLayout.h"
#include "host/PickerDlg.h"
#include "host/WindowDrag.h"
#include "host/res/BoardIds.h"
#include "host/res/HostTextIds.h"
#include "platform/Dc.h"

BEGIN_MESSAGE_MAP(CBoardPageBar, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
ON_WM_DRAWITEM()
ON_COMMAND(ID_BAR_PREVIOUS_PAGE, OnPreviousPage)
ON_COMMAND(ID_BAR_NEXT_PAGE, OnNextPage)
ON_COMMAND(ID_BAR_UNDO, OnUndo)
ON_COMMAND(ID_BAR_REDO, OnRedo)
ON_COMMAND(ID_BAR_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_BAR_ZOOM_OUT, OnZoomOut)
ON_COMMAND(ID_BAR_ACTUAL_SIZE, OnActualSize)
ON_COMMAND(ID_BAR_PAGE_MOVE, OnPageMove)
ON_COMMAND(ID_BAR_ZOOM_SELECTION, OnZoomSelection)
ON_COMMAND(ID_BAR_RECOGNIZE, OnRecognize)
ON_COMMAND(ID_BAR_BACKGROUND, OnBackground)
END_MESSAGE_MAP()

namespace {

// Height of the drag strips at the top and bottom of the client area.
constexpr int kDragStrip = 10;

// A button of bar B: the record of bar A's button placed at another rectangle.
PanelLayoutRecord Moved(int record, int left, int top) {
    // The size of bar A's record is kept; right and bottom are computed before left and top are
    // overwritten. A 24 by 24 button moved to 36,10 spans 36,10 to 60,34.
    PanelLayoutRecord r = *FindPanelLayout(record);
    r.right = left + r.Width();
    r.bottom = top + r.Height();
    r.left = left;
    r.top = top;
    return r;
}

void SetTip(CBoardButton& button, int percent) {
    wchar_t text[16];
    // Any int fits in 16 characters, sign included.
    swprintf(text, 16, L"%d", percent);
    button.SetTooltip(text);
}

}  // namespace

BOOL CBoardPageBar::Create(CBoardMain* pOwner) {
    m_pOwner = pOwner;
    UseProgramResources();
    const PanelLayoutRecord* record =
        FindPanelLayout(m_kind == kBarA ? LAYOUT_BAR_A_BACKGROUND : LAYOUT_BAR_B_BACKGROUND);
    if (!record) return FALSE;
    m_background.LoadResourceId(record->bitmap);
    // Without the bitmap the bar falls back to 70 pixels wide and 193 (A) or 125 (B) high; the
    // bitmap's height is used as its absolute value.
    m_width = m_background.IsEmpty() ? 70 : m_background.GetWidth();
    m_height = m_background.IsEmpty() ? (m_kind == kBarA ? 193 : 125) : std::abs(m_background.GetHeight());
    const SIZE screen = GetPrimaryScreenSize();
    // The bar sits flush with the screen's right edge, or further left when the layout record is
    // wider. On a 1920-pixel screen with a 70-pixel bar and a 60-pixel record, x is 1850.
    const int x = screen.cx - std::max(record->Width(), m_width);
    const int y = std::max(record->top, 10);
    if (!CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, m_width, m_height,
                  pOwner->m_hWnd, nullptr))
        return FALSE;
    // Raised to the top of the frame's children, over the control.
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    auto make = [this](CBoardButton& button, const PanelLayoutRecord& r, UINT command, UINT text) {
        button.CreateFromLayout(&r, this, command, text, CKvoPButton::BORDER_FLAT);
    };
    auto at = [](int record) { return *FindPanelLayout(record); };
    if (m_kind == kBarA) {
        make(m_previous, at(LAYOUT_BAR_FIRST + 0), ID_BAR_PREVIOUS_PAGE, IDS_BAR_PREVIOUS_PAGE);
        make(m_next, at(LAYOUT_BAR_FIRST + 1), ID_BAR_NEXT_PAGE, IDS_BAR_NEXT_PAGE);
        make(m_zoomIn, at(LAYOUT_BAR_FIRST + 6), ID_BAR_ZOOM_IN, IDS_BAR_ZOOM_IN);
        make(m_zoomOut, at(LAYOUT_BAR_FIRST + 7), ID_BAR_ZOOM_OUT, IDS_BAR_ZOOM_OUT);
        make(m_zoomSelection, at(LAYOUT_BAR_FIRST + 13), ID_BAR_ZOOM_SELECTION, IDS_BAR_ZOOM_SELECTION);
        make(m_actualSize, at(LAYOUT_BAR_FIRST + 14), ID_BAR_ACTUAL_SIZE, IDS_BAR_ACTUAL_SIZE);
        m_backgroundButton.SetColor(kColourWhite);
        make(m_backgroundButton, at(LAYOUT_BAR_FIRST + 8), ID_BAR_BACKGROUND, IDS_BAR_PAGE_BACKGROUND);
        make(m_undo, at(LAYOUT_BAR_FIRST + 10), ID_BAR_UNDO, IDS_BAR_UNDO);
        make(m_redo, at(LAYOUT_BAR_FIRST + 9), ID_BAR_REDO, IDS_BAR_REDO);
        make(m_recognizeButton, at(LAYOUT_BAR_FIRST + 11), ID_BAR_RECOGNIZE, IDS_BAR_SHAPE_RECOGNIZE);
        make(m_pageMove, at(LAYOUT_BAR_FIRST + 12), ID_BAR_PAGE_MOVE, IDS_BAR_PAGE_MOVE);
    } else {
        // Bar B reuses bar A's buttons in two columns at x 10 and 36 and four rows 27 pixels
        // apart; it has no page navigation or background button.
        make(m_pageMove, Moved(LAYOUT_BAR_FIRST + 12, 10, 10), ID_BAR_PAGE_MOVE, IDS_BAR_PAGE_MOVE);
        make(m_recognizeButton, Moved(LAYOUT_BAR_FIRST + 11, 36, 10), ID_BAR_RECOGNIZE, IDS_BAR_SHAPE_RECOGNIZE);
        make(m_zoomIn, Moved(LAYOUT_BAR_FIRST + 6, 10, 37), ID_BAR_ZOOM_IN, IDS_BAR_ZOOM_IN);
        make(m_zoomOut, Moved(LAYOUT_BAR_FIRST + 7, 36, 37), ID_BAR_ZOOM_OUT, IDS_BAR_ZOOM_OUT);
        make(m_zoomSelection, Moved(LAYOUT_BAR_FIRST + 13, 10, 64), ID_BAR_ZOOM_SELECTION, IDS_BAR_ZOOM_SELECTION);
        make(m_actualSize, Moved(LAYOUT_BAR_FIRST + 14, 36, 64), ID_BAR_ACTUAL_SIZE, IDS_BAR_ACTUAL_SIZE);
        make(m_undo, Moved(LAYOUT_BAR_FIRST + 10, 10, 91), ID_BAR_UNDO, IDS_BAR_UNDO);
        make(m_redo, Moved(LAYOUT_BAR_FIRST + 9, 36, 91), ID_BAR_REDO, IDS_BAR_REDO);
    }
    return TRUE;
}

void CBoardPageBar::RefreshPageBar() {
    if (!m_hWnd || !m_pOwner) return;
    CTavlix50& control = m_pOwner->Control();
    // Only bar A has navigation and background buttons.
    if (m_kind == kBarA) {
        m_backgroundButton.Enable(control.IsBoardDoc());
        m_previous.Enable(control.CanBoardPrevPage());
        m_next.Enable(control.CanBoardNextPage());
    }
    const int tool = m_pOwner->Panel().GetTool();
    const ZoomButtonStates zoom = ZoomButtonsFor(control.GetViewRatio());
    // When ZoomButtonsFor reports the ratio as unknown, the zoom buttons keep their last state.
    if (zoom.known) {
        m_zoomIn.Enable(zoom.zoomInEnabled);
        if (zoom.zoomInEnabled) SetTip(m_zoomIn, zoom.zoomInPercent);
        m_zoomOut.Enable(zoom.zoomOutEnabled);
        if (zoom.zoomOutEnabled) SetTip(m_zoomOut, zoom.zoomOutPercent);
        m_zoomSelection.Enable(zoom.selectionEnabled);
        m_zoomSelection.SetPressed(zoom.selectionEnabled && tool == kToolPageZoom);
        m_actualSize.Enable(zoom.actualSizeEnabled);
    }
    const BOOL dialog = control.InBoardDialog();
    // Undo, redo and page move are disabled while a control dialog is open.
    m_undo.Enable(!dialog && control.CanBoardEditUndo());
    m_redo.Enable(!dialog && control.CanBoardEditRedo());
    // Recognition applies only when the panel's current tool preset is a recognizable pen command;
    // the pressed state shows this bar's own flag.
    const bool recognizable = IsRecognizablePenCommand(m_pOwner->Panel().Presets()[tool].command);
    m_recognizeButton.Enable(recognizable);
    m_recognizeButton.SetPressed(recognizable && m_recognize);
    m_pageMove.Enable(!dialog && control.CanBoardPageMove());
    m_pageMove.SetPressed(tool == kToolPageMove);
}

bool CBoardPageBar::InDragStrip(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    // True in the top or bottom 10 pixels: on a 193-pixel bar, y below 10 or from 183 on.
    return point.y < client.top + kDragStrip || point.y >= client.bottom - kDragStrip;
}

void CBoardPageBar::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsEmpty()) m_background.DrawRect(&dc, 0, 0, m_width, m_height);
}

BOOL CBoardPageBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest != HTCLIENT) return CWnd::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    ::SetCursor(::LoadCursorW(nullptr, InDragStrip(point) ? IDC_SIZEALL : IDC_ARROW));
    return TRUE;
}

void CBoardPageBar::OnMouseMove(UINT nFlags, CPoint point) {
    ::SetCursor(::LoadCursorW(nullptr, InDragStrip(point) ? IDC_SIZEALL : IDC_ARROW));
    CWnd::OnMouseMove(nFlags, point);
}

void CBoardPageBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (InDragStrip(point)) {
        // A press in a strip drags the whole bar; elsewhere the click goes to the default
        // handling.
        RunWindowDrag(this);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CBoardPageBar::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CBoardPageBar::OnPreviousPage() {
    CTavlix50& control = m_pOwner->Control();
    // Availability is checked again at click time, since the state may have changed since the last
    // idle refresh.
    if (control.CanBoardPrevPage()) control.BoardPrevPage();
}

void CBoardPageBar::OnNextPage() {
    CTavlix50& control = m_pOwner->Control();
    if (control.CanBoardNextPage()) control.BoardNextPage();
}

void CBoardPageBar::OnUndo() {
    CTavlix50& control = m_pOwner->Control();
    if (!control.InBoardDialog() && control.CanBoardEditUndo()) control.BoardEditUndo();
}

void CBoardPageBar::OnRedo() {
    CTavlix50& control = m_pOwner->Control();
    if (!control.InBoardDialog() && control.CanBoardEditRedo()) control.BoardEditRedo();
}

void CBoardPageBar::OnZoomIn() {
    CTavlix50& control = m_pOwner->Control();
    // Each click derives the new ratio from the control's current one.
    control.SetViewRatio((short)ZoomInRatio(control.GetViewRatio()));
}

void CBoardPageBar::OnZoomOut() {
    CTavlix50& control = m_pOwner->Control();
    control.SetViewRatio((short)ZoomOutRatio(control.GetViewRatio()));
}

void CBoardPageBar::OnActualSize() {
    m_pOwner->Control().SetViewRatio(kActualSizeRatio);
}
void CBoardPageBar::OnPageMove() {
    // Toggles the panel's page tool; the next refresh shows it as pressed.
    m_pOwner->Panel().TogglePageMode(kToolPageMove);
}
void CBoardPageBar::OnZoomSelection() {
    m_pOwner->Panel().TogglePageMode(kToolPageZoom);
}

void CBoardPageBar::OnRecognize() {
    // The flag belongs to this bar; ApplyPenStyle applies it again from the current bar on every
    // pen change.
    m_recognize = !m_recognize;
    m_pOwner->Control().SetBoardPenRecognize(m_recognize);
}

void CBoardPageBar::OnBackground() {
    CPoint at(0, 0);
    CRect client;
    GetClientRect(&client);
    at.y = client.bottom;
    ClientToScreen(&at);
    const SIZE screen = GetPrimaryScreenSize();
    // The picker opens below the bar, pulled left and up so that a panel-sized area fits on the
    // primary screen.
    at.x = std::min<int>(at.x, screen.cx - kPanelWidth);
    at.y = std::min<int>(at.y, screen.cy - kPanelExpandedHeight);
    CPickerDlg picker(at.x, at.y, m_pOwner->GetPageBackground(), this);
    picker.DoModal();
    // Whatever colour the picker reports after it closes goes to the page and to the button.
    m_pOwner->SetPageBackground(picker.GetColour());
    m_backgroundButton.SetColor(picker.GetColour());
    m_backgroundButton.Repaint();
}
