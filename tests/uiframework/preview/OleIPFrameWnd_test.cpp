#include "uiframework/OleIPFrameWnd.h"
#include <gtest/gtest.h>
#include <vector>
#include "tests/uiframework/preview/PreviewTestSupport.h"
#include "uiframework/ToolBar.h"

namespace {

// An in-place frame that counts the border renegotiations it is asked for.
class CCountingIPFrame : public CKvoPOleIPFrameWnd {
public:
    int renegotiations = 0;
    std::vector<HWND> on;
    void OnResizeBorder(LPCRECT lpRectBorder, HWND hwndContainer, BOOL bFrame) override {
        if (!lpRectBorder && bFrame) renegotiations++;
        on.push_back(hwndContainer);
    }
};

// Disabled, so that the activations the tests send stay the only ones: the system would
// otherwise move the real activation along and deactivate the other frame on its own.
CCountingIPFrame* NewFrame(int x) {
    auto* frame = new CCountingIPFrame;
    EXPECT_TRUE(frame->Create(nullptr, L"in place", WS_POPUP | WS_DISABLED, CRect(x, 10, x + 200, 150)));
    return frame;
}

TEST(OleIPFrameWnd, DeactivatingTheSecondOfTwoFramesMakesTheFirstActiveAgain) {
    CCountingIPFrame* first = NewFrame(10);
    CCountingIPFrame* second = NewFrame(250);
    ASSERT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
    struct Step {
        CCountingIPFrame* frame;
        UINT state;
        CFrameWnd* active;
    } steps[] = {
        {first, WA_ACTIVE, first},     {second, WA_CLICKACTIVE, second}, {second, WA_INACTIVE, first},
        {first, WA_INACTIVE, nullptr}, {first, WA_ACTIVE, first},        {first, WA_ACTIVE, first},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        s.frame->SendMessage(WM_ACTIVATE, s.state, 0);
        EXPECT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), s.active);
    }
    EXPECT_EQ(first->GetPreviousActiveFrame(), nullptr) << "re-activating the active frame keeps its chain";

    // Destroying the active frame hands over to the one before it; a destroyed one is never taken.
    second->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(second->GetPreviousActiveFrame(), first->GetSafeHwnd());
    first->DestroyWindow();
    second->DestroyWindow();
    EXPECT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
}

TEST(OleIPFrameWnd, TheContainersFrameGetsAWrapperWhoseBarsRenegotiateTheBorder) {
    // The container's windows belong to another program: plain windows without objects here.
    const HWND container =
        ::CreateWindowExW(0, L"STATIC", L"container", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    const HWND own =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, container, nullptr, nullptr, nullptr);
    CCountingIPFrame* frame = NewFrame(10);

    ASSERT_TRUE(frame->BeginInPlace(container));
    auto* wrapper = DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, frame->m_pMainFrame);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHwnd(), container);
    EXPECT_TRUE(wrapper->GetDockManager()->bottomReserve);
    EXPECT_TRUE(frame->OnCreateControlBars(wrapper, nullptr)) << "asked again, the wrapper stays";
    EXPECT_EQ(frame->m_pMainFrame, wrapper);

    // A bar on the container's frame: leaving its dock manager makes the server renegotiate.
    auto* bar = new CKvoPToolBar;
    ASSERT_TRUE(bar->CreateEx(wrapper, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0x3501));
    ASSERT_TRUE(wrapper->AddControlBar(bar));
    wrapper->RemoveControlBarFromDockManager(bar, FALSE);
    EXPECT_EQ(frame->renegotiations, 1);
    EXPECT_EQ(frame->on.back(), container);
    const HWND barWnd = bar->GetSafeHwnd();

    // Ending the in-place session destroys the framework's bars there, never the container's.
    frame->EndInPlace();
    EXPECT_FALSE(::IsWindow(barWnd));
    EXPECT_TRUE(::IsWindow(container));
    EXPECT_TRUE(::IsWindow(own));
    EXPECT_EQ(frame->m_pMainFrame, nullptr);
    delete bar;
    frame->DestroyWindow();
    ::DestroyWindow(container);
}

TEST(OleIPFrameWnd, BothInPlaceFramesAreMadeByClassAndKnownAsInPlaceFrames) {
    for (CRuntimeClass* kind : {RUNTIME_CLASS(CKvoPOleIPFrameWnd), RUNTIME_CLASS(CKvoPOleDocIPFrameWnd)}) {
        auto* frame = DYNAMIC_DOWNCAST(CKvoPOleIPFrameWnd, kind->CreateObject());
        ASSERT_NE(frame, nullptr) << kind->m_lpszClassName;
        EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)));
        ASSERT_TRUE(frame->Create(nullptr, L"in place", WS_POPUP | WS_DISABLED, CRect(0, 0, 100, 100)));
        EXPECT_EQ(frame->GetDockManager()->GetDockSite(), frame);
        frame->DestroyWindow();  // deletes the frame
    }
}

TEST(OleIPFrameWnd, ABadContainerWindowWrapsNothing) {
    CCountingIPFrame* frame = NewFrame(10);
    EXPECT_FALSE(frame->BeginInPlace(nullptr));
    EXPECT_FALSE(frame->BeginInPlace((HWND)(UINT_PTR)0x12345));
    EXPECT_EQ(frame->m_pMainFrame, nullptr);
    frame->DestroyWindow();
}

}  // namespace
