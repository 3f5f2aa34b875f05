// The full-screen frame, the tool panel and the page bars built inside the test program
// with a stand-in control: board mode, the panel's groups and slider, the page bar's zoom
// rules, the setup dialog with the autostart value, the picker and the tray icon.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "host/AboutDlg.h"
#include "host/AutoStart.h"
#include "host/BoardApp.h"
#include "host/KvoPURLLinkButton.h"
#include "host/BoardMain.h"
#include "host/HostLanguage.h"
#include "host/PanelLayout.h"
#include "host/PickerDlg.h"
#include "host/RecordSetupDlg.h"
#include "host/TrayIcon.h"
#include "host/res/BoardIds.h"
#include "host/res/HostResourceIds.h"
#include "host/res/HostTextIds.h"
#include "platform/Dialog.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "tests/host/FakeControl.h"
#include "tests/support/HelpViewer.h"

namespace {

class BoardFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindLanguageModule()) << "DoskEng51B.dll beside the test program";
        InitPanelLayout();
    }
    void SetUp() override {
        frame = new CBoardMain;
        ASSERT_TRUE(frame->LoadBoardFrame());
        frame->Control().AttachDispatch(&control);
        control.SetShort(DISPID_GetViewRatio, 1000);
        panel = frame->Panel().m_hWnd;
        screen = GetPrimaryScreenSize();
    }
    void TearDown() override {
        AfxSetDialogHook(nullptr);
        if (frame) {
            frame->Control().AttachDispatch(nullptr);
            frame->DestroyWindow();  // deletes itself
        }
    }
    void Command(UINT id) { ::SendMessageW(panel, WM_COMMAND, id, 0); }
    HWND Item(HWND parent, int id) { return ::GetDlgItem(parent, id); }
    bool Shown(HWND parent, int id) { return ::IsWindowVisible(Item(parent, id)) != FALSE; }
    bool Pressed(HWND parent, int id) { return ::SendMessageW(Item(parent, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(HWND parent, int id) { return ::IsWindowEnabled(Item(parent, id)) != FALSE; }
    RECT Rect(HWND hwnd) {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        return r;
    }

    FakeControl control;
    CBoardMain* frame = nullptr;
    HWND panel = nullptr;
    SIZE screen{};
};

TEST_F(BoardFrame, CreationBuildsTheCollapsedPanelAndBothPageBars) {
    wchar_t title[32] = {};
    ::GetWindowTextW(panel, title, 32);
    EXPECT_STREQ(L"Tavlix-Panel", title);
    const RECT r = Rect(panel);
    EXPECT_EQ(screen.cx - 314, r.left);
    EXPECT_EQ(screen.cy - 101, r.top);
    EXPECT_EQ(314, r.right - r.left);
    EXPECT_EQ(71, r.bottom - r.top);
    EXPECT_FALSE(::IsWindowVisible(frame->m_hWnd));
    // Page bars A and B at the right edge, 30 pixels below the top.
    // (In the frame's client area.)
    RECT a = Rect(frame->PageBarA().m_hWnd), b = Rect(frame->PageBarB().m_hWnd);
    ::MapWindowPoints(nullptr, frame->m_hWnd, (POINT*)&a, 2);
    ::MapWindowPoints(nullptr, frame->m_hWnd, (POINT*)&b, 2);
    EXPECT_EQ(screen.cx - 70, a.left);
    EXPECT_EQ(30, a.top);
    EXPECT_EQ(193, a.bottom - a.top);
    EXPECT_EQ(125, b.bottom - b.top);
    // Bar B has no page or background buttons.
    EXPECT_EQ(nullptr, Item(frame->PageBarB().m_hWnd, ID_BAR_PREVIOUS_PAGE));
    EXPECT_NE(nullptr, Item(frame->PageBarA().m_hWnd, ID_BAR_BACKGROUND));
}

TEST_F(BoardFrame, CommonPenOnTheDesktopTakesAScreenPageAndShowsThePenRow) {
    Command(ID_PANEL_COMMON_PEN);
    EXPECT_TRUE(frame->IsBoardModeOn());
    EXPECT_EQ(1, control.CountOf(DISPID_InsertScreenPage));
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(frame->m_hWnd, ::GetAncestor(panel, GA_PARENT));
    frame->Panel().RefreshPanelState();
    EXPECT_TRUE(Shown(panel, ID_PANEL_PEN_FIRST));
    EXPECT_TRUE(Pressed(panel, ID_PANEL_PEN_FIRST));
    EXPECT_FALSE(Shown(panel, ID_PANEL_PEN_FIRST + 6));  // artistic pens stay hidden
    EXPECT_TRUE(Shown(panel, ID_PANEL_COLOUR_FIRST));
    EXPECT_TRUE(Pressed(panel, ID_PANEL_COMMON_PEN));
    EXPECT_TRUE(Pressed(panel, ID_PANEL_TOGGLE_BOARD));
    // Expanded by the pen row, its bottom 30 pixels above the screen's.
    const RECT r = Rect(panel);
    EXPECT_EQ(114, r.bottom - r.top);
    EXPECT_EQ(screen.cy - 30, r.bottom);
    EXPECT_EQ(screen.cx, r.right);

    // Back to the desktop: the panel floats again at the same place, collapsed.
    Command(ID_PANEL_TOGGLE_BOARD);
    EXPECT_FALSE(frame->IsBoardModeOn());
    EXPECT_FALSE(::IsWindowVisible(frame->m_hWnd));
    const RECT back = Rect(panel);
    EXPECT_EQ(r.left, back.left);
    EXPECT_EQ(r.top, back.top);
    EXPECT_EQ(71, back.bottom - back.top);
    EXPECT_TRUE(::GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(BoardFrame, ToolsRowOpensOnTheDesktopAndClosesWithoutSendingAPen) {
    Command(ID_PANEL_TOOLS);
    frame->Panel().RefreshPanelState();
    EXPECT_EQ(kToolToolsRow, frame->Panel().GetTool());
    EXPECT_EQ(114, Rect(panel).bottom - Rect(panel).top);
    EXPECT_TRUE(Shown(panel, ID_PANEL_SPOTLIGHT));
    EXPECT_TRUE(Enabled(panel, ID_PANEL_SETUP));
    EXPECT_TRUE(Enabled(panel, ID_HOST_EXIT));
    EXPECT_FALSE(Enabled(panel, ID_PANEL_CALCULATOR));  // only on the board
    EXPECT_TRUE(Enabled(panel, ID_HOST_HELP));          // the help file beside the program
    EXPECT_FALSE(Shown(panel, ID_PANEL_PEN_FIRST));     // pens stay hidden on the desktop
    EXPECT_FALSE(Enabled(panel, ID_PANEL_ERASER));

    const int pens = control.CountOf(DISPID_SetBoardPenStyle);
    Command(ID_PANEL_TOOLS);
    frame->Panel().RefreshPanelState();
    EXPECT_EQ(kToolPencil, frame->Panel().GetTool());
    EXPECT_EQ(pens, control.CountOf(DISPID_SetBoardPenStyle));
    EXPECT_FALSE(Shown(panel, ID_PANEL_SPOTLIGHT));
    EXPECT_FALSE(frame->IsBoardModeOn());
    // The keyboard and the screen tools do nothing harmful without their programs.
    Command(ID_PANEL_KEYBOARD);
    Command(ID_PANEL_BLACK_SCREEN);
    EXPECT_EQ(1, control.CountOf(DISPID_ScreenBlack));
}

TEST_F(BoardFrame, PensErasersAndTheWidthSliderReachTheControl) {
    Command(ID_PANEL_COMMON_PEN);
    // The slider: a press on the track at 30 of 50 pixels gives level 4, width 8.
    ::SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(169 + 30, 90));
    const FakeControl::Call* pen = control.LastOf(DISPID_SetBoardPenStyle);
    ASSERT_NE(nullptr, pen);
    EXPECT_EQ((std::vector<long>{1, 8, 0}), pen->values);
    EXPECT_EQ(4, frame->Panel().Presets()[kToolPencil].level);

    // The three-colour pen has neither colours nor width.
    ::SendMessageW(panel, WM_COMMAND, ID_PANEL_PEN_FIRST + 9, 0);
    frame->Panel().RefreshPanelState();
    EXPECT_EQ((std::vector<long>{10, 1, -1}), control.LastOf(DISPID_SetBoardPenStyle)->values);
    EXPECT_FALSE(Shown(panel, ID_PANEL_COLOUR_FIRST));
    EXPECT_TRUE(Shown(panel, ID_PANEL_PEN_FIRST + 9));

    // A colour button selects that colour of the pen.
    ::SendMessageW(panel, WM_COMMAND, ID_PANEL_PEN_FIRST, 0);
    ::SendMessageW(panel, WM_COMMAND, ID_PANEL_COLOUR_FIRST + 2, 0);
    EXPECT_EQ((std::vector<long>{1, 8, (long)RGB(0, 0, 255)}), control.LastOf(DISPID_SetBoardPenStyle)->values);

    // Erasers: the last one (big) first; clear all is a mode only.
    Command(ID_PANEL_ERASER);
    EXPECT_EQ((std::vector<long>{kToolBigEraser}), control.LastOf(DISPID_SetBoardDrawMode)->values);
    Command(ID_PANEL_CLEAR_ALL);
    EXPECT_EQ((std::vector<long>{kToolClearAll}), control.LastOf(DISPID_SetBoardDrawMode)->values);
    EXPECT_EQ(kToolBigEraser, frame->Panel().GetTool());
    frame->Panel().RefreshPanelState();
    EXPECT_TRUE(Pressed(panel, ID_PANEL_ERASER_FIRST + 1));
    EXPECT_FALSE(Pressed(panel, ID_PANEL_CLEAR_ALL));
}

TEST_F(BoardFrame, DoubleClickOnAColourButtonOpensThePickerWithThatColour) {
    Command(ID_PANEL_COMMON_PEN);
    COLORREF shown = 0;
    AfxSetDialogHook([&](CDialog& d) {
        auto* picker = dynamic_cast<CPickerDlg*>(&d);
        ASSERT_NE(nullptr, picker);
        shown = picker->GetColour();
        // Cell 12: red 0, green 255, blue 0.
        const CRect cell = picker->CellRect(12);
        d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
    });
    HWND button = Item(panel, ID_PANEL_COLOUR_FIRST + 1);
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(ID_PANEL_COLOUR_FIRST + 1, BN_DOUBLECLICKED), (LPARAM)button);
    AfxSetDialogHook(nullptr);
    EXPECT_EQ(RGB(255, 0, 0), shown);  // the pencil's colour B
    EXPECT_EQ(1, frame->Panel().Presets()[kToolPencil].selected);
    EXPECT_EQ(RGB(0, 255, 0), frame->Panel().Presets()[kToolPencil].colours[1]);
    EXPECT_EQ((std::vector<long>{1, 2, (long)RGB(0, 255, 0)}), control.LastOf(DISPID_SetBoardPenStyle)->values);
}

// Help shows the language module's help file from the program's folder in the system's
// viewer; when the file is not there (the menu's item stays enabled) a message names it.
TEST_F(BoardFrame, HelpOpensTheHelpFileOrNamesTheMissingFile) {
    const CString path = GetProgramDir() + L"\\" + GetHostText(IDS_HOST_HELP_FILE);
    ASSERT_TRUE(FileExists(path)) << "the build puts the help files beside the program";
    std::vector<CString> messages;
    AfxSetMessageBoxHook([&](const CString& text, UINT) {
        messages.push_back(text);
        return IDOK;
    });

    Command(ID_HOST_HELP);
    HWND viewer = WaitForHelpViewer(L"Tavlix Whiteboard Help");
    ASSERT_NE(viewer, nullptr) << "the viewer shows the file under its title";
    EXPECT_EQ(HelpContents(viewer).size(), 7u);
    EXPECT_TRUE(messages.empty());
    ::SendMessageW(viewer, WM_CLOSE, 0, 0);

    const CString away = path + L".away";
    ASSERT_TRUE(::MoveFileExW(path, away, MOVEFILE_REPLACE_EXISTING));
    Command(ID_HOST_HELP);
    ::MoveFileExW(away, path, MOVEFILE_REPLACE_EXISTING);
    AfxSetMessageBoxHook(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], L"Please check " + path);
}

TEST_F(BoardFrame, ShortcutsCallTheControlsShortcutMethods) {
    const struct {
        UINT command;
        DISPID method;
    } cases[] = {
        {ID_ACCEL_CUT, 60},         {ID_ACCEL_COPY, 61},        {ID_ACCEL_PASTE, 62},
        {ID_ACCEL_UNDO, 63},        {ID_ACCEL_REDO, 64},        {ID_ACCEL_SELECT_ALL, 65},
        {ID_ACCEL_CHAR_BOLD, 66},   {ID_ACCEL_CHAR_ITALIC, 67}, {ID_ACCEL_CHAR_UNDERLINE, 68},
        {ID_ACCEL_CHAR_LEFT, 69},   {ID_ACCEL_CHAR_CENTER, 70}, {ID_ACCEL_CHAR_RIGHT, 71},
        {ID_ACCEL_PAGE_INSERT, 72}, {ID_ACCEL_PAGE_HOME, 73},   {ID_ACCEL_PAGE_END, 74},
        {ID_ACCEL_PAGE_NEXT, 75},   {ID_ACCEL_PAGE_PREV, 76},
    };
    for (const auto& c : cases) {
        control.calls.clear();
        frame->SendMessage(WM_COMMAND, c.command, 0);
        ASSERT_EQ(1u, control.calls.size()) << c.command;
        EXPECT_EQ(c.method, control.calls[0].dispid) << c.command;
    }
    // A key goes through the program's shortcut table: Home is the first page.
    control.calls.clear();
    MSG key{frame->m_hWnd, WM_KEYDOWN, VK_HOME, 0};
    EXPECT_TRUE(frame->PreTranslateMessage(&key));
    ASSERT_EQ(1u, control.calls.size());
    EXPECT_EQ(DISPID_AccelPageHome, control.calls[0].dispid);
}

// The panel drawn into a bitmap by its own painting (its face, then each shown button at its
// place, as their owner-draw requests paint them), written to bin/renders for a person to look at.
struct PanelPicture {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    PanelPicture(HWND panel, const wchar_t* name) {
        RECT r{};
        ::GetClientRect(panel, &r);
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, r.right, r.bottom);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(dc, bitmap);
        ::SendMessageW(panel, WM_PRINTCLIENT, (WPARAM)dc, PRF_CLIENT);
        for (HWND child = ::GetWindow(panel, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            RECT c{};
            ::GetWindowRect(child, &c);
            ::MapWindowPoints(nullptr, panel, (POINT*)&c, 2);
            POINT previous{};
            ::SetViewportOrgEx(dc, c.left, c.top, &previous);
            // The owner-drawn button paints itself as for WM_DRAWITEM, into this DC.
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_BUTTON;
            dis.CtlID = (UINT)::GetDlgCtrlID(child);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = child;
            dis.hDC = dc;
            ::GetClientRect(child, &dis.rcItem);
            KvoDrawOwnerButton(&dis);
            ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
        }
        const CString dir = GetProgramDir() + L"\\renders";
        ::CreateDirectoryW(dir, nullptr);
        ::SelectObject(dc, old);
        EXPECT_TRUE(CPictureWriter::SaveBitmap(CBitmap::FromHandle(bitmap), dir + L"\\" + name + L".png"));
        old = ::SelectObject(dc, bitmap);
    }
    ~PanelPicture() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
};

TEST_F(BoardFrame, ExpandedPanelShowsThePensColoursAsSwatchesAndTheKnobAtItsLevel) {
    Command(ID_PANEL_COMMON_PEN);
    frame->Panel().RefreshPanelState();
    PanelPicture picture(panel, L"board_panel_pencil");
    // The three colour buttons are solid swatches of black, red and blue inside their frame.
    EXPECT_EQ(RGB(0, 0, 0), picture.At(235, 90));
    EXPECT_EQ(RGB(255, 0, 0), picture.At(255, 90));
    EXPECT_EQ(RGB(0, 0, 255), picture.At(275, 90));
    // The knob of level 1 is centred at 169 + 50 / 7 = 176, over the track.
    EXPECT_EQ(RGB(187, 208, 238), picture.At(176, 85));
    EXPECT_NE(RGB(187, 208, 238), picture.At(200, 85));
}

// The text of a framework button's tooltip.
std::wstring TooltipOf(HWND button) {
    auto* b = static_cast<CKvoPButton*>(CWnd::FromHandlePermanent(button));
    if (!b || !b->GetToolTipCtrl()) return L"";
    wchar_t text[80] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = text;
    ::SendMessageW(b->GetToolTipCtrl(), TTM_ENUMTOOLSW, 0, (LPARAM)&ti);
    return text;
}

TEST_F(BoardFrame, PageBarZoomUndoAndPageModes) {
    Command(ID_PANEL_COMMON_PEN);
    HWND bar = frame->PageBarA().m_hWnd;
    frame->PageBarA().RefreshPageBar();
    EXPECT_FALSE(Enabled(bar, ID_BAR_ACTUAL_SIZE));
    EXPECT_EQ(L"75", TooltipOf(Item(bar, ID_BAR_ZOOM_OUT)));
    EXPECT_EQ(L"150", TooltipOf(Item(bar, ID_BAR_ZOOM_IN)));
    EXPECT_TRUE(Enabled(bar, ID_BAR_RECOGNIZE));  // the pencil is recognisable

    ::SendMessageW(bar, WM_COMMAND, ID_BAR_ZOOM_IN, 0);
    EXPECT_EQ((std::vector<long>{1500}), control.LastOf(DISPID_SetViewRatio)->values);
    control.SetShort(DISPID_GetViewRatio, 800);  // the control's own zoom, off the list
    frame->PageBarA().RefreshPageBar();
    EXPECT_FALSE(Enabled(bar, ID_BAR_ACTUAL_SIZE));  // left as it was
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_ZOOM_OUT, 0);
    EXPECT_EQ((std::vector<long>{1000}), control.LastOf(DISPID_SetViewRatio)->values);

    // Undo only when the control allows it and no dialog is open.
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_UNDO, 0);
    EXPECT_EQ(0, control.CountOf(DISPID_BoardEditUndo));
    control.SetBool(DISPID_CanBoardEditUndo, true);
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_UNDO, 0);
    EXPECT_EQ(1, control.CountOf(DISPID_BoardEditUndo));
    control.SetBool(DISPID_InBoardDialog, true);
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_UNDO, 0);
    EXPECT_EQ(1, control.CountOf(DISPID_BoardEditUndo));
    control.SetBool(DISPID_InBoardDialog, false);

    // Page move and back to the pen.
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_PAGE_MOVE, 0);
    EXPECT_EQ(kToolPageMove, frame->Panel().GetTool());
    EXPECT_EQ((std::vector<long>{kToolPageMove}), control.LastOf(DISPID_SetBoardDrawMode)->values);
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_PAGE_MOVE, 0);
    EXPECT_EQ(kToolPencil, frame->Panel().GetTool());

    // Shape recognition goes with the next pen.
    ::SendMessageW(bar, WM_COMMAND, ID_BAR_RECOGNIZE, 0);
    EXPECT_EQ((std::vector<long>{1}), control.LastOf(DISPID_SetBoardPenRecognize)->values);
    ::SendMessageW(panel, WM_COMMAND, ID_PANEL_PEN_FIRST + 2, 0);
    EXPECT_EQ((std::vector<long>{1}), control.LastOf(DISPID_SetBoardPenRecognize)->values);
}

TEST_F(BoardFrame, DialogOfTheControlHidesThePanelAndBoardExitClosesLater) {
    Command(ID_PANEL_COMMON_PEN);
    control.SetBool(DISPID_InBoardDialog, true);
    frame->OnInBoardDialogMode();
    EXPECT_FALSE(::IsWindowVisible(panel));
    control.SetBool(DISPID_InBoardDialog, false);
    frame->OnInBoardDialogMode();
    EXPECT_TRUE(::IsWindowVisible(panel));

    // The close is posted: the frame is still there when the event returns.
    HWND hwnd = frame->m_hWnd;
    frame->OnBoardExit();
    EXPECT_TRUE(::IsWindow(hwnd));
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindow(panel));
    frame = nullptr;  // it deleted itself
}

// A document the control keeps open at its save prompt (Escape) keeps the program open,
// whether the close comes from the panel's Exit or from the window itself.
TEST_F(BoardFrame, ADocumentKeptAtItsSavePromptKeepsTheProgramOpen) {
    HWND hwnd = frame->m_hWnd;
    control.SetBool(DISPID_FileExit, false);
    Command(ID_HOST_EXIT);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(2, control.CountOf(DISPID_FileExit));

    control.SetBool(DISPID_FileExit, true);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(3, control.CountOf(DISPID_FileExit));
    frame = nullptr;  // it deleted itself
}

TEST_F(BoardFrame, RecordingPausesResumesAndStopsAndKeepsExitAndSetupDisabledMeanwhile) {
    // The recording state as the control's calls leave it; the start from the desktop
    // needs the file dialog, so the test begins in a paused recording.
    CBoardPanel& p = frame->Panel();
    Command(ID_PANEL_TOOLS);
    Command(ID_PANEL_RECORD_PAUSE);
    EXPECT_EQ(kRecordPaused, p.GetRecordState());
    EXPECT_EQ(1, control.CountOf(DISPID_RecordPause));
    p.RefreshPanelState();
    EXPECT_FALSE(Enabled(panel, ID_HOST_EXIT));
    EXPECT_FALSE(Enabled(panel, ID_PANEL_SETUP));
    EXPECT_TRUE(Enabled(panel, ID_PANEL_RECORD_STOP));
    // Exit does nothing while a recording is not stopped.
    Command(ID_HOST_EXIT);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(0, control.CountOf(DISPID_FileExit));

    Command(ID_PANEL_RECORD);  // continue
    EXPECT_EQ(kRecording, p.GetRecordState());
    EXPECT_EQ(1, control.CountOf(DISPID_RecordResume));
    p.RefreshPanelState();
    EXPECT_FALSE(Enabled(panel, ID_PANEL_RECORD));
    EXPECT_TRUE(Enabled(panel, ID_PANEL_RECORD_PAUSE));

    Command(ID_PANEL_RECORD_STOP);
    EXPECT_EQ(kRecordStopped, p.GetRecordState());
    EXPECT_EQ(1, control.CountOf(DISPID_RecordStop));
    p.RefreshPanelState();
    EXPECT_TRUE(Enabled(panel, ID_HOST_EXIT));
    EXPECT_FALSE(Enabled(panel, ID_PANEL_RECORD_STOP));
}

TEST_F(BoardFrame, IdlePassesFollowTheControlsDialogAndDocumentKindAndLeavePageModes) {
    CBoardApp app;
    app.m_pMainWnd = frame;
    Command(ID_PANEL_COMMON_PEN);
    HWND barA = frame->PageBarA().m_hWnd, barB = frame->PageBarB().m_hWnd;

    // A dialog of the control is open: panel and page bar go, and idle time is asked for.
    control.SetBool(DISPID_InBoardDialog, true);
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(::IsWindowVisible(panel));
    EXPECT_FALSE(::IsWindowVisible(barA));
    control.SetBool(DISPID_InBoardDialog, false);
    app.OnIdle(0);
    EXPECT_TRUE(::IsWindowVisible(panel));
    EXPECT_TRUE(::IsWindowVisible(barA));
    EXPECT_FALSE(::IsWindowVisible(barB));

    // A word document brings bar B.
    control.SetBool(DISPID_IsWordDoc, true);
    app.OnIdle(0);
    EXPECT_FALSE(::IsWindowVisible(barA));
    EXPECT_TRUE(::IsWindowVisible(barB));
    control.SetBool(DISPID_IsWordDoc, false);

    // Page zoom is left when the control no longer allows it.
    ::SendMessageW(barA, WM_COMMAND, ID_BAR_ZOOM_SELECTION, 0);
    EXPECT_EQ(kToolPageZoom, frame->Panel().GetTool());
    control.SetBool(DISPID_CanBoardPageZoom, true);
    app.OnIdle(0);
    EXPECT_EQ(kToolPageZoom, frame->Panel().GetTool());
    control.SetBool(DISPID_CanBoardPageZoom, false);
    app.OnIdle(0);
    EXPECT_EQ(kToolPencil, frame->Panel().GetTool());

    // Hidden to the notification area: nothing is refreshed, idle time is asked for.
    Command(ID_PANEL_HIDE_TO_TRAY);
    const size_t calls = control.calls.size();
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_EQ(calls, control.calls.size());
    EXPECT_FALSE(::IsWindowVisible(panel));
    app.m_pMainWnd = nullptr;
}

TEST_F(BoardFrame, TheTaskbarHidesInBoardModeAndComesBackWithTheDesktopAndAtTheEnd) {
    // The taskbar: the system's when there is one, else a stand-in of its class.
    HWND own = nullptr;
    if (!FindTaskbar()) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Shell_TrayWnd";
        ::RegisterClassW(&wc);
        own = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
    }
    HWND taskbar = FindTaskbar();
    ASSERT_NE(nullptr, taskbar);
    ::ShowWindow(taskbar, SW_SHOWNA);
    Command(ID_PANEL_TOGGLE_BOARD);
    EXPECT_FALSE(::IsWindowVisible(taskbar));
    Command(ID_PANEL_TOGGLE_BOARD);
    EXPECT_TRUE(::IsWindowVisible(taskbar));
    // A screen tool from the desktop hides it only while it runs.
    Command(ID_PANEL_CURTAIN);
    EXPECT_TRUE(::IsWindowVisible(taskbar));
    EXPECT_EQ(1, control.CountOf(DISPID_ScreenCuratin));
    // Ending in board mode shows it again.
    Command(ID_PANEL_TOGGLE_BOARD);
    EXPECT_FALSE(::IsWindowVisible(taskbar));
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_TRUE(::IsWindowVisible(taskbar));
    if (own) ::DestroyWindow(own);
}

// The menu's File popup as the panel prepares it.
struct PreparedMenu {
    HMENU menu = nullptr;
    HMENU file = nullptr;
    HMENU window = nullptr;
    ~PreparedMenu() {
        if (menu) ::DestroyMenu(menu);
    }
};

void Prepare(CBoardPanel& panel, PreparedMenu& m) {
    m.menu = ::LoadMenuW(GetLanguageModule(), MAKEINTRESOURCEW(IDR_HOST_MENU));
    ASSERT_NE(nullptr, m.menu);
    m.file = ::GetSubMenu(m.menu, 0);
    panel.PrepareMenu(m.file);
    m.window = ::GetSubMenu(m.file, HOST_MENU_WINDOW_POSITION);
}

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

bool Grayed(HMENU menu, UINT id) {
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

TEST_F(BoardFrame, WindowListWithOneWordDocumentHasNoTrailingSeparator) {
    control.SetText(DISPID_GetBoardWindowTitle, L"Whiteboard");
    control.SetBool(DISPID_IsBoardWindowActive, false);
    control.SetText(DISPID_GetWordWindowTitle, L"");
    control.SetText(DISPID_GetShowWindowTitle, L"");
    PreparedMenu m;
    Prepare(frame->Panel(), m);
    ASSERT_NE(nullptr, m.window);
    // Without any documents only the board item stays.
    EXPECT_EQ(1, ::GetMenuItemCount(m.window));
    EXPECT_EQ(L"Whiteboard", ItemText(m.window, 0));
    // Board mode off: Save, Save As and Close are grayed, Open is not.
    EXPECT_FALSE(Grayed(m.file, ID_HOST_FILE_OPEN));
    EXPECT_TRUE(Grayed(m.file, ID_HOST_FILE_SAVE));
    EXPECT_TRUE(Grayed(m.file, ID_HOST_FILE_CLOSE));
    EXPECT_FALSE(Grayed(m.file, ID_HOST_EXIT));
}

TEST_F(BoardFrame, WindowListShowsTheBoardASeparatorAndTheWordDocument) {
    // A fake answering one word document: every slot answers the same title, so the
    // list is checked with a control whose slots after the first are empty.
    struct OneWordDocument : FakeControl {
        HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                         VARIANT* pResult, EXCEPINFO* excep, UINT* argErr) override {
            if (dispid == DISPID_GetWordWindowTitle && pResult) {
                const short slot = params->rgvarg[0].iVal;
                VariantInit(pResult);
                pResult->vt = VT_BSTR;
                pResult->bstrVal = SysAllocString(slot == 0 ? L"Lesson.doc" : L"");
                return S_OK;
            }
            return FakeControl::Invoke(dispid, riid, lcid, flags, params, pResult, excep, argErr);
        }
    } word;
    word.SetText(DISPID_GetBoardWindowTitle, L"Whiteboard");
    word.SetBool(DISPID_IsWordWindowActive, true);
    word.SetBool(DISPID_InBoardDialog, false);
    frame->Control().AttachDispatch(&word);
    Command(ID_PANEL_TOGGLE_BOARD);
    PreparedMenu m;
    Prepare(frame->Panel(), m);
    frame->Control().AttachDispatch(&control);
    ASSERT_NE(nullptr, m.window);
    ASSERT_EQ(3, ::GetMenuItemCount(m.window));
    EXPECT_EQ(L"Whiteboard", ItemText(m.window, 0));
    EXPECT_EQ(MF_SEPARATOR, ::GetMenuState(m.window, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(L"Lesson.doc", ItemText(m.window, 2));
    EXPECT_TRUE(::GetMenuState(m.window, ID_HOST_WINDOW_WORD_FIRST, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(Grayed(m.file, ID_HOST_FILE_SAVE));
}

TEST_F(BoardFrame, PressingTheTopStripWithoutMovingLeavesThePanelInPlace) {
    const RECT before = Rect(panel);
    // The button is not really down, so the drag ends at once where it began.
    ::SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    const RECT after = Rect(panel);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_TRUE(::IsWindowVisible(panel));
}

// Runs the setup command with a hook that clicks the given controls and then the button.
void RunSetup(HWND panel, std::vector<int> clicks, int end) {
    AfxSetDialogHook([clicks, end](CDialog& dialog) {
        for (int id : clicks)
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog.m_hWnd, id));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(end, BN_CLICKED), (LPARAM)::GetDlgItem(dialog.m_hWnd, end));
    });
    ::SendMessageW(panel, WM_COMMAND, ID_PANEL_SETUP, 0);
    AfxSetDialogHook(nullptr);
}

std::wstring AutoStartValue() {
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof(value);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, BOARD_AUTOSTART_KEY, BOARD_AUTOSTART_VALUE, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return L"";
    return value;
}

TEST_F(BoardFrame, SetupWritesAndDeletesTheAutostartValueAndKeepsCancelledChanges) {
    ClearAutoStart();
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);

    RunSetup(panel, {IDC_SETUP_AUTO_MODE}, IDCANCEL);
    EXPECT_EQ(L"", AutoStartValue());
    EXPECT_FALSE(frame->IsBoardModeOn());  // back on the desktop afterwards
    EXPECT_TRUE(::IsWindowVisible(panel));

    RunSetup(panel, {IDC_SETUP_AUTO_MODE, IDC_SETUP_FPS10, IDC_SETUP_PCM}, IDOK);
    EXPECT_EQ(self, AutoStartValue());
    EXPECT_TRUE(IsAutoStart());
    EXPECT_EQ(10, frame->Panel().GetFramesPerSecond());
    EXPECT_EQ(3, frame->Panel().GetAudioKind());

    RunSetup(panel, {IDC_SETUP_MANUAL_MODE}, IDOK);
    EXPECT_EQ(L"", AutoStartValue());
    EXPECT_FALSE(IsAutoStart());
}

TEST(RecordSetupDialog, UntickingAudioDisablesTheFormatsAndTickingItAgainChoosesMp3) {
    ASSERT_TRUE(BindLanguageModule());
    UseLanguageResources();
    CRecordSetupDlg dialog;
    dialog.m_audioKind = 2;
    dialog.m_framesPerSecond = 5;
    std::vector<std::string> seen;
    AfxSetDialogHook([&](CDialog& d) {
        auto checked = [&](int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; };
        auto click = [&](int id) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(d.m_hWnd, id));
        };
        EXPECT_TRUE(checked(IDC_SETUP_ADPCM));
        EXPECT_TRUE(checked(IDC_SETUP_FPS5));
        EXPECT_TRUE(checked(IDC_SETUP_MANUAL_MODE));
        EXPECT_TRUE(::GetWindowLongW(d.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
        click(IDC_SETUP_AUDIO);
        EXPECT_FALSE(checked(IDC_SETUP_AUDIO));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_SETUP_MP3)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDC_SETUP_PCM)));
        click(IDC_SETUP_AUDIO);
        EXPECT_TRUE(checked(IDC_SETUP_MP3));
        EXPECT_FALSE(checked(IDC_SETUP_ADPCM));
        click(IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    AfxSetDialogHook(nullptr);
    UseProgramResources();
    EXPECT_EQ(1, dialog.m_audioKind);
}

TEST(ColourPicker, CellsHoldThe64ColoursAndAClickOutsideKeepsTheColour) {
    EXPECT_EQ(RGB(0, 0, 0), PickerCellColour(0));
    EXPECT_EQ(RGB(0, 0, 255), PickerCellColour(3));
    EXPECT_EQ(RGB(0, 85, 0), PickerCellColour(4));
    EXPECT_EQ(RGB(85, 0, 0), PickerCellColour(16));
    EXPECT_EQ(RGB(255, 255, 255), PickerCellColour(63));

    InitPanelLayout();
    UseProgramResources();
    struct Case {
        POINT click;
        COLORREF expected;
    } cases[] = {
        {{6 + 19 * 3 + 5, 25 + 20 * 1 + 5}, PickerCellColour(19)},
        {{2, 2}, RGB(0, 255, 0)},      // the gap above the grid
        {{-40, -40}, RGB(0, 255, 0)},  // outside the dialog
    };
    for (const auto& c : cases) {
        CPickerDlg picker(100, 100, RGB(0, 255, 0), nullptr);
        AfxSetDialogHook([&](CDialog& d) {
            RECT r{};
            ::GetWindowRect(d.m_hWnd, &r);
            EXPECT_EQ(314, r.right - r.left);
            EXPECT_EQ(114, r.bottom - r.top);
            d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.click.x, c.click.y));
        });
        picker.DoModal();
        AfxSetDialogHook(nullptr);
        EXPECT_EQ(c.expected, picker.GetColour()) << c.click.x << "," << c.click.y;
    }
}

TEST_F(BoardFrame, AboutBoxTitleAndLinksThatOpenTheirTargets) {
    std::vector<CString> opened;
    CKvoPURLLinkButton::SetOpenHook([&](const CString& target) { opened.push_back(target); });
    std::wstring title;
    AfxSetDialogHook([&](CDialog& d) {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(d.m_hWnd, IDC_ABOUT_TITLE, text, 64);
        title = text;
        auto* web = dynamic_cast<CKvoPURLLinkButton*>(CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDC_ABOUT_WEB)));
        auto* mail =
            dynamic_cast<CKvoPURLLinkButton*>(CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDC_ABOUT_MAIL)));
        EXPECT_NE(nullptr, web);
        EXPECT_NE(nullptr, mail);
        if (web && mail) {
            MSG key{web->m_hWnd, WM_KEYDOWN, VK_SPACE, 0};
            EXPECT_TRUE(web->PreTranslateMessage(&key));  // swallowed
            key.message = WM_KEYUP;
            EXPECT_TRUE(web->PreTranslateMessage(&key));  // swallowed, nothing opened
            EXPECT_TRUE(opened.empty());
            key.wParam = VK_RETURN;
            EXPECT_TRUE(web->PreTranslateMessage(&key));  // Enter opens the link
            mail->SetURL(L"teacher@school.example");
            key.hwnd = mail->m_hWnd;
            mail->PreTranslateMessage(&key);
        }
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ::SendMessageW(panel, WM_COMMAND, ID_HOST_ABOUT, 0);
    AfxSetDialogHook(nullptr);
    CKvoPURLLinkButton::SetOpenHook(nullptr);
    EXPECT_EQ(L"Tavlix Whiteboard 5.1", title);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(CString(L"http://www.orvantica.example"), opened[0]);   // its own text
    EXPECT_EQ(CString(L"mailto:teacher@school.example"), opened[1]);  // the set target
}

TEST(TrayIcon, ATipOf64CharactersIsRefusedAndAnIconNotSetUpIsNotAdded) {
    CTrayIcon icon;
    EXPECT_FALSE(icon.Add());
    EXPECT_FALSE(icon.Setup(nullptr, 1200, 1201, nullptr, std::wstring(64, L'x').c_str()));
    EXPECT_FALSE(icon.IsSetUp());
    EXPECT_FALSE(icon.Add());
    EXPECT_TRUE(icon.Setup(nullptr, 1200, 1201, nullptr, std::wstring(63, L'x').c_str()));
    EXPECT_TRUE(icon.IsSetUp());
    EXPECT_FALSE(icon.IsAdded());
}

TEST(HostLanguage, ModuleFromTheProgramFolderAndTextsByLanguage) {
    EXPECT_EQ(0, HostLanguageIndex(1033));
    EXPECT_EQ(1, HostLanguageIndex(2052));
    EXPECT_EQ(2, HostLanguageIndex(1028));
    EXPECT_EQ(2, HostLanguageIndex(3076));
    EXPECT_STREQ(L"DoskChns51B.dll", HostLanguageModuleName(2));
    ASSERT_TRUE(BindLanguageModule());
    EXPECT_EQ(GetProgramDir() + L"\\DoskEng51B.dll", GetLanguageModulePath());
    EXPECT_STREQ(L"Tavlix", GetHostText(10002));
    EXPECT_STREQ(L"", GetHostText(99999));
    EXPECT_STREQ(L"Save", GetHostText(41000));
}

// The panel menu's window list: the whiteboard, a separator, the word documents, a separator
// and the presentations, each separator only between entries that exist; the first active
// document is marked, and every entry is greyed while a dialog of the control is open.
TEST_F(BoardFrame, TheWindowListShowsTheOpenDocumentsWithoutStraySeparators) {
    struct Case {
        std::vector<const wchar_t*> words, shows;
        std::vector<UINT> entries;  // 0: a separator
    } cases[] = {
        {{L"Document1"}, {}, {ID_HOST_WINDOW_BOARD, 0, ID_HOST_WINDOW_WORD_FIRST}},
        {{}, {L"lesson"}, {ID_HOST_WINDOW_BOARD, 0, ID_HOST_WINDOW_SHOW_FIRST}},
        {{L"Document1", L"Document2"},
         {L"lesson"},
         {ID_HOST_WINDOW_BOARD, 0, ID_HOST_WINDOW_WORD_FIRST, ID_HOST_WINDOW_WORD_FIRST + 1, 0,
          ID_HOST_WINDOW_SHOW_FIRST}},
        {{}, {}, {ID_HOST_WINDOW_BOARD}},
    };
    for (const Case& c : cases) {
        FakeControl fake;
        frame->Control().AttachDispatch(&fake);
        fake.SetText(DISPID_GetBoardWindowTitle, L"WhiteBoard*");
        fake.SetText(DISPID_GetWordWindowTitle, L"");
        fake.SetText(DISPID_GetShowWindowTitle, L"");
        for (size_t i = 0; i < c.words.size(); ++i) fake.SetTextFor(DISPID_GetWordWindowTitle, (long)i, c.words[i]);
        for (size_t i = 0; i < c.shows.size(); ++i) fake.SetTextFor(DISPID_GetShowWindowTitle, (long)i, c.shows[i]);
        fake.SetBoolFor(DISPID_IsWordWindowActive, 1, true);
        fake.SetBool(DISPID_InBoardDialog, false);

        UseLanguageResources();
        HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_HOST_MENU));
        UseProgramResources();
        ASSERT_NE(menu, nullptr);
        HMENU file = ::GetSubMenu(menu, 0);
        frame->Panel().PrepareMenu(file);
        HMENU list = ::GetSubMenu(file, HOST_MENU_WINDOW_POSITION);
        std::vector<UINT> entries;
        for (int i = 0; i < ::GetMenuItemCount(list); ++i)
            entries.push_back((::GetMenuState(list, i, MF_BYPOSITION) & MF_SEPARATOR) ? 0 : ::GetMenuItemID(list, i));
        EXPECT_EQ(entries, c.entries) << c.words.size() << " " << c.shows.size();
        wchar_t text[64] = {};
        ::GetMenuStringW(list, ID_HOST_WINDOW_BOARD, text, 64, MF_BYCOMMAND);
        EXPECT_EQ(std::wstring(text), L"WhiteBoard*");
        if (c.words.size() == 2) {
            EXPECT_TRUE(::GetMenuState(list, ID_HOST_WINDOW_WORD_FIRST + 1, MF_BYCOMMAND) & MF_CHECKED);
            EXPECT_FALSE(::GetMenuState(list, ID_HOST_WINDOW_WORD_FIRST, MF_BYCOMMAND) & MF_CHECKED);
            ::GetMenuStringW(list, ID_HOST_WINDOW_SHOW_FIRST, text, 64, MF_BYCOMMAND);
            EXPECT_EQ(std::wstring(text), L"lesson");
        }
        ::DestroyMenu(menu);

        // While a dialog of the control is open the entries are greyed.
        fake.SetBool(DISPID_InBoardDialog, true);
        UseLanguageResources();
        menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_HOST_MENU));
        UseProgramResources();
        file = ::GetSubMenu(menu, 0);
        frame->Panel().PrepareMenu(file);
        list = ::GetSubMenu(file, HOST_MENU_WINDOW_POSITION);
        EXPECT_TRUE(::GetMenuState(list, ID_HOST_WINDOW_BOARD, MF_BYCOMMAND) & MF_GRAYED);
        ::DestroyMenu(menu);
        frame->Control().AttachDispatch(&control);
    }
}
}  // namespace
