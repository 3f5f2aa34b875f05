// CKvoPReBar: a control bar whose window is the system rebar control (bands holding child
// windows, usually toolbars), so that it docks and lays out like the framework's other bars.
// The rebar paints and tracks the mouse itself; the bar adds the framework's border and
// gripper, keeps each band's child shown or hidden with its band, and lays the frame out again
// when the rebar's height changes or a band drag ends. Its notifications go to its owner.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/Frame.h"
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/BaseToolBar.h"
#include "uiframework/frames/DockingDefs.h"

class CKvoPReBar : public CKvoPControlBar {
    DECLARE_DYNAMIC(CKvoPReBar)
public:
    CKvoPReBar();
    ~CKvoPReBar() override;

    // Creates the rebar window as a child of the parent with the rebar styles (RBS_*) and the
    // bar style (CBRS_*).
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds a band holding the window, as wide and high as the window is now.
    BOOL AddBar(CWnd* pBar, LPCWSTR lpszText = nullptr, DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    int GetBandCount() const { return (int)::SendMessageW(m_hWnd, RB_GETBANDCOUNT, 0, 0); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The band's child follows the band's hidden flag.
    void SyncBandChild(int nBand);
    // RBN_HEIGHTCHANGE and RBN_ENDDRAG, reflected by the owner: the docking layout is adjusted.
    void OnLayoutChange(NMHDR* pNotifyStruct, LRESULT* pResult);

    CKvoPControlBarImpl m_Impl{this};

    DECLARE_MESSAGE_MAP()
};
