// CBoardMain: the program's main window, a screen-sized popup without caption, menu or
// taskbar button that holds the whiteboard control over its whole client area and owns the
// tool panel, the two page bars and the control's proxy. Board mode on: the frame covers
// the screen, the panel sits inside it and the taskbar is hidden. Board mode off: the frame
// is hidden and the panel floats over the desktop.
#pragma once
#include <windows.h>
#include "control/base/Colours.h"
#include "host/BoardPageBar.h"
#include "host/BoardPanel.h"
#include "host/Tavlix50.h"
#include "platform/Frame.h"
#include "platform/OleControlSite.h"

// The taskbar window, null when there is none.
HWND FindTaskbar();

class CBoardMain : public CFrameWnd, public COleEventSink {
    DECLARE_DYNCREATE(CBoardMain)
public:
    CBoardMain();
    ~CBoardMain() override;

    // Creates the frame, hidden, from resource 128 of the program (title text, icon and
    // shortcut table); FALSE when it could not be made (the object is then gone).
    BOOL LoadBoardFrame();

    BOOL IsBoardModeOn() const { return m_boardMode; }
    void SetBoardModeOn();
    void SetBoardModeOff();
    CBoardPageBar& GetCurrentPageBar();
    void ShowBarsForDocument();
    void ApplyPenStyle(int kind, int width, COLORREF colour);
    void SetDrawMode(int mode);
    void SetPageBackground(COLORREF colour);
    COLORREF GetPageBackground() const { return m_pageBackground; }
    void InsertNewPage();
    // Hides the panel, lets the control take a picture of the desktop as a new page and
    // switches board mode on.
    void DrawOnDesktop();
    BOOL OpenDocument();
    enum ScreenTool { kBlackScreen, kCurtain, kSpotlight };
    void RunScreenTool(ScreenTool tool);
    void ToggleCalculator();
    BOOL IsCalculatorVisible() { return m_control.IsBoardCalcVisible(); }

    CTavlix50& Control() { return m_control; }
    CBoardPanel& Panel() { return m_panel; }
    CBoardPageBar& PageBarA() { return m_pageBarA; }
    CBoardPageBar& PageBarB() { return m_pageBarB; }

    // The control's events.
    void OnCurrentWindowChange() {}
    void OnInBoardDialogMode();
    // Posts the close so that the control's call returns before it is destroyed.
    void OnBoardExit();
    // The control has closed its documents: the close is posted and asks nothing more.
    void CloseAfterExit();
    DECLARE_EVENTSINK_MAP()

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDestroy();
    // Any other close first closes the control's documents (FileExit); a document kept by
    // its save prompt keeps the program open.
    void OnClose();
    void OnAccelerator(UINT nID);

private:
    BOOL m_boardMode = FALSE;
    BOOL m_documentsClosed = FALSE;
    CBoardPanel m_panel;
    CBoardPageBar m_pageBarA{CBoardPageBar::kBarA};
    CBoardPageBar m_pageBarB{CBoardPageBar::kBarB};
    CTavlix50 m_control;
    COLORREF m_pageBackground = kColourWhite;

    DECLARE_MESSAGE_MAP()
};
