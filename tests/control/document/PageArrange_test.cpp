// Arranging the selected objects of a page: the six alignments, group and ungroup, the
// rubber band, same size, properties and duplication, each as one undo step that gives
// the page's bytes back, and the predicates that enable the commands.
#include <gtest/gtest.h>
#include <memory>
#include "control/base/Units.h"
#include "control/text/ElementCodes.h"
#include "control/text/TextFrame.h"
#include "control/text/TextObjects.h"
#include "tests/control/document/PageObjects.h"

namespace {

using PageArrangeTest = PageObjectsTest;

// Worked example for "right": the right edges are 1500, 4000 and 2200, so the target is 4000. A
// goes to 4000 − 500 = 3500, B stays at 3000 and C goes to 4000 − 200 = 3800. For "bottom", the
// edges 1500, 2300 and 4800 give A 4300, B 4500 and C 4000.
TEST_F(PageArrangeTest, SixAlignmentsMoveToTheirTargetAsOneUndoStep) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop body call each alignment through
        // (page->*c.align)().
        void (CQivPage::*align)();
        CPoint a, b, c;  // the three groups' corners afterwards
    } cases[] = {
        // A (1000, 1000) 500 x 500, B (3000, 2000) 1000 x 300, C (2000, 4000) 200 x 800.
        {"left", &CQivPage::AlignLeft, {1000, 1000}, {1000, 2000}, {1000, 4000}},
        {"right", &CQivPage::AlignRight, {3500, 1000}, {3000, 2000}, {3800, 4000}},
        {"top", &CQivPage::AlignTop, {1000, 1000}, {3000, 1000}, {2000, 1000}},
        {"bottom", &CQivPage::AlignBottom, {1000, 4300}, {3000, 4500}, {2000, 4000}},
        // Centres 1250, 3500, 2100: mean 2283.
        {"horizontal centre", &CQivPage::AlignHCenter, {2033, 1000}, {1783, 2000}, {2183, 4000}},
        // Centres 1250, 2150, 4400: mean 2600.
        {"vertical centre", &CQivPage::AlignVCenter, {1000, 2350}, {3000, 2450}, {2000, 2200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, no undo steps and an unmodified document, so the
        // counts and flags below belong to this case alone.
        list->DeleteAll();
        page->ClearUndo();
        doc.SetModifiedFlag(FALSE);
        // Only A is selected at first. B and C are added unselected for the single-selection
        // check.
        auto* a = AddGroup(1000, 1000, 500, 500, true);
        auto* b = AddGroup(3000, 2000, 1000, 300, false);
        auto* cc = AddGroup(2000, 4000, 200, 800, false);

        // One selected object has nothing to align with.
        (page->*c.align)();
        EXPECT_EQ(CPoint(a->x, a->y), CPoint(1000, 1000));
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_FALSE(doc.IsModified());
        b->selected = cc->selected = 1;

        // `before` is the page's full bytes, which the new undo step must equal. `content` is
        // compared after the undo.
        Bytes before = PageBytes();
        Bytes content = PageContentBytes();
        // The frame's counters are zeroed so the redraw check counts only this alignment.
        frame.Reset();
        (page->*c.align)();
        EXPECT_EQ(CPoint(a->x, a->y), c.a);
        EXPECT_EQ(CPoint(b->x, b->y), c.b);
        EXPECT_EQ(CPoint(cc->x, cc->y), c.c);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(NewestUndoBytes(), before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_GT(frame.redraws, 0);
        page->Undo();
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(PageContentBytes(), content) << "the page comes back as it was";
    }
}

TEST_F(PageArrangeTest, OnlyRightAndHorizontalCentreKeepObjectsOnThePage) {
    CRect p;
    page->GetPageRect(p);
    struct Case {
        const char* name;
        void (CQivPage::*align)();
        // The CRect fields hold x, y, cx and cy, and are passed to AddGroup in that order rather
        // than as edges.
        CRect a, b;  // x, y, cx, cy before
        int ax, bx;  // x afterwards
    } cases[] = {
        // The largest right edge lies beyond the page: the target is the page's edge; a
        // too wide object is raised to the left edge.
        {"right", &CQivPage::AlignRight, {p.right - 200, 0, 500, 100}, {0, 500, p.right + 1000, 100}, p.right - 500, 0},
        // Centres right of the page: each is pulled back inside, the wide one to x 0.
        {"centre",
         &CQivPage::AlignHCenter,
         {p.right - 600, 0, 500, 100},
         {p.right - 100, 500, p.right + 300, 100},
         p.right - 500,
         0},
        // Left never clamps.
        {"left", &CQivPage::AlignLeft, {-300, 0, 500, 100}, {2000, 500, 500, 100}, -300, -300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        auto* a = AddGroup(c.a.left, c.a.top, c.a.right, c.a.bottom, true);
        auto* b = AddGroup(c.b.left, c.b.top, c.b.right, c.b.bottom, true);
        (page->*c.align)();
        EXPECT_EQ(a->x, c.ax);
        EXPECT_EQ(b->x, c.bx);
    }
}

TEST_F(PageArrangeTest, GroupTakesTheSelectionIntoOneObjectAndUngroupGivesItBack) {
    auto* kept = AddGroup(100, 100, 300, 300, false);
    auto* a = AddGroup(1000, 1000, 500, 500, true);
    auto* b = AddGroup(3000, 2000, 1000, 300, true);
    auto* c = AddGroup(2000, 4000, 200, 800, true);
    ASSERT_TRUE(page->HasMultipleSelection());
    EXPECT_TRUE(page->SelectionHasComponent());

    Bytes before = PageBytes();
    Bytes content = PageContentBytes();
    // The union is computed from A 1000..1500, B 3000..4000 × 2000..2300 and C 2000..2200 ×
    // 4000..4800, which gives (1000, 1000, 4000, 4800). B's child position becomes 3000 − 1000 =
    // 2000 and 2000 − 1000 = 1000.
    page->GroupSelection(true);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetElement(0), kept);
    ASSERT_EQ(list->GetSelectedCount(), 1);
    auto* group = static_cast<CComponentElement*>(list->GetSelectedAt(0));
    ASSERT_TRUE(group->IsGroup());
    EXPECT_EQ(group->GetRect(), CRect(1000, 1000, 4000, 4800)) << "the union of the three";
    ASSERT_EQ(group->children.GetCount(), 3);
    EXPECT_EQ(group->children.GetElement(0), a);
    EXPECT_EQ(CPoint(b->x, b->y), CPoint(2000, 1000)) << "children sit relative to the group";
    EXPECT_EQ(a->selected + b->selected + c->selected, 0);
    EXPECT_EQ(a->GetParent(), &group->children);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(NewestUndoBytes(), before);

    // Ungroup: the three come back at their page positions as the selection.
    page->UngroupSelection();
    // The three children go back at indices 1 to 3, the place the group held, and `kept` stays at
    // index 0.
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetElement(1), a);
    EXPECT_EQ(list->GetElement(3), c);
    EXPECT_EQ(CPoint(a->x, a->y), CPoint(1000, 1000));
    EXPECT_EQ(CPoint(b->x, b->y), CPoint(3000, 2000));
    EXPECT_EQ(CPoint(c->x, c->y), CPoint(2000, 4000));
    EXPECT_EQ(a->GetParent(), list);
    EXPECT_EQ(list->GetSelectedCount(), 3);
    EXPECT_EQ(kept->selected, 0);
    EXPECT_EQ(UndoSteps(), 2);

    // Undo of both steps brings the page back as it was.
    page->Undo();
    EXPECT_EQ(list->GetCount(), 2);
    page->Undo();
    EXPECT_EQ(PageContentBytes(), content);

    // The canvas's grouping after a gesture takes no undo step; a single object is no group.
    page->ClearUndo();
    // With false, the grouping takes no undo step. The group is then the only selected object, so
    // the second call with true finds nothing to group and adds no step either.
    page->GroupSelection(false);
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(UndoSteps(), 0);
    page->GroupSelection(true);
    EXPECT_EQ(UndoSteps(), 0);
    list->ClearSelection();
    page->UngroupSelection();
    EXPECT_EQ(UndoSteps(), 0) << "nothing to ungroup";
}

TEST_F(PageArrangeTest, RubberBandSelectsWhatLiesWhollyInside) {
    auto* inside = AddGroup(1000, 1000, 500, 500, true);
    auto* onTopLeftEdges = AddGroup(0, 0, 300, 300, false);
    auto* touchesRight = AddGroup(2000, 1000, 1000, 500, false);  // right edge 3000
    auto* crosses = AddGroup(2500, 2500, 1000, 1000, false);
    frame.Reset();
    // The band runs from 0 to 3000 on each axis. An object at the top and left edges is inside,
    // one whose right edge is exactly 3000 is not, and one reaching 3500 crosses the band.
    page->SelectInRect(CRect(0, 0, 3000, 3000));
    EXPECT_EQ(inside->selected, 1);
    EXPECT_EQ(onTopLeftEdges->selected, 1);
    EXPECT_EQ(touchesRight->selected, 0) << "the right edge does not belong to the band";
    EXPECT_EQ(crosses->selected, 0);
    // Selecting redraws and refreshes the side pane, but it takes no undo step and leaves the
    // document unmodified.
    EXPECT_GT(frame.redraws, 0);
    EXPECT_GT(frame.sidePaneRefreshes, 0);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());

    // The only table caught selects all of its cells.
    list->DeleteAll();
    AddTable(false);
    // The current cell is set to (1, 1) beforehand, so the expectations show the band moving the
    // current cell to (0, 0) while the anchor ends at (1, 1).
    page->GetEditState()->currentCell = CCellCoord{1, 1};
    page->SelectInRect(CRect(0, 0, 9000, 9000));
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(page->GetEditState()->currentCell, (CCellCoord{0, 0}));
    EXPECT_EQ(page->GetEditState()->anchorCell, (CCellCoord{1, 1}));
}

TEST_F(PageArrangeTest, SameSizeFollowsTheTextBoxSelectedLast) {
    struct Case {
        const char* name;
        void (CQivPage::*command)();
        CSize first, second;  // sizes of the first two boxes afterwards
    } cases[] = {
        {"width", &CQivPage::MakeSameWidth, {3000, 500}, {3000, 800}},
        {"height", &CQivPage::MakeSameHeight, {1000, 2000}, {1500, 2000}},
        {"size", &CQivPage::MakeSameSize, {3000, 2000}, {3000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        page->ClearUndo();
        // The text box added last is the reference at 3000 × 2000. For "width", A goes from 1000 ×
        // 500 to 3000 × 500. The shape is selected too but is never resized.
        auto* a = AddTextBox(100, 100, 1000, 500, true);
        auto* b = AddTextBox(2000, 100, 1500, 800, true);
        auto* shape = AddShape(5000, 5000, 700, 700, true);
        auto* last = AddTextBox(4000, 100, 3000, 2000, true);
        int shapeWidth = shape->cx;
        (page->*c.command)();
        EXPECT_EQ(CSize(a->cx, a->cy), c.first);
        EXPECT_EQ(CSize(b->cx, b->cy), c.second);
        EXPECT_EQ(CSize(last->cx, last->cy), CSize(3000, 2000));
        EXPECT_EQ(shape->cx, shapeWidth);
        EXPECT_EQ(a->normalized, 1);
        EXPECT_EQ(UndoSteps(), 1);
        // One text box is nothing to size.
        a->selected = b->selected = 0;
        (page->*c.command)();
        EXPECT_EQ(UndoSteps(), 1);
    }
}

TEST_F(PageArrangeTest, PropertiesOfAShowPageObjectMarkTheDocumentOnlyWhenConfirmed) {
    auto* picture = AddPicture(true);
    // With confirm false, the properties are declined: the document is not marked modified and
    // focus is not restored.
    picture->confirm = false;
    page->EditObjectProperties();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(record.focusRestores, 0);
    picture->confirm = true;
    picture->wrap = 4;  // in line only means something on a word page
    frame.Reset();
    page->EditObjectProperties();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(frame.redraws, 0);
    EXPECT_EQ(record.focusRestores, 1);
    // The picture stays an object even with wrap 4, because this page is not a word page.
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(PageArrangeTest, EnableRulesFollowTheSelection) {
    auto* shape = AddShape(1000, 1000, 500, 500, false);
    auto* group = AddGroup(3000, 3000, 500, 500, false);
    auto* box = AddTextBox(5000, 1000, 800, 400, false);
    auto* box2 = AddTextBox(5000, 3000, 800, 400, false);
    auto* table = AddTable(false);
    // The frame serves only as the active object that stands for typing in a text box, and the
    // page never holds it.
    CTextFrame typing(&doc, nullptr, kKindTextBoxParagraph, 3000, 1000, 1);
    struct Case {
        const char* name;
        std::vector<CBoardElement*> selection;
        BYTE layer;
        int clipKind;
        bool textActive;
        bool single, multiple, component, forward, backward, front, boxes, duplicate;
    } cases[] = {
        {"nothing", {}, 7, 4, false, false, false, false, false, false, false, false, false},
        {"one shape", {shape}, 7, 4, false, true, false, false, true, true, true, false, true},
        {"one shape on top", {shape}, 14, 4, false, true, false, false, false, true, false, false, true},
        {"one shape at the bottom", {shape}, 0, 4, false, true, false, false, true, false, true, false, true},
        {"a group", {group}, 7, 4, false, true, false, true, true, true, true, false, true},
        {"shape and group", {shape, group}, 7, 4, false, false, true, true, false, false, false, false, true},
        {"two text boxes", {box, box2}, 7, 4, false, false, true, false, false, false, false, true, true},
        {"text box and shape", {box, shape}, 7, 4, false, false, true, false, false, false, false, false, true},
        {"a text box", {box}, 7, 4, false, true, false, false, true, true, true, false, true},
        {"a text box typed in", {box}, 7, 4, true, true, false, false, true, true, true, false, false},
        {"a whole table", {table}, 7, 4, false, true, false, false, true, true, true, false, true},
        {"some cells of a table", {table}, 7, 3, false, true, false, false, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->ClearSelection();
        // The layer is written only to the objects selected in this case. The others keep whatever
        // layer an earlier case gave them.
        for (auto* o : c.selection) {
            o->selected = 1;
            // In these cases layer 14 counts as the top and 0 as the bottom: at 14 the forward and
            // front predicates are false, and at 0 the backward predicate is false.
            o->layer = c.layer;
        }
        // The table's clipKind is set to 3 only in the last case, the one whose duplicate
        // predicate is false.
        table->clipKind = c.clipKind;
        page->GetEditState()->SetActiveObject(c.textActive ? &typing : nullptr);
        EXPECT_EQ(page->HasSingleSelection(), c.single);
        EXPECT_EQ(page->HasMultipleSelection(), c.multiple);
        EXPECT_EQ(page->SelectionHasComponent(), c.component);
        EXPECT_EQ(page->CanBringForward(), c.forward);
        EXPECT_EQ(page->CanSendBackward(), c.backward);
        EXPECT_EQ(page->CanBringToFront(), c.front);
        EXPECT_EQ(page->SelectionHasTextBoxes(), c.boxes);
        EXPECT_EQ(page->CanDuplicate(), c.duplicate);
    }
    // The edit state is cleared before `typing`, a local, goes out of scope.
    page->GetEditState()->SetActiveObject(nullptr);
}

TEST_F(PageArrangeTest, LayerMovesAreOneUndoStepEachAndRefusedWhereTheyCannotMove) {
    auto* a = AddGroup(1000, 1000, 500, 500, true);
    struct Case {
        const char* name;
        void (CQivPage::*move)();
        BYTE before, after;
        bool step;
    } cases[] = {
        {"forward", &CQivPage::BringForward, 7, 8, true},
        {"forward at the top", &CQivPage::BringForward, 14, 14, false},
        {"backward", &CQivPage::SendBackward, 7, 6, true},
        {"backward at the bottom", &CQivPage::SendBackward, 0, 0, false},
        {"to top", &CQivPage::BringToTop, 3, 14, true},
        {"to top at the top", &CQivPage::BringToTop, 14, 14, false},
        {"to bottom", &CQivPage::SendToBottom, 9, 0, true},
        {"to bottom at the bottom", &CQivPage::SendToBottom, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->ClearUndo();
        a->layer = c.before;
        Bytes before = PageBytes();
        (page->*c.move)();
        EXPECT_EQ(a->layer, c.after);
        EXPECT_EQ(UndoSteps(), c.step ? 1 : 0);
        // Refused moves have no undo step to check or to undo.
        if (!c.step) continue;
        EXPECT_EQ(NewestUndoBytes(), before);
        page->Undo();
        // `a` is read from the list again after the undo, and that element's layer is the one
        // checked.
        a = static_cast<CComponentElement*>(list->GetElement(0));
        EXPECT_EQ(a->layer, c.before);
    }
}

// A word document's page with objects: snapshots are counted, with the number of objects
// the page had when each was taken.
class CWordObjectsPage : public CQivPage {
public:
    // The page owns its object list and deletes the objects when it is destroyed.
    explicit CWordObjectsPage(CQivDoc* doc) : CQivPage(doc), objects(doc) {}
    ~CWordObjectsPage() override { objects.DeleteAll(); }
    CBoardElementList* GetObjectList() override { return &objects; }
    // The fixed 16800 height is what the nudge check at the end of the word page test measures
    // against.
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, 12300, 16800); }
    // A count is recorded instead of a real snapshot, so the test can tell both how many snapshots
    // were taken and what the page held at each one.
    void PushUndo() override { objectsAtSnapshot.push_back(objects.GetCount()); }
    void BuildRegions() override { ++regionBuilds; }
    CBoardElementList objects;
    std::vector<int> objectsAtSnapshot;
    int regionBuilds = 0;
};

class CWordObjectsDoc : public CQivDoc {
public:
    // The page gets an end mark, a caret at 0 and the text "abcd", so there is text for an inline
    // picture to join.
    CWordObjectsDoc() {
        page = std::make_unique<CWordObjectsPage>(this);
        page->EnsureEndMark(page->GetCurrentCharFormat());
        page->SetCaretPos(CTextPos(0, page->GetPath()));
        page->InsertText(L"abcd", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }
    ~CWordObjectsDoc() override { page.reset(); }
    // The properties and nudge checks in the word page test depend on the document reporting
    // itself as a word document.
    bool IsWordDoc() const override { return true; }
    CQivPage* GetCurrentPage() override { return page.get(); }
    std::unique_ptr<CWordObjectsPage> page;
};

TEST_F(PageArrangeTest, AWordPagePictureSetInLineBecomesPartOfTheTextAndUndoCanBringItBack) {
    InstallTextObjectClasses();
    CWordObjectsDoc word;
    word.SetHost(&frame);
    CWordObjectsPage* wp = word.page.get();
    auto* picture = new CTestPicture(&word, &wp->objects);
    picture->SetRect(0, 0, 1500, 900);
    picture->selected = 1;
    wp->objects.Add(picture);
    // `before` counts the text's elements, so the inline picture shows up as exactly one more.
    int before = wp->GetCount();

    // Left floating: nothing but the redraw and re-flow.
    wp->EditObjectProperties();
    EXPECT_EQ(wp->objects.GetCount(), 1);
    EXPECT_TRUE(wp->objectsAtSnapshot.empty());
    // Leaving the picture floating takes no snapshot and rebuilds the regions once.
    EXPECT_EQ(wp->regionBuilds, 1);

    picture->wrap = 4;
    wp->EditObjectProperties();
    // The picture leaves the object list and joins the text as an element with kCodePicture. The
    // single snapshot was taken while the object list still held it.
    EXPECT_EQ(wp->objects.GetCount(), 0);
    ASSERT_EQ(wp->objectsAtSnapshot.size(), 1u) << "one undo step";
    EXPECT_EQ(wp->objectsAtSnapshot[0], 1) << "taken while the picture was still an object";
    EXPECT_EQ(wp->GetActiveText(), wp);
    ASSERT_EQ(wp->GetCount(), before + 1);
    bool found = false;
    for (int i = 0; i < wp->GetCount(); ++i) found = found || wp->GetAt(i)->m_kind == kCodePicture;
    EXPECT_TRUE(found);
    EXPECT_TRUE(word.IsModified());
    EXPECT_GT(frame.rulerRefreshes, 0);

    // Nudging down on a word page is not held at the page's height.
    auto* group = new CComponentElement(&word, &wp->objects);
    // The group spans y 16700 to 16790. Moving it by (0, 1) gives 16715, past the 16710 that would
    // keep its bottom within the 16800 page height.
    group->SetRect(100, 16700, 600, 16790);
    group->selected = 1;
    wp->objects.Add(group);
    wp->MoveSelection(0, 1);
    EXPECT_EQ(group->y, 16715);
    // The classes stay installed, as the control set them up for the whole program: the
    // tests after this one read pictures in text too.
}

TEST_F(PageArrangeTest, DuplicateIsRefusedWhereItIsDisabled) {
    auto* box = AddTextBox(100, 100, 1000, 500, true);
    CTextFrame typing(&doc, nullptr, kKindTextBoxParagraph, 3000, 1000, 1);
    page->GetEditState()->SetActiveObject(&typing);
    // While a text box is being typed in, Duplicate adds no object and takes no undo step, as
    // CanDuplicate's "typed in" case predicts.
    page->Duplicate();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(UndoSteps(), 0);
    // This clears the pointer to the local `typing` frame before it is destroyed.
    page->GetEditState()->SetActiveObject(nullptr);
    (void)box;
}

}  // namespace
