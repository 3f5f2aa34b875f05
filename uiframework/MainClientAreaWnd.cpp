/*
 * Subclasses the MDI client of a CKvoPMDIFrameWnd, keeps a tab strip in step with its MDI
 * children, and saves and restores the open windows. PreSubclassWindow creates the tab window as a
 * sibling of the client, and EnableMDITabs switches tab mode on or off. UpdateTabs walks the
 * children to add, relabel, re-icon and drop tabs; it runs on KVO_WM_UPDATE_MDI_TABS and from the
 * mode switch. The frame's layout calls CalcWindowRect, which places the strip and the client and
 * then sizes the tabbed children. Serialize stores the mode, the tab settings and the windows, and
 * on loading reads the whole record into a SavedState before closing and re-opening any window.
 */
#include "uiframework/MainClientAreaWnd.h"
#include <algorithm>
#include <vector>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "uiframework/ArchivedValue.h"
#include "uiframework/Registry.h"
#include "uiframework/GlobalData.h"
#include "uiframework/MDIChildWnd.h"
#include "uiframework/MDIFrameWnd.h"
#include "uiframework/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPMDITabWnd, CKvoPTabWnd)
IMPLEMENT_DYNAMIC(CKvoPMainClientAreaWnd, CWnd)

BEGIN_MESSAGE_MAP(CKvoPMainClientAreaWnd, CWnd)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MDISETMENU, OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_MESSAGE(WM_MDINEXT, OnMDINext)
ON_MESSAGE(WM_STYLECHANGING, OnStyleChanging)
ON_MESSAGE(KVO_WM_UPDATE_MDI_TABS, OnUpdateTabs)
END_MESSAGE_MAP()

KvoMDITabParams::KvoMDITabParams() {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // With no visual manager the size is -1, which ApplyParams turns into the tab window's border
    // size of 2.
    m_nTabBorderSize = look ? look->GetMDITabsParameter() : -1;
}

// Runs once when the tab window is created and again on every EnableMDITabs, so each call must set
// every setting again.
void CKvoPMDITabWnd::ApplyParams(const KvoMDITabParams& params) {
    SetLocation((Location)params.m_tabLocation);
    EnableCustomToolTips(params.m_bTabCustomTooltips);
    EnableAutoColor(params.m_bAutoColor);
    EnableTabsMenu(params.m_bDocumentMenu);
    m_bReorderByDragging = params.m_bEnableTabSwap;
    // A negative size means "not given": for example -1 becomes 2, while 0 stays 0.
    SetTabBorderSize(params.m_nTabBorderSize < 0 ? 2 : params.m_nTabBorderSize, TRUE);
    m_bFlatFrame = params.m_bFlatFrame;
    // The tabs name MDI children: the MDI client shows and places them, not the tab window.
    HideNoTabs(TRUE);
    m_bResizeTabWindows = FALSE;
    m_bHideInactiveWindow = FALSE;
    m_bAutoDestroyWindow = FALSE;
    m_bLabelNoPrefix = TRUE;
    // Every style except STYLE_FLAT shows the active tab in bold.
    SetActiveTabBoldFont(params.m_style != STYLE_FLAT);
    m_bActivateLastVisibleTab = TRUE;
    m_bActivateTabOnRightClick = TRUE;
}

CKvoPMainClientAreaWnd::CKvoPMainClientAreaWnd() = default;

CKvoPMainClientAreaWnd::~CKvoPMainClientAreaWnd() {
    // Only the image list is freed here; m_mapTabIcons holds indices into it and no icon handles
    // of its own.
    if (m_TabIcons) ImageList_Destroy(m_TabIcons);
}

CKvoPMDIFrameWnd* CKvoPMainClientAreaWnd::GetMDIFrame() const {
    // The MDI client's parent is the frame; the result is null when that parent has no permanent
    // CWnd or is not a CKvoPMDIFrameWnd.
    return DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, CWnd::FromHandlePermanent(m_hWnd ? ::GetParent(m_hWnd) : nullptr));
}

void CKvoPMainClientAreaWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // The tab window exists from subclassing on; EnableMDITabs and UpdateTabs do nothing while it
    // is missing.
    CreateTabWindow();
}

BOOL CKvoPMainClientAreaWnd::CreateTabWindow() {
    CWnd* frame = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (!frame) return FALSE;
    // The strip is created as a child of the frame, not of the MDI client, so the frame can place
    // it beside the client.
    if (!m_wndTab.Create((CKvoPTabWnd::Style)m_mdiTabParams.m_style, CRect(0, 0, 0, 0), frame, (UINT)-1,
                         (CKvoPBaseTabWnd::Location)m_mdiTabParams.m_tabLocation, m_mdiTabParams.m_bTabCloseButton))
        return FALSE;
    m_wndTab.ApplyParams(m_mdiTabParams);
    // Tabs start off, so the strip stays hidden until EnableMDITabs turns them on.
    if (!m_bTabIsEnabled) m_wndTab.ShowWindow(SW_HIDE);
    if (!m_TabIcons) {
        // A size of 0 or less in the global data falls back to 16 pixels; the list starts empty
        // and grows by one image at a time.
        const int cx = kvoGlobalData.m_sizeSmallIcon_cx > 0 ? kvoGlobalData.m_sizeSmallIcon_cx : 16;
        const int cy = kvoGlobalData.m_sizeSmallIcon_cy > 0 ? kvoGlobalData.m_sizeSmallIcon_cy : 16;
        m_TabIcons = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    }
    return TRUE;
}

// --- Modes ----------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::ShowsClientEdge() const {
    // Tab groups and an unattached window never show the edge.
    if (m_bIsMDITabbedGroup || !m_hWnd) return FALSE;
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    // The edge stays only while the active child keeps WS_SYSMENU; a child with no system menu, or
    // no active child at all, gives FALSE.
    return active && (::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU) != 0;
}

void CKvoPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const KvoMDITabParams& params) {
    if (!m_hWnd || !m_wndTab.m_hWnd) return;
    m_bTabIsEnabled = bEnable;
    // The settings are stored before UpdateTabs runs, because UpdateTabs reads m_bTabIcons from
    // them.
    m_mdiTabParams = params;
    m_wndTab.ModifyTabStyle((CKvoPTabWnd::Style)params.m_style);
    m_wndTab.ApplyParams(params);
    if (bEnable) {
        UpdateTabs(FALSE);
        // The client edge is dropped only when no captioned child is active; OnStyleChanging keeps
        // it off afterwards.
        if (!ShowsClientEdge()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    } else {
        m_wndTab.RemoveAllTabs();
        if (!ShowsClientEdge()) ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);  // the layout hides it again while tabs are off
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // RecalcLayout leads back to CalcWindowRect, which shows or hides the strip for the new mode.
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW;
    ::RedrawWindow(m_wndTab.m_hWnd, nullptr, nullptr, flags);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, flags);
}

// --- Tabs -----------------------------------------------------------------------------------

int CKvoPMainClientAreaWnd::IconIndex(HICON hIcon) {
    // A null icon, or no image list, gives -1, which the tabs take as "no image".
    if (!hIcon || !m_TabIcons) return -1;
    auto it = m_mapTabIcons.find(hIcon);
    if (it != m_mapTabIcons.end()) return it->second;
    // Index -1 appends the icon. The map then returns the same index for the same handle, so a
    // child that keeps its icon never adds a second copy.
    const int index = ImageList_ReplaceIcon(m_TabIcons, -1, hIcon);
    if (index < 0) return -1;
    m_mapTabIcons[hIcon] = index;
    // The list is attached to the tab window only when its first image arrives.
    if (ImageList_GetImageCount(m_TabIcons) == 1) m_wndTab.SetImageList(m_TabIcons);
    return index;
}

void CKvoPMainClientAreaWnd::UpdateTabs(BOOL bSetActiveTabVisible) {
    if (!m_hWnd || !m_wndTab.m_hWnd || !m_bTabIsEnabled) return;
    const int tabsBefore = m_wndTab.GetTabsNum();
    BOOL changed = FALSE;
    // When icons are off the list and map are emptied together, so indices start again from 0 when
    // icons come back.
    if (!m_mdiTabParams.m_bTabIcons && !m_mapTabIcons.empty()) {
        m_wndTab.ClearImageList();
        m_mapTabIcons.clear();
        if (m_TabIcons) ImageList_RemoveAll(m_TabIcons);
    }
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    // The walk follows the Z order from top to bottom; windows with no permanent CWnd and the tab
    // window itself are skipped.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* child = CWnd::FromHandlePermanent(hChild);
        if (!child || child->IsKindOf(RUNTIME_CLASS(CKvoPTabWnd))) continue;
        auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child);
        // A child that is not a framework child always gets a tab.
        const BOOL showsOnTabs = kvoChild ? kvoChild->CanShowOnMDITabs() : TRUE;
        int image = -1;
        if (m_mdiTabParams.m_bTabIcons) {
            // The icon is the frame icon, or the window's small icon for other children; when that
            // is null, the class small icon is used.
            HICON icon = kvoChild ? kvoChild->GetFrameIcon() : (HICON)::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0);
            if (!icon) icon = (HICON)::GetClassLongPtrW(hChild, GCLP_HICONSM);
            image = IconIndex(icon);
        }
        CString text;
        if (kvoChild)
            text = kvoChild->GetFrameText();
        else
            child->GetWindowText(text);
        // A child that already has a tab keeps it only while visible; a hidden child loses its
        // tab.
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        if (tab >= 0) {
            if (::IsWindowVisible(hChild)) {
                CString label;
                m_wndTab.GetTabLabel(tab, label);
                if (label != text) {
                    m_wndTab.SetTabLabel(tab, text);
                    changed = TRUE;
                }
                if ((int)m_wndTab.GetTabIcon(tab) != image) {
                    m_wndTab.SetTabIcon(tab, (UINT)image);
                    changed = TRUE;
                }
            } else {
                m_wndTab.RemoveTab(tab);
                changed = TRUE;
            }
        } else if (showsOnTabs && !(kvoChild && kvoChild->m_bToBeDestroyed) && ::IsWindowVisible(hChild)) {
            m_wndTab.AddTab(child, text, (UINT)image, FALSE);
            changed = TRUE;
        }
    }
    // The active tab follows the MDI client's active child.
    if (active) {
        const int tab = m_wndTab.GetTabFromHwnd(active);
        if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
    }
    if (bSetActiveTabVisible && m_wndTab.GetActiveTab() >= 0) m_wndTab.EnsureVisible(m_wndTab.GetActiveTab());
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // The layout is redone after any change, or when the strip goes between empty and non-empty,
    // for example 0 tabs before and 1 after.
    if (frame && (changed || (tabsBefore == 0) != (m_wndTab.GetTabsNum() == 0))) {
        frame->RecalcLayout(TRUE);
        Invalidate();
    }
}

void CKvoPMainClientAreaWnd::SetActiveTab(CWnd* pWnd) {
    if (!pWnd || !m_bTabIsEnabled || !m_wndTab.m_hWnd) return;
    // A window with no tab leaves the active tab as it is.
    const int tab = m_wndTab.GetTabFromHwnd(pWnd->m_hWnd);
    if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
}

void CKvoPMainClientAreaWnd::CloseAllWindows() {
    // The handles are gathered first because each WM_CLOSE can change the child list the walk
    // would follow.
    std::vector<HWND> children;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(child))) children.push_back(child);
    // Closing starts from the bottom of the Z order; IsWindow skips a child that an earlier close
    // already destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (::IsWindow(*it)) ::SendMessageW(*it, WM_CLOSE, 0, 0);
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    if (!m_hWnd) return;
    CRect rect(*lpClientRect);
    // Without the strip, the client simply takes the whole rectangle.
    if (m_wndTab.m_hWnd) {
        if (m_bTabIsEnabled) {
            // The strip gets the whole rectangle, and the client then takes the strip's inner
            // area, mapped from screen into frame client coordinates.
            m_wndTab.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            CRect area;
            m_wndTab.GetWndArea(area);
            m_wndTab.ClientToScreen(&area);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), (LPPOINT)&area, 2);
            rect = area;
            if (!m_wndTab.IsWindowVisible()) m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);
        } else if (m_wndTab.IsWindowVisible()) {
            m_wndTab.ShowWindow(SW_HIDE);
        }
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // The children are sized only after the client has its new size, because PlaceChildren reads
    // that size.
    if (m_bTabIsEnabled) PlaceChildren();
}

void CKvoPMainClientAreaWnd::PlaceChildren() {
    CRect client;
    GetClientRect(&client);
    const int active = m_wndTab.GetActiveTab();
    for (int i = 0; i < m_wndTab.GetTabsNum(); i++) {
        CWnd* child = m_wndTab.GetTabWnd(i);
        if (!child || !child->m_hWnd) continue;
        // A minimized child is restored before it is measured and placed.
        if (::IsIconic(child->m_hWnd)) child->ShowWindow(SW_RESTORE);
        // Only children without a system menu are stretched.
        if (child->GetStyle() & WS_SYSMENU) continue;  // a child with its caption keeps its place
        CRect window, inside;
        child->GetWindowRect(&window);
        child->GetClientRect(&inside);
        // For example, a window of 300x200 with a client of 290x170 adds 10 and 30, so the target
        // becomes the client size plus 10x30.
        CRect target = client;
        // The window grows by its frame so that its client area fills the MDI client.
        target.InflateRect(0, 0, window.Width() - inside.Width(), window.Height() - inside.Height());
        POINT clientOrigin{0, 0};
        ::ClientToScreen(child->m_hWnd, &clientOrigin);
        // The offset is the frame's left and top thickness, with a negative sign; for example
        // -5,-25 puts the child's client origin at 0,0 in the MDI client.
        target.OffsetRect(window.left - clientOrigin.x, window.top - clientOrigin.y);
        // Only the active tab's child is raised and drawn; the others keep their Z order and skip
        // the redraw.
        const UINT flags = i == active ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        ::SetWindowPos(child->m_hWnd, i == active ? HWND_TOP : nullptr, target.left, target.top, target.Width(),
                       target.Height(), flags);
    }
}

// --- Messages -------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // The frame may paint the background itself; otherwise the MDI client's default erase runs.
    if (frame && frame->OnEraseMDIClientBackground(pDC)) return TRUE;
    return (BOOL)Default();
}

LRESULT CKvoPMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // When the frame takes the menu, the default gets 0 for the frame menu, so Windows leaves the
    // frame menu alone and applies only the window menu in lParam.
    if (frame && ::IsWindow(frame->m_hWnd) && frame->OnSetMenu((HMENU)wParam))
        return DefWindowProc(WM_MDISETMENU, 0, lParam);  // the frame keeps no Windows menu
    if (!frame || !::IsWindow(frame->m_hWnd)) return DefWindowProc(WM_MDISETMENU, 0, lParam);
    return Default();
}

LRESULT CKvoPMainClientAreaWnd::OnRefreshMenu(WPARAM, LPARAM) {
    // The default refresh runs first, and then the frame updates its own menu bar on top of it.
    LRESULT result = Default();
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameMenu(nullptr);
    return result;
}

LRESULT CKvoPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM) {
    HWND hChild = (HWND)wParam;
    BOOL layoutChanged = FALSE;
    if (m_bTabIsEnabled && m_wndTab.m_hWnd) {
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        // The tab goes, and the child is marked, before the default destroy runs, because the
        // destroy can trigger UpdateTabs.
        if (tab >= 0) {
            auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
            if (kvoChild) kvoChild->m_bToBeDestroyed = TRUE;
            const int before = m_wndTab.GetTabsNum();
            m_wndTab.RemoveTab(tab);
            layoutChanged = before != m_wndTab.GetTabsNum();
        }
    }
    LRESULT result = Default();
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // The layout is not redone while the frame itself is closing.
    if (frame && layoutChanged && !frame->IsClosing()) frame->RecalcLayout(TRUE);
    return result;
}

// With tabs on, next and previous follow the tab order instead of the Z order; wParam names the
// starting child and a nonzero lParam means previous.
LRESULT CKvoPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
    if (!m_bTabIsEnabled || m_wndTab.GetTabsNum() == 0) return Default();
    const int count = m_wndTab.GetTabsNum();
    int current = m_wndTab.GetActiveTab();
    if (wParam) {
        const int tab = m_wndTab.GetTabFromHwnd((HWND)wParam);
        if (tab >= 0) current = tab;
    }
    // With 4 tabs and current 3, next is (3+1)%4=0 and previous is (3+3)%4=2; with no active tab,
    // counting starts from 0.
    const int next = ((current < 0 ? 0 : current) + (lParam ? count - 1 : 1)) % count;
    if (CWnd* child = m_wndTab.GetTabWnd(next)) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
    return 0;
}

LRESULT CKvoPMainClientAreaWnd::OnStyleChanging(WPARAM wParam, LPARAM lParam) {
    // While tabs are on, any change to the extended style loses WS_EX_CLIENTEDGE unless a
    // captioned child is active.
    if (wParam == (WPARAM)GWL_EXSTYLE && m_bTabIsEnabled && !ShowsClientEdge()) {
        auto* style = reinterpret_cast<STYLESTRUCT*>(lParam);
        style->styleNew &= ~WS_EX_CLIENTEDGE;
    }
    return Default();
}

LRESULT CKvoPMainClientAreaWnd::OnUpdateTabs(WPARAM, LPARAM) {
    UpdateTabs(FALSE);
    return 0;
}

// --- Saved state ----------------------------------------------------------------------------

namespace {

// Counts read from a record are checked against these limits, so a damaged count throws instead of
// allocating without bound.
constexpr int kMaxSavedWindows = 1000;  // more than any frame keeps open
constexpr int kMaxSavedColors = 256;

// The key is the profile's registry path followed by "MDIClientArea-" and the frame ID, for
// example "...MDIClientArea-3".
CString StateKey(LPCWSTR lpszProfileName, int nFrameID) {
    CString key;
    key.Format(L"%sMDIClientArea-%d", (LPCWSTR)KvoGetRegistryPath(L"", lpszProfileName), nFrameID);
    return key;
}

// One window as the record keeps it.
struct SavedWindow {
    CString name;
    CObject* object = nullptr;  // owned until handed over
    CString label;
    int edge = 0;
    // (COLORREF)-1 is what a window not in tab mode is left with.
    COLORREF back = (COLORREF)-1;
    // The length member is preset, which SetWindowPlacement checks.
    WINDOWPLACEMENT placement{sizeof(WINDOWPLACEMENT)};
    BOOL active = FALSE;
};

// The whole record before anything is applied. The destructor deletes any document object not yet
// handed over, so an exception thrown while reading leaks none.
struct SavedState {
    KvoMDITabParams params;
    BOOL mdiTabs = FALSE, tabGroups = FALSE, tabsEnabled = FALSE;
    std::vector<SavedWindow> windows;
    int activeTab = 0;
    BOOL autoColor = FALSE;
    std::vector<COLORREF> colors;
    BOOL tabsMenu = FALSE, swap = TRUE;
    int borderSize = 2;
    CRect rect;
    ~SavedState() {
        for (SavedWindow& w : windows) delete w.object;
    }
};

int ReadBounded(CArchive& ar, int limit) {
    int n = 0;
    ar >> n;
    // A negative count, or one over the limit, ends the read with badIndex.
    if (n < 0 || n > limit) AfxThrowArchiveException(CArchiveException::badIndex);
    return n;
}

// Each window carries an int flag, and a serialized object follows only when that flag is nonzero.
void ReadObjectFlag(CArchive& ar, SavedWindow& w) {
    int hasObject = 0;
    ar >> hasObject;
    if (hasObject) w.object = ar.ReadObject(nullptr);
}

}  // namespace

BOOL CKvoPMainClientAreaWnd::SaveState(LPCWSTR lpszProfileName, int nFrameID) {
    // The archive is written by Serialize in store mode under the value "MDITabsState".
    return KvoStoreArchivedValue(StateKey(lpszProfileName, nFrameID), L"MDITabsState",
                                 [&](CArchive& ar) { Serialize(ar); });
}

BOOL CKvoPMainClientAreaWnd::LoadState(LPCWSTR lpszProfileName, int nFrameID) {
    std::vector<BYTE> bytes;
    // A missing value gives FALSE before any archive is read.
    if (!KvoLoadValueBytes(StateKey(lpszProfileName, nFrameID), L"MDITabsState", bytes)) return FALSE;
    return KvoReadWhole(bytes, [&](CArchive& ar) { Serialize(ar); });
}

void CKvoPMainClientAreaWnd::Serialize(CArchive& ar) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // The store order below must match the load order field for field.
    if (!ar.IsLoading()) {
        const KvoMDITabParams& p = m_mdiTabParams;
        ar << p.m_tabLocation << p.m_style << p.m_bTabCloseButton << p.m_bTabIcons << p.m_bAutoColor
           << p.m_bDocumentMenu << p.m_bEnableTabSwap << p.m_nTabBorderSize;
        const BOOL mdiTabs = AreMDITabs();
        // The three constants after the mode flags are read back on load into orientation,
        // minExtent and zone and are otherwise unused.
        ar << mdiTabs << m_bIsMDITabbedGroup << m_bTabIsEnabled << 0 << 40 << 40;
        // Only framework children give a name; the child may also hand over an object to be
        // written.
        auto documentName = [&](CWnd* wnd, CObject*& object) {
            object = nullptr;
            auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, wnd);
            return child ? child->GetDocumentName(&object) : CString();
        };
        // The flag is written as an int, 0 or 1, matching ReadObjectFlag.
        auto writeObject = [&](CObject* object) {
            ar << (int)(object != nullptr);
            if (object) ar.WriteObject(object);
            delete object;  // the child handed it over to be written
        };
        if (mdiTabs) {
            // The trailing 0 is read back as activeGroup.
            ar << m_wndTab.GetTabsNum() << m_wndTab.GetActiveTab() << 0;
            for (int i = 0; i < m_wndTab.GetTabsNum(); i++) {
                CObject* object = nullptr;
                ar << documentName(m_wndTab.GetTabWnd(i), object);
                writeObject(object);
                CString label;
                m_wndTab.GetTabLabel(i, label);
                // Each tab is written as its label, a 0 that loads into edge, and its back color.
                ar << label << 0 << (DWORD)m_wndTab.GetTabBkColor(i);
            }
            const std::vector<COLORREF>& colors = m_wndTab.GetAutoColors();
            ar << m_wndTab.IsAutoColor() << (int)colors.size();
            for (COLORREF c : colors) ar << (DWORD)c;
            CRect rect;
            m_wndTab.GetWindowRect(&rect);
            ar << m_mdiTabParams.m_bDocumentMenu << m_mdiTabParams.m_bEnableTabSwap << m_mdiTabParams.m_nTabBorderSize
               << rect.left << rect.top << rect.right << rect.bottom;
        } else {
            // Bottom of the Z order first, windows that name a document only.
            std::vector<HWND> children;
            for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
                children.insert(children.begin(), h);
            HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
            struct Entry {
                HWND hWnd;
                CString name;
                CObject* object;
            };
            std::vector<Entry> entries;
            for (HWND h : children) {
                CObject* object = nullptr;
                CString name = documentName(CWnd::FromHandlePermanent(h), object);
                // A window without a document name is left out of the record, and the object it
                // handed over is freed.
                if (name.IsEmpty()) {
                    delete object;
                    continue;
                }
                entries.push_back({h, name, object});
            }
            ar << (int)entries.size();
            for (Entry& e : entries) {
                ar << e.name;
                writeObject(e.object);
                WINDOWPLACEMENT wp{sizeof(wp)};
                ::GetWindowPlacement(e.hWnd, &wp);
                // The placement fields are written one by one, followed by 1 for the active child
                // and 0 for the others.
                ar << (DWORD)wp.flags << (DWORD)wp.length << wp.ptMaxPosition.x << wp.ptMaxPosition.y
                   << wp.ptMinPosition.x << wp.ptMinPosition.y << wp.rcNormalPosition.left << wp.rcNormalPosition.top
                   << wp.rcNormalPosition.right << wp.rcNormalPosition.bottom << (DWORD)wp.showCmd
                   << (int)(e.hWnd == active);
            }
        }
        return;
    }

    // Loading: the whole record is read and checked before anything on the screen changes.
    SavedState state;
    KvoMDITabParams& p = state.params;
    ar >> p.m_tabLocation >> p.m_style >> p.m_bTabCloseButton >> p.m_bTabIcons >> p.m_bAutoColor >> p.m_bDocumentMenu >>
        p.m_bEnableTabSwap >> p.m_nTabBorderSize;
    int orientation = 0, minExtent = 0, zone = 0;
    ar >> state.mdiTabs >> state.tabGroups >> state.tabsEnabled >> orientation >> minExtent >> zone;
    // A bad style or location, or a record that asks for tab groups, throws badSchema while
    // nothing has yet changed.
    if (p.m_style < CKvoPTabWnd::STYLE_3D || p.m_style > CKvoPTabWnd::STYLE_3D_ROUNDED_SCROLL ||
        (p.m_tabLocation != CKvoPBaseTabWnd::LOCATION_TOP && p.m_tabLocation != CKvoPBaseTabWnd::LOCATION_BOTTOM) ||
        state.tabGroups)  // tab groups are not offered
        AfxThrowArchiveException(CArchiveException::badSchema);
    if (state.mdiTabs) {
        const int count = ReadBounded(ar, kMaxSavedWindows);
        int activeGroup = 0;
        ar >> state.activeTab >> activeGroup;
        state.windows.resize((size_t)count);
        for (SavedWindow& w : state.windows) {
            ar >> w.name;
            ReadObjectFlag(ar, w);
            DWORD back = 0;
            ar >> w.label >> w.edge >> back;
            w.back = back;
        }
        // The comma expression reads the auto-color flag before the color count, keeping the
        // stored order.
        const int colors = (ar >> state.autoColor, ReadBounded(ar, kMaxSavedColors));
        for (int i = 0; i < colors; i++) {
            DWORD c = 0;
            ar >> c;
            state.colors.push_back(c);
        }
        ar >> state.tabsMenu >> state.swap >> state.borderSize >> state.rect.left >> state.rect.top >>
            state.rect.right >> state.rect.bottom;
    } else {
        const int count = ReadBounded(ar, kMaxSavedWindows);
        state.windows.resize((size_t)count);
        for (SavedWindow& w : state.windows) {
            ar >> w.name;
            ReadObjectFlag(ar, w);
            DWORD flags = 0, length = 0, show = 0;
            WINDOWPLACEMENT& wp = w.placement;
            ar >> flags >> length >> wp.ptMaxPosition.x >> wp.ptMaxPosition.y >> wp.ptMinPosition.x >>
                wp.ptMinPosition.y >> wp.rcNormalPosition.left >> wp.rcNormalPosition.top >>
                wp.rcNormalPosition.right >> wp.rcNormalPosition.bottom >> show >> w.active;
            // The stored length is read and dropped; the window loop resets the length before use.
            wp.flags = flags;
            wp.showCmd = show;
        }
    }
    // Without a frame the record is only checked, and nothing is re-opened.
    if (!frame) return;

    // The record holds: the open windows make way for the saved ones.
    CloseAllWindows();
    // The first window of a name opens its document and later ones open another view of it: names
    // A, A, B give CreateDocumentWindow(A), CreateNewWindow(A), CreateDocumentWindow(B).
    std::vector<CString> restoredNames;
    auto reopen = [&](SavedWindow& w) -> CMDIChildWnd* {
        CObject* object = w.object;
        // The object is taken out of the record before the frame gets it, so ~SavedState cannot
        // delete it a second time.
        w.object = nullptr;
        CMDIChildWnd* child;
        if (std::find(restoredNames.begin(), restoredNames.end(), w.name) != restoredNames.end()) {
            child = frame->CreateNewWindow(w.name, object);
        } else {
            child = frame->CreateDocumentWindow(w.name, object);
            restoredNames.push_back(w.name);
        }
        delete object;
        return child;
    };
    if (state.mdiTabs) {
        // Tab mode is on before any window opens, so each re-opened child can get its tab.
        EnableMDITabs(TRUE, state.params);
        for (SavedWindow& w : state.windows) {
            CMDIChildWnd* child = reopen(w);
            if (!child) continue;
            // The tab is created here, before the saved label and color are put on it.
            UpdateTabs(FALSE);
            const int tab = m_wndTab.GetTabFromHwnd(child->m_hWnd);
            if (tab < 0) continue;
            m_wndTab.SetTabLabel(tab, w.label);
            m_wndTab.SetTabBkColor(tab, w.back);
        }
        m_wndTab.EnableAutoColor(state.autoColor);
        if (!state.colors.empty()) m_wndTab.SetAutoColors(state.colors);
        m_wndTab.EnableTabsMenu(state.tabsMenu);
        m_wndTab.m_bReorderByDragging = state.swap;
        // The params are updated too, so a later save or EnableMDITabs keeps the restored values.
        m_mdiTabParams.m_bAutoColor = state.autoColor;
        m_mdiTabParams.m_bDocumentMenu = state.tabsMenu;
        m_mdiTabParams.m_bEnableTabSwap = state.swap;
        if (m_wndTab.GetTabsNum() > 0) {
            // A saved active tab is clamped to the tabs that exist: 7 with 5 tabs gives 4, and -2
            // gives 0.
            const int active = std::min(std::max(state.activeTab, 0), m_wndTab.GetTabsNum() - 1);
            if (CWnd* child = m_wndTab.GetTabWnd(active))
                ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
        }
    } else {
        BOOL maximized = FALSE;
        HWND active = nullptr;
        for (SavedWindow& w : state.windows) {
            CMDIChildWnd* child = reopen(w);
            if (!child || !child->m_hWnd) continue;
            // Once one window came back maximized, the later ones are maximized too.
            if (maximized) w.placement.showCmd = SW_SHOWMAXIMIZED;
            w.placement.length = sizeof(WINDOWPLACEMENT);
            ::SetWindowPlacement(child->m_hWnd, &w.placement);
            // The explicit show makes the maximized state take effect.
            if (w.placement.showCmd == SW_SHOWMAXIMIZED) {
                child->ShowWindow(SW_SHOWMAXIMIZED);
                maximized = TRUE;
            }
            // When several records are marked active, the last one wins.
            if (w.active) active = child->m_hWnd;
        }
        if (active) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)active, 0);
    }
    // One final layout places the strip and every restored child.
    frame->RecalcLayout(TRUE);
}
