// Driving menus and bars as the user does, for the menu bar, popup menu, context menu and menu
// button tests: mouse messages at points of a bar, clicks on menu titles and items, steps run
// while a menu loop pumps messages, a frame that records the menu resets its bars ask for, and
// the making and destroying of the bars and frames the tests use.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

// The mouse at a client point of the window: the cursor is put there (the menus check where it
// is) and the message sent.
inline void SendMouse(CWnd* wnd, UINT message, CPoint pt) {
    CPoint screen = pt;
    wnd->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    wnd->SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
}

// Opens the menu under the bar's first title with a click; answers its popup, or null.
inline CKvoPPopupMenu* ClickFirstTitle(CKvoPMenuBar* bar) {
    const CPoint at = bar->GetItemRect(0).CenterPoint();
    SendMouse(bar, WM_MOUSEMOVE, at);
    SendMouse(bar, WM_LBUTTONDOWN, at);
    SendMouse(bar, WM_LBUTTONUP, at);
    Pump();
    auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(0));
    return file ? file->GetPopupMenu() : nullptr;
}

// Clicks an item of a popup menu as the mouse does (the first move after opening is ignored).
inline void ClickMenuItem(CKvoPPopupMenu* popup, int index) {
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    const CPoint at = items->GetItemRect(index).CenterPoint();
    SendMouse(items, WM_MOUSEMOVE, at);
    SendMouse(items, WM_MOUSEMOVE, at + CPoint(1, 0));
    SendMouse(items, WM_LBUTTONDOWN, at);
    SendMouse(items, WM_LBUTTONUP, at);
}

// The steps RunWithSteps has still to run.
inline std::vector<std::function<void()>>*& PendingMenuSteps() {
    static std::vector<std::function<void()>>* steps = nullptr;
    return steps;
}

// Runs the first pending step at a timer tick; with none left the timer ends.
inline void CALLBACK RunMenuStep(HWND, UINT, UINT_PTR id, DWORD) {
    std::vector<std::function<void()>>* steps = PendingMenuSteps();
    if (!steps || steps->empty()) {
        ::KillTimer(nullptr, id);
        return;
    }
    auto step = steps->front();
    steps->erase(steps->begin());
    step();
}

// Calls loop, which runs a modal menu loop, with the steps run one a timer tick of `elapse`
// milliseconds while the loop pumps messages.
inline void RunWithSteps(UINT elapse, std::vector<std::function<void()>> steps, const std::function<void()>& loop) {
    PendingMenuSteps() = &steps;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, elapse, RunMenuStep);
    loop();
    ::KillTimer(nullptr, timer);
    PendingMenuSteps() = nullptr;
}

// A frame of the framework frame class Frame that records the menus whose reset its bars ask
// for (KVO_TOOLBAR_RESETMENU), in order.
template <class Frame>
class TMenuResetFrame : public Frame {
public:
    std::vector<UINT> menuResets;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KVO_TOOLBAR_RESETMENU) {
            menuResets.push_back((UINT)wParam);
            return 0;
        }
        return Frame::WindowProc(message, wParam, lParam);
    }
};

// Closes the popup menu a test left open, if any, and pumps the messages that leaves.
inline void CloseActiveMenu() {
    if (CKvoPPopupMenu* open = CKvoPPopupMenu::GetActiveMenu())
        if (::IsWindow(open->GetSafeHwnd())) open->SendMessage(WM_CLOSE);
    Pump();
}

// Destroys the bars' windows and deletes them.
inline void DestroyBars(const std::vector<CKvoPToolBar*>& bars) {
    for (CKvoPToolBar* bar : bars) {
        bar->DestroyWindow();
        delete bar;
    }
}

// Docks a new menu bar, made in bar, at the top of the frame and lays the frame out; answers
// whether the bar could be made.
inline bool DockNewMenuBar(CKvoPFrameWnd* frame, CKvoPMenuBar*& bar) {
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar = new CKvoPMenuBar;
    if (!bar->CreateEx(frame)) return false;
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    return true;
}

// Destroys and deletes the bar, then destroys the frame, and pumps the messages that leaves.
inline void DestroyBarAndFrame(CWnd* bar, CWnd* frame) {
    bar->DestroyWindow();
    delete bar;
    frame->DestroyWindow();
    Pump();
}

// A toolbar on the window at (x, y), 120 x 40, holding a copy of the button; added to bars, which
// the tear-down destroys.
inline CKvoPToolBar* AddToolbarWith(CWnd* parent, std::vector<CKvoPToolBar*>& bars, const CKvoPToolbarButton& button,
                                    int x, int y) {
    auto* bar = new CKvoPToolBar;
    EXPECT_TRUE(bar->CreateEx(parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1),
                              AFX_IDW_TOOLBAR + 1 + (UINT)bars.size()));
    bar->InsertButton(button);
    bar->SetWindowPos(nullptr, x, y, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->AdjustLayout();
    bars.push_back(bar);
    return bar;
}
