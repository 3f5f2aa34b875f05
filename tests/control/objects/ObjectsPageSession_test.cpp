// A teacher's lesson page with the embedded objects, driven through a real presentation
// and the stand-in frame: a table with typed cells and a merged row, a titled text box, a
// picture from the media store, an oval and a pen stroke. The page is drawn, saved with
// Save As, opened into a fresh presentation and drawn again; both pictures of the page and
// both files must be the same. Then the title is dragged aside by its move handle and a
// cell is typed into, each through the page's own press and key routing, and undo must
// give the first picture back. The renders are written to bin/renders/ for a person to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/base/DocColor.h"
#include "control/base/FileUtil.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardFactory.h"
#include "control/base/HitCodes.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/FlcFiles.h"
#include "tests/support/TestFrame.h"
#include "tests/control/objects/PageWiring.h"

namespace {

constexpr COLORREF kPaper = 0xFEFEFE;  // exported page pictures start in this near-white
const wchar_t kFace[] = L"DejaVu Sans";
constexpr COLORREF kSky = RGB(90, 160, 230);
constexpr COLORREF kSun = RGB(255, 210, 0);
constexpr COLORREF kGrass = RGB(40, 150, 60);
constexpr COLORREF kOvalFill = RGB(255, 236, 150);
constexpr COLORREF kTitleFill = RGB(225, 240, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);

// Page pixels at zoom 1.0 and the page's twips, on a 96-dpi device.
int Tw(int pixels) {
    return pixels * 15;
}

CCharFormat Format(int16_t size, bool bold = false) {
    return BlackFormat(kFace, size, bold);
}

// A landscape for the picture: sky, a sun in the upper right, grass along the bottom.
picfiles::Bytes Landscape(int w, int h) {
    picfiles::Bytes b = picfiles::Bmp24(w, h);
    const int stride = (w * 3 + 3) & ~3;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const int y = h - 1 - row;  // file rows are bottom first
            const int dx = x - w * 3 / 4, dy = y - h / 4;
            COLORREF c = y >= h * 3 / 4 ? kGrass : dx * dx + dy * dy <= (h / 6) * (h / 6) ? kSun : kSky;
            BYTE* p = &b[54 + row * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return b;
}

bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 8;
}

// Replaces every occurrence of a name in the file's bytes (the archive writes names in
// UTF-16) by another of the same length; answers how many there were.
int Replace(std::vector<BYTE>& bytes, const CString& from, const CString& to) {
    if (from.GetLength() != to.GetLength() || from.IsEmpty()) return 0;
    const auto* f = reinterpret_cast<const BYTE*>((const wchar_t*)from);
    const auto* t = reinterpret_cast<const BYTE*>((const wchar_t*)to);
    const size_t n = (size_t)from.GetLength() * 2;
    int count = 0;
    for (size_t i = 0; i + n <= bytes.size(); ++i)
        if (std::equal(f, f + n, bytes.begin() + i)) {
            std::copy(t, t + n, bytes.begin() + i);
            ++count;
        }
    return count;
}

// A render of a whole page, kept as its pixels.
struct Render {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
    int Differing(const Render& other) const {
        int n = 0;
        for (size_t i = 0; i < pixels.size(); ++i) n += pixels[i] != other.pixels[i];
        return n;
    }
    // Pixels of the rectangle that are not the colour.
    int Other(const CRect& r, COLORREF colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) != colour;
        return n;
    }
};

class ObjectsPageSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpControl(&m_dialogs);
        m_dialogs.savePath = [this](const CString&, CString& chosen) {
            if (m_saveAs.empty()) return false;
            chosen = m_saveAs.c_str();
            m_saveAs.clear();
            return true;
        };
        m_picturePath = m_files.Path(L"landscape.bmp");
        ASSERT_TRUE(picfiles::WriteFile(m_picturePath, Landscape(120, 80)));
    }
    void TearDown() override {
        RemoveBoardObjectClasses();
        m_saved.Restore();
    }

    // The lesson: a title box, a table of planets, a picture, an oval and an underline.
    void BuildLesson(CShowDoc& doc) {
        CShowPage* page = doc.GetCurrentShowPage();
        CBoardElementList* list = page->GetObjectList();

        auto* title = AddBox(list, kTextBoxRectangle, CRect(40, 20, 520, 80), kTitleFill, RGB(30, 60, 140));
        Type(title->GetText(), L"Today we compare the planets of the solar system.", Format(320, true));
        title->PlaceText();

        CTableObject* table = AddTable(list, 4, 3, CPoint(40, 120));
        const wchar_t* cells[3][3] = {
            {L"Planet", L"Moons", L"Rings"}, {L"Earth", L"1", L"none"}, {L"Jupiter", L"95", L"faint"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) TypeCell(table, r, c, cells[r][c], Format(280, r == 0));
        // The last row becomes one cell across the table.
        CEditState* state = page->GetEditState();
        state->currentCell = CCellCoord(3, 0);
        state->anchorCell = CCellCoord(3, 2);
        ASSERT_TRUE(table->GetTable()->MergeCells());
        state->SetActiveObject(nullptr);
        TypeCell(table, 3, 0, L"Saturn has the brightest rings.", Format(280));
        table->FollowTableSize(1);

        auto* picture = new CPictureObject(&doc, list, m_picturePath.c_str());
        picture->SetRect(Tw(450), Tw(120), Tw(450) + Tw(180), Tw(120) + Tw(120));
        picture->FinishCreation();
        list->Add(picture);

        auto* oval = AddBox(list, kTextBoxEllipse, CRect(470, 300, 620, 400), kOvalFill, RGB(230, 120, 0));
        Type(oval->GetText(), L"Sun", Format(360, true));
        oval->PlaceText();

        auto stroke = CreatePenStroke(PenPencil, 4, kInk, 1, 1, 0, CString());
        int t = 0;
        for (int i = 0; i <= 24; ++i) stroke->AddPoint(CPointItem(Tw(40 + i * 18), Tw(92 + (i % 2) * 6), t += 30));
        page->GetStrokes()->Add(std::move(stroke));
        list->ClearSelection();
        state->SetActiveObject(nullptr);
        doc.SetModifiedFlag();
    }

    // A text box of the frame type over the page-pixel rectangle, with a solid fill.
    static CTextBoxObject* AddBox(CBoardElementList* list, UINT16 type, CRect r, COLORREF fill, COLORREF line) {
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        EXPECT_NE(box, nullptr);
        const int w = Tw(r.Width()), h = Tw(r.Height());
        box->frameType = type;
        box->SetRect(Tw(r.left), Tw(r.top), Tw(r.left) + w, Tw(r.top) + h);
        box->points.Add(0, 0);
        box->points.Add(w, h);
        box->fillStyle = 1001;
        box->fillColour = fill;
        box->lineColour = line;
        box->EnsureText();
        box->FitTextWidth();
        box->PlaceText();
        list->Add(box);
        return box;
    }
    static void Type(CTextFrame* text, const wchar_t* words, const CCharFormat& format) {
        text->SetCurrentCharFormat(format);
        text->GetAt(text->GetCount() - 1)->format = format;
        text->SetCaretPos(text->GetEndPos());
        text->InsertText(words, format, L"SimSun", kFace);
        text->SetCaretPos(text->GetStartPos());
        text->Relayout(1);
    }
    static CTableObject* AddTable(CBoardElementList* list, int rows, int columns, CPoint at) {
        auto* object = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        EXPECT_NE(object, nullptr);
        // Columns wide enough for the words, as a teacher drags them.
        auto* table = new CTableElement(object->GetDocument(), object);
        const std::vector<int32_t> widths(columns, Tw(110));
        EXPECT_TRUE(table->Create(rows, columns, widths.data()));
        object->SetTable(table);
        object->x = Tw(at.x);
        object->y = Tw(at.y);
        object->FollowTableSize(1);
        list->Add(object);
        return object;
    }
    static void TypeCell(CTableObject* object, int row, int column, const wchar_t* words, const CCharFormat& format) {
        CTableCell* cell = object->GetTable()->GetCell(row, column);
        Type(cell, words, format);
        object->GetTable()->FitCell(row, column, 0);
        object->FollowTableSize(0);
    }
    static CString TextOf(CTextFrame* text) { return text->GetText(0, text->GetCount() - 1); }

    // The page as the export draws it: background, then objects and strokes.
    static Render Draw(CShowPage* page, const wchar_t* name) {
        CRect r;
        page->GetPageRect(r);
        DrawCanvas probe(1, 1);
        Render out;
        out.width = TwipsToPixels(probe.dc(), 1.0, r.right);
        out.height = TwipsToPixels(probe.dc(), 1.0, r.bottom);
        DrawCanvas canvas(out.width, out.height, kPaper);
        page->DrawBackground(canvas.dc(), CRect(0, 0, out.width, out.height), 0, 0, 1);
        page->DrawContent(canvas.dc(), 1.0, 0, 0, 0, 1);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) out.pixels.push_back(canvas.Pixel(x, y));
        const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
        CreateDirectoryW(dir.c_str(), nullptr);
        const std::wstring path = dir + L"\\" + name + L".png";
        EXPECT_TRUE(CPictureWriter::SaveBitmap(CBitmap::FromHandle(canvas.bitmap()), path.c_str()));
        return out;
    }

    template <class T>
    static T* Find(CShowPage* page, int n = 0) {
        return FindOnPage<T>(page, n);
    }

    CTestFrame frame;
    CBoxAnswers boxes;
    CTempFolder m_files;
    std::wstring m_picturePath;
    std::wstring m_saveAs;

private:
    SavedDialogs m_saved;
    CFakeDialogs m_dialogs;
};

TEST_F(ObjectsPageSessionTest, LessonPageSurvivesSaveAndReopenAndEditsUndo) {
    CShowDoc doc;
    doc.SetHost(&frame);
    BuildLesson(doc);
    CShowPage* page = doc.GetCurrentShowPage();
    ASSERT_EQ(page->GetObjectList()->GetCount(), 4);
    const Render first = Draw(page, L"objects-page");
    ASSERT_EQ(first.width, 680);
    ASSERT_EQ(first.height, 510);

    // What a teacher sees: the picture's sky, sun and grass where it was put, the title's
    // fill behind dark letters, the table's grid and texts, the oval and the red underline.
    EXPECT_TRUE(Near(first.At(470, 140), kSky));
    EXPECT_TRUE(Near(first.At(450 + 135, 120 + 30), kSun));
    EXPECT_TRUE(Near(first.At(470, 230), kGrass));
    EXPECT_EQ(first.At(45, 25), kTitleFill);
    EXPECT_GT(first.Other(CRect(45, 25, 515, 75), kTitleFill), 300) << "the title's letters";
    EXPECT_EQ(first.At(545, 350), kOvalFill);
    EXPECT_GT(first.Other(CRect(40, 86, 480, 104), kPaper), 200) << "the underline";
    {
        auto* table = Find<CTableObject>(page);
        ASSERT_NE(table, nullptr);
        const CRect r(table->x / 15, table->y / 15, (table->x + table->cx) / 15, (table->y + table->cy) / 15);
        EXPECT_GT(r.Width(), 150);
        EXPECT_GT(r.Height(), 80);
        // A horizontal border crosses the table: a row of dark pixels somewhere in it.
        int darkRows = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            int dark = 0;
            for (int x = r.left; x < r.right; ++x) dark += GetRValue(first.At(x, y)) < 100;
            darkRows += dark > r.Width() * 3 / 4;
        }
        EXPECT_GE(darkRows, 4) << "the grid's row borders";
        EXPECT_GT(first.Other(r, kPaper), 1000) << "the grid and the cell texts";
    }

    // Save As into a folder of the user's; a second save writes the same bytes.
    const std::wstring path = m_files.Path(L"Planets.qiv");
    m_saveAs = path;
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(doc.GetTitle(), CString(L"Planets"));
    EXPECT_FALSE(doc.IsModified());
    const std::vector<BYTE> saved = ReadFileBytes(path);
    ASSERT_FALSE(saved.empty());
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadFileBytes(path), saved);

    // Opened into a fresh presentation: every object with its content, the same picture.
    CTestFrame otherFrame;
    CShowDoc back;
    back.SetHost(&otherFrame);
    ASSERT_TRUE(back.Open(path.c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(back.GetPageCount(), 1);
    CShowPage* again = back.GetCurrentShowPage();
    ASSERT_EQ(again->GetObjectList()->GetCount(), 4);
    EXPECT_EQ(again->GetStrokes()->GetCount(), 1);
    auto* table = Find<CTableObject>(again);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetTable(), nullptr);
    EXPECT_EQ(table->GetTable()->rowCount, 4);
    EXPECT_EQ(table->GetTable()->columnCount, 3);
    EXPECT_EQ(TextOf(table->GetTable()->GetCell(2, 0)), CString(L"Jupiter"));
    EXPECT_EQ(table->GetTable()->GetCell(3, 0), table->GetTable()->GetCell(3, 2)) << "the merged row";
    EXPECT_EQ(TextOf(table->GetTable()->GetCell(3, 0)), CString(L"Saturn has the brightest rings."));
    auto* title = Find<CTextBoxObject>(again);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(TextOf(title->GetText()), CString(L"Today we compare the planets of the solar system."));
    auto* picture = Find<CPictureObject>(again);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(back.GetMediaList()->Find(picture->id), nullptr) << "the picture came with the file";
    const Render reopened = Draw(again, L"objects-page-reopened");
    EXPECT_EQ(reopened.Differing(first), 0);
    // Saved again from the opened presentation: the same bytes, but for the name of the
    // picture's temporary file, which the media store makes anew for every document it
    // opens.
    ASSERT_EQ(doc.GetMediaList()->GetCount(), 1);
    ASSERT_EQ(back.GetMediaList()->GetCount(), 1);
    const CString firstName = doc.GetMediaList()->GetAt(0)->file.GetName();
    const CString secondName = back.GetMediaList()->GetAt(0)->file.GetName();
    EXPECT_NE(secondName, firstName);
    const std::wstring copy = m_files.Path(L"Copy.qiv");
    ASSERT_TRUE(back.WriteFile(copy.c_str()));
    std::vector<BYTE> copied = ReadFileBytes(copy);
    EXPECT_EQ(Replace(copied, secondName, firstName), 1);
    EXPECT_EQ(copied, saved);

    // The title dragged 60 pixels right and 10 down by its move handle, as the canvas
    // drives a press, moves and a release.
    {
        CEditState* state = again->GetEditState();
        const CPoint grip(title->x + title->points.GetPoint(0).x, title->y + title->points.GetPoint(0).y);
        const CPoint to(grip.x + Tw(60), grip.y + Tw(10));
        again->PushUndo();
        UINT32 code = 0;
        CDocElement* hit = again->OnLButtonDown(grip.x, grip.y, code);
        ASSERT_EQ(hit, title);
        ASSERT_EQ(code, hit::kTextBoxMove);
        state->dragPoint = grip;
        hit->OnMouseMove((grip.x + to.x) / 2, (grip.y + to.y) / 2, code);
        hit->OnMouseMove(to.x, to.y, code);
        hit->OnMouseUp(to.x, to.y, code);
        // The frame moved with the pointer; the box around it may have grown its margin.
        EXPECT_EQ(CPoint(title->x + title->points.GetPoint(0).x, title->y + title->points.GetPoint(0).y), to);
        title->selected = 0;
        state->SetActiveObject(nullptr);
        const Render moved = Draw(again, L"objects-page-title-moved");
        EXPECT_EQ(moved.At(45, 25), first.At(5, 5)) << "the title left its place";
        EXPECT_EQ(moved.At(575, 85), kTitleFill);
        EXPECT_GT(moved.Differing(first), 2000);
        again->Undo();
        const Render undone = Draw(again, L"objects-page-title-undone");
        EXPECT_EQ(undone.Differing(first), 0);
        again->Redo();
        EXPECT_EQ(Draw(again, L"objects-page-title-redone").Differing(moved), 0);
        again->Undo();
    }

    // A note typed into the second row's last cell: a press in the cell, End through the
    // page's keys, the letters, the table laid out again.
    {
        table = Find<CTableObject>(again);
        ASSERT_NE(table, nullptr);
        CTableCell* cell = table->GetTable()->GetCell(1, 2);
        const CPoint press(table->x + cell->x + cell->cellWidth / 2, table->y + cell->y + cell->cellHeight / 2);
        again->PushUndo();
        UINT32 code = 0;
        ASSERT_EQ(again->OnLButtonDown(press.x, press.y, code), table);
        again->OnKeyEnd(false);
        auto* text = dynamic_cast<CTableCell*>(again->GetActiveText());
        ASSERT_EQ(text, cell);
        text->InsertText(L" at all", text->GetCurrentCharFormat(), L"SimSun", kFace);
        text->Relayout(0);
        again->RelayoutActiveOwner(text, 0);
        EXPECT_EQ(TextOf(cell), CString(L"none at all"));
        table->selected = 0;
        again->GetEditState()->SetActiveObject(nullptr);
        const Render typed = Draw(again, L"objects-page-cell-typed");
        EXPECT_GT(typed.Differing(first), 50);
        again->Undo();
        table = Find<CTableObject>(again);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(TextOf(table->GetTable()->GetCell(1, 2)), CString(L"none"));
        const Render undone = Draw(again, L"objects-page-cell-undone");
        EXPECT_EQ(undone.Differing(first), 0);
    }

    // After both edits were taken back the presentation saves as it was opened.
    const std::wstring undone = m_files.Path(L"Undone.qiv");
    ASSERT_TRUE(back.WriteFile(undone.c_str()));
    EXPECT_EQ(ReadFileBytes(undone), ReadFileBytes(copy));
}

// Identifiers counted up from a fixed start, so that a saved file has the same bytes on
// every run.
int g_guidCount = 0;
bool CountedGuid(GUID* guid) {
    *guid = GUID{0x7A11C000u + (unsigned long)++g_guidCount, 0x51, 0x4C, {1, 2, 3, 4, 5, 6, 7, 8}};
    return true;
}

// Paragraph marks belong to the word document's text view: a board page drawn on the screen
// shows a text box of empty paragraphs exactly as its exported picture does.
TEST_F(ObjectsPageSessionTest, ParagraphMarksStayOffBoardPages) {
    CShowDoc doc;
    doc.SetHost(&frame);
    CShowPage* page = doc.GetCurrentShowPage();
    auto* box =
        AddBox(page->GetObjectList(), kTextBoxRectangle, CRect(40, 40, 400, 200), RGB(255, 255, 255), RGB(0, 0, 0));
    Type(box->GetText(), L"\r\r", Format(480));
    box->PlaceText();
    ASSERT_EQ(box->GetText()->GetCount(), 3);  // two paragraph breaks and the end mark
    auto render = [&](int mode) {
        DrawCanvas canvas(440, 240, kPaper);
        page->DrawBackground(canvas.dc(), CRect(0, 0, 440, 240), 0, 0, 1);
        page->DrawContent(canvas.dc(), 1.0, 0, 0, mode, 1);
        ::GdiFlush();
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 440; ++x) pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    EXPECT_TRUE(render(kDrawScreen) == render(kDrawExport));
}

// The lesson saved now has the very bytes the control wrote when the fixture was made:
// every record, code and colour of the text boxes, the table, the picture and the stroke.
TEST_F(ObjectsPageSessionTest, LessonIsWrittenWithTheBytesOfTheFixture) {
    g_guidCount = 0;
    SetGuidSources(CountedGuid, CountedGuid);
    // The picture's file times go into its media record.
    {
        HANDLE file = CreateFileW(m_picturePath.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SYSTEMTIME noon{2024, 9, 0, 2, 12, 0, 0, 0};
        FILETIME stamp;
        SystemTimeToFileTime(&noon, &stamp);
        EXPECT_TRUE(SetFileTime(file, &stamp, &stamp, &stamp));
        CloseHandle(file);
    }
    std::vector<BYTE> written;
    {
        CShowDoc doc;
        doc.SetHost(&frame);
        BuildLesson(doc);
        const std::wstring path = m_files.Path(L"Fixture.qiv");
        ASSERT_TRUE(doc.WriteFile(path.c_str()));
        written = ReadFileBytes(path);
    }
    SetGuidSources(nullptr, nullptr);
    ASSERT_FALSE(written.empty());
    const std::wstring dir = std::wstring((const wchar_t*)GetProgramDir()) + L"\\renders";
    CreateDirectoryW(dir.c_str(), nullptr);
    WriteFileBytes(dir + L"\\lesson-fixture.qiv", written);
    const std::vector<BYTE> fixture = ReadFileBytes(std::wstring(L"Z:") + TAVLIX_TEST_DATA_DIR L"/Lesson.qiv");
    ASSERT_FALSE(fixture.empty()) << "the fixture file Lesson.qiv";
    // The header's document id (bytes 20 and 21) is drawn at random for every document.
    ASSERT_GT(written.size(), 22u);
    ASSERT_GT(fixture.size(), 22u);
    written[20] = fixture[20];
    written[21] = fixture[21];
    EXPECT_EQ(written, fixture);
}

}  // namespace

namespace {

std::string BytesOf(const CString& path) {
    const std::vector<BYTE> bytes = ReadFileBytes(path.GetString());
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// A lesson with a sound, a video, an animation and a Flash movie: saved, opened again with
// every file, copied through the clipboard into another presentation, which embeds the
// files again, and exported.
TEST_F(ObjectsPageSessionTest, MediaLessonSavesReopensPastesAndExports) {
    const std::wstring sound = m_files.Path(L"bell.wav"), clip = m_files.Path(L"clip.avi"),
                       animation = m_files.Path(L"turn.flc"), movie = m_files.Path(L"movie.swf");
    ASSERT_TRUE(picfiles::WriteFile(sound, {'R', 'I', 'F', 'F', 1, 2, 3}));
    ASSERT_TRUE(picfiles::WriteFile(clip, {'R', 'I', 'F', 'F', 4, 5, 6, 7}));
    ASSERT_TRUE(picfiles::WriteFile(movie, {'F', 'W', 'S', 6, 0, 0}));
    ASSERT_TRUE(
        picfiles::WriteFile(animation, flcfiles::Encode(flcfiles::MakeFrames(3, 40, 30, false, 5), 40, 30, false, 60)));
    CShowDoc doc;
    doc.SetHost(&frame);
    CBoardElementList* list = doc.GetCurrentShowPage()->GetObjectList();
    std::vector<CBoardElement*> made = {
        new CAudioObject(&doc, list, sound.c_str()),
        new CVideoObject(&doc, list, clip.c_str(), 320, 240, m_picturePath.c_str()),
        new CFlcObject(&doc, list, animation.c_str(), 1, 1, 0, 1, 3),
        new CFlashObject(&doc, list, movie.c_str()),
    };
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->SetRect(Tw(20 + 160 * (int)i), Tw(40), Tw(160 + 160 * (int)i), Tw(160));
        list->Add(made[i]);
    }
    const std::wstring files[] = {sound, clip, animation, movie};
    auto expectFiles = [&](CShowPage* page, const char* where) {
        SCOPED_TRACE(where);
        CBoardElementList* objects = page->GetObjectList();
        ASSERT_EQ(objects->GetCount(), 4);
        for (int i = 0; i < 4; ++i) {
            auto* object = dynamic_cast<CMediaObjectBase*>(objects->GetElement(i));
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->m_kind, made[i]->m_kind);
            EXPECT_EQ(BytesOf(object->GetFilePath()), BytesOf(files[i].c_str())) << "object " << i;
        }
        auto* flc = dynamic_cast<CFlcObject*>(objects->GetElement(2));
        ASSERT_NE(flc, nullptr);
        EXPECT_NE(page->GetDocument()->GetMediaList()->Find(flc->stillKey), nullptr) << "the animation's still";
    };
    doc.SetModifiedFlag();
    const std::wstring path = m_files.Path(L"Media.qiv");
    m_saveAs = path;
    ASSERT_TRUE(doc.Save());

    CTestFrame otherFrame;
    CShowDoc back;
    back.SetHost(&otherFrame);
    ASSERT_TRUE(back.Open(path.c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    CShowPage* again = back.GetCurrentShowPage();
    expectFiles(again, "reopened");

    // Copied from the reopened lesson and pasted into a new presentation.
    for (int i = 0; i < 4; ++i) again->GetObjectList()->GetElement(i)->selected = 1;
    ASSERT_TRUE(again->CanCopy());
    again->Copy();
    CTestFrame thirdFrame;
    CShowDoc third;
    third.SetHost(&thirdFrame);
    ASSERT_TRUE(third.GetCurrentShowPage()->CanPaste());
    third.GetCurrentShowPage()->Paste();
    expectFiles(third.GetCurrentShowPage(), "pasted");
    EXPECT_EQ(third.GetMediaList()->GetCount(), 6) << "four files and two stills";

    // Exported: the page's picture beside the page.
    const std::wstring html = m_files.Path(L"Media.htm");
    ASSERT_TRUE(third.ExportHtml(html.c_str(), L"Media"));
    EXPECT_FALSE(ReadFileBytes(m_files.Path(L"Media.files\\Media00000001.jpg")).empty());
}
