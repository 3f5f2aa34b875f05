/*
 * Runs the cell border dialog over its copy of the borders. A selection kind, held in m_kind,
 * names a set of line bits and one representative line; the radio buttons and the preview bars
 * change it through SelectBorders. The style list and the colour button show the representative
 * line and write every line of the set through SetSelectionStyle and SetSelectionColor. The
 * owner-drawn bars, list and button are then invalidated and repainted by OnDrawItem. The handlers
 * find their data by looking a control id or a kind up in the kKinds and kBars tables.
 */
#include "control/text/CellBorderDlg.h"
#include "control/base/Colours.h"
#include "control/base/LangBinding.h"
#include "control/base/Selectors.h"
#include "control/base/UserPort.h"
#include "control/res/DialogIds.h"
#include "control/res/StringIds.h"
#include "platform/Dc.h"

namespace {

// The six lines, as bits of a selection.
enum : unsigned {
    // Each line is one bit, so a kind's set is an OR of bits; LineOf and the set loops walk the
    // single bits 1 to 32 in this order.
    kTop = 1,
    kInnerHorizontal = 2,
    kBottom = 4,
    kLeft = 8,
    kInnerVertical = 16,
    kRight = 32,
};

// A kind's representative line is always one of its own lines, so a style or colour written to the
// set also shows on the controls that read the representative.
struct Kind {
    int32_t kind;
    int radio;
    unsigned lines;
    unsigned representative;
};

const Kind kKinds[] = {
    {kSelectAll, IDC_BORDER_ALL, kTop | kInnerHorizontal | kBottom | kLeft | kInnerVertical | kRight, kTop},
    {kSelectOuter, IDC_BORDER_OUTER, kTop | kBottom | kLeft | kRight, kTop},
    {kSelectAllHorizontal, IDC_BORDER_ALL_HLINES, kTop | kInnerHorizontal | kBottom, kTop},
    {kSelectTopBottom, IDC_BORDER_UPPER_BOTTOM, kTop | kBottom, kTop},
    {kSelectAllVertical, IDC_BORDER_ALL_VLINES, kLeft | kInnerVertical | kRight, kLeft},
    {kSelectLeftRight, IDC_BORDER_LEFT_RIGHT, kLeft | kRight, kLeft},
    {kSelectTop, IDC_BORDER_UPPER, kTop, kTop},
    {kSelectInnerHorizontal, IDC_BORDER_HORIZONTALS, kInnerHorizontal, kInnerHorizontal},
    {kSelectBottom, IDC_BORDER_BOTTOM, kBottom, kBottom},
    {kSelectLeft, IDC_BORDER_LEFT, kLeft, kLeft},
    {kSelectInnerVertical, IDC_BORDER_VERTICALS, kInnerVertical, kInnerVertical},
    {kSelectRight, IDC_BORDER_RIGHT, kRight, kRight},
};

// The preview bars: the line each shows and the kind a click on it selects.
struct Bar {
    int id;
    unsigned line;
    int32_t kind;
    bool horizontal;
};

// Both inner vertical bars stand for the one inner vertical line, so a click on either selects the
// same kind and both are marked together.
const Bar kBars[] = {
    {IDC_BORDER_BAR_TOP, kTop, kSelectTop, true},
    {IDC_BORDER_BAR_HORZ, kInnerHorizontal, kSelectInnerHorizontal, true},
    {IDC_BORDER_BAR_BOTTOM, kBottom, kSelectBottom, true},
    {IDC_BORDER_BAR_LEFT, kLeft, kSelectLeft, false},
    {IDC_BORDER_BAR_RIGHT, kRight, kSelectRight, false},
    {IDC_BORDER_BAR_VERT_UPPER, kInnerVertical, kSelectInnerVertical, false},
    {IDC_BORDER_BAR_VERT_LOWER, kInnerVertical, kSelectInnerVertical, false},
};

// The style list's entries; entry i stands for line style i + 1. The names are never shown:
// the entries draw their line.
const wchar_t* const kStyleNames[] = {
    L"LNSTYLE_NONE",       L"LNSTYLE_0", L"LNSTYLE_DASH", L"LNSTYLE_DOT", L"LNSTYLE_DASHDOT",
    L"LNSTYLE_DASHDOTDOT", L"LNSTYLE_1", L"LNSTYLE_2",    L"LNSTYLE_3",   L"LNSTYLE_4",
    L"LNSTYLE_5",          L"LNSTYLE_6", L"LNSTYLE_7",
};
// Pixel height of each owner-drawn style list item; the widest pen, 16 pixels, fits inside it.
constexpr int kStyleItemHeight = 32;

// Linear search; null for a value that is no kind, which callers treat as doing nothing or as the
// top line.
const Kind* KindOf(int32_t kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

CBorderLine& LineOf(CCellBorders& b, unsigned line) {
    // Any value that is not one of the other five single bits, including an OR of several bits,
    // falls to the top line.
    switch (line) {
    case kInnerHorizontal: return b.innerHorizontal;
    case kBottom: return b.bottom;
    case kLeft: return b.left;
    case kInnerVertical: return b.innerVertical;
    case kRight: return b.right;
    default: return b.top;
    }
}

// A colour shown as chosen: a white ring, a ring in the inverse colour, the colour inside.
void DrawChosenColour(CDC* pDC, CRect r, COLORREF colour) {
    // For a 20 by 20 rect this leaves a 1-pixel white ring, then a 1-pixel ring of the inverted
    // colour from the 18 by 18 fill, and the colour itself in the inner 16 by 16.
    pDC->FillSolidRect(&r, kColourWhite);
    r.DeflateRect(1, 1);
    pDC->FillSolidRect(&r, colour);
    pDC->InvertRect(&r);
    r.DeflateRect(1, 1);
    pDC->FillSolidRect(&r, colour);
}

}  // namespace

// Both ranges go to OnSelectionClicked, which tells a bar from a radio button by looking the id up
// in kBars, then kKinds.
BEGIN_MESSAGE_MAP(CCellBorderDlg, CDialog)
ON_COMMAND_RANGE(IDC_BORDER_BAR_TOP, IDC_BORDER_BAR_VERT_LOWER, OnSelectionClicked)
ON_COMMAND_RANGE(IDC_BORDER_ALL, IDC_BORDER_RIGHT, OnSelectionClicked)
ON_COMMAND(IDC_BORDER_COLOR, OnColour)
ON_CONTROL(CBN_SELENDOK, IDC_BORDER_STYLE, OnStyleChosen)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CCellBorderDlg::CCellBorderDlg(CWnd* pParent) : CDialog(IDD_CELL_BORDER, pParent) {}

BOOL CCellBorderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Without inner rows the inner horizontal bar is hidden and its two kinds disabled, likewise
    // for columns; All stays enabled while either inner line exists.
    const bool rows = m_borders.hasInnerHorizontal != 0;
    const bool columns = m_borders.hasInnerVertical != 0;
    auto hide = [this](int id) {
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    };
    auto disable = [this](int id) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(FALSE);
    };
    if (!rows) hide(IDC_BORDER_BAR_HORZ);
    if (!columns) {
        hide(IDC_BORDER_BAR_VERT_UPPER);
        hide(IDC_BORDER_BAR_VERT_LOWER);
    }
    if (!rows) {
        disable(IDC_BORDER_ALL_HLINES);
        disable(IDC_BORDER_HORIZONTALS);
        if (!columns) disable(IDC_BORDER_ALL);
    }
    if (!columns) {
        disable(IDC_BORDER_ALL_VLINES);
        disable(IDC_BORDER_VERTICALS);
    }
    HWND styles = ::GetDlgItem(m_hWnd, IDC_BORDER_STYLE);
    // The list gets 13 items in table order, so item i is style i + 1; SelectBorders and
    // OnStyleChosen convert with that offset.
    for (const wchar_t* name : kStyleNames) ::SendMessageW(styles, CB_ADDSTRING, 0, (LPARAM)name);
    // Starts on all six lines when the selection has any inner line, else on the outer four.
    SelectBorders(rows || columns ? kSelectAll : kSelectOuter);
    return TRUE;
}

void CCellBorderDlg::SelectBorders(int kind) {
    const Kind* k = KindOf(kind);
    // An unknown kind changes nothing; m_kind is stored before the window check, so before the
    // dialog exists the call only records the kind.
    if (!k) return;
    m_kind = kind;
    if (!m_hWnd) return;
    for (const Kind& each : kKinds) CheckDlgButton(each.radio, each.kind == kind ? BST_CHECKED : BST_UNCHECKED);
    RedrawPreview();
    ::SendDlgItemMessageW(m_hWnd, IDC_BORDER_STYLE, CB_SETCURSEL, (WPARAM)(GetSelectionLine().style - 1), 0);
    RedrawItem(IDC_BORDER_STYLE);
    RedrawItem(IDC_BORDER_COLOR);
}

CBorderLine& CCellBorderDlg::GetSelectionLine() {
    const Kind* k = KindOf(m_kind);
    // Falls back to the top line if m_kind holds no known kind.
    return LineOf(m_borders, k ? k->representative : kTop);
}

void CCellBorderDlg::SetSelectionStyle(int32_t style) {
    const Kind* k = KindOf(m_kind);
    if (!k) return;
    // The shift runs 1, 2, 4 ... 32 and stops at 64; for kSelectTopBottom, mask 5, only top and
    // bottom get the style.
    for (unsigned line = kTop; line <= kRight; line <<= 1)
        if (k->lines & line) LineOf(m_borders, line).style = style;
}

void CCellBorderDlg::SetSelectionColor(COLORREF colour) {
    const Kind* k = KindOf(m_kind);
    if (!k) return;
    for (unsigned line = kTop; line <= kRight; line <<= 1)
        if (k->lines & line) LineOf(m_borders, line).colour = colour;
}

void CCellBorderDlg::OnSelectionClicked(UINT nID) {
    // Bars are checked before radio buttons; an id in neither table does nothing.
    for (const Bar& bar : kBars)
        if (bar.id == (int)nID) return SelectBorders(bar.kind);
    for (const Kind& k : kKinds)
        if (k.radio == (int)nID) return SelectBorders(k.kind);
}

void CCellBorderDlg::OnStyleChosen() {
    int item = (int)::SendDlgItemMessageW(m_hWnd, IDC_BORDER_STYLE, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and then no line changes.
    if (item < 0) return;
    SetSelectionStyle(item + 1);
    RedrawPreview();
    RedrawItem(IDC_BORDER_COLOR);
    RedrawItem(IDC_BORDER_STYLE);
}

void CCellBorderDlg::OnColour() {
    CWnd* button = GetDlgItem(IDC_BORDER_COLOR);
    if (!button) return;
    CRect r;
    button->GetWindowRect(&r);
    // The picker opens 4 pixels below the button's bottom left corner.
    COLORREF colour = GetSelectionLine().colour;
    // The representative line's colour is the picker's starting choice and the same variable
    // receives the pick; a cancelled pick leaves every line unchanged.
    if (!GetUserPort().PickColourAt(POINT{r.left, r.bottom + 4}, colour, colour)) return;
    // Invalidation only queues a repaint, so the button still paints the colour written on the
    // next line.
    RedrawItem(IDC_BORDER_COLOR);
    SetSelectionColor(colour);
    RedrawPreview();
}

void CCellBorderDlg::RedrawPreview() {
    for (const Bar& bar : kBars) RedrawItem(bar.id);
}

void CCellBorderDlg::RedrawItem(int id) {
    // An id missing from the template is skipped; the background is erased before the control
    // repaints.
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::InvalidateRect(item, nullptr, TRUE);
}

void CCellBorderDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (nIDCtl == IDC_BORDER_STYLE)
        lpMeasureItemStruct->itemHeight = kStyleItemHeight;
    else
        CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CCellBorderDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    if (nIDCtl == IDC_BORDER_STYLE) {
        // itemID is -1 when the list has no current item, and then nothing is drawn.
        if ((int)lpDrawItemStruct->itemID < 0) return;
        pDC->FillSolidRect(&rect, kColourWhite);
        const int y = rect.top + rect.Height() / 2;
        // Item i is drawn in style i + 1 across the full width at mid height in black, so item 0
        // shows the word for no line.
        DrawStyledLine(pDC, rect.left, y, rect.right, y, (int32_t)lpDrawItemStruct->itemID + 1, kColourBlack);
        return;
    }
    if (nIDCtl == IDC_BORDER_COLOR) {
        DrawChosenColour(pDC, rect, GetSelectionLine().colour);
        return;
    }
    for (const Bar& bar : kBars)
        if (bar.id == nIDCtl) return DrawBar(pDC, nIDCtl, rect);
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

// A bar of the selection has a red frame and a white inside, any other a black frame.
void CCellBorderDlg::DrawBar(CDC* pDC, int id, const CRect& rect) {
    // DrawBar is only called with ids from kBars, so a bar is always found here.
    const Bar* bar = nullptr;
    for (const Bar& b : kBars)
        if (b.id == id) bar = &b;
    const Kind* k = KindOf(m_kind);
    // With kSelectOuter the four outer bars are marked and the three inner ones are not.
    const bool marked = k && (k->lines & bar->line);

    pDC->FillSolidRect(&rect, marked ? kColourWhite : ::GetSysColor(COLOR_BTNFACE));
    {
        CPenSelector pen(pDC, PS_SOLID, 1, marked ? kColourRed : kColourBlack);
        // The hollow brush makes Rectangle draw only the frame over the fill; the old brush and
        // pen go back before the line is drawn.
        HGDIOBJ brush = pDC->SelectObject(::GetStockObject(HOLLOW_BRUSH));
        pDC->Rectangle(&rect);
        pDC->SelectObject(brush);
        pen.RestoreSelection(pDC);
    }
    const CBorderLine& line = LineOf(m_borders, bar->line);
    if (bar->horizontal) {
        const int y = rect.top + rect.Height() / 2;
        DrawStyledLine(pDC, rect.left, y, rect.right, y, line.style, line.colour);
    } else {
        const int x = rect.left + rect.Width() / 2;
        DrawStyledLine(pDC, x, rect.top, x, rect.bottom, line.style, line.colour);
    }
}

void CCellBorderDlg::DrawStyledLine(CDC* pDC, int x1, int y1, int x2, int y2, int32_t style, COLORREF colour) {
    // For a horizontal segment from x 0 to 100, a 30-pixel-wide word starts at x 35 with its
    // middle on y1; on a vertical segment it is centred on x1 and placed halfway down.
    if (style == 0 || style == 1) {
        CString none = LoadLangString(IDS_NONE);
        const CSize size = pDC->GetTextExtent(none);
        int x, y;
        if (y1 == y2) {
            x = x1 + (x2 - x1 - size.cx) / 2;
            y = y1 - size.cy / 2;
        } else {
            x = x1 - size.cx / 2;
            y = y1 + (y2 - y1 - size.cy) / 2;
        }
        // The background mode and text colour are restored so later drawing on the same DC is
        // unaffected.
        const int mode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF text = pDC->SetTextColor(kColourBlack);
        pDC->TextOut(x, y, none);
        pDC->SetTextColor(text);
        pDC->SetBkMode(mode);
        return;
    }
    struct Pen {
        int style, width;
    };
    static const Pen kPens[] = {
        {PS_SOLID, 1}, {PS_DASH, 1},  {PS_DOT, 1},   {PS_DASHDOT, 1}, {PS_DASHDOTDOT, 1}, {PS_SOLID, 2},
        {PS_SOLID, 4}, {PS_SOLID, 6}, {PS_SOLID, 8}, {PS_SOLID, 10},  {PS_SOLID, 12},     {PS_SOLID, 16},
    };
    // Style 2 picks kPens[0], solid 1 pixel, and style 13 picks kPens[11], solid 16 pixels; values
    // outside 2-13 draw nothing.
    if (style < 2 || style > 13) return;
    const Pen& p = kPens[style - 2];
    CPenSelector pen(pDC, p.style, p.width, colour);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pen.RestoreSelection(pDC);
}
