/*
 * Implements a dockable bar that shows its pages in an outlook-style tab window and keeps pages
 * created by the user across sessions. OnCreate builds the tab window, AddTab reparents windows
 * into it, and CanAcceptBar and DetermineDockTarget decide how other bars dock onto it. SaveState
 * writes the base state, each custom page's own state, and a record of ids, names and the visible
 * button count; LoadState reads that record whole before it recreates any page. A static mark
 * array shared by all bars records which custom page ids are taken; it is set on load and cleared
 * on destruction.
 */
#include "uiframework/panes/OutlookBar.h"
#include <memory>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/panes/OutlookBarPane.h"
#include "uiframework/core/OutlookResources.h"
#include "uiframework/core/Registry.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/Workspace.h"

namespace {

// Section passed to KvoGetBarStateKey, and the value name the custom page record is stored under.
const wchar_t kSection[] = L"KvoPOutlookBars";
const wchar_t kValue[] = L"KvoPOutlookCustomPages";
// The window style of a custom page made from the saved state.
constexpr DWORD kCustomPageStyle =
    WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE;

// One stored custom page.
struct StoredPage {
    int id = 0;
    CString name;
};

// The record as read; applied to the bar only once it was read whole.
struct StoredPages {
    std::vector<StoredPage> pages;
    // Stays -1 unless the record supplies a count.
    int visibleButtons = -1;
};

// Reads the record; FALSE when it is short, has bytes left over or a count beyond its bytes.
BOOL ReadRecord(const std::vector<BYTE>& bytes, StoredPages& out) {
    return KvoReadWhole(bytes, [&](CArchive& ar) {
        int count = 0;
        ar >> count;
        // Each page takes at least its id and the length of its name.
        if (count < 0 || (ULONGLONG)count > ar.GetBytesLeft() / 5)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < count; ++i) {
            StoredPage page;
            ar >> page.id >> page.name;
            out.pages.push_back(page);
        }
        // The button count follows the pages, so a record cut short before it fails as a whole.
        ar >> out.visibleButtons;
    });
}

}  // namespace

IMPLEMENT_SERIAL(CKvoPOutlookBarDockingPane, CKvoPDockingCBWrapper, VERSIONABLE_SCHEMA | 2)

CKvoPOutlookBarDockingPane::CKvoPOutlookBarDockingPane() {
    m_pTabbedControlBarRTC = RUNTIME_CLASS(CKvoPOutlookBar);
}

IMPLEMENT_DYNCREATE(CKvoPOutlookBar, CKvoPBaseTabbedBar)

BEGIN_MESSAGE_MAP(CKvoPOutlookBar, CKvoPBaseTabbedBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BYTE CKvoPOutlookBar::s_CustomPageMarks[KVO_OUTLOOK_CUSTOM_PAGES] = {};

CKvoPOutlookBar::CKvoPOutlookBar() {
    // Docking on the sides is enabled by creation, for a resizable bar only.
    m_dwEnabledAlignment = 0;
    m_bCaptionFollowsTab = FALSE;
}

CKvoPOutlookBar::~CKvoPOutlookBar() {
    // Releases this bar's custom page ids in the shared marks so that a later load can take them
    // again; ids outside the range were never marked.
    for (const auto& page : m_lstCustomPages) {
        const UINT id = page->GetPageId();
        if (id >= KVO_OUTLOOK_FIRST_CUSTOM_PAGE && id < KVO_OUTLOOK_FIRST_CUSTOM_PAGE + KVO_OUTLOOK_CUSTOM_PAGES)
            s_CustomPageMarks[id - KVO_OUTLOOK_FIRST_CUSTOM_PAGE] = 0;
    }
    // The pages' windows go before their objects.
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->DestroyWindow();
    for (const auto& page : m_lstCustomPages)
        if (page->m_hWnd) page->DestroyWindow();
    // The tab window was made by OnCreate and is owned by the bar.
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

BOOL CKvoPOutlookBar::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                             DWORD dwKvoStyle, CCreateContext* pContext) {
    if (!CKvoPBaseTabbedBar::Create(lpszCaption, pParentWnd, rect, FALSE, nID, dwStyle, 0x40, dwKvoStyle, pContext))
        return FALSE;
    // Docking is switched on only for a resizable bar; otherwise it keeps the zero alignment set
    // by the constructor.
    if (dwKvoStyle & KvoBarCanResize) EnableDocking(CBRS_ALIGN_ANY);
    RegisterWithDockManager();
    if (lpszCaption) m_strBarName = lpszCaption;
    return TRUE;
}

int CKvoPOutlookBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPDockingControlBar::OnCreate(lpcs) == -1) return -1;
    auto* tabs = new CKvoPOutlookWnd;
    // Plain windows given as detachable pages are wrapped, so that they can be torn off.
    tabs->m_bEnableWrapping = TRUE;
    tabs->m_pWrapperRTC = RUNTIME_CLASS(CKvoPOutlookBarDockingPane);
    // If the tab window cannot be made, it is deleted here and creation fails with -1.
    if (!tabs->Create(CRect(0, 0, lpcs->cx, lpcs->cy), this, ID_KVO_OUTLOOK_WND)) {
        delete tabs;
        return -1;
    }
    m_pTabWnd = tabs;
    // A bar that can float hides the tab row while it holds a single page.
    if (CanFloat()) m_pTabWnd->HideSingleTab(TRUE);
    return 0;
}

void CKvoPOutlookBar::OnSize(UINT nType, int cx, int cy) {
    CKvoPDockingControlBar::OnSize(nType, cx, cy);
    // The tab window is kept filling the whole client area.
    if (m_pTabWnd && m_pTabWnd->m_hWnd) m_pTabWnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKvoPOutlookBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide) {
    // Floating needs at least two tabs, so the bar never floats its last page.
    if (!m_pTabWnd || m_pTabWnd->GetTabsNum() < 2) return FALSE;
    return CKvoPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}

void CKvoPOutlookBar::OnPaint() {
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CRect client;
    GetClientRect(&client);
    // The whole client area is filled through a memory DC to avoid flicker.
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), GetFacts(), client, client);
}

void CKvoPOutlookBar::SetMode2003(BOOL bMode2003) {
    // Besides the relayout, the mode flag makes CanAcceptBar refuse every bar while it is set.
    m_bMode2003 = bMode2003;
    if (m_pTabWnd) {
        m_pTabWnd->RecalcLayout();
        if (m_pTabWnd->m_hWnd) m_pTabWnd->Invalidate();
    }
}

void CKvoPOutlookBar::AddTab(CWnd* pWnd, LPCWSTR lpszLabel, UINT uiImage, BOOL bDetachable) {
    if (!m_pTabWnd || !pWnd) return;
    // A docking pane (a page torn off before) loses its gripper as a page.
    if (auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pWnd)) pane->EnableGripper(FALSE);
    // Reparenting happens only when the window exists and is not already under the tab window.
    if (pWnd->m_hWnd && pWnd->GetParent() != m_pTabWnd) pWnd->SetParent(m_pTabWnd);
    m_pTabWnd->AddTab(pWnd, lpszLabel, uiImage, bDetachable);
}

const std::vector<int>& CKvoPOutlookBar::GetDefaultTabsOrder() {
    // The order is captured once, from the tabs present at the first call; tabs added later are
    // not added to it.
    if (m_arDefaultTabsOrder.empty() && m_pTabWnd)
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i)
            m_arDefaultTabsOrder.push_back(m_pTabWnd->GetTabInfo(i)->m_iTabID);
    return m_arDefaultTabsOrder;
}

BOOL CKvoPOutlookBar::CanDetachPage(int iTab) const {
    return m_pTabWnd && m_pTabWnd->GetTabsNum() >= 2 && CanFloat() && m_pTabWnd->IsTabDetachable(iTab);
}

// --- docking ----------------------------------------------------------------------------------

BOOL CKvoPOutlookBar::CanAcceptBar(const CKvoPBaseControlBar* pBar) const {
    // In mode 2003 nothing docks onto the bar; a bar that cannot float accepts only the three
    // outlook classes, whatever the base class would allow.
    if (!pBar || m_bMode2003) return FALSE;
    if (!CanFloat())
        return pBar->IsKindOf(RUNTIME_CLASS(CKvoPOutlookBarDockingPane)) ||
               pBar->IsKindOf(RUNTIME_CLASS(CKvoPOutlookBarPane)) || pBar->IsKindOf(RUNTIME_CLASS(CKvoPOutlookBar));
    return CKvoPBaseTabbedBar::CanAcceptBar(pBar);
}

void CKvoPOutlookBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    // A bar that can float reports the tab window's areas; a fixed bar reports its whole client
    // area in screen coordinates as the top area and an empty bottom area.
    if (CanFloat()) {
        if (m_pTabWnd) m_pTabWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
        return;
    }
    GetClientRect(&rectTabAreaTop);
    ClientToScreen(&rectTabAreaTop);
}

int CKvoPOutlookBar::DetermineDockTarget(CPoint point, int nSensitivity) {
    if (!m_pTabWnd) return 0;
    // Returns 3 when no tab is visible, when the point is on the caption, or when it is within
    // nSensitivity of a tab area.
    if (m_pTabWnd->GetTabsNum() == 0 || m_pTabWnd->GetVisibleTabsNum() == 0) return 3;
    if (HitTest(point, TRUE) == HTCAPTION) return 3;
    CRect top, bottom;
    GetTabArea(top, bottom);
    // E.g. with sensitivity 5, a point 4 pixels below the top tab area still falls inside the
    // widened rectangle.
    top.bottom += nSensitivity;
    bottom.top -= nSensitivity;
    if (top.PtInRect(point) || bottom.PtInRect(point)) return 3;
    const int answer = CKvoPDockingControlBar::DetermineDockTarget(point, nSensitivity);
    // A base answer of 2 becomes 0 for a bar that cannot float.
    return answer == 2 && !CanFloat() ? 0 : answer;
}

// --- saved state ------------------------------------------------------------------------------

BOOL CKvoPOutlookBar::IsCustomPageIdInUse(UINT uiID) {
    return uiID >= KVO_OUTLOOK_FIRST_CUSTOM_PAGE && uiID < KVO_OUTLOOK_FIRST_CUSTOM_PAGE + KVO_OUTLOOK_CUSTOM_PAGES &&
           s_CustomPageMarks[uiID - KVO_OUTLOOK_FIRST_CUSTOM_PAGE] != 0;
}

CString CKvoPOutlookBar::GetStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const {
    // An index of -1 means the window's control id, when the window exists.
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    // With a sub id a letter s stands between the path and the bar's name.
    return KvoGetBarStateKey(kSection, uiID == (UINT)-1 ? L"KvoPOutlookBar" : L"sKvoPOutlookBar", lpszProfileName,
                             nIndex, uiID);
}

BOOL CKvoPOutlookBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // Each custom page is saved under its own id, used as both index and sub id, which is the same
    // pair LoadState passes back.
    CKvoPBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (const auto& page : m_lstCustomPages)
        page->SaveState(lpszProfileName, (int)page->GetPageId(), page->GetPageId());
    KvoStoreArchivedValue(GetStateKey(lpszProfileName, nIndex, uiID), kValue, [&](CArchive& ar) {
        ar << (int)m_lstCustomPages.size();
        for (const auto& page : m_lstCustomPages) {
            CString name;
            CWnd* named = page.get();
            if (page->GetParent() && !page->GetParent()->IsKindOf(RUNTIME_CLASS(CKvoPBaseTabWnd)))
                named = page->GetParent();
            // A page without a window saves an empty name.
            if (named->m_hWnd) named->GetWindowText(name);
            ar << (int)page->GetPageId() << name;
        }
        // -1 is stored when there is no tab window, the same value StoredPages starts with.
        ar << (m_pTabWnd ? GetUnderlinedWindow()->GetVisibleButtons() : -1);
    });
    return TRUE;
}

BOOL CKvoPOutlookBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CKvoPBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    std::vector<BYTE> bytes;
    // A missing value or a bad record returns FALSE after the base state was loaded, and no pages
    // are made, since nothing is applied before ReadRecord succeeds.
    if (!KvoLoadValueBytes(GetStateKey(lpszProfileName, nIndex, uiID), kValue, bytes)) return FALSE;
    StoredPages stored;
    if (!ReadRecord(bytes, stored)) return FALSE;

    for (const StoredPage& page : stored.pages) {
        auto pane = std::make_unique<CKvoPOutlookBarPane>();
        // Pages go under the tab window when there is one; if a page window cannot be made, that
        // entry is skipped and the unique_ptr frees its object.
        if (!pane->Create(m_pTabWnd ? (CWnd*)m_pTabWnd : (CWnd*)this, kCustomPageStyle, (UINT)page.id, 0)) continue;
        CWnd* owner = GetOwner();
        // Without an owner, the bar's parent becomes the page's owner.
        pane->SetOwner(owner ? owner : GetParent());
        pane->SetWindowText(page.name);
        pane->LoadState(lpszProfileName, page.id, (UINT)page.id);
        if (m_pTabWnd) m_pTabWnd->AddTab(pane.get(), page.name, (UINT)-1, TRUE);
        // An id outside the marked range keeps its page but gets no mark.
        const UINT id = (UINT)page.id;
        if (id >= KVO_OUTLOOK_FIRST_CUSTOM_PAGE && id < KVO_OUTLOOK_FIRST_CUSTOM_PAGE + KVO_OUTLOOK_CUSTOM_PAGES)
            s_CustomPageMarks[id - KVO_OUTLOOK_FIRST_CUSTOM_PAGE] = 1;
        // Ownership moves into m_lstCustomPages only after the page has been set up and added.
        m_lstCustomPages.push_back(std::move(pane));
    }
    // The stacked count is read back only from data of a known recent version.
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    const int version = workspace ? workspace->GetDataVersion() : -1;
    // The stored count is applied only when a workspace exists, the tab window exists, and the
    // data version is at least 0x60710 and not 0x70000; otherwise it is ignored.
    if (m_pTabWnd && workspace && version >= 0x60710 && version != 0x70000) {
        GetUnderlinedWindow()->SetVisibleButtons(stored.visibleButtons);
        m_pTabWnd->RecalcLayout();
    }
    return TRUE;
}
