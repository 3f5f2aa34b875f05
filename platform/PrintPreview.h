// CPreviewView: print preview. It takes the place of a view in its frame and shows the pages
// that view prints, one or two side by side, at three zoom steps, with a bar of commands at
// the top of the frame (the preview bar, a plain window that derived views fill).
//
// Pages are drawn by the print view's OnPrint into an enhanced metafile whose reference is the
// default printer, so the view draws in the printer's device units, and the metafile is played
// into the page rectangles on screen. A machine without a printer previews a Letter page at
// the screen's resolution instead; printing is then not offered.
//
// Lifetime: DoPrintPreview creates the view; the close command (AFX_ID_PREVIEW_CLOSE) shows the
// print view again, gives the frame its bars back and destroys the preview, which deletes
// itself. The caller keeps the CPrintPreviewState and deletes it after the preview is closed.
#pragma once
#include <windows.h>
#include "platform/PrintInfo.h"
#include "platform/View.h"

#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define AFX_IDW_PREVIEW_BAR 0xE805
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif

// The preview bar: a child of the frame along its top edge, as high as m_nHeight.
class CPreviewBar : public CWnd {
public:
    int m_nHeight = 0;

protected:
    void PostNcDestroy() override { delete this; }
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CPreviewView : public CView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    enum ZoomState { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Shows the pages of pPrintView in its frame with a preview view of pPreviewViewClass (a
    // CPreviewView kind). Null when the print view refused the job (OnPreparePrinting) or a
    // window could not be made; nothing has changed then.
    static CPreviewView* DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                                        CPrintPreviewState* pState);

    // Shows nPage (clamped to the job's pages) as the first page.
    void SetCurrentPage(UINT nPage);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // One or two pages side by side (zoomed in, one page is shown whatever this says).
    void SetPagesShown(UINT nPages);
    UINT GetPagesShown() const { return m_nZoomState == ZOOM_OUT ? m_nPages : 1; }
    int GetZoomState() const { return m_nZoomState; }
    void SetZoomState(int nZoomState);
    // The i-th shown page's rectangle in client coordinates (empty past the pages shown).
    CRect GetPageRect(UINT index) const;
    // The page in the printer's device units and the printer's resolution (dots per inch).
    CSize GetPrinterPageSize() const { return m_sizePrinterPage; }
    CSize GetPrinterDpi() const { return m_sizePrinterDpi; }
    BOOL HasPrinter() const { return m_hPrinterDC != nullptr; }
    // Page nPage drawn by the print view at the printer's resolution; the caller deletes it.
    HENHMETAFILE RenderPage(UINT nPage);
    // Shows the page text; the base sends it to the frame's status line (WM_SETMESSAGESTRING).
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    // The page text for nPage and the pages shown; empty when the format has no such part.
    CString FormatPageNumber(UINT nPage, UINT nPagesDisplayed) const;

    void OnDraw(CDC* pDC) override;

    CPrintInfo* m_pPreviewInfo = nullptr;
    CView* m_pPrintView = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CPreviewBar* m_pToolBar = nullptr;  // the preview bar; its height is the bar's share of the frame

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPreviewClose();
    void OnNumPageChange();
    void OnNextPage();
    void OnPrevPage();
    void OnPreviewPrint();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdatePreviewPrint(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    // Ends the preview: the print view comes back and this view is destroyed.
    void ClosePreview();

    UINT m_nPages = 1;
    UINT m_nCurrentPage = 1;
    int m_nZoomState = ZOOM_OUT;

private:
    void OpenPrinter();
    UINT LastPage() const;
    HDC m_hPrinterDC = nullptr;
    CSize m_sizePrinterPage{0, 0};
    CSize m_sizePrinterDpi{0, 0};
    UINT m_nPrintViewId = 0;

    DECLARE_MESSAGE_MAP()
};
