// CKvoPCommandUsageCounter: how often each command ran, for the menus that show only the
// recently used commands. One counter serves the process (through the toolbar's statics
// CKvoPToolBar::AddCommandUsage and CKvoPToolBar::IsCommandRarelyUsed).
#pragma once
#include <windows.h>
#include <map>

class CKvoPCommandUsageCounter {
public:
    // Counts one use (the caller has left out the commands that are never counted).
    void AddCmd(UINT uiCmd);
    void Reset();
    // More than the threshold share (5 %) of all counted uses; FALSE before any use.
    BOOL IsFrequentlyUsedCmd(UINT uiCmd) const;
    // Enough uses were counted to judge by (at least the minimum count, 0).
    BOOL HasEnoughInformation() const { return m_nTotalUsage >= s_nMinUsage; }
    UINT GetCount(UINT uiCmd) const;
    UINT GetTotal() const { return m_nTotalUsage; }

    static UINT s_nMinUsage;
    static UINT s_nPercentage;

private:
    std::map<UINT, UINT> m_CommandsUsage;
    UINT m_nTotalUsage = 0;
};
