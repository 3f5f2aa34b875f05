// A popup's shadow is taken again from what lies under it when asked, only when the changed
// place meets its shadow and the popup lies inside its frame.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "tests/uiframework/bars/ShadowSupport.h"

namespace {

// A popup that shows the shadow it keeps.
class CShadowPopup : public CKvoPPopupMenu {
public:
    HGDIOBJ KeptShadow() const { return m_bmpShadowRight.GetSafeHandle(); }
};

}  // namespace

TEST(PopupShadow, TheShadowIsTakenAgainWhenThePlaceUnderItChanged) {
    const CMenuShadowsOn shadows;
    CKvoPFrameWnd* frame = NewFrameUnderPopups();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNA);
    Pump();
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 3001, L"First item");
    ::AppendMenuW(menu, MF_STRING, 3002, L"Second item");
    auto* popup = new CShadowPopup;  // deletes itself with its window
    ASSERT_TRUE(popup->Create(frame, 200, 200, menu, FALSE, TRUE));
    ASSERT_TRUE(PumpUntil([&] { return popup->IsWindowVisible() && popup->KeptShadow() != nullptr; }) ||
                popup->GetShadowSize() == 0);
    if (popup->GetShadowSize() == 0) {
        popup->SendMessage(WM_CLOSE);
        ::DestroyMenu(menu);
        frame->DestroyWindow();
        GTEST_SKIP() << "no shadow at this colour depth";
    }
    CRect window;
    popup->GetWindowRect(&window);
    const HGDIOBJ first = popup->KeptShadow();

    // A change elsewhere leaves the shadow as it is.
    const CRect elsewhere(window.right + 50, window.bottom + 50, window.right + 80, window.bottom + 80);
    popup->UpdateShadow(&elsewhere);
    Pump();
    EXPECT_EQ(popup->KeptShadow(), first);

    // A change under the shadow: taken again, and the popup keeps its place and size.
    popup->UpdateShadow(&window);
    ASSERT_TRUE(PumpUntil([&] { return popup->KeptShadow() != nullptr; }));
    EXPECT_NE(popup->KeptShadow(), first);
    CRect again;
    popup->GetWindowRect(&again);
    EXPECT_EQ(again, window);
    popup->SendMessage(WM_CLOSE);
    Pump();
    ::DestroyMenu(menu);

    // A popup that reaches past its frame's edge has no window under it to take the shadow
    // from again: it keeps the one it has.
    menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 3001, L"First item");
    popup = new CShadowPopup;
    ASSERT_TRUE(popup->Create(frame, 560, 470, menu, FALSE, TRUE));
    ASSERT_TRUE(PumpUntil([&] { return popup->IsWindowVisible() && popup->KeptShadow() != nullptr; }));
    popup->GetWindowRect(&window);
    CRect frameWindow;
    frame->GetWindowRect(&frameWindow);
    EXPECT_GT(window.right, frameWindow.right);
    const HGDIOBJ outside = popup->KeptShadow();
    popup->UpdateShadow(&window);
    Pump();
    EXPECT_EQ(popup->KeptShadow(), outside);
    popup->SendMessage(WM_CLOSE);
    Pump();
    ::DestroyMenu(menu);
    frame->DestroyWindow();
    Pump();
}
