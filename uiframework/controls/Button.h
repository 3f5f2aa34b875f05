// CKvoPButton: the framework's push button. The window is a system button switched to owner
// drawing; the button paints its own face, border, image and text (asking the active look
// for a themed face first), tracks hover and press itself, can act as a check box or radio
// button and repeats its command while held down when an auto-repeat delay is set.
//
// Owner-drawn buttons are painted through WM_DRAWITEM, which the system sends to the parent:
// a parent that holds framework buttons hands the request to the button's DrawItem
// (KvoDrawOwnerButton does that for any child).
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Wnd.h"
#include <functional>

class CKvoPPopupMenu;
// The framework popup menu that is open, recorded by the popup-menu class while it shows;
// null while none is.
extern CKvoPPopupMenu* kvoActivePopupMenu;

// The button's images of one state: one bitmap cell with its transparent colour.
class CKvoPButtonImage {
public:
    CKvoPButtonImage() = default;
    ~CKvoPButtonImage() { Clear(); }
    CKvoPButtonImage(const CKvoPButtonImage&) = delete;
    CKvoPButtonImage& operator=(const CKvoPButtonImage&) = delete;

    // Keeps a copy of the bitmap; the caller keeps its own.
    BOOL SetBitmap(HBITMAP hbmp, COLORREF clrTransparent);
    // Keeps a copy of the icon; it is drawn with its own mask.
    BOOL SetIcon(HICON hIcon);
    void Clear();
    int GetCount() const { return (m_hbmp || m_hIcon) ? 1 : 0; }
    HICON GetIcon() const { return m_hIcon; }
    HBITMAP GetBitmap() const { return m_hbmp; }
    CSize GetSize() const { return m_size; }
    // Draws the image with its transparent colour left out; bDisabled draws it embossed.
    void Draw(CDC* pDC, CPoint pt, BOOL bDisabled) const;

private:
    HBITMAP m_hbmp = nullptr;
    HICON m_hIcon = nullptr;
    CSize m_size;
    COLORREF m_clrTransparent = RGB(192, 192, 192);
};

class CKvoPButton : public CWnd {
    DECLARE_DYNCREATE(CKvoPButton)
public:
    CKvoPButton();
    ~CKvoPButton() override;

    enum { BORDER_3D = 0, BORDER_FLAT = 1, BORDER_SEMIFLAT = 2, BORDER_NONE = 3 };
    enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
    // The timer that repeats the command while the button is held down.
    enum { IdAutoRepeat = 1 };

    int m_nFlatStyle = BORDER_3D;
    int m_nAlignStyle = ALIGN_CENTER;
    BOOL m_bRightImage = FALSE;
    BOOL m_bTopImage = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bHighlightChecked = TRUE;
    BOOL m_bGrayDisabled = TRUE;
    BOOL m_bResponseOnButtonDown = FALSE;
    BOOL m_bDontUseWinXPTheme = FALSE;

    // Creates the button window as a child of pParentWnd.
    BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Images from bitmap resources of the current resource module (0: none).
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
    // Images from bitmaps; with bAutoDestroy the bitmaps are deleted afterwards.
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr, BOOL bMap3dColors = TRUE,
                  HBITMAP hBitmapDisabled = nullptr);
    // Images from icons; with bAutoDestroy the icons are destroyed afterwards.
    void SetImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr, HICON hIconDisabled = nullptr,
                  BOOL bAlphaBlend = FALSE);
    void SetFaceColor(COLORREF crFace, BOOL bRedraw = TRUE);
    // The tip shown while the mouse rests on the button; null switches it off.
    void SetTooltip(LPCWSTR lpszToolTipText);
    // The tooltip control. A text set before there is one waits until the mouse first
    // comes to the button or the control is asked for: a window full of buttons opens
    // without a tooltip window for each.
    HWND GetToolTipCtrl() const { return const_cast<CKvoPButton*>(this)->MakeToolTip(); }
    // TRUE: a single-line text that does not fit the button becomes its tip.
    BOOL m_bAutoTooltip = FALSE;
    void SetTextColor(COLORREF clrText) { m_clrText = clrText; }
    void SetTextHotColor(COLORREF clrTextHot) { m_clrHover = clrTextHot; }
    void SetMouseCursor(HCURSOR hcursor) { m_hCursor = hcursor; }
    void SetAutoRepeatMode(int nTimeDelay = 500) { m_nAutoRepeatTimeDelay = nTimeDelay; }
    static void EnableWinXPTheme(BOOL bEnable = TRUE);
    static BOOL IsWinXPThemeEnabled() { return m_bWinXPTheme; }

    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    BOOL IsChecked() const { return m_bChecked; }
    CSize GetImageSize() const { return m_sizeImage; }
    BOOL IsThemed() const { return m_bWinXPTheme && !m_bDontUseWinXPTheme; }

    // Paints the button for an owner-draw request.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Process-wide: paint through an off-screen bitmap.
    static BOOL m_bUseMemoryDC;

protected:
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState);
    // Selects the button's font (the default GUI font when none was set); answers the previous one.
    virtual HFONT SelectFont(CDC* pDC);
    virtual int GetImageHorzMargin() const { return 10; }
    virtual int GetVertMargin() const { return 5; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void InitStyle(DWORD dwStyle);
    // Sends WM_COMMAND with the button's id and window to the parent.
    void NotifyParent();
    void RedrawNow(BOOL bErase = FALSE);
    // The other framework radio buttons of the button's group.
    void UncheckRadioButtonsInGroup();
    // The previous or next visible, enabled framework radio button of the group.
    CKvoPButton* FindRadioInGroup(BOOL bNext);

    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnCancelMode();
    virtual void OnKillFocus(CWnd* pNewWnd);

    BOOL m_bPushed = FALSE;
    BOOL m_bClickiedInside = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bAutoCheck = FALSE;
    BOOL m_bWasDblClk = FALSE;
    BOOL m_bDelayFullTextTooltipSet = FALSE;
    HWND m_hwndToolTip = nullptr;
    // The text of a tooltip control not yet made.
    CString m_pendingTip;
    BOOL m_bTipPending = FALSE;
    HWND MakeToolTip();

    CSize m_sizeImage;
    CKvoPButtonImage m_Image, m_ImageHot, m_ImageDisabled;
    CKvoPButtonImage m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled;

    HCURSOR m_hCursor = nullptr;
    CSize m_sizePushOffset{2, 2};
    COLORREF m_clrRegular = (COLORREF)-1;
    COLORREF m_clrHover = (COLORREF)-1;
    COLORREF m_clrFace = (COLORREF)-1;
    COLORREF m_clrText = (COLORREF)-1;
    HFONT m_hFont = nullptr;
    int m_nAutoRepeatTimeDelay = 0;

    static BOOL m_bWinXPTheme;
    static BOOL m_bWinXPThemeWasChecked;
};

// Hands a WM_DRAWITEM request for a framework button to the button; FALSE when the item is
// not one. For parents that hold framework buttons.
BOOL KvoDrawOwnerButton(LPDRAWITEMSTRUCT lpDIS);

// CKvoPMenuButton: a push button that opens a popup menu below it (or to its right) and
// tells its parent which item was chosen: after a choice the parent gets WM_COMMAND with the
// button's id and reads m_nMenuResult. With m_bDefaultClick the button is split: a click
// outside the arrow part at its right is an ordinary button click.
class CKvoPMenuButton : public CKvoPButton {
    DECLARE_DYNCREATE(CKvoPMenuButton)
public:
    CKvoPMenuButton() = default;

    BOOL m_bRightArrow = FALSE;
    HMENU m_hMenu = nullptr;
    UINT m_nMenuResult = 0;
    BOOL m_bStayPressed = FALSE;
    BOOL m_bOSMenu = TRUE;
    BOOL m_bDefaultClick = FALSE;

    // Width of the arrow glyph; the arrow part is 10 pixels wider.
    enum { ArrowGlyphWidth = 9, ArrowGlyphHeight = 9 };
    int GetArrowPartWidth() const { return 10 + ArrowGlyphWidth; }
    BOOL IsMenuOpen() const { return m_bMenuIsActive; }

    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Shows the menu at the button and reports the choice.
    virtual void OnShowMenu();

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;

    BOOL m_bMenuIsActive = FALSE;
    BOOL m_bClickOnMenu = FALSE;
};

// While set, menu buttons call track(menu, screen point, button) instead of the system's
// popup menu and take its answer as the chosen command (0: none), so that a test can choose
// without a person. An empty function removes it. Process-wide.
void KvoSetMenuButtonTrackHook(std::function<UINT(HMENU hMenu, CPoint point, CWnd* pButton)> track);
