// User tools: outside programs a user adds as commands. CKvoPUserTool is one tool (menu
// text, program, arguments, initial folder, command id from a reserved range); invoking it
// opens the program through the shell. CKvoPUserToolsManager owns the list and answers the
// framework's command routing through the process-wide kvoUserToolsManager, which its
// constructor sets and its destructor clears.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Dc.h"
#include "platform/Object.h"
#include "platform/String.h"

// The framework's default tool picture.
constexpr UINT IDI_KVOP_USER_TOOL = 16931;

class CKvoPUserTool : public CObject {
    DECLARE_SERIAL(CKvoPUserTool)
public:
    CKvoPUserTool() = default;
    ~CKvoPUserTool() override;
    CKvoPUserTool(const CKvoPUserTool&) = delete;
    CKvoPUserTool& operator=(const CKvoPUserTool&) = delete;

    // Opens the command through the shell; FALSE for an empty command or a shell failure.
    virtual BOOL Invoke();
    // A new command reloads the icon.
    void SetCommand(LPCWSTR command);
    const CString& GetCommand() const { return m_strCommand; }
    HICON GetIcon() const { return m_hIcon; }
    // Draws the icon centred in the rectangle by the small-icon size, never left of or above
    // its origin.
    void DrawIcon(CDC* dc, const RECT& rect);
    BOOL CopyIconToClipboard();
    void Serialize(CArchive& ar) override;

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId = 0;

protected:
    // The program's small shell icon; the default icon for a program not found.
    virtual HICON LoadIcon();
    virtual HICON GetDefaultIcon();
    virtual void DestroyIcon();

private:
    CString m_strCommand;
    HICON m_hIcon = nullptr;
};

class CKvoPUserToolsManager {
public:
    // Tools get command ids from first to last (inclusive), made from the tool class (a class
    // derived from CKvoPUserTool; others are replaced by it).
    CKvoPUserToolsManager(UINT firstCmdId = 0, UINT lastCmdId = 0, CRuntimeClass* toolClass = nullptr);
    virtual ~CKvoPUserToolsManager();
    CKvoPUserToolsManager(const CKvoPUserToolsManager&) = delete;
    CKvoPUserToolsManager& operator=(const CKvoPUserToolsManager&) = delete;

    // A tool on the lowest free id of the range, appended; null when every id is taken.
    CKvoPUserTool* CreateNewTool();
    // Deletes the tool and takes its buttons off every toolbar.
    BOOL RemoveTool(CKvoPUserTool* tool);
    BOOL MoveToolUp(CKvoPUserTool* tool);
    BOOL MoveToolDown(CKvoPUserTool* tool);
    CKvoPUserTool* FindTool(UINT cmdId) const;
    // TRUE when the command is a tool and it ran.
    virtual BOOL InvokeTool(UINT cmdId);
    const std::vector<CKvoPUserTool*>& GetUserTools() const { return m_Tools; }
    UINT GetFirstCmdId() const { return m_uiFirst; }
    UINT GetLastCmdId() const { return m_uiLast; }

    // What the customization sheet's tools page offers: menus of argument and initial-folder
    // macros (menu resources whose items' ids name the macro strings; 0 for none) and the
    // program file dialog's filter and default extension.
    void SetPageResources(UINT argumentsMenuId, UINT initialDirMenuId, LPCWSTR filter, LPCWSTR defExt) {
        m_uiArgumentsMenuId = argumentsMenuId;
        m_uiInitialDirMenuId = initialDirMenuId;
        m_strFilter = filter ? filter : L"";
        m_strDefExt = defExt ? defExt : L"";
    }
    UINT GetArgumentsMenuId() const { return m_uiArgumentsMenuId; }
    UINT GetInitialDirMenuId() const { return m_uiInitialDirMenuId; }
    const CString& GetFilter() const { return m_strFilter; }
    const CString& GetDefExt() const { return m_strDefExt; }

private:
    std::vector<CKvoPUserTool*> m_Tools;
    UINT m_uiFirst;
    UINT m_uiLast;
    CRuntimeClass* m_pToolClass;
    UINT m_uiArgumentsMenuId = 0;
    UINT m_uiInitialDirMenuId = 0;
    CString m_strFilter;
    CString m_strDefExt;
};

extern CKvoPUserToolsManager* kvoUserToolsManager;
