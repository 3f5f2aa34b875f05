/*
 * Implements a tab strip window that keeps an ordered list of owned tab records, each naming a
 * client window, and keeps one of them active. Inserting, removing, hiding, moving and reordering
 * tabs adjust m_iActiveTab and m_iLastActiveTab so that the active index keeps naming the right
 * record, then call RecalcLayout. Where the active tab changes, the change is announced through
 * registered messages sent to the parent and then to the top-level frame. A tooltip control holds
 * one tool per tab, keyed by the tab id; with custom tooltips its text is asked for through the
 * same parent-then-frame path. Images come from an image list the window owns or only references,
 * or from per-tab icon copies, and both feed the strip height.
 */
#include "uiframework/frames/BaseTabWnd.h"
#include <algorithm>
#include "platform/Frame.h"
#include "platform/Module.h"
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNAMIC(CKvoPBaseTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CKvoPBaseTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

const KvoTabMessages& KvoGetTabMessages() {
    // The six ids are registered once per process, on the first call, and reused afterwards.
    // RegisterWindowMessageW gives the same id for the same name in every process of the session,
    // so parents and frames compare against these values.
    static const KvoTabMessages messages = {::RegisterWindowMessageW(L"KvoM_ON_CHANGING_ACTIVE_TAB"),
                                            ::RegisterWindowMessageW(L"KvoM_ONCHANGE_ACTIVE_TAB"),
                                            ::RegisterWindowMessageW(L"KvoM_ON_MOVE_TAB"),
                                            ::RegisterWindowMessageW(L"KvoM_ON_RENAME_TAB"),
                                            ::RegisterWindowMessageW(L"KvoM_ON_GET_TAB_TOOLTIP"),
                                            ::RegisterWindowMessageW(L"KvoM_ON_HSCROLL")};
    return messages;
}

// --- Tab record -----------------------------------------------------------------------------

CKvoPTabInfo::CKvoPTabInfo(const CString& label, int image, CWnd* pWnd, int id, BOOL detachable)
    : m_strText(label), m_iImage(image), m_pWnd(pWnd), m_iTabID(id), m_bIsDetachable(detachable) {
    // Only a window that already exists has a class name; for a window not yet created,
    // m_bIsListView is left untouched here.
    if (pWnd && pWnd->m_hWnd) {
        wchar_t cls[256] = {};
        ::GetClassNameW(pWnd->m_hWnd, cls, 255);
        // A list view is recognised by its exact window class, not by its C++ type, so a list view
        // wrapped in any CWnd subclass counts.
        m_bIsListView = wcscmp(cls, L"SysListView32") == 0;
    }
}

// The record owns m_hIcon. SetTabHicon stores a CopyIcon copy, so destroying it here leaves the
// caller's icon alive.
CKvoPTabInfo::~CKvoPTabInfo() {
    if (m_hIcon) ::DestroyIcon(m_hIcon);
}

// --- Construction ---------------------------------------------------------------------------

CKvoPBaseTabWnd::CKvoPBaseTabWnd() {
    // Registers the tab messages before any tab window can send or receive them.
    KvoGetTabMessages();
    // Fills the default auto color set from the current display depth.
    InitAutoColors();
}

CKvoPBaseTabWnd::~CKvoPBaseTabWnd() {
    // Only the image list built by SetImageList(UINT, ...) is destroyed. A list given through
    // SetImageList(HIMAGELIST) is only referenced and stays with the caller.
    if (m_hOwnImages) ImageList_Destroy(m_hOwnImages);
    if (m_hbrActiveTab) ::DeleteObject(m_hbrActiveTab);
}

int CKvoPBaseTabWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // The drop target is registered once the window exists and revoked in OnDestroy.
    m_dropTarget.Register(this);
    return 0;
}

void CKvoPBaseTabWnd::OnDestroy() {
    m_dropTarget.Revoke();
    // Tab records go while this window still exists, and with m_bAutoDestroyWindow their windows
    // go too. The tooltip tools are not removed one by one, since the tooltip window itself is
    // destroyed next.
    CleanUp();
    if (m_hToolTip) ::DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    Default();
}

// --- Tooltips -------------------------------------------------------------------------------

void CKvoPBaseTabWnd::CreateToolTip() {
    // A second call, or a call before the window exists, does nothing. AddTool, RemoveTool,
    // SetToolRect and the tooltip text update all do nothing until a tooltip has been created.
    if (m_hToolTip || !m_hWnd) return;
    m_hToolTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hToolTip) return;
    ::SendMessageW(m_hToolTip, TTM_ACTIVATE, TRUE, 0);
    // A global setting of -1 leaves the tooltip at its default width.
    if (kvoGlobalData.m_nMaxToolTipWidth != -1)
        ::SendMessageW(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, kvoGlobalData.m_nMaxToolTipWidth);
    ::SetWindowPos(m_hToolTip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKvoPBaseTabWnd::AddTool(const CKvoPTabInfo& tab) {
    if (!m_hToolTip) return;
    // The tool is keyed by this window and the tab id. The id stays with the record when tabs
    // move, so reordering needs no tooltip update.
    TTTOOLINFOW info{sizeof(info)};
    info.hwnd = m_hWnd;
    info.uId = (UINT_PTR)tab.m_iTabID;
    // With custom tooltips the text is fetched through TTN_NEEDTEXTW in OnNotify; otherwise the
    // tool points at the record's own label buffer.
    info.lpszText = m_bCustomToolTips ? LPSTR_TEXTCALLBACKW : const_cast<LPWSTR>((LPCWSTR)tab.m_strText);
    ::SendMessageW(m_hToolTip, TTM_ADDTOOLW, 0, (LPARAM)&info);
}

void CKvoPBaseTabWnd::RemoveTool(const CKvoPTabInfo& tab) {
    if (!m_hToolTip) return;
    TTTOOLINFOW info{sizeof(info)};
    info.hwnd = m_hWnd;
    info.uId = (UINT_PTR)tab.m_iTabID;
    ::SendMessageW(m_hToolTip, TTM_DELTOOLW, 0, (LPARAM)&info);
}

void CKvoPBaseTabWnd::SetToolRect(const CKvoPTabInfo& tab, const CRect& rect) {
    if (!m_hToolTip) return;
    TTTOOLINFOW info{sizeof(info)};
    info.hwnd = m_hWnd;
    info.uId = (UINT_PTR)tab.m_iTabID;
    info.rect = rect;
    ::SendMessageW(m_hToolTip, TTM_NEWTOOLRECTW, 0, (LPARAM)&info);
}

BOOL CKvoPBaseTabWnd::EnableCustomToolTips(BOOL bEnable) {
    // Asking for the current mode changes nothing and still answers TRUE.
    if ((m_bCustomToolTips != FALSE) == (bEnable != FALSE)) return TRUE;
    m_bCustomToolTips = bEnable;
    // Every tool is removed and added again, because the text source (callback or label pointer)
    // is fixed when a tool is added.
    for (auto& tab : m_arTabs) {
        RemoveTool(*tab);
        AddTool(*tab);
    }
    RecalcLayout();
    return TRUE;
}

BOOL CKvoPBaseTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Only text requests from this window's own tooltip are answered here; every other
    // notification goes to CWnd.
    if (hdr && m_hToolTip && hdr->hwndFrom == m_hToolTip && hdr->code == TTN_NEEDTEXTW) {
        // One request object serves every tooltip of the run (tooltips are asked for on this
        // thread only).
        static KvoTabToolTipInfo request;
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        request.m_strText.Empty();
        request.m_pTabWnd = this;
        // The tab is found from the current cursor position, so m_nTabIndex is -1 when the cursor
        // is not over a visible tab.
        request.m_nTabIndex = GetTabFromPoint(pt);
        const UINT message = KvoGetTabMessages().getTabToolTip;
        CWnd* parent = GetParent();
        // The parent is asked first. The top-level frame is asked only when the parent left the
        // text empty.
        if (parent) parent->SendMessage(message, 0, (LPARAM)&request);
        if (request.m_strText.IsEmpty())
            if (CWnd* frame = NotifyFrame()) frame->SendMessage(message, 0, (LPARAM)&request);
        // The returned pointer points into the static request's string, which outlives this call,
        // so the tooltip can still read it. An empty answer shows an empty tip.
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        tip->lpszText =
            request.m_strText.IsEmpty() ? const_cast<LPWSTR>(L"") : const_cast<LPWSTR>((LPCWSTR)request.m_strText);
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CKvoPBaseTabWnd::CleanUp() {
    // Each record leaves the array before its window goes, so that a window whose
    // destruction reaches back into this tab window never finds a record that is gone, and
    // each record is deleted exactly once.
    std::vector<std::unique_ptr<CKvoPTabInfo>> tabs;
    tabs.swap(m_arTabs);
    // Cleared before any window is destroyed, so code reached during destruction finds no active
    // tab and GetActiveWnd answers null.
    m_iActiveTab = -1;
    for (auto& tab : tabs) {
        // Windows are destroyed only when m_bAutoDestroyWindow is set; otherwise they are left to
        // whoever made them.
        if (m_bAutoDestroyWindow && tab->m_pWnd && tab->m_pWnd->m_hWnd) tab->m_pWnd->DestroyWindow();
        tab.reset();
    }
}

// --- Images ---------------------------------------------------------------------------------

void CKvoPBaseTabWnd::GetTabArea(CRect& rectTop, CRect& rectBottom) const {
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    CRect tabs;
    GetTabsRect(tabs);
    // Both rectangles start empty. The whole strip goes into the top one for LOCATION_TOP and into
    // the bottom one for any other location.
    if (m_location == LOCATION_TOP)
        rectTop = tabs;
    else
        rectBottom = tabs;
}

BOOL CKvoPBaseTabWnd::SetImageList(HIMAGELIST hImageList) {
    // An own list from an earlier SetImageList(UINT, ...) is destroyed. The new list is only
    // referenced, never destroyed by this window.
    if (m_hOwnImages) {
        ImageList_Destroy(m_hOwnImages);
        m_hOwnImages = nullptr;
    }
    m_hImageList = hImageList;
    int cx = 0, cy = 0;
    if (hImageList) ImageList_GetIconSize(hImageList, &cx, &cy);
    // A null list gives an image size of (0, 0), which takes the image height out of the strip
    // height.
    m_sizeImage = CSize(cx, cy);
    SetTabsHeight();
    return TRUE;
}

BOOL CKvoPBaseTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp) {
    HBITMAP bitmap =
        (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // When the bitmap resource cannot be loaded, the call fails and nothing changes.
    if (!bitmap) return FALSE;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    UINT flags;
    // The list's color format follows the bitmap depth; any depth not listed, such as 1 bit, gets
    // a 4-bit list.
    switch (info.bmBitsPixel) {
    case 8: flags = ILC_COLOR8; break;
    case 16: flags = ILC_COLOR16; break;
    case 24: flags = ILC_COLOR24; break;
    case 32: flags = ILC_COLOR32; break;
    default: flags = ILC_COLOR4; break;
    }
    // A value of (COLORREF)-1 means no transparent color: no mask is built, and CLR_NONE is passed
    // to ImageList_AddMasked.
    if (clrTransp != (COLORREF)-1) flags |= ILC_MASK;
    // Each image is cx wide and as tall as the bitmap. AddMasked cuts the bitmap into images of
    // that width, so a 64x16 bitmap with cx 16 gives four images.
    HIMAGELIST list = ImageList_Create(cx, info.bmHeight, flags, 0, 0);
    if (!list) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    ImageList_AddMasked(list, bitmap, clrTransp == (COLORREF)-1 ? CLR_NONE : clrTransp);
    ::DeleteObject(bitmap);
    // The old own list is replaced only after the new one is built, so a failure keeps the old
    // list.
    if (m_hOwnImages) ImageList_Destroy(m_hOwnImages);
    m_hOwnImages = list;
    // The own list takes priority in GetImageList, and the external handle is dropped.
    m_hImageList = nullptr;
    m_sizeImage = CSize(cx, info.bmHeight);
    SetTabsHeight();
    return TRUE;
}

// Both lists are dropped and the image size is zeroed, so the strip height falls back to the text
// height.
void CKvoPBaseTabWnd::ClearImageList() {
    if (m_hOwnImages) ImageList_Destroy(m_hOwnImages);
    m_hOwnImages = nullptr;
    m_hImageList = nullptr;
    m_sizeImage = CSize(0, 0);
    SetTabsHeight();
}

HIMAGELIST CKvoPBaseTabWnd::GetImageList() const {
    return m_hOwnImages ? m_hOwnImages : m_hImageList;
}

void CKvoPBaseTabWnd::SetTabsHeight() {
    // The height is the larger of image height plus 7 and text height plus 5. For example,
    // 16-pixel images and 13-pixel text give max(23, 18) = 23; with no images the result is 18.
    int images = m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0;
    m_nTabsHeight = std::max(images, kvoGlobalData.m_nTextHeightHorz + 5);
}

// --- Inserting and removing -----------------------------------------------------------------

void CKvoPBaseTabWnd::AddTab(CWnd* pTabWnd, LPCWSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable) {
    // The tab window passes through CreateWrapper first, and the window it returns is the one the
    // tab records.
    CWnd* wnd = CreateWrapper(pTabWnd, lpszTabLabel, bDetachable);
    InsertTab(wnd, lpszTabLabel, -1, uiImageId, bDetachable);
}

void CKvoPBaseTabWnd::InsertTab(CWnd* pNewWnd, LPCWSTR lpszTabLabel, int nInsertAt, UINT uiImageId, BOOL bDetachable) {
    if (!pNewWnd) return;
    // Giving a hidden tab window its first tab shows this strip window, without activating it.
    if (m_hWnd && !(GetStyle() & WS_VISIBLE)) ShowWindow(SW_SHOWNOACTIVATE);
    int count = GetTabsNum();
    // Any out-of-range position, -1 included, appends the tab.
    if (nInsertAt < 0 || nInsertAt > count) nInsertAt = count;
    // Only docking panes can be dragged out of the strip.
    auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pNewWnd);
    // A window that is not a control bar, or a bar that does not dock to the frame edge, can never
    // be detachable, whatever the caller asked.
    if (!bar || !bar->DocksToFrameEdge()) bDetachable = FALSE;
    // Tab ids come from a counter, so they stay unique until RemoveAllTabs resets it to 1; the
    // tooltip tool is keyed by that id.
    auto info = std::make_unique<CKvoPTabInfo>(CString(lpszTabLabel ? lpszTabLabel : L""), (int)uiImageId, pNewWnd,
                                               m_nNextTabID++, bDetachable);
    AddTool(*info);
    m_arTabs.insert(m_arTabs.begin() + nInsertAt, std::move(info));
    OnChangeTabs();
    RecalcLayout();
    // The first tab becomes active at once.
    if (GetTabsNum() == 1) {
        SetActiveTab(0);
    } else if (m_iActiveTab >= 0 && nInsertAt == m_iActiveTab) {
        // The new tab takes the active place; the old active tab moves one on.
        CWnd* oldActive = m_arTabs[m_iActiveTab + 1]->m_pWnd;
        m_iLastActiveTab = m_iActiveTab + 1;
        if (m_bHideInactiveWindow && oldActive && oldActive->m_hWnd) oldActive->ShowWindow(SW_HIDE);
        if (pNewWnd->m_hWnd) pNewWnd->ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        // A tab inserted before the active one shifts it (and the last active one) along,
        // so that the active index keeps naming the tab whose window is shown.
        if (m_iActiveTab >= 0 && nInsertAt < m_iActiveTab) ++m_iActiveTab;
        if (m_iLastActiveTab >= 0 && nInsertAt <= m_iLastActiveTab) ++m_iLastActiveTab;
        if (m_bHideInactiveWindow && pNewWnd->m_hWnd) pNewWnd->ShowWindow(SW_HIDE);
    }
    // When inactive windows stay shown, the new window is raised to the top of the z-order above
    // its siblings, without activation.
    if (!m_bHideInactiveWindow && pNewWnd->m_hWnd)
        ::SetWindowPos(pNewWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CKvoPBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout) {
    // An out-of-range index fails with nothing changed.
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    // Removing the only tab goes through RemoveAllTabs, which also resets the tab id counter and
    // announces -1.
    if (GetTabsNum() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    // The record leaves the array before its window is destroyed, as in CleanUp.
    std::unique_ptr<CKvoPTabInfo> removed = std::move(m_arTabs[iTab]);
    m_arTabs.erase(m_arTabs.begin() + iTab);
    RemoveTool(*removed);
    if (m_bAutoDestroyWindow && removed->m_pWnd && removed->m_pWnd->m_hWnd) removed->m_pWnd->DestroyWindow();
    removed.reset();

    int candidate = m_iActiveTab;
    // Removing a tab at or before the active index clears that index and picks a candidate.
    // Removing a later tab leaves the active index as it is.
    if (iTab <= m_iActiveTab) {
        if (m_bActivateLastVisibleTab) {
            // With m_bActivateLastVisibleTab, the candidate is the last visible tab of the strip.
            GetLastVisibleTab(candidate);
        } else {
            // Otherwise the scan runs down from the end and stops at the first index at or below
            // iTab once a visible tab has been seen. The candidate is the first visible tab at or
            // after the removed position, else the nearest one before it. For example, with [A
            // visible, B hidden, C visible] remaining and iTab 1, C is seen at 2, the scan stops
            // at 1 and C is chosen.
            candidate = -1;
            for (int i = GetTabsNum() - 1; i >= 0; --i) {
                if (m_arTabs[i]->m_bVisible) candidate = i;
                if (i <= iTab && candidate >= 0) break;
            }
        }
        m_iActiveTab = -1;
    } else if (m_iActiveTab > iTab) {
        --m_iActiveTab;
    }
    OnChangeTabs();
    // Without a relayout the method returns here, before any tab is activated.
    if (!bRecalcLayout) return TRUE;
    RecalcLayout();
    // A candidate of -1 means no visible tab remains to activate.
    if (candidate == -1) return TRUE;
    // With m_bActivateLastActiveTab, the last active tab wins. Its index moves down by one if it
    // stood after the removed tab: last active 4 with tab 2 removed gives 3.
    if (m_bActivateLastActiveTab && m_iLastActiveTab >= 0)
        candidate = m_iLastActiveTab > iTab ? m_iLastActiveTab - 1 : m_iLastActiveTab;
    int toActivate = -1;
    // The candidate is clamped to the last index, and GetFirstVisibleTab searches forward from it,
    // wrapping to the start.
    GetFirstVisibleTab(std::min(candidate, GetTabsNum() - 1), toActivate);
    if (toActivate >= 0 && m_iActiveTab != toActivate) {
        // SetActiveTab may already announce the change. The flag is cleared first, so the change
        // is announced here only when SetActiveTab did not announce it.
        m_bSetActiveTabFired = FALSE;
        SetActiveTab(toActivate);
        if (!m_bSetActiveTabFired) FireChangeActiveTab(m_iActiveTab);
    }
    return TRUE;
}

void CKvoPBaseTabWnd::RemoveAllTabs() {
    m_iActiveTab = -1;
    // Tab ids restart at 1 once no tab is left.
    m_nNextTabID = 1;
    while (!m_arTabs.empty()) {
        // Tabs are taken from the back, each leaving the array before its window is destroyed.
        std::unique_ptr<CKvoPTabInfo> tab = std::move(m_arTabs.back());
        m_arTabs.pop_back();
        RemoveTool(*tab);
        if (m_bAutoDestroyWindow && tab->m_pWnd && tab->m_pWnd->m_hWnd) tab->m_pWnd->DestroyWindow();
    }
    OnChangeTabs();
    RecalcLayout();
    // An index of -1 tells the parent and frame that no tab is active.
    FireChangeActiveTab(-1);
}

int CKvoPBaseTabWnd::GetVisibleTabsNum() const {
    return (int)std::count_if(m_arTabs.begin(), m_arTabs.end(), [](auto& t) { return t->m_bVisible; });
}

BOOL CKvoPBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    CKvoPTabInfo& tab = *m_arTabs[iTab];
    // Asking for the current state changes nothing and answers TRUE.
    if ((tab.m_bVisible != FALSE) == (bShow != FALSE)) return TRUE;
    // Counted before the change, so 0 means every tab was hidden.
    int visibleBefore = GetVisibleTabsNum();
    tab.m_bVisible = bShow;
    int candidate = -1;
    if (!bShow) {
        // The window of a hidden tab is hidden only when m_bHideInactiveWindow is set.
        if (m_bHideInactiveWindow && tab.m_pWnd && tab.m_pWnd->m_hWnd) tab.m_pWnd->ShowWindow(SW_HIDE);
        if (iTab == m_iActiveTab) {
            // Hiding the active tab looks for the next visible tab after it, then the nearest one
            // before it. For example, with tabs 0 and 3 visible, hiding active tab 2 picks 3.
            for (int i = iTab + 1; i < GetTabsNum() && candidate < 0; ++i)
                if (m_arTabs[i]->m_bVisible) candidate = i;
            for (int i = iTab - 1; i >= 0 && candidate < 0; --i)
                if (m_arTabs[i]->m_bVisible) candidate = i;
            m_iActiveTab = -1;
        }
    } else {
        // Showing a tab keeps the current active tab as the candidate, unless no tab was visible;
        // then the shown tab is the candidate.
        candidate = visibleBefore > 0 ? m_iActiveTab : iTab;
    }
    if (bRecalcLayout) RecalcLayout();
    // A tab is activated when the hidden active tab found a successor, when bActivate asks for it,
    // or when the strip had no visible tab. A candidate of -1 activates nothing.
    if ((!bShow && candidate >= 0 && m_iActiveTab == -1) || bActivate || visibleBefore == 0) {
        if (candidate >= 0) {
            SetActiveTab(candidate);
            FireChangeActiveTab(m_iActiveTab);
        }
    }
    return TRUE;
}

// --- Queries --------------------------------------------------------------------------------

CWnd* CKvoPBaseTabWnd::GetTabWnd(int iTab) const {
    // Out-of-range indices, -1 included, give null, so GetActiveWnd is null when no tab is active.
    return iTab >= 0 && iTab < GetTabsNum() ? m_arTabs[iTab]->m_pWnd : nullptr;
}

CWnd* CKvoPBaseTabWnd::GetActiveWnd() const {
    return GetTabWnd(m_iActiveTab);
}

BOOL CKvoPBaseTabWnd::GetTabRect(int iTab, CRect& rect) const {
    rect.SetRectEmpty();
    // Hidden tabs have no rectangle: they answer FALSE with an empty rect, which also makes
    // InvalidateTab skip them.
    if (iTab < 0 || iTab >= GetTabsNum() || !m_arTabs[iTab]->m_bVisible) return FALSE;
    rect = m_arTabs[iTab]->m_rect;
    return TRUE;
}

BOOL CKvoPBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    // An icon-only tab reports an empty label while keeping its text in the record.
    strLabel = m_arTabs[iTab]->m_bIconOnly ? CString() : m_arTabs[iTab]->m_strText;
    return TRUE;
}

BOOL CKvoPBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
    // An empty label is refused.
    if (iTab < 0 || iTab >= GetTabsNum() || strLabel.IsEmpty()) return FALSE;
    m_arTabs[iTab]->m_strText = strLabel;
    // With custom tooltips the text comes by callback, so only label-pointer tools need their text
    // updated.
    if (m_hToolTip && !m_bCustomToolTips) {
        TTTOOLINFOW info{sizeof(info)};
        info.hwnd = m_hWnd;
        info.uId = (UINT_PTR)m_arTabs[iTab]->m_iTabID;
        info.lpszText = const_cast<LPWSTR>((LPCWSTR)m_arTabs[iTab]->m_strText);
        ::SendMessageW(m_hToolTip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&info);
    }
    // The tab window's own title follows the label.
    if (CWnd* wnd = m_arTabs[iTab]->m_pWnd; wnd && wnd->m_hWnd) wnd->SetWindowText(strLabel);
    RecalcLayout();
    return TRUE;
}

UINT CKvoPBaseTabWnd::GetTabIcon(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() ? (UINT)m_arTabs[iTab]->m_iImage : (UINT)-1;
}

BOOL CKvoPBaseTabWnd::SetTabIcon(int iTab, UINT uiIcon) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    CKvoPTabInfo& tab = *m_arTabs[iTab];
    // Any icon copy from SetTabHicon is destroyed, and the tab goes back to an image-list index.
    if (tab.m_hIcon) ::DestroyIcon(tab.m_hIcon);
    tab.m_hIcon = nullptr;
    tab.m_iImage = (int)uiIcon;
    return TRUE;
}

BOOL CKvoPBaseTabWnd::IsTabIconOnly(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() && m_arTabs[iTab]->m_bIconOnly;
}

BOOL CKvoPBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_arTabs[iTab]->m_bIconOnly = bIconOnly;
    m_arTabs[iTab]->m_bAlwaysShowToolTip = bAlwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

BOOL CKvoPBaseTabWnd::SetTabHicon(int iTab, HICON hIcon) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    CKvoPTabInfo& tab = *m_arTabs[iTab];
    if (tab.m_hIcon) ::DestroyIcon(tab.m_hIcon);
    // A copy is stored, so the record owns it and the caller keeps its own icon. Passing null
    // clears the icon.
    tab.m_hIcon = hIcon ? ::CopyIcon(hIcon) : nullptr;
    tab.m_iImage = -1;
    // The image size only grows, to at least the small icon size in the global data, so the strip
    // height never shrinks here.
    m_sizeImage.cx = std::max((int)m_sizeImage.cx, kvoGlobalData.m_sizeSmallIcon_cx);
    m_sizeImage.cy = std::max((int)m_sizeImage.cy, kvoGlobalData.m_sizeSmallIcon_cy);
    SetTabsHeight();
    return TRUE;
}

HICON CKvoPBaseTabWnd::GetTabHicon(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() ? m_arTabs[iTab]->m_hIcon : nullptr;
}

COLORREF CKvoPBaseTabWnd::GetTabBkColor(int iTab) const {
    if (iTab < 0 || iTab >= GetTabsNum()) return (COLORREF)-1;
    CKvoPTabInfo& tab = *m_arTabs[iTab];
    // A tab without its own color takes an auto color by index, cycling through the set; with 8
    // colors, tab 10 gets color 2. The pick is stored in the record, so the tab keeps it when
    // moved, until SetAutoColors or EnableAutoColor(FALSE) clears it.
    if (tab.m_clrBack == (COLORREF)-1 && m_bIsAutoColor && !m_arAutoColors.empty())
        tab.m_clrBack = m_arAutoColors[iTab % m_arAutoColors.size()];
    return tab.m_clrBack;
}

BOOL CKvoPBaseTabWnd::SetTabBkColor(int iTab, COLORREF color) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_arTabs[iTab]->m_clrBack = color;
    return TRUE;
}

COLORREF CKvoPBaseTabWnd::GetTabTextColor(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() ? m_arTabs[iTab]->m_clrText : (COLORREF)-1;
}

BOOL CKvoPBaseTabWnd::SetTabTextColor(int iTab, COLORREF color) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_arTabs[iTab]->m_clrText = color;
    return TRUE;
}

BOOL CKvoPBaseTabWnd::IsTabDetachable(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() && m_arTabs[iTab]->m_bIsDetachable;
}

BOOL CKvoPBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    m_arTabs[iTab]->m_bIsDetachable = bEnable;
    return TRUE;
}

BOOL CKvoPBaseTabWnd::IsTabVisible(int iTab) const {
    return iTab >= 0 && iTab < GetTabsNum() && m_arTabs[iTab]->m_bVisible;
}

// Only visible tabs can be hit, and the first rectangle containing the point wins.
int CKvoPBaseTabWnd::GetTabFromPoint(CPoint& pt) const {
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt)) return i;
    return -1;
}

// Hidden tabs are matched too.
int CKvoPBaseTabWnd::GetTabFromHwnd(HWND hwnd) const {
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[i]->m_pWnd && m_arTabs[i]->m_pWnd->m_hWnd == hwnd) return i;
    return -1;
}

int CKvoPBaseTabWnd::GetTabByID(int id) const {
    for (int i = 0; i < GetTabsNum(); ++i)
        if (m_arTabs[i]->m_iTabID == id) return i;
    return -1;
}

BOOL CKvoPBaseTabWnd::HasImage(int iTab) const {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    // A tab has an image when it has its own icon, or when it has an index and some image list is
    // set.
    return m_arTabs[iTab]->m_hIcon || (m_arTabs[iTab]->m_iImage != -1 && GetImageList());
}

CWnd* CKvoPBaseTabWnd::GetFirstVisibleTab(int iStartFrom, int& iTabNum) const {
    iTabNum = -1;
    // A negative start is clamped to 0.
    for (int i = std::max(0, iStartFrom); i < GetTabsNum(); ++i)
        if (m_arTabs[i]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[i]->m_pWnd;
        }
    // When nothing is visible from iStartFrom on, the search restarts once from 0. For example,
    // with only tab 1 visible, a start of 3 gives 1. A start of 0 cannot recurse again.
    if (iStartFrom > 0) return GetFirstVisibleTab(0, iTabNum);
    return nullptr;
}

int CKvoPBaseTabWnd::GetFirstVisibleTabNum() const {
    int n = -1;
    GetFirstVisibleTab(0, n);
    return n;
}

CWnd* CKvoPBaseTabWnd::GetLastVisibleTab(int& iTabNum) const {
    iTabNum = -1;
    for (int i = GetTabsNum() - 1; i >= 0; --i)
        if (m_arTabs[i]->m_bVisible) {
            iTabNum = i;
            return m_arTabs[i]->m_pWnd;
        }
    return nullptr;
}

CSize CKvoPBaseTabWnd::GetMaxWindowSize() const {
    CSize max(0, 0);
    for (auto& tab : m_arTabs) {
        if (!tab->m_pWnd || !tab->m_pWnd->m_hWnd) continue;
        CSize size;
        // Control bars report their horizontal, unstretched fixed layout, which the base bar class
        // answers with (0, 0). Other windows report their window size.
        if (auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, tab->m_pWnd)) {
            size = bar->CalcFixedLayout(FALSE, TRUE);
        } else {
            CRect r;
            tab->m_pWnd->GetWindowRect(&r);
            size = r.Size();
        }
        // Width and height are maxed separately, so the result may take its width from one window
        // and its height from another.
        max.cx = std::max(max.cx, size.cx);
        max.cy = std::max(max.cy, size.cy);
    }
    return max;
}

BOOL CKvoPBaseTabWnd::IsColored() const {
    // Goes through GetTabBkColor, so with auto color on, every tab counts as colored and has its
    // auto color stored.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (GetTabBkColor(i) != (COLORREF)-1) return TRUE;
    return FALSE;
}

// --- Ordering -------------------------------------------------------------------------------

void CKvoPBaseTabWnd::SwapTabs(int nFirst, int nSecond) {
    if (nFirst < 0 || nSecond < 0 || nFirst >= GetTabsNum() || nSecond >= GetTabsNum()) return;
    // Only the records swap. m_iActiveTab is not adjusted, no relayout happens and no notification
    // is sent.
    std::swap(m_arTabs[nFirst], m_arTabs[nSecond]);
}

void CKvoPBaseTabWnd::MoveTab(int nSource, int nDest) {
    if (nSource < 0 || nSource >= GetTabsNum() || nSource == nDest) return;
    // The active record is remembered by address, because its index can change with the move.
    const CKvoPTabInfo* active = GetTabInfo(m_iActiveTab);
    std::unique_ptr<CKvoPTabInfo> tab = std::move(m_arTabs[nSource]);
    m_arTabs.erase(m_arTabs.begin() + nSource);
    // nDest is checked after the erase, so out-of-range or negative values append. For example,
    // with five tabs and active 1, moving 0 to 3 gives [B, C, D, A, E], so the active record B is
    // now at 0 and that change is announced.
    if (nDest < 0 || nDest > GetTabsNum()) nDest = GetTabsNum();
    m_arTabs.insert(m_arTabs.begin() + nDest, std::move(tab));
    for (int i = 0; active && i < GetTabsNum(); ++i) {
        if (m_arTabs[i].get() != active || i == m_iActiveTab) continue;
        // The active tab keeps its record and window; only its index changed.
        m_iActiveTab = i;
        FireChangeActiveTab(m_iActiveTab);
        break;
    }
    RecalcLayout();
}

BOOL CKvoPBaseTabWnd::SetTabsOrder(const std::vector<int>& order) {
    // order must be a permutation of all indices, where order[i] is the old index of the tab
    // placed at position i. A wrong size, an out-of-range entry or a repeated entry fails with
    // nothing moved.
    if ((int)order.size() != GetTabsNum()) return FALSE;
    std::vector<bool> seen(order.size(), false);
    for (int index : order) {
        if (index < 0 || index >= GetTabsNum() || seen[index]) return FALSE;
        seen[index] = true;
    }
    std::vector<std::unique_ptr<CKvoPTabInfo>> reordered;
    int newActive = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        // The active index follows its record: order {2, 0, 1} with active 0 makes the active
        // index 1. No notification is sent.
        if (order[i] == m_iActiveTab && newActive < 0) newActive = (int)i;
        reordered.push_back(std::move(m_arTabs[order[i]]));
    }
    m_arTabs.swap(reordered);
    m_iActiveTab = newActive;
    RecalcLayout();
    return TRUE;
}

// --- Notifications --------------------------------------------------------------------------

CWnd* CKvoPBaseTabWnd::NotifyFrame() const {
    // The top-level frame is skipped when it is the parent itself, so the same window never gets a
    // message twice.
    CWnd* frame = AfxGetTopLevelFrame(this);
    return frame && frame != GetParent() ? frame : nullptr;
}

BOOL CKvoPBaseTabWnd::FireChangingActiveTab(int nNewTab) {
    const UINT message = KvoGetTabMessages().changingActiveTab;
    CWnd* parent = GetParent();
    // A nonzero answer from the parent ends the question with TRUE, and the frame is not asked.
    // Otherwise the frame's answer decides, and with neither window the answer is FALSE.
    if (parent && parent->SendMessage(message, (WPARAM)nNewTab, (LPARAM)this)) return TRUE;
    if (CWnd* frame = NotifyFrame()) return frame->SendMessage(message, (WPARAM)nNewTab, (LPARAM)this) != 0;
    return FALSE;
}

void CKvoPBaseTabWnd::FireChangeActiveTab(int nNewTab) {
    const UINT message = KvoGetTabMessages().changeActiveTab;
    if (CWnd* parent = GetParent()) parent->SendMessage(message, (WPARAM)nNewTab, (LPARAM)this);
    if (CWnd* frame = NotifyFrame()) frame->SendMessage(message, (WPARAM)nNewTab, (LPARAM)this);
    // Marks that a change was announced. RemoveTab and ActivateByClick clear this flag before
    // calling SetActiveTab, to learn whether they must announce the change themselves.
    m_bSetActiveTabFired = TRUE;
}

// --- Appearance -----------------------------------------------------------------------------

void CKvoPBaseTabWnd::SetActiveTabColor(COLORREF clr) {
    m_clrActiveTabBk = clr;
    if (m_hbrActiveTab) ::DeleteObject(m_hbrActiveTab);
    // The brush is rebuilt from the effective color, so (COLORREF)-1 gives a brush of the global
    // window color as it is at this moment.
    m_hbrActiveTab = ::CreateSolidBrush(GetActiveTabColor());
}

COLORREF CKvoPBaseTabWnd::GetActiveTabColor() const {
    return m_clrActiveTabBk == (COLORREF)-1 ? kvoGlobalData.m_clrWindow : m_clrActiveTabBk;
}

COLORREF CKvoPBaseTabWnd::GetActiveTabTextColor() const {
    return m_clrActiveTabFg == (COLORREF)-1 ? kvoGlobalData.m_clrWindowText : m_clrActiveTabFg;
}

void CKvoPBaseTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint) {
    // A size of -1 selects the default border of 2.
    if (nTabBorderSize == -1) nTabBorderSize = 2;
    if (nTabBorderSize == m_nTabBorderSize) return;
    m_nTabBorderSize = nTabBorderSize;
    RecalcLayout();
    if (bRepaint && m_hWnd) Invalidate();
}

void CKvoPBaseTabWnd::SetLocation(Location location) {
    m_location = location;
    RecalcLayout();
    // The parent is redrawn with its frame and all children, because the strip moves between top
    // and bottom.
    if (CWnd* parent = GetParent())
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CKvoPBaseTabWnd::HideSingleTab(BOOL bHide) {
    if ((m_bHideSingleTab != FALSE) == (bHide != FALSE)) return;
    m_bHideSingleTab = bHide;
    // Before the window exists, only the flag changes.
    if (m_hWnd) RecalcLayout();
}

void CKvoPBaseTabWnd::InitAutoColors() {
    // A custom set from SetAutoColors is never replaced here.
    if (!m_bIsDefaultAutoColor) return;
    // Displays above 8 bits per pixel get eight soft colors; displays at 8 bits or fewer get five
    // pure colors.
    if (kvoGlobalData.m_nBitsPerPixel > 8)
        m_arAutoColors = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                          RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(213, 164, 187)};
    else
        m_arAutoColors = {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(192, 192, 192), RGB(255, 255, 0)};
}

void CKvoPBaseTabWnd::EnableAutoColor(BOOL bEnable) {
    // Turning auto color off clears every tab color, including colors set through SetTabBkColor.
    if (!bEnable)
        for (auto& tab : m_arTabs) tab->m_clrBack = (COLORREF)-1;
    m_bIsAutoColor = bEnable;
    InitAutoColors();
    if (m_hWnd) Invalidate();
}

void CKvoPBaseTabWnd::SetAutoColors(const std::vector<COLORREF>& colors) {
    // Every tab color is cleared, explicit ones too, so colors from the new set are picked on the
    // next query.
    for (auto& tab : m_arTabs) tab->m_clrBack = (COLORREF)-1;
    // An empty set goes back to the default colors.
    if (!colors.empty()) {
        m_arAutoColors = colors;
        m_bIsDefaultAutoColor = FALSE;
    } else {
        m_bIsDefaultAutoColor = TRUE;
        InitAutoColors();
    }
    if (m_hWnd) Invalidate();
}

LRESULT CKvoPBaseTabWnd::OnSysColorChange(WPARAM, LPARAM) {
    LRESULT result = Default();
    // The default set is rebuilt because the display depth may have changed. Colors already stored
    // in tabs stay.
    InitAutoColors();
    return result;
}

void CKvoPBaseTabWnd::InvalidateTab(int iTab) {
    CRect rect;
    if (!GetTabRect(iTab, rect)) return;
    InvalidateRect(&rect, TRUE);
    // UpdateWindow paints the invalidated tab at once rather than on the next paint pass.
    UpdateWindow();
}

// --- Mouse ----------------------------------------------------------------------------------

void CKvoPBaseTabWnd::ActivateByClick(int iTab) {
    // A click outside any tab (-1), or on the active tab, does nothing.
    if (iTab < 0 || iTab == m_iActiveTab) return;
    m_bSetActiveTabFired = FALSE;
    // Set only for the length of the SetActiveTab call, so that during that call it marks the
    // change as coming from the mouse.
    m_bSetActiveTabByMouse = TRUE;
    BOOL done = SetActiveTab(iTab);
    m_bSetActiveTabByMouse = FALSE;
    // The change is announced only when SetActiveTab succeeded without announcing it itself.
    if (done && !m_bSetActiveTabFired) FireChangeActiveTab(m_iActiveTab);
}

void CKvoPBaseTabWnd::OnLButtonDown(UINT, CPoint point) {
    int iTab = GetTabFromPoint(point);
    if (iTab >= 0) {
        // With m_bActivateOnBtnUp, the press only records m_iPressed and activates nothing.
        if (m_bActivateOnBtnUp) {
            m_iPressed = iTab;
        } else {
            if (iTab != m_iActiveTab) {
                // Marks the activation as chosen by the user, only for the length of this call.
                m_bUserSelectedTab = TRUE;
                ActivateByClick(iTab);
                m_bUserSelectedTab = FALSE;
                // If the active index is not iTab after the call, the activation did not happen,
                // and the press starts no drag.
                if (m_iActiveTab != iTab) {
                    Default();
                    return;  // refused
                }
            }
            // The tab under the press is the active one: following the mouse may reorder or
            // detach it.
            if (GetTabFromPoint(point) == iTab) StartTabDrag();
        }
    }
    Default();
}

void CKvoPBaseTabWnd::OnRButtonDown(UINT, CPoint point) {
    // A right click outside every tab passes -1, which ActivateByClick ignores.
    if (m_bActivateTabOnRightClick) ActivateByClick(GetTabFromPoint(point));
    Default();
}

void CKvoPBaseTabWnd::OnMouseMove(UINT, CPoint point) {
    if (m_bHighLightTabs) {
        int hot = GetTabFromPoint(point);
        // Both the old and the new hot tab are repainted; a -1 on either side is skipped because
        // GetTabRect fails for it.
        if (hot != m_iHighlighted) {
            int old = m_iHighlighted;
            m_iHighlighted = hot;
            InvalidateTab(old);
            InvalidateTab(hot);
        }
    }
    // While tracking is on, every mouse move goes to the drag.
    if (m_bTracking) TrackTabDrag(point);
    Default();
}
