/*
 * Implements a dockable pane that shows pages of task groups, where each group holds clickable
 * command links, labels, separators or hosted child windows. Pages are reached through a bounded
 * history stack, and m_iActivePage is the current position in that stack. AdjustLayout splits the
 * client area into toolbar, scroll bar or scroll buttons, and task area; it must run before
 * LayoutTasks, which turns metrics and fonts into caption, group and task rectangles and measures
 * content in rows for scrolling. Painting hands those rectangles to the visual manager, mouse
 * handlers track hot and pressed items and post task commands to the owner, and Serialize,
 * SaveState and LoadState keep metrics, active page, page names and caption.
 */
#include "uiframework/panes/TasksPane.h"
#include <windowsx.h>
#include <algorithm>
#include "platform/App.h"
#include "platform/Frame.h"
#include "platform/Archive.h"
#include "platform/CmdTarget.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/core/OutlookResources.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/core/TasksPaneIds.h"
#include "uiframework/core/Registry.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/Workspace.h"

namespace {

// Registry section that GetStateKey builds each pane's key under; kValue below is the value name
// that holds the archived bytes.
const wchar_t kSection[] = L"KvoPTasksPanes";
const wchar_t kValue[] = L"Settings";
// Control id of the vertical scroll bar child that OnCreate makes.
constexpr UINT kScrollBarId = 1;
// Timer that repeats scroll steps while the cursor rests on a scroll button; OnTimer tells it
// apart from the animation timer by this id.
constexpr UINT_PTR kTimerScroll = 5;
// Interval between repeated steps, so each 80 ms spent over a button moves the list by one row.
constexpr UINT kTasksScrollRepeatMs = 80;
// Minimum height in pixels of a separator row, applied in LayoutTasks even when the text or icon
// is shorter.
constexpr int kSeparatorHeight = 10;
constexpr UINT kIdleMessage = 57345;        // AFX_IDS_IDLEMESSAGE
// Sent to the owner by ShowCommandPrompt, with either a task's command id or the idle message id
// as wParam.
constexpr UINT kSetMessageString = 0x0362;  // WM_SETMESSAGESTRING

HFONT StockGuiFont() {
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// Selects the font only long enough to read its metrics and then puts the previous object back, so
// the caller's DC keeps its own font.
int TextHeight(HDC dc, HFONT font) {
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    return tm.tmHeight;
}

HCURSOR TasksHandCursor() {
    // The lambda runs once on first use: the module's own hand cursor, else the global data's hand
    // cursor, else the system hand cursor.
    static HCURSOR cursor = [] {
        HCURSOR c = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_KVO_HAND));
        if (!c) c = kvoGlobalData.m_hcurHand;
        return c ? c : ::LoadCursorW(nullptr, IDC_HAND);
    }();
    return cursor;
}

// The whole record as read; the pane applies it only when it was read whole.
struct SettingsRecord {
    // One slot per metric, in the order Serialize writes m_nMetrics.
    int metrics[KvoTasksMetricCount] = {};
    int activePage = 0;
    CStringArray names;
    // Read only by LoadState's trial read, so that it can check the record ends right after the
    // caption.
    CString caption;
};

}  // namespace

IMPLEMENT_SERIAL(CKvoPTasksPane, CKvoPDockingControlBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CKvoPTasksPane, CKvoPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_CANCELMODE, OnCancelModePane)
ON_WM_SETCURSOR()
ON_WM_VSCROLL()
ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelPane)
ON_WM_TIMER()
ON_MESSAGE(WM_SETTEXT, OnSetTextPane)
ON_MESSAGE(WM_SETFONT, OnSetFontPane)
ON_MESSAGE(WM_GETFONT, OnGetFontPane)
ON_COMMAND(ID_KVO_TASKS_BACK, OnBack)
ON_COMMAND(ID_KVO_TASKS_FORWARD, OnForward)
ON_COMMAND(ID_KVO_TASKS_HOME, OnHome)
ON_COMMAND(ID_KVO_TASKS_CLOSE, OnClose)
ON_COMMAND(ID_KVO_TASKS_OTHER, OnOther)
ON_UPDATE_COMMAND_UI(ID_KVO_TASKS_BACK, OnUpdateBack)
ON_UPDATE_COMMAND_UI(ID_KVO_TASKS_FORWARD, OnUpdateForward)
ON_UPDATE_COMMAND_UI(ID_KVO_TASKS_CLOSE, OnUpdateClose)
END_MESSAGE_MAP()

CKvoPTasksPane::CKvoPTasksPane() {
    // Scroll buttons are one menu image tall plus two pixels; AdjustLayout takes this height off
    // the task area for each button it shows.
    m_iScrollBtnHeight = CKvoPMenuImages::Size().cy + 2;
    // Collapse animation starts switched off in a remote session; LayoutTasks also switches it off
    // later if the session turns remote.
    m_bAnimationEnabled = !kvoGlobalData.m_bIsRemoteSession;
}

CKvoPTasksPane::~CKvoPTasksPane() {
    // The pane owns this menu handle and frees it when it is destroyed.
    if (m_menuOther) ::DestroyMenu(m_menuOther);
}

// --- pages, groups and tasks ------------------------------------------------------------------

int CKvoPTasksPane::AddPage(LPCWSTR lpszName) {
    // Pages are kept in creation order, so the returned index equals the page's position and the
    // first page added is page 0; a null name becomes an empty one.
    m_lstTaskPages.push_back(std::make_unique<CKvoPTaskPage>(CString(lpszName ? lpszName : L""), this));
    UpdatePagesMenu();
    return (int)m_lstTaskPages.size() - 1;
}

CString CKvoPTasksPane::GetPageName(int nPage) const {
    return nPage >= 0 && nPage < GetPagesCount() ? m_lstTaskPages[nPage]->m_strName : CString();
}

// Groups live in one pane-wide list and point back to their page, so the returned index counts
// groups across all pages, not within nPage; -1 means the page index was out of range.
int CKvoPTasksPane::AddGroup(int nPage, LPCWSTR lpszCaption, BOOL bBottomLocation, BOOL bSpecial, HICON hIcon) {
    if (nPage < 0 || nPage >= GetPagesCount()) return -1;
    auto group = std::make_unique<CKvoPTaskGroup>(m_lstTaskPages[nPage].get(), CString(lpszCaption ? lpszCaption : L""),
                                                  bBottomLocation, bSpecial, FALSE);
    group->m_hIcon = hIcon;
    // A group icon takes the system's large-icon size; LayoutTasks pushes the caption down when
    // the icon is taller than the caption.
    if (hIcon) group->m_sizeIcon = CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    m_lstTaskGroups.push_back(std::move(group));
    return GetGroupCount() - 1;
}

int CKvoPTasksPane::AddTask(int nGroup, LPCWSTR lpszName, int nImage, UINT uiCommand, DWORD dwUserData) {
    // Returns the task's position inside its own group, or -1 for a bad group index; AddLabel,
    // AddWindow and AddSeparator all build on this and then adjust the new task.
    CKvoPTaskGroup* group = GetGroup(nGroup);
    if (!group) return -1;
    group->m_lstTasks.push_back(
        std::make_unique<CKvoPTaskItem>(group, CString(lpszName ? lpszName : L""), nImage, uiCommand, dwUserData));
    return (int)group->m_lstTasks.size() - 1;
}

int CKvoPTasksPane::AddLabel(int nGroup, LPCWSTR lpszName, int nImage, BOOL bIsBold) {
    // A label is a task with command id 0, so TaskHitTest never returns it and it can never be
    // clicked or become hot.
    const int index = AddTask(nGroup, lpszName, nImage, 0, 0);
    if (index >= 0) GetTask(nGroup, index)->m_bIsBold = bIsBold;
    return index;
}

int CKvoPTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWndHeight, DWORD dwUserData) {
    // A hosted window is a task carrying a window handle; its row height is nWndHeight rather than
    // a text height, and PlaceTaskWindows moves the window onto the task's rectangle.
    const int index = AddTask(nGroup, L"", -1, 0, dwUserData);
    if (index >= 0) {
        CKvoPTaskItem* task = GetTask(nGroup, index);
        task->m_hwndTask = hwndTask;
        task->m_nWindowHeight = nWndHeight;
    }
    return index;
}

int CKvoPTasksPane::AddSeparator(int nGroup) {
    const int index = AddTask(nGroup, L"", -1, 0, 0);
    // Separators also have command id 0; LayoutTasks gives them at least kSeparatorHeight pixels.
    if (index >= 0) GetTask(nGroup, index)->m_bIsSeparator = TRUE;
    return index;
}

BOOL CKvoPTasksPane::CollapseGroup(int nGroup, BOOL bCollapse) {
    CKvoPTaskGroup* group = GetGroup(nGroup);
    // Only groups with a caption can collapse, and only while m_bCanCollapse is set; in every
    // other case nothing changes and FALSE comes back.
    if (!group || !m_bCanCollapse || group->m_strName.IsEmpty()) return FALSE;
    group->m_bIsCollapsed = bCollapse;
    // Unlike a caption click in OnLButtonUp, this path starts no animation and jumps straight to
    // the new layout.
    RecalcAndRedraw(TRUE);
    return TRUE;
}

CKvoPTaskGroup* CKvoPTasksPane::GetGroup(int nGroup) const {
    return nGroup >= 0 && nGroup < GetGroupCount() ? m_lstTaskGroups[nGroup].get() : nullptr;
}

CKvoPTaskItem* CKvoPTasksPane::GetTask(int nGroup, int nTask) const {
    CKvoPTaskGroup* group = GetGroup(nGroup);
    if (!group || nTask < 0 || nTask >= (int)group->m_lstTasks.size()) return nullptr;
    return group->m_lstTasks[nTask].get();
}

void CKvoPTasksPane::SetIconsList(HIMAGELIST hImages) {
    m_hImages = hImages;
    m_sizeIcon = CSize(0, 0);
    if (hImages) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(hImages, &cx, &cy);
        m_sizeIcon = CSize(cx, cy);
    }
}

int CKvoPTasksPane::GetMetric(KvoTasksMetric metric) const {
    const int own = m_nMetrics[metric];
    // -1 in the pane's own array means no value of its own, so the visual manager's value for that
    // metric is used instead.
    return own != -1 ? own : CKvoPVisualManager::GetInstance()->GetTasksMetric(metric);
}

// --- history ----------------------------------------------------------------------------------

void CKvoPTasksPane::PushHistory(int nPageIdx) {
    // m_iActivePage must index an existing entry; asking for the page already current leaves the
    // stack as it is.
    if (nPageIdx == m_arrHistoryStack[m_iActivePage]) return;
    // Everything after the current position, the forward history, is dropped before the new page
    // goes on top.
    m_arrHistoryStack.resize(m_iActivePage + 1);
    // At the limit the oldest entry goes and the current position moves down with it. Example:
    // m_nMaxHistory 3, stack {0,1,2}, current 2, new page 5: the stack becomes {1,2}, current 1,
    // then {1,2,5} after the push.
    if ((int)m_arrHistoryStack.size() >= m_nMaxHistory) {
        m_arrHistoryStack.erase(m_arrHistoryStack.begin());
        if (m_iActivePage > 0) --m_iActivePage;
    }
    m_arrHistoryStack.push_back(nPageIdx);
}

int CKvoPTasksPane::SetActivePage(int nPage) {
    // An out-of-range page changes nothing and returns the current page; otherwise the result is
    // nPage itself.
    if (nPage < 0 || nPage >= GetPagesCount()) return GetActivePage();
    if (nPage == GetActivePage()) return nPage;
    const int old = m_iActivePage;
    PushHistory(nPage);
    // The new page is now the top of the stack, so the current position points at it.
    m_iActivePage = (int)m_arrHistoryStack.size() - 1;
    // The oldest entry may have gone: the old page is one position lower then.
    ChangeActivePage(m_iActivePage, std::min(old, m_iActivePage));
    return nPage;
}

// Both arguments are positions in the history stack, not page numbers; a position outside the
// stack counts as page -1.
void CKvoPTasksPane::ChangeActivePage(int nNewPageHistoryIdx, int nOldPageHistoryIdx) {
    const auto pageAt = [this](int position) {
        return position >= 0 && position < (int)m_arrHistoryStack.size() ? m_arrHistoryStack[position] : -1;
    };
    const int oldPage = pageAt(nOldPageHistoryIdx);
    // Nothing happens when both positions hold the same page, which is possible because a page can
    // occur more than once in the history.
    if (pageAt(nNewPageHistoryIdx) == oldPage) return;
    // Before the window exists only the notifications run; hiding windows and layout wait until
    // there is a window.
    if (!m_hWnd) {
        OnActivePageChanged();
        UpdatePagesMenu();
        return;
    }
    // The windows of the page left behind go out of sight.
    const CKvoPTaskPage* old = oldPage >= 0 && oldPage < GetPagesCount() ? m_lstTaskPages[oldPage].get() : nullptr;
    for (const auto& group : m_lstTaskGroups) {
        if (group->m_pPage != old) continue;
        for (const auto& task : group->m_lstTasks)
            if (task->m_hwndTask) ::ShowWindow(task->m_hwndTask, SW_HIDE);
    }
    // Hot and pressed pointers refer to items of the page being left, so they are cleared before
    // the new page is laid out.
    m_pHotTask = m_pClickedTask = nullptr;
    m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
    UpdateCaption();
    OnActivePageChanged();
    UpdatePagesMenu();
    // The new page always starts scrolled to its top.
    m_nVertScrollOffset = 0;
    // AdjustLayout comes first because it sets m_rectTasks and the scroll range that LayoutTasks
    // reads.
    AdjustLayout();
    LayoutTasks(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKvoPTasksPane::GoBack() {
    // Moves the current position only and keeps the stack, so GoForward can return to the page
    // just left.
    if (m_iActivePage <= 0) return;
    --m_iActivePage;
    ChangeActivePage(m_iActivePage, m_iActivePage + 1);
}

void CKvoPTasksPane::GoForward() {
    if (m_iActivePage >= (int)m_arrHistoryStack.size() - 1) return;
    ++m_iActivePage;
    ChangeActivePage(m_iActivePage, m_iActivePage - 1);
}

void CKvoPTasksPane::GoHome() {
    // Home is page 0; going there pushes it as a new entry, which drops any forward history.
    if (GetActivePage() != 0) SetActivePage(0);
}

void CKvoPTasksPane::GetBackHistory(CStringList& lst) const {
    lst.RemoveAll();
    // Names come nearest first: the entry just before the current one heads the list.
    for (int i = m_iActivePage - 1; i >= 0; --i) lst.AddTail(GetPageName(m_arrHistoryStack[i]));
}

void CKvoPTasksPane::GetForwardHistory(CStringList& lst) const {
    lst.RemoveAll();
    for (int i = m_iActivePage + 1; i < (int)m_arrHistoryStack.size(); ++i)
        lst.AddTail(GetPageName(m_arrHistoryStack[i]));
}

// --- caption ----------------------------------------------------------------------------------

void CKvoPTasksPane::SetCaption(LPCWSTR lpszCaption) {
    m_strCaption = lpszCaption ? lpszCaption : L"";
    UpdateCaption();
}

void CKvoPTasksPane::UpdateCaption() {
    if (!m_hWnd) return;
    // With a navigation toolbar or several pages the pane's own caption shows; a single page
    // without toolbar shows that page's name instead.
    const CString text =
        IsNavigationToolbarWanted() || GetPagesCount() > 1 ? m_strCaption : GetPageName(GetActivePage());
    // The default handling only: the caption itself stays.
    ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, (LPARAM)(LPCWSTR)text);
    if (m_wndToolBar.m_hWnd) {
        // The toolbar's menu buttons always show the active page's name, then it re-lays out and
        // repaints.
        m_wndToolBar.SetMenuButtonsText(GetPageName(GetActivePage()));
        m_wndToolBar.AdjustLocations();
        m_wndToolBar.Invalidate();
    }
    // The frame change goes to the parent mini frame when there is one, else to the pane itself,
    // so the non-client caption is drawn again with the new text.
    CWnd* refreshed = GetParentMiniFrame();
    if (!refreshed) refreshed = this;
    ::SetWindowPos(refreshed->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A WM_SETTEXT from outside becomes the pane's own caption; UpdateCaption calls DefWindowProc
// directly so that showing a page name never reaches this handler and never overwrites
// m_strCaption.
LRESULT CKvoPTasksPane::OnSetTextPane(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default();
    m_strCaption = lParam ? (LPCWSTR)lParam : L"";
    (void)wParam;
    return result;
}

// --- creation ---------------------------------------------------------------------------------

int CKvoPTasksPane::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPDockingControlBar::OnCreate(lpcs) == -1) return -1;
    CString caption;
    GetWindowText(caption);
    // An empty window text falls back to the resource string, and to the literal when loading
    // fails or gives an empty string.
    if (caption.IsEmpty() && (!caption.LoadString(IDS_KVO_TASKS_PANE) || caption.IsEmpty())) caption = L"Tasks";
    m_strCaption = caption;
    // A pane created without pages gets one named after its caption, so page 0 exists afterwards.
    if (m_lstTaskPages.empty()) AddPage(caption);
    // Without its toolbar the pane still stands, without fonts and scroll bar.
    if (!CreateNavigationToolbar()) return 0;
    // The derived fonts come from the pane font, which is the stock GUI font until WM_SETFONT
    // supplies another.
    CreateFonts();
    // The scroll bar starts at zero size; AdjustLayout places and shows it only when there is
    // something to scroll.
    m_hWndScrollVert = ::CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, m_hWnd,
                                         (HMENU)(UINT_PTR)kScrollBarId, ::GetModuleHandleW(nullptr), nullptr);
    UpdateCaption();
    return 0;
}

void CKvoPTasksPane::OnDestroy() {
    // Hot and pressed pointers are cleared before the groups they point into are destroyed.
    m_pHotTask = m_pClickedTask = nullptr;
    m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
    m_lstTaskGroups.clear();
    CKvoPDockingControlBar::OnDestroy();
}

HFONT CKvoPTasksPane::GetPaneFont() const {
    return m_hFont ? m_hFont : StockGuiFont();
}

// Derives three fonts from one LOGFONT in sequence: bold, then bold underlined, then underlined at
// normal weight; the old ones are deleted first so repeated calls replace them.
void CKvoPTasksPane::CreateFonts() {
    m_fontBold.DeleteObject();
    m_fontBoldUnderline.DeleteObject();
    m_fontUnderline.DeleteObject();
    LOGFONTW lf{};
    ::GetObjectW(GetPaneFont(), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontUnderline.CreateFontIndirect(&lf);
}

LRESULT CKvoPTasksPane::OnSetFontPane(WPARAM wParam, LPARAM) {
    // wParam carries the new font handle; layout reruns because row heights depend on the bold
    // font derived from it.
    m_hFont = (HFONT)wParam;
    CreateFonts();
    AdjustLayout();
    LayoutTasks(FALSE);
    return 0;
}

// --- layout -----------------------------------------------------------------------------------

void CKvoPTasksPane::OnSize(UINT nType, int cx, int cy) {
    CKvoPDockingControlBar::OnSize(nType, cx, cy);
    AdjustLayout();
    LayoutTasks(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKvoPTasksPane::RecalcAndRedraw(BOOL bRedraw) {
    // The toolbar's own layout asks for this again while the pane moves it.
    if (!m_hWnd || m_bInRecalc) return;
    // The flag is cleared only after the redraw, so a request arriving during the redraw also
    // returns at once.
    m_bInRecalc = TRUE;
    AdjustLayout();
    LayoutTasks(FALSE);
    if (bRedraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bInRecalc = FALSE;
}

void CKvoPTasksPane::Update() {
    UpdateCaption();
    RecalcAndRedraw(TRUE);
}

// Splits the client area from the top down: the toolbar strip, then either a scroll bar on the
// right or scroll buttons above and below, and what is left becomes m_rectTasks.
void CKvoPTasksPane::AdjustLayout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const CRect oldToolbar = m_rectToolbar;
    m_rectToolbar.SetRectEmpty();
    if (m_wndToolBar.m_hWnd) {
        // The toolbar shows only when it is wanted and there are at least two pages; its height is
        // what its fixed layout asks for.
        if (IsNavigationToolbarWanted() && GetPagesCount() > 1) {
            const int height = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
            m_rectToolbar = CRect(client.left, client.top, client.right, client.top + height);
            m_wndToolBar.SetWindowPos(nullptr, m_rectToolbar.left, m_rectToolbar.top, m_rectToolbar.Width(),
                                      m_rectToolbar.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            client.top = m_rectToolbar.bottom;
        } else {
            m_wndToolBar.ShowWindow(SW_HIDE);
        }
    }
    // Both the old and the new strip are invalidated so the area the toolbar left is painted again
    // as well.
    if (oldToolbar != m_rectToolbar) {
        InvalidateRect(&oldToolbar);
        InvalidateRect(&m_rectToolbar);
    }
    m_rectTasks = client;
    // AdjustScroll measures against the task area before the scroll bar takes its width, and sets
    // the total that the test below reads.
    AdjustScroll();
    if (m_hWndScrollVert) {
        ::EnableWindow(m_hWndScrollVert, !m_bUseScrollButtons);
        // A total below 1 row means nothing scrolls, so the bar is hidden and the tasks keep the
        // full width.
        if (m_bUseScrollButtons || m_nVertScrollTotal < 1) {
            ::ShowWindow(m_hWndScrollVert, SW_HIDE);
        } else {
            const int width = ::GetSystemMetrics(SM_CXVSCROLL);
            ::SetWindowPos(m_hWndScrollVert, nullptr, client.right - width, client.top, width, client.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_rectTasks.right -= width;
        }
    }
    const CRect oldUp = m_rectScrollUp, oldDown = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bUseScrollButtons) {
        // The up button appears only once the list is scrolled down by at least one row.
        if (m_nVertScrollOffset >= 1) {
            m_rectScrollUp = CRect(m_rectTasks.left, m_rectTasks.top + 1, m_rectTasks.right,
                                   m_rectTasks.top + 1 + m_iScrollBtnHeight);
            m_rectTasks.top = m_rectScrollUp.bottom;
        }
        // The down button shows while the offset has not passed total minus page. Example: total
        // 10, page 6: offsets 0 to 4 show it, offset 5 hides it.
        if (m_nVertScrollTotal - m_nVertScrollPage >= m_nVertScrollOffset && m_nVertScrollTotal > 0) {
            m_rectScrollDn =
                CRect(m_rectTasks.left, m_rectTasks.bottom - m_iScrollBtnHeight, m_rectTasks.right, m_rectTasks.bottom);
            // A one-pixel gap separates the tasks from the down button, like the one above the up
            // button.
            m_rectTasks.bottom = m_rectScrollDn.top - 1;
        }
    } else if (m_iScrollMode != 0) {
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
    }
    if (oldUp != m_rectScrollUp || oldDown != m_rectScrollDn) {
        InvalidateRect(&oldUp);
        InvalidateRect(&m_rectScrollUp);
        InvalidateRect(&oldDown);
        InvalidateRect(&m_rectScrollDn);
    }
}

void CKvoPTasksPane::AdjustScroll() {
    if (!m_hWndScrollVert) return;
    // The same calc-only layout also returns the content height, but here only its side effect on
    // m_nRowHeight matters.
    if (m_nRowHeight == 0) LayoutTasks(TRUE);  // the row height comes from a first layout
    if (m_nRowHeight > 0) {
        int available = m_rectTasks.Height();
        if (m_bUseScrollButtons) available -= m_iScrollBtnHeight + 1;
        // Page and total are counted in rows less one. Example: 200 pixels available and rows of
        // 20 give a page of 9; content of 500 pixels then gives a total of 24.
        m_nVertScrollPage = available / m_nRowHeight - 1;
        const int content = LayoutTasks(TRUE);
        // Content that fits resets page, total and offset to 0, so the list shows from its top.
        if (content != 0 && content > available) {
            m_nVertScrollTotal = content / m_nRowHeight - 1;
        } else {
            m_nVertScrollPage = m_nVertScrollTotal = m_nVertScrollOffset = 0;
        }
        // Keeps the offset within 0 to total minus page plus 1; with the numbers above the largest
        // offset is 16.
        m_nVertScrollOffset = std::max(0, std::min(m_nVertScrollOffset, m_nVertScrollTotal - m_nVertScrollPage + 1));
    } else {
        m_nVertScrollPage = m_nVertScrollTotal = m_nVertScrollOffset = 0;
        LayoutTasks(TRUE);
    }
    // The scroll bar's range, page and thumb mirror the row values only while the bar is the
    // scrolling control.
    if (!m_bUseScrollButtons) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      m_nVertScrollTotal,
                      (UINT)m_nVertScrollPage,
                      m_nVertScrollOffset,
                      0};
        ::SetScrollInfo(m_hWndScrollVert, SB_CTL, &si, TRUE);
    }
    ::EnableScrollBar(m_hWndScrollVert, SB_CTL,
                      m_bUseScrollButtons || m_nVertScrollTotal < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

// Walks the active page's groups from the top keeping a running y; with bCalcOnly it only
// measures, otherwise it also stores caption, group and task rectangles and places hosted windows.
// The result is the unscrolled bottom of the content plus the bottom margin, without the offset
// after the last group.
int CKvoPTasksPane::LayoutTasks(BOOL bCalcOnly) {
    // Checked on every layout so that a session turning remote stops animations from then on.
    if (kvoGlobalData.m_bIsRemoteSession) m_bAnimationEnabled = FALSE;
    if (!m_hWnd || m_lstTaskGroups.empty()) return 0;
    // A task area that is empty or starts at a negative coordinate gives no layout and a result of
    // 0.
    if (m_rectTasks.top < 0 || m_rectTasks.top >= m_rectTasks.bottom || m_rectTasks.left < 0 ||
        m_rectTasks.left >= m_rectTasks.right)
        return 0;
    const int vertMargin = GetMetric(KvoTasksVertMargin), horzMargin = GetMetric(KvoTasksHorzMargin);
    const int groupOffset = GetMetric(KvoTasksGroupVertOffset);
    const int tasksOffset = GetMetric(KvoTasksTasksHorzOffset);
    const int iconHorz = GetMetric(KvoTasksIconHorzOffset), iconVert = GetMetric(KvoTasksIconVertOffset);
    CRect work = m_rectTasks;
    work.DeflateRect(horzMargin, vertMargin);

    CClientDC dc(this);
    // Row height, the unit of every scroll value, is the larger of the icon height and the bold
    // font's text height.
    m_nRowHeight = std::max((int)m_sizeIcon.cy, TextHeight(dc.m_hDC, (HFONT)m_fontBold.m_hObject));
    const int boldHeight = TextHeight(dc.m_hDC, (HFONT)kvoGlobalData.m_fontBold.m_hObject);
    m_nAnimGroupExtraHeight = 0;
    const CSize border = GetTasksBorderSize();
    // Layout starts above the area by the scrolled rows: offset 2 with rows of 20 puts the first
    // caption 40 pixels above the top margin.
    int y = work.top - m_nRowHeight * m_nVertScrollOffset;
    // Only groups of this page get new rectangles; groups of other pages keep whatever they had.
    CKvoPTaskPage* page = GetActivePage() < GetPagesCount() ? m_lstTaskPages[GetActivePage()].get() : nullptr;
    CKvoPTaskGroup* last = nullptr;
    // DrawText with DT_CALCRECT below measures wrapped text in the font selected here.
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, kvoGlobalData.m_fontUnderline.m_hObject);
    // A group on its way in or out shows only as many pixels as the animation has reached.
    const auto cutByAnimation = [&](const CKvoPTaskGroup* group, int groupTop, CKvoPTaskItem* task) {
        // Cuts once y passes the animated height below the caption: the extra pixels go to
        // m_nAnimGroupExtraHeight and y snaps back. Example: caption ends at 100, animation height
        // 30, y at 150: 20 extra pixels, y becomes 130 and the task ends at 129.
        if (bCalcOnly || group != m_pAnimatedGroup || y <= groupTop + m_sizeAnim.cy) return;
        const int limit = groupTop + std::max((int)m_sizeAnim.cy, 0);
        m_nAnimGroupExtraHeight += y - limit;
        y = limit;
        task->m_rect.bottom = std::max(task->m_rect.top, (LONG)(y - 1));
    };

    for (auto& owned : m_lstTaskGroups) {
        CKvoPTaskGroup* group = owned.get();
        if (group->m_pPage != page) continue;
        last = group;
        int captionHeight = 0;
        if (!group->m_strName.IsEmpty()) {
            int vertOffset = GetMetric(KvoTasksGroupCaptionVertOffset);
            int minHeight = GetMetric(KvoTasksGroupCaptionHeight);
            // Tool boxes use at least 5 pixels of caption offset and, unless the pane sets its own
            // caption height, an 18-pixel minimum.
            if (IsToolBox()) {
                vertOffset = std::max(vertOffset, 5);
                if (m_nMetrics[KvoTasksGroupCaptionHeight] == -1) minHeight = 18;
            }
            // A caption is the bold text height plus its offset, raised to the minimum; a group
            // without a name gets no caption at all.
            captionHeight = std::max(boldHeight + vertOffset, minHeight);
        }
        // An icon taller than the caption pushes the caption down by the difference so the icon
        // fits above it, but only when the icon is narrower than the width left beside the
        // caption.
        if (group->m_hIcon && group->m_sizeIcon.cx < work.Width() - captionHeight &&
            group->m_sizeIcon.cy > captionHeight)
            y += group->m_sizeIcon.cy - captionHeight;
        const CRect caption(work.left, y, work.right, y + captionHeight);
        if (!bCalcOnly) group->m_rectCaption = caption;
        y = caption.bottom;
        const int groupTop = y;
        const BOOL animated = group == m_pAnimatedGroup && m_sizeAnim.cy > 0;
        // A collapsed named group keeps only its caption and a flat rectangle at its foot; while
        // animating it is laid out open so the animation can reveal it, except when only
        // measuring.
        if (group->m_bIsCollapsed && m_bCanCollapse && !group->m_strName.IsEmpty() && (!animated || bCalcOnly)) {
            if (!bCalcOnly) {
                group->m_rect = CRect(work.left, y - 1, work.right, y - 1);
                for (auto& task : group->m_lstTasks)
                    if (!task->m_hwndTask) task->m_rect.SetRectEmpty();
            }
            y += groupOffset;
            continue;
        }
        // TRUE while the next item needs a leading gap, at the start of a group and after a hosted
        // window; a text task clears it because its own trailing gap already separates it from
        // what follows.
        BOOL spacing = TRUE;
        for (auto& task : group->m_lstTasks) {
            if (task->m_hwndTask) {
                // Hosted windows are spaced and inset either like text tasks or by the border
                // size, depending on m_bOffsetCustomControls.
                const int gap = m_bOffsetCustomControls ? iconVert : border.cy;
                if (spacing && task->m_bVisible) y += gap;
                const int inset = m_bOffsetCustomControls ? tasksOffset : border.cx;
                // A window's top never goes above the task area, and a hidden window gets zero
                // height.
                CRect rect(work.left, std::max(y, (int)m_rectTasks.top + 1), work.right,
                           task->m_bVisible ? y + task->m_nWindowHeight : y);
                // The window is also cut at the bottom of the task area, and the rectangle below
                // never turns upside down.
                rect.bottom = std::min(rect.bottom, m_rectTasks.bottom);
                rect.DeflateRect(inset, 0);
                if (rect.bottom < rect.top) rect.bottom = rect.top;
                if (!bCalcOnly) {
                    task->m_rect = rect;
                    // Tells a tool box how many pixels of the window's top are cut off by the
                    // area's edge, or 0 when nothing of it shows.
                    if (IsToolBox()) OnTaskWindowClipped(task->m_hwndTask, rect.IsRectEmpty() ? 0 : rect.top - y);
                }
                if (task->m_bVisible) {
                    y += task->m_nWindowHeight + gap;
                    spacing = TRUE;
                }
                cutByAnimation(group, groupTop, task.get());
                continue;
            }
            // Hidden text tasks take no space and get an empty rectangle, so neither hit tests nor
            // painting find them.
            if (!task->m_bVisible) {
                if (!bCalcOnly) task->m_rect.SetRectEmpty();
                continue;
            }
            if (spacing) y += iconVert;
            // Command tasks and labels wrap under separate settings.
            const BOOL wrap = task->m_uiCommand != 0 ? m_bWrapTasks : m_bWrapLabels;
            int height;
            const int left = work.left + tasksOffset;
            if (wrap) {
                // Wrapped text is measured in a box from past the icon to the right inset, with a
                // height large enough never to limit it.
                CRect box(left + m_sizeIcon.cx + iconHorz, 0, work.right - tasksOffset, 32767);
                height = dc.DrawText(task->m_strName, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                height = std::max(height, (int)m_sizeIcon.cy);
            } else {
                height =
                    std::max((int)m_sizeIcon.cy, TextHeight(dc.m_hDC, (HFONT)kvoGlobalData.m_fontUnderline.m_hObject));
            }
            if (task->m_bIsSeparator) height = std::max(height, kSeparatorHeight);
            // The right edge is held at the left edge when the insets are wider than the area, so
            // the width is never negative.
            if (!bCalcOnly) task->m_rect = CRect(left, y, std::max((int)work.right - tasksOffset, left), y + height);
            y += height + iconVert;
            spacing = FALSE;
            cutByAnimation(group, groupTop, task.get());
        }
        if (!bCalcOnly) group->m_rect = CRect(work.left, groupTop, work.right, y);
        y += groupOffset;
    }
    ::SelectObject(dc.m_hDC, oldFont);

    // The last group may stand at the bottom while nothing scrolls.
    if (!bCalcOnly && last && last->m_bIsBottom && !last->m_lstTasks.empty() && m_nVertScrollTotal == 0) {
        // The group moves down by the free space below it, only when one of its tasks is visible
        // and there is room to move.
        const BOOL anyVisible =
            std::any_of(last->m_lstTasks.begin(), last->m_lstTasks.end(), [](const auto& t) { return t->m_bVisible; });
        const int delta = work.bottom - last->m_rect.bottom;
        if (anyVisible && delta > 0) {
            last->m_rectCaption.OffsetRect(0, delta);
            last->m_rect.OffsetRect(0, delta);
            for (auto& task : last->m_lstTasks)
                if (task->m_bVisible) task->m_rect.OffsetRect(0, delta);
        }
    }
    // Hosted windows move only in a real layout, never while measuring.
    if (!bCalcOnly) PlaceTaskWindows();
    return m_nRowHeight * m_nVertScrollOffset + vertMargin + y - groupOffset;
}

void CKvoPTasksPane::PlaceTaskWindows() {
    const CKvoPTaskPage* page = GetActivePage() < GetPagesCount() ? m_lstTaskPages[GetActivePage()].get() : nullptr;
    for (const auto& group : m_lstTaskGroups) {
        if (group->m_pPage != page) continue;
        // Windows of a collapsed named group stay hidden unless it is the group being animated;
        // windows with empty rectangles are hidden too.
        const BOOL showsTasks = !group->m_bIsCollapsed || group->m_strName.IsEmpty() || !m_bCanCollapse ||
                                (group.get() == m_pAnimatedGroup && m_sizeAnim.cy >= 1);
        for (const auto& task : group->m_lstTasks) {
            if (!task->m_hwndTask) continue;
            if (showsTasks && task->m_bVisible && !task->m_rect.IsRectEmpty())
                ::SetWindowPos(task->m_hwndTask, nullptr, task->m_rect.left, task->m_rect.top, task->m_rect.Width(),
                               task->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            else
                ::ShowWindow(task->m_hwndTask, SW_HIDE);
        }
    }
}

CKvoPTaskItem* CKvoPTasksPane::TaskHitTest(CPoint pt) const {
    // Only visible tasks with a command id count, so labels, separators and hosted windows never
    // become hot or pressed.
    if (!m_rectTasks.PtInRect(pt)) return nullptr;
    const CKvoPTaskPage* page = GetActivePage() < GetPagesCount() ? m_lstTaskPages[GetActivePage()].get() : nullptr;
    for (const auto& group : m_lstTaskGroups) {
        if (group->m_pPage != page) continue;
        for (const auto& task : group->m_lstTasks)
            if (task->m_bVisible && task->m_uiCommand != 0 && task->m_rect.PtInRect(pt)) return task.get();
    }
    return nullptr;
}

CKvoPTaskGroup* CKvoPTasksPane::GroupCaptionHitTest(CPoint pt) const {
    // With collapsing switched off, group captions never react to the mouse.
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(pt)) return nullptr;
    const CKvoPTaskPage* page = GetActivePage() < GetPagesCount() ? m_lstTaskPages[GetActivePage()].get() : nullptr;
    for (const auto& group : m_lstTaskGroups)
        if (group->m_pPage == page && group->m_rectCaption.PtInRect(pt)) return group.get();
    return nullptr;
}

// --- painting ---------------------------------------------------------------------------------

void CKvoPTasksPane::OnPaint() {
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CRect client;
    GetClientRect(&client);
    OnDrawTasks(&memDC.GetDC(), client);
}

void CKvoPTasksPane::OnFillBackground(CDC* pDC, CRect rectFill) {
    CKvoPVisualManager::GetInstance()->OnFillTasksPaneBackground(pDC, rectFill);
}

// Paints in a fixed order: background, then for each group of the active page its interior,
// caption, border and tasks, and finally the scroll buttons; all drawing goes through the visual
// manager using fact structures filled from the items.
void CKvoPTasksPane::OnDrawTasks(CDC* pDC, CRect rectWorkArea) {
    (void)rectWorkArea;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    CRect fill = m_rectTasks;
    // The background fill reaches up by the scrolled rows, matching where LayoutTasks placed the
    // content.
    fill.top -= m_nRowHeight * m_nVertScrollOffset;
    OnFillBackground(pDC, fill);
    const CKvoPTaskPage* page = GetActivePage() < GetPagesCount() ? m_lstTaskPages[GetActivePage()].get() : nullptr;
    const CSize border = GetTasksBorderSize();
    pDC->SetBkMode(TRANSPARENT);
    for (const auto& owned : m_lstTaskGroups) {
        const CKvoPTaskGroup* group = owned.get();
        if (group->m_pPage != page) continue;
        KvoTasksGroupFacts facts;
        facts.rectCaption = group->m_rectCaption;
        facts.bInToolBox = IsToolBox();
        facts.bSpecial = group->m_bIsSpecial;
        facts.bCollapsed = group->m_bIsCollapsed;
        facts.pszName = group->m_strName;
        facts.hIcon = group->m_hIcon;
        facts.sizeIcon = group->m_sizeIcon;
        facts.clrText = group->m_clrText;
        facts.clrTextHot = group->m_clrTextHot;
        // A collapsed named group shows its interior and tasks only while its animation has a
        // height above 0.
        const BOOL showsTasks =
            !group->m_bIsCollapsed || group->m_strName.IsEmpty() || (group == m_pAnimatedGroup && m_sizeAnim.cy > 0);
        if (showsTasks && !group->m_rect.IsRectEmpty()) look->OnFillTasksGroupInterior(pDC, group->m_rect, FALSE);
        if (!group->m_rectCaption.IsRectEmpty())
            look->OnDrawTasksGroupCaption(pDC, facts, group == m_pHotGroupCaption, FALSE, m_bCanCollapse);
        if (!showsTasks || group->m_rect.IsRectEmpty()) continue;
        if (border.cx != 0 || border.cy != 0)
            look->OnDrawTasksGroupAreaBorder(pDC, group->m_rect, group->m_bIsSpecial, group->m_strName.IsEmpty());
        for (const auto& task : group->m_lstTasks) {
            if (!task->m_bVisible || task->m_hwndTask || task->m_rect.IsRectEmpty()) continue;
            KvoTaskFacts item;
            item.bSeparator = task->m_bIsSeparator;
            item.bHasCommand = task->m_uiCommand != 0;
            item.bEnabled = task->m_bEnabled;
            item.bBold = task->m_bIsBold;
            item.bWrap = task->m_uiCommand != 0 ? m_bWrapTasks : m_bWrapLabels;
            item.hImages = m_hImages;
            item.nImage = task->m_nIcon;
            item.clrText = task->m_clrText;
            item.clrTextHot = task->m_clrHot;
            item.pszLabel = task->m_strName;
            // Each task is drawn clipped to its own rectangle and the DC is restored afterwards,
            // so text cannot spill into neighbours, including tasks cut short by the animation.
            const int saved = ::SaveDC(pDC->m_hDC);
            ::IntersectClipRect(pDC->m_hDC, task->m_rect.left, task->m_rect.top, task->m_rect.right,
                                task->m_rect.bottom);
            look->OnDrawTask(pDC, item, task->m_rect, task.get() == m_pHotTask, FALSE);
            ::RestoreDC(pDC->m_hDC, saved);
        }
    }
    if (m_bUseNavigationToolbar && m_wndToolBar.m_hWnd) {
        m_wndToolBar.Invalidate();
        m_wndToolBar.UpdateWindow();
    }
    if (m_bUseScrollButtons) {
        // The buttons appear under the same conditions AdjustLayout used to place them, drawn
        // pressed on the side the scroll mode points to.
        if (m_nVertScrollOffset > 0)
            look->OnDrawScrollButtons(pDC, m_rectScrollUp, 1, CKvoPMenuImages::UpArrow, m_iScrollMode < 0);
        if (m_nVertScrollTotal - m_nVertScrollPage >= m_nVertScrollOffset && m_nVertScrollTotal > 0)
            look->OnDrawScrollButtons(pDC, m_rectScrollDn, 1, CKvoPMenuImages::DownArrow, m_iScrollMode > 0);
    }
}

// --- mouse ------------------------------------------------------------------------------------

void CKvoPTasksPane::RedrawTask(const CKvoPTaskItem* pTask) {
    if (pTask && m_hWnd) InvalidateRect(&pTask->m_rect, TRUE);
}

void CKvoPTasksPane::RedrawGroupCaption(const CKvoPTaskGroup* pGroup) {
    if (pGroup && m_hWnd) InvalidateRect(&pGroup->m_rectCaption, TRUE);
}

void CKvoPTasksPane::OnMouseMove(UINT nFlags, CPoint point) {
    CKvoPDockingControlBar::OnMouseMove(nFlags, point);
    // Over an active scroll button the repeat timer starts and tasks and captions are not tracked.
    if (m_bUseScrollButtons) {
        int mode = 0;
        if (m_rectScrollUp.PtInRect(point) && m_nVertScrollOffset > 0)
            mode = -1;
        else if (m_rectScrollDn.PtInRect(point) && m_nVertScrollTotal - m_nVertScrollPage >= m_nVertScrollOffset &&
                 m_nVertScrollTotal >= 1)
            mode = 1;
        if (mode != m_iScrollMode) {
            m_iScrollMode = mode;
            InvalidateRect(mode < 0 ? &m_rectScrollUp : &m_rectScrollDn);
        }
        if (mode != 0) {
            SetTimer(kTimerScroll, kTasksScrollRepeatMs, nullptr);
            return;
        }
    }
    CKvoPTaskGroup* group = GroupCaptionHitTest(point);
    CKvoPTaskItem* task = TaskHitTest(point);
    // Nothing changes while the same task and caption stay under the cursor.
    if (task == m_pHotTask && group == m_pHotGroupCaption) return;
    if (task) {
        // A disabled task never becomes hot; the status line goes back to the idle prompt.
        if (!task->m_bEnabled) {
            ShowCommandPrompt(-1);
            return;
        }
        // Capture is taken when the first item becomes hot so the pane sees the cursor leave, but
        // never taken from another window that holds it.
        if (!m_pHotTask && !m_pHotGroupCaption) {
            if (::GetCapture() && ::GetCapture() != m_hWnd) return;
            SetCapture();
        }
        RedrawTask(m_pHotTask);
        RedrawGroupCaption(m_pHotGroupCaption);
        m_pHotGroupCaption = nullptr;
        m_pHotTask = task;
        RedrawTask(task);
        ShowCommandPrompt((int)task->m_uiCommand);
    } else if (group) {
        if (!m_pHotTask && !m_pHotGroupCaption) {
            if (::GetCapture() && ::GetCapture() != m_hWnd) return;
            SetCapture();
        }
        RedrawGroupCaption(m_pHotGroupCaption);
        RedrawTask(m_pHotTask);
        m_pHotTask = nullptr;
        m_pHotGroupCaption = group;
        RedrawGroupCaption(group);
    } else {
        RedrawGroupCaption(m_pHotGroupCaption);
        RedrawTask(m_pHotTask);
        m_pHotGroupCaption = nullptr;
        m_pHotTask = nullptr;
        // Capture is released only when no press is in progress, so a drag off a pressed item
        // still ends in OnLButtonUp.
        if (!m_pClickedTask && !m_pClickedGroupCaption && ::GetCapture() == m_hWnd) ::ReleaseCapture();
        ShowCommandPrompt(-1);
    }
    // Paints the invalidated items at once rather than waiting for the next paint.
    UpdateWindow();
}

void CKvoPTasksPane::OnLButtonDown(UINT nFlags, CPoint point) {
    // The press is only recorded here; it takes effect on release in OnLButtonUp.
    m_pClickedGroupCaption = GroupCaptionHitTest(point);
    m_pClickedTask = TaskHitTest(point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point) || m_rectToolbar.PtInRect(point)) {
        CKvoPDockingControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // A tool box takes the focus when clicked inside the client area.
    if (IsToolBox()) SetFocus();
}

void CKvoPTasksPane::OnLButtonUp(UINT nFlags, CPoint point) {
    CKvoPDockingControlBar::OnLButtonUp(nFlags, point);
    if (!m_pHotTask && !m_pHotGroupCaption && !m_pClickedTask && !m_pClickedGroupCaption) return;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CKvoPTaskGroup* group = GroupCaptionHitTest(point);
    // A caption toggles only when press and release both land on the same hot caption.
    if (group && group == m_pHotGroupCaption && group == m_pClickedGroupCaption) {
        m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
        if (!group->m_strName.IsEmpty()) {
            // The animation starts from the group's current open height, or from 0 when a
            // collapsed group opens.
            const int height = group->m_bIsCollapsed ? 0 : group->m_rect.Height();
            group->m_bIsCollapsed = !group->m_bIsCollapsed;
            if (m_bAnimationEnabled) {
                m_sizeAnim = CSize(group->m_rect.Width(), height);
                StartAnimation(group);
            }
        }
        RecalcAndRedraw(TRUE);
        // Re-sends the mouse move so the item now under the cursor becomes hot, since the layout
        // has just shifted.
        SendMessage(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
        return;
    }
    RedrawGroupCaption(m_pHotGroupCaption);
    m_pClickedGroupCaption = nullptr;
    CKvoPTaskItem* clicked = m_pClickedTask;
    CKvoPTaskItem* hot = m_pHotTask;
    RedrawTask(hot);
    m_pHotTask = m_pClickedTask = nullptr;
    // A task fires only when press and release both land on the same hot task.
    if (!hot || hot != clicked || TaskHitTest(point) != hot) return;
    int groupIndex = -1, taskIndex = -1;
    // Finds the group and task indices by pointer; the outer loop stops after the group that holds
    // the task.
    for (int g = 0; g < GetGroupCount() && groupIndex < 0; ++g) {
        auto& tasks = m_lstTaskGroups[g]->m_lstTasks;
        for (int t = 0; t < (int)tasks.size(); ++t)
            if (tasks[t].get() == hot) {
                groupIndex = g;
                taskIndex = t;
            }
    }
    OnClickTask(groupIndex, taskIndex, hot->m_uiCommand, hot->m_dwUserData);
}

BOOL CKvoPTasksPane::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // IDOK and IDCANCEL from child controls go to OnOK or OnCancel, unless they arrive while
    // PassCommandToFocus is forwarding them.
    if ((id == IDOK || id == IDCANCEL) && !m_bPassingCommand) {
        // Kept so PassCommandToFocus can forward the same parameters.
        m_wCommandParam = wParam;
        m_lCommandParam = lParam;
        if (id == IDOK)
            OnOK();
        else
            OnCancel();
        return TRUE;
    }
    return CKvoPDockingControlBar::OnCommand(wParam, lParam);
}

void CKvoPTasksPane::PassCommandToFocus() {
    // Forwards only to a focused window inside the pane; focus elsewhere or on the pane itself
    // gets nothing.
    const HWND focus = ::GetFocus();
    if (!focus || focus == m_hWnd) return;
    for (HWND wnd = ::GetParent(focus); wnd; wnd = ::GetParent(wnd)) {
        if (wnd != m_hWnd) continue;
        // A window that hands the command on to its parent does not bring it back here.
        m_bPassingCommand = TRUE;
        ::SendMessageW(focus, WM_COMMAND, m_wCommandParam, m_lCommandParam);
        m_bPassingCommand = FALSE;
        return;
    }
}

void CKvoPTasksPane::OnOK() {
    PassCommandToFocus();
}

void CKvoPTasksPane::OnCancel() {
    PassCommandToFocus();
    // After forwarding, focus leaves the pane for the main window, or for the top-level frame when
    // there is no main window.
    CWnd* main = AfxGetMainWnd();
    HWND target = main ? main->GetSafeHwnd() : nullptr;
    if (!target)
        if (CFrameWnd* top = AfxGetTopLevelFrame(this)) target = top->GetSafeHwnd();
    if (target && ::IsWindow(target)) ::SetFocus(target);
}

BOOL CKvoPTasksPane::PreTranslateMessage(MSG* pMsg) {
    // Double clicks inside the client area stop here unless they hit a hosted task window; the
    // point is first mapped from the target window into pane coordinates.
    if (pMsg->message == WM_LBUTTONDBLCLK && m_hWnd && pMsg->hwnd) {
        BOOL taskWindow = FALSE;
        for (const auto& group : m_lstTaskGroups)
            for (const auto& task : group->m_lstTasks)
                if (task->m_hwndTask == pMsg->hwnd) taskWindow = TRUE;
        if (!taskWindow) {
            POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
            ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
            CRect client;
            GetClientRect(&client);
            if (client.PtInRect(point)) return TRUE;
        }
    }
    return CKvoPDockingControlBar::PreTranslateMessage(pMsg);
}

LRESULT CKvoPTasksPane::OnCancelModePane(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CKvoPDockingControlBar::OnCancelMode(wParam, lParam);
    // When modes are cancelled, capture is released and hot and pressed items are cleared and
    // repainted.
    if (m_pHotTask || m_pClickedTask) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        RedrawTask(m_pHotTask);
        m_pHotTask = m_pClickedTask = nullptr;
    }
    if (m_pHotGroupCaption || m_pClickedGroupCaption) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        RedrawGroupCaption(m_pHotGroupCaption);
        m_pHotGroupCaption = m_pClickedGroupCaption = nullptr;
    }
    return result;
}

BOOL CKvoPTasksPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CKvoPTaskItem* task = TaskHitTest(point);
    // The hand shows over enabled tasks, while an enabled task is pressed, and over captions when
    // collapsing is possible.
    if ((m_pClickedTask && m_pClickedTask->m_bEnabled) || (task && task->m_bEnabled) ||
        (m_bCanCollapse && (m_pClickedGroupCaption || GroupCaptionHitTest(point)))) {
        ::SetCursor(TasksHandCursor());
        return TRUE;
    }
    return CKvoPDockingControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CKvoPTasksPane::OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD dwUserData) {
    (void)nGroupNumber;
    (void)nTaskNumber;
    (void)dwUserData;
    // Tasks without a command do nothing; others post the command to the owner, or to the parent
    // when there is no owner, so it runs after this handler returns.
    if (uiCommandID == 0) return;
    CWnd* owner = GetOwner();
    if (!owner) owner = GetParent();
    if (owner) owner->PostMessage(WM_COMMAND, uiCommandID, 0);
}

void CKvoPTasksPane::ShowCommandPrompt(int nID) {
    CWnd* owner = GetOwner();
    if (!owner) owner = GetParent();
    // -1 selects the idle prompt; otherwise the command id is the id of its prompt string.
    if (owner && owner->m_hWnd) owner->SendMessage(kSetMessageString, nID == -1 ? kIdleMessage : (UINT)nID);
}

// --- scrolling --------------------------------------------------------------------------------

BOOL CKvoPTasksPane::ScrollTo(int nPos) {
    // Clamps to 0 through total minus page plus 1; FALSE when the offset does not change, so wheel
    // and timer steps at either end do nothing.
    nPos = std::max(0, std::min(nPos, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (nPos == m_nVertScrollOffset) return FALSE;
    m_nVertScrollOffset = nPos;
    if (m_hWndScrollVert && !m_bUseScrollButtons) ::SetScrollPos(m_hWndScrollVert, SB_CTL, nPos, TRUE);
    AdjustLayout();
    LayoutTasks(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CKvoPTasksPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // Scroll bar codes become a row offset that ScrollTo clamps; SB_BOTTOM aims at the total and
    // is clamped back from there.
    int pos = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= m_nVertScrollPage; break;
    case SB_PAGEDOWN: pos += m_nVertScrollPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = (int)nPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = m_nVertScrollTotal; break;
    default: return;
    }
    ScrollTo(pos);
}

LRESULT CKvoPTasksPane::OnMouseWheelPane(WPARAM wParam, LPARAM lParam) {
    const int delta = (short)HIWORD(wParam);
    if (m_nVertScrollTotal > 0 && delta != 0) {
        // Each started notch of WHEEL_DELTA scrolls one row: a delta of 240 gives 2 rows, 60 gives
        // 1.
        const int lines = (std::abs(delta) + WHEEL_DELTA - 1) / WHEEL_DELTA;
        for (int i = 0; i < lines; ++i) {
            OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    (void)lParam;
    return TRUE;
}

void CKvoPTasksPane::OnTimer(UINT_PTR nIDEvent) {
    // The animation timer shares this handler and has its own routine.
    if (nIDEvent == kTimerAnimation) {
        OnAnimationTimer();
        return;
    }
    // Timers with other ids go to default processing.
    if (nIDEvent != kTimerScroll) {
        Default();
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Steps one row per tick while the cursor stays on the pressed button; leaving it stops the
    // timer and repaints both buttons.
    if (m_iScrollMode < 0 && m_rectScrollUp.PtInRect(point)) {
        ScrollTo(m_nVertScrollOffset - 1);
    } else if (m_iScrollMode > 0 && m_rectScrollDn.PtInRect(point)) {
        ScrollTo(m_nVertScrollOffset + 1);
    } else {
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
        InvalidateRect(&m_rectScrollUp);
        InvalidateRect(&m_rectScrollDn);
        UpdateWindow();
    }
}

// --- command update ---------------------------------------------------------------------------

void CKvoPTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // One command UI object per group applies Enable and SetText to every task of that group with
    // the current command id; check and radio states do nothing.
    class CTaskCmdUI : public CCmdUI {
    public:
        CKvoPTaskGroup* m_pGroup = nullptr;
        CKvoPTasksPane* m_pPane = nullptr;
        void Enable(BOOL bOn) override {
            m_bEnableChanged = TRUE;
            for (auto& task : m_pGroup->m_lstTasks) {
                // Only tasks whose state really changes are redrawn, comparing as booleans so any
                // nonzero value means enabled.
                if (task->m_uiCommand != m_nID || (task->m_bEnabled != FALSE) == (bOn != FALSE)) continue;
                task->m_bEnabled = bOn;
                m_pPane->RedrawTask(task.get());
            }
        }
        void SetText(LPCWSTR lpszText) override {
            CString text = lpszText ? lpszText : L"";
            const int tab = text.Find(L'\t');
            // Text after a tab is dropped, so only the part before it becomes the task name.
            if (tab >= 0) text = text.Left(tab);
            for (auto& task : m_pGroup->m_lstTasks) {
                if (task->m_uiCommand != m_nID || task->m_strName == text) continue;
                task->m_strName = text;
                m_pPane->RedrawTask(task.get());
            }
        }
        void SetCheck(int) override {}
        void SetRadio(BOOL) override {}
    };
    // Updates go through the given frame, or through the owner when none is given; without either,
    // no task is updated.
    CWnd* target = pTarget ? (CWnd*)pTarget : GetOwner();
    if (target) {
        for (int g = 0; g < GetGroupCount(); ++g) {
            CTaskCmdUI state;
            state.m_pGroup = m_lstTaskGroups[g].get();
            state.m_pPane = this;
            state.m_nIndex = (UINT)g;
            for (auto& task : state.m_pGroup->m_lstTasks) {
                const UINT id = task->m_uiCommand;
                // Labels and ids in these two ranges are not sent for update.
                if (id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id > 0xFEFF) continue;
                state.m_nID = id;
                state.DoUpdate(target, bDisableIfNoHndler);
            }
        }
    }
    CKvoPDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// --- saved state ------------------------------------------------------------------------------

void CKvoPTasksPane::Serialize(CArchive& ar) {
    CKvoPDockingControlBar::Serialize(ar);
    // Storing and loading use the same order: base data, every metric, active page, page names,
    // caption.
    if (ar.IsStoring()) {
        for (int metric : m_nMetrics) ar << metric;
        ar << GetActivePage();
        CStringArray names;
        for (const auto& page : m_lstTaskPages) names.Add(page->m_strName);
        names.Serialize(ar);
        ar << m_strCaption;
        return;
    }
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    const int version = workspace ? workspace->GetDataVersion() : -1;
    // Older data versions and this one listed version carry no record, so loading stops after the
    // base data.
    if (!workspace || version < 0x60210 || version == 0x70000) return;
    SettingsRecord record;
    for (int& metric : record.metrics) ar >> metric;
    ar >> record.activePage;
    record.names.Serialize(ar);
    // Metrics apply at once, including -1 entries that fall back to the visual manager.
    std::copy(std::begin(record.metrics), std::end(record.metrics), m_nMetrics);
    if (record.activePage < 0 || record.activePage >= GetPagesCount()) record.activePage = 0;
    // Names apply only when their count matches the pane's pages; saved data never adds or removes
    // pages.
    if (record.names.GetSize() == GetPagesCount())
        for (int i = 0; i < GetPagesCount(); ++i) m_lstTaskPages[i]->m_strName = record.names[i];
    // Goes through SetActivePage, so the restored page is pushed onto the history like any other
    // page change.
    SetActivePage(record.activePage);
    m_nVertScrollOffset = 0;
    AdjustLayout();
    // Only data of this version or later holds the caption.
    if (version >= 0x60500) {
        ar >> m_strCaption;
        UpdateCaption();
    }
}

CString CKvoPTasksPane::GetStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const {
    // An index of -1 means the window's control id, once the window exists.
    if (nIndex == -1 && m_hWnd) nIndex = GetDlgCtrlID();
    return KvoGetBarStateKey(kSection, L"KvoPTasksPane", lpszProfileName, nIndex, uiID);
}

BOOL CKvoPTasksPane::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // The pane's record is written under its own key before the base class saves its state.
    KvoStoreArchivedValue(GetStateKey(lpszProfileName, nIndex, uiID), kValue, [&](CArchive& ar) { Serialize(ar); });
    return CKvoPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKvoPTasksPane::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    std::vector<BYTE> bytes;
    if (!KvoLoadValueBytes(GetStateKey(lpszProfileName, nIndex, uiID), kValue, bytes)) return FALSE;
    // The whole record is read into scratch first: a short or damaged value (or one with
    // bytes left over) changes nothing.
    const BOOL whole = KvoReadWhole(bytes, [](CArchive& ar) {
        // A throwaway bar reads the base class's part of the record, so the real pane is not
        // touched.
        CKvoPDockingControlBar scratch;
        scratch.CKvoPDockingControlBar::Serialize(ar);
        SettingsRecord record;
        for (int& metric : record.metrics) ar >> metric;
        ar >> record.activePage;
        record.names.Serialize(ar);
        ar >> record.caption;
    });
    if (!whole) return FALSE;
    // The real read runs only after the trial read went through the whole record.
    KvoReadWhole(bytes, [this](CArchive& ar) { Serialize(ar); });
    return CKvoPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
