// CKvoPOutlookBarPane: a page of an outlook bar: a vertical toolbar of large icons with their
// labels under them, centred in one column on a dark background (or a tiled picture), and
// scrolled by two small arrow buttons. CKvoPOutlookButton is its button.
//
// The button images come from one strip shared by every outlook pane (transparent colour
// 0xFF00FF); AddImage puts a picture there and answers its index.
#pragma once
#include <windows.h>
#include "uiframework/panes/OutlookWnd.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"

class CKvoPOutlookBarPane;
class CKvoPOutlookBar;

class CKvoPOutlookButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CKvoPOutlookButton)
public:
    CKvoPOutlookButton() = default;

    // Only into an outlook pane.
    BOOL CanBeDropped(CWnd* pTarget) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // Vertical: the label wraps under the image in the offered width.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // The index only: outlook buttons take their images from the panes' strip.
    void SetImage(int iImage) override { m_iImage = iImage; }

    CKvoPOutlookBarPane* m_pWndParentBar = nullptr;
    CSize m_sizeImage{0, 0};  // the largest image size, copied before each layout
    BOOL m_bIsWholeText = TRUE;
};

class CKvoPOutlookBarPane : public CKvoPToolBar {
    DECLARE_DYNCREATE(CKvoPOutlookBarPane)
public:
    CKvoPOutlookBarPane();
    ~CKvoPOutlookBarPane() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT uiID = (UINT)-1,
                        DWORD dwKvoStyle = 0);

    // --- buttons and images
    // A picture into the shared strip; its index, or -1.
    static int AddImage(HBITMAP hBitmap);
    static int AddImage(HICON hIcon);
    static CKvoPToolBarImages& GetSharedImages();
    // The largest image size of all outlook buttons (0, 0 until set).
    static void SetMaxImageSize(CSize size) { s_sizeMaxImage = size; }
    static CSize GetMaxImageSize() { return s_sizeMaxImage; }
    // Appends (or inserts) a button with an image of the shared strip; its index.
    int AddButton(int iImage, LPCWSTR lpszLabel, UINT uiCommand, int iInsertAt = -1);
    void RemoveAllButtons() override;

    // --- look
    void SetBackImage(UINT uiImageID);
    UINT GetBackImage() const { return m_uiBackImageId; }
    BOOL IsBackImageInUse() const { return m_bBackImageInUse; }
    void SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return m_clrBackColor; }
    void SetTextColor(COLORREF color) { m_clrRegText = color; }
    COLORREF GetRegularColor() const { return m_clrRegText; }
    void SetSpacing(int nSpacing) { m_nExtraSpace = nSpacing; }
    void EnablePageScrollMode(BOOL bPageScroll = TRUE) { m_bPageScrollMode = bPageScroll; }
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);

    // --- scrolling
    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetFirstButton() const { return m_iFirstVisibleButton; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    CKvoPOutlookScrollButton& GetScrollUpButton() { return m_btnUp; }
    CKvoPOutlookScrollButton& GetScrollDownButton() { return m_btnDown; }

    // --- what the outlook window tells the page
    void SetOfferedSize(CSize size) { m_nSize = size.cx; }
    int GetOfferedWidth() const { return m_nSize; }

    // --- the toolbar's operations
    void AdjustLocations() override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DWORD GetCurrentAlignment() const override { return m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT); }
    BOOL CanFloat() const override { return FALSE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL IsListedInBarsMenu() const override { return FALSE; }
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL CanBeRestored() const override { return !m_OrigButtons.empty(); }
    // Dragged buttons: only outlook buttons are taken; one held over an arrow scrolls the pane
    // by a button instead (no drop there).
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    CKvoPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    // A page moved to another outlook bar: only an outlook bar takes it (KvoDockByMouse
    // docks onto the given bar, any other method onto the bar it came from).
    BOOL Dock(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    // Remembers the outlook bar the page was dragged from.
    void SetSourceBar(CKvoPOutlookBar* pBar);
    HWND GetSourceBar() const { return m_hRecentOutlookWnd; }
    // A page dragged by the mouse starts moving only once the cursor left its parent window;
    // it then remembers its outlook bar. Any other method may start at once.
    BOOL OnBeforeFloat(CRect& rectFloat, int nMethod) override;
    // The control id the page was made with (its custom page id).
    UINT GetPageId() const { return m_uiPageId; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnNcCalcSizePane(WPARAM, LPARAM);
    LRESULT OnSysColorChangePane(WPARAM, LPARAM);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);

    void LoadBackImage();
    void ShowArrow(CKvoPOutlookScrollButton& button, BOOL bShow, int x, int y, int size);

    COLORREF m_clrRegText = (COLORREF)-1;
    COLORREF m_clrTransparentColor = RGB(255, 0, 255);
    COLORREF m_clrBackColor = 0;
    int m_nSize = -1;
    CKvoPToolBarImages m_bmpBack;
    UINT m_uiBackImageId = 0;
    CKvoPOutlookScrollButton m_btnUp;
    CKvoPOutlookScrollButton m_btnDown;
    int m_iScrollOffset = 0;
    int m_iFirstVisibleButton = 0;
    BOOL m_bScrollDown = FALSE;
    BOOL m_bBackImageInUse = FALSE;
    int m_nExtraSpace = 0;
    HWND m_hRecentOutlookWnd = nullptr;
    BOOL m_bPageScrollMode = FALSE;
    DWORD m_dwPaneKvoStyle = 0;
    UINT m_uiPageId = 0;

    static CSize s_sizeMaxImage;

    DECLARE_MESSAGE_MAP()
};
