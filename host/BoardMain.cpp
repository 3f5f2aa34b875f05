/*
 * Main window of the board program and the hub between the control, the tool panel and the two
 * page bars. Board mode on raises the frame over the screen, moves the panel inside it as a child
 * and hides the taskbar. Board mode off hides the frame and returns the panel to the desktop as a
 * topmost window. Shortcut commands reach the control's shortcut methods through a table, and
 * control events hide or show the panel and bar or post the close.
 */
#include "host/BoardMain.h"

#include "host/HostLanguage.h"
#include "host/res/BoardIds.h"
#include "platform/App.h"
#include "platform/Module.h"

IMPLEMENT_DYNCREATE(CBoardMain, CFrameWnd)

BEGIN_MESSAGE_MAP(CBoardMain, CFrameWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_COMMAND_RANGE(ID_ACCEL_CHAR_BOLD, ID_ACCEL_SELECT_ALL, OnAccelerator)
ON_COMMAND_RANGE(ID_ACCEL_COPY, ID_ACCEL_REDO, OnAccelerator)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBoardMain)
ON_EVENT(CBoardMain, IDC_BOARD_CONTROL, DISPID_CurrentWindowChange, OnCurrentWindowChange, VTS_NONE)
ON_EVENT(CBoardMain, IDC_BOARD_CONTROL, DISPID_InBoardDialogMode, OnInBoardDialogMode, VTS_NONE)
ON_EVENT(CBoardMain, IDC_BOARD_CONTROL, DISPID_BoardExit, OnBoardExit, VTS_NONE)
END_EVENTSINK_MAP()

namespace {

// The shortcut commands and the control's methods they call.
struct AccelCommand {
    UINT command;
    DISPID method;
};
// Order does not matter: OnAccelerator scans the whole table, and a command id without an entry
// does nothing.
const AccelCommand kAccelCommands[] = {
    {ID_ACCEL_SELECT_ALL, DISPID_AccelEditSelectAll},
    {ID_ACCEL_CHAR_BOLD, DISPID_AccelCharBold},
    {ID_ACCEL_COPY, DISPID_AccelEditCopy},
    {ID_ACCEL_CHAR_CENTER, DISPID_AccelCharCenter},
    {ID_ACCEL_CHAR_ITALIC, DISPID_AccelCharItalic},
    {ID_ACCEL_CHAR_LEFT, DISPID_AccelCharLeft},
    {ID_ACCEL_PAGE_INSERT, DISPID_AccelPageInsert},
    {ID_ACCEL_CHAR_RIGHT, DISPID_AccelCharRight},
    {ID_ACCEL_CHAR_UNDERLINE, DISPID_AccelCharUnderline},
    {ID_ACCEL_PASTE, DISPID_AccelEditPaste},
    {ID_ACCEL_CUT, DISPID_AccelEditCut},
    {ID_ACCEL_REDO, DISPID_AccelEditRedo},
    {ID_ACCEL_UNDO, DISPID_AccelEditUndo},
    {ID_ACCEL_PAGE_HOME, DISPID_AccelPageHome},
    {ID_ACCEL_PAGE_END, DISPID_AccelPageEnd},
    {ID_ACCEL_PAGE_PREV, DISPID_AccelPagePrev},
    {ID_ACCEL_PAGE_NEXT, DISPID_AccelPageNext},
};

// The taskbar is shown or hidden, never activated: it must not take the foreground from the
// board that hides it.
void ShowTaskbar(bool show) {
    if (HWND taskbar = FindTaskbar())
        ::SetWindowPos(
            taskbar, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace

HWND FindTaskbar() {
    return ::FindWindowW(L"Shell_TrayWnd", L"");
}

CBoardMain::CBoardMain() = default;
CBoardMain::~CBoardMain() = default;

BOOL CBoardMain::LoadBoardFrame() {
    UseProgramResources();
    return LoadFrame(IDR_BOARD_MAIN, WS_OVERLAPPEDWINDOW);
}

BOOL CBoardMain::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.hMenu = nullptr;
    // The tool-window style keeps the frame off the taskbar, and the popup style removes caption
    // and frame; the size is that of the primary screen.
    cs.dwExStyle = WS_EX_TOOLWINDOW;
    cs.style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    const SIZE screen = GetPrimaryScreenSize();
    cs.x = 0;
    cs.y = 0;
    cs.cx = screen.cx;
    cs.cy = screen.cy;
    return TRUE;
}

int CBoardMain::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // The control fills the client area; the page bars created next are children laid over it.
    m_control.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, this, IDC_BOARD_CONTROL);
    m_control.SetBoardMode();
    m_control.HidePanel();
    m_panel.Create(this);
    m_pageBarA.Create(this);
    m_pageBarB.Create(this);
    return 0;
}

void CBoardMain::OnSetFocus(CWnd*) {
    // The focus stays where it is: the frame hands it on to nobody.
}

void CBoardMain::OnDestroy() {
    // The taskbar is restored in either mode, since board mode may have hidden it.
    ShowTaskbar(true);
    // The panel floats outside the frame while board mode is off; it goes with the frame.
    if (m_panel.m_hWnd) m_panel.DestroyWindow();
    CFrameWnd::OnDestroy();
}

void CBoardMain::OnClose() {
    // m_documentsClosed stops a second FileExit prompt once the documents are closed, whether here
    // or by the control's own exit.
    if (!m_documentsClosed && !m_control.FileExit()) return;
    m_documentsClosed = TRUE;
    CFrameWnd::OnClose();
}

void CBoardMain::CloseAfterExit() {
    m_documentsClosed = TRUE;
    PostMessage(WM_CLOSE);
}

void CBoardMain::OnAccelerator(UINT nID) {
    for (const auto& a : kAccelCommands)
        if (a.command == nID) m_control.Accel(a.method);
}

void CBoardMain::SetBoardModeOn() {
    m_boardMode = TRUE;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (m_panel.m_hWnd) {
        // The panel's screen origin is converted into frame client coordinates and the panel is
        // moved there before it is reparented, so it keeps its place on screen. With the client
        // area starting at screen 1,1, a panel at screen 100,200 is set to 99,199.
        CPoint origin(0, 0);
        m_panel.ClientToScreen(&origin);
        ScreenToClient(&origin);
        m_panel.SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_panel.SetParent(this);
        m_panel.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ::SetForegroundWindow(m_hWnd);
    ShowTaskbar(false);
}

void CBoardMain::SetBoardModeOff() {
    m_boardMode = FALSE;
    ShowWindow(SW_HIDE);
    if (m_panel.m_hWnd) {
        CPoint origin(0, 0);
        // The screen origin is read while the panel is still a child, then used as its desktop
        // position.
        m_panel.ClientToScreen(&origin);
        m_panel.SetParent(nullptr);
        // Back on the desktop the panel floats over every other window again.
        m_panel.SetWindowPos(&wndTopMost, origin.x, origin.y, 0, 0, SWP_NOSIZE);
        ::SetForegroundWindow(m_panel.m_hWnd);
    }
    ShowTaskbar(true);
}

CBoardPageBar& CBoardMain::GetCurrentPageBar() {
    // Bar B serves Word documents, bar A every other document.
    return m_control.IsWordDoc() ? m_pageBarB : m_pageBarA;
}

void CBoardMain::ShowBarsForDocument() {
    const bool word = m_control.IsWordDoc() != FALSE;
    CBoardPageBar& hide = word ? m_pageBarA : m_pageBarB;
    CBoardPageBar& show = word ? m_pageBarB : m_pageBarA;
    if (hide.m_hWnd && hide.IsWindowVisible()) hide.ShowWindow(SW_HIDE);
    if (show.m_hWnd && !show.IsWindowVisible()) show.ShowWindow(SW_SHOWNA);
}

void CBoardMain::ApplyPenStyle(int kind, int width, COLORREF colour) {
    m_control.SetBoardPenStyle(kind, width, (long)colour);
    // The current bar's recognition flag is applied again with every pen change, so each bar keeps
    // its own setting.
    m_control.SetBoardPenRecognize(GetCurrentPageBar().GetRecognizeFlag());
}

void CBoardMain::SetDrawMode(int mode) {
    m_control.SetBoardDrawMode(mode);
}

void CBoardMain::SetPageBackground(COLORREF colour) {
    m_pageBackground = colour;
    m_control.SetBoardDocBkgd((long)colour);
}

void CBoardMain::InsertNewPage() {
    m_control.InsertBlankPage();
    SetBoardModeOn();
}

void CBoardMain::DrawOnDesktop() {
    // The panel is hidden, and the pause lets the desktop beneath it repaint before the control
    // captures the screen.
    m_panel.ShowWindow(SW_HIDE);
    ::Sleep(50);
    m_control.InsertScreenPage();
    SetBoardModeOn();
    m_panel.ShowWindow(SW_SHOWNA);
}

BOOL CBoardMain::OpenDocument() {
    const BOOL wasOn = m_boardMode;
    // Board mode goes on before the open dialog and is switched back off only if it was off and
    // nothing opened.
    if (!wasOn) SetBoardModeOn();
    const BOOL opened = m_control.FileOpen();
    if (!opened && !wasOn) SetBoardModeOff();
    return opened;
}

void CBoardMain::RunScreenTool(ScreenTool tool) {
    HWND taskbar = FindTaskbar();
    // Outside board mode the taskbar is hidden only for the tool's call and shown again after it
    // returns; in board mode it is already hidden.
    if (!m_boardMode && taskbar) ShowTaskbar(false);
    switch (tool) {
    case kBlackScreen: m_control.ScreenBlack(); break;
    case kCurtain: m_control.ScreenCuratin(); break;
    case kSpotlight: m_control.ScreenFocus(); break;
    }
    if (!m_boardMode && taskbar) ShowTaskbar(true);
}

void CBoardMain::ToggleCalculator() {
    if (m_control.IsBoardCalcVisible())
        m_control.BoardHideCalc();
    else
        m_control.BoardShowCalc();
}

void CBoardMain::OnInBoardDialogMode() {
    CBoardPageBar& bar = GetCurrentPageBar();
    // The same rule as the idle handler: the panel and the current bar hide while a control dialog
    // is open.
    const int show = m_control.InBoardDialog() ? SW_HIDE : SW_SHOWNA;
    if (m_panel.m_hWnd) m_panel.ShowWindow(show);
    if (bar.m_hWnd) bar.ShowWindow(show);
}

void CBoardMain::OnBoardExit() {
    CloseAfterExit();
}
