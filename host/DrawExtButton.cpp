#include "host/DrawExtButton.h"

#include "host/HostLanguage.h"
#include "host/HostMemDC.h"
#include "host/PanelLayout.h"
#include "uiframework/looks/GlobalData.h"

BOOL CDrawExtButton::CreateFromLayout(const PanelLayoutRecord* record, CWnd* pParent, UINT nCommand, UINT tooltipTextId,
                                      int flatStyle) {
    if (!record || !pParent) return FALSE;
    const RECT rect = record->Rect();
    if (!Create(L"", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, rect, pParent, nCommand)) return FALSE;
    UseProgramResources();
    SetImage((UINT)record->bitmap, (UINT)record->bitmapHot, (UINT)record->bitmapDisabled);
    if (tooltipTextId != 0)
        SetTooltip(GetHostText(tooltipTextId));
    else
        SetTooltip(L"");
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_bDrawFocus = FALSE;
    m_nFlatStyle = flatStyle;
    m_bDontUseWinXPTheme = TRUE;
    m_bHighlightChecked = FALSE;
    return TRUE;
}

void CDrawExtButton::SetPressed(BOOL pressed) {
    if (!m_hWnd || (m_bChecked != FALSE) == (pressed != FALSE)) return;
    SendMessage(BM_SETCHECK, pressed ? BST_CHECKED : BST_UNCHECKED);
    Invalidate(FALSE);
}

void CDrawExtButton::Show(BOOL show) {
    if (!m_hWnd || (IsWindowVisible() != FALSE) == (show != FALSE)) return;
    ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CDrawExtButton::Enable(BOOL enable) {
    if (!m_hWnd || (IsWindowEnabled() != FALSE) == (enable != FALSE)) return;
    EnableWindow(enable);
}

void CDrawExtButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    const auto& g = kvoGlobalData;
    const bool sunken = (m_bPushed && m_bHighlighted) || m_bChecked || (uiState & ODS_SELECTED);
    if (sunken)
        pDC->Draw3dRect(&rectClient, g.m_clrBtnShadow, g.m_clrBtnHilite);
    else if (m_nFlatStyle != BORDER_FLAT || m_bHighlighted)
        pDC->Draw3dRect(&rectClient, g.m_clrBtnHilite, g.m_clrBtnShadow);
    rectClient.DeflateRect(1, 1);
}

void CDrawExtButton::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    OnDraw(pDC, rect, uiState);
}

void CDrawExtButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pTarget = CDC::FromHandle(lpDIS->hDC);
    CRect whole = lpDIS->rcItem;
    CRect inside = whole;
    OnDrawBorder(pTarget, inside, lpDIS->itemState);
    if (inside.IsRectEmpty()) return;
    CHostMemDC face(pTarget, whole.Width(), whole.Height(), RGB(255, 255, 255));
    DrawFace(&face, inside, lpDIS->itemState);
    pTarget->BitBlt(inside.left, inside.top, inside.Width(), inside.Height(), &face, inside.left, inside.top, SRCCOPY);
}

void CDrawExtButtonPenColor::Repaint() {
    if (!m_hWnd) return;
    Invalidate(FALSE);
    PostMessage(WM_PAINT);
}

void CDrawExtButtonPenColor::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    CDrawExtButton::DrawFace(pDC, rect, uiState);
    const COLORREF bar = IsWindowEnabled() ? m_colour : RGB(128, 128, 128);
    pDC->FillSolidRect(rect.left + 3, rect.bottom - 9, rect.Width() - 6, 7, bar);
}

void CDrawExtButtonFillColor::DrawFace(CDC* pDC, const CRect& rect, UINT uiState) {
    CDrawExtButton::DrawFace(pDC, rect, uiState);
    pDC->FillSolidRect(&rect, m_colour);
}
