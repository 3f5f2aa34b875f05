// The tasks pane with its toolbar and menus, and both toolbox forms with their pages, images and
// tooltips, give back every GDI object when their frame goes.
#include <gtest/gtest.h>
#include "tests/support/GdiCount.h"
#include "tests/uiframework/tasks/TasksFixture.h"
#include "uiframework/panes/ToolBox.h"

namespace {

// Builds a frame holding a tasks pane with toolbar, history buttons and a second page, plus both
// toolbox forms, each with a page of six imaged tools, then paints and destroys it all.
void BuildAndDestroy() {
    auto* frame = new CKvoPFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, L"leaks", WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 740, 460)));
    // Shows the frame without activating it, so that the paint below has a visible window.
    frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CKvoPTasksPane pane;
    pane.EnableNavigationToolbar(TRUE);
    pane.EnableHistoryMenuButtons(TRUE);
    ASSERT_TRUE(pane.Create(L"Tasks", frame, CRect(0, 0, 220, 400), TRUE, 0x3001, WS_CHILD | WS_VISIBLE));
    pane.AddPage(L"Second");
    const int g = pane.AddGroup(1, L"Group");
    pane.AddTask(g, L"Task", -1, 40001);
    pane.SetActivePage(1);
    CKvoPToolBox box;
    ASSERT_TRUE(box.Create(L"Box", frame, CRect(230, 0, 450, 400), TRUE, 0x4001, WS_CHILD | WS_VISIBLE));
    CKvoPToolBoxEx boxEx;
    ASSERT_TRUE(boxEx.Create(L"BoxEx", frame, CRect(460, 0, 690, 400), TRUE, 0x4002, WS_CHILD | WS_VISIBLE));
    HDC screen = ::GetDC(nullptr);
    // A 64×16 strip holds four 16×16 images; i % 4 gives the six tools images 0, 1, 2, 3, 0, 1.
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 64, 16);
    ::ReleaseDC(nullptr, screen);
    for (CKvoPToolBoxPage* page : {box.AddToolsPage(L"Grid", CKvoPToolBoxPage::ModeGrid),
                                   boxEx.AddToolsPage(L"List", CKvoPToolBoxPage::ModeList)}) {
        ASSERT_NE(page, nullptr);
        page->SetImages(strip, CSize(16, 16));
        for (int i = 0; i < 6; ++i) page->AddButton(L"Tool", i % 4);
    }
    ::DeleteObject(strip);
    // RDW_UPDATENOW paints right away, so the GDI objects that drawing makes exist before the
    // frame is destroyed.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    frame->DestroyWindow();
    Pump();
}

}  // namespace

// The first build is left out of the baseline, so objects made once and kept do not count. Three
// further rounds may add at most 2 objects in all.
TEST(TasksPanesLeaks, EveryPaneGivesBackItsGdiObjects) {
    BuildAndDestroy();
    const int before = GdiObjects();
    for (int round = 0; round < 3; ++round) BuildAndDestroy();
    EXPECT_LE(GdiObjects(), before + 2);
}
