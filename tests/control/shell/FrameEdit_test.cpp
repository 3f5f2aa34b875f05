// The Edit commands of a real document frame in a real control window: cut, copy, paste,
// delete, select all and clone go to the current page and follow its rules, and the
// calculator's Copy-and-paste lands one text box on the current page at the paste offset.
#include <gtest/gtest.h>
#include "tests/control/shell/ControlWindowTest.h"
#include "control/document/PageClipboard.h"
#include "control/base/EditState.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/BoardObjects.h"
#include "control/res/CommandIds.h"
#include "control/text/Paragraph.h"
#include "control/tools/CalcMain.h"
#include "control/tools/CalcPanes.h"

using namespace controltest;

namespace {

// Fixture for the Edit tests: a 640 by 480 control window with a new presentation opened before
// every test, so each test starts on a presentation page that holds no objects.
class FrameEditTest : public ControlWindowTest {
protected:
    FrameEditTest() : ControlWindowTest(640, 480) {}
    // The base SetUp runs first, then Open sends the new-presentation command and takes the frame
    // it creates.
    void SetUp() override {
        ControlWindowTest::SetUp();
        Open(ID_FILE_NEW_PRESENTATION);
    }
    // Re-read on every call because Page() follows m_frame, which some tests reassign when they
    // switch to the whiteboard or a word document.
    CBoardElementList* Objects() { return Page()->GetObjectList(); }
    // The calculator calculates the expression typed into its input pane.
    void Calculate(const wchar_t* expression) {
        // The calculator must belong to m_frame, since its Copy-and-paste lands on that frame's
        // page. An ASSERT in this helper only returns from the helper, so the calling test goes on
        // after a failure.
        CCalcMain* calc = m_ctrl->GetCalculator();
        ASSERT_NE(calc, nullptr);
        ASSERT_EQ(calc->GetOwnerFrame(), m_frame) << "the calculator lives in the current frame";
        HWND input = calc->GetInputPane()->m_hWnd;
        // Each character goes to the input pane as WM_CHAR, and Return then calculates. Pump lets
        // the result settle before the test reads it.
        for (const wchar_t* c = expression; *c; ++c) ::SendMessageW(input, WM_CHAR, *c, 1);
        ::SendMessageW(input, WM_KEYDOWN, VK_RETURN, 1);
        Pump();
    }

    // Copies the registered block format off the clipboard and parses it against the current
    // page's list. It returns false without setting reason if the clipboard cannot be opened. If
    // the format is absent, the parse gets zero bytes.
    bool ReadClipboardBlock(ParsedBlock& block, CString& reason) {
        std::vector<BYTE> bytes;
        if (!::OpenClipboard(m_frame->GetSafeHwnd())) return false;
        if (HANDLE data = ::GetClipboardData(::RegisterClipboardFormatW(kBlockClipboardFormat))) {
            const BYTE* p = static_cast<const BYTE*>(::GlobalLock(data));
            // The bytes are copied into the vector and the memory unlocked before CloseClipboard,
            // so parsing reads the test's own copy.
            bytes.assign(p, p + ::GlobalSize(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return ParseObjectBlock(bytes.data(), bytes.size(), Objects(), block, reason);
    }
};

TEST_F(FrameEditTest, CalculatorCopyAndPasteLandsOneTextBoxAtThePasteOffset) {
    Calculate(L"7/2");
    CCalcMain* calc = m_ctrl->GetCalculator();
    ASSERT_TRUE(calc->CanCopy());
    // A stale offset. The checks below expect exactly 200 twips, so the calculator's paste must
    // start from a fresh offset instead of this one.
    Page()->GetEditState()->pasteOffset = CSize(1000, 1000);  // left over from earlier pastes
    calc->SendMessage(WM_COMMAND, ID_CALC_COPY_TO_DOCUMENT, 0);
    Pump();

    ASSERT_EQ(Objects()->GetCount(), 1);
    CBoardElement* box = Objects()->GetElement(0);
    EXPECT_TRUE(box->IsTextBox());
    EXPECT_TRUE(box->selected) << "the pasted box is selected";
    // The calculator's block holds the box as made; the page put it 200 twips right of and
    // below that.
    ParsedBlock block;
    CString reason;
    ASSERT_TRUE(ReadClipboardBlock(block, reason)) << (const wchar_t*)reason;
    ASSERT_EQ(block.objects.size(), 1u);
    // Both the position and the bounds move by the same 200 twips in x and y.
    EXPECT_EQ(box->x, block.objects[0]->x + 200);
    EXPECT_EQ(box->y, block.objects[0]->y + 200);
    CRect bounds;
    box->GetBoundRect(bounds);
    EXPECT_EQ(bounds.TopLeft(), block.header.bounds.TopLeft() + CPoint(200, 200));
    CParagraph* text = TextBoxTextOf(box);
    ASSERT_NE(text, nullptr);
    // The first element of the box's text is the leading "7" of the calculated expression.
    EXPECT_EQ(text->GetText(0, 1), L"7");
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());
    EXPECT_EQ(m_boxes, 0);

    // Each Copy-and-paste starts from the fresh offset again.
    calc->SendMessage(WM_COMMAND, ID_CALC_COPY_TO_DOCUMENT, 0);
    Pump();
    ASSERT_EQ(Objects()->GetCount(), 2);
    // The second box gets the same x as the first, so the offset does not grow between calculator
    // pastes.
    EXPECT_EQ(Objects()->GetElement(1)->x, box->x);

    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Objects()->GetCount(), 0) << "each paste is one undo step";
}

TEST_F(FrameEditTest, OnTheWhiteboardTheCalculatorsBoxFollowsTheScrollPosition) {
    // Switching to the whiteboard changes the current frame, so m_frame is read again.
    m_ctrl->SetBoardMode();
    m_frame = m_ctrl->GetCurrentFrame();
    ASSERT_NE(m_frame, nullptr);
    Pump();
    Calculate(L"3+4");
    CEditState* state = Page()->GetEditState();
    // The scroll is in pixels. The page adds it, converted to twips, on top of the 200-twip paste
    // offset.
    state->scroll = CPoint(96, 48);
    m_ctrl->GetCalculator()->SendMessage(WM_COMMAND, ID_CALC_COPY_TO_DOCUMENT, 0);
    Pump();
    ASSERT_EQ(Objects()->GetCount(), 1);
    ParsedBlock block;
    CString reason;
    ASSERT_TRUE(ReadClipboardBlock(block, reason)) << (const wchar_t*)reason;
    ASSERT_EQ(block.objects.size(), 1u);
    CQivDoc* doc = m_frame->GetDocument();
    EXPECT_EQ(Objects()->GetElement(0)->x, block.objects[0]->x + 200 + doc->PixelsToTwips(96));
    EXPECT_EQ(Objects()->GetElement(0)->y, block.objects[0]->y + 200 + doc->PixelsToTwips(48));
    // Clears the board mode again so that later tests open ordinary frames.
    SetBoardModeFlag(0);
}

// Emptying the clipboard first is what makes Paste start out disabled on the empty page.
TEST_F(FrameEditTest, EditCommandsFollowThePageRules) {
    ::OpenClipboard(m_frame->GetSafeHwnd());
    ::EmptyClipboard();
    ::CloseClipboard();
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE_SELECTION, ID_EDIT_SELECT_ALL_OBJECTS,
                    ID_EDIT_CLONE})
        EXPECT_FALSE(Enabled(id)) << id << " on an empty page";

    Calculate(L"1+1");
    m_ctrl->GetCalculator()->SendMessage(WM_COMMAND, ID_CALC_COPY_TO_DOCUMENT, 0);
    Pump();
    ASSERT_EQ(Objects()->GetCount(), 1);
    // The pasted box is selected and the clipboard holds the calculator's block, so all six
    // commands are on.
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE_SELECTION, ID_EDIT_SELECT_ALL_OBJECTS,
                    ID_EDIT_CLONE})
        EXPECT_TRUE(Enabled(id)) << id << " with a selected box";

    Command(ID_EDIT_CLONE);
    ASSERT_EQ(Objects()->GetCount(), 2);
    EXPECT_EQ(Objects()->GetElement(1)->x, Objects()->GetElement(0)->x + 200) << "a clone is a copy pasted";
    Command(ID_EDIT_COPY);
    // Copy and Paste act on the selection left by Clone, adding one more box.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Objects()->GetCount(), 3);
    Command(ID_EDIT_SELECT_ALL_OBJECTS);
    EXPECT_EQ(Objects()->GetSelectedCount(), 3);
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Objects()->GetCount(), 0);
    // After Cut nothing is selected, so Copy is off while Paste stays on.
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE)) << "what was cut is on the clipboard";
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Objects()->GetCount(), 3);
    // The boxes pasted back are all selected, so Delete removes all three, and one Undo brings all
    // three back.
    Command(ID_EDIT_DELETE_SELECTION);
    EXPECT_EQ(Objects()->GetCount(), 0);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Objects()->GetCount(), 3);

    // A word document has no page to work on yet: every command is off.
    m_ctrl->SendMessage(WM_COMMAND, ID_FILE_NEW_DOCUMENT, 0);
    m_frame = m_ctrl->GetCurrentFrame();
    // Paste is left out of this list, and the test makes no claim about it in the word document.
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE_SELECTION, ID_EDIT_SELECT_ALL_OBJECTS, ID_EDIT_CLONE})
        EXPECT_FALSE(Enabled(id)) << id << " in a word document";
}

// The control's Accel methods act on the current page like the menu commands. Undo after Cut
// brings the count back from 1 to 2.
TEST_F(FrameEditTest, TheShortcutMethodsOfTheControlReachThePage) {
    Calculate(L"2+2");
    m_ctrl->GetCalculator()->SendMessage(WM_COMMAND, ID_CALC_COPY_TO_DOCUMENT, 0);
    Pump();
    ASSERT_EQ(Objects()->GetCount(), 1);
    Objects()->ClearSelection();
    m_ctrl->AccelEditSelectAll();
    EXPECT_EQ(Objects()->GetSelectedCount(), 1);
    m_ctrl->AccelEditCopy();
    m_ctrl->AccelEditPaste();
    EXPECT_EQ(Objects()->GetCount(), 2);
    m_ctrl->AccelEditCut();
    EXPECT_EQ(Objects()->GetCount(), 1);
    m_ctrl->AccelEditUndo();
    EXPECT_EQ(Objects()->GetCount(), 2);
}

}  // namespace
