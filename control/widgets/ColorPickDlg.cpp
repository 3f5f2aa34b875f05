/*
 * Pop-up pickers that close on the first click or key. CColorPickerBase runs the shared part:
 * DoModal installs a thread-local message filter so keys reach the picker during the modal loop,
 * and OnInitDialog places the window and then takes the mouse. A click on a colour cell or on a
 * subclass's extra item (ClickExtra) closes with OK, while any other click, any key or a loss of
 * the mouse closes with Cancel. The three subclasses differ in template, in PlaceWindow, and in
 * the extra items they hit-test and draw.
 */
#include "control/widgets/ColorPickDlg.h"

#include "control/base/Colours.h"
#include "control/document/QivDoc.h"
#include "control/res/DialogIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "platform/Dc.h"

namespace {

// The picker whose modal run is on this thread, and the message filter that hands it the
// keys before the system's dialog loop sees them.
thread_local CColorPickerBase* tlsPicker = nullptr;
thread_local HHOOK tlsKeyFilter = nullptr;

// A private message the picker posts to itself to take the mouse once its modal run is under way.
constexpr UINT kTakeCaptureMessage = WM_APP + 0x781;

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP || message == WM_SYSCHAR;
}

// Negative codes go on untouched, as the hook rules require. A key for the picker or any of its
// children is handed over and swallowed when ColorPickerPreTranslate accepts it; every other
// message goes to the next hook.
LRESULT CALLBACK KeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    if (code >= 0 && msg && tlsPicker && IsKeyMessage(msg->message)) {
        HWND picker = tlsPicker->GetSafeHwnd();
        if (picker && (msg->hwnd == picker || ::IsChild(picker, msg->hwnd)) && tlsPicker->ColorPickerPreTranslate(msg))
            return TRUE;
    }
    return ::CallNextHookEx(tlsKeyFilter, code, wParam, lParam);
}

}  // namespace

// --- shared --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColorPickerBase, CDrawExtDialog)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CColorPickerBase::CColorPickerBase(UINT nIDTemplate, CWnd* pParent) : CDrawExtDialog(nIDTemplate, pParent) {}

// Saves the picker and filter already active on this thread and restores them afterwards, so a
// picker opened inside another leaves the outer one working when it ends.
INT_PTR CColorPickerBase::DoModal() {
    CColorPickerBase* outer = tlsPicker;
    HHOOK outerFilter = tlsKeyFilter;
    tlsPicker = this;
    tlsKeyFilter = ::SetWindowsHookExW(WH_MSGFILTER, KeyFilter, nullptr, ::GetCurrentThreadId());
    const INT_PTR result = CDrawExtDialog::DoModal();
    if (tlsKeyFilter) ::UnhookWindowsHookEx(tlsKeyFilter);
    tlsKeyFilter = outerFilter;
    tlsPicker = outer;
    return result;
}

BOOL CColorPickerBase::ColorPickerPreTranslate(MSG* pMsg) {
    // Every key message is taken, and TRUE swallows it even while closing, so no key reaches the
    // dialog's own handling. A WM_KEYDOWN sent here reaches OnKeyDown, which cancels.
    if (!IsKeyMessage(pMsg->message)) return FALSE;
    // Sent, not posted: the picker has ended before the loop takes its next message.
    if (m_hWnd && !m_bClosing) ::SendMessageW(m_hWnd, pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

BOOL CColorPickerBase::OnInitDialog() {
    const BOOL result = CDrawExtDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // A position of exactly (0, 0) counts as none. For centring, an owner at (100, 100, 500, 400)
    // and a 200 x 100 client give left 100 + (400 - 200) / 2 = 200 and top 100 + (300 - 100) / 2 =
    // 200.
    if (m_x == 0 && m_y == 0) {
        // Centred on the owner (the work area without one).
        CRect around;
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (!owner || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &around))
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
        const int left = around.left + (around.Width() - client.Width()) / 2;
        const int top = around.top + (around.Height() - client.Height()) / 2;
        PlaceWindow(CRect(left, top, left + client.Width(), top + client.Height()));
    } else {
        PlaceWindow(CRect(m_x, m_y, m_x + client.Width(), m_y + client.Height()));
    }
    // The system's modal run releases the mouse as it starts: the picker takes it once its
    // run has begun.
    PostMessage(kTakeCaptureMessage);
    return result;
}

// Maps a control's screen rectangle into this dialog's client coordinates; a missing control gives
// an empty rectangle, which no point hits.
CRect CColorPickerBase::ItemRect(int id) const {
    CRect rect;
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item || !::GetWindowRect(item, &rect)) return CRect();
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CColorPickerBase::Close(bool chosen) {
    // m_bClosing is set before ReleaseCapture because releasing the mouse raises
    // WM_CAPTURECHANGED, which would otherwise reach Close again through WindowProc.
    if (m_bClosing) return;
    m_bClosing = true;
    ::ReleaseCapture();
    if (chosen)
        CDrawExtDialog::OnOK();
    else
        CDrawExtDialog::OnCancel();
}

// With the mouse captured, clicks anywhere on screen arrive here in client coordinates. Cells are
// tried first, then the subclass's items, and any other point cancels.
void CColorPickerBase::OnLButtonDown(UINT, CPoint point) {
    for (int i = 0; i < COLOR_CELL_COUNT; ++i) {
        if (ItemRect(IDC_COLOR_CELL_FIRST + i).PtInRect(point)) {
            m_color = ColorPaletteEntry(i);
            Close(true);
            return;
        }
    }
    if (ClickExtra(point)) {
        Close(true);
        return;
    }
    Close(false);
}

void CColorPickerBase::OnKeyDown(UINT, UINT, UINT) {
    Close(false);
}

void CColorPickerBase::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item) {
    // Cells are the controls from IDC_COLOR_CELL_FIRST onward, each painted with its palette
    // colour and marked when it equals m_color; other controls go to DrawExtra, then to the base
    // class.
    if (nIDCtl >= IDC_COLOR_CELL_FIRST && nIDCtl < IDC_COLOR_CELL_FIRST + COLOR_CELL_COUNT) {
        const COLORREF colour = ColorPaletteEntry(nIDCtl - IDC_COLOR_CELL_FIRST);
        if (colour == m_color)
            DrawSelectedSwatch(item->hDC, item->rcItem, colour);
        else
            DrawFramedSwatch(item->hDC, item->rcItem, colour);
        return;
    }
    if (DrawExtra(item)) return;
    CDrawExtDialog::OnDrawItem(nIDCtl, item);
}

LRESULT CColorPickerBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The mouse is not taken once closing has begun.
    if (message == kTakeCaptureMessage) {
        if (!m_bClosing) SetCapture();
        return 0;
    }
    // Another window took the mouse (a switch to another program, a popup): the picker
    // would no longer see the click that should close it, so it closes now.
    if (message == WM_CAPTURECHANGED && !m_bClosing && (HWND)lParam != m_hWnd) Close(false);
    return CDrawExtDialog::WindowProc(message, wParam, lParam);
}

// --- 780 -------------------------------------------------------------------------------------

CColorPickDlg::CColorPickDlg(CWnd* pParent) : CColorPickerBase(IDD_COLOR_PICK, pParent) {}

// Placed topmost and shown at once.
void CColorPickDlg::PlaceWindow(const CRect& rect) {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
}

// --- 781 -------------------------------------------------------------------------------------

CHatchPickDlg::CHatchPickDlg(CWnd* pParent) : CColorPickerBase(IDD_HATCH_PICK, pParent) {
    // The colour the hatch samples are drawn in until the caller sets another.
    m_color = kColourYellow;
}

int CHatchPickDlg::FillStyleOfButton(int id) {
    // NULL, SOLID, HORZ, VERT, CROSS, FDIAG, BDIAG, DIAG
    static const int kStyles[HATCH_BUTTON_COUNT] = {kFillNone, kFillSolid, 0, 1, 4, 2, 3, 5};
    // -1 for any control outside the hatch buttons, which DrawExtra takes as not its own.
    const int index = id - IDC_HATCH_FIRST;
    return index >= 0 && index < HATCH_BUTTON_COUNT ? kStyles[index] : -1;
}

void CHatchPickDlg::PlaceWindow(const CRect& rect) {
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), 0);
}

// Only the fill style changes; m_color stays as it was.
bool CHatchPickDlg::ClickExtra(CPoint point) {
    for (int i = 0; i < HATCH_BUTTON_COUNT; ++i) {
        if (ItemRect(IDC_HATCH_FIRST + i).PtInRect(point)) {
            m_fillStyle = FillStyleOfButton(IDC_HATCH_FIRST + i);
            return true;
        }
    }
    return false;
}

bool CHatchPickDlg::DrawExtra(LPDRAWITEMSTRUCT item) {
    const int style = FillStyleOfButton((int)item->CtlID);
    if (style < 0) return false;
    CRect rect(item->rcItem);
    if (style == m_fillStyle)
        DrawSunkenBox(item->hDC, rect);
    else
        DrawRaisedBox(item->hDC, rect);
    // Without a document, only the low 24 bits of m_color are used.
    const COLORREF colour = m_pDocument ? m_pDocument->ResolveColor(m_color) : (COLORREF)(m_color & 0xFFFFFF);
    // The sample sits 4 pixels inside the box, outlined in black and filled with the style's
    // brush; brush and pen are restored in the reverse order of selection.
    rect.DeflateRect(4, 4);
    CDC* dc = CDC::FromHandle(item->hDC);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kColourBlack);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrushSelector brush(dc, (FillStyleCode)style, colour);
    dc->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    brush.RestoreSelection(dc);
    dc->SelectObject(oldPen);
    return true;
}

// --- 782 -------------------------------------------------------------------------------------

CAutoColorPickDlg::CAutoColorPickDlg(CWnd* pParent) : CColorPickerBase(IDD_AUTO_COLOR_PICK, pParent) {}

// There are no data fields to exchange; only the two buttons are subclassed, and only once.
void CAutoColorPickDlg::DoDataExchange(CDataExchange* pDX) {
    if (!m_btnAuto.GetSafeHwnd()) m_btnAuto.SubclassWindow(pDX->PrepareCtrl(IDC_COLOR_AUTO));
    if (!m_btnNone.GetSafeHwnd()) m_btnNone.SubclassWindow(pDX->PrepareCtrl(IDC_COLOR_NONE));
}

void CAutoColorPickDlg::PlaceWindow(const CRect& rect) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

// The two buttons set the values kPickAutoColor and kPickNoColor instead of a palette colour.
bool CAutoColorPickDlg::ClickExtra(CPoint point) {
    if (ItemRect(IDC_COLOR_AUTO).PtInRect(point)) {
        m_color = kPickAutoColor;
        return true;
    }
    if (ItemRect(IDC_COLOR_NONE).PtInRect(point)) {
        m_color = kPickNoColor;
        return true;
    }
    return false;
}
