// The page list of presentations and the whiteboard: names, insertion, deletion and
// navigation with the zoom rules.
#include <gtest/gtest.h>
#include "control/base/Units.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/ComponentElement.h"
#include "control/res/CommandIds.h"
#include "tests/support/TestFrame.h"

namespace {

// Checks how CShowDoc keeps its page list: the names new pages get, insertion after the current
// page with its background, deletion with its confirmation box, the replacement of a sole page,
// whiteboard appends, navigation and the blank test. Each test hosts its document in a CTestFrame,
// and the assertions read the frame's counters of scrolls, rebuilds, view commands, layouts and
// redraws. Message boxes are answered from CBoxAnswers, whose queue is filled before the call that
// may ask. Attach builds the pages and then resets the frame, so the counters hold only what
// follows. TinyBitmap's bytes are written to a .bmp file wherever a page needs a readable picture.
std::vector<BYTE> TinyBitmap() {
    const BYTE bmp[] = {'B', 'M', 58,   0,    0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40,   0,    0,    0, 1,    0,
                        0,   0,   1,    0,    0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,    0,    0,    0, 0x13, 0x0B,
                        0,   0,   0x13, 0x0B, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0x20, 0x40, 0x80, 0};
    return std::vector<BYTE>(bmp, bmp + sizeof bmp);
}

class ShowDocPagesTest : public ::testing::Test {
protected:
    // SetBoardModeFlag takes no document, so the mode set by the zoom test would outlast that
    // test; clearing it here returns later tests to mode 0.
    void TearDown() override { SetBoardModeFlag(0); }
    // A document of n pages named "Page 1" .. "Page n", the first one current.
    void Attach(CShowDoc& doc, int pages) {
        // The frame is attached before the insertions so that they report to it; the Reset below
        // then drops those reports.
        doc.SetHost(&frame);
        // The loop starts at 1 because the document already holds one page, so n - 1 insertions
        // give n pages; for n of 1 or less nothing is inserted.
        for (int i = 1; i < pages; ++i) doc.InsertPageAfterCurrent();
        doc.GoToPage(0);
        frame.Reset();
    }
    void AddObject(CShowDoc& doc, CShowPage* page) {
        // A 100 x 100 group is enough to make a page hold something, which turns on the delete
        // question, CanDeletePage and the non-blank result in the tests below.
        auto* g = new CComponentElement(&doc, page->GetObjectList());
        g->SetRect(0, 0, 100, 100);
        page->GetObjectList()->Add(g);
    }
    CTestFrame frame;
    // Queue sets the answer of the next message box; shown records the text of each box that was
    // put up.
    CBoxAnswers boxes;
};

TEST_F(ShowDocPagesTest, NewPagesTakeTheFirstFreeName) {
    struct Case {
        std::vector<const wchar_t*> names;
        const wchar_t* next;
    } cases[] = {
        {{L"Page 1"}, L"Page 2"},
        {{L"Page 1", L"Page 2", L"Page 3"}, L"Page 4"},
        {{L"Page 3", L"Page 4"}, L"Page 5"},
        {{L"Page 1", L"Page 3"}, L"Page 4"},
        {{L"Intro", L"Page 3", L"End"}, L"Page 4"},
        {{L"Page 2", L"Page 3"}, L"Page 4"},
    };
    // Numbers below the page count are not reused. With Page 1 and Page 3 the count is 2 and Page
    // 2 is free, yet the expected name is Page 4, one past every Page name held. Names not of the
    // Page n form, such as Intro and End, are passed over.
    for (const auto& c : cases) {
        CShowDoc doc;
        Attach(doc, (int)c.names.size());
        // Attach named the pages Page 1 .. n; the case names overwrite them, so only the case
        // names count.
        for (size_t i = 0; i < c.names.size(); ++i) doc.GetShowPage((int)i)->SetName(c.names[i]);
        EXPECT_EQ(doc.MakePageName(), CString(c.next)) << c.names.size();
    }
}

TEST_F(ShowDocPagesTest, InsertedPageFollowsTheCurrentOneWithItsBackground) {
    CShowDoc doc;
    Attach(doc, 3);
    // Index 1 is current, so the new page must land at index 2, between it and the former third
    // page.
    doc.GoToPage(1);
    CShowPage* current = doc.GetCurrentShowPage();
    current->backgroundKind = 4;
    current->gradientFlag = 1;
    current->gradientKind = 5;
    current->colour1 = 0x112233;
    current->colour2 = 0x445566;
    // The flag and the frame are cleared so that IsModified and the scroll list reflect the
    // insertion alone.
    doc.SetModifiedFlag(FALSE);
    frame.Reset();
    doc.InsertPageAfterCurrent();
    ASSERT_EQ(doc.GetPageCount(), 4);
    CShowPage* added = doc.GetShowPage(2);
    EXPECT_EQ(doc.GetCurrentShowPage(), added);
    // The three existing pages are named Page 1 .. 3, so the new one is Page 4 although it sits
    // third.
    EXPECT_EQ(added->GetName(), CString(L"Page 4"));
    EXPECT_EQ(added->backgroundKind, 4);
    EXPECT_EQ(added->gradientFlag, 1);
    EXPECT_EQ(added->gradientKind, 5);
    EXPECT_EQ(added->colour1, 0x112233);
    EXPECT_EQ(added->colour2, 0x445566);
    EXPECT_TRUE(doc.IsModified());
    // The page list is scrolled to the new index; back() is the last scroll asked for.
    EXPECT_EQ(frame.pageListScrolls.back(), 2);
}

TEST_F(ShowDocPagesTest, DeletingAPageMakesItsNeighbourCurrent) {
    struct Case {
        int deleted;
        const wchar_t* current;
    } cases[] = {{2, L"Page 2"}, {0, L"Page 2"}, {1, L"Page 3"}};
    for (const auto& c : cases) {
        CShowDoc doc;
        Attach(doc, 3);
        doc.GoToPage(c.deleted);
        // The zoom is set on the page about to go, and the check below finds it on the page that
        // becomes current.
        doc.GetCurrentShowPage()->GetEditState()->zoom = 0.5;
        doc.DeleteCurrentPage();
        ASSERT_EQ(doc.GetPageCount(), 2);
        EXPECT_EQ(doc.GetCurrentShowPage()->GetName(), CString(c.current)) << c.deleted;
        EXPECT_EQ(doc.GetCurrentShowPage()->GetEditState()->zoom, 0.5);
        // There is one page-list rebuild per deletion; the Reset at the end of the loop keeps the
        // next case's count apart.
        EXPECT_EQ(frame.pageListRebuilds, 1);
        frame.Reset();
    }
    EXPECT_TRUE(boxes.shown.empty()) << "blank pages go without a question";
}

TEST_F(ShowDocPagesTest, APageWithObjectsIsDeletedOnlyWhenConfirmed) {
    CShowDoc doc;
    Attach(doc, 2);
    AddObject(doc, doc.GetShowPage(0));
    // IDNO declines: both pages stay, and exactly one box was shown with the warning text.
    boxes.Queue(IDNO);
    doc.DeleteCurrentPage();
    EXPECT_EQ(doc.GetPageCount(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], CString(L"This page has some objects, DELETE will be un-restoreable, are you sure?"));
    // Each call asks again; IDYES lets this call remove the page.
    boxes.Queue(IDYES);
    doc.DeleteCurrentPage();
    EXPECT_EQ(doc.GetPageCount(), 1);
}

TEST_F(ShowDocPagesTest, TheOnlyPageIsReplacedNeverRemoved) {
    std::vector<BYTE> picture = TinyBitmap();
    CTempFolder folder;
    std::wstring file = folder.Path(L"capture.bmp");
    WriteFileBytes(file, picture);
    struct Case {
        const char* name;
        bool whiteboard;
        int kind;
        int expectedKind;
        bool keepsKey;
    } cases[] = {
        {"presentation with a picture", false, -1, -1, true},
        {"whiteboard with a picture", true, -1, 0, false},
        {"whiteboard colour", true, -2, -2, false},
        {"presentation texture", false, 7, 7, false},
    };
    // Deleting the sole page replaces it with a fresh one that has a new id and the name Page 1,
    // while colour 1 stays. A presentation keeps its picture (-1) and key. A whiteboard turns a
    // picture page into kind 0 with no key. A colour (-2) or texture (7) kind carries over without
    // a key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds are held as CShowDoc, so the same calls drive the presentation and the
        // whiteboard.
        std::unique_ptr<CShowDoc> doc = c.whiteboard ? std::make_unique<CScreenDoc>() : std::make_unique<CShowDoc>();
        Attach(*doc, 1);
        CShowPage* old = doc->GetCurrentShowPage();
        old->backgroundKind = c.kind;
        old->gradientFlag = 1;
        old->colour1 = 0x0000FF;
        // Only the picture cases register the bitmap; the key that Add returns is what the
        // presentation must keep.
        if (c.kind == -1) old->backgroundKey = doc->GetMediaList()->Add(file.c_str(), true);
        CString key = old->backgroundKey;
        CString oldId = old->GetId();
        old->SetName(L"Renamed");
        // The answer is queued in case the deletion asks; a whiteboard with a picture does, as the
        // next test shows.
        boxes.Queue(IDYES);
        doc->DeleteCurrentPage();
        ASSERT_EQ(doc->GetPageCount(), 1);
        CShowPage* page = doc->GetCurrentShowPage();
        EXPECT_NE(page->GetId(), oldId);
        EXPECT_EQ(page->GetName(), CString(L"Page 1"));
        EXPECT_EQ(page->backgroundKind, c.expectedKind);
        EXPECT_EQ(page->backgroundKey, c.keepsKey ? key : CString());
        EXPECT_EQ(page->colour1, 0x0000FF);
        // The gradient flag is cleared only for a whiteboard with a negative kind: the whiteboard
        // picture (-1) and colour (-2) cases expect 0, and both presentation cases keep 1.
        EXPECT_EQ(page->gradientFlag, c.whiteboard && c.kind < 0 ? 0 : 1);
    }
}

TEST_F(ShowDocPagesTest, DeleteIsOfferedOnlyWhenThereIsSomethingToDelete) {
    CShowDoc blank;
    Attach(blank, 1);
    EXPECT_FALSE(blank.CanDeletePage());
    // Called anyway, the blank page is replaced without a question.
    CString id = blank.GetShowPage(0)->GetId();
    // The blank page is replaced with a new id, and no box is put up.
    blank.DeleteCurrentPage();
    EXPECT_NE(blank.GetShowPage(0)->GetId(), id);
    EXPECT_TRUE(boxes.shown.empty());

    AddObject(blank, blank.GetShowPage(0));
    EXPECT_TRUE(blank.CanDeletePage());
    // With the page list hidden, the command is off even for a page with an object; the flag is
    // restored because later documents share this frame.
    frame.pageListShown = false;
    EXPECT_FALSE(blank.CanDeletePage());
    frame.pageListShown = true;

    CShowDoc two;
    Attach(two, 2);
    // With two pages, deletion removes a page rather than replacing it, so it is offered even when
    // both pages are blank.
    EXPECT_TRUE(two.CanDeletePage());
    CShowDoc detached;
    EXPECT_FALSE(detached.CanDeletePage()) << "no page list without a frame";

    // A picture background makes the whiteboard's page worth a question, not the
    // presentation's.
    CScreenDoc board;
    Attach(board, 1);
    // Kind -1 is set with no key; for a whiteboard the kind alone makes the page worth a question.
    board.GetShowPage(0)->backgroundKind = -1;
    EXPECT_TRUE(board.CanDeletePage());
    CShowDoc presentation;
    Attach(presentation, 1);
    presentation.GetShowPage(0)->backgroundKind = -1;
    EXPECT_FALSE(presentation.CanDeletePage());
}

TEST_F(ShowDocPagesTest, WhiteboardPagesFollowTheCurrentBackgroundButNeverItsPicture) {
    CTempFolder folder;
    std::wstring file = folder.Path(L"screen.bmp");
    WriteFileBytes(file, TinyBitmap());
    CScreenDoc board;
    Attach(board, 1);
    // AppendImagePage adds the picture as a new last page and makes it current.
    ASSERT_TRUE(board.AppendImagePage(file.c_str()));
    ASSERT_EQ(board.GetPageCount(), 2);
    CShowPage* capture = board.GetCurrentShowPage();
    EXPECT_EQ(capture, board.GetShowPage(1));
    EXPECT_EQ(capture->GetName(), CString(L"Page 2"));
    EXPECT_EQ(capture->backgroundKind, -1);
    EXPECT_NE(board.GetMediaList()->Find(capture->backgroundKey), nullptr);
    EXPECT_FALSE(capture->IsBlank());

    struct Case {
        int kind;
        int expectedKind;
        bool keepsColour;
    } cases[] = {{-1, 0, false}, {-2, -2, true}, {5, 5, true}, {0, 0, true}};
    for (const auto& c : cases) {
        // The page appended by the previous case is current, so each case edits the newest page.
        CShowPage* current = board.GetCurrentShowPage();
        current->backgroundKind = c.kind;
        current->colour1 = 0x00AA00;
        board.AppendBlankPage();
        CShowPage* page = board.GetCurrentShowPage();
        EXPECT_NE(page, current);
        EXPECT_EQ(page->backgroundKind, c.expectedKind) << c.kind;
        EXPECT_EQ(page->colour1, c.keepsColour ? 0x00AA00 : 0xFFFFFF) << c.kind;
        if (c.kind == -1) {
            EXPECT_TRUE(page->backgroundKey.IsEmpty());
        }
    }
    // A picture that cannot be read adds no page.
    int pages = board.GetPageCount();
    // AppendImagePage returns false and leaves the count unchanged when the file does not exist.
    EXPECT_FALSE(board.AppendImagePage(folder.Path(L"missing.bmp").c_str()));
    EXPECT_EQ(board.GetPageCount(), pages);
}

TEST_F(ShowDocPagesTest, PageChangesKeepActualSizeOrSwitchToBestFit) {
    struct Case {
        int boardMode;
        double zoom;
        std::vector<UINT> commands;
        double newPageZoom;
    } cases[] = {
        {0, 1.0, {ID_VIEW_ACTUAL_SIZE}, 1.0},
        {0, 0.73, {ID_VIEW_BEST_FIT}, 0.73},
        {1, 0.73, {}, 1.0},
    };
    // Without board mode, leaving a page whose zoom is exactly 1.0 issues Actual Size, and any
    // other zoom issues Best Fit; the next page ends with the old page's zoom (1.0 or 0.73). In
    // board mode no view command is issued, the canvas is laid out once, and the next page gets
    // 1.0 whatever the old zoom was.
    for (const auto& c : cases) {
        SetBoardModeFlag(c.boardMode);
        CShowDoc doc;
        Attach(doc, 2);
        doc.GetShowPage(0)->GetEditState()->zoom = c.zoom;
        // The zoom is set after Attach's Reset, so the frame is reset again to count only
        // GoToNextPage.
        frame.Reset();
        doc.GoToNextPage();
        EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
        EXPECT_EQ(frame.viewCommands, c.commands) << c.boardMode << " " << c.zoom;
        // canvasLayouts is compared with the flag itself: 0 layouts without board mode and 1 with
        // it.
        EXPECT_EQ(frame.canvasLayouts, c.boardMode);
        EXPECT_EQ(doc.GetShowPage(1)->GetEditState()->zoom, c.newPageZoom);
        EXPECT_GT(frame.redraws, 0);
        EXPECT_GT(frame.sidePaneRefreshes, 0);
    }
}

TEST_F(ShowDocPagesTest, NavigationStopsAtTheEnds) {
    CShowDoc doc;
    Attach(doc, 3);
    struct Step {
        void (CShowDoc::*go)();
        int index;
        bool hasNext;
    } steps[] = {
        {&CShowDoc::GoToPreviousPage, 0, true}, {&CShowDoc::GoToNextPage, 1, true},
        {&CShowDoc::GoToLastPage, 2, false},    {&CShowDoc::GoToNextPage, 2, false},
        {&CShowDoc::GoToFirstPage, 0, true},    {&CShowDoc::GoToPreviousPage, 0, true},
    };
    // Previous on page 0 and Next on the last page leave the index where it is; HasNextPage is
    // false only on the last page, index 2.
    for (const auto& s : steps) {
        (doc.*s.go)();
        EXPECT_EQ(doc.GetCurrentPageIndex(), s.index);
        EXPECT_EQ(doc.HasNextPage(), s.hasNext);
    }
}

TEST_F(ShowDocPagesTest, ADocumentIsBlankUntilAPageHoldsSomething) {
    CShowDoc doc;
    Attach(doc, 2);
    EXPECT_TRUE(doc.IsBlank());
    // A picture kind on any page, not just the current one, makes the document non-blank.
    doc.GetShowPage(1)->backgroundKind = -1;
    EXPECT_FALSE(doc.IsBlank());
    // The kind is set back to 0, so only the object keeps the document non-blank.
    doc.GetShowPage(1)->backgroundKind = 0;
    AddObject(doc, doc.GetShowPage(1));
    EXPECT_FALSE(doc.IsBlank());
}

}  // namespace
