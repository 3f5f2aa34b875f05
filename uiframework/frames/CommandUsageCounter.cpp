/*
 * Counts command uses in one process-wide counter and judges which commands are rarely used.
 * Counting and judging both skip customize mode, the reserved id ranges and the basic commands,
 * and no command is judged rare until a basic command is registered.
 */
#include "uiframework/frames/CommandUsageCounter.h"
#include <algorithm>
#include "uiframework/frames/ToolBar.h"

UINT CKvoPCommandUsageCounter::s_nMinUsage = 0;
UINT CKvoPCommandUsageCounter::s_nPercentage = 5;

void CKvoPCommandUsageCounter::AddCmd(UINT uiCmd) {
    // operator[] starts an unseen command at 0.
    m_CommandsUsage[uiCmd]++;
    m_nTotalUsage++;
}

void CKvoPCommandUsageCounter::Reset() {
    m_CommandsUsage.clear();
    m_nTotalUsage = 0;
}

UINT CKvoPCommandUsageCounter::GetCount(UINT uiCmd) const {
    auto it = m_CommandsUsage.find(uiCmd);
    return it == m_CommandsUsage.end() ? 0 : it->second;
}

BOOL CKvoPCommandUsageCounter::IsFrequentlyUsedCmd(UINT uiCmd) const {
    if (m_nTotalUsage == 0) return FALSE;
    // Integer share in percent, strictly above 5: 6 of 100 uses is frequent, 5 of 100 is not, and
    // 11 of 200 truncates to 5, so not. The 64-bit product keeps count*100 from wrapping.
    return (UINT)(((unsigned long long)GetCount(uiCmd) * 100) / m_nTotalUsage) > s_nPercentage;
}

// --- the toolbar's entries

namespace {

CKvoPCommandUsageCounter g_usage;
std::vector<UINT> g_basicCommands;

// Commands that are never counted nor judged: none, recent files, system and window commands,
// and ids above the framework's range.
bool NeverCounted(UINT id) {
    return id == 0 || id == (UINT)-1 || (id >= 0xE110 && id <= 0xE11F) || (id >= 0xF000 && id <= 0xF1EF) ||
           id > 0xFEFF || (id >= 0xE210 && id <= 0xE21F);
}

bool IsBasic(UINT id) {
    return std::find(g_basicCommands.begin(), g_basicCommands.end(), id) != g_basicCommands.end();
}

}  // namespace

CKvoPCommandUsageCounter& CKvoPToolBar::GetUsageCounter() {
    return g_usage;
}

void CKvoPToolBar::AddBasicCommand(UINT uiCmd) {
    // Duplicates are skipped.
    if (!IsBasic(uiCmd)) g_basicCommands.push_back(uiCmd);
}

void CKvoPToolBar::ResetBasicCommands() {
    g_basicCommands.clear();
}

BOOL CKvoPToolBar::HasBasicCommands() {
    return !g_basicCommands.empty();
}

BOOL CKvoPToolBar::AddCommandUsage(UINT uiCommand) {
    if (IsCustomizeMode() || NeverCounted(uiCommand) || IsBasic(uiCommand)) return FALSE;
    g_usage.AddCmd(uiCommand);
    return TRUE;
}

BOOL CKvoPToolBar::IsCommandRarelyUsed(UINT uiCmd) {
    // With no basic commands registered, nothing counts as rare.
    if (IsCustomizeMode() || NeverCounted(uiCmd) || g_basicCommands.empty()) return FALSE;
    // Three fixed ids and the basic commands are never rare.
    if (uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024 || IsBasic(uiCmd)) return FALSE;
    return !g_usage.IsFrequentlyUsedCmd(uiCmd);
}
