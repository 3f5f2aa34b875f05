// CKvoPMenuPage: the customization sheet's menu page. The user picks a frame menu to edit in
// place on the frame's menu bar (the default menu or the shared menu of a document template),
// or a named context menu of the context-menu manager, which opens as a captioned popup
// beside the sheet and stays open for editing. Either can be reset to its resource after a
// question. The page also sets the popup menus' animation and shadows; both take effect only
// when the page is destroyed, not on Apply.
//
// Edited menus are kept in the menu cache under their menu handles: switching menus and
// closing the page store the shown buttons first. Closing the page shows the bar's initial
// menu again and closes the context popup.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

class CFrameWnd;
class CKvoPMenuBar;
class CMultiDocTemplate;
class CKvoPPopupMenu;

class CKvoPMenuPage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPMenuPage)
public:
    // bAutoSet: the sheet scans the frame's menus; the document templates' menus are listed.
    explicit CKvoPMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CKvoPMenuPage() override;

    // Selects the frame-menu entry for the template (null: the default menu) and shows it;
    // the menu bar calls it after it reset its menus. FALSE when there is no such entry.
    // Unless bKeepShown, the shown menu is forgotten first (nothing is stored for it).
    BOOL SelectMenu(void* pTemplate, BOOL bKeepShown = FALSE);
    // The context popup tells the page that it is going.
    void OnContextMenuClosed(CKvoPPopupMenu* pContextMenu);
    // Remembers the open context popup's position for the next one and stores its items in
    // the menu cache.
    void SaveContextMenu();

    CKvoPPopupMenu* GetContextPopup() const { return m_pContextMenu; }
    HMENU GetInitialMenu() const { return m_hmenuCurr; }
    HMENU GetShownMenu() const { return m_hmenuSelected; }
    CKvoPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // Where every context popup opens (the last one's place), process-wide; (0, 0) at first.
    static CPoint GetContextMenuPosition() { return CPoint(s_iContextMenuLeft, s_iContextMenuTop); }
    static void SetContextMenuPosition(CPoint pt) {
        s_iContextMenuLeft = pt.x;
        s_iContextMenuTop = pt.y;
    }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();

    void ShowFrameMenu();
    void OpenContextMenu();
    void OnResetContextMenu();
    void OnResetFrameMenu();
    // The first sub-menu of the manager's context menu of that name (and its resource id); null,
    // after a beep, when the manager has no such menu.
    HMENU FindContextMenu(const CString& strName, UINT& uiResId) const;
    // Lists the shared menus of the application's multi-document templates (one per resource
    // id; only when the sheet scans the menus); the entry of the menu the bar showed, or -1.
    int AddTemplateMenus();
    // The template of the chosen frame-menu entry; null for the default menu or no choice.
    CMultiDocTemplate* SelectedTemplate() const;
    // The template's shared menu, and its child frames', loaded again from its resource.
    void ResetTemplateMenu(CMultiDocTemplate* pTemplate);
    // Asks string 16113 with the menu's name; TRUE on yes.
    BOOL AskReset(const CString& strName) const;
    // The selected entry's text of a combo box, empty without a selection.
    static CString SelectedText(const CComboBox& combo);

    CStatic m_wndContextHint;
    CComboBox m_wndContextMenus;
    CStatic m_wndIcon;
    CComboBox m_wndFrameMenus;
    CString m_strMenuDescr;
    int m_iMenuAnimationType = 0;
    int m_bMenuShadows = TRUE;

    CKvoPMenuBar* m_pMenuBar = nullptr;
    HMENU m_hmenuCurr = nullptr;      // the menu the bar showed when the page opened
    HMENU m_hmenuSelected = nullptr;  // the menu shown for editing
    CKvoPPopupMenu* m_pContextMenu = nullptr;
    UINT m_uiContextMenuResId = 0;
    BOOL m_bIsDefaultMDIMenu = FALSE;
    BOOL m_bAutoSet = FALSE;
    CFrameWnd* m_pParentFrame = nullptr;

    static int s_iContextMenuLeft;
    static int s_iContextMenuTop;

    DECLARE_MESSAGE_MAP()
};
