// Panes to drag in outline mode over others: a tabbed pane (Alpha, Beta) at the left, a plain
// pane at the right and the pane to drag at the bottom, with the mouse driven through the
// window that holds it.
#pragma once
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/DragPlaceholderBar.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/TabbedControlBar.h"

struct TabPreviewFixture : FrameFixture {
    CKvoPDockingControlBar *a = nullptr, *b = nullptr, *plain = nullptr, *dragged = nullptr;
    CKvoPTabbedControlBar* tabbed = nullptr;

    void SetUp() override {
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        a = Pane(300, L"Alpha");
        b = Pane(301, L"Beta");
        plain = Pane(302, L"Plain");
        dragged = Pane(303, L"Dragged");
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        CKvoPDockingControlBar* made = nullptr;
        ASSERT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &made), b);
        tabbed = DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, made);
        ASSERT_NE(tabbed, nullptr);
        frame->DockControlBar(plain, AFX_IDW_DOCKBAR_RIGHT);
        frame->DockControlBar(dragged, AFX_IDW_DOCKBAR_BOTTOM);
        Pump();
    }
    CKvoPDockingControlBar* Pane(UINT id, const wchar_t* caption) {
        CKvoPDockingControlBar* pane = NewPane(frame, 180, 150, id);
        pane->SetWindowText(caption);
        pane->SetDockingMode(KvoDockStandard);
        return pane;
    }
    static CPoint OnCaption(CKvoPDockingControlBar* pane) {
        const CRect w = ScreenRectOf(pane);
        return CPoint(w.left + 30, w.top + pane->GetCaptionHeight() / 2 + 1);
    }
    // Far from every pane and edge: the middle of the view.
    CPoint Away() {
        CRect client = Manager().clientRect;
        frame->ClientToScreen(&client);
        return client.CenterPoint();
    }
    // The cursor to a screen point, the message to the window that holds the mouse (the
    // dragged pane when none does).
    void Mouse(CPoint screen, UINT message) {
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        HWND target = ::GetCapture() ? ::GetCapture() : dragged->m_hWnd;
        CPoint client = screen;
        ::ScreenToClient(target, &client);
        ::SendMessageW(target, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void StartDrag() {
        Mouse(OnCaption(dragged), WM_LBUTTONDOWN);
        ASSERT_TRUE(dragged->IsDragging());
        Mouse(Away(), WM_MOUSEMOVE);
        ASSERT_TRUE(Outline().IsDragging());
        ASSERT_EQ(Outline().previewTabIndex, -1);
    }
    // The dragged pane floats (unless it does), in the docking mode given when one is, and
    // its frame, put off the view, is dragged by its caption to the middle of the view.
    CKvoPMiniFrameWnd* StartFrameDrag(int nDockingMode = 0) {
        if (!dragged->IsFloating())
            EXPECT_TRUE(dragged->FloatControlBar(CRect(820, 100, 1000, 250), KvoDockByMenu, true));
        if (nDockingMode) dragged->SetDockingMode(nDockingMode);
        CKvoPMiniFrameWnd* mini = dragged->GetParentMiniFrame();
        EXPECT_NE(mini, nullptr);
        if (!mini) return nullptr;
        mini->SetWindowPos(nullptr, 820, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const CPoint grab = OnMiniFrameCaption(mini);
        EXPECT_TRUE(::SetCursorPos(grab.x, grab.y));
        mini->EnterDragMode();
        EXPECT_EQ(::GetCapture(), mini->m_hWnd);
        Mouse(Away(), WM_MOUSEMOVE);
        return mini;
    }
    CKvoPSmartDockingManager* Markers() { return Manager().smartDocking.get(); }
    // The middle of a marker of the central group, on the screen.
    CPoint CentralMarker(int index) {
        CKvoPSDCentralGroup* central = Markers()->GetCentralGroup();
        CKvoPSDCentralGroupMarker* marker = central->GetMarker(index);
        return ScreenRectOf(central->GetWnd()).TopLeft() + marker->GetOffset() +
               CSize(marker->GetSize().cx / 2, marker->GetSize().cy / 2);
    }
    // With the central group up: the cursor onto one of its markers, whose highlight (tab
    // shaped for the centre only) gives the place, then the drop there.
    void DropOnCentralMarker(int index, CRect& place) {
        Mouse(CentralMarker(index), WM_MOUSEMOVE);
        ASSERT_EQ(Markers()->GetHotMarker(), index);
        CKvoPSDHighlightWnd& highlight = Markers()->GetHighlight();
        ASSERT_TRUE(highlight.IsShown());
        EXPECT_EQ(highlight.IsTabShaped(), index == KvoSDCentre);
        place = highlight.GetRect();
        Mouse(CentralMarker(index), WM_LBUTTONUP);
        Pump();
        EXPECT_FALSE(Markers()->IsStarted());
    }
    const CKvoPDragOutline& Outline() { return dragged->DragOutline(); }
    CKvoPBaseTabWnd* Tabs() { return tabbed->GetTabControl(); }
    BOOL HasPlaceholderTab() {
        for (int i = 0; i < Tabs()->GetTabsNum(); ++i)
            if (Tabs()->GetTabWnd(i)->GetDlgCtrlID() == (int)kvoPlaceholderBarId) return TRUE;
        return FALSE;
    }
};
