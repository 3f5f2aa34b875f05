/*
 * Tests the server document's border negotiation with an in-place container, and the in-place
 * frame's hold on the container's frame. CContainerFrame records the space it is asked for and the
 * widths it is told. A wrapper frame attached to the container's window claims a fixed margin of
 * its client area for the server's bars.
 */
#include "platform/OleServerDoc.h"
#include <gtest/gtest.h>
#include "platform/OleIPFrame.h"
#include "tests/support/FakeInPlaceFrame.h"

namespace {

// The server's wrapper of the container's window, whose bars keep `taken` of its client area.
class CBarsFrame : public COleCntrFrameWnd {
public:
    CBarsFrame() : COleCntrFrameWnd(nullptr) {}
    BORDERWIDTHS taken{};
    // Only borderGet is answered here, with the client rectangle shrunk by taken; every other
    // request goes to the base class.
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override {
        if (nBorderCmd != borderGet) return COleCntrFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        *lpRectBorder = {client.left + taken.left, client.top + taken.top, client.right - taken.right,
                         client.bottom - taken.bottom};
        return TRUE;
    }
};

// A bare 400 by 300 popup used as the container's frame window.
HWND NewContainer() {
    return ::CreateWindowExW(0, L"STATIC", L"container", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
}

TEST(OleServerDoc, ResizingTheBorderAsksTheContainerForTheSpaceTheBarsTake) {
    const RECT low = {0, 0, 400, 20};
    struct Case {
        const char* name;
        BOOL refuse;
        const RECT* given;  // the border rectangle passed in; null: asked of the container
        bool asked;
        LONG top, bottom;  // the widths the container is told
    } cases[] = {
        {"the container gives the space", FALSE, nullptr, true, 30, 12},
        {"the container refuses it", TRUE, nullptr, true, 0, 0},
        {"the bars do not fit the border given", FALSE, &low, false, 0, 0},
    };
    // With bars taking 30 at the top and 12 at the bottom, a null border is asked of the
    // container, which then grants or refuses it. A given border only 20 high cannot hold 30 + 12
    // = 42, so the container is not asked and zero widths are set. In every case exactly one set
    // of widths is sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND container = NewContainer();
        CContainerFrame site(container);
        site.refuse = c.refuse;
        CBarsFrame wrapper;
        // Attaching the wrapper to the container window is what makes the server's bars count
        // there; it is detached before the window is destroyed.
        ASSERT_TRUE(wrapper.Attach(container));
        wrapper.taken = {0, 30, 0, 12};
        COleServerDoc doc;
        doc.OnResizeBorder(c.given, &site, TRUE);
        EXPECT_EQ(site.requested.size(), c.asked ? 1u : 0u);
        ASSERT_EQ(site.set.size(), 1u);
        EXPECT_EQ(site.set[0].left, 0);
        EXPECT_EQ(site.set[0].top, c.top);
        EXPECT_EQ(site.set[0].right, 0);
        EXPECT_EQ(site.set[0].bottom, c.bottom);
        wrapper.Detach();
        ::DestroyWindow(container);
    }
}

TEST(OleServerDoc, NothingIsNegotiatedWithoutAContainerWindowOrTheServersBarsOnIt) {
    const HWND container = NewContainer();
    CContainerFrame site(container);
    COleServerDoc doc;
    // With no container frame at all, nothing is negotiated.
    doc.OnResizeBorder(nullptr, nullptr, TRUE);
    doc.OnResizeBorder(nullptr, &site, TRUE);  // no wrapper: the server shows no bars there
    EXPECT_TRUE(site.requested.empty());
    EXPECT_TRUE(site.set.empty());
    ::DestroyWindow(container);
}

TEST(OleServerDoc, TheInPlaceFrameHoldsTheContainersFrameWhileInPlace) {
    const HWND container = NewContainer();
    CContainerFrame site(container), gone(nullptr);
    COleIPFrameWnd frame;
    ASSERT_TRUE(frame.BeginInPlace(&site));
    EXPECT_EQ(frame.m_lpFrame, &site);
    // BeginInPlace keeps a reference to the container's frame, raising its count from 1 to 2, and
    // wraps the container's window as its main frame.
    EXPECT_EQ(site.refs, 2);
    ASSERT_NE(frame.m_pMainFrame, nullptr);
    EXPECT_EQ(frame.m_pMainFrame->GetSafeHwnd(), container);
    EXPECT_FALSE(frame.BeginInPlace(&gone)) << "already in place";
    // EndInPlace gives back that reference and forgets the frame, but leaves the container's
    // window alive.
    frame.EndInPlace();
    EXPECT_EQ(site.refs, 1);
    EXPECT_EQ(frame.m_lpFrame, nullptr);
    EXPECT_TRUE(::IsWindow(container));

    EXPECT_FALSE(frame.BeginInPlace(&gone)) << "a container frame without a window";
    EXPECT_EQ(gone.refs, 1) << "and it is not kept";
    EXPECT_EQ(frame.m_lpFrame, nullptr);
    ::DestroyWindow(container);
}

}  // namespace
