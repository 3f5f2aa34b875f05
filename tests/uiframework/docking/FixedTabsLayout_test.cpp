// A tabbed pane that cannot float keeps its tabs' order, labels and active tab in the saved
// layout under its own id.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/TabbedControlBar.h"

namespace {

constexpr UINT kTabbedId = 0x2610;

struct FixedTabsFixture : FrameFixture {
    // Three panes tabbed together at the left edge of a new frame; the tabbed pane gets an
    // id and may not float.
    CKvoPBaseTabbedBar* MakeTabs(CKvoPFrameWnd* owner) {
        CKvoPDockingControlBar* panes[3];
        const wchar_t* captions[] = {L"Alpha", L"Beta", L"Gamma"};
        for (int i = 0; i < 3; ++i) {
            panes[i] = NewPane(owner, 200, 300, 0x2601 + i);
            panes[i]->SetWindowText(captions[i]);
        }
        owner->DockControlBar(panes[0], AFX_IDW_DOCKBAR_LEFT);
        CKvoPDockingControlBar* made = nullptr;
        EXPECT_EQ(panes[1]->AttachToTabWnd(panes[0], KvoDockByMouse, TRUE, &made), panes[1]);
        EXPECT_EQ(panes[2]->AttachToTabWnd(panes[0], KvoDockByMouse, TRUE), panes[2]);
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, made);
        if (!tabbed) return nullptr;
        ::SetWindowLongPtrW(tabbed->m_hWnd, GWLP_ID, (LONG_PTR)kTabbedId);
        tabbed->SetKvoStyle(tabbed->GetKvoStyle() & ~KvoBarCanFloat);
        Pump();
        return tabbed;
    }
};

}  // namespace

TEST_F(FixedTabsFixture, ATabbedPaneThatCannotFloatKeepsItsTabsAcrossARestart) {
    MakeFrame(700, 500);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPBaseTabbedBar* saved = MakeTabs(frame);
    ASSERT_NE(saved, nullptr);
    ASSERT_FALSE(saved->CanFloat());
    CKvoPBaseTabWnd* tabs = saved->GetTabControl();
    tabs->MoveTab(2, 0);
    tabs->SetTabLabel(1, L"First");
    tabs->SetActiveTab(2);
    const std::vector<CString> labels = TabLabels(tabs);
    const std::vector<BYTE> bytes = frame->GetDockManager()->SaveLayout();
    INT32 head[2];
    ASSERT_GE(bytes.size(), sizeof head);
    std::memcpy(head, bytes.data(), sizeof head);
    EXPECT_EQ(head[0], 1) << "one tabbed pane that cannot float";
    EXPECT_EQ(head[1], (INT32)kTabbedId);
    frame->DestroyWindow();
    Pump();

    // The restart: the same panes tabbed in their first order, then the layout.
    auto* second = new CKvoPFrameWnd;
    ASSERT_TRUE(second->Create(nullptr, L"again", WS_POPUP | WS_VISIBLE, CRect(kLeft, kTop, kLeft + 700, kTop + 500)));
    frame = second;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPBaseTabbedBar* restored = MakeTabs(frame);
    ASSERT_NE(restored, nullptr);
    CKvoPDockManager& manager = *frame->GetDockManager();
    ASSERT_TRUE(manager.LoadLayout(bytes.data(), bytes.size()));
    manager.SetDockState();
    Pump();
    EXPECT_EQ(TabLabels(restored->GetTabControl()), labels);
    EXPECT_EQ(restored->GetTabControl()->GetActiveTab(), 2);
}
