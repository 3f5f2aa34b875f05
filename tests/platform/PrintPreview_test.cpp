/*
 * Drives the print preview against a frame whose single pane is a three-page view that fills each
 * page with its own colour. Starting the preview swaps it in for that view and hides the frame's
 * bars; commands sent to the frame page through it, zoom it and close it. Page rectangles and an
 * off-screen paint show what it draws. The frame keeps its status-line texts, and a CCmdUI
 * subclass records what update handlers enable.
 */
#include "platform/PrintPreview.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "platform/Dc.h"
#include "platform/Frame.h"

namespace {

// Page n is filled with kPageColours[(n - 1) % 3], so pages 1 to 3 are red, green and blue.
const COLORREF kPageColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};

// A view of three pages, each filled with a colour of its own.
class CPagesView : public CView {
    DECLARE_DYNCREATE(CPagesView)
public:
    BOOL refuse = FALSE;
    int begun = 0, ended = 0;
    // The job always has three pages; refuse makes it fail to start.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(3);
        return !refuse;
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { begun++; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ended++; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        // The whole drawing rectangle of the current page is filled, so any point inside a painted
        // page has that page's colour.
        pDC->FillSolidRect(&pInfo->m_rectDraw, kPageColours[(pInfo->m_nCurPage - 1) % 3]);
    }
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

// A frame that keeps the texts sent to its status line.
class CStatusFrame : public CFrameWnd {
public:
    std::vector<std::wstring> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Status texts arrive as the string in lParam; only non-null ones are kept, and the
        // message still goes on to the frame.
        if (message == WM_SETMESSAGESTRING && lParam) messages.push_back((LPCWSTR)lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// What an update handler said about a command.
struct CStateUI : CCmdUI {
    BOOL enabled = FALSE;
    // Records the state and marks it changed, so DoUpdate sees that a handler answered.
    void Enable(BOOL bOn) override {
        enabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetText(LPCWSTR) override {}
};

class PrintPreviewTest : public ::testing::Test {
protected:
    // The creation context makes the frame build a CPagesView as its first pane; the extra child
    // with the toolbar id shows whether the frame's bars are hidden.
    void SetUp() override {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
        frame = new CStatusFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"preview", WS_POPUP | WS_CAPTION, CRect(0, 0, 600, 500), nullptr, nullptr,
                                  0, &context));
        view = DYNAMIC_DOWNCAST(CPagesView, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        bar = new CWnd;
        ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_TOOLBAR));
        // The view is made active and the frame laid out, so the preview has an active, sized view
        // to replace.
        frame->SetActiveView(view, FALSE);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
    }
    void TearDown() override {
        if (frame) frame->DestroyWindow();
        // The bar's window goes with the frame, but a plain CWnd object does not delete itself and
        // is freed here.
        delete bar;
    }
    CPreviewView* Start() { return CPreviewView::DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), &state); }
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id); }
    // Asks the preview's update handler about the command; because disable-if-no-handler is FALSE,
    // a command with no handler keeps enabled at its FALSE start.
    BOOL Enabled(CPreviewView* preview, UINT id) {
        CStateUI ui;
        ui.m_nID = id;
        ui.DoUpdate(preview, FALSE);
        return ui.enabled;
    }
    // The colour in the middle of each shown page as the preview paints it.
    std::vector<COLORREF> PaintedPages(CPreviewView* preview) {
        // Paints the preview into a memory bitmap the size of its client area, then samples at
        // most two page rectangles, stopping at the first empty one.
        CRect client;
        preview->GetClientRect(&client);
        CClientDC screen(preview);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen.GetSafeHdc(), client.Width(), client.Height());
        HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), bmp);
        preview->OnDraw(&mem);
        std::vector<COLORREF> colours;
        for (UINT i = 0; i < 2; i++) {
            const CRect page = preview->GetPageRect(i);
            if (page.IsRectEmpty()) break;
            // Near the top left corner: a zoomed page may be larger than the window.
            const CPoint inside(page.left + std::min(20, page.Width() / 2), page.top + std::min(20, page.Height() / 2));
            // A 100-wide page is sampled 20 in from its left edge, a 30-wide one 15 in.
            colours.push_back(::GetPixel(mem.GetSafeHdc(), inside.x, inside.y));
        }
        ::SelectObject(mem.GetSafeHdc(), old);
        ::DeleteObject(bmp);
        return colours;
    }

    CStatusFrame* frame = nullptr;  // deletes itself with its window
    CPagesView* view = nullptr;
    CWnd* bar = nullptr;
    CPrintPreviewState state;
};

TEST_F(PrintPreviewTest, ThePreviewTakesThePrintViewsPlaceAndGivesItBack) {
    CPreviewView* preview = Start();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_EQ(frame->GetActiveView(), preview);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_FALSE(bar->IsWindowVisible()) << "the frame's bars hide during the preview";
    ASSERT_NE(preview->m_pToolBar, nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), preview->m_pToolBar);
    // Starting the preview begins the print job once.
    EXPECT_EQ(view->begun, 1);

    Command(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    // Closing ends the job once and removes the preview toolbar.
    EXPECT_EQ(view->ended, 1);
}

TEST_F(PrintPreviewTest, ARefusedJobChangesNothing) {
    view->refuse = TRUE;
    // A refused job returns no preview and leaves the view and the bars as they were.
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_TRUE(bar->IsWindowVisible());
}

// Paging through three pages one and two at a time: the painted pages, the page text and
// which commands are on.
TEST_F(PrintPreviewTest, PagesStepOneOrTwoAtATime) {
    CPreviewView* preview = Start();
    ASSERT_NE(preview, nullptr);
    struct Step {
        UINT command;  // 0: none
        UINT current;
        std::vector<COLORREF> painted;
        const wchar_t* text;
        BOOL next, prev;
    } steps[] = {
        {0, 1, {kPageColours[0]}, L"Page 1", TRUE, FALSE},
        {AFX_ID_PREVIEW_NUMPAGE, 1, {kPageColours[0], kPageColours[1]}, L"Pages 1-2", TRUE, FALSE},
        {AFX_ID_PREVIEW_NEXT, 2, {kPageColours[1], kPageColours[2]}, L"Pages 2-3", FALSE, TRUE},
        {AFX_ID_PREVIEW_NUMPAGE, 2, {kPageColours[1]}, L"Page 2", TRUE, TRUE},
        {AFX_ID_PREVIEW_NEXT, 3, {kPageColours[2]}, L"Page 3", FALSE, TRUE},
        {AFX_ID_PREVIEW_NEXT, 3, {kPageColours[2]}, L"Page 3", FALSE, TRUE},
        {AFX_ID_PREVIEW_PREV, 2, {kPageColours[1]}, L"Page 2", TRUE, TRUE},
    };
    // The steps trace as follows: one page shows page 1, and the page-count command shows 1-2.
    // Next moves to 2 and shows 2-3, which ends on the last page, so Next goes off. One page again
    // shows 2, and Next reaches 3. A further Next changes nothing, and Prev returns to 2.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        if (s.command) Command(s.command);
        EXPECT_EQ(preview->GetCurrentPage(), s.current);
        EXPECT_EQ(PaintedPages(preview), s.painted);
        ASSERT_FALSE(frame->messages.empty());
        // The newest status text describes the pages now shown.
        EXPECT_EQ(frame->messages.back(), s.text);
        EXPECT_EQ(Enabled(preview, AFX_ID_PREVIEW_NEXT), s.next);
        EXPECT_EQ(Enabled(preview, AFX_ID_PREVIEW_PREV), s.prev);
    }
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintPreviewTest, ZoomingInShowsOnePageLarger) {
    CPreviewView* preview = Start();
    ASSERT_NE(preview, nullptr);
    // Two pages are shown first, so zooming in can be seen to drop the second page.
    Command(AFX_ID_PREVIEW_NUMPAGE);
    const CRect fitted = preview->GetPageRect(0);
    EXPECT_FALSE(Enabled(preview, AFX_ID_PREVIEW_ZOOMOUT));
    // Zooming stops after two steps: the third zoom-in changes nothing, and two zoom-outs return
    // to the fitted view.
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    Command(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoomState(), CPreviewView::ZOOM_IN) << "zooming stops at the last step";
    EXPECT_FALSE(Enabled(preview, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(Enabled(preview, AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(preview->GetPagesShown(), 1u);
    EXPECT_TRUE(preview->GetPageRect(1).IsRectEmpty());
    const CRect zoomed = preview->GetPageRect(0);
    EXPECT_GE(zoomed.Width(), fitted.Width());
    EXPECT_EQ(PaintedPages(preview), std::vector<COLORREF>({kPageColours[0]}));
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    Command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetPagesShown(), 2u) << "back out, the two pages come back";
    // The fitted rectangle comes back exactly.
    EXPECT_EQ(preview->GetPageRect(0), fitted);
    Command(AFX_ID_PREVIEW_CLOSE);
}

TEST_F(PrintPreviewTest, PagesAreDrawnAtThePrintersResolutionOrTheFallbacks) {
    CPreviewView* preview = Start();
    ASSERT_NE(preview, nullptr);
    const CSize page = preview->GetPrinterPageSize();
    const CSize dpi = preview->GetPrinterDpi();
    ASSERT_GT(dpi.cx, 0);
    // Without a printer, the preview falls back to 96 dots per inch on a Letter page, and printing
    // is off.
    if (!preview->HasPrinter()) {
        EXPECT_EQ(page, CSize(816, 1056)) << "a Letter page at 96 dots per inch";
        EXPECT_FALSE(Enabled(preview, AFX_ID_PREVIEW_PRINT)) << "nothing to print on";
    }
    // The page fills the metafile's frame, whose size is the page's in hundredths of a millimetre.
    HENHMETAFILE picture = preview->RenderPage(2);
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(picture, sizeof(header), &header);
    // Frame width in hundredths of a millimetre is pixels × 2540 ÷ dpi, for example 816 × 2540 ÷
    // 96 = 21590; the margin of 30 allows for rounding.
    EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, page.cx * 2540 / dpi.cx, 30);
    ::DeleteEnhMetaFile(picture);
    Command(AFX_ID_PREVIEW_CLOSE);
}

// The description holds a one-page format and a several-page format separated by a newline.
// Several pages show the first and the last, so page 4 with 2 shown gives 4-5. With no second
// format, or with an empty description, the text is empty.
TEST(PrintPreviewText, PageTextFollowsTheDescription) {
    struct Case {
        const wchar_t* desc;
        UINT page, shown;
        const wchar_t* text;
    } cases[] = {
        {L"Page %u\nPages %u-%u\n", 4, 1, L"Page 4"},
        {L"Page %u\nPages %u-%u\n", 4, 2, L"Pages 4-5"},
        {L"Only %u", 4, 2, L""},  // no format for several pages: nothing is shown
        {L"", 1, 1, L""},
    };
    for (const Case& c : cases) {
        CPreviewView view;  // never created: only its page text is asked for
        view.m_pPreviewInfo->m_strPageDesc = c.desc;
        EXPECT_EQ(std::wstring(view.FormatPageNumber(c.page, c.shown).GetString()), c.text) << c.desc;
    }
}

}  // namespace
