// A framework frame on the screen that holds an outlook bar (or another pane) of a known size.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "tests/support/ArchiveBytes.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarPane.h"
#include "uiframework/panes/OutlookWnd.h"

// The bytes an archive writes through fill: records planted in the registry.
inline std::vector<BYTE> Archived(const std::function<void(CArchive&)>& fill) {
    return archivetest::Store(fill);
}

inline std::string RectText(const RECT& r) {
    char buf[80];
    snprintf(buf, sizeof buf, "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return buf;
}

// An outlook bar that records what its outlook window asks of it.
class CRecordingOutlookBar : public CKvoPOutlookBar {
public:
    std::vector<int> scrolls;  // 1 down, 0 up
    void ScrollActivePage(BOOL bDown) override { scrolls.push_back(bDown ? 1 : 0); }
};

struct OutlookFixture : ::testing::Test {
    static constexpr int kLeft = 60, kTop = 40;
    CKvoPFrameWnd* frame = nullptr;
    CRecordingOutlookBar* bar = nullptr;
    std::vector<std::unique_ptr<CWnd>> pages;

    // A frame whose client area is w by h with an outlook bar filling it (made, when given, is
    // the bar to create; the fixture deletes it).
    void Make(int w = 200, int h = 400, DWORD kvoStyle = KvoBarCanResize | KvoBarCanFloat,
              CRecordingOutlookBar* made = nullptr) {
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(
            frame->Create(nullptr, L"outlook", WS_POPUP | WS_CLIPCHILDREN, CRect(kLeft, kTop, kLeft + w, kTop + h)));
        // Shown without activation: Wine then ends the window at once (an active one waits).
        frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        bar = made ? made : new CRecordingOutlookBar;
        ASSERT_TRUE(bar->Create(L"Outlook", frame, CRect(0, 0, w, h), 0x2001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                kvoStyle));
        bar->SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CKvoPOutlookWnd& Tabs() { return *bar->GetUnderlinedWindow(); }
    // A plain window as a page.
    CWnd* AddPage(const wchar_t* label) {
        auto page = std::make_unique<CWnd>();
        EXPECT_TRUE(page->Create(nullptr, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &Tabs(),
                                 3000 + (UINT)pages.size()));
        bar->AddTab(page.get(), label, (UINT)-1, FALSE);
        pages.push_back(std::move(page));
        return pages.back().get();
    }
    void AddPages(int n) {
        for (int i = 0; i < n; ++i) AddPage((L"Page " + std::to_wstring(i)).c_str());
    }
    int H() { return Tabs().GetTabsHeight(); }
    CRect ButtonRect(int iTab) {
        CRect r;
        Tabs().GetTabRect(iTab, r);
        return r;
    }
    CRect Client(CWnd* wnd) {
        CRect r;
        wnd->GetClientRect(&r);
        return r;
    }
    // A child's rectangle in its parent's client coordinates.
    static CRect InParent(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        ::MapWindowPoints(nullptr, ::GetParent(wnd->m_hWnd), (LPPOINT)&r, 2);
        return r;
    }
    void Click(CWnd* wnd, CPoint pt) {
        wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    void TearDown() override {
        // The frame deletes itself with its window.
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        frame = nullptr;
        delete bar;
        bar = nullptr;
        pages.clear();
    }
};
