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
#include "control/document/DocumentHost.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/StrokeList.h"
#include "control/shell/QivMain.h"
#include "control/shell/ShowView.h"
#include "platform/Gdi.h"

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


// Dispatches everything queued, and keeps doing so until `until` holds (or a second).
inline void Pump(const std::function<bool()>& until = nullptr, DWORD ms = 100) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (until ? until() : ::GetTickCount() - start >= ms) return;
        if (::GetTickCount() - start > 5000) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline INPUT MouseInput(DWORD flags, POINT screen = {0, 0}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = (LONG)((screen.x * 65536LL + w - 1) / w);
        input.mi.dy = (LONG)((screen.y * 65536LL + h - 1) / h);
    }
    return input;
}

inline void Send(INPUT input) { ::SendInput(1, &input, sizeof(INPUT)); }

inline void KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// One gesture played from a second thread with short pauses, while this thread pumps.
struct Step {
    enum Kind { Move, Down, Up, RightDown, RightUp, CtrlDown, CtrlUp, Pause } kind;
    POINT at{0, 0};  // screen, for moves
};

// After the gesture the canvas gets WM_CANCELMODE, so a loop that missed its end can never
// hold the test: it ends as on a lost capture.
inline void Play(const std::vector<Step>& steps, HWND cancelTarget = nullptr) {
    std::atomic<bool> done{false};
    std::thread player([&] {
        for (const Step& s : steps) {
            switch (s.kind) {
            case Step::Move: Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, s.at)); break;
            case Step::Down: Send(MouseInput(MOUSEEVENTF_LEFTDOWN)); break;
            case Step::Up: Send(MouseInput(MOUSEEVENTF_LEFTUP)); break;
            case Step::RightDown: Send(MouseInput(MOUSEEVENTF_RIGHTDOWN)); break;
            case Step::RightUp: Send(MouseInput(MOUSEEVENTF_RIGHTUP)); break;
            case Step::CtrlDown: KeyInput(VK_CONTROL, false); break;
            case Step::CtrlUp: KeyInput(VK_CONTROL, true); break;
            case Step::Pause: ::Sleep(100); break;
            }
            ::Sleep(15);
        }
        ::Sleep(150);
        DWORD_PTR result = 0;
        if (cancelTarget) ::SendMessageTimeoutW(cancelTarget, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 2000, &result);
        ::Sleep(30);
        done = true;
    });
    Pump([&] { return done.load(); });
    player.join();
    Pump(nullptr, 100);
}

// A press at the first point, moves through the others, a release at the last.
inline std::vector<Step> Drag(const std::vector<POINT>& points) {
    std::vector<Step> steps;
    steps.push_back({Step::Move, points.front()});
    steps.push_back({Step::Down});
    for (size_t i = 1; i < points.size(); ++i) steps.push_back({Step::Move, points[i]});
    steps.push_back({Step::Up});
    return steps;
}

// The points of a path from a to b, every `step` pixels.
inline std::vector<POINT> Line(POINT a, POINT b, int steps) {
    std::vector<POINT> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
    return points;
}

class CanvasTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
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
        m_view = dynamic_cast<CShowView*>(CWnd::FromHandlePermanent(::GetDlgItem(*m_frame, AFX_IDW_PANE_FIRST)));
        ASSERT_NE(m_view, nullptr) << "the frame made the view by its class";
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
    struct Shot {
        std::unique_ptr<CMemDC> dc;
        COLORREF At(int x, int y) const { return ::GetPixel(*dc, x, y); }
    };
    Shot TakeShot(const wchar_t* name) {
        Pump();
        ::UpdateWindow(*Canvas());
        CRect client;
        Canvas()->GetClientRect(&client);
        Shot shot;
        shot.dc = std::make_unique<CMemDC>(client.Width(), client.Height(), 0xFEFEFE);
        HDC screen = ::GetDC(nullptr);
        const POINT origin = Screen(0, 0);
        ::BitBlt(*shot.dc, 0, 0, client.Width(), client.Height(), screen, origin.x, origin.y, SRCCOPY);
        ::ReleaseDC(nullptr, screen);
        const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
        ::CreateDirectoryW(dir.c_str(), nullptr);
        CPictureWriter::SaveBitmap(shot.dc->GetBitmap(), (dir + L"\\" + name + L".png").c_str());
        return shot;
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
