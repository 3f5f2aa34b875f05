// CBoardMain: the program's main window, a screen-sized popup without caption, menu or
// taskbar button that holds the whiteboard control over its whole client area and owns the
// tool panel, the two page bars and the control's proxy. Board mode on: the frame covers
// the screen, the panel sits inside it and the taskbar is hidden. Board mode off: the frame
// is hidden and the panel floats over the desktop.
#pragma once
#include <windows.h>
#include "host/BoardPageBar.h"
#include "host/BoardPanel.h"
#include "host/Tavlix50.h"
#include "platform/Wnd.h"

// The taskbar window, null when there is none.
HWND FindTaskbar();

class CBoardMain : public CWnd {
    DECLARE_DYNCREATE(CBoardMain)
public:
    CBoardMain();
    ~CBoardMain() override;

    // Creates the frame from resource nIDResource of the program (title text, icon and
    // shortcut table), hidden.
    BOOL LoadFrame(UINT nIDResource);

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
    BOOL OnCurrentWindowChange() { return TRUE; }
    BOOL OnInBoardDialogMode();
    // Posts the close so that the control's call returns before it is destroyed.
    BOOL OnBoardExit();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDestroy();
    void OnAccelerator(UINT nID);

private:
    BOOL m_boardMode = FALSE;
    CBoardPanel m_panel;
    CBoardPageBar m_pageBarA{CBoardPageBar::kBarA};
    CBoardPageBar m_pageBarB{CBoardPageBar::kBarB};
    CTavlix50 m_control;
    COLORREF m_pageBackground = RGB(255, 255, 255);
    HACCEL m_hAccel = nullptr;

    DECLARE_MESSAGE_MAP()
};
