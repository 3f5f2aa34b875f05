// The control's document frames in a real control window: the rings, the whiteboard, opening
// by the header probe, activation, closing and leaving, with scripted dialogs and prompts.
#include <gtest/gtest.h>
#include <deque>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/ScreenDoc.h"
#include "control/document/QivPage.h"
#include "control/document/ShowDoc.h"
#include "control/document/WordDoc.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/WsPaneViews.h"
#include "tests/control/shell/EventRecorder.h"
#include "control/tools/CalcMain.h"
#include "platform/MsgBox.h"

namespace {

// The control in a hidden host window; its open dialog answers the paths the test queues.
class CFramesCtrl : public CTavlix50Ctrl {
public:
    BOOL Make(HWND parent) {
        RECT pos{0, 0, 640, 480};
        return CreateControlWindow(parent, pos);
    }
    bool AskOpenPath(CString& path) override {
        if (openPaths.empty()) return false;
        path = openPaths.front();
        openPaths.pop_front();
        return true;
    }
    std::deque<CString> openPaths;
};

// The state an update handler gives a command.
class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    BOOL enabled = TRUE;
    int checked = 0;
};

CStateUI StateOf(CQivMain* frame, UINT id) {
    CStateUI state;
    state.m_nID = id;
    state.DoUpdate(frame, FALSE);
    return state;
}

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

CString Take(BSTR text) {
    CString value = text ? text : L"";
    SysFreeString(text);
    return value;
}

class FramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();  // the frames' menus and accelerators
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    void SetUp() override {
        SetBoardModeFlag(0);
        m_host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_host);
        m_ctrl = new CFramesCtrl;
        ASSERT_TRUE(m_ctrl->Make(m_host));
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(m_ctrl->FindConnectionPoint(DIID_DTavlix50Events, &point), S_OK);
        ASSERT_EQ(point->Advise(&m_events, &m_cookie), S_OK);
        point->Release();
        AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            m_prompts.push_back(type & 0xF);
            int answer = m_answers.empty() ? IDNO : m_answers.front();
            if (!m_answers.empty()) m_answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        AfxSetMessageBoxHook(nullptr);
        m_ctrl->DestroyWindow();
        m_ctrl->Release();
        ::DestroyWindow(m_host);
        SetBoardModeFlag(0);
        for (const CString& path : m_files) ::DeleteFileW(path);
    }
    int Count(DISPID id) const {
        int n = 0;
        for (DISPID e : m_events.events) n += e == id;
        return n;
    }
    void Command(UINT id) { m_ctrl->SendMessage(WM_COMMAND, id, 0); }
    // A file in the temporary folder with these bytes.
    CString WriteBytes(const wchar_t* name, const std::vector<BYTE>& bytes) {
        CString path = GetTempDir() + L"\\" + name;
        HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
        ::CloseHandle(file);
        m_files.push_back(path);
        return path;
    }
    CString WriteDocument(CQivDoc& document, const wchar_t* name) {
        CString path = GetTempDir() + L"\\" + name;
        EXPECT_TRUE(document.WriteFile(path));
        m_files.push_back(path);
        return path;
    }
    void ExpectShownInControl(CQivMain* frame) {
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(m_ctrl->GetCurrentFrame(), frame);
        // Shown (the host window itself stays hidden, so that no other test's window loses the focus).
        EXPECT_TRUE(frame->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(::GetAncestor(frame->GetSafeHwnd(), GA_PARENT), m_ctrl->GetSafeHwnd());
        EXPECT_TRUE(frame->IsRefreshTimerRunning());
        RECT client, rect;
        m_ctrl->GetClientRect(&client);
        ::GetWindowRect(frame->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, m_ctrl->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, client.right);
        EXPECT_EQ(rect.bottom, client.bottom);
    }
    void ExpectHidden(CQivMain* frame) {
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(frame->IsRefreshTimerRunning()) << "only the current frame refreshes";
    }

    HWND m_host = nullptr;
    CFramesCtrl* m_ctrl = nullptr;
    CEventRecorder m_events;
    DWORD m_cookie = 0;
    std::vector<UINT> m_prompts;
    std::deque<int> m_answers;
    std::vector<CString> m_files;
};

}  // namespace

TEST_F(FramesTest, BoardModeMakesTheWhiteboardFrameCurrentOnce) {
    m_ctrl->SetBoardMode();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ExpectShownInControl(board);
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 1);
    EXPECT_TRUE(m_ctrl->IsBoardDoc());
    EXPECT_EQ(board->GetStyle() & (WS_POPUP | WS_CHILD | WS_CAPTION), (DWORD)WS_POPUP);
    EXPECT_TRUE(board->GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_EQ(::GetMenu(board->GetSafeHwnd()), nullptr) << "no menu on the window itself";
    EXPECT_NE(board->m_hMenuDefault, nullptr) << "the frame's menu, for its menu bar";
    EXPECT_NE(board->GetDefaultAccelerator(), nullptr);
    EXPECT_FALSE(board->GetMenuBar().IsVisible()) << "board mode: no menu bar";
    EXPECT_FALSE(board->GetToolBar().IsVisible()) << "board mode: no toolbar";
    EXPECT_FALSE(board->GetPenBar().IsVisible());
    EXPECT_EQ(board->GetDocument()->GetPageCount(), 1);
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"WhiteBoard"));

    m_ctrl->SetBoardMode();
    EXPECT_EQ(m_ctrl->GetBoardFrame(), board) << "one whiteboard";
    EXPECT_EQ(board->GetDocument()->GetPageCount(), 2);
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"WhiteBoard")) << "a new board page is no change";

    m_ctrl->InsertBlankPage();
    EXPECT_EQ(board->GetDocument()->GetPageCount(), 3);
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"WhiteBoard*"));
    EXPECT_EQ(Take(m_ctrl->GetCurrentWindowTitle()), CString(L"WhiteBoard"));
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 3) << "one per switch";

    // The frame follows the control's size.
    m_ctrl->MoveWindow(0, 0, 500, 300);
    ExpectShownInControl(board);
}

TEST_F(FramesTest, EditModeFramesAndTheirActivation) {
    m_ctrl->SetEditMode();
    CQivMain* first = m_ctrl->GetWordFrame(0);
    ExpectShownInControl(first);
    EXPECT_TRUE(first->GetMenuBar().IsVisible());
    EXPECT_TRUE(first->GetToolBar().IsVisible());
    EXPECT_GT(first->GetMenuBar().GetCount(), 0) << "the frame's menu as titles";
    EXPECT_FALSE(first->GetPenBar().IsVisible()) << "hidden until its command";
    EXPECT_NE(first->GetPenBar().GetDlgCtrlID(), first->GetToolBar().GetDlgCtrlID()) << "a bar id of its own";
    EXPECT_TRUE(m_ctrl->IsWordDoc());
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(0)), CString(L"Document1"));
    EXPECT_FALSE(m_ctrl->ActiveWordWindow(0)) << "already current";
    for (short bad : {20, -1}) EXPECT_FALSE(m_ctrl->ActiveWordWindow(bad)) << bad;

    Command(ID_FILE_NEW_PRESENTATION);
    CQivMain* show = m_ctrl->GetShowFrame(0);
    ExpectShownInControl(show);
    ExpectHidden(first);
    EXPECT_EQ(Take(m_ctrl->GetShowWindowTitle(0)), CString(L"Presentation2"));
    show->GetDocument()->SetModifiedFlag(TRUE);
    EXPECT_EQ(Take(m_ctrl->GetShowWindowTitle(0)), CString(L"Presentation2*"));
    EXPECT_EQ(Take(m_ctrl->GetCurrentWindowTitle()), CString(L"Presentation2"));

    EXPECT_TRUE(m_ctrl->ActiveWordWindow(0));
    ExpectShownInControl(first);
    ExpectHidden(show);
    EXPECT_TRUE(m_ctrl->IsWordWindowActive(0));
    EXPECT_FALSE(m_ctrl->IsShowWindowActive(0));
    // A frame's own menu commands go on to the control.
    first->SendMessage(WM_COMMAND, ID_WINDOW_SHOW_FIRST, 0);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    // Activating an empty slot or a missing whiteboard changes nothing.
    Command(ID_WINDOW_DOCUMENT_FIRST + 5);
    Command(ID_WINDOW_DESKTOP_CAPTURE);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 4);
}

TEST_F(FramesTest, OpeningByTheHeaderProbe) {
    CShowDoc showDoc;
    CWordDoc wordDoc;
    CString showPath = WriteDocument(showDoc, L"frames_show.QIV");
    CString wordPath = WriteDocument(wordDoc, L"frames_word.qiv");
    std::vector<BYTE> wrong(102, 0);
    memcpy(wrong.data(), "ORVANTICA-XX", 12);
    wrong[18] = 2;
    CString wrongPath = WriteBytes(L"frames_wrong.qiv", wrong);
    std::vector<BYTE> shortFile(10, 'O');
    CString shortPath = WriteBytes(L"frames_short.qiv", shortFile);

    EXPECT_TRUE(CTavlix50Ctrl::IsShowFile(showPath));
    EXPECT_FALSE(CTavlix50Ctrl::IsWordFile(showPath));
    EXPECT_TRUE(CTavlix50Ctrl::IsWordFile(wordPath));
    for (const CString& path : {wrongPath, shortPath, CString(L"C:\\missing\\none.qiv"), CString(L"x.bmp")}) {
        EXPECT_FALSE(CTavlix50Ctrl::IsWordFile(path)) << path.GetString();
        EXPECT_FALSE(CTavlix50Ctrl::IsShowFile(path)) << path.GetString();
    }
    EXPECT_TRUE(CTavlix50Ctrl::IsWordFile(L"a.Rtf"));
    EXPECT_TRUE(CTavlix50Ctrl::IsShowFile(L"a.ppt"));

    m_ctrl->SetEditMode();
    m_ctrl->openPaths = {showPath};
    EXPECT_TRUE(m_ctrl->FileOpen());
    CQivMain* show = m_ctrl->GetShowFrame(0);
    ExpectShownInControl(show);
    EXPECT_FALSE(m_ctrl->IsWordDoc());
    EXPECT_EQ(Take(m_ctrl->GetShowWindowTitle(0)), CString(L"frames_show"));

    m_ctrl->openPaths = {wordPath};
    EXPECT_TRUE(m_ctrl->FileOpen());
    ExpectShownInControl(m_ctrl->GetWordFrame(1));
    EXPECT_TRUE(m_ctrl->IsWordDoc());

    // A wrong magic or a short file opens nothing; the previous frame shows again.
    int changes = Count(DISPID_CurrentWindowChange);
    for (const CString& path : {wrongPath, shortPath}) {
        m_ctrl->openPaths = {path};
        EXPECT_FALSE(m_ctrl->FileOpen()) << path.GetString();
        ExpectShownInControl(m_ctrl->GetWordFrame(1));
    }
    EXPECT_EQ(m_ctrl->GetWordFrame(2), nullptr);
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), changes) << "nothing switched";

    // An open path in other letter case activates its frame.
    CString upper = showPath;
    upper.MakeUpper();
    m_ctrl->openPaths = {upper};
    EXPECT_FALSE(m_ctrl->FileOpen());
    Pump();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    EXPECT_EQ(m_ctrl->GetShowFrame(1), nullptr) << "not opened twice";

    // Cancel: nothing.
    EXPECT_FALSE(m_ctrl->FileOpen());
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(FramesTest, FullRingsCloseTheirVictimsInSlotOrder) {
    for (int n = 0; n < CTavlix50Ctrl::kRingSize; ++n) Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(19)), CString(L"Document20"));
    m_ctrl->GetWordFrame(0)->GetDocument()->SetModifiedFlag(TRUE);
    // The calculator lives in slot 0's frame when it is the victim.
    EXPECT_TRUE(m_ctrl->ActiveWordWindow(0));
    CCalcMain* calc = m_ctrl->GetCalculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO})) << "the modified victim is asked Yes/No";
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(0)), CString(L"Document21"));
    ExpectShownInControl(m_ctrl->GetWordFrame(0));
    ASSERT_TRUE(::IsWindow(calc->GetSafeHwnd())) << "the calculator survives its frame";
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    m_ctrl->ActiveWordWindow(5);
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(1)), CString(L"Document22")) << "the next victim, whatever was used";
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(2)), CString(L"Document3"));
    EXPECT_EQ(m_prompts.size(), 1u) << "unmodified victims go without a prompt";
}

TEST_F(FramesTest, ClosingDocuments) {
    m_ctrl->SetEditMode();
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* second = m_ctrl->GetWordFrame(1);
    second->GetDocument()->SetModifiedFlag(TRUE);
    m_answers = {IDCANCEL};
    EXPECT_FALSE(m_ctrl->FileClose());
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNOCANCEL}));
    EXPECT_EQ(m_ctrl->GetWordFrame(1), second) << "cancelled";

    m_answers = {IDNO};
    CCalcMain* calc = m_ctrl->GetCalculator();
    EXPECT_TRUE(m_ctrl->FileClose());
    EXPECT_EQ(m_ctrl->GetWordFrame(1), nullptr);
    EXPECT_TRUE(::IsWindow(calc->GetSafeHwnd()));
    Pump();
    ExpectShownInControl(m_ctrl->GetWordFrame(0));
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    EXPECT_TRUE(m_ctrl->FileClose());
    Pump();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr) << "the last document closed outside board mode";
    EXPECT_FALSE(m_ctrl->FileClose());
    EXPECT_FALSE(m_ctrl->CanBoardNextPage()) << "no frame: no answer, no wait";

    // Board mode: the whiteboard is asked about but never closed; others return to it.
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_prompts.clear();
    m_answers = {IDNO};
    EXPECT_FALSE(m_ctrl->FileClose());
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNOCANCEL}));
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), m_ctrl->GetBoardFrame());
    Command(ID_FILE_NEW_PRESENTATION);
    EXPECT_TRUE(m_ctrl->FileClose());
    ExpectShownInControl(m_ctrl->GetBoardFrame());
}

TEST_F(FramesTest, BoardExitOffersTheModifiedWhiteboardBeforeTheEvent) {
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    Command(ID_FILE_NEW_DOCUMENT);
    m_ctrl->GetWordFrame(0)->GetDocument()->SetModifiedFlag(TRUE);
    m_answers = {IDNO, IDNO};
    m_events.events.clear();
    m_ctrl->GetWordFrame(0)->SendMessage(WM_COMMAND, ID_FILE_EXIT, 0);
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO, MB_YESNO})) << "the word document, then the whiteboard";
    EXPECT_EQ(m_events.events, (std::vector<DISPID>{DISPID_BoardExit}));
    EXPECT_EQ(m_ctrl->GetWordFrame(0), nullptr);
    EXPECT_NE(m_ctrl->GetBoardFrame(), nullptr) << "the whiteboard waits for the host";
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr);
    EXPECT_EQ(m_ctrl->GetCalculator(), nullptr);
}

TEST_F(FramesTest, FileExitClosesEverythingWithoutAnEvent) {
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    Command(ID_FILE_NEW_PRESENTATION);
    m_answers = {IDNO};
    m_events.events.clear();
    m_ctrl->FileExit();
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO})) << "only the modified whiteboard";
    EXPECT_TRUE(m_events.events.empty());
    EXPECT_EQ(m_ctrl->GetBoardFrame(), nullptr);
    EXPECT_EQ(m_ctrl->GetShowFrame(0), nullptr);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr);
    EXPECT_FALSE(m_ctrl->IsBoardDoc());
}

TEST_F(FramesTest, PageNavigationOnTheCurrentFrame) {
    EXPECT_FALSE(m_ctrl->BoardNextPage()) << "no frame";
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_ctrl->InsertBlankPage();
    auto* board = static_cast<CShowDoc*>(m_ctrl->GetBoardFrame()->GetDocument());
    EXPECT_EQ(board->GetCurrentPageIndex(), 2) << "each new page comes after the current one";
    EXPECT_TRUE(m_ctrl->CanBoardPrevPage());
    EXPECT_FALSE(m_ctrl->CanBoardNextPage());
    EXPECT_TRUE(m_ctrl->BoardNextPage()) << "nothing to go to, still an answer";
    EXPECT_EQ(board->GetCurrentPageIndex(), 2);
    EXPECT_TRUE(m_ctrl->BoardPrevPage());
    EXPECT_TRUE(m_ctrl->BoardPrevPage());
    EXPECT_EQ(board->GetCurrentPageIndex(), 0);
    EXPECT_FALSE(m_ctrl->CanBoardPrevPage());
    EXPECT_TRUE(m_ctrl->CanBoardNextPage());
    EXPECT_TRUE(m_ctrl->BoardNextPage());
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);

    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_FALSE(m_ctrl->CanBoardPrevPage()) << "word documents have no pages to step through";
    EXPECT_FALSE(m_ctrl->CanBoardNextPage());
}

TEST_F(FramesTest, FrameCommandsTimerAndPenBar) {
    m_ctrl->SetEditMode();
    CQivMain* frame = m_ctrl->GetWordFrame(0);
    frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer, 0);
    EXPECT_TRUE(frame->IsRefreshTimerRunning()) << "restarted after the refresh";

    frame->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_TOOLBAR, 0);
    EXPECT_FALSE(frame->GetToolBar().IsVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_TOOLBAR, 0);
    EXPECT_TRUE(frame->GetToolBar().IsVisible());

    auto calcShown = [this] { return (m_ctrl->GetCalculator()->GetStyle() & WS_VISIBLE) != 0; };
    EXPECT_FALSE(calcShown());
    frame->SendMessage(WM_COMMAND, ID_VIEW_CALCULATOR, 0);
    EXPECT_TRUE(calcShown());
    frame->SendMessage(WM_COMMAND, ID_VIEW_CALCULATOR, 0);
    EXPECT_FALSE(calcShown());

    EXPECT_TRUE(m_ctrl->IsDrawingRulerOn());
    frame->SendMessage(WM_COMMAND, ID_VIEW_DRAWING_RULER, 0);
    EXPECT_FALSE(m_ctrl->IsDrawingRulerOn());

    // A shown pen bar closes when its frame is hidden by a switch.
    EXPECT_FALSE(m_ctrl->IsPenBarShown());
    frame->ShowControlBar(&frame->GetPenBar(), TRUE, FALSE, FALSE);
    EXPECT_TRUE(m_ctrl->IsPenBarShown());
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_FALSE(frame->GetPenBar().IsVisible());

    UINT formats[] = {frame->GetClipboardFormat(CQivMain::kTextFormat),
                      frame->GetClipboardFormat(CQivMain::kRtfFormat)};
    EXPECT_NE(formats[0], 0u);
    EXPECT_EQ(formats[1], ::RegisterClipboardFormatW(L"Rich Text Format"));
}

TEST_F(FramesTest, PicturePagesAndTheWhiteboardOutsideBoardMode) {
    m_ctrl->InsertScreenPage();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ExpectShownInControl(board);
    auto* show = static_cast<CShowDoc*>(board->GetDocument());
    ASSERT_EQ(show->GetPageCount(), 1) << "the whiteboard starts with the picture page only";
    EXPECT_EQ(show->GetCurrentShowPage()->backgroundKind, -1) << "a picture background";
    EXPECT_TRUE(show->IsModified());

    show->SetModifiedFlag(FALSE);
    m_ctrl->InsertImagePage(L"C:\\missing\\picture.bmp");
    EXPECT_EQ(show->GetPageCount(), 1) << "no page for a picture that cannot be read";
    EXPECT_FALSE(show->IsModified());
    m_ctrl->InsertImagePage(L"");
    EXPECT_EQ(show->GetPageCount(), 1);
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 2);

    // Outside board mode the whiteboard is in no ring: closing it closes nothing and it
    // stays shown.
    EXPECT_FALSE(m_ctrl->FileClose());
    ExpectShownInControl(board);
}

TEST_F(FramesTest, ZoomMarksFollowTheCurrentPage) {
    Command(ID_FILE_NEW_PRESENTATION);
    CQivMain* frame = m_ctrl->GetShowFrame(0);
    CEditState* state = frame->GetDocument()->GetCurrentPage()->GetEditState();
    struct Case {
        double zoom;
        UINT checkedStep;  // 0: none of the steps
        int actual, bestFit;
    } cases[] = {
        {1.0, ID_VIEW_ZOOM_100, 1, 0}, {2.5, ID_VIEW_ZOOM_250, 0, 1}, {0.8, 0, 0, 1}, {0.25, ID_VIEW_ZOOM_25, 0, 1}};
    for (const Case& c : cases) {
        state->zoom = c.zoom;
        for (UINT id = ID_VIEW_ZOOM_400; id <= ID_VIEW_ZOOM_25; ++id)
            EXPECT_EQ(StateOf(frame, id).checked, id == c.checkedStep ? 1 : 0) << c.zoom << " " << id;
        EXPECT_EQ(StateOf(frame, ID_VIEW_ACTUAL_SIZE).checked, c.actual) << c.zoom;
        EXPECT_EQ(StateOf(frame, ID_VIEW_BEST_FIT).checked, c.bestFit) << c.zoom;
    }
    SetBoardModeFlag(1);
    EXPECT_FALSE(StateOf(frame, ID_VIEW_BEST_FIT).enabled) << "no best fit in board mode";
}

// The frames' side pane: a new frame shows none; the whiteboard's board-mode Content view
// lists the open documents in its Insert menu, the current one checked, a modified title
// with "*".
TEST_F(FramesTest, FramesStartWithoutTheSidePaneAndTheBoardInsertMenuListsTheWhiteboard) {
    m_ctrl->SetBoardMode();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->IsPanelShown()) << "new frames show no side pane";
    EXPECT_FALSE(m_ctrl->IsPanelVisible());
    m_ctrl->ShowPanel();
    EXPECT_TRUE(board->IsPanelShown());
    EXPECT_TRUE(m_ctrl->IsPanelVisible());
    CWsPageView* view = board->GetShowCat()->GetPageView();
    ASSERT_NE(view, nullptr);
    std::vector<CWsPageView::MenuItem> items = view->BuildInsertMenu();
    ASSERT_EQ(items.size(), 7u) << "the fixed items, one separator and the whiteboard";
    EXPECT_EQ(items[5].command, 0u);
    EXPECT_EQ(items[6].command, (UINT)ID_WINDOW_DESKTOP_CAPTURE);
    EXPECT_TRUE(items[6].checked);
    EXPECT_EQ(items[6].text, board->GetDocument()->GetTitle());
    board->GetDocument()->SetModifiedFlag(TRUE);
    items = view->BuildInsertMenu();
    EXPECT_EQ(items[6].text, board->GetDocument()->GetTitle() + L"*");
    m_ctrl->HidePanel();
    EXPECT_FALSE(board->IsPanelShown());
}
