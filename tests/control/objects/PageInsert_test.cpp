// Pictures inserted into a real presentation page from files: where they land, that they
// are one undo step which gives the page back, that the new picture alone is selected with
// no text active, that a temporary copy is removed, and that a film or a table waits for
// its maker or its drag.
#include <gtest/gtest.h>

#include <string>

#include "control/base/DocColor.h"
#include "control/base/RecordMode.h"
#include "tests/control/objects/PageWiring.h"
#include "control/document/PagePlacement.h"
#include "control/document/ShowDoc.h"
#include "control/document/ScreenDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/shapes/frame/StrokeCharacter.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/support/TestFrame.h"

namespace {

class PageInsertTest : public ShowPageTest {
protected:
    // Each test gets two fresh bitmaps in a temporary folder: a 120 x 80 picture that fits the
    // page and a 1200 x 300 one that is wider than the page and must be scaled down.
    void SetUp() override {
        ShowPageTest::SetUp();
        small = files.Path(L"small.bmp");
        ASSERT_TRUE(picfiles::WriteFile(small, picfiles::Bmp24(120, 80)));
        wide = files.Path(L"wide.bmp");
        ASSERT_TRUE(picfiles::WriteFile(wide, picfiles::Bmp24(1200, 300)));
    }
    void TearDown() override {
        // Drops any creation tracker a test left waiting, so that it does not outlive the page the
        // base fixture tears down.
        page->GetEditState()->DropPendingObject();
        ShowPageTest::TearDown();
    }
    // A selected text box whose text is being typed in, its bottom at the given twips.
    CTextBoxObject* AddTypingBox(int bottom) {
        // The box is made by the element factory but added to the list only below, after its
        // rectangle, points and text are in place.
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        EXPECT_NE(box, nullptr);
        box->SetRect(2000, bottom - 600, 5000, bottom);
        // The two points span 3000 x 600 twips, which matches the rectangle set just above.
        box->points.Add(0, 0);
        box->points.Add(3000, 600);
        box->EnsureText();
        box->PlaceText();
        list->Add(box);
        box->selected = 1;
        // Making the box's text the active object reproduces a user typing, which an insertion
        // must end.
        page->GetEditState()->SetActiveObject(box->GetText());
        return box;
    }
    // Inserts append to the object list, so the newest element is the one at the last index.
    CPictureObject* Last() { return dynamic_cast<CPictureObject*>(list->GetElement(list->GetCount() - 1)); }

    CTempFolder files;
    std::wstring small, wide;
};

// Page pixels at zoom 1.0 on a 96-dpi device, in twips.
int InsertTw(int pixels) {
    // 1440 twips per inch divided by 96 pixels per inch gives 15 twips per pixel, so 120 pixels
    // become 1800 twips.
    return pixels * 15;
}

// Worked cases: small is 1800 x 1200 twips and lands at the corner offset 105, or 105 below the
// typed box's bottom at 3000, giving 3105. A box ending at 8500 leaves no room inside the
// 6000-twip height, so the picture falls back to the corner. Wide is 18000 x 4500 twips and is
// scaled to the 8000 width, giving a height of 2000, then centred vertically: (6000 - 2000) / 2 +
// 105 = 2105.
TEST_F(PageInsertTest, APictureLandsByThePresentationRule) {
    // The stand-in canvas shows 800 x 600 pixels: a two-thirds box of 8000 x 6000 twips.
    struct Case {
        const char* name;
        const std::wstring* file;
        int selectedBottom;  // 0: nothing selected
        CRect expected;
    } cases[] = {
        {"small, nothing selected", &small, 0, {105, 105, 105 + InsertTw(120), 105 + InsertTw(80)}},
        {"small, below the typed box", &small, 3000, {105, 3105, 105 + InsertTw(120), 3105 + InsertTw(80)}},
        {"small, no room below the box", &small, 8500, {105, 105, 105 + InsertTw(120), 105 + InsertTw(80)}},
        {"larger than the page", &wide, 0, {105, 2105, 8105, 4105}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the active text, the objects, the undo history and the modified flag,
        // so its step count and modified check see only its own insert.
        page->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        if (c.selectedBottom) AddTypingBox(c.selectedBottom);
        const Bytes before = PageContentBytes();
        // Passing 0, 0 as the size keeps the picture's own pixel size.
        ASSERT_TRUE(page->InsertPicture(c.file->c_str(), 0, 0));
        CPictureObject* picture = Last();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(CRect(picture->x, picture->y, picture->x + picture->cx, picture->y + picture->cy), c.expected);
        EXPECT_EQ(list->GetSelectedCount(), 1);
        EXPECT_EQ(list->GetSelectedAt(0), picture) << "the new picture alone is selected";
        EXPECT_EQ(page->GetActiveText(), nullptr);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_TRUE(doc.IsModified());
        // Undo must restore the page bytes exactly, including any typing box, so the insert counts
        // as a single step.
        page->Undo();
        EXPECT_EQ(PageContentBytes(), before) << "undo takes the picture away";
    }
}

TEST_F(PageInsertTest, AGivenSizeReplacesThePicturesOwnAndATemporaryCopyIsRemoved) {
    // The lambda captures nothing, so it reaches the copy's path through a static variable.
    static std::wstring copy;
    copy = files.Path(L"copy.bmp");
    // The fit hook hands back a different file, which is inserted and then deleted, while the file
    // the user chose stays.
    frame.fitPicture = [](const CString& path) -> CString {
        CopyFileW(path, copy.c_str(), FALSE);
        return copy.c_str();
    };
    // A given size of 60 x 40 pixels overrides the bitmap's 120 x 80 and becomes 900 x 600 twips.
    ASSERT_TRUE(page->InsertPicture(small.c_str(), 60, 40));
    CPictureObject* picture = Last();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->cx, InsertTw(60));
    EXPECT_EQ(picture->cy, InsertTw(40));
    EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << "the temporary copy is gone";
    EXPECT_NE(GetFileAttributesW(small.c_str()), INVALID_FILE_ATTRIBUTES) << "the user's file stays";
}

TEST_F(PageInsertTest, WithoutAMakerNothingIsInsertedAndNoStepTaken) {
    // With the object classes unregistered, neither a picture nor a film can be created.
    RemoveBoardObjectClasses();  // no picture class, and no Flash class either
    const Bytes before = PageContentBytes();
    EXPECT_FALSE(page->InsertPicture(small.c_str(), 0, 0));
    // The film path is never opened, because creation fails before any file is read.
    EXPECT_FALSE(page->InsertFlash(L"film.swf"));
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(PageContentBytes(), before);
}

TEST_F(PageInsertTest, ATableWaitsForItsDragAndANewCreationReplacesIt) {
    // A table is only pending as a tracker; it joins the list when the user drags out its
    // rectangle.
    page->BeginInsertTable();
    CEditState* state = page->GetEditState();
    ASSERT_NE(state->GetPendingObject(), nullptr);
    EXPECT_TRUE(state->IsPendingKind(kKindTable));
    EXPECT_EQ(list->GetCount(), 0) << "the drag adds it";
    EXPECT_EQ(UndoSteps(), 0);

    AddTypingBox(3000);
    // Starting another creation replaces the pending table and also ends typing in the box just
    // added.
    page->BeginObjectEdit(CreateBoardElement(kKindTextBox, list));
    EXPECT_TRUE(state->IsPendingKind(kKindTextBox)) << "the table's tracker was dropped";
    EXPECT_EQ(page->GetActiveText(), nullptr);
    // A null object leaves the pending text-box tracker where it was.
    page->BeginObjectEdit(nullptr);
    EXPECT_TRUE(state->IsPendingKind(kKindTextBox));
}

// Every new object joins the page the same way: alone selected (a stroke character as
// the group of its strokes), nothing pending and no text active, the document modified,
// and one undo step unless the caller took it already.
TEST_F(PageInsertTest, ANewObjectOrAStrokeCharacterJoinsThePageInOneStep) {
    const struct {
        const char* name;
        bool strokeCharacter;
        bool withUndo;
    } cases[] = {{"text box", false, true}, {"text box, step taken", false, false}, {"stroke character", true, true}};
    CEditState* state = page->GetEditState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        AddTypingBox(3000);
        // The pending table gives JoinNewObject a tracker that it must clear.
        page->BeginInsertTable();
        CBoardElement* object = nullptr;
        if (c.strokeCharacter) {
            // The constructor looks the character up by its dictionary index, and the stroke count
            // check confirms that the dictionary file was found.
            auto* character = new CShapeStrokeCharacter(&doc, list, StrokeDictionaryIndex(L'\u6C38'));  // 永
            ASSERT_EQ(character->GetStrokeCount(), 5) << "the stroke dictionary beside the program";
            character->points.Add(0, 0);
            character->points.Add(1500, 1500);
            character->SetRect(1000, 1000, 2500, 2500);
            object = character;
        } else {
            object = CreateBoardElement(kKindTextBox, list);
        }
        // A stroke character is not joined itself but replaced by a group of its strokes, so the
        // call returns null for it and the object itself for a text box.
        CBoardElement* joined = page->JoinNewObject(object, c.withUndo);
        EXPECT_EQ(joined, c.strokeCharacter ? nullptr : object);
        // The list holds two objects: the typing box from AddTypingBox and the joined object.
        ASSERT_EQ(list->GetCount(), 2);
        CBoardElement* added = list->GetElement(1);
        EXPECT_EQ(list->GetSelectedCount(), 1);
        EXPECT_EQ(list->GetSelectedAt(0), added);
        if (c.strokeCharacter) {
            auto* group = dynamic_cast<CComponentElement*>(added);
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->children.GetCount(), 5);
            // All five stroke children are checked to carry the same shape id.
            for (int i = 0; i < 5; ++i) EXPECT_EQ(group->children.GetElement(i)->GetShapeId(), 0x3014) << i;
        }
        EXPECT_EQ(state->GetPendingObject(), nullptr);
        EXPECT_EQ(page->GetActiveText(), nullptr);
        EXPECT_TRUE(doc.IsModified());
        // When withUndo is false the caller is taken to have recorded the step already, so no step
        // is added.
        EXPECT_EQ(UndoSteps(), c.withUndo ? 1 : 0);
    }
}

// What the stand-in dialogs and makers were asked.
struct Asked {
    // Counts how many times the character chooser was called; the two fields after it give the
    // index it returns and whether it answers OK.
    int chooser = 0;
    bool chooserAnswer = true;
    int chosenIndex = 0;
    int animations = 0;
    bool animationAnswer = true;
    int focus = 0;
};
// These are global because the dialog lambdas are captureless and can only reach shared state this
// way.
Asked g_asked;

TEST_F(PageInsertTest, StrokeDialogsThatAreCancelledInsertNothing) {
    g_asked = Asked();
    m_dialogs.chooseStrokeCharacter = [](int& index) {
        ++g_asked.chooser;
        index = g_asked.chosenIndex;
        return g_asked.chooserAnswer;
    };
    m_dialogs.makeStrokeAnimation = [](CDocElement* parent) -> CBoardElement* {
        ++g_asked.animations;
        return g_asked.animationAnswer ? CreateBoardElement(kKindTextBox, parent) : nullptr;
    };
    frame.focusRestores = 0;
    CEditState* state = page->GetEditState();
    // The dictionary index of the pending stroke character; -1 when none is pending.
    auto madeIndex = [state] {
        CCreateTracker* pending = state->GetPendingObject();
        auto* made = pending ? dynamic_cast<CShapeStrokeCharacter*>(pending->GetElement()) : nullptr;
        return made ? made->GetDictionaryIndex() : -1;
    };

    // A character found in the dictionary is used directly, here at index 0, without asking the
    // chooser.
    page->BeginInsertStrokeCharacter(0x554A);
    EXPECT_EQ(g_asked.chooser, 0);
    EXPECT_EQ(madeIndex(), 0);
    EXPECT_TRUE(state->IsPendingKind(kKindShape));
    state->DropPendingObject();

    // A character outside the dictionary asks the dialog instead of reading past it.
    g_asked.chooserAnswer = false;
    // Both a letter outside the dictionary and 0 open the chooser; when it is cancelled, nothing
    // is left pending.
    page->BeginInsertStrokeCharacter(L'A');
    page->BeginInsertStrokeCharacter(0);
    EXPECT_EQ(g_asked.chooser, 2);
    EXPECT_EQ(madeIndex(), -1);
    EXPECT_EQ(state->GetPendingObject(), nullptr);
    g_asked.chooserAnswer = true;
    g_asked.chosenIndex = 200;
    // When the chooser answers OK, the index it returns (200) is used, not the one passed in.
    page->BeginInsertStrokeCharacter(0);
    EXPECT_EQ(madeIndex(), 200);
    state->DropPendingObject();

    g_asked.animationAnswer = false;
    // When the animation maker returns null, nothing is added and no undo step is recorded.
    EXPECT_FALSE(page->InsertStrokeAnimation());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(UndoSteps(), 0);
    g_asked.animationAnswer = true;
    ASSERT_TRUE(page->InsertStrokeAnimation());
    ASSERT_EQ(list->GetCount(), 1);
    CBoardElement* animation = list->GetElement(0);
    // The 300 x 300 pixel animation becomes 4500 x 4500 twips at the same corner offset of 105.
    EXPECT_EQ(CRect(animation->x, animation->y, animation->x + animation->cx, animation->y + animation->cy),
              CRect(105, 105, 105 + InsertTw(300), 105 + InsertTw(300)));
    EXPECT_EQ(UndoSteps(), 1);

    // After a file item is inserted, the frame's focus is restored exactly once.
    ASSERT_TRUE(page->InsertFileItem(small.c_str(), false));
    EXPECT_EQ(frame.focusRestores, 1) << "the frame takes the focus back";
    EXPECT_NE(Last(), nullptr);
}

// A whiteboard frame scrolled down the board.
class CScrolledFrame : public CTestFrame {
public:
    // A scroll origin of 200, 300 pixels corresponds to 3000, 4500 twips on the board.
    void GetScrollOrigin(CPoint& pixels) override { pixels = CPoint(200, 300); }
};

// On the whiteboard the picture is placed at the top-left of the scrolled view, with no 105
// offset, and keeps its own size of 1800 x 1200 twips.
TEST_F(PageInsertTest, OnTheWhiteboardASmallPictureSitsAtTheVisibleCorner) {
    CScrolledFrame board;
    CScreenDoc screen;
    screen.SetHost(&board);
    CShowPage* boardPage = screen.GetCurrentShowPage();
    ASSERT_TRUE(boardPage->InsertPicture(small.c_str(), 0, 0));
    CBoardElementList* objects = boardPage->GetObjectList();
    ASSERT_EQ(objects->GetCount(), 1);
    CBoardElement* picture = objects->GetElement(0);
    EXPECT_EQ(CRect(picture->x, picture->y, picture->x + picture->cx, picture->y + picture->cy),
              CRect(InsertTw(200), InsertTw(300), InsertTw(200) + InsertTw(120), InsertTw(300) + InsertTw(80)));
    // The board page is local to this test, so its objects are deleted here rather than by the
    // fixture.
    objects->DeleteAll();
}

}  // namespace
