/*
 * Hosts any child window inside a docking pane so it can be docked and tabbed. SetWrappedWnd
 * reparents the window and copies docking settings from it when it is itself a bar. It then sizes
 * the window to the pane's client area, and OnSize keeps it filling that area afterwards.
 * SaveState and LoadState keep the caption under the wrapper's own registry key, then hand over to
 * the docking pane's records. Loading stops before those records when the wrapper's key is
 * missing.
 */
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/core/Registry.h"

IMPLEMENT_DYNCREATE(CKvoPDockingCBWrapper, CKvoPDockingControlBar)

BEGIN_MESSAGE_MAP(CKvoPDockingCBWrapper, CKvoPDockingControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRect CKvoPDockingCBWrapper::s_rectWndDefault(30, 30, 180, 180);
DWORD CKvoPDockingCBWrapper::s_dwEnabledAlignmentForPlain = CBRS_ALIGN_ANY;

namespace {
const wchar_t kSection[] = L"KvoControlBars";
}  // namespace

BOOL CKvoPDockingCBWrapper::SetWrappedWnd(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return FALSE;
    ::SetParent(pWnd->m_hWnd, m_hWnd);
    m_pWnd = pWnd;
    // A wrapped bar lends its enabled alignments, recent visibility and registry flag; a control
    // bar also lends its docked rectangle. A plain window gets s_dwEnabledAlignmentForPlain
    // instead.
    auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pWnd);
    if (!bar) {
        EnableDocking(s_dwEnabledAlignmentForPlain);
    } else {
        EnableDocking(bar->GetEnabledAlignment());
        m_bRecentVisibleState = bar->GetRecentVisibleState();
        SetRestoredFromRegistry(bar->IsRestoredFromRegistry());
        if (auto* controlBar = DYNAMIC_DOWNCAST(CKvoPControlBar, bar))
            m_recentDockInfo.dockedRect = controlBar->RecentPlacement().dockedRect;
    }
    CRect client;
    GetClientRect(&client);
    ::SetWindowPos(pWnd->m_hWnd, nullptr, 0, 0, client.Width(), client.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CKvoPDockingCBWrapper::OnSize(UINT, int cx, int cy) {
    Default();
    if (m_pWnd && m_pWnd->m_hWnd) ::SetWindowPos(m_pWnd->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKvoPDockingCBWrapper::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // An index of -1 is replaced by the pane's control ID, so each wrapper writes under its own
    // key. Without a window, the -1 is passed on unchanged.
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, FALSE);
    if (registry.CreateKey(KvoGetBarStateKey(kSection, L"KvoPDockingCBWrapper", lpszProfileName, nIndex, uiID))) {
        CString caption;
        if (m_hWnd) GetWindowText(caption);
        registry.Write(L"BarName", caption);
    }
    return CKvoPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKvoPDockingCBWrapper::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    CKvoPRegistry registry(FALSE, TRUE);
    if (!registry.Open(KvoGetBarStateKey(kSection, L"KvoPDockingCBWrapper", lpszProfileName, nIndex, uiID)))
        return FALSE;
    CString caption;
    // A missing or empty stored caption leaves the current caption in place, and the base records
    // are still loaded.
    if (registry.Read(L"BarName", caption) && !caption.IsEmpty() && m_hWnd) SetWindowText(caption);
    return CKvoPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

void CKvoPDockingCBWrapper::PostNcDestroy() {
    // Wrappers are made by tab windows with new and go with their windows.
    delete this;
}
