// The calculator's Copy: one text box of the expression and its result in the document
// frames' private block format, read back as a paste would read it; Copy-and-paste sends the
// owner frame its paste command after the copy.
#include "control/base/EditState.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElementList.h"
#include "control/formula/EqScripts.h"
#include "control/formula/FormulaRecords.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/CommandIds.h"
#include "control/text/TextFrame.h"
#include "control/tools/CalcMain.h"
#include "control/tools/CalcPanes.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/control/tools/CalcFixture.h"
#include "tests/support/FakeDialogs.h"

namespace {

// What the clipboard block holds, read as the page's block paste reads it.
struct PastedBlock {
    // present stays false when no block of the format was found, so a test can tell an empty read
    // from a block whose fields are simply zero.
    bool present = false;
    CString pageId, blockId;
    int32_t width = 0, height = 0, count = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    WORD kind = 0;
    // Holds the text box loaded from the block; it stays null whenever present is false.
    std::unique_ptr<CTextBoxObject> box;
};

// A null handle gives back an empty block. Otherwise the bytes are copied out and the memory is
// unlocked before parsing. The header fields are then read in a fixed order (page id, block id,
// page size, count, bounds, kind), ahead of the box, and that order has to match the order they
// were written.
PastedBlock ReadBlock(HGLOBAL memory, CQivDoc* doc, CBoardElementList* list) {
    PastedBlock block;
    if (memory) {
        // GlobalSize can be larger than what was written, because the allocation may be rounded
        // up; the archive reads only as far as the fields need.
        const SIZE_T size = ::GlobalSize(memory);
        std::vector<BYTE> bytes(size);
        memcpy(bytes.data(), ::GlobalLock(memory), size);
        ::GlobalUnlock(memory);
        CMemFile file(bytes.data(), (UINT)size);
        CArchive ar(&file, CArchive::load);
        ar >> block.pageId >> block.blockId >> block.width >> block.height >> block.count;
        ar >> block.left >> block.top >> block.right >> block.bottom >> block.kind;
        block.box = std::make_unique<CTextBoxObject>(doc, list);
        block.box->Load(ar, kRecordClipboard);
        block.present = true;
    }
    return block;
}

// If another program holds the clipboard, this returns an empty block instead of failing. It
// closes the clipboard only after ReadBlock has copied the data, because the handle from
// GetClipboardData is usable only while the clipboard is open.
PastedBlock ReadClipboardBlock(CQivDoc* doc, CBoardElementList* list) {
    if (!::OpenClipboard(nullptr)) return {};
    PastedBlock block = ReadBlock(::GetClipboardData(::RegisterClipboardFormatW(kCalcBlockFormat)), doc, list);
    ::CloseClipboard();
    return block;
}

// A document frame whose document is a presentation; it counts the pastes it is sent.
class COwnerFrame : public CFrameWnd {
public:
    // Returns the test's presentation, so the document and its current page are reached through
    // this frame.
    CDocument* GetActiveDocument() override { return doc; }
    // Records whether the block format is on the clipboard at the moment the paste arrives, which
    // shows that the copy came before the paste.
    void OnPaste() {
        ++pastes;
        pastedPresent = ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(kCalcBlockFormat)) != 0;
    }
    CShowDoc* doc = nullptr;
    int pastes = 0;
    bool pastedPresent = false;
    DECLARE_MESSAGE_MAP()
};
// Only ID_EDIT_PASTE is mapped, so the paste command sent after Copy-and-paste lands in OnPaste
// and is counted.
BEGIN_MESSAGE_MAP(COwnerFrame, CFrameWnd)
ON_COMMAND(ID_EDIT_PASTE, OnPaste)
END_MESSAGE_MAP()

class CalcCopy : public CalcFixture {
protected:
    // The formula classes are installed before any document exists, and the owner frame gets its
    // document before the calculator is linked to it. Pump then runs the creation messages.
    void SetUp() override {
        CalcFixture::SetUp();
        InstallFormulaClasses();
        m_doc2 = std::make_unique<CShowDoc>();
        m_owner = new COwnerFrame;
        m_owner->doc = m_doc2.get();
        ASSERT_TRUE(m_owner->Create(nullptr, L"owner"));
        m_frame = new CCalcMain;
        ASSERT_TRUE(m_frame->Create());
        m_frame->SetOwnerFrame(m_owner);
        Pump();
    }
    // The calculator is detached from its owner before either window is destroyed. The document is
    // released only after both windows are gone and their messages have been pumped, and only then
    // are the formula classes removed.
    void TearDown() override {
        m_frame->SetOwnerFrame(nullptr);
        m_frame->DestroyWindow();
        m_owner->DestroyWindow();
        Pump();
        m_doc2.reset();
        RemoveFormulaClasses();
        CalcFixture::TearDown();
    }

    // Sends each character as WM_CHAR to the input pane, which takes the keyboard path instead of
    // the direct inserts that TypeInto uses; an lParam of 1 is a repeat count of one.
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) ::SendMessageW(m_frame->GetInputPane()->m_hWnd, WM_CHAR, *c, 1);
    }
    // SendMessage returns once the command has been handled; the following Pump runs anything it
    // posted before the test checks the results.
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id);
        Pump();
    }
    CQivPage* Page() { return m_doc2->GetCurrentPage(); }
    // The pasted text: characters as they stand, a fraction as {n/d}, scripts as b^e,
    // paragraph marks as newlines.
    std::wstring TextOf(CElementRow* row) {
        std::wstring s;
        // Starts at the row's start index and stops before the row's last element, so that last
        // element never appears in the text.
        for (int i = row->GetStart(); i < row->GetCount() - 1; ++i) {
            CInlineElement* e = row->GetAt(i);
            if (e->m_kind == kCodeFraction) {
                auto* f = static_cast<CEqFraction*>(e);
                s += L"{" + TextOf(f->numerator) + L"/" + TextOf(f->denominator) + L"}";
            } else if (e->m_kind == kCodeScripts) {
                auto* f = static_cast<CEqScripts*>(e);
                // Only the upper script is printed, so a base of 5 with an upper script of 2 gives
                // "5^2".
                s += TextOf(f->base) + L"^" + TextOf(f->upper);
            } else if (e->m_kind == kCodeOneToManyMap) {
                auto* m = static_cast<CEqOneToManyMap*>(e);
                s += L"<";
                // Branches are joined with "|" and the root follows "="; for example, branches
                // "<5^2=25>", "+" and "1" with root "26" give "<<5^2=25>|+|1=26>".
                for (int b = 0; b < m->branchCount; ++b) s += (b ? L"|" : L"") + TextOf(m->branches[b]);
                s += L"=" + TextOf(m->root) + L">";
            } else if (e->m_kind == kCodeParaBreak) {
                s += L"\n";
            } else if (IsCharClassCode(e->m_kind)) {
                s += static_cast<CCharElement*>(e)->ch;
            }
        }
        return s;
    }

    std::unique_ptr<CShowDoc> m_doc2;
    COwnerFrame* m_owner = nullptr;
    CCalcMain* m_frame = nullptr;
};

TEST_F(CalcCopy, CopyPutsOneTextBoxOfExpressionAndResultOnTheClipboard) {
    Command(ID_CALC_FRACTIONAL);
    Type(L"7/2");
    ::SendMessageW(m_frame->GetInputPane()->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    ASSERT_TRUE(m_frame->CanCopy());
    // Setting the offset to 1000 first makes the copy's reset to 200 by 200 visible.
    Page()->GetEditState()->pasteOffset = CSize(1000, 1000);
    Command(ID_CALC_COPY);

    PastedBlock block = ReadClipboardBlock(m_doc2.get(), Page()->GetObjectList());
    ASSERT_TRUE(block.present);
    EXPECT_EQ(Page()->GetId(), block.pageId);
    EXPECT_FALSE(block.blockId.IsEmpty());
    CRect pageRect;
    Page()->GetPageRect(pageRect);
    EXPECT_EQ(pageRect.Width(), block.width);
    EXPECT_EQ(pageRect.Height(), block.height);
    EXPECT_EQ(1, block.count);
    EXPECT_EQ(48, block.kind);
    EXPECT_LT(block.left, block.right);
    EXPECT_LT(block.top, block.bottom);
    ASSERT_TRUE(block.box->GetText());
    // In fractional mode, 7÷2 gives the mixed number 3 and 1/2, which TextOf writes as "3{1/2}"
    // after the "=".
    EXPECT_EQ(std::wstring(L"7\u00F72=3{1/2}"), TextOf(block.box->GetText()));
    EXPECT_EQ(CSize(200, 200), Page()->GetEditState()->pasteOffset);
    // The calculator's items became ordinary text classes.
    EXPECT_EQ(kRoleDigit, block.box->GetText()->GetAt(0)->m_kind);
}

// The copy reaches the clipboard through the model's port: a clipboard another program holds
// leaves everything as it was; the session is always closed again.
TEST_F(CalcCopy, CopyUsesTheClipboardOfTheUserPort) {
    Command(ID_CALC_FRACTIONAL);
    Type(L"7/2");
    ::SendMessageW(m_frame->GetInputPane()->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    const UINT format = ::RegisterClipboardFormatW(kCalcBlockFormat);
    // The system clipboard was emptied beforehand, so the later check that the format is absent
    // from it carries meaning in both passes: the one where the fake refuses to open and the one
    // where it opens.
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "opened");
        CFakeClipboard clipboard;
        clipboard.refuseOpen = refused;
        Page()->GetEditState()->pasteOffset = CSize(1000, 1000);
        Command(ID_CALC_COPY);
        // Holds in both passes, so no clipboard session is left open after the copy.
        EXPECT_FALSE(clipboard.open);
        EXPECT_EQ(clipboard.data.count(format), refused ? 0u : 1u);
        // When the open is refused, the paste offset keeps the value set before the copy.
        EXPECT_EQ(Page()->GetEditState()->pasteOffset, refused ? CSize(1000, 1000) : CSize(200, 200));
        EXPECT_FALSE(::IsClipboardFormatAvailable(format)) << "the system's clipboard is left alone";
        if (!refused) {
            // The fake keeps the handle under the format id, so the block parses exactly as it
            // would from the system clipboard.
            PastedBlock block = ReadBlock((HGLOBAL)clipboard.data[format], m_doc2.get(), Page()->GetObjectList());
            ASSERT_TRUE(block.present);
            EXPECT_EQ(std::wstring(L"7\u00F72=3{1/2}"), TextOf(block.box->GetText()));
        }
    }
}

TEST_F(CalcCopy, FormulaAndDiagramResultsStartANewParagraph) {
    // The "@" typed through the pane becomes the power item, as the expected "5^2" shows.
    Type(L"5@+1");
    Command(ID_CALC_FORMULA);
    Command(ID_CALC_COPY);
    PastedBlock block = ReadClipboardBlock(m_doc2.get(), Page()->GetObjectList());
    ASSERT_TRUE(block.present);
    // The power item raises the digit before it; the last step's paragraph mark is gone.
    EXPECT_EQ(std::wstring(L"5^2+1\n=5^2+1\n=25+1\n=26"), TextOf(block.box->GetText()));

    // Switching to decimal mode gives a single line with no paragraph marks.
    Command(ID_CALC_DECIMAL);
    Command(ID_CALC_COPY);
    block = ReadClipboardBlock(m_doc2.get(), Page()->GetObjectList());
    EXPECT_EQ(std::wstring(L"5^2+1=26"), TextOf(block.box->GetText()));

    // In diagram mode the result is one map: its branches are the parts "5^2=25", "+" and "1", and
    // its root is 26.
    Command(ID_CALC_DIAGRAM);
    Command(ID_CALC_COPY);
    block = ReadClipboardBlock(m_doc2.get(), Page()->GetObjectList());
    ASSERT_TRUE(block.present);
    EXPECT_EQ(std::wstring(L"5^2+1\n<<5^2=25>|+|1=26>"), TextOf(block.box->GetText()));
}

TEST_F(CalcCopy, CopyNeedsAResultThatIsNoErrorAndACurrentPage) {
    EXPECT_FALSE(m_frame->CanCopy());  // nothing calculated
    // Dividing by zero leaves an error line, which cannot be copied.
    Type(L"4/0");
    Command(ID_CALC_CALCULATE);
    EXPECT_FALSE(m_frame->CanCopy());  // an error line
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    // With an error result, Copy-and-paste reaches no paste, so the count stays at zero.
    Command(ID_CALC_COPY_TO_DOCUMENT);
    EXPECT_EQ(0, m_owner->pastes);

    // A backspace is sent both as a character and as a key; after the typed "2", the line must be
    // calculable, as CanCopy then confirms.
    Type(L"\b");
    ::SendMessageW(m_frame->GetInputPane()->m_hWnd, WM_KEYDOWN, VK_BACK, 1);
    Type(L"2");
    Command(ID_CALC_CALCULATE);
    EXPECT_TRUE(m_frame->CanCopy());
    // Without an owner frame there is no document or page to copy into.
    m_frame->SetOwnerFrame(nullptr);
    EXPECT_FALSE(m_frame->CanCopy());  // no owner frame, no document, no page
    m_frame->SetOwnerFrame(m_owner);

    // Copy and paste: the block is on the clipboard when the owner frame is told to paste.
    Command(ID_CALC_COPY_TO_DOCUMENT);
    // Exactly one paste was sent, and the block was already on the clipboard when it arrived.
    EXPECT_EQ(1, m_owner->pastes);
    EXPECT_TRUE(m_owner->pastedPresent);
}

}  // namespace
