// The PowerPoint importer against presentations written here record by record: slides in
// the slide list's order with the slide size, the edit chain, texts with their runs, text
// boxes, pictures, groups, backgrounds, the auto-shape table, the picture records, and
// damaged files that must each end without a crash or hang and leave no temporary file.
#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control/ControlSetup.h"
#include "control/base/CharClass.h"
#include "control/base/FileUtil.h"
#include "control/base/FontSize.h"
#include "control/base/Picture.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/exchange/PptAutoShape.h"
#include "control/document/PptImporter.h"
#include "control/exchange/PptPictures.h"
#include "control/exchange/PptRecordReader.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/ElementCodes.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/text/CharElement.h"
#include "control/text/ParaMark.h"
#include "control/text/PictureElement.h"
#include "control/text/TextFrame.h"
#include "platform/Dc.h"
#include "platform/MsgBox.h"
#include "tests/support/ControlFonts.h"
#include "tests/support/FakeDialogs.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/PptWriter.h"
#include "tests/control/exchange/SuiteWords.h"

namespace {

using namespace ppt_test;
using exchange_test::Folder;
using exchange_test::ReadAll;
using exchange_test::TempRedirect;
using exchange_test::WriteAll;

int CountFiles(const std::wstring& folder) {
    int count = 0;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    while (::FindNextFileW(h, &data));
    ::FindClose(h);
    return count;
}

// A text box holding only characters: its text.
std::wstring BoxText(CBoardElement* element) {
    auto* box = dynamic_cast<CTextBoxObject*>(element);
    if (!box || !box->GetText()) return L"<no text box>";
    CTextFrame* frame = box->GetText();
    return std::wstring((LPCWSTR)frame->GetText(0, frame->GetCount()));
}

// Opens a real file of fixtures/ (fixtures/README.md) beside the test program; false when
// the file is missing or the document refuses it.
bool OpenFixture(CShowDoc& doc, const wchar_t* name) {
    const std::wstring path = std::wstring((LPCWSTR)GetProgramDir()) + L"\\fixtures\\exchange\\" + name;
    return !ReadAll(path).empty() && doc.Open(path.c_str());
}

// The text of each object of a page (BoxText).
std::vector<std::wstring> PageTexts(CShowDoc& doc, int page) {
    std::vector<std::wstring> texts;
    CShowPage* p = doc.GetShowPage(page);
    for (int k = 0; p && k < p->GetObjectList()->GetCount(); ++k)
        texts.push_back(BoxText(p->GetObjectList()->GetElement(k)));
    return texts;
}

CCharElement* FirstChar(CBoardElement* element) {
    auto* box = dynamic_cast<CTextBoxObject*>(element);
    return box && box->GetText() && box->GetText()->GetCount() > 0
               ? dynamic_cast<CCharElement*>(box->GetText()->GetAt(0))
               : nullptr;
}

// A shape with its own text: type, anchor (master units) and the text records.
std::string TextShape(uint16_t type, int16_t l, int16_t t, int16_t r, int16_t b, const std::string& text,
                      const std::string& props = "") {
    return Shape(Sp(type) + props + ClientAnchor(l, t, r, b) + Container(kMsoClientTextbox, text));
}

// One entry of a blip store: the picture type (0 for an empty slot), the id, and the size
// and place of the picture's record in the picture stream (a size of 0 gives no place).
std::string BlipEntry(const std::string& id, uint32_t size = 0, uint32_t place = 0, uint8_t type = 5) {
    return Atom(kMsoBse,
                U8(type) + U8(type) + id + U16(0) + U32(size) + U32(1) + U32(place) + U8(0) + U8(0) + U8(0) + U8(0));
}

std::string BlipStoreOf(const std::string& entries) {
    return Container(kPptPpDrawingGroup, Container(kMsoDggContainer, Container(kMsoBstoreContainer, entries)));
}

// The drawing group's blip store listing the ids in order.
std::string BlipStore(const std::vector<std::string>& ids) {
    std::string entries;
    for (const std::string& id : ids) entries += BlipEntry(id);
    return BlipStoreOf(entries);
}

// A font entity: the face in 64 bytes, then the character set.
std::string FontEntity(const wchar_t* face, uint8_t charset) {
    return Atom(kPptFontEntityAtom, Utf16(face) + std::string(64 - 2 * std::wcslen(face), '\0') +
                                        std::string(1, (char)charset) + std::string(3, '\0'));
}

// A presentation of one slide with one wide text box, whose paragraphs each
// have a bullet of a character and a face of the font list (Arial, Arial, Wingdings,
// Monotype Sorts, StarSymbol, Symbol), their text in the first face at the size (points).
struct BulletedParagraph {
    const wchar_t* text;
    bool bullet;
    uint16_t character, face;
};
std::string BulletedDeck(const std::vector<BulletedParagraph>& paragraphs, uint16_t size) {
    Deck deck;
    deck.documentChildren =
        Container(kPptEnvironment, Container(kPptFontCollection, FontEntity(L"Arial", 0) + FontEntity(L"Arial", 0) +
                                                                     FontEntity(L"Wingdings", SYMBOL_CHARSET) +
                                                                     FontEntity(L"Monotype Sorts", SYMBOL_CHARSET) +
                                                                     FontEntity(L"StarSymbol", 0) +
                                                                     FontEntity(L"Symbol", SYMBOL_CHARSET)));
    const uint32_t bulletMask = 0x000F | 0x0080 | 0x0010;
    std::wstring chars;
    std::string runs;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const BulletedParagraph& p = paragraphs[i];
        const bool last = i + 1 == paragraphs.size();
        chars += p.text;
        if (!last) chars += L"\r";
        const uint32_t count = (uint32_t)std::wcslen(p.text) + 1;
        runs += U32(count) + U16(0) + U32(bulletMask) + U16(p.bullet ? 0x3 : 0x2) + U16(p.character) + U16(p.face);
    }
    runs += U32((uint32_t)chars.size() + 1) + (size ? U32(0x20000) + U16(size) : U32(0));
    deck.slides.push_back(
        SlideAtom() + Drawing(TextShape(1, 0, 0, 3000, 3000,
                                        TextHeader(4) + TextChars(chars.c_str()) + Atom(kPptStyleTextPropAtom, runs))));
    return deck.Build();
}

// The first element of each paragraph of a text box (its bullet when it has one).
std::vector<CInlineElement*> ParagraphStarts(CBoardElement* element) {
    std::vector<CInlineElement*> starts;
    auto* box = dynamic_cast<CTextBoxObject*>(element);
    if (!box || !box->GetText()) return starts;
    CTextFrame* frame = box->GetText();
    for (int i = 0; i < frame->GetCount(); ++i)
        if (i == 0 || IsBreakCode(frame->GetAt(i - 1)->GetCode())) starts.push_back(frame->GetAt(i));
    return starts;
}

// The objects of a list painted at zoom 1 (15 twips a pixel) on white, each in list order;
// or a page's content as the page paints it (by layer, then list order).
class PaintedObjects {
public:
    PaintedObjects(CBoardElementList* objects, int width, int height) {
        Paint(width, height, [&](CDC& dc) {
            for (int i = 0; i < objects->GetCount(); ++i) objects->GetElement(i)->Draw(&dc, 1.0, 0, 0, 0, nullptr);
        });
    }
    PaintedObjects(CShowPage* page, int width, int height) {
        Paint(width, height, [&](CDC& dc) { page->DrawContent(&dc, 1.0, 0, 0, 0, 1); });
    }
    void Paint(int width, int height, const std::function<void(CDC&)>& draw) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        ::FillRect(m_dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        CDC dc;
        dc.Attach(m_dc);
        draw(dc);
        dc.Detach();
    }
    ~PaintedObjects() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    PaintedObjects(const PaintedObjects&) = delete;
    PaintedObjects& operator=(const PaintedObjects&) = delete;
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // Writes the picture under the build's renders\exchange folder, for a look.
    void Save(const wchar_t* name) {
        const std::wstring dir = std::wstring((LPCWSTR)GetProgramDir()) + L"\\renders";
        ::CreateDirectoryW(dir.c_str(), nullptr);
        ::CreateDirectoryW((dir + L"\\exchange").c_str(), nullptr);
        ::SelectObject(m_dc, m_old);
        CPictureWriter::SaveBitmap(CBitmap::FromHandle(m_bitmap), (dir + L"\\exchange\\" + name).c_str());
        ::SelectObject(m_dc, m_bitmap);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

class PptImportTest : public ::testing::Test {
protected:
    // Temporary files (streams, pictures, media copies) go to a folder of the test's own,
    // which must be empty again once the documents are gone.
    void SetUp() override { temp_.Start(folder_ / L"temp"); }
    void TearDown() override {
        documents_.clear();
        EXPECT_EQ(CountFiles(temp_.path()), 0) << "temporary files left behind";
        temp_.End();
    }
    CShowDoc* Import(const std::string& file, int* result = nullptr) {
        WriteAll(path_, file);
        documents_.push_back(std::make_unique<CShowDoc>());
        CShowDoc* doc = documents_.back().get();
        const int got = doc->ImportPpt(path_.c_str());
        if (result) *result = got;
        return doc;
    }
    CBoardElementList* Objects(CShowDoc* doc, int page) {
        CShowPage* p = doc->GetShowPage(page);
        return p ? p->GetObjectList() : nullptr;
    }
    // The one text box of a presentation of the cases' bulleted paragraphs (BulletedDeck), or
    // null.
    template <class Case, size_t N>
    CTextBoxObject* ImportBulleted(const Case (&cases)[N], uint16_t size) {
        std::vector<BulletedParagraph> paragraphs;
        for (const Case& c : cases) paragraphs.push_back(c.paragraph);
        CShowDoc* doc = Import(BulletedDeck(paragraphs, size));
        if (doc->GetPageCount() != 1 || Objects(doc, 0)->GetCount() != 1) return nullptr;
        return dynamic_cast<CTextBoxObject*>(Objects(doc, 0)->GetElement(0));
    }

    // The deck with one slide more, of boxes with the text "Hi", each of a text type and with
    // style runs, imported; the first character of each box (null for an empty box).
    std::vector<CCharElement*> ImportHiBoxes(Deck& deck, const std::vector<std::pair<uint32_t, std::string>>& texts) {
        std::string shapes;
        for (size_t i = 0; i < texts.size(); ++i)
            shapes += TextShape(202, 0, (int16_t)(600 * i), 5000, (int16_t)(600 * i + 500),
                                TextHeader(texts[i].first) + TextChars(L"Hi") + texts[i].second);
        deck.slides.push_back(SlideAtom() + Drawing(shapes));
        CShowDoc* doc = Import(deck.Build());
        std::vector<CCharElement*> firsts(texts.size(), nullptr);
        if (doc->GetPageCount() != 1 || Objects(doc, 0)->GetCount() != (int)texts.size()) {
            ADD_FAILURE() << "the slide did not come in with its " << texts.size() << " boxes";
            return firsts;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            CBoardElement* box = Objects(doc, 0)->GetElement((int)i);
            EXPECT_EQ(BoxText(box), L"Hi") << i;
            firsts[i] = FirstChar(box);
        }
        return firsts;
    }

    Folder folder_;
    std::wstring path_ = folder_ / L"deck.ppt";
    TempRedirect temp_;
    CBoxAnswers boxes_;  // the messages the import shows
    std::vector<CString>& messages_ = boxes_.shown;
    std::vector<std::unique_ptr<CShowDoc>> documents_;
};

// --- the frame: slides, order, size, record walk ---------------------------------------------------

TEST_F(PptImportTest, SlidesBecomePagesInTheSlideListOrderAtTheSlideSize) {
    Deck deck;
    for (const wchar_t* name : {L"one", L"two", L"three"})
        deck.slides.push_back(SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(name))));
    deck.order = {2, 0, 1};
    // Zero fill, a record type the importer does not know and the picture type it skips,
    // between the master and the slides.
    deck.betweenRecords = std::string(13, '\0') + Atom(7777, std::string(40, 'x')) + Atom(61468, std::string(9, 'y'));
    int result = 0;
    CShowDoc* doc = Import(deck.Build(), &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(doc->GetPageCount(), 3);
    const wchar_t* names[] = {L"Page 1", L"Page 2", L"Page 3"};
    const wchar_t* texts[] = {L"three", L"one", L"two"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::wstring((LPCWSTR)doc->GetShowPage(i)->GetName()), names[i]);
        ASSERT_EQ(Objects(doc, i)->GetCount(), 1) << i;
        EXPECT_EQ(BoxText(Objects(doc, i)->GetElement(0)), texts[i]) << i;
    }
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    int32_t w = 0, h = 0;
    doc->GetPageSize(w, h);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 180);
}

// Presentations that real programs leave in odd states still open with their slides: one
// kept for PowerPoint 95 as well (its own streams at the root, the later version's in a
// storage of their own), one whose edit chain loops before it reaches the edit that lists
// the slides.
TEST_F(PptImportTest, PresentationsInOddStatesOpenWithTheirSlides) {
    using exchange_test::Node;
    auto deckOf = [](int slides) {
        Deck deck;
        deck.width = 7200;
        for (int i = 0; i < slides; ++i)
            deck.slides.push_back(
                SlideAtom() +
                Drawing(TextShape(202, 0, 0, 576, 288, TextHeader(4) + TextChars(L"Slide " + std::to_wstring(i + 1)))));
        deck.BuildStreams();
        return deck;
    };
    // Kept for both versions: the root's streams are the older version's.
    Deck dual = deckOf(2);
    const std::string dualFile =
        exchange_test::Write({{L"Root Entry", kCfbRoot, "", -1, -1, 1},
                              {L"Current User", kCfbStream, std::string("\x0b\0\0\0Old version", 15), -1, 3, -1},
                              {L"PowerPoint Document", kCfbStream, std::string(600, '\x01'), -1, -1, -1},
                              {L"PP97_DUALSTORAGE", kCfbStorage, "", -1, 2, 4},
                              {L"Current User", kCfbStream, dual.currentUser, -1, 5, -1},
                              {L"PowerPoint Document", kCfbStream, dual.documentStream, -1, -1, -1}})
            .bytes;
    // A newer edit whose previous edit is itself, and whose directory lists the document
    // only: the slides stand in the older edit's directory.
    Deck looped = deckOf(3);
    const uint32_t directory = (uint32_t)looped.documentStream.size();
    looped.documentStream += Atom(kPptPersistPtrIncrementalBlock, U32((1u << 20) | 1) + U32(0));
    const uint32_t edit = (uint32_t)looped.documentStream.size();
    looped.documentStream += Deck::UserEdit(edit, directory);
    looped.currentUser = Deck::CurrentUser(edit);
    struct Case {
        const char* what;
        std::string file;
        int pages;
    } cases[] = {
        {"kept for both versions", dualFile, 2},
        {"edit chain that loops", looped.File(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        CShowDoc* doc = Import(c.file, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(doc->GetPageCount(), c.pages);
        int32_t w = 0, h = 0;
        doc->GetPageSize(w, h);
        EXPECT_EQ(w, 300) << "the slide size";
        for (int i = 0; i < c.pages; ++i) {
            ASSERT_EQ(Objects(doc, i)->GetCount(), 1);
            EXPECT_EQ(BoxText(Objects(doc, i)->GetElement(0)), L"Slide " + std::to_wstring(i + 1));
        }
    }
    // A presentation without slides is no damage: opening it gives one blank page of its
    // slide size, without a message.
    WriteAll(path_, deckOf(0).File());
    CShowDoc empty;
    EXPECT_TRUE(empty.Open(path_.c_str()));
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(empty.GetPageCount(), 1);
    EXPECT_EQ(Objects(&empty, 0)->GetCount(), 0);
    int32_t w = 0, h = 0;
    empty.GetPageSize(w, h);
    EXPECT_EQ(w, 300) << "the slide size";
    // The same from a real file (fixtures/empty.ppt: a 10 by 7.5 inch presentation).
    const std::wstring real = std::wstring((LPCWSTR)GetProgramDir()) + L"\\fixtures\\exchange\\empty.ppt";
    ASSERT_FALSE(ReadAll(real).empty()) << "the fixture";
    CShowDoc fromFile;
    EXPECT_TRUE(fromFile.Open(real.c_str()));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(fromFile.GetPageCount(), 1);
    fromFile.GetPageSize(w, h);
    EXPECT_EQ(w, 5760 / 24);
    EXPECT_EQ(h, 4320 / 24);
}

TEST_F(PptImportTest, TheNewerEditOfAPersistIdWins) {
    Deck deck;
    deck.slides.push_back(SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"old"))));
    deck.BuildStreams();
    // A newer edit maps the slide's persist id to a second slide record written after it.
    const uint32_t newSlide = (uint32_t)deck.documentStream.size();
    deck.documentStream +=
        Container(kPptSlide, SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"new"))));
    const uint32_t block = (uint32_t)deck.documentStream.size();
    deck.documentStream += Atom(kPptPersistPtrIncrementalBlock, U32((1u << 20) | 3) + U32(newSlide));
    const uint32_t edit = (uint32_t)deck.documentStream.size();
    deck.documentStream += Deck::UserEdit(deck.userEditOffset, block);
    deck.currentUser = Deck::CurrentUser(edit);
    CShowDoc* doc = Import(deck.File());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"new");
}

TEST_F(PptImportTest, RecordReaderYieldsZerosPastTheBodyAndContainersCutTheirLastChild) {
    const uint8_t bytes[] = {1, 2, 3};
    CPptRecordReader r(bytes, 3);
    EXPECT_EQ(r.ReadU16(), 0x0201);
    EXPECT_EQ(r.ReadU32(), 0u);
    EXPECT_EQ(r.Remaining(), 0u);
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_EQ(r.ReadBytes(out, 4), 0u);
    EXPECT_EQ(out[0], 0);

    // A font collection whose second entity claims more bytes than remain: both faces are
    // read, the second from what is there.
    CShowDoc doc;
    CPptImporter importer(&doc);
    const std::string first = Atom(kPptFontEntityAtom, Utf16(L"Arial") + std::string(64 - 10 + 4, '\0'));
    std::string second = Header(kPptFontEntityAtom, 500) + Utf16(L"SimSun");
    const std::string body = first + second;
    CPptRecordReader reader(reinterpret_cast<const uint8_t*>(body.data()), (uint32_t)body.size());
    PptRecordHeader header;
    header.type = kPptFontCollection;
    importer.DispatchRecord(header, (uint32_t)body.size(), reader);
    EXPECT_EQ(reader.Remaining(), 0u);
}

// A record whose stated length runs past its container: when the bytes after some shorter
// body read as whole records up to the container's end, the record ends there and those
// records are read. A text atom's text then ends where its style runs start (they colour the
// text); without such evidence the text runs to the box's end.
TEST_F(PptImportTest, ARecordLongerThanItsContainerEndsWhereTheRecordsAfterItFillTheContainer) {
    struct Case {
        const char* what;
        std::string after;  // the bytes after the damaged atom's text
        std::wstring text;  // the box's text
        uint32_t colour;    // the first character's colour
    };
    // "Hello" and its paragraph end, red.
    const std::string red = StyleRuns(6, 0, "", 0x20000 | 0x40000, U16(20) + U32(0xFE0000FF));
    const Case cases[] = {
        {"style runs follow", red, L"Hello", 0x0000FF},
        {"style runs and another atom follow", red + Atom(kPptTextHeaderAtom, U32(0)), L"Hello", 0x0000FF},
        {"no whole record follows", Utf16(L"more"), L"Hellomore", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck;
        const std::string text = TextHeader(4) + Header(kPptTextCharsAtom, 0x7A0A) + Utf16(L"Hello") + c.after;
        deck.slides.push_back(SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, text)));
        CShowDoc* doc = Import(deck.Build());
        ASSERT_EQ(doc->GetPageCount(), 1);
        CBoardElementList* objects = Objects(doc, 0);
        ASSERT_EQ(objects->GetCount(), 1);
        EXPECT_EQ(BoxText(objects->GetElement(0)), c.text);
        CCharElement* first = FirstChar(objects->GetElement(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->format.colour, c.colour);
    }

    // The masters' list, a container of the document, and its one atom, both of stated
    // lengths that run past the document: the slides' list after them is still read as the
    // slides' list.
    Deck deck;
    const std::string master =
        Header(kPptSlidePersistAtom, 0x2B0014) + U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0);
    deck.documentChildren = Header(kPptSlideListWithText, 0x4C0000 | (uint32_t)master.size(), 1, 0xF) + master;
    deck.slides.push_back(SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"kept"))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"kept");
}

// --- text -------------------------------------------------------------------------------------------------

TEST_F(PptImportTest, TextRunsCarryStyleColourSizeAndAlignment) {
    Deck deck;
    deck.documentChildren = Container(
        kPptEnvironment,
        Container(kPptFontCollection, Atom(kPptFontEntityAtom, Utf16(L"Arial") + std::string(58, '\0')) +
                                          Atom(kPptFontEntityAtom, Utf16(L"Courier New") + std::string(46, '\0'))));
    const uint32_t scheme[8] = {0xFFFFFF, 0x112233, 0, 0x445566, 0xCCCCCC, 0, 0, 0};
    deck.master = ColourScheme(scheme);
    // "Hello": centred (paragraph), bold, red, 20 points, typeface 0 as Latin face.
    const std::string hello = TextHeader(4) + TextChars(L"Hello") +
                              StyleRuns(6, 0x0800, U16(1), 0x1 | 0x10000 | 0x200000 | 0x400000 | 0x20000 | 0x40000,
                                        U16(0x1) + U16(0) + U16(1) + U16(0) + U16(20) + U32(0xFE0000FF));
    // A title placeholder without runs, whose text lives in the slide list.
    const std::string title =
        Shape(Sp(1) + ClientAnchor(0, 300, 576, 400) + Container(kMsoClientData, Atom(kPptOutlineTextRefAtom, U32(0))));
    // 8-bit text with a zero byte inside and a vertical tab.
    const std::string bytes = TextHeader(4) + Atom(kPptTextBytesAtom, std::string("ab\x0b"
                                                                                  "c\0zz",
                                                                                  6));
    deck.slides.push_back(SlideAtom() +
                          Drawing(TextShape(1, 0, 0, 576, 288, hello) +
                                  TextShape(3, 0, 500, 576, 700, bytes, Opt({{kPropTextAnchor, 1}})) + title));
    deck.slideListTexts.push_back(TextHeader(0) + TextChars(L"Title"));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    CBoardElementList* objects = Objects(doc, 0);
    ASSERT_EQ(objects->GetCount(), 3);

    auto* box = dynamic_cast<CTextBoxObject*>(objects->GetElement(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frameType, kTextBoxRectangle);
    EXPECT_EQ(BoxText(box), L"Hello");
    CCharElement* h = FirstChar(box);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->format.bold, 1);
    EXPECT_EQ(h->format.colour, 0x0000FFu);
    EXPECT_EQ(h->format.size, SnapFontSize(400)) << "20 points";
    EXPECT_EQ(std::wstring((LPCWSTR)h->format.face), L"Arial");
    auto* end = dynamic_cast<CParaMark*>(box->GetText()->GetAt(box->GetText()->GetCount() - 1));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->paraFormat.alignment, kAlignCentre);

    auto* oval = dynamic_cast<CTextBoxObject*>(objects->GetElement(1));
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->frameType, kTextBoxEllipse);
    EXPECT_EQ(oval->verticalAlign, kTextBoxAlignCentre);
    EXPECT_EQ(BoxText(oval), L"ab\nc") << "the vertical tab breaks the paragraph; the zero byte ends the text";

    CCharElement* t = FirstChar(objects->GetElement(2));
    EXPECT_EQ(BoxText(objects->GetElement(2)), L"Title");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format.size, SnapFontSize(880)) << "44 points";
    EXPECT_EQ(t->format.colour, 0x112233u) << "the scheme's text colour";
}

// The face of a character: a run's typeface reference, alone or with others, names its
// Latin face; a character no run names takes the document's first face, never a symbol
// face further down the list (its letters would turn into symbols).
TEST_F(PptImportTest, CharactersTakeTheTypefaceTheirRunNamesOrTheFirstFace) {
    Deck deck;
    auto face = [](const wchar_t* name) {
        return Atom(kPptFontEntityAtom, Utf16(name) + std::string(68 - 2 * std::wcslen(name), '\0'));
    };
    deck.documentChildren = Container(
        kPptEnvironment, Container(kPptFontCollection, face(L"Arial") + face(L"Wingdings") + face(L"Courier New")));
    struct Case {
        std::string runs;
        const wchar_t* face;
    } cases[] = {
        {"", L"Arial"},
        {StyleRuns(3, 0, "", 0x10000, U16(2)), L"Courier New"},
        {StyleRuns(3, 0, "", 0x10000 | 0x20000, U16(2) + U16(20)), L"Courier New"},
        {StyleRuns(3, 0, "", 0x20000, U16(20)), L"Arial"},
    };
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (const auto& c : cases) texts.emplace_back(4, c.runs);
    const std::vector<CCharElement*> firsts = ImportHiBoxes(deck, texts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        CCharElement* first = firsts[i];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::wstring((LPCWSTR)first->format.face), cases[i].face);
    }
}

TEST_F(PptImportTest, StyleRunFieldsAndColoursFollowTheFormat) {
    const uint32_t scheme[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(PptTextColour(0xFE00FF00, scheme), 0x00FF00u);
    EXPECT_EQ(PptTextColour(0x01000000, scheme), 2u);
    EXPECT_EQ(PptSchemeEntry(2, scheme), 3u);
    EXPECT_EQ(PptSchemeEntry(9, scheme), 0u) << "an index the scheme does not have";

    // A run with tab stops and bullets before the alignment, and the East Asian and ANSI
    // references without the typeface.
    CPptText text(18, 0, 100);
    const std::string chars = Utf16(L"xy");
    text.SetChars16(reinterpret_cast<const uint8_t*>(chars.data()), (uint32_t)chars.size());
    const std::string runs = U32(3) + U16(0) + U32(0x000F | 0x0800 | 0x1000 | 0x100000) + U16(0) + U16(2) + U16(250) +
                             U16(2) + U32(10) + U32(20) + U32(3) + U32(0x200000 | 0x400000) + U16(4) + U16(5);
    CPptRecordReader reader(reinterpret_cast<const uint8_t*>(runs.data()), (uint32_t)runs.size());
    PptStyleContext context;
    context.masterScheme = scheme;
    ApplyPptStyleRuns(text, reader, context);
    EXPECT_EQ(text.GetChar(1).alignment, 2);
    EXPECT_EQ(text.GetChar(1).spacing, 250);
    EXPECT_EQ(text.GetChar(0).latinFace, 4);
    EXPECT_EQ(text.GetChar(0).chineseFace, 5);
    EXPECT_EQ(text.GetChar(0).colour, 2u) << "without the colour field: the scheme's text colour";
}

// --- shapes, groups and backgrounds ---------------------------------------------------------------------

TEST_F(PptImportTest, AGroupScaledToHalfPlacesItsShapesAtHalfScale) {
    Deck deck;
    auto child = [](int32_t l, int32_t t, int32_t r, int32_t b, const wchar_t* text) {
        return Shape(Sp(1) + ChildAnchor(l, t, r, b) + Container(kMsoClientTextbox, TextHeader(4) + TextChars(text)));
    };
    const std::string group = Group(GroupAtom(0, 0, 1000, 1000) + Sp(0, 0x1) + ClientAnchor(0, 0, 500, 500),
                                    child(200, 200, 400, 400, L"a") + child(0, 0, 1000, 1000, L"b"));
    // A shape after the group in the drawing container, outside every group.
    deck.slides.push_back(SlideAtom() + Drawing(group, TextShape(1, 0, 0, 100, 100, TextHeader(4) + TextChars(L"c"))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    CBoardElementList* objects = Objects(doc, 0);
    ASSERT_EQ(objects->GetCount(), 2);
    auto* g = dynamic_cast<CComponentElement*>(objects->GetElement(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetRect(), CRect(0, 0, 1181, 1181));
    ASSERT_EQ(g->children.GetCount(), 2);
    // The frame of the first member, in the group's space: 200 units at half scale.
    const int k200 = (int)(200 * kPptTwipsPerUnit);
    auto* a = dynamic_cast<CTextBoxObject*>(g->children.GetElement(0));
    ASSERT_NE(a, nullptr);
    ASSERT_GE(a->points.GetCount(), 2);
    EXPECT_EQ(a->x + a->points.GetPoint(0).x, (int)(k200 * 0.5));
    EXPECT_EQ(a->y + a->points.GetPoint(0).y, (int)(k200 * 0.5));
    EXPECT_EQ(a->points.GetPoint(1).x - a->points.GetPoint(0).x, (int)(k200 * 0.5));
    EXPECT_EQ(BoxText(objects->GetElement(1)), L"c");
}

TEST_F(PptImportTest, BackgroundsTakeTheirOwnFillOrTheMasters) {
    Deck deck;
    deck.master =
        Container(kPptPpDrawing, Container(kMsoDgContainer, Shape(Sp(1) + Opt({{kPropFillType, 0},
                                                                               {kPropFillColour, 0x00AA00},
                                                                               {kPropFillBackColour, 0x0000BB},
                                                                               {kPropShapeFlags, 1}}))));
    const std::string own = Shape(Sp(1) + Opt({{kPropFillColour, 0x123456}, {kPropShapeFlags, 1}}));
    deck.slides.push_back(SlideAtom(0) + Drawing("", own));
    deck.slides.push_back(SlideAtom(0x0004) + Drawing("", own));
    // A picture background (fill type 3, blip 1), and one whose blip names no file.
    std::wstring jpeg = folder_ / L"back.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 32, 24, 0xFF808080));
    const std::string id(16, '\x61');
    deck.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + ReadAll(jpeg), 0x46A);
    deck.documentChildren = BlipStore({id});
    deck.slides.push_back(
        SlideAtom(0) + Drawing("", Shape(Sp(1) + Opt({{kPropFillType, 3}, {kPropFillBlip, 1}, {kPropShapeFlags, 1}}))));
    deck.slides.push_back(
        SlideAtom(0) + Drawing("", Shape(Sp(1) + Opt({{kPropFillType, 3}, {kPropFillBlip, 4}, {kPropShapeFlags, 1}}))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 4);
    const CShowPage* picture = doc->GetShowPage(2);
    EXPECT_EQ(picture->backgroundKind, -1);
    EXPECT_EQ(picture->gradientKind, 3);
    EXPECT_EQ(ReadAll((LPCWSTR)doc->GetMediaList()->GetFilePath(picture->backgroundKey)), ReadAll(jpeg));
    EXPECT_EQ(doc->GetShowPage(3)->gradientFlag, 0) << "a fill picture that names no file changes nothing";
    const CShowPage* first = doc->GetShowPage(0);
    EXPECT_EQ(first->gradientFlag, 1);
    EXPECT_EQ(first->colour1, 0x123456);
    const CShowPage* second = doc->GetShowPage(1);
    EXPECT_EQ(second->colour1, 0x00AA00) << "the slide follows the master background";
    EXPECT_EQ(second->colour2, 0x0000BB);
}

TEST_F(PptImportTest, AutoShapesWithoutALibraryClassLeaveTheRestOfTheSlide) {
    Deck deck;
    // A shape of no type keeps a text of its own, with or without a text id; without text it
    // adds nothing.
    deck.slides.push_back(SlideAtom() + Drawing(Shape(Sp(12) + ClientAnchor(0, 0, 9, 9)) +
                                                TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"kept")) +
                                                TextShape(0, 0, 300, 576, 400, TextHeader(4) + TextChars(L"typeless")) +
                                                Shape(Sp(0) + ClientAnchor(0, 0, 9, 9))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 2);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"kept");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(1)), L"typeless");
}

// Auto-shapes come in as the library's shapes with their points, own values and colours,
// and paint on the page.
TEST_F(PptImportTest, AutoShapesBecomeLibraryShapesThatPaint) {
    const std::string red = Opt({{kPropFillColour, 0x0000FF}, {kPropFillFlags, 0x00100010}});
    Deck deck;
    deck.slides.push_back(
        SlideAtom() +
        Drawing(Shape(Sp(1) + ClientAnchor(0, 0, 576, 288)) + Shape(Sp(3) + red + ClientAnchor(0, 300, 200, 500)) +
                Shape(Sp(13, 0x40) + red + ClientAnchor(300, 300, 500, 400)) +
                Shape(Sp(186) + ClientAnchor(600, 0, 700, 100)) + Shape(Sp(71) + ClientAnchor(600, 200, 800, 300)) +
                Shape(Sp(12) + ClientAnchor(0, 0, 9, 9))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    CBoardElementList* objects = Objects(doc, 0);
    ASSERT_EQ(objects->GetCount(), 5) << "the star (type 12) has no row";
    auto* rectangle = dynamic_cast<CShapeElement*>(objects->GetElement(0));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->shapeId, 0x300c);
    ASSERT_EQ(rectangle->points.GetCount(), 2);
    EXPECT_EQ(rectangle->points.GetPoint(1), CPoint(1360, 680));
    EXPECT_EQ(rectangle->GetRect(), CRect(0, 0, 1360, 680));
    auto* ellipse = dynamic_cast<CShapeElement*>(objects->GetElement(1));
    EXPECT_EQ(ellipse->shapeId, 0x300a);
    EXPECT_EQ(ellipse->fillColour, 0x0000FFu);
    auto* arrow = dynamic_cast<CShapeElement*>(objects->GetElement(2));
    EXPECT_EQ(arrow->shapeId, 0x1305);
    ASSERT_EQ(arrow->points.GetCount(), 3);
    const CPoint tail = arrow->points.GetPoint(0), tip = arrow->points.GetPoint(1), handle = arrow->points.GetPoint(2);
    EXPECT_GT(tail.x, tip.x) << "flipped: it points left";
    EXPECT_EQ(handle.x - tip.x, (tail.x - tip.x) / 4) << "its handle a quarter in from the tip";
    auto* pair = dynamic_cast<CShapeBracketPair*>(objects->GetElement(3));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->bracketKind, 0x3001);
    auto* burst = dynamic_cast<CShapeClosedPolyline*>(objects->GetElement(4));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->points.GetCount(), 24);
    EXPECT_EQ(burst->smoothFlags, std::vector<BYTE>(24, 0));

    // The page painted to a bitmap shows the red ellipse at its centre.
    const PaintedObjects painted(objects, 800, 600);
    const CRect e = ellipse->GetRect();
    const int cx = (e.left + e.right) / 2 / 15, cy = (e.top + e.bottom) / 2 / 15;
    EXPECT_EQ(painted.Pixel(cx, cy), RGB(255, 0, 0)) << cx << ", " << cy;
    const CRect a = arrow->GetRect();
    EXPECT_EQ(painted.Pixel((a.left + a.right) / 2 / 15, (a.top + a.bottom) / 2 / 15), RGB(255, 0, 0));
}

// A text box that shows no frame (no line, no fill) puts its text where the shape's insets
// put it, its own or the usual tenth and twentieth of an inch; a box with a line keeps the
// shape's place.
TEST_F(PptImportTest, FramelessTextBoxesKeepTheShapesTextInsets) {
    const std::vector<Prop> frameless = {{511, 0x80000}, {447, 0x100000}};
    std::vector<Prop> inset = frameless;
    // 80, 40, 20 and 0 master units (1587.5 EMUs each).
    inset.insert(inset.end(), {{129, 127000}, {130, 63500}, {131, 31750}, {132, 0}});
    Deck deck;
    deck.slides.push_back(
        SlideAtom() + Drawing(TextShape(202, 100, 100, 400, 200, TextHeader(4) + TextChars(L"Own"), Opt(inset)) +
                              TextShape(202, 100, 300, 400, 400, TextHeader(4) + TextChars(L"Usual"), Opt(frameless)) +
                              TextShape(202, 100, 500, 400, 600, TextHeader(4) + TextChars(L"Framed"))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 3);
    struct Case {
        const wchar_t* text;
        int top, bottom;  // the anchor's, master units
        CRect insets;     // twips from the anchor's sides; the framed box's are its frame's own
    };
    const Case cases[] = {
        {L"Own", 100, 200, CRect(PptUnitsToTwips(80), PptUnitsToTwips(40), PptUnitsToTwips(20), 0)},
        {L"Usual", 300, 400, CRect(136, 68, 136, 68)},  // 57.6 and 28.8 units
        {L"Framed", 500, 600, CRect(80, 160, 80, 0)},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << std::wstring(c.text));
        auto* box = dynamic_cast<CTextBoxObject*>(Objects(doc, 0)->GetElement(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(box), c.text);
        CRect text;
        box->GetTextRect(text);
        text.OffsetRect(box->x, box->y);
        const CRect anchor(PptUnitsToTwips(100), PptUnitsToTwips(c.top), PptUnitsToTwips(400),
                           PptUnitsToTwips(c.bottom));
        EXPECT_EQ(text, CRect(anchor.left + c.insets.left, anchor.top + c.insets.top, anchor.right - c.insets.right,
                              anchor.bottom - c.insets.bottom));
    }

    // A real slide (fixtures/text-insets.ppt): four boxes at the same height whose first has
    // a top inset a line deeper; its text stands lower than the second box's.
    CShowDoc fromFile;
    ASSERT_TRUE(OpenFixture(fromFile, L"text-insets.ppt"));
    ASSERT_EQ(fromFile.GetPageCount(), 1);
    std::map<std::wstring, int> textTops;
    for (int k = 0; k < Objects(&fromFile, 0)->GetCount(); ++k)
        if (auto* box = dynamic_cast<CTextBoxObject*>(Objects(&fromFile, 0)->GetElement(k)))
            textTops[BoxText(box)] = box->y + box->textOrigin.y;
    ASSERT_TRUE(textTops.count(L"TEST1") && textTops.count(L"TEST2"));
    EXPECT_GT(textTops[L"TEST1"], textTops[L"TEST2"] + 300);
}

// Paragraph bullets come in before the paragraph's text, at its size: the bullet's own
// character; a symbol font's code (a byte or its private-use form) as the face's character
// 0xF000 + code in that face, where the face draws it here, else as the round bullet in the
// text's face (a font is a symbol font by its face or by its character set); a Unicode
// character in a symbol face as itself in the text's face; a paragraph whose flags say no
// bullet has none.
TEST_F(PptImportTest, BulletedParagraphsStartWithTheirBullet) {
    // Wine's "Symbol" is a face of Unicode characters without the private-use ones; a
    // system's own "Symbol" has them.
    const bool symbolDrawn = FaceHasCharacters(L"Symbol", L"\xF0B7");
    struct Case {
        BulletedParagraph paragraph;
        wchar_t shown;        // the bullet's character, 0 for none
        const wchar_t* face;  // its face; null: the text model's choice, never the symbol face
    };
    const Case cases[] = {
        {{L"One", true, 0x2013, 0}, 0x2013, nullptr},       // a dash in the text's face
        {{L"Two", true, 0xF0A7, 2}, 0xF0A7, L"Wingdings"},  // a Wingdings code in its private-use form
        {{L"Three", false, 0, 0}, 0, nullptr},              // no bullet
        {{L"Four", true, 'l', 3}, 0x2022, L"Arial"},        // a face this machine lacks: the round bullet
        {{L"Five", true, 0x25CF, 4}, 0x25CF, nullptr},      // a Unicode character in a symbol face
        {{L"Six", true, 0xE4, 3}, 0x2022, L"Arial"},        // another code of the face it lacks
        {{L"Seven", true, 0x6E, 2}, 0xF06E, L"Wingdings"},  // a Wingdings byte code: the black square
        {{L"Nine", true, 0xD8, 2}, 0xF0D8, L"Wingdings"},   // an arrowhead
        {{L"Ten", true, 0xF0FC, 2}, 0xF0FC, L"Wingdings"},  // a tick
        {{L"Eleven", true, 0xF0A7, 0}, 0x2022, L"Arial"},   // a private-use code the text's face lacks
        // the Symbol font's bullet, where the system's "Symbol" draws it
        {{L"Eight", true, 0xB7, 5}, symbolDrawn ? L'\xF0B7' : L'\x2022', symbolDrawn ? L"Symbol" : L"Arial"},
    };
    CTextBoxObject* box = ImportBulleted(cases, 0);
    ASSERT_NE(box, nullptr);
    CTextFrame* frame = box->GetText();
    const std::vector<CInlineElement*> starts = ParagraphStarts(box);
    ASSERT_EQ(starts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::wstring(c.paragraph.text));
        auto* start = dynamic_cast<CCharElement*>(starts[i]);
        ASSERT_NE(start, nullptr);
        if (!c.shown) {
            EXPECT_EQ(start->ch, c.paragraph.text[0]);
            continue;
        }
        EXPECT_EQ(start->ch, c.shown);
        if (c.face)
            EXPECT_EQ(start->format.face, CString(c.face));
        else
            EXPECT_NE(start->format.face, CString(c.paragraph.face == 4 ? L"StarSymbol" : L"Wingdings"));
        EXPECT_EQ(start->format.size, SnapFontSize(18 * 20)) << "the text's size";
        // The bullet measures in its face, and the text follows it on its line.
        EXPECT_GT(start->width, 0);
        EXPECT_GT(start->height, 0);
        int k = 0;
        while (frame->GetAt(k) != start) ++k;
        ASSERT_LT(k + 2, frame->GetCount());
        EXPECT_EQ(frame->GetAt(k + 1)->GetCode(), kRoleSpace) << "a space between the bullet and the text";
        const CInlineElement* text = frame->GetAt(k + 2);
        EXPECT_EQ(text->lineTop, start->lineTop) << "one line";
        EXPECT_GE(text->x, start->x + start->width);
    }

    // A real presentation whose bullets are codes of a font of the symbol set
    // (fixtures/symbol-set-bullets.ppt): its second slide's bulleted lines start with the
    // round bullet, never with the code's letter.
    CShowDoc fromFile;
    ASSERT_TRUE(OpenFixture(fromFile, L"symbol-set-bullets.ppt"));
    ASSERT_GE(fromFile.GetPageCount(), 2);
    std::wstring slide;
    for (const std::wstring& text : PageTexts(fromFile, 1)) slide += text;
    EXPECT_NE(slide.find(L"\x2022 Terrific cultural enrichment"), std::wstring::npos) << slide;
    EXPECT_NE(slide.find(L"\x2022 We made new connections"), std::wstring::npos) << slide;
    EXPECT_EQ(slide.find(L"l Terrific"), std::wstring::npos) << slide;
    // Its first slide's subtitle states no alignment: it takes its master's centred-body
    // style's, the left.
    int bodies = 0;
    for (int k = 0; k < Objects(&fromFile, 0)->GetCount(); ++k) {
        auto* box = dynamic_cast<CTextBoxObject*>(Objects(&fromFile, 0)->GetElement(k));
        if (!box || BoxText(box).find(L"Impossible!") == std::wstring::npos) continue;
        ++bodies;
        auto* end = dynamic_cast<CParaMark*>(box->GetText()->GetAt(box->GetText()->GetCount() - 1));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->paraFormat.alignment, kAlignLeft);
    }
    EXPECT_EQ(bodies, 1);
}

// Bullets of a symbol face draw the face's pictures at the text's size: the Wingdings
// black square and small square as filled squares, its tick and arrowhead as neither a
// square nor a round dot (not a round bullet, a letter or an empty box), while the bullet
// of a face this machine lacks is the round dot.
TEST_F(PptImportTest, SymbolFaceBulletsDrawTheirPictures) {
    enum Shape { kSquare, kRound, kOther };
    struct Case {
        BulletedParagraph paragraph;
        Shape shape;
    };
    const Case cases[] = {
        {{L"Square", true, 0x6E, 2}, kSquare}, {{L"Small", true, 0xF0A7, 2}, kSquare},
        {{L"Tick", true, 0xFC, 2}, kOther},    {{L"Arrow", true, 0xD8, 2}, kOther},
        {{L"Round", true, 'l', 3}, kRound},
    };
    CTextBoxObject* box = ImportBulleted(cases, 48);
    ASSERT_NE(box, nullptr);
    PaintedObjects painted(documents_.back()->GetShowPage(0), 700, 500);
    painted.Save(L"ppt_symbol_bullets.png");
    const std::vector<CInlineElement*> starts = ParagraphStarts(box);
    ASSERT_EQ(starts.size(), std::size(cases));
    CTextFrame* frame = box->GetText();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::wstring(cases[i].paragraph.text));
        // The bullet's column of its line: from the bullet to its paragraph's first letter.
        int k = 0;
        while (frame->GetAt(k) != starts[i]) ++k;
        ASSERT_LT(k + 2, frame->GetCount());
        const CInlineElement* bullet = starts[i];
        const CInlineElement* letter = frame->GetAt(k + 2);
        const int left = (box->x + box->textOrigin.x + bullet->x) / 15;
        const int right = (box->x + box->textOrigin.x + letter->x) / 15;
        const int top = (box->y + box->textOrigin.y + bullet->lineTop) / 15;
        const int bottom = (box->y + box->textOrigin.y + bullet->lineTop + bullet->lineHeight) / 15;
        ASSERT_GT(right - left, 4);
        ASSERT_GT(bottom - top, 20);
        // Its ink: the dark pixels and the box around them.
        int dark = 0, inkLeft = INT_MAX, inkTop = INT_MAX, inkRight = -1, inkBottom = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const COLORREF p = painted.Pixel(x, y);
                if (GetRValue(p) + GetGValue(p) + GetBValue(p) >= 384) continue;
                ++dark;
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
            }
        ASSERT_GT(dark, 20) << "the bullet draws ink";
        const int inkWidth = inkRight - inkLeft + 1, inkHeight = inkBottom - inkTop + 1;
        const double filled = (double)dark / (inkWidth * inkHeight);
        const bool even = inkWidth * 5 >= inkHeight * 4 && inkHeight * 5 >= inkWidth * 4;
        const Shape shape = even && filled >= 0.9 ? kSquare : even && filled >= 0.65 ? kRound : kOther;
        EXPECT_EQ(shape, cases[i].shape) << inkWidth << " x " << inkHeight << " pixels, " << filled << " of them ink";
    }
}

// A paragraph whose later-version properties name a picture of the document's bullet
// pictures shows that picture as its bullet, as high as its text and in the picture's
// proportions, drawn before the text; a name outside the list or a picture that cannot be
// read leaves the round bullet.
TEST_F(PptImportTest, PictureBulletsShowTheirPicture) {
    const std::wstring jpeg = folder_ / L"bullet.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 40, 30, 0xFF3366CC));
    // The document's bullet pictures: the JPEG, then a record of no picture kind.
    auto bulletPicture = [](const std::string& record) { return Atom(kPptBlipEntity9Atom, U8(5) + U8(0) + record); };
    const std::string pictures =
        Container(kPptBlipCollection9,
                  bulletPicture(Atom(kMsoPicJpeg, std::string(16, '\x42') + U8(0xFF) + ReadAll(jpeg), 0x46A)) +
                      bulletPicture(Atom(kPptCString, Utf16(L"no picture"))));
    auto ppt9 = [](const std::string& data) {
        return Container(kPptProgTags, Container(kPptProgBinaryTag, Atom(kPptCString, Utf16(L"___PPT9")) +
                                                                        Container(kPptBinaryTagDataBlob, data)));
    };
    // The numberings of the text: picture 0, picture 1, picture 7, none.
    auto numbering = [](int picture) {
        return picture >= 0 ? U32(0x00800000) + U16((uint16_t)picture) + U32(0) + U32(0) : U32(0) + U32(0) + U32(0);
    };
    const std::string numberings = numbering(0) + numbering(1) + numbering(7) + numbering(-1);
    const wchar_t* texts[] = {L"Picture", L"Unreadable", L"Missing", L"Plain"};
    std::wstring chars;
    std::string paragraphRuns, characterRuns;
    for (uint16_t i = 0; i < std::size(texts); ++i) {
        if (i > 0) chars += L"\r";
        chars += texts[i];
        const uint32_t count = (uint32_t)std::wcslen(texts[i]) + 1;
        paragraphRuns += U32(count) + U16(0) + U32(0x000F) + U16(0x1);
        characterRuns += U32(count) + U32(0x3C00) + U16((uint16_t)(i << 10));
    }
    Deck deck;
    deck.documentChildren = ppt9(pictures);
    deck.slides.push_back(
        SlideAtom() +
        Drawing(TextShape(1, 0, 0, 3000, 3000,
                          TextHeader(4) + TextChars(chars) + Atom(kPptStyleTextPropAtom, paragraphRuns + characterRuns),
                          Container(kMsoClientData, ppt9(Atom(kPptStyleTextProp9Atom, numberings))))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
    auto* box = dynamic_cast<CTextBoxObject*>(Objects(doc, 0)->GetElement(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), L" Picture\n\x2022 Unreadable\n\x2022 Missing\n\x2022 Plain");
    const std::vector<CInlineElement*> starts = ParagraphStarts(box);
    ASSERT_EQ(starts.size(), 4u);
    auto* picture = dynamic_cast<CPictureElement*>(starts[0]);
    ASSERT_NE(picture, nullptr) << "the picture is the bullet";
    EXPECT_EQ(picture->height, SnapFontSize(18 * 20)) << "as high as the text";
    EXPECT_EQ(picture->width, picture->height * 40 / 30);
    ASSERT_FALSE(picture->mediaKey.IsEmpty());
    EXPECT_EQ(ReadAll((LPCWSTR)doc->GetMediaList()->GetFilePath(picture->mediaKey)), ReadAll(jpeg));

    // Painted: the picture's blue before the text.
    PaintedObjects painted(doc->GetShowPage(0), 700, 500);
    painted.Save(L"ppt_picture_bullet.png");
    const int left = (box->x + box->textOrigin.x + picture->x) / 15;
    const int top = (box->y + box->textOrigin.y + picture->y) / 15;
    int blue = 0;
    for (int y = top + 2; y < top + picture->height / 15 - 2; ++y)
        for (int x = left + 2; x < left + picture->width / 15 - 2; ++x) {
            const COLORREF p = painted.Pixel(x, y);
            blue += GetBValue(p) > GetRValue(p) + 80;
        }
    EXPECT_GT(blue, (picture->width / 15 - 4) * (picture->height / 15 - 4) / 2) << "the picture's pixels";
}

// Real presentations: a Wingdings arrowhead bullet (fixtures/wingdings-bullet.ppt) is the
// face's character in that face and draws ink that is no round dot; picture bullets
// (fixtures/picture-bullets.ppt, its nineteenth slide) show their picture.
TEST_F(PptImportTest, RealFilesShowTheirSymbolAndPictureBullets) {
    CShowDoc arrow;
    ASSERT_TRUE(OpenFixture(arrow, L"wingdings-bullet.ppt"));
    CInlineElement* bullet = nullptr;
    CTextBoxObject* box = nullptr;
    for (int k = 0; k < Objects(&arrow, 0)->GetCount() && !bullet; ++k) {
        box = dynamic_cast<CTextBoxObject*>(Objects(&arrow, 0)->GetElement(k));
        if (box && BoxText(box).find(L"Hello, World") != std::wstring::npos) bullet = ParagraphStarts(box)[0];
    }
    ASSERT_NE(bullet, nullptr);
    auto* character = dynamic_cast<CCharElement*>(bullet);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->ch, L'\xF0D8');
    EXPECT_EQ(character->format.face, CString(L"Wingdings"));
    PaintedObjects painted(arrow.GetShowPage(0), 1000, 800);
    painted.Save(L"ppt_wingdings_bullet.png");
    const int left = (box->x + box->textOrigin.x + bullet->x) / 15;
    const int top = (box->y + box->textOrigin.y + bullet->lineTop) / 15;
    int dark = 0;
    for (int y = top; y < top + bullet->lineHeight / 15; ++y)
        for (int x = left; x < left + bullet->width / 15; ++x) dark += GetRValue(painted.Pixel(x, y)) < 128;
    EXPECT_GT(dark, 10) << "the arrowhead draws";

    CShowDoc pictures;
    ASSERT_TRUE(OpenFixture(pictures, L"picture-bullets.ppt"));
    ASSERT_GE(pictures.GetPageCount(), 19);
    int shown = 0;
    for (int k = 0; k < Objects(&pictures, 18)->GetCount(); ++k)
        for (CInlineElement* start : ParagraphStarts(Objects(&pictures, 18)->GetElement(k)))
            if (auto* picture = dynamic_cast<CPictureElement*>(start)) {
                ++shown;
                EXPECT_FALSE(picture->mediaKey.IsEmpty());
                EXPECT_EQ(picture->height, picture->format.size) << "as high as the text";
            }
    EXPECT_EQ(shown, 2) << "the two objectives start with their picture";
    PaintedObjects slide(pictures.GetShowPage(18), 1000, 800);
    slide.Save(L"ppt_picture_bullets.png");
}

// Fields of a slide's text: its number, the footer and the date of the headers and footers
// (the document's, or the slide's own), today's date when no date was written.
TEST_F(PptImportTest, SlideNumberFooterAndDateFieldsComeInAsText) {
    auto headersFooters = [](uint16_t instance, uint16_t flags, const std::wstring& date, const std::wstring& footer) {
        std::string children = Atom(kPptHeadersFootersAtom, U16(0) + U16(flags));
        if (!date.empty()) children += Atom(kPptCString, Utf16(date), 0);
        children += Atom(kPptCString, Utf16(footer), 2);
        return Container(kPptHeadersFooters, children, instance);
    };
    Deck deck;
    deck.documentChildren =
        headersFooters(3, 0x4 | 0x20, L"1 May", L"Class 7B") + headersFooters(4, 0x20, L"", L"Notes footer");
    const std::string fields = TextHeader(4) + TextChars(L"Page *\r*\r*") + Atom(kPptSlideNumberMcAtom, U32(5)) +
                               Atom(kPptFooterMcAtom, U32(7)) + Atom(kPptDateTimeMcAtom, U32(9) + U32(0));
    const std::string slide = Drawing(TextShape(1, 0, 0, 576, 288, fields));
    deck.slides.push_back(SlideAtom() + slide);
    deck.slides.push_back(SlideAtom() + headersFooters(0, 0x20, L"", L"Own") + slide);
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 2);
    wchar_t today[80] = {};
    ASSERT_GT(::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, today, 80), 0);
    const std::wstring texts[] = {L"Page 1\nClass 7B\n1 May", std::wstring(L"Page 2\nOwn\n") + today};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Objects(doc, i)->GetCount(), 1) << i;
        EXPECT_EQ(BoxText(Objects(doc, i)->GetElement(0)), texts[i]) << i;
    }
}

// A date field shows today's date or time in the form its index names; a date field of the
// headers and footers in the form they give.
TEST_F(PptImportTest, DateFieldsShowTheFormTheyName) {
    // The forms by index: as the text of the field comes out, digits as '9'.
    auto shape = [](const std::string& atom) {
        return Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"*") + atom));
    };
    auto digitsAsNines = [](std::wstring text) {
        for (wchar_t& c : text)
            if (c >= L'0' && c <= L'9') c = L'9';
        return text;
    };
    struct Case {
        std::string atom;
        uint16_t headersDateFormat;
        std::vector<std::wstring> forms;  // any of them (hours of one or two digits)
    } cases[] = {
        {Atom(kPptDateTimeMcAtom, U32(0) + U8(9) + U8(0) + U16(0)), 0, {L"99:99"}},
        {Atom(kPptDateTimeMcAtom, U32(0) + U8(10) + U8(0) + U16(0)), 0, {L"99:99:99"}},
        {Atom(kPptDateTimeMcAtom, U32(0) + U8(12) + U8(0) + U16(0)),
         0,
         {L"9:99:99 AM", L"9:99:99 PM", L"99:99:99 AM", L"99:99:99 PM"}},
        {Atom(kPptDateTimeMcAtom, U32(0) + U8(2) + U8(0) + U16(0)), 0, {}},
        {Atom(kPptGenericDateMcAtom, U32(0)), 9, {L"99:99"}},
    };
    Deck deck;
    for (const Case& c : cases)
        deck.slides.push_back(
            SlideAtom() +
            Container(kPptHeadersFooters, Atom(kPptHeadersFootersAtom, U16(c.headersDateFormat) + U16(0x1))) +
            shape(c.atom));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), (int)std::size(cases));
    wchar_t month[40] = {};
    ASSERT_GT(::GetDateFormatW(LOCALE_USER_DEFAULT, 0, nullptr, L"dd-MMM-yy", month, 40), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::wstring text = BoxText(Objects(doc, (int)i)->GetElement(0));
        if (cases[i].forms.empty()) {
            EXPECT_EQ(text, month);
        } else {
            const auto& forms = cases[i].forms;
            EXPECT_NE(std::find(forms.begin(), forms.end(), digitsAsNines(text)), forms.end())
                << std::string(text.begin(), text.end());
        }
    }
}

// Filled shapes paint the outline of their kind over their whole box: a square keeps its
// sharp corners, an isosceles triangle (upright and flipped) spans its box.
TEST_F(PptImportTest, ImportedSquaresAndTrianglesPaintTheirOwnOutline) {
    const std::string red = Opt({{kPropFillColour, 0x0000FF}, {kPropFillFlags, 0x00100010}});
    struct Probe {
        double fx, fy;  // a spot of the box, as fractions of its width and height
        bool inside;
    };
    struct Case {
        uint16_t type;
        uint32_t flags;
        std::vector<Probe> probes;
        int16_t right = 460;  // a box of 400 master units square, or wider
    } cases[] = {
        {1, 0, {{0.03, 0.03, true}, {0.97, 0.03, true}, {0.03, 0.97, true}, {0.97, 0.97, true}, {0.5, 0.5, true}}},
        {5,
         0,
         {{0.5, 0.1, true},
          {0.05, 0.95, true},
          {0.95, 0.95, true},
          {0.5, 0.9, true},
          {0.1, 0.1, false},
          {0.9, 0.1, false}}},
        {5, 0x80, {{0.5, 0.9, true}, {0.15, 0.05, true}, {0.85, 0.05, true}, {0.1, 0.9, false}, {0.9, 0.9, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " flags " + std::to_string(c.flags));
        Deck deck;
        deck.slides.push_back(SlideAtom() +
                              Drawing(Shape(Sp(c.type, c.flags) + red + ClientAnchor(60, 60, c.right, 460))));
        CShowDoc* doc = Import(deck.Build());
        ASSERT_EQ(doc->GetPageCount(), 1);
        CBoardElementList* objects = Objects(doc, 0);
        ASSERT_EQ(objects->GetCount(), 1);
        const PaintedObjects painted(objects, 300, 200);
        const CRect box = objects->GetElement(0)->GetRect();
        for (const Probe& p : c.probes) {
            const int x = (int)(box.left + p.fx * box.Width()) / 15, y = (int)(box.top + p.fy * box.Height()) / 15;
            EXPECT_EQ(painted.Pixel(x, y) == RGB(255, 0, 0), p.inside) << p.fx << ", " << p.fy;
        }
    }
}

// A square with a thick outline keeps sharp corners: the outline's corner reaches out to
// the corner of its own width (a round join would leave the corner's tip white), for the
// library rectangle and for a rectangle with text alike.
TEST_F(PptImportTest, ThickOutlinesOfSquaresMeetInSharpCorners) {
    const std::string blue =
        Opt({{kPropLineColour, 0xFF0000}, {kPropLineWidth, 8 * 12700}, {kPropFillFlags, 0x00100000}});
    struct Case {
        const char* what;
        std::string shape;
    } cases[] = {
        {"square", Shape(Sp(1) + blue + ClientAnchor(120, 120, 520, 520))},
        {"square with text", TextShape(1, 120, 120, 520, 520, TextHeader(4) + TextChars(L" "), blue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck;
        deck.slides.push_back(SlideAtom() + Drawing(c.shape));
        CShowDoc* doc = Import(deck.Build());
        ASSERT_EQ(doc->GetPageCount(), 1);
        CBoardElementList* objects = Objects(doc, 0);
        ASSERT_EQ(objects->GetCount(), 1);
        const PaintedObjects painted(objects, 300, 300);
        const CRect box = objects->GetElement(0)->GetRect();
        const int left = box.left / 15, top = box.top / 15, right = box.right / 15, bottom = box.bottom / 15;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        // The outline's outer edges, found from outside at the middle of each side: their
        // corners belong to the outline.
        auto edge = [&](int x, int y, int dx, int dy) {
            for (int i = 0; i < 40; ++i, x += dx, y += dy)
                if (painted.Pixel(x, y) == RGB(0, 0, 255)) return dx ? x : y;
            return -1000;
        };
        const int outerLeft = edge(left - 20, midY, 1, 0), outerRight = edge(right + 20, midY, -1, 0);
        const int outerTop = edge(midX, top - 20, 0, 1), outerBottom = edge(midX, bottom + 20, 0, -1);
        ASSERT_GT(outerLeft, left - 20) << "the outline";
        for (const POINT corner : {POINT{outerLeft, outerTop}, POINT{outerRight, outerTop},
                                   POINT{outerLeft, outerBottom}, POINT{outerRight, outerBottom}})
            EXPECT_EQ(painted.Pixel(corner.x, corner.y), RGB(0, 0, 255)) << corner.x << ", " << corner.y;
        EXPECT_EQ(painted.Pixel(midX, midY), RGB(255, 255, 255)) << "no fill";
    }
}

// WordArt comes in as the outline of its text in its font (Times New Roman when it names
// none) on layer 8, and not at all without a text; action buttons as the glyph of their
// symbol, the bevel as the bare button face.
TEST_F(PptImportTest, WordArtAndButtonsBecomeTextOutlinesAndGlyphs) {
    auto text = [](const wchar_t* t) { return Utf16(t) + U16(0); };
    const std::string blue = Opt({{kPropFillColour, 0xFF0000}});
    Deck deck;
    deck.slides.push_back(
        SlideAtom() +
        Drawing(
            Shape(Sp(136) + Opt({{192, 0, text(L"Hi")}, {197, 0, text(L"Tahoma")}}) + ClientAnchor(0, 0, 200, 100)) +
            Shape(Sp(140) + Opt({{192, 0, text(L"Yo")}}) + ClientAnchor(0, 120, 200, 220)) +
            Shape(Sp(150) + ClientAnchor(0, 240, 200, 340)) + Shape(Sp(190) + blue + ClientAnchor(300, 0, 400, 80)) +
            Shape(Sp(84) + blue + ClientAnchor(300, 100, 400, 180))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    CBoardElementList* objects = Objects(doc, 0);
    ASSERT_EQ(objects->GetCount(), 4) << "the WordArt without a text adds nothing";
    for (int i : {0, 1}) {
        auto* path = dynamic_cast<CShapeTextPath*>(objects->GetElement(i));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->shapeId, 0x1705);
        EXPECT_EQ(path->layer, 8);
        EXPECT_EQ(std::wstring((LPCWSTR)path->own.face), i == 0 ? L"Tahoma" : L"Times New Roman");
        EXPECT_EQ(std::wstring((LPCWSTR)path->own.text), i == 0 ? L"Hi" : L"Yo");
        EXPECT_EQ(path->own.bold, 0);
        EXPECT_EQ(path->own.italic, 0);
        EXPECT_GT(path->own.outline.maxX, 0) << "the text's extent";
        EXPECT_EQ(path->points.GetCount(), 2);
    }
    EXPECT_GT(dynamic_cast<CShapeTextPath*>(objects->GetElement(0))->own.outline.points.GetCount(), 4);
    for (int i : {2, 3}) {
        auto* button = dynamic_cast<CShapeSymbolGlyph*>(objects->GetElement(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->lineColour, 0xFF0000u) << "the button takes the shape's fill colour";
        EXPECT_EQ(button->points.GetCount(), 3) << "the bevel handle";
    }
    EXPECT_EQ(dynamic_cast<CShapeSymbolGlyph*>(objects->GetElement(3))->own.outline.points.GetCount(), 0)
        << "the bevel has no symbol";
}

// Bent connectors come in as the two-bend wires of the circuit page (the bends across the
// longer side), with the connector's arrows, and paint on the page.
TEST_F(PptImportTest, BentConnectorsBecomeWiresWithTheirArrows) {
    const std::string arrow = Opt({{kPropLineEndArrow, 1}, {kPropLineColour, 0x0000FF}});
    Deck deck;
    deck.slides.push_back(SlideAtom() + Drawing(Shape(Sp(34) + arrow + ClientAnchor(0, 0, 300, 100)) +
                                                Shape(Sp(34) + ClientAnchor(400, 0, 500, 300))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    CBoardElementList* objects = Objects(doc, 0);
    ASSERT_EQ(objects->GetCount(), 2);
    struct {
        UINT16 id;
        bool endArrow;
    } expected[] = {{0x2003, true}, {0x2004, false}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* wire = dynamic_cast<CShapeElement*>(objects->GetElement(i));
        ASSERT_NE(wire, nullptr);
        EXPECT_EQ(wire->shapeId, expected[i].id);
        EXPECT_EQ(wire->endEnd == 4, expected[i].endArrow);
        EXPECT_NE(wire->startEnd, 4) << "no start arrow";
        EXPECT_EQ(wire->points.GetCount(), 3) << "the ends and the bend";
    }
    const PaintedObjects painted(objects, 800, 600);
    int red = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) red += painted.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 100) << "the wire paints in its line colour";
}

TEST(PptShape, PropertyTablesReadTheirComplexDataInOrderAndTheGettersTheirDefaults) {
    // WordArt text first, then a complex property no getter names, then the picture name;
    // then an array shorter than its own header.
    const std::string text = Utf16(L"Word") + U16(0), other = std::string(6, 'o'), name = Utf16(L"pic.png");
    const std::string body = U16(0x8000 | 192) + U32((uint32_t)text.size()) + U16(0x8000 | 300) + U32(6) +
                             U16(0x8000 | 261) + U32((uint32_t)name.size()) + U16(0x8000 | 325) + U32(2) + U16(447) +
                             U32(0x00100000) + text + other + name + "ar";
    CPptRecordReader reader(reinterpret_cast<const uint8_t*>(body.data()), (uint32_t)body.size());
    CPptShape shape(kPptSlideShape);
    shape.ReadProperties(reader, 5);
    EXPECT_EQ(std::wstring((LPCWSTR)shape.wordArtText), L"Word");
    EXPECT_EQ(std::wstring((LPCWSTR)shape.pictureName), L"pic.png");
    EXPECT_TRUE(shape.HasNoFill()) << "fill flags without 0x10";
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(shape.GetLineWidth(), 2535u);
    EXPECT_EQ(shape.GetFillColor(), 0xFFFFFFu);
    EXPECT_FALSE(shape.HasNoLine());

    // A table that claims more headers than its body holds: the missing ones read as id 0.
    const std::string shortBody = U16(459) + U32(12700);
    CPptRecordReader shortReader(reinterpret_cast<const uint8_t*>(shortBody.data()), (uint32_t)shortBody.size());
    CPptShape cut(kPptSlideShape);
    cut.ReadProperties(shortReader, 3);
    EXPECT_EQ(cut.GetLineWidth(), 12700u);
    EXPECT_TRUE(cut.HasProperty(0));
}

TEST(PptAutoShape, TheTableGivesShapeIdsAndCornerOrders) {
    struct Case {
        uint32_t type;
        bool fH, fV;
        UINT16 id;
        std::vector<POINT> points;
    };
    const int W = 1360, H = 680, q = W / 4, r = H / 4;
    const Case cases[] = {
        {1, false, false, 0x300c, {{0, 0}, {W, H}}},
        {3, false, false, 0x300a, {{0, 0}, {W, H}}},
        {110, false, false, 0x3008, {{0, 0}, {W, H}}},
        {13, true, false, 0x1305, {{W, 0}, {0, H}, {q, r}}},
        {66, false, false, 0x1305, {{W, 0}, {0, H}, {q, r}}},
        {5, false, true, 0x3009, {{W / 2, H}, {W, 0}}},
        {7, true, false, 0x300b, {{q, H}, {0, 0}, {W - q, 0}}},
        {20, false, true, 0x1101, {{0, H}, {W, 0}}},
        {34, false, false, 0x2003, {{0, 0}, {W, H}, {W / 2, 0}}},
        {34, true, false, 0x2003, {{W, 0}, {0, H}, {W / 2, 0}}},
        {116, false, false, 0x1505, {{0, 0}, {W, H}}},
        {68, true, true, 0x1306, {{0, 0}, {W, H}, {q, 3 * H / 4}}},
    };
    for (const Case& c : cases) {
        PptAutoShapeMapping m;
        ASSERT_TRUE(MapPptAutoShape(c.type, W, H, c.fH, c.fV, m)) << c.type;
        EXPECT_EQ(m.shapeId, c.id) << c.type;
        ASSERT_EQ(m.points.size(), c.points.size()) << c.type;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(m.points[i].x, c.points[i].x) << c.type << " point " << i;
            EXPECT_EQ(m.points[i].y, c.points[i].y) << c.type << " point " << i;
        }
    }
    PptAutoShapeMapping m;
    for (uint32_t type : {0u, 12u, 99u, 201u, 203u, 5000u})
        EXPECT_FALSE(MapPptAutoShape(type, W, H, false, false, m)) << type;
    ASSERT_TRUE(MapPptAutoShape(193, W, H, false, false, m));
    EXPECT_EQ(std::wstring((LPCWSTR)m.glyphFace), L"Wingdings 3");
    EXPECT_EQ(m.glyphChar, 0xF075);
    ASSERT_TRUE(MapPptAutoShape(38, W, H, false, false, m));
    EXPECT_EQ(m.smooth, std::vector<BYTE>(4, 1));

    struct Line {
        bool noLine;
        uint32_t dashing, width;
        UINT16 style;
    } lines[] = {{true, 0, 2535, 1},        {false, 0, 2535, 2}, {false, 0, 0, 13}, {false, 0, 12700 * 3, 8},
                 {false, 0, 12700 * 9, 13}, {false, 2, 0, 4},    {false, 9, 0, 5},  {false, 10, 0, 6},
                 {false, 7, 0, 3},          {false, 11, 0, 99}};
    for (const Line& l : lines)
        EXPECT_EQ(PptLineStyle(l.noLine, l.dashing, l.width, 99), l.style) << l.dashing << " " << l.width;
}

// --- pictures ---------------------------------------------------------------------------------------------

std::string MetafileRecord(uint16_t type, const std::string& data, uint32_t widthEmu, uint32_t heightEmu,
                           bool compress) {
    std::string packed = data;
    if (compress) {
        uLongf size = compressBound((uLong)data.size());
        packed.resize(size);
        ::compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                   (uLong)data.size());
        packed.resize(size);
    }
    const std::string body = std::string(16, '\x11') + U32((uint32_t)data.size()) + std::string(16, '\0') +
                             U32(widthEmu) + U32(heightEmu) + U32((uint32_t)packed.size()) + U8(compress ? 0 : 0xFE) +
                             U8(0xFE) + packed;
    return Atom(type, body, type == kMsoPicWmf ? 0x216 : 0x3D4);
}

TEST_F(PptImportTest, PictureRecordsBecomeFilesAndShapesTakeThem) {
    const std::string metafile(300, 'M');
    // WMF: a placeable header with 2540 units per inch and its checksum, then the data.
    const std::string wmf = MetafileRecord(kMsoPicWmf, metafile, 914400, 457200, true);
    const CString wmfPath =
        WritePptPicture(kMsoPicWmf, 0x216, reinterpret_cast<const uint8_t*>(wmf.data()) + 8, (uint32_t)wmf.size() - 8);
    ASSERT_FALSE(wmfPath.IsEmpty());
    const std::string written = ReadAll((LPCWSTR)wmfPath);
    ASSERT_EQ(written.size(), 22 + metafile.size());
    EXPECT_EQ(written.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(written.substr(10, 6), U16(2540) + U16(1270) + U16(2540));
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i) checksum ^= (uint8_t)written[2 * i] | ((uint8_t)written[2 * i + 1] << 8);
    EXPECT_EQ(written.substr(20, 2), U16(checksum));
    EXPECT_EQ(written.substr(22), metafile);
    DeleteFileForced(wmfPath);
    // EMF stored uncompressed: no header, the data as they are.
    const std::string emf = MetafileRecord(kMsoPicEmf, metafile, 100, 100, false);
    const CString emfPath =
        WritePptPicture(kMsoPicEmf, 0x3D4, reinterpret_cast<const uint8_t*>(emf.data()) + 8, (uint32_t)emf.size() - 8);
    EXPECT_EQ(ReadAll((LPCWSTR)emfPath), metafile);
    DeleteFileForced(emfPath);
    // PNG with a second id: the data start at 33.
    const std::string png = std::string(33, '\x22') + "\x89PNG-data";
    const CString pngPath =
        WritePptPicture(kMsoPicPng, 0x6E1, reinterpret_cast<const uint8_t*>(png.data()), (uint32_t)png.size());
    EXPECT_EQ(ReadAll((LPCWSTR)pngPath), "\x89PNG-data");
    DeleteFileForced(pngPath);

    // A slide with a JPEG picture shape (blip 1) and a shape whose blip names nothing.
    std::wstring jpeg = folder_ / L"pic.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 40, 30, 0xFF3366CC));
    const std::string jpegBytes = ReadAll(jpeg);
    const std::string id(16, '\x42');
    Deck deck;
    deck.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + jpegBytes, 0x46A) + wmf;
    // A sound link whose file is not on this computer: its shape stays a picture.
    deck.documentChildren =
        BlipStore({id, std::string(16, '\x11')}) +
        Container(kPptExObjList, Container(kPptExWavAudioLink, Atom(kPptExMediaAtom, U32(1) + U16(0)) +
                                                                   Atom(kPptCString, Utf16(L"C:\\missing\\a.wav"))));
    deck.slides.push_back(SlideAtom() + Drawing(Shape(Sp(75) + Opt({{kPropBlip, 1}, {kPropTransparentColour, 0}}) +
                                                      ClientAnchor(0, 0, 576, 432) +
                                                      Container(kMsoClientData, Atom(kPptExObjRefAtom, U32(1)))) +
                                                Shape(Sp(75) + Opt({{kPropBlip, 7}}) + ClientAnchor(0, 0, 10, 10))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1) << "a blip that names no file adds nothing";
    auto* picture = dynamic_cast<CPictureObject*>(Objects(doc, 0)->GetElement(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetRect(), CRect(0, 0, 1360, 1020));
    EXPECT_EQ(picture->transparent, 1u);
    EXPECT_EQ(std::string(ReadAll((LPCWSTR)doc->GetMediaList()->GetFilePath(picture->id))), jpegBytes);
    EXPECT_EQ(CountFiles(temp_.path()), 1) << "the unused WMF file went with the import; the media copy stays";
    EXPECT_NE(doc->GetShowPage(0)->MakeThumbnail(1), nullptr);
}

// Pictures keep the slide's stacking order: one over a filled rectangle shows, one under a
// later rectangle is covered. (In a layer of their own below the boxes and shapes, every
// picture of a slide lay under its master's rectangle that fills the slide.)
TEST_F(PptImportTest, PicturesKeepTheSlidesStackingOrder) {
    const std::wstring jpeg = folder_ / L"blue.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 40, 30, 0xFF3366CC));
    const std::string id(16, '\x42');
    const std::string red = Opt({{kPropFillColour, 0x0000FF}, {kPropFillFlags, 0x00100010}});
    Deck deck;
    deck.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + ReadAll(jpeg), 0x46A);
    deck.documentChildren = BlipStore({id});
    deck.slides.push_back(SlideAtom() +
                          Drawing(Shape(Sp(1) + red + ClientAnchor(0, 0, 576, 432)) +
                                  Shape(Sp(75) + Opt({{kPropBlip, 1}}) + ClientAnchor(100, 100, 300, 300)) +
                                  Shape(Sp(1) + red + ClientAnchor(200, 100, 300, 300))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 3);
    ASSERT_TRUE(Objects(doc, 0)->GetElement(1)->IsPicture());
    const PaintedObjects painted(doc->GetShowPage(0), 800, 600);
    auto pixel = [&](int x, int y) { return painted.Pixel(PptUnitsToTwips(x) / 15, PptUnitsToTwips(y) / 15); };
    const COLORREF shown = pixel(150, 200);
    EXPECT_GT(GetBValue(shown), GetRValue(shown))
        << "the picture shows over the rectangle under it: " << std::hex << shown;
    EXPECT_EQ(pixel(250, 200), RGB(255, 0, 0)) << "the later rectangle covers the picture";
}

// Writers name a picture by an id that is its record's second id, or no record's at all:
// the place of the record in the picture stream decides. A place whose record the import
// cannot show (a Macintosh picture) and an empty slot show nothing, never another picture;
// an entry without a place still finds its picture by its id.
TEST_F(PptImportTest, BlipStoreEntriesNameThePictureAtTheirPlace) {
    std::string jpegs[3];
    for (int i = 0; i < 3; ++i) {
        const std::wstring path = folder_ / (L"p" + std::to_wstring(i) + L".jpg").c_str();
        ASSERT_TRUE(exchange_test::WriteRealJpeg(path, 20 + 10 * i, 20, 0xFF000000u | (0x40u << (8 * i))));
        jpegs[i] = ReadAll(path);
    }
    const std::string first(16, '\x21'), second(16, '\x22'), pict(16, '\x23'), last(16, '\x24');
    const std::string records[] = {
        Atom(kMsoPicJpeg, first + U8(0xFF) + jpegs[0], 0x46A),
        Atom(kMsoPicJpeg, std::string(16, '\x25') + second + U8(0xFF) + jpegs[1], 0x46B),
        Atom(kMsoPicPict, pict + std::string(34, '\0') + "QuickDraw", 0x542),
        Atom(kMsoPicJpeg, last + U8(0xFF) + jpegs[2], 0x46A),
    };
    Deck deck;
    uint32_t places[4] = {};
    for (int i = 0; i < 4; ++i) {
        places[i] = (uint32_t)deck.pictures.size();
        deck.pictures += records[i];
    }
    auto sizeOf = [&](int i) { return (uint32_t)records[i].size(); };
    struct {
        std::string entry;
        int jpeg;  // the JPEG the shape shows, -1 for none
    } cases[] = {
        {BlipEntry(std::string(16, '\x77'), sizeOf(0), places[0]), 0},  // an id no record has
        {BlipEntry(second, sizeOf(1), places[1]), 1},
        {BlipEntry(pict, sizeOf(2), places[2], 4), -1},
        {BlipEntry(std::string(16, '\0'), 0, 0, 0), -1},
        {BlipEntry(last), 2},
    };
    std::string entries, shapes;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        entries += cases[i].entry;
        const int16_t left = (int16_t)(100 * i);
        shapes += Shape(Sp(75) + Opt({{kPropBlip, (uint32_t)(i + 1)}}) + ClientAnchor(left, 0, left + 90, 90));
        if (cases[i].jpeg >= 0) expected.push_back(std::to_string(i) + ":" + std::to_string(cases[i].jpeg));
    }
    deck.documentChildren = BlipStoreOf(entries);
    deck.slides.push_back(SlideAtom() + Drawing(shapes));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    std::vector<std::string> shown;
    for (int i = 0; i < Objects(doc, 0)->GetCount(); ++i) {
        CBoardElement* object = Objects(doc, 0)->GetElement(i);
        const std::string bytes = ReadAll((LPCWSTR)doc->GetMediaList()->GetFilePath(object->id));
        const std::string* which = std::find(jpegs, jpegs + 3, bytes);
        shown.push_back(std::to_string(object->GetRect().left / PptUnitsToTwips(100)) + ":" +
                        (which == jpegs + 3 ? "?" : std::to_string(which - jpegs)));
    }
    EXPECT_EQ(shown, expected) << "shape:JPEG of each picture on the slide";
}

// The same in a real file (fixtures/picture-places.ppt): thirteen of its fourteen slides
// have a picture background of their own, and its blip store names ids no record has.
TEST_F(PptImportTest, ARealFilesSlidesShowEachTheBackgroundPictureTheyName) {
    const std::wstring real = std::wstring((LPCWSTR)GetProgramDir()) + L"\\fixtures\\exchange\\picture-places.ppt";
    ASSERT_FALSE(ReadAll(real).empty()) << "the fixture";
    documents_.push_back(std::make_unique<CShowDoc>());
    CShowDoc* doc = documents_.back().get();
    ASSERT_TRUE(doc->ImportPpt(real.c_str()));
    ASSERT_EQ(doc->GetPageCount(), 14);
    std::set<std::string> pictures;
    int pictured = 0;
    for (int p = 0; p < doc->GetPageCount(); ++p) {
        const CString& key = doc->GetShowPage(p)->backgroundKey;
        if (key.IsEmpty()) continue;
        ++pictured;
        pictures.insert(ReadAll((LPCWSTR)doc->GetMediaList()->GetFilePath(key)));
    }
    EXPECT_EQ(pictured, 13);
    EXPECT_EQ(pictures.size(), 13u) << "each background is a picture of its own";
}

// A picture shape that refers to a linked sound or video becomes a media object when the
// file is on this computer under a sound or video extension (compared upper-cased); any
// other link leaves it a picture. The media objects keep the file in the document, the
// video the shape's picture as its still, and both come back from a saved document.
TEST_F(PptImportTest, LinkedSoundsAndVideosBecomeMediaObjects) {
    SetUpControl(&boxes_);  // the object factory, for opening the saved documents
    const std::wstring sound = folder_ / L"bell.wav", mixed = folder_ / L"tune.Mp3", video = folder_ / L"clip.avi";
    const std::wstring text = folder_ / L"notes.txt";
    for (const std::wstring& file : {sound, mixed, video, text})
        WriteAll(file, "media bytes of " + std::string(file.begin(), file.end()));
    std::wstring jpeg = folder_ / L"still.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 40, 30, 0xFF3366CC));
    const std::string jpegBytes = ReadAll(jpeg);
    const std::string id(16, '\x42');
    const struct {
        std::wstring path;
        uint16_t container;
        const char* kind;  // "audio", "video" or "picture"
    } cases[] = {
        {text, kPptExVideo, "picture"},
        {sound, kPptExWavAudioLink, "audio"},
        {mixed, kPptExMidiAudio, "audio"},
        {video, kPptExVideo, "video"},
        {folder_ / L"gone.wav", kPptExWavAudioLink, "picture"},
        {text, kPptExVideo, "picture"},
        {L"\\\\server\\share\\bell.wav", kPptExWavAudioLink, "picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        Deck deck;
        deck.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + jpegBytes, 0x46A);
        deck.documentChildren =
            BlipStore({id}) + Container(kPptExObjList, Container(c.container, Atom(kPptExMediaAtom, U32(5) + U16(0)) +
                                                                                  Atom(kPptCString, Utf16(c.path))));
        deck.slides.push_back(SlideAtom() +
                              Drawing(Shape(Sp(75) + Opt({{kPropBlip, 1}}) + ClientAnchor(0, 0, 576, 432) +
                                            Container(kMsoClientData, Atom(kPptExObjRefAtom, U32(5))))));
        CShowDoc* doc = Import(deck.Build());
        ASSERT_EQ(doc->GetPageCount(), 1);
        ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
        CBoardElement* object = Objects(doc, 0)->GetElement(0);
        EXPECT_EQ(object->GetRect(), CRect(0, 0, 1360, 1020));
        const std::string kind = object->IsAudio()     ? "audio"
                                 : object->IsVideo()   ? "video"
                                 : object->IsPicture() ? "picture"
                                                       : "?";
        ASSERT_EQ(kind, c.kind);
        CMediaList* media = doc->GetMediaList();
        const std::string bytes = kind == "picture" ? jpegBytes : ReadAll(c.path);
        EXPECT_EQ(ReadAll((LPCWSTR)media->GetFilePath(object->id)), bytes) << "the file is in the document";
        if (auto* clip = dynamic_cast<CVideoObject*>(object)) {
            EXPECT_EQ(clip->nativeWidth, 1360 / 15);
            EXPECT_EQ(clip->nativeHeight, 1020 / 15);
            EXPECT_EQ(ReadAll((LPCWSTR)media->GetFilePath(clip->stillKey)), jpegBytes)
                << "the shape's picture is the still";
        }
        // Saved and opened again, the object is the same kind with the same file.
        const std::wstring saved = folder_ / L"deck.qiv";
        ASSERT_TRUE(doc->WriteFile(saved.c_str()));
        documents_.push_back(std::make_unique<CShowDoc>());
        CShowDoc* back = documents_.back().get();
        ASSERT_TRUE(back->Open(saved.c_str()));
        ASSERT_EQ(Objects(back, 0)->GetCount(), 1);
        CBoardElement* again = Objects(back, 0)->GetElement(0);
        EXPECT_EQ(again->IsAudio(), object->IsAudio());
        EXPECT_EQ(again->IsVideo(), object->IsVideo());
        EXPECT_EQ(again->GetRect(), object->GetRect());
        EXPECT_EQ(ReadAll((LPCWSTR)back->GetMediaList()->GetFilePath(again->id)), bytes);
        if (auto* clip = dynamic_cast<CVideoObject*>(again)) {
            EXPECT_EQ(ReadAll((LPCWSTR)back->GetMediaList()->GetFilePath(clip->stillKey)), jpegBytes);
            EXPECT_EQ(clip->nativeWidth, 1360 / 15);
        }
        ::DeleteFileW(saved.c_str());
    }
}

// A metafile is drawn stretched into its shape, whatever size it states: one that states
// more than a picture may be (a slide background of 108 by 78 inches) keeps its
// proportions at the largest size a picture may have, and so loads and draws.
TEST_F(PptImportTest, AMetafileStatedLargerThanAPictureMayBeKeepsItsProportionsAndLoads) {
    // A window of 10800 x 7800 with a rectangle in it.
    const std::string records = U32(5) + U16(0x020C) + I16(7800) + I16(10800) + U32(7) + U16(0x041B) + I16(7000) +
                                I16(10000) + I16(100) + I16(100) + U32(3) + U16(0);
    const std::string metafile =
        U16(1) + U16(9) + U16(0x300) + U32((uint32_t)(18 + records.size()) / 2) + U16(0) + U32(7) + U16(0) + records;
    struct {
        uint32_t widthEmu, heightEmu;
        int16_t width, height;  // the placeable header's sides; 0 for a scaled size
    } cases[] = {
        {914400, 685800, 2540, 1905},    // ten inches by seven and a half: as stated
        {98755200, 71323200, 0, 0},      // 108 by 78 inches
        {98755200, 914400, 32767, 303},  // 108 inches by one: the longer side at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthEmu);
        const std::string record = MetafileRecord(kMsoPicWmf, metafile, c.widthEmu, c.heightEmu, true);
        const CString path = WritePptPicture(kMsoPicWmf, 0x216, reinterpret_cast<const uint8_t*>(record.data()) + 8,
                                             (uint32_t)record.size() - 8);
        ASSERT_FALSE(path.IsEmpty());
        const std::string written = ReadAll((LPCWSTR)path);
        const int w = (uint8_t)written[10] | ((uint8_t)written[11] << 8);
        const int h = (uint8_t)written[12] | ((uint8_t)written[13] << 8);
        if (c.width) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_NEAR((double)w / h, 10800.0 / 7800, 0.01) << w << " x " << h;
        }
        CPicture picture;
        EXPECT_TRUE(picture.Load(path)) << w << " x " << h;
        DeleteFileForced(path);
    }
}

TEST_F(PptImportTest, ABitmapRecordIsSavedAsABitmapFile) {
    // A 2 x 2 DIB of 24 bits, bottom-up.
    std::string dib =
        U32(40) + I32(2) + I32(2) + U16(1) + U16(24) + U32(0) + U32(16) + U32(0) + U32(0) + U32(0) + U32(0);
    dib += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8) + std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    const std::string body = std::string(16, '\x33') + U8(0xFF) + dib;
    const CString path =
        WritePptPicture(kMsoPicDib, 0x7A8, reinterpret_cast<const uint8_t*>(body.data()), (uint32_t)body.size());
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(std::wstring((LPCWSTR)path).substr(path.GetLength() - 4), L".bmp");
    EXPECT_EQ(ReadAll((LPCWSTR)path).substr(0, 2), "BM");
    DeleteFileForced(path);
}

TEST(PptPictureStore, FindPathFallsBackOnlyToPicturesNoBlipNames) {
    CPptPictureStore store;
    const uint8_t a[16] = {1}, b[16] = {2};
    store.Add(L"a", a, 16);
    store.Add(L"b", b, 16);
    PptPictureId idA{}, idB{}, other{};
    idA[0] = 1, idB[0] = 2, other[0] = 9;
    EXPECT_EQ(std::wstring((LPCWSTR)store.FindPath(idB)), L"b");
    store.MarkReferenced(idA);
    EXPECT_EQ(std::wstring((LPCWSTR)store.FindPath(other)), L"b");
    store.MarkReferenced(idB);
    EXPECT_TRUE(store.FindPath(other).IsEmpty());
    store.MarkUsed(L"a");
    store.MarkUsed(L"b");  // nothing to delete for names that are no files

    EXPECT_TRUE(IsLocalMediaPath(L"C:\\media\\a.wav"));
    for (const wchar_t* path : {L"\\\\server\\share\\a.wav", L"\\\\?\\C:\\a.wav", L"a.wav", L"", L"COM1"})
        EXPECT_FALSE(IsLocalMediaPath(path)) << path;
}

// --- damaged files ------------------------------------------------------------------------------------------

TEST_F(PptImportTest, DamagedFilesEndCleanly) {
    struct Case {
        const char* what;
        std::function<std::string()> make;
        int pages;  // pages expected (0: the import fails)
    };
    auto good = [] {
        Deck deck;
        deck.slides.push_back(SlideAtom() + Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"x"))));
        deck.BuildStreams();
        return deck;
    };
    const Case cases[] = {
        {"edit chain pointing back at itself",
         [&] {
             Deck d = good();
             d.documentStream.replace(d.userEditOffset, std::string::npos,
                                      Deck::UserEdit(d.userEditOffset, d.persistOffset));
             return d.File();
         },
         1},
        {"persist directory outside the stream",
         [&] {
             Deck d = good();
             d.documentStream.replace(d.userEditOffset, std::string::npos, Deck::UserEdit(0, 0x7FFFFFF0));
             return d.File();
         },
         0},
        {"persist offsets outside the stream",
         [&] {
             Deck d = good();
             d.documentStream.replace(d.persistOffset + 8 + 4, 12, U32(0xFFFFFF00) + U32(0x7FFFFFFF) + U32(0x10000000));
             return d.File();
         },
         0},
        {"current edit outside the stream",
         [&] {
             Deck d = good();
             d.currentUser = Deck::CurrentUser(0xFFFFFFF0);
             return d.File();
         },
         0},
        {"record length beyond the stream",
         [&] {
             Deck d = good();
             d.documentStream += Header(kPptDocument, 0xFFFFFFFF, 0, 0xF) + std::string(20, '\x01');
             return d.File();
         },
         1},
        {"slide container whose child claims 4 GB",
         [&] {
             Deck d;
             d.slides.push_back(SlideAtom() + Header(kPptPpDrawing, 0xFFFFFFF0, 0, 0xF) + std::string(30, '\x07'));
             return d.Build();
         },
         1},
        {"containers nested 10000 deep",
         [&] {
             Deck d;
             std::string nested = Shape(Sp(1));
             for (int i = 0; i < 10000; ++i) nested = Container(kMsoSpgrContainer, nested);
             d.slides.push_back(SlideAtom() + Drawing(nested));
             return d.Build();
         },
         1},
        {"anchors at the ends of the int range",
         [&] {
             Deck d;
             const std::string member = Shape(Sp(1) + ChildAnchor(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX) +
                                              Container(kMsoClientTextbox, TextHeader(4) + TextChars(L"far")));
             d.slides.push_back(SlideAtom() + Drawing(Group(GroupAtom(INT32_MIN, 0, INT32_MAX, 1) + Sp(0, 1) +
                                                                ChildAnchor(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN),
                                                            member)));
             return d.Build();
         },
         1},
        {"masters naming each other, one record a master that is no slide record",
         [&] {
             // Two title masters that follow each other, a master id naming the document.
             Deck d;
             const std::string masterText = Drawing(TextShape(1, 0, 0, 576, 288, TextHeader(4) + TextChars(L"m")));
             d.slides = {SlideAtom(0x1, 0x80000002) + masterText, SlideAtom(0x1, 0x80000001) + masterText,
                         SlideAtom(0x1, 0x80000001), SlideAtom(0x1, 0x80000003)};
             d.order = {2, 3};
             auto persist = [](uint32_t id, uint32_t slideId) {
                 return Atom(kPptSlidePersistAtom, U32(id) + U32(0) + U32(0) + U32(slideId) + U32(0));
             };
             d.documentChildren = Container(
                 kPptSlideListWithText, persist(3, 0x80000001) + persist(4, 0x80000002) + persist(1, 0x80000003), 1);
             return d.Build();
         },
         2},
        {"numberings cut short and naming many",
         [&] {
             Deck d;
             const std::string numbering = Container(
                 kMsoClientData,
                 Container(kPptProgTags,
                           Container(kPptProgBinaryTag,
                                     Atom(kPptCString, Utf16(L"___PPT9")) +
                                         Container(kPptBinaryTagDataBlob,
                                                   Atom(kPptStyleTextProp9Atom, U32(0x03000000) + U16(1) + U16(3) +
                                                                                    U32(0x200) + U32(0xFFFFFFFF))))));
             const std::string runs =
                 U32(3) + U16(0xFFFF) + U32(0x000F) + U16(0x1) + U32(3) + U32(0x3C00) + U16(0x3C00);
             d.slides.push_back(
                 SlideAtom() +
                 Drawing(TextShape(1, 0, 0, 576, 288,
                                   TextHeader(4) + TextChars(L"ab") + Atom(kPptStyleTextPropAtom, runs), numbering)));
             return d.Build();
         },
         1},
        {"truncated pictures",
         [&] {
             Deck d = good();
             d.pictures = Atom(kMsoPicJpeg, std::string(10, 'j')) + Atom(kMsoPicPng, std::string(17, 'p')) +
                          Atom(kMsoPicDib, std::string(16, '\0') + U8(0) + U32(40) + I32(100000) + I32(100000)) +
                          Header(kMsoPicWmf, 5000) + std::string(60, '\0');
             return d.File();
         },
         1},
        {"a picture shape over a truncated JPEG",
         [&] {
             std::wstring jpeg = folder_ / L"cut.jpg";
             exchange_test::WriteRealJpeg(jpeg, 64, 48, 0xFF00AA00);
             const std::string id(16, '\x5A');
             Deck d;
             d.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + ReadAll(jpeg).substr(0, 40), 0x46A);
             d.documentChildren = BlipStore({id});
             d.slides.push_back(SlideAtom() +
                                Drawing(Shape(Sp(75) + Opt({{kPropBlip, 1}}) + ClientAnchor(0, 0, 99, 99))));
             return d.Build();
         },
         1},
        {"metafile sizes beyond the body and the limit",
         [&] {
             Deck d = good();
             d.pictures = Atom(kMsoPicWmf, std::string(16, '\0') + U32(0xFFFFFFF0) + std::string(24, '\0') +
                                               U32(0x7FFFFFFF) + U8(0) + U8(0) + "xyz");
             return d.File();
         },
         1},
        {"zero slide size",
         [&] {
             Deck d = good();
             d.width = d.height = 0;
             return d.Build();
         },
         1},
        {"no slide list",
         [&] {
             Deck d;
             return d.Build();
         },
         0},
        {"not a compound file", [&] { return std::string(2000, 'z'); }, 0},
    };
    for (const Case& c : cases) {
        int result = -1;
        CShowDoc* doc = Import(c.make(), &result);
        EXPECT_EQ(doc->GetPageCount(), c.pages) << c.what;
        EXPECT_EQ(result != 0, c.pages != 0) << c.what;
        int32_t w = 0, h = 0;
        doc->GetPageSize(w, h);
        EXPECT_GT(w, 0) << c.what;
        EXPECT_GT(h, 0) << c.what;
        if (doc->GetPageCount() > 0) EXPECT_NE(doc->GetShowPage(0)->MakeThumbnail(1), nullptr) << c.what;
    }
}

TEST_F(PptImportTest, OpeningReportsAFileThatGivesNoPageOnce) {
    Deck deck;
    deck.slides.push_back(SlideAtom() + Drawing(""));
    WriteAll(path_, deck.Build());
    {
        CShowDoc doc;
        EXPECT_TRUE(doc.Open(path_.c_str()));
        EXPECT_EQ(doc.GetPageCount(), 1);
        EXPECT_TRUE(messages_.empty());
    }
    WriteAll(path_, "not a presentation");
    CShowDoc doc;
    EXPECT_FALSE(doc.Open(path_.c_str()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].str().find(L"deck.ppt"), std::wstring::npos) << AfxToNarrow(messages_[0]);
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(std::wstring((LPCWSTR)doc.GetShowPage(0)->GetName()), L"Page 1");
}

}  // namespace

namespace {

// A presentation written by an office suite from tests/control/exchange/peer: its three
// slides, each with one text frame, come in as three pages with their texts on landscape
// pages (the suite's default slide size). The file is named (relative to the test program's folder) by TAVLIX_PPT_PEER,
// which the CTest entry that runs the conversion sets; without it there is nothing to read.
TEST_F(PptImportTest, APresentationWrittenByAPeerOpensWithItsSlidesTextsShapesAndPicture) {
    const char* name = std::getenv("TAVLIX_PPT_PEER");
    if (!name || !*name) GTEST_SKIP() << "no peer file (TAVLIX_PPT_PEER)";
    const std::wstring path =
        std::wstring((LPCWSTR)GetProgramDir()) + L"\\" + std::wstring(name, name + std::strlen(name));
    const std::string bytes = ReadAll(path);
    ASSERT_FALSE(bytes.empty()) << "the peer file";
    CShowDoc* doc = Import(bytes);
    ASSERT_EQ(doc->GetPageCount(), 3);
    int32_t w = 0, h = 0;
    doc->GetPageSize(w, h);
    EXPECT_GT(h, 0);
    EXPECT_GT(w, h);
    const wchar_t* texts[] = {L"First slide", L"Second slide", L"Third slide"};
    for (int i = 0; i < 3; ++i) {
        std::wstring found;
        CBoardElementList* objects = Objects(doc, i);
        for (int k = 0; k < objects->GetCount(); ++k) found += BoxText(objects->GetElement(k)) + L"|";
        EXPECT_NE(found.find(texts[i]), std::wstring::npos) << i << ": " << std::string(found.begin(), found.end());
        // The first slide's numbered list: "1." from 1, then "A)" from 3.
        if (i == 0) {
            EXPECT_NE(found.find(L"1. Alpha\n2. Beta\nC) Gamma"), std::wstring::npos);
        }
    }
    // The second slide's rectangle, ellipse and right arrow come in as library shapes.
    std::vector<UINT16> shapes;
    CBoardElementList* second = Objects(doc, 1);
    for (int k = 0; k < second->GetCount(); ++k)
        if (second->GetElement(k)->IsShape()) shapes.push_back(second->GetElement(k)->GetShapeId());
    EXPECT_EQ(shapes, std::vector<UINT16>({0x300c, 0x300a, 0x1305}));
    // The third slide's picture (8 x 6 pixels of one blue) comes in as a picture object
    // whose decoded pixels are the source's.
    CPictureObject* picture = nullptr;
    CBoardElementList* third = Objects(doc, 2);
    for (int k = 0; k < third->GetCount() && !picture; ++k)
        picture = dynamic_cast<CPictureObject*>(third->GetElement(k));
    ASSERT_NE(picture, nullptr) << "the picture of the third slide";
    CPicture* decoded = picture->GetPicture();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetSize(), CSize(8, 6));
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 6);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    decoded->DrawTransparent(CDC::FromHandle(memory), 0, 0, 8, 6, false);
    const COLORREF centre = ::GetPixel(memory, 4, 3);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    EXPECT_NEAR(GetRValue(centre), 0x33, 2);
    EXPECT_NEAR(GetGValue(centre), 0x66, 2);
    EXPECT_NEAR(GetBValue(centre), 0xCC, 2);
}

// The words of a page's text boxes and WordArt, groups entered, in the page's order of objects.
void AppendPageWords(CBoardElementList* objects, suite_words::Words& words) {
    for (int k = 0; k < objects->GetCount(); ++k) {
        CBoardElement* element = objects->GetElement(k);
        if (auto* group = dynamic_cast<CComponentElement*>(element)) AppendPageWords(&group->children, words);
        if (auto* box = dynamic_cast<CTextBoxObject*>(element); box && box->GetText())
            suite_words::AppendWords(words, BoxText(box));
        // WordArt: the outline of its text.
        if (auto* path = dynamic_cast<CShapeTextPath*>(element))
            suite_words::AppendWords(words, std::wstring((LPCWSTR)path->own.text));
    }
}

// The office suite's own presentations (tests/control/exchange/peer/*.fodp, written as
// PowerPoint 97 files by the suite and read back by it into its flat XML form) come in with
// the suite's words in order: each file's words against the suite's reading of that file,
// slide by slide. TAVLIX_PPT_PEER_DIR names the folder of the .ppt files, with the suite's
// readings under suite/.
TEST_F(PptImportTest, PeerPresentationsComeInWithTheSuitesWordsInOrder) {
    const char* name = std::getenv("TAVLIX_PPT_PEER_DIR");
    if (!name || !*name) GTEST_SKIP() << "no peer files (TAVLIX_PPT_PEER_DIR)";
    const std::wstring dir =
        std::wstring((LPCWSTR)GetProgramDir()) + L"\\" + std::wstring(name, name + std::strlen(name));
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((dir + L"\\*.ppt").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do files.push_back(data.cFileName);
        while (::FindNextFileW(h, &data));
        ::FindClose(h);
    }
    ASSERT_GE(files.size(), 3u) << "the peer files";
    std::vector<double> ratios;
    for (const std::wstring& file : files) {
        SCOPED_TRACE(std::string(file.begin(), file.end()));
        const std::wstring stem = file.substr(0, file.size() - 4);
        const std::string reading = ReadAll(dir + L"\\suite\\" + stem + L".fodp");
        ASSERT_FALSE(reading.empty()) << "the suite's reading";
        const std::vector<suite_words::Words> suite = suite_words::PresentationWords(reading);
        CShowDoc* doc = Import(ReadAll(dir + L"\\" + file));
        ASSERT_EQ(doc->GetPageCount(), (int)suite.size());
        suite_words::Words ours, theirs;
        for (int i = 0; i < doc->GetPageCount(); ++i) {
            suite_words::Words page;
            AppendPageWords(Objects(doc, i), page);
            ours.insert(ours.end(), page.begin(), page.end());
            theirs.insert(theirs.end(), suite[i].begin(), suite[i].end());
            const double ratio = suite_words::InOrderRatio(page, suite[i]);
            std::wstring a, b;
            for (const auto& w : page) a += w + L" ";
            for (const auto& w : suite[i]) b += w + L" ";
            if (ratio < 1.0)
                std::printf("%ls slide %d: %.3f\n  ours:  %ls\n  suite: %ls\n", file.c_str(), i + 1, ratio, a.c_str(),
                            b.c_str());
        }
        if (stem == L"master_art") {
            // Its master's picture and red rectangle lie under each slide's own text.
            for (int i = 0; i < doc->GetPageCount(); ++i) {
                CBoardElementList* objects = Objects(doc, i);
                int pictures = 0, rectangles = 0;
                for (int k = 0; k < objects->GetCount(); ++k) {
                    CBoardElement* element = objects->GetElement(k);
                    if (dynamic_cast<CPictureObject*>(element)) ++pictures;
                    if (element->IsShape() && element->GetShapeId() == 0x300c) ++rectangles;
                }
                EXPECT_EQ(pictures, 1) << "slide " << i + 1;
                EXPECT_EQ(rectangles, 1) << "slide " << i + 1;
            }
        }
        ratios.push_back(suite_words::InOrderRatio(ours, theirs));
        std::printf("%ls: %.3f\n", file.c_str(), ratios.back());
    }
    double mean = 0;
    for (double r : ratios) mean += r / ratios.size();
    EXPECT_GE(suite_words::Median(ratios), 0.97);
    EXPECT_GE(mean, 0.90);
}

}  // namespace

// A master's objects lie under the slides that follow them: its own texts, pictures and
// drawings, and its date, number and footer placeholders as the slide's headers and footers
// say; never its title and body placeholders or the slide list's texts. A title master
// shows the main master's objects under its own.
TEST_F(PptImportTest, SlidesShowTheTextOfTheirMaster) {
    auto placeholder = [](uint8_t type) {
        return Container(kMsoClientData, Atom(kPptOePlaceholderAtom, U32(0) + U8(type) + U8(0) + U16(0)));
    };
    auto headersFooters = [](uint16_t instance, uint16_t flags, const std::wstring& date, const std::wstring& footer) {
        return Container(kPptHeadersFooters,
                         Atom(kPptHeadersFootersAtom, U16(0) + U16(flags)) + Atom(kPptCString, Utf16(date), 0) +
                             Atom(kPptCString, Utf16(footer), 2),
                         instance);
    };
    const uint32_t titleMaster = 0x80000001;
    Deck deck;
    // The masters: the main master (persist 2) and a title master (persist 3, the first
    // slide record, which the slide list leaves out).
    deck.documentChildren =
        headersFooters(3, 0x8 | 0x20, L"", L"Class 7B") +
        Container(kPptSlideListWithText,
                  Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)) + TextHeader(0) +
                      TextChars(L"Master title text of the list") +
                      Atom(kPptSlidePersistAtom, U32(3) + U32(0) + U32(0) + U32(titleMaster) + U32(0)),
                  1);
    const std::string background = Shape(Sp(1, 0x800) + Opt({{831, 0x1}}));
    deck.master =
        SlideAtom() +
        Drawing(
            TextShape(1, 0, 0, 576, 100, TextHeader(4) + TextChars(L"School crest")) +
                TextShape(1, 0, 100, 576, 200, TextHeader(0) + TextChars(L"Click to edit the title"), placeholder(1)) +
                TextShape(1, 0, 100, 576, 200, TextHeader(1) + TextChars(L"Body levels"),
                          placeholder(2) + Atom(kPptOutlineTextRefAtom, U32(0))) +
                TextShape(1, 0, 300, 100, 320,
                          TextHeader(4) + TextChars(L"*") + Atom(kPptDateTimeMcAtom, U32(0) + U32(0)), placeholder(7)) +
                TextShape(1, 200, 300, 300, 320,
                          TextHeader(4) + TextChars(L"Slide *") + Atom(kPptSlideNumberMcAtom, U32(6)), placeholder(8)) +
                TextShape(1, 400, 300, 500, 320, TextHeader(4) + TextChars(L"*") + Atom(kPptFooterMcAtom, U32(0)),
                          placeholder(9)) +
                Shape(Sp(1) + ClientAnchor(0, 0, 50, 50)) +
                Shape(Sp(75) + Opt({{260, 1}}) + ClientAnchor(500, 0, 570, 50)),
            background);
    std::wstring jpeg = folder_ / L"crest.jpg";
    ASSERT_TRUE(exchange_test::WriteRealJpeg(jpeg, 16, 12, 0xFF2040C0));
    const std::string id(16, '\x62');
    deck.pictures = Atom(kMsoPicJpeg, id + U8(0xFF) + ReadAll(jpeg), 0x46A);
    deck.documentChildren += BlipStore({id});
    auto own = [](const std::wstring& text) {
        return Drawing(TextShape(1, 0, 200, 576, 288, TextHeader(4) + TextChars(text)));
    };
    deck.slides = {
        SlideAtom(0x1) + Drawing(TextShape(1, 0, 0, 576, 50, TextHeader(4) + TextChars(L"Title master note"))),
        SlideAtom(0x1) + own(L"Own"),
        SlideAtom(0x0) + own(L"Own 2"),
        SlideAtom(0x1, titleMaster) + headersFooters(0, 0x1 | 0x4, L"1 May", L"") + own(L"Title slide"),
        SlideAtom(0x1),
        // A footer of its own stands for the master's.
        SlideAtom(0x1) +
            Drawing(TextShape(1, 400, 300, 500, 320, TextHeader(4) + TextChars(L"Own footer"), placeholder(9))),
    };
    deck.slideListTexts = {"", TextHeader(0) + TextChars(L"Slide title"), "", "", "", ""};
    deck.order = {1, 2, 3, 4, 5};
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 5);
    // The master's rectangle and picture: "[shape]" and "[picture]".
    const std::vector<std::vector<std::wstring>> pages = {
        {L"School crest", L"Slide 1", L"Class 7B", L"[shape]", L"[picture]", L"Own"},
        {L"Own 2"},
        {L"School crest", L"1 May", L"[shape]", L"[picture]", L"Title master note", L"Title slide"},
        {L"School crest", L"Slide 4", L"Class 7B", L"[shape]", L"[picture]"},
        {L"School crest", L"Slide 5", L"[shape]", L"[picture]", L"Own footer"},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::wstring> texts;
        for (int k = 0; k < Objects(doc, i)->GetCount(); ++k) {
            CBoardElement* element = Objects(doc, i)->GetElement(k);
            if (auto* picture = dynamic_cast<CPictureObject*>(element)) {
                texts.push_back(L"[picture]");
                ASSERT_NE(picture->GetPicture(), nullptr);
                EXPECT_EQ(picture->GetPicture()->GetSize(), CSize(16, 12));
            } else if (element->IsShape()) {
                texts.push_back(element->GetShapeId() == 0x300c ? L"[shape]" : L"[other shape]");
            } else {
                texts.push_back(BoxText(element));
            }
        }
        EXPECT_EQ(texts, pages[i]);
    }
}

// The document says which number the first slide has and whether title slides (those that
// follow a title master) leave out the master's date, number and footer: a slide number
// counts on from the first number, and a title slide shows the master's number only where
// the document does not leave it out or the slide's own headers and footers say so.
TEST_F(PptImportTest, SlideNumbersStartAtTheFirstNumberAndTitleSlidesMayLeaveThemOut) {
    const uint32_t titleMaster = 0x80000001;
    struct Case {
        uint16_t first;
        uint8_t omit;
        bool own;  // the title slide has headers and footers of its own that show the number
        std::vector<std::wstring> titleSlide, slide;
    };
    const Case cases[] = {
        {1, 0, false, {L"No. 1", L"Title"}, {L"No. 2", L"Body"}},
        {5, 1, false, {L"Title"}, {L"No. 6", L"Body"}},
        {5, 1, true, {L"No. 5", L"Title"}, {L"No. 6", L"Body"}},
        {0, 0, false, {L"No. 0", L"Title"}, {L"No. 1", L"Body"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << (c.own ? " own" : ""));
        Deck deck;
        deck.firstSlideNumber = c.first;
        deck.omitTitlePlaces = c.omit;
        deck.documentChildren =
            Container(kPptHeadersFooters, Atom(kPptHeadersFootersAtom, U16(0) + U16(0x8)), 3) +
            Container(kPptSlideListWithText,
                      Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)) +
                          Atom(kPptSlidePersistAtom, U32(3) + U32(0) + U32(0) + U32(titleMaster) + U32(0)),
                      1);
        deck.master =
            SlideAtom() +
            Drawing(TextShape(1, 200, 300, 300, 320,
                              TextHeader(4) + TextChars(L"No. *") + Atom(kPptSlideNumberMcAtom, U32(4)),
                              Container(kMsoClientData, Atom(kPptOePlaceholderAtom, U32(0) + U8(8) + U8(0) + U16(0)))));
        auto own = [](const std::wstring& text) {
            return Drawing(TextShape(1, 0, 0, 576, 100, TextHeader(4) + TextChars(text)));
        };
        // The title master (the first slide record, left out of the slide list), then a
        // title slide and a slide of the main master.
        const std::string headersFooters =
            c.own ? Container(kPptHeadersFooters, Atom(kPptHeadersFootersAtom, U16(0) + U16(0x8))) : "";
        deck.slides = {SlideAtom(0x1), SlideAtom(0x1, titleMaster) + headersFooters + own(L"Title"),
                       SlideAtom(0x1) + own(L"Body")};
        deck.order = {1, 2};
        CShowDoc* doc = Import(deck.Build());
        ASSERT_EQ(doc->GetPageCount(), 2);
        for (int page = 0; page < 2; ++page)
            EXPECT_EQ(PageTexts(*doc, page), page == 0 ? c.titleSlide : c.slide) << page;
    }

    // A real presentation (fixtures/title-slide-without-number.ppt) whose title slide leaves
    // them out: the first slide shows its date but no number, the second its number 2.
    CShowDoc fromFile;
    ASSERT_TRUE(OpenFixture(fromFile, L"title-slide-without-number.ppt"));
    ASSERT_GE(fromFile.GetPageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const std::vector<std::wstring> texts = PageTexts(fromFile, page);
        const bool numbered = std::find(texts.begin(), texts.end(), std::to_wstring(page + 1)) != texts.end();
        EXPECT_EQ(numbered, page == 1) << page;
    }
    const std::vector<std::wstring> first = PageTexts(fromFile, 0);
    EXPECT_NE(std::find(first.begin(), first.end(), L"Ver. 11 October 17, 2003"), first.end());
}

// Automatically numbered paragraphs: the numbering a paragraph names (by its first
// character's run) gives its number in its scheme's form; numbers count on at their level
// while the numbering stays, deeper levels between do not break them, and a paragraph
// whose numbering is off or missing keeps its bullet.
TEST_F(PptImportTest, AutomaticallyNumberedParagraphsShowTheirNumbers) {
    struct Paragraph {
        std::wstring text;
        uint16_t level;
        uint16_t numbering;
    };
    const Paragraph paragraphs[] = {
        {L"Alpha", 0, 0}, {L"Beta", 0, 0}, {L"Sub", 1, 1}, {L"Gamma", 0, 0},
        {L"Delta", 0, 2}, {L"Off", 0, 3},  {L"Far", 0, 9}, {L"Roman", 0, 4},
    };
    // The numberings: "1." from 1, "a." from 1, "A)" from 3, one switched off, "(i)" from 4;
    // the last with the language fields a run may carry.
    auto number = [](bool on, uint16_t scheme, uint16_t start, const std::string& language = U32(0)) {
        return U32(0x03000000) + U16(on ? 1 : 0) + U16(scheme) + U16(start) + U32(0) + language;
    };
    const std::string numberings = number(true, 3, 1) + number(true, 0, 1) + number(true, 11, 3) + number(false, 3, 1) +
                                   number(true, 4, 4, U32(0x2 | 0x200) + U16(0x409) + U32(1) + U32(7));
    const std::string clientData = Container(
        kMsoClientData,
        Container(kPptProgTags, Container(kPptProgBinaryTag, Atom(kPptCString, Utf16(L"___PPT9")) +
                                                                 Container(kPptBinaryTagDataBlob,
                                                                           Atom(kPptStyleTextProp9Atom, numberings)))));
    std::wstring text;
    std::string paragraphRuns, characterRuns;
    for (const Paragraph& p : paragraphs) {
        if (!text.empty()) text += L"\r";
        const uint32_t count = (uint32_t)p.text.size() + 1;
        text += p.text;
        paragraphRuns += U32(count) + U16(p.level) + U32(0x000F) + U16(0x1);
        characterRuns += U32(count) + U32(0x3C00) + U16((uint16_t)(p.numbering << 10));
    }
    // A body placeholder whose text lives in the slide list: the document keeps its
    // numberings by slide id and text type ("(1)" for this slide's body, "A." for another's).
    const std::string body = Shape(Sp(1) + ClientAnchor(0, 2000, 2000, 3000) +
                                   Container(kMsoClientData, Atom(kPptOutlineTextRefAtom, U32(0))));
    auto outline = [&](uint32_t slideId, uint16_t scheme) {
        return Atom(kPptOutlineTextPropsHeader9Atom, U32(slideId) + U32(1)) +
               Atom(kPptStyleTextProp9Atom, number(true, scheme, 1));
    };
    Deck deck;
    deck.documentChildren = Container(
        kPptProgTags, Container(kPptProgBinaryTag,
                                Atom(kPptCString, Utf16(L"___PPT9")) +
                                    Container(kPptBinaryTagDataBlob,
                                              Container(kPptOutlineTextProps9, outline(257, 1) + outline(256, 12)))));
    deck.slideListTexts.push_back(
        TextHeader(1) + TextChars(L"One\rTwo") +
        Atom(kPptStyleTextPropAtom, U32(8) + U16(0) + U32(0x000F) + U16(0x1) + U32(8) + U32(0x3C00) + U16(0)));
    deck.slides.push_back(
        SlideAtom() +
        Drawing(TextShape(1, 0, 0, 2000, 2000,
                          TextHeader(4) + TextChars(text) + Atom(kPptStyleTextPropAtom, paragraphRuns + characterRuns),
                          clientData) +
                body));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 2);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)),
              L"1. Alpha\n2. Beta\na. Sub\n3. Gamma\nC) Delta\n\x2022 Off\n\x2022 Far\n(\x2173) Roman");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(1)), L"(1) One\n(2) Two");
}

// A numbering that says only that it numbers counts "1.", "2." from 1; a paragraph that
// does not say whether it has a bullet takes its master's, so its numbering shows, while a
// paragraph that turns its bullet off shows none.
TEST_F(PptImportTest, NumberingsWithoutSchemeOrStatedBulletTakeTheirDefaults) {
    const std::string numbering = U32(0x02000000) + U16(1) + U32(0) + U32(0);
    const std::string clientData = Container(
        kMsoClientData,
        Container(kPptProgTags, Container(kPptProgBinaryTag, Atom(kPptCString, Utf16(L"___PPT9")) +
                                                                 Container(kPptBinaryTagDataBlob,
                                                                           Atom(kPptStyleTextProp9Atom, numbering)))));
    const std::string runs = U32(8) + U16(0) + U32(0) + U32(6) + U16(0) + U32(0x1) + U16(0) + U32(14) + U32(0);
    Deck deck;
    deck.slides.push_back(SlideAtom() + Drawing(TextShape(202, 0, 0, 2000, 2000,
                                                          TextHeader(4) + TextChars(L"One\rTwo\rThree") +
                                                              Atom(kPptStyleTextPropAtom, runs),
                                                          clientData)));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"1. One\n2. Two\nThree");
}

// Text that the shape says does not wrap stays on its lines: the box widens to the widest
// line, from its left side for left-aligned text and about its middle for centred text; a
// shape whose text wraps keeps its width and breaks the line.
TEST_F(PptImportTest, TextThatDoesNotWrapWidensItsBoxInsteadOfBreakingWords) {
    const std::wstring text = L"Wholesale Transportation";
    const uint32_t count = (uint32_t)text.size() + 1;
    auto aligned = [&](uint16_t alignment) {
        return Atom(kPptStyleTextPropAtom, U32(count) + U16(0) + U32(0x0800) + U16(alignment) + U32(count) + U32(0));
    };
    const std::string unwrapped = Opt({{kPropWrapText, 2}});
    Deck deck;
    deck.slides.push_back(
        SlideAtom() +
        Drawing(TextShape(202, 100, 100, 160, 200, TextHeader(4) + TextChars(text) + aligned(0), unwrapped) +
                TextShape(202, 300, 300, 360, 400, TextHeader(4) + TextChars(text) + aligned(1), unwrapped) +
                TextShape(202, 100, 500, 160, 600, TextHeader(4) + TextChars(text) + aligned(0))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 3);
    struct Case {
        int left, right;  // the anchor's sides, master units
        bool oneLine;
        int keptSide;  // -1 the left side stays, 0 the middle, 1 both sides (the box keeps its width)
    };
    const Case cases[] = {{100, 160, true, -1}, {300, 360, true, 0}, {100, 160, false, 1}};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        auto* box = dynamic_cast<CTextBoxObject*>(Objects(doc, 0)->GetElement(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(box), text);
        std::set<int> lineTops;
        CTextFrame* frame = box->GetText();
        for (int k = 0; k < frame->GetCount(); ++k)
            if (!IsBreakCode(frame->GetAt(k)->GetCode())) lineTops.insert(frame->GetAt(k)->lineTop);
        EXPECT_EQ(lineTops.size() == 1, c.oneLine) << lineTops.size() << " lines";
        CRect frameBox(box->points.GetPoint(0), box->points.GetPoint(1));
        frameBox.NormalizeRect();
        frameBox.OffsetRect(box->x, box->y);
        const int left = PptUnitsToTwips(c.left), right = PptUnitsToTwips(c.right);
        switch (c.keptSide) {
        case -1:
            EXPECT_EQ(frameBox.left, left);
            EXPECT_GT(frameBox.right, right);
            break;
        case 0:
            EXPECT_NEAR(frameBox.CenterPoint().x, (left + right) / 2, 2);
            EXPECT_GT(frameBox.Width(), right - left);
            break;
        default: EXPECT_EQ(frameBox, CRect(left, frameBox.top, right, frameBox.bottom)); break;
        }
    }
}

// A line break (11) inside a paragraph starts a line of that paragraph: the line shows
// neither the paragraph's bullet nor a number, and the numbering counts paragraphs, not
// lines. A paragraph that begins with a break shows its bullet on its first line of text.
TEST_F(PptImportTest, ALineBreakContinuesItsParagraphWithoutABulletOrNumberOfItsOwn) {
    const std::wstring bulleted =
        L"One\x0Bmore\rTwo\x0B\x0B"
        L"and\r\x0BLead";
    const uint32_t bulletedCount = (uint32_t)bulleted.size() + 1;
    const std::string bulletRuns = U32(bulletedCount) + U16(0) + U32(0x000F | 0x0080 | 0x0010) + U16(0x3) +
                                   U16(0x2013) + U16(0) + U32(bulletedCount) + U32(0);
    const std::wstring numbered =
        L"One\x0Bmore\rTwo\x0B"
        L"again\rThree";
    const uint32_t numberedCount = (uint32_t)numbered.size() + 1;
    const std::string numberRuns = U32(numberedCount) + U16(0) + U32(0) + U32(numberedCount) + U32(0);
    const std::string clientData = Container(
        kMsoClientData,
        Container(kPptProgTags,
                  Container(kPptProgBinaryTag,
                            Atom(kPptCString, Utf16(L"___PPT9")) +
                                Container(kPptBinaryTagDataBlob,
                                          Atom(kPptStyleTextProp9Atom, U32(0x02000000) + U16(1) + U32(0) + U32(0))))));
    Deck deck;
    deck.slides.push_back(
        SlideAtom() +
        Drawing(TextShape(202, 0, 0, 2000, 900,
                          TextHeader(4) + TextChars(bulleted) + Atom(kPptStyleTextPropAtom, bulletRuns)) +
                TextShape(202, 0, 1000, 2000, 2000,
                          TextHeader(4) + TextChars(numbered) + Atom(kPptStyleTextPropAtom, numberRuns), clientData)));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 2);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"\x2013 One\nmore\n\x2013 Two\n\nand\n\n\x2013 Lead");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(1)), L"1. One\nmore\n2. Two\nagain\n3. Three");
}

// A date field of the headers and footers shows the date the user wrote when they say so,
// and nothing when the user wrote none: never today's date in its place.
TEST_F(PptImportTest, AUserDateLeftEmptyShowsNoDate) {
    Deck deck;
    deck.slides.push_back(
        SlideAtom() + Container(kPptHeadersFooters, Atom(kPptHeadersFootersAtom, U16(0) + U16(0x1 | 0x4))) +
        Drawing(TextShape(202, 0, 0, 576, 288,
                          TextHeader(4) + TextChars(L"Date: *") + Atom(kPptGenericDateMcAtom, U32(6)))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 1);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"Date: ");
}

// Paragraphs that do not say whether they have a bullet take their level's bullet from the
// body style of their master: its character, a deeper level taking what it does not say
// from the level above; a paragraph that says it has none, and text of another type (the
// master's other-text style has no bullets), show none. A centred body (a title slide's
// subtitle) takes its own style where the master has one (here: no bullet on its first
// level, the body's on the second), a half body without a style of its own the body's.
// Paragraphs that do not state their alignment take their style's (a title here right
// aligned); one that states it keeps its own.
TEST_F(PptImportTest, ParagraphsTakeTheBulletsOfTheirMastersTextStyle) {
    auto level = [](uint32_t mask, const std::string& fields) { return U32(mask) + fields + U32(0); };
    Deck deck;
    deck.documentChildren = Container(
        kPptSlideListWithText, Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)), 1);
    deck.master = SlideAtom() +
                  Atom(kPptTxMasterStyleAtom,
                       U16(3) + level(0x1 | 0x80, U16(1) + U16(0x25AA)) + level(0x80, U16(0x2013)) + level(0, ""), 1) +
                  Atom(kPptTxMasterStyleAtom, U16(1) + level(0x1, U16(0)), 4) +
                  Atom(kPptTxMasterStyleAtom, U16(1) + U16(0) + level(0x1, U16(0)), 5) +
                  Atom(kPptTxMasterStyleAtom, U16(1) + level(0x800, U16(2)), 0);
    // Body text: levels 0, 1, 2, then a paragraph whose own run turns its bullet off.
    const std::string runs = U32(4) + U16(0) + U32(0) + U32(4) + U16(1) + U32(0) + U32(4) + U16(2) + U32(0) + U32(4) +
                             U16(0) + U32(0x1) + U16(0) + U32(16) + U32(0);
    deck.slides.push_back(
        SlideAtom() +
        Drawing(TextShape(202, 0, 0, 2000, 900,
                          TextHeader(1) + TextChars(L"One\rTwo\rSix\rOff") + Atom(kPptStyleTextPropAtom, runs)) +
                TextShape(202, 0, 1000, 2000, 2000, TextHeader(4) + TextChars(L"Note")) +
                TextShape(202, 0, 2000, 2000, 3000,
                          TextHeader(5) + TextChars(L"Sub\rLevel") +
                              Atom(kPptStyleTextPropAtom,
                                   U32(4) + U16(0) + U32(0) + U32(6) + U16(1) + U32(0) + U32(10) + U32(0))) +
                TextShape(202, 0, 3000, 2000, 4000, TextHeader(7) + TextChars(L"Half")) +
                TextShape(202, 0, 4000, 2000, 5000, TextHeader(0) + TextChars(L"Head")) +
                TextShape(202, 0, 5000, 2000, 6000,
                          TextHeader(0) + TextChars(L"Left") +
                              Atom(kPptStyleTextPropAtom, U32(5) + U16(0) + U32(0x800) + U16(0) + U32(5) + U32(0)))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), 1);
    ASSERT_EQ(Objects(doc, 0)->GetCount(), 6);
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(0)), L"\x25AA One\n\x2013 Two\n\x2013 Six\nOff");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(1)), L"Note");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(2)), L"Sub\n\x2013 Level");
    EXPECT_EQ(BoxText(Objects(doc, 0)->GetElement(3)), L"\x25AA Half");
    for (const auto& [index, alignment] : {std::pair{4, kAlignRight}, std::pair{5, kAlignLeft}}) {
        auto* box = dynamic_cast<CTextBoxObject*>(Objects(doc, 0)->GetElement(index));
        ASSERT_NE(box, nullptr);
        auto* end = dynamic_cast<CParaMark*>(box->GetText()->GetAt(box->GetText()->GetCount() - 1));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->paraFormat.alignment, alignment) << BoxText(box);
    }

    // A real title slide (fixtures/subtitle-without-bullets.ppt): its subtitle's lines
    // start with their words, as its master's centred-body style has no bullets.
    CShowDoc fromFile;
    ASSERT_TRUE(OpenFixture(fromFile, L"subtitle-without-bullets.ppt"));
    ASSERT_EQ(fromFile.GetPageCount(), 1);
    const std::vector<std::wstring> texts = PageTexts(fromFile, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        L"This is the subtitle, in bold\nThis bit is blue and italic\nThis bit is red (normal)"),
              texts.end());
}

// Characters that do not state their face, size, style bits or colour take them from their
// level of the master's style for their text type (a level what it does not say from the
// level above it, the centred title from the title's, other text from the document's own
// style where the master has none); a run's own values win, bit by bit for the style.
TEST_F(PptImportTest, CharactersTakeWhatTheyDoNotStateFromTheirMastersTextStyle) {
    auto face = [](const wchar_t* name) {
        return Atom(kPptFontEntityAtom, Utf16(name) + std::string(68 - 2 * std::wcslen(name), '\0'));
    };
    // A level of a style: no paragraph fields, then the character mask and fields.
    auto level = [](uint32_t mask, const std::string& fields) { return U32(0) + U32(mask) + fields; };
    const uint32_t scheme[8] = {0xFFFFFF, 0x112233, 0x445566, 0x778899, 0, 0, 0, 0};
    Deck deck;
    // The document's own style for other text (the master has none): Times New Roman, 24 points.
    deck.documentChildren =
        Container(kPptEnvironment,
                  Container(kPptFontCollection, face(L"Arial") + face(L"Courier New") + face(L"Times New Roman")) +
                      Atom(kPptTxMasterStyleAtom, U16(1) + level(0x10000 | 0x20000, U16(2) + U16(24)), 4)) +
        Container(kPptSlideListWithText,
                  Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)), 1);
    deck.master =
        SlideAtom() + ColourScheme(scheme) +
        // The title: bold, Courier New, 36 points, red.
        Atom(kPptTxMasterStyleAtom,
             U16(1) + level(0x1 | 0x10000 | 0x20000 | 0x40000, U16(0x1) + U16(1) + U16(36) + U32(0xFE0000FF)), 0) +
        // The body: italic, 28 points in the scheme's third colour; below it 24 points.
        Atom(kPptTxMasterStyleAtom,
             U16(2) + level(0x2 | 0x20000 | 0x40000, U16(0x2) + U16(28) + U32(0x02000000)) + level(0x20000, U16(24)),
             1) +
        // The centred title: underlined, the rest the title's.
        Atom(kPptTxMasterStyleAtom, U16(1) + U16(0) + level(0x4, U16(0x4)), 6);
    struct Case {
        uint32_t type;
        std::string runs;
        const wchar_t* face;
        int size;
        int bold, italic, underline;
        COLORREF colour;
    } cases[] = {
        {0, "", L"Courier New", 36, 1, 0, kUnderlineNone, 0x0000FF},
        {1, "", L"Arial", 28, 0, 1, kUnderlineNone, 0x445566},
        // The body's second level: its size, the first level's style and colour.
        {1, Atom(kPptStyleTextPropAtom, U32(3) + U16(1) + U32(0) + U32(3) + U32(0)), L"Arial", 24, 0, 1, kUnderlineNone,
         0x445566},
        {6, "", L"Courier New", 36, 1, 0, kUnderlineSingle, 0x0000FF},
        {4, "", L"Times New Roman", 24, 0, 0, kUnderlineNone, 0x112233},
        // The run's own face, size, bold bit and scheme colour; the italic bit the title's.
        {0, StyleRuns(3, 0, "", 0x1 | 0x10000 | 0x20000 | 0x40000, U16(0) + U16(2) + U16(20) + U32(0x03000000)),
         L"Times New Roman", 20, 0, 0, kUnderlineNone, 0x778899},
        // The run states only its italic bit: bold, face, size and colour stay the title's.
        {0, StyleRuns(3, 0, "", 0x2, U16(0x2)), L"Courier New", 36, 1, 1, kUnderlineNone, 0x0000FF},
    };
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (const Case& c : cases) texts.emplace_back(c.type, c.runs);
    const std::vector<CCharElement*> firsts = ImportHiBoxes(deck, texts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        CCharElement* first = firsts[i];
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(std::wstring((LPCWSTR)first->format.face), c.face);
        EXPECT_EQ(first->format.size, SnapFontSize(c.size * 20));
        EXPECT_EQ(first->format.bold, c.bold);
        EXPECT_EQ(first->format.italic, c.italic);
        EXPECT_EQ(first->format.underline, c.underline);
        EXPECT_EQ(first->format.colour, c.colour);
    }
}

// Text in the scheme's colours takes them from the scheme its slide shows: the slide's own,
// or its master's when the slide follows it or gives none.
TEST_F(PptImportTest, SchemeColouredTextTakesTheSchemeOfItsSlide) {
    const uint32_t masterScheme[8] = {0xFFFFFF, 0x8C4540, 0, 0, 0, 0, 0, 0};
    const uint32_t slideScheme[8] = {0xFFFFFF, 0x000000, 0, 0, 0, 0, 0, 0};
    Deck deck;
    deck.documentChildren = Container(
        kPptSlideListWithText, Atom(kPptSlidePersistAtom, U32(2) + U32(0) + U32(0) + U32(0x80000000) + U32(0)), 1);
    deck.master = SlideAtom() + ColourScheme(masterScheme);
    struct Case {
        uint16_t flags;
        bool ownScheme;
        COLORREF colour;
    } cases[] = {{0, true, 0x000000}, {0x2, true, 0x8C4540}, {0, false, 0x8C4540}};
    // Each slide: its text without a colour of its own, then a run in the scheme's text colour.
    for (const Case& c : cases)
        deck.slides.push_back(
            SlideAtom(c.flags) + (c.ownScheme ? ColourScheme(slideScheme) : "") +
            Drawing(TextShape(202, 0, 0, 2000, 500, TextHeader(4) + TextChars(L"Hi")) +
                    TextShape(202, 0, 600, 2000, 1100,
                              TextHeader(4) + TextChars(L"Hi") + StyleRuns(3, 0, "", 0x40000, U32(0x01000000)))));
    CShowDoc* doc = Import(deck.Build());
    ASSERT_EQ(doc->GetPageCount(), (int)std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Objects(doc, (int)i)->GetCount(), 2);
        for (int k = 0; k < 2; ++k) {
            CCharElement* first = FirstChar(Objects(doc, (int)i)->GetElement(k));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->format.colour, cases[i].colour);
        }
    }
}
