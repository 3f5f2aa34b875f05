/*
 * Builds the floating panel, keeps its buttons in step with the current tool and board mode, sizes
 * and paints it, and runs the pen-width slider. Create loads the layout records and both
 * background bitmaps, makes every button from its layout record, registers the tray icon, then
 * runs RefreshPanelState and ApplyPen once. m_tool and m_presets are the shared state: the refresh
 * methods, Paint and the slider all read them, and the slider writes the current preset's level. A
 * width drag starts with a press on the knob, moves only m_draggedKnobX while the mouse is
 * captured, and commits the level on release.
 */
#include "host/BoardPanel.h"

#include <algorithm>

#include "control/base/PenTools.h"
#include "host/BoardMain.h"
#include "host/HostLanguage.h"
#include "host/PanelGeometry.h"
#include "host/PanelLayout.h"
#include "host/PageBarRules.h"
#include "host/WindowDrag.h"
#include "host/res/BoardIds.h"
#include "host/res/HostResourceIds.h"
#include "host/res/HostTextIds.h"
#include "platform/Dc.h"
#include "platform/Module.h"

// Each colour double-click is mapped to a fixed index 0 to 2, and the other-colour button runs
// OnOtherColour both for a click and for a double-click. The window range covers the board item
// and the word and show slots in one handler.
BEGIN_MESSAGE_MAP(CBoardPanel, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_DRAWITEM()
ON_MESSAGE(WM_BOARD_TRAY, OnTrayMessage)
ON_COMMAND(ID_PANEL_TOGGLE_BOARD, OnToggleBoard)
ON_COMMAND(ID_PANEL_NEW_PAGE, OnNewPage)
ON_COMMAND(ID_PANEL_COMMON_PEN, OnCommonPen)
ON_COMMAND(ID_PANEL_ARTISTIC_PEN, OnArtisticPen)
ON_COMMAND(ID_PANEL_ERASER, OnEraserMode)
ON_COMMAND(ID_PANEL_SELECT, OnSelect)
ON_COMMAND(ID_PANEL_RESOURCES, OnResources)
ON_COMMAND(ID_PANEL_TOOLS, OnTools)
ON_COMMAND(ID_PANEL_HIDE_TO_TRAY, OnHideToTray)
ON_COMMAND(ID_PANEL_MENU, OnMenu)
ON_COMMAND_RANGE(ID_PANEL_PEN_FIRST, ID_PANEL_PEN_LAST, OnPen)
ON_COMMAND_RANGE(ID_PANEL_COLOUR_FIRST, ID_PANEL_COLOUR_LAST, OnColour)
ON_CONTROL(BN_DOUBLECLICKED, ID_PANEL_COLOUR_FIRST, OnColourADouble)
ON_CONTROL(BN_DOUBLECLICKED, ID_PANEL_COLOUR_FIRST + 1, OnColourBDouble)
ON_CONTROL(BN_DOUBLECLICKED, ID_PANEL_COLOUR_FIRST + 2, OnColourCDouble)
ON_COMMAND(ID_PANEL_OTHER_COLOUR, OnOtherColour)
ON_CONTROL(BN_DOUBLECLICKED, ID_PANEL_OTHER_COLOUR, OnOtherColour)
ON_COMMAND_RANGE(ID_PANEL_ERASER_FIRST, ID_PANEL_ERASER_LAST, OnEraser)
ON_COMMAND(ID_PANEL_CLEAR_ALL, OnClearAll)
ON_COMMAND(ID_PANEL_SPOTLIGHT, OnSpotlight)
ON_COMMAND(ID_PANEL_CURTAIN, OnCurtain)
ON_COMMAND(ID_PANEL_BLACK_SCREEN, OnBlackScreen)
ON_COMMAND(ID_PANEL_CALCULATOR, OnCalculator)
ON_COMMAND(ID_PANEL_KEYBOARD, OnKeyboard)
ON_COMMAND(ID_PANEL_RECORD, OnRecord)
ON_COMMAND(ID_PANEL_RECORD_PAUSE, OnRecordPause)
ON_COMMAND(ID_PANEL_RECORD_STOP, OnRecordStop)
ON_COMMAND(ID_PANEL_SETUP, OnSetup)
ON_COMMAND(ID_HOST_HELP, OnHelp)
ON_COMMAND(ID_HOST_EXIT, OnExit)
ON_COMMAND(ID_HOST_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_HOST_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_HOST_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_HOST_FILE_CLOSE, OnFileClose)
ON_COMMAND_RANGE(ID_HOST_EXPORT_DOC, ID_HOST_EXPORT_PDF, OnExport)
ON_COMMAND_RANGE(ID_HOST_WINDOW_BOARD, ID_HOST_WINDOW_SHOW_FIRST + HOST_WINDOW_SLOTS - 1, OnWindow)
ON_COMMAND(ID_HOST_ABOUT, OnAbout)
END_MESSAGE_MAP()

BOOL HostHelpFileExists() {
    // The static local is computed on the first call only, so a help file added or removed later
    // is not noticed.
    static const BOOL exists = FileExists(GetProgramDir() + L"\\" + GetHostText(IDS_HOST_HELP_FILE));
    return exists;
}

CBoardPanel::~CBoardPanel() = default;

void CBoardPanel::PostNcDestroy() {}

BOOL CBoardPanel::Create(CBoardMain* pOwner) {
    m_pOwner = pOwner;
    m_presets.ApplyLayoutRecords();
    UseProgramResources();
    // When the record or its bitmap is missing, the default size from the header stays. The height
    // goes through std::abs because a top-down DIB reports a negative height.
    if (const PanelLayoutRecord* r = FindPanelLayout(LAYOUT_PANEL_COLLAPSED);
        r && m_collapsedBackground.LoadResourceId(r->bitmap))
        m_collapsedSize = CSize(m_collapsedBackground.GetWidth(), std::abs(m_collapsedBackground.GetHeight()));
    if (const PanelLayoutRecord* r = FindPanelLayout(LAYOUT_PANEL_EXPANDED);
        r && m_expandedBackground.LoadResourceId(r->bitmap))
        m_expandedSize = CSize(m_expandedBackground.GetWidth(), std::abs(m_expandedBackground.GetHeight()));

    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      (HBRUSH)::GetStockObject(WHITE_BRUSH), nullptr);
    const PanelLayoutRecord* background = FindPanelLayout(LAYOUT_PANEL_COLLAPSED);
    // The start position uses the larger of the record's size and the bitmap's size, while the
    // window itself is created at m_collapsedSize.
    const SIZE recordSize{background ? background->Width() : 0, background ? background->Height() : 0};
    const SIZE collapsed{std::max<LONG>(recordSize.cx, m_collapsedSize.cx),
                         std::max<LONG>(recordSize.cy, m_collapsedSize.cy)};
    const POINT at = PanelStartPosition(GetPrimaryScreenSize(), collapsed);
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, L"", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, at.x, at.y,
                  m_collapsedSize.cx, m_collapsedSize.cy, nullptr, nullptr))
        return FALSE;
    // Topmost without SWP_NOACTIVATE being dropped, so showing the panel does not take focus from
    // the window underneath.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    auto make = [this](CBoardButton& button, int record, UINT command, UINT text) {
        button.CreateFromLayout(FindPanelLayout(record), this, command, text, CKvoPButton::BORDER_FLAT);
    };
    make(m_menuButton, LAYOUT_MENU_BUTTON, ID_PANEL_MENU, IDS_HOST_MENU);
    make(m_trayButton, LAYOUT_TRAY_BUTTON, ID_PANEL_HIDE_TO_TRAY, IDS_HOST_MINIMIZE);
    m_hTrayIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_BOARD_MAIN));
    if (m_tray.Setup(m_hWnd, BOARD_TRAY_ICON_ID, WM_BOARD_TRAY, m_hTrayIcon, GetHostText(IDS_HOST_PRODUCT)))
        m_tray.Add();
    m_hiddenToTray = FALSE;
    // The order here fixes the m_modeButtons indices that RefreshPanelState relies on, such as 0
    // for the board toggle, 4 for erasers and 7 for the tools row. The text IDs must be
    // consecutive from IDS_PANEL_TOGGLE_BOARD.
    static const UINT modeCommands[8] = {ID_PANEL_TOGGLE_BOARD, ID_PANEL_NEW_PAGE, ID_PANEL_COMMON_PEN,
                                         ID_PANEL_ARTISTIC_PEN, ID_PANEL_ERASER,   ID_PANEL_SELECT,
                                         ID_PANEL_RESOURCES,    ID_PANEL_TOOLS};
    for (int i = 0; i < 8; ++i)
        make(m_modeButtons[i], LAYOUT_MODE_FIRST + i, modeCommands[i], IDS_PANEL_TOGGLE_BOARD + i);
    // Buttons 0 to 5 form the common-pen row and 6 to 11 the artistic-pen row. Each one's tool
    // comes from kPenButtonTools at the same index.
    for (int i = 0; i < 12; ++i)
        make(m_penButtons[i], LAYOUT_PEN_FIRST + i, ID_PANEL_PEN_FIRST + i, IDS_PEN_PENCIL + i);
    // The colour buttons get no text ID, 0, and show their colour instead.
    for (int i = 0; i < 3; ++i) make(m_colourButtons[i], LAYOUT_COLOUR_FIRST + i, ID_PANEL_COLOUR_FIRST + i, 0);
    make(m_otherColourButton, LAYOUT_COLOUR_FIRST + 3, ID_PANEL_OTHER_COLOUR, 0);
    if (const PanelLayoutRecord* r = FindPanelLayout(LAYOUT_SLIDER_KNOB)) {
        m_knob.LoadResourceId(r->bitmap);
        m_knobRect = r->Rect();
    }
    if (const PanelLayoutRecord* r = FindPanelLayout(LAYOUT_SLIDER_TRACK)) {
        m_track.LoadResourceId(r->bitmap);
        m_trackRect = r->Rect();
    }
    m_sliderDragging = FALSE;
    for (int i = 0; i < 4; ++i)
        make(m_eraserButtons[i], LAYOUT_ERASER_FIRST + i, ID_PANEL_ERASER_FIRST + i, IDS_ERASER_SMALL + i);
    // The fifth eraser button sends the clear-all command, not an eraser tool, so
    // RefreshPanelState never shows it pressed.
    make(m_eraserButtons[4], LAYOUT_ERASER_FIRST + 4, ID_PANEL_CLEAR_ALL, IDS_ERASER_CLEAR_ALL);
    make(m_spotlightButton, LAYOUT_SPOTLIGHT, ID_PANEL_SPOTLIGHT, IDS_TOOL_SPOTLIGHT);
    make(m_curtainButton, LAYOUT_CURTAIN, ID_PANEL_CURTAIN, IDS_TOOL_CURTAIN);
    make(m_blackScreenButton, LAYOUT_BLACK_SCREEN, ID_PANEL_BLACK_SCREEN, IDS_TOOL_BLACK_SCREEN);
    make(m_calculatorButton, LAYOUT_CALCULATOR, ID_PANEL_CALCULATOR, IDS_TOOL_CALCULATOR);
    make(m_keyboardButton, LAYOUT_KEYBOARD, ID_PANEL_KEYBOARD, IDS_TOOL_SCREEN_KEYBOARD);
    make(m_recordButton, LAYOUT_RECORD, ID_PANEL_RECORD, IDS_TOOL_RECORD);
    make(m_pauseButton, LAYOUT_RECORD_PAUSE, ID_PANEL_RECORD_PAUSE, IDS_TOOL_RECORD_PAUSE);
    make(m_stopButton, LAYOUT_RECORD_STOP, ID_PANEL_RECORD_STOP, IDS_TOOL_RECORD_STOP);
    make(m_setupButton, LAYOUT_SETUP, ID_PANEL_SETUP, IDS_HOST_SETUP);
    make(m_helpButton, LAYOUT_HELP, ID_HOST_HELP, IDS_HOST_HELP);
    make(m_exitButton, LAYOUT_EXIT, ID_HOST_EXIT, IDS_HOST_EXIT);
    SetWindowText(L"Tavlix-Panel");
    // Only the buttons of the collapsed panel show until the first refresh.
    RefreshPanelState();
    // Sends the initial tool with its width and colour to the owner before any command runs.
    ApplyPen();
    return TRUE;
}

// --- State ------------------------------------------------------------------------------

BOOL CBoardPanel::IsPanelCollapsed() const {
    // A missing owner counts as board mode off.
    return IsPanelCollapsedFor(m_pOwner && m_pOwner->IsBoardModeOn(), m_tool);
}

// Unlike IsPanelCollapsed, these group tests need m_pOwner to be set, so they may only run after
// Create.
BOOL CBoardPanel::IsCommonPen() const {
    return m_pOwner->IsBoardModeOn() && IsCommonPenTool(m_tool);
}
BOOL CBoardPanel::IsArtisticPen() const {
    return m_pOwner->IsBoardModeOn() && IsArtisticPenTool(m_tool);
}
BOOL CBoardPanel::IsEraser() const {
    return m_pOwner->IsBoardModeOn() && IsEraserTool(m_tool);
}
BOOL CBoardPanel::IsSelect() const {
    return m_pOwner->IsBoardModeOn() && m_tool == kToolSelect;
}

int CBoardPanel::KnobCentre() const {
    const int level = m_presets[m_tool].level;
    // While dragging, the knob follows the mouse. m_draggedKnobX is already clamped by
    // SliderClamp, so the min is a last bound at the track's right end.
    if (m_sliderDragging) return std::min<int>(m_draggedKnobX, m_trackRect.right);
    return SliderKnobCentre(m_trackRect.left, m_trackRect.right, level);
}

void CBoardPanel::RefreshPanelState() {
    // Runs as a no-op before the window exists or without an owner.
    if (!m_hWnd || !m_pOwner) return;
    const BOOL b = m_pOwner->IsBoardModeOn();
    CTavlix50& control = m_pOwner->Control();
    m_modeButtons[0].SetPressed(b);
    m_modeButtons[2].SetPressed(IsCommonPen());
    m_modeButtons[3].SetPressed(IsArtisticPen());
    m_modeButtons[4].Enable(b);
    m_modeButtons[4].SetPressed(IsEraser());
    m_modeButtons[5].Enable(b);
    m_modeButtons[5].SetPressed(IsSelect());
    m_modeButtons[6].Enable(b);
    // The resources button shows pressed only while board mode is on and the control's panel is
    // visible.
    m_modeButtons[6].SetPressed(b && control.IsPanelVisible());
    m_modeButtons[7].SetPressed(IsToolsRowOpen());

    for (int i = 0; i < 12; ++i) {
        const bool shown = i < 6 ? IsCommonPen() : IsArtisticPen();
        m_penButtons[i].Show(shown);
        if (shown) m_penButtons[i].SetPressed(kPenButtonTools[i] == m_tool);
    }
    const bool colours = b && IsPenTool(m_tool) && m_presets[m_tool].HasColours();
    for (auto& button : m_colourButtons) button.Show(colours);
    m_otherColourButton.Show(colours);
    for (int i = 0; i < 5; ++i) {
        m_eraserButtons[i].Show(IsEraser());
        // Eraser buttons 0 to 3 stand for tools kToolSmallEraser to kToolSmallEraser + 3, and
        // button 4 is never pressed.
        m_eraserButtons[i].SetPressed(i < 4 && m_tool == kToolSmallEraser + i);
    }
    const BOOL tools = IsToolsRowOpen();
    CBoardButton* row[] = {&m_spotlightButton, &m_curtainButton, &m_blackScreenButton, &m_calculatorButton,
                           &m_keyboardButton,  &m_recordButton,  &m_pauseButton,       &m_stopButton,
                           &m_setupButton,     &m_helpButton,    &m_exitButton};
    for (CBoardButton* button : row) button->Show(tools);
    if (tools) {
        m_calculatorButton.Enable(b);
        m_calculatorButton.SetPressed(b && m_pOwner->IsCalculatorVisible());
        // The keyboard button reflects whether an on-screen keyboard window of that class exists
        // right now.
        m_keyboardButton.SetPressed(::FindWindowW(L"OskMainClass", nullptr) != nullptr);
        // While recording, only pause and stop are enabled. While paused, record (to resume) and
        // stop are enabled. While stopped, record, setup and exit are enabled. Help additionally
        // needs the help file to exist.
        m_recordButton.Enable(m_recordState != kRecording);
        m_pauseButton.Enable(m_recordState == kRecording);
        m_stopButton.Enable(m_recordState != kRecordStopped);
        m_setupButton.Enable(m_recordState == kRecordStopped);
        m_helpButton.Enable(HostHelpFileExists());
        m_exitButton.Enable(m_recordState == kRecordStopped);
    }
}

void CBoardPanel::RefreshColourButtons() {
    if (!m_hWnd) return;
    const PenPreset& preset = m_presets[m_tool];
    // Colours and pressed states change only for a pen with colours in board mode, but the panel
    // is repainted in every case.
    if (m_pOwner && m_pOwner->IsBoardModeOn() && IsPenTool(m_tool) && preset.HasColours()) {
        for (int i = 0; i < 3; ++i) {
            m_colourButtons[i].SetPressed(i == preset.selected);
            m_colourButtons[i].SetColor(preset.colours[i]);
            m_colourButtons[i].Repaint();
        }
    }
    Invalidate(FALSE);
    PostMessage(WM_PAINT);
}

void CBoardPanel::ResizePanel() {
    if (!m_hWnd) return;
    // The collapsed size keeps the top-left corner where it is.
    if (IsPanelCollapsed()) {
        SetWindowPos(nullptr, 0, 0, m_collapsedSize.cx, m_collapsedSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    // ExpandedPanelCorner gets the screen size and the current corner. When the corner it returns
    // equals the current one, the panel is only resized; otherwise it is also moved there.
    const POINT corner = ExpandedPanelCorner(GetPrimaryScreenSize(), POINT{rect.left, rect.top});
    if (corner.x == rect.left && corner.y == rect.top) {
        SetWindowPos(nullptr, 0, 0, m_expandedSize.cx, m_expandedSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CPoint place(corner);
    // SetWindowPos takes parent-client coordinates for a window with a real parent, as when the
    // panel sits inside the full-screen frame, so the screen corner is converted first.
    if (HWND parent = ::GetAncestor(m_hWnd, GA_PARENT); parent && parent != ::GetDesktopWindow())
        ::ScreenToClient(parent, &place);
    SetWindowPos(nullptr, place.x, place.y, m_expandedSize.cx, m_expandedSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBoardPanel::ApplyPen() {
    // Width and colour come from the current tool's preset in m_presets.
    if (m_pOwner) m_pOwner->ApplyPenStyle(m_tool, GetPenWidth(), GetPenColour());
}

void CBoardPanel::ResizeAndRefresh() {
    ResizePanel();
    RefreshColourButtons();
}

void CBoardPanel::TogglePageMode(int mode) {
    // The free function computes both the new tool and the tool to restore later. This member
    // stores the two, tells the owner the new draw mode, and resizes because the group may have
    // changed.
    const PageModeToggle next = ::TogglePageMode(m_tool, m_savedTool, mode);
    m_tool = (short)next.tool;
    m_savedTool = (short)next.savedTool;
    m_pOwner->SetDrawMode(m_tool);
    ResizeAndRefresh();
}

// --- Painting and the mouse ------------------------------------------------------------

void CBoardPanel::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

// For WM_PRINTCLIENT the DC arrives in wParam.
LRESULT CBoardPanel::OnPrintClient(WPARAM wParam, LPARAM) {
    Paint(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CBoardPanel::Paint(CDC* pDC) {
    // With board mode off, every group test except the tools row is FALSE, so only the tools row
    // can expand the panel there.
    const bool expanded = IsCommonPen() || IsArtisticPen() || IsEraser() || IsToolsRowOpen();
    if (!expanded) {
        m_collapsedBackground.DrawRect(pDC, 0, 0, m_collapsedSize.cx, m_collapsedSize.cy);
        return;
    }
    m_expandedBackground.DrawRect(pDC, 0, 0, m_expandedSize.cx, m_expandedSize.cy);
    // The slider appears only for the two pen groups, and only when the current preset has a
    // width.
    if ((IsCommonPen() || IsArtisticPen()) && m_presets[m_tool].HasWidth()) {
        m_track.DrawRect(pDC, m_trackRect.left, m_trackRect.top, m_trackRect.right, m_trackRect.bottom);
        // The knob bitmap is centred horizontally on KnobCentre and placed at the top of the
        // knob's layout rectangle.
        m_knob.DrawAt(pDC, KnobCentre() - m_knob.GetWidth() / 2, m_knobRect.top);
    }
}

CRect CBoardPanel::KnobHitRect() const {
    const int centre = KnobCentre();
    const int half = m_knob.GetWidth() / 2;
    // The rectangle is one knob bitmap wide, centred on the knob, and as tall as the knob's layout
    // rectangle.
    return CRect(centre - half, m_knobRect.top, centre - half + m_knob.GetWidth(), m_knobRect.bottom);
}

CRect CBoardPanel::TrackHitRect() const {
    // The track's hit area spans the track horizontally but uses the knob's vertical span.
    return CRect(m_trackRect.left, m_knobRect.top, m_trackRect.right, m_knobRect.bottom);
}

void CBoardPanel::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_presets[m_tool].HasWidth() && (IsCommonPen() || IsArtisticPen())) {
        // The knob is tested before the track because the knob lies over it. A press on the knob
        // starts a drag, while a press elsewhere on the track jumps there at once.
        if (KnobHitRect().PtInRect(point)) {
            // The drag starts from the current centre, so the knob does not jump before the mouse
            // moves.
            m_draggedKnobX = KnobCentre();
            m_sliderDragging = TRUE;
            // Capturing the mouse keeps OnMouseMove and OnLButtonUp coming even when the pointer
            // leaves the panel.
            SetCapture();
            return;
        }
        if (TrackHitRect().PtInRect(point)) {
            // A track click clamps x to the track, turns it into a level, and applies that level
            // at once without any capture.
            m_draggedKnobX = SliderClamp(m_trackRect.left, m_trackRect.right, point.x);
            m_presets[m_tool].level = SliderLevelAt(m_trackRect.left, m_trackRect.right, m_draggedKnobX);
            ApplyPen();
            RefreshColourButtons();
            return;
        }
    }
    // The drag strip is the top kPanelDragStripHeight rows across the collapsed width. After a
    // move the panel is repainted, and the press still reaches the base handler because there is
    // no return here.
    if (point.y >= 0 && point.y < kPanelDragStripHeight && point.x >= 0 && point.x < m_collapsedSize.cx) {
        RunWindowDrag(this);
        RefreshColourButtons();
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CBoardPanel::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_sliderDragging) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Only the drawn knob moves during a drag; the preset's level is written on release.
    m_draggedKnobX = SliderClamp(m_trackRect.left, m_trackRect.right, point.x);
    RefreshColourButtons();
}

void CBoardPanel::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_sliderDragging) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    m_sliderDragging = FALSE;
    ReleaseCapture();
    // The level is committed on release from the release point, then sent to the owner and
    // redrawn.
    m_presets[m_tool].level = SliderLevelAt(m_trackRect.left, m_trackRect.right, point.x);
    ApplyPen();
    RefreshColourButtons();
}

void CBoardPanel::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // Owner-drawn buttons are painted by KvoDrawOwnerButton, and any item it does not handle falls
    // back to the default.
    if (!KvoDrawOwnerButton(lpDrawItemStruct)) CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
