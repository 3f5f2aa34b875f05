/*
 * Implements the split colour button. The colour is stored and drawn as a strip over the base
 * button's picture, and a click on the arrow becomes the owner's drop-down command. CopyFrom
 * carries the owner and the command id through the framework's button copies, and OnClick depends
 * on both.
 */
#include "control/widgets/DrawExtToolButtons.h"

#include "control/base/Colours.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

IMPLEMENT_SERIAL(CDrawExtColorButton, CKvoPToolbarMenuButton, 1)

CDrawExtColorButton::CDrawExtColorButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText, BOOL bUserButton,
                                         CWnd* pOwner, UINT nDropDownId)
    : CKvoPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton),
      m_pOwner(pOwner),
      m_nDropDownId(nDropDownId) {}

void CDrawExtColorButton::SetColor(COLORREF color) {
    // An unchanged colour returns early, so it costs no repaint of the whole bar.
    if (color == m_color) return;
    m_color = color;
    if (CWnd* bar = GetParentWnd(); bar && bar->GetSafeHwnd()) bar->Invalidate();
}

void CDrawExtColorButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarMenuButton::CopyFrom(src);
    // The source may be a plain toolbar button. Then only the base fields are copied, and the
    // owner and the drop-down id keep their values.
    const auto* colour = DYNAMIC_DOWNCAST(CDrawExtColorButton, const_cast<CKvoPToolbarButton*>(&src));
    if (!colour) return;
    m_pOwner = colour->m_pOwner;
    m_nDropDownId = colour->m_nDropDownId;
}

void CDrawExtColorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CKvoPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    // The strip is drawn after the base, so it lies over the picture. For example, a button at
    // (10,0) gets the strip (15,16)-(32,20).
    pDC->FillSolidRect(ColorBarRect(rect), m_bHasColor ? m_color : kColourGrey);
}

BOOL CDrawExtColorButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    // Returning FALSE leaves a face click to the bar.
    if (IsSplitClick(bDelay) && !IsCursorOnArrow(pWnd)) return FALSE;
    // With no live owner or a zero id nothing is sent, but the click still counts as handled.
    if (m_pOwner && m_pOwner->GetSafeHwnd() && m_nDropDownId) m_pOwner->SendMessage(WM_COMMAND, m_nDropDownId);
    return TRUE;
}
