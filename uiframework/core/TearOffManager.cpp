/*
 * Keeps a pool of tear-off bar ids as a vector of use counts indexed from the pool's first id, and
 * reads or writes those ids as a marker prefix on sub-menu item texts. Initialize must run before
 * Build can hand out ids. Build claims an id for each unmarked sub-menu item with a menu bar break
 * and rewrites its text. Reset zeroes the counts for the ids found in a menu tree, or for the
 * whole pool. SetInUse and IsInUse count the bars that use an id.
 */
#include "uiframework/core/TearOffManager.h"
#include <algorithm>
#include <climits>
#include <string>

// Set by each constructor and cleared only by the destructor of the object it points to, so a
// later manager replaces an earlier one.
CKvoPTearOffManager* kvoTearOffManager = nullptr;

namespace {

const wchar_t kMarker = L'\x0001';

CString MenuText(HMENU hMenu, int index) {
    // A null buffer yields the length without the terminator; the buffer is one longer so the NUL
    // fits, e.g. "Edit" gives 4 and a buffer of 5.
    const int length = ::GetMenuStringW(hMenu, index, nullptr, 0, MF_BYPOSITION);
    if (length <= 0) return CString();
    std::wstring text((size_t)length + 1, L'\0');
    ::GetMenuStringW(hMenu, index, text.data(), length + 1, MF_BYPOSITION);
    return CString(text.c_str());
}

}  // namespace

CKvoPTearOffManager::CKvoPTearOffManager() {
    kvoTearOffManager = this;
}

CKvoPTearOffManager::~CKvoPTearOffManager() {
    if (kvoTearOffManager == this) kvoTearOffManager = nullptr;
}

BOOL CKvoPTearOffManager::Initialize(UINT uiTearOffFirstID, UINT uiTearOffLastID) {
    m_UseCount.clear();
    m_uiFirst = m_uiLast = 0;
    // Bounds and counts are cleared before the check, so a failed call leaves no pool and InPool
    // is FALSE for every id.
    if (uiTearOffFirstID == 0 || uiTearOffLastID == 0 || uiTearOffLastID < uiTearOffFirstID) return FALSE;
    m_uiFirst = uiTearOffFirstID;
    m_uiLast = uiTearOffLastID;
    // One counter per id, both ends included: first 100 and last 104 give 5 counters.
    m_UseCount.assign((size_t)(m_uiLast - m_uiFirst) + 1, 0);
    return TRUE;
}

void CKvoPTearOffManager::Build(HMENU hMenu) {
    if (!::IsMenu(hMenu)) return;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; i++) {
        HMENU sub = ::GetSubMenu(hMenu, i);
        if (!sub) continue;
        const UINT state = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        CString text = MenuText(hMenu, i);
        // A leading marker means the item already has an id, so building the same menu again
        // claims no second one.
        if ((state & MF_MENUBARBREAK) && (text.IsEmpty() || text[0] != kMarker)) {
            const UINT id = GetFreeTearOffId();
            // Returns only from this level; the parent's loop goes on, and each later break item
            // also finds no id.
            if (id == 0) return;
            SetTearOffId(id, text);
            // The item keeps its sub-menu and its flags; only the text changes.
            MENUITEMINFOW info = {sizeof(info)};
            info.fMask = MIIM_STRING;
            info.dwTypeData = const_cast<LPWSTR>(text.GetString());
            ::SetMenuItemInfoW(hMenu, (UINT)i, TRUE, &info);
        }
        // Every sub-menu is searched, marked or not, so nested breaks are found too.
        Build(sub);
    }
}

void CKvoPTearOffManager::Reset(HMENU hMenu) {
    if (!hMenu) {
        std::fill(m_UseCount.begin(), m_UseCount.end(), 0);
        return;
    }
    if (!::IsMenu(hMenu)) return;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; i++) {
        CString text = MenuText(hMenu, i);
        const UINT id = ParseTearOffId(text);
        // MenuText returns a copy, so parsing it leaves the menu's own text untouched.
        if (InPool(id)) m_UseCount[id - m_uiFirst] = 0;
        if (HMENU sub = ::GetSubMenu(hMenu, i)) Reset(sub);
    }
}

UINT CKvoPTearOffManager::GetFreeTearOffId() {
    // Scans from the lowest id, so freed ids are handed out again first.
    for (size_t i = 0; i < m_UseCount.size(); i++) {
        if (m_UseCount[i] == 0) {
            m_UseCount[i] = 1;
            return m_uiFirst + (UINT)i;
        }
    }
    return 0;
}

void CKvoPTearOffManager::SetInUse(UINT uiCmdId, BOOL bUse) {
    if (!InPool(uiCmdId)) return;
    int& count = m_UseCount[uiCmdId - m_uiFirst];
    if (bUse)
        ++count;
    else if (count > 0)
        --count;
}

BOOL CKvoPTearOffManager::IsInUse(UINT uiCmdId) const {
    return InPool(uiCmdId) && m_UseCount[uiCmdId - m_uiFirst] > 0;
}

UINT KvoTakeTearOffId(CString& text) {
    // The text is stripped only while a manager exists; without one a marked text stays as it is.
    return kvoTearOffManager ? CKvoPTearOffManager::ParseTearOffId(text) : 0;
}

CString KvoMarkTearOffText(UINT uiTearOffId, const CString& text) {
    CString marked = text;
    if (kvoTearOffManager && uiTearOffId != 0) CKvoPTearOffManager::SetTearOffId(uiTearOffId, marked);
    return marked;
}

UINT CKvoPTearOffManager::ParseTearOffId(CString& str) {
    if (str.IsEmpty() || str[0] != kMarker) return 0;
    UINT id = 0;
    int i = 1;
    // Reads the decimal digits after the marker: marker, "42", marker, "File" gives 42 and leaves
    // "File".
    for (; i < str.GetLength() && str[i] >= L'0' && str[i] <= L'9'; i++) {
        // A number too large for an id is not one of ours: no id, though the marker goes.
        if (id > (UINT_MAX - 9) / 10)
            id = UINT_MAX;
        else
            id = id * 10 + (UINT)(str[i] - L'0');
    }
    // The closing marker is optional; without it the text resumes right after the digits.
    if (i < str.GetLength() && str[i] == kMarker) i++;
    str = str.Mid(i);
    return id == UINT_MAX ? 0 : id;
}

void CKvoPTearOffManager::SetTearOffId(UINT uiCmdId, CString& str) {
    // Id 7 and "View" become marker, "7", marker, "View", which ParseTearOffId reads back as 7.
    CString marked(kMarker);
    marked += std::to_wstring(uiCmdId).c_str();
    marked += kMarker;
    str = marked + str;
}
