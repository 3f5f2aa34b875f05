// The toolbar's painting and hit testing.
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/ToolBar.h"

// Scans buttons in index order and returns the first one that is not hidden and whose rectangle
// contains the point. A separator under the point gives -1 rather than falling through to a later
// button, and -1 also means nothing was hit.
int CKvoPToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < GetCount(); i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        if (button->IsHidden() || !button->Rect().PtInRect(point)) continue;
        return (button->m_nStyle & TBBS_SEPARATOR) ? -1 : i;
    }
    return -1;
}

// Only one index counts as highlighted. None does while an unlocked bar is being customized. In
// menu mode it is the hot index. Otherwise it is the button holding the mouse capture, if any,
// else the hot index. So with m_iButtonCapture 2 and m_iHighlighted 5 outside menu mode, only
// button 2 is drawn highlighted.
BOOL CKvoPToolBar::IsButtonHighlighted(int iButton) const {
    if (IsCustomizeMode() && !m_bLocked) return FALSE;
    if (m_bMenuMode) return iButton == m_iHighlighted;
    if (m_iButtonCapture >= 0) return iButton == m_iButtonCapture;
    return iButton == m_iHighlighted;
}

// A locked bar draws from its own strips and any other bar from the shared ones. The large strip
// replaces the normal one only when large icons are on, the bar is not in menu mode, and that
// large strip holds at least one image.
CKvoPToolBarImages* CKvoPToolBar::SelectImages(CKvoPToolBarImages* pShared, CKvoPToolBarImages* pOwn,
                                               CKvoPToolBarImages* pSharedLarge, CKvoPToolBarImages* pOwnLarge) {
    CKvoPToolBarImages* images = m_bLocked ? pOwn : pShared;
    CKvoPToolBarImages* large = m_bLocked ? pOwnLarge : pSharedLarge;
    if (s_bLargeIcons && !m_bMenuMode && large && large->GetCount() > 0) images = large;
    return images;
}

BOOL CKvoPToolBar::DrawButton(CDC* pDC, CKvoPToolbarButton* pButton, CKvoPToolBarImages* pImages, BOOL bHighlighted,
                              BOOL bDrawDisabledImages) {
    // Buttons that are invisible, hidden or outside the DC's clip region are skipped, and the
    // method reports TRUE in every case.
    if (!pButton->IsVisible() || pButton->IsHidden() || !pDC->RectVisible(&pButton->Rect())) return TRUE;
    // The customize look is used only in plain customize mode on an unlocked bar. The alternative
    // customize mode draws buttons as usual.
    const BOOL customizeLook = IsCustomizeMode() && !CKvoPToolbarButton::s_bAltCustomizeMode && !m_bLocked;
    // Graying is asked of the button only when it was drawn from an ordinary strip. When DoPaint
    // used the disabled strip, its pictures already show the disabled state.
    pButton->OnDraw(pDC, pButton->Rect(), pImages, IsHorizontal(), customizeLook, bHighlighted, m_bDrawBorders,
                    m_bGrayDisabledButtons && !bDrawDisabledImages);
    return TRUE;
}

void CKvoPToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) {
    CKvoPVisualManager::GetInstance()->OnDrawSeparator(pDC, GetBarFacts(), rect, bHorz);
}

// Draws into a memory DC in a fixed order: background, then every separator and button that meets
// the clip box, then the customize selection frame and drag marker, then the stretch track
// rectangle. The fade setting and the selected font are put back at the end.
void CKvoPToolBar::DoPaint(CDC* pDCPaint) {
    CRect clip;
    pDCPaint->GetClipBox(&clip);
    CRect client;
    GetClientRect(&client);
    CKvoPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();

    // The visual manager fills the client area first, and OnFillBackground can then paint over it.
    // The text colour and transparent mode set here are what buttons inherit unless they set their
    // own.
    look->OnFillBarBackground(pDC, GetBarFacts(), client, clip);
    OnFillBackground(pDC);
    pDC->SetTextColor(kvoGlobalData.m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    // Normal, cold and disabled strips each go through SelectImages. The menu strips are picked
    // directly, so large icons never apply to them.
    CKvoPToolBarImages* images = SelectImages(&s_Images, &m_ImagesLocked, &s_LargeImages, &m_LargeImagesLocked);
    CKvoPToolBarImages* cold =
        SelectImages(&s_ColdImages, &m_ColdImagesLocked, &s_LargeColdImages, &m_LargeColdImagesLocked);
    CKvoPToolBarImages* disabled =
        SelectImages(&s_DisabledImages, &m_DisabledImagesLocked, &s_LargeDisabledImages, &m_LargeDisabledImagesLocked);
    CKvoPToolBarImages* menuImages = m_bLocked ? &m_MenuImagesLocked : &s_MenuImages;
    CKvoPToolBarImages* menuDisabled = m_bLocked ? &m_DisabledMenuImagesLocked : &s_DisabledMenuImages;

    const CSize sizeImage = m_bMenuMode ? GetMenuImageSize() : GetImageSize();
    // When a cold strip exists, its pictures already show inactive buttons, so fading is switched
    // off for this whole paint. The previous setting saved here is restored on the last line.
    const BOOL fadeWas = look->IsFadeInactiveImage();
    if (cold->GetCount() > 0) look->SetFadeInactiveImage(FALSE);

    CKvoPToolBarImages* prepared = nullptr;
    CKvoPDrawState ds;
    // Keeps at most one strip between BeginDraw and EndDraw. Asking again for the prepared strip
    // costs nothing, and a different strip ends the current one first. A null strip succeeds
    // without preparing anything. A strip without an image well, or whose BeginDraw fails, returns
    // FALSE, which stops the button loop. After the normal strip is prepared, buttons drawn
    // normal, cold, cold, normal cause only two switches.
    auto prepare = [&](CKvoPToolBarImages* strip) -> BOOL {
        if (strip == prepared) return TRUE;
        if (prepared) prepared->EndDraw(ds);
        prepared = nullptr;
        if (!strip || !strip->GetImageWell()) return strip == nullptr;
        if (!strip->BeginDraw(ds, sizeImage, look->IsFadeInactiveImage())) return FALSE;
        prepared = strip;
        return TRUE;
    };
    // Without an image well in the normal strip, nothing is prepared. Every button then gets a
    // null strip, so only labels are drawn.
    const BOOL drawImages = images->GetImageWell() != nullptr;

    HGDIOBJ oldFont = ::SelectObject(*pDC, GetLayoutFont());
    BOOL ok = !drawImages || prepare(images);
    for (int i = 0; ok && i < GetCount(); i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        // Separators are clipped against GetButtonRect rather than Rect(). A separator that ends a
        // wrapped row is drawn with bHorz FALSE whatever the bar's orientation.
        if (button->m_nStyle & TBBS_SEPARATOR) {
            const CRect rect = GetButtonRect(button, IsHorizontal());
            CRect meet;
            if (meet.IntersectRect(rect, clip) && !button->IsHidden() && button->IsVisible())
                DrawSeparator(pDC, rect, button->m_bWrap ? FALSE : IsHorizontal());
            continue;
        }
        CRect meet;
        if (!meet.IntersectRect(button->Rect(), clip)) continue;
        const BOOL highlighted = IsButtonHighlighted(i);
        // During customization a disabled button is drawn as enabled.
        const BOOL isDisabled = (button->m_nStyle & TBBS_DISABLED) && !IsCustomizeMode();
        BOOL disabledStripUsed = FALSE;
        CKvoPToolBarImages* strip = nullptr;
        // On a toolbar, a disabled button uses the disabled strip if that strip has images.
        // Otherwise a button that is not highlighted, pressed or dropped down uses the cold strip
        // if that has images. Anything else uses the normal strip. In menu mode the menu strips
        // come first, and the toolbar strips are used only when the menu strip is empty.
        if (drawImages) {
            if (!m_bMenuMode) {
                strip = images;
                if (isDisabled && disabled->GetCount() > 0) {
                    strip = disabled;
                    disabledStripUsed = TRUE;
                } else if (!highlighted && !(button->m_nStyle & TBBS_PRESSED) && !button->IsDroppedDown() &&
                           cold->GetCount() > 0) {
                    strip = cold;
                }
            } else if (isDisabled && menuDisabled->GetCount() > 0) {
                strip = menuDisabled;
            } else if (menuImages->GetCount() > 0) {
                strip = menuImages;
            } else {
                strip = (isDisabled && disabled->GetCount() > 0) ? disabled : images;
            }
            // A failed prepare abandons the remaining buttons, but the steps after the loop still
            // run and restore the DC and fade state.
            if (!prepare(strip)) break;
        }
        DrawButton(pDC, button, strip, highlighted, disabledStripUsed);
    }
    // A selection past the end, say 7 on a bar now holding 5 buttons, is reset to -1 before
    // GetButton is asked for it.
    if (m_iSelected >= GetCount()) m_iSelected = -1;
    if (IsCustomizeMode() && !m_bLocked) {
        // The selected button's frame: two nested rectangles in the button-text colour.
        CKvoPToolbarButton* selected = GetButton(m_iSelected);
        // The frame appears only on the bar that holds the global customize selection, and only
        // around a storable button.
        if (selected && s_pSelToolbar == this && selected->CanBeStored()) {
            CRect frame = selected->Rect();
            // A button with its own window gets a frame one pixel taller at the top and at the
            // bottom.
            if (selected->GetHwnd()) frame.InflateRect(0, 1);
            for (int i = 0; i < 2; i++) {
                pDC->Draw3dRect(frame, kvoGlobalData.m_clrBtnText, kvoGlobalData.m_clrBtnText);
                frame.DeflateRect(1, 1);
            }
        }
        if (m_iDropIndex >= 0) DrawDragMarker(pDC);
    }
    if (m_bStretchButton && !m_rectTrack.IsRectEmpty()) pDC->DrawFocusRect(m_rectTrack);
    ::SelectObject(*pDC, oldFont);
    // The lambda ends a strip only when switching, so the strip prepared last is closed here.
    if (prepared) prepared->EndDraw(ds);
    look->SetFadeInactiveImage(fadeWas);
}

// Refreshes the global colours and the visual manager, then reloads all sixteen strips, the shared
// ones included. Every toolbar that receives the message reloads the shared strips again. Finally
// the bar, its frame and its children are repainted.
LRESULT CKvoPToolBar::OnSysColorChange(WPARAM, LPARAM) {
    kvoGlobalData.UpdateSysColors();
    CKvoPVisualManager::GetInstance()->OnUpdateSystemColors();
    for (CKvoPToolBarImages* images :
         {&s_Images, &s_ColdImages, &s_DisabledImages, &s_LargeImages, &s_LargeColdImages, &s_LargeDisabledImages,
          &s_MenuImages, &s_DisabledMenuImages, &m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked,
          &m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked, &m_MenuImagesLocked,
          &m_DisabledMenuImagesLocked})
        images->Reload();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

LRESULT CKvoPToolBar::OnNcCalcSize(WPARAM, LPARAM lParam) {
    // lParam points to the rectangle that m_Impl shrinks to the client area.
    m_Impl.CalcNcSize(reinterpret_cast<RECT*>(lParam));
    return 0;
}

LRESULT CKvoPToolBar::OnNcPaint(WPARAM wParam, LPARAM) {
    // A wParam of 1 means the whole frame and is passed on as a null region. Any other value is
    // used as the region handle to update.
    m_Impl.DrawNcArea(wParam == 1 ? nullptr : (HRGN)wParam);
    return 0;
}

void CKvoPToolBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}
