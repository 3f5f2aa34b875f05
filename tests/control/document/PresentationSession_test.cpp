// A teacher's session with a presentation, driven as the control's frame drives it through
// the stand-in frame: a new presentation, pages inserted and deleted, backgrounds changed,
// an object and a pen stroke added, undo and redo, Save As, the file opened again and
// compared page by page and pixel by pixel; then a save into a folder that has vanished
// and an attempt to open a damaged file while there are unsaved changes.
#include <gtest/gtest.h>
#include "tests/support/FakeDialogs.h"
#include <vector>
#include "control/base/MemDC.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"
#include "control/res/CommandIds.h"
#include "tests/support/TestFrame.h"

namespace {

// Save As answers with the next queued path (a cancel when none is queued).
class CSaveAnswers {
public:
    CSaveAnswers() {
        m_port.savePath = [this](const CString& proposed, CString& chosen) {
            proposals.push_back(proposed);
            if (m_paths.empty()) return false;
            chosen = m_paths.front().c_str();
            m_paths.erase(m_paths.begin());
            return true;
        };
    }
    void Queue(const std::wstring& path) { m_paths.push_back(path); }
    std::vector<CString> proposals;

private:
    std::vector<std::wstring> m_paths;
    CPathAnswers m_port;
};

std::vector<COLORREF> ThumbnailPixels(CShowPage* page) {
    CMemDC* dc = page->MakeThumbnail(1);
    std::vector<COLORREF> pixels;
    BITMAP bm{};
    if (!dc || !GetObjectW((HBITMAP)dc->GetBitmap()->GetSafeHandle(), sizeof bm, &bm)) return pixels;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x) pixels.push_back(dc->GetPixel(x, y));
    return pixels;
}

// Everything of a page that a file carries, in one comparable record.
struct PageFacts {
    CString id, name, key;
    int kind = 0, gradientFlag = 0, gradientKind = 0, colour1 = 0, colour2 = 0;
    int objects = 0, strokes = 0;
    bool operator==(const PageFacts&) const = default;
};

PageFacts FactsOf(CShowPage* page) {
    return {page->GetId(),
            page->GetName(),
            page->backgroundKey,
            page->backgroundKind,
            page->gradientFlag,
            page->gradientKind,
            page->colour1,
            page->colour2,
            page->GetObjectList()->GetCount(),
            page->GetStrokes()->GetCount()};
}

std::vector<PageFacts> FactsOf(CShowDoc& doc) {
    std::vector<PageFacts> facts;
    for (int i = 0; i < doc.GetPageCount(); ++i) facts.push_back(FactsOf(doc.GetShowPage(i)));
    return facts;
}

class PresentationSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<CTempFolder>();
        lessons = folder->Path(L"lessons");
        ASSERT_TRUE(CreateDirectoryW(lessons.c_str(), nullptr));
    }
    // A background change as a page command makes it: snapshot, change, modified.
    void SetBackground(CShowDoc& doc, int kind, int gradientFlag, int gradientKind, int c1, int c2) {
        CShowPage* page = doc.GetCurrentShowPage();
        page->PushUndo();
        page->backgroundKind = kind;
        page->gradientFlag = gradientFlag;
        page->gradientKind = gradientKind;
        page->colour1 = c1;
        page->colour2 = c2;
        doc.SetModifiedFlag();
    }
    void AddGroup(CShowDoc& doc) {
        CShowPage* page = doc.GetCurrentShowPage();
        page->PushUndo();
        auto* group = new CComponentElement(&doc, page->GetObjectList());
        group->SetRect(1500, 1500, 4500, 3000);
        page->GetObjectList()->Add(group);
        doc.SetModifiedFlag();
    }
    void AddStroke(CShowDoc& doc) {
        CShowPage* page = doc.GetCurrentShowPage();
        page->PushUndo();
        auto stroke = CreatePenStroke(PenPencil, 4, RGB(200, 0, 0), 1, 1, 0, CString());
        int t = 0;
        for (int i = 0; i < 20; ++i) stroke->AddPoint(CPointItem(600 + i * 300, 900 + (i % 5) * 200, t += 40));
        page->GetStrokes()->Add(std::move(stroke));
        doc.SetModifiedFlag();
    }

    CTestFrame frame;
    CBoxAnswers boxes;
    CSaveAnswers dialog;
    std::unique_ptr<CTempFolder> folder;
    std::wstring lessons;
};

TEST_F(PresentationSessionTest, BuildSaveReopenAndCompare) {
    NextUntitledDocumentNumber();
    const int number = GetUntitledDocumentNumber();
    CShowDoc doc;
    doc.SetHost(&frame);
    CString untitled;
    untitled.Format(L"Presentation%d", number);
    EXPECT_EQ(doc.GetTitle(), untitled);
    EXPECT_FALSE(doc.IsModified());

    // Four pages; the second gets a colour, the third a shade, the fourth an object and a
    // stroke.
    for (int i = 0; i < 3; ++i) doc.InsertPageAfterCurrent();
    ASSERT_EQ(doc.GetPageCount(), 4);
    EXPECT_EQ(doc.GetCurrentPageIndex(), 3);
    EXPECT_EQ(doc.GetCurrentShowPage()->GetName(), CString(L"Page 4"));
    AddGroup(doc);
    AddStroke(doc);
    doc.GoToPage(1);
    SetBackground(doc, -2, 0, 0, 0x00C000, 0xFFFFFF);
    doc.GoToPage(2);
    SetBackground(doc, 0, 1, 5, 0x2040A0, 0xF0E0D0);
    EXPECT_TRUE(doc.IsModified());

    // Undo and redo on the page that is shown, then on another one: each page keeps its
    // own ring.
    CShowPage* shaded = doc.GetCurrentShowPage();
    shaded->Undo();
    EXPECT_EQ(shaded->gradientFlag, 0);
    EXPECT_EQ(shaded->colour1, 0xFFFFFF);
    shaded->Redo();
    EXPECT_EQ(shaded->gradientFlag, 1);
    EXPECT_EQ(shaded->gradientKind, 5);
    doc.GoToPage(3);
    CShowPage* drawn = doc.GetCurrentShowPage();
    drawn->Undo();
    EXPECT_EQ(drawn->GetStrokes()->GetCount(), 0);
    EXPECT_EQ(drawn->GetObjectList()->GetCount(), 1);
    drawn->Undo();
    EXPECT_EQ(drawn->GetObjectList()->GetCount(), 0);
    EXPECT_FALSE(drawn->CanUndo());
    drawn->Redo();
    drawn->Redo();
    EXPECT_EQ(drawn->GetObjectList()->GetCount(), 1);
    EXPECT_EQ(drawn->GetStrokes()->GetCount(), 1);
    EXPECT_FALSE(drawn->CanRedo());

    // The third page, blank, goes without a question; the next new page takes the first
    // free name.
    doc.GoToPage(2);
    ASSERT_TRUE(doc.CanDeletePage());
    doc.DeleteCurrentPage();
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(doc.GetPageCount(), 3);
    EXPECT_EQ(doc.GetCurrentShowPage(), drawn);
    doc.GoToPage(0);
    doc.InsertPageAfterCurrent();
    EXPECT_EQ(doc.GetCurrentShowPage()->GetName(), CString(L"Page 5"));
    EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
    SetBackground(doc, 3, 0, 0, 0xFFFFFF, 0xFFFFFF);
    ASSERT_EQ(doc.GetPageCount(), 4);

    // Save: the untitled presentation asks for a path and takes the file's name.
    const std::wstring path = lessons + L"\\Lesson.qiv";
    dialog.Queue(path);
    ASSERT_TRUE(doc.Save());
    ASSERT_EQ(dialog.proposals.size(), 1u);
    EXPECT_EQ(dialog.proposals[0], untitled);
    EXPECT_EQ(doc.GetTitle(), CString(L"Lesson"));
    EXPECT_EQ(doc.GetPathName(), CString(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(boxes.shown.empty());
    const std::vector<BYTE> saved = ReadFileBytes(path);
    ASSERT_FALSE(saved.empty());
    // A second Save goes straight to the file.
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(dialog.proposals.size(), 1u);
    EXPECT_EQ(ReadFileBytes(path), saved);

    // Opened again: the same pages, the same pictures, the same file once more.
    CTestFrame otherFrame;
    CShowDoc back;
    back.SetHost(&otherFrame);
    ASSERT_TRUE(back.Open(path.c_str()));
    EXPECT_EQ(back.GetTitle(), CString(L"Lesson"));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(back.GetCurrentPageIndex(), 0);
    ASSERT_EQ(back.GetPageCount(), doc.GetPageCount());
    EXPECT_TRUE(FactsOf(back) == FactsOf(doc));
    for (int i = 0; i < doc.GetPageCount(); ++i) {
        std::vector<COLORREF> was = ThumbnailPixels(doc.GetShowPage(i));
        ASSERT_FALSE(was.empty());
        EXPECT_EQ(ThumbnailPixels(back.GetShowPage(i)), was) << "page " << i;
        EXPECT_FALSE(back.GetShowPage(i)->CanUndo()) << "a page read from a file has no history";
    }
    const std::wstring again = folder->Path(L"Again.qiv");
    ASSERT_TRUE(back.WriteFile(again.c_str()));
    EXPECT_EQ(ReadFileBytes(again), saved);
}

TEST_F(PresentationSessionTest, SavingIntoAVanishedFolderKeepsEverything) {
    CShowDoc doc;
    doc.SetHost(&frame);
    const std::wstring path = lessons + L"\\Lesson.qiv";
    dialog.Queue(path);
    ASSERT_TRUE(doc.SaveAs());
    doc.InsertPageAfterCurrent();
    SetBackground(doc, -2, 0, 0, 0x0000C0, 0xFFFFFF);
    const std::vector<PageFacts> edited = FactsOf(doc);

    // The folder goes away (a removed stick, a network share that dropped).
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    ASSERT_TRUE(RemoveDirectoryW(lessons.c_str()));
    EXPECT_FALSE(doc.Save());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].Find(L"not saved"), -1) << (LPCWSTR)boxes.shown[0];
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), CString(path.c_str()));
    EXPECT_EQ(doc.GetTitle(), CString(L"Lesson"));
    EXPECT_TRUE(FactsOf(doc) == edited);
    EXPECT_EQ(GetFileAttributesW(lessons.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing was made in its place";
    // Closing asks, and Yes tries the same save: the answer is that it did not happen.
    boxes.shown.clear();
    boxes.Queue(IDYES);
    EXPECT_FALSE(doc.PromptSave());
    EXPECT_EQ(boxes.shown.size(), 2u) << "the question and the failure";
    EXPECT_TRUE(doc.IsModified());

    // On exit the question cannot be cancelled: after the failure Save As offers another
    // place, again after each place that fails too, until the user cancels it ...
    boxes.shown.clear();
    boxes.Queue(IDYES);
    dialog.proposals.clear();
    dialog.Queue(folder->Path(L"gone\\Elsewhere.qiv"));
    EXPECT_FALSE(doc.PromptSaveYesNo()) << "not saved: the document stays";
    EXPECT_EQ(boxes.shown.size(), 3u) << "the question and two failures";
    EXPECT_EQ(dialog.proposals.size(), 2u) << "a failed place, then cancelled";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), CString(L"Lesson"));
    // ... or a place works, and the document follows the new file.
    boxes.shown.clear();
    boxes.Queue(IDYES);
    dialog.proposals.clear();
    const std::wstring elsewhere = folder->Path(L"Rescued.qiv");
    dialog.Queue(elsewhere);
    EXPECT_TRUE(doc.PromptSaveYesNo());
    EXPECT_EQ(boxes.shown.size(), 2u) << "the question and the failure of the old place";
    ASSERT_EQ(dialog.proposals.size(), 1u);
    EXPECT_EQ(dialog.proposals[0], CString(L"Lesson"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), CString(L"Rescued"));
    CShowDoc back;
    ASSERT_TRUE(back.Open(elsewhere.c_str()));
    EXPECT_TRUE(FactsOf(back) == edited);
    // Declined, nothing is written and nothing asked further.
    doc.SetModifiedFlag();
    boxes.shown.clear();
    boxes.Queue(IDNO);
    dialog.proposals.clear();
    EXPECT_TRUE(doc.PromptSaveYesNo()) << "discarded on No";
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(dialog.proposals.empty());
}

TEST_F(PresentationSessionTest, ADamagedFileDoesNotTouchUnsavedChanges) {
    // A sound file with two pages, and copies of it cut at several places.
    CShowDoc source;
    source.InsertPageAfterCurrent();
    AddGroup(source);
    const std::wstring good = folder->Path(L"Good.qiv");
    ASSERT_TRUE(source.WriteFile(good.c_str()));
    const std::vector<BYTE> bytes = ReadFileBytes(good);

    CShowDoc doc;
    doc.SetHost(&frame);
    const std::wstring own = folder->Path(L"Mine.qiv");
    dialog.Queue(own);
    ASSERT_TRUE(doc.SaveAs());
    doc.InsertPageAfterCurrent();
    AddStroke(doc);
    SetBackground(doc, 0, 1, 4, 0x102030, 0x405060);
    const std::vector<PageFacts> edited = FactsOf(doc);
    CShowPage* current = doc.GetCurrentShowPage();

    const size_t cuts[] = {0, 10, 101, 102, 300, bytes.size() / 2, bytes.size() - 1};
    for (size_t length : cuts) {
        SCOPED_TRACE(length);
        const std::wstring cut = folder->Path(L"Cut.qiv");
        WriteFileBytes(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + length));
        boxes.shown.clear();
        EXPECT_FALSE(doc.Open(cut.c_str()));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].Find(L"Cut.qiv"), -1) << (LPCWSTR)boxes.shown[0];
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetTitle(), CString(L"Mine"));
        EXPECT_EQ(doc.GetPathName(), CString(own.c_str()));
        EXPECT_EQ(doc.GetCurrentShowPage(), current);
        EXPECT_TRUE(FactsOf(doc) == edited);
        // The work can still be undone and saved.
        EXPECT_TRUE(current->CanUndo());
    }
    ASSERT_TRUE(doc.Save());
    CShowDoc back;
    ASSERT_TRUE(back.Open(own.c_str()));
    EXPECT_TRUE(FactsOf(back) == edited);
}

}  // namespace
