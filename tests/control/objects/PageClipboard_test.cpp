// Cut, Copy and Paste on a real presentation page through the Windows clipboard: blocks of
// objects come back equal at the paste offset, a cut is one undo step, text and pictures of
// other programs are taken, table cells travel in the table's own block, and a damaged block
// is refused with a message and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "control/base/RecordMode.h"
#include "control/document/PageClipboard.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/base/MediaList.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/CharElement.h"
#include "control/text/ElementCodes.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/support/TestFrame.h"

namespace {

// Registering a name that the page also registers gives the same format id to both within the
// session, so the fixture can look for the page's private formats by name.
UINT ClipboardFormat(const wchar_t* name) {
    return ::RegisterClipboardFormatW(name);
}

// Copies the bytes into a movable global block and returns it unlocked, the form clipboard data
// takes. Once SetClipboardData accepts the handle, the clipboard owns it, so callers never free
// it.
HGLOBAL GlobalOf(const void* data, size_t size) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(::GlobalLock(block), data, size);
    ::GlobalUnlock(block);
    return block;
}

// Clipboard checks on the page, list, doc, frame and message-box answers that come with
// ShowPageTest. The page rectangle is read in SetUp, after the base has made the page, for the
// checks that place boxes at its edge or look at centring.
class PageClipboardTest : public ShowPageTest {
protected:
    void SetUp() override {
        ShowPageTest::SetUp();
        page->GetPageRect(pageRect);
    }

    // A text box at (left, top) holding the text.
    CTextBoxObject* AddBox(int left, int top, const wchar_t* text) {
        // Boxes are 3000 by 900 twips. The frame's points run from the box's own origin to its far
        // corner. The text is laid out with the caret back at the start, before PlaceText
        // positions it in the frame.
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        EXPECT_NE(box, nullptr);
        box->SetRect(left, top, left + 3000, top + 900);
        box->points.Add(0, 0);
        box->points.Add(3000, 900);
        CTextFrame* frameText = box->EnsureText();
        frameText->InsertText(text, CCharFormat(), L"SimSun", L"Times New Roman");
        frameText->SetCaretPos(frameText->GetStartPos());
        frameText->Relayout(1);
        box->PlaceText();
        list->Add(box);
        return box;
    }
    // Builds the table through the object's CreateTable, sets the top-left corner in twips, and
    // has the object follow the table's size before it joins the list.
    CTableObject* AddTable(int rows, int columns, int left, int top) {
        auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(table->CreateTable(rows, columns));
        table->x = left;
        table->y = top;
        table->FollowTableSize(1);
        list->Add(table);
        return table;
    }
    // Text goes in at the cell's caret. The cell is laid out first, then FollowTableSize(0) lets
    // the object follow any size change of the cell.
    static void TypeInCell(CTableObject* table, int row, int column, const wchar_t* text) {
        CTableCell* cell = table->GetTable()->GetCell(row, column);
        cell->InsertText(text, CCharFormat(), L"SimSun", L"Times New Roman");
        cell->Relayout(1);
        table->FollowTableSize(0);
    }
    static CString CellText(CTableObject* table, int row, int column) {
        CTableCell* cell = table->GetTable()->GetCell(row, column);
        return cell->GetText(0, cell->GetCount() - 1);
    }
    // Current and anchor cell are two corners of the selected range; for example, (0,1) and (0,0)
    // select the first two cells of row 0. The list selection is cleared first, so the table is
    // the only selected object.
    void SelectCells(CTableObject* table, CCellCoord current, CCellCoord anchor) {
        list->ClearSelection();
        table->selected = 1;
        page->GetEditState()->currentCell = current;
        page->GetEditState()->anchorCell = anchor;
        table->GetTable()->ActivateCurrentCell();
    }
    // Reading up to GetCount() - 1 leaves out the frame's final end mark, so an empty text gives
    // an empty string.
    static CString TextOf(CParagraph* text) { return text->GetText(0, text->GetCount() - 1); }
    // The box's text is being typed in with the caret at its end.
    void TypeInto(CTextBoxObject* box) {
        // With the box selected, the caret at the end and its text the active object, Copy, Cut
        // and Paste act on the text rather than on whole objects, as the typed-text cases below
        // rely on.
        list->ClearSelection();
        box->selected = 1;
        CTextFrame* text = box->GetText();
        text->SetCaretPos(text->GetEndPos());
        page->GetEditState()->SetActiveObject(text);
    }

    // A snapshot of the whole page, compared before and after an action that must change nothing
    // or must be undone.
    Bytes PageBytes() {
        return StoredBytes([this](CArchive& ar) { page->Store(ar, kRecordModeSnapshot); });
    }
    // The record of an object as the clipboard stores it, moved by the shift, with the
    // identifier texts (36-unit strings) blanked: a pasted object and its parts get new ones.
    static Bytes RecordOf(CBoardElement* object, CPoint shift = CPoint(0, 0)) {
        // The shift is applied only while storing and is taken back at once, so the object ends
        // where it was. Comparing RecordOf(copy) with RecordOf(original, CPoint(200, 200))
        // therefore checks that the paste moved it by exactly that much.
        object->Offset(shift.x, shift.y);
        Bytes bytes = StoredBytes([object](CArchive& ar) { object->Store(ar, kRecordModeClipboard); });
        object->Offset(-shift.x, -shift.y);
        // These are the four bytes before each 36-character Unicode string in the archive; the 72
        // bytes of UTF-16 that follow are zeroed. The bound i + 76 <= size keeps the fill inside
        // the buffer, and zeroed bytes can never start a new match.
        const BYTE idMark[] = {0xFF, 0xFE, 0xFF, 36};
        for (size_t i = 0; i + 4 + 72 <= bytes.size(); ++i)
            if (std::equal(idMark, idMark + 4, bytes.begin() + i))
                std::fill(bytes.begin() + i + 4, bytes.begin() + i + 76, 0);
        return bytes;
    }

    // Replaces everything on the clipboard with the given items in a single open; each handle
    // passes to the clipboard as it is set.
    void PutOnClipboard(const std::vector<std::pair<UINT, HANDLE>>& items) {
        ASSERT_TRUE(::OpenClipboard(frame.GetSafeHwnd()));
        ::EmptyClipboard();
        for (const auto& [format, data] : items) ASSERT_NE(::SetClipboardData(format, data), nullptr);
        ::CloseClipboard();
    }
    // Gives an empty vector when the clipboard can't be opened or lacks the format. GlobalSize may
    // report more than was written, so texts read from here are taken up to their terminator
    // rather than by size.
    std::vector<BYTE> ClipboardBytes(UINT format) {
        std::vector<BYTE> bytes;
        if (!::OpenClipboard(frame.GetSafeHwnd())) return bytes;
        if (HANDLE data = ::GetClipboardData(format)) {
            const BYTE* p = static_cast<const BYTE*>(::GlobalLock(data));
            bytes.assign(p, p + ::GlobalSize(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return bytes;
    }
    // Checks whether the format is available without opening the clipboard.
    static bool OnClipboard(UINT format) { return ::IsClipboardFormatAvailable(format) != 0; }

    CRect pageRect;
};

// Drives the placement rule alone, on a 14400 by 10800 page with id P, block bounds (1000,
// 2000)-(4000, 3000) and clip id C. In every case the next offset is the shift plus 200 each way.
// Over the edge: offset (11000, 200) would put the right side at 15000, past 14400, so the block's
// corner goes to (200, 200), a shift of (-800, -1800). Centred: the block's centre (2500, 2500)
// moves to the page centre (7200, 5400), a shift of (4700, 2900).
TEST(BlockPastePlacement, WhereAPastedBlockLands) {
    const CRect bounds(1000, 2000, 4000, 3000);
    struct Case {
        const char* name;
        bool word;
        const wchar_t* source;  // the block's page id
        const wchar_t* last;    // the page's last pasted clip id
        CSize sourceSize;
        CSize offset;
        bool hasSelection;
        CPoint shift;
        CSize next;
    } cases[] = {
        {"show, same page", false, L"P", L"", {14400, 10800}, {200, 200}, false, {200, 200}, {400, 400}},
        {"show, same page again", false, L"P", L"C", {14400, 10800}, {400, 400}, false, {400, 400}, {600, 600}},
        {"show, pasted before from elsewhere",
         false,
         L"Q",
         L"C",
         {14400, 10800},
         {600, 600},
         false,
         {600, 600},
         {800, 800}},
        {"show, past the right edge",
         false,
         L"P",
         L"",
         {14400, 10800},
         {11000, 200},
         false,
         {-800, -1800},
         {-600, -1600}},
        {"show, past the bottom edge",
         false,
         L"P",
         L"",
         {14400, 10800},
         {200, 8000},
         false,
         {-800, -1800},
         {-600, -1600}},
        {"show, other page of the same size", false, L"Q", L"", {14400, 10800}, {200, 200}, false, {0, 0}, {200, 200}},
        {"show, other page size: centred",
         false,
         L"Q",
         L"",
         {9000, 9000},
         {200, 200},
         false,
         {4700, 2900},
         {4900, 3100}},
        {"word, nothing selected", true, L"Q", L"", {14400, 10800}, {200, 200}, false, {4700, 1105}, {4900, 1305}},
        {"word, selection, pasted before", true, L"Q", L"C", {14400, 10800}, {200, 200}, true, {200, 200}, {400, 400}},
        {"word, selection, same page", true, L"P", L"", {14400, 10800}, {200, 200}, true, {4700, 3105}, {4900, 3305}},
        {"word, selection, same size elsewhere", true, L"Q", L"", {14400, 10800}, {200, 200}, true, {0, 0}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockPastePlacement p;
        p.wordPage = c.word;
        p.page = CSize(14400, 10800);
        p.pageId = L"P";
        p.lastClipId = c.last;
        p.offset = c.offset;
        p.hasSelection = c.hasSelection;
        p.selectionBottom = 5000;
        p.caretLineBottom = 3000;
        BlockHeader block;
        block.pageId = c.source;
        block.clipId = L"C";
        block.width = c.sourceSize.cx;
        block.height = c.sourceSize.cy;
        block.bounds = bounds;
        // On word pages these cases set the block's top 105 twips below a line. With nothing
        // selected, 2000 + 1105 = 3105, which is 105 below the caret line's bottom at 3000. With a
        // selection on the same page, 2000 + 3105 = 5105, which is 105 below the selection's
        // bottom at 5000. Horizontally the 4700 shift centres the block, as on a show page.
        const BlockPasteMove move = PlaceBlockPaste(p, block);
        EXPECT_EQ(move.shift, c.shift);
        EXPECT_EQ(move.nextOffset, c.next);
    }
    // A wide block on a word page keeps its distance from the left edge; a block pasted
    // before restarts below and right of the scroll position.
    BlockPastePlacement word;
    word.wordPage = true;
    word.page = CSize(12000, 20000);
    word.pageId = L"P";
    word.lastClipId = L"C";
    word.offset = CSize(200, 200);
    word.scrollOrigin = CPoint(0, 9000);
    BlockHeader wide;
    wide.pageId = L"Q";
    wide.clipId = L"D";
    wide.bounds = CRect(0, 0, 12000, 500);
    // The block's corner at (0, 0) lands at (105, 105).
    EXPECT_EQ(PlaceBlockPaste(word, wide).shift, CPoint(105, 105));
    word.hasSelection = true;
    wide.clipId = L"C";
    wide.bounds = CRect(500, 19000, 1500, 19900);
    // With a selection and a clip id equal to the last pasted one, the corner (500, 19000) lands
    // at (400, 9400), that is 400 twips right of and below the scroll origin (0, 9000).
    EXPECT_EQ(PlaceBlockPaste(word, wide).shift, CPoint(400 - 500, 9400 - 19000));
}

TEST_F(PageClipboardTest, CopyThenPasteGivesEqualObjectsAtTheOffset) {
    // Only two of the three boxes are selected; the third must not appear among the pasted
    // objects.
    CTextBoxObject* first = AddBox(1000, 1000, L"one");
    CTextBoxObject* second = AddBox(5000, 2000, L"two");
    AddBox(8000, 6000, L"not copied");
    first->selected = second->selected = 1;
    ASSERT_TRUE(page->CanCopy());
    page->Copy();
    // A copy of objects offers the private block and an enhanced metafile, but no plain text.
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kBlockClipboardFormat)));
    EXPECT_TRUE(OnClipboard(CF_ENHMETAFILE)) << "a picture for other programs";
    EXPECT_FALSE(OnClipboard(CF_UNICODETEXT));

    ASSERT_TRUE(page->CanPaste());
    page->Paste();
    ASSERT_EQ(list->GetCount(), 5);
    ASSERT_EQ(list->GetSelectedCount(), 2) << "the pasted objects alone are selected";
    CBoardElement* copy1 = list->GetSelectedAt(0);
    CBoardElement* copy2 = list->GetSelectedAt(1);
    EXPECT_NE(copy1->id, first->id) << "a pasted object has an id of its own";
    // Once ids are blanked, equal records mean every stored field matches the original moved by
    // the first 200-twip offset.
    EXPECT_EQ(RecordOf(copy1), RecordOf(first, CPoint(200, 200)));
    EXPECT_EQ(RecordOf(copy2), RecordOf(second, CPoint(200, 200)));
    EXPECT_EQ(TextOf(TextBoxTextOf(copy2)), L"two");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());

    page->Paste();
    ASSERT_EQ(list->GetCount(), 7);
    // The first paste lands at +200 and the second at +400, because the offset grows after each
    // paste of the same clip.
    EXPECT_EQ(list->GetSelectedAt(0)->x, first->x + 400) << "each further paste moves on by 200 twips";
    EXPECT_EQ(list->GetSelectedAt(0)->y, first->y + 400);

    // Two undos take both pastes back and leave the three original boxes.
    page->Undo();
    page->Undo();
    EXPECT_EQ(list->GetCount(), 3) << "each paste is one undo step";
}

TEST_F(PageClipboardTest, ABlockThatWouldLeaveThePageStartsAgainAtItsCorner) {
    // The box's right side sits 100 twips inside the page, so a paste 200 twips further on would
    // leave it; the block then starts again at (200, 200).
    CTextBoxObject* box = AddBox(pageRect.right - 3100, pageRect.bottom - 1000, L"edge");
    box->selected = 1;
    page->Copy();
    page->Paste();
    CBoardElement* copy = list->GetSelectedAt(0);
    CRect bounds, original;
    copy->GetBoundRect(bounds);
    box->GetBoundRect(original);
    EXPECT_EQ(bounds.TopLeft(), CPoint(200, 200));
    // The next offset is kept relative to the block's original corner. A block at left L that
    // should land 400 twips from the page edge next time needs an offset of 400 - L.
    EXPECT_EQ(page->GetEditState()->pasteOffset, CSize(400 - original.left, 400 - original.top));
}

TEST_F(PageClipboardTest, ABlockFromAnotherPageOfTheSameSizeKeepsItsPlace) {
    // A page inserted after the current one has the same size, so the pasted box keeps its
    // coordinates exactly, with no offset added.
    CTextBoxObject* box = AddBox(2000, 3000, L"moved");
    box->selected = 1;
    page->Copy();
    doc.InsertPageAfterCurrent();
    CShowPage* target = doc.GetCurrentShowPage();
    ASSERT_NE(target, page);
    target->Paste();
    ASSERT_EQ(target->GetObjectList()->GetCount(), 1);
    EXPECT_EQ(target->GetObjectList()->GetElement(0)->x, 2000);
    EXPECT_EQ(target->GetObjectList()->GetElement(0)->y, 3000);
    target->GetObjectList()->DeleteAll();
}

TEST_F(PageClipboardTest, CutRemovesTheSelectionAsOneUndoStep) {
    AddBox(1000, 1000, L"stays");
    CTextBoxObject* cut = AddBox(5000, 5000, L"goes");
    cut->selected = 1;
    // The page bytes from before the cut are compared after one Undo, so the cut must be a single
    // step that restores the page byte for byte.
    const Bytes before = PageBytes();
    ASSERT_TRUE(page->CanCut());
    page->Cut();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kBlockClipboardFormat)));
    page->Undo();
    EXPECT_EQ(PageBytes(), before) << "undo brings the cut object back";

    // What was cut pastes back.
    list->ClearSelection();
    // The clipboard still holds the cut block after the undo, so pasting adds a third box carrying
    // the cut box's text.
    page->Paste();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(TextOf(TextBoxTextOf(list->GetSelectedAt(0))), L"goes");
}

TEST_F(PageClipboardTest, NothingSelectedNothingToCopyAndACutThatCannotCopyDeletesNothing) {
    // With no selection neither Copy nor Cut is offered. Calling Cut anyway must leave the box and
    // the undo history untouched.
    AddBox(1000, 1000, L"alone");
    EXPECT_FALSE(page->CanCopy());
    EXPECT_FALSE(page->CanCut());
    page->Cut();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(PageClipboardTest, TypedTextTravelsAsTextNotAsABlock) {
    CTextBoxObject* source = AddBox(1000, 1000, L"hello world");
    TypeInto(source);
    CTextFrame* text = source->GetText();
    // The selection runs from index 5 back to 0, with the anchor after the caret, and still gives
    // "hello".
    text->SetSelection(CTextPos(5, text->GetPath()), CTextPos(0, text->GetPath()));
    ASSERT_TRUE(page->CanCopy());
    page->Copy();
    EXPECT_FALSE(OnClipboard(ClipboardFormat(kBlockClipboardFormat)));
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kTextClipboardFormat)));
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kRtfClipboardFormat)));
    const std::vector<BYTE> unicode = ClipboardBytes(CF_UNICODETEXT);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(unicode.data())), L"hello");
    const std::vector<BYTE> rtf = ClipboardBytes(ClipboardFormat(kRtfClipboardFormat));
    const std::string rtfText(rtf.begin(), rtf.end());
    // Only the RTF's header and page settings are checked here, not its body.
    EXPECT_EQ(rtfText.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtfText.find("\\paperw"), std::string::npos);
    EXPECT_NE(rtfText.find("\\margl566"), std::string::npos);
    EXPECT_NE(rtfText.find("\r\n"), std::string::npos) << "line ends are CR LF";

    CTextBoxObject* target = AddBox(1000, 5000, L"say ");
    TypeInto(target);
    // The target box holds "say " with the caret at its end, so the private text format lands
    // there and no new object is made.
    page->Paste();
    EXPECT_EQ(TextOf(target->GetText()), L"say hello") << "the private text format comes back";
    EXPECT_EQ(list->GetCount(), 2) << "no object was pasted";

    // Cutting typed text takes the text, not the box.
    TypeInto(source);
    // Indices 6 to 11 cover "world" in "hello world"; cutting them leaves "hello " and keeps the
    // box itself.
    text->SetSelection(CTextPos(6, text->GetPath()), CTextPos(11, text->GetPath()));
    page->Cut();
    EXPECT_EQ(TextOf(text), L"hello ");
    EXPECT_EQ(list->GetCount(), 2);
    const std::vector<BYTE> cut = ClipboardBytes(CF_UNICODETEXT);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(cut.data())), L"world");
}

TEST_F(PageClipboardTest, UnicodeTextOfAnotherProgramGoesIntoTheTextBeingTyped) {
    const std::wstring foreign = L"Hello\r\nworld";
    PutOnClipboard({{CF_UNICODETEXT, GlobalOf(foreign.c_str(), (foreign.size() + 1) * sizeof(wchar_t))}});
    // Plain text from another program needs a text being typed: with no active text, CanPaste
    // refuses it.
    EXPECT_FALSE(page->CanPaste()) << "text needs a text being typed in";

    CTextBoxObject* box = AddBox(1000, 1000, L">");
    TypeInto(box);
    const Bytes before = PageBytes();
    ASSERT_TRUE(page->CanPaste());
    page->Paste();
    CTextFrame* text = box->GetText();
    ASSERT_EQ(text->GetCount(), 1 + 5 + 1 + 5 + 1) << "'>', Hello, one paragraph mark, world, end mark";
    EXPECT_EQ(text->GetText(0, 6), L">Hello");
    EXPECT_TRUE(IsBreakCode(text->GetAt(6)->m_kind));
    EXPECT_EQ(text->GetText(7, 12), L"world");
    // Index 12 lies just after "world" and before the end mark.
    EXPECT_EQ(text->GetCaretPos().index, 12) << "the caret follows the pasted text";
    EXPECT_EQ(UndoSteps(), 1);
    page->Undo();
    // Undoing the single paste step restores the page bytes taken before the paste.
    EXPECT_EQ(PageBytes(), before);
}

TEST_F(PageClipboardTest, LongPlainTextIsInsertedWhole) {
    std::wstring foreign;
    // The text is 50 letters longer than kPasteChunk, so it can't go in as a single chunk. Every
    // letter must still arrive, giving a count of length plus end mark, and all the runs share one
    // undo step.
    for (int i = 0; i < kPasteChunk + 50; ++i) foreign += (wchar_t)(L'a' + i % 26);
    PutOnClipboard({{CF_UNICODETEXT, GlobalOf(foreign.c_str(), (foreign.size() + 1) * sizeof(wchar_t))}});
    CTextBoxObject* box = AddBox(1000, 1000, L"");
    TypeInto(box);
    page->Paste();
    EXPECT_EQ(box->GetText()->GetCount(), (int)foreign.size() + 1);
    EXPECT_EQ(UndoSteps(), 1) << "one step for every run";
}

TEST_F(PageClipboardTest, AnsiTextIsReadAsCodePage936) {
    // A program on a simplified-Chinese system: its 8-bit text is code page 936, which the
    // system also offers as Unicode text.
    const char bytes[] = "\xd6\xd0\xce\xc4 ok";  // 中文 ok
    // Placing CF_LOCALE beside CF_TEXT lets the system convert the 8-bit text with that locale's
    // code page when Unicode text is asked for.
    const LCID chinese = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
    PutOnClipboard({{CF_LOCALE, GlobalOf(&chinese, sizeof chinese)}, {CF_TEXT, GlobalOf(bytes, sizeof bytes)}});
    CTextBoxObject* box = AddBox(1000, 1000, L"");
    TypeInto(box);
    page->Paste();
    EXPECT_EQ(TextOf(box->GetText()), CString(L"\x4e2d\x6587 ok"));
}

TEST_F(PageClipboardTest, RtfOfAnotherProgramKeepsItsRunsAndParagraphs) {
    const char rtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\b Bold} plain\\par next}";
    const wchar_t plain[] = L"not this";
    // Both RTF and Unicode text are offered. The RTF wins, so the Unicode text must not appear.
    PutOnClipboard({{ClipboardFormat(kRtfClipboardFormat), GlobalOf(rtf, sizeof rtf)},
                    {CF_UNICODETEXT, GlobalOf(plain, sizeof plain)}});
    CTextBoxObject* box = AddBox(1000, 1000, L"");
    TypeInto(box);
    page->Paste();
    CTextFrame* text = box->GetText();
    // The 10 letters of "Bold plain", one paragraph mark for \par, the 4 of "next" and the end
    // mark make 16.
    ASSERT_EQ(text->GetCount(), 16) << "Bold plain, a mark, next, the end mark";
    EXPECT_EQ(text->GetText(0, 10), L"Bold plain") << "RTF comes before plain text";
    EXPECT_TRUE(IsBreakCode(text->GetAt(10)->m_kind));
    EXPECT_EQ(text->GetText(11, 15), L"next");
    EXPECT_TRUE(text->GetAt(0)->format.bold);
    EXPECT_FALSE(text->GetAt(5)->format.bold);
    // \fs24 is 24 half-points, that is 12 points, held in the format as 240.
    EXPECT_EQ(text->GetAt(0)->format.size, 240);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PageClipboardTest, LinksAndDateFieldsOfPastedRtfStayFields) {
    const char rtf[] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a{\\field{\\*\\fldinst HYPERLINK \"http://h/\"}"
        "{\\fldrslt home}}b{\\field{\\*\\fldinst TIME}{\\fldrslt 10:00}}c}";
    PutOnClipboard({{ClipboardFormat(kRtfClipboardFormat), GlobalOf(rtf, sizeof rtf)}});
    CTextBoxObject* box = AddBox(1000, 1000, L"");
    TypeInto(box);
    page->Paste();
    CTextFrame* text = box->GetText();
    ASSERT_GE(text->GetCount(), 5);
    // Each field becomes one element: "a" at 0, the link at 1, "b" at 2, the date field at 3 and
    // "c" at 4. The link keeps its result text as display text and the address from its
    // instruction.
    EXPECT_EQ(text->GetAt(1)->GetCode(), kCodeHyperlink);
    EXPECT_EQ(static_cast<CHyperlinkElement*>(text->GetAt(1))->GetDisplayText(), CString(L"home"));
    EXPECT_EQ(static_cast<CHyperlinkElement*>(text->GetAt(1))->address, CString(L"http://h/"));
    EXPECT_EQ(text->GetAt(3)->GetCode(), kCodeDateField);
    EXPECT_EQ(text->GetText(4, 5), L"c");
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PageClipboardTest, ATableInPastedRtfBecomesATableAtTheTopOfThePage) {
    const char rtf[] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before\\par"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl cd\\cell e\\cell\\row\\pard after}";
    PutOnClipboard({{ClipboardFormat(kRtfClipboardFormat), GlobalOf(rtf, sizeof rtf)}});
    CTextBoxObject* box = AddBox(1000, 5000, L"");
    TypeInto(box);
    page->Paste();
    // The table becomes a second object on the page, while "before" and "after" stay in the box's
    // text.
    ASSERT_EQ(list->GetCount(), 2);
    auto* table = dynamic_cast<CTableObject*>(list->GetElement(1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTable()->rowCount, 2);
    EXPECT_EQ(table->GetTable()->columnCount, 2);
    EXPECT_EQ(CellText(table, 0, 0), L"a");
    EXPECT_EQ(CellText(table, 1, 0), L"cd");
    EXPECT_EQ(CellText(table, 1, 1), L"e");
    EXPECT_EQ(table->y, 0) << "at the top of the page";
    // Centred means the table's middle lies within 1 twip of the page's middle.
    EXPECT_NEAR(table->x + table->cx / 2, pageRect.Width() / 2, 1) << "centred";
    CTextFrame* text = box->GetText();
    EXPECT_EQ(text->GetText(0, 6), L"before");
    // "before" takes indices 0 to 5, a paragraph mark takes 6, and "after" takes 7 to 11.
    EXPECT_EQ(text->GetText(7, 12), L"after") << "the text around the table stays in the box";
    EXPECT_EQ(UndoSteps(), 1);
    page->Undo();
    EXPECT_EQ(list->GetCount(), 1) << "one undo takes the table and the text away";
}

TEST_F(PageClipboardTest, APictureInPastedRtfStandsInTheText) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a{\\pict\\pngblip ";
    static const char digits[] = "0123456789abcdef";
    // Every byte of the PNG is written as two lowercase hex digits, the form \pict data takes in
    // RTF.
    for (BYTE b : picfiles::Png(20, 10, false)) {
        rtf += digits[b >> 4];
        rtf += digits[b & 15];
    }
    rtf += "}b}";
    PutOnClipboard({{ClipboardFormat(kRtfClipboardFormat), GlobalOf(rtf.c_str(), rtf.size() + 1)}});
    CTextBoxObject* box = AddBox(1000, 1000, L"");
    TypeInto(box);
    page->Paste();
    CTextFrame* text = box->GetText();
    ASSERT_EQ(text->GetCount(), 4) << "a, the picture, b, the end mark";
    CInlineElement* picture = text->GetAt(1);
    EXPECT_EQ(picture->m_kind, kCodePicture);
    // 20 pixels at 15 twips each is 300, plus the 105-twip margin. The height gets no margin: 10
    // times 15 is 150.
    EXPECT_EQ(picture->width, 20 * 15 + 105) << "its own size, as a picture inserted from a file, with its margin";
    EXPECT_EQ(picture->height, 10 * 15);
    EXPECT_EQ(doc.GetMediaList()->GetCount(), 1) << "the picture is kept in the document";
}

TEST_F(PageClipboardTest, AFloatingPictureInPastedRtfLandsOnThePage) {
    std::string hex;
    static const char digits[] = "0123456789abcdef";
    for (BYTE b : picfiles::Png(40, 20, false)) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a{\\shp{\\*\\shpinst\\shpleft100\\shptop0"
        "\\shpright1100\\shpbottom500\\shpwr2\\shpwrk1{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " +
        hex + "}}}}}b}";
    PutOnClipboard({{ClipboardFormat(kRtfClipboardFormat), GlobalOf(rtf.c_str(), rtf.size() + 1)}});
    CTextBoxObject* box = AddBox(1000, 5000, L"");
    TypeInto(box);
    page->Paste();
    // The floating shape leaves nothing in the text: only "a" and "b" remain.
    EXPECT_EQ(TextOf(box->GetText()), L"ab");
    ASSERT_EQ(list->GetCount(), 2);
    CBoardElement* picture = list->GetElement(1);
    EXPECT_TRUE(picture->IsPicture());
    // Its own size, centred in two thirds of what the canvas shows (800 x 600 pixels).
    const CRect expected(3700, 2850, 3700 + 40 * 15, 2850 + 20 * 15);
    // The canvas shows 800 by 600 pixels, which is 12000 by 9000 twips, and two thirds of that is
    // 8000 by 6000. The 600 by 300 twip picture centred there starts at ((8000 - 600) / 2, (6000 -
    // 300) / 2) = (3700, 2850). The shape's \shpleft and \shptop play no part.
    EXPECT_TRUE(picture->GetRect() == expected)
        << picture->x << "," << picture->y << " " << picture->cx << "x" << picture->cy;
    EXPECT_EQ(picture->wrap, 1);
}

TEST_F(PageClipboardTest, ABitmapOfAnotherProgramBecomesAPictureAtItsNaturalSize) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 30);
    ::ReleaseDC(nullptr, screen);
    // The 40 by 30 pixel bitmap belongs to the clipboard once it is set.
    PutOnClipboard({{CF_BITMAP, bitmap}});
    ASSERT_TRUE(page->CanPaste()) << "pictures need no text";
    page->Paste();
    ASSERT_EQ(list->GetCount(), 1);
    CBoardElement* picture = list->GetElement(0);
    EXPECT_TRUE(picture->IsPicture());
    EXPECT_TRUE(picture->selected);
    // Natural size means 15 twips per pixel: 600 by 450.
    EXPECT_EQ(picture->cx, 40 * 15);
    EXPECT_EQ(picture->cy, 30 * 15);
    EXPECT_EQ(picture->GetRect().TopLeft(), CPoint(105, 105)) << "where a new picture goes";
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PageClipboardTest, TheMetafileOfACopyPastesAsAPicture) {
    CTextBoxObject* box = AddBox(1000, 1000, L"picture");
    box->selected = 1;
    page->Copy();
    // Another program keeps only the picture.
    ASSERT_TRUE(::OpenClipboard(frame.GetSafeHwnd()));
    // The clipboard's own handle is freed when PutOnClipboard empties the clipboard, so a private
    // copy is taken first.
    HENHMETAFILE picture = ::CopyEnhMetaFileW((HENHMETAFILE)::GetClipboardData(CF_ENHMETAFILE), nullptr);
    ::CloseClipboard();
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(picture, sizeof header, &header);
    // The header was read before this call, since the clipboard owns the copy afterwards.
    PutOnClipboard({{CF_ENHMETAFILE, picture}});
    list->ClearSelection();
    page->Paste();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(list->GetElement(1)->IsPicture());
    // The extent is the object and 100 twips around it (at the metafile's resolution).
    CRect bounds;
    box->GetBoundRect(bounds);
    // rclBounds is in device pixels. The object's bound width plus 100 twips on each side, divided
    // by 15, must match within 2.
    const int w = header.rclBounds.right - header.rclBounds.left;
    EXPECT_NEAR(w, (bounds.Width() + 200) / 15, 2);
}

TEST_F(PageClipboardTest, TableCellsTravelInTheTablesOwnBlock) {
    CTableObject* source = AddTable(3, 3, 1000, 1000);
    TypeInCell(source, 0, 0, L"a");
    TypeInCell(source, 0, 1, L"b");
    // Current (0,1) and anchor (0,0) select only the first two cells of row 0, which is a part of
    // the table rather than the whole of it.
    SelectCells(source, CCellCoord(0, 1), CCellCoord(0, 0));
    page->Copy();
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kTableClipboardFormat)));
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kRtfClipboardFormat)));
    EXPECT_TRUE(OnClipboard(CF_ENHMETAFILE));
    EXPECT_FALSE(OnClipboard(ClipboardFormat(kBlockClipboardFormat)));

    CTableObject* target = AddTable(2, 2, 1000, 6000);
    list->ClearSelection();
    // Cells are refused while no table is selected, and taken once one is.
    EXPECT_FALSE(page->CanPaste()) << "cells go only into a selected table";
    SelectCells(target, CCellCoord(1, 0), CCellCoord(1, 0));
    ASSERT_TRUE(page->CanPaste());
    page->Paste();
    // The copied range starts at the target's current cell (1,0), so "a" and "b" fill row 1.
    EXPECT_EQ(CellText(target, 1, 0), L"a");
    EXPECT_EQ(CellText(target, 1, 1), L"b");
    EXPECT_EQ(UndoSteps(), 1);

    // The whole table selected travels as an object with its RTF.
    SelectCells(source, CCellCoord(0, 0), CCellCoord(2, 2));
    page->Copy();
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kBlockClipboardFormat)));
    EXPECT_TRUE(OnClipboard(ClipboardFormat(kRtfClipboardFormat)));
    EXPECT_FALSE(OnClipboard(ClipboardFormat(kTableClipboardFormat)));
    page->Paste();
    ASSERT_EQ(list->GetSelectedCount(), 1);
    auto* copy = dynamic_cast<CTableObject*>(list->GetSelectedAt(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CellText(copy, 0, 1), L"b");
    EXPECT_EQ(page->GetEditState()->anchorCell, CCellCoord(2, 2)) << "every cell of the pasted table is selected";
}

TEST_F(PageClipboardTest, ADamagedBlockIsRefusedAndChangesNothing) {
    CTextBoxObject* box = AddBox(1000, 1000, L"source");
    box->selected = 1;
    page->Copy();
    const std::vector<BYTE> good = ClipboardBytes(ClipboardFormat(kBlockClipboardFormat));
    ASSERT_GT(good.size(), 60u);
    // Offset of the first object's kind code: two strings, then 4 x 4 + 4 x 4 bytes.
    const size_t strings = 2 * (size_t)(4 + 2 * page->GetId().GetLength());
    const size_t kindAt = strings + 4 * 3 + 16;
    ASSERT_EQ(good[kindAt], kKindTextBox);
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"cut short", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
        {"header only", std::vector<BYTE>(good.begin(), good.begin() + kindAt)},
        {"unknown kind", good},
        {"count beyond the block", good},
        {"bounds beyond any page", good},
    };
    cases[2].bytes[kindAt] = 99;
    // The count is the 4-byte value at strings + 8 and the bounds' bottom is the one at strings +
    // 24, both little-endian. Bytes kindAt - 17 and kindAt - 1 are therefore their high bytes, and
    // 0x7F there makes each value at least 0x7F000000.
    cases[3].bytes[kindAt - 17] = 0x7F;  // the high byte of the count
    cases[4].bytes[kindAt - 1] = 0x7F;   // the high byte of the bounds' bottom
    const Bytes before = PageBytes();
    // Clearing the modified flag first lets each case show whether a refused paste still marked
    // the document.
    doc.SetModifiedFlag(FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        PutOnClipboard({{ClipboardFormat(kBlockClipboardFormat), GlobalOf(c.bytes.data(), c.bytes.size())}});
        page->Paste();
        EXPECT_EQ(boxes.shown.size(), 1u) << "the user is told";
        EXPECT_EQ(PageBytes(), before);
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_FALSE(doc.IsModified());
    }
    // A damaged text block leaves the text being typed as it was.
    list->DeleteAll();
    // The typed box is the only object and its text is active, so the damaged text block has a
    // target to be refused on.
    CTextBoxObject* typed = AddBox(1000, 1000, L"kept");
    TypeInto(typed);
    const BYTE text[] = {5, 0, 0, 0, 0x41, 0xFF};  // five elements announced, one half there
    PutOnClipboard({{ClipboardFormat(kTextClipboardFormat), GlobalOf(text, sizeof text)}});
    const Bytes textBefore = PageBytes();
    boxes.shown.clear();
    page->Paste();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(PageBytes(), textBefore);
    EXPECT_EQ(UndoSteps(), 0);

    // A damaged table block leaves the selected table as it was.
    list->DeleteAll();
    // A selected table gives the damaged table block a target. As with the other blocks, the paste
    // must bring one message and leave no change and no undo step.
    CTableObject* table = AddTable(2, 2, 1000, 1000);
    SelectCells(table, CCellCoord(0, 0), CCellCoord(0, 0));
    const BYTE unit[] = {1, 5, 0, 0, 0, 5, 0, 0, 0, 1, 2};
    PutOnClipboard({{ClipboardFormat(kTableClipboardFormat), GlobalOf(unit, sizeof unit)}});
    const Bytes tableBefore = PageBytes();
    boxes.shown.clear();
    page->Paste();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(PageBytes(), tableBefore);
    EXPECT_EQ(UndoSteps(), 0);
}

}  // namespace
