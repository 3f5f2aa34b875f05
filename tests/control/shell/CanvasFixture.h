// The whiteboard's page view and canvas in real windows for the canvas tests: a frame that
// made its CShowView by class, a real whiteboard document and page, and input sent through
// SendInput from a second thread while the test thread runs the canvas's loops (they read
// the cursor, so posted mouse messages would not do). Screenshots of the canvas are written
// to bin/renders/ for a person to look at.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/StrokeList.h"
#include "control/shell/QivMain.h"
#include "control/shell/ShowView.h"
#include "platform/Gdi.h"
#include "tests/control/base/ScreenShot.h"
#include "tests/support/InputPlayer.h"

namespace canvastest {

constexpr int kFrameW = 640;
constexpr int kFrameH = 480;

// The frame's side of the document: it forwards to the real view and canvas.
class CViewHost : public CDocumentHost {
public:
    CWnd* GetCanvas() override { return view ? view->GetCanvas() : nullptr; }
    CWnd* GetView() override { return view; }
    void Redraw() override {
        if (view && view->GetCanvas()) view->GetCanvas()->Redraw();
    }
    void UpdateCaret() override {}
    void HideCaret() override {}
    void GetPageRect(CRect& rect) override {
        if (view && view->GetCanvas()) view->GetCanvas()->GetPageRect(rect);
    }
    void GetScrollOrigin(CPoint& pixels) override {
        if (view) view->GetScrollOrigin(pixels);
    }
    void SendViewCommand(UINT id) override {
        if (view) view->SendMessage(WM_COMMAND, id);
    }
    void LayoutCanvas() override {
        if (view) view->LayoutCanvas();
    }
    void RefreshRuler() override {}
    void SendFrameCommand(UINT) override {}
    bool HasPageList() override { return false; }
    bool IsPageListShown() override { return false; }
    void RefreshSidePane() override {}
    void ScrollPageListTo(int) override {}
    void RebuildPageList() override {}
    CShowView* view = nullptr;
};

using namespace inputplayer;

class CanvasTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();  // as the control runs: the frame's menus and toolbars come from the module
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }

    void SetUp() override {
        SetBoardModeFlag(1);
        m_board = new CScreenDoc;
        m_board->SetHost(&m_host);
        m_board->GoToPage(0);
        m_frame = new CQivMain;
        m_frame->SetDocument(m_board);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CShowView);
        context.m_pCurrentDoc = m_board;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Board", WS_POPUP | WS_VISIBLE, CRect(0, 0, kFrameW, kFrameH), nullptr,
                                    nullptr, 0, &context));
        m_frame->ShowWindow(SW_SHOW);  // the document frame is made hidden, as the control makes it
        m_view = dynamic_cast<CShowView*>(m_frame->GetPageView());
        ASSERT_NE(m_view, nullptr) << "the frame made the view by its class";
        m_frame->HidePanel();  // as the control shows a frame: the view takes the whole client area
        m_host.view = m_view;
        ::SetForegroundWindow(*m_frame);
        ::SetFocus(*m_view->GetCanvas());
        m_view->LayoutCanvas();
        Pump();
    }
    void TearDown() override {
        m_frame->DestroyWindow();
        m_board->SetHost(nullptr);
        delete m_board;
        SetBoardModeFlag(0);
    }

    void Play(const std::vector<Step>& steps) { canvastest::Play(steps, *Canvas()); }
    CShowPage* Page() { return m_board->GetCurrentShowPage(); }
    CEditState* State() { return Page()->GetEditState(); }
    CStrokeList* Strokes() { return Page()->GetStrokes(); }
    CQivCanvas* Canvas() { return m_view->GetCanvas(); }
    // A canvas client point on the screen.
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(*Canvas(), &p);
        return p;
    }
    std::vector<POINT> Screen(const std::vector<POINT>& client) {
        std::vector<POINT> out;
        for (POINT p : client) out.push_back(Screen(p.x, p.y));
        return out;
    }

    // What the canvas shows on the screen now, after it painted.
    using Shot = ScreenShot;
    Shot TakeShot(const wchar_t* name) {
        Pump();
        ::UpdateWindow(*Canvas());
        return ShootClient(*Canvas(), 0xFEFEFE, name);
    }
    // How many pixels of the colour lie within 3 pixels of the point.
    static int Near(const Shot& shot, POINT p, COLORREF colour) {
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) n += shot.At(p.x + dx, p.y + dy) == colour;
        return n;
    }

    CViewHost m_host;
    CScreenDoc* m_board = nullptr;
    CQivMain* m_frame = nullptr;
    CShowView* m_view = nullptr;
};

}  // namespace canvastest
