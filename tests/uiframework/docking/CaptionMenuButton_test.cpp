/*
 * Checks that a caption menu button shows its menu through either the global context-menu manager
 * or the system's menu loop. It looks pushed and active while the menu is open, keeps the chosen
 * command and is released afterwards. It draws the glyph for its orientation and nothing once
 * hidden. A fake manager records the anchor, owner and alignment it was given and answers a fixed
 * command.
 */
#include "uiframework/frames/CaptionMenuButton.h"
#include <gtest/gtest.h>
#include "tests/platform/DibCanvas.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuImages.h"

namespace {

// A context-menu manager that answers a chosen command and notes what it was asked.
class CFakeMenuManager : public CKvoPContextMenuManager {
public:
    // Records the call and whether the watched button was pushed with its menu active at that
    // moment, then answers command 42 as if it had been chosen.
    UINT TrackPopupMenu(HMENU, int x, int y, CWnd* owner, BOOL rightAlign) override {
        anchor = CPoint(x, y);
        this->owner = owner;
        this->rightAlign = rightAlign;
        pressedWhileOpen = button && button->m_bPushed && button->m_bMenuIsActive;
        return 42;
    }
    CKvoPCaptionMenuButton* button = nullptr;
    CPoint anchor;
    CWnd* owner = nullptr;
    BOOL rightAlign = FALSE;
    bool pressedWhileOpen = false;
};

using CaptionMenuButtonTest = FrameFixture;

TEST_F(CaptionMenuButtonTest, TracksTheMenuFromItsBottomRightCornerAndLooksPressedMeanwhile) {
    MakeFrame(200, 100);
    CKvoPCaptionMenuButton button(25, FALSE);
    button.Move(CPoint(30, 4));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 42, L"Item");

    // The global manager pointer is saved before the fake exists and restored after the fake is
    // destroyed, so later code sees the earlier manager again.
    CKvoPContextMenuManager* saved = kvoContextMenuManager;
    {
        CFakeMenuManager manager;
        manager.button = &button;
        button.m_bOSMenu = FALSE;
        button.ShowMenu(menu, frame);
        EXPECT_EQ(button.m_nMenuResult, 42);
        EXPECT_TRUE(manager.pressedWhileOpen);
        EXPECT_EQ(manager.owner, frame);
        EXPECT_TRUE(manager.rightAlign);
        // The glyph cell (9 x 9) and twice the margins (3, 4) below and right of the button.
        EXPECT_EQ(manager.anchor, CPoint(kLeft + 30 + 15, kTop + 4 + 17));
        EXPECT_FALSE(button.m_bPushed);
        EXPECT_FALSE(button.m_bMenuIsActive);
    }
    kvoContextMenuManager = saved;

    // The system's menu, dismissed: the last command is 0.
    static CKvoPCaptionMenuButton* s_button;
    static bool s_pressed;
    s_button = &button;
    s_pressed = false;
    button.m_bOSMenu = TRUE;
    // A timer with no window fires while the system menu's modal loop dispatches messages, samples
    // the button state there and closes the menu with EndMenu, so ShowMenu returns with no
    // command; the lambda cannot capture, hence the static variables.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        s_pressed = s_button->m_bPushed && s_button->m_bMenuIsActive;
        ::EndMenu();
    });
    button.ShowMenu(menu, frame);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(button.m_nMenuResult, 0);
    EXPECT_TRUE(s_pressed);
    EXPECT_FALSE(button.m_bPushed);
    ::DestroyMenu(menu);
}

TEST_F(CaptionMenuButtonTest, DrawsWithItsOrientationAndNothingWhenHidden) {
    CKvoPVisualManager::GetInstance();
    // The painter fills the glyph cell with a red level of 200 plus the glyph number, so the pixel
    // at the button's centre tells which glyph was drawn.
    CKvoPMenuImages::SetPainter(
        [](CDC* dc, int glyph, const CRect& cell, int) { dc->FillSolidRect(&cell, RGB(200 + glyph, 0, 0)); });
    const COLORREF bg = RGB(10, 20, 30);
    CKvoPCaptionMenuButton button(KvoHitMenu, FALSE);
    button.Move(CPoint(0, 0));
    const CRect rect = button.GetRect();
    DibCanvas horz(40, 40, bg), vert(40, 40, bg), hidden(40, 40, bg);
    button.OnDraw(&horz.dc, FALSE, TRUE, TRUE, FALSE);
    button.OnDraw(&vert.dc, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(horz.At(rect.CenterPoint().x, rect.CenterPoint().y), RGB(209, 0, 0)) << "glyph 9";
    EXPECT_EQ(vert.At(rect.CenterPoint().x, rect.CenterPoint().y), RGB(213, 0, 0)) << "glyph 13";
    button.Move(CPoint(0, 0), TRUE);
    button.OnDraw(&hidden.dc, FALSE, TRUE, TRUE, FALSE);
    EXPECT_EQ(hidden.CountOther(CRect(0, 0, 40, 40), bg), 0);
    CKvoPMenuImages::SetPainter(nullptr);
}

}  // namespace
