/*
 * Implements user tools and the manager that owns them. Each tool is an external command with
 * arguments, an initial directory and a command id, and it is started through the shell. The
 * manager hands out ids from a fixed range and keeps the tools in menu order. It deletes a removed
 * tool and takes that tool's buttons off every toolbar, and it registers itself in
 * kvoUserToolsManager while it lives. Each tool holds a small icon taken from its command's file,
 * or the shared default icon, which it never destroys.
 */
#include "uiframework/frames/UserTool.h"
#include <shellapi.h>
#include <algorithm>
#include "platform/App.h"
#include "platform/Archive.h"
#include "platform/Module.h"
#include "platform/Wnd.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"

IMPLEMENT_SERIAL(CKvoPUserTool, CObject, VERSIONABLE_SCHEMA | 1)

CKvoPUserToolsManager* kvoUserToolsManager = nullptr;

// ---------------------------------------------------------------------------------------
// One tool

CKvoPUserTool::~CKvoPUserTool() {
    DestroyIcon();
}

BOOL CKvoPUserTool::Invoke() {
    if (m_strCommand.IsEmpty()) return FALSE;
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    HINSTANCE result =
        ShellExecuteW(owner, nullptr, m_strCommand, m_strArguments, m_strInitialDirectory, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value above 32, and smaller values are error codes.
    return (INT_PTR)result > 32;
}

void CKvoPUserTool::SetCommand(LPCWSTR command) {
    CString text(command ? command : L"");
    // An unchanged command keeps its icon. A new command frees the old icon before the next one is
    // loaded.
    if (text == m_strCommand) return;
    m_strCommand = text;
    DestroyIcon();
    m_hIcon = LoadIcon();
}

HICON CKvoPUserTool::GetDefaultIcon() {
    // The default icon is loaded once and shared by all tools for the life of the process, so
    // DestroyIcon must never free it.
    static HICON shared = (HICON)LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_KVOP_USER_TOOL), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0);
    return shared;
}

HICON CKvoPUserTool::LoadIcon() {
    CString path = m_strCommand;
    // A bare file name with no slash, backslash or colon is looked up on the search path. For
    // example, notepad.exe becomes its full path, and a name that is not found gives the default
    // icon.
    if (path.FindOneOf(L"\\/:") < 0) {
        wchar_t found[MAX_PATH] = {};
        if (!SearchPathW(nullptr, path, nullptr, MAX_PATH, found, nullptr)) return GetDefaultIcon();
        path = found;
    }
    SHFILEINFOW info{};
    // SHGetFileInfoW returns a new icon that the tool then owns. Failure, or no icon, falls back
    // to the shared default.
    if (!SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) || !info.hIcon)
        return GetDefaultIcon();
    return info.hIcon;
}

void CKvoPUserTool::DestroyIcon() {
    if (m_hIcon && m_hIcon != GetDefaultIcon()) ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

void CKvoPUserTool::DrawIcon(CDC* dc, const RECT& rect) {
    if (!dc || !dc->GetSafeHdc() || !m_hIcon) return;
    int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    // The icon is centred, but never placed left of or above the rect. A 16-pixel icon in a
    // 24-pixel-wide rect starts 4 pixels in, and in a 10-pixel-wide rect it starts at the left
    // edge.
    int x = std::max<int>(rect.left, rect.left + (rect.right - rect.left - cx) / 2);
    int y = std::max<int>(rect.top, rect.top + (rect.bottom - rect.top - cy) / 2);
    DrawIconEx(dc->GetSafeHdc(), x, y, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL CKvoPUserTool::CopyIconToClipboard() {
    CSize size(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    // The icon is drawn at small-icon size into the DC that the helper passes to the lambda.
    return KvoCopyPictureToClipboard(size, [&](CDC& dc) { DrawIcon(&dc, CRect(0, 0, size.cx, size.cy)); });
}

void CKvoPUserTool::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The storing and loading orders must match, and the id is written as a DWORD.
        ar << m_strLabel << m_strCommand << m_strArguments << m_strInitialDirectory << (DWORD)m_uiCmdId;
        return;
    }
    CString command;
    DWORD id;
    ar >> m_strLabel >> command >> m_strArguments >> m_strInitialDirectory >> id;
    m_uiCmdId = id;
    // Going through SetCommand loads the icon for the loaded command.
    SetCommand(command);
}

// ---------------------------------------------------------------------------------------
// The manager

CKvoPUserToolsManager::CKvoPUserToolsManager(UINT firstCmdId, UINT lastCmdId, CRuntimeClass* toolClass)
    : m_uiFirst(firstCmdId), m_uiLast(lastCmdId), m_pToolClass(toolClass) {
    // A missing tool class, or one not derived from CKvoPUserTool, falls back to CKvoPUserTool, so
    // CreateNewTool can cast the objects it makes.
    if (!m_pToolClass || !m_pToolClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPUserTool)))
        m_pToolClass = RUNTIME_CLASS(CKvoPUserTool);
    kvoUserToolsManager = this;
}

CKvoPUserToolsManager::~CKvoPUserToolsManager() {
    for (CKvoPUserTool* tool : m_Tools) delete tool;
    // The global is cleared only if it still points at this manager.
    if (kvoUserToolsManager == this) kvoUserToolsManager = nullptr;
}

CKvoPUserTool* CKvoPUserToolsManager::CreateNewTool() {
    // An inverted range, or one whose ids are all taken, gives null. For example, ids 100 to 109
    // allow ten tools.
    if (m_uiLast < m_uiFirst || m_Tools.size() >= (size_t)(m_uiLast - m_uiFirst) + 1) return nullptr;
    // The lowest free id is used, so an id freed by RemoveTool is handed out again. The loop stops
    // at m_uiLast, which also keeps it from wrapping past the largest UINT.
    for (UINT id = m_uiFirst;; ++id) {
        if (!FindTool(id)) {
            auto* tool = static_cast<CKvoPUserTool*>(m_pToolClass->CreateObject());
            if (!tool) return nullptr;
            tool->m_uiCmdId = id;
            m_Tools.push_back(tool);
            return tool;
        }
        if (id == m_uiLast) return nullptr;
    }
}

BOOL CKvoPUserToolsManager::RemoveTool(CKvoPUserTool* tool) {
    auto it = std::find(m_Tools.begin(), m_Tools.end(), tool);
    if (it == m_Tools.end()) return FALSE;
    // The id is read before the tool is deleted. Every button with that command is then removed
    // from each toolbar, and only the bars that changed are laid out again.
    UINT id = tool->m_uiCmdId;
    m_Tools.erase(it);
    delete tool;
    for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars()) {
        bool removed = false;
        for (int index; (index = bar->CommandToIndex(id)) >= 0;) {
            // A failed removal ends the loop, which would otherwise keep finding the same index.
            if (!bar->RemoveButton(index)) break;
            removed = true;
        }
        if (removed) bar->AdjustLayout();
    }
    return TRUE;
}

BOOL CKvoPUserToolsManager::MoveToolUp(CKvoPUserTool* tool) {
    auto it = std::find(m_Tools.begin(), m_Tools.end(), tool);
    if (it == m_Tools.end() || it == m_Tools.begin()) return FALSE;
    // Moving swaps two neighbours and changes only the order, so the ids stay with their tools.
    std::iter_swap(it, it - 1);
    return TRUE;
}

BOOL CKvoPUserToolsManager::MoveToolDown(CKvoPUserTool* tool) {
    auto it = std::find(m_Tools.begin(), m_Tools.end(), tool);
    if (it == m_Tools.end() || it + 1 == m_Tools.end()) return FALSE;
    std::iter_swap(it, it + 1);
    return TRUE;
}

CKvoPUserTool* CKvoPUserToolsManager::FindTool(UINT cmdId) const {
    // Ids outside the range are rejected without a search.
    if (cmdId < m_uiFirst || cmdId > m_uiLast) return nullptr;
    for (CKvoPUserTool* tool : m_Tools)
        if (tool->m_uiCmdId == cmdId) return tool;
    return nullptr;
}

BOOL CKvoPUserToolsManager::InvokeTool(UINT cmdId) {
    CKvoPUserTool* tool = FindTool(cmdId);
    // Unknown ids and failed launches both give FALSE.
    return tool && tool->Invoke();
}
