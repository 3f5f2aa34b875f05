// Formulas typed through a real document frame: every cell of the scripts palette inserts
// its structure at the caret of a word page, the caret walks into the boxes by the arrow
// keys, typed characters land in the box that holds the caret, and undo takes the steps
// back.
#include <gtest/gtest.h>
#include "tests/control/shell/ControlWindowTest.h"
#include "control/formula/FormulaBuilder.h"
#include "control/res/CommandIds.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/text/Paragraph.h"

using namespace controltest;

namespace {

class FormulaFrameTest : public ControlWindowTest {
protected:
    // Keys and characters reach the control's window, which hands them to the page.
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
    void Key(UINT key) {
        m_ctrl->SendMessage(WM_KEYDOWN, key, 1);
        m_ctrl->SendMessage(WM_KEYUP, key, 1);
        Pump();
    }
    // The script structure in the text's own row (edits may rebuild it).
    CEqScripts* Scripts() {
        std::vector<CInlineElement*> all = Structures();
        return all.empty() ? nullptr : dynamic_cast<CEqScripts*>(all[0]);
    }
    static CString BoxText(CElementRow* box) { return box ? box->GetText(1, box->GetCount() - 1) : CString(L"?"); }
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    // The structures standing in the text's own row.
    std::vector<CInlineElement*> Structures() {
        std::vector<CInlineElement*> found;
        CParagraph* text = Text();
        for (int i = 0; text && i < text->GetCount(); ++i)
            if (dynamic_cast<CEqScriptFamily*>(text->GetAt(i))) found.push_back(text->GetAt(i));
        return found;
    }
};

}  // namespace

TEST_F(FormulaFrameTest, EveryScriptsPaletteCellInsertsItsStructure) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    const WORD families[] = {kCodePreScripts, kCodeScripts, kCodeLimits};
    for (UINT id = kCmdNewPreScriptsFirst; id <= kCmdNewScriptStructuresLast; ++id) {
        const size_t before = Structures().size();
        Command(id);
        const std::vector<CInlineElement*> now = Structures();
        ASSERT_EQ(before + 1, now.size()) << id;
        // The new structure is the one holding the caret.
        CParagraph* text = Text();
        CElementRow* caretRow = text->FindRow(text->GetCaretPos());
        auto* family = dynamic_cast<CEqScriptFamily*>(caretRow ? caretRow->GetParent() : nullptr);
        ASSERT_NE(family, nullptr) << id;
        EXPECT_EQ(families[(id - kCmdNewPreScriptsFirst) / 3], family->GetCode()) << id;
        const int member = (int)(id - kCmdNewPreScriptsFirst) % 3;
        EXPECT_EQ(member != 1, family->upper != nullptr) << id;
        EXPECT_EQ(member != 0, family->lower != nullptr) << id;
        EXPECT_EQ(family->base, caretRow) << "the caret starts in the base";
        Key(VK_RIGHT);  // from the end of the empty base out of the structure
    }
}

TEST_F(FormulaFrameTest, TypingIntoTheBoxesOfAStructureAndUndoingIt) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    Command(kCmdNewScriptsFirst + 2);  // scripts with both boxes
    ASSERT_NE(nullptr, Scripts());
    Type(L"x");
    Key(VK_UP);
    Type(L"2");
    Key(VK_LEFT);
    Key(VK_LEFT);  // from the start of the superscript back to the end of the base
    Type(L"y");
    ASSERT_NE(nullptr, Scripts());
    EXPECT_EQ(CString(L"xy"), BoxText(Scripts()->base));
    EXPECT_EQ(CString(L"2"), BoxText(Scripts()->upper));
    Key(VK_DOWN);
    Type(L"n");
    EXPECT_EQ(CString(L"n"), BoxText(Scripts()->lower));
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());

    // Undo steps back to the text before the structure, one step at a time.
    for (int step = 0; step < 20 && !Structures().empty(); ++step) Command(ID_EDIT_UNDO);
    EXPECT_TRUE(Structures().empty());
    CParagraph* text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CString(L"a"), text->GetText(0, text->GetCount()));
}

// The row and column commands reach the structure at the caret through the frame, are
// greyed where they cannot act, and are one undo step each.
TEST_F(FormulaFrameTest, RowCommandsAreGreyedOrActAsOneUndoStep) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"M=");
    EXPECT_FALSE(Enabled(kCmdMatrixAddRow)) << "no matrix at the caret";
    CParagraph* text = Text();
    ASSERT_NE(text, nullptr);
    CElementRow* row = text->BeginStructureInsert();
    auto* matrix = NewStructure<CEqMatrix>(row, text->GetCurrentCharFormat());
    matrix->Init(2, 2, 2, 0, 0, 0);
    text->InsertStructure(matrix, matrix->Cell(1, 0));
    auto current = [&]() -> CEqMatrix* {
        CParagraph* t = Text();
        for (int i = 0; t && i < t->GetCount(); ++i)
            if (auto* m = dynamic_cast<CEqMatrix*>(t->GetAt(i))) return m;
        return nullptr;
    };
    EXPECT_TRUE(Enabled(kCmdMatrixAddRow));
    EXPECT_FALSE(Enabled(kCmdMatrixAddRow + 1)) << "two rows at least";
    EXPECT_TRUE(Enabled(kCmdMatrixDeleteColumn));
    EXPECT_FALSE(Enabled(kCmdBraceGroupAddRow));
    EXPECT_FALSE(Enabled(kCmdColumnCalcAddRow));
    Command(kCmdMatrixAddRow);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(3, current()->rows);
    Type(L"7");
    EXPECT_EQ(CString(L"7"), BoxText(current()->Cell(1, 0))) << "the caret stayed in its cell";
    // Selecting what was typed greys the row and column commands.
    const CString cell = current()->Cell(1, 0)->GetPath();
    Text()->SetSelection(CTextPos(2, cell), CTextPos(1, cell));
    EXPECT_FALSE(Enabled(kCmdMatrixAddRow)) << "not with a selection";
    EXPECT_FALSE(Enabled(kCmdMatrixDeleteColumn)) << "not with a selection";
    Command(kCmdMatrixAddRow);
    EXPECT_EQ(3, current()->rows) << "nothing happens";
    Text()->SetCaretPos(CTextPos(2, cell));
    for (int step = 0; step < 10 && current() && current()->rows == 3; ++step) Command(ID_EDIT_UNDO);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(2, current()->rows) << "undo takes the row away";
}
