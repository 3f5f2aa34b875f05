// What control bars keep between runs: the visibility record of every bar, the recent dock
// record of control bars and docking panes in the registry, and the start of their layout
// archive records.
#include "platform/Archive.h"
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/core/Registry.h"

namespace {

// Passed as the section to KvoGetBarStateKey by the base bar, so the visibility record and the
// dock record below sit in different sections for the same profile, index and id.
const wchar_t kVisibilitySection[] = L"KvoPBaseControlBars";
const wchar_t kDockSection[] = L"KvoControlBars";

// Writes the edges as four ints in left, top, right, bottom order. ReadRect reads them back in
// that same order, so the two must change together.
void WriteRect(CArchive& ar, const CRect& rect) {
    ar << (int)rect.left << (int)rect.top << (int)rect.right << (int)rect.bottom;
}

void ReadRect(CArchive& ar, CRect& rect) {
    int left = 0, top = 0, right = 0, bottom = 0;
    ar >> left >> top >> right >> bottom;
    rect.SetRect(left, top, right, bottom);
}

}  // namespace

// --- every bar

BOOL CKvoPBaseControlBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // An index of -1 becomes the window's control id, but only when a window exists; without one,
    // -1 goes into the key unchanged.
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(KvoGetBarStateKey(kVisibilitySection, L"KvoPBaseControlBar", lpszProfileName, nIndex, uiID)))
        return FALSE;
    // The local value is seeded with the current state, so it stays that state unless Read
    // replaces it.
    int visible = m_bRecentVisibleState;
    registry.Read(L"IsVisible", visible);
    m_bRecentVisibleState = visible != 0;
    // The restored flag is set only once the key has opened; a missing key returns FALSE and
    // leaves the flag untouched.
    m_bIsRestoredFromRegistry = TRUE;
    return TRUE;
}

BOOL CKvoPBaseControlBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    // The result of CreateKey is not passed on: SaveState returns TRUE even when no key could be
    // created.
    CKvoPRegistry registry(FALSE, FALSE);
    if (registry.CreateKey(KvoGetBarStateKey(kVisibilitySection, L"KvoPBaseControlBar", lpszProfileName, nIndex, uiID)))
        registry.Write(L"IsVisible", (int)IsVisible());
    return TRUE;
}

void CKvoPBaseControlBar::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The stored record is the alignment bits masked to CBRS_ALIGN_ANY, then the visibility,
        // both as DWORDs. On loading, the alignment is ORed into the style, so it can add sides
        // but never clears ones already set.
        ar << (DWORD)(m_dwStyle & CBRS_ALIGN_ANY) << (DWORD)IsVisible();
        return;
    }
    DWORD alignment = 0, visible = 0;
    ar >> alignment >> visible;
    m_dwStyle |= alignment & CBRS_ALIGN_ANY;
    m_bRecentVisibleState = visible != 0;
}

// --- control bars

BOOL CKvoPControlBar::IsFloating() const {
    // While a layout is being restored, the saved floating state answers instead of the window's
    // present parentage.
    if (s_bLayoutRestoring) return m_bRecentFloatingState;
    return CKvoPBaseControlBar::IsFloating();
}

BOOL CKvoPControlBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, TRUE);
    // A missing dock key returns FALSE before the base visibility record is read at all.
    if (!registry.Open(KvoGetBarStateKey(kDockSection, L"KvoPControlBar", lpszProfileName, nIndex, uiID))) return FALSE;
    int id = (int)m_nID;
    registry.Read(L"ID", id);
    m_nID = (UINT)id;
    registry.Read(L"RectRecentFloat", m_recentDockInfo.recentFloatingRect);
    CRect docked;
    registry.Read(L"RectRecentDocked", docked);
    m_recentDockInfo.dockedRect = docked;
    registry.Read(L"RecentFrameAlignment", m_recentDockInfo.recentAlignment);
    registry.Read(L"RecentRowIndex", m_recentDockInfo.recentRowIndex);
    int floating = m_bRecentFloatingState;
    registry.Read(L"IsFloating", floating);
    m_bRecentFloatingState = floating != 0;
    registry.Read(L"MRUWidth", m_nMRUWidth);
    registry.Read(L"PinState", m_nPinState);
    return CKvoPBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// The recent dock info is refreshed from the live bar before writing. A floating bar takes its
// mini-frame's screen rectangle, and a docked bar with a window calls StoreRecentDockInfo. A bar
// with no window writes what it last held.
BOOL CKvoPControlBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPMiniFrameWnd* frame = GetParentMiniFrame();
    if (frame) {
        frame->GetWindowRect(&m_recentDockInfo.recentFloatingRect);
    } else if (m_hWnd) {
        StoreRecentDockInfo();
    }
    CKvoPRegistry registry(FALSE, FALSE);
    if (registry.CreateKey(KvoGetBarStateKey(kDockSection, L"KvoPControlBar", lpszProfileName, nIndex, uiID))) {
        registry.Write(L"ID", (int)m_nID);
        registry.Write(L"RectRecentFloat", m_recentDockInfo.recentFloatingRect);
        registry.Write(L"RectRecentDocked", m_recentDockInfo.dockedRect);
        registry.Write(L"RecentFrameAlignment", m_recentDockInfo.recentAlignment);
        registry.Write(L"RecentRowIndex", m_recentDockInfo.recentRowIndex);
        // The floating flag is recomputed from the present parent only when the key could be
        // created.
        m_bRecentFloatingState = frame != nullptr;
        registry.Write(L"IsFloating", (int)m_bRecentFloatingState);
        registry.Write(L"MRUWidth", m_nMRUWidth);
        registry.Write(L"PinState", m_nPinState);
    }
    return CKvoPBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

// --- docking panes

void CKvoPDockingControlBar::Serialize(CArchive& ar) {
    // The base record (alignment, visibility) comes first, then the floating rectangle, the docked
    // rectangle and the floating flag. Loading reads exactly this sequence.
    CKvoPBaseControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame())
            frame->GetWindowRect(&m_recentDockInfo.recentFloatingRect);
        else if (m_hWnd)
            StoreRecentDockInfo();
        WriteRect(ar, m_recentDockInfo.recentFloatingRect);
        WriteRect(ar, m_recentDockInfo.dockedRect);
        ar << (DWORD)m_bRecentFloatingState;
        return;
    }
    ReadRect(ar, m_recentDockInfo.recentFloatingRect);
    ReadRect(ar, m_recentDockInfo.dockedRect);
    DWORD floating = 0;
    ar >> floating;
    m_bRecentFloatingState = floating != 0;
}
