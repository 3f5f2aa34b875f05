// CKvoPToolbarCustomize: the customization sheet. It keeps the catalogue of the commands the
// user can put on toolbars, sorted into named categories (every command also under "all
// commands"), and the pages that edit toolbars and keys. Opened modeless over a frame it
// switches the frame into customization: toolbars take buttons dragged from the commands
// page, and the frame's other child windows are disabled until the sheet closes. Built
// without a window it only answers command names.
//
// A sheet with a window deletes itself when the window goes.
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "platform/Controls.h"
#include "platform/Frame.h"
#include "uiframework/core/CustomizePageHost.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

class CKvoPToolbarButton;
class CKvoPToolBar;
class CKvoPCustomizePage;
class CKvoPToolbarsPage;
class CKvoPKeyboardPage;
class CKvoPMenuPage;
class CKvoPMousePage;
class CKvoPOptionsPage;
class CKvoPUserToolsPage;
class CKvoPUserTool;
class CMultiDocTemplate;

// The option bits of the sheet.
enum KvoCustomizeFlags : UINT {
    KVO_CUSTOMIZE_MENU_SHADOWS = 0x01,
    KVO_CUSTOMIZE_TEXT_LABELS = 0x02,
    KVO_CUSTOMIZE_LOOK_2000 = 0x04,
    KVO_CUSTOMIZE_MENU_ANIMATIONS = 0x08,
    KVO_CUSTOMIZE_NOHELP = 0x10,
    KVO_CUSTOMIZE_CONTEXT_HELP = 0x20,
    KVO_CUSTOMIZE_NOTOOLS = 0x80,
    KVO_CUSTOMIZE_MENUAMPERS = 0x100,
    KVO_CUSTOMIZE_NO_LARGE_ICONS = 0x200,
};

// A string of the framework's own resources (empty when missing).
CString KvoLoadFrameworkString(UINT id);
// Lists in the combo box, once per resource id, every multi-document template of the
// application that passes the test: its file-new name, with the template as item data.
void KvoAddTemplateEntries(CComboBox& combo, const std::function<bool(const CMultiDocTemplate&)>& test);
// The first line of the command's string resource: the frame's message for the command.
CString KvoCommandPrompt(UINT uiCmd);

class CKvoPToolbarCustomize : public CPropertySheet, public IKvoPCustomizePageHost {
    DECLARE_DYNAMIC(CKvoPToolbarCustomize)
public:
    using ButtonList = std::vector<CKvoPToolbarButton*>;

    // With bAutoSetFromMenus the commands of the frame's menus are catalogued at once.
    // pCustomPages: run-time classes of further pages, made by dynamic creation.
    CKvoPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                          UINT uiFlags = KVO_CUSTOMIZE_MENU_SHADOWS | KVO_CUSTOMIZE_TEXT_LABELS |
                                         KVO_CUSTOMIZE_LOOK_2000 | KVO_CUSTOMIZE_MENU_ANIMATIONS,
                          const std::vector<CRuntimeClass*>* pCustomPages = nullptr);
    ~CKvoPToolbarCustomize() override;

    // --- the catalogue
    // Copies the button into the category (and under all commands); iInsertAt -1 appends.
    void AddButton(LPCWSTR lpszCategory, const CKvoPToolbarButton& button, int iInsertAt = -1);
    void SetupFromMenus();
    void AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory = nullptr, LPCWSTR lpszMenuPath = nullptr);
    void AddToolCommands(LPCWSTR lpszCategory);
    // Category names in the order first added, then the all-commands category. Without
    // bAddEmpty a category with no real command (only ids 0 and -1) is left out.
    void FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    void FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    int CountCommandsNamed(const CString& strText, const ButtonList* pList) const;
    // The display name of a catalogued command; null when it is not catalogued.
    LPCWSTR GetCommandName(UINT uiCmd) const;
    // The buttons of a category; null when there is no such category.
    const ButtonList* GetCategoryButtons(LPCWSTR lpszCategory) const;
    const std::vector<CString>& GetCategories() const { return m_strCategoriesList; }
    const CString& GetAllCommandsCategory() const { return m_strAllCommands; }
    // The menu-path text of a catalogued button ("FileSaveAs"); empty when none.
    CString GetFullPathText(const CKvoPToolbarButton* pButton) const;

    // --- overridable operations
    virtual void ListAllCommands(CListBox& wndListOfCommands) const;
    virtual void OnToolsPageInit() {}
    virtual void OnToolSelectionChanging(CKvoPUserTool*) {}
    virtual void OnToolSelectionChanged(CKvoPUserTool*) {}
    virtual BOOL ValidateTools(const std::vector<CKvoPUserTool*>&) { return TRUE; }
    virtual BOOL ApproveKeyAssignment(ACCEL*) { return TRUE; }
    // Makes the sheet's window and enters customization; FALSE (no mode change) on failure.
    virtual BOOL CreateModeless();
    virtual BOOL EditButtonImage(CWnd* pWndParent, HBITMAP hBitmap, int nBitsPerPixel);

    // A toolbar was shown or hidden while the sheet is open.
    void SyncToolbarCheck(CKvoPToolBar* pToolBar, BOOL bShow);
    CFrameWnd* GetFrame() const { return m_pParentFrame; }
    UINT GetFlags() const { return m_uiFlags; }
    // What the pages ask of the sheet.
    UINT GetCustomizeFlags() const override { return m_uiFlags; }
    void ListAllCommands(CListBox* pList) override {
        if (pList) ListAllCommands(*pList);
    }
    BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }
    // The sheet whose window is open; null when none.
    static CKvoPToolbarCustomize* GetOpenSheet() { return s_pOpenSheet; }

    CKvoPCustomizePage* GetCommandsPage() const { return m_pCustomizePage.get(); }
    CKvoPToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage.get(); }
    CKvoPKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage.get(); }

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    // Disables (or enables again) the frame's other child windows and switches toolbars.
    void SwitchFrameCustomizeMode(BOOL bCustomize);
    // Adds the page when the program carries its dialog template.
    void AddPageIfPresent(CPropertyPage* pPage);

    std::map<CString, std::unique_ptr<ButtonList>> m_ButtonsByCategory;  // owned copies
    std::vector<CString> m_strCategoriesList;                            // without all commands
    std::map<const CKvoPToolbarButton*, CString> m_FullPathTexts;
    std::unique_ptr<CKvoPCustomizePage> m_pCustomizePage;
    std::unique_ptr<CKvoPToolbarsPage> m_pToolbarsPage;
    std::unique_ptr<CKvoPKeyboardPage> m_pKeyboardPage;
    std::unique_ptr<CKvoPMenuPage> m_pMenuPage;
    std::unique_ptr<CKvoPMousePage> m_pMousePage;
    std::unique_ptr<CKvoPOptionsPage> m_pOptionsPage;
    std::unique_ptr<CKvoPUserToolsPage> m_pToolsPage;
    std::vector<std::unique_ptr<CPropertyPage>> m_CustomPages;
    CString m_strAllCommands;
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSetFromMenus;
    UINT m_uiFlags;
    BOOL m_bSaveMenuAmps;
    static CKvoPToolbarCustomize* s_pOpenSheet;
};
