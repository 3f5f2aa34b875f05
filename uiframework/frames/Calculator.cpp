/*
 * Implements the calculator's key and display buttons, the calculator bar and the popup that holds
 * it. Clicks and typed keys both end in OnButtonClick, which keeps a value being typed, an earlier
 * operand, a pending operation and a memory register. After each step, FormatDisplay and
 * ShowDisplay copy the text into the single display button, and its OnDraw paints it through
 * DrawDisplay. AdjustLocations lays out the display row and the key grid again on every resize. A
 * hosted calculator (with an edit or a window to refocus) captures the mouse and closes its popup
 * on Escape or on a press outside it.
 */
#include "uiframework/frames/Calculator.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Dialog.h"
#include "platform/Frame.h"
#include "uiframework/frames/BrowseEdit.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

// Schema 1 for all three serial classes; a change to what Serialize writes must change it.
IMPLEMENT_SERIAL(CCalculatorButton, CKvoPToolbarButton, 1)
IMPLEMENT_SERIAL(CCalculatorDisplay, CKvoPToolbarButton, 1)
IMPLEMENT_SERIAL(CKvoPCalculator, CKvoPPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CKvoPCalculatorPopup, CKvoPPopupMenu)

BEGIN_MESSAGE_MAP(CKvoPCalculator, CKvoPPopupMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
END_MESSAGE_MAP()

namespace {

// Child id of the calculator bar inside the popup.
const UINT kCalculatorBarId = 1;
// Smallest key edge in pixels; a column or row that would come out 24 pixels or less is widened to
// this.
const int kMinKeySize = 25;

// The key table: label, command, digit, key, alternative key, key-down, Ctrl.
struct KeyDef {
    const wchar_t* label;
    int command;
    int digit;
    UINT key, altKey;
    BOOL keyDown, ctrl;
};

// The order of entries is the grid order. Backspace goes to the display row, and the other 25 fill
// the 5 by 5 grid row by row. Key-down entries match WM_KEYDOWN virtual keys and the rest match
// WM_CHAR characters, so the same code can mean different keys. For example, 'R' with Ctrl on
// key-down is MR, while the character 'R' or 'r' is 1/x.
const KeyDef kKeys[] = {
    {L"<-", CKvoPCalculator::Backspace, -1, VK_BACK, 0, TRUE, FALSE},
    {L"MC", CKvoPCalculator::MemoryClear, -1, 'L', 'l', TRUE, TRUE},
    {L"MR", CKvoPCalculator::MemoryRecall, -1, 'R', 'r', TRUE, TRUE},
    {L"M+", CKvoPCalculator::MemoryAdd, -1, 'P', 'p', TRUE, TRUE},
    {L"C", CKvoPCalculator::Clear, -1, VK_ESCAPE, 0, TRUE, FALSE},
    {L"CE", CKvoPCalculator::ClearEntry, -1, VK_DELETE, 0, TRUE, FALSE},
    {L"7", CKvoPCalculator::Digit, 7, '7', 0, FALSE, FALSE},
    {L"8", CKvoPCalculator::Digit, 8, '8', 0, FALSE, FALSE},
    {L"9", CKvoPCalculator::Digit, 9, '9', 0, FALSE, FALSE},
    {L"/", CKvoPCalculator::Divide, -1, '/', 0, FALSE, FALSE},
    {L"*", CKvoPCalculator::Multiply, -1, '*', 0, FALSE, FALSE},
    {L"4", CKvoPCalculator::Digit, 4, '4', 0, FALSE, FALSE},
    {L"5", CKvoPCalculator::Digit, 5, '5', 0, FALSE, FALSE},
    {L"6", CKvoPCalculator::Digit, 6, '6', 0, FALSE, FALSE},
    {L"+/-", CKvoPCalculator::SignChange, -1, VK_F9, 0, TRUE, FALSE},
    {L"-", CKvoPCalculator::Subtract, -1, '-', 0, FALSE, FALSE},
    {L"1", CKvoPCalculator::Digit, 1, '1', 0, FALSE, FALSE},
    {L"2", CKvoPCalculator::Digit, 2, '2', 0, FALSE, FALSE},
    {L"3", CKvoPCalculator::Digit, 3, '3', 0, FALSE, FALSE},
    {L"Sqrt", CKvoPCalculator::SquareRoot, -1, '@', 0, FALSE, FALSE},
    {L"+", CKvoPCalculator::Add, -1, '+', 0, FALSE, FALSE},
    {L"0", CKvoPCalculator::Digit, 0, '0', 0, FALSE, FALSE},
    {L".", CKvoPCalculator::DecimalPoint, -1, '.', ',', FALSE, FALSE},
    {L"=", CKvoPCalculator::Equals, -1, VK_RETURN, 0, TRUE, FALSE},
    {L"%", CKvoPCalculator::Percent, -1, '%', 0, FALSE, FALSE},
    {L"1/x", CKvoPCalculator::Reciprocal, -1, 'R', 'r', FALSE, FALSE},
};

// Text that does not start with a number, such as "" or ".", reads as 0 rather than failing.
double ParseNumber(const CString& text) {
    double value = 0.0;
    if (swscanf(text.GetString(), L"%lf", &value) != 1) return 0.0;
    return value;
}

}  // namespace

// --- the keys

CCalculatorButton::CCalculatorButton(LPCWSTR lpszLabel, int nCommand, int nDigit, UINT uiKey, UINT uiAltKey,
                                     BOOL bKeyDown, BOOL bCtrl, BOOL bExtra)
    : CKvoPToolbarButton(0, -1, lpszLabel, FALSE, TRUE),
      m_nDigit(nDigit),
      m_nCommand(nCommand),
      m_uiKey(uiKey),
      m_uiAltKey(uiAltKey),
      m_bKeyDown(bKeyDown),
      m_bCtrl(bCtrl),
      m_bExtra(bExtra) {
    // Text-only button, so the toolbar never looks for an image index.
    m_bText = TRUE;
    m_bImage = FALSE;
}

void CCalculatorButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // Null when the parent is not a calculator; OnDraw then draws nothing.
    m_pCalculator = DYNAMIC_DOWNCAST(CKvoPCalculator, pWndParent);
}

void CCalculatorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL bCustomizeMode,
                               BOOL bHighlight, BOOL, BOOL) {
    if (!m_pCalculator) return;
    // State passed to the look: 0 normal, 1 pressed or checked, 2 hot. In customize mode it stays
    // 0.
    int state = 0;
    if (!bCustomizeMode) {
        if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            state = 1;
        else if (bHighlight)
            state = 2;
    }
    m_pCalculator->DrawButton(pDC, rect, this, state, m_nCommand);
}

CCalculatorDisplay::CCalculatorDisplay() : CKvoPToolbarButton(0, -1, nullptr, FALSE, TRUE) {
    m_bText = TRUE;
    m_bImage = FALSE;
}

void CCalculatorDisplay::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pCalculator = DYNAMIC_DOWNCAST(CKvoPCalculator, pWndParent);
}

void CCalculatorDisplay::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {
    // Memory flag and text come from ShowDisplay, which sets them on this button before every
    // redraw.
    if (m_pCalculator) m_pCalculator->DrawDisplay(pDC, rect, m_strText, m_bMem);
}

// --- the calculator

void CKvoPCalculator::Init() {
    // The bar is locked, so the keys cannot be moved or customized.
    m_bLocked = TRUE;
    // No buttons exist yet at construction, so this only turns the starting value into
    // m_strDisplay (or sets the error flag); ShowDisplay finds no display button.
    FormatDisplay();
}

CKvoPCalculator::CKvoPCalculator() {
    Init();
}

CKvoPCalculator::CKvoPCalculator(double dblValue, UINT uiCommandID, CKvoPBrowseEdit* pEdit)
    : m_dblValue(dblValue), m_uiCommandID(uiCommandID), m_pEdit(pEdit) {
    Init();
}

CKvoPCalculator::~CKvoPCalculator() = default;

BOOL CKvoPCalculator::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_rectDisplay.SetRectEmpty();
    return CKvoPPopupMenuBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKvoPCalculator::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID) {
    // Outside a popup the bar is not in menu mode, and key commands are not routed through the
    // frame.
    m_bMenuMode = FALSE;
    m_bRouteCommandsViaFrame = FALSE;
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID)) return FALSE;
    PlaceAsControl(pParentWnd, rect);
    m_uiCommandID = nID;
    return TRUE;
}

int CKvoPCalculator::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPPopupMenuBar::OnCreate(lpcs) == -1) return -1;
    // Ensures the bar takes the focus, so the typed keys reach PreTranslateMessage.
    m_bLeaveFocus = FALSE;
    CreateButtons();
    // A hosted calculator captures the mouse, so presses outside it still reach it and
    // PreTranslateMessage can close the popup.
    if (HasHost()) SetCapture();
    return 0;
}

void CKvoPCalculator::OnDestroy() {
    // With an edit, the edit forgets its popup and takes the focus back. Otherwise a window
    // recorded for restoring focus is redrawn and focused.
    if (m_pEdit) {
        m_pEdit->ClearCalculatorPopup();
        if (::IsWindow(m_pEdit->GetSafeHwnd())) m_pEdit->SetFocus();
    } else if (m_pWndRestoreFocus && ::IsWindow(m_pWndRestoreFocus->GetSafeHwnd())) {
        m_pWndRestoreFocus->RedrawWindow();
        m_pWndRestoreFocus->SetFocus();
    }
    CKvoPPopupMenuBar::OnDestroy();
}

void CKvoPCalculator::OnSize(UINT nType, int cx, int cy) {
    CKvoPPopupMenuBar::OnSize(nType, cx, cy);
    AdjustLocations();
    Invalidate();
}

void CKvoPCalculator::OnLButtonDown(UINT nFlags, CPoint point) {
    SetFocus();
    CKvoPPopupMenuBar::OnLButtonDown(nFlags, point);
}

LRESULT CKvoPCalculator::OnNcPaint(WPARAM wParam, LPARAM lParam) {
    return CKvoPToolBar::OnNcPaint(wParam, lParam);
}

LRESULT CKvoPCalculator::OnMouseLeave(WPARAM wParam, LPARAM lParam) {
    // Hosted, leaving the bar only clears the hot key instead of running the toolbar's own
    // handling.
    if (!HasHost()) return CKvoPToolBar::OnMouseLeave(wParam, lParam);
    LeaveHotButton();
    return 0;
}

void CKvoPCalculator::CreateButtons() {
    RemoveAllButtons();
    // The display is always the first button; each later pass over the buttons finds it by type,
    // not by position.
    auto* display = new CCalculatorDisplay;
    display->m_nID = m_uiCommandID;
    InsertButtonObject(display);
    for (const KeyDef& key : kKeys) {
        auto* button =
            new CCalculatorButton(key.label, key.command, key.digit, key.key, key.altKey, key.keyDown, key.ctrl);
        button->m_nID = m_uiCommandID;
        InsertButtonObject(button);
    }
    // Each extra key gets command FirstExtra plus its index, so OnButtonClick can tell them from
    // the built-in commands. Their colour in DrawButton differs too.
    for (size_t i = 0; i < m_lstAdditionalCommands.size(); i++) {
        const CString& label = m_lstAdditionalCommands[i];
        UINT key = 0;
        const int amp = label.Find(L'&');
        // The character after the first "&" becomes the key's upper-cased character. A label
        // ending in "&" gets no key.
        if (amp >= 0 && amp + 1 < label.GetLength()) key = (UINT)towupper(label[amp + 1]);
        auto* button = new CCalculatorButton(label, FirstExtra + (int)i, -1, key, 0, FALSE, FALSE, TRUE);
        button->m_nID = m_uiCommandID;
        InsertButtonObject(button);
    }
    m_nColumns = 5;
    // GetCount counts the display, backspace and 25 grid keys besides the extras, so it rounds (27
    // + n) / 5. For example, with 2 extras, 29 * 0.2 + 0.5 = 6.3 gives 6 rows for the 27 grid
    // cells.
    m_nRows = m_lstAdditionalCommands.empty() ? 5 : (int)(GetCount() * 0.2 + 0.5);
    ShowDisplay();
}

void CKvoPCalculator::SetAdditionalCommands(const std::vector<CString>& commands) {
    m_lstAdditionalCommands = commands;
    // Before the window exists, only the list is kept; OnCreate builds the keys from it.
    if (!GetSafeHwnd()) return;
    CreateButtons();
    AdjustLocations();
    Invalidate();
    UpdateWindow();
}

CCalculatorButton* CKvoPCalculator::FindKey(int nCommand, int nDigit) const {
    for (int i = 0; i < GetCount(); i++) {
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        // The digit is compared only for digit keys, so other commands match whatever nDigit is
        // passed.
        if (key && key->m_nCommand == nCommand && (nCommand != Digit || key->m_nDigit == nDigit)) return key;
    }
    return nullptr;
}

BOOL CKvoPCalculator::PressKey(LPCWSTR lpszLabel) {
    for (int i = 0; i < GetCount(); i++) {
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        if (key && key->m_strText == lpszLabel) return OnButtonClick(key);
    }
    return FALSE;
}

HFONT CKvoPCalculator::GetKeyFont() const {
    CWnd* parent = GetParent();
    // Inside a dialog the keys use the stock GUI font; elsewhere they use the framework's regular
    // font. CalcSize, AdjustLocations and both draw methods all ask here, so measuring and drawing
    // agree.
    if (parent && DYNAMIC_DOWNCAST(CDialog, parent)) return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    return (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

CSize CKvoPCalculator::CalcSize(BOOL) {
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, GetKeyFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    // A cell is the widest label plus 8 pixels and both spacings, but never below the 25-pixel
    // minimum.
    int widest = 2 * m_nHorzSpacing + kMinKeySize;
    int highest = 2 * m_nVertSpacing + kMinKeySize;
    for (int i = 0; i < GetCount(); i++) {
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        if (!key) continue;
        SIZE text{};
        ::GetTextExtentPoint32W(dc, key->m_strText, key->m_strText.GetLength(), &text);
        widest = std::max(widest, (int)text.cx + 2 * m_nHorzSpacing + 8);
        highest = std::max(highest, (int)text.cy + 2 * m_nVertSpacing + 8);
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    // Example with spacing 3 and 25-pixel cells: width 31 * 5 + 6 = 161, and height 5 * 31 + text
    // height + 18.
    return CSize(widest * m_nColumns + 2 * m_nHorzSpacing, m_nRows * highest + tm.tmHeight + 6 * m_nVertSpacing);
}

void CKvoPCalculator::AdjustLocations() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // Small bars (under 150 pixels in either direction) use 1-pixel gaps, larger ones 3.
    const int spacing = client.Width() < 150 || client.Height() < 150 ? 1 : 3;
    m_nHorzSpacing = m_nVertSpacing = spacing;
    client.DeflateRect(spacing, spacing);
    int column = client.Width() / std::max(1, m_nColumns);
    if (column <= 24) column = kMinKeySize;

    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, GetKeyFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    // The display row is one text line high plus padding. For example, with a 13-pixel font and
    // spacing 3, the row is 27 pixels.
    const CRect displayRow(client.left, client.top, client.right, client.top + tm.tmHeight + 4 * spacing + 2);
    m_rectDisplay = displayRow;
    m_rectDisplay.DeflateRect(spacing, spacing);
    // Backspace first takes the right-most column of the display row. It is moved once the grid's
    // last column is known.
    CRect backspace(client.right - column, displayRow.top, client.right, displayRow.bottom);
    backspace.DeflateRect(spacing, spacing);
    m_rectDisplay.right = backspace.left - spacing;

    // The grid fills what the display leaves. For example, in a 200 by 200 client with spacing 3
    // and a 13-pixel font: (197 - 27 - 3) / 5 = 33-pixel rows, and 194 / 5 = 38-pixel columns.
    int row = (client.bottom - m_rectDisplay.bottom - spacing) / std::max(1, m_nRows);
    if (row <= 24) row = kMinKeySize;

    CCalculatorDisplay* display = nullptr;
    CCalculatorButton* backspaceKey = nullptr;
    int cell = 0;
    const int top = m_rectDisplay.bottom + spacing;
    for (int i = 0; i < GetCount(); i++) {
        CKvoPToolbarButton* button = GetButton(i);
        if (auto* d = DYNAMIC_DOWNCAST(CCalculatorDisplay, button)) {
            display = d;
            continue;
        }
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, button);
        if (!key) continue;
        // Backspace takes no grid cell, so the remaining keys fill cells 0, 1, 2 and so on without
        // a gap.
        if (key->m_nCommand == Backspace) {
            backspaceKey = key;
            continue;
        }
        CRect rect(client.left + (cell % m_nColumns) * column, top + (cell / m_nColumns) * row,
                   client.left + (cell % m_nColumns + 1) * column, top + (cell / m_nColumns + 1) * row);
        rect.DeflateRect(spacing, spacing);
        key->SetRect(rect);
        // The last cell of the first grid row sets Backspace's left and right, so it lines up with
        // the column below it. The display then stops two gaps short of it. In the 200 by 200
        // example, Backspace spans 158 to 190 and the display ends at 152.
        if (cell == m_nColumns - 1) {
            backspace.left = rect.left;
            backspace.right = rect.right;
            m_rectDisplay.right = backspace.left - 2 * spacing;
        }
        cell++;
    }
    // Placed after the loop because its horizontal bounds depend on the grid's last column.
    if (backspaceKey) backspaceKey->SetRect(backspace);
    if (display) display->SetRect(m_rectDisplay);
    UpdateTooltips();
}

// Returns -1, so no point of the bar is ever a tooltip hit.
INT_PTR CKvoPCalculator::OnToolHitTest(CPoint, TOOLINFOW*) const {
    return -1;
}

void CKvoPCalculator::ShowCommandPrompt(int) {
    ShowBarCommandPrompt(m_uiCommandID);
}

// --- painting

BOOL CKvoPCalculator::DrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, int nCommand) {
    // When the look does not draw the key face, the label is skipped and FALSE is returned.
    if (!CKvoPVisualManager::GetInstance()->OnDrawCalculatorButton(pDC, rect, (KvoButtonState)nState)) return FALSE;
    // Label colours: magenta for extra keys, blue for digits and the decimal point, red for every
    // other key.
    COLORREF colour = RGB(255, 0, 0);
    if (pButton->m_bExtra)
        colour = RGB(255, 0, 255);
    else if (nCommand == Digit || nCommand == DecimalPoint)
        colour = RGB(0, 0, 255);
    const COLORREF oldColour = pDC->SetTextColor(colour);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = pDC->SelectObject(GetKeyFont());
    pDC->DrawText(pButton->m_strText, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    return TRUE;
}

BOOL CKvoPCalculator::DrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem) {
    if (!CKvoPVisualManager::GetInstance()->OnDrawCalculatorDisplay(pDC, rect)) return FALSE;
    CRect text = rect;
    text.DeflateRect(4, 2);
    const COLORREF oldColour = pDC->SetTextColor(kvoGlobalData.m_clrWindowText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = pDC->SelectObject(GetKeyFont());
    // When memory is not 0, an "M" is drawn at the left, and the number, right-aligned, keeps out
    // of its width.
    if (bMem) {
        CRect mark = text;
        pDC->DrawText(L"M", &mark, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
        SIZE size{};
        ::GetTextExtentPoint32W(pDC->m_hDC, L"M", 1, &size);
        text.left += size.cx;
    }
    pDC->DrawText(strText, &text, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColour);
    return TRUE;
}

// --- the arithmetic

CString CKvoPCalculator::FormatValue(double value) {
    CString text;
    // Beyond 1e22, the fixed format below would print long digit strings, so exponent form is
    // used. The exponent is rebuilt with at least two digits: 1.5e23 becomes "1.500000e+23".
    if (std::fabs(value) > 1e22) {
        // Exponent notation with at least two exponent digits, the same on every run time.
        wchar_t buffer[64] = {};
        swprintf(buffer, 64, L"%le", value);
        CString mantissa = buffer;
        const int e = mantissa.Find(L'e');
        if (e > 0) {
            const int exponent = _wtoi(mantissa.GetString() + e + 1);
            text.Format(L"%se%c%02d", mantissa.Left(e).GetString(), exponent < 0 ? L'-' : L'+', std::abs(exponent));
        } else {
            text = mantissa;
        }
        return text;
    }
    // Fixed form with 16 decimals, then trailing zeros and a bare point are cut: 2.5 gives "2.5",
    // and 3.0 gives "3".
    text.Format(L"%.16lf", value);
    if (text.Find(L'.') >= 0) {
        while (text.GetLength() > 0 && text[text.GetLength() - 1] == L'0') text.Delete(text.GetLength() - 1);
        if (text.GetLength() > 0 && text[text.GetLength() - 1] == L'.') text.Delete(text.GetLength() - 1);
    }
    // Negative zero, or a negative value too small for 16 decimals such as -1e-20, would otherwise
    // show as "-0".
    if (text == L"-0") text = L"0";
    return text;
}

void CKvoPCalculator::FormatDisplay() {
    // A non-finite value only sets the error flag. m_strDisplay keeps its old text, and
    // GetDisplayText shows "Error" instead.
    if (!std::isfinite(m_dblValue)) {
        m_bIsError = TRUE;
    } else {
        m_strDisplay = FormatValue(m_dblValue);
    }
    ShowDisplay();
}

CString CKvoPCalculator::GetDisplayText() const {
    return m_bIsError ? CString(L"Error") : m_strDisplay;
}

void CKvoPCalculator::ShowDisplay() {
    for (int i = 0; i < GetCount(); i++) {
        if (auto* display = DYNAMIC_DOWNCAST(CCalculatorDisplay, GetButton(i))) {
            display->m_strText = GetDisplayText();
            // The "M" mark follows the memory register on every display update.
            display->m_bMem = m_dblMemory != 0.0;
            break;
        }
    }
    // Only the display's rectangle is repainted, and at once. Before the first layout the
    // rectangle is empty and the repaint is skipped.
    if (GetSafeHwnd() && !m_rectDisplay.IsRectEmpty())
        RedrawWindow(&m_rectDisplay, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPCalculator::PushDigit(int nDigit) {
    if (m_bIsError) return;
    // The first digit after a result or an operation starts a fresh number instead of appending.
    if (m_bIsNewNumber) {
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bIsNewNumber = FALSE;
    }
    // Avoids leading zeros: "0" then 5 gives "5", while "0." then 5 gives "0.5".
    if (m_strDisplay == L"0") m_strDisplay.Empty();
    CString digit;
    digit.Format(L"%d", nDigit);
    m_strDisplay += digit;
    // The value is always re-read from the typed text, so text and value cannot drift apart while
    // typing.
    m_dblValue = ParseNumber(m_strDisplay);
    ShowDisplay();
}

void CKvoPCalculator::ApplyPending() {
    // With no pending operation (0), the value is left as it is.
    switch (m_nPendingOperation) {
    case Add: m_dblValue = m_dblOperand + m_dblValue; break;
    // Normally the earlier operand comes first (operand - value). After an equals, m_bSeqResult
    // reverses the order, so a repeated equals keeps subtracting the same number. Example: 10 - 3
    // = gives 7, and a second = gives 4.
    case Subtract: m_dblValue = m_bSeqResult ? m_dblValue - m_dblOperand : m_dblOperand - m_dblValue; break;
    case Multiply: m_dblValue = m_dblOperand * m_dblValue; break;
    case Divide:
        if (m_bSeqResult) {
            if (m_dblOperand == 0.0)
                m_bIsError = TRUE;
            else
                m_dblValue = m_dblValue / m_dblOperand;
        } else if (m_dblValue == 0.0) {
            m_bIsError = TRUE;
        } else {
            m_dblValue = m_dblOperand / m_dblValue;
        }
        break;
    default: break;
    }
}

void CKvoPCalculator::ClosePopup() {
    CWnd* popup = GetParent();
    // Only a calculator inside a popup menu closes; a standing one stays. The close is posted, so
    // it runs after the current handler returns.
    if (popup && DYNAMIC_DOWNCAST(CKvoPPopupMenu, popup)) popup->PostMessage(WM_CLOSE);
}

BOOL CKvoPCalculator::OnButtonClick(CKvoPToolbarButton* pButton) {
    auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, pButton);
    if (!key) return TRUE;
    const int command = key->m_nCommand;
    // In the error state every key except C and CE is ignored.
    if (m_bIsError && command != ClearEntry && command != Clear) return TRUE;

    if (command >= FirstExtra) {
        // The pending operation is applied first, so the edit or OnUserCommand sees the finished
        // result in the value and display.
        ApplyPending();
        ShowDisplay();
        if (m_pEdit)
            m_pEdit->OnCalculatorExtraCommand(DYNAMIC_DOWNCAST(CKvoPCalculatorPopup, GetParent()), (UINT)command);
        else
            OnUserCommand((UINT)command);
        // After an extra command, the next digit starts a new number.
        m_bIsNewNumber = TRUE;
        FormatDisplay();
        return TRUE;
    }

    // Any key other than equals ends a run of repeated equals.
    if (command != Equals) m_bSeqResult = FALSE;
    switch (command) {
    case Digit: PushDigit(key->m_nDigit); return TRUE;
    // C also drops the earlier operand and the pending operation, then falls through to CE, which
    // only resets the entry and the error.
    case Clear:
        m_dblOperand = 0.0;
        m_nPendingOperation = 0;
        [[fallthrough]];
    case ClearEntry:
        m_dblValue = 0.0;
        m_strDisplay = L"0";
        m_bIsError = FALSE;
        m_bIsNewNumber = TRUE;
        m_bSeqResult = FALSE;
        break;
    case MemoryClear:
        m_dblMemory = 0.0;
        ShowDisplay();
        return TRUE;
    case MemoryRecall: m_dblValue = m_dblMemory; break;
    case MemoryAdd:
        // M+ first completes a pending operation, then adds the result to memory.
        ApplyPending();
        m_dblMemory += m_dblValue;
        m_bIsNewNumber = TRUE;
        break;
    case SignChange:
        m_dblValue = -m_dblValue;
        m_bIsNewNumber = TRUE;
        break;
    case DecimalPoint:
        if (m_bIsNewNumber) {
            m_dblValue = 0.0;
            m_strDisplay = L"0.";
            m_bIsNewNumber = FALSE;
        }
        // A second decimal point in the same number is ignored.
        if (m_strDisplay.Find(L'.') < 0) m_strDisplay += L".";
        ShowDisplay();
        return TRUE;
    case SquareRoot:
        if (m_dblValue >= 0.0) {
            m_dblValue = std::sqrt(m_dblValue);
            m_bIsNewNumber = TRUE;
        } else {
            m_bIsError = TRUE;
        }
        break;
    case Percent:
        // Percent takes that share of the earlier operand. For example, 200 + 5 % turns 5 into 10,
        // and = then gives 210.
        m_dblValue = m_dblValue * m_dblOperand * 0.01;
        m_bIsNewNumber = TRUE;
        break;
    case Equals: {
        // The entry is saved before ApplyPending overwrites the value, so it can become the
        // operand for repeated equals.
        const double entered = m_dblValue;
        ApplyPending();
        // The operand changes only when a number was typed since the last operation or equals.
        // Pressing = again reuses it: 10 + 3 = = gives 13, then 16.
        if (!m_bIsNewNumber) m_dblOperand = entered;
        m_bIsNewNumber = TRUE;
        m_bSeqResult = TRUE;
        FormatDisplay();
        // In an edit's popup, a good result is written into the edit, the edit is notified, and
        // the popup closes. A result in error leaves the popup open.
        if (m_pEdit && !m_bIsError) {
            m_pEdit->SetWindowText(m_strDisplay);
            m_pEdit->OnAfterUpdate();
            ClosePopup();
        }
        return TRUE;
    }
    case Reciprocal:
        if (m_dblValue != 0.0) {
            m_dblValue = 1.0 / m_dblValue;
            m_bIsNewNumber = TRUE;
        } else {
            m_bIsError = TRUE;
        }
        break;
    case Backspace:
        // Backspace only edits a number being typed; after a result or an operation it does
        // nothing.
        if (m_bIsError || m_bIsNewNumber) return TRUE;
        // Removing the last remaining character leaves "0": "12" becomes "1", and then "0".
        if (m_strDisplay.GetLength() <= 1)
            m_strDisplay = L"0";
        else
            m_strDisplay.Delete(m_strDisplay.GetLength() - 1);
        m_dblValue = ParseNumber(m_strDisplay);
        ShowDisplay();
        return TRUE;
    case Add:
    case Subtract:
    case Multiply:
    case Divide:
        // Operators chain. In 2 + 3 +, the second + first shows 5 and makes it the operand.
        // Pressing two operators in a row only replaces the pending one.
        if (!m_bIsNewNumber) {
            ApplyPending();
            FormatDisplay();
        }
        m_nPendingOperation = command;
        m_dblOperand = m_dblValue;
        m_bIsNewNumber = TRUE;
        break;
    default: break;
    }
    FormatDisplay();
    return TRUE;
}

void CKvoPCalculator::OnUserCommand(UINT) {}

// --- keyboard

BOOL CKvoPCalculator::ProcessKey(UINT uiKey, BOOL bKeyDown) {
    // Hosted, Escape closes the popup before the table is checked. A standing calculator passes
    // Escape on to the C key.
    if (HasHost() && bKeyDown && uiKey == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    // Read once for all keys. A Ctrl key is skipped unless Ctrl is down, while keys without the
    // flag match either way.
    const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
    for (int i = 0; i < GetCount(); i++) {
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        // The key-down flag must match the message kind, so a WM_CHAR code never triggers a
        // key-down key with the same number.
        if (!key || key->m_bKeyDown != bKeyDown) continue;
        // An alternative key of 0 means none, so a zero code never matches it.
        if (key->m_uiKey != uiKey && (key->m_uiAltKey == 0 || key->m_uiAltKey != uiKey)) continue;
        if (key->m_bCtrl && !ctrl) continue;
        OnButtonClick(key);
        return TRUE;
    }
    return FALSE;
}

BOOL CKvoPCalculator::PreTranslateMessage(MSG* pMsg) {
    if ((pMsg->message == WM_CHAR || pMsg->message == WM_KEYDOWN) &&
        ProcessKey((UINT)pMsg->wParam, pMsg->message == WM_KEYDOWN))
        return TRUE;
    // While hosted, and outside the inherited command flag, a press outside the client area, a
    // context menu or a system key closes the popup and swallows the message.
    if (HasHost() && !m_bInCommand) {
        const BOOL press =
            pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN;
        BOOL outside = FALSE;
        if (press) {
            // Mouse coordinates are relative to the window the message was sent to; they are
            // mapped into this bar's client area before the test.
            CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
            CRect client;
            GetClientRect(&client);
            outside = !client.PtInRect(pt);
        }
        if (outside || pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_SYSKEYDOWN) {
            ClosePopup();
            return TRUE;
        }
    }
    return CKvoPPopupMenuBar::PreTranslateMessage(pMsg);
}

void CKvoPCalculator::Serialize(CArchive& ar) {
    CKvoPToolBar::Serialize(ar);
    // Only the toolbar's record is read, so the keys are rebuilt from the table and the extra
    // labels, then laid out.
    if (ar.IsLoading()) {
        CreateButtons();
        AdjustLocations();
    }
}

// --- the popup

BEGIN_MESSAGE_MAP(CKvoPCalculatorPopup, CKvoPPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

CKvoPCalculatorPopup::CKvoPCalculatorPopup(double dblValue, UINT uiCommandID, CKvoPBrowseEdit* pEdit)
    : m_wndCalculator(dblValue, uiCommandID, pEdit) {}

CKvoPCalculatorPopup::~CKvoPCalculatorPopup() {
    // Destroys the calculator's window if it still exists when the popup object goes away.
    if (::IsWindow(m_wndCalculator.GetSafeHwnd())) m_wndCalculator.DestroyWindow();
}

int CKvoPCalculatorPopup::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    DWORD style = WS_CHILD | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
    // Shown at once when there is no animation or in customize mode. Otherwise it stays hidden
    // until the popup shows it.
    if (GetAnimationType() == NO_ANIMATION || CKvoPToolBar::IsCustomizeMode()) style |= WS_VISIBLE;
    if (!m_wndCalculator.Create(this, style, kCalculatorBarId)) return -1;
    return InitOwnBar();
}
