// What a group of panes answers about itself (the pane under a point, its first visible
// pane, whether it can be tabbed, the space it leaves) and what group frames do through it:
// hit tests on a one-pane frame's caption, closing, merging only their shown panes, and a
// hidden docked pane coming back into its share of the group.
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

namespace {

// A pane that may not be tabbed with others.
class CLonePane : public CKvoPDockingControlBar {
public:
    // Refusing attachment makes any group or group frame holding this pane refuse it too, as the
    // tests below check.
    BOOL CanBeAttached() const override { return FALSE; }
};

// Shared setup for the group tests; a and b hold the two panes most tests dock or float.
struct ContainerTreeFixture : FrameFixture {
    CKvoPDockingControlBar* a = nullptr;
    CKvoPDockingControlBar* b = nullptr;

    // A frame with A over B in one group at its left edge.
    void MakeStackedGroup() {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        a = NewPane(frame, 200, 300, 0x2401);
        b = NewPane(frame, 200, 200, 0x2402);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
        ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_BOTTOM));
        Pump();
    }
    // Reaches the group through A's default slider, which owns the container manager of the panes
    // docked with A.
    CKvoPBarContainerManager* Group() { return a->GetDefaultSlider()->GetContainerManager(); }
    // Panes that float together, floated alone in a group frame each.
    CKvoPMultiMiniFrameWnd* FloatInGroup(CKvoPDockingControlBar* pane, const CRect& rect) {
        // CBRS_FLOAT_MULTI makes the pane float in a frame able to hold several panes; the
        // downcast yields null if the pane's frame is of another kind.
        pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        if (!pane->FloatControlBar(rect, KvoDockByMenu, true)) return nullptr;
        return DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, pane->GetParentMiniFrame());
    }
};

TEST(ContainerInsertRects, APartTakesUpToHalfOfTheTargetBesideASlider) {
    struct Case {
        const char* what;
        DWORD alignment;
        CRect newPart;
        CSize minimum;
        CRect wantNew, wantSlider, wantTarget;
        DWORD wantStyle;
    } cases[] = {
        {"left: the part's own width", CBRS_ALIGN_LEFT, CRect(0, 0, 100, 50), CSize(0, 0), CRect(0, 0, 100, 200),
         CRect(100, 0, 104, 200), CRect(104, 0, 300, 200), KvoSliderVert},
        {"right: no more than half of the target", CBRS_ALIGN_RIGHT, CRect(0, 0, 200, 50), CSize(0, 0),
         CRect(150, 0, 300, 200), CRect(146, 0, 150, 200), CRect(0, 0, 146, 200), KvoSliderVert},
        {"top: grown to its minimum height", CBRS_ALIGN_TOP, CRect(0, 0, 50, 30), CSize(20, 40), CRect(0, 0, 300, 40),
         CRect(0, 40, 300, 44), CRect(0, 44, 300, 200), KvoSliderHorz},
        {"bottom", CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 60), CSize(0, 0), CRect(0, 140, 300, 200),
         CRect(0, 136, 300, 140), CRect(0, 0, 300, 136), KvoSliderHorz},
        {"no side: only the minimum applies", 0, CRect(0, 0, 5, 5), CSize(10, 10), CRect(0, 0, 10, 10), CRect(),
         CRect(0, 0, 300, 200), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a 300 by 200 target; with no side given only the minimum size is
        // applied and no slider is made.
        CRect target(0, 0, 300, 200), part = c.newPart, slider;
        DWORD style = 0;
        // CalcInsertRects carves the new part out of the target on the given side, puts a slider
        // between them and returns the slider style for that orientation. Trace, right case: the
        // part asks for 200 of the target's 300 width and is held to half, 150, so it runs from
        // 150 to 300, the slider takes 4 pixels from 146 and the target keeps 0 to 146.
        CKvoPBarContainerManager::CalcInsertRects(target, part, slider, style, c.alignment, c.minimum.cx, c.minimum.cy);
        EXPECT_EQ(part, c.wantNew) << RectText(part);
        EXPECT_EQ(slider, c.wantSlider) << RectText(slider);
        EXPECT_EQ(target, c.wantTarget) << RectText(target);
        EXPECT_EQ(style, c.wantStyle);
    }
}

TEST_F(ContainerTreeFixture, TheGroupAnswersWhichPaneAPointAims) {
    ASSERT_NO_FATAL_FAILURE(MakeStackedGroup());
    CKvoPBarContainerManager* group = Group();
    const CRect ra = ScreenRectOf(a), rb = ScreenRectOf(b);
    struct Case {
        const char* what;
        CPoint point;
        BOOL exact;
        CKvoPDockingControlBar* want;
        BOOL wantAsTab;
    } cases[] = {
        {"on B's caption: as a tab", CPoint(rb.left + 20, rb.top + b->GetCaptionHeight() / 2), TRUE, b, TRUE},
        {"in A's edge zone", CPoint(ra.left + 2, ra.CenterPoint().y), TRUE, a, FALSE},
        {"deep inside A, exact", ra.CenterPoint(), TRUE, nullptr, FALSE},
        {"deep inside A", ra.CenterPoint(), FALSE, a, FALSE},
        {"just outside B", CPoint(rb.right + 3, rb.CenterPoint().y), FALSE, b, FALSE},
        {"far away", CPoint(ra.right + 200, ra.top), FALSE, nullptr, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // tabArea and asTab start at values opposite to what the call should leave, so the checks
        // below show that the call really wrote them.
        BOOL tabArea = TRUE, asTab = !c.wantAsTab;
        // With exact TRUE only a point on a caption or in an edge zone selects a pane, so the
        // centre of A gives none; with exact FALSE the centre of A, and a point just outside B,
        // still select a pane.
        EXPECT_EQ(group->ControlBarFromPoint(c.point, 5, c.exact, tabArea, asTab), c.want);
        EXPECT_FALSE(tabArea);
        // A null answer leaves asTab unchecked.
        if (c.want) {
            EXPECT_EQ(asTab, c.wantAsTab);
        }
    }
    // A hidden pane is never the one aimed at, and the first shown pane is the other one.
    a->ShowControlBar(FALSE, FALSE, FALSE);
    BOOL tabArea = FALSE, asTab = FALSE;
    EXPECT_NE(group->ControlBarFromPoint(CPoint(ra.left + 2, ra.CenterPoint().y), 5, FALSE, tabArea, asTab), a);
    EXPECT_EQ(group->GetFirstVisibleBar(), b);
    a->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(group->GetFirstVisibleBar(), a);
}

TEST_F(ContainerTreeFixture, ValidityTabbingSpaceAndHiding) {
    ASSERT_NO_FATAL_FAILURE(MakeStackedGroup());
    CKvoPBarContainerManager* group = Group();
    EXPECT_TRUE(group->CanBeAttached());
    EXPECT_TRUE(group->IsBarValid(a));
    CRect space;
    group->GetAvailableSpace(space);
    EXPECT_TRUE(space.IsRectEmpty()) << "the panes and the slider cover the group: " << RectText(space);

    // A pane that lost its id is no longer valid: it leaves the list and its side of the tree.
    ::SetWindowLongPtrW(b->m_hWnd, GWLP_ID, -1);
    EXPECT_FALSE(group->IsBarValid(b));
    EXPECT_EQ(group->Bars(), (std::vector<CKvoPDockingControlBar*>{a}));
    // B is added back to the list before the sweep; after RemoveNonValidBars neither the tree nor
    // the list holds it.
    ASSERT_NE(group->GetRoot()->FindSubContainer(b, 1), nullptr);
    group->AddControlBarToList(b);
    group->GetRoot()->RemoveNonValidBars();
    EXPECT_EQ(group->GetRoot()->FindSubContainer(b, 1), nullptr);
    EXPECT_EQ(group->Bars(), (std::vector<CKvoPDockingControlBar*>{a}));
    ::SetWindowLongPtrW(b->m_hWnd, GWLP_ID, 0x2402);

    // One pane that may not be tabbed makes the whole group one that may not.
    auto* lone = new CLonePane;
    panes.push_back(lone);
    ASSERT_TRUE(lone->Create(L"Lone", frame, CRect(0, 0, 100, 100), TRUE, 0x2403,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0, KvoBarAll));
    lone->EnableDocking(CBRS_ALIGN_ANY);
    // DockToWindow places the lone pane in A's group, above A.
    ASSERT_TRUE(lone->DockToWindow(a, CBRS_ALIGN_TOP));
    EXPECT_FALSE(group->CanBeAttached());

    // HideAll hides every pane and every slider of the group, as the two loops below check.
    group->HideAll();
    for (CKvoPDockingControlBar* pane : group->Bars()) EXPECT_FALSE(pane->GetStyle() & WS_VISIBLE);
    for (CKvoPSlider* slider : group->Sliders()) EXPECT_FALSE(slider->GetStyle() & WS_VISIBLE);
}

TEST_F(ContainerTreeFixture, AHiddenPaneComesBackIntoItsShareWhereverItsWindowWasLeft) {
    ASSERT_NO_FATAL_FAILURE(MakeStackedGroup());
    // Both rectangles are taken in the parent's coordinates before B is hidden and serve as the
    // reference for where the group sits.
    const CRect wantA = InParent(a), wantB = InParent(b);
    b->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    // Hidden, B gives its height and the slider's width to A, which then fills the whole group.
    EXPECT_EQ(InParent(a).Height(), wantA.Height() + wantB.Height() + CKvoPSlider::s_nDefaultWidth);
    // While hidden its window went elsewhere; shown again it takes the group's place first.
    b->SetWindowPos(nullptr, 400, 300, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    b->ShowControlBar(TRUE, FALSE, FALSE);
    Pump();
    // B had a little over half; it comes back asking for half.
    const int total = wantB.bottom - wantA.top;
    EXPECT_EQ(InParent(a), CRect(wantA.left, wantA.top, wantA.right, wantA.top + total - total / 2))
        << RectText(InParent(a));
    EXPECT_EQ(InParent(b),
              CRect(wantB.left, InParent(a).bottom + CKvoPSlider::s_nDefaultWidth, wantB.right, wantB.bottom))
        << RectText(InParent(b));
}

TEST_F(ContainerTreeFixture, AShownPaneAsksForAtMostHalfOfItsGroupAndOneMoreThanItsLastShareBelowThat) {
    struct Case {
        int kept;  // the share B kept while hidden
        int want;  // the share it asks for when shown
    } cases[] = {{70, 50}, {50, 50}, {30, 31}, {10, 11}};
    ASSERT_NO_FATAL_FAILURE(MakeStackedGroup());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        b->ShowControlBar(FALSE, FALSE, FALSE);
        Pump();
        // With B hidden, A's rectangle is the whole group.
        const CRect whole = InParent(a);
        // The share is set while B is hidden, so the show path reads it as the share B left with.
        b->m_nContainerPercent = c.kept;
        b->ShowControlBar(TRUE, FALSE, FALSE);
        Pump();
        EXPECT_EQ(b->m_nContainerPercent, c.want);
        // The group keeps its place; A, above, gives B its share of it.
        const int total = whole.Height();
        // Trace for kept 30: B asks for 31 percent, so a group 400 high gives A 400 - 400 * 31 /
        // 100 = 400 - 124 = 276.
        EXPECT_EQ(InParent(a).Height(), total - total * c.want / 100) << RectText(InParent(a));
        EXPECT_EQ(InParent(b).bottom, whole.bottom) << RectText(InParent(b));
    }
}

TEST_F(ContainerTreeFixture, AOnePaneGroupFrameAnswersItsPaneOnItsCaptionAndClosesWithAllItsPanes) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    a = NewPane(frame, 150, 200, 0x2401);
    b = NewPane(frame, 150, 200, 0x2402);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_RIGHT);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_RIGHT);
    // Floating A alone in a group frame leaves B docked on the right.
    CKvoPMultiMiniFrameWnd* group = FloatInGroup(a, CRect(760, 150, 910, 450));
    ASSERT_NE(group, nullptr);
    Pump();
    EXPECT_EQ(group->BarFromPoint(OnMiniFrameCaption(group), 5, TRUE), a) << "the frame's caption is A's";
    EXPECT_EQ(group->BarFromPoint(ScreenRectOf(a).CenterPoint(), 5, TRUE), a);

    b->SetBarStyle(b->GetBarStyle() | CBRS_FLOAT_MULTI);
    // B is given CBRS_FLOAT_MULTI, as A was, before it joins the frame below A.
    ASSERT_TRUE(group->DockPaneBeside(b, a, CBRS_ALIGN_BOTTOM));
    Pump();
    EXPECT_EQ(group->BarFromPoint(OnMiniFrameCaption(group), 5, TRUE), nullptr) << "two panes: a caption of its own";
    // Closing the frame leaves it and both panes hidden.
    group->CloseFrame();
    EXPECT_FALSE(group->IsWindowVisible());
    EXPECT_FALSE(a->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(b->GetStyle() & WS_VISIBLE);
}

TEST_F(ContainerTreeFixture, AGroupFrameTakesOnlyTheShownPanesOfAnotherAndCanBeTabbedOnlyWhenAllCan) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* x = NewPane(frame, 150, 200, 0x2401);
    CKvoPDockingControlBar* y = NewPane(frame, 150, 200, 0x2402);
    auto* z = new CLonePane;
    panes.push_back(z);
    ASSERT_TRUE(z->Create(L"Z", frame, CRect(0, 0, 150, 200), TRUE, 0x2403, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0,
                          KvoBarAll));
    z->EnableDocking(CBRS_ALIGN_ANY);
    z->SetMinSize(CSize(20, 20));
    for (CKvoPDockingControlBar* pane : {x, y, static_cast<CKvoPDockingControlBar*>(z)})
        frame->DockControlBar(pane, AFX_IDW_DOCKBAR_RIGHT);
    CKvoPMultiMiniFrameWnd* mine = FloatInGroup(x, CRect(700, 100, 850, 400));
    CKvoPMultiMiniFrameWnd* other = FloatInGroup(y, CRect(300, 100, 450, 400));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);
    z->SetBarStyle(z->GetBarStyle() | CBRS_FLOAT_MULTI);
    // Z joins Y's frame, so that frame now holds a pane that may not be tabbed.
    ASSERT_TRUE(other->DockPaneBeside(z, y, CBRS_ALIGN_BOTTOM));
    EXPECT_FALSE(other->CanBeAttached()) << "Z may not be tabbed";
    EXPECT_TRUE(mine->CanBeAttached());

    z->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    // DockFrameInto moves the shown panes of the other frame into this one, beside X on the right;
    // the hidden Z stays, and its frame, now holding only a hidden pane, hides until Z is shown.
    ASSERT_TRUE(mine->DockFrameInto(other, x, CBRS_ALIGN_RIGHT));
    Pump();
    EXPECT_EQ(y->GetParentMiniFrame(), mine);
    EXPECT_EQ(z->GetParentMiniFrame(), other) << "the hidden pane stays where it was";
    ASSERT_TRUE(::IsWindow(other->m_hWnd));
    EXPECT_FALSE(other->IsWindowVisible());
    z->ShowControlBar(TRUE, FALSE, FALSE);
    Pump();
    EXPECT_TRUE(other->IsWindowVisible());
    EXPECT_TRUE(z->IsWindowVisible());
}

// A group frame holding X over Y over Z, with Z hidden, and D docked alone at the left edge.
struct HiddenInGroupFixture : ContainerTreeFixture {
    CKvoPDockingControlBar *x = nullptr, *y = nullptr, *z = nullptr, *d = nullptr;
    CKvoPMultiMiniFrameWnd* group = nullptr;
    HWND hGroup = nullptr;
    CKvoPSlider* between = nullptr;  // between X and Y: shown, it goes with them
    CKvoPSlider* besideZ = nullptr;  // hidden with Z, it stays with Z

    // Builds the floating group X, Y, Z from top to bottom and records the sliders of X's and Z's
    // nodes. It then hides Z, so each docking test starts with one hidden pane and one slider
    // bound to it.
    void SetUp() override {
        ContainerTreeFixture::SetUp();
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        x = NewPane(frame, 150, 200, 0x2401);
        y = NewPane(frame, 150, 200, 0x2402);
        z = NewPane(frame, 150, 200, 0x2403);
        d = NewPane(frame, 150, 300, 0x2404);
        for (CKvoPDockingControlBar* pane : {x, y, z}) frame->DockControlBar(pane, AFX_IDW_DOCKBAR_RIGHT);
        frame->DockControlBar(d, AFX_IDW_DOCKBAR_LEFT);
        group = FloatInGroup(x, CRect(800, 100, 950, 500));
        ASSERT_NE(group, nullptr);
        // The window handle is kept apart from the object so the checks can test that the frame
        // window still exists.
        hGroup = group->m_hWnd;
        for (CKvoPDockingControlBar* pane : {y, z}) pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        ASSERT_TRUE(group->DockPaneBeside(y, x, CBRS_ALIGN_BOTTOM));
        ASSERT_TRUE(group->DockPaneBeside(z, y, CBRS_ALIGN_BOTTOM));
        Pump();
        CKvoPBarContainer* root = group->GetContainerManager().GetRoot();
        CKvoPBarContainer* xNode = root->FindSubContainer(x, 0);
        CKvoPBarContainer* zNode = root->FindSubContainer(z, 1);
        ASSERT_TRUE(xNode && zNode);
        between = xNode->GetSlider();
        besideZ = zNode->GetSlider();
        // The two sliders must differ, or the checks that one moves and the other stays would
        // prove nothing.
        ASSERT_TRUE(between && besideZ && between != besideZ);
        z->ShowControlBar(FALSE, FALSE, FALSE);
        Pump();
    }

    // X and Y docked in the group given, one above the other; Z waits, hidden, in the group
    // frame, which hides while it holds only Z and shows again with Z.
    void ExpectOnlyTheShownPartDocked(const std::vector<CKvoPDockingControlBar*>& wantBars) {
        // X and Y share one default slider after docking; its container manager is the group they
        // were docked into.
        CKvoPSlider* edge = x->GetDefaultSlider();
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(y->GetDefaultSlider(), edge);
        CKvoPBarContainerManager* docked = edge->GetContainerManager();
        EXPECT_EQ(docked->Bars(), wantBars);
        const std::vector<CKvoPSlider*>& sliders = docked->Sliders();
        EXPECT_NE(std::find(sliders.begin(), sliders.end(), between), sliders.end());
        // The slider bound to the hidden Z must not have moved with X and Y.
        EXPECT_EQ(std::find(sliders.begin(), sliders.end(), besideZ), sliders.end());
        EXPECT_FALSE(x->IsFloating());
        EXPECT_EQ(InParent(y).top, InParent(x).bottom + CKvoPSlider::s_nDefaultWidth)
            << RectText(InParent(x)) << " " << RectText(InParent(y));

        ASSERT_TRUE(::IsWindow(hGroup));
        EXPECT_EQ(z->GetParentMiniFrame(), group);
        EXPECT_EQ(z->GetDefaultSlider(), nullptr);
        EXPECT_EQ(group->GetContainerManager().Bars(), (std::vector<CKvoPDockingControlBar*>{z}));
        EXPECT_EQ(group->GetContainerManager().Sliders(), (std::vector<CKvoPSlider*>{besideZ}));
        EXPECT_FALSE(group->IsWindowVisible());
        z->ShowControlBar(TRUE, FALSE, FALSE);
        Pump();
        EXPECT_TRUE(group->IsWindowVisible());
        EXPECT_TRUE(z->IsWindowVisible());
        EXPECT_TRUE(z->IsFloating());
    }
};

TEST_F(HiddenInGroupFixture, DockedAtAnEdgeAGroupFrameTakesOnlyItsShownPanesThere) {
    // The group docks at the frame's right edge; the helper then checks that only X and Y arrived
    // there.
    ASSERT_TRUE(group->DockGroupAtEdge(CBRS_ALIGN_RIGHT, FALSE));
    Pump();
    ExpectOnlyTheShownPartDocked({x, y});
}

TEST_F(HiddenInGroupFixture, DockedBesideADockedPaneAGroupFrameTakesOnlyItsShownPanesThere) {
    ASSERT_TRUE(group->DockGroupBeside(d, CBRS_ALIGN_BOTTOM));
    Pump();
    // Docked below D, X joins D's group, so the docked panes run D, X, Y.
    EXPECT_EQ(x->GetDefaultSlider(), d->GetDefaultSlider());
    ExpectOnlyTheShownPartDocked({d, x, y});
}

TEST_F(HiddenInGroupFixture, AGroupOnASiteWithoutADockManagerTakesNothing) {
    CWnd plain;
    // A plain popup window has no dock manager, so a container manager created on it refuses
    // another group's panes.
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"plain", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CKvoPBarContainerManager lone;
    ASSERT_TRUE(lone.Create(&plain, nullptr));
    // The failed add moves nothing: the new manager stays empty, and X, Y and Z all remain in the
    // group frame, Z still listed though hidden.
    EXPECT_FALSE(lone.AddContainerManager(&group->GetContainerManager()));
    EXPECT_TRUE(lone.IsEmpty());
    EXPECT_EQ(x->GetParentMiniFrame(), group);
    EXPECT_EQ(group->GetContainerManager().Bars(), (std::vector<CKvoPDockingControlBar*>{x, y, z}));
    plain.DestroyWindow();
}

}  // namespace
