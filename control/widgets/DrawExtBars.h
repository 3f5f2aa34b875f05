// The control's thin bars over the framework's: a toolbar whose tooltip follows the button
// under the cursor, a menu bar that can close its open drop-down, and a pen bar that is
// never docked once a frame shows it floating, and a tab window whose active tab takes the
// look's dark blue.
#pragma once
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/TabWnd.h"
#include "uiframework/frames/ToolBar.h"

// Moves the bar's tooltip to the button under the cursor; hotIndex keeps the last one. While
// a menu is open, or another window covers the bar there, it hides the tooltip instead.
void TrackBarTooltip(CKvoPToolBar& bar, int& hotIndex);
// No tooltip shows over an open menu: while one is open, the tooltip control's request for
// its text (TTN_NEEDTEXT) gets an empty text, which it does not show. True when the
// notification was that request and is answered.
bool SilenceTooltipOverMenu(const CKvoPToolBar& bar, LPARAM lParam, LRESULT* pResult);

class CDrawExtToolBar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CDrawExtToolBar)
public:
    CDrawExtToolBar() = default;
    ~CDrawExtToolBar() override = default;
    // Called by the frame's refresh timer: the tooltip follows the cursor's button.
    void TrackTooltip() { TrackBarTooltip(*this, m_nHotButton); }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    int m_nHotButton = -1;
};

class CDrawExtMenuBar : public CKvoPMenuBar {
    DECLARE_DYNCREATE(CDrawExtMenuBar)
public:
    CDrawExtMenuBar() = default;
    ~CDrawExtMenuBar() override = default;
    // Closes the popup of the highlighted (else the dropped-down) title and clears the hot one.
    void CloseOpenMenu();
};

class CDrawExtPenBar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CDrawExtPenBar)
public:
    CDrawExtPenBar() = default;
    ~CDrawExtPenBar() override = default;
    void TrackTooltip() { TrackBarTooltip(*this, m_nHotButton); }
    // The frame that shows the pen bar floating; while set, a docking attempt hides the bar
    // instead (the frame's pen-bar command).
    void SetOwnerFrame(CWnd* frame) { m_pOwnerFrame = frame; }
    BOOL HasOwnerFrame() const { return m_pOwnerFrame != nullptr; }
    BOOL DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CWnd* m_pOwnerFrame = nullptr;
    int m_nHotButton = -1;
};

class CDrawExtTabWnd : public CKvoPTabWnd {
    DECLARE_DYNCREATE(CDrawExtTabWnd)
public:
    CDrawExtTabWnd() = default;
    ~CDrawExtTabWnd() override = default;
    // The tab left behind keeps look light, the new one takes look dark; then the framework
    // activates it.
    BOOL SetActiveTab(int iTab) override;
};
