// A frame's bars and layout saved as a whole and read back into a frame made anew, as a
// program does when it ends and starts again.
#include <gtest/gtest.h>
#include <cstring>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/core/Registry.h"

namespace {

const wchar_t kProfile[] = L"Software\\TavlixFrameBarsTests\\";

// The program's frame: two bars in the top dock bar and a pane at the left, as made at start.
struct FrameBarsFixture : FrameFixture {
    CFixedBar* first = nullptr;
    CFixedBar* second = nullptr;
    CKvoPDockingControlBar* pane = nullptr;

    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixFrameBarsTests"); }
    void TearDown() override {
        FrameFixture::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixFrameBarsTests");
    }
    void MakeProgramFrame() {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        Pump();
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        first = NewBar(120, 24, 0xE810);
        second = NewBar(90, 24, 0xE811);
        pane = NewPane(frame, 150, 200, 0xE812);
        frame->DockControlBar(first, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(second, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
        Pump();
    }
    static CRect ScreenRect(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        return r;
    }
};

}  // namespace

// The user moved a bar to the bottom edge and floated the other bar and the pane: a frame
// made anew with the default arrangement takes all three back.
TEST_F(FrameBarsFixture, MovedAndFloatedBarsComeBackWhereTheUserLeftThem) {
    MakeProgramFrame();
    frame->DockControlBar(second, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(first->FloatControlBar(CRect(400, 300, 520, 324), KvoDockByMenu, true));
    ASSERT_TRUE(pane->FloatControlBar(CRect(700, 200, 850, 400), KvoDockByMenu, true));
    Pump();
    ASSERT_NE(first->GetParentMiniFrame(), nullptr);
    ASSERT_NE(pane->GetParentMiniFrame(), nullptr);
    const CRect firstFloating = ScreenRect(first->GetParentMiniFrame());
    const CRect paneFloating = ScreenRect(pane->GetParentMiniFrame());
    const CRect secondDocked = InParent(second);
    ASSERT_TRUE(Manager().SaveBarsState(kProfile, 0));

    MakeProgramFrame();
    ASSERT_TRUE(Manager().LoadBarsState(kProfile, 0));
    Pump();
    EXPECT_EQ(second->GetParentDockBar(), DockBar(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(InParent(second), secondDocked) << RectText(InParent(second));
    ASSERT_NE(first->GetParentMiniFrame(), nullptr) << "the bar floats again";
    EXPECT_EQ(ScreenRect(first->GetParentMiniFrame()).TopLeft(), firstFloating.TopLeft());
    EXPECT_TRUE(first->GetParentMiniFrame()->IsWindowVisible());
    ASSERT_NE(pane->GetParentMiniFrame(), nullptr) << "the pane floats again";
    EXPECT_EQ(ScreenRect(pane->GetParentMiniFrame()), paneFloating);
    EXPECT_TRUE(DockBar(CBRS_ALIGN_TOP)->Bars().empty()) << "nothing is left in the top dock bar";
}

// A bar the user hid stays hidden; a frame that never saved anything, or whose layout value
// is damaged, keeps the arrangement it was made with.
TEST_F(FrameBarsFixture, HiddenBarsStayHiddenAndNothingStoredKeepsTheDefault) {
    MakeProgramFrame();
    const CRect firstDefault = InParent(first), secondDefault = InParent(second), paneDefault = InParent(pane);
    EXPECT_FALSE(Manager().LoadBarsState(kProfile, 0)) << "nothing stored";
    EXPECT_EQ(InParent(first), firstDefault) << RectText(InParent(first)) << RectText(firstDefault);

    frame->ShowControlBar(second, FALSE, FALSE, FALSE);
    Pump();
    ASSERT_TRUE(Manager().SaveBarsState(kProfile, 0));
    MakeProgramFrame();
    ASSERT_TRUE(Manager().LoadBarsState(kProfile, 0));
    Pump();
    EXPECT_FALSE(second->IsWindowVisible());
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ(InParent(first), firstDefault) << RectText(InParent(first)) << RectText(firstDefault);

    // The layout value cut short: nothing moves.
    CKvoPRegistry writer(FALSE, FALSE);
    ASSERT_TRUE(writer.CreateKey(L"Software\\TavlixFrameBarsTests\\KvoPDockManager-0"));
    const BYTE cut[6] = {0, 0, 0, 0, 1, 0};
    ASSERT_TRUE(writer.Write(L"DockingCBAndSliders", cut, sizeof cut));
    MakeProgramFrame();
    EXPECT_FALSE(Manager().LoadBarsState(kProfile, 0));
    Pump();
    EXPECT_EQ(InParent(first), firstDefault) << RectText(InParent(first)) << RectText(firstDefault);
    EXPECT_EQ(InParent(second), secondDefault);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_EQ(InParent(pane), paneDefault);
}
