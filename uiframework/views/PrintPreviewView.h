// CKvoPPrintPreviewView: print preview with the framework's own toolbar in the preview bar.
// The toolbar is registered with the frame's dock manager like a docked bar, sends its
// commands to the view, and the page text goes to the stretching pane of the frame's
// framework status bar (to the frame's status line without one).
//
// The toolbar's buttons come from toolbar resource 16960 (hot images: bitmap 16957) of the
// framework's resources; its button 16959 only lends its image to the page-count button,
// which shows the two-page image while one page is shown and the one-page image otherwise.
// Without that resource the toolbar stays empty and the preview works through its commands.
#pragma once
#include <windows.h>
#include "platform/PrintPreview.h"
#include "uiframework/frames/ToolBar.h"

class CKvoPStatusBar;

// The preview's toolbar: never listed in the bars' context menu, no context menu of its own,
// and it leaves its frame's dock manager before its window goes.
class CKvoPPrintPreviewToolBar : public CKvoPToolBar {
    DECLARE_DYNAMIC(CKvoPPrintPreviewToolBar)
public:
    BOOL IsListedInBarsMenu() const override { return FALSE; }

protected:
    void OnContextMenu(CWnd*, CPoint) {}
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CKvoPPrintPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CKvoPPrintPreviewView)
public:
    static const UINT kToolbarResId = 16960;
    static const UINT kHotBitmapResId = 16957;
    static const UINT kTwoPageCmd = 16959;

    CKvoPPrintPreviewView();
    ~CKvoPPrintPreviewView() override;

    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;
    CKvoPPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }
    CKvoPStatusBar* GetStatusBar() const { return m_pWndStatusBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnUpdatePreviewNumPage(CCmdUI* pCmdUI);
    // Puts the preview bar and the toolbar across the top of the frame.
    void LayoutToolBar();

    CKvoPPrintPreviewToolBar m_wndToolBar;
    int m_iOnePageImageIndex = -1;
    int m_iTwoPageImageIndex = -1;
    int m_iPagesBtnIndex = -1;
    CKvoPStatusBar* m_pWndStatusBar = nullptr;
    int m_nLastWidth = -1;
    int m_nLastHeight = -1;

    DECLARE_MESSAGE_MAP()
};
