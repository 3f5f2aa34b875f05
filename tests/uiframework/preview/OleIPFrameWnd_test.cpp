/*
 * Checks the in-place frame that a server shows inside a container's window. Frames track which of
 * them is active and which was active before, and BeginInPlace wraps the container's plain HWND in
 * a CKvoPOleCntrFrameWnd on which server bars can dock. Docking or removing such a bar, or
 * resizing the container, makes the server document renegotiate its border: CCountingServerDoc
 * counts each renegotiation and CContainerFrame keeps the border widths it was given. Session
 * holds that setup, and its order matters: BeginInPlace comes before any bar is docked, and
 * EndInPlace comes before the bars are deleted and the windows destroyed.
 */
#include "uiframework/frames/OleIPFrameWnd.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "tests/uiframework/preview/InPlaceTestSupport.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolBar.h"

IMPLEMENT_DYNCREATE(CServerView, CView)

namespace {

// kGo is greyed by CTestIPFrame's update handler. OnCmdMsg records both kGo and kOleRun, so a test
// can see which command reached the frame.
const UINT kGo = 0x3601, kOleRun = 0x3602;

// An in-place frame that greys kGo and records the commands that reach it.
class CTestIPFrame : public CKvoPOleIPFrameWnd {
public:
    std::vector<UINT> commands;
    // Only plain command execution is captured: CN_COMMAND with no pExtra. Update-UI requests have
    // a different nCode, so they go on to the base class and its message map, where OnUpdateGo
    // answers kGo. Returning TRUE marks a captured command as handled.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_COMMAND && !pExtra && (nID == kGo || nID == kOleRun)) {
            commands.push_back(nID);
            return TRUE;
        }
        return CKvoPOleIPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    // This handler is what lets the idle-update test see an update arrive: it sets TBBS_DISABLED
    // on the kGo button.
    void OnUpdateGo(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestIPFrame, CKvoPOleIPFrameWnd)
ON_UPDATE_COMMAND_UI(kGo, OnUpdateGo)
END_MESSAGE_MAP()

CTestIPFrame* NewFrame(int x, CDocument* doc = nullptr) {
    // EXPECT is used rather than ASSERT because this helper returns a value. On failure the test
    // goes on with a frame that has no window.
    auto* frame = new CTestIPFrame;
    EXPECT_TRUE(CreateInPlaceFrame(frame, x, doc));
    return frame;
}

// A toolbar with one text button ("&Go") on the given site.
CKvoPToolBar* NewBar(CWnd* site, UINT id, CWnd* owner, UINT command = kGo) {
    // The button uses image -1 and has m_bText set, so only "&Go" is shown. Its access key G is
    // what the WM_MENUCHAR check relies on. SetOwner routes the bar's commands to owner rather
    // than to the bar's parent site.
    auto* bar = new CKvoPToolBar;
    EXPECT_TRUE(bar->CreateEx(site, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), id));
    CKvoPToolbarButton button(command, -1, L"&Go", FALSE, FALSE);
    button.m_bText = TRUE;
    bar->InsertButton(button);
    bar->SetOwner(owner);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    return bar;
}

// What an update handler said.
struct CStateUI : CCmdUI {
    // A value of -1 means no update handler called SetCheck.
    int check = -1;
    void SetCheck(int nCheck) override { check = nCheck; }
};

// The frames are disabled, so only these WM_ACTIVATE messages change the active in-place frame.
// Trace of the table: first becomes active; second, activated by a click, takes over; second going
// inactive restores first; first going inactive leaves no active frame; first is then activated
// twice and stays active.
TEST(OleIPFrameWnd, DeactivatingTheSecondOfTwoFramesMakesTheFirstActiveAgain) {
    CTestIPFrame* first = NewFrame(10);
    CTestIPFrame* second = NewFrame(250);
    ASSERT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
    struct Step {
        CTestIPFrame* frame;
        UINT state;
        CFrameWnd* active;
    } steps[] = {
        {first, WA_ACTIVE, first},     {second, WA_CLICKACTIVE, second}, {second, WA_INACTIVE, first},
        {first, WA_INACTIVE, nullptr}, {first, WA_ACTIVE, first},        {first, WA_ACTIVE, first},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        s.frame->SendMessage(WM_ACTIVATE, s.state, 0);
        EXPECT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), s.active);
    }
    // The check below shows that activating a frame that is already active does not record it as
    // its own previous frame.
    EXPECT_EQ(first->GetPreviousActiveFrame(), nullptr) << "re-activating the active frame keeps its chain";

    // Destroying the active frame hands over to the one before it; a destroyed one is never taken.
    second->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    // Activating second records first's HWND as its previous frame. Destroying first and then
    // second leaves no active frame: the destroyed first is not handed the active role.
    EXPECT_EQ(second->GetPreviousActiveFrame(), first->GetSafeHwnd());
    first->DestroyWindow();
    second->DestroyWindow();
    EXPECT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
}

// BeginInPlace should set the frame's m_lpFrame to the site and make the wrapper use the
// container's own HWND. The site's reference count goes from 1 to 2 while the frame is in place.
// Asking OnCreateControlBars a second time must reuse the same wrapper, not make a new one.
TEST(OleIPFrameWnd, TheContainersFrameGetsAWrapperWhoseBarsRenegotiateTheBorder) {
    // The container's windows belong to another program: plain windows without objects here.
    const HWND container = NewContainerWindow();
    const HWND own =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, container, nullptr, nullptr, nullptr);
    CContainerFrame site(container);
    CCountingServerDoc doc;
    CTestIPFrame* frame = NewFrame(10, &doc);

    ASSERT_TRUE(frame->BeginInPlace(&site));
    EXPECT_EQ(frame->m_lpFrame, &site);
    EXPECT_EQ(site.refs, 2) << "the frame keeps a reference while in place";
    auto* wrapper = DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, frame->m_pMainFrame);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHwnd(), container);
    EXPECT_TRUE(wrapper->GetDockManager()->bottomReserve);
    EXPECT_TRUE(frame->OnCreateControlBars(wrapper, nullptr)) << "asked again, the wrapper stays";
    EXPECT_EQ(frame->m_pMainFrame, wrapper);

    // A bar on the container's frame: leaving its dock manager makes the server renegotiate.
    auto* bar = new CKvoPToolBar;
    ASSERT_TRUE(bar->CreateEx(wrapper, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0x3501));
    ASSERT_TRUE(wrapper->AddControlBar(bar));
    // Taking the bar out of the dock manager should call OnResizeBorder exactly once with a null
    // rectangle and bFrame set. The site should record one set of border widths.
    wrapper->RemoveControlBarFromDockManager(bar, FALSE);
    EXPECT_EQ(doc.renegotiations, 1);
    EXPECT_EQ(site.set.size(), 1u) << "the container was told the space";
    const HWND barWnd = bar->GetSafeHwnd();

    // Ending the in-place session destroys the framework's bars there, never the container's.
    frame->EndInPlace();
    EXPECT_FALSE(::IsWindow(barWnd));
    EXPECT_TRUE(::IsWindow(container));
    EXPECT_TRUE(::IsWindow(own));
    EXPECT_EQ(frame->m_pMainFrame, nullptr);
    EXPECT_EQ(site.refs, 1) << "the container's frame was let go";
    delete bar;
    frame->DestroyWindow();
    ::DestroyWindow(container);
}

// A server document active in place in a container's frame, wrapped for the server's bars.
struct Session {
    // Members are initialised in declaration order before this body runs: the container, then the
    // site wrapping it, the document, and the frame showing a view of the document. So
    // BeginInPlace sees all of them. EXPECT is used because a constructor cannot ASSERT.
    Session() {
        EXPECT_TRUE(frame->BeginInPlace(&site));
        wrapper = DYNAMIC_DOWNCAST(CKvoPOleCntrFrameWnd, frame->m_pMainFrame);
        EXPECT_NE(wrapper, nullptr);
    }
    // EndInPlace runs first, while the bars still exist, and destroys their windows. Only then are
    // the bar objects deleted, followed by the frame and finally the container window.
    ~Session() {
        frame->EndInPlace();
        for (CKvoPToolBar* bar : bars) delete bar;
        frame->DestroyWindow();
        ::DestroyWindow(container);
    }
    // A toolbar docked on the container's frame, whose commands go to the in-place frame.
    CKvoPToolBar* DockBar(UINT id) {
        // Docking is enabled once, on the first call. Later bars reuse it.
        if (bars.empty()) EXPECT_TRUE(wrapper->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY));
        bars.push_back(NewBar(wrapper, id, frame));
        wrapper->DockControlBar(bars.back());
        return bars.back();
    }

    HWND container = NewContainerWindow();
    CContainerFrame site{container};
    CCountingServerDoc doc;
    CTestIPFrame* frame = NewFrame(10, &doc);
    CKvoPOleCntrFrameWnd* wrapper = nullptr;
    std::vector<CKvoPToolBar*> bars;
};

// Each case builds its own Session. The last border widths given to the site should reserve
// exactly the bar's height at the top when the space is taken, and 0 otherwise. When the space is
// taken, 20 is kept free at the bottom. A refusing container is still asked for the space; a bar
// too tall for a 10-pixel border rectangle is never asked for.
TEST(OleIPFrameWnd, ABarDockedOnTheContainersFrameTakesItsHeightOfTheContainersBorder) {
    struct Case {
        const char* name;
        BOOL refuse;
        int borderHeight;  // of the container's border rectangle; 0: its client area
        bool taken;
    } cases[] = {
        {"the container gives the space", FALSE, 0, true},
        {"the container refuses it", TRUE, 0, false},
        {"the bar does not fit the border", FALSE, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_NE(s.wrapper, nullptr);
        s.site.refuse = c.refuse;
        // A borderHeight of 0 leaves the site's border rectangle unchanged. Any other value makes
        // it that many pixels high.
        if (c.borderHeight) s.site.border.bottom = s.site.border.top + c.borderHeight;
        CKvoPToolBar* bar = s.DockBar(0x3502);

        ASSERT_GE(s.doc.renegotiations, 1);
        ASSERT_FALSE(s.site.set.empty());
        const BORDERWIDTHS last = s.site.set.back();
        CRect barRect;
        bar->GetWindowRect(&barRect);
        EXPECT_EQ(last.top, c.taken ? barRect.Height() : 0) << "bar height " << barRect.Height();
        EXPECT_EQ(last.left, 0);
        EXPECT_EQ(last.right, 0);
        if (c.taken) EXPECT_EQ(last.bottom, 20) << "the space kept free at the bottom";
        EXPECT_EQ(s.site.requested.empty(), c.borderHeight != 0) << "a bar that cannot fit is not asked for";
    }
}

TEST(OleIPFrameWnd, TheContainersFrameRenegotiatesWhenItsSizeChanges) {
    Session s;
    ASSERT_NE(s.wrapper, nullptr);
    CRect window;
    ::GetWindowRect(s.container, &window);
    // same equals the container's current window rectangle, so dragging to it is no change in
    // size. wider adds 50 pixels on the right.
    RECT same = window, wider = {window.left, window.top, window.right + 50, window.bottom};

    // The container's window is another program's: its messages reach the wrapper's map
    // through the wrapper's window procedure.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool renegotiates;
    } cases[] = {
        {"resized", WM_SIZE, SIZE_RESTORED, MAKELPARAM(450, 300), true},
        {"minimized", WM_SIZE, SIZE_MINIMIZED, 0, false},
        {"dragged to a new size", WM_SIZING, WMSZ_RIGHT, (LPARAM)&wider, true},
        {"dragged without a new size", WM_SIZING, WMSZ_RIGHT, (LPARAM)&same, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = s.doc.renegotiations;
        // The messages are fed to WindowProc directly because the container's HWND has no
        // framework object to dispatch them. A restored resize and a drag that changes the
        // rectangle should renegotiate; a minimize and a drag with an unchanged rectangle should
        // not.
        s.wrapper->WindowProc(c.message, c.wParam, c.lParam);
        EXPECT_EQ(s.doc.renegotiations > before, c.renegotiates);
    }

    // Without a server document active in the frame nobody renegotiates.
    s.frame->SetActiveView(nullptr, FALSE);
    const size_t told = s.site.set.size();
    s.wrapper->WindowProc(WM_SIZE, SIZE_RESTORED, MAKELPARAM(450, 300));
    EXPECT_EQ(s.site.set.size(), told);
}

TEST(OleIPFrameWnd, IdleTimeBringsTheBarsOnTheContainersFrameUpToDate) {
    Session s;
    ASSERT_NE(s.wrapper, nullptr);
    CKvoPToolBar* bar = s.DockBar(0x3503);
    ASSERT_FALSE(bar->GetButtonStyle(0) & TBBS_DISABLED);

    // The server's idle update reaches the bar on the container's frame, whose commands go to
    // the in-place frame (which greys kGo); so does the container frame's own.
    for (CWnd* target : {(CWnd*)s.frame, (CWnd*)s.wrapper}) {
        // TBBS_DISABLED is cleared before each target, so the check measures that target's own
        // idle update and not the previous one.
        bar->SetButtonStyle(0, bar->GetButtonStyle(0) & ~TBBS_DISABLED);
        target->WindowProc(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_TRUE(bar->GetButtonStyle(0) & TBBS_DISABLED) << (target == s.frame ? "in-place frame" : "wrapper");
    }
}

TEST(OleIPFrameWnd, TheFrameAnswersTheBarMessagesAndCommands) {
    CTestIPFrame* frame = NewFrame(10);
    frame->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* bar = NewBar(frame, ID_VIEW_TOOLBAR, frame, kOleRun);
    frame->DockControlBar(bar);
    frame->RecalcLayout();

    // The toolbar popup-menu registered message is answered with 1.
    EXPECT_EQ(frame->SendMessage(KvoGetToolbarPopupMenuMessage()), 1);

    // The toolbar command shows and hides the bar; its update handler checks it while shown.
    for (bool shown : {false, true}) {
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_EQ((bar->GetStyle() & WS_VISIBLE) != 0, shown);
        CStateUI ui;
        ui.m_nID = ID_VIEW_TOOLBAR;
        EXPECT_TRUE(frame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        EXPECT_EQ(ui.check, shown ? 1 : 0);
    }
    // There is no status bar, so the update request for ID_VIEW_STATUS_BAR returns FALSE and
    // routing continues past this frame.
    CStateUI missing;
    missing.m_nID = ID_VIEW_STATUS_BAR;
    EXPECT_FALSE(frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &missing, nullptr))
        << "no status bar: the command is routed on";

    // An access key of a visible bar's button runs its command; an unknown one is left alone.
    EXPECT_EQ((DWORD)frame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'G', MF_POPUP), 0), 0xFFFF0002u);
    // The test pumps messages until a command is recorded. The only command recorded should be
    // kOleRun, the command of the button whose access key is G.
    ASSERT_TRUE(PumpUntil([&] { return !frame->commands.empty(); }));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kOleRun});
    // 'Q' matches no button, so the reply's high word must differ from 0xFFFF.
    EXPECT_NE(HIWORD(frame->SendMessage(WM_MENUCHAR, MAKEWPARAM(L'Q', MF_POPUP), 0)), 0xFFFF);

    // The customization sheet's requests for user toolbars.
    frame->m_Impl.SetUserToolbarRange(0xE830, 0xE831);
    auto* made = (CKvoPToolBar*)frame->SendMessage(KVO_TOOLBAR_CREATE, 0, (LPARAM)L"Mine");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDlgCtrlID(), 0xE830);
    EXPECT_FALSE(frame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)bar)) << "not a user toolbar";
    EXPECT_TRUE(frame->SendMessage(KVO_TOOLBAR_DELETE, 0, (LPARAM)made));

    frame->DestroyWindow();
    // The frame deletes itself with its window. The bar object is deleted separately, after its
    // window is gone.
    delete bar;
}

TEST(OleIPFrameWnd, KeysGoToTheFrameImplementationFirstButPlainF1AndSystemKeys) {
    CTestIPFrame* frame = NewFrame(10);
    frame->ShowWindow(SW_SHOWMINNOACTIVE);
    // The frame is minimized and shown without being activated, so PreTranslateMessage can be
    // called on it with no focus change.
    ASSERT_TRUE(::IsIconic(frame->GetSafeHwnd())) << "a minimized frame takes every key it is given";
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The real Shift state is saved here and restored after the loop, so the test does not leave
    // Shift pressed for later tests.
    const BYTE saved = keys[VK_SHIFT];

    // Bit 30 of a key message's lParam is the previous-key-state flag, set on auto-repeat. So
    // repeated stands for F1 being held down, while first is a fresh press.
    const LPARAM first = 0x003B0001, repeated = first | (1 << 30);
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool shift;
        bool taken;
    } cases[] = {
        {"a letter", WM_KEYDOWN, 'A', 0x001E0001, false, true},
        {"plain F1", WM_KEYDOWN, VK_F1, first, false, false},
        {"F1 held down", WM_KEYDOWN, VK_F1, repeated, false, true},
        {"Shift+F1", WM_KEYDOWN, VK_F1, first, true, true},
        {"Alt+letter", WM_SYSKEYDOWN, 'A', 0x201E0001, false, false},
        {"Alt released", WM_SYSKEYUP, VK_MENU, 0xC0380001, false, false},
        {"context-menu key", WM_CONTEXTMENU, 0, 0, false, false},
    };
    // The expected results: the letter, held F1 and Shift+F1 are taken. A fresh plain F1, the Alt
    // key messages and WM_CONTEXTMENU are passed on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        MSG msg{frame->GetSafeHwnd(), c.message, c.key, c.lParam};
        EXPECT_EQ(frame->PreTranslateMessage(&msg) != FALSE, c.taken);
    }
    keys[VK_SHIFT] = saved;
    ::SetKeyboardState(keys);
    frame->DestroyWindow();
}

TEST(OleIPFrameWnd, BothInPlaceFramesAreMadeByClassAndKnownAsInPlaceFrames) {
    for (CRuntimeClass* kind : {RUNTIME_CLASS(CKvoPOleIPFrameWnd), RUNTIME_CLASS(CKvoPOleDocIPFrameWnd)}) {
        // CreateObject builds each class from its runtime class. The downcast then checks it is a
        // CKvoPOleIPFrameWnd, and the frame must also be a COleIPFrameWnd.
        auto* frame = DYNAMIC_DOWNCAST(CKvoPOleIPFrameWnd, kind->CreateObject());
        ASSERT_NE(frame, nullptr) << kind->m_lpszClassName;
        EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)));
        ASSERT_TRUE(frame->Create(nullptr, L"in place", WS_POPUP | WS_DISABLED, CRect(0, 0, 100, 100)));
        // A frame created without a container is its own dock site.
        EXPECT_EQ(frame->GetDockManager()->GetDockSite(), frame);
        frame->DestroyWindow();  // deletes the frame
    }
}

TEST(OleIPFrameWnd, ABadContainerWindowWrapsNothing) {
    CTestIPFrame* frame = NewFrame(10);
    // Both a null HWND and a value that names no window must fail, leaving no wrapper in
    // m_pMainFrame.
    EXPECT_FALSE(frame->BeginInPlace((HWND) nullptr));
    EXPECT_FALSE(frame->BeginInPlace((HWND)(UINT_PTR)0x12345));
    EXPECT_EQ(frame->m_pMainFrame, nullptr);
    frame->DestroyWindow();
}

}  // namespace
