/*
 * Implements an edit control whose right edge holds a browse button drawn in the non-client area.
 * WM_NCCALCSIZE narrows the client area by m_nBrowseButtonWidth, and WM_NCPAINT draws the button
 * there and records its rectangle in client coordinates in m_rectBtn. The mouse handlers in
 * WindowProc take capture so clicks over that rectangle arrive as client messages. A press and
 * release inside it runs OnBrowse, which dispatches on m_Mode to the calculator popup, the file
 * dialog or the folder picker; each writes its result into the edit and notifies the parent
 * through OnAfterUpdate. The Enable* methods pick the mode, load images and call OnChangeLayout so
 * the frame is recalculated.
 */
#include "uiframework/frames/BrowseEdit.h"
#include "uiframework/frames/Calculator.h"
#include <algorithm>
#include "platform/Module.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/VisualManager.h"

CKvoPBrowseEdit::CKvoPBrowseEdit() = default;

CKvoPBrowseEdit::~CKvoPBrowseEdit() {
    // The popup may already have destroyed its own window, so it is only destroyed here while its
    // handle is still a window.
    if (m_pCalcPopup && ::IsWindow(m_pCalcPopup->GetSafeHwnd())) m_pCalcPopup->DestroyWindow();
    m_pCalcPopup = nullptr;
    if (m_ImageBrowse) ImageList_Destroy(m_ImageBrowse);
}

BOOL CKvoPBrowseEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"EDIT", L"", dwStyle, rect, pParentWnd, nID);
}

void CKvoPBrowseEdit::EnableBrowseButton(BOOL bEnable, LPCWSTR szLabel) {
    // Any label-only form drops the standard images, so the button falls back to drawing
    // m_strLabel; a null label leaves it blank.
    m_Mode = bEnable ? BrowseMode_Default : BrowseMode_None;
    m_strLabel = szLabel ? szLabel : L"";
    if (m_ImageBrowse) ImageList_Destroy(m_ImageBrowse);
    m_ImageBrowse = nullptr;
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CKvoPBrowseEdit::EnableCalculatorButton(const std::vector<CString>* plstAdditionalCommands) {
    m_Mode = BrowseMode_Calculator;
    m_lstCalcAdditionalCommands.clear();
    // A null pointer leaves the calculator with no extra commands; a given list is copied.
    if (plstAdditionalCommands) m_lstCalcAdditionalCommands = *plstAdditionalCommands;
    LoadStandardImages();
    OnChangeLayout();
}

void CKvoPBrowseEdit::EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter) {
    m_Mode = BrowseMode_File;
    m_strDefFileExt = lpszDefExt ? lpszDefExt : L"";
    m_strFileFilter = lpszFilter ? lpszFilter : L"";
    LoadStandardImages();
    OnChangeLayout();
}

void CKvoPBrowseEdit::EnableFolderBrowseButton() {
    m_Mode = BrowseMode_Folder;
    LoadStandardImages();
    OnChangeLayout();
}

void CKvoPBrowseEdit::LoadStandardImages() {
    // The framework's standard button images: the high-colour strip where the screen can
    // show it, the plain one otherwise.
    if (m_ImageBrowse) ImageList_Destroy(m_ImageBrowse);
    m_ImageBrowse = nullptr;
    m_sizeImage = CSize(0, 0);
    // Either strip is loaded from the resource module as a DIB section; if loading fails, the
    // button keeps no image and a zero image size.
    const UINT uiRes = kvoGlobalData.IsHighColorImages() ? 17049 : 17032;
    HBITMAP hbmp =
        (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiRes), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (hbmp) {
        BITMAP bm{};
        ::GetObjectW(hbmp, sizeof bm, &bm);
        UINT nFlags = ILC_MASK;
        // The image list's colour depth follows the bitmap's own bit depth, and any depth not
        // listed falls back to 4-bit.
        switch (bm.bmBitsPixel) {
        case 8: nFlags |= ILC_COLOR8; break;
        case 16: nFlags |= ILC_COLOR16; break;
        case 24: nFlags |= ILC_COLOR24; break;
        case 32: nFlags |= ILC_COLOR32; break;
        default: nFlags |= ILC_COLOR4; break;
        }
        m_ImageBrowse = ImageList_Create(16, 16, nFlags, 0, 0);
        // Magenta pixels of the strip become the mask, so they draw transparent.
        if (m_ImageBrowse) ImageList_AddMasked(m_ImageBrowse, hbmp, RGB(255, 0, 255));
        ::DeleteObject(hbmp);
        m_bDefaultImage = TRUE;
        m_sizeImage = CSize(16, 16);
    }
}

void CKvoPBrowseEdit::OnChangeLayout() {
    // With a 16 x 16 image this gives 24 pixels; with no image (size 0) the 20-pixel minimum
    // applies.
    m_nBrowseButtonWidth = std::max<int>(20, m_sizeImage.cx + 8);
    // Before the window exists only the width is stored; WM_NCCALCSIZE picks it up when the window
    // is created.
    if (!m_hWnd) return;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so the new button width takes
    // effect without moving or resizing the window.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOZORDER | SWP_NOMOVE);
    if (m_Mode != BrowseMode_None) {
        // This first estimate spans the whole window height at its right edge; the next WM_NCPAINT
        // replaces it with the exact rectangle beside the client area.
        GetWindowRect(&m_rectBtn);
        m_rectBtn.left = m_rectBtn.right - m_nBrowseButtonWidth;
        ScreenToClient(&m_rectBtn);
    } else {
        m_rectBtn.SetRectEmpty();
    }
}

void CKvoPBrowseEdit::RedrawFrame() {
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPBrowseEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bHighlight) {
    const KvoButtonState state = bIsButtonPressed ? KvoButtonPressed
                                 : bHighlight     ? KvoButtonHighlighted
                                                  : KvoButtonNormal;
    const COLORREF clrText = kvoGlobalData.m_clrBtnText;
    // A FALSE return from the visual manager means it drew the whole button itself, so no image or
    // label is added on top.
    if (!CKvoPVisualManager::GetInstance()->OnDrawBrowseButton(pDC, rect, state)) return;

    if (m_ImageBrowse) {
        int iImage = 0;
        // The standard strip holds one image per form: index 2 for the calculator, 1 for the file
        // dialog and 0 for the folder and other forms.
        if (m_bDefaultImage) iImage = m_Mode == BrowseMode_Calculator ? 2 : m_Mode == BrowseMode_File ? 1 : 0;
        CPoint pt(rect.left + (rect.Width() - m_sizeImage.cx) / 2, rect.top + (rect.Height() - m_sizeImage.cy) / 2);
        // The image shifts by (1, 1) while pressed only if the current visual manager asks for
        // pressed buttons to be offset.
        if (bIsButtonPressed && CKvoPVisualManager::GetInstance()->IsOffsetPressedButton()) pt.Offset(1, 1);
        ImageList_Draw(m_ImageBrowse, iImage, pDC->m_hDC, pt.x, pt.y, ILD_NORMAL);
    } else if (!m_strLabel.IsEmpty()) {
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        HGDIOBJ hOldFont = pDC->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
        CRect rectText = rect;
        rectText.DeflateRect(1, 2);
        // The text rectangle is shrunk by 1 x 2 and raised 2 pixels, then shifted (1, 1) when
        // pressed.
        rectText.OffsetRect(0, -2);
        if (bIsButtonPressed) rectText.OffsetRect(1, 1);
        pDC->DrawText(m_strLabel, &rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        // The font, background mode and text colour are restored in reverse order of selection,
        // leaving the DC as it was.
        pDC->SelectObject(hOldFont);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
}

BOOL CKvoPBrowseEdit::FilterCalcKey(int nChar) {
    // Digits are always accepted.
    if (nChar >= L'0' && nChar <= L'9') return TRUE;
    CString strText;
    GetWindowText(strText);
    // Only one decimal separator is allowed, and '.' and ',' count as the same, so "1,5" refuses a
    // further '.'.
    if (nChar == L'.' || nChar == L',') return strText.Find(L'.') < 0 && strText.Find(L',') < 0;
    if (nChar == L'-') {
        DWORD dwStart = 0;
        // EM_GETSEL writes the selection start into dwStart, so a minus sign is accepted only as
        // the first character and only once.
        SendMessage(EM_GETSEL, (WPARAM)&dwStart, 0);
        return strText.Find(L'-') < 0 && dwStart == 0;
    }
    // Non-printing characters such as backspace pass so editing keys still work; every other
    // printable character is refused.
    return !iswprint((wint_t)nChar);
}

void CKvoPBrowseEdit::OnBrowse() {
    switch (m_Mode) {
    // The calculator form returns without SetFocus because BrowseCalculator moves focus into the
    // popup or sets it itself.
    case BrowseMode_Calculator: BrowseCalculator(); return;
    case BrowseMode_File: BrowseFile(); break;
    case BrowseMode_Folder: BrowseFolder(); break;
    default: break;  // the custom form is a derived edit's own
    }
    SetFocus();
}

void CKvoPBrowseEdit::BrowseFile() {
    CString text;
    GetWindowText(text);
    wchar_t path[MAX_PATH] = {};
    // The current text seeds the dialog's file name, cut to MAX_PATH characters if longer.
    wcsncpy_s(path, text.GetString(), _TRUNCATE);
    // The filter's parts are separated by '|' and end with an empty part.
    std::vector<wchar_t> filter(m_strFileFilter.GetString(), m_strFileFilter.GetString() + m_strFileFilter.GetLength());
    for (wchar_t& ch : filter)
        if (ch == L'|') ch = 0;
    // Each '|' becomes NUL, and two more NULs end the list. For example, "Text|*.txt|" becomes
    // "Text\0*.txt\0\0\0", which is the double-NUL form the dialog expects.
    filter.push_back(0);
    filter.push_back(0);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = m_strFileFilter.IsEmpty() ? nullptr : filter.data();
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = m_strDefFileExt.IsEmpty() ? nullptr : m_strDefFileExt.GetString();
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    // Cancelling or failing leaves the text untouched and sends no notification.
    if (!::GetOpenFileNameW(&ofn)) return;
    SetWindowText(path);
    OnAfterUpdate();
    if (CWnd* parent = GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CKvoPBrowseEdit::BrowseFolder() {
    // With no shell manager the folder form does nothing.
    if (!kvoShellManager) return;
    CString text;
    GetWindowText(text);
    CString folder;
    // The current text is passed as the folder the picker starts from; only file-system folders
    // can be chosen.
    if (!kvoShellManager->BrowseForFolder(folder, this, text, nullptr, BIF_RETURNONLYFSDIRS)) return;
    SetWindowText(folder);
    OnAfterUpdate();
}

void CKvoPBrowseEdit::BrowseCalculator() {
    // A second press closes the open calculator.
    if (m_pCalcPopup) {
        if (::IsWindow(m_pCalcPopup->GetSafeHwnd())) m_pCalcPopup->SendMessage(WM_CLOSE);
        m_pCalcPopup = nullptr;
        SetFocus();
        return;
    }
    CString text;
    GetWindowText(text);
    // Commas are read as decimal points, and text that does not parse as a number opens the
    // calculator at 0.
    text.Replace(L",", L".");
    double value = 0.0;
    if (!text.IsEmpty() && swscanf(text.GetString(), L"%lf", &value) != 1) value = 0.0;
    auto* popup = new CKvoPCalculatorPopup(value, 0, this);
    if (!m_lstCalcAdditionalCommands.empty())
        popup->GetCalculator()->SetAdditionalCommands(m_lstCalcAdditionalCommands);
    CRect window;
    GetWindowRect(&window);
    // The pointer is stored before Create and cleared again if creation fails, so it is null
    // whenever no popup exists.
    m_pCalcPopup = popup;
    // The popup opens just under the edit's bottom-left corner.
    if (!popup->Create(this, window.left, window.bottom, nullptr, TRUE)) {
        m_pCalcPopup = nullptr;
        return;
    }
    popup->GetCalculator()->SetFocus();
    CRect shadow;
    popup->GetWindowRect(&shadow);
    // The shadow is fitted to the popup's final window rectangle once it is placed.
    popup->UpdateShadow(&shadow);
}

void CKvoPBrowseEdit::OnAfterUpdate() {
    CWnd* pParent = GetParent();
    if (!pParent) return;
    // Both notifications are posted, not sent, so the parent handles them after the current
    // message. They carry the control ID and the edit's handle, just like the notifications a
    // plain edit sends.
    pParent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
    pParent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_UPDATE), (LPARAM)m_hWnd);
}

BOOL CKvoPBrowseEdit::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd == m_hWnd) {
        // In the calculator form, a character refused by FilterCalcKey is swallowed before it
        // reaches the edit.
        if (m_Mode == BrowseMode_Calculator && pMsg->message == WM_CHAR && !FilterCalcKey((int)pMsg->wParam))
            return TRUE;
        // Alt+Down or Alt+Right opens the browse action from the keyboard; Alt makes these arrive
        // as WM_SYSKEYDOWN.
        if (m_Mode != BrowseMode_None && pMsg->message == WM_SYSKEYDOWN &&
            (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT)) {
            OnBrowse();
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPBrowseEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (m_Mode != BrowseMode_None) {
            // When wParam is TRUE the proposed client rectangle is rgrc[0] of NCCALCSIZE_PARAMS;
            // otherwise lParam points at a single RECT.
            RECT* pRect = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
            pRect->right -= m_nBrowseButtonWidth;
        }
        return result;
    }
    case WM_NCPAINT: {
        // The default handler paints the edit's border first, and the button is drawn over the
        // strip it left beside the client area.
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (m_Mode == BrowseMode_None) return result;
        CRect rectWindow, rectClient;
        GetWindowRect(&rectWindow);
        GetClientRect(&rectClient);
        ClientToScreen(&rectClient);
        // The button: right of the client area, as high as it, in window coordinates.
        CRect rect(rectClient.right, rectClient.top, rectClient.right + m_nBrowseButtonWidth, rectClient.bottom);
        // CWindowDC works in window coordinates, so the screen-based rectangle is shifted by the
        // window's origin.
        rect.OffsetRect(-rectWindow.left, -rectWindow.top);
        CWindowDC dc(this);
        dc.IntersectClipRect(&rect);
        OnDrawBrowseButton(&dc, rect, m_bIsButtonPressed, m_bIsButtonHighlighted);
        // The drawn rectangle is converted back to client coordinates for hit testing. For
        // example, with a client 100 pixels wide and a 20-pixel button, m_rectBtn runs from x =
        // 100 to 120.
        m_rectBtn = rect;
        m_rectBtn.OffsetRect(rectWindow.left, rectWindow.top);
        ScreenToClient(&m_rectBtn);
        return result;
    }
    case WM_NCHITTEST: {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ScreenToClient(&pt);
        // The button reports itself as caption, so the mouse moving over it produces
        // WM_NCMOUSEMOVE.
        if (m_Mode != BrowseMode_None && m_rectBtn.PtInRect(pt)) return HTCAPTION;
        break;
    }
    // Double clicks in the button area are swallowed so the default caption double-click handling
    // never runs.
    case WM_NCLBUTTONDBLCLK: return 0;
    case WM_NCMOUSEMOVE: {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        ScreenToClient(&pt);
        if (!m_bIsButtonCaptured && m_Mode != BrowseMode_None && m_rectBtn.PtInRect(pt) && !m_bIsButtonHighlighted) {
            // Hovering takes capture, so later moves and clicks over the non-client button arrive
            // as client messages in client coordinates that m_rectBtn can test.
            SetCapture();
            m_bIsButtonHighlighted = TRUE;
            RedrawFrame();
        }
        break;
    }
    case WM_MOUSEMOVE: {
        const CPoint pt(lParam);
        if (m_bIsButtonCaptured) {
            // While the button is held, it shows pressed only while the pointer is inside it.
            const BOOL bPressed = m_rectBtn.PtInRect(pt);
            if (bPressed != m_bIsButtonPressed) {
                m_bIsButtonPressed = bPressed;
                RedrawFrame();
            }
            return 0;
        }
        // A hover without a press ends when the pointer leaves the button: capture is released and
        // the highlight drawn off.
        if (m_bIsButtonHighlighted && !m_rectBtn.PtInRect(pt)) {
            m_bIsButtonHighlighted = FALSE;
            ReleaseCapture();
            RedrawFrame();
            return 0;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        // A press inside the button is kept from the edit, so no caret or selection change
        // happens; capture holds until the button goes up.
        if (m_Mode != BrowseMode_None && m_rectBtn.PtInRect(CPoint(lParam))) {
            SetFocus();
            m_bIsButtonPressed = TRUE;
            m_bIsButtonCaptured = TRUE;
            SetCapture();
            RedrawFrame();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bIsButtonCaptured) {
            ReleaseCapture();
            m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
            RedrawFrame();
            // The action runs only if the button is released inside the rectangle, so dragging off
            // cancels it.
            if (m_rectBtn.PtInRect(CPoint(lParam))) OnBrowse();
            return 0;
        }
        break;
    case WM_CANCELMODE: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Capture is released only while the window is enabled, but all three button flags are
        // cleared either way.
        if (IsWindowEnabled()) ReleaseCapture();
        m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
        RedrawFrame();
        return result;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
