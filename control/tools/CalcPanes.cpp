/*
 * Maps typed characters to calculator edits and implements the two scroll-view panes of the
 * calculator frame. Each pane fetches its line from the frame on every use. On resize, each pane
 * lays the line out to its client width in twips. A per-kind remembered height keeps each pane's
 * scroll size in step with its line, and each pane paints through an off-screen bitmap. The input
 * pane turns characters into row edits and keys into frame commands, then lets the frame re-check
 * the line. It places or destroys the caret after each paint. The output pane is scrolled by the
 * input pane's wheel and hands focus back to the input pane when clicked.
 */
#include "control/tools/CalcPanes.h"

#include <algorithm>

#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/res/CommandIds.h"
#include "control/tools/CalcDoc.h"
#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcMain.h"
#include "control/tools/CalcResultRow.h"
#include "platform/Dc.h"

namespace {

constexpr double kZoom = 1.0;
constexpr int kRightMargin = 20;  // pixels of the client width the line leaves free
// Scroll height in pixels used until Refresh first sees a line height.
constexpr int kInitialHeight = 60;

// The characters the input line stores for minus, times, divide and pi, in place of the typed
// forms.
constexpr wchar_t kMinusSign = 0x2212, kTimesSign = 0x00D7, kDivideSign = 0x00F7, kPiSign = 0x03C0;

// One remembered height per kind of pane, shared by all its windows. Starting at 0, a line of
// height 0 leaves the initial scroll size in place.
int g_inputHeight = 0;
int g_outputHeight = 0;

// Accepts ASCII, fullwidth and subscript digits, plus superscript zero and four to nine; a
// fullwidth three gives 3. Anything else gives -1.
int DigitOf(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10;
    if (c >= 0x2080 && c <= 0x2089) return c - 0x2080;
    if (c == 0x2070) return 0;
    if (c >= 0x2074 && c <= 0x2079) return c - 0x2070;
    return -1;
}

template <size_t N>
bool OneOf(wchar_t c, const wchar_t (&set)[N]) {
    return std::find(set, set + N, c) != set + N;
}

}  // namespace

// Tests run in order: digit, point, percent, plus, minus, times, divide, pi. Any match sets insert
// and yields kInsert, so '*' gives the times sign. Structure characters come next with insert left
// 0, so '(' gives kParentheses.
CalcCharAction CalcCharActionOf(wchar_t c, wchar_t& insert) {
    static const wchar_t points[] = {L'.', 0x3002, 0xFE52, 0xFF0E};
    static const wchar_t percents[] = {L'%', 0xFE6A, 0xFF05};
    static const wchar_t pluses[] = {L'+', 0x207A, 0x208A, 0xFE62, 0xFF0B};
    static const wchar_t minuses[] = {L'-', 0x207B, 0x208B, 0x2212, 0xFE63, 0xFF0D};
    static const wchar_t times[] = {L'*', 0x00D7, 0x00FA, 0xFF0A};
    static const wchar_t divides[] = {L'/', 0x00F7, 0xFF0F};
    static const wchar_t pis[] = {L'P', L'p'};
    static const wchar_t parentheses[] = {L'(', L')', 0x207D, 0x207E, 0x208D, 0x208E, 0xFE59, 0xFE5A, 0xFF08, 0xFF09};
    static const wchar_t brackets[] = {L'[', L']', 0xFF3B, 0xFF3D};
    static const wchar_t squares[] = {0x0040, 0x00B7, 0xFF20};
    static const wchar_t cubes[] = {L'#', 0xFF03};
    static const wchar_t fractions[] = {L'\\', 0x3001, 0xFF3C};
    const int digit = DigitOf(c);
    insert = 0;
    if (digit >= 0)
        insert = (wchar_t)(L'0' + digit);
    else if (OneOf(c, points))
        insert = L'.';
    else if (OneOf(c, percents))
        insert = L'%';
    else if (OneOf(c, pluses))
        insert = L'+';
    else if (OneOf(c, minuses))
        insert = kMinusSign;
    else if (OneOf(c, times))
        insert = kTimesSign;
    else if (OneOf(c, divides))
        insert = kDivideSign;
    else if (OneOf(c, pis))
        insert = kPiSign;
    if (insert) return CalcCharAction::kInsert;
    if (OneOf(c, parentheses)) return CalcCharAction::kParentheses;
    if (OneOf(c, brackets)) return CalcCharAction::kBrackets;
    if (OneOf(c, squares)) return CalcCharAction::kSquare;
    if (OneOf(c, cubes)) return CalcCharAction::kCube;
    if (OneOf(c, fractions)) return CalcCharAction::kFraction;
    return CalcCharAction::kNothing;
}

// --- both panes -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCalcPane, CScrollView)

BEGIN_MESSAGE_MAP(CCalcPane, CScrollView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CCalcMain* CCalcPane::GetCalcFrame() const {
    // Null when the parent frame is not a CCalcMain, so every caller checks.
    return dynamic_cast<CCalcMain*>(GetParentFrame());
}

void CCalcPane::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    // Only the vertical size matters, since OnSize wraps the line to the client width.
    SetScrollSizes(MM_TEXT, CSize(1, kInitialHeight));
}

// Does nothing before the window exists or without a line. The height is kept in twips and
// converted to pixels only for the scroll size.
void CCalcPane::Refresh() {
    CCalcRow* row = GetRow();
    if (!row || !m_hWnd) return;
    int& remembered = RememberedHeight();
    if (row->contentHeight != remembered) {
        remembered = row->contentHeight;
        SetScrollSizes(MM_TEXT, CSize(1, WndTwipsToPixels(this, kZoom, row->contentHeight)));
    }
    Invalidate(FALSE);
}

void CCalcPane::OnDraw(CDC* pDC) {
    CCalcRow* row = GetRow();
    if (!row) return;
    CRect client;
    GetClientRect(&client);
    const CPoint size = WndPointTwipsToPixels(this, kZoom, row->width, row->contentHeight);
    // The bitmap is at least the client size, so the white fill covers the whole pane even when
    // the line is smaller.
    CMemDC mem(pDC, std::max<int>(size.x, client.Width()), std::max<int>(size.y, client.Height()), kColourWhite);
    mem.SetTextAlign(TA_BASELINE | TA_LEFT);
    {
        CTextContext tc(row->GetDocument(), &mem);
        row->Draw(&mem, kZoom, 0, 0, kDrawScreen, &tc);
        // The text context is restored before the bitmap is copied out; the bitmap is deselected
        // only after the copy.
        tc.Restore(&mem);
    }
    pDC->BitBlt(0, 0, std::max<int>(size.x, client.Width()), std::max<int>(size.y, client.Height()), &mem, 0, 0,
                SRCCOPY);
    mem.DeselectBitmap();
    AfterDraw();
}

void CCalcPane::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    CCalcRow* row = GetRow();
    if (!row) return;
    CRect client;
    GetClientRect(&client);
    // The client width less kRightMargin pixels becomes the line's width in twips. Layout wraps
    // the line to it, then Refresh adopts the new height.
    const CPoint twips = WndPointPixelsToTwips(this, kZoom, client.Width() - kRightMargin, client.Height());
    row->width = twips.x;
    row->height = twips.y;
    row->Layout();
    Refresh();
}

// --- input pane -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CCalcInputWnd, CCalcPane)

BEGIN_MESSAGE_MAP(CCalcInputWnd, CCalcPane)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CCalcRow* CCalcInputWnd::GetRow() const {
    CCalcMain* frame = GetCalcFrame();
    return frame ? frame->GetInputRow() : nullptr;
}

int& CCalcInputWnd::RememberedHeight() {
    return g_inputHeight;
}

void CCalcInputWnd::OnInitialUpdate() {
    CCalcPane::OnInitialUpdate();
    // A hidden calculator must not take the keyboard from the window that has it; the
    // frame hands the focus to this pane when it is shown and activated.
    if (IsWindowVisible()) SetFocus();
}

void CCalcInputWnd::AfterEdit() {
    if (CCalcMain* frame = GetCalcFrame()) frame->AfterEdit();
}

// The caret is shifted up by the scroll position, since the row places it in line coordinates.
// With the focus but no line, the caret is left as it is.
void CCalcInputWnd::AfterDraw() {
    CCalcRow* row = GetRow();
    if (::GetFocus() == m_hWnd && row) {
        row->ShowCaret(this, kZoom, 0, -GetScrollPosition().y);
    } else if (::GetFocus() != m_hWnd) {
        ::HideCaret(m_hWnd);
        ::DestroyCaret();
    }
}

// AfterEdit runs for every character, including ignored ones. Powers and fractions are inserted
// only where the line allows them.
void CCalcInputWnd::OnChar(UINT nChar, UINT, UINT) {
    auto* line = static_cast<CCalcInputRow*>(GetRow());
    if (line) {
        wchar_t insert = 0;
        switch (CalcCharActionOf((wchar_t)nChar, insert)) {
        case CalcCharAction::kInsert: line->InsertChar(insert); break;
        case CalcCharAction::kParentheses: line->InsertBrackets(1); break;
        case CalcCharAction::kBrackets: line->InsertBrackets(2); break;
        case CalcCharAction::kSquare:
            if (line->CanInsertPower()) line->InsertPower(L'2');
            break;
        case CalcCharAction::kCube:
            if (line->CanInsertPower()) line->InsertPower(L'3');
            break;
        case CalcCharAction::kFraction:
            if (line->CanInsertFraction()) line->InsertFraction();
            break;
        case CalcCharAction::kNothing: break;
        }
    }
    AfterEdit();
}

// Editing and moving keys are sent to the frame at once. Return is posted, so the calculation runs
// after this handler returns. Other keys get default handling.
void CCalcInputWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    UINT command = 0;
    switch (nChar) {
    case VK_BACK: command = ID_CALC_BACK; break;
    case VK_ESCAPE: command = ID_CALC_CLEAR; break;
    case VK_END: command = ID_CALC_END; break;
    case VK_HOME: command = ID_CALC_HOME; break;
    case VK_LEFT: command = ID_CALC_LEFT; break;
    case VK_UP: command = ID_CALC_UP; break;
    case VK_RIGHT: command = ID_CALC_RIGHT; break;
    case VK_DOWN: command = ID_CALC_DOWN; break;
    case VK_DELETE: command = ID_CALC_DELETE; break;
    case VK_RETURN:
        if (CCalcMain* frame = GetCalcFrame()) frame->PostMessage(WM_COMMAND, ID_CALC_CALCULATE);
        return;
    default: Default(); return;
    }
    if (CCalcMain* frame = GetCalcFrame()) frame->SendMessage(WM_COMMAND, command);
}

void CCalcInputWnd::OnLButtonDown(UINT, CPoint point) {
    if (CCalcRow* row = GetRow()) {
        const CPoint scroll = GetScrollPosition();
        // The scroll offset is added first, so the hit test works in line coordinates.
        const CPoint twips = WndPointPixelsToTwips(this, kZoom, point.x + scroll.x, point.y + scroll.y);
        row->HitCaret(twips.x, twips.y);
    }
    SetFocus();
    Refresh();
}

// Scrolls the output pane by the wheel delta in pixels, clamped at 0. The two thumb messages carry
// the position that the output pane's OnVScroll scrolls to. The input pane then scrolls itself as
// usual.
BOOL CCalcInputWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (CCalcMain* frame = GetCalcFrame())
        if (CCalcOutputWnd* output = frame->GetOutputPane()) {
            const int position = output->GetScrollPosition().y - zDelta;
            output->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, (WORD)std::max(0, position)));
            output->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)std::max(0, position)));
            output->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0));
        }
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

void CCalcInputWnd::OnKillFocus(CWnd*) {
    // The repaint lets AfterDraw show the caret or destroy it for the new focus state.
    Default();
    Refresh();
}

void CCalcInputWnd::OnSetFocus(CWnd*) {
    Default();
    Refresh();
}

// --- output pane ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CCalcOutputWnd, CCalcPane)

BEGIN_MESSAGE_MAP(CCalcOutputWnd, CCalcPane)
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CCalcRow* CCalcOutputWnd::GetRow() const {
    CCalcMain* frame = GetCalcFrame();
    return frame ? frame->GetResultRow() : nullptr;
}

int& CCalcOutputWnd::RememberedHeight() {
    return g_outputHeight;
}

// A click on the results gives the keyboard back to the input pane and makes it the active view
// without notification.
void CCalcOutputWnd::OnLButtonDown(UINT, CPoint) {
    CCalcMain* frame = GetCalcFrame();
    CCalcInputWnd* input = frame ? frame->GetInputPane() : nullptr;
    if (!input) return;
    input->SetFocus();
    frame->SetActiveView(input, FALSE);
    input->Refresh();
}

void CCalcOutputWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION) {
        // nPos is taken straight from the message, which is how the input pane's wheel positions
        // reach here.
        ScrollToPosition(CPoint(GetScrollPosition().x, (int)nPos));
        return;
    }
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
}
