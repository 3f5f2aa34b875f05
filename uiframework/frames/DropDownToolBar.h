// The drop-down toolbar: a button on an ordinary toolbar that stands for a whole second
// toolbar. It shows the image of the command chosen last from that toolbar with a corner
// triangle; a short click runs that command, holding the button for the drop-down delay drops
// the second toolbar in a borderless frame, and choosing a button there runs it and makes it
// the new default.
//
// CKvoPDropDownToolBar is the source toolbar the application creates and loads (usually
// hidden); CKvoPDropDownFrame is the popup that shows a copy of it; CKvoPDropDownToolbarButton
// is the button on the ordinary toolbar.
//
// The dropped frame shares the source toolbar's button objects (it never deletes them) and
// copies its image strips; it deletes itself when its window is destroyed.
#pragma once
#include <windows.h>
#include "platform/String.h"
#include "platform/Wnd.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"

class CKvoPDropDownFrame;
class CKvoPDropDownToolbarButton;

// The toolbar whose buttons drop down: always locked (its buttons draw from its own strips);
// its buttons' states come from the update handlers of its command target.
class CKvoPDropDownToolBar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CKvoPDropDownToolBar)
    friend class CKvoPDropDownFrame;

public:
    BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = TRUE,
                    UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = TRUE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // In a dropped frame: choosing a button makes it the default and runs it.
    BOOL OnButtonClick(CKvoPToolbarButton* pButton) override;
    BOOL OnSendCommand(const CKvoPToolbarButton* pButton, BOOL bFromEnter, int nCode, WPARAM wParam,
                       LPARAM lParam) override;

    // The image strips and locked sizes a copy of this toolbar draws with.
    CKvoPToolBarImages* GetStrip() { return &m_ImagesLocked; }

private:
    // Takes over the source's strips, sizes, owner and routing, and shows its buttons.
    void ShowButtonsOf(CKvoPDropDownToolBar& source);
    // Empties the button list without deleting the shared buttons.
    void ForgetButtons();
    // Makes the button under point (client coordinates) hot and pressed; -1 when none is.
    int TrackPoint(CPoint point);
    // The frame this toolbar is embedded in; null for a source toolbar.
    CKvoPDropDownFrame* m_pDropFrame = nullptr;
};

// The borderless popup that shows a source toolbar's buttons next to the button that dropped it.
class CKvoPDropDownFrame : public CWnd {
    DECLARE_SERIAL(CKvoPDropDownFrame)
public:
    static const UINT kToolbarId = 59431;  // the embedded toolbar's child id

    CKvoPDropDownFrame();
    ~CKvoPDropDownFrame() override;

    // Shows the source's buttons at (x, y) in screen coordinates; both -1: 5 pixels into pWnd's
    // client area. The frame is owned by pWnd's owner (or parent) and never takes the
    // activation. FALSE when the window could not be made.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, CKvoPDropDownToolBar* pWndOriginToolbar);
    // Places the frame: the toolbar's size + 6 each way, kept inside the work area.
    void RecalcLayout();
    // Chooses a button: it becomes the parent button's default, its command is posted to the
    // toolbar's owner (or parent), and the frame closes. Disabled buttons and ids 0 and -1 do
    // nothing (FALSE).
    BOOL ChooseButton(const CKvoPToolbarButton* pButton);

    CKvoPDropDownToolbarButton* m_pParentBtn = nullptr;
    CKvoPDropDownToolBar m_wndToolBar;
    CKvoPDropDownToolBar* m_pWndOriginToolbar = nullptr;
    int m_x = 0;
    int m_y = 0;
    BOOL m_bAutoDestroyToolbar = TRUE;
    CString m_strCaption;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnActivateApp(WPARAM wParam, LPARAM lParam);

private:
    static LPCWSTR WindowClass();
    CPoint m_ptLastMove{-1, -1};  // moves that stay on this point are ignored

    DECLARE_MESSAGE_MAP()
};

class CKvoPDropDownToolbarButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CKvoPDropDownToolbarButton)
public:
    CKvoPDropDownToolbarButton();
    // A button for pToolBar, named lpszName (the menu and customize-list text).
    CKvoPDropDownToolbarButton(LPCWSTR lpszName, CKvoPDropDownToolBar* pToolBar);
    ~CKvoPDropDownToolbarButton() override;

    // The record of a toolbar button, then the source toolbar's resource id (0 without one),
    // the name and the default image. Reading takes the first live drop-down toolbar with the
    // stored id as the source; without one the button has no source, no image and never drops.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Press: starts the drop-down delay (FALSE). When the delay ends with the button still held,
    // the frame drops (or an open one closes).
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // Release within the delay: FALSE, so the toolbar runs the default command.
    BOOL OnClickUp() override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL FillMenuButton(CKvoPToolbarButton* pMenuButton) override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL UpdateCustomizeMenu(HMENU hMenu) override;
    void OnCancelMode() override;
    BOOL IsExtraSize() const override { return m_bExtraSize && !m_bInternalDraw; }
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }

    // The command becomes the button's; its image is found in the source toolbar (0 when the
    // source has no such button).
    void SetDefaultCommand(UINT uiCmd);
    // Drops the frame below the button (right of it on a vertical toolbar); FALSE without a
    // source or while a frame is open.
    BOOL OpenDropDown(CWnd* pWnd = nullptr);
    // Closes an open frame.
    void CloseDropDown();
    BOOL IsDropDownPending() const { return s_pBtnPending == this; }
    CKvoPDropDownToolBar* GetSource() const { return m_pToolBar; }
    CKvoPDropDownFrame* GetDropFrame() const { return m_pPopupMenu; }
    const CString& GetName() const { return m_strName; }
    int GetDefaultImage() const { return m_iSelectedImage; }

    static UINT s_uiDropDownDelay;  // milliseconds a press is held before the frame drops
    static const UINT kDelayTimerId = 1;

    // --- fields, in the order of the data model
    CKvoPDropDownToolBar* m_pToolBar = nullptr;
    CString m_strName;
    CKvoPDropDownFrame* m_pPopupMenu = nullptr;
    UINT_PTR m_uiTimer = 0;
    int m_iSelectedImage = 0;
    BOOL m_bInternalDraw = FALSE;
    BOOL m_bLocalUserButton = FALSE;

private:
    friend class CKvoPDropDownFrame;
    static void CALLBACK DelayTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD);
    static CKvoPDropDownToolbarButton* s_pBtnPending;
};
