// The framework's property sheet with a tree of categories and pages in place of its tab row:
// selecting a page's item activates the page, selecting a category's item activates the page
// last chosen below it (or its first page), and only the active page's categories stay
// expanded. CKvoPPropertyPage is the framework's page; it knows its category, its images and
// its tree item.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"
#include "uiframework/frames/FrameworkDialog.h"

class CKvoPOutlookBarPane;
class CKvoPPropSheetCategory;
class CKvoPPropertySheet;

class CKvoPPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKvoPPropertyPage)
public:
    explicit CKvoPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0) : CPropertyPage(nIDTemplate, nIDCaption) {}

    // Tells a framework sheet that this page became the active one.
    BOOL OnSetActive() override;
    // Keys and clicks go to a framework popup menu opened from the page while it is open.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The popup menu just opened with the page as its owner, or null when it closed.
    void SetActiveMenu(CKvoPPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    CKvoPDialogHelper& GetDialogHelper() { return m_Impl; }

    CKvoPPropSheetCategory* m_pCategory = nullptr;
    int m_nIcon = -1;
    int m_nSelIconNum = -1;
    HTREEITEM m_hTreeNode = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CKvoPDialogHelper m_Impl{this};
};

class CKvoPPropSheetCategory : public CObject {
    DECLARE_DYNAMIC(CKvoPPropSheetCategory)
public:
    CKvoPPropSheetCategory(LPCWSTR lpszName, int nIcon, int nSelectedIcon, CKvoPPropSheetCategory* pParentCategory)
        : m_strName(lpszName), m_nIcon(nIcon), m_nSelectedIcon(nSelectedIcon), m_pParentCategory(pParentCategory) {}
    ~CKvoPPropSheetCategory() override;

    CString m_strName;
    int m_nIcon;
    int m_nSelectedIcon;  // shown while the item is expanded
    CKvoPPropSheetCategory* m_pParentCategory;
    HTREEITEM m_hTreeItem = nullptr;
    std::vector<CKvoPPropSheetCategory*> m_lstSubCategories;  // owned
    std::vector<CKvoPPropertyPage*> m_lstPages;
    HTREEITEM m_hLastSelectedItem = nullptr;
};

class CKvoPPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CKvoPPropertySheet)
public:
    // The navigation tree's control id.
    enum { IdTree = 101 };

    explicit CKvoPPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
        : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}
    ~CKvoPPropertySheet() override;

    // A category of the tree (owned by the sheet, or by its parent category).
    CKvoPPropSheetCategory* AddTreeCategory(LPCWSTR lpszLabel, int nIconNum = -1, int nSelectedIconNum = -1,
                                            CKvoPPropSheetCategory* pParentCategory = nullptr);
    // Adds the page to the sheet, in the category (null: at the top of the tree).
    void AddPageToTree(CKvoPPropSheetCategory* pCategory, CKvoPPropertyPage* pPage, int nIconNum = -1,
                       int nSelIconNum = -1);
    // Makes the navigation tree over the rectangle (sheet client coordinates) and fills it.
    BOOL CreateNavigationTree(const CRect& rect);
    CTreeCtrl& GetNavigationTree() { return m_wndTree; }
    BOOL IsInSelectTree() const { return m_bIsInSelectTree; }
    // A page became active (by the tree, the keyboard or the program): its tree item is
    // selected without activating it again.
    virtual void OnActivatePage(CPropertyPage* pPage);
    // The pane of large page buttons, one per page (not owned), and the active page's button.
    void SetNavigationPane(CKvoPOutlookBarPane* pPane) { m_pNavigationPane = pPane; }
    void SetActivePageButton(int iButton) { m_nActivePageBtnIndex = iButton; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnSelectTree();
    void OnGetDispInfo(NMTVDISPINFOW* pInfo);
    void InsertCategory(CKvoPPropSheetCategory* pCategory, HTREEITEM hParent);
    static void ExpandChain(CTreeCtrl& tree, CKvoPPropSheetCategory* pCategory, UINT nCode);

    CTreeCtrl m_wndTree;
    std::vector<CKvoPPropSheetCategory*> m_lstTreeCategories;  // top-level, owned
    std::vector<CKvoPPropertyPage*> m_lstTopPages;             // pages without a category
    int m_nActivePageBtnIndex = -1;
    CKvoPOutlookBarPane* m_pNavigationPane = nullptr;
    BOOL m_bIsInSelectTree = FALSE;
};
