/*
 * Shows a print preview: DoPrintPreview puts a CPreviewView in the print view's place in its
 * frame, and ClosePreview reverses that. In between, the preview drives the print view's own
 * printing hooks with one CPrintInfo marked as preview: OnPreparePrinting and OnBeginPrinting
 * once, OnPrint for each page shown, and OnEndPrinting at close. Each page is recorded into an
 * enhanced metafile sized to the default printer's page, or to a simulated Letter page without a
 * printer. It is then played scaled into a rectangle set by the window size, the one- or two-page
 * setting and the zoom state.
 */
#include "platform/PrintPreview.h"
#include <algorithm>
#include "platform/Dc.h"

namespace {
const wchar_t kDefaultPageDesc[] = L"Page %u\nPages %u-%u\n";
const int kPageMargin = 8;               // grey space around and between the pages, in pixels
const int kFallbackDpi = 96;             // without a printer the page is previewed at this resolution
const SIZE kLetterInches100{850, 1100};  // a Letter page in hundredths of an inch

// The part of a line-feed separated text (empty when there are fewer parts).
CString SubString(const CString& text, int index) {
    // For "A\nB\n", index 1 gives "B" and index 2 gives an empty string; index 3 finds no third
    // line feed and also gives an empty string.
    int start = 0;
    for (int i = 0; i < index; i++) {
        const int lf = text.Find(L'\n', start);
        if (lf < 0) return CString();
        start = lf + 1;
    }
    const int end = text.Find(L'\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}
}  // namespace

// --- the preview bar

BEGIN_MESSAGE_MAP(CPreviewBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

LRESULT CPreviewBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
    const CRect free(layout->rect);
    // The bar claims its height from the top of the space left in the frame, but never more than
    // is left; a hidden bar claims nothing. When hDWP is null the frame is only measuring, so the
    // bar is not moved, yet the rectangle still shrinks. With a free area of 0,0,800,600 and a
    // height of 30, the bar covers 0 to 30 and the rest starts at 30.
    const int height = std::min<int>(m_nHeight, free.Height());
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, free.left, free.top, free.Width(), height,
                                        SWP_NOZORDER | SWP_NOACTIVATE);
    layout->rect.top += height;
    return 0;
}

// --- the preview view

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PRINT, OnUpdatePreviewPrint)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() {
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_strPageDesc = kDefaultPageDesc;
}

CPreviewView::~CPreviewView() {
    delete m_pPreviewInfo;
    if (m_hPrinterDC) ::DeleteDC(m_hPrinterDC);
}

void CPreviewView::OpenPrinter() {
    // The spooler is asked by name so that a machine without one simply has no printer.
    wchar_t name[256];
    DWORD size = ARRAYSIZE(name);
    if (HMODULE spooler = ::LoadLibraryW(L"winspool.drv")) {
        using GetDefaultPrinterFn = BOOL(WINAPI*)(LPWSTR, LPDWORD);
        auto getDefault = reinterpret_cast<GetDefaultPrinterFn>(::GetProcAddress(spooler, "GetDefaultPrinterW"));
        if (getDefault && getDefault(name, &size)) m_hPrinterDC = ::CreateDCW(L"WINSPOOL", name, nullptr, nullptr);
        ::FreeLibrary(spooler);
    }
    if (m_hPrinterDC) {
        m_sizePrinterPage = CSize(::GetDeviceCaps(m_hPrinterDC, HORZRES), ::GetDeviceCaps(m_hPrinterDC, VERTRES));
        m_sizePrinterDpi = CSize(::GetDeviceCaps(m_hPrinterDC, LOGPIXELSX), ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSY));
        if (m_sizePrinterPage.cx > 0 && m_sizePrinterPage.cy > 0 && m_sizePrinterDpi.cx > 0 && m_sizePrinterDpi.cy > 0)
            return;
        ::DeleteDC(m_hPrinterDC);
        m_hPrinterDC = nullptr;
    }
    m_sizePrinterDpi = CSize(kFallbackDpi, kFallbackDpi);
    // The fallback simulates Letter at 96 dpi: 850 x 1100 hundredths of an inch give 816 x 1056
    // pixels.
    m_sizePrinterPage = CSize(kLetterInches100.cx * kFallbackDpi / 100, kLetterInches100.cy * kFallbackDpi / 100);
}

CPreviewView* CPreviewView::DoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                                           CPrintPreviewState* pState) {
    CFrameWnd* frame = pPrintView ? pPrintView->GetParentFrame() : nullptr;
    if (!frame || !pPreviewViewClass || !pState) return nullptr;
    CObject* object = pPreviewViewClass->CreateObject();
    auto* preview = DYNAMIC_DOWNCAST(CPreviewView, object);
    if (!preview) {
        delete object;
        return nullptr;
    }
    preview->m_pPrintView = pPrintView;
    preview->m_pPreviewState = pState;
    preview->OpenPrinter();
    // The drawing rectangle is set first so that OnPreparePrinting already sees the page size in
    // device units.
    preview->m_pPreviewInfo->m_rectDraw = CRect(CPoint(0, 0), preview->m_sizePrinterPage);
    // If the print view declines, the preview is deleted before anything in the frame has changed.
    if (!pPrintView->OnPreparePrinting(preview->m_pPreviewInfo)) {
        delete preview;
        return nullptr;
    }
    pPrintView->OnBeginPrinting(nullptr, preview->m_pPreviewInfo);

    // The print view steps aside: it keeps its window, hidden, under another pane id.
    preview->m_nPrintViewId = (UINT)pPrintView->GetDlgCtrlID();
    pState->nIDMainPane = preview->m_nPrintViewId;
    pState->hWndFocus = ::GetFocus();
    frame->OnSetPreviewMode(TRUE, pState);
    pPrintView->ShowWindow(SW_HIDE);
    ::SetWindowLongPtrW(pPrintView->GetSafeHwnd(), GWLP_ID, AFX_IDW_PANE_LAST);

    CCreateContext context;
    context.m_pCurrentDoc = pPrintView->GetDocument();
    context.m_pCurrentFrame = frame;
    const HWND printWnd = pPrintView->GetSafeHwnd();
    // The preview takes AFX_IDW_PANE_FIRST, the id the frame's layout gives the remaining client
    // area; that id was freed above by moving the print view to AFX_IDW_PANE_LAST.
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST,
                         &context)) {
        // The failed window deleted the preview; the print view comes back as it was.
        ::SetWindowLongPtrW(printWnd, GWLP_ID, (LONG_PTR)pState->nIDMainPane);
        ::ShowWindow(printWnd, SW_SHOW);
        frame->OnSetPreviewMode(FALSE, pState);
        return nullptr;
    }
    frame->SetActiveView(preview, FALSE);
    frame->RecalcLayout();
    preview->SetCurrentPage(preview->m_pPreviewInfo->GetMinPage());
    return preview;
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    CFrameWnd* frame = GetParentFrame();
    m_pToolBar = new CPreviewBar;
    // The bar is a child of the frame, not of the view, and has id AFX_IDW_PREVIEW_BAR, so the
    // frame's WM_SIZEPARENT layout places it above the view.
    if (!frame || !m_pToolBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                                      frame, AFX_IDW_PREVIEW_BAR)) {
        m_pToolBar = nullptr;  // a bar that failed deleted itself
        return -1;
    }
    return 0;
}

void CPreviewView::OnDestroy() {
    if (m_pToolBar && m_pToolBar->GetSafeHwnd()) m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    CView::OnDestroy();
}

void CPreviewView::OnSize(UINT, int, int) {
    Invalidate();
}

UINT CPreviewView::LastPage() const {
    // A maximum below the minimum counts as a one-page document: a minimum of 1 and a maximum of 0
    // give a last page of 1.
    return std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::SetCurrentPage(UINT nPage) {
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(), LastPage());
    // Near the end, fewer pages are shown. With pages 1 to 5, current page 5 and two pages wanted,
    // one page is shown and the text reads "Page 5".
    const UINT shown = std::min(GetPagesShown(), LastPage() - m_nCurrentPage + 1);
    OnDisplayPageNumber(m_nCurrentPage, shown);
    if (m_hWnd) Invalidate();
}

void CPreviewView::SetPagesShown(UINT nPages) {
    m_nPages = nPages >= 2 ? 2 : 1;
    SetCurrentPage(m_nCurrentPage);
}

void CPreviewView::SetZoomState(int nZoomState) {
    m_nZoomState = std::clamp(nZoomState, (int)ZOOM_OUT, (int)ZOOM_IN);
    SetCurrentPage(m_nCurrentPage);
}

CRect CPreviewView::GetPageRect(UINT index) const {
    const UINT shown = std::min(GetPagesShown(), LastPage() - m_nCurrentPage + 1);
    if (index >= shown || !m_hWnd) return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    const int slots = (int)GetPagesShown();
    // The width is split into one slot per page setting, with margins around and between them. The
    // slot count stays at GetPagesShown even when fewer pages remain, so a lone last page keeps
    // its size.
    const double freeW = std::max(1, client.Width() - kPageMargin * (slots + 1)) / (double)slots;
    const double freeH = std::max(1, client.Height() - 2 * kPageMargin);
    // Zoomed out the pages fit the window; zoomed in a page shows at its real size on screen.
    const double fit = std::min(freeW / m_sizePrinterPage.cx, freeH / m_sizePrinterPage.cy);
    CClientDC screen(const_cast<CPreviewView*>(this));
    const double actual = ::GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSX) / (double)m_sizePrinterDpi.cx;
    // The max keeps every zoom at least as large as the fitted size. With an 800 x 600 client, one
    // page, a printer page of 816 x 1056 and 96 dpi on both devices, fit = min(784/816, 584/1056)
    // ≈ 0.553 and actual = 1. Zoomed out, the page is 451 x 584; the middle zoom uses about 0.776
    // and zoomed in uses 1.0.
    double scale = fit;
    if (m_nZoomState == ZOOM_IN)
        scale = std::max(fit, actual);
    else if (m_nZoomState == ZOOM_MIDDLE)
        scale = std::max(fit, (fit + std::max(fit, actual)) / 2);
    const int w = std::max(1, (int)(m_sizePrinterPage.cx * scale)),
              h = std::max(1, (int)(m_sizePrinterPage.cy * scale));
    const int total = slots * w + (slots - 1) * kPageMargin;
    const int left = std::max(kPageMargin, (client.Width() - total) / 2);
    const int top = std::max(kPageMargin, (client.Height() - h) / 2);
    const int x = left + (int)index * (w + kPageMargin);
    return CRect(x, top, x + w, top + h);
}

HENHMETAFILE CPreviewView::RenderPage(UINT nPage) {
    if (!m_pPrintView) return nullptr;
    HDC reference = m_hPrinterDC;
    HDC screen = reference ? nullptr : ::GetDC(nullptr);
    // The metafile frame is in hundredths of a millimetre, computed as pixels × 2540 / dpi; 816
    // pixels at 96 dpi give 21590.
    const RECT frame{0, 0, (LONG)(m_sizePrinterPage.cx * 2540 / m_sizePrinterDpi.cx),
                     (LONG)(m_sizePrinterPage.cy * 2540 / m_sizePrinterDpi.cy)};
    HDC record = ::CreateEnhMetaFileW(reference ? reference : screen, nullptr, &frame, nullptr);
    if (screen) ::ReleaseDC(nullptr, screen);
    if (!record) return nullptr;
    CDC dc;
    dc.Attach(record);
    const UINT current = m_pPreviewInfo->m_nCurPage;
    // The page number is swapped in only for this OnPrint call and restored afterwards, so the
    // shared CPrintInfo keeps its own value between paints.
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_rectDraw = CRect(CPoint(0, 0), m_sizePrinterPage);
    const int saved = ::SaveDC(record);
    m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
    ::RestoreDC(record, saved);
    m_pPreviewInfo->m_nCurPage = current;
    // Detaching before closing stops the CDC wrapper from deleting the metafile DC, which
    // CloseEnhMetaFile consumes; the caller owns the returned handle.
    dc.Detach();
    return ::CloseEnhMetaFile(record);
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    // Each paint calls back into OnPrint for every page shown. A black rectangle offset by 3
    // pixels under the white page forms its shadow, and the metafile is stretched to the page
    // rectangle.
    for (UINT i = 0; i < GetPagesShown(); i++) {
        const CRect page = GetPageRect(i);
        if (page.IsRectEmpty()) break;
        pDC->FillSolidRect(page.left + 3, page.top + 3, page.Width(), page.Height(), RGB(0, 0, 0));
        pDC->FillSolidRect(&page, RGB(255, 255, 255));
        if (HENHMETAFILE picture = RenderPage(m_nCurrentPage + i)) {
            ::PlayEnhMetaFile(pDC->GetSafeHdc(), picture, &page);
            ::DeleteEnhMetaFile(picture);
        }
    }
}

CString CPreviewView::FormatPageNumber(UINT nPage, UINT nPagesDisplayed) const {
    // Part 0 of m_strPageDesc formats one page and part 1 a range; page 3 with two shown gives
    // "Pages 3-4" by default. A missing part gives no text.
    const CString format = SubString(m_pPreviewInfo->m_strPageDesc, nPagesDisplayed == 1 ? 0 : 1);
    CString text;
    if (format.IsEmpty()) return text;
    if (nPagesDisplayed == 1)
        text.Format(format.GetString(), nPage);
    else
        text.Format(format.GetString(), nPage, nPage + nPagesDisplayed - 1);
    return text;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    const CString text = FormatPageNumber(nPage, nPagesDisplayed);
    if (text.IsEmpty()) return;
    if (CFrameWnd* frame = GetParentFrame()) frame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)text.GetString());
}

// --- commands

void CPreviewView::ClosePreview() {
    CFrameWnd* frame = GetParentFrame();
    // The frame, print view and state are copied to locals because DestroyWindow deletes this
    // view, so no member may be touched after it. The print view gets its original id back before
    // it is shown again.
    CView* printView = m_pPrintView;
    if (printView) {
        printView->OnEndPrinting(nullptr, m_pPreviewInfo);
        ::SetWindowLongPtrW(printView->GetSafeHwnd(), GWLP_ID, (LONG_PTR)m_nPrintViewId);
    }
    CPrintPreviewState* state = m_pPreviewState;
    m_pPrintView = nullptr;
    DestroyWindow();  // deletes this view
    if (!frame) return;
    if (printView) printView->ShowWindow(SW_SHOW);
    // The frame leaves preview mode only after the preview is gone and the print view is visible
    // again; it then reactivates the print view and lays itself out.
    frame->OnSetPreviewMode(FALSE, state);
    if (printView) frame->SetActiveView(printView, FALSE);
    frame->RecalcLayout();
}

void CPreviewView::OnPreviewClose() {
    ClosePreview();
}

void CPreviewView::OnNumPageChange() {
    SetPagesShown(m_nPages == 1 ? 2 : 1);
}

void CPreviewView::OnNextPage() {
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
    if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) SetCurrentPage(m_nCurrentPage - 1);
}

void CPreviewView::OnPreviewPrint() {
    if (!HasPrinter()) return;
    CFrameWnd* frame = GetParentFrame();
    ClosePreview();
    // The frame is taken before ClosePreview deletes this view. Posting the command lets printing
    // run once the preview has fully closed.
    if (frame) frame->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnZoomIn() {
    SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut() {
    SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    pCmdUI->SetText(m_nPages == 1 ? L"&Two Page" : L"&One Page");
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && LastPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    // Next is enabled while the last page shown comes before the last page. With current page 4,
    // two pages shown and last page 5, 4 + 2 - 1 = 5 is not less than 5, so the command is
    // disabled.
    pCmdUI->Enable(m_nCurrentPage + GetPagesShown() - 1 < LastPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdatePreviewPrint(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasPrinter());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState < ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState > ZOOM_OUT);
}
