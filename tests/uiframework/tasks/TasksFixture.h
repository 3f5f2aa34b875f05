// A framework frame that can dock and float panes, with a tasks pane (or a toolbox) in it whose
// commands go to a recording owner.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/panes/TasksPane.h"

// Records the commands (and their control windows) a pane posts its owner.
class CRecordingOwner : public CWnd {
public:
    std::vector<std::pair<UINT, HWND>> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), (HWND)lParam);
        return TRUE;
    }
};

struct TasksFrameFixture : ::testing::Test {
    CKvoPFrameWnd* frame = nullptr;
    CRecordingOwner owner;

    void MakeFrame(int w = 500, int h = 420) {
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"tasks", WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 40 + w, 40 + h)));
        frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    }
    // A pane of the given class created on the frame at (0, 0, w, h).
    template <class T>
    void CreatePane(T& pane, int w, int h, UINT id = 0x3001, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT) {
        ASSERT_TRUE(pane.Create(L"Tasks", frame, CRect(0, 0, w, h), TRUE, id, style));
        pane.SetOwner(&owner);
        pane.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        frame = nullptr;
        if (owner.m_hWnd) owner.DestroyWindow();
    }
    static void AddPages(CKvoPTasksPane& pane, int n) {
        for (int i = 1; i <= n; ++i) pane.AddPage((L"Page " + std::to_wstring(i)).c_str());
    }
    static void Click(CWnd& wnd, CPoint pt) {
        wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
};
