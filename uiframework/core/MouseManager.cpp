/*
 * Keeps view names, icons and double-click commands in three maps, and the most recently
 * constructed instance is published in the global kvoMouseManager. Only the command bindings go
 * through Serialize; names and icons are not part of the archive.
 */
#include "uiframework/core/MouseManager.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CKvoPMouseManager, CObject, 1)

CKvoPMouseManager* kvoMouseManager = nullptr;

CKvoPMouseManager::CKvoPMouseManager() {
    kvoMouseManager = this;
}

CKvoPMouseManager::~CKvoPMouseManager() {
    // The global is cleared only while it still points here, so destroying an older instance does
    // not drop a newer one.
    if (kvoMouseManager == this) kvoMouseManager = nullptr;
}

BOOL CKvoPMouseManager::AddView(int viewId, LPCWSTR name, UINT iconId) {
    // A null, empty or already registered name is refused, so the first registration of a name
    // keeps its id and icon.
    if (!name || !*name || m_ViewNames.count(name)) return FALSE;
    m_ViewNames[name] = viewId;
    if (iconId) m_ViewIcons[(UINT)viewId] = iconId;
    return TRUE;
}

void CKvoPMouseManager::GetViewNames(CStringList& names) const {
    names.RemoveAll();
    for (const auto& [name, id] : m_ViewNames) names.AddTail(name);
}

int CKvoPMouseManager::GetViewIdByName(LPCWSTR name) const {
    auto it = m_ViewNames.find(name ? name : L"");
    return it == m_ViewNames.end() ? -1 : it->second;
}

UINT CKvoPMouseManager::GetViewIconId(UINT viewId) const {
    auto it = m_ViewIcons.find(viewId);
    return it == m_ViewIcons.end() ? 0 : it->second;
}

UINT CKvoPMouseManager::GetViewCommand(UINT viewId) const {
    auto it = m_ViewCommands.find(viewId);
    return it == m_ViewCommands.end() ? 0 : it->second;
}

void CKvoPMouseManager::SetViewCommand(UINT viewId, UINT command) {
    if (command)
        m_ViewCommands[viewId] = command;
    else
        m_ViewCommands.erase(viewId);
}

void CKvoPMouseManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << (LONG)m_ViewCommands.size();
        for (const auto& [view, command] : m_ViewCommands) ar << (LONG)view << (LONG)command;
        return;
    }
    // Loading replaces every binding, and a pair whose command is 0 passes through SetViewCommand
    // and binds nothing.
    m_ViewCommands.clear();
    LONG count;
    ar >> count;
    // Each pair takes eight bytes: a count the data cannot hold is damage.
    if (count < 0 || (ULONGLONG)count * 8 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    for (LONG i = 0; i < count; ++i) {
        LONG view, command;
        ar >> view >> command;
        SetViewCommand((UINT)view, (UINT)command);
    }
}
