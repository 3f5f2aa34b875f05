/*
 * Shows colour swatches as a popup menu bar, a tear-off toolbar or a child control, and reports
 * the picked colour. Rebuild turns the colour list, the document colours and the optional
 * Automatic and Other captions into CColorButton objects. AdjustLocations places those buttons in
 * rows, CalcSize and FitToRectangle size the grid, and SetColor moves the highlight. OnButtonClick
 * turns a click into a colour, with (COLORREF)-1 meaning automatic. It then hands that colour
 * either to the parent colour menu button or to every button sharing the command, followed by a
 * WM_COMMAND. On 8-bit displays a palette built from the colours is selected around painting.
 */
#include "uiframework/frames/ColorBar.h"
#include "uiframework/frames/ColorDialog.h"
#include <commdlg.h>
#include <algorithm>
#include <cmath>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "uiframework/frames/ColorMenuButton.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CColorButton, CKvoPToolbarButton)
IMPLEMENT_SERIAL(CKvoPColorBar, CKvoPPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKvoPColorBar, CKvoPPopupMenuBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
END_MESSAGE_MAP()

namespace {
// Caps the number of entries that KvoCreateColorPalette puts into a palette; colours beyond it are
// left out.
const int kMaxPaletteColors = 100;

// Always one more than the floor of the square root: 40 colours give 6 + 1 = 7 columns, 16 give 5,
// and 0 gives 1, so the result is never zero.
int SquareRootColumns(size_t count) {
    return (int)std::sqrt((double)count) + 1;
}

// Returns null for buttons that are not colour buttons, such as separators, which callers skip.
CColorButton* AsColor(CKvoPToolbarButton* button) {
    return DYNAMIC_DOWNCAST(CColorButton, button);
}
}  // namespace

// --- the buttons

CColorButton::CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCWSTR lpszColorName, BOOL bHighlight,
                           BOOL bIsDocument, BOOL bIsOtherColor)
    : m_Color(color),
      m_bHighlight(bHighlight),
      m_bIsAutomatic(bIsAutomatic),
      m_bIsOther(bIsOther),
      m_bIsDocument(bIsDocument),
      m_bIsOtherColor(bIsOtherColor) {
    m_strText = lpszColorName ? lpszColorName : L"";
    m_nStyle = TBBS_BUTTON;
    m_bLocked = TRUE;
    m_bImage = FALSE;
    // A button created highlighted starts in the checked state; OnDraw keeps the two in step
    // afterwards.
    if (bHighlight) m_nStyle |= TBBS_CHECKED;
}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // When the parent is not a colour bar, this is null and OnDraw draws without selecting a
    // palette.
    m_pParentBar = DYNAMIC_DOWNCAST(CKvoPColorBar, pWndParent);
}

CString CColorButton::GetToolTipText() const {
    // Automatic, Other and label buttons show their caption. Swatches use the shared name table,
    // else hex: RGB(255,128,0) gives "Hex={FF,80,00}".
    if (m_bIsAutomatic || m_bIsOther || m_bIsLabel) return m_strText;
    const auto& names = CKvoPColorBar::ColorNames();
    auto found = names.find(m_Color);
    if (found != names.end()) return found->second;
    CString text;
    text.Format(L"Hex={%02X,%02X,%02X}", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
    return text;
}

void CColorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL bHorz, BOOL bCustomizeMode,
                          BOOL bHighlight, BOOL, BOOL) {
    if (!pDC) return;
    CPalette* oldPalette = nullptr;
    if (m_pParentBar) {
        // SelectPalette returns a palette only for 8-bit devices, so on other displays nothing is
        // selected here.
        if (CPalette* palette = m_pParentBar->SelectPalette(pDC)) {
            oldPalette = pDC->SelectPalette(palette, FALSE);
            pDC->RealizePalette();
        }
    }
    // SetColor changes only m_bHighlight, so the checked style is re-derived from it on every
    // draw.
    if (m_bHighlight)
        m_nStyle |= TBBS_CHECKED;
    else
        m_nStyle &= ~TBBS_CHECKED;
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Document swatches and labels never get the hot fill.
    FillInterior(pDC, rect, bHighlight && !m_bIsDocument && !m_bIsLabel);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // Disabled buttons, labels and customize mode get no border. Pressed or checked buttons are
    // drawn pressed, and hot ones highlighted.
    if (!disabled && !m_bIsLabel && !bCustomizeMode) {
        if (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
        else if (bHighlight)
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonHighlighted);
    }
    CRect box = rect;
    box.DeflateRect(3, 3);
    const COLORREF shadow = kvoGlobalData.m_clrBtnShadow, light = kvoGlobalData.m_clrBtnHilite;
    // An enabled frame is a flat shadow rectangle; a disabled one is etched by two rectangles
    // offset by one pixel with swapped colours.
    auto frame = [&](const CRect& r) {
        if (!disabled) {
            pDC->Draw3dRect(r, shadow, shadow);
        } else {
            pDC->Draw3dRect(r, light, shadow);
            CRect inner = r;
            inner.OffsetRect(1, 1);
            pDC->Draw3dRect(inner, shadow, light);
        }
    };
    if (m_bIsAutomatic || m_bIsOther || m_bIsLabel) {
        CRect text = box;
        // An Automatic button with a real colour gets a square swatch at the left, as tall as the
        // box minus 2. A 100x20 box gives an 18x18 swatch, and the text starts 2 px to its right.
        if (m_bIsAutomatic && m_Color != (COLORREF)-1) {
            CRect colorBox(box.left + 1, box.top + 1, box.left + 1 + box.Height() - 2, box.bottom - 1);
            if (!disabled)
                pDC->FillSolidRect(colorBox, PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
            frame(colorBox);
            text.left = colorBox.right + 2;
        }
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldText =
            pDC->SetTextColor(disabled && !m_bIsLabel ? kvoGlobalData.m_clrGrayedText : kvoGlobalData.m_clrBtnText);
        CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontRegular);
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (m_bIsLabel ? DT_LEFT : DT_CENTER);
        CString label = m_strText;
        pDC->DrawText(label, text, format);
        pDC->SelectObject(oldFont);
        pDC->SetTextColor(oldText);
        pDC->SetBkMode(oldMode);
        // An Automatic button with no colour frames its whole box instead of a swatch.
        if (m_bIsAutomatic && m_Color == (COLORREF)-1) frame(box);
    } else {
        // Disabled swatches and the (COLORREF)-1 colour get no fill, only the frame.
        if (!disabled && m_Color != (COLORREF)-1)
            pDC->FillSolidRect(box, PALETTERGB(GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color)));
        frame(box);
    }
    (void)bHorz;
    if (oldPalette) pDC->SelectPalette(oldPalette, FALSE);
}

// --- the bar

CKvoPColorBar::CKvoPColorBar() {
    // Used when the bar is created from its runtime class; Serialize then supplies the colours and
    // captions.
    m_bLocked = TRUE;
    m_bNotListed = FALSE;
}

CKvoPColorBar::CKvoPColorBar(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                             LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors,
                             int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                             UINT nCommandID, CWnd* pParentBtn)
    : m_nNumColumns(nColumns),
      m_nNumRowsHorz(nRowsDockHorz),
      m_nNumColumnsVert(nColDockVert),
      m_colors(colors),
      m_ColorSelected(color),
      m_ColorAutomatic(colorAutomatic),
      m_strAutoColor(lpszAutoColor ? lpszAutoColor : L""),
      m_strOtherColor(lpszOtherColor ? lpszOtherColor : L""),
      m_strDocColors(lpszDocColors ? lpszDocColors : L""),
      m_lstDocColors(lstDocColors),
      m_nCommandID(nCommandID),
      m_bIsTearOff(FALSE),
      m_bShowDocColorsWhenDocked(TRUE),
      m_pParentBtn(pParentBtn) {
    m_bLocked = TRUE;
}

// Copies layout, captions and colours under a new command ID. The tear-off flag, the parent button
// and the selection state beyond the colour are not taken from src.
CKvoPColorBar::CKvoPColorBar(CKvoPColorBar& src, UINT uiCommandID)
    : m_nNumColumns(src.m_nNumColumns),
      m_nNumRowsHorz(src.m_nNumRowsHorz),
      m_nNumColumnsVert(src.m_nNumColumnsVert),
      m_colors(src.m_colors),
      m_ColorSelected(src.m_ColorSelected),
      m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor),
      m_strOtherColor(src.m_strOtherColor),
      m_strDocColors(src.m_strDocColors),
      m_lstDocColors(src.m_lstDocColors),
      m_nCommandID(uiCommandID),
      m_bStdColorDlg(src.m_bStdColorDlg) {
    m_bLocked = TRUE;
    m_bNotListed = FALSE;
}

CKvoPColorBar::~CKvoPColorBar() = default;

// One map shared by all bars. While a colour has no entry in it, tooltips fall back to the hex
// form.
std::map<COLORREF, CString>& CKvoPColorBar::ColorNames() {
    static std::map<COLORREF, CString> names;
    return names;
}

void CKvoPColorBar::InitColors(CPalette* pPalette, std::vector<COLORREF>& arColors) {
    // Without a usable palette, the stock default palette is read.
    HPALETTE palette = pPalette && pPalette->GetSafeHandle() ? (HPALETTE)pPalette->GetSafeHandle()
                                                             : (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    // With a zero count and no buffer, the call returns the number of entries, which sizes the
    // vector for the second call.
    const UINT count = ::GetPaletteEntries(palette, 0, 0, nullptr);
    std::vector<PALETTEENTRY> entries(count);
    if (count) ::GetPaletteEntries(palette, 0, count, entries.data());
    arColors.clear();
    for (const PALETTEENTRY& e : entries) arColors.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
}

BOOL CKvoPColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                           int nRowsDockHorz, int nColDockVert) {
    // Colours given to the constructor win. The layout arguments are taken only when the bar has
    // no colours yet, together with the palette's colours.
    if (m_colors.empty()) {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CKvoPToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKvoPColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns, CPalette* pPalette) {
    m_bMenuMode = FALSE;
    std::vector<COLORREF> colors;
    InitColors(pPalette, colors);
    const int count = (int)colors.size();
    // Tries column counts from one per colour downwards and keeps the last count whose full rows
    // still fit the height. With 20 colours in a 200x40 rect and zero margins, 10 columns give 20
    // px cells in 2 rows (40, fits), and 9 give 22 px in 2 rows (44, too tall), so nColumns
    // becomes 10. If every count fits, it stays -1 and the square-root rule applies.
    if (nColumns < 1) {
        nColumns = -1;
        for (int columns = count; columns > 0; columns--) {
            const int cell = (rect.Width() - 2 * m_nHorzMargin) / columns;
            const int rows = count / columns;
            if (cell * rows > rect.Height() - 2 * m_nVertMargin) {
                nColumns = columns + 1;
                break;
            }
        }
    }
    m_bRouteCommandsViaFrame = FALSE;
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns)) return FALSE;
    PlaceAsControl(pParentWnd, rect);
    // Stretches or shrinks the boxes so the grid fills the given rectangle.
    FitToRectangle();
    // Clicks on this control send nID as their command.
    m_nCommandID = nID;
    return TRUE;
}

int CKvoPColorBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPPopupMenuBar::OnCreate(lpcs) == -1) return -1;
    m_bLeaveFocus = FALSE;
    const CSize image = GetMenuImageSize();
    // Boxes are one pixel larger than a menu image, and rows for captions are 1.5 times the image
    // height rounded up: a 16 px image gives (48 + 3) / 2 = 25.
    m_BoxSize = CSize(image.cx + 1, image.cy + 1);
    m_nRowHeight = (3 * image.cy + 3) / 2;
    Rebuild();
    // A bar popped up from a button captures the mouse, so a click outside it reaches
    // PreTranslateMessage. OnButtonClick releases that capture.
    if (m_pParentBtn) SetCapture();
    return 0;
}

void CKvoPColorBar::OnDestroy() {
    // Returns focus to the button that opened the bar, if that window still exists.
    if (m_pParentBtn && ::IsWindow(m_pParentBtn->GetSafeHwnd())) m_pParentBtn->SetFocus();
    CKvoPPopupMenuBar::OnDestroy();
}

// Button order matters to AdjustLocations: Automatic, the standard swatches, then a separator,
// label and document swatches, then a separator, Other and the custom swatch. Every standard
// swatch equal to the selection is highlighted. A document swatch is highlighted only if nothing
// before it matched, and the custom swatch only if nothing matched at all.
void CKvoPColorBar::Rebuild() {
    RemoveAllButtons();
    BOOL selectedFound = FALSE;
    auto add = [&](CColorButton* button) {
        // All buttons carry the bar's command ID, so a click is identified by the bar, not by the
        // button.
        button->m_nID = m_nCommandID;
        if (!m_bIsEnabled) button->m_nStyle |= TBBS_DISABLED;
        InsertButtonObject(button);
    };
    if (!m_strAutoColor.IsEmpty()) {
        const BOOL selected = m_ColorSelected == (COLORREF)-1;
        selectedFound |= selected;
        add(new CColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor.GetString(), selected));
    }
    for (COLORREF color : m_colors) {
        const BOOL selected = color == m_ColorSelected;
        selectedFound |= selected;
        add(new CColorButton(color, FALSE, FALSE, nullptr, selected));
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty()) {
        InsertSeparator();
        // The label takes the document flag so that it is hidden together with the document
        // swatches.
        auto* caption = new CColorButton((COLORREF)-1, FALSE, FALSE, m_strDocColors.GetString(), FALSE, TRUE);
        caption->m_bIsLabel = TRUE;
        add(caption);
        for (COLORREF color : m_lstDocColors) {
            const BOOL selected = !selectedFound && color == m_ColorSelected;
            selectedFound |= selected;
            add(new CColorButton(color, FALSE, FALSE, nullptr, selected, TRUE));
        }
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        add(new CColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor.GetString()));
        // The custom swatch holds the current selection; AdjustLocations shows it only when no
        // visible swatch has that colour.
        add(new CColorButton(m_ColorSelected, FALSE, FALSE, nullptr, !selectedFound, FALSE, TRUE));
    }
    // Before the window exists, only the button list is built; layout waits for a window.
    if (GetSafeHwnd()) {
        AdjustLocations();
        Invalidate();
    }
}

// The docked layout applies only to a tear-off bar that sits in a parent, is neither floating nor
// in a menu or popup, and has a row or column count set for docking.
BOOL CKvoPColorBar::IsDockedBar() const {
    return m_bIsTearOff && !IsFloating() && !m_bMenuMode && GetParent() && !GetPopupMenu() &&
           m_nNumRowsHorz + m_nNumColumnsVert > 0;
}

BOOL CKvoPColorBar::ShowsDocumentColors() const {
    return m_bShowDocColorsWhenDocked || IsFloating();
}

int CKvoPColorBar::GetEffectiveColumns(BOOL bVertDock) const {
    const int count = (int)m_colors.size();
    if (IsDockedBar()) {
        // Horizontal docking fixes the row count: 40 colours in 3 rows give (40 + 2) / 3 = 14
        // columns.
        if (!bVertDock && m_nNumRowsHorz > 0) return std::max(1, (count + m_nNumRowsHorz - 1) / m_nNumRowsHorz);
        if (bVertDock && m_nNumColumnsVert > 0) return m_nNumColumnsVert;
    }
    return m_nNumColumns >= 1 ? m_nNumColumns : SquareRootColumns(count);
}

// Height is the colour grid plus extras. With an Automatic caption the extra is a caption row;
// without one, Other adds a margin, and Other also adds its own row. Document colours add a
// margin, their rows, a label row and 4 px for the separator, matching AdjustLocations. With 40
// colours in 8 columns, 17 px boxes and 4 px margins, the grid alone is 144 x 93.
CSize CKvoPColorBar::CalcSize(BOOL bVertDock) {
    const int columns = GetEffectiveColumns(bVertDock);
    const int count = (int)m_colors.size();
    const int rows = (count + columns - 1) / columns;
    int extra = 0;
    if (!m_strAutoColor.IsEmpty())
        extra += m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        extra += m_nVertMargin;
    if (!m_strOtherColor.IsEmpty()) extra += m_nRowHeight;
    if (ShowsDocumentColors() && !m_strDocColors.IsEmpty() && !m_lstDocColors.empty()) {
        const int docRows = ((int)m_lstDocColors.size() + columns - 1) / columns;
        extra += m_nVertMargin + docRows * m_BoxSize.cy + m_nRowHeight + 4;
    }
    return CSize(m_BoxSize.cx * columns + 2 * m_nHorzMargin, m_BoxSize.cy * rows + 2 * m_nVertMargin + extra);
}

void CKvoPColorBar::AdjustLocations() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // The offsets come from FitToRectangle when it centres the grid.
    client.DeflateRect(m_nHorzMargin + m_nHorzOffset, m_nVertMargin + m_nVertOffset);
    // Document buttons are hidden only on a docked bar that is not set to show them.
    const BOOL docHidden = !ShowsDocumentColors() && IsDockedBar();

    // The custom swatch shows only when no other button carries the selected colour.
    BOOL showCustom = !(m_ColorSelected == (COLORREF)-1 && !m_strAutoColor.IsEmpty());
    if (showCustom) {
        for (CKvoPToolbarButton* b : m_Buttons) {
            CColorButton* c = AsColor(b);
            if (c && !c->m_bIsAutomatic && !c->m_bIsOther && !c->m_bIsLabel && !c->m_bIsOtherColor &&
                !(c->m_bIsDocument && docHidden) && c->m_Color == m_ColorSelected) {
                showCustom = FALSE;
                break;
            }
        }
    }

    // rowBegun records whether the current row holds swatches, so full-width rows start below it;
    // lastSeparator collapses back-to-back separators.
    int x = client.left, y = client.top;
    BOOL rowBegun = FALSE, lastSeparator = FALSE;
    CRect otherRect(0, 0, 0, 0);
    auto place = [&](CKvoPToolbarButton* b, const CRect& r) {
        b->m_bVisible = TRUE;
        // SetRect is called only when the rectangle really changes.
        if (b->Rect() != r) b->SetRect(r);
    };
    auto newRow = [&] {
        if (rowBegun) {
            y += m_BoxSize.cy + m_nVertMargin;
            x = client.left;
            rowBegun = FALSE;
        }
    };
    for (CKvoPToolbarButton* b : m_Buttons) {
        if (b->m_nStyle & TBBS_SEPARATOR) {
            if (lastSeparator) {
                b->m_bVisible = FALSE;
                b->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            newRow();
            // A separator is a 2 px full-width line, and the next row starts 4 px lower.
            place(b, CRect(client.left, y, client.right, y + 2));
            y += 4;
            lastSeparator = TRUE;
            continue;
        }
        lastSeparator = FALSE;
        CColorButton* c = AsColor(b);
        if (!c) continue;
        if (c->m_bIsDocument && docHidden) {
            c->m_bVisible = FALSE;
            c->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        if (c->m_bIsAutomatic || c->m_bIsOther || c->m_bIsLabel) {
            newRow();
            // Caption rows span the full width, are slightly shorter than m_nRowHeight, and
            // advance y by a whole row height.
            CRect r(client.left, y, client.right, y + m_nRowHeight - m_nVertMargin / 2);
            if (c->m_bIsOther) {
                r.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
                // Room is left right of Other for the custom swatch. otherRect is remembered
                // because the custom swatch follows Other in Rebuild's order.
                if (showCustom) r.right -= m_BoxSize.cx;
                otherRect = r;
            }
            place(c, r);
            y += m_nRowHeight;
            x = client.left;
            continue;
        }
        if (c->m_bIsOtherColor) {
            if (!showCustom) {
                c->m_bVisible = FALSE;
                c->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            // Centres the swatch vertically on the Other row, just right of it.
            const int top = otherRect.top + (otherRect.Height() - m_BoxSize.cy) / 2;
            place(c, CRect(otherRect.right, top, otherRect.right + m_BoxSize.cx, top + m_BoxSize.cy));
            continue;
        }
        // Wraps when the next box would cross the right edge. The first box of a row is always
        // placed, and wrapping adds no vertical margin.
        if (rowBegun && x + m_BoxSize.cx > client.right) {
            y += m_BoxSize.cy;
            x = client.left;
        }
        place(c, CRect(x, y, x + m_BoxSize.cx, y + m_BoxSize.cy));
        x += m_BoxSize.cx;
        rowBegun = TRUE;
    }
    UpdateTooltips();
}

void CKvoPColorBar::FitToRectangle(BOOL bSquare, BOOL bCentre) {
    CRect client;
    GetClientRect(&client);
    // Without a size or colours there is nothing to fit.
    if (client.IsRectEmpty() || m_colors.empty()) return;
    const BOOL vert = FALSE;
    // Grows or shrinks the box height one pixel at a time until the horizontal layout's height is
    // just within the client, then does the same for the width.
    if (CalcSize(vert).cy < client.Height()) {
        while (CalcSize(vert).cy < client.Height()) m_BoxSize.cy++;
        if (CalcSize(vert).cy > client.Height()) m_BoxSize.cy--;
    } else {
        while (m_BoxSize.cy > 1 && CalcSize(vert).cy > client.Height()) m_BoxSize.cy--;
    }
    if (CalcSize(vert).cx < client.Width()) {
        while (CalcSize(vert).cx < client.Width()) m_BoxSize.cx++;
        if (CalcSize(vert).cx > client.Width()) m_BoxSize.cx--;
    } else {
        while (m_BoxSize.cx > 1 && CalcSize(vert).cx > client.Width()) m_BoxSize.cx--;
    }
    // Takes one more pixel off each side, never below 1.
    m_BoxSize.cx = std::max<LONG>(1, m_BoxSize.cx - 1);
    m_BoxSize.cy = std::max<LONG>(1, m_BoxSize.cy - 1);
    if (bSquare) {
        // A square grid uses the smaller side for both, and the caption rows become 1.5 boxes
        // tall.
        m_BoxSize.cx = m_BoxSize.cy = std::min(m_BoxSize.cx, m_BoxSize.cy);
        m_nRowHeight = m_BoxSize.cy * 3 / 2;
    }
    if (bCentre) {
        const CSize size = CalcSize(vert);
        // Each offset is half the leftover space, never negative.
        m_nHorzOffset = std::max(0, (client.Width() - (int)size.cx) / 2);
        m_nVertOffset = std::max(0, (client.Height() - (int)size.cy) / 2);
    } else {
        m_nHorzOffset = m_nVertOffset = 0;
    }
    AdjustLocations();
}

void CKvoPColorBar::SetColor(COLORREF color) {
    if (m_ColorSelected == color) return;
    m_ColorSelected = color;
    // Without a window, only the custom swatch takes the colour; the highlights are left as they
    // are.
    if (!GetSafeHwnd()) {
        for (CKvoPToolbarButton* b : m_Buttons)
            if (CColorButton* c = AsColor(b)) {
                if (c->m_bIsOtherColor) c->m_Color = color;
            }
        return;
    }
    SetHot(-1);
    m_iHighlighted = -1;
    BOOL wasCustomShown = FALSE, found = FALSE;
    CColorButton* custom = nullptr;
    for (CKvoPToolbarButton* b : m_Buttons) {
        CColorButton* c = AsColor(b);
        if (!c || c->m_bIsOther || c->m_bIsLabel) continue;
        if (c->m_bIsOtherColor) {
            custom = c;
            wasCustomShown = c->m_bVisible && !c->Rect().IsRectEmpty();
            continue;
        }
        // Automatic is selected for (COLORREF)-1. Otherwise only the first swatch with an equal
        // colour is selected, and its index becomes the keyboard highlight.
        BOOL selected = c->m_bIsAutomatic ? color == (COLORREF)-1 : (!found && c->m_Color == color);
        if (selected && !c->m_bIsAutomatic) {
            found = TRUE;
            m_iHighlighted = ButtonToIndex(c);
        }
        // Only buttons whose highlight changes are repainted.
        if (c->m_bHighlight != selected) {
            c->m_bHighlight = selected;
            InvalidateRect(c->Rect());
        }
    }
    // The custom swatch always takes the colour and the highlight, and AdjustLocations decides
    // whether it shows. A change in its visibility reshapes the Other row, so the whole bar is
    // repainted at once.
    if (custom) {
        custom->m_Color = color;
        custom->m_bHighlight = TRUE;
        AdjustLocations();
        const BOOL nowShown = custom->m_bVisible && !custom->Rect().IsRectEmpty();
        if (nowShown != wasCustomShown) {
            Invalidate();
            UpdateWindow();
        } else {
            InvalidateRect(custom->Rect());
        }
    }
}

void CKvoPColorBar::SetDocumentColors(LPCWSTR lpszCaption, const std::vector<COLORREF>& lstDocColors,
                                      BOOL bShowWhenDocked) {
    m_strDocColors = lpszCaption ? lpszCaption : L"";
    m_lstDocColors = lstDocColors;
    m_bShowDocColorsWhenDocked = bShowWhenDocked;
    Rebuild();
}

void CKvoPColorBar::SetOtherButton(LPCWSTR lpszText, BOOL bUseColorDialog, BOOL bShow) {
    // The flag is inverted here: asking for the colour dialog means the framework dialog, because
    // KvoOpenColorDialog takes its flag as "use the system dialog".
    m_bStdColorDlg = !bUseColorDialog;
    // A hidden button or a null text leaves the caption empty, and Rebuild then adds no Other
    // button.
    m_strOtherColor = bShow && lpszText ? lpszText : L"";
    Rebuild();
}

void CKvoPColorBar::SetAutomaticButton(LPCWSTR lpszText, COLORREF colorAutomatic, BOOL bShow) {
    m_strAutoColor = bShow && lpszText ? lpszText : L"";
    m_ColorAutomatic = colorAutomatic;
    Rebuild();
}

void CKvoPColorBar::SetVertMargin(int nVertMargin) {
    m_nVertMargin = nVertMargin;
    AdjustLocations();
}

void CKvoPColorBar::SetHorzMargin(int nHorzMargin) {
    m_nHorzMargin = nHorzMargin;
    AdjustLocations();
}

CKvoPColorMenuButton* CKvoPColorBar::GetParentMenuButton() const {
    CKvoPPopupMenu* popup = GetPopupMenu();
    // Non-null only when the bar lives in a popup opened by a colour menu button.
    return popup ? DYNAMIC_DOWNCAST(CKvoPColorMenuButton, popup->GetParentButton()) : nullptr;
}

BOOL CKvoPColorBar::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes) {
    // A menu button's own dialog takes precedence over the bar's setting.
    if (CKvoPColorMenuButton* button = GetParentMenuButton()) return button->OpenColorDialog(colorDefault, colorRes);
    return KvoOpenColorDialog(GetSafeHwnd(), m_bStdColorDlg, colorDefault, colorRes);
}

BOOL CKvoPColorBar::OnButtonClick(CKvoPToolbarButton* pButton) {
    // Releases the capture taken in OnCreate so that the dialog and the owner get the mouse.
    if (m_pParentBtn && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    CColorButton* button = AsColor(pButton);
    if (!button || button->m_bIsLabel) return TRUE;
    COLORREF color = button->m_Color;
    CKvoPColorMenuButton* menuButton = GetParentMenuButton();
    if (button->m_bIsOther) {
        CKvoPPopupMenu* popup = GetPopupMenu();
        // While in command, PreTranslateMessage does not destroy the bar. The popup is hidden
        // while the dialog is up.
        SetInCommand(TRUE);
        if (popup) popup->ShowWindow(SW_HIDE);
        InvalidateButton(ButtonToIndex(button));
        const HWND self = m_hWnd;
        COLORREF chosen = 0;
        // The dialog opens on the automatic colour when the selection is automatic.
        const BOOL ok = OpenColorDialog(m_ColorSelected == (COLORREF)-1 ? m_ColorAutomatic : m_ColorSelected, chosen);
        // The bar may be destroyed while the modal dialog runs, so members are touched only if the
        // saved handle is still a window.
        if (!::IsWindow(self)) return TRUE;
        SetInCommand(FALSE);
        if (!ok) {
            // On cancel, the popup is closed, or a bar without one takes back focus.
            if (popup)
                popup->PostMessage(WM_CLOSE);
            else
                SetFocus();
            return TRUE;
        }
        color = chosen;
    } else if (button->m_bIsAutomatic) {
        color = (COLORREF)-1;
    }
    // Inside a menu, the colour goes to the menu button and its command is invoked; the bar's own
    // selection is not changed.
    if (menuButton) {
        menuButton->SetColor(color, TRUE);
        InvokeItem(menuButton->m_nID, menuButton);
        return TRUE;
    }
    // Otherwise the bar, every button with the same command and the colour stored for that command
    // are all updated before the owner, or else the parent, gets WM_COMMAND.
    SetColor(color);
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(m_nCommandID, buttons);
    for (CKvoPToolbarButton* b : buttons)
        if (auto* other = DYNAMIC_DOWNCAST(CKvoPColorMenuButton, b)) other->SetColor(color, FALSE);
    CKvoPColorMenuButton::SetColorByCmdID(m_nCommandID, color);
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (target) target->SendMessage(WM_COMMAND, m_nCommandID);
    // Sending WM_COMMAND may have destroyed the bar.
    if (::IsWindow(m_hWnd)) SetFocus();
    return TRUE;
}

BOOL CKvoPColorBar::OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const {
    CColorButton* button = AsColor(pButton);
    // Disabled buttons show no tooltip.
    if (!button || (button->m_nStyle & TBBS_DISABLED)) return FALSE;
    strTTText = button->GetToolTipText();
    return TRUE;
}

BOOL CKvoPColorBar::OnKey(UINT nChar) {
    if (nChar == VK_RETURN) {
        // Enter clicks the highlighted swatch after resetting the status prompt to the idle
        // message.
        CKvoPToolbarButton* hot = GetButton(m_iHighlighted);
        if (!hot) return FALSE;
        CWnd* prompt = GetOwner();
        if (!prompt) prompt = GetParent();
        if (prompt) prompt->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        OnButtonClick(hot);
        return TRUE;
    }
    return CKvoPPopupMenuBar::OnKey(nChar);
}

BOOL CKvoPColorBar::PreTranslateMessage(MSG* pMsg) {
    // Applies only to bars popped up from a button, and not while the colour dialog is open.
    if (m_pParentBtn && !m_bInCommand) {
        // With the mouse captured, a click elsewhere arrives at this window at a point outside its
        // client area.
        const BOOL outside = pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd && [&] {
            CRect client;
            GetClientRect(&client);
            return !client.PtInRect(CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
        }();
        if (pMsg->message == WM_CONTEXTMENU || pMsg->message == WM_SYSKEYDOWN ||
            (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) || outside) {
            DestroyWindow();
            return TRUE;
        }
    }
    return CKvoPPopupMenuBar::PreTranslateMessage(pMsg);
}

void CKvoPColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nCommandID == 0 || m_nCommandID == (UINT)-1 || !pTarget) return;
    // Records what the command handlers ask for. If no handler calls Enable, the bar counts as
    // enabled.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = m_nCommandID;
    probe.DoUpdate(pTarget, bDisableIfNoHndler);
    const BOOL enabled = probe.enabled;
    // Buttons are restyled and repainted only when the state really changes.
    if (enabled == m_bIsEnabled) return;
    m_bIsEnabled = enabled;
    for (CKvoPToolbarButton* b : m_Buttons) {
        if (!AsColor(b)) continue;
        if (enabled)
            b->m_nStyle &= ~TBBS_DISABLED;
        else
            b->m_nStyle |= TBBS_DISABLED;
    }
    Invalidate();
}

void CKvoPColorBar::RebuildPalette(int nBitsPerPixel) {
    if (nBitsPerPixel < 0) nBitsPerPixel = kvoGlobalData.m_nBitsPerPixel;
    m_Palette.DeleteObject();
    // A palette exists only for 8-bit displays and a non-empty colour list.
    if (nBitsPerPixel != 8 || m_colors.empty()) return;
    KvoCreateColorPalette(m_colors, m_Palette);
}

// The format is an int count followed by one DWORD per colour; KvoReadColors reads the same
// layout.
void KvoWriteColors(CArchive& ar, const std::vector<COLORREF>& colors) {
    ar << (int)colors.size();
    for (COLORREF c : colors) ar << (DWORD)c;
}

std::vector<COLORREF> KvoReadColors(CArchive& ar) {
    int count = 0;
    ar >> count;
    // The count is checked against the bytes left, 4 per colour, before allocating: 1000 colours
    // with 100 bytes left throws badIndex.
    if (count < 0 || (ULONGLONG)count * 4 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<COLORREF> colors((size_t)count);
    for (COLORREF& c : colors) {
        DWORD v = 0;
        ar >> v;
        c = v;
    }
    return colors;
}

BOOL KvoCreateColorPalette(const std::vector<COLORREF>& colors, CPalette& palette) {
    palette.DeleteObject();
    // Only the first 100 colours enter the palette; an empty list gives FALSE and no palette.
    const int count = std::min<int>((int)colors.size(), kMaxPaletteColors);
    if (count == 0) return FALSE;
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = (WORD)count;
    for (int i = 0; i < count; i++)
        log->palPalEntry[i] = {GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
    return palette.CreatePalette(log);
}

CPalette* CKvoPColorBar::SelectPalette(CDC* pDC, int nBitsPerPixel) {
    // The bit depth comes from the device when one is given, else from the global display data.
    if (nBitsPerPixel < 0) nBitsPerPixel = pDC ? pDC->GetDeviceCaps(BITSPIXEL) : kvoGlobalData.m_nBitsPerPixel;
    if (nBitsPerPixel != 8) {
        m_Palette.DeleteObject();
        return nullptr;
    }
    // The palette is built on the first 8-bit request and kept until the depth changes.
    if (!m_Palette.GetSafeHandle()) RebuildPalette(nBitsPerPixel);
    return GetPalette();
}

void CKvoPColorBar::DoPaint(CDC* pDC) {
    CPalette* palette = SelectPalette(pDC);
    // The palette is selected only around the base painting and restored afterwards.
    CPalette* old = palette ? pDC->SelectPalette(palette, FALSE) : nullptr;
    if (palette) pDC->RealizePalette();
    CKvoPPopupMenuBar::DoPaint(pDC);
    if (old) pDC->SelectPalette(old, FALSE);
}

LRESULT CKvoPColorBar::OnQueryNewPalette(WPARAM, LPARAM) {
    Invalidate();
    UpdateWindow();
    return TRUE;
}

LRESULT CKvoPColorBar::OnPaletteChanged(WPARAM wParam, LPARAM) {
    // Ignores the bar's own palette changes and repaints for anyone else's.
    if ((HWND)wParam != m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CKvoPColorBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    // A bar that is not torn off has no non-client area, so its client area covers the whole
    // window and nothing is drawn around it.
    return m_bIsTearOff ? CKvoPToolBar::OnNcCalcSize(wParam, lParam) : 0;
}

LRESULT CKvoPColorBar::OnNcPaint(WPARAM wParam, LPARAM lParam) {
    return m_bIsTearOff ? CKvoPToolBar::OnNcPaint(wParam, lParam) : 0;
}

void CKvoPColorBar::OnMouseMove(UINT nFlags, CPoint point) {
    // In customize mode, mouse input is ignored unless m_bInternal is set.
    if (IsCustomizeMode() && !m_bInternal) return;
    CKvoPPopupMenuBar::OnMouseMove(nFlags, point);
}

void CKvoPColorBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsCustomizeMode() && !m_bInternal) return;
    CKvoPPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CKvoPColorBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (IsCustomizeMode() && !m_bInternal) return;
    CKvoPPopupMenuBar::OnLButtonUp(nFlags, point);
}

void CKvoPColorBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (IsCustomizeMode() && !m_bInternal) return;
    CKvoPPopupMenuBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CKvoPColorBar::OnMouseLeave(WPARAM wParam, LPARAM lParam) {
    // A bar popped up from a button only drops its hot button on leave, skipping the toolbar's
    // handling.
    if (!m_pParentBtn) return CKvoPToolBar::OnMouseLeave(wParam, lParam);
    LeaveHotButton();
    return 0;
}

// The order is layout, automatic colour, the three captions, the tear-off flag, the command, the
// dialog choice, then the colour list. The selection and the document colours are not stored.
void CKvoPColorBar::Serialize(CArchive& ar) {
    CKvoPToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (int)m_nNumColumns << (int)m_nNumRowsHorz << (int)m_nNumColumnsVert << (DWORD)m_ColorAutomatic;
        ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
        ar << (int)m_bIsTearOff << (DWORD)m_nCommandID << (int)m_bStdColorDlg;
        KvoWriteColors(ar, m_colors);
        return;
    }
    int columns = 0, rows = 0, columnsVert = 0, standing = 0, stdDlg = 0;
    DWORD automatic = 0, command = 0;
    CString autoText, otherText, docText;
    ar >> columns >> rows >> columnsVert >> automatic >> autoText >> otherText >> docText;
    ar >> standing >> command >> stdDlg;
    // Everything is read into locals first, so an exception from KvoReadColors leaves the bar's
    // members unchanged.
    std::vector<COLORREF> colors = KvoReadColors(ar);
    m_nNumColumns = columns;
    m_nNumRowsHorz = rows;
    m_nNumColumnsVert = columnsVert;
    m_ColorAutomatic = automatic;
    m_strAutoColor = autoText;
    m_strOtherColor = otherText;
    m_strDocColors = docText;
    m_bIsTearOff = standing != 0;
    m_nCommandID = command;
    m_bStdColorDlg = stdDlg != 0;
    m_colors = std::move(colors);
    Rebuild();
    if (GetSafeHwnd()) AdjustLocations();
}

BOOL KvoOpenColorDialog(HWND hwndOwner, BOOL bSystemDialog, COLORREF colorDefault, COLORREF& colorRes) {
    if (!bSystemDialog) {
        // The framework's own dialog; the system's when the module carries no template for it.
        CKvoPColorDialog dlg(colorDefault, 0, CWnd::FromHandle(hwndOwner));
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK) colorRes = dlg.GetColor();
        // DoModal returns -1 when the dialog cannot be created, and only then does the system
        // dialog run instead.
        if (result != -1) return result == IDOK;
    }
    // Custom colours are kept in one static array, so they last across dialogs for the whole
    // process.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = hwndOwner;
    cc.rgbResult = colorDefault;
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
    // On cancel, colorRes is left unchanged.
    if (!::ChooseColorW(&cc)) return FALSE;
    colorRes = cc.rgbResult;
    return TRUE;
}
