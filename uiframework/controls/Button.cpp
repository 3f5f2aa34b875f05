/*
 * Implements an owner-drawn push, check and radio button, and a menu button built on top of it.
 * Window messages arrive through WindowProc and PreTranslateMessage, which update shared state
 * flags (pushed, highlighted, captured, checked) and call RedrawNow. Painting comes back through
 * DrawItem, which fills the background, draws the border, then the content and then the focus
 * rectangle; the border step shrinks the rectangle the later steps get. Images live in
 * CKvoPButtonImage objects that own their own copies of the given handles. A tooltip window is
 * created only on first mouse use, from text stored earlier by SetTooltip.
 */
#include "uiframework/controls/Button.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/VisualManager.h"
#include "platform/Module.h"
#include <algorithm>
#include <commctrl.h>

// While this is non-null, the Enter key in either PreTranslateMessage does not click the button or
// open its menu; nothing in this file assigns it.
CKvoPPopupMenu* kvoActivePopupMenu = nullptr;

IMPLEMENT_DYNCREATE(CKvoPButton, CWnd)

BOOL CKvoPButton::m_bUseMemoryDC = TRUE;
// Static, so a single theme setting is shared by every button in the process.
BOOL CKvoPButton::m_bWinXPTheme = FALSE;
// Once set, InitStyle no longer computes a default theme setting, so a value chosen through
// EnableWinXPTheme is kept.
BOOL CKvoPButton::m_bWinXPThemeWasChecked = FALSE;

// ---------------------------------------------------------------------------------------
// One image of the button

BOOL CKvoPButtonImage::SetBitmap(HBITMAP hbmp, COLORREF clrTransparent) {
    // Clearing first means that on failure the image is left empty rather than still holding its
    // previous bitmap.
    Clear();
    if (!hbmp) return FALSE;
    BITMAP bm{};
    if (!::GetObjectW(hbmp, sizeof bm, &bm)) return FALSE;
    // The object keeps its own DIB-section copy, so the caller still owns hbmp; this is why
    // SetImage can delete its inputs after the call.
    m_hbmp = (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!m_hbmp) return FALSE;
    m_size = CSize(bm.bmWidth, bm.bmHeight);
    m_clrTransparent = clrTransparent;
    return TRUE;
}

BOOL CKvoPButtonImage::SetIcon(HICON hIcon) {
    Clear();
    ICONINFO info{};
    // GetIconInfo creates bitmaps that the caller must delete; they are read for the size and
    // freed below.
    if (!hIcon || !::GetIconInfo(hIcon, &info)) return FALSE;
    BITMAP bm{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    // A monochrome icon has no colour bitmap, and its mask holds the AND and XOR halves stacked
    // vertically, so a 32x64 mask gives a 32x32 icon.
    m_size = CSize(bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    // Like bitmaps, icons are copied, so the caller's handle stays the caller's.
    m_hIcon = ::CopyIcon(hIcon);
    return m_hIcon != nullptr;
}

void CKvoPButtonImage::Clear() {
    if (m_hbmp) ::DeleteObject(m_hbmp);
    m_hbmp = nullptr;
    if (m_hIcon) ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    m_size = CSize(0, 0);
}

// When both an icon and a bitmap are present, the icon is drawn. Disabled images use the system's
// embossed DrawState effect.
void CKvoPButtonImage::Draw(CDC* pDC, CPoint pt, BOOL bDisabled) const {
    if (m_hIcon) {
        if (bDisabled)
            pDC->DrawState(pt, m_size, m_hIcon, DST_ICON | DSS_DISABLED);
        else
            ::DrawIconEx(pDC->m_hDC, pt.x, pt.y, m_hIcon, m_size.cx, m_size.cy, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!m_hbmp) return;
    if (bDisabled) {
        pDC->DrawState(pt, m_size, m_hbmp, DST_BITMAP | DSS_DISABLED);
        return;
    }
    // A transparent blit made from three raster operations, using a scratch DC and mask that are
    // created and freed on each draw.
    HDC hdcSrc = ::CreateCompatibleDC(pDC->m_hDC);
    HDC hdcMask = ::CreateCompatibleDC(pDC->m_hDC);
    HBITMAP hbmMask = ::CreateBitmap(m_size.cx, m_size.cy, 1, 1, nullptr);
    HGDIOBJ oldSrc = ::SelectObject(hdcSrc, m_hbmp);
    HGDIOBJ oldMask = ::SelectObject(hdcMask, hbmMask);
    // The mask is white where the image has its transparent colour.
    ::SetBkColor(hdcSrc, m_clrTransparent);
    ::BitBlt(hdcMask, 0, 0, m_size.cx, m_size.cy, hdcSrc, 0, 0, SRCCOPY);
    // With white background and black text, the mono mask comes out as white on transparent pixels
    // and black elsewhere. XOR the image in, AND with the mask (this zeroes the opaque pixels),
    // then XOR the image again: transparent pixels get back the original destination (D^I^I) and
    // opaque pixels become the image (0^I).
    const COLORREF oldBk = ::SetBkColor(pDC->m_hDC, RGB(255, 255, 255));
    const COLORREF oldText = ::SetTextColor(pDC->m_hDC, RGB(0, 0, 0));
    ::BitBlt(pDC->m_hDC, pt.x, pt.y, m_size.cx, m_size.cy, hdcSrc, 0, 0, SRCINVERT);
    ::BitBlt(pDC->m_hDC, pt.x, pt.y, m_size.cx, m_size.cy, hdcMask, 0, 0, SRCAND);
    ::BitBlt(pDC->m_hDC, pt.x, pt.y, m_size.cx, m_size.cy, hdcSrc, 0, 0, SRCINVERT);
    ::SetBkColor(pDC->m_hDC, oldBk);
    ::SetTextColor(pDC->m_hDC, oldText);
    ::SelectObject(hdcMask, oldMask);
    ::SelectObject(hdcSrc, oldSrc);
    ::DeleteObject(hbmMask);
    ::DeleteDC(hdcMask);
    ::DeleteDC(hdcSrc);
}

// ---------------------------------------------------------------------------------------
// Creation and style

CKvoPButton::CKvoPButton() = default;

CKvoPButton::~CKvoPButton() {
    CleanUp();
}

// Resetting m_sizeImage to zero makes OnDraw skip the image branch until a new image is set.
void CKvoPButton::CleanUp() {
    m_sizeImage = CSize(0, 0);
    m_Image.Clear();
    m_ImageHot.Clear();
    m_ImageDisabled.Clear();
    m_ImageChecked.Clear();
    m_ImageCheckedHot.Clear();
    m_ImageCheckedDisabled.Clear();
}

// Creates a window of the standard BUTTON class; PreCreateWindow runs first and reads the
// requested style.
BOOL CKvoPButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CKvoPButton::InitStyle(DWORD dwStyle) {
    // The low nibble of the style holds the button type; push and other types leave every check
    // and radio flag unset.
    switch (dwStyle & 0x0F) {
    case BS_AUTOCHECKBOX:
        m_bAutoCheck = TRUE;
        m_bCheckButton = TRUE;
        break;
    case BS_CHECKBOX: m_bCheckButton = TRUE; break;
    case BS_AUTORADIOBUTTON:
        m_bAutoCheck = TRUE;
        m_bRadioButton = TRUE;
        break;
    case BS_RADIOBUTTON: m_bRadioButton = TRUE; break;
    default: break;
    }
    if (m_bCheckButton || m_bRadioButton) {
        // BS_CENTER is BS_LEFT|BS_RIGHT, so the mask gives left, right, both (centre) or neither;
        // neither keeps the current m_nAlignStyle, and push buttons never reach this.
        switch (dwStyle & BS_CENTER) {
        case BS_LEFT: m_nAlignStyle = ALIGN_LEFT; break;
        case BS_RIGHT: m_nAlignStyle = ALIGN_RIGHT; break;
        case BS_CENTER: m_nAlignStyle = ALIGN_CENTER; break;
        default: break;
        }
    }
    if (!m_bWinXPThemeWasChecked) {
        if (!m_bWinXPTheme) m_bWinXPTheme = AfxGetResourceHandle() != nullptr;
        m_bWinXPThemeWasChecked = TRUE;
    }
}

BOOL CKvoPButton::PreCreateWindow(CREATESTRUCT& cs) {
    InitStyle(cs.style);
    // The default-push bit is removed before the window exists; PreSubclassWindow does the same
    // for windows that are subclassed.
    cs.style &= ~BS_DEFPUSHBUTTON;
    cs.style |= 0x0A;
    return CWnd::PreCreateWindow(cs);
}

void CKvoPButton::PreSubclassWindow() {
    // A window made by Create was already looked at before its creation.
    if (!m_bCheckButton && !m_bRadioButton) InitStyle(GetStyle());
    // Owner draw makes the system request WM_DRAWITEM, which KvoDrawOwnerButton forwards to
    // DrawItem.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
    CWnd::PreSubclassWindow();
}

// Sets the static flag for every button and stops InitStyle from replacing it.
void CKvoPButton::EnableWinXPTheme(BOOL bEnable) {
    m_bWinXPTheme = bEnable;
    m_bWinXPThemeWasChecked = TRUE;
}

// ---------------------------------------------------------------------------------------
// Images and colours

void CKvoPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID) {
    CleanUp();
    // A zero main ID leaves the button with no images at all, because CleanUp has already run.
    if (uiBmpResId == 0) return;
    auto load = [](UINT id) -> HBITMAP {
        if (id == 0) return nullptr;
        return (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                     LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    };
    HBITMAP hbmp = load(uiBmpResId);
    if (!hbmp) return;
    // The loaded handles are passed with bAutoDestroy TRUE; SetBitmap keeps copies, so the loaded
    // bitmaps are freed right after.
    SetImage(hbmp, TRUE, load(uiBmpHotResId), FALSE, load(uiBmpDsblResID));
}

void CKvoPButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bMap3dColors,
                           HBITMAP hBitmapDisabled) {
    CleanUp();
    HBITMAP bitmaps[3] = {hBitmap, hBitmapHot, hBitmapDisabled};
    CKvoPButtonImage* strips[3] = {&m_Image, &m_ImageHot, &m_ImageDisabled};
    for (int i = 0; i < 3; ++i) {
        if (!bitmaps[i]) {
            // A missing normal image stops everything. A missing hot image stops before the
            // disabled slot, so a disabled image is used only when a hot image is also present.
            if (i < 2) break;  // the disabled image is optional on its own
            continue;
        }
        BITMAP bm{};
        ::GetObjectW(bitmaps[i], sizeof bm, &bm);
        // Only the normal image sets the layout size; hot and disabled images are drawn at that
        // image's position whatever their own size.
        if (i == 0) m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
        // Light gray is the transparent key when 3D colour mapping is requested or the bitmap has
        // 9 to 31 bits per pixel, such as 16 or 24. Otherwise the current button-face colour is
        // the key.
        const BOOL bGrayKey = bMap3dColors || (bm.bmBitsPixel > 8 && bm.bmBitsPixel < 32);
        strips[i]->SetBitmap(bitmaps[i], bGrayKey ? RGB(192, 192, 192) : kvoGlobalData.m_clrBtnFace);
    }
    // Every non-null handle passed in is deleted, including one skipped because an earlier slot
    // was empty.
    if (bAutoDestroy)
        for (HBITMAP h : bitmaps)
            if (h) ::DeleteObject(h);
}

void CKvoPButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled, BOOL) {
    CleanUp();
    HICON icons[3] = {hIcon, hIconHot, hIconDisabled};
    CKvoPButtonImage* strips[3] = {&m_Image, &m_ImageHot, &m_ImageDisabled};
    for (int i = 0; i < 3; ++i) {
        if (!icons[i]) {
            if (i < 2) break;
            continue;
        }
        // m_sizeImage ends up as the size of the last icon stored, so a hot or disabled icon of
        // another size changes the layout.
        if (strips[i]->SetIcon(icons[i])) m_sizeImage = strips[i]->GetSize();
    }
    if (bAutoDestroy)
        for (HICON h : icons)
            if (h) ::DestroyIcon(h);
}

void CKvoPButton::SetTooltip(LPCWSTR lpszToolTipText) {
    // A null text turns the tip off and drops any text still waiting for the tooltip window.
    if (!lpszToolTipText) {
        if (m_hwndToolTip) ::SendMessageW(m_hwndToolTip, TTM_ACTIVATE, FALSE, 0);
        m_bTipPending = FALSE;
        return;
    }
    // Before the button window exists, the text is not kept at all.
    if (!m_hWnd) return;
    if (!m_hwndToolTip) {
        // Stored until MakeToolTip creates the tooltip window on the first relayed mouse message.
        m_pendingTip = lpszToolTipText;
        m_bTipPending = TRUE;
        return;
    }
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = m_hWnd;
    ti.uId = (UINT_PTR)m_hWnd;
    ti.lpszText = const_cast<LPWSTR>(lpszToolTipText);
    // The single tool is keyed by this window's handle, so a count of zero means it has not been
    // added yet; later calls only replace its text.
    if (::SendMessageW(m_hwndToolTip, TTM_GETTOOLCOUNT, 0, 0) == 0)
        ::SendMessageW(m_hwndToolTip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
    else
        ::SendMessageW(m_hwndToolTip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
    ::SendMessageW(m_hwndToolTip, TTM_ACTIVATE, TRUE, 0);
}

HWND CKvoPButton::MakeToolTip() {
    // Creates nothing unless text is pending, so a button that never called SetTooltip never gets
    // a tooltip window.
    if (m_hwndToolTip || !m_bTipPending || !m_hWnd) return m_hwndToolTip;
    m_bTipPending = FALSE;
    const CString text = m_pendingTip;
    // The pending text is copied and cleared before the window exists, so the SetTooltip call
    // below takes the add-tool path and not the pending path.
    m_pendingTip.Empty();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    m_hwndToolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    if (!m_hwndToolTip) return nullptr;
    // -1 leaves the tooltip's default width limit in place.
    if (kvoGlobalData.m_nMaxToolTipWidth != -1)
        ::SendMessageW(m_hwndToolTip, TTM_SETMAXTIPWIDTH, 0, kvoGlobalData.m_nMaxToolTipWidth);
    SetTooltip(text);
    return m_hwndToolTip;
}

void CKvoPButton::SetFaceColor(COLORREF crFace, BOOL bRedraw) {
    // (COLORREF)-1 means the system button-face colour is used, as OnFillBackground and
    // OnDrawFocusRect show.
    m_clrFace = crFace;
    if (bRedraw && m_hWnd) RedrawNow();
}

// ---------------------------------------------------------------------------------------
// Painting

BOOL KvoDrawOwnerButton(LPDRAWITEMSTRUCT lpDIS) {
    // For a parent's WM_DRAWITEM handling. It returns FALSE for non-button items and for windows
    // with no permanent CKvoPButton object, so the caller can fall back to its own drawing.
    if (!lpDIS || lpDIS->CtlType != ODT_BUTTON) return FALSE;
    CKvoPButton* pButton = DYNAMIC_DOWNCAST(CKvoPButton, CWnd::FromHandlePermanent(lpDIS->hwndItem));
    if (!pButton) return FALSE;
    pButton->DrawItem(lpDIS);
    return TRUE;
}

void CKvoPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDCTarget = CDC::FromHandle(lpDIS->hDC);
    // OnDrawBorder takes the rectangle by reference and deflates it, so OnDraw and the focus
    // rectangle work inside the border.
    auto paint = [&](CDC* pDC) {
        CRect rectClient = lpDIS->rcItem;
        OnFillBackground(pDC, rectClient);
        OnDrawBorder(pDC, rectClient, lpDIS->itemState);
        OnDraw(pDC, rectClient, lpDIS->itemState);
        if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus) OnDrawFocusRect(pDC, rectClient);
    };
    // The static m_bUseMemoryDC (TRUE by default) picks between painting through a CKvoPMemDC
    // built over the target DC and painting on the target directly.
    if (m_bUseMemoryDC) {
        CKvoPMemDC memDC(*pDCTarget, this);
        paint(&memDC.GetDC());
    } else {
        paint(pDCTarget);
    }
}

void CKvoPButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    // Background source in order of priority: the parent's background when transparent, then the
    // system face brush, then the custom face colour.
    if (m_bTransparent) {
        kvoGlobalData.DrawParentBackground(this, pDC);
    } else if (m_clrFace == (COLORREF)-1) {
        ::FillRect(pDC->m_hDC, &rectClient, (HBRUSH)kvoGlobalData.m_brBtnFace.m_hObject);
    } else {
        pDC->FillSolidRect(&rectClient, m_clrFace);
    }
    // The check highlight is left out while the button is pressed with the mouse over it, so the
    // pressed look is shown alone.
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted)) {
        CKvoPDrawManager dm(*pDC);
        dm.HighlightRect(rectClient);
    }
}

void CKvoPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    // Borderless buttons still inset the content by 2 pixels, the same as a full two-line border.
    if (m_nFlatStyle == BORDER_NONE) {
        rectClient.DeflateRect(2, 2);
        return;
    }
    const BOOL bThemed = IsThemed();
    BOOL bDrawnByTheme = FALSE;
    if (bThemed) {
        // A checked button is drawn in the pressed theme state, the same as a mouse or keyboard
        // press.
        const KvoButtonState state = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked
                                         ? KvoButtonPressed
                                     : m_bHighlighted ? KvoButtonHighlighted
                                                      : KvoButtonNormal;
        // The theme call can return FALSE, and then the classic border below is drawn even though
        // the button is themed.
        bDrawnByTheme = CKvoPVisualManager::GetInstance()->DrawPushButtonWinXP(pDC, rectClient, m_hWnd, state);
    }
    const auto& g = kvoGlobalData;
    if ((m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked) {
        if (bDrawnByTheme) {
            rectClient.DeflateRect(2, 2);
        } else {
            // Sunken edge: dark shadow on top and left, highlight on bottom and right. Flat
            // buttons get only this single line.
            pDC->Draw3dRect(&rectClient, g.m_clrBtnDkShadow, g.m_clrBtnHilite);
            rectClient.DeflateRect(1, 1);
            if (m_nFlatStyle != BORDER_FLAT) {
                pDC->Draw3dRect(&rectClient, g.m_clrBtnShadow, g.m_clrBtnLight);
                rectClient.DeflateRect(1, 1);
            }
        }
        // The push offset moves only the top-left edge, so with (1,1) unthemed text and image
        // shift one pixel right and down. Themed buttons never shift.
        if (!bThemed) {
            rectClient.left += m_sizePushOffset.cx;
            rectClient.top += m_sizePushOffset.cy;
        }
    } else if (bDrawnByTheme || (m_nFlatStyle == BORDER_FLAT && !m_bHighlighted)) {
        rectClient.DeflateRect(2, 2);
    } else {
        pDC->Draw3dRect(&rectClient, g.m_clrBtnHilite, g.m_clrBtnDkShadow);
        rectClient.DeflateRect(1, 1);
        // The inner line is drawn only for 3D buttons and for semi-flat buttons under the mouse;
        // other cases end with a 1-pixel inset.
        if (m_nFlatStyle == BORDER_3D || (m_nFlatStyle == BORDER_SEMIFLAT && m_bHighlighted)) {
            pDC->Draw3dRect(&rectClient, g.m_clrBtnLight, g.m_clrBtnShadow);
            rectClient.DeflateRect(1, 1);
        }
    }
}

void CKvoPButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
    CRect rectFocus = rectClient;
    rectFocus.DeflateRect(1, 1);
    // Unthemed buttons inset the focus frame one more pixel and first paint it in the face colour,
    // because DrawFocusRect XORs and the result then depends only on that known colour.
    if (!IsThemed()) {
        rectFocus.DeflateRect(1, 1);
        const COLORREF clrFace = m_clrFace == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : m_clrFace;
        pDC->Draw3dRect(&rectFocus, clrFace, clrFace);
    }
    pDC->DrawFocusRect(&rectFocus);
}

HFONT CKvoPButton::SelectFont(CDC* pDC) {
    // Uses the font from WM_SETFONT, or DEFAULT_GUI_FONT when none was set; the old font is
    // returned so callers can select it back.
    HFONT hFont = m_hFont ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    return (HFONT)pDC->SelectObject((HGDIOBJ)hFont);
}

// Hook for derived classes; this version ignores the state argument and draws on a copy of the
// rectangle.
void CKvoPButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT) {
    CRect rectText = rect;
    pDC->DrawText(strText, &rectText, uiDTFlags);
}

void CKvoPButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    CString strText;
    if (m_hWnd) GetWindowText(strText);
    CRect rectText = rect;
    CRect rectImage = rect;

    // The area is split between image and text only when there is text; an image alone is centred
    // in the whole rectangle.
    if (m_sizeImage.cx > 0) {
        if (!strText.IsEmpty()) {
            const int nMargin = GetImageHorzMargin();
            const int nVertMargin = GetVertMargin();
            // Image on top: with top 0, image height 16 and margin 4, the image area is 0 to 20
            // and the text starts at 20, ending 4 pixels above the bottom.
            if (m_bTopImage) {
                rectImage.bottom = rectImage.top + m_sizeImage.cy + nVertMargin;
                rectText.top = rectImage.bottom;
                rectText.bottom -= nVertMargin;
            } else if (m_bRightImage) {
                rectImage.right -= nMargin / 2;
                rectImage.left = rectImage.right - m_sizeImage.cx;
                rectText.right = rectImage.left;
            } else {
                rectImage.left += nMargin / 2;
                rectImage.right = rectImage.left + m_sizeImage.cx;
                rectText.left = rectImage.right;
            }
        }
        // Centred in its area, never moved above it.
        rectImage.left += std::max<int>(0, (rectImage.Width() - m_sizeImage.cx) / 2);
        rectImage.top += std::max<int>(0, (rectImage.Height() - m_sizeImage.cy) / 2);
        rectImage.right = rectImage.left + m_sizeImage.cx;
        rectImage.bottom = rectImage.top + m_sizeImage.cy;
    } else {
        rectImage.SetRectEmpty();
    }

    const HFONT hOldFont = SelectFont(pDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // -1 selects the system text colour; a hover colour, if set, overrides it while the button is
    // highlighted.
    COLORREF clrText = m_clrRegular == (COLORREF)-1 ? kvoGlobalData.m_clrBtnText : m_clrRegular;
    if (m_bHighlighted && m_clrHover != (COLORREF)-1) clrText = m_clrHover;

    UINT uiDTFlags = DT_END_ELLIPSIS;
    // Any newline makes the text multi-line. Single-line text is centred vertically; multi-line
    // text loses half a vertical margin at top and bottom.
    const BOOL bMultiLine = strText.Find(L'\n') >= 0;
    if (!bMultiLine) {
        uiDTFlags |= DT_SINGLELINE | DT_VCENTER;
    } else {
        rectText.DeflateRect(0, GetVertMargin() / 2);
    }
    // Alignment acts on the text area left after the image split; centre is used for any value
    // other than left or right.
    switch (m_nAlignStyle) {
    case ALIGN_LEFT: rectText.left += GetImageHorzMargin() / 2; break;
    case ALIGN_RIGHT:
        rectText.right -= GetImageHorzMargin() / 2;
        uiDTFlags |= DT_RIGHT;
        break;
    default: uiDTFlags |= DT_CENTER; break;
    }
    if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL)) uiDTFlags |= DT_RTLREADING;

    // Set after a resize when auto tooltips are on. This paint measures the text once and sets the
    // tip to the full text only when single-line text is wider than its area; otherwise it clears
    // the tip.
    if (m_bDelayFullTextTooltipSet) {
        const BOOL bTooWide = !bMultiLine && pDC->GetTextExtent(strText).cx > rectText.Width();
        SetTooltip(bTooWide ? (LPCWSTR)strText : nullptr);
        m_bDelayFullTextTooltipSet = FALSE;
    }

    // Greying happens only when m_bGrayDisabled is set. It draws a highlight copy one pixel down
    // and right, then the grayed text on top for an embossed look.
    const BOOL bDisabled = (uiState & ODS_DISABLED) && m_bGrayDisabled;
    if (bDisabled) {
        pDC->SetTextColor(kvoGlobalData.m_clrBtnHilite);
        CRect rectShft = rectText;
        rectShft.OffsetRect(1, 1);
        OnDrawText(pDC, rectShft, strText, uiDTFlags, uiState);
        clrText = kvoGlobalData.m_clrGrayedText;
    }
    pDC->SetTextColor(clrText);
    OnDrawText(pDC, rectText, strText, uiDTFlags, uiState);

    if (!rectImage.IsRectEmpty()) {
        // The checked image set is used only when m_ImageChecked reports a nonzero GetCount;
        // otherwise checked buttons show the normal set.
        const BOOL bChecked = m_bChecked && m_ImageChecked.GetCount() > 0;
        const CKvoPButtonImage& normal = bChecked ? m_ImageChecked : m_Image;
        const CKvoPButtonImage& hot = bChecked ? m_ImageCheckedHot : m_ImageHot;
        const CKvoPButtonImage& disabled = bChecked ? m_ImageCheckedDisabled : m_ImageDisabled;
        const CKvoPButtonImage* pImage = &normal;
        BOOL bDrawDisabled = FALSE;
        // Order of choice: a dedicated disabled image, then a hot image while highlighted, then
        // the normal image, drawn with the system disabled effect when disabled.
        if (bDisabled && disabled.GetCount() > 0) {
            pImage = &disabled;
        } else if (m_bHighlighted && hot.GetCount() > 0) {
            pImage = &hot;
        } else if (bDisabled) {
            bDrawDisabled = TRUE;
        }
        pImage->Draw(pDC, rectImage.TopLeft(), bDrawDisabled);
    }

    // Background mode and font are restored so the DC is returned as DrawItem got it.
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject((HGDIOBJ)hOldFont);
}

CSize CKvoPButton::SizeToContent(BOOL bCalcOnly) {
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    const HFONT hOld = SelectFont(&dc);
    CSize sizeText(0, 0);
    // Single-line text is measured as one run; multi-line text is word-wrapped at the current
    // client width to get its height.
    if (strText.Find(L'\n') < 0) {
        if (!strText.IsEmpty()) sizeText = dc.GetTextExtent(strText);
    } else {
        CRect rectClient;
        GetClientRect(&rectClient);
        CRect rectText(0, 0, rectClient.Width(), 0);
        sizeText.cy = dc.DrawText(strText, &rectText, DT_CALCRECT | DT_WORDBREAK);
        sizeText.cx = rectText.Width();
    }
    dc.SelectObject((HGDIOBJ)hOld);

    const int nMargin = GetImageHorzMargin();
    const int nVertMargin = GetVertMargin();
    CSize size;
    // Image on top, image 16x16, text 40x13, margins 8 and 4: width max(16,40)+8+8 = 56, height
    // 16+8+13+4 = 41.
    if (m_bTopImage) {
        size.cx = std::max<int>(m_sizeImage.cx, sizeText.cx) + nMargin + (sizeText.cx > 0 ? nMargin : 0);
        size.cy = m_sizeImage.cy + 2 * nVertMargin + sizeText.cy + (sizeText.cy > 0 ? nVertMargin : 0);
    } else {
        // Image beside the text, same numbers: width 8+16+40+8 = 72, height max(16,13)+8 = 24.
        // With no text, the trailing margin is dropped.
        size.cx = nMargin + m_sizeImage.cx + sizeText.cx + (sizeText.cx > 0 ? nMargin : 0);
        size.cy = std::max<int>(m_sizeImage.cy, sizeText.cy) + 2 * nVertMargin;
    }
    // Only the size changes; position and Z order are kept.
    if (!bCalcOnly) SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// ---------------------------------------------------------------------------------------
// Mouse and keyboard

void CKvoPButton::NotifyParent() {
    CWnd* pParent = GetParent();
    // SendMessage runs the parent's handler before this returns, and that handler may destroy the
    // button; callers such as OnLButtonUp and OnShowMenu check IsWindow after calls that can do
    // this.
    if (pParent) pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

void CKvoPButton::RedrawNow(BOOL bErase) {
    // UpdateWindow paints at once instead of waiting for the next WM_PAINT, so state changes show
    // before slow handlers run.
    Invalidate(bErase);
    UpdateWindow();
}

void CKvoPButton::OnMouseMove(UINT nFlags, CPoint point) {
    m_bHover = FALSE;
    const BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
    // An unthemed 3D button looks the same when hovered, so its hover is tracked only while the
    // left button is held.
    if (bLButton || m_nFlatStyle != BORDER_3D || IsThemed()) {
        BOOL bRedraw = FALSE;
        CRect rectClient;
        GetClientRect(&rectClient);
        if (rectClient.PtInRect(point)) {
            m_bHover = TRUE;
            if (!m_bHighlighted) {
                m_bHighlighted = TRUE;
                bRedraw = TRUE;
            }
            if (bLButton && m_bClickiedInside && !m_bPushed) {
                m_bPushed = TRUE;
                bRedraw = TRUE;
            }
            // Capture is taken on hover so that the move that leaves the button still arrives and
            // clears the highlight.
            if (!m_bCaptured) {
                SetCapture();
                m_bCaptured = TRUE;
                bRedraw = TRUE;
            }
        } else {
            // When the pointer is dragged out with the button held, only the pushed look is
            // dropped; moving back in pushes it again if the press started inside.
            if (bLButton) {
                if (m_bPushed) {
                    m_bPushed = FALSE;
                    bRedraw = TRUE;
                }
            } else if (m_bHighlighted) {
                m_bHighlighted = FALSE;
                bRedraw = TRUE;
            }
            // Capture is kept while any mouse button is held, so the release is still received.
            if (m_bCaptured && !(nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
                ReleaseCapture();
                m_bCaptured = FALSE;
                bRedraw = TRUE;
            }
        }
        if (bRedraw) RedrawNow();
    }
    Default();
}

void CKvoPButton::OnLButtonDown(UINT, CPoint) {
    // In respond-on-down mode the click is reported at once and no pressed state or capture is set
    // up.
    if (m_bResponseOnButtonDown) {
        NotifyParent();
    } else {
        m_bPushed = TRUE;
        m_bClickiedInside = TRUE;
        m_bHighlighted = TRUE;
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = TRUE;
        }
        RedrawNow();
        // The repeat timer is handled in WindowProc and reports a click on each tick while the
        // button stays pushed and highlighted.
        if (m_nAutoRepeatTimeDelay > 0) SetTimer(IdAutoRepeat, (UINT)m_nAutoRepeatTimeDelay);
    }
    Default();
}

void CKvoPButton::OnLButtonUp(UINT, CPoint) {
    // A click counts only when the press started inside and the pointer is still over the button
    // at release.
    const BOOL bClicked = m_bPushed && m_bClickiedInside && m_bHighlighted;
    m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;

    // A checkbox toggles. A radio button only turns on, and clears the others in its group.
    if (bClicked && m_bAutoCheck) {
        if (m_bCheckButton) {
            m_bChecked = !m_bChecked;
        } else if (m_bRadioButton && !m_bChecked) {
            m_bChecked = TRUE;
            UncheckRadioButtonsInGroup();
        }
    }
    // The release after a double click sends an extra BN_CLICKED.
    if (m_bWasDblClk) {
        m_bWasDblClk = FALSE;
        NotifyParent();
    }
    HWND hWnd = m_hWnd;
    RedrawNow(TRUE);
    Default();
    // The handle saved above lets the method stop here if the window was destroyed while the
    // default handling ran.
    if (!::IsWindow(hWnd)) return;

    ReleaseCapture();
    m_bCaptured = FALSE;
    if (m_nAutoRepeatTimeDelay > 0) KillTimer(IdAutoRepeat);
    if (m_hwndToolTip) {
        // The tip goes away and comes back with the next rest of the mouse.
        ::SendMessageW(m_hwndToolTip, TTM_POP, 0, 0);
        // The tip's current text is read into a 1024-character buffer and set again, which also
        // makes the tool active again.
        wchar_t szText[1024] = {};
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = m_hWnd;
        ti.uId = (UINT_PTR)m_hWnd;
        ti.lpszText = szText;
        ::SendMessageW(m_hwndToolTip, TTM_GETTEXTW, 1024, (LPARAM)&ti);
        SetTooltip(szText);
    }
}

void CKvoPButton::OnLButtonDblClk(UINT, CPoint) {
    // Marks the button pressed so the next release counts as a click, and sets the flag for its
    // extra notification.
    m_bPushed = m_bClickiedInside = m_bHighlighted = TRUE;
    RedrawNow();
    Default();
    m_bWasDblClk = TRUE;
}

void CKvoPButton::OnCancelMode() {
    Default();
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
        RedrawNow();
    }
    // The repeat timer is stopped even when the button had no capture.
    KillTimer(IdAutoRepeat);
}

void CKvoPButton::OnKillFocus(CWnd*) {
    Default();
    // Capture and every press and hover flag are dropped, so a button that loses focus mid-press
    // never reports the click.
    ReleaseCapture();
    m_bCaptured = FALSE;
    m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
    RedrawNow();
}

void CKvoPButton::UncheckRadioButtonsInGroup() {
    CWnd* pParent = GetParent();
    if (!pParent) return;
    HWND hWnd = m_hWnd;
    // GetNextDlgGroupItem wraps around the group, so the loop visits each other item once and ends
    // when it comes back to this button. Only CKvoPButton radio buttons are changed.
    for (HWND h = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, FALSE); h && h != hWnd;
         h = ::GetNextDlgGroupItem(pParent->m_hWnd, h, FALSE)) {
        CKvoPButton* pOther = DYNAMIC_DOWNCAST(CKvoPButton, CWnd::FromHandlePermanent(h));
        if (pOther && pOther->m_bRadioButton && pOther->m_bChecked) {
            pOther->m_bChecked = FALSE;
            pOther->RedrawNow();
        }
    }
}

CKvoPButton* CKvoPButton::FindRadioInGroup(BOOL bNext) {
    CWnd* pParent = GetParent();
    if (!pParent) return nullptr;
    HWND hWnd = m_hWnd;
    // bNext picks the walking direction, passed as the function's previous flag. The first
    // visible, enabled radio found is returned; null when there is none.
    for (HWND h = ::GetNextDlgGroupItem(pParent->m_hWnd, hWnd, !bNext); h && h != hWnd;
         h = ::GetNextDlgGroupItem(pParent->m_hWnd, h, !bNext)) {
        CKvoPButton* pOther = DYNAMIC_DOWNCAST(CKvoPButton, CWnd::FromHandlePermanent(h));
        if (pOther && pOther->m_bRadioButton && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) return pOther;
    }
    return nullptr;
}

BOOL CKvoPButton::PreTranslateMessage(MSG* pMsg) {
    // Relaying mouse messages is what creates the tooltip on first use, through MakeToolTip.
    if ((pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP) &&
        MakeToolTip())
        ::SendMessageW(m_hwndToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        // Enter clicks any button, not only auto-style ones.
        if (pMsg->wParam == VK_RETURN && !kvoActivePopupMenu) {
            NotifyParent();
            return TRUE;
        }
        if (m_bAutoCheck && GetParent()) {
            if (m_bCheckButton && pMsg->wParam == VK_SPACE) {
                m_bChecked = !m_bChecked;
                RedrawNow();
                NotifyParent();
                return TRUE;
            }
            if (m_bRadioButton) {
                BOOL bNext;
                switch (pMsg->wParam) {
                case VK_LEFT:
                case VK_UP: bNext = FALSE; break;
                case VK_RIGHT:
                case VK_DOWN: bNext = TRUE; break;
                // Keys other than the arrows go to default processing for radio buttons.
                default: return CWnd::PreTranslateMessage(pMsg);
                }
                if (CKvoPButton* pOther = FindRadioInGroup(bNext)) {
                    // BM_SETCHECK goes through WindowProc, which clears the rest of the group
                    // before focus and the notification move to the new button.
                    pOther->SendMessage(BM_SETCHECK, 1);
                    pOther->SetFocus();
                    pOther->NotifyParent();
                }
                // Arrow keys are consumed even when no other radio button qualifies.
                return TRUE;
            }
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The background is left unerased because DrawItem fills it itself.
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, CPoint(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, CPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, CPoint(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, CPoint(lParam)); return 0;
    case WM_CANCELMODE: OnCancelMode(); return 0;
    case WM_KILLFOCUS: OnKillFocus(CWnd::FromHandle((HWND)wParam)); return 0;
    case WM_TIMER:
        if (wParam == IdAutoRepeat) {
            if (m_bPushed && m_bHighlighted) NotifyParent();
            return 0;
        }
        break;
    case WM_ENABLE: {
        // Disabling drops press state and capture so the button cannot stay pushed; any enable
        // change repaints.
        if (!wParam) {
            m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;
            if (m_bCaptured) {
                ReleaseCapture();
                m_bCaptured = FALSE;
            }
        }
        RedrawNow();
        break;
    }
    case WM_SETCURSOR:
        // The custom cursor is used only while the pointer is inside the client area; otherwise
        // default handling picks the cursor.
        if (m_hCursor) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            CRect rectClient;
            GetClientRect(&rectClient);
            if (rectClient.PtInRect(pt)) {
                ::SetCursor(m_hCursor);
                return TRUE;
            }
        }
        break;
    case WM_SETFONT:
        // The font is only stored, not owned; the low word of lParam asks for a redraw.
        m_hFont = (HFONT)wParam;
        if (LOWORD(lParam)) RedrawNow();
        return 0;
    case WM_GETFONT: return (LRESULT)m_hFont;
    case WM_SIZE:
        // A new size may make the text overflow, so the next paint checks the tooltip again.
        if (m_bAutoTooltip) m_bDelayFullTextTooltipSet = TRUE;
        break;
    case WM_DESTROY:
        if (m_hwndToolTip) ::DestroyWindow(m_hwndToolTip);
        m_hwndToolTip = nullptr;
        m_bTipPending = FALSE;
        break;
    // Push buttons always report unchecked.
    case BM_GETCHECK: return (m_bCheckButton || m_bRadioButton) ? m_bChecked : 0;
    case BM_SETCHECK:
        // Only a real change of state acts, so setting the same value does not clear the group or
        // repaint.
        if ((m_bCheckButton || m_bRadioButton) && m_bChecked != (wParam != 0)) {
            m_bChecked = wParam != 0;
            if (m_bRadioButton && m_bChecked) UncheckRadioButtonsInGroup();
            RedrawNow();
        }
        return 0;
    case BM_SETIMAGE:
        // A bitmap from BM_SETIMAGE is keyed on light gray and stays owned by the sender, because
        // the button keeps a copy.
        if (wParam == IMAGE_BITMAP)
            SetImage((HBITMAP)lParam, FALSE, nullptr, TRUE);
        else if (wParam == IMAGE_ICON)
            SetImage((HICON)lParam, FALSE);
        return 0;
    case BM_GETIMAGE:
        // Returns the button's internal copy, not the handle that was passed to BM_SETIMAGE.
        if (wParam == IMAGE_BITMAP) return (LRESULT)m_Image.GetBitmap();
        if (wParam == IMAGE_ICON) return (LRESULT)m_Image.GetIcon();
        return 0;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// Menu button

IMPLEMENT_DYNCREATE(CKvoPMenuButton, CKvoPButton)

namespace {
std::function<UINT(HMENU, CPoint, CWnd*)>& TrackHook() {
    // Function-local static, created on first use and shared by every menu button.
    static std::function<UINT(HMENU, CPoint, CWnd*)> hook;
    return hook;
}
}  // namespace

void KvoSetMenuButtonTrackHook(std::function<UINT(HMENU hMenu, CPoint point, CWnd* pButton)> track) {
    // Setting an empty function sends menus back through the system popup path in OnShowMenu.
    TrackHook() = std::move(track);
}

void CKvoPMenuButton::OnShowMenu() {
    // Ignored while a menu is already shown, so a second request cannot open a nested menu.
    if (!m_hMenu || m_bMenuIsActive) return;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // Screen anchor: the window's top-right corner for a right-pointing arrow, otherwise its
    // bottom-left corner.
    const CPoint point =
        m_bRightArrow ? CPoint(rectWindow.right, rectWindow.top) : CPoint(rectWindow.left, rectWindow.bottom);
    if (m_bStayPressed) {
        m_bPushed = TRUE;
        m_bHighlighted = TRUE;
    }
    m_bMenuIsActive = TRUE;
    RedrawNow();

    HWND hWnd = m_hWnd;
    if (TrackHook()) {
        // The hook returns the chosen command ID, with 0 meaning nothing was chosen, as with
        // TPM_RETURNCMD.
        m_nMenuResult = TrackHook()(m_hMenu, point, this);
    } else {
        // The framework's context-menu manager tracks its menus through the system's popup
        // menu until its own popup menus exist, so both settings take this path.
        m_nMenuResult = (UINT)::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD,
                                               point.x, point.y, 0, m_hWnd, nullptr);
    }
    // The button may have been destroyed while the menu was open; then none of its members are
    // touched.
    if (!::IsWindow(hWnd)) return;
    if (m_nMenuResult != 0) NotifyParent();

    m_bPushed = m_bHighlighted = m_bMenuIsActive = FALSE;
    RedrawNow();
    ReleaseCapture();
    m_bCaptured = FALSE;
}

CSize CKvoPMenuButton::SizeToContent(BOOL bCalcOnly) {
    CSize size = CKvoPButton::SizeToContent(TRUE);
    // Measures the base size without resizing, adds the arrow width and then resizes once.
    size.cx += ArrowGlyphWidth;
    if (!bCalcOnly) SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// Enter opens the menu here and is not passed on as a click.
BOOL CKvoPMenuButton::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_RETURN && !kvoActivePopupMenu) {
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CKvoPButton::PreTranslateMessage(pMsg);
}

void CKvoPMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    const int nArrowPart = GetArrowPartWidth();
    CRect rectContent = rect;
    // Text and image are laid out in the area left of the arrow part.
    rectContent.right -= nArrowPart;
    CKvoPButton::OnDraw(pDC, rectContent, uiState);

    CRect rectArrow = rect;
    rectArrow.left = rectContent.right;

    // The arrow: a small triangle pointing down (or right when the menu opens to the right),
    // centred in the arrow part, gray while disabled.
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    const COLORREF clrArrow = bDisabled                      ? kvoGlobalData.m_clrGrayedText
                              : m_clrRegular == (COLORREF)-1 ? kvoGlobalData.m_clrBtnText
                                                             : m_clrRegular;
    const CPoint c((rectArrow.left + rectArrow.right) / 2, (rectArrow.top + rectArrow.bottom) / 2);
    // Four lines of lengths 7, 5, 3 and 1, each one pixel further on; a down arrow has rows c.y-1
    // to c.y+2 starting at c.x-3 to c.x.
    for (int i = 0; i < 4; ++i) {
        if (m_bRightArrow)
            pDC->FillSolidRect(c.x - 1 + i, c.y - 3 + i, 1, 7 - 2 * i, clrArrow);
        else
            pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, clrArrow);
    }

    // In split mode a 2-pixel sunken separator marks the arrow part, moved with the content when
    // the button is pressed without a theme.
    if (m_bDefaultClick) {
        CRect rectSeparator(rectArrow.left, rectArrow.top + 2, rectArrow.left + 2, rectArrow.bottom - 2);
        if (!IsThemed() && IsPressed()) rectSeparator.OffsetRect(m_sizePushOffset);
        pDC->Draw3dRect(&rectSeparator, kvoGlobalData.m_clrBtnDkShadow, kvoGlobalData.m_clrBtnHilite);
    }
}

void CKvoPMenuButton::OnLButtonDown(UINT nFlags, CPoint point) {
    // While the menu is open, the press goes to default handling only.
    if (m_bMenuIsActive) {
        Default();
        return;
    }
    m_bClickOnMenu = TRUE;
    // In split mode, a press left of the arrow part acts as an ordinary button press and clears
    // the previous menu result.
    if (m_bDefaultClick) {
        CRect rectClient;
        GetClientRect(&rectClient);
        rectClient.left = rectClient.right - GetArrowPartWidth();
        if (!rectClient.PtInRect(point)) {
            m_bClickOnMenu = FALSE;
            m_nMenuResult = 0;
            CKvoPButton::OnLButtonDown(nFlags, point);
            return;
        }
    }
    SetFocus();
    OnShowMenu();
}

void CKvoPMenuButton::OnLButtonUp(UINT nFlags, CPoint point) {
    // With stay-pressed, releasing over an open menu keeps the pushed look but gives up capture.
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
        m_bClickiedInside = FALSE;
        Default();
        ReleaseCapture();
        m_bCaptured = FALSE;
    } else if (!m_bClickOnMenu) {
        CKvoPButton::OnLButtonUp(nFlags, point);
    }
}

void CKvoPMenuButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // Double clicks are ignored while the menu is open.
    if (!m_bMenuIsActive) CKvoPButton::OnLButtonDblClk(nFlags, point);
}

void CKvoPMenuButton::OnKillFocus(CWnd* pNewWnd) {
    // Losing focus to the open menu keeps the pushed look; other losses of focus reset the button
    // as usual.
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
        Default();
        ReleaseCapture();
        m_bCaptured = FALSE;
        m_bClickiedInside = m_bHover = FALSE;
    } else {
        CKvoPButton::OnKillFocus(pNewWnd);
    }
}

LRESULT CKvoPMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Asking for arrow keys makes the dialog manager deliver VK_DOWN here as WM_KEYDOWN instead of
    // moving focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // Space and Down open the menu instead of the base key handling.
        if (wParam == VK_SPACE || wParam == VK_DOWN) {
            m_bClickOnMenu = TRUE;
            OnShowMenu();
            return 0;
        }
        break;
    default: break;
    }
    return CKvoPButton::WindowProc(message, wParam, lParam);
}
