// The control's menu bar and toolbar while a menu is used: a command chosen from a menu,
// also from a sub-menu, leaves no menu title highlighted once its handler has closed the
// menu (as the frame does after every command), and the toolbar's tooltip never shows over
// an open menu.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

#include "control/widgets/DrawExtBars.h"
#include "tests/support/ReadPixels.h"
#include "tests/uiframework/bars/MenuTestSupport.h"
#include "uiframework/frames/FrameWnd.h"

namespace {

constexpr UINT kNew = 1001, kFirst = 1003, kSecond = 1004, kExit = 1005, kUndo = 1006;
constexpr UINT kTools[] = {1101, 1102, 1103, 1104};

// Answers the message box of this thread with OK once it shows.
void CALLBACK AnswerOwnMessageBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            wchar_t cls[16] = {};
            ::GetClassNameW(hwnd, cls, 16);
            if (wcscmp(cls, L"#32770") != 0 || !::IsWindowVisible(hwnd)) return TRUE;
            *reinterpret_cast<HWND*>(lp) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    ::KillTimer(nullptr, timer);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A frame whose menu commands run as the control's frame runs most of them: a dialog, then
// the open menu closed and the focus given back to the view.
class CClosingFrame : public CKvoPFrameWnd {
public:
    CDrawExtMenuBar* menuBar = nullptr;
    CWnd view;
    std::vector<UINT> commands;

protected:
    void OnMenuCommand(UINT id) {
        commands.push_back(id);
        ::SetTimer(nullptr, 0, 50, AnswerOwnMessageBox);
        ::MessageBoxW(m_hWnd, L"The command's dialog", L"Dialog", MB_OK);
        if (menuBar) menuBar->CloseOpenMenu();
        view.SetFocus();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingFrame, CKvoPFrameWnd)
ON_COMMAND_RANGE(kNew, kUndo, OnMenuCommand)
ON_COMMAND_RANGE(1101, 1104, OnMenuCommand)
END_MESSAGE_MAP()

// File (New, Recent > First | Second, Exit) and Edit (Undo).
HMENU MakeMenu() {
    HMENU recent = ::CreatePopupMenu();
    ::AppendMenuW(recent, MF_STRING, kFirst, L"First");
    ::AppendMenuW(recent, MF_STRING, kSecond, L"Second");
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, kNew, L"New");
    ::AppendMenuW(file, MF_POPUP, (UINT_PTR)recent, L"Recent");
    ::AppendMenuW(file, MF_STRING, kExit, L"Exit");
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuW(edit, MF_STRING, kUndo, L"Undo");
    HMENU menu = ::CreateMenu();
    ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)file, L"File");
    ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)edit, L"Edit");
    return menu;
}

// The pixels of a bar as the screen shows them.
std::vector<uint32_t> BarPixels(CWnd* bar) {
    CRect r;
    bar->GetWindowRect(&r);
    HDC screen = ::GetDC(nullptr);
    std::vector<uint32_t> pixels = ReadPixels(screen, r.left, r.top, r.Width(), r.Height());
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

bool TooltipShown(HWND tooltip) {
    return ::IsWindowVisible(tooltip) != FALSE;
}

class DrawExtMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CClosingFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"menus", WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        menu = MakeMenu();
        menuBar = new CDrawExtMenuBar;
        ASSERT_TRUE(menuBar->CreateEx(frame));
        menuBar->CreateFromMenu(menu, TRUE);
        menuBar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(menuBar, AFX_IDW_DOCKBAR_TOP);
        frame->menuBar = menuBar;
        toolBar = new CDrawExtToolBar;
        ASSERT_TRUE(toolBar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
        const wchar_t* names[] = {L"Pen", L"Eraser", L"Select", L"Zoom"};
        for (int i = 0; i < 4; ++i) toolBar->InsertButton(CKvoPToolbarButton(kTools[i], -1, names[i], TRUE));
        toolBar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(toolBar, AFX_IDW_DOCKBAR_TOP);
        ASSERT_TRUE(frame->view.Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                       AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        Pump();
        // The tooltip shows at once, so that a short wait is a fair look for it.
        ::SendMessageW(toolBar->GetToolTip(), TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    }
    void TearDown() override {
        CloseActiveMenu();
        toolBar->DestroyWindow();
        delete toolBar;
        frame->menuBar = nullptr;
        DestroyBarAndFrame(menuBar, frame);
        ::DestroyMenu(menu);
    }
    // The centre of a toolbar button in screen coordinates.
    CPoint ToolCentre(int index) {
        CPoint at = toolBar->GetItemRect(index).CenterPoint();
        toolBar->ClientToScreen(&at);
        return at;
    }
    // Opens the File menu with a click on its title; its popup, or null.
    CKvoPPopupMenu* OpenFile() {
        CPoint title = menuBar->GetItemRect(0).CenterPoint();
        menuBar->ClientToScreen(&title);
        ClickAt(title);
        auto* fileTitle = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, menuBar->GetButton(0));
        if (!fileTitle || !PumpUntil([&] { return fileTitle->GetPopupMenu() != nullptr; })) return nullptr;
        return fileTitle->GetPopupMenu();
    }
    // A point of the view, away from the bars and the menus.
    CPoint ViewPoint() {
        CRect r;
        frame->view.GetWindowRect(&r);
        return CPoint(r.right - 20, r.bottom - 20);
    }
    // The centre of a menu item in screen coordinates.
    static CPoint ItemCentre(CKvoPPopupMenu* popup, int index) {
        CPoint at = popup->GetMenuBar()->GetItemRect(index).CenterPoint();
        popup->GetMenuBar()->ClientToScreen(&at);
        return at;
    }
    // The real mouse, moved to a screen point or clicked there; the windows see it as they
    // pump their messages.
    static void MouseTo(CPoint at) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof(input));
        PumpUntil([&] {
            POINT cursor;
            ::GetCursorPos(&cursor);
            return CPoint(cursor) == at;
        });
        Pump();
    }
    static void ClickAt(CPoint at) {
        MouseTo(at);
        INPUT buttons[2]{};
        buttons[0].type = buttons[1].type = INPUT_MOUSE;
        buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, buttons, sizeof(INPUT));
        Pump();
    }
    // Ticks of the frame's refresh timer with the cursor where it is, until the tooltip shows
    // or about ms have passed.
    bool TicksShowTooltip(int ms) {
        return PumpUntil(
            [&] {
                toolBar->TrackTooltip();
                return TooltipShown(toolBar->GetToolTip());
            },
            ms / 10);
    }

    CClosingFrame* frame = nullptr;
    CDrawExtMenuBar* menuBar = nullptr;
    CDrawExtToolBar* toolBar = nullptr;
    HMENU menu = nullptr;
};

TEST_F(DrawExtMenusTest, ACommandChosenFromAMenuOrASubMenuLeavesNoTitleHighlighted) {
    struct Case {
        const char* path;
        int item;     // in the File menu
        int subItem;  // in its sub-menu, -1 for none
        UINT command;
    } cases[] = {{"File > New", 0, -1, kNew}, {"File > Recent > Second", 1, 1, kSecond}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        frame->commands.clear();
        MouseTo(ViewPoint());
        const std::vector<uint32_t> plain = BarPixels(menuBar);
        CKvoPPopupMenu* chosenFrom = OpenFile();
        ASSERT_NE(chosenFrom, nullptr) << "File did not open";
        int item = c.item;
        if (c.subItem >= 0) {
            CKvoPPopupMenuBar* items = chosenFrom->GetMenuBar();
            auto* parent = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, items->GetButton(c.item));
            ASSERT_NE(parent, nullptr);
            MouseTo(ItemCentre(chosenFrom, c.item) + CPoint(-1, 0));
            MouseTo(ItemCentre(chosenFrom, c.item));
            ASSERT_TRUE(PumpUntil([&] { return parent->GetPopupMenu() != nullptr; })) << "the sub-menu did not open";
            chosenFrom = parent->GetPopupMenu();
            item = c.subItem;
        }
        MouseTo(ItemCentre(chosenFrom, item) + CPoint(-1, 0));
        ClickAt(ItemCentre(chosenFrom, item));
        ASSERT_TRUE(PumpUntil([&] {
            return CKvoPPopupMenu::GetActiveMenu() == nullptr && !menuBar->GetDroppedDownMenu() &&
                   frame->commands == std::vector<UINT>{c.command};
        })) << "the command did not run and close the menus";
        EXPECT_EQ(menuBar->GetHotIndex(), -1);
        MouseTo(ViewPoint());
        EXPECT_TRUE(PumpUntil([&] { return BarPixels(menuBar) == plain; }))
            << "a menu title stays highlighted after the command";
    }
}

TEST_F(DrawExtMenusTest, NoToolbarTooltipShowsOverAnOpenMenu) {
    // The File menu drops over the toolbar: the first button lies under it, the last beside it.
    CKvoPPopupMenu* file = OpenFile();
    ASSERT_NE(file, nullptr);
    CRect popup;
    file->GetWindowRect(&popup);
    const int last = toolBar->GetCount() - 1;
    ASSERT_TRUE(popup.PtInRect(ToolCentre(0))) << "the menu does not cover the first button";
    ASSERT_FALSE(popup.PtInRect(ToolCentre(last))) << "the menu covers the last button";
    CloseActiveMenu();
    ASSERT_TRUE(PumpUntil([&] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));

    // Over a button, with no menu open, the refresh ticks show its tooltip.
    MouseTo(ToolCentre(0));
    ASSERT_TRUE(TicksShowTooltip(2000)) << "no tooltip over the button";

    // With the menu open, neither the cursor on the menu over the first button nor on the
    // last button beside the menu brings a tooltip, and the one shown goes.
    file = OpenFile();
    ASSERT_NE(file, nullptr);
    for (int index : {last, 0}) {
        SCOPED_TRACE(index);
        MouseTo(ToolCentre(index));
        EXPECT_FALSE(TicksShowTooltip(500)) << "a toolbar tooltip shows while the menu is open";
        ASSERT_EQ(CKvoPPopupMenu::GetActiveMenu(), file) << "the menu closed";
    }

    // Once the menu has closed, the next ticks show the tooltip of the button under the
    // cursor again.
    CloseActiveMenu();
    ASSERT_TRUE(PumpUntil([&] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    MouseTo(ToolCentre(0));
    EXPECT_TRUE(TicksShowTooltip(2000)) << "no tooltip after the menu closed";
}

}  // namespace
