/*
 * Toolbar and menu buttons that hold a colour: each draws its colour as a strip under its image
 * and opens a CColorPopup, a popup menu whose only child is a colour bar built from the button's
 * colours, switches and labels. A process-wide table keyed by command id remembers the last
 * colour, so new, copied and loaded buttons start from it. SetColor spreads a change to the
 * command's other buttons and colour bars through KvoForCommandPeers. Before a popup opens, the
 * top-level frame may be asked for the current document's colours.
 */
#include "uiframework/frames/ColorMenuButton.h"
#include <algorithm>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Frame.h"
#include "uiframework/frames/CommandPeers.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"

// Schema 1, marked versionable: MFC hands records of other schemas to Serialize instead of
// rejecting them.
IMPLEMENT_SERIAL(CKvoPColorMenuButton, CKvoPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CColorPopup, CKvoPPopupMenu)

UINT KVO_TOOLBAR_GETDOCUMENTCOLORS = ::RegisterWindowMessageW(L"KvoTOOLBAR__GETDOCUMENTCOLORS");

namespace {
// Child-window id of the colour bar inside each popup.
const UINT kColorBarId = 1;
}  // namespace

CKvoPColorMenuButton::CKvoPColorMenuButton() = default;

CKvoPColorMenuButton::CKvoPColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette)
    : CKvoPToolbarMenuButton(uiCmdID, nullptr, CKvoPToolBar::GetDefaultImage(uiCmdID), lpszText) {
    // The popup's colour set comes from pPalette through CKvoPColorBar::InitColors.
    CKvoPColorBar::InitColors(pPalette, m_Colors);
    m_bMenuOnly = TRUE;
    // A new button starts with the last colour chosen for its command, or -1 (none) when the table
    // has no entry.
    m_Color = GetColorByCmdID(uiCmdID);
}

CKvoPColorMenuButton::~CKvoPColorMenuButton() = default;

std::map<UINT, COLORREF>& CKvoPColorMenuButton::ColorsByID() {
    // A function-local static is built on its first call, so code running during other statics'
    // initialisation can still use it.
    static std::map<UINT, COLORREF> table;
    return table;
}

COLORREF CKvoPColorMenuButton::GetColorByCmdID(UINT uiCmdID) {
    auto found = ColorsByID().find(uiCmdID);
    // -1 is the "no colour" mark: an id that was never set gives (COLORREF)-1.
    return found == ColorsByID().end() ? (COLORREF)-1 : found->second;
}

void CKvoPColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color) {
    // operator[] inserts or overwrites, so each id holds exactly one colour.
    ColorsByID()[uiCmdID] = color;
}

void CKvoPColorMenuButton::EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
    m_bIsAutomaticButton = bEnable;
    // A label is kept only while its feature is on, and a null label becomes empty; the same rule
    // holds for the other and document labels.
    m_strAutomaticButtonLabel = bEnable && lpszLabel ? lpszLabel : L"";
    m_colorAutomatic = colorAutomatic;
}

void CKvoPColorMenuButton::EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = bEnable && lpszLabel ? lpszLabel : L"";
    // bAltColorDlg TRUE (the default) selects the framework's dialog; m_bStdColorDlg stores its
    // inverse for KvoOpenColorDialog.
    m_bStdColorDlg = !bAltColorDlg;
}

void CKvoPColorMenuButton::EnableDocumentColors(LPCWSTR lpszLabel, BOOL bEnable) {
    m_bIsDocumentColors = bEnable;
    m_strDocumentColorsLabel = bEnable && lpszLabel ? lpszLabel : L"";
}

void CKvoPColorMenuButton::SetColor(COLORREF clr, BOOL bNotify) {
    m_Color = clr;
    SetColorByCmdID(m_nID, clr);
    CWnd* bar = m_pWndParentBar;
    // Repaints only this button's rect, and only while its bar window exists; a button not on a
    // live bar just stores the colour.
    if (bar && ::IsWindow(bar->GetSafeHwnd())) bar->InvalidateRect(m_rect, TRUE);
    if (!bNotify) return;
    // Peers get bNotify FALSE, so they update without notifying in turn; otherwise each peer would
    // call back into this one without end.
    KvoForCommandPeers<CKvoPColorBar, CKvoPColorMenuButton>(
        RUNTIME_CLASS(CKvoPColorBar), RUNTIME_CLASS(CKvoPColorMenuButton), m_nID, this,
        [&](CKvoPColorBar* bar) { bar->SetColor(clr); },
        [&](CKvoPColorMenuButton* other) { other->SetColor(clr, FALSE); });
}

BOOL CKvoPColorMenuButton::OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes) {
    // With no parent bar the dialog opens with a null owner window.
    return KvoOpenColorDialog(m_pWndParentBar ? m_pWndParentBar->GetSafeHwnd() : nullptr, m_bStdColorDlg, colorDefault,
                              colorRes);
}

void CKvoPColorMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    // The drop-down arrow is drawn only outside menu mode.
    m_bDrawDownArrow = !m_bMenuMode;
    // A button still without a colour picks up its command's recorded one once it is placed on a
    // bar.
    if (m_Color == (COLORREF)-1) m_Color = GetColorByCmdID(m_nID);
}

CKvoPPopupMenu* CKvoPColorMenuButton::CreatePopupMenu() {
    std::vector<COLORREF> documentColors;
    // Asks only when document colours are on and the bar window is live; SendMessage returns after
    // the frame has filled the vector, which stays empty when nothing answers.
    if (m_bIsDocumentColors && m_pWndParentBar && ::IsWindow(m_pWndParentBar->GetSafeHwnd())) {
        CFrameWnd* frame = AfxGetTopLevelFrame(m_pWndParentBar);
        if (frame) frame->SendMessage(KVO_TOOLBAR_GETDOCUMENTCOLORS, m_nID, (LPARAM)&documentColors);
    }
    // A disabled feature is passed as a null label rather than the stored empty string.
    auto* popup =
        new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? m_strAutomaticButtonLabel.GetString() : nullptr,
                        m_bIsOtherButton ? m_strOtherButtonLabel.GetString() : nullptr,
                        m_bIsDocumentColors ? m_strDocumentColorsLabel.GetString() : nullptr, documentColors,
                        m_nColumns, m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID, m_bStdColorDlg);
    return popup;
}

void CKvoPColorMenuButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarMenuButton::CopyFrom(s);
    // Base members are copied from any toolbar button; the colour fields only from another colour
    // button.
    const auto* src = DYNAMIC_DOWNCAST(CKvoPColorMenuButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_Color = src->m_Color;
    // The copied colour is also recorded under this button's command id, so the table follows the
    // latest copy.
    SetColorByCmdID(m_nID, m_Color);
    m_Colors = src->m_Colors;
    m_bIsAutomaticButton = src->m_bIsAutomaticButton;
    m_bIsOtherButton = src->m_bIsOtherButton;
    m_bIsDocumentColors = src->m_bIsDocumentColors;
    m_colorAutomatic = src->m_colorAutomatic;
    m_strAutomaticButtonLabel = src->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = src->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = src->m_strDocumentColorsLabel;
    m_nColumns = src->m_nColumns;
    m_nVertDockColumns = src->m_nVertDockColumns;
    m_nHorzDockRows = src->m_nHorzDockRows;
    m_bStdColorDlg = src->m_bStdColorDlg;
}

void CKvoPColorMenuButton::Serialize(CArchive& ar) {
    CKvoPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The writes must match the reads below field for field; the switches go out as 32-bit
        // ints.
        KvoWriteColors(ar, m_Colors);
        ar << (int)m_nColumns << (int)m_nVertDockColumns << (int)m_nHorzDockRows << (int)m_bIsAutomaticButton
           << (int)m_bIsOtherButton << (int)m_bIsDocumentColors;
        ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
        ar << (DWORD)m_colorAutomatic << (int)m_bStdColorDlg;
        return;
    }
    std::vector<COLORREF> colors = KvoReadColors(ar);
    // Everything is read into locals first and the fields are overwritten only after the last
    // read, so a read that throws leaves the button unchanged.
    int columns = 0, vertColumns = 0, horzRows = 0, automatic = 0, other = 0, document = 0, stdDlg = 0;
    CString autoLabel, otherLabel, docLabel;
    DWORD colorAutomatic = 0;
    ar >> columns >> vertColumns >> horzRows >> automatic >> other >> document;
    ar >> autoLabel >> otherLabel >> docLabel >> colorAutomatic >> stdDlg;
    m_Colors = std::move(colors);
    m_nColumns = columns;
    m_nVertDockColumns = vertColumns;
    m_nHorzDockRows = horzRows;
    m_bIsAutomaticButton = automatic != 0;
    m_bIsOtherButton = other != 0;
    m_bIsDocumentColors = document != 0;
    m_strAutomaticButtonLabel = autoLabel;
    m_strOtherButtonLabel = otherLabel;
    m_strDocumentColorsLabel = docLabel;
    m_colorAutomatic = colorAutomatic;
    m_bStdColorDlg = stdDlg != 0;
    // The colour itself is not stored: another colour button of the command lends its own.
    std::vector<CKvoPToolbarButton*> buttons;
    // Takes the colour of the first other colour button of the command that has one; when none
    // has, m_Color keeps its current value.
    CKvoPToolBar::GetCommandButtons(m_nID, buttons);
    for (CKvoPToolbarButton* b : buttons) {
        auto* other = DYNAMIC_DOWNCAST(CKvoPColorMenuButton, b);
        if (other && other != this && other->m_Color != (COLORREF)-1) {
            m_Color = other->m_Color;
            break;
        }
    }
}

COLORREF CKvoPColorMenuButton::GetStripColor() const {
    // Disabled wins over any colour: a disabled red button draws a shadow-coloured strip.
    if (m_nStyle & TBBS_DISABLED) return kvoGlobalData.m_clrBtnShadow;
    return m_Color == (COLORREF)-1 ? m_colorAutomatic : m_Color;
}

CRect CKvoPColorMenuButton::GetStripRect(const CRect& rect, const CSize& sizeImage) const {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // Large icons double the strip height (10 instead of 5), but never in menus.
    const BOOL large = CKvoPToolBar::IsLargeIcons() && !m_bMenuMode;
    const int height = large ? 10 : 5;
    const CSize extra = look->GetButtonExtraBorder();
    CRect strip = rect;
    // Half of the look's extra button border is taken off each side.
    strip.DeflateRect(extra.cx / 2, extra.cy / 2);
    // In a menu the strip sits under the image column: with rect left 0, no extra border, a margin
    // of 2 and a 16-pixel image it spans x 3 to 19 and ends 2 pixels above the bottom.
    if (m_bMenuMode) {
        strip.left += look->GetMenuImageMargin() + 1;
        strip.right = strip.left + sizeImage.cx;
        strip.bottom -= 2;
        strip.top = strip.bottom - height;
        return strip;
    }
    // Horizontal buttons with a drop arrow leave room for the arrow image (twice its width with
    // large icons) plus 4 pixels.
    if (m_bDrawDownArrow && m_bHorz) strip.right -= CKvoPMenuImages::Size().cx * (large ? 2 : 1) + 4;
    // The strip starts one pixel above the image's bottom edge: rect.top 0 and a 16-pixel image
    // give rows 15 to 20 with small icons.
    strip.top = rect.top + sizeImage.cy - 1;
    strip.bottom = strip.top + height;
    // 4 pixels come off each side; vertical buttons then shift 1 left and 3 down.
    strip.DeflateRect(4, 0);
    if (!m_bHorz) strip.OffsetRect(-1, 3);
    const BOOL classic = CKvoPVisualManager::GetInstance()->GetRuntimeClass() == RUNTIME_CLASS(CKvoPVisualManager);
    // Classic look only: the strip moves one pixel right and down while the button is pressed,
    // checked or dropped down.
    if (classic && (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED) || IsDroppedDown())) strip.OffsetRect(1, 1);
    return strip;
}

void CKvoPColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CKvoPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    // Nothing beyond the base drawing for a button without an image.
    if (!pDC || !m_bImage || GetImage() < 0) return;
    CPalette* oldPalette = nullptr;
    // Only at 8 bits per pixel is a palette used, built once from m_Colors and reused; at other
    // depths it is deleted so a later 8-bit draw builds it afresh.
    if (pDC->GetDeviceCaps(BITSPIXEL) == 8) {
        if (!m_Palette.GetSafeHandle()) KvoCreateColorPalette(m_Colors, m_Palette);
        if (m_Palette.GetSafeHandle()) {
            oldPalette = pDC->SelectPalette(&m_Palette, FALSE);
            pDC->RealizePalette();
        }
    } else {
        m_Palette.DeleteObject();
    }
    // Image size from the given image list, else the menu image size.
    const CSize sizeImage = pImages ? pImages->GetImageSize() : CKvoPToolBar::GetMenuImageSize();
    CRect strip = GetStripRect(rect, sizeImage);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Shadow highlight fills the strip with the shadow colour, then moves it one pixel up-left,
    // leaving a one-pixel shadow at its right and bottom.
    if (bHighlight && !bCustomizeMode && !(m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) && !disabled &&
        look->IsShadowHighlightedImage()) {
        pDC->FillSolidRect(strip, kvoGlobalData.m_clrBtnShadow);
        strip.OffsetRect(-1, -1);
    }
    const COLORREF color = GetStripColor();
    // PALETTERGB maps the colour to the nearest entry of the selected palette on palette devices.
    pDC->FillSolidRect(strip, PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    const BOOL classic = look->GetRuntimeClass() == RUNTIME_CLASS(CKvoPVisualManager);
    // The classic look frames every strip as sunken; other looks frame only a strip of the
    // button-face colour, which would otherwise not show.
    if (classic)
        pDC->Draw3dRect(strip, kvoGlobalData.m_clrBtnShadow, kvoGlobalData.m_clrBtnLight);
    else if (color == kvoGlobalData.m_clrBtnFace)
        pDC->Draw3dRect(strip, kvoGlobalData.m_clrBtnDkShadow, kvoGlobalData.m_clrBtnDkShadow);
    // Puts back the DC's earlier palette.
    if (oldPalette) pDC->SelectPalette(oldPalette, FALSE);
}

// --- the popup

BEGIN_MESSAGE_MAP(CColorPopup, CKvoPPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                         LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors, const std::vector<COLORREF>& lstDocColors,
                         int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic,
                         UINT uiCommandID, BOOL bStdColorDlg)
    : m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns, nHorzDockRows,
                    nVertDockColumns, colorAutomatic, uiCommandID, nullptr) {
    // The bar's constructor call takes no dialog choice, so it is set here.
    m_wndColorBar.m_bStdColorDlg = bStdColorDlg;
}

CColorPopup::~CColorPopup() {
    // The bar is a member, so its window is destroyed here while the object still exists.
    if (::IsWindow(m_wndColorBar.GetSafeHwnd())) m_wndColorBar.DestroyWindow();
}

int CColorPopup::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // In customize mode the popup refuses to open unless enabled for it.
    if (CKvoPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode) return -1;
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
    // The bar starts visible only when IsIdle() holds.
    const DWORD shown = IsIdle() ? style : style & ~WS_VISIBLE;
    if (!m_wndColorBar.Create(this, shown, kColorBarId)) return -1;
    // InitOwnBar's result decides whether creation succeeds.
    return InitOwnBar();
}

CKvoPToolBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) {
    // A tear-off needs a colour button as parent, whose command id the new bar takes; otherwise
    // nothing is made.
    auto* button = DYNAMIC_DOWNCAST(CKvoPColorMenuButton, GetParentButton());
    if (!button) return nullptr;
    auto* bar = new CKvoPColorBar(m_wndColorBar, button->m_nID);
    // On a failed Create the bar is deleted here; on success FinishTearOffBar receives it.
    if (!bar->Create(pWndMain, WS_CHILD | WS_VISIBLE | WS_DLGFRAME | CBRS_HIDE_INPLACE, uiID)) {
        delete bar;
        return nullptr;
    }
    return FinishTearOffBar(bar, lpszName);
}
