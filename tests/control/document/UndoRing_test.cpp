// The page undo ring, driven through a show page whose value A marks each state.
#include <gtest/gtest.h>
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/ComponentElement.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"

namespace {

// Exercises the undo ring of a show page: PushUndo snapshots the page before an edit, and Undo and
// Redo walk through the snapshots, restoring each one. valueA serves as the page state, so each
// step checks which snapshot came back. The ring holds at most CUndoRing::kSlots snapshots, and
// after 101 edits 100 undo steps remain. The last tests check the byte form of a snapshot taken
// from a version-3 file, and that zoom comes back only in board mode, which TearDown clears again.
class UndoRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetHost(&frame);
        page = doc.GetCurrentShowPage();
    }
    void TearDown() override { SetBoardModeFlag(0); }
    // An edit as every page command makes it: the snapshot first, then the change.
    void Edit(int value) {
        // The snapshot is taken before the change, so Undo goes back to the value held before this
        // edit.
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
    // Each PushUndo refreshes the side pane once.
    EXPECT_EQ(frame.sidePaneRefreshes, 1) << "the thumbnail follows each snapshot";
    frame.Reset();
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
    EXPECT_TRUE(page->CanRedo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(frame.redraws, 0);
    EXPECT_GT(frame.caretUpdates, 0);
    // No snapshot was taken after Edit(1), yet Redo reaches 1, so Undo keeps the state it leaves.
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
        {"undo", 1, true, true}, {"undo", 0, false, true}, {"undo", 0, false, true},  // nothing left: refused
        {"redo", 1, true, true}, {"redo", 2, true, false}, {"redo", 2, true, false},  // refused
    };
    // Two edits leave three states: 0, 1 and 2. A third undo at 0 and a third redo at 2 change
    // nothing.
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
    // The 101 edits snapshot states 0 to 100, and the current state is 101.
    for (int n = 1; n <= 101; ++n) Edit(n);
    for (int k = 1; k <= 100; ++k) {
        ASSERT_TRUE(page->CanUndo()) << k;
        page->Undo();
        ASSERT_EQ(page->valueA, 101 - k) << k;
    }
    EXPECT_FALSE(page->CanUndo()) << "the oldest state was dropped by the 101st edit";
    // Undo is refused at 1, so the value stays.
    page->Undo();
    EXPECT_EQ(page->valueA, 1);
    // Redo walks all the way to 101, a state that was never snapshotted.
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
    // Each pair gives a direction and the expected value: undo to 0, redo to 1, undo to 0, then
    // redo up to 2, down to 1 and up to 3. A partial redo leaves the later states reachable.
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
    // Editing at state 1 snapshots it again and drops the redo toward 2; Redo is then refused, and
    // 7 stays.
    Edit(7);
    EXPECT_FALSE(page->CanRedo());
    page->Redo();
    EXPECT_EQ(page->valueA, 7);
    page->Undo();
    // Undo goes to 1, the state snapshotted by Edit(7), and then to 0.
    EXPECT_EQ(page->valueA, 1);
    page->Undo();
    EXPECT_EQ(page->valueA, 0);
}

TEST_F(UndoRingTest, SnapshotsOfTheSameStateAreSeparateSteps) {
    // Two pushes of the same state make two steps, and both restore 0.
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
    // The first snapshot holds an empty page.
    page->PushUndo();
    auto* group = new CComponentElement(&doc, page->GetObjectList());
    group->SetRect(100, 200, 700, 900);
    group->selected = 1;
    page->GetObjectList()->Add(group);
    CString id = group->id;
    // The second snapshot holds the selected group with background kind 0.
    page->PushUndo();
    page->backgroundKind = -2;
    page->colour1 = 0x00FF00;
    page->GetObjectList()->ClearSelection();

    // Undo restores the group with the same id and its selection, and background kind 0.
    page->Undo();
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    auto* back = page->GetObjectList()->GetElement(0);
    EXPECT_EQ(back->id, id);
    EXPECT_EQ(back->selected, 1);
    EXPECT_EQ(page->backgroundKind, 0);
    page->Undo();
    EXPECT_EQ(page->GetObjectList()->GetCount(), 0);
    // Two redos reach the state after the last edit, which was never snapshotted, with kind -2 and
    // colour 0x00FF00.
    page->Redo();
    page->Redo();
    EXPECT_EQ(page->backgroundKind, -2);
    EXPECT_EQ(page->colour1, 0x00FF00);
    EXPECT_EQ(page->GetObjectList()->GetCount(), 1);
}

// A snapshot is the page record without its reserved blocks, the edit state and the state
// id; a page of a version-3 file is snapshotted and restored in the same form, never with
// the legacy value the file had after the page name.
TEST(UndoSnapshotTest, SnapshotsHaveOneFormWhateverTheFileVersion) {
    // Writes a current file, then sets the byte at offset 16 to 3 and inserts four legacy bytes
    // after the first page's name; the open below confirms that the result reads as version 3.
    CTempFolder folder;
    CBoxAnswers boxes;
    CShowDoc source;
    CShowPage* written = source.GetCurrentShowPage();
    written->SetName(L"Lesson");
    written->colour1 = 0x0000FF;
    std::wstring path = folder.Path(L"v4.qiv");
    ASSERT_TRUE(source.WriteFile(path.c_str()));
    std::vector<BYTE> v3 = ReadFileBytes(path);
    constexpr size_t kNameEnd = 506 + 76 + 16;  // first page record, after its id and name
    v3[16] = 3;
    const BYTE legacy[4] = {0x44, 0x33, 0x22, 0x11};
    v3.insert(v3.begin() + kNameEnd, legacy, legacy + 4);
    path = folder.Path(L"v3.qiv");
    WriteFileBytes(path, v3);

    CShowDoc doc;
    ASSERT_TRUE(doc.Open(path.c_str()));
    ASSERT_EQ(doc.GetFileVersion(), 3);
    CShowPage* page = doc.GetCurrentShowPage();
    ASSERT_EQ(page->GetName(), CString(L"Lesson"));
    page->valueA = 5;
    const CString stateId = page->GetStateId();
    // The edit state is stored with argument 2 before the snapshot, to match the bytes the
    // snapshot holds.
    const Bytes editState = StoredBytes([&](CArchive& ar) { page->GetEditState()->Store(ar, 2); });
    page->PushUndo();

    RecordBuilder expected;
    // The fields are listed in the order the snapshot writes them: id, name, the 5 set as valueA
    // among the values that follow, and no legacy value.
    expected.str(page->GetId()).str(L"Lesson").i32(0).str(L"").i32(5).i32(1000).str(L"").i32(0);
    expected.u32(0).u32(0);                              // objects, strokes
    expected.i32(0).i32(0).i32(0x0000FF).i32(0xFFFFFF);  // gradient flag and kind, colours
    expected.append(editState).str(stateId);
    // Slot 0 holds the only snapshot pushed.
    CMemFile* snapshot = page->GetUndoRing().GetSnapshot(0);
    ASSERT_NE(snapshot, nullptr);
    Bytes bytes((size_t)snapshot->GetLength());
    snapshot->SeekToBegin();
    snapshot->Read(bytes.data(), (UINT)bytes.size());
    EXPECT_EQ(bytes, expected.bytes);

    page->valueA = 6;
    page->colour1 = 0x00FF00;
    page->SetName(L"Changed");
    // Undo brings back the name, colour and valueA from the snapshot.
    page->Undo();
    EXPECT_EQ(page->valueA, 5);
    EXPECT_EQ(page->colour1, 0x0000FF);
    EXPECT_EQ(page->GetName(), CString(L"Lesson"));
    page->Redo();
    EXPECT_EQ(page->valueA, 6);
    EXPECT_EQ(page->GetName(), CString(L"Changed"));
    // Opening the version-3 file and walking the ring put up no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UndoRingTest, ZoomComesBackOnlyInBoardMode) {
    struct Case {
        int boardMode;
        double expected;
    } cases[] = {{0, 2.0}, {1, 1.0}};
    // The same page serves both cases, so the second case pushes onto the first case's ring.
    // Without board mode, Undo leaves the zoom at 2.0; in board mode it restores 1.0 and lays out
    // the canvas.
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
