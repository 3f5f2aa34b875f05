// CKvoPMouseManager: per kind of view, the command a double-click in it runs. Views are
// known by a name, a numeric id and an icon id. The workspace's view double-click asks the
// process-wide kvoMouseManager, which the constructor sets and the destructor clears.
#pragma once
#include <windows.h>
#include <map>
#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class CKvoPMouseManager : public CObject {
    DECLARE_SERIAL(CKvoPMouseManager)
public:
    CKvoPMouseManager();
    ~CKvoPMouseManager() override;
    CKvoPMouseManager(const CKvoPMouseManager&) = delete;
    CKvoPMouseManager& operator=(const CKvoPMouseManager&) = delete;

    // Registers a view by name with its id and icon.
    BOOL AddView(int viewId, LPCWSTR name, UINT iconId = 0);
    // Empties the list, then appends every view name.
    void GetViewNames(CStringList& names) const;
    // -1 for a name not registered.
    int GetViewIdByName(LPCWSTR name) const;
    UINT GetViewIconId(UINT viewId) const;
    // 0 when none is set.
    UINT GetViewCommand(UINT viewId) const;
    // A non-zero command is bound; 0 removes the view's binding.
    void SetViewCommand(UINT viewId, UINT command);
    // Stores the view commands only: a count, then pairs of view id and command.
    void Serialize(CArchive& ar) override;

private:
    std::map<CString, int> m_ViewNames;
    std::map<UINT, UINT> m_ViewCommands;
    std::map<UINT, UINT> m_ViewIcons;
};

extern CKvoPMouseManager* kvoMouseManager;
