// The automation methods that read or change the current frame's document, on a
// whiteboard document shown in a frame that the test makes current.
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/ControlSetup.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowPage.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"

namespace {

// A hidden window standing for the document's view; it keeps the wheel messages it gets.
class CWheelView : public CWnd {
public:
    // Every WM_MOUSEWHEEL is recorded before default handling, so a test can compare the exact
    // wParam and lParam that the control forwarded; all other messages pass straight through.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEWHEEL) wheels.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> wheels;
};

// A host that does nothing except count the calls the tests check: redraws, canvas layouts and
// side-pane refreshes. The page rectangle is a fixed 800 by 600, and no canvas is offered.
class CCountingHost : public CDocumentHost {
public:
    CWnd* GetCanvas() override { return nullptr; }
    // Null until a test assigns a window, so the wheel test can first check the case with no view.
    CWnd* GetView() override { return view; }
    void Redraw() override { ++redraws; }
    void UpdateCaret() override {}
    void HideCaret() override {}
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, 800, 600); }
    void SendViewCommand(UINT) override {}
    void LayoutCanvas() override { ++layouts; }
    void RefreshRuler() override {}
    void SendFrameCommand(UINT) override {}
    bool HasPageList() override { return false; }
    // Backed by a field so that a test can switch it on and see a background change start
    // refreshing the side pane.
    bool IsPageListShown() override { return pageListShown; }
    void RefreshSidePane() override { ++sidePaneRefreshes; }
    void ScrollPageListTo(int) override {}
    void RebuildPageList() override {}
    int redraws = 0;
    int layouts = 0;
    int sidePaneRefreshes = 0;
    bool pageListShown = false;
    CWnd* view = nullptr;
};

// The control with a whiteboard frame that the test puts in place.
class CBoardCtrl : public CTavlix50Ctrl {
public:
    // The same frame becomes both the whiteboard frame and the current frame, so the automation
    // methods act on the fixture's document.
    void ShowBoard(CQivMain* frame) {
        m_pBoardFrame = frame;
        m_pCurrentFrame = frame;
    }
    // Run in TearDown before Release: the frame is a fixture member, so the control is left
    // holding no pointer to it.
    void Forget() { m_pBoardFrame = m_pCurrentFrame = nullptr; }
    // Makes the protected wheel handler callable with chosen flags, delta and point.
    void Wheel(UINT flags, short delta, CPoint pt) { OnMouseWheel(flags, delta, pt); }
};

class ControlDocumentTest : public ::testing::Test {
protected:
    // The titles compared below are English strings, so every test in the suite depends on this
    // module being bound first.
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()))
            << "the English language module beside the test program";
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    // Each test gets a fresh whiteboard. The host is attached, page 0 is made current and the
    // document is handed to the frame, and only then is a new control pointed at that frame.
    void SetUp() override {
        m_board = new CScreenDoc;
        m_board->SetHost(&m_host);
        m_board->GoToPage(0);
        m_frame.SetDocument(m_board);
        m_ctrl = new CBoardCtrl;
        m_ctrl->ShowBoard(&m_frame);
        // Reset last, so that whatever the setup itself redrew or laid out does not count toward a
        // test's expected numbers.
        m_host.redraws = m_host.layouts = m_host.sidePaneRefreshes = 0;
    }
    void TearDown() override {
        m_ctrl->Forget();
        m_ctrl->Release();
        // The frame outlives the test's document: it lets go of it before the document goes.
        m_frame.SetDocument(nullptr);
        delete m_board;
    }
    CEditState* State() { return m_board->GetCurrentPage()->GetEditState(); }
    // Takes ownership of a BSTR that the control returned. It copies the text, with null becoming
    // empty, and frees the BSTR, so comparisons need no cleanup.
    CString Take(BSTR text) {
        CString value = text ? text : L"";
        SysFreeString(text);
        return value;
    }

    CCountingHost m_host;
    CQivMain m_frame;
    CScreenDoc* m_board = nullptr;
    CBoardCtrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(ControlDocumentTest, TitlesOfTheWhiteboard) {
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"WhiteBoard"));
    m_board->SetModifiedFlag(TRUE);
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"WhiteBoard*"));
    EXPECT_EQ(Take(m_ctrl->GetCurrentWindowTitle()), CString(L"WhiteBoard")) << "never with the mark";
    EXPECT_TRUE(m_ctrl->IsBoardDoc());
    EXPECT_TRUE(m_ctrl->IsBoardWindowActive());
    EXPECT_FALSE(m_ctrl->IsWordDoc());
    EXPECT_FALSE(m_ctrl->CanFileClose()) << "the whiteboard is not closed";
    EXPECT_FALSE(m_ctrl->CanFileExportDOC()) << "not a word document";
}

// The ratio is zoom times 1000, so zoom 2.0 reads as 2000. Setting 1000 scales the scroll by the
// new zoom over the old: (101, 40) times 0.5 is (50.5, 20), stored as (50, 20). A successful
// change costs exactly one layout and one redraw.
TEST_F(ControlDocumentTest, ViewRatioRescalesTheScrollPosition) {
    State()->zoom = 2.0;
    State()->scroll = CPoint(101, 40);
    EXPECT_EQ(m_ctrl->GetViewRatio(), 2000);
    EXPECT_TRUE(m_ctrl->SetViewRatio(1000));
    EXPECT_EQ(State()->zoom, 1.0);
    EXPECT_EQ(State()->scroll, CPoint(50, 20)) << "both halved and truncated";
    EXPECT_EQ(m_host.layouts, 1);
    EXPECT_EQ(m_host.redraws, 1);
    EXPECT_EQ(m_ctrl->GetViewRatio(), 1000);

    // Zero and negative ratios return FALSE and leave zoom and scroll as they were.
    for (short bad : {0, -250}) {
        EXPECT_FALSE(m_ctrl->SetViewRatio(bad));
        EXPECT_EQ(State()->zoom, 1.0) << bad;
        EXPECT_EQ(State()->scroll, CPoint(50, 20)) << bad;
    }
    struct Case {
        short ratio;
        BOOL canZoom;
    } cases[] = {{3999, TRUE}, {4000, FALSE}, {250, TRUE}};
    // CanBoardPageZoom answers TRUE just below 4000, FALSE at 4000, and TRUE again at 250.
    for (const Case& c : cases) {
        m_ctrl->SetViewRatio(c.ratio);
        EXPECT_EQ(m_ctrl->CanBoardPageZoom(), c.canZoom) << c.ratio;
    }
}

TEST_F(ControlDocumentTest, ClearingThePagesStrokesCanBeUndone) {
    EXPECT_FALSE(m_ctrl->CanBoardEditUndo());
    // Draw mode 17 clears the current page's strokes and takes an undo snapshot first. Afterwards
    // undo is possible and redo is not, and there is one redraw.
    EXPECT_TRUE(m_ctrl->SetBoardDrawMode(17));
    EXPECT_EQ(m_board->GetCurrentPage()->GetStrokes()->GetCount(), 0);
    EXPECT_TRUE(m_ctrl->CanBoardEditUndo()) << "the clearing took an undo snapshot";
    EXPECT_FALSE(m_ctrl->CanBoardEditRedo());
    EXPECT_EQ(m_host.redraws, 1);
}

TEST_F(ControlDocumentTest, WhiteboardBackgroundColourFromTheHost) {
    auto* page = m_board->GetCurrentShowPage();
    // A colour from the host sets background kind -2 with the colour in colour1 and redraws once.
    // The side pane is refreshed only while the page list is shown, hence a count of 0 and then 1.
    EXPECT_TRUE(m_ctrl->SetBoardDocBkgd(0x336699));
    EXPECT_EQ(page->backgroundKind, -2);
    EXPECT_EQ(page->colour1, 0x336699);
    EXPECT_EQ(m_host.redraws, 1);
    EXPECT_EQ(m_host.sidePaneRefreshes, 0) << "no page list shown";
    m_host.pageListShown = true;
    EXPECT_TRUE(m_ctrl->SetBoardDocBkgd(0x000000));
    EXPECT_EQ(page->colour1, 0);
    EXPECT_EQ(m_host.sidePaneRefreshes, 1);
}

TEST_F(ControlDocumentTest, TheWheelGoesToTheDocumentsView) {
    // With no view the wheel message is dropped. With a view, exactly one WM_MOUSEWHEEL arrives:
    // its wParam holds the key flags in the low word and the delta as a signed word in the high
    // word, and its lParam holds the point unchanged.
    m_ctrl->Wheel(MK_CONTROL, 120, CPoint(300, 200));  // no view: nothing happens
    CWheelView view;
    // A hidden 10 by 10 popup is enough to receive a sent message.
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    m_host.view = &view;
    m_ctrl->Wheel(MK_CONTROL, -120, CPoint(300, 200));
    ASSERT_EQ(view.wheels.size(), 1u);
    EXPECT_EQ(view.wheels[0].first, MAKEWPARAM(MK_CONTROL, (WORD)(short)-120));
    EXPECT_EQ(view.wheels[0].second, MAKELPARAM(300, 200));
    // Cleared before the window is destroyed, so the host never hands out a dead window.
    m_host.view = nullptr;
    view.DestroyWindow();
}
