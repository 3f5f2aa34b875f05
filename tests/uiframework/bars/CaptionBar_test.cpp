#include "uiframework/frames/CaptionBar.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"

namespace {

constexpr UINT kBarId = 0x3001;
constexpr UINT kButtonCommand = 0x8123;

// A frame that records the commands it gets.
class CCommandFrame : public CKvoPFrameWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kButtonCommand) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CKvoPFrameWnd::OnCommand(wParam, lParam);
    }
};

class CaptionBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CCommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"caption", WS_POPUP, CRect(0, 0, 600, 300), nullptr, nullptr));
        // Shown without activation: Wine takes seconds to destroy an active window.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, frame, kBarId));
        frame->RecalcLayout();
    }
    void TearDown() override {
        if (frame->m_hWnd) frame->DestroyWindow();
    }
    int FontHeight() {
        CClientDC dc(&bar);
        HGDIOBJ old = dc.SelectObject(kvoGlobalData.m_fontRegular.GetSafeHandle());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        dc.SelectObject(old);
        return tm.tmHeight;
    }
    CRect Client() {
        CRect client;
        bar.GetClientRect(&client);
        return client;
    }
    CCommandFrame* frame = nullptr;  // deletes itself with its window
    CKvoPCaptionBar bar;
};

TEST_F(CaptionBarTest, EmptyBarTakesFontHeightBordersAndMarginsAtTheFrameTop) {
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(std::wstring((LPCWSTR)text), L"Caption Bar");
    const int height = FontHeight() + 2 + 4 + 2 * 4;
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(32767, height));
    CRect window;
    bar.GetWindowRect(&window);
    frame->ScreenToClient(&window);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.Height(), height);
    // The border strips are outside the client area.
    EXPECT_EQ(Client().Height(), height - 2 * bar.m_nBorderSize);
    EXPECT_TRUE(bar.GetImageRect().IsRectEmpty());
    EXPECT_TRUE(bar.GetButtonRect().IsRectEmpty());
}

TEST_F(CaptionBarTest, ElementsAreLaidOutByTheirAlignment) {
    // A left button with nothing left of it starts at the very edge, past it the margin.
    bar.SetButton(L"Options", kButtonCommand, CKvoPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(bar.GetButtonRect().left, 0);
    HICON icon = ::LoadIconW(nullptr, IDI_INFORMATION);
    bar.SetIcon(icon, CKvoPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(bar.GetImageRect().left, bar.m_nMargin);
    EXPECT_EQ(bar.GetButtonRect().left, bar.GetImageRect().right + bar.m_nHorzElementOffset);

    // A message under a right-aligned image is cut before it; wholly right of it, dropped.
    bar.SetButton(L"", 0);
    bar.SetIcon(icon, CKvoPCaptionBar::ALIGN_RIGHT);
    bar.SetText(L"This lesson was saved by a newer version", CKvoPCaptionBar::ALIGN_RIGHT);
    EXPECT_EQ(bar.GetImageRect().right, Client().right - bar.m_nMargin);
    EXPECT_LE(bar.GetDrawTextRect().right, bar.GetImageRect().left - bar.m_nHorzElementOffset);
    EXPECT_FALSE(bar.GetDrawTextRect().IsRectEmpty());
    // A short message at the left is drawn whole.
    bar.SetText(L"Saved", CKvoPCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(bar.GetDrawTextRect(), bar.GetTextRect());
    EXPECT_EQ(bar.GetTextRect().left, bar.m_nMargin);

    // Centred image, button and message sit side by side in that order.
    bar.SetIcon(icon, CKvoPCaptionBar::ALIGN_CENTER);
    bar.SetButton(L"Go", kButtonCommand, CKvoPCaptionBar::ALIGN_CENTER);
    bar.SetText(L"Centre", CKvoPCaptionBar::ALIGN_CENTER);
    EXPECT_EQ(bar.GetButtonRect().left, bar.GetImageRect().right + bar.m_nHorzElementOffset);
    EXPECT_EQ(bar.GetTextRect().left, bar.GetButtonRect().right + bar.m_nHorzElementOffset);
    const int middle = (bar.GetImageRect().left + bar.GetTextRect().right) / 2;
    EXPECT_NEAR(middle, Client().Width() / 2, 8);
}

TEST_F(CaptionBarTest, MessageWhollyRightOfARightImageIsDropped) {
    HICON icon = ::LoadIconW(nullptr, IDI_INFORMATION);
    bar.SetIcon(icon, CKvoPCaptionBar::ALIGN_RIGHT);
    // A left message long enough to start right of the image is dropped from drawing.
    bar.m_nMargin = Client().Width() - 40;
    bar.SetText(L"x", CKvoPCaptionBar::ALIGN_LEFT);
    EXPECT_TRUE(bar.GetDrawTextRect().IsRectEmpty());
}

TEST_F(CaptionBarTest, FixedHeightDoesNotFollowTheFont) {
    CKvoPCaptionBar fixed;
    ASSERT_TRUE(fixed.Create(WS_CHILD | WS_VISIBLE, frame, kBarId + 1, 40));
    EXPECT_EQ(fixed.CalcFixedLayout(FALSE, TRUE).cy, 40);
    CFont big;
    big.CreatePointFont(240, L"Arial");
    fixed.SendMessage(WM_SETFONT, (WPARAM)big.GetSafeHandle(), 0);
    EXPECT_EQ(fixed.SendMessage(WM_GETFONT), (LRESULT)big.GetSafeHandle());
    EXPECT_EQ(fixed.CalcFixedLayout(FALSE, TRUE).cy, 40);
    bar.SendMessage(WM_SETFONT, (WPARAM)big.GetSafeHandle(), 0);
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, FontHeight() + 2 + 4 + 8);
    fixed.DestroyWindow();
    bar.SendMessage(WM_SETFONT, 0, 0);
}

TEST_F(CaptionBarTest, ButtonSendsItsCommandOnThePressWhenHot) {
    bar.SetButton(L"Update", kButtonCommand, CKvoPCaptionBar::ALIGN_LEFT);
    const CPoint inside = bar.GetButtonRect().CenterPoint();
    const LPARAM at = MAKELPARAM(inside.x, inside.y);
    // Not hot yet: a press does nothing.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(frame->commands.empty());
    bar.SendMessage(WM_MOUSEMOVE, 0, at);
    EXPECT_TRUE(bar.IsButtonHighlighted());
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kButtonCommand});
    EXPECT_TRUE(bar.IsButtonPressed());
    bar.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(bar.IsButtonPressed());
    bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(bar.IsButtonHighlighted());
    // A disabled button is a label only.
    bar.EnableButton(FALSE);
    bar.SendMessage(WM_MOUSEMOVE, 0, at);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(frame->commands.size(), 1u);
    bar.SendMessage(WM_LBUTTONUP, 0, at);
}

}  // namespace
