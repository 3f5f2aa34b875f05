// A real control window in a hidden host window, with the English language module bound,
// for tests that drive the document frames as the control shows them: commands go to the
// current frame and its update handlers answer the enabled and checked states. Message
// boxes are counted and answered No.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "tests/support/FakeDialogs.h"
#include "tests/control/widgets/EnglishDialogTest.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"

namespace controltest {

class CTestCtrl : public CTavlix50Ctrl {
public:
    BOOL Make(HWND parent, int width, int height) {
        RECT pos{0, 0, width, height};
        return CreateControlWindow(parent, pos);
    }
};

class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    BOOL enabled = TRUE;
    int checked = -1;
};

inline void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class ControlWindowTest : public EnglishModuleTest {
protected:
    explicit ControlWindowTest(int width = 800, int height = 600) : m_width(width), m_height(height) {}
    void SetUp() override {
        SetBoardModeFlag(0);
        m_host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, m_width, m_height, nullptr, nullptr, nullptr,
                                   nullptr);
        ASSERT_TRUE(m_host);
        m_ctrl = new CTestCtrl;
        ASSERT_TRUE(m_ctrl->Make(m_host, m_width, m_height));
        m_paths = std::make_unique<CPathAnswers>();
        m_boxAnswers = std::make_unique<CBoxAnswers>();
        m_boxAnswers->answer = [this](const CString&, UINT) {
            ++m_boxes;
            return IDNO;
        };
    }
    void TearDown() override {
        m_boxAnswers.reset();
        m_paths.reset();
        m_ctrl->DestroyWindow();
        m_ctrl->Release();
        ::DestroyWindow(m_host);
    }
    // A new document of the kind the command makes, as the current frame.
    void Open(UINT newCommand) {
        m_ctrl->SendMessage(WM_COMMAND, newCommand, 0);
        Pump();
        m_frame = m_ctrl->GetCurrentFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    CQivPage* Page() { return m_frame->GetDocument()->GetCurrentPage(); }
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    CStateUI Update(UINT id) {
        CStateUI state;
        state.m_nID = id;
        state.DoUpdate(m_frame, FALSE);
        return state;
    }
    BOOL Enabled(UINT id) { return Update(id).enabled; }

    const int m_width, m_height;
    HWND m_host = nullptr;
    CTestCtrl* m_ctrl = nullptr;
    CQivMain* m_frame = nullptr;
    int m_boxes = 0;
    std::unique_ptr<CPathAnswers> m_paths;      // the paths the commands ask for
    std::unique_ptr<CBoxAnswers> m_boxAnswers;  // the messages, each counted and answered No
};

}  // namespace controltest
