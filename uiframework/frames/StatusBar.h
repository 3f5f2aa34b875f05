// CKvoPStatusBar: the framework's status bar, a row of panes along the bottom of a frame, each
// with a text, an optional icon or icon animation and a tooltip. The pane whose command id is
// 0 is the message pane: the window text of the bar is its text, and a frame shows its menu
// prompts and idle text there.
//
// Index 255 is special: while the bar has 1 to 254 panes it names the first stretching pane
// (none when no pane stretches). Every operation that takes an index ignores one that names
// no pane.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "uiframework/frames/ControlBar.h"

#ifndef SBPS_STRETCH
#define SBPS_STRETCH 0x08000000
#endif
#ifndef SBPS_NORMAL
#define SBPS_NORMAL 0x0000
#endif

// One pane.
struct CKvoPStatusBarPaneInfo {
    RECT rect{};      // in the bar's client coordinates
    UINT nID = 0;     // the pane's command id, also its animation timer id
    UINT nStyle = 0;  // SBPS_STRETCH, SBPS_NOBORDERS, SBPS_POPOUT
    int cxIcon = 0;   // size of the icon or animation frames
    int cyIcon = 0;
    LPWSTR lpszText = nullptr;     // owned; empty text is null
    LPWSTR lpszToolTip = nullptr;  // owned
    HIMAGELIST hImage = nullptr;   // owned: the icon (one image) or the animation frames
    int nFrameCount = 0;           // animation frames, 0 without animation
    int nCurrFrame = 0;
    int cxText = 0;  // the width asked for the text part (the stretching pane takes the rest)
};

class CKvoPStatusBar : public CKvoPControlBar {
    DECLARE_DYNAMIC(CKvoPStatusBar)
public:
    static constexpr int kStretchIndex = 255;

    CKvoPStatusBar() = default;
    ~CKvoPStatusBar() override;

    // A bar at the bottom of the frame pParentWnd (its id AFX_IDW_STATUS_BAR by default).
    // SBARS_SIZEGRIP in dwStyle gives it a size grip.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE801);
    // One pane per id, its text the string resource of that id (none for 0 and separators
    // given as ID_SEPARATOR). The first pane stretches. FALSE when ids is null with a count.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return (int)m_panes.size(); }

    // --- The pane operations
    CKvoPStatusBarPaneInfo* GetPaneRecord(int nIndex);
    int CommandToIndex(UINT nIDFind) const;
    // TRUE when the text did not change or was stored; with bUpdate the pane is repainted.
    BOOL SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE);
    // Copies the frames of hList and shows them one after the other every nFrameRate ms;
    // a null or empty list stops the animation.
    void SetPaneAnimation(int nIndex, HIMAGELIST hList, UINT nFrameRate = 500, BOOL bUpdate = TRUE);
    void SetTipText(int nIndex, LPCWSTR pszTipText);
    CString GetTipText(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneWidth(int nIndex, int cx);
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void InvalidatePaneContent(int nIndex);
    CKvoPStatusBarPaneInfo* HitTestPane(CPoint point);
    HFONT GetFont() const;
    // A double-click on a pane posts the pane's command to the owner.
    void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }

    // --- What the docking layout asks of a bar
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void RecalcLayout() override;
    BOOL CanBeTornOff() const override { return FALSE; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    // The pane an index names (255 resolved), or -1.
    int ResolveIndex(int nIndex) const;
    void FreePane(CKvoPStatusBarPaneInfo& pane);
    void StopAnimation(CKvoPStatusBarPaneInfo& pane);
    // The pane's rectangle less its border.
    CRect ContentRect(const CKvoPStatusBarPaneInfo& pane) const;
    virtual void OnDrawPane(CDC* pDC, CKvoPStatusBarPaneInfo& pane);

    std::vector<CKvoPStatusBarPaneInfo> m_panes;
    HFONT m_hFont = nullptr;
    int m_cxSizeBox = 0;  // 0: no size grip
    BOOL m_bPaneDoubleClick = FALSE;

    DECLARE_MESSAGE_MAP()
};
