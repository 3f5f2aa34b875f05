/*
 * Builds the tool panel's buttons from layout records and draws them in two layers. OnDrawBorder
 * paints a sunken, raised or no frame on the real DC and shrinks the rectangle by one pixel.
 * DrawFace then paints the inside on a white off-screen bitmap, and DrawItem copies that bitmap
 * back. The colour buttons override only DrawFace: they draw the base picture first and then their
 * bar or swatch over it.
 */
#include "host/DrawExtButton.h"

#include "control/base/Colours.h"
#include "host/HostLanguage.h"
#include "host/HostMemDC.h"
#include "host/PanelLayout.h"
#include "uiframework/looks/GlobalData.h"

BOOL CBoardButton::CreateFromLayout(const PanelLayoutRecord* record, CWnd* pParent, UINT nCommand, UINT tooltipTextId,
                                    int flatStyle) {
    if (!record || !pParent) return FALSE;
    const RECT rect = record->Rect();
    if (!Create(L"", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, rect, pParent, nCommand)) return FALSE;
    // The picture ids are read from the program's resources, so the resource source is switched
    // there before SetImage.
    UseProgramResources();
    SetImage((UINT)record->bitmap, (UINT)record->bitmapHot, (UINT)record->bitmapDisabled);
    if (tooltipTextId != 0)
        SetTooltip(GetHostText(tooltipTextId));
    else
        SetTooltip(L"");
    // Raises the button to the top of its siblings' order without moving, sizing or activating it.
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_bDrawFocus = FALSE;
    m_nFlatStyle = flatStyle;
    m_bDontUseWinXPTheme = TRUE;
    m_bHighlightChecked = FALSE;
    return TRUE;
}

void CBoardButton::SetPressed(BOOL pressed) {
    // Compares as booleans, so any nonzero value means pressed; nothing is sent or repainted when
    // the state would not change.
    if (!m_hWnd || (m_bChecked != FALSE) == (pressed != FALSE)) return;
    SendMessage(BM_SETCHECK, pressed ? BST_CHECKED : BST_UNCHECKED);
    Invalidate(FALSE);
}

void CBoardButton::Show(BOOL show) {
    if (!m_hWnd || (IsWindowVisible() != FALSE) == (show != FALSE)) return;
    ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CBoardButton::Enable(BOOL enable) {
    if (!m_hWnd || (IsWindowEnabled() != FALSE) == (enable != FALSE)) return;
    EnableWindow(enable);
}

void CBoardButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    const auto& g = kvoGlobalData;
    // Sunken (shadow on the top-left) when held down with the mouse still over it, checked, or
    // selected; a flat button with the mouse away gets no frame at all.
    const bool sunken = (m_bPushed && m_bHighlighted) || m_bChecked || (uiState & ODS_SELECTED);
    if (sunken)
        pDC->Draw3dRect(&rectClient, g.m_clrBtnShadow, g.m_clrBtnHilite);
    else if (m_nFlatStyle != BORDER_FLAT || m_bHighlighted)
        pDC->Draw3dRect(&rectClient, g.m_clrBtnHilite, g.m_clrBtnShadow);
    // Deflated even when no frame was drawn, so the face always keeps a 1-pixel margin.
    rectClient.DeflateRect(1, 1);
}

void CBoardButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    OnDraw(pDC, rect, uiState);
}

void CBoardButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pTarget = CDC::FromHandle(lpDIS->hDC);
    CRect whole = lpDIS->rcItem;
    CRect inside = whole;
    OnDrawBorder(pTarget, inside, lpDIS->itemState);
    // A button of 2 pixels or less across has no inside and draws no face.
    if (inside.IsRectEmpty()) return;
    CHostMemDC face(pTarget, whole.Width(), whole.Height(), kColourWhite);
    DrawFace(&face, inside, lpDIS->itemState);
    // Only the inside is copied back, at the same coordinates in both DCs, so the frame drawn
    // first stays: a 24 by 24 button copies 22 by 22 from (1,1).
    pTarget->BitBlt(inside.left, inside.top, inside.Width(), inside.Height(), &face, inside.left, inside.top, SRCCOPY);
}

void CBoardPenColorButton::Repaint() {
    if (!m_hWnd) return;
    Invalidate(FALSE);
    PostMessage(WM_PAINT);
}

void CBoardPenColorButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    CBoardButton::DrawFace(pDC, rect, uiState);
    const COLORREF bar = IsWindowEnabled() ? m_colour : kColourGrey;
    // The bar stands 3 pixels in from each side, is 7 tall and ends 2 above the bottom, so an
    // inside 22 wide gives a 16-pixel bar; it is grey while disabled.
    pDC->FillSolidRect(rect.left + 3, rect.bottom - 9, rect.Width() - 6, 7, bar);
}

void CBoardFillColorButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    CBoardButton::DrawFace(pDC, rect, uiState);
    // Covers the whole face, so only the colour shows.
    pDC->FillSolidRect(&rect, m_colour);
}
