// Print preview inside a framework MDI child: the child hides its bars and records itself with
// its MDI frame, and closing either window during the preview ends the preview only.
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/views/PrintPreviewView.h"
#include "uiframework/frames/ToolBar.h"

namespace {

class CTwoPagesView : public CView {
    DECLARE_DYNCREATE(CTwoPagesView)
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(2);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CTwoPagesView, CView)

class MdiPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CKvoPMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTwoPagesView);
        child = new CKvoPMDIChildWnd;
        ASSERT_TRUE(child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310),
                                  frame, &context));
        view = DYNAMIC_DOWNCAST(CView, child->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
        child->SetActiveView(view, FALSE);
        child->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(toolbar.CreateEx(child, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE800));
        const UINT ids[] = {100, 101};
        ASSERT_TRUE(toolbar.SetButtons(ids, 2));
        child->DockControlBar(&toolbar);
        child->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        Pump();
    }
    void StartPreview() {
        ASSERT_TRUE(CPreviewView::DoPrintPreview(view, RUNTIME_CLASS(CKvoPPrintPreviewView), &state));
        Pump();
    }
    bool InPreview() { return DYNAMIC_DOWNCAST(CKvoPPrintPreviewView, child->GetDlgItem(AFX_IDW_PANE_FIRST)); }

    CKvoPMDIFrameWnd* frame = nullptr;  // both delete themselves with their windows
    CKvoPMDIChildWnd* child = nullptr;
    CView* view = nullptr;
    CKvoPToolBar toolbar;
    CPrintPreviewState state;
};

TEST_F(MdiPreviewTest, TheChildPreviewsInPlaceOfItsViewWithoutItsBars) {
    ASSERT_TRUE(toolbar.IsWindowVisible());
    StartPreview();
    ASSERT_TRUE(InPreview());
    EXPECT_EQ(frame->GetPreviewFrame(), child) << "the frame knows which child is in preview";
    EXPECT_FALSE(toolbar.IsWindowVisible());
    CWnd* preview = child->GetDlgItem(AFX_IDW_PANE_FIRST);
    auto* previewView = static_cast<CPreviewView*>(preview);
    CRect client, barRect, viewRect;
    child->GetClientRect(&client);
    previewView->m_pToolBar->GetWindowRect(&barRect);
    child->ScreenToClient(&barRect);
    preview->GetWindowRect(&viewRect);
    child->ScreenToClient(&viewRect);
    EXPECT_EQ(barRect.top, 0);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(viewRect.top, barRect.bottom) << "the pages sit below the preview's bar";
    EXPECT_EQ(viewRect.bottom, client.bottom);

    child->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_FALSE(InPreview());
    EXPECT_EQ(frame->GetPreviewFrame(), nullptr);
    EXPECT_TRUE(toolbar.IsWindowVisible()) << "the bars come back";
}

TEST_F(MdiPreviewTest, ClosingTheFrameOrTheChildDuringThePreviewEndsOnlyThePreview) {
    struct Case {
        const char* what;
        CWnd* closed;
    } cases[] = {{"the frame closes", frame}, {"the child closes", child}};
    for (const Case& c : cases) {
        StartPreview();
        ASSERT_TRUE(InPreview()) << c.what;
        c.closed->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd())) << c.what;
        ASSERT_TRUE(::IsWindow(child->GetSafeHwnd())) << c.what;
        EXPECT_FALSE(InPreview()) << c.what;
        EXPECT_EQ(child->GetDlgItem(AFX_IDW_PANE_FIRST), view) << c.what;
        EXPECT_TRUE(view->IsWindowVisible()) << c.what;
        EXPECT_TRUE(toolbar.IsWindowVisible()) << c.what;
        EXPECT_EQ(frame->GetPreviewFrame(), nullptr) << c.what;
    }
    // Out of the preview, closing the child closes it.
    const HWND childWnd = child->m_hWnd;
    child->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(childWnd));
}

}  // namespace
