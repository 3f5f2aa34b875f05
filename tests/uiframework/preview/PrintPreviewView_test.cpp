/*
 * Tests the print preview view that CPreviewView::DoPrintPreview opens over a view of three pages
 * in a frame that records status-line text. Make builds the frame, the view and, if asked, a
 * status bar, then starts the preview. The tests check that the preview toolbar joins the frame's
 * dock manager only while the preview lasts and that the page-count button swaps its image. They
 * also check where the page text is shown: in the status bar if there is one, otherwise on the
 * frame's status line.
 */
#include "uiframework/views/PrintPreviewView.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/StatusBar.h"

namespace {

// A view of three pages.
class CThreePagesView : public CView {
    DECLARE_DYNCREATE(CThreePagesView)
public:
    // A maximum of 3 pages lets AFX_ID_PREVIEW_NEXT move a two-page display from pages 1-2 to
    // pages 2-3.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(3);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CThreePagesView, CView)

// A framework frame that keeps the texts sent to its status line.
class CMessageFrame : public CKvoPFrameWnd {
public:
    std::vector<std::wstring> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only messages that carry a text pointer are recorded. A zero lParam gives nothing to
        // copy.
        if (message == WM_SETMESSAGESTRING && lParam) messages.push_back((LPCWSTR)lParam);
        return CKvoPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class PrintPreviewViewTest : public ::testing::Test {
protected:
    // The status bar is created before SetActiveView and RecalcLayout, so the frame's layout
    // already includes it when the preview starts. Its two panes exist so the stretching pane can
    // hold the page text.
    void Make(BOOL withStatusBar) {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CThreePagesView);
        frame = new CMessageFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"preview", WS_POPUP | WS_CAPTION, CRect(0, 0, 640, 480), nullptr, nullptr,
                                  0, &context));
        view = DYNAMIC_DOWNCAST(CView, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        if (withStatusBar) {
            status = new CKvoPStatusBar;
            ASSERT_TRUE(status->Create(frame));
            const UINT panes[] = {0, 0};
            ASSERT_TRUE(status->SetIndicators(panes, 2));
            status->SetPaneText(CKvoPStatusBar::kStretchIndex, L"Ready");
        }
        frame->SetActiveView(view, FALSE);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
        preview = DYNAMIC_DOWNCAST(CKvoPPrintPreviewView,
                                   CPreviewView::DoPrintPreview(view, RUNTIME_CLASS(CKvoPPrintPreviewView), &state));
        ASSERT_NE(preview, nullptr);
    }
    // The page-text test also calls this directly in its loop and then nulls frame and status.
    // When the fixture calls it again at the end, it destroys nothing a second time, and delete of
    // a null pointer does nothing.
    void TearDown() override {
        if (frame) frame->DestroyWindow();
        Pump();
        delete status;
    }
    const std::vector<CKvoPBaseControlBar*>& Docked() { return frame->GetDockManager()->Bars(); }
    bool IsDocked(CKvoPBaseControlBar* bar) {
        // Docked() is called each time it is needed; it returns a reference to the dock manager's
        // own list.
        return std::find(Docked().begin(), Docked().end(), bar) != Docked().end();
    }

    CMessageFrame* frame = nullptr;  // deletes itself with its window
    CView* view = nullptr;
    CKvoPStatusBar* status = nullptr;
    CKvoPPrintPreviewView* preview = nullptr;
    CPrintPreviewState state;
};

TEST_F(PrintPreviewViewTest, TheToolbarJoinsTheDockManagerUnlistedAndLeavesItBeforeItsWindowGoes) {
    Make(FALSE);
    CKvoPPrintPreviewToolBar* toolbar = &preview->GetToolBar();
    ASSERT_NE(toolbar->GetSafeHwnd(), nullptr);
    // The toolbar sits inside the preview's bar window, while its owner is the view, so its
    // commands go to the view.
    EXPECT_EQ(toolbar->GetParent(), preview->m_pToolBar);
    EXPECT_EQ(toolbar->GetOwner(), preview) << "the toolbar's commands go to the view";
    EXPECT_EQ(toolbar->GetDlgCtrlID(), AFX_IDW_TOOLBAR);
    ASSERT_FALSE(Docked().empty());
    EXPECT_EQ(Docked().front(), toolbar) << "at the head of the docked bars";

    HMENU menu = ::CreatePopupMenu();
    frame->GetDockManager()->BuildBarsMenu(menu, FALSE);
    // GetMenuState returns (UINT)-1 when no item has that id, so the toolbar added no menu entry.
    EXPECT_EQ(::GetMenuState(menu, AFX_IDW_TOOLBAR, MF_BYCOMMAND), (UINT)-1) << "never listed in the bars menu";
    ::DestroyMenu(menu);

    // The preview bar sits across the top of the frame, as high as the toolbar; the view below it.
    CRect client, barRect, viewRect;
    frame->GetClientRect(&client);
    preview->m_pToolBar->GetWindowRect(&barRect);
    frame->ScreenToClient(&barRect);
    preview->GetWindowRect(&viewRect);
    frame->ScreenToClient(&viewRect);
    // The expected rectangle starts at the top-left corner of the client area, spans its full
    // width and is m_nHeight high.
    EXPECT_EQ(barRect, CRect(0, 0, client.Width(), preview->m_pToolBar->m_nHeight));
    EXPECT_EQ(viewRect.top, barRect.bottom);

    // Closing must take the toolbar out of the dock manager and put the original view back as the
    // first pane.
    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(IsDocked(toolbar)) << "no dangling bar in the dock manager";
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
}

// What an update handler did to a command.
struct CNullUI : CCmdUI {
    // Enable only sets m_bEnableChanged and SetText does nothing, so running an update through
    // this leaves the real controls untouched.
    void Enable(BOOL) override { m_bEnableChanged = TRUE; }
    void SetText(LPCWSTR) override {}
};

TEST_F(PrintPreviewViewTest, ThePageCountButtonSwapsItsImageWithThePagesShown) {
    Make(FALSE);
    CKvoPPrintPreviewToolBar& toolbar = preview->GetToolBar();
    // The two-page command has no button of its own, and the toolbar has 10 buttons. Print shows
    // an image and text; Close shows text only.
    EXPECT_EQ(toolbar.CommandToIndex(CKvoPPrintPreviewView::kTwoPageCmd), -1) << "it only lends its image";
    EXPECT_EQ(toolbar.GetCount(), 10);
    CKvoPToolbarButton* print = toolbar.GetButton(toolbar.CommandToIndex(AFX_ID_PREVIEW_PRINT));
    CKvoPToolbarButton* close = toolbar.GetButton(toolbar.CommandToIndex(AFX_ID_PREVIEW_CLOSE));
    ASSERT_TRUE(print && close);
    EXPECT_TRUE(print->m_bText && print->m_bImage);
    EXPECT_EQ(std::wstring(print->m_strText.GetString()), L"Print");
    EXPECT_TRUE(close->m_bText && !close->m_bImage);
    EXPECT_EQ(std::wstring(close->m_strText.GetString()), L"Close");

    // Images in resource order: Print 0, the page-count button 1, the two-page button 2.
    CKvoPToolbarButton* pages = toolbar.GetButton(toolbar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE));
    ASSERT_NE(pages, nullptr);
    auto update = [&] {
        CNullUI ui;
        ui.m_nID = AFX_ID_PREVIEW_NUMPAGE;
        ui.DoUpdate(preview, FALSE);
    };
    // Trace: one page is shown first, so the button shows image 2. The click switches to two
    // pages, after which it shows image 1.
    update();
    EXPECT_EQ(pages->GetImage(), 2) << "one page shown: the two-page image";
    // Pressing and releasing at the button's centre is a real click through the toolbar, rather
    // than a WM_COMMAND sent straight to the view.
    toolbar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM(pages->Rect().CenterPoint().x, pages->Rect().CenterPoint().y));
    toolbar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pages->Rect().CenterPoint().x, pages->Rect().CenterPoint().y));
    Pump();
    EXPECT_EQ(preview->GetPagesShown(), 2u) << "the toolbar's click reached the view";
    update();
    EXPECT_EQ(pages->GetImage(), 1) << "two pages shown: the one-page image";
    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
}

// The page text: in the status bar's stretching pane when the frame has a framework status bar,
// else on the frame's status line.
TEST_F(PrintPreviewViewTest, ThePageTextGoesToTheStatusBarOrTheStatusLine) {
    // Each pass builds a fresh frame and preview. The text starts as "Page 1"; the page-count
    // command shows "Pages 1-2"; Next shows "Pages 2-3". With a status bar, the status line
    // receives nothing and the pane is emptied when the preview closes.
    for (BOOL withStatusBar : {TRUE, FALSE}) {
        SCOPED_TRACE(withStatusBar ? "status bar" : "status line");
        Make(withStatusBar);
        auto shown = [&]() -> std::wstring {
            if (withStatusBar) return status->GetPaneText(CKvoPStatusBar::kStretchIndex).GetString();
            return frame->messages.empty() ? L"" : frame->messages.back();
        };
        EXPECT_EQ(preview->GetStatusBar(), withStatusBar ? status : nullptr);
        EXPECT_EQ(shown(), L"Page 1");
        frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
        EXPECT_EQ(shown(), L"Pages 1-2");
        frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(shown(), L"Pages 2-3");
        if (withStatusBar) EXPECT_TRUE(frame->messages.empty()) << "nothing on the status line";
        frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        if (withStatusBar) EXPECT_EQ(shown(), L"") << "the pane is emptied when the preview ends";
        // Resetting frame and status after this teardown keeps the next pass and the fixture's own
        // TearDown from touching the destroyed frame or the deleted status bar.
        TearDown();
        frame = nullptr;
        status = nullptr;
    }
}

}  // namespace
