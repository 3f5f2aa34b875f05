// A group's collapse and expand animation, stepped by hand through timer 4 with a clock the
// test moves, and the child windows of tasks that follow their group and page.
#include <gtest/gtest.h>
#include "tests/uiframework/tasks/TasksFixture.h"

namespace {

// A pane whose animation clock the test sets.
class CClockedPane : public CKvoPTasksPane {
public:
    DWORD now = 1000;

protected:
    DWORD GetAnimationClock() const override { return now; }
};

struct TasksAnimationTest : TasksFrameFixture {
    std::unique_ptr<CClockedPane> pane;

    void Make(int h = 400) {
        MakeFrame();
        pane = std::make_unique<CClockedPane>();
        CreatePane(*pane, 240, h);
    }
    void TearDown() override {
        TasksFrameFixture::TearDown();
        pane.reset();
    }
    int GroupWith(int tasks) {
        const int g = pane->AddGroup(0, L"Group");
        for (int i = 0; i < tasks; ++i) pane->AddTask(g, (L"Task " + std::to_wstring(i)).c_str(), -1, 42000 + i);
        return g;
    }
    void ClickCaption(CKvoPTaskGroup* group) { Click(*pane, group->m_rectCaption.CenterPoint()); }
    // One tick of timer 4 after ms milliseconds.
    void Tick(DWORD ms) {
        pane->now += ms;
        pane->SendMessage(WM_TIMER, CKvoPTasksPane::kTimerAnimation, 0);
    }
};

}  // namespace

TEST_F(TasksAnimationTest, CollapsingShrinksByRowsPerTickUntilTheGroupIsShut) {
    struct Case {
        int tasks;
        DWORD ms;
    };
    // Small groups move one row per 30 ms; groups of ten rows or more also by their size.
    for (const Case c : {Case{3, 30}, Case{3, 60}, Case{14, 30}}) {
        SCOPED_TRACE(c.tasks);
        Make(600);
        const int g = GroupWith(c.tasks);
        pane->RecalcAndRedraw(FALSE);
        CKvoPTaskGroup* group = pane->GetGroup(g);
        const int full = group->m_rect.Height();
        const int row = pane->GetRowHeight();
        ASSERT_GT(row, 0);
        ClickCaption(group);
        EXPECT_TRUE(group->m_bIsCollapsed);
        ASSERT_EQ(pane->GetAnimatedGroup(), group);
        EXPECT_EQ(pane->GetAnimationSize(), CSize(group->m_rect.Width(), full));
        // Still open: the tasks show until the animation has taken them away.
        EXPECT_FALSE(pane->GetTask(g, 0)->m_rect.IsRectEmpty());

        const int rows = (full + row / 2) / row;
        const int ticks = (int)(c.ms / 30);
        const int step = rows < 10 ? ticks : ticks * rows / 9 + 1;
        Tick(c.ms);
        EXPECT_EQ(pane->GetAnimationSize().cy, full - step * row);
        EXPECT_LE(group->m_rect.bottom, group->m_rectCaption.bottom + full - step * row);
        for (int i = 0; i < 40 && pane->GetAnimatedGroup(); ++i) Tick(30);
        EXPECT_EQ(pane->GetAnimatedGroup(), nullptr);
        EXPECT_EQ(group->m_rect.Height(), 0);
        EXPECT_TRUE(pane->GetTask(g, 0)->m_rect.IsRectEmpty());
        TearDown();
    }
}

TEST_F(TasksAnimationTest, ExpandingGrowsFromTheCaptionToTheWholeGroup) {
    Make();
    const int g = GroupWith(4);
    pane->EnableAnimation(FALSE);
    pane->RecalcAndRedraw(FALSE);
    CKvoPTaskGroup* group = pane->GetGroup(g);
    const int full = group->m_rect.Height();
    ClickCaption(group);
    ASSERT_TRUE(group->m_bIsCollapsed);
    EXPECT_EQ(pane->GetAnimatedGroup(), nullptr);

    pane->EnableAnimation(TRUE);
    ClickCaption(group);
    EXPECT_FALSE(group->m_bIsCollapsed);
    ASSERT_EQ(pane->GetAnimatedGroup(), group);
    EXPECT_EQ(pane->GetAnimationSize().cy, 0);
    EXPECT_LT(group->m_rect.Height(), full);
    int previous = group->m_rect.Height();
    for (int i = 0; i < 40 && pane->GetAnimatedGroup(); ++i) {
        Tick(30);
        EXPECT_GE(group->m_rect.Height(), previous);
        previous = group->m_rect.Height();
    }
    EXPECT_EQ(pane->GetAnimatedGroup(), nullptr);
    EXPECT_EQ(group->m_rect.Height(), full);
    // With nothing left to animate the next tick just ends the timer.
    Tick(30);
    EXPECT_EQ(group->m_rect.Height(), full);
}

TEST_F(TasksAnimationTest, TaskWindowsFollowTheirGroupAndPage) {
    Make();
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_CHILD, CRect(0, 0, 10, 10), pane.get(), 77));
    pane->EnableAnimation(FALSE);
    pane->AddPage(L"Other");
    const int g = pane->AddGroup(0, L"With a window");
    pane->AddTask(g, L"Above", -1, 43000);
    pane->AddWindow(g, child.m_hWnd, 50);
    pane->RecalcAndRedraw(FALSE);
    CKvoPTaskItem* task = pane->GetTask(g, 1);
    EXPECT_EQ(task->m_rect.Height(), 50);
    EXPECT_GT(task->m_rect.top, pane->GetTask(g, 0)->m_rect.bottom);
    EXPECT_TRUE(child.IsWindowVisible());
    CRect placed;
    child.GetWindowRect(&placed);
    pane->ScreenToClient(&placed);
    EXPECT_EQ(placed, task->m_rect);
    // Collapsed, the window goes; open again, it comes back; another page hides it.
    pane->CollapseGroup(g, TRUE);
    EXPECT_FALSE(child.IsWindowVisible());
    pane->CollapseGroup(g, FALSE);
    EXPECT_TRUE(child.IsWindowVisible());
    pane->SetActivePage(1);
    EXPECT_FALSE(child.IsWindowVisible());
    pane->GoBack();
    EXPECT_TRUE(child.IsWindowVisible());
}
