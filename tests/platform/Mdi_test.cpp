/*
 * Exercises MDI frames through a frame class and a child class that count the commands they
 * handle, with a global count of live child objects. Each fixture test builds a frame from a frame
 * resource, sizes and shows it, and adds children through AddChild. TearDown destroys the frame if
 * it still exists and expects every child object to be gone. The tests cover the client window and
 * Window menu, activation, command routing from the active child to the frame, tiling and
 * cascading, maximizing, the shared menu swap and teardown on close.
 */
#include "platform/Mdi.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_MDI_FRAME = 930;
constexpr UINT ID_TEST_MDI_RUN = 40001;

// Raised by each CCountingChild constructor and lowered by its destructor; tests read it to prove
// that destroying a child window also deletes its object.
int g_liveChildren = 0;

// A child that counts its objects and the commands that reach it.
class CCountingChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CCountingChild)
public:
    CCountingChild() { ++g_liveChildren; }
    ~CCountingChild() override { --g_liveChildren; }
    int runs = 0;
    void OnRun() { ++runs; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCountingChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CCountingChild, CMDIChildWnd)
ON_COMMAND(ID_TEST_MDI_RUN, OnRun)
END_MESSAGE_MAP()

class CCountingFrame : public CMDIFrameWnd {
public:
    int runs = 0;
    void OnRun() { ++runs; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingFrame, CMDIFrameWnd)
ON_COMMAND(ID_TEST_MDI_RUN, OnRun)
END_MESSAGE_MAP()

class MdiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CCountingFrame;
        // A failing ASSERT here ends only SetUp; TearDown still runs, which is why it checks the
        // window before destroying it.
        ASSERT_TRUE(frame->LoadFrame(IDR_MDI_FRAME, WS_OVERLAPPEDWINDOW));
        frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        // Skipped when a test already closed the frame; then frame is null, hFrame returns null
        // and IsWindow fails.
        if (::IsWindow(hFrame())) frame->DestroyWindow();
        EXPECT_EQ(g_liveChildren, 0);
    }
    HWND hFrame() const { return frame ? frame->m_hWnd : nullptr; }
    // A failed Create deletes the object itself, as the last test shows, so returning null here
    // leaves nothing to free.
    CCountingChild* AddChild(LPCWSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW) {
        auto* child = new CCountingChild;
        if (!child->Create(nullptr, title, style, CRect(0, 0, 200, 150), frame)) return nullptr;
        return child;
    }
    CRect ChildRect(CWnd* child) const {
        CRect r;
        child->GetWindowRect(&r);
        ::MapWindowPoints(nullptr, frame->m_hWndMDIClient, (LPPOINT)&r, 2);
        return r;
    }
    CCountingFrame* frame = nullptr;
};

// The buffer starts zeroed, so an id missing from the menu yields an empty string.
std::wstring MenuText(HMENU menu, UINT id) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    return text;
}

TEST_F(MdiFixture, ClientIsTheFramesPaneAndListsItsChildrenInTheWindowMenu) {
    HWND client = frame->m_hWndMDIClient;
    ASSERT_TRUE(::IsWindow(client));
    wchar_t cls[32] = {};
    ::GetClassNameW(client, cls, 32);
    EXPECT_STREQ(cls, L"MDIClient") << "class";
    EXPECT_EQ((UINT)::GetDlgCtrlID(client), (UINT)AFX_IDW_PANE_FIRST);
    CRect inside, clientRect;
    frame->GetClientRect(&inside);
    ::GetWindowRect(client, &clientRect);
    EXPECT_EQ(clientRect.Width(), inside.Width()) << "the client fills the frame";

    CCountingChild* first = AddChild(L"First");
    CCountingChild* second = AddChild(L"Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetMDIFrame(), frame);
    EXPECT_EQ(frame->MDIGetActive(), second) << "the newest child is active";
    HMENU windowMenu = frame->GetWindowMenuPopup(::GetMenu(hFrame()));
    ASSERT_NE(windowMenu, nullptr);
    // Window menu entries start at AFX_IDM_FIRST_MDICHILD and follow creation order: First gets
    // that id, Second the next one.
    EXPECT_NE(MenuText(windowMenu, AFX_IDM_FIRST_MDICHILD).find(L"First"), std::wstring::npos);
    EXPECT_NE(MenuText(windowMenu, AFX_IDM_FIRST_MDICHILD + 1).find(L"Second"), std::wstring::npos);

    frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(frame->MDIGetActive(), first) << "a child's Window-menu item activates it";
    frame->MDIActivate(second);
    frame->MDIActivate(first);
    EXPECT_EQ(frame->MDIGetActive(), first);
    // With two children, MDINext from First moves activation to Second.
    frame->MDINext();
    EXPECT_EQ(frame->MDIGetActive(), second);
    EXPECT_EQ(frame->GetActiveFrame(), second);

    // Closing a child goes through the client: the object is gone and the other one is active.
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_liveChildren, 1);
    EXPECT_EQ(frame->MDIGetActive(), first);
    // GetMenuState returns -1 for an id that is not in the menu, so the closed child's entry was
    // removed.
    EXPECT_EQ(::GetMenuState(windowMenu, AFX_IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND), (UINT)-1);
}

TEST_F(MdiFixture, CommandsReachTheActiveChildFirstThenTheFrame) {
    // With no child the frame handles the command. The newest child, Second, takes the second
    // send, and after First is activated it takes the third, so each counter ends at 1.
    frame->SendMessage(WM_COMMAND, ID_TEST_MDI_RUN);
    EXPECT_EQ(frame->runs, 1) << "no child: the frame";
    CCountingChild* first = AddChild(L"First");
    CCountingChild* second = AddChild(L"Second");
    frame->SendMessage(WM_COMMAND, ID_TEST_MDI_RUN);
    frame->MDIActivate(first);
    frame->SendMessage(WM_COMMAND, ID_TEST_MDI_RUN);
    EXPECT_EQ(second->runs, 1);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(frame->runs, 1);
}

TEST_F(MdiFixture, WindowCommandsArrangeTheChildren) {
    CCountingChild* first = AddChild(L"First");
    CCountingChild* second = AddChild(L"Second");
    struct Case {
        UINT command;
        bool sideBySide;  // else one above the other
    } cases[] = {{ID_WINDOW_TILE_VERT, true}, {ID_WINDOW_TILE_HORZ, false}};
    for (const Case& c : cases) {
        frame->SendMessage(WM_COMMAND, c.command);
        // Vertical tiling puts the two children side by side with equal tops; horizontal tiling
        // stacks them with equal lefts; in both cases the rects must not intersect.
        CRect a = ChildRect(first), b = ChildRect(second);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(a, b)) << "tiles do not overlap, command " << c.command;
        if (c.sideBySide)
            EXPECT_EQ(a.top, b.top) << c.command;
        else
            EXPECT_EQ(a.left, b.left) << c.command;
    }
    frame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    CRect a = ChildRect(first), b = ChildRect(second);
    EXPECT_NE(a.TopLeft(), b.TopLeft()) << "cascaded children are offset";
    EXPECT_EQ(a.Size(), b.Size());
}

TEST_F(MdiFixture, MaximizeAndRestoreShowInTheActiveState) {
    AddChild(L"First");
    CCountingChild* second = AddChild(L"Second");
    frame->MDIMaximize(second);
    BOOL maximized = FALSE;
    // MDIGetActive also reports, through its out parameter, whether the active child is maximized.
    EXPECT_EQ(frame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(::IsZoomed(second->m_hWnd));
    second->MDIRestore();
    frame->MDIGetActive(&maximized);
    EXPECT_FALSE(maximized);
    EXPECT_FALSE(::IsZoomed(second->m_hWnd));
}

TEST_F(MdiFixture, FrameMenuFollowsTheActiveChildsSharedMenu) {
    HMENU frameMenu = ::GetMenu(hFrame());
    HMENU shared = ::CreateMenu();
    HMENU sharedWindow = ::CreatePopupMenu();
    ::AppendMenuW(sharedWindow, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
    ::AppendMenuW(shared, MF_POPUP, (UINT_PTR)sharedWindow, L"&Window");
    auto* child = new CCountingChild;
    // Set before Create, so activating the child swaps the frame's menu to this one and lists the
    // child in its Window pop-up; once the child is destroyed the frame's own menu returns. The
    // test keeps ownership and destroys the shared menu itself.
    child->m_hMenuShared = shared;
    ASSERT_TRUE(
        child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), frame));
    EXPECT_EQ(::GetMenu(hFrame()), shared);
    EXPECT_NE(::GetMenuState(sharedWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND), (UINT)-1)
        << "the child is listed in the shared menu's Window pop-up";
    child->DestroyWindow();
    EXPECT_EQ(::GetMenu(hFrame()), frameMenu) << "the frame's own menu comes back";
    ::DestroyMenu(shared);
}

TEST_F(MdiFixture, ClosingTheFrameDestroysEveryChild) {
    AddChild(L"First");
    AddChild(L"Second");
    EXPECT_EQ(g_liveChildren, 2);
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame()));
    // Cleared so that TearDown neither reads m_hWnd through it nor destroys the frame again.
    frame = nullptr;
    EXPECT_EQ(g_liveChildren, 0);
}

TEST(Mdi, ChildWithoutMdiFrameFailsAndIsDeleted) {
    auto* child = new CCountingChild;
    // Create fails without an MDI frame parent, and the count back at 0 shows the object was
    // deleted.
    EXPECT_FALSE(child->Create(nullptr, L"Orphan"));
    EXPECT_EQ(g_liveChildren, 0);
}

}  // namespace
