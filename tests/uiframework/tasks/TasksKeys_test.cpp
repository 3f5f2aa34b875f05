// Enter and Esc in a task's own window reach that window, and Esc gives the focus back to the
// frame; a double click in the tasks is kept from floating the pane, one in a task's window is not.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "tests/uiframework/tasks/TasksFixture.h"

namespace {

// A task's window that records the commands sent to it and hands them on to its parent, as a
// dialog's control may.
class CRecordingTaskWindow : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
};

struct TasksKeys : TasksFrameFixture {
    CKvoPTasksPane pane;
    CRecordingTaskWindow window;

    void SetUp() override {
        MakeFrame();
        CreatePane(pane, 220, 380);
        const int group = pane.AddGroup(0, L"Group");
        pane.AddTask(group, L"First", -1, 0x8201);
        ASSERT_TRUE(window.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 30), &pane, 0x8301));
        pane.AddWindow(group, window.m_hWnd, 30);
        pane.RecalcAndRedraw(FALSE);
        Pump();
    }
};

}  // namespace

TEST_F(TasksKeys, EnterAndEscReachTheFocusedTaskWindowAndEscLeavesThePane) {
    window.SetFocus();
    ASSERT_EQ(::GetFocus(), window.m_hWnd);
    pane.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(window.commands, std::vector<UINT>{IDOK}) << "sent once, not again when handed back";
    EXPECT_EQ(::GetFocus(), window.m_hWnd);
    pane.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(window.commands, (std::vector<UINT>{IDOK, IDCANCEL}));
    EXPECT_EQ(::GetFocus(), frame->m_hWnd) << "Esc gives the focus back to the frame";

    // With the focus outside the pane nothing is sent.
    pane.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(window.commands.size(), 2u);
}

TEST_F(TasksKeys, ADoubleClickInTheTasksIsKeptFromThePane) {
    CRect client;
    pane.GetClientRect(&client);
    const struct {
        HWND to;
        POINT at;
        bool kept;
    } cases[] = {
        {pane.m_hWnd, {client.Width() / 2, client.Height() / 2}, true},  // in the tasks
        {pane.m_hWnd, {5, -8}, false},                                   // above the client area: the caption
        {window.m_hWnd, {5, 5}, false},                                  // a task's own window
    };
    for (const auto& c : cases) {
        MSG msg{c.to, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y)};
        EXPECT_EQ(CWnd::WalkPreTranslateTree(frame->m_hWnd, &msg) != FALSE, c.kept) << c.at.x << "," << c.at.y;
    }
}
