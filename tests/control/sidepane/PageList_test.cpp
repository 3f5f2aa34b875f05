// The page thumbnails in a real presentation frame: the cell geometry and colours, making a
// page current, drag reorder (one undo step, the document modified), the page menu and its
// commands, and renaming in place.
#include <string>
#include <vector>
#include "control/base/ControlCodes.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/StringIds.h"
#include "tests/control/sidepane/SidePaneFixture.h"
#include "tests/support/TestFrame.h"

using namespace sidepanetest;

namespace {

// The names of all pages in document order, compared whole to check the order after a drag, undo,
// redo or delete.
std::vector<std::wstring> Names(CShowDoc* doc) {
    std::vector<std::wstring> names;
    for (int i = 0; i < doc->GetPageCount(); ++i) names.push_back((LPCWSTR)doc->GetShowPage(i)->GetName());
    return names;
}

// The centre of page i's cell in the list's client area.
CPoint CellCentre(CWsPageList* list, int i) {
    // CellOrigin is in scrolled content coordinates; subtracting the scroll position gives client
    // coordinates, and half a cell gives the centre, e.g. cell 2 with no scroll: (0 + 60, 216 +
    // 54) = (60, 270).
    const CSize cell = list->GetCellSize();
    const CPoint origin = list->CellOrigin(i), scroll = list->GetScrollPosition();
    return CPoint(origin.x - scroll.x + cell.cx / 2, origin.y - scroll.y + cell.cy / 2);
}

// Takes the page list's picture while a drag waits in its loop, then releases the button.
struct DropProbe {
    // Runs as a timer callback inside the drag's loop: it kills its timer so it fires once, reads
    // the drop index, repaints at once so the mark is on screen before the pixel is read, and
    // posts the release that ends the drag.
    static void CALLBACK Tick(HWND hwnd, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(hwnd, id);
        auto* list = dynamic_cast<CWsPageList*>(CWnd::FromHandlePermanent(hwnd));
        drop = list->GetDropIndex();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
        HDC dc = ::GetDC(hwnd);
        // y = 2 * 108 = 216 is the first row of cell 2, the edge between page 2 and page 3 where
        // the mark is drawn; x = 2 is near its left end.
        mark = ::GetPixel(dc, 2, 2 * 108);
        ::ReleaseDC(hwnd, dc);
        ::PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
    }
    // Static because a timer callback has no object to keep results in; the test reads both after
    // the press returns.
    static int drop;
    static COLORREF mark;
};
// These values remain if the timer never fires.
int DropProbe::drop = -1;
COLORREF DropProbe::mark = 0;

}  // namespace

TEST_F(SidePaneTest, ThumbnailsAre112By84InCellsOf120By108) {
    CShowDoc* doc = MakeShow(3);
    CWsPageList* list = Pages();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetThumbSize(), CSize(112, 84));
    EXPECT_EQ(list->GetCellSize(), CSize(120, 108));
    // The thumbnail is inset 4 from the cell's origin and is 112 by 84: origin (120, 108) gives
    // left 124, top 112, right 236, bottom 196.
    EXPECT_EQ(list->GetThumbRect(CPoint(120, 108)), CRect(124, 112, 236, 196));
    // The caption band lies below the thumbnail, from y 92 to 104, with the same 4-pixel insets at
    // the sides.
    EXPECT_EQ(list->GetCaptionRect(CPoint(0, 0)), CRect(4, 92, 116, 104));
    // The pane is narrower than two cells: one column.
    EXPECT_EQ(list->GetColumns(), 1);
    // With one column, cell i starts i * 108 down the pane: cell 2 at 216.
    EXPECT_EQ(list->CellOrigin(2), CPoint(0, 216));

    doc->GoToPage(1);
    Shot shot = TakeShot(list, L"page_list_three_pages");
    EXPECT_EQ(shot.At(1, 1), RGB(208, 220, 240)) << "page 1's cell";
    // y = 109 lies in cell 1 (rows 108 to 215), the page GoToPage(1) made current.
    EXPECT_EQ(shot.At(1, 109), RGB(128, 128, 0)) << "the current page's cell";
    EXPECT_EQ(shot.At(60, 50), RGB(255, 255, 255)) << "the white page in its thumbnail";
    EXPECT_EQ(shot.At(5, 92 + 11), RGB(255, 255, 255)) << "the caption band";
    // x = 118 is past the thumbnail's right edge at 116 but inside the 120-wide cell.
    EXPECT_EQ(shot.At(118, 50), RGB(208, 220, 240)) << "the cell's margin right of the thumbnail";

    // A press on another page makes it current.
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(list, 2)));
    // A press and release with no move between them is not a drag.
    list->SendMessage(WM_LBUTTONUP, 0, At(CellCentre(list, 2)));
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
    EXPECT_FALSE(list->IsDragging());
}

TEST_F(SidePaneTest, DraggingTheCurrentPageReordersAsOneUndoStep) {
    CShowDoc* doc = MakeShow(3);
    CWsPageList* list = Pages();
    ASSERT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 1", L"Page 2", L"Page 3"}));
    CShowPage* first = doc->GetShowPage(0);
    // The drag's loop runs inside the press: its moves and the release wait in the queue.
    const CPoint farEnd(40, 3 * 108 + 30);
    // Posted before the press so the drag loop inside the press handler finds them queued;
    // farEnd's y of 354 is below the third cell's end at 324, so page 1 goes after the last page.
    list->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CellCentre(list, 1)));
    list->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(farEnd));
    list->PostMessage(WM_LBUTTONUP, 0, At(farEnd));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(list, 0)));
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 2", L"Page 3", L"Page 1"}));
    EXPECT_EQ(doc->GetCurrentShowPage(), first) << "the dragged page stays current";
    EXPECT_TRUE(doc->IsModified());

    ASSERT_TRUE(doc->GetCurrentPage()->CanUndo());
    // Undo restores the order with the same page object current; redo then puts the new order
    // back.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 1", L"Page 2", L"Page 3"}));
    EXPECT_EQ(doc->GetCurrentShowPage(), first);
    EXPECT_FALSE(doc->GetCurrentPage()->CanUndo()) << "one step";
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_REDO);
    EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 2", L"Page 3", L"Page 1"}));
}

TEST_F(SidePaneTest, DropsOntoTheOwnGapOrCancelledDragsChangeNothing) {
    struct Case {
        const char* name;
        int pressed;
        std::vector<UINT> messages;  // after the press: moves to a cell's lower half, then the end
        int target;
    };
    // No case changes the order: in the second, the lower half of page 0 marks the gap after page
    // 0, which is pressed page 1's own place.
    const Case cases[] = {
        {"released on its own cell", 1, {WM_MOUSEMOVE, WM_LBUTTONUP}, 1},
        {"released on the lower half of the page before it", 1, {WM_MOUSEMOVE, WM_LBUTTONUP}, 0},
        {"a right press cancels", 0, {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONUP}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowDoc* doc = MakeShow(3);
        doc->GoToPage(c.pressed);
        CWsPageList* list = Pages();
        // Centre plus 20 is 74 into the 108-high cell, past its middle at 54, so the pointer is in
        // the target's lower half.
        const CPoint lower = CellCentre(list, c.target) + CPoint(0, 20);
        // Moves and the right press carry MK_LBUTTON because the left button is still held; only
        // the release clears it.
        for (UINT message : c.messages) list->PostMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(lower));
        list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(list, c.pressed)));
        // Handles what the drag loop left queued, such as the release after a cancelling right
        // press.
        Pump();
        EXPECT_FALSE(list->IsDragging());
        EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 1", L"Page 2", L"Page 3"}));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(doc->GetCurrentPage()->CanUndo());
        // Each case makes a new frame with MakeShow, so the old one is destroyed and m_frame
        // cleared so it does not name a destroyed window.
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
}

TEST_F(SidePaneTest, TheDropMarkIsARedLineOnTheGap) {
    MakeShow(3);
    CWsPageList* list = Pages();
    // While the drag waits on its loop, a timer message reads the list's pixels.
    // The drag picture follows the pointer: it is kept off the mark's left end.
    list->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(110, 108 + 80)));
    ::SetTimer(list->m_hWnd, 77, 50, &DropProbe::Tick);
    // The 50 ms timer fires inside the drag loop this press starts; the move posted above comes
    // first, and y 188 is 80 into page 2's cell, its lower half, which gives drop index 2.
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CellCentre(list, 0)));
    EXPECT_EQ(DropProbe::drop, 2) << "the lower half of page 2 puts the page after it";
    EXPECT_EQ(DropProbe::mark, RGB(255, 0, 0)) << "a horizontal red line on the bottom edge of page 2";
}

TEST_F(SidePaneTest, ThePageMenuInsertsDeletesWithItsPromptAndRenames) {
    CShowDoc* doc = MakeShow(3);
    CWsPageList* list = Pages();
    using Item = CWsPageList::MenuItem;
    // Five entries for a presentation: Insert, a separator with command 0, Delete, one entry not
    // checked here, and Rename.
    std::vector<Item> menu = list->BuildPageMenu();
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0].command, (UINT)ID_PAGE_INSERT);
    EXPECT_TRUE(menu[0].enabled);
    EXPECT_EQ(menu[1].command, 0u);
    EXPECT_EQ(menu[2].command, (UINT)ID_PAGE_DELETE);
    EXPECT_TRUE(menu[2].enabled);
    EXPECT_EQ(menu[4].command, (UINT)ID_PAGE_RENAME);

    // Insert: a new page after the current one.
    m_frame->SendMessage(WM_COMMAND, ID_PAGE_INSERT);
    // The new page goes to index 1, after current page 0, is named from the new count as Page 4,
    // and becomes current.
    EXPECT_EQ(doc->GetPageCount(), 4);
    EXPECT_EQ(std::wstring(doc->GetShowPage(1)->GetName()), L"Page 4");
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);

    // Delete of a page with an object asks first.
    CBoardElementList* objects = doc->GetCurrentShowPage()->GetObjectList();
    // The text box gives the page an object, so Delete asks first; CBoxAnswers queues the answer
    // each message box returns and records the text shown.
    auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, objects));
    ASSERT_NE(box, nullptr);
    box->SetRect(100, 100, 2000, 1000);
    objects->Add(box);
    CBoxAnswers answers;
    answers.Queue(IDNO);
    m_frame->SendMessage(WM_COMMAND, ID_PAGE_DELETE);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0], CString(LoadLangString(IDS_PAGE_DELETE_CONFIRM)));
    EXPECT_EQ(doc->GetPageCount(), 4) << "No keeps the page";
    answers.Queue(IDYES);
    // Yes deletes the current page, the inserted Page 4, which leaves the original three names.
    m_frame->SendMessage(WM_COMMAND, ID_PAGE_DELETE);
    EXPECT_EQ(doc->GetPageCount(), 3);
    EXPECT_EQ(Names(doc), (std::vector<std::wstring>{L"Page 1", L"Page 2", L"Page 3"}));

    EXPECT_EQ(Pages()->GetCaption(1), CString(L"Page 2"));

    // The whiteboard's menu has no Rename, and its captions count the pages.
    m_frame->DestroyWindow();
    m_frame = nullptr;
    // After InsertPageAfterCurrent the whiteboard's first caption is formatted with 2 and 1, the
    // count of pages first.
    auto* board = new CScreenDoc;
    MakeFrame(board);
    board->InsertPageAfterCurrent();
    menu = Pages()->BuildPageMenu();
    // Three entries, no Rename, Delete last.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[2].command, (UINT)ID_PAGE_DELETE);
    CString expected;
    expected.Format(LoadLangString(IDS_PAGE_OF_TOTAL), 2, 1);
    EXPECT_EQ(Pages()->GetCaption(0), expected) << "the count first, then the number";
}

TEST_F(SidePaneTest, RenameInPlaceTakesEnterAndDropsEscAndEmptyTexts) {
    CShowDoc* doc = MakeShow(2);
    CWsPageList* list = Pages();
    struct Case {
        const char* name;
        const wchar_t* typed;
        UINT key;
        const wchar_t* expected;
        bool modified;
    };
    const Case cases[] = {
        {"Enter takes the text", L"Intro", VK_RETURN, L"Intro", true},
        {"Esc keeps the name", L"Other", VK_ESCAPE, L"Intro", false},
        {"an empty text keeps the name", L"", VK_RETURN, L"Intro", false},
        {"the name of another page is taken", L"Page 2", VK_RETURN, L"Page 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so IsModified shows only that case's key; the cases run in
        // order on the same page, so the later ones start from the name Intro.
        doc->SetModifiedFlag(FALSE);
        m_frame->SendMessage(WM_COMMAND, ID_PAGE_RENAME);
        CWsRenameEdit* edit = list->GetRenameEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetParent(), m_frame) << "a child of the frame";
        EXPECT_EQ(edit->GetDlgCtrlID(), 100);
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, doc->GetCurrentShowPage()->GetName());
        DWORD from = 0, to = 0;
        // EM_GETSEL fills the selection's start and end through the two pointers.
        edit->SendMessage(EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, (DWORD)shown.GetLength()) << "all of it selected";
        // Over the caption of the current page.
        CRect caption = list->GetCaptionRect(list->CellOrigin(0)), onScreen;
        list->ClientToScreen(&caption);
        edit->GetWindowRect(&onScreen);
        // The edit sits one pixel above the caption band, level with its left side.
        EXPECT_EQ(onScreen.top, caption.top - 1);
        EXPECT_EQ(onScreen.left, caption.left);
        edit->SetWindowText(c.typed);
        edit->SendMessage(WM_KEYDOWN, c.key, 0);
        // Lets the renaming finish before its result is checked.
        Pump();
        EXPECT_FALSE(list->IsRenaming());
        EXPECT_EQ(std::wstring(doc->GetCurrentShowPage()->GetName()), c.expected);
        EXPECT_EQ(doc->IsModified() != FALSE, c.modified);
    }
    // A long name widens the edit as it is typed.
    m_frame->SendMessage(WM_COMMAND, ID_PAGE_RENAME);
    CWsRenameEdit* edit = list->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    CRect before, after;
    edit->GetWindowRect(&before);
    // Each WM_CHAR goes through the edit's own handling, which widens it to the text while its
    // height stays.
    for (const wchar_t* ch = L"A rather long page name here"; *ch; ++ch) edit->SendMessage(WM_CHAR, *ch, 0);
    edit->GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height());
    // A press on the list while renaming only ends the renaming.
    edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-50, 5));
    Pump();
    EXPECT_FALSE(list->IsRenaming());
}
