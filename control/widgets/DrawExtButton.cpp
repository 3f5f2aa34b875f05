/*
 * Implements the owner-drawn buttons. DrawItem draws the border straight onto the button's DC
 * through OnDrawBorder, which shrinks the rectangle by the border's pixel. It then paints the face
 * and any DrawExtra overlay into an off-screen bitmap and copies only the part inside the border.
 * SetBitmap sizes the window to the bitmap it names, and the pen-colour button adds its strip
 * through the DrawExtra hook.
 */
#include "control/widgets/DrawExtButton.h"

#include "control/base/MemDC.h"
#include "control/widgets/DrawExtVisualManager.h"
#include "control/widgets/PaneColours.h"
#include "platform/Module.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNCREATE(CDrawExtButton, CKvoPButton)
IMPLEMENT_DYNCREATE(CDrawExtButton2, CKvoPButton)
IMPLEMENT_DYNCREATE(CDrawExtButtonPenColor, CDrawExtButton)

CDrawExtButton::CDrawExtButton() {
    m_bDrawFocus = FALSE;
}

void CDrawExtButton::SetBitmap(UINT nIDBitmap, int flatStyle) {
    BITMAP info{};
    // The bitmap is loaded here only to read its width and height, then freed at once; if the load
    // fails, both stay 0.
    HBITMAP probe = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDBitmap));
    if (probe) {
        ::GetObjectW(probe, sizeof info, &info);
        ::DeleteObject(probe);
    }
    SetImage(nIDBitmap);
    // Before the window exists only the image and style are stored; the text and size are applied
    // only to a live window.
    if (m_hWnd) {
        SetWindowText(L"");
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_nFlatStyle = flatStyle;
    m_bDrawFocus = FALSE;
}

void CDrawExtButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    const COLORREF shadow = kvoGlobalData.m_clrBtnDkShadow, light = kvoGlobalData.m_clrBtnHilite;
    // Pressed look (shadow at top and left, light at bottom and right) while held with the mouse
    // over it, while checked, or when the item state says selected.
    if ((IsPushed() && IsHighlighted()) || IsChecked() || (uiState & ODS_SELECTED)) {
        pDC->Draw3dRect(&rectClient, shadow, light);
    } else if (m_nFlatStyle == BORDER_FLAT && !IsHighlighted()) {
        return;  // a flat button shows no border until the mouse is over it
    } else {
        pDC->Draw3dRect(&rectClient, light, shadow);
    }
    // Each drawn border takes one pixel per side, so DrawItem copies the face only inside it; a
    // flat, unhovered button keeps its full rectangle.
    rectClient.DeflateRect(1, 1);
}

void CDrawExtButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* target = CDC::FromHandle(lpDIS->hDC);
    CRect item = lpDIS->rcItem;
    CRect inner = item;
    OnDrawBorder(target, inner, lpDIS->itemState);
    // The face is drawn off screen on a near-white ground, then copied inside the border.
    CMemDC face(target, item.Width(), item.Height(), kColourNearWhite);
    CRect local(0, 0, item.Width(), item.Height());
    OnDraw(&face, local, lpDIS->itemState);
    DrawExtra(&face, local);
    ::BitBlt(target->m_hDC, inner.left, inner.top, inner.Width(), inner.Height(), face.m_hDC, inner.left - item.left,
             inner.top - item.top, SRCCOPY);
}

CDrawExtButton2::CDrawExtButton2() {
    SetFaceColor(kLookDark, TRUE);
}

void CDrawExtButtonPenColor::DrawExtra(CDC* pDC, const CRect& rectItem) {
    // For a 24 x 24 button the strip is (2, 15)-(22, 22): 2 pixels in from each side and 2 to 9
    // pixels above the bottom.
    CRect strip(rectItem.left + 2, rectItem.bottom - 9, rectItem.right - 2, rectItem.bottom - 2);
    pDC->FillSolidRect(&strip, m_color);
}
