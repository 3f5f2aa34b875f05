// The page undo ring, driven through a show page whose value A marks each state.
#include <gtest/gtest.h>
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/ComponentElement.h"
#include "tests/control/document/TestFrame.h"

namespace {

class UndoRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
    }
    void TearDown() override { SetBoardModeFlag(0); }
    // An edit as every page command makes it: the snapshot first, then the change.
    void Edit(int value) {
        page->PushUndo();
        page->valueA = value;
    }
    CTestFrame frame;
    CShowDoc doc;
    CShowPage* page = nullptr;
};

TEST_F(UndoRingTest, UndoRestoresTheStateBeforeTheEditAndRedoTheEditedOne) {
    EXPECT_FALSE(page->CanUndo());
    EXPECT_FALSE(page->CanRedo());
    Edit(1);
    EXPECT_EQ(frame.sidePaneRefreshes, 1) << "the thumbnail follows each snapshot";
    frame.Reset();
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
    EXPECT_TRUE(page->CanRedo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(frame.redraws, 0);
    EXPECT_GT(frame.caretUpdates, 0);
    page->Redo();
    EXPECT_EQ(page->valueA, 1);
    EXPECT_FALSE(page->CanRedo());
}

TEST_F(UndoRingTest, StepsBackAndForthAndRefusesBeyondTheEnds) {
    Edit(1);
    Edit(2);
    struct Step {
        const char* action;
        int value;
        bool canUndo;
        bool canRedo;
    } steps[] = {
        {"undo", 1, true, true},
        {"undo", 0, false, true},
        {"undo", 0, false, true},  // nothing left: refused
        {"redo", 1, true, true},
        {"redo", 2, true, false},
        {"redo", 2, true, false},  // refused
    };
    for (const auto& s : steps) {
        if (std::string(s.action) == "undo")
            page->Undo();
        else
            page->Redo();
        EXPECT_EQ(page->valueA, s.value) << s.action;
        EXPECT_EQ(page->CanUndo(), s.canUndo) << s.action;
        EXPECT_EQ(page->CanRedo(), s.canRedo) << s.action;
    }
}

TEST_F(UndoRingTest, AFullRingKeepsTheNewestHundredStates) {
    for (int n = 1; n <= 101; ++n) Edit(n);
    for (int k = 1; k <= 100; ++k) {
        ASSERT_TRUE(page->CanUndo()) << k;
        page->Undo();
        ASSERT_EQ(page->valueA, 101 - k) << k;
    }
    EXPECT_FALSE(page->CanUndo()) << "the oldest state was dropped by the 101st edit";
    page->Undo();
    EXPECT_EQ(page->valueA, 1);
    for (int k = 1; k <= 100; ++k) {
        ASSERT_TRUE(page->CanRedo()) << k;
        page->Redo();
        ASSERT_EQ(page->valueA, 1 + k) << k;
    }
    EXPECT_FALSE(page->CanRedo());
    // And back again: the ring still holds every step.
    for (int k = 1; k <= 100; ++k) page->Undo();
    EXPECT_EQ(page->valueA, 1);
    EXPECT_LE(page->GetUndoRing().GetCount(), CUndoRing::kSlots);
}

TEST_F(UndoRingTest, UndoAfterAPartialRedoKeepsTheLaterStates) {
    Edit(1);
    Edit(2);
    Edit(3);
    const int walk[][2] = {{-1, 2}, {-1, 1}, {-1, 0}, {+1, 1}, {-1, 0}, {+1, 1}, {+1, 2}, {-1, 1}, {+1, 2}, {+1, 3}};
    for (const auto& step : walk) {
        if (step[0] < 0)
            page->Undo();
        else
            page->Redo();
        ASSERT_EQ(page->valueA, step[1]);
    }
    EXPECT_FALSE(page->CanRedo());
}

TEST_F(UndoRingTest, AnEditAfterUndoEndsRedo) {
    Edit(1);
    Edit(2);
    page->Undo();
    ASSERT_TRUE(page->CanRedo());
    Edit(7);
    EXPECT_FALSE(page->CanRedo());
    page->Redo();
    EXPECT_EQ(page->valueA, 7);
    page->Undo();
    EXPECT_EQ(page->valueA, 1);
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
}

TEST_F(UndoRingTest, SnapshotsOfTheSameStateAreSeparateSteps) {
    page->PushUndo();
    page->PushUndo();
    page->valueA = 1;
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
    EXPECT_TRUE(page->CanUndo());
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
    EXPECT_FALSE(page->CanUndo());
}

TEST_F(UndoRingTest, ObjectsAndBackgroundComeBackWithTheirSelection) {
    page->PushUndo();
    auto* group = new CComponentElement(&doc, page->GetObjectList());
    group->SetRect(100, 200, 700, 900);
    group->selected = 1;
    page->GetObjectList()->Add(group);
    CString id = group->id;
    page->PushUndo();
    page->backgroundKind = -2;
    page->colour1 = 0x00FF00;
    page->GetObjectList()->ClearSelection();

    page->Undo();
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    auto* back = page->GetObjectList()->GetElement(0);
    EXPECT_EQ(back->id, id);
    EXPECT_EQ(back->selected, 1);
    EXPECT_EQ(page->backgroundKind, 0);
    page->Undo();
    EXPECT_EQ(page->GetObjectList()->GetCount(), 0);
    page->Redo();
    page->Redo();
    EXPECT_EQ(page->backgroundKind, -2);
    EXPECT_EQ(page->colour1, 0x00FF00);
    EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
}

TEST_F(UndoRingTest, ZoomComesBackOnlyInBoardMode) {
    struct Case {
        int boardMode;
        double expected;
    } cases[] = {{0, 2.0}, {1, 1.0}};
    for (const auto& c : cases) {
        SetBoardModeFlag(c.boardMode);
        page->GetEditState()->zoom = 1.0;
        Edit(1);
        page->GetEditState()->zoom = 2.0;
        frame.Reset();
        page->Undo();
        EXPECT_EQ(page->GetEditState()->zoom, c.expected) << c.boardMode;
        EXPECT_EQ(frame.canvasLayouts > 0, c.boardMode == 1);
    }
}

}  // namespace
