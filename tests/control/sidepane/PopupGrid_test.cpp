// The popup palettes in real modal runs: their geometry and placement, the split cell's
// regions, the toggles of the variant palette, and the ways a popup closes without a
// command. Each run is scripted through the framework's dialog hook, which posts the
// pointer messages the popup then takes in its own loop.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "control/base/FontSize.h"
#include "control/base/LangBinding.h"
#include "control/base/FileUtil.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"
#include "platform/Dialog.h"
#include "tests/control/sidepane/CommandSink.h"
#include "tests/support/InputPlayer.h"

namespace {

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Runs the popup at (x, y); script gets the popup window once its modal run has started.
void RunPopup(CPopupGridBase& popup, int x, int y, const std::function<void(HWND)>& script) {
    AfxSetDialogHook([&](CDialog& dialog) { script(dialog.m_hWnd); });
    popup.ShowAt(x, y);
    AfxSetDialogHook(nullptr);
    PumpMessages();
}

LPARAM GridAt(CPoint p) {
    return MAKELPARAM(p.x, p.y);
}

// An image list of n grey-free 32 x 32 pictures.
HIMAGELIST Pictures(int n, int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24, n, 0);
    for (int i = 0; i < n; ++i) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all{0, 0, size, size};
        HBRUSH brush = ::CreateSolidBrush(RGB(40 * i, 0, 200));
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ImageList_Add(list, bitmap, nullptr);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
    }
    return list;
}

class PopupGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();  // the popup's dialog template comes from the language module
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    void SetUp() override { OverrideSystemLanguage(0x0409); }
    void TearDown() override {
        OverrideSystemLanguage(0);
        if (m_list) ImageList_Destroy(m_list);
    }
    CCommandSink m_sink;
    HIMAGELIST m_list = nullptr;
};

}  // namespace

TEST_F(PopupGridTest, GeometryFollowsTheGridAndThePositionGiven) {
    struct Case {
        int columns, rows, width, height;
        int gap;
        CSize window;
    };
    const Case cases[] = {
        {12, 12, 48, 17, 2, {634, 262}}, {4, 4, 28, 24, 6, {170, 154}}, {18, 2, 20, 20, 2, {442, 58}}};
    for (const Case& c : cases) {
        CPopupGridDlg popup(c.columns, c.rows, c.width, c.height);
        EXPECT_EQ(popup.GetGap(), c.gap);
        EXPECT_EQ(popup.GetWindowSize(), c.window);
        EXPECT_EQ(popup.GetCellRect(1, 1),
                  CRect(3 * c.gap + c.width, 3 * c.gap + c.height, 3 * c.gap + 2 * c.width, 3 * c.gap + 2 * c.height));
    }
    CPopupGridDlg popup(4, 4, 28, 24);
    CRect placed;
    HWND captured = nullptr;
    RunPopup(popup, 0, 200, [&](HWND wnd) {
        ::GetWindowRect(wnd, &placed);
        captured = ::GetCapture();
        ::PostMessageW(wnd, WM_KEYDOWN, 'A', 0);
    });
    EXPECT_EQ(placed, CRect(0, 200, 170, 354));
    EXPECT_NE(captured, nullptr) << "the popup holds the mouse";
    RunPopup(popup, 0, 0, [&](HWND wnd) {
        ::GetWindowRect(wnd, &placed);
        ::PostMessageW(wnd, WM_KEYDOWN, 'A', 0);
    });
    const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(placed, CRect((sx - 170) / 2, (sy - 154) / 2, (sx - 170) / 2 + 170, (sy - 154) / 2 + 154)) << "centred";
    EXPECT_TRUE(m_sink.commands.empty()) << "a key closes the popup without a command";
}

TEST_F(PopupGridTest, AReleaseOnACellSendsItsCommandAndElsewhereNothing) {
    m_list = Pictures(2, 28);
    struct Case {
        const char* name;
        CPoint point;  // client point of the release; (-1, -1): the first cell's centre
        std::vector<UINT> sent;
    };
    CPopupGridDlg probe(4, 4, 28, 24);
    const CRect first = probe.GetCellRect(0, 0), second = probe.GetCellRect(1, 0);
    const Case cases[] = {
        {"on the first cell", first.CenterPoint(), {36001}},
        {"on the text cell", second.CenterPoint(), {36002}},
        {"on the gap between them", CPoint(first.right + 2, first.top + 5), {}},
        {"on an empty cell", probe.GetCellRect(2, 2).CenterPoint(), {}},
        {"outside the popup", CPoint(-40, -40), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.commands.clear();
        CPopupGridDlg popup(4, 4, 28, 24);
        ASSERT_TRUE(popup.SetIconCell(&m_sink, 36001, m_list, 0, 0, 0, 0, 0));
        GridTextCellDesc text;
        text.owner = &m_sink;
        text.command = 36002;
        text.column = 1;
        text.text = L"sin";
        text.face = L"Times New Roman";
        text.height = 12;
        ASSERT_TRUE(popup.SetTextCell(text));
        EXPECT_FALSE(popup.SetIconCell(&m_sink, 1, m_list, 0, 4, 0, 0, 0)) << "outside the grid";
        RunPopup(popup, 0, 200, [&](HWND wnd) {
            ::PostMessageW(wnd, WM_MOUSEMOVE, 0, GridAt(c.point));
            ::PostMessageW(wnd, WM_LBUTTONUP, 0, GridAt(c.point));
        });
        EXPECT_EQ(m_sink.commands, c.sent);
    }
}

TEST_F(PopupGridTest, ASplitCellSendsTheCommandOfTheRegionUnderThePointer) {
    m_list = Pictures(1, 32);
    struct Case {
        CPoint offset;
        std::vector<UINT> sent;
    };
    const Case cases[] = {{{5, 25}, {101}}, {{20, 25}, {102}}, {{11, 25}, {}},
                          {{5, 5}, {103}},  {{20, 5}, {104}},  {{31, 25}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        m_sink.commands.clear();
        CPopupGridDlg popup(2, 1, 32, 32);
        ASSERT_TRUE(popup.SetImageCell(&m_sink, m_list, 0, 101, 102, 103, 104, 0, 0));
        const CRect cell = popup.GetCellRect(0, 0);
        RunPopup(popup, 0, 200, [&](HWND wnd) {
            ::PostMessageW(wnd, WM_LBUTTONUP, 0, GridAt(CPoint(cell.left + c.offset.x, cell.top + c.offset.y)));
        });
        EXPECT_EQ(m_sink.commands, c.sent);
    }
    // The simplified-Chinese layout: the bottom-left corner region is narrower at the top.
    OverrideSystemLanguage(2052);
    EXPECT_EQ(CGridCell::SplitRegion(CPoint(20, 5), true), 5) << "the character region";
    EXPECT_EQ(CGridCell::SplitRegion(CPoint(5, 5), true), 3);
    CRect highlight;
    EXPECT_EQ(CGridCell::SplitRegion(CPoint(5, 15), true, &highlight), 4);
    EXPECT_EQ(highlight, CRect(0, 0, 10, 20));
    EXPECT_EQ(CGridCell::SplitRegion(CPoint(11, 15), true), 0);
}

TEST_F(PopupGridTest, TogglesChooseTheVariantAndKeepThePopupOpen) {
    m_list = Pictures(4, 28);
    struct Case {
        const char* name;
        std::vector<int> toggleClicks;  // 1: the group-1 toggle, 2: the group-2 toggle
        UINT sent;
    };
    const Case cases[] = {
        {"Border on: variant 1", {}, 502},
        {"Border switched off: variant 0", {1}, 501},
        {"both on: the fourth command", {2}, 504},
        {"Border off, Down on: variant 2", {1, 2}, 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.commands.clear();
        CPopupGridDlg2 popup(3, 2, 28, 24);
        ASSERT_TRUE(popup.SetTextCell(1, L"Border", 0, 1, 1));
        ASSERT_TRUE(popup.SetTextCell(2, L"Down", 1, 1, 0));
        EXPECT_FALSE(popup.SetTextCell(3, L"No", 2, 1, 0)) << "groups are 1 and 2";
        const int commands[4] = {501, 502, 503, 504}, images[4] = {0, 1, 2, 3};
        ASSERT_TRUE(popup.SetImageCell4(&m_sink, commands, m_list, images, 0, 0));
        EXPECT_EQ(popup.GetVariant(), 1);
        RunPopup(popup, 0, 200, [&](HWND wnd) {
            for (int toggle : c.toggleClicks)
                ::PostMessageW(wnd, WM_LBUTTONUP, 0, GridAt(popup.GetCellRect(toggle - 1, 1).CenterPoint()));
            ::PostMessageW(wnd, WM_LBUTTONUP, 0, GridAt(popup.GetCellRect(0, 0).CenterPoint()));
        });
        // The toggles' releases kept the popup open: the last release reached the command cell.
        EXPECT_EQ(m_sink.commands, (std::vector<UINT>{c.sent})) << "posted, so it arrives after the popup closed";
    }
}

// One click as a person gives it (input through the system, the pointer moved onto the
// cell, pressed and released) sends the cell's command at once and closes the popup; a
// click outside every cell closes it with nothing sent. The popup holds the mouse from its
// opening, so the press and release outside it come to it too.
TEST_F(PopupGridTest, OneRealClickOnACellSendsItsCommand) {
    m_list = Pictures(2, 28);
    struct Case {
        const char* name;
        int column, row;  // -1: a point left of the popup
        std::vector<UINT> sent;
    };
    const Case cases[] = {
        {"on the first cell", 0, 0, {36001}},
        {"on the second cell", 1, 0, {36002}},
        {"on an empty cell", 2, 2, {}},
        {"outside the popup", -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.commands.clear();
        CPopupGridDlg popup(4, 4, 28, 28);
        ASSERT_TRUE(popup.SetIconCell(&m_sink, 36001, m_list, 0, 0, 0, 0, 0));
        ASSERT_TRUE(popup.SetIconCell(&m_sink, 36002, m_list, 1, 1, 0, 0, 0));
        std::thread player;
        std::atomic<bool> open{false};
        AfxSetDialogHook([&](CDialog& dialog) {
            POINT at = {-30, 20};
            if (c.column >= 0) at = popup.GetCellRect(c.column, c.row).CenterPoint();
            ::ClientToScreen(dialog.m_hWnd, &at);
            player = inputplayer::ClickDuringModalLoop(at, dialog.m_hWnd, open);
        });
        popup.ShowAt(100, 200);
        AfxSetDialogHook(nullptr);
        player.join();
        PumpMessages();
        EXPECT_FALSE(open) << "the click closed the popup";
        EXPECT_EQ(m_sink.commands, c.sent);
    }
}

namespace {

// A popup whose cell (0, 0) is clicked through the system's input while the popup opens,
// before its modal loop runs: a quick hand that clicks where the palette appears.
class CClickedWhileOpening : public CPopupGridDlg {
public:
    using CPopupGridDlg::CPopupGridDlg;
    BOOL OnInitDialog() override {
        const BOOL result = CPopupGridDlg::OnInitDialog();
        POINT at = GetCellRect(0, 0).CenterPoint();
        ::ClientToScreen(m_hWnd, &at);
        using namespace inputplayer;
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at));
        Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
        Send(MouseInput(MOUSEEVENTF_LEFTUP));
        return result;
    }
};

}  // namespace

// The popup holds the mouse from its opening on: a click given while it opens, before it
// is on screen, is its first click and sends the cell's command.
TEST_F(PopupGridTest, AClickGivenWhileThePopupOpensReachesIt) {
    m_list = Pictures(1, 28);
    for (const POINT place : {POINT{0, 0}, POINT{100, 200}}) {
        SCOPED_TRACE(place.x ? "under a button" : "centred");
        m_sink.commands.clear();
        CClickedWhileOpening popup(4, 4, 28, 28);
        ASSERT_TRUE(popup.SetIconCell(&m_sink, 36001, m_list, 0, 0, 0, 0, 0));
        std::atomic<bool> open{false};
        std::thread closer;
        AfxSetDialogHook([&](CDialog& dialog) {
            HWND window = dialog.m_hWnd;
            closer = std::thread([window, &open] { inputplayer::EscapeIfStillShown(window, open); });
        });
        popup.ShowAt(place.x, place.y);
        AfxSetDialogHook(nullptr);
        if (closer.joinable()) closer.join();
        PumpMessages();
        EXPECT_EQ(m_sink.commands, std::vector<UINT>{36001});
        EXPECT_FALSE(open);
    }
}

TEST_F(PopupGridTest, EveryFunctionNameStaysInsideItsCell) {
    // Each name of the function palette painted by its cell into the middle of three cells'
    // width: its letters stay inside the cell, as tall as the face makes them.
    CMathFuncTable table;
    ASSERT_GT(table.GetCount(), 0);
    const int w = table.cellWidth, h = table.cellHeight;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 3 * w, h);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF paper = RGB(255, 255, 255);
    for (int n = 0; n < table.GetCount(); ++n) {
        const CMathFuncEntry* entry = table.GetAt(n);
        CPopupGridDlg popup(1, 1, w, h);
        GridTextCellDesc cell;
        cell.owner = &m_sink;
        cell.command = 45000 + n;
        cell.text = entry->name;
        cell.face = entry->face;
        cell.height = entry->height;
        cell.bold = entry->bold;
        ASSERT_TRUE(popup.SetTextCell(cell));
        RECT all{0, 0, 3 * w, h};
        ::FillRect(dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        popup.GetCell(0, 0)->Paint(CDC::FromHandle(dc), CRect(w, 0, 2 * w, h), false, CPoint());
        int outside = 0, left = 3 * w, right = -1, top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 3 * w; ++x) {
                if (::GetPixel(dc, x, y) == paper) continue;
                if (x < w || x >= 2 * w) ++outside;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        std::string name;
        for (const wchar_t* c = entry->name; *c; ++c) name += (char)*c;
        EXPECT_EQ(outside, 0) << name << " runs out of its cell";
        ASSERT_GE(right, left) << name << " draws nothing";
        EXPECT_GE(bottom - top + 1, entry->height / 2) << name << " is shrunk below half its height";
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}
