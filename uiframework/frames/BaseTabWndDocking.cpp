// The tab window's part in docking: following a pressed tab (reordering, dragging it out),
// detaching a tab's pane, wrapping plain windows, renaming a tab in place, and the tab
// window's record in a saved layout.
#include <cstdlib>
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"

namespace {
constexpr UINT kRenameEditId = 1;
}  // namespace

// --- Following a pressed tab ----------------------------------------------------------------

void CKvoPBaseTabWnd::StartTabDrag() {
    if (m_iActiveTab < 0) return;
    m_bTracking = TRUE;
    // The press position in screen coordinates; DetachTab measures the drag distance from it.
    SetCapture();
    ::GetCursorPos(&m_ptDragStart);
    // The index at press time; OnLButtonUp reports a move when the active tab ends at another
    // index, and DetachTab clears it when the tab leaves.
    m_iTabBeforeDrag = m_iActiveTab;
    CRect tab = m_arTabs[m_iActiveTab]->m_rect;
    ClientToScreen(&tab);
    // Horizontal cursor offset inside the pressed tab: a press at screen x 250 on a tab whose left
    // edge is at 200 gives 50, which TrackTabDrag later uses to place the cursor.
    m_nOffsetInTab = m_ptDragStart.x - tab.left;
}

void CKvoPBaseTabWnd::TrackTabDrag(CPoint point) {
    if (m_iActiveTab < 0) return;
    // Inside the strip, with at least two tabs and reordering on, the active tab swaps places with
    // the tab under the cursor and stays active at its new index. Anywhere else the active tab is
    // offered to DetachTab as a drag.
    if (IsPtInTabArea(point) && GetTabsNum() >= 2 && m_bReorderByDragging) {
        const int iTab = GetTabFromPoint(point);
        if (iTab < 0 || iTab == m_iActiveTab) return;
        SwapTabs(m_iActiveTab, iTab);
        RecalcLayout();
        SetActiveTab(iTab);
        // The cursor keeps its place on the dragged tab, which may be wider or narrower than
        // the one it passed.
        CPoint again = point;
        // After the swap the layout may put another tab under the old point. The cursor then moves
        // to the same offset within the dragged tab, so the next move does not find a different
        // tab there and swap again.
        if (GetTabFromPoint(again) != iTab) {
            CRect tab = m_arTabs[iTab]->m_rect;
            ClientToScreen(&tab);
            CPoint cursor;
            ::GetCursorPos(&cursor);
            ::SetCursorPos(tab.left + m_nOffsetInTab, cursor.y);
        }
        return;
    }
    // The count is taken before DetachTab, which removes the tab from the strip when it succeeds.
    const int tabs = GetTabsNum();
    if (DetachTab(1, m_iActiveTab) && tabs > 2) m_bTracking = FALSE;
}

void CKvoPBaseTabWnd::OnLButtonUp(UINT, CPoint point) {
    // A move is reported only when a press started it, the active index has changed since, and a
    // tab is still active; wParam is the old index and lParam the new one. With a tabbed pane as
    // parent, the top-level frame is told as well, unless it is that parent.
    if (m_iTabBeforeDrag >= 0 && m_iTabBeforeDrag != m_iActiveTab && m_iActiveTab >= 0) {
        const UINT message = KvoGetTabMessages().moveTab;
        CWnd* parent = GetParent();
        if (parent) {
            parent->SendMessage(message, (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
            if (DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, parent))
                if (CWnd* frame = AfxGetTopLevelFrame(this); frame && frame != parent)
                    frame->SendMessage(message, (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
        }
    }
    m_iTabBeforeDrag = -1;
    if (m_bTracking) {
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    // With activation on button up, a press counts only if it is released over the same tab. A
    // press on tab 2 released over tab 3 activates nothing, and m_iPressed is cleared either way.
    if (m_bActivateOnBtnUp && m_iPressed >= 0) {
        const int pressed = m_iPressed;
        m_iPressed = -1;
        if (GetTabFromPoint(point) == pressed && pressed != m_iActiveTab) ActivateByClick(pressed);
    }
    Default();
}

// With in-place editing on, a double click on the active tab starts renaming it. Otherwise a
// double click on a tab where FindTargetWnd names no window floats the active tab, using method 2.
void CKvoPBaseTabWnd::OnLButtonDblClk(UINT, CPoint point) {
    const int iTab = GetTabFromPoint(point);
    if (m_bInPlaceEdit) {
        if (iTab >= 0 && iTab == m_iActiveTab) StartRenameTab(iTab);
    } else if (!FindTargetWnd(point) && iTab >= 0) {
        DetachTab(2, m_iActiveTab);
    }
    Default();
}

LRESULT CKvoPBaseTabWnd::OnCancelMode(WPARAM, LPARAM) {
    // Clears the highlight and press, ends any rename without committing, and stops following the
    // mouse, releasing capture only if this window holds it.
    LRESULT result = Default();
    if (m_iHighlighted >= 0) {
        const int old = m_iHighlighted;
        m_iHighlighted = m_iPressed = -1;
        InvalidateTab(old);
    }
    EndRename();
    if (m_bTracking) {
        m_bTracking = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    return result;
}

// --- Detaching ------------------------------------------------------------------------------

BOOL CKvoPBaseTabWnd::DetachTab(int nMethod, int iTab, BOOL bHide) {
    // The checks run in order: the index, the detachable flag, a bar that can float and accepts
    // OnBeforeFloat, then the drag distance for method 1, then CanBeAttached. Every failure
    // returns before the strip changes.
    iTab = ResolveTabIndex(iTab);
    if (iTab < 0 || iTab >= GetTabsNum() || !m_arTabs[iTab]->m_bIsDetachable) return FALSE;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, m_arTabs[iTab]->m_pWnd);
    if (!bar || !bar->CanFloat()) return FALSE;
    CRect none;
    if (!bar->OnBeforeFloat(none, nMethod)) return FALSE;
    if (nMethod == 1) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // The drag is refused only while the cursor is inside the drag size on both axes. With a
        // drag width of 4, a move of 5 pixels right and 0 down goes on.
        if (std::abs(cursor.x - m_ptDragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(cursor.y - m_ptDragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return FALSE;
    }
    if (!bar->CanBeAttached()) return FALSE;

    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, GetParent());
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, bar);
    if (tabbed) {
        // A tabbed pane that may not float keeps its last visible tab.
        if (!tabbed->CanFloat() && GetVisibleTabsNum() == 1) return FALSE;
        if (pane) pane->EnableGripper(TRUE);
        // A pane using standard docking that is dragged out is floated hidden.
        if (nMethod == 1 && (bar->GetDockingMode() & KvoDockStandard)) bHide = TRUE;
        if (iTab != m_iActiveTab) bar->ShowWindow(SW_SHOWNOACTIVATE);
        m_iTabBeforeDrag = -1;  // the tab leaves: no move to report
        if (!tabbed->FloatTab(bar, iTab, nMethod, bHide)) return FALSE;
        if (GetTabsNum() == 0) {
            // The pane that held this tab window goes (and this object with it) or hides.
            m_bTracking = FALSE;
            // The order of outcomes is: removed from its mini frame, else destroyed if it wants
            // that when empty, else hidden. The function returns at once afterwards.
            if (CKvoPMiniFrameWnd* frame = tabbed->GetParentMiniFrame())
                frame->RemoveControlBar(tabbed);
            else if (tabbed->DestroyWhenEmpty())
                tabbed->DestroyWindow();
            else
                tabbed->ShowControlBar(FALSE, FALSE, FALSE);
            return TRUE;
        }
        // Tabs remain but none is visible, so the tabbed pane hides.
        if (GetVisibleTabsNum() == 0) tabbed->ShowControlBar(FALSE, FALSE, FALSE);
        RecalcLayout();
    }
    // This is the bar's mini frame after floating. With outline dragging that frame takes focus
    // and later the mouse, so capture is released here first.
    CKvoPMiniFrameWnd* frame = bar->GetParentMiniFrame();
    const BOOL outline = (bar->GetDockingMode() & KvoDockStandard) != 0;
    if (nMethod == 1 && outline && frame) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        frame->SetFocus();
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_IDLEUPDATECMDUI);
    }
    m_bTracking = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();

    // One member left with hide single tab on: it takes the tabbed pane's place.
    HWND companion = nullptr;
    if (tabbed && GetTabsNum() == 1 && IsHideSingleTab()) {
        auto* last = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, m_arTabs[0]->m_pWnd);
        const BOOL docked = last && !tabbed->GetParentMiniFrame();
        if (docked) last->InsertControlBar(last, tabbed, TRUE);
        // When the replacement works, the last member leaves the strip and gets the tabbed pane's
        // parent, alignment and window rectangle. The hidden tabbed pane is then passed to
        // EnterDragMode as companion.
        if (last && tabbed->ReplaceControlBar(last, nMethod, FALSE)) {
            CRect rect;
            tabbed->GetWindowRect(&rect);
            CWnd* newParent = tabbed->GetParentMiniFrame();
            if (!newParent) newParent = tabbed->GetDockSite();
            last->SetCurrentAlignment(tabbed->GetCurrentAlignment());
            RemoveTab(0, TRUE);
            last->EnableGripper(TRUE);
            if (newParent) {
                ::SetParent(last->m_hWnd, newParent->m_hWnd);
                // The screen rectangle is converted to the new parent's client coordinates for
                // SetWindowPos.
                newParent->ScreenToClient(&rect);
                ::SetWindowPos(last->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            }
            last->ShowControlBar(TRUE, FALSE, FALSE);
            tabbed->ShowWindow(SW_HIDE);
            companion = tabbed->m_hWnd;
            if (newParent) newParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        } else if (docked) {
            last->RemoveFromDockManager(FALSE, FALSE, FALSE);
        }
    }
    // For a drag, an outline-mode mini frame starts following the mouse itself; otherwise it only
    // takes focus.
    if (nMethod == 1 && frame && frame->m_hWnd) {
        if (outline)
            frame->EnterDragMode(companion);
        else
            frame->SetFocus();
    }
    return TRUE;
}

// --- Wrapping plain windows -----------------------------------------------------------------

CWnd* CKvoPBaseTabWnd::CreateWrapper(CWnd* pWndToWrap, LPCWSTR lpszTabLabel, BOOL bDetachable) {
    // The window comes back unchanged when it is null, already a docking pane, not detachable, or
    // when wrapping is off.
    if (!pWndToWrap || DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pWndToWrap) || !bDetachable || !m_bEnableWrapping)
        return pWndToWrap;
    CKvoPDockingCBWrapper* wrapper = nullptr;
    // m_pWrapperRTC is used only when it derives from CKvoPDockingCBWrapper; otherwise, or when it
    // yields no wrapper, the base wrapper is made.
    if (m_pWrapperRTC && m_pWrapperRTC->IsDerivedFrom(RUNTIME_CLASS(CKvoPDockingCBWrapper)))
        wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, m_pWrapperRTC->CreateObject());
    if (!wrapper) wrapper = new CKvoPDockingCBWrapper;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD kvoStyle = KvoBarAll;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pWndToWrap);
    // A wrapped control bar passes on its bar style and Kvo style; any other window gets
    // KvoBarAll.
    if (bar) {
        style |= bar->GetBarStyle();
        kvoStyle = bar->GetKvoStyle();
    }
    // The wrapper takes the wrapped window's control id, and that id is what Serialize writes and
    // ApplyRestoredTabInfo matches for this tab.
    const UINT id = pWndToWrap->m_hWnd ? (UINT)::GetDlgCtrlID(pWndToWrap->m_hWnd) : 0;
    if (!wrapper->Create(lpszTabLabel, this, CKvoPDockingCBWrapper::s_rectWndDefault, TRUE, id, style, 0x20,
                         kvoStyle)) {
        delete wrapper;
        return pWndToWrap;
    }
    wrapper->EnableGripper(FALSE);
    wrapper->SetWrappedWnd(pWndToWrap);
    wrapper->RecentPlacement().recentFloatingRect = CKvoPDockingCBWrapper::s_rectWndDefault;
    return wrapper;
}

// --- Renaming -------------------------------------------------------------------------------

BOOL CKvoPBaseTabWnd::StartRenameTab(int iTab) {
    // Renaming needs in-place editing on, a valid index and a tab with a non-empty rectangle; any
    // earlier edit is ended first.
    if (!m_bInPlaceEdit || iTab < 0 || iTab >= GetTabsNum() || m_arTabs[iTab]->m_rect.IsRectEmpty()) return FALSE;
    EndRename();
    CRect rect = m_arTabs[iTab]->m_rect;
    AdjustRenameEditRect(rect);
    HWND edit = ::CreateWindowExW(
        0, L"EDIT", m_arTabs[iTab]->m_strText, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left, rect.top,
        rect.Width(), rect.Height(), m_hWnd, (HMENU)(UINT_PTR)kRenameEditId, ::GetModuleHandleW(nullptr), nullptr);
    if (!edit) return FALSE;
    m_hRenameEdit = edit;
    ::SendMessageW(edit, WM_SETFONT, (WPARAM)kvoGlobalData.m_fontRegular.m_hObject, FALSE);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SetFocus(edit);
    m_iEditedTab = iTab;
    // With capture, clicks outside the edit come to this window, where PreTranslateMessage ends
    // the rename.
    SetCapture();
    return TRUE;
}

BOOL CKvoPBaseTabWnd::RenameTab() {
    if (!m_hRenameEdit || m_iEditedTab < 0 || m_iEditedTab >= GetTabsNum()) return FALSE;
    // An empty edit fails at once. The buffer holds length + 1 characters for the terminating
    // null.
    const int length = ::GetWindowTextLengthW(m_hRenameEdit);
    if (length <= 0) return FALSE;
    CString text;
    ::GetWindowTextW(m_hRenameEdit, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
    // OnRenameTab may change the text through its reference, then the parent may veto with a
    // nonzero answer. Only after both is the label set.
    if (text.IsEmpty() || !OnRenameTab(m_iEditedTab, text)) return FALSE;
    CWnd* parent = GetParent();
    if (parent && parent->SendMessage(KvoGetTabMessages().renameTab, (WPARAM)m_iEditedTab, (LPARAM)(LPCWSTR)text) != 0)
        return FALSE;
    return SetTabLabel(m_iEditedTab, text);
}

void CKvoPBaseTabWnd::EndRename() {
    if (!m_hRenameEdit) return;
    HWND edit = m_hRenameEdit;
    // The members are cleared before DestroyWindow, so a reentrant call finds no edit and returns
    // at once.
    m_hRenameEdit = nullptr;
    m_iEditedTab = -1;
    ::DestroyWindow(edit);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

BOOL CKvoPBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (!m_hRenameEdit) return CWnd::PreTranslateMessage(pMsg);
    const UINT message = pMsg->message;
    // Escape ends without change. Enter ends only when RenameTab succeeds; a refused name beeps
    // and leaves the edit open. Both keys are swallowed.
    if (message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        if (pMsg->wParam == VK_ESCAPE) {
            EndRename();
        } else if (RenameTab()) {
            EndRename();
        } else {
            ::MessageBeep((UINT)-1);
        }
        return TRUE;
    }
    // Other keys aimed at another window are translated and sent to the edit; keys already aimed
    // at the edit go their normal way.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) {
        if (pMsg->hwnd != m_hRenameEdit) {
            ::TranslateMessage(pMsg);
            ::SendMessageW(m_hRenameEdit, message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    }
    // Mouse messages inside the edit's screen rectangle are re-sent in the edit's client
    // coordinates. Outside it, any mouse message except a move ends the rename, and all of them
    // are swallowed.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        CPoint pt;
        ::GetCursorPos(&pt);
        CRect edit;
        ::GetWindowRect(m_hRenameEdit, &edit);
        if (edit.PtInRect(pt)) {
            ::ScreenToClient(m_hRenameEdit, &pt);
            ::SendMessageW(m_hRenameEdit, message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
            return TRUE;
        }
        if (message != WM_MOUSEMOVE) EndRename();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// --- Saved layout ---------------------------------------------------------------------------

void CKvoPBaseTabWnd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The layout per tab is label, visible, control id, detachable, text colour and back
        // colour, each number as an int, followed by the active index and the location.
        // ReadSavedTabs reads the same order.
        ar << (int)GetTabsNum();
        for (auto& tab : m_arTabs) {
            ar << tab->m_strText;
            ar << (int)tab->m_bVisible;
            // A tab without a window is stored with id 0, and no pane matches it when the layout
            // is applied.
            ar << (int)(tab->m_pWnd && tab->m_pWnd->m_hWnd ? ::GetDlgCtrlID(tab->m_pWnd->m_hWnd) : 0);
            ar << (int)tab->m_bIsDetachable << (int)tab->m_clrText << (int)tab->m_clrBack;
        }
        ar << (int)m_iActiveTab << (int)m_location;
        return;
    }
    // The records are read in full before the old ones are replaced, so that damaged data
    // leaves the saved records as they were.
    std::vector<KvoTabSavedRecord> records;
    int active = 0, location = 0;
    ReadSavedTabs(ar, records, active, location);
    m_arSavedTabs.swap(records);
    m_nSavedActiveTab = active;
    m_nSavedLocation = location;
}

void CKvoPBaseTabWnd::ReadSavedTabs(CArchive& ar, std::vector<KvoTabSavedRecord>& records, int& nActive,
                                    int& nLocation) {
    int count = 0;
    ar >> count;
    // Each record takes at least 21 bytes (a one-byte empty label and five numbers).
    if (count < 0 || (ULONGLONG)count * 21 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    records.assign((size_t)count, KvoTabSavedRecord());
    for (auto& record : records) {
        int visible = 0, detachable = 0, text = 0, back = 0;
        ar >> record.m_strText >> visible >> record.m_nBarID >> detachable >> text >> back;
        record.m_bVisible = visible != 0;
        record.m_bDetachable = detachable != 0;
        record.m_clrText = (COLORREF)text;
        record.m_clrBack = (COLORREF)back;
    }
    ar >> nActive >> nLocation;
}

void CKvoPBaseTabWnd::ApplyRestoredTabInfo(BOOL bReorder) {
    // Panes are brought over only when the parent is a tabbed pane with a dock manager; the
    // records still apply to the tabs already here.
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, GetParent());
    CKvoPDockManager* manager = tabbed ? tabbed->GetDockManager() : nullptr;
    // Panes named by a record that are not tabs here yet come over from wherever they are.
    for (const auto& record : m_arSavedTabs) {
        if (!tabbed || !manager) break;
        bool here = false;
        for (auto& tab : m_arTabs)
            if (tab->m_pWnd && tab->m_pWnd->m_hWnd && ::GetDlgCtrlID(tab->m_pWnd->m_hWnd) == record.m_nBarID)
                here = true;
        if (here) continue;
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, manager->FindBarByID((UINT)record.m_nBarID, TRUE));
        // The tabbed pane itself is never joined into its own tabs.
        if (!pane || pane == tabbed) continue;
        pane->JoinTabsOf(tabbed, KvoDockLeaveAutoHide, FALSE);
    }
    int position = 0;
    for (const auto& record : m_arSavedTabs) {
        int iTab = -1;
        // When several tabs share the recorded id, the last one is used.
        for (int i = 0; i < GetTabsNum(); ++i)
            if (m_arTabs[i]->m_pWnd && m_arTabs[i]->m_pWnd->m_hWnd &&
                ::GetDlgCtrlID(m_arTabs[i]->m_pWnd->m_hWnd) == record.m_nBarID)
                iTab = i;
        if (iTab < 0) continue;  // a pane that no longer exists
        CKvoPTabInfo& tab = *m_arTabs[iTab];
        // An empty recorded label keeps the current one.
        if (!record.m_strText.IsEmpty()) tab.m_strText = record.m_strText;
        tab.m_clrText = record.m_clrText;
        tab.m_clrBack = record.m_clrBack;
        tab.m_bIsDetachable = record.m_bDetachable;
        // Neither layout nor activation happens per tab; one RecalcLayout follows at the end.
        ShowTab(iTab, record.m_bVisible, FALSE, FALSE);
        // Position counts matched records only. With records for ids 7 then 5 and tabs [5, 7], id
        // 7 at index 1 swaps to position 0, giving [7, 5]. Id 5 is then already at position 1.
        if (bReorder && iTab != position && position < GetTabsNum()) {
            SwapTabs(iTab, position);
            // m_iActiveTab is made to follow the tab that was swapped.
            if (m_iActiveTab == iTab)
                m_iActiveTab = position;
            else if (m_iActiveTab == position)
                m_iActiveTab = iTab;
        }
        ++position;
    }
    // The saved active index is tried first and tab 0 when it is refused. With no visible tab, the
    // tabbed pane hides.
    if (GetVisibleTabsNum() > 0) {
        if (!SetActiveTab(m_nSavedActiveTab)) SetActiveTab(0);
        RecalcLayout();
    } else {
        if (tabbed) tabbed->ShowControlBar(FALSE, FALSE, FALSE);
        RecalcLayout();
    }
}
