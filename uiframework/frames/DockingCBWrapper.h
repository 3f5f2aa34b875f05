// CKvoPDockingCBWrapper: a docking pane around a window that is not one (a view, a list,
// any child window), so that the window can live in a tab of a tabbed pane and dock. The
// wrapped window fills the pane's client area; it is not owned. The caption is kept in the
// registry with the pane's state. A wrapper deletes itself when its window is destroyed.
#pragma once
#include <windows.h>
#include "uiframework/frames/DockingControlBar.h"

class CKvoPDockingCBWrapper : public CKvoPDockingControlBar {
    DECLARE_DYNCREATE(CKvoPDockingCBWrapper)
public:
    CKvoPDockingCBWrapper() = default;

    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    // "<path>KvoPDockingCBWrapper-<id>[<sub id>]" value "BarName" (the caption), then the
    // pane's own records. Loading answers FALSE, changing nothing, without the key.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

    static CRect s_rectWndDefault;              // (30, 30, 180, 180)
    static DWORD s_dwEnabledAlignmentForPlain;  // CBRS_ALIGN_ANY

protected:
    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy);

    CWnd* m_pWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
