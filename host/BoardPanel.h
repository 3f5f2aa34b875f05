// CBoardPanel: the teacher's floating tool panel "Tavlix-Panel": a topmost window of bitmap
// buttons over the desktop (board mode off) or inside the full-screen frame (board mode on).
// Collapsed it shows a title strip and the row of eight mode buttons; expanded it adds the
// row of the chosen group: common pens, artistic pens with colours and width, erasers, or
// the tools. Dragging the top strip moves it. Its commands choose pens and tools and send
// them to the control through the frame.
#pragma once
#include <windows.h>
#include "control/base/Dib.h"
#include "host/DrawExtButton.h"
#include "host/PenPresets.h"
#include "host/TrayIcon.h"
#include "platform/Wnd.h"

class CBoardMain;

// Recording states.
enum BoardRecordState { kRecording = 301, kRecordPaused = 302, kRecordStopped = 303 };

class CBoardPanel : public CWnd {
public:
    CBoardPanel() = default;
    ~CBoardPanel() override;

    // Builds the window and its buttons; FALSE when the window could not be made.
    BOOL Create(CBoardMain* pOwner);

    // Button states from the tool, board mode and the control (called at idle time).
    void RefreshPanelState();
    // Colours and pressed states of the colour buttons, then a full repaint.
    void RefreshColourButtons();
    // Collapsed or expanded size and place.
    void ResizePanel();
    BOOL IsPanelCollapsed() const;

    // Group tests; all FALSE while board mode is off, except the tools row.
    BOOL IsCommonPen() const;
    BOOL IsArtisticPen() const;
    BOOL IsEraser() const;
    BOOL IsSelect() const;
    BOOL IsToolsRowOpen() const { return m_tool == kToolToolsRow; }

    COLORREF GetPenColour() const { return m_presets.ColourOf(m_tool); }
    int GetPenWidth() const { return m_presets.WidthOf(m_tool); }
    int GetTool() const { return m_tool; }
    void SetTool(int tool) { m_tool = (short)tool; }
    // Enters or leaves page move (20) or page zoom (21), as the page bars ask.
    void TogglePageMode(int mode);
    PenPresetTable& Presets() { return m_presets; }
    BOOL IsHiddenToTray() const { return m_hiddenToTray; }
    int GetRecordState() const { return m_recordState; }
    int GetFramesPerSecond() const { return m_framesPerSecond; }
    int GetAudioKind() const { return m_audioKind; }
    const CTrayIcon& GetTrayIcon() const { return m_tray; }

    // Where the width slider's knob is drawn now.
    int KnobCentre() const;
    // Fills the File popup of the panel menu: enable states and the window list of the
    // open documents (empty slots and separators without items taken out).
    void PrepareMenu(HMENU hFile);

protected:
    void OnPaint();
    // Draws the panel's own face (not its buttons) into the DC it is given.
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    void Paint(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    LRESULT OnTrayMessage(WPARAM wParam, LPARAM lParam);

    // Mode row
    void OnToggleBoard();
    void OnNewPage();
    void OnCommonPen();
    void OnArtisticPen();
    void OnEraserMode();
    void OnSelect();
    void OnResources();
    void OnTools();
    void OnHideToTray();
    void OnMenu();
    // Pens, colours, erasers
    void OnPen(UINT nID);
    void OnColour(UINT nID);
    void OnColourDoubleClick(UINT index);
    void OnColourADouble() { OnColourDoubleClick(0); }
    void OnColourBDouble() { OnColourDoubleClick(1); }
    void OnColourCDouble() { OnColourDoubleClick(2); }
    void OnOtherColour();
    void OnEraser(UINT nID);
    void OnClearAll();
    // Tools row
    void OnSpotlight();
    void OnCurtain();
    void OnBlackScreen();
    void OnCalculator();
    void OnKeyboard();
    void OnRecord();
    void OnRecordPause();
    void OnRecordStop();
    void OnSetup();
    void OnHelp();
    void OnExit();
    // Panel menu
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnExport(UINT nID);
    void OnWindow(UINT nID);
    void OnAbout();

    void PostNcDestroy() override;

private:
    void ApplyPen();
    void ResizeAndRefresh();
    void PickColour();
    void RunDrag(CPoint point);
    CRect KnobHitRect() const;
    CRect TrackHitRect() const;

    CBoardMain* m_pOwner = nullptr;
    short m_savedTool = kToolPencil;
    short m_tool = kToolPencil;
    short m_lastCommonPen = kToolPencil;
    short m_lastArtisticPen = kToolBrushPen;
    short m_lastEraser = kToolBigEraser;
    PenPresetTable m_presets;
    CDib m_collapsedBackground, m_expandedBackground;
    CSize m_collapsedSize{314, 71}, m_expandedSize{314, 114};
    CBoardButton m_menuButton, m_trayButton;
    CTrayIcon m_tray;
    HICON m_hTrayIcon = nullptr;
    BOOL m_hiddenToTray = FALSE;
    BOOL m_boardModeWhenHidden = FALSE;
    CBoardButton m_modeButtons[8];
    CBoardButton m_penButtons[12];
    CBoardFillColorButton m_colourButtons[3];
    CBoardButton m_otherColourButton;
    CDib m_knob, m_track;
    CRect m_knobRect, m_trackRect;
    BOOL m_sliderDragging = FALSE;
    int m_draggedKnobX = 0;
    CBoardButton m_eraserButtons[5];
    CBoardButton m_spotlightButton, m_curtainButton, m_blackScreenButton;
    CBoardButton m_calculatorButton, m_keyboardButton;
    CBoardButton m_recordButton, m_pauseButton, m_stopButton;
    CBoardButton m_setupButton, m_helpButton, m_exitButton;
    short m_recordState = kRecordStopped;
    int m_framesPerSecond = 5;
    int m_audioKind = 1;

    DECLARE_MESSAGE_MAP()
};

// TRUE when the help file (the program's folder and the module's text 10003) exists; asked
// once per process.
BOOL HostHelpFileExists();
