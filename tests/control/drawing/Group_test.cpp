#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/SelectionElement.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/drawing/BoardTestWorld.h"

namespace {

// Every element of the list and of the groups in it, depth first.
void Walk(CBoardElementList& list, const std::function<void(CBoardElement*)>& visit) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CBoardElement* e = list.GetElement(i);
        visit(e);
        if (e->IsGroup()) Walk(static_cast<CComponentElement*>(e)->children, visit);
    }
}

CComponentElement* NewGroup(CQivDoc* doc, CBoardElementList& into, CRect r, const wchar_t* caption = L"") {
    auto* g = new CComponentElement(doc, &into);
    g->SetRect(r.left, r.top, r.right, r.bottom);
    if (*caption) g->SetCaption(caption, 0);
    into.Add(g);
    return g;
}

// A page list holding a group of two nested groups (one with a group inside it), and a
// plain group beside it; captions, layers, selection and attributes differ.
void BuildPage(BoardWorld& world) {
    CQivDoc* doc = world.document();
    CComponentElement* outer = NewGroup(doc, world.list, CRect(1000, 1000, 6000, 5000), L"outer");
    outer->layer = 9;
    outer->selected = 1;
    outer->snapshotValue = 5;
    CComponentElement* first = NewGroup(doc, outer->children, CRect(100, 100, 2000, 2000));
    first->wrap = 3;
    first->attrText1 = L"first";
    CComponentElement* deepest = NewGroup(doc, first->children, CRect(50, 60, 500, 700), L"deep");
    deepest->selected = 1;
    NewGroup(doc, outer->children, CRect(2500, 100, 4000, 1500))->attrNumber2 = 1234;
    NewGroup(doc, world.list, CRect(7000, 7000, 8000, 8000))->layer = 0;
}

Bytes Store(CBoardElementList& list, int mode) {
    return StoredBytes([&](CArchive& ar) { list.Store(ar, mode); });
}

}  // namespace

TEST(Group, DocumentRecordLayoutOfOneGroup) {
    BoardWorld world;
    CComponentElement* g = NewGroup(world.document(), world.list, CRect(10, 20, 30, 60));
    g->id = L"g";
    RecordBuilder want;
    want.u32(1).i16(50);
    want.str(L"g").u8(0).u8(7).i32(10).i32(20).i32(20).i32(40).i16(0).str(L"").i16(0).str(L"").i32(4).i32(1000).str(
        L"");
    want.u32(0).u32(0).u32(0).u32(0);  // the document trailer of the base record
    want.u32(0);                       // the group's empty children list
    EXPECT_EQ(Store(world.list, kRecordModeDocument), want.bytes);
}

// Store, load and store again give the same bytes in documents and snapshots; the
// clipboard mode gives every element, children included, a new id.
TEST(Group, NestedGroupsRoundTripInEveryRecordMode) {
    for (int mode : {kRecordModeDocument, kRecordModeSnapshot, kRecordModeClipboard, kRecordModeSelfContained}) {
        SCOPED_TRACE(mode);
        BoardWorld world;
        BuildPage(world);
        Bytes first = Store(world.list, mode);

        CBoardElementList loaded(world.document());
        EXPECT_EQ(LoadFromBytes(first, [&](CArchive& ar) { loaded.Load(ar, mode); }), first.size());
        std::vector<CBoardElement*> before, after;
        Walk(world.list, [&](CBoardElement* e) { before.push_back(e); });
        Walk(loaded, [&](CBoardElement* e) { after.push_back(e); });
        ASSERT_EQ(after.size(), 5u);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i]->GetRect(), before[i]->GetRect());
            EXPECT_EQ(after[i]->layer, before[i]->layer);
            EXPECT_EQ(after[i]->GetCaption(), before[i]->GetCaption());
            EXPECT_EQ(after[i]->selected, mode == kRecordModeSnapshot ? before[i]->selected : 0) << i;
            EXPECT_TRUE(after[i]->IsGroup());
        }

        if (mode == kRecordModeClipboard) {
            std::set<std::wstring> ids;
            for (size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i]->id.GetLength(), 36);
                EXPECT_NE(after[i]->id, before[i]->id);
                ids.insert(after[i]->id.GetString());
            }
            EXPECT_EQ(ids.size(), after.size());
        } else if (mode == kRecordModeSelfContained) {
            // Caption rows take new paths in self-contained copies; the sizes stay.
            EXPECT_EQ(Store(loaded, mode).size(), first.size());
        } else {
            EXPECT_EQ(Store(loaded, mode), first);
        }
        loaded.DeleteAll();
    }
}

// A stream cut at any length throws; the list keeps only whole elements read before the
// cut, in order, and nothing is read out of step.
TEST(Group, TruncatedListStreamsThrowAndKeepWholeElements) {
    for (int mode : {kRecordModeDocument, kRecordModeSnapshot}) {
        BoardWorld world;
        BuildPage(world);
        Bytes full = Store(world.list, mode);
        for (size_t n = 0; n < full.size(); ++n) {
            Bytes cut(full.begin(), full.begin() + n);
            CBoardElementList list(world.document());
            const bool threw = LoadIsRefused(cut, [&](CArchive& ar) { list.Load(ar, mode); });
            EXPECT_TRUE(threw) << "length " << n;
            ASSERT_LE(list.GetCount(), 1) << "length " << n;
            if (list.GetCount() == 1) EXPECT_EQ(list.GetElement(0)->id, world.list.GetElement(0)->id);
            list.DeleteAll();
        }
    }
}

// Groups nested one in the other load up to a depth no document comes near; a stream
// nesting them without end is refused as damaged instead of running out of stack.
TEST(Group, NestingBeyondTheLimitIsRefusedAsDamaged) {
    BoardWorld world;
    RecordBuilder level;
    level.u32(1).i16(50);
    level.str(L"").u8(0).u8(7).i32(0).i32(0).i32(1).i32(1).i16(0).str(L"").i16(0).str(L"").i32(4).i32(1000).str(L"");
    level.u32(0).u32(0).u32(0).u32(0);
    struct Case {
        int groups;
        bool loads;
    } cases[] = {{255, true}, {256, false}, {100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        Bytes stream;
        stream.reserve(level.bytes.size() * c.groups + 4);
        for (int i = 0; i < c.groups; ++i) stream.insert(stream.end(), level.bytes.begin(), level.bytes.end());
        Bytes end = RecordBuilder().u32(0).bytes;
        stream.insert(stream.end(), end.begin(), end.end());
        CBoardElementList list(world.document());
        if (c.loads) {
            EXPECT_EQ(LoadFromBytes(stream, [&](CArchive& ar) { list.Load(ar, kRecordModeDocument); }), stream.size());
            int depth = 0;
            for (CBoardElementList* l = &list; l->GetCount() == 1; ++depth)
                l = &static_cast<CComponentElement*>(l->GetElement(0))->children;
            EXPECT_EQ(depth, c.groups);
        } else {
            EXPECT_EQ(LoadFailureCause(stream, [&](CArchive& ar) { list.Load(ar, kRecordModeDocument); }),
                      CArchiveException::genericException);
            EXPECT_EQ(list.GetCount(), 0);
        }
        list.DeleteAll();
    }
}

TEST(Group, ClickSelectsTheGroupNotAChild) {
    BoardWorld world;
    BuildPage(world);
    CComponentElement* outer = static_cast<CComponentElement*>(world.list.GetElement(0));
    world.list.ClearSelection();
    UINT32 code = 0;
    EXPECT_EQ(world.list.Click(1200, 1200, code), outer);  // over a child
    EXPECT_EQ(code, hit::kGroupBody);
    EXPECT_EQ(world.list.GetSelectedCount(), 1);
    EXPECT_TRUE(outer->selected);

    // The move grip reaches just outside the top-left corner.
    code = 0;
    EXPECT_EQ(outer->HitTest(950, 950, code), outer);
    EXPECT_EQ(code, hit::kGroupBody);
    code = 0x77;
    EXPECT_EQ(outer->HitTest(9000, 9000, code), nullptr);
    EXPECT_EQ(code, 0x77u) << "a miss leaves the code untouched";

    // The group moves as a whole with its body code.
    world.state.dragPoint = CPoint(1200, 1200);
    outer->Track(1700, 1300, hit::kGroupBody);
    EXPECT_EQ(outer->GetRect(), CRect(1500, 1100, 6500, 5100));
    EXPECT_EQ(outer->children.GetElement(0)->GetRect(), CRect(100, 100, 2000, 2000)) << "children stay group-local";
}

TEST(Group, NestedChildrenDrawOffsetByEveryCorner) {
    BoardWorld world;
    CComponentElement* outer = NewGroup(world.document(), world.list, CRect(1440, 2880, 9000, 9000));
    CComponentElement* inner = NewGroup(world.document(), outer->children, CRect(720, 1440, 5000, 5000));
    auto* leaf = new TestBox(world.document(), &inner->children, CRect(0, 0, 100, 100), 7);
    inner->children.Add(leaf);
    HDC screen = GetDC(nullptr);
    CDC* dc = CDC::FromHandle(screen);
    world.list.Draw(dc, 1.0, 10, 20, 0, nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // (1440 + 720) twips and (2880 + 1440) twips at the zoom, plus the offsets.
    EXPECT_EQ(leaf->drawnAt, CPoint(10 + dpi + dpi / 2, 20 + 2 * dpi + dpi));
}

// A selected group shows the move grip on its top-left corner (a red square with a cross)
// and, in board mode, the corner button on its top-right corner.
TEST(Group, SelectionShowsTheMoveGripAndTheCornerButton) {
    BoardWorld world;
    CComponentElement* g = NewGroup(world.document(), world.list, CRect(1440, 1440, 2880, 2880));
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    for (int board : {0, 1}) {
        SCOPED_TRACE(board);
        BoardMode mode(board);
        DrawCanvas canvas(300, 300);
        g->DrawSelection(canvas.dc(), 1.0, 10, 20);
        // One inch is 96 pixels: the grip's square runs from 1360 to 1520 twips, that is
        // pixels 90 to 101 (truncated) moved by the offsets, with its cross through the middle.
        EXPECT_EQ(canvas.Pixel(105, 115), red);
        EXPECT_EQ(canvas.Pixel(100, 115), red);
        EXPECT_EQ(canvas.Pixel(105, 110), red);
        EXPECT_EQ(canvas.Pixel(110, 120), red);
        EXPECT_EQ(canvas.Pixel(102, 112), white) << "a square with a cross, not a filled one";
        EXPECT_EQ(canvas.Count(red), canvas.Count(red, 100, 110, 111, 121)) << "red only at the grip";
        // The corner button: 135 twips (9 pixels) around the top-right corner (202, 116).
        const int buttonInk = 18 * 18 - canvas.Count(white, 193, 107, 211, 125);
        EXPECT_EQ(buttonInk > 0, board == 1);
    }
}

TEST(Group, PropertiesDialogSetsTheCaptionOnlyOnChange) {
    BoardWorld world;
    CComponentElement* g = NewGroup(world.document(), world.list, CRect(0, 0, 1000, 1000), L"old");
    static int answer;
    world.doc.editTableProperties = [](const CString&, uint8_t& wrap, CString& caption) {
        wrap = 2;
        caption = L"new";
        return answer != 0;
    };
    for (int a : {0, 1}) {
        answer = a;
        world.doc.frame.focusRestores = 0;
        EXPECT_EQ(g->EditProperties(), a == 1);
        EXPECT_EQ(g->GetCaption(), CString(a ? L"new" : L"old"));
        EXPECT_EQ(world.doc.frame.focusRestores, 1);
    }
}

TEST(SelectionElement, IsTheRubberBand) {
    CSelectionElement band(nullptr, nullptr);
    EXPECT_EQ(band.m_kind, kKindSelection);
    EXPECT_TRUE(band.IsSelection());
    EXPECT_FALSE(band.IsGroup());
    EXPECT_EQ(band.GetPointsNeeded(), 2);
}
