// A framework frame on the screen with a client pane, and bars of fixed sizes to dock in it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <utility>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MiniFrameWnd.h"

// A toolbar-like bar of a fixed size (along x across when horizontal).
class CFixedBar : public CKvoPControlBar {
public:
    CFixedBar(int length, int thickness) : m_length(length), m_thickness(thickness) {}
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
        if (bStretch) return CKvoPBaseControlBar::CalcFixedLayout(bStretch, bHorz);
        return bHorz ? CSize(m_length, m_thickness) : CSize(m_thickness, m_length);
    }
    int m_length, m_thickness;
};

// A borderless frame whose client area is exactly the given size, at a known screen place.
struct FrameFixture : ::testing::Test {
    static constexpr int kLeft = 100, kTop = 80;
    CKvoPFrameWnd* frame = nullptr;
    CWnd pane;
    int width = 300, height = 400;
    CKvoPFrameWnd* (*makeFrame)() = nullptr;  // another frame class, when a test needs one

    void MakeFrame(int w, int h) {
        width = w;
        height = h;
        frame = makeFrame ? makeFrame() : new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"dock", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(kLeft, kTop, kLeft + w, kTop + h)));
        ASSERT_TRUE(
            pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    }
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        ReleaseAll();
    }
    // Bars are members of the test: released after their windows.
    std::vector<CFixedBar*> bars;
    CFixedBar* NewBar(int length, int thickness, UINT id, DWORD extraStyle = 0, DWORD kvoStyle = KvoBarAll) {
        auto* bar = new CFixedBar(length, thickness);
        bars.push_back(bar);
        EXPECT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | extraStyle,
                                CRect(0, 0, length, thickness), frame, id, kvoStyle));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        return bar;
    }
    // Docking panes, released like the bars.
    std::vector<CKvoPDockingControlBar*> panes;
    CKvoPDockingControlBar* NewPane(CWnd* owner, int cx, int cy, UINT id, DWORD kvoStyle = KvoBarAll) {
        auto* pane = new CKvoPDockingControlBar;
        panes.push_back(pane);
        EXPECT_TRUE(pane->Create(L"Pane", owner, CRect(0, 0, cx, cy), TRUE, id, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                 0, kvoStyle));
        pane->EnableDocking(CBRS_ALIGN_ANY);
        pane->SetMinSize(CSize(20, 20));
        return pane;
    }
    // Two bars of the same size in the top row: the first at the row's start, the second
    // docked by a rectangle whose left edge lies at secondLeft.
    std::pair<CFixedBar*, CFixedBar*> DockTwoOnTop(int length, int thickness, int secondLeft) {
        CFixedBar* first = NewBar(length, thickness, 0xE800);
        CFixedBar* second = NewBar(length, thickness, 0xE801);
        frame->DockControlBar(first, AFX_IDW_DOCKBAR_TOP);
        CRect at(kLeft + secondLeft, kTop + 1, kLeft + secondLeft + length, kTop + 1 + thickness);
        frame->DockControlBar(second, AFX_IDW_DOCKBAR_TOP, &at);
        return {first, second};
    }
    void ReleaseAll() {
        for (auto* bar : bars) delete bar;
        bars.clear();
        for (auto* pane : panes) delete pane;
        panes.clear();
    }
    CKvoPDockManager& Manager() { return *frame->GetDockManager(); }
    CKvoPDockBar* DockBar(DWORD alignment) { return Manager().FindDockBar(alignment, TRUE); }
    // A child's rectangle in its parent's client coordinates.
    static CRect InParent(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        ::MapWindowPoints(nullptr, ::GetParent(wnd->m_hWnd), (LPPOINT)&r, 2);
        return r;
    }
};

inline std::string RectText(const RECT& r) {
    char buf[80];
    snprintf(buf, sizeof buf, "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return buf;
}

// A window's rectangle on the screen.
inline CRect ScreenRectOf(CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    return r;
}

// The labels of a tab window's tabs, in order.
inline std::vector<CString> TabLabels(CKvoPBaseTabWnd* tabs) {
    std::vector<CString> labels;
    for (int i = 0; i < tabs->GetTabsNum(); ++i) {
        CString label;
        tabs->GetTabLabel(i, label);
        labels.push_back(label);
    }
    return labels;
}

// A point on a floating frame's caption, clear of its buttons.
inline CPoint OnMiniFrameCaption(CKvoPMiniFrameWnd* mini) {
    CRect caption;
    mini->GetCaptionRect(caption);
    const CRect w = ScreenRectOf(mini);
    return CPoint(w.left + caption.left + 12, w.top + caption.top + caption.Height() / 2);
}
