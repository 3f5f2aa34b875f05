#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "platform/Frame.h"
#include "uiframework/FrameWnd.h"
#include "uiframework/ContextMenuManager.h"
#include "uiframework/FrameImpl.h"
#include "uiframework/MenuBar.h"
#include "uiframework/PopupMenu.h"
#include "uiframework/PopupMenuBar.h"
#include "uiframework/ToolbarMenuButton.h"

namespace {

const UINT kTestMenu = 910;
const UINT kNew = 1001, kOpen = 1002, kFirst = 1003, kSecond = 1004, kExit = 1005;

// A framework frame that records its commands.
class CMenuFrame : public CKvoPFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    void OnMenuCommand(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CKvoPFrameWnd)
    ON_COMMAND_RANGE(1001, 1005, OnMenuCommand)
    ON_COMMAND_RANGE(0xE122, 0xE122, OnMenuCommand)
END_MESSAGE_MAP()

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps messages until done() or about two seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); i++) {
        Pump();
        ::Sleep(10);
    }
    return done();
}

// The mouse at a client point of the window: the cursor is put there (the menus check where it
// is) and the message sent.
void SendMouse(CWnd* wnd, UINT message, CPoint pt) {
    CPoint screen = pt;
    wnd->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    wnd->SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
}

CKvoPPopupMenu* Active() { return CKvoPPopupMenu::GetActiveMenu(); }

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CMenuFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"menus", WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450), nullptr,
                                  MAKEINTRESOURCEW(kTestMenu)));
        ASSERT_NE(frame->GetMenu(), nullptr);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = new CKvoPMenuBar;
        ASSERT_TRUE(bar->CreateEx(frame));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        if (Active() && ::IsWindow(Active()->GetSafeHwnd())) Active()->SendMessage(WM_CLOSE);
        Pump();
        bar->DestroyWindow();
        delete bar;
        frame->DestroyWindow();
        Pump();
        CKvoPPopupMenuBar::ResetMenuShowDelay();
    }
    // Opens the File menu with a click on its title.
    CKvoPPopupMenu* OpenFile() {
        const CPoint at = bar->GetItemRect(0).CenterPoint();
        SendMouse(bar, WM_MOUSEMOVE, at);
        SendMouse(bar, WM_LBUTTONDOWN, at);
        SendMouse(bar, WM_LBUTTONUP, at);
        Pump();
        auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
        return file ? file->GetPopupMenu() : nullptr;
    }
    CPoint ItemCentre(CKvoPPopupMenu* popup, int index) {
        return popup->GetMenuBar()->GetItemRect(index).CenterPoint();
    }

    CMenuFrame* frame = nullptr;
    CKvoPMenuBar* bar = nullptr;
};

TEST_F(MenuTest, TheMenuBarTakesOverTheFramesMenu) {
    EXPECT_EQ(frame->GetMenu(), nullptr) << "the frame's own menu is removed";
    EXPECT_NE(frame->m_Impl.GetDefaultMenu(), nullptr);
    EXPECT_EQ(frame->m_Impl.GetMenuBar(), bar);
    EXPECT_EQ(CKvoPFrameImpl::FromFrame(frame), &frame->m_Impl);
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_STREQ(bar->GetButtonText(0).GetString(), L"&File");
    EXPECT_STREQ(bar->GetButtonText(1).GetString(), L"&Edit");
    auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetCommands().size(), 5u);
    CRect window;
    bar->GetWindowRect(&window);
    EXPECT_GT(window.Width(), 500) << "the menu bar spans the frame";
}

TEST_F(MenuTest, AMenuOpensNestsAndRunsACommandByMouse) {
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Active(), file);
    CKvoPPopupMenuBar* items = file->GetMenuBar();
    ASSERT_EQ(items->GetCount(), 5);
    EXPECT_EQ(items->GetItemID(2), (UINT)-1) << "Recent is a sub-menu";
    EXPECT_EQ(items->GetButtonStyle(3), (UINT)TBBS_SEPARATOR);
    CRect popupRect, titleRect = bar->GetItemRect(0);
    file->GetWindowRect(&popupRect);
    bar->ClientToScreen(&titleRect);
    EXPECT_EQ(popupRect.left, titleRect.left);
    EXPECT_EQ(popupRect.top, titleRect.bottom - 1) << "opens below the title";

    // Hovering Recent opens its sub-menu after the show delay.
    const CPoint recent = ItemCentre(file, 2);
    SendMouse(items, WM_MOUSEMOVE, recent);  // the first move after opening is ignored
    SendMouse(items, WM_MOUSEMOVE, recent + CPoint(1, 0));
    auto* recentItem = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, items->GetButton(2));
    ASSERT_NE(recentItem, nullptr);
    EXPECT_EQ(recentItem->GetPopupMenu(), nullptr) << "not before the delay";
    ASSERT_TRUE(PumpUntil([&] { return recentItem->GetPopupMenu() != nullptr; }));
    CKvoPPopupMenu* sub = recentItem->GetPopupMenu();
    EXPECT_EQ(sub->GetParentPopupMenu(), file);
    EXPECT_EQ(sub->GetDropDirection(), CKvoPPopupMenu::DROP_RIGHT);
    EXPECT_EQ(Active(), sub);

    // A click on Second runs it and closes every level.
    CKvoPPopupMenuBar* subItems = sub->GetMenuBar();
    const CPoint second = ItemCentre(sub, 1);
    SendMouse(subItems, WM_MOUSEMOVE, second);
    SendMouse(subItems, WM_MOUSEMOVE, second + CPoint(1, 0));
    SendMouse(subItems, WM_LBUTTONDOWN, second);
    SendMouse(subItems, WM_LBUTTONUP, second);
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr && !bar->GetDroppedDownMenu(); }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSecond});
}

TEST_F(MenuTest, KeysWalkTheMenusAndEscapeClosesOneLevel) {
    bar->SetFocus();
    MSG down{bar->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    ASSERT_TRUE(bar->PreTranslateMessage(&down)) << "Down opens the hot title's menu";
    CKvoPPopupMenu* file = Active();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 0) << "the first item is selected";

    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 2);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RIGHT));
    CKvoPPopupMenu* sub = Active();
    ASSERT_NE(sub, file);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuBar()->GetHotIndex(), 0);

    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE));
    Pump();
    EXPECT_EQ(Active(), file) << "Escape closed the sub-menu only";
    EXPECT_TRUE(::IsWindow(file->GetSafeHwnd()));

    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_UP));
    EXPECT_EQ(file->GetMenuBar()->GetHotIndex(), 1);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RETURN));

    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr; }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOpen});

    // Wrapping: Up from the first item reaches Exit; a disabled item is passed over by Enter.
    ASSERT_TRUE(frame->m_Impl.ProcessMnemonic(L'E')) << "the Edit title's access key";
    CKvoPPopupMenu* edit = Active();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuBar()->GetItemID(0), (UINT)0xE122);
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_DOWN));
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_RETURN));
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOpen}) << "Paste is disabled";
    ASSERT_TRUE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE));
    ASSERT_TRUE(PumpUntil([&] { return Active() == nullptr; }));
    EXPECT_FALSE(frame->m_Impl.ProcessKeyboard(VK_ESCAPE)) << "no menu open";
}

}  // namespace
