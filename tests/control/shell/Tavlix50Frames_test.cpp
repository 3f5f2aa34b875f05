// The control's document frames in a real control window: the rings, the whiteboard, opening
// by the header probe, activation, closing and leaving, with scripted dialogs and prompts.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <deque>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/FontList.h"
#include "control/base/ToolState.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/ScreenDoc.h"
#include "control/document/QivPage.h"
#include "control/document/ShowDoc.h"
#include "control/document/WordDoc.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/res/MenuIds.h"
#include "platform/Module.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/sidepane/QivCat.h"
#include "control/objects/TableObject.h"
#include "control/text/TableCell.h"
#include "control/text/ParaMark.h"
#include "control/text/TableElement.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/BoardElementList.h"
#include "control/base/ControlCodes.h"
#include "control/sidepane/WsPaneViews.h"
#include "tests/control/shell/EventRecorder.h"
#include "tests/control/base/PictureFiles.h"
#include "control/tools/CalcMain.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/HelpViewer.h"
#include "tests/support/HostedControl.h"
#include "control/widgets/DrawExtPenButtons.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/shell/QivView.h"
#include "control/shell/QivCanvas.h"
#include "tests/control/exchange/OldWordFile.h"
#include "tests/control/exchange/PptWriter.h"
#include "tests/support/InputPlayer.h"

namespace {

// The state an update handler gives a command.
class CStateUI : public CCmdUI {
public:
    // Records the state instead of touching a real menu or button, so that what an update handler
    // decided can be read back.
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    BOOL enabled = TRUE;
    int checked = 0;
};

// Runs the frame's update handler for one id. With FALSE as the last argument, MFC does not grey a
// command that has no handler, so such a command reads as enabled here; MenuStateOf passes TRUE
// for the greying behaviour of menus.
CStateUI StateOf(CQivMain* frame, UINT id) {
    CStateUI state;
    state.m_nID = id;
    state.DoUpdate(frame, FALSE);
    return state;
}

// Dispatches every queued message without waiting. Commands that frames post to the control
// therefore take effect before the next assertion.
void PumpFrames() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Copies a returned BSTR into a CString (null becomes empty) and frees the BSTR.
CString Take(BSTR text) {
    CString value = text ? text : L"";
    SysFreeString(text);
    return value;
}

class FramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        // Needed in addition to the language module, because each frame loads its menus and
        // accelerators from here.
        UseModuleResources();  // the frames' menus and accelerators
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    // The board-mode flag is global and a test may leave it set, so it is cleared first. Each test
    // then gets a hidden 640 by 480 host popup, a hosted control of the same size, an event sink
    // advised on the control's event interface, and a scripted prompt answerer.
    void SetUp() override {
        SetBoardModeFlag(0);
        m_host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_host);
        m_ctrl = new CHostedCtrl;
        ASSERT_TRUE(m_ctrl->Make(m_host, 640, 480));
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(m_ctrl->FindConnectionPoint(DIID__DTavlix50Events, &point), S_OK);
        ASSERT_EQ(point->Advise(&m_events, &m_cookie), S_OK);
        point->Release();
        m_boxes = std::make_unique<CBoxAnswers>();
        // Records the button group of each prompt (the low four bits of the box type, such as
        // MB_YESNO or MB_YESNOCANCEL) and answers from the front of the queue. An empty queue
        // answers IDNO, so an unscripted modified document is discarded.
        m_boxes->answer = [this](const CString&, UINT type) {
            m_prompts.push_back(type & 0xF);
            int answer = m_answers.empty() ? IDNO : m_answers.front();
            if (!m_answers.empty()) m_answers.pop_front();
            return answer;
        };
    }
    // The prompt answerer goes first, then the control window, the control and the host. The
    // global flag is reset and every file a test wrote is deleted.
    void TearDown() override {
        m_boxes.reset();
        m_ctrl->DestroyWindow();
        m_ctrl->Release();
        ::DestroyWindow(m_host);
        SetBoardModeFlag(0);
        for (const CString& path : m_files) ::DeleteFileW(path);
    }
    // How many times the sink recorded the event with this id, over all events since the last
    // clear.
    int Count(DISPID id) const {
        int n = 0;
        for (DISPID e : m_events.events) n += e == id;
        return n;
    }
    // Sent, not posted, so the control handles it before this returns. Commands issued from a
    // frame's own menu instead reach the control posted, and need PumpFrames.
    void Command(UINT id) { m_ctrl->SendMessage(WM_COMMAND, id, 0); }
    // A file in the temporary folder with these bytes.
    CString WriteBytes(const wchar_t* name, const std::vector<BYTE>& bytes) {
        // Overwrites any earlier file of the same name, and records the path for deletion in
        // TearDown.
        CString path = GetTempDir() + L"\\" + name;
        HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
        ::CloseHandle(file);
        m_files.push_back(path);
        return path;
    }
    // Written by the document's own writer, so the file carries a genuine header for the probe
    // tests.
    CString WriteDocument(CQivDoc& document, const wchar_t* name) {
        CString path = GetTempDir() + L"\\" + name;
        EXPECT_TRUE(document.WriteFile(path));
        m_files.push_back(path);
        return path;
    }
    // A shown frame is current, visible, a direct child of the control and running its refresh
    // timer. It exactly covers the control's client area: its screen rectangle is mapped into the
    // control's client coordinates and compared edge by edge.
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
    // The host shown in front, with the control in edit mode (its first word document
    // current), for tests of the keyboard and of what the screen shows.
    CQivMain* ShowInEditMode() {
        ::ShowWindow(m_host, SW_SHOW);
        ::SetForegroundWindow(m_host);
        m_ctrl->SetEditMode();
        PumpFrames();
        return m_ctrl->GetCurrentFrame();
    }
    void ExpectHidden(CQivMain* frame) {
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->GetStyle() & WS_VISIBLE);
        // A frame hidden by a switch must also have stopped its refresh timer.
        EXPECT_FALSE(frame->IsRefreshTimerRunning()) << "only the current frame refreshes";
    }

    HWND m_host = nullptr;
    CHostedCtrl* m_ctrl = nullptr;
    CEventRecorder m_events;
    DWORD m_cookie = 0;
    // The button group of each prompt shown, in order.
    std::vector<UINT> m_prompts;
    // Answers consumed from the front, one per prompt.
    std::deque<int> m_answers;
    std::unique_ptr<CBoxAnswers> m_boxes;  // the documents' prompts, answered from m_answers (No when none)
    // Paths deleted in TearDown.
    std::vector<CString> m_files;
};

}  // namespace

// The first SetBoardMode creates the whiteboard with one page and makes it current. A second call
// reuses the same frame, adds a page and leaves the title unmarked. InsertBlankPage makes a third
// page and marks the document modified.
TEST_F(FramesTest, BoardModeMakesTheWhiteboardFrameCurrentOnce) {
    m_ctrl->SetBoardMode();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ExpectShownInControl(board);
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 1);
    EXPECT_TRUE(m_ctrl->IsBoardDoc());
    // A captionless popup by style, although it is parented to the control, as
    // ExpectShownInControl checks.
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
    // Each of the three calls counts as a switch, even though the same frame stays current
    // throughout.
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 3) << "one per switch";

    // The frame follows the control's size.
    m_ctrl->MoveWindow(0, 0, 500, 300);
    // The frame is laid out again to cover the new 500 by 300 client area.
    ExpectShownInControl(board);
}

// Edit mode starts with Document1 in word slot 0 and shows its menu bar and toolbar. Titles share
// one running number across kinds, so the presentation made next is Presentation2. A modified
// document gets "*" in its slot title but never in the current-window title.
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
    // 20 lies past the last slot, since slot 19 is the twentieth, and -1 lies before the first;
    // both return FALSE.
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
    // A frame's own menu commands go on to the control, posted.
    first->SendMessage(WM_COMMAND, ID_WINDOW_SHOW_FIRST, 0);
    // The frame's command was posted, so nothing switches until the queue is pumped.
    PumpFrames();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    // Activating an empty slot or a missing whiteboard changes nothing.
    Command(ID_WINDOW_DOCUMENT_FIRST + 5);
    Command(ID_WINDOW_DESKTOP_CAPTURE);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    // Four switches: edit mode, the new presentation, activating slot 0, and the posted switch
    // back to the presentation.
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 4);
}

TEST_F(FramesTest, OpeningByTheHeaderProbe) {
    CShowDoc showDoc;
    CWordDoc wordDoc;
    CString showPath = WriteDocument(showDoc, L"frames_show.QIV");
    CString wordPath = WriteDocument(wordDoc, L"frames_word.qiv");
    // 102 bytes is the length the saved-file check below requires at least, and byte 18 carries
    // the same kind value a saved whiteboard has, so only the leading bytes separate this file
    // from a real presentation.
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
    // openPaths scripts the open dialog: FileOpen takes the queued path, and an empty list behaves
    // as Cancel.
    m_ctrl->openPaths = {showPath};
    EXPECT_TRUE(m_ctrl->FileOpen());
    CQivMain* show = m_ctrl->GetShowFrame(0);
    ExpectShownInControl(show);
    EXPECT_FALSE(m_ctrl->IsWordDoc());
    // The title is the file name without its extension.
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
    PumpFrames();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    EXPECT_EQ(m_ctrl->GetShowFrame(1), nullptr) << "not opened twice";

    // Cancel: nothing.
    EXPECT_FALSE(m_ctrl->FileOpen());
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), show);
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(FramesTest, FullRingsCloseTheirVictimsInSlotOrder) {
    // kRingSize new documents fill the word ring with Document1 to Document20, in slots 0 to 19.
    for (int n = 0; n < CTavlix50Ctrl::kRingSize; ++n) Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(19)), CString(L"Document20"));
    m_ctrl->GetWordFrame(0)->GetDocument()->SetModifiedFlag(TRUE);
    // The calculator lives in slot 0's frame when it is the victim.
    EXPECT_TRUE(m_ctrl->ActiveWordWindow(0));
    // Slot 0 is made current so that the calculator is created inside the frame about to be
    // replaced.
    CCalcMain* calc = m_ctrl->GetCalculator();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    // With the ring full, the frame in slot 0 is the victim. It is modified, so a Yes/No prompt
    // appears, and the default answer No discards it. Document21 takes slot 0, and the calculator
    // is reparented to the new frame.
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO})) << "the modified victim is asked Yes/No";
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(0)), CString(L"Document21"));
    ExpectShownInControl(m_ctrl->GetWordFrame(0));
    ASSERT_TRUE(::IsWindow(calc->GetSafeHwnd())) << "the calculator survives its frame";
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    // Victims are taken in slot order, not by use: slot 1 goes next, even though slot 5 was made
    // current in between.
    m_ctrl->ActiveWordWindow(5);
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(1)), CString(L"Document22")) << "the next victim, whatever was used";
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(2)), CString(L"Document3"));
    // Slot 1 was unmodified, so it was closed without a second prompt.
    EXPECT_EQ(m_prompts.size(), 1u) << "unmodified victims go without a prompt";
}

// Closing a modified document asks Yes/No/Cancel. Cancel keeps it in its slot, and No closes it.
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
    // The calculator lives in the closed frame, yet it survives. After pumping, the remaining word
    // frame is shown and becomes the calculator's parent.
    EXPECT_TRUE(m_ctrl->FileClose());
    EXPECT_EQ(m_ctrl->GetWordFrame(1), nullptr);
    EXPECT_TRUE(::IsWindow(calc->GetSafeHwnd()));
    PumpFrames();
    ExpectShownInControl(m_ctrl->GetWordFrame(0));
    EXPECT_EQ(::GetAncestor(calc->GetSafeHwnd(), GA_PARENT), m_ctrl->GetWordFrame(0)->GetSafeHwnd());

    // Closing the last document outside board mode leaves no current frame, and a further
    // FileClose has nothing to close and returns FALSE.
    EXPECT_TRUE(m_ctrl->FileClose());
    PumpFrames();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr) << "the last document closed outside board mode";
    EXPECT_FALSE(m_ctrl->FileClose());
    EXPECT_FALSE(m_ctrl->CanBoardNextPage()) << "no frame: no answer, no wait";

    // Board mode: the whiteboard is asked about but never closed; others return to it.
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_prompts.clear();
    m_answers = {IDNO};
    // The whiteboard is asked about with Yes/No/Cancel and then kept. FileClose returns FALSE and
    // the whiteboard stays current.
    EXPECT_FALSE(m_ctrl->FileClose());
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNOCANCEL}));
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), m_ctrl->GetBoardFrame());
    // A presentation opened in board mode closes back to the whiteboard.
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
    // The frame's Exit is posted to the control, so no prompt appears until the queue is pumped.
    m_ctrl->GetWordFrame(0)->SendMessage(WM_COMMAND, ID_FILE_EXIT, 0);
    EXPECT_TRUE(m_prompts.empty()) << "posted: the frame's handler returns first";
    PumpFrames();
    // After pumping, the word document is asked about first and the whiteboard second. BoardExit
    // is the only event fired. The word frame and the calculator are gone, and no frame is
    // current, while the whiteboard frame remains.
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
    // Called directly, FileExit closes the unmodified presentation silently and asks only about
    // the whiteboard. No BoardExit event follows, and every frame is gone.
    m_ctrl->FileExit();
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO})) << "only the modified whiteboard";
    EXPECT_TRUE(m_events.events.empty());
    EXPECT_EQ(m_ctrl->GetBoardFrame(), nullptr);
    EXPECT_EQ(m_ctrl->GetShowFrame(0), nullptr);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr);
    EXPECT_FALSE(m_ctrl->IsBoardDoc());
}

// Only Yes and No end a document: a save prompt closed any other way (Escape closes even a
// Yes/No box with IDCANCEL) keeps the document open, current, and ends the exit there.
TEST_F(FramesTest, APromptClosedWithoutAnAnswerKeepsTheDocument) {
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();  // a modified whiteboard
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* board = m_ctrl->GetBoardFrame();
    CQivMain* word = m_ctrl->GetWordFrame(0);
    word->GetDocument()->SetModifiedFlag(TRUE);
    CCalcMain* calc = m_ctrl->GetCalculator();
    ASSERT_NE(calc, nullptr);

    // On a direct FileExit the whiteboard is asked about first. Answering IDCANCEL stops the exit
    // there: FileExit returns FALSE, the board stays modified and shown, and the word frame and
    // calculator are untouched.
    m_answers = {IDCANCEL};
    EXPECT_FALSE(m_ctrl->FileExit());
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO})) << "the whiteboard, and nothing after it";
    EXPECT_EQ(m_ctrl->GetBoardFrame(), board);
    EXPECT_TRUE(board->GetDocument()->IsModified());
    ExpectShownInControl(board);
    EXPECT_EQ(m_ctrl->GetWordFrame(0), word);
    EXPECT_EQ(m_ctrl->GetCalculator(), calc) << "the calculator stays while the control does";

    // No discards the whiteboard; Escape on the word document keeps it, as the current one.
    m_prompts.clear();
    // No discards the whiteboard, and Escape on the next prompt keeps the word document and makes
    // it current. FileExit still returns FALSE.
    m_answers = {IDNO, IDCANCEL};
    EXPECT_FALSE(m_ctrl->FileExit());
    EXPECT_EQ(m_prompts.size(), 2u);
    EXPECT_EQ(m_ctrl->GetBoardFrame(), nullptr);
    EXPECT_EQ(m_ctrl->GetWordFrame(0), word);
    ExpectShownInControl(word);
    EXPECT_TRUE(word->GetDocument()->IsModified());

    // The frames' Exit: the same, and the host hears of no exit.
    m_prompts.clear();
    m_events.events.clear();
    m_answers = {IDCANCEL};
    // Only the modified word document remains to be asked about. Through the frame, Cancel
    // likewise keeps it, and BoardExit is not fired.
    word->SendMessage(WM_COMMAND, ID_FILE_EXIT, 0);
    PumpFrames();
    EXPECT_EQ(m_prompts.size(), 1u);
    EXPECT_EQ(Count(DISPID_BoardExit), 0);
    EXPECT_EQ(m_ctrl->GetWordFrame(0), word);
    ExpectShownInControl(word);

    // Answered No, everything goes.
    m_answers = {IDNO};
    EXPECT_TRUE(m_ctrl->FileExit());
    EXPECT_EQ(m_ctrl->GetWordFrame(0), nullptr);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), nullptr);
    EXPECT_EQ(m_ctrl->GetCalculator(), nullptr);
}

// A full ring's victim whose prompt is closed without Yes or No stays in its slot (and stays
// the next victim); the new document is not made and the file is not opened.
TEST_F(FramesTest, AFullRingsVictimKeptByItsPromptKeepsItsSlot) {
    // The word ring is filled again, and slot 0, the next victim, is marked modified.
    for (int n = 0; n < CTavlix50Ctrl::kRingSize; ++n) Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* victim = m_ctrl->GetWordFrame(0);
    victim->GetDocument()->SetModifiedFlag(TRUE);
    CQivMain* current = m_ctrl->GetCurrentFrame();
    // A text file, which the open attempt below must place in a word slot: the test expects the
    // same victim prompt as for a new document.
    const CString path = WriteBytes(L"frames_full_ring.txt", {'a', 'b'});
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "new document" : "open");
        m_prompts.clear();
        // Cancel on the victim's Yes/No prompt aborts the whole operation, whether it is New or
        // Open. The victim keeps slot 0 and its "*" title, and the frame that was current stays
        // shown.
        m_answers = {IDCANCEL};
        if (attempt == 0) {
            Command(ID_FILE_NEW_DOCUMENT);
        } else {
            m_ctrl->openPaths = {path};
            EXPECT_FALSE(m_ctrl->FileOpen());
        }
        EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_YESNO}));
        EXPECT_EQ(m_ctrl->GetWordFrame(0), victim);
        EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(0)), CString(L"Document1*"));
        ExpectShownInControl(current);
    }
    // Answered No, the same victim goes. Slot 0 holds a new, unmodified document, and slot 1's
    // Document2 is untouched.
    m_answers = {IDNO};
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_NE(Take(m_ctrl->GetWordWindowTitle(0)), CString(L"Document1*")) << "No: the same victim goes";
    EXPECT_FALSE(m_ctrl->GetWordFrame(0)->GetDocument()->IsModified());
    ExpectShownInControl(m_ctrl->GetWordFrame(0));
    EXPECT_EQ(Take(m_ctrl->GetWordWindowTitle(1)), CString(L"Document2"));
}

// Every switch ends with the control active and focused: after New Document, New
// Presentation and Close the keys typed reach the page, never the hidden calculator.
TEST_F(FramesTest, TypingAfterNewDocumentNewPresentationOrCloseReachesThePage) {
    // Real keystrokes need the host to be the foreground window.
    ASSERT_NE(ShowInEditMode(), nullptr);
    // Sends a real key-down and key-up for X through the input player, then lets messages run so
    // that the character reaches whichever window has the focus.
    auto typeX = [&] {
        inputplayer::KeyInput('X', false);
        inputplayer::KeyInput('X', true);
        inputplayer::Pump(nullptr, 150);
    };
    // After each switch the host is in front, the control itself has the focus, and the
    // calculator, which exists by now, is not the active window.
    auto expectKeysForThePage = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(::GetForegroundWindow(), m_host);
        EXPECT_EQ(::GetFocus(), m_ctrl->GetSafeHwnd());
        CCalcMain* calc = m_ctrl->GetCalculator();
        ASSERT_NE(calc, nullptr);
        EXPECT_NE(::GetActiveWindow(), calc->GetSafeHwnd());
    };
    Command(ID_FILE_NEW_PRESENTATION);
    PumpFrames();
    expectKeysForThePage("new presentation");
    Command(ID_FILE_NEW_DOCUMENT);
    PumpFrames();
    expectKeysForThePage("new document");
    CQivMain* second = m_ctrl->GetCurrentFrame();
    typeX();
    EXPECT_TRUE(second->GetDocument()->IsModified()) << "the typed key reached the new document";
    // No discards the typed text, so the close needs no further answer.
    m_answers = {IDNO};
    EXPECT_TRUE(m_ctrl->FileClose());
    PumpFrames();
    expectKeysForThePage("close");
    CQivMain* first = m_ctrl->GetCurrentFrame();
    ASSERT_EQ(first, m_ctrl->GetWordFrame(0));
    EXPECT_FALSE(first->GetDocument()->IsModified());
    typeX();
    EXPECT_TRUE(first->GetDocument()->IsModified()) << "the typed key reached the document shown after the close";
    ::ShowWindow(m_host, SW_HIDE);
}

TEST_F(FramesTest, PageNavigationOnTheCurrentFrame) {
    // Without any frame, BoardNextPage returns FALSE.
    EXPECT_FALSE(m_ctrl->BoardNextPage()) << "no frame";
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_ctrl->InsertBlankPage();
    auto* board = static_cast<CShowDoc*>(m_ctrl->GetBoardFrame()->GetDocument());
    // Two pages are inserted after the first, so the index of the current page is 2.
    EXPECT_EQ(board->GetCurrentPageIndex(), 2) << "each new page comes after the current one";
    EXPECT_TRUE(m_ctrl->CanBoardPrevPage());
    EXPECT_FALSE(m_ctrl->CanBoardNextPage());
    // At the last page BoardNextPage still returns TRUE and the index stays 2. Two steps back
    // reach page 0, and one step forward reaches page 1.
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
    // With a word document current, both page-step queries answer FALSE.
    EXPECT_FALSE(m_ctrl->CanBoardPrevPage()) << "word documents have no pages to step through";
    EXPECT_FALSE(m_ctrl->CanBoardNextPage());
}

TEST_F(FramesTest, FrameCommandsTimerAndPenBar) {
    m_ctrl->SetEditMode();
    CQivMain* frame = m_ctrl->GetWordFrame(0);
    // A refresh tick sent by hand leaves the timer running, which shows it is restarted after each
    // refresh.
    frame->SendMessage(WM_TIMER, CQivMain::kRefreshTimer, 0);
    EXPECT_TRUE(frame->IsRefreshTimerRunning()) << "restarted after the refresh";

    // The toolbar command toggles visibility on each send.
    frame->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_TOOLBAR, 0);
    EXPECT_FALSE(frame->GetToolBar().IsVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STANDARD_TOOLBAR, 0);
    EXPECT_TRUE(frame->GetToolBar().IsVisible());

    // The calculator exists from edit mode on, and ID_VIEW_CALCULATOR toggles its visibility.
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
    // The pen bar is shown directly, without the pen-mode command.
    frame->ShowControlBar(&frame->GetPenBar(), TRUE, FALSE, FALSE);
    EXPECT_TRUE(m_ctrl->IsPenBarShown());
    // The switch to the new document hides the old frame and closes its pen bar with it.
    Command(ID_FILE_NEW_DOCUMENT);
    EXPECT_FALSE(frame->GetPenBar().IsVisible());

    UINT formats[] = {frame->GetClipboardFormat(CQivMain::kTextFormat),
                      frame->GetClipboardFormat(CQivMain::kRtfFormat)};
    EXPECT_NE(formats[0], 0u);
    // The RTF format id matches what RegisterClipboardFormatW gives for the standard RTF name, so
    // pasting interoperates with other programs using that name.
    EXPECT_EQ(formats[1], ::RegisterClipboardFormatW(L"Rich Text Format"));
}

TEST_F(FramesTest, PicturePagesAndTheWhiteboardOutsideBoardMode) {
    // Outside board mode, a screen page still creates the whiteboard, with that picture page
    // (background kind -1) as its only page, and makes it current and modified.
    m_ctrl->InsertScreenPage();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ExpectShownInControl(board);
    auto* show = static_cast<CShowDoc*>(board->GetDocument());
    ASSERT_EQ(show->GetPageCount(), 1) << "the whiteboard starts with the picture page only";
    EXPECT_EQ(show->GetCurrentShowPage()->backgroundKind, -1) << "a picture background";
    EXPECT_TRUE(show->IsModified());

    show->SetModifiedFlag(FALSE);
    // An unreadable path and an empty path each add no page, and both leave the modified flag
    // clear.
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
    // A new presentation is used because its current page's edit state holds the zoom that the
    // marks are read from.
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
    // The global board-mode flag alone disables best fit for this frame.
    SetBoardModeFlag(1);
    EXPECT_FALSE(StateOf(frame, ID_VIEW_BEST_FIT).enabled) << "no best fit in board mode";
}

// --- The frame's file, export, window, page and pen commands ---------------------------

namespace {

// The save dialog answers the queued paths (an empty one cancels) and counts its calls.
class CScriptedSaveDialog {
public:
    // Each call records the proposed name and then takes the next queued path. An empty queue or
    // an empty string cancels the dialog.
    CScriptedSaveDialog() {
        m_port.savePath = [this](const CString& proposed, CString& chosen) {
            proposals.push_back(proposed);
            if (paths.empty()) return false;
            chosen = paths.front();
            paths.pop_front();
            return !chosen.IsEmpty();
        };
    }
    std::deque<CString> paths;
    std::vector<CString> proposals;
    // One entry per dialog call, in order, with the folder the dialog started in; the tests below
    // read this list.
    const std::vector<std::wstring>& Folders() const { return m_port.saveFolders; }

private:
    // Held as a member, so the scripted answers last exactly as long as this object.
    CPathAnswers m_port;
};

// The title of the menu bar whose menu holds the command, or null.
CKvoPToolbarMenuButton* MenuHolding(CDrawExtMenuBar& bar, UINT command) {
    for (int i = 0; i < bar.GetCount(); ++i) {
        auto* title = dynamic_cast<CKvoPToolbarMenuButton*>(bar.GetButton(i));
        if (!title) continue;
        for (CKvoPToolbarButton* item : title->m_listCommands)
            if (item->m_nID == command) return title;
    }
    return nullptr;
}

// Reads the whole file, with a cap of 1 << 26 bytes (64 MiB).
std::vector<BYTE> FileBytes(const CString& path) {
    std::vector<BYTE> bytes;
    ReadWholeFile(path, bytes, 1 << 26);
    return bytes;
}

// The entries of a menu: id (0 for a separator), text, checked.
struct MenuEntry {
    UINT id;
    CString text;
    bool checked;
};

// Reads each item by position. A separator gets id 0, and text longer than 127 characters is cut.
std::vector<MenuEntry> Entries(HMENU menu) {
    std::vector<MenuEntry> entries;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        entries.push_back({(state & MF_SEPARATOR) ? 0u : ::GetMenuItemID(menu, i), text, (state & MF_CHECKED) != 0});
    }
    return entries;
}

// A Windows popup as the menu bar hands it over, opened on the frame.
std::vector<MenuEntry> OpenWindowMenu(CQivMain* frame) {
    // A popup with a desktop-capture entry, a separator and one slot entry. WM_INITMENUPOPUP lets
    // the frame rebuild it from the open documents, and it is read before being destroyed.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_WINDOW_DESKTOP_CAPTURE, L"Desktop Capture");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_WINDOW_DOCUMENT_FIRST, L"slot");
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu, 0);
    std::vector<MenuEntry> entries = Entries(menu);
    ::DestroyMenu(menu);
    return entries;
}

}  // namespace

TEST_F(FramesTest, SaveAsWritesAFileThatOpensAgainAndSaveKeepsItsPath) {
    // The dialog object must outlive every save below, so it is declared first.
    CScriptedSaveDialog dialog;
    m_ctrl->SetBoardMode();
    // SetBoardMode's first page plus this picture page make the two pages.
    m_ctrl->InsertScreenPage();  // a picture page: the whiteboard now has two pages
    CQivMain* board = m_ctrl->GetBoardFrame();
    CQivDoc* document = board->GetDocument();
    ASSERT_TRUE(document->IsModified());
    const CString path = GetTempDir() + L"\\frames_saved.qiv";
    m_files.push_back(path);
    ::DeleteFileW(path);

    // Cancelled: nothing written, still modified, the dialog bracket and timer as always.
    m_events.events.clear();
    // A cancelled Save As still returns TRUE and sends two InBoardDialogMode events around the
    // dialog. Afterwards no dialog is open, the document is still modified and the timer is
    // running again.
    EXPECT_TRUE(m_ctrl->FileSaveAs());
    EXPECT_EQ(Count(DISPID_InBoardDialogMode), 2);
    EXPECT_TRUE(m_ctrl->IsDialogFree());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(board->IsRefreshTimerRunning());
    EXPECT_EQ(dialog.proposals, (std::vector<CString>{L"WhiteBoard"})) << "the title is proposed";

    // Save As to the queued path writes the file, clears the modified flag and retitles the board
    // from the file name.
    dialog.paths = {path};
    EXPECT_TRUE(m_ctrl->FileSaveAs());
    EXPECT_EQ(Count(DISPID_InBoardDialogMode), 4);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Take(m_ctrl->GetBoardWindowTitle()), CString(L"frames_saved"));
    std::vector<BYTE> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 102u);
    // The first 16 bytes, including the four trailing zeros, must match exactly.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), std::string("ORVANTICA-GB\0\0\0\0", 16));
    // Bytes 18 and 19 form a little-endian 16-bit kind of 2, which is the value a presentation
    // file carries.
    EXPECT_EQ(bytes[18] | bytes[19] << 8, 2) << "a whiteboard is stored as a presentation";

    // Save writes to its own path without asking; a new page marks it modified first.
    m_ctrl->InsertBlankPage();
    EXPECT_TRUE(document->IsModified());
    // The document already has a path, so Save writes there: the proposals still number two, the
    // cancelled call and the Save As.
    EXPECT_TRUE(m_ctrl->FileSave());
    EXPECT_EQ(dialog.proposals.size(), 2u) << "no dialog for a document with its own file";
    EXPECT_FALSE(document->IsModified());

    // The file opens again as a presentation with the same pages.
    m_ctrl->openPaths = {path};
    // The reopened file has three pages: the board's first blank page, the picture page at index 1
    // and the blank page just inserted.
    EXPECT_TRUE(m_ctrl->FileOpen());
    auto* reopened = static_cast<CShowDoc*>(m_ctrl->GetShowFrame(0)->GetDocument());
    ASSERT_EQ(reopened->GetPageCount(), 3);
    EXPECT_EQ(reopened->GetShowPage(1)->backgroundKind, -1) << "the desktop picture";
    EXPECT_FALSE(reopened->IsModified());

    // An untitled presentation: Save asks for a place as Save As does.
    Command(ID_FILE_NEW_PRESENTATION);
    // An untitled presentation sends Save to the dialog proposing its title. The dialog queue is
    // empty, so this is a cancel, which FileSave still reports as TRUE.
    EXPECT_TRUE(m_ctrl->FileSave());
    EXPECT_EQ(dialog.proposals.back(), CString(L"Presentation1"));
}

// The board's Save As starts in the teacher's documents folder, never in the program's own
// folder (which a school installation cannot write to), and then in the folder used last.
TEST_F(FramesTest, SaveAsStartsInTheDocumentsFolderThenInTheFolderUsedLast) {
    // The last-used folder is remembered across dialogs, so it is forgotten at the start and at
    // the end to keep other tests' folders out.
    ForgetDialogFolder();
    CScriptedSaveDialog dialog;
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_ctrl->FileSaveAs();  // cancelled
    wchar_t documents[MAX_PATH] = {};
    // The expected first folder is the current user's documents folder, as the shell reports it.
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    ASSERT_EQ(dialog.Folders().size(), 1u);
    EXPECT_EQ(dialog.Folders()[0], std::wstring(documents));
    EXPECT_NE(CString(dialog.Folders()[0].c_str()).CompareNoCase(GetProgramDir()), 0);

    const CString folder = GetTempDir() + L"frames_lessons";
    ::CreateDirectoryW(folder, nullptr);
    const CString path = folder + L"\\Monday.qiv";
    m_files.push_back(path);
    dialog.paths = {path};
    EXPECT_TRUE(m_ctrl->FileSaveAs());
    m_ctrl->FileSaveAs();  // cancelled
    // Three dialog calls give three start folders, and the third is the folder of the file saved
    // by the second call.
    ASSERT_EQ(dialog.Folders().size(), 3u);
    EXPECT_EQ(dialog.Folders()[2], std::wstring(folder.GetString())) << "the folder used last";
    ::DeleteFileW(path);
    ::RemoveDirectoryW(folder);
    ForgetDialogFolder();
}

TEST_F(FramesTest, ExportsOfferedForDocumentsWithContentWriteTheirFiles) {
    CScriptedSaveDialog dialog;
    Command(ID_FILE_NEW_PRESENTATION);
    CQivMain* show = m_ctrl->GetShowFrame(0);
    // A blank presentation offers none of the three exports. The export methods return FALSE
    // without opening a dialog.
    for (UINT id : {ID_FILE_EXPORT_DOC, ID_FILE_EXPORT_PDF, ID_FILE_EXPORT_HTML})
        EXPECT_FALSE(StateOf(show, id).enabled) << "a blank document: " << id;
    EXPECT_FALSE(m_ctrl->FileExportPDF()) << "nothing exported is no success";
    EXPECT_FALSE(m_ctrl->FileExportHtml());
    EXPECT_TRUE(dialog.proposals.empty()) << "no dialog either";

    m_ctrl->InsertScreenPage();
    m_ctrl->InsertBlankPage();
    CQivMain* board = m_ctrl->GetBoardFrame();
    // Once a screen page and a blank page give the whiteboard content, its PDF export is enabled,
    // while a word export is still refused for it.
    EXPECT_TRUE(StateOf(board, ID_FILE_EXPORT_PDF).enabled);
    EXPECT_FALSE(m_ctrl->CanFileExportDOC()) << "a whiteboard has no word export";

    const CString pdf = GetTempDir() + L"\\frames_export.pdf";
    const CString html = GetTempDir() + L"\\frames_export.htm";
    const CString folder = GetTempDir() + L"\\frames_export.files";
    // Listed for cleanup up front: the PDF, the HTML page, the two page pictures and the stale
    // file planted below.
    m_files.insert(m_files.end(), {pdf, html, folder + L"\\frames_export00000001.jpg",
                                   folder + L"\\frames_export00000002.jpg", folder + L"\\stale.jpg"});
    ::DeleteFileW(pdf);
    dialog.paths = {pdf};
    EXPECT_TRUE(m_ctrl->FileExportPDF());
    std::vector<BYTE> bytes = FileBytes(pdf);
    ASSERT_GT(bytes.size(), 4u);
    // The exported file starts with the PDF signature and leaves the timer running.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
    EXPECT_TRUE(board->IsRefreshTimerRunning());

    // HTML: a UTF-16 page and one picture a page in a folder emptied first.
    ::CreateDirectoryW(folder, nullptr);
    // A leftover picture in the output folder shows that the folder is emptied before the pages
    // are written.
    WriteWholeFile(folder + L"\\stale.jpg", {1, 2, 3});
    dialog.paths = {html};
    EXPECT_TRUE(m_ctrl->FileExportHtml());
    bytes = FileBytes(html);
    ASSERT_GT(bytes.size(), 2u);
    // The HTML page is UTF-16 little-endian with its byte-order mark. Each page's picture is named
    // from the file name plus an eight-digit page number and is linked relative to the page.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    // The text after the two-byte mark, half as many characters as there are remaining bytes.
    CString page((const wchar_t*)(bytes.data() + 2), (int)(bytes.size() - 2) / 2);
    EXPECT_GE(page.Find(L"./frames_export.files/frames_export00000002.jpg"), 0) << page.GetString();
    EXPECT_TRUE(FileExists(folder + L"\\frames_export00000001.jpg"));
    EXPECT_TRUE(FileExists(folder + L"\\frames_export00000002.jpg"));
    EXPECT_FALSE(FileExists(folder + L"\\stale.jpg"));
    for (const CString& file : m_files) ::DeleteFileW(file);
    ::RemoveDirectoryW(folder);

    // Cancelled: nothing written.
    EXPECT_TRUE(m_ctrl->FileExportPDF());
    EXPECT_FALSE(FileExists(pdf));

    // A place that cannot be written is reported, once for each export.
    dialog.paths = {L"C:\\missing_folder\\frames.pdf", L"C:\\missing_folder\\frames.htm"};
    EXPECT_TRUE(m_ctrl->FileExportPDF());
    EXPECT_TRUE(m_ctrl->FileExportHtml());
    EXPECT_EQ(m_prompts, (std::vector<UINT>{MB_OK, MB_OK}));
    EXPECT_TRUE(board->IsRefreshTimerRunning());
}

TEST_F(FramesTest, TheWindowsMenuListsTheOpenDocumentsAfresh) {
    m_ctrl->SetEditMode();
    CQivMain* first = m_ctrl->GetWordFrame(0);
    // Only one word document: no whiteboard entry and no separators.
    std::vector<MenuEntry> entries = OpenWindowMenu(first);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, (UINT)ID_WINDOW_DOCUMENT_FIRST);
    EXPECT_EQ(entries[0].text, CString(L"Document1"));
    EXPECT_TRUE(entries[0].checked);

    // Documents made later appear: the whiteboard, a second word document, a presentation.
    m_ctrl->InsertBlankPage();
    Command(ID_FILE_NEW_PRESENTATION);
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* current = m_ctrl->GetWordFrame(1);
    first->GetDocument()->SetModifiedFlag(TRUE);
    entries = OpenWindowMenu(current);
    struct Expected {
        UINT id;
        const wchar_t* text;
        bool checked;
    } expected[] = {{ID_WINDOW_DESKTOP_CAPTURE, L"WhiteBoard*", false},
                    {0, L"", false},
                    {ID_WINDOW_DOCUMENT_FIRST, L"Document1*", false},
                    {ID_WINDOW_DOCUMENT_FIRST + 1, L"Document3", true},
                    {0, L"", false},
                    {ID_WINDOW_SHOW_FIRST, L"Presentation2", false}};
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, expected[i].id) << i;
        EXPECT_EQ(entries[i].text, CString(expected[i].text)) << i;
        EXPECT_EQ(entries[i].checked, expected[i].checked) << i;
    }

    // Without a presentation in the first show slot the separator before them goes.
    m_ctrl->ActiveShowWindow(0);
    EXPECT_TRUE(m_ctrl->FileClose());
    PumpFrames();
    entries = OpenWindowMenu(m_ctrl->GetCurrentFrame());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.back().id, (UINT)ID_WINDOW_DOCUMENT_FIRST + 1);

    // The entries of menus and toolbars: enabled when the slot holds a frame, checked for
    // the current one.
    CQivMain* frame = m_ctrl->GetCurrentFrame();
    // The whiteboard exists but is not current, so its command is enabled and unchecked; show slot
    // 0 holds no frame and is greyed.
    EXPECT_TRUE(StateOf(frame, ID_WINDOW_DESKTOP_CAPTURE).enabled);
    EXPECT_EQ(StateOf(frame, ID_WINDOW_DESKTOP_CAPTURE).checked, 0);
    EXPECT_FALSE(StateOf(frame, ID_WINDOW_SHOW_FIRST).enabled);
    // Whichever word frame is current after the close has its own slot checked.
    EXPECT_EQ(StateOf(frame, ID_WINDOW_DOCUMENT_FIRST + (frame == first ? 0 : 1)).checked, 1);
}

// The menu bar's own Windows drop-down, with the control held in a frame as the programs
// hold it: the document frame prepares it, and it lists the open documents and nothing else.
TEST_F(FramesTest, TheMenuBarsWindowsDropDownListsTheDocuments) {
    // The control inside a frame of its own, as the board program and the editor hold it.
    auto* outer = new CFrameWnd;
    // An outer MFC frame makes the control's host a child of a frame window.
    ASSERT_TRUE(outer->Create(nullptr, L"outer"));
    ::SetParent(m_host, outer->GetSafeHwnd());
    m_ctrl->SetEditMode();
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* frame = m_ctrl->GetWordFrame(1);
    CDrawExtMenuBar& bar = frame->GetMenuBar();
    // The Windows drop-down is found as the title whose menu holds the desktop-capture command.
    CKvoPToolbarMenuButton* windows = MenuHolding(bar, ID_WINDOW_DESKTOP_CAPTURE);
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(windows->OpenPopupMenu(&bar));
    CKvoPPopupMenu* popup = windows->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    std::vector<CString> texts;
    for (int i = 0; i < items->GetCount(); ++i) texts.push_back(items->GetButton(i)->m_strText);
    // Only the two word documents are listed, with no whiteboard entry since none exists, and the
    // current one is checked.
    EXPECT_EQ(texts, (std::vector<CString>{L"Document1", L"Document2"}));
    EXPECT_TRUE(items->GetButton(1)->m_nStyle & TBBS_CHECKED) << "the current document";
    // The popup is closed, its messages are handled and the host is detached before the outer
    // frame goes. DestroyWindow on a CFrameWnd also deletes the C++ object in MFC, so there is no
    // delete.
    popup->CloseMenu();
    PumpFrames();
    ::SetParent(m_host, nullptr);
    outer->DestroyWindow();
}

namespace {

// What the screen shows of a window's client area now.
std::vector<COLORREF> ScreenPixels(HWND window, RECT& client) {
    ::UpdateWindow(window);
    ::GetClientRect(window, &client);
    // Painting is forced first, then each client pixel is read from the screen row by row. The
    // result is indexed as y times width plus x.
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    std::vector<COLORREF> pixels;
    HDC screen = ::GetDC(nullptr);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(::GetPixel(screen, origin.x + x, origin.y + y));
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

// A popup menu's separators run across the menu to its right edge, and once a command of
// the menu has run the menu bar's title is painted plain again.
TEST_F(FramesTest, MenuSeparatorsRunToTheEdgeAndTheBarForgetsItsHighlight) {
    CQivMain* frame = ShowInEditMode();
    ASSERT_NE(frame, nullptr);
    CDrawExtMenuBar& bar = frame->GetMenuBar();
    CKvoPToolbarMenuButton* file = MenuHolding(bar, ID_FILE_NEW_DOCUMENT);
    ASSERT_NE(file, nullptr);
    RECT barClient{};
    // The bar as painted before any menu is opened, for comparison at the end.
    const std::vector<COLORREF> plain = ScreenPixels(bar.GetSafeHwnd(), barClient);

    ASSERT_TRUE(file->OpenPopupMenu(&bar));
    // The title is highlighted as a mouse-opened menu would highlight it.
    bar.SetHotButton(file);
    CKvoPPopupMenu* popup = file->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    PumpFrames();
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    RECT menuClient{};
    const std::vector<COLORREF> menu = ScreenPixels(items->GetSafeHwnd(), menuClient);
    int separators = 0;
    for (int i = 0; i < items->GetCount(); ++i) {
        CKvoPToolbarButton* item = items->GetButton(i);
        if (!(item->m_nStyle & TBBS_SEPARATOR)) continue;
        ++separators;
        const CRect row = item->Rect();
        const int y = (row.top + row.bottom) / 2;
        // Reads the captured menu pixel at (x, yy) from the row-major vector.
        auto at = [&](int x, int yy) { return menu[(size_t)yy * menuClient.right + x]; };
        // The line stands out against the menu above it over the right half of the items.
        int drawn = 0, half = 0;
        // From the middle of the menu to the item's right edge, the pixel on the separator's
        // middle row is compared with the pixel on its top row. Each must differ, so drawn equals
        // half only when the line is unbroken over that whole stretch.
        for (int x = menuClient.right / 2; x < row.right; ++x, ++half) drawn += at(x, y) != at(x, row.top);
        // The separator's item reaches to within 12 pixels of the menu's right edge.
        EXPECT_GE(row.right, menuClient.right - 12);
        EXPECT_EQ(drawn, half) << "separator " << i << " runs across the menu to its items' right end";
    }
    EXPECT_GE(separators, 3);

    // A command from the menu: the popup closes and the title shows as before.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FORMAT_BOLD, 0), 0);
    PumpFrames();
    EXPECT_EQ(bar.GetHotIndex(), -1);
    RECT after{};
    EXPECT_TRUE(ScreenPixels(bar.GetSafeHwnd(), after) == plain) << "no title stays highlighted";
    ::ShowWindow(m_host, SW_HIDE);
}

TEST_F(FramesTest, ControlCommandsArePostedAndTheCurrentEntryDoesNothing) {
    m_ctrl->SetEditMode();
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* second = m_ctrl->GetWordFrame(1);
    m_events.events.clear();
    // Activating the slot of the current frame from its own menu does nothing and fires no event.
    second->SendMessage(WM_COMMAND, ID_WINDOW_DOCUMENT_FIRST + 1, 0);
    PumpFrames();
    EXPECT_TRUE(m_events.events.empty()) << "the current frame's entry";

    // Another slot's command is posted, so the current frame changes only after pumping.
    second->SendMessage(WM_COMMAND, ID_WINDOW_DOCUMENT_FIRST, 0);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), second) << "posted: the handler returns first";
    PumpFrames();
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), m_ctrl->GetWordFrame(0));

    CQivMain* first = m_ctrl->GetWordFrame(0);
    // The frame stops its refresh timer at once but posts the command, so the show frame exists
    // only after pumping.
    first->SendMessage(WM_COMMAND, ID_FILE_NEW_PRESENTATION, 0);
    EXPECT_FALSE(first->IsRefreshTimerRunning()) << "stopped before the control switches";
    EXPECT_EQ(m_ctrl->GetShowFrame(0), nullptr);
    PumpFrames();
    ExpectShownInControl(m_ctrl->GetShowFrame(0));

    // Close from the frame's own menu: its update follows the control's close rule.
    CQivMain* show = m_ctrl->GetShowFrame(0);
    // The update agrees with FileClose, and the close is also posted: the frame is still in its
    // slot until the queue is pumped.
    EXPECT_TRUE(StateOf(show, ID_FILE_CLOSE).enabled);
    show->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    EXPECT_EQ(m_ctrl->GetShowFrame(0), show);
    PumpFrames();
    EXPECT_EQ(m_ctrl->GetShowFrame(0), nullptr);
    m_ctrl->ActiveWordWindow(1);
    EXPECT_TRUE(m_ctrl->FileClose());
    PumpFrames();
    // With one document left, Close is greyed.
    EXPECT_FALSE(StateOf(m_ctrl->GetCurrentFrame(), ID_FILE_CLOSE).enabled) << "the last document stays";
}

TEST_F(FramesTest, PageCommandsFollowTheDocument) {
    m_ctrl->SetBoardMode();
    m_ctrl->InsertBlankPage();
    m_ctrl->InsertBlankPage();
    CQivMain* board = m_ctrl->GetBoardFrame();
    auto* show = static_cast<CShowDoc*>(board->GetDocument());
    struct Step {
        UINT command;
        // Each step gives the command sent and the page index and First/Previous/Next/Last states
        // expected afterwards. Stepping past either end keeps the index, and the buttons for that
        // direction go grey.
        int index;                         // the current page afterwards
        bool first, previous, next, last;  // enabled afterwards
    } steps[] = {
        {ID_PAGE_FIRST, 0, false, false, true, true}, {ID_PAGE_PREVIOUS, 0, false, false, true, true},
        {ID_PAGE_NEXT, 1, true, true, true, true},    {ID_PAGE_LAST, 2, true, true, false, false},
        {ID_PAGE_NEXT, 2, true, true, false, false},  {ID_PAGE_PREVIOUS, 1, true, true, true, true},
    };
    for (const Step& s : steps) {
        board->SendMessage(WM_COMMAND, s.command, 0);
        EXPECT_EQ(show->GetCurrentPageIndex(), s.index) << s.command;
        EXPECT_EQ(StateOf(board, ID_PAGE_FIRST).enabled, s.first) << s.command;
        EXPECT_EQ(StateOf(board, ID_PAGE_PREVIOUS).enabled, s.previous) << s.command;
        EXPECT_EQ(StateOf(board, ID_PAGE_NEXT).enabled, s.next) << s.command;
        EXPECT_EQ(StateOf(board, ID_PAGE_LAST).enabled, s.last) << s.command;
    }
    // The automation's page keys run the same commands.
    m_ctrl->AccelPageHome();
    EXPECT_EQ(show->GetCurrentPageIndex(), 0);
    m_ctrl->AccelPageEnd();
    EXPECT_EQ(show->GetCurrentPageIndex(), 2);

    // Every show frame has the side pane's page list: a page can be inserted (the whiteboard
    // appends a blank one); deleting wants the list shown.
    EXPECT_TRUE(StateOf(board, ID_PAGE_INSERT).enabled);
    EXPECT_FALSE(StateOf(board, ID_PAGE_DELETE).enabled) << "new frames show no side pane";
    // Inserting on the whiteboard appends a blank page, bringing the count to four. Delete is
    // enabled only once the side pane is shown.
    m_ctrl->AccelPageInsert();
    EXPECT_EQ(show->GetPageCount(), 4);
    board->ShowPanel();
    EXPECT_TRUE(StateOf(board, ID_PAGE_DELETE).enabled);

    // Word documents: no pages to insert; the steps move the caret and stay enabled.
    Command(ID_FILE_NEW_DOCUMENT);
    CQivMain* word = m_ctrl->GetWordFrame(0);
    // A word document offers no page insert, while all four page steps stay enabled.
    EXPECT_FALSE(StateOf(word, ID_PAGE_INSERT).enabled);
    for (UINT id = ID_PAGE_FIRST; id <= ID_PAGE_LAST; ++id) EXPECT_TRUE(StateOf(word, id).enabled) << id;
    word->SendMessage(WM_COMMAND, ID_PAGE_NEXT, 0);  // no text yet: nothing, and no fault
}

TEST_F(FramesTest, PenBarCommandsChangeTheSharedPenState) {
    CFakeDialogs dialogs;
    CScopedDialogs scoped(dialogs);
    std::vector<POINT> pickedAt;
    COLORREF answer = 0x00FF00;
    bool confirm = true;
    // Stands in for the colour picker: it records where the picker opens, answers with answer, and
    // returns confirm as OK or Cancel.
    dialogs.pickColourAt = [&](POINT at, COLORREF initial, COLORREF& chosen) {
        pickedAt.push_back(at);
        chosen = answer;
        return confirm;
    };
    m_ctrl->SetEditMode();
    CQivMain* frame = m_ctrl->GetWordFrame(0);
    auto send = [frame](UINT id) { frame->SendMessage(WM_COMMAND, id, 0); };

    // The pen bar: shown, owned by the frame, checked; hidden again.
    send(ID_PEN_MODE);
    EXPECT_TRUE(frame->GetPenBar().IsVisible());
    EXPECT_TRUE(frame->GetPenBar().HasOwnerFrame());
    EXPECT_EQ(StateOf(frame, ID_PEN_MODE).checked, 1);
    send(ID_PEN_MODE);
    EXPECT_FALSE(frame->GetPenBar().IsVisible());
    EXPECT_EQ(StateOf(frame, ID_PEN_MODE).checked, 0);

    send(ID_PEN_PENCIL);
    // The pencil is pen kind 1, and colour slot 0 starts selected.
    EXPECT_EQ(m_ctrl->GetPenKind(), 1);
    EXPECT_EQ(StateOf(frame, ID_PEN_PENCIL).checked, 1);
    EXPECT_EQ(StateOf(frame, ID_PEN_COLOR).checked, 1) << "slot 0 starts selected";
    // The first click on the other colour only selects it; the second opens the picker.
    send(ID_PEN_COLOR_PICK);
    EXPECT_EQ(m_ctrl->GetPenColorSlot(), 1);
    EXPECT_TRUE(pickedAt.empty());
    EXPECT_EQ(StateOf(frame, ID_PEN_COLOR_PICK).checked, 1);
    send(ID_PEN_COLOR_PICK);
    ASSERT_EQ(pickedAt.size(), 1u);
    EXPECT_EQ(m_ctrl->GetPenSlotColor(1), answer);
    confirm = false;
    answer = 0x123456;
    send(ID_PEN_COLOR_PICK);
    EXPECT_EQ(m_ctrl->GetPenSlotColor(1), 0x00FF00u) << "cancelled: unchanged";

    // Recognition belongs to no pen kind.
    send(ID_PEN_TRANSPARENT);
    send(ID_PEN_RECOGNIZE);
    EXPECT_EQ(StateOf(frame, ID_PEN_RECOGNIZE).checked, 1);
    send(ID_PEN_PENCIL);
    EXPECT_TRUE(m_ctrl->GetRecognize());
    EXPECT_EQ(m_ctrl->GetPenSlotColor(1), 0x00FF00u) << "the pencil keeps its colours";

    // The eraser: colours, width and recognition are off.
    send(ID_PEN_ERASER);
    EXPECT_EQ(StateOf(frame, ID_PEN_ERASER).checked, 1);
    for (UINT id : {ID_PEN_COLOR, ID_PEN_COLOR_PICK, ID_PEN_SIZE, ID_PEN_RECOGNIZE}) {
        CStateUI state = StateOf(frame, id);
        EXPECT_FALSE(state.enabled) << id;
        EXPECT_EQ(state.checked, 0) << id;
    }
    EXPECT_FALSE(frame->GetPenColorButton(ID_PEN_COLOR)->HasColor());
    EXPECT_FALSE(frame->GetPenWidthButton()->IsSliderShown());

    // The bar's own buttons: grey colour swatches and no slider with the eraser; the
    // pencil's colours and width come back with the pencil.
    CDrawExtPenColorButton* colours[] = {frame->GetPenColorButton(ID_PEN_COLOR),
                                         frame->GetPenColorButton(ID_PEN_COLOR_PICK)};
    CDrawExtPenWidthButton* width = frame->GetPenWidthButton();
    ASSERT_NE(colours[0], nullptr);
    ASSERT_NE(colours[1], nullptr);
    ASSERT_NE(width, nullptr);
    EXPECT_FALSE(colours[0]->HasColor());
    EXPECT_FALSE(width->IsSliderShown());
    // The updates for the colour and size commands are run on purpose: the test relies on them to
    // bring the bar's buttons back to the pencil's colours and slider before they are read.
    send(ID_PEN_PENCIL);
    StateOf(frame, ID_PEN_COLOR);
    StateOf(frame, ID_PEN_SIZE);
    EXPECT_TRUE(colours[0]->HasColor());
    EXPECT_EQ(colours[0]->GetColor(), m_ctrl->GetPenSlotColor(0));
    EXPECT_EQ(colours[1]->GetColor(), 0x00FF00u);
    EXPECT_TRUE(width->IsSliderShown());

    // The width slider: a click sets the width (2 pixels a step), a dragged thumb sets it
    // where it is let go or where the capture was lost.
    CPenWidthSlider& slider = width->GetSlider();
    ASSERT_TRUE(::IsWindow(slider.GetSafeHwnd()));
    EXPECT_EQ(::GetParent(slider.GetSafeHwnd()), frame->GetPenBar().GetSafeHwnd());
    // A mouse message at slider x, at the fixed height 8.
    auto press = [&](UINT message, int x) { slider.SendMessage(message, 0, MAKELPARAM(x, 8)); };
    struct Click {
        int x, width;
    } clicks[] = {{38, 20}, {0, 1}, {20, 11}, {200, 20}};
    for (const Click& c : clicks) {
        press(WM_LBUTTONDOWN, c.x);
        press(WM_LBUTTONUP, c.x);
        EXPECT_EQ(m_ctrl->GetPenWidth(), c.width) << c.x;
    }
    // A press at x 40 lands on the thumb, and moving to 9 changes nothing until the release, which
    // sets 9 / 2 + 1 = 5.
    press(WM_LBUTTONDOWN, 40);  // on the thumb of width 20
    press(WM_MOUSEMOVE, 9);
    EXPECT_EQ(m_ctrl->GetPenWidth(), 20) << "a drag sets the width only at its end";
    press(WM_LBUTTONUP, 9);
    EXPECT_EQ(m_ctrl->GetPenWidth(), 5);
    press(WM_LBUTTONDOWN, 9);
    press(WM_MOUSEMOVE, 30);
    ::ReleaseCapture();
    EXPECT_EQ(m_ctrl->GetPenWidth(), 16) << "a lost capture ends the drag";
    // The transparent pen keeps its own width of 10, and the pencil comes back to 16.
    send(ID_PEN_TRANSPARENT);
    EXPECT_EQ(width->GetWidth(), 10) << "the transparent pen's own width";
    send(ID_PEN_PENCIL);
    EXPECT_EQ(width->GetWidth(), 16);

    // Board mode: the bar counts as shown and the marks follow the host's board pen.
    SetBoardModeFlag(1);
    // With the global board flag set, the bar counts as shown. The host's pen style 4 checks the
    // transparent pen rather than the eraser, and recognition stays enabled.
    m_ctrl->SetBoardPenStyle(4, 10, 0xFF);
    EXPECT_EQ(StateOf(frame, ID_PEN_MODE).checked, 1);
    EXPECT_EQ(StateOf(frame, ID_PEN_TRANSPARENT).checked, 1);
    EXPECT_EQ(StateOf(frame, ID_PEN_ERASER).checked, 0);
    EXPECT_TRUE(StateOf(frame, ID_PEN_RECOGNIZE).enabled);
}

// The picker opens below the bar at (left - 5, bottom + 4) unless left - 5 would exceed
// screenWidth - 390; then x becomes right - 377. The cases are 100 - 5 = 95; 639 - 5 = 634,
// exactly 1024 - 390; and 640 - 5 = 635, too far, so 840 - 377 = 463.
TEST(QivMainPen, ThePickerOpensBelowThePenBarOrLeftwardsNearTheRightEdge) {
    struct Case {
        CRect bar;
        int screenWidth;
        CPoint at;
    } cases[] = {
        {CRect(100, 50, 300, 80), 1024, CPoint(95, 84)},
        {CRect(639, 50, 839, 80), 1024, CPoint(634, 84)},  // left - 5 == width - 390
        {CRect(640, 50, 840, 80), 1024, CPoint(463, 84)},  // further right: right - 377
    };
    for (const Case& c : cases) EXPECT_EQ(CQivMain::PenPickerPosition(c.bar, c.screenWidth), c.at) << c.bar.left;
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
    // Showing the panel through the control shows it on the current frame, here the whiteboard.
    m_ctrl->ShowPanel();
    EXPECT_TRUE(board->IsPanelShown());
    EXPECT_TRUE(m_ctrl->IsPanelVisible());
    CWsPageView* view = board->GetShowCat()->GetPageView();
    ASSERT_NE(view, nullptr);
    std::vector<CWsPageView::MenuItem> items = view->BuildInsertMenu();
    // The insert menu has fixed items up to index 4, a separator at index 5 and the whiteboard
    // entry at index 6, checked as current and titled from the document; a modified document gets
    // "*" appended.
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

namespace {

// The state a menu gives a command: without a handler it is greyed, as in the frames' menus.
class CMenuStateUI : public CStateUI {
public:
    // The base override does not set m_bEnableChanged. Setting it here means that when a handler
    // enables the command, DoUpdate with TRUE does not grey it afterwards as if no handler
    // existed.
    void Enable(BOOL bOn) override {
        CStateUI::Enable(bOn);
        m_bEnableChanged = TRUE;
    }
};

// A key pressed on the control, Shift held or not, as the control reads it.
void PressKey(CWnd* target, UINT key, bool shift) {
    // Sets or clears the high bit of the Shift entry in this thread's keyboard state, so that
    // Shift reads as held while the key-down is sent synchronously; Shift is released afterwards.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    target->SendMessage(WM_KEYDOWN, key, 0);
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

// Unlike StateOf, this greys a command that has no update or command handler, as MFC does for
// menus.
CMenuStateUI MenuStateOf(CQivMain* frame, UINT id) {
    CMenuStateUI state;
    state.m_nID = id;
    state.DoUpdate(frame, TRUE);
    return state;
}

}  // namespace

TEST_F(FramesTest, TheFileMenuCreatesOpensAndLeavesFromTheFirstFrame) {
    m_ctrl->SetEditMode();
    CQivMain* word = m_ctrl->GetCurrentFrame();
    ASSERT_NE(word, nullptr);
    // From the only document's frame, New, Open and Exit are offered and Close is greyed.
    for (UINT id : {ID_FILE_NEW_DOCUMENT, ID_FILE_NEW_PRESENTATION, ID_FILE_OPEN, ID_FILE_EXIT})
        EXPECT_TRUE(MenuStateOf(word, id).enabled) << id;
    EXPECT_FALSE(MenuStateOf(word, ID_FILE_CLOSE).enabled) << "the only document stays open";

    // Ctrl+O of the frame's shortcuts asks for a file, as File > Open does.
    HACCEL table = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_WORD_FRAME_ACCEL));
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> keys(::CopyAcceleratorTableW(table, nullptr, 0));
    ::CopyAcceleratorTableW(table, keys.data(), (int)keys.size());
    bool ctrlO = false;
    // The frame's accelerator table must map Ctrl+O to ID_FILE_OPEN.
    for (const ACCEL& key : keys) ctrlO |= key.key == 'O' && (key.fVirt & FCONTROL) && key.cmd == ID_FILE_OPEN;
    EXPECT_TRUE(ctrlO);
    const CString path = WriteBytes(L"frames_open_keys.txt", {'a', 'b', 'c'});
    m_ctrl->openPaths = {path};
    // A high word of 1 marks the command as coming from an accelerator. The posted command
    // consumes the scripted path and opens the text file into a new current frame, after which
    // Close is enabled.
    word->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 1), 0);
    PumpFrames();
    EXPECT_TRUE(m_ctrl->openPaths.empty()) << "the open dialog was asked";
    EXPECT_NE(m_ctrl->GetCurrentFrame(), word);
    EXPECT_TRUE(MenuStateOf(m_ctrl->GetCurrentFrame(), ID_FILE_CLOSE).enabled) << "now two documents";
}

TEST_F(FramesTest, CommandsOfMenusBarsAndKeysGiveTheKeyboardBackToThePage) {
    m_ctrl->SetEditMode();
    PumpFrames();
    CQivMain* word = m_ctrl->GetCurrentFrame();
    ASSERT_NE(word, nullptr);
    for (UINT id : {(UINT)ID_FORMAT_BOLD, (UINT)ID_VIEW_DRAWING_RULER, (UINT)ID_EDIT_SELECT_ALL_OBJECTS}) {
        ::SetFocus(word->GetSafeHwnd());  // as a menu bar or a toolbar takes it
        ASSERT_NE(::GetFocus(), m_ctrl->GetSafeHwnd());
        word->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        EXPECT_EQ(::GetFocus(), m_ctrl->GetSafeHwnd()) << id;
    }
    // Turns the ruler off again after the toggle above.
    m_ctrl->SetDrawingRulerOn(FALSE);
}

TEST_F(FramesTest, SavingUnderANewNameRetitlesTheHost) {
    CScriptedSaveDialog dialog;
    m_ctrl->SetEditMode();
    CQivMain* word = m_ctrl->GetCurrentFrame();
    const CString path = GetTempDir() + L"\\frames_retitled.qiv";
    m_files.push_back(path);
    // The first Save As is cancelled by the empty path and the second saves to the given path.
    dialog.paths = {L"", path};
    m_events.events.clear();
    EXPECT_TRUE(m_ctrl->FileSaveAs());  // cancelled: the title stays
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 0);
    // Only a save that changes the name fires a window-change event. Saving again under the same
    // name fires none and keeps the same frame current.
    EXPECT_TRUE(m_ctrl->FileSaveAs());
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 1);
    EXPECT_EQ(Take(m_ctrl->GetCurrentWindowTitle()), CString(L"frames_retitled"));
    EXPECT_TRUE(m_ctrl->FileSave());  // the same name again: no new title
    EXPECT_EQ(Count(DISPID_CurrentWindowChange), 1);
    EXPECT_EQ(m_ctrl->GetCurrentFrame(), word);
}

// Help shows the language module's help file from beside the control in the system's
// viewer; a help file that is not there is named in a message.
TEST_F(FramesTest, HelpOpensTheHelpFileOrNamesTheMissingFile) {
    m_ctrl->SetEditMode();
    CQivMain* frame = m_ctrl->GetCurrentFrame();
    ASSERT_NE(frame, nullptr);
    const CString path = GetProgramDir() + L"\\" + LoadLangString(IDS_HELP_FILE);
    ASSERT_TRUE(FileExists(path)) << "the build puts the help files beside the control";
    std::vector<CString> messages;
    // Every message box is captured as text and answered OK, so a missing help file's message can
    // be read.
    m_boxes->answer = [&](const CString& text, UINT) {
        messages.push_back(text);
        return IDOK;
    };

    frame->SendMessage(WM_COMMAND, ID_HELP_HOW_TO_USE, 0);
    // The viewer is found by the help file's title, its contents list is compared, and it is
    // closed by message.
    HWND viewer = WaitForHelpViewer(L"Tavlix Whiteboard Help");
    ASSERT_NE(viewer, nullptr) << "the viewer shows the file under its title";
    EXPECT_EQ(HelpContents(viewer),
              (std::vector<std::wstring>{L"Welcome", L"The board and the pens", L"Pages", L"Shapes and formulas",
                                         L"Chinese tools", L"Files and export", L"Screen tools"}));
    EXPECT_TRUE(messages.empty());
    ::SendMessageW(viewer, WM_CLOSE, 0, 0);

    const CString away = path + L".away";
    // The help file is moved away for one command and moved back before the assertions, so a
    // failing check does not leave it missing.
    ASSERT_TRUE(::MoveFileExW(path, away, MOVEFILE_REPLACE_EXISTING));
    frame->SendMessage(WM_COMMAND, ID_HELP_HOW_TO_USE, 0);
    ::MoveFileExW(away, path, MOVEFILE_REPLACE_EXISTING);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_GE(messages[0].Find(path), 0) << (LPCWSTR)messages[0];
}

TEST_F(FramesTest, EachFrameSetsUpTheFontListTheSymbolFontAndTheToolCursors) {
    m_ctrl->SetEditMode();
    CQivMain* word = m_ctrl->GetCurrentFrame();
    ASSERT_NE(word, nullptr);
    // The tool cursors belong to the most recently created frame, and passing to the new
    // presentation's frame after it is made.
    EXPECT_EQ(GetToolState().GetWindow(), word) << "the last frame made owns the cursors";
    uint32_t code = 0;
    EXPECT_NE(GetToolState().CursorFor(1, code), nullptr);
    EXPECT_TRUE(IsSymbolFontPresent());
    EXPECT_GT(GetFontList().GetCount(), 0);
    // The Chinese face of the machine is told from the Latin ones.
    EXPECT_TRUE(FontIsChinese(L"WenQuanYi Zen Hei"));
    Command(ID_FILE_NEW_PRESENTATION);
    EXPECT_EQ(GetToolState().GetWindow(), m_ctrl->GetShowFrame(0));
}

TEST_F(FramesTest, TabTypesIntoTheNextCellOfATable) {
    m_ctrl->SetEditMode();
    CQivPage* page = m_ctrl->GetCurrentFrame()->GetDocument()->GetCurrentPage();
    CBoardElementList* list = page->GetObjectList();
    // A 2 by 2 table is added, selected, with cell (0, 0) current and active, as a creation leaves
    // it.
    auto* object = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->CreateTable(2, 2));
    list->Add(object);
    // Placed as a creation leaves it: selected, its first cell taking the keys.
    list->ClearSelection();
    object->selected = 1;
    CEditState* state = page->GetEditState();
    state->currentCell = state->anchorCell = CCellCoord(0, 0);
    object->GetTable()->ActivateCurrentCell();

    auto press = [&](UINT key, bool shift = false) { PressKey(m_ctrl, key, shift); };
    auto text = [&](int row, int column) {
        CTableCell* cell = object->GetTable()->GetCell(row, column);
        return cell->GetText(0, cell->GetCount() - 1);
    };
    const struct {
        UINT key;  // a character to type, or VK_TAB (with shift when back is set)
        bool back;
    } steps[] = {{L'a', false}, {VK_TAB, false}, {L'b', false}, {VK_TAB, false},
                 {L'c', false}, {VK_TAB, true},  {L'd', false}};
    for (const auto& step : steps) {
        if (step.key == VK_TAB)
            press(VK_TAB, step.back);
        else
            m_ctrl->SendMessage(WM_CHAR, step.key, 0);
    }
    EXPECT_EQ(text(0, 0), CString(L"a"));
    EXPECT_EQ(text(0, 1), CString(L"bd")) << "Shift+Tab goes back to the end of the cell before";
    EXPECT_EQ(text(1, 0), CString(L"c")) << "after the last column the next row";
}

TEST_F(FramesTest, CentringTheLineSelectedFromHomeToEndLeavesTheNextParagraph) {
    m_ctrl->SetEditMode();
    CQivPage* page = m_ctrl->GetCurrentFrame()->GetDocument()->GetCurrentPage();
    // Carriage returns split the text into three paragraphs. The caret ends in the third.
    for (wchar_t c : std::wstring(L"abc\rdef\rghi")) m_ctrl->SendMessage(WM_CHAR, c, 0);
    auto press = [&](UINT key, bool shift) { PressKey(m_ctrl, key, shift); };
    // Up moves into the middle paragraph, Home and Shift+End select it, and centring must change
    // only that paragraph's mark, where 3 is the value the test reads as centred.
    press(VK_UP, false);  // into "def"
    press(VK_HOME, false);
    press(VK_END, true);
    m_ctrl->GetCurrentFrame()->SendMessage(WM_COMMAND, ID_FORMAT_ALIGN_CENTER);
    std::vector<int> alignments;  // of the paragraphs' marks in order, the closing one last
    // Collects the alignment of each paragraph mark in page order, the closing mark last.
    for (int i = 0; i < page->GetCount(); ++i)
        if (auto* mark = dynamic_cast<CParaMark*>(page->GetAt(i))) alignments.push_back(mark->paraFormat.alignment);
    std::string seen;
    for (int a : alignments) seen += std::to_string(a) + " ";
    SCOPED_TRACE("alignments: " + seen);
    ASSERT_EQ(alignments.size(), 3u);
    EXPECT_NE(alignments[0], 3) << "abc";
    EXPECT_EQ(alignments[1], 3) << "def";
    EXPECT_NE(alignments[2], 3) << "ghi";
}

TEST_F(FramesTest, APictureInsertedWhileTypingInATableLandsBelowTheTable) {
    // Run once with the table selected and once with only its cell active; each run sets edit mode
    // again and uses the current frame's page.
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "table selected" : "only its cell active");
        m_ctrl->SetEditMode();
        CQivPage* page = m_ctrl->GetCurrentFrame()->GetDocument()->GetCurrentPage();
        for (wchar_t c : std::wstring(L"one\rtwo\rthree")) m_ctrl->SendMessage(WM_CHAR, c, 0);
        CBoardElementList* list = page->GetObjectList();
        auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->CreateTable(2, 2));
        // The table is placed below the typed lines and sized with FollowTableSize(1). A character
        // is typed into its first cell before the picture is inserted.
        table->x = 1440;
        table->y = 2880;
        table->FollowTableSize(1);
        list->Add(table);
        list->ClearSelection();
        table->selected = selected ? 1 : 0;
        CEditState* state = page->GetEditState();
        state->currentCell = state->anchorCell = CCellCoord(0, 0);
        table->GetTable()->ActivateCurrentCell();
        m_ctrl->SendMessage(WM_CHAR, L'x', 0);

        const CString path = WriteBytes(L"frames_inserted.bmp", picfiles::Bmp24(120, 80));
        ASSERT_TRUE(page->InsertPicture(path, 0, 0));
        // The inserted picture is the last element in the list, and its top must lie at or below
        // the table's bottom edge.
        auto* picture = dynamic_cast<CBoardElement*>(list->GetAt(list->GetCount() - 1));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture, table);
        CRect bounds;
        table->GetBoundRect(bounds);
        EXPECT_GE(picture->y, bounds.bottom) << "below the table, not over it";
    }
}

// Every button of the frames' toolbars (the document frames' standard and pen bars, the
// calculator's bars) either reaches a handler through the frame's command routing or is
// greyed by the update the toolbar runs, in each kind of frame, with nothing selected and
// with an object selected: none is offered with nothing behind it.
TEST_F(FramesTest, EveryToolbarButtonReachesAHandlerOrIsGreyed) {
    int checked = 0;
    auto check = [&](CFrameWnd* frame, std::initializer_list<CKvoPToolBar*> bars, const char* state) {
        // An unused id must report no handler, which shows that OnCmdMsg with info can be trusted
        // for the checks below.
        AFX_CMDHANDLERINFO probe{};
        EXPECT_FALSE(frame->OnCmdMsg(0x7FF7, CN_COMMAND, nullptr, &probe)) << "an id without a handler has none";
        for (CKvoPToolBar* bar : bars) {
            ASSERT_GT(bar->GetCount(), 0);
            for (int i = 0; i < bar->GetCount(); ++i) {
                const UINT id = bar->GetItemID(i);
                // Separators (id 0) and the id (UINT)-1 are skipped. Every other button is
                // counted, and a greyed one passes.
                if (id == 0 || id == (UINT)-1) continue;
                ++checked;
                CMenuStateUI update;
                update.m_nID = id;
                update.DoUpdate(frame, TRUE);
                if (!update.enabled) continue;
                AFX_CMDHANDLERINFO info{};
                // Control commands count as handled in document frames because the frame hands
                // them to the control. Other buttons need a handler reachable through the frame's
                // command routing.
                const bool handled = (dynamic_cast<CQivMain*>(frame) && CQivMain::IsControlCommand(id)) ||
                                     frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info);
                EXPECT_TRUE(handled) << "button " << id << " " << state << " is enabled with no handler";
            }
        }
    };
    m_ctrl->SetEditMode();
    CQivMain* word = m_ctrl->GetCurrentFrame();
    Command(ID_FILE_NEW_PRESENTATION);
    CQivMain* show = m_ctrl->GetCurrentFrame();
    m_ctrl->SetBoardMode();
    CQivMain* board = m_ctrl->GetBoardFrame();
    ASSERT_TRUE(word && show && board);
    ASSERT_NE(word, show);
    // Each frame kind is checked twice, once with an empty page and once with a single selected
    // preset shape, and the page is emptied again afterwards.
    for (CQivMain* frame : {word, show, board}) {
        SCOPED_TRACE(frame == word ? "word frame" : frame == show ? "show frame" : "board frame");
        CBoardElementList* objects = frame->GetDocument()->GetCurrentPage()->GetObjectList();
        ASSERT_NE(objects, nullptr);
        for (bool selected : {false, true}) {
            objects->DeleteAll();
            if (selected) {
                CBoardElement* box = CreatePresetShape(0x1201, objects);
                box->SetRect(1000, 1000, 3000, 2000);
                box->selected = 1;
                objects->Add(box);
            }
            check(frame, {&frame->GetToolBar(), &frame->GetPenBar()}, selected ? "with a selection" : "");
        }
        objects->DeleteAll();
    }
    m_ctrl->SetEditMode();
    // The calculator is created in word slot 0's frame, and its three bars are routed through its
    // own frame.
    ASSERT_TRUE(m_ctrl->ActiveWordWindow(0));
    CCalcMain* calc = m_ctrl->GetCalculator();
    ASSERT_NE(calc, nullptr);
    check(calc, {calc->GetDigitBar(), calc->GetOperatorBar(), calc->GetCalculateBar()}, "of the calculator");
    // More than 80 buttons checked in total, so the loops cannot pass vacuously on empty bars.
    EXPECT_GT(checked, 80) << "the document frames' and the calculator's buttons";
}

// Files other programs wrote, opened in the frames and drawn as the canvas draws them: the
// text and drawing of a presentation's master on its slide, and a Word 6 document's bitmap picture.
TEST_F(FramesTest, ImportedMasterTextAndOldWordBitmapsDrawOnTheirPages) {
    using namespace ppt_test;
    // Red pixels the current frame's canvas draws (the drawing kept under bin/renders).
    auto redPixels = [this](const wchar_t* name) {
        // Draws the current frame's page into a memory buffer filled with a near-white colour,
        // saves it as a PNG under renders, and counts the pixels that are exactly pure red.
        PumpFrames();
        CQivCanvas* canvas = m_ctrl->GetCurrentFrame()->GetPageView()->GetCanvas();
        CRect client;
        canvas->GetClientRect(&client);
        CMemDC buffer(client.Width(), client.Height(), 0xFEFEFE);
        canvas->DrawPage(&buffer, &buffer, 0, 0, client.Width(), client.Height(), TRUE);
        const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
        ::CreateDirectoryW(dir.c_str(), nullptr);
        CPictureWriter::SaveBitmap(buffer.GetBitmap(), (dir + L"\\" + name + L".png").c_str());
        int red = 0;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x) red += ::GetPixel(buffer, x, y) == RGB(255, 0, 0);
        return red;
    };

    // The master's text in red 40-point letters; the slide follows its master.
    Deck deck;
    deck.documentChildren = Container(
        kPptSlideListWithText, Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)), 1);
    const std::string red = StyleRuns(7, 0, "", 0x20000 | 0x40000, U16(40) + U32(0xFE0000FF));
    deck.master =
        SlideAtom() + Drawing(Shape(Sp(1) + ClientAnchor(0, 0, 3000, 1500) +
                                    Container(kMsoClientTextbox, TextHeader(4) + TextChars(L"MASTER") + red)));
    // The slide has no drawing of its own, so any red pixels must come from its master.
    deck.slides = {SlideAtom(0x1) + Drawing("")};
    const std::string file = deck.Build();
    const CString pptPath = WriteBytes(L"frames_master.ppt", std::vector<BYTE>(file.begin(), file.end()));
    m_ctrl->openPaths = {pptPath};
    ASSERT_TRUE(m_ctrl->FileOpen());
    EXPECT_GT(redPixels(L"frames_master_text"), 100) << "the master's text on the slide";

    // A master whose only object is a red rectangle: the drawing lies on the slide too.
    deck.master = SlideAtom() + Drawing(Shape(Sp(1) + Opt({{kPropFillColour, 0x0000FF}, {kPropFillFlags, 0x00100010}}) +
                                              ClientAnchor(0, 0, 3000, 1500)));
    const std::string drawn = deck.Build();
    const CString drawnPath = WriteBytes(L"frames_master_drawing.ppt", std::vector<BYTE>(drawn.begin(), drawn.end()));
    m_ctrl->openPaths = {drawnPath};
    ASSERT_TRUE(m_ctrl->FileOpen());
    EXPECT_GT(redPixels(L"frames_master_drawing"), 100) << "the master's rectangle on the slide";

    // A Word 6 document whose picture is a red bitmap of 2 x 2 pixels, 1 x 0.5 inches.
    exchange_test::Word6 w = exchange_test::FormattedDocument();
    std::string rows;
    // Two rows of eight bytes each are built for the 2 by 2 bitmap picture.
    for (int row = 0; row < 2; ++row) rows += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
    w.picture = exchange_test::OldPicture(99, 0, "", exchange_test::PackedBitmap24(2, 2, rows));
    const std::string doc = exchange_test::Document(w.Build());
    const CString docPath = WriteBytes(L"frames_old.doc", std::vector<BYTE>(doc.begin(), doc.end()));
    m_ctrl->openPaths = {docPath};
    ASSERT_TRUE(m_ctrl->FileOpen());
    // The old document must open as a word document before its picture is counted.
    ASSERT_TRUE(m_ctrl->IsWordDoc());
    EXPECT_GT(redPixels(L"frames_old_word_bitmap"), 100) << "the bitmap picture on the page";
}
