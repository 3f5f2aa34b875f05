// The formatting commands of a real word-document frame in a real control window: they are
// enabled while text is edited, toggle bold, italic and the underline kinds of the typed text,
// set alignment and line spacing with their marks following the caret, and are one undo step
// each; on a presentation page with nothing selected they are disabled.
#include <gtest/gtest.h>
#include "control/ControlSetup.h"
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "platform/MsgBox.h"

namespace {

// Make creates the control window inside parent in an 800 by 600 rectangle at the origin.
class CFormatCtrl : public CTavlix50Ctrl {
public:
    BOOL Make(HWND parent) {
        RECT pos{0, 0, 800, 600};
        return CreateControlWindow(parent, pos);
    }
};

// Records what an update handler sets instead of changing a real menu or toolbar. checked starts
// at -1, so a handler that never called SetCheck can be told apart from one that set 0.
class CStateUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetCheck(int nCheck) override { checked = nCheck; }
    BOOL enabled = TRUE;
    int checked = -1;
};

// Dispatches every message queued for this thread and returns once the queue is empty. It does not
// wait for timers.
void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class FrameFormatTest : public ::testing::Test {
protected:
    // Binds the English resource module and uses its resources before SetUpControl, once for the
    // whole suite. TearDownTestSuite frees the module after the last test.
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }
    void SetUp() override {
        // Clears any board mode left by another test, so the new-document commands open ordinary
        // frames.
        SetBoardModeFlag(0);
        m_host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_host);
        m_ctrl = new CFormatCtrl;
        ASSERT_TRUE(m_ctrl->Make(m_host));
        // Every message box the control raises is answered No at once, without being shown.
        AfxSetMessageBoxHook([](const CString&, UINT) { return IDNO; });
    }
    // Teardown runs in reverse order: the hook goes first, then the control is destroyed and
    // released, and the host window goes last.
    void TearDown() override {
        AfxSetMessageBoxHook(nullptr);
        m_ctrl->DestroyWindow();
        m_ctrl->Release();
        ::DestroyWindow(m_host);
    }
    void Open(UINT newCommand) {
        m_ctrl->SendMessage(WM_COMMAND, newCommand, 0);
        Pump();
        // The frame is read only after the new-document command has been pumped, because that
        // command creates it.
        m_frame = m_ctrl->GetCurrentFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    CQivPage* Page() { return m_frame->GetDocument()->GetCurrentPage(); }
    CEditState* State() { return Page()->GetEditState(); }
    void Type(const wchar_t* text) {
        CWnd* canvas = m_frame->GetDocument()->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        for (const wchar_t* c = text; *c; ++c) canvas->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    CStateUI Update(UINT id) {
        CStateUI state;
        state.m_nID = id;
        // Passing FALSE means a command with no handler is left enabled, so enabled reads TRUE
        // unless a handler turned it off.
        state.DoUpdate(m_frame, FALSE);
        return state;
    }

    HWND m_host = nullptr;
    CFormatCtrl* m_ctrl = nullptr;
    CQivMain* m_frame = nullptr;
};

}  // namespace

TEST_F(FrameFormatTest, CharacterCommandsToggleTheFormatAtTheCaret) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"abc");
    ASSERT_TRUE(Page()->IsEditingText());
    ASSERT_TRUE(Update(ID_FORMAT_BOLD).enabled);
    EXPECT_EQ(Update(ID_FORMAT_BOLD).checked, 0);

    Command(ID_FORMAT_BOLD);
    EXPECT_NE(State()->charFormat.bold, 0);
    EXPECT_EQ(Update(ID_FORMAT_BOLD).checked, 1);
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(State()->charFormat.bold, 0) << "a second Bold takes it away";

    Command(ID_FORMAT_ITALIC);
    EXPECT_NE(State()->charFormat.italic, 0);
    EXPECT_EQ(Update(ID_FORMAT_ITALIC).checked, 1);

    // The underline kinds: a kind toggles itself and replaces another; the toolbar button
    // sets a single line where there is none and removes any.
    struct Step {
        UINT command;
        uint8_t after;
    } steps[] = {{ID_FORMAT_UNDERLINE_SINGLE, 1}, {ID_FORMAT_UNDERLINE_DOUBLE, 2}, {ID_FORMAT_UNDERLINE_DOUBLE, 0},
                 {ID_FORMAT_UNDERLINE, 1},        {ID_FORMAT_UNDERLINE_DOT, 3},    {ID_FORMAT_UNDERLINE, 0}};
    for (const Step& s : steps) {
        Command(s.command);
        EXPECT_EQ(State()->charFormat.underline, s.after) << s.command;
        // The toolbar button shows as checked for any underline kind.
        EXPECT_EQ(Update(ID_FORMAT_UNDERLINE).checked, s.after ? 1 : 0) << s.command;
    }
    EXPECT_EQ(Update(ID_FORMAT_UNDERLINE_DOT).checked, 0);
}

TEST_F(FrameFormatTest, ParagraphCommandsSetAlignmentAndSpacingAsOneUndoStepEach) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"A paragraph");
    struct Case {
        UINT command;
        uint8_t alignment;
    } cases[] = {{ID_FORMAT_ALIGN_CENTER, 3}, {ID_FORMAT_ALIGN_RIGHT, 2}, {ID_FORMAT_ALIGN_JUSTIFY, 4},
                 {ID_FORMAT_ALIGN_LEFT, 1}};
    for (const Case& c : cases) {
        Command(c.command);
        EXPECT_EQ(State()->paraFormat.alignment, c.alignment) << c.command;
        for (const Case& other : cases)
            EXPECT_EQ(Update(other.command).checked, other.command == c.command ? 1 : 0) << c.command;
    }

    Command(ID_FORMAT_SPACE_1_5);
    // One-and-a-half line spacing is stored as 5.
    EXPECT_EQ(State()->paraFormat.lineSpacing, 5);
    EXPECT_EQ(Update(ID_FORMAT_SPACE_1_5).checked, 1);
    EXPECT_EQ(Update(ID_FORMAT_SPACE_SINGLE).checked, 0);

    Command(ID_EDIT_UNDO);
    EXPECT_NE(State()->paraFormat.lineSpacing, 5) << "undo takes the spacing back";
    // The alignment is still 1 from the last case, so Undo took back only the spacing step.
    EXPECT_EQ(State()->paraFormat.alignment, 1) << "and only the spacing";
}

TEST_F(FrameFormatTest, WithoutEditedTextTheCommandsAreDisabled) {
    // A new presentation page has no text being edited, so every formatting command must report
    // itself disabled.
    Open(ID_FILE_NEW_PRESENTATION);
    ASSERT_FALSE(Page()->IsEditingText());
    for (UINT id : {ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_UNDERLINE_DOUBLE,
                    ID_FORMAT_ALIGN_CENTER, ID_FORMAT_SPACE_SINGLE, ID_FORMAT_TEXT_COLOR_PICK, ID_FORMAT_VALIGN_TOP,
                    ID_FORMAT_LEFT_INDENT_INC})
        EXPECT_FALSE(Update(id).enabled) << id;
    // The bold value is recorded first, so the test can show that sending a disabled command
    // leaves it unchanged.
    const uint8_t before = State()->charFormat.bold;
    Command(ID_FORMAT_BOLD);
    EXPECT_EQ(State()->charFormat.bold, before) << "a command that is off changes nothing";
}
