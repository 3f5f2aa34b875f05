/*
 * Builds and places the preview's toolbar and routes its page text. On creation the view loads the
 * toolbar from the framework's resources inside a resource switch, takes the two-page button's
 * image and removes that button, gives Print and Close their text, registers the toolbar with the
 * frame's dock manager and lays it out. Destruction undoes the registration and clears the status
 * pane. LayoutToolBar stretches the preview bar and the toolbar across the frame, gives the dock
 * manager the free area below them and reruns the frame layout only when that size changed.
 */
#include "uiframework/views/PrintPreviewView.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/StatusBar.h"

namespace {
// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE
const DWORD kToolbarStyle = 0x50402808;

CKvoPDockManager* DockManagerOf(CWnd* pWnd) {
    CKvoPDockingUtilities utilities;
    return utilities.GetDockManager(pWnd);
}
}  // namespace

// --- the toolbar

IMPLEMENT_DYNAMIC(CKvoPPrintPreviewToolBar, CKvoPToolBar)

BEGIN_MESSAGE_MAP(CKvoPPrintPreviewToolBar, CKvoPToolBar)
ON_WM_CONTEXTMENU()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CKvoPPrintPreviewToolBar::OnDestroy() {
    // Leaves the dock manager before the window is destroyed, so the manager does not keep a bar
    // whose window is gone.
    if (CKvoPDockManager* manager = DockManagerOf(this)) manager->RemoveDockedBar(this, FALSE, FALSE, FALSE);
    CKvoPToolBar::OnDestroy();
}

// --- the view

IMPLEMENT_DYNCREATE(CKvoPPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CKvoPPrintPreviewView, CPreviewView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdatePreviewNumPage)
END_MESSAGE_MAP()

CKvoPPrintPreviewView::CKvoPPrintPreviewView() {
    m_nCurrentPage = 1;
}

CKvoPPrintPreviewView::~CKvoPPrintPreviewView() = default;

int CKvoPPrintPreviewView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CPreviewView::OnCreate(lpcs) == -1) return -1;
    {
        // The resource switch lasts only for this block, covering the toolbar's creation and
        // loading.
        CKvoPResourceSwitch framework;
        // Returning 0 on failure still lets the preview open, just without its toolbar.
        if (!m_wndToolBar.Create(m_pToolBar, kToolbarStyle, AFX_IDW_TOOLBAR)) return 0;
        // Hot images are used only above 15 bits per pixel and outside black high contrast;
        // otherwise 0 loads none.
        const BOOL hot = kvoGlobalData.m_nBitsPerPixel > 15 && !kvoGlobalData.m_bIsBlackHighContrast;
        if (!m_wndToolBar.LoadToolBar(kToolbarResId, 0, 0, TRUE, 0, 0, hot ? kHotBitmapResId : 0)) return 0;
    }
    m_wndToolBar.SetOwner(this);

    m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    if (CKvoPToolbarButton* pages = m_wndToolBar.GetButton(m_iPagesBtnIndex)) m_iOnePageImageIndex = pages->GetImage();
    const int twoPage = m_wndToolBar.CommandToIndex(kTwoPageCmd);
    if (CKvoPToolbarButton* button = m_wndToolBar.GetButton(twoPage)) {
        m_iTwoPageImageIndex = button->GetImage();
        m_wndToolBar.RemoveButton(twoPage);
        // Removing a button shifts the indexes of the buttons after it, so the page-count button's
        // index is read again.
        m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    }
    // Print shows its text and its image, Close its text only.
    for (UINT id : {(UINT)AFX_ID_PREVIEW_PRINT, (UINT)AFX_ID_PREVIEW_CLOSE}) {
        CKvoPToolbarButton* button = m_wndToolBar.GetButton(m_wndToolBar.CommandToIndex(id));
        if (!button) continue;
        m_wndToolBar.OnSetDefaultButtonText(button);
        button->m_bText = TRUE;
        button->m_bImage = id == AFX_ID_PREVIEW_PRINT;
    }
    if (CKvoPDockManager* manager = DockManagerOf(this)) manager->AddDockedBar(&m_wndToolBar, FALSE, FALSE, FALSE);
    LayoutToolBar();

    if (CFrameWnd* frame = GetParentFrame()) {
        m_pWndStatusBar = DYNAMIC_DOWNCAST(CKvoPStatusBar, frame->GetDlgItem(AFX_IDW_STATUS_BAR));
        // Clears the stretching pane so it can show the page text.
        if (m_pWndStatusBar) m_pWndStatusBar->SetPaneText(CKvoPStatusBar::kStretchIndex, nullptr, TRUE);
    }
    return 0;
}

void CKvoPPrintPreviewView::OnDestroy() {
    // The pane is cleared only while the bar's window still exists; dropping the pointer makes
    // later page text fall back to the base view.
    if (m_pWndStatusBar && m_pWndStatusBar->GetSafeHwnd())
        m_pWndStatusBar->SetPaneText(CKvoPStatusBar::kStretchIndex, nullptr, TRUE);
    m_pWndStatusBar = nullptr;
    if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.DestroyWindow();
    CPreviewView::OnDestroy();
}

void CKvoPPrintPreviewView::OnSize(UINT nType, int cx, int cy) {
    CPreviewView::OnSize(nType, cx, cy);
    LayoutToolBar();
}

void CKvoPPrintPreviewView::LayoutToolBar() {
    CFrameWnd* frame = GetParentFrame();
    // Does nothing until the preview bar exists and the toolbar window has been created.
    if (!frame || !m_pToolBar || !m_wndToolBar.GetSafeHwnd()) return;
    const CSize size = m_wndToolBar.CalcFixedLayout(TRUE, TRUE);
    CRect client;
    frame->GetClientRect(&client);
    const int width = client.Width(), height = size.cy;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    m_pToolBar->SetWindowPos(nullptr, 0, 0, width, height, flags);
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, width, height, flags);
    m_pToolBar->m_nHeight = height;
    // The frame puts its view on the dock manager's free rectangle: below the toolbar.
    if (CKvoPDockManager* manager = DockManagerOf(this)) {
        manager->clientRect = client;
        manager->clientRect.top += height;
    }
    // RecalcLayout resizes the view, which calls OnSize and so this method again; the unchanged
    // size then returns here instead of laying out once more.
    if (width == m_nLastWidth && height == m_nLastHeight) return;
    m_nLastWidth = width;
    m_nLastHeight = height;
    frame->RecalcLayout(TRUE);
    frame->UpdateWindow();
}

void CKvoPPrintPreviewView::OnUpdatePreviewNumPage(CCmdUI* pCmdUI) {
    OnUpdateNumPageChange(pCmdUI);
    CKvoPToolbarButton* button = m_wndToolBar.GetButton(m_iPagesBtnIndex);
    if (!button) return;
    // Shows the two-page image while one page is displayed and the one-page image otherwise.
    button->SetImage(GetPagesShown() == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex);
    m_wndToolBar.InvalidateButton(m_iPagesBtnIndex);
}

void CKvoPPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    // Without a framework status bar, the base view shows the page text in its own way.
    if (!m_pWndStatusBar) {
        CPreviewView::OnDisplayPageNumber(nPage, nPagesDisplayed);
        return;
    }
    const CString text = FormatPageNumber(nPage, nPagesDisplayed);
    // An empty text leaves the pane as it was.
    if (!text.IsEmpty()) m_pWndStatusBar->SetPaneText(CKvoPStatusBar::kStretchIndex, text.GetString(), TRUE);
}
