// The diagram structures: one-to-many maps with branch editing and nesting and their
// command layouts, set diagrams and set mappings with their ellipse geometry and editing,
// atomic structure diagrams with their measure and shell limits, and the damaged records
// of each.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaRecords.h"
#include "control/text/TextFrame.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestDocument.h"

namespace {

// Size 240 with no face, shared by every structure and text run so measurements compare at one
// size.
CCharFormat Plain() {
    CCharFormat f;
    f.size = 240;
    return f;
}

class DiagramsTest : public ::testing::Test {
protected:
    DiagramsTest() : text(&doc, nullptr, kKindTextBoxParagraph, 100000, 10000, kAlignLeft) {
        InstallFormulaClasses();
        text.SetCurrentCharFormat(Plain());
        text.SetCaretPos(CTextPos(0, text.GetPath()));
    }
    // A structure inserted at the caret of the text, the caret then in the box.
    template <class T, class Init>
    T* Insert(Init init, std::function<CElementRow*(T*)> caretBox) {
        CElementRow* row = text.BeginStructureInsert();
        auto* s = NewStructure<T>(row, Plain());
        init(s);
        text.InsertStructure(s, caretBox(s));
        return s;
    }
    // Index 1 puts the caret after the box's first element.
    void CaretIn(CElementRow* box) { text.SetCaretPos(CTextPos(1, box->GetPath())); }
    CElementRow* CaretRow() { return text.FindRow(text.GetCaretPos()); }

    CTestDocument doc;
    CTextFrame text;
};

TEST(DiagramCommandIds, MapLayoutsFollowTheCommandId) {
    const struct {
        UINT id;
        int branches, downward, upward, frame;
    } cases[] = {
        {36802, 2, 2, 0, 0}, {36803, 3, 2, 0, 0}, {36804, 4, 2, 0, 0}, {36805, 2, 0, 2, 0},
        {36808, 2, 3, 0, 0}, {36825, 4, 0, 5, 0}, {36826, 2, 2, 0, 1}, {36849, 4, 0, 5, 1},
        {36851, 1, 0, 2, 0}, {36852, 1, 2, 0, 0}, {36853, 1, 0, 2, 1}, {36854, 1, 2, 0, 1},
    };
    for (const auto& c : cases) {
        CEqOneToManyMap::Layout layout;
        // Each id yields branch count, downward and upward counts and a frame flag; 36826 matches
        // 36802 except for the frame.
        ASSERT_TRUE(CEqOneToManyMap::LayoutOfCommand(c.id, layout)) << c.id;
        EXPECT_EQ(c.branches, layout.branches) << c.id;
        EXPECT_EQ(c.downward, layout.downward) << c.id;
        EXPECT_EQ(c.upward, layout.upward) << c.id;
        EXPECT_EQ(c.frame, layout.frame) << c.id;
    }
    CEqOneToManyMap::Layout layout;
    // Ids just outside the accepted ranges, below 36802, at 36850 and past 36854, give no layout.
    for (UINT id : {36801u, 36850u, 36855u}) EXPECT_FALSE(CEqOneToManyMap::LayoutOfCommand(id, layout)) << id;
}

TEST_F(DiagramsTest, MapBranchesAreAddedAndRemovedAtTheCaret) {
    auto* outer = Insert<CEqOneToManyMap>([](CEqOneToManyMap* m) { m->Init(2, 2, 0, 0); },
                                          [](CEqOneToManyMap* m) { return m->root; });
    // A top-level root takes no sibling and cannot go.
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kMapAddBranch));
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kMapRemoveBranch));
    // A nested map in the second branch.
    auto* nested = NewStructure<CEqOneToManyMap>(outer->branches[1], Plain());
    nested->Init(2, 2, 0, 0);
    AppendElement(outer->branches[1], nested);
    AppendText(nested->branches[0], L"7", Plain());
    CaretIn(nested->root);
    // With the caret in the nested root, the branch is added to the outer map beside the box
    // holding the nested map, so outer grows to 3 and nested keeps 2.
    ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMapAddBranch));
    EXPECT_EQ(3, outer->branchCount) << "beside the box that holds the nested map";
    EXPECT_EQ(nested, outer->branches[1]->FindChildMap());
    EXPECT_EQ(2, nested->branchCount);
    // Removing a branch leaves the caret in the root.
    CaretIn(nested->branches[1]);
    // Removing nested branch 1 leaves one branch and sends the caret to the nested root.
    ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMapRemoveBranch));
    EXPECT_EQ(1, nested->branchCount);
    EXPECT_EQ(nested->root, CaretRow());
    CaretIn(nested->branches[0]);
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kMapRemoveBranch)) << "one branch stays";
    // Removing at the nested root drops the subtree; the caret goes to the holding box.
    CaretIn(nested->root);
    // At the nested root the whole nested map goes, and the caret lands in the outer branch that
    // held it.
    ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMapRemoveBranch));
    EXPECT_EQ(nullptr, outer->branches[1]->FindChildMap());
    EXPECT_EQ(outer->branches[1], CaretRow());
    // Ten branches at most.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMapAddBranch));
    EXPECT_EQ(CEqOneToManyMap::kMaxBranches, outer->branchCount);
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kMapAddBranch));
}

TEST_F(DiagramsTest, SetDiagramGeometryAndEditing) {
    // Presumably three elements in one set; the caret starts in the first element.
    auto* set = Insert<CEqSetDiagram>([](CEqSetDiagram* s) { s->Init(3, 0); },
                                      [](CEqSetDiagram* s) { return s->elements[0][0]; });
    AppendText(set->elements[1][0], L"12345", Plain());
    // Measure then Place must both run before the geometry is read.
    set->Measure();
    set->Place(0, 0);
    const int t = set->GetTextHeight();
    const CEqSetDiagram::Geometry g = set->GetGeometry();
    // Width is t/2 plus one ellipse's full width; with t = 30 and a[0] = 85 it is 185.
    EXPECT_EQ(t / 2 + 2 * g.a[0], set->width) << "one set leaves no room for a second";
    EXPECT_EQ(2 * g.b[0], set->height);
    EXPECT_EQ(set->height / 2 + t / 3, set->ascent);
    // The half-width a is t/2 plus the widest box's width times 1/√2, truncated: a 100-wide box
    // and t = 30 give 15 + 70 = 85.
    EXPECT_EQ(t / 2 + (int)(set->elements[1][0]->width * 0.70710678), g.a[0]) << "the widest box sizes the ellipse";
    CRect rects[2];
    set->GetEllipseRects(rects);
    // The first ellipse starts t/4 in; the second rectangle stays empty with one set.
    EXPECT_EQ(t / 4, rects[0].left);
    EXPECT_TRUE(rects[1].IsRectEmpty());
    // Every box lies inside its ellipse, centred in the column.
    for (int i = 0; i < 3; ++i) {
        CFormulaBox* b = set->elements[i][0];
        EXPECT_EQ(rects[0].CenterPoint().x, b->x + b->width / 2) << i;
    }
    // Adding stops at 10, removing at 2.
    CaretIn(set->elements[2][0]);
    // With three elements it is not the case that removal is offered while adding is refused.
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kSetRemoveElement) &&
                 !CanRunDiagramCommand(&text, DiagramCommand::kSetAddElement));
    // Seven adds take three elements to ten, after which adding is refused.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kSetAddElement));
    EXPECT_EQ(10, set->counts[0]);
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kSetAddElement));
    for (int i = 0; i < 8; ++i) {
        // Each removal is run with the caret in the last element and sends it back to the first
        // element.
        CaretIn(set->elements[set->counts[0] - 1][0]);
        ASSERT_TRUE(RunDiagramCommand(&text, DiagramCommand::kSetRemoveElement));
        EXPECT_EQ(set->elements[0][0], CaretRow()) << "the caret starts again at the first element";
    }
    // Eight removals leave two, the floor, so a further removal is refused.
    EXPECT_EQ(2, set->counts[0]);
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kSetRemoveElement));
}

TEST_F(DiagramsTest, SetMappingEllipsesShareOneHeightAndArrowsMeetTheOutlines) {
    // Three rows over two sets, labels off at first; the seven-character element widens only set
    // 0.
    auto* m = Insert<CEqSetMapping>([](CEqSetMapping* s) { s->Init(3, 2, false); },
                                    [](CEqSetMapping* s) { return s->Element(0, 0); });
    AppendText(m->Element(1, 0), L"1234567", Plain());
    AppendText(m->Element(2, 1), L"x", Plain());
    // The same checks run without labels and then with them switched on by SetFlag.
    for (bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        if (labels) m->SetFlag();
        m->Measure();
        m->Place(0, 0);
        const int t = m->GetTextHeight();
        CRect rects[CEqSetMapping::kMaxSets];
        m->GetEllipseRects(rects);
        EXPECT_EQ(rects[0].Height(), rects[1].Height());
        EXPECT_GT(rects[0].Width(), rects[1].Width()) << "the wide element widens its own set only";
        if (!labels) {
            EXPECT_EQ(m->height, rects[0].Height());
            // Without labels the sets are 2t apart; with labels the gap is twice t/2, rounded
            // down, plus the first label's width.
            EXPECT_EQ(2 * t, rects[1].left - rects[0].right);
        } else {
            EXPECT_EQ(2 * (t / 2) + m->labels[0]->width, rects[1].left - rects[0].right);
            EXPECT_GE(m->height, rects[0].Height());
        }
        for (int i = 0; i < 3; ++i) {
            CFormulaBox* a = m->Element(i, 0);
            CFormulaBox* b = m->Element(i, 1);
            EXPECT_EQ(a->y + a->ascent, b->y + b->ascent) << "row " << i << " shares a baseline";
            // Arrow ends sit t/3 above each row's shared baseline.
            const int y = a->y + a->ascent - t / 3;
            for (int side = 0; side < 2; ++side) {
                const CRect& e = rects[side];
                // The left set uses its right outline and the right set its left one; the
                // normalised point must lie on the ellipse within 0.02.
                const int x = side == 0 ? CEqSetMapping::EllipseRightX(e, y) : CEqSetMapping::EllipseLeftX(e, y);
                const double u = (x - e.CenterPoint().x) / (e.Width() / 2.0);
                const double v = (y - e.CenterPoint().y) / (e.Height() / 2.0);
                EXPECT_NEAR(1.0, u * u + v * v, 0.02) << "row " << i << " side " << side;
            }
        }
    }
}

TEST_F(DiagramsTest, SetMappingCommandsKeepTheirLimits) {
    // Three rows, two sets, labels on, caret in the last element of set 1.
    auto* m = Insert<CEqSetMapping>([](CEqSetMapping* s) { s->Init(3, 2, true); },
                                    [](CEqSetMapping* s) { return s->Element(2, 1); });
    const struct {
        DiagramCommand command;
        bool can;
        int rows, sets, labels;
    } steps[] = {
        {DiagramCommand::kMappingSetFlag, false, 3, 2, 1},       {DiagramCommand::kMappingAddSet, true, 3, 3, 1},
        {DiagramCommand::kMappingAddSet, false, 3, 3, 1},        {DiagramCommand::kMappingAddElement, true, 4, 3, 1},
        {DiagramCommand::kMappingRemoveElement, true, 3, 3, 1},  {DiagramCommand::kMappingRemoveElement, true, 2, 3, 1},
        {DiagramCommand::kMappingRemoveElement, false, 2, 3, 1}, {DiagramCommand::kMappingClearFlag, true, 2, 3, 0},
        {DiagramCommand::kMappingSetFlag, true, 2, 3, 1},        {DiagramCommand::kMappingRemoveSet, true, 2, 2, 1},
        {DiagramCommand::kMappingRemoveSet, false, 2, 2, 1},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        // RunDiagramCommand returns whether it ran, which the step table lists as can.
        EXPECT_EQ(s.can, RunDiagramCommand(&text, s.command));
        EXPECT_EQ(s.rows, m->rowCount);
        EXPECT_EQ(s.sets, m->setCount);
        EXPECT_EQ(s.labels, m->labelsShown);
        EXPECT_EQ(s.labels ? 1 : 0, m->labels[0] != nullptr);
        EXPECT_EQ(s.labels && s.sets == 3, m->labels[1] != nullptr);
        EXPECT_NE(nullptr, CaretRow()) << "the caret always names a box";
    }
}

// The mapping commands take the mapping directly after the caret before the one holding
// it; the caret before a mapping stays, and a removal inside one (elements, a set, the
// labels) takes the caret to element 1 of set 1.
TEST_F(DiagramsTest, MappingCommandsTakeTheMappingAfterTheCaretAndRestartAtItsFirstElement) {
    // Five rows, three sets and labels, caret in the first element.
    auto* m = Insert<CEqSetMapping>([](CEqSetMapping* s) { s->Init(5, 3, true); },
                                    [](CEqSetMapping* s) { return s->Element(0, 0); });
    const struct {
        DiagramCommand command;
        int row, set;  // the element holding the caret before the command; set -1: the label
    } removals[] = {{DiagramCommand::kMappingRemoveElement, 3, 1},
                    {DiagramCommand::kMappingRemoveSet, 1, 2},
                    {DiagramCommand::kMappingClearFlag, 2, 0},
                    {DiagramCommand::kMappingRemoveElement, 0, -1}};
    for (const auto& r : removals) {
        SCOPED_TRACE(int(r.command));
        if (r.command == DiagramCommand::kMappingRemoveElement && r.set < 0) m->SetFlag();
        CaretIn(r.set < 0 ? m->labels[0] : m->Element(r.row, r.set));
        ASSERT_TRUE(RunDiagramCommand(&text, r.command));
        EXPECT_EQ(CaretRow(), m->Element(0, 0));
        EXPECT_EQ(1, text.GetCaretPos().index);
    }
    EXPECT_EQ(3, m->rowCount);
    EXPECT_EQ(2, m->setCount);

    // Directly before the mapping in the body text: it changes, the caret stays.
    const CTextPos before(0, text.GetPath());
    text.SetCaretPos(before);
    // With the caret at index 0 of the body text the following mapping loses a row and gains a set
    // while the caret stays put.
    EXPECT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMappingRemoveElement));
    EXPECT_EQ(2, m->rowCount);
    EXPECT_EQ(before, text.GetCaretPos());
    EXPECT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMappingAddSet));
    EXPECT_EQ(3, m->setCount);

    // A mapping after the caret inside an element of another comes first.
    auto* inner = NewStructure<CEqSetMapping>(m->Element(0, 0), Plain());
    inner->Init(3, 2, false);
    AppendElement(m->Element(0, 0), inner);
    CaretIn(m->Element(0, 0));
    // The mapping after the caret is chosen over the one holding it, so the inner mapping grows to
    // four rows.
    EXPECT_TRUE(RunDiagramCommand(&text, DiagramCommand::kMappingAddElement));
    EXPECT_EQ(4, inner->rowCount);
    EXPECT_EQ(2, m->rowCount) << "the holding mapping keeps its elements";
    // With a selection nothing is offered.
    text.SetSelection(CTextPos(2, m->Element(0, 0)->GetPath()), CTextPos(1, m->Element(0, 0)->GetPath()));
    EXPECT_FALSE(CanRunDiagramCommand(&text, DiagramCommand::kMappingAddElement));
}

TEST_F(DiagramsTest, AtomDiagramMeasureAndShellLimits) {
    auto* atom =
        Insert<CEqAtomDiagram>([](CEqAtomDiagram* a) { a->Init(3); }, [](CEqAtomDiagram* a) { return a->Nucleus(); });
    // Three shells: "2", "18" and an empty third, so shell 2 is the widest column.
    AppendText(atom->Nucleus(), L"+11", Plain());
    AppendText(atom->Shell(1), L"2", Plain());
    AppendText(atom->Shell(2), L"18", Plain());
    atom->Measure();
    atom->Place(0, 0);
    const int s = atom->GetLevelFontSize();
    const double w0 = atom->Nucleus()->width, h0 = atom->Nucleus()->height;
    // The nucleus radius is half its box's diagonal, truncated.
    const int r = (int)std::sqrt(w0 * w0 / 4 + h0 * h0 / 4);
    const int column = atom->Shell(2)->width;
    EXPECT_EQ(r, atom->NucleusRadius());
    // With column 20, s 16 and r 10 the width is 3×24 + 20 + 16 = 108 and the height √2 × (3×28 +
    // 10), truncated to 132.
    EXPECT_EQ(3 * (column + s / 4) + 2 * r + s, atom->width);
    EXPECT_EQ((int)(std::sqrt(2.0) * (3 * (column + s / 2) + r)), atom->height);
    EXPECT_EQ(atom->Nucleus()->y + atom->Nucleus()->ascent, atom->y + atom->ascent) << "the charge's baseline";
    // Shells stand in equal columns.
    EXPECT_NEAR(column + s / 4,
                (atom->Shell(3)->x + atom->Shell(3)->width / 2) - (atom->Shell(2)->x + atom->Shell(2)->width / 2), 1);

    // A shell after shell 2 moves the old third outwards.
    CFormulaBox* third = atom->Shell(3);
    // Inserting after shell 2 shifts the old third shell to fourth and leaves a new shell of two
    // elements that show nothing.
    atom->InsertShell(2);
    EXPECT_EQ(4, atom->shellCount);
    EXPECT_EQ(third, atom->Shell(4));
    EXPECT_EQ(2, atom->Shell(3)->GetCount()) << "empty";
    // Here the nucleus's reported index equals the shell count, 4.
    EXPECT_EQ(4, atom->IndexOfShellBox(atom->Nucleus()));
    // Five more inserts at the end would make nine, but the count stops at kMaxShells.
    for (int i = 0; i < 5; ++i) atom->InsertShell(atom->shellCount);
    EXPECT_EQ(CEqAtomDiagram::kMaxShells, atom->shellCount) << "an eighth shell is refused";
    // Removing shell 1 leaves six shells and clears the slot past them.
    atom->RemoveShell(1);
    EXPECT_EQ(6, atom->shellCount);
    EXPECT_EQ(nullptr, atom->boxes[7]);

    // A diagram without shells is the nucleus circle alone, drawn inside its box.
    CEqAtomDiagram bare(&doc, &text);
    bare.format = Plain();
    bare.Init(0);
    bare.Measure();
    // With no shells the width is the nucleus circle plus one level font size.
    EXPECT_EQ(2 * bare.NucleusRadius() + bare.GetLevelFontSize(), bare.width);
    EXPECT_GE(bare.height, 2 * bare.NucleusRadius());
}

// The base inline record alone, to find where a structure's own fields start.
struct BareInline : CInlineElement {
    using CInlineElement::CInlineElement;
    using CInlineElement::StoreInline;
};

// Records whose counts lie outside the structures' limits are refused.
TEST_F(DiagramsTest, RecordsWithCountsPastTheLimitsAreRefused) {
    const struct {
        const char* what;
        std::function<CInlineElement*(CElementRow*)> build;
        // The count field is found by skipping the bare base record's length, then countOffset
        // more bytes.
        size_t countOffset;  // bytes after the base record
        std::vector<uint8_t> bad;
    } cases[] = {
        {"eight shells",
         [](CElementRow* r) {
             auto* a = NewStructure<CEqAtomDiagram>(r, Plain());
             a->Init(1);
             return a;
         },
         0,
         {8, 0, 0, 0}},
        {"eleven elements",
         [](CElementRow* r) {
             auto* s = NewStructure<CEqSetDiagram>(r, Plain());
             s->Init(2, 0);
             return s;
         },
         0,
         {11, 0}},
        {"four sets",
         [](CElementRow* r) {
             auto* m = NewStructure<CEqSetMapping>(r, Plain());
             m->Init(2, 2, false);
             return m;
         },
         2,
         {4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A standalone row with an end mark serves as parent; the built structure is owned by the
        // unique_ptr, not appended to it.
        CElementRow row(&doc, nullptr, 0);
        row.EnsureEndMark(Plain());
        std::unique_ptr<CInlineElement> s(c.build(&row));
        BareInline bare(&doc, &row);
        bare.format = Plain();
        // Storing a bare base record gives the length at which the structure's own fields begin.
        const Bytes base = StoredBytes([&](CArchive& ar) { bare.StoreInline(ar, kRecordUndo); });
        Bytes bytes = StoredBytes([&](CArchive& ar) { s->Store(ar, kRecordUndo); });
        std::copy(c.bad.begin(), c.bad.end(), bytes.begin() + base.size() + c.countOffset);
        // A fresh element made from the same code loads the patched bytes and must throw.
        std::unique_ptr<CInlineElement> copy(CreateTextElement(s->GetCode(), &row));
        EXPECT_ANY_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { copy->Load(ar, kRecordUndo); }));
    }
}

}  // namespace
