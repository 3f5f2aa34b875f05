// CKvoPDockManager, second half: hiding a frame's bars as a whole (hide all, print preview,
// the floating frames of an inactive frame), the bars' context menu and the smart docking
// markers.
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/TopFrame.h"
#include <commctrl.h>

// Hides a frame's bars as a group and shows them again, builds the bars' context menu, and keeps
// the smart docking markers current. ShowAllBars and OnPrintPreviewChange both go through
// HideBarsOfList, which records what it hides in m_hiddenBars and m_hiddenWindows; later only
// those are shown again. Print preview changes nothing while all bars are hidden. BuildBarsMenu
// fills m_barsMenuMap with id-to-bar pairs, which IsInBarsMenu and ProcessBarsMenuCommand look up,
// so the menu must be built before its commands arrive. s_bHideDockingPanesToo decides whether
// hiding all bars also hides docking panes, auto-hide dock bars and sliders.
BOOL CKvoPDockManager::s_bHideDockingPanesToo = TRUE;

namespace {

bool IsKindOfName(const CObject* object, LPCSTR className) {
    return KvoIsKindOfName(object, className) != FALSE;
}

bool IsToolBar(const CObject* bar) {
    return IsKindOfName(bar, "CKvoPToolBar");
}
bool IsStatusBar(const CObject* bar) {
    return IsKindOfName(bar, "CKvoPStatusBar");
}

bool IsVisibleWindow(const CWnd* wnd) {
    // This tests the WS_VISIBLE style bit rather than IsWindowVisible, so a bar inside a hidden
    // parent still counts as visible.
    return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE);
}

// The control bar a window stands for in the bars' menu, or null when it is not listed.
CKvoPControlBar* ListedBar(CWnd* wnd) {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, wnd);
    // A bar is listed only when it has a live window and reports itself as listed.
    return bar && bar->m_hWnd && bar->IsListedInBarsMenu() ? bar : nullptr;
}

}  // namespace

// --- Smart docking ------------------------------------------------------------------------

namespace {
// Counts the look switches, so that markers made under an earlier look are made again.
int g_lookSwitches = 0;
void CountLookSwitch() {
    ++g_lookSwitches;
}
}  // namespace

CKvoPSmartDockingManager* CKvoPDockManager::GetSmartDockingManager() {
    // The handler is registered once, at the first call, by initialising a function-local static;
    // the comma expression turns the call into a bool.
    static const bool registered = (CKvoPVisualManager::AddLookSwitchHandler(CountLookSwitch), true);
    (void)registered;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // The markers are rebuilt when the look instance differs or when a switch has happened since
    // they were made. For example, markers made at count 2 are rebuilt once a switch raises the
    // count to 3.
    if (smartDocking && (m_pSmartDockingLook != look || m_nSmartDockingLookSwitch != g_lookSwitches))
        smartDocking.reset();
    // Without a dock site window no manager is made and null is returned.
    if (!smartDocking && m_pDockSite && m_pDockSite->m_hWnd) {
        smartDocking = std::make_unique<CKvoPSmartDockingManager>();
        smartDocking->Create(m_pDockSite);
        m_pSmartDockingLook = look;
        m_nSmartDockingLookSwitch = g_lookSwitches;
    }
    return smartDocking.get();
}

// --- Hiding and showing ------------------------------------------------------------------

BOOL CKvoPDockManager::ShowAllBars(BOOL bShow) {
    if (bShow) {
        if (!allBarsHidden) return FALSE;
        allBarsHidden = FALSE;
        for (CKvoPBaseControlBar* bar : m_hiddenBars)
            if (bar->m_hWnd) bar->ShowControlBar(TRUE, TRUE, FALSE);
        for (HWND hwnd : m_hiddenWindows)
            if (::IsWindow(hwnd)) ::ShowWindow(hwnd, SW_SHOW);
    } else {
        if (allBarsHidden) return FALSE;
        // The lists are cleared so that they hold only what this round hides.
        m_hiddenBars.clear();
        m_hiddenWindows.clear();
        // This is set before HideBarsOfList runs, because that function reads it to choose which
        // kinds of bar to hide.
        allBarsHidden = TRUE;
        HideBarsOfList(m_autoHideSliders);
        HideBarsOfList(m_bars);
    }
    AdjustDockingLayout();
    return TRUE;
}

void CKvoPDockManager::HideBarsOfList(const std::vector<CKvoPBaseControlBar*>& list) {
    // This is TRUE whenever print preview is the caller, since allBarsHidden is FALSE then.
    const BOOL everything = s_bHideDockingPanesToo || !allBarsHidden;
    for (CKvoPBaseControlBar* bar : list) {
        if (everything) {
            if (IsVisibleWindow(bar) && !IsStatusBar(bar)) {
                bar->ShowControlBar(FALSE, TRUE, FALSE);
                m_hiddenBars.push_back(bar);
            }
            // This loop runs for each bar, so the first bar hides every visible floating frame and
            // later bars find none visible. An empty list hides no frames.
            for (CWnd* frame : m_miniFrames) {
                if (!IsVisibleWindow(frame)) continue;
                frame->ShowWindow(SW_HIDE);
                m_hiddenWindows.push_back(frame->m_hWnd);
            }
        } else if (IsVisibleWindow(bar) && !IsStatusBar(bar) && !IsKindOfName(bar, "CKvoPDockingControlBar") &&
                   !IsKindOfName(bar, "CKvoPAutoHideDockBar") && !IsKindOfName(bar, "CKvoPSlider")) {
            bar->ShowControlBar(FALSE, TRUE, FALSE);
            m_hiddenBars.push_back(bar);
        }
    }
}

void CKvoPDockManager::OnPrintPreviewChange(BOOL bPreview) {
    // Entering preview is skipped while all bars are hidden, because they are already out of
    // sight.
    if (bPreview && !printPreview && !allBarsHidden) {
        m_hiddenBars.clear();
        m_hiddenWindows.clear();
        HideBarsOfList(m_autoHideSliders);
        HideBarsOfList(m_bars);
    } else if (!bPreview && printPreview && !allBarsHidden) {
        for (CKvoPBaseControlBar* bar : m_hiddenBars)
            if (bar->m_hWnd) bar->ShowControlBar(TRUE, TRUE, FALSE);
        for (HWND hwnd : m_hiddenWindows)
            if (::IsWindow(hwnd)) ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    // The flag follows bPreview even when the call did nothing else.
    printPreview = bPreview;
}

// --- The bars' context menu --------------------------------------------------------------

void CKvoPDockManager::CollectBars(std::vector<CKvoPBaseControlBar*>& list, BOOL, CRuntimeClass* pClass) const {
    auto take = [&](CKvoPBaseControlBar* bar) {
        // pClass must match the runtime class exactly; derived classes are not taken.
        if (!pClass || bar->GetRuntimeClass() == pClass) list.push_back(bar);
    };
    // The bars inside a dock bar go into the list before the dock bar itself.
    for (CKvoPBaseControlBar* element : m_bars) {
        if (auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, element))
            for (CKvoPBaseControlBar* bar : dockBar->Bars()) take(bar);
        take(element);
    }
    // Auto-hide panes and floating bars join here once the frame has auto-hide strips and
    // floating frames; this framework's frames have neither yet.
}

void CKvoPDockManager::BuildBarsMenu(HMENU hMenu, BOOL bToolbarsOnly) {
    m_barsMenuMap.clear();
    std::vector<CKvoPBaseControlBar*> all;
    CollectBars(all, TRUE, nullptr);
    auto append = [&](CKvoPControlBar* bar, bool& separatorDue) {
        // A separator is added only when the menu already has items, so the menu never starts with
        // one.
        if (separatorDue && ::GetMenuItemCount(hMenu) > 0) ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        separatorDue = false;
        CString text;
        bar->GetBarText(text);
        const UINT id = bar->GetDlgCtrlID();
        ::AppendMenuW(hMenu, MF_STRING, id, text);
        m_barsMenuMap.emplace_back(id, bar);
    };
    // Pass 0 lists toolbars and pass 1 lists the other bars after a separator; toolbars-only mode
    // stops after pass 0.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && bToolbarsOnly) break;
        bool separatorDue = pass == 1;
        for (CKvoPBaseControlBar* element : all) {
            if (IsToolBar(element) != (pass == 0)) continue;
            CKvoPControlBar* bar = ListedBar(element);
            if (!bar) continue;
            // Outlook bars are left out of tab expansion and are listed as themselves.
            if (IsKindOfName(bar, "CKvoPBaseTabbedBar") && !IsKindOfName(bar, "CKvoPOutlookBar")) {
                // A tabbed pane lists its tabs' panes: its children that are listed bars.
                for (HWND child = ::GetWindow(bar->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                    // A child with no permanent CWnd yields null, which ListedBar rejects.
                    CWnd* permanent = CWnd::FromHandlePermanent(child);
                    if (CKvoPControlBar* tab = ListedBar(permanent)) append(tab, separatorDue);
                }
            } else if (IsKindOfName(bar, "CKvoPReBar")) {
                // A rebar lists each band's child window, provided it is a listed bar.
                const int bands = (int)::SendMessageW(bar->m_hWnd, RB_GETBANDCOUNT, 0, 0);
                for (int i = 0; i < bands; ++i) {
                    REBARBANDINFOW info{};
                    info.cbSize = 80;
                    info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
                    if (!::SendMessageW(bar->m_hWnd, RB_GETBANDINFOW, i, (LPARAM)&info)) continue;
                    if (CKvoPControlBar* band = ListedBar(CWnd::FromHandlePermanent(info.hwndChild)))
                        append(band, separatorDue);
                }
            } else {
                append(bar, separatorDue);
            }
        }
    }
    // The customize item always comes last, after a separator when the menu has other items.
    if (customizeCommandId) {
        if (::GetMenuItemCount(hMenu) > 0) ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hMenu, MF_STRING, customizeCommandId, customizeCommandText);
    }
}

BOOL CKvoPDockManager::IsInBarsMenu(UINT nID) const {
    for (const auto& entry : m_barsMenuMap)
        if (entry.first == nID) return TRUE;
    return FALSE;
}

BOOL CKvoPDockManager::ShowBarsContextMenu(CPoint point) {
    if (!barsMenuEnabled || !m_pDockSite) return FALSE;
    CFrameWnd* owner = KvoGetTopFrame(m_pDockSite);
    if (!owner) return FALSE;
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return FALSE;
    BuildBarsMenu(menu, barsMenuToolbarsOnly);
    // While this flag is set, update-UI requests are answered from the map; ProcessBarsMenuCommand
    // ignores them otherwise.
    barsMenuOpen = TRUE;
    // The chosen item comes back to the owner as a command, which its routing passes to
    // ProcessBarsMenuCommand.
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, owner->m_hWnd, nullptr);
    OnBarsMenuClosed();
    ::DestroyMenu(menu);
    return TRUE;
}

BOOL CKvoPDockManager::ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (!barsMenuEnabled || m_barsMenuMap.empty()) return FALSE;
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI && !barsMenuOpen) return FALSE;
    CKvoPBaseControlBar* bar = nullptr;
    // When ids repeat, the last matching entry wins.
    for (const auto& entry : m_barsMenuMap)
        if (entry.first == nID) bar = entry.second;
    if (!bar) return FALSE;
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (!cmdUI) return FALSE;
        cmdUI->SetCheck(bar->IsVisible());
        return TRUE;
    }
    if (((UINT)nCode > 0xFFFF && HIWORD(nCode) != WM_COMMAND) || pExtra || pHandlerInfo) return TRUE;
    // The command toggles the bar's visibility.
    bar->ShowControlBar(!bar->IsVisible(), FALSE, TRUE);
    if (CFrameWnd* top = KvoGetTopFrame(bar))
        top->RecalcLayout();
    else
        AdjustBarsLayout(TRUE);
    // The map is cleared after a command, so later commands return FALSE until the menu is built
    // again.
    m_barsMenuMap.clear();
    return TRUE;
}
