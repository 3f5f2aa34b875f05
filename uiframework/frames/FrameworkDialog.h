// CKvoPDialog: the framework's dialog. Over the platform dialog it adds an optional
// background picture or brush (with transparent static and button labels on it) and,
// through an embedded CKvoPDialogHelper, what the framework's popup menus need when they
// are opened from a dialog: the dialog keeps its active caption while one of the framework's
// floating windows is active, clicks outside an open popup menu close it, keys go to the
// open menu and an accelerator command closes it as Escape would.
#pragma once
#include <windows.h>
#include "platform/Dialog.h"
#include "platform/Geometry.h"
#include "platform/Gdi.h"
#include "uiframework/core/MemDC.h"

class CKvoPPopupMenu;

// What the dialog helper asks of the framework's popup menus; the popup-menu class fills
// these in when it comes. Without them no popup menu counts as open.
struct KvoPopupMenuLink {
    // The menu's window.
    HWND (*GetHwnd)(CKvoPPopupMenu* pMenu) = nullptr;
    // The area of a screen point: 0 items, 1 right shadow, 2 bottom shadow, 3 logo strip,
    // 4 outside, 5 tear-off caption. Without it every point is outside.
    int (*HitTest)(CKvoPPopupMenu* pMenu, CPoint ptScreen) = nullptr;
};
extern KvoPopupMenuLink kvoPopupMenuLink;

class CKvoPDialogHelper {
public:
    explicit CKvoPDialogHelper(CWnd* pDlg) : m_pDlg(pDlg) {}
    virtual ~CKvoPDialogHelper() = default;

    void OnActivate(UINT nState, CWnd* pWndOther);
    void OnNcActivate(BOOL& bActive);
    // TRUE when the message was consumed.
    BOOL PreTranslateMessage(MSG* pMsg);
    // TRUE when the command was consumed.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // TRUE when the click was consumed.
    BOOL ProcessMouseClick(POINT pt);
    void SetActiveMenu(CKvoPPopupMenu* pMenu);
    void OnDestroy();

    // Set while the owner or one of the framework's floating windows is the active window.
    BOOL IsStayActive() const { return m_bStayActive; }
    CWnd* GetOwnerWnd() const { return m_pDlg; }

    // The process-wide record: the helper whose popup menu is open, and the hook.
    static CKvoPDialogHelper* GetHookedHelper();
    static BOOL IsMouseHookInstalled();

protected:
    // The open popup menu's window, null when none is open.
    static HWND GetOpenMenuWnd();

    CWnd* m_pDlg;
    BOOL m_bStayActive = FALSE;
};

class CKvoPDialog : public CDialog {
    DECLARE_DYNAMIC(CKvoPDialog)
public:
    explicit CKvoPDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CKvoPDialog() override;

    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetActiveMenu(CKvoPPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    CKvoPDialogHelper& GetHelper() { return m_Impl; }

    enum BackgroundLocation { BACKGR_TILE = 0, BACKGR_TOPLEFT, BACKGR_TOPRIGHT, BACKGR_BOTTOMLEFT, BACKGR_BOTTOMRIGHT };
    // A picture behind the controls; with bAutoDestroy the dialog deletes it when it goes.
    void SetBackgroundImage(HBITMAP hBitmap, int location = BACKGR_TILE, BOOL bAutoDestroy = TRUE);
    // A colour that fills the client area; -1 removes the brush.
    void SetBackgroundColor(COLORREF color);

protected:
    // Runs when the dialog's controls are about to be set up: the framework's resources
    // are no longer needed from here on.
    virtual void PreInitDialog();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC);

    HBITMAP m_hBkgrBitmap = nullptr;
    int m_nBkgrWidth = 0;
    int m_nBkgrHeight = 0;
    CBrush m_brBkgr;
    int m_nBkgrLocation = -1;
    BOOL m_bAutoDestroyBmp = FALSE;
    CKvoPDialogHelper m_Impl{this};
    BOOL m_bUseFrameworkResources = FALSE;
    CKvoPResourceSwitch* m_pResSwitch = nullptr;
};
