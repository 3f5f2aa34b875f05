// CKvoPCaptionBar: a thin message bar that docks along a frame edge like any control bar. One
// line holds up to three elements, an image (icon or the first image of a strip), a message
// and a text button, each aligned left, right or centred, between border strips at the top
// and the bottom. Pressing the button sends its command to the bar's owner (or its parent).
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/looks/ToolBarImages.h"

class CKvoPCaptionBar : public CKvoPControlBar {
    DECLARE_DYNCREATE(CKvoPCaptionBar)
public:
    enum BarElementAlignment { ALIGN_INVALID = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };

    CKvoPCaptionBar() = default;
    ~CKvoPCaptionBar() override;

    // A bar along the top (CBRS_TOP) or bottom (CBRS_BOTTOM) of the frame pParentWnd;
    // nHeight fixes its height (-1: it follows the font and the image).
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1);

    // The elements; each change lays the bar out again. An empty label removes the button,
    // a null icon or bitmap the image, an empty text the message. A button without a
    // command (0) is only a label.
    void SetButton(LPCWSTR lpszLabel, UINT uiCmdUI, int alignment = ALIGN_LEFT);
    void EnableButton(BOOL bEnable = TRUE);
    void SetIcon(HICON hIcon, int alignment = ALIGN_RIGHT);
    // The bitmap is copied into the bar's strip; the caller keeps it.
    void SetBitmap(HBITMAP hBitmap, BOOL bStretch = FALSE, int alignment = ALIGN_RIGHT);
    void SetText(const CString& strText, int alignment = ALIGN_RIGHT);

    const CString& GetText() const { return m_strText; }
    const CString& GetButtonText() const { return m_strBtnText; }
    BOOL IsButtonPressed() const { return m_bBtnPressed; }
    BOOL IsButtonHighlighted() const { return m_bBtnHighlighted; }
    int GetBarHeight() const { return m_nBarHeight; }
    const CRect& GetImageRect() const { return m_rectImage; }
    const CRect& GetTextRect() const { return m_rectText; }
    const CRect& GetDrawTextRect() const { return m_rectDrawText; }
    const CRect& GetButtonRect() const { return m_rectButton; }

    // Colours: (COLORREF)-1 leaves each to the look.
    COLORREF m_clrBarText = (COLORREF)-1;
    COLORREF m_clrBarBackground = (COLORREF)-1;
    COLORREF m_clrBarBorder = (COLORREF)-1;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    BOOL m_bFlatBorder = FALSE;

    // --- What the docking layout asks of a bar
    BOOL CanBeTornOff() const override { return FALSE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void AdjustLayout() override;
    void RecalcLayout() override;

protected:
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    CSize GetImageSize() const;
    HFONT GetFont() const;
    // Cuts rect so that it keeps out of other widened by the element spacing, on its side.
    void CutRect(CRect& rect, CRect other, BOOL bLeftOf) const;
    // Keeps rect within the margins of the client area.
    void LimitToMargins(CRect& rect) const;
    void InvalidateButton();
    CWnd* CommandTarget();

    HICON m_hIcon = nullptr;
    CKvoPToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    int m_iconAlignment = ALIGN_LEFT;
    CRect m_rectImage;

    HFONT m_hFont = nullptr;
    CString m_strText;
    int m_textAlignment = ALIGN_LEFT;
    CRect m_rectText;
    CRect m_rectDrawText;

    CString m_strBtnText;
    UINT m_uiBtnID = 0;
    int m_btnAlignment = ALIGN_LEFT;
    CRect m_rectButton;
    BOOL m_bBtnPressed = FALSE;
    BOOL m_bBtnHighlighted = FALSE;
    BOOL m_bBtnDown = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bBtnEnabled = TRUE;

    int m_nDefaultHeight = -1;  // fixed height, -1 follows the font and image
    int m_nBarHeight = 0;

    DECLARE_MESSAGE_MAP()
};
