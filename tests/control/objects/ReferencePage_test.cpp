// The benchmark's reference page and lesson as a teacher gets them: the page renders to
// exactly the pixels it rendered to before the drawing code was made faster (a hash of the
// 1920 x 1080 render), and a 100-page lesson written by the earlier code opens and saves
// again to the same bytes. The render is also written to bin/renders/ for a person to look
// at.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ImageFile.h"
#include "control/base/Picture.h"
#include "control/base/TextContext.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "tests/bench/ReferencePage.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/support/TestFrame.h"

namespace {

// The hash of the reference page's pixels as the earlier drawing code rendered them on
// this machine class (96 dpi, the Wine fonts the scripts install, the Unicode face of formula
// signs drawn with DejaVu Sans).
constexpr uint64_t kReferencePageHash = 0x6326ae28ee83169cull;

const wchar_t kLessonFixture[] = TAVLIX_TEST_DATA_DIR L"\\lesson-100.qiv";

// FNV-1a over the rows of the 24-bit canvas, left to right, top to bottom.
uint64_t PixelHash(const DrawCanvas& canvas, int width, int height) {
    uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                h ^= (c >> shift) & 0xFF;
                h *= 1099511628211ull;
            }
        }
    return h;
}

void Render(CShowPage* page, DrawCanvas& canvas) {
    page->DrawBackground(canvas.dc(), CRect(0, 0, refpage::kWidthPixels, refpage::kHeightPixels), 0, 0, 1);
    page->DrawContent(canvas.dc(), 1.0, 0, 0, 0, 1);
    page->Draw(canvas.dc(), 1.0, 0, 0);
    ::GdiFlush();
}

// The light pages of the lesson fixture, so that the file stays small: two strokes a page,
// and on every tenth page one object of each kind but pictures (the media store names its
// files anew on every load, so a file with pictures never saves to the same bytes).
refpage::Amounts LessonAmounts(int page) {
    refpage::Amounts a;
    a.strokes = 2;
    a.pointsPerStroke = 30;
    a.objectsPerKind = page % 10 == 0 ? 1 : 0;
    return a;
}

class ReferencePageTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpControl(&m_dialogs); }
    // The objects are deleted while the object classes are still set up.
    void TearDown() override {
        m_docs.DeleteObjects();
        RemoveBoardObjectClasses();
        SetUpControlWithoutDialogs();
    }
    CShowDoc& NewDoc() { return m_docs.New(); }

    CTempFolder folder;
    CBoxAnswers boxes;
    CTestShowDocs m_docs;
    CFakeDialogs m_dialogs;  // no dialog opens
};

TEST_F(ReferencePageTest, RendersToTheSamePixelsAsBefore) {
    CShowDoc& doc = NewDoc();
    CShowPage* page = doc.GetCurrentShowPage();
    refpage::BuildPage(page, folder.Get());
    ASSERT_EQ(page->GetObjectList()->GetCount(), 500);
    ASSERT_EQ(page->GetStrokes()->GetCount(), 100);

    DrawCanvas canvas(refpage::kWidthPixels, refpage::kHeightPixels, RGB(254, 254, 254));
    Render(page, canvas);
    const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    ::CreateDirectoryW(dir.c_str(), nullptr);
    CPictureWriter::SaveBitmap(CBitmap::FromHandle(canvas.bitmap()), (dir + L"\\reference-page.png").c_str());
    const uint64_t hash = PixelHash(canvas, refpage::kWidthPixels, refpage::kHeightPixels);
    EXPECT_EQ(hash, kReferencePageHash) << "got 0x" << std::hex << hash;

    // A second paint over the first (objects keeping what they drew last) gives the same.
    canvas.Fill(RGB(254, 254, 254));
    Render(page, canvas);
    EXPECT_EQ(PixelHash(canvas, refpage::kWidthPixels, refpage::kHeightPixels), hash);
}

// The object list keeps the advanced graphics mode across a run of objects that draw inside
// their rotation. Turned and upright boxes and pictures mixed with tables (which draw in the
// context's own mode) come out exactly as each object drawn on its own, in order, from the
// compatible mode; the list hands the context back in the compatible mode.
TEST_F(ReferencePageTest, ARunOfTurnedObjectsDrawsAsEachObjectOnItsOwn) {
    CShowDoc& doc = NewDoc();
    CShowPage* page = doc.GetCurrentShowPage();
    doc.SetPageSize(refpage::kWidthMm, refpage::kHeightMm);
    CBoardElementList* list = page->GetObjectList();
    auto addTable = [&](int x, int y) {
        auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        ASSERT_TRUE(table && table->CreateTable(2, 2));
        table->x = refpage::Tw(x);
        table->y = refpage::Tw(y);
        refpage::TypeInto(table->GetTable()->GetCell(0, 0), L"A1");
        table->GetTable()->FitCell(0, 0, 0);
        table->FollowTableSize(1);
        list->Add(table);
    };
    auto addPicture = [&](int x, int y, double angle) {
        const std::wstring path = folder.Path(L"run.bmp");
        ASSERT_TRUE(refpage::WritePictureFile(path, 40, 30, 2));
        auto* picture = dynamic_cast<CPictureObject*>(CreateBoardElement(kKindPicture, list));
        ASSERT_TRUE(picture && picture->TakeFile(path.c_str()));
        picture->x = refpage::Tw(x);
        picture->y = refpage::Tw(y);
        picture->angle = angle;
        list->Add(picture);
    };
    refpage::AddTextBox(page, kTextBoxRectangle, 40, 40, 200, 80, RGB(255, 240, 200), L"Turned")->angle = 0.5;
    addTable(60, 200);
    refpage::AddTextBox(page, kTextBoxEllipse, 300, 60, 160, 90, RGB(210, 240, 255), nullptr)->angle = -0.3;
    refpage::AddTextBox(page, kTextBoxRectangle, 320, 200, 180, 60, RGB(255, 255, 255), L"Upright");
    addPicture(560, 80, 0.8);
    addTable(560, 220);
    addPicture(700, 60, 0.0);
    ASSERT_EQ(list->GetCount(), 7);

    const int w = 900, h = 360;
    DrawCanvas together(w, h, RGB(254, 254, 254)), alone(w, h, RGB(254, 254, 254));
    ASSERT_EQ(::GetGraphicsMode(together.dc()->GetSafeHdc()), GM_COMPATIBLE);
    CTextContext tc(&doc, together.dc());
    list->Draw(together.dc(), 1.0, 0, 0, 0, &tc);
    tc.Restore(together.dc());
    EXPECT_EQ(::GetGraphicsMode(together.dc()->GetSafeHdc()), GM_COMPATIBLE);

    CTextContext own(&doc, alone.dc());
    for (int i = 0; i < list->GetCount(); ++i) list->GetElement(i)->Draw(alone.dc(), 1.0, 0, 0, 0, &own);
    own.Restore(alone.dc());
    EXPECT_EQ(PixelHash(together, w, h), PixelHash(alone, w, h));
    EXPECT_LT(together.Count(RGB(254, 254, 254), 0, 0, w, h), w * h * 9 / 10) << "the objects drew";
}

TEST_F(ReferencePageTest, ALessonWrittenBeforeOpensAndSavesToTheSameBytes) {
    const std::vector<BYTE> before = ReadFileBytes(kLessonFixture);
    ASSERT_GT(before.size(), 1000u) << "the fixture lesson-100.qiv";
    CShowDoc& doc = NewDoc();
    ASSERT_TRUE(doc.Open(kLessonFixture));
    ASSERT_EQ(doc.GetPageCount(), 100);
    EXPECT_EQ(doc.GetShowPage(99)->GetStrokes()->GetCount(), 2);
    const std::wstring again = folder.Path(L"again.qiv");
    ASSERT_TRUE(doc.WriteFile(again.c_str()));
    const std::vector<BYTE> after = ReadFileBytes(again);
    size_t first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
    EXPECT_TRUE(after == before) << "sizes " << before.size() << " and " << after.size() << ", first difference at "
                                 << first;
    EXPECT_TRUE(boxes.shown.empty());
}

// A damaged file opened over the lesson leaves the lesson as it was: its pages, objects,
// strokes, character formats and media, byte for byte when saved.
TEST_F(ReferencePageTest, ADamagedFileOpenedOverTheLessonLeavesItAlone) {
    const std::vector<BYTE> lesson = ReadFileBytes(kLessonFixture);
    CShowDoc& doc = NewDoc();
    ASSERT_TRUE(doc.Open(kLessonFixture));
    const std::wstring cut = folder.Path(L"cut.qiv");
    WriteFileBytes(cut, std::vector<BYTE>(lesson.begin(), lesson.begin() + lesson.size() / 2));
    EXPECT_FALSE(doc.Open(cut.c_str()));
    EXPECT_EQ(boxes.shown.size(), 1u);
    ASSERT_EQ(doc.GetPageCount(), 100);
    EXPECT_EQ(doc.GetCurrentShowPage(), doc.GetShowPage(0));
    const std::wstring again = folder.Path(L"again.qiv");
    ASSERT_TRUE(doc.WriteFile(again.c_str()));
    EXPECT_TRUE(ReadFileBytes(again) == lesson);
}

// A page written as a PNG picture, by the control's own encoder, reads back through the
// system's imaging component as the same pixels as the page written as a bitmap: a page of
// strokes (a few colours, written with a palette) and one with pictures (true colour).
TEST_F(ReferencePageTest, APageSavedAsPngReadsBackAsItsBitmapDoes) {
    refpage::Amounts strokes;
    strokes.strokes = 20;
    for (unsigned parts : {(unsigned)refpage::kStrokes, (unsigned)refpage::kAll}) {
        SCOPED_TRACE(parts);
        CShowPage* page = NewDoc().GetCurrentShowPage();
        refpage::BuildPage(page, folder.Get(), parts, parts == refpage::kAll ? refpage::LessonAmounts() : strokes);
        const std::wstring png = folder.Path(L"page.png"), bmp = folder.Path(L"page.bmp");
        ASSERT_TRUE(page->SavePicture(png.c_str()));
        ASSERT_TRUE(page->SavePicture(bmp.c_str()));
        CImageFile fromPng, fromBmp;
        ASSERT_TRUE(fromPng.Load(png.c_str()));
        ASSERT_TRUE(fromBmp.Load(bmp.c_str()));
        EXPECT_EQ(fromPng.GetSize(), CSize(refpage::kWidthPixels, refpage::kHeightPixels));
        EXPECT_TRUE(fromPng.GetPixels()->pixels == fromBmp.GetPixels()->pixels);
        const std::vector<BYTE> bytes = ReadFileBytes(png);
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], parts == refpage::kStrokes ? 3 : 2) << "indexed colour, else RGB";
    }
}

// Writes the lesson fixture (run by hand with --gtest_also_run_disabled_tests,
// TAVLIX_LESSON_OUT naming the file to write).
TEST_F(ReferencePageTest, DISABLED_WriteLessonFixture) {
    const char* out = std::getenv("TAVLIX_LESSON_OUT");
    ASSERT_NE(out, nullptr);
    CShowDoc& doc = NewDoc();
    for (int i = 0; i < 100; ++i) {
        CShowPage* page = i == 0 ? doc.GetCurrentShowPage() : new CShowPage(&doc, doc.MakePageName());
        if (i > 0) doc.AddPage(page);
        refpage::BuildPage(page, folder.Get(), refpage::kAll & ~refpage::kPictures, LessonAmounts(i));
    }
    const std::string narrow(out);
    ASSERT_TRUE(doc.WriteFile(CString(std::wstring(narrow.begin(), narrow.end()).c_str())));
}

}  // namespace
