// A floating group of panes dragged by its caption docks as a whole, whichever way the drag
// docks it: resting at a frame edge in immediate mode, or dropping on a smart-docking marker.
// Input goes through SendInput, so the drag loops read the real cursor and key state.
#include <gtest/gtest.h>
#include "tests/support/InputPlayer.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/SmartDockingManager.h"

using inputplayer::Step;

namespace {

struct GroupDockingFixture : FrameFixture {
    CKvoPDockingControlBar* top = nullptr;
    CKvoPDockingControlBar* bottom = nullptr;
    CKvoPMultiMiniFrameWnd* group = nullptr;

    // A frame in front with the focus, and a group frame of two stacked panes beside it.
    void MakeGroup(int mode) {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ::SetForegroundWindow(frame->m_hWnd);
        ::SetFocus(frame->m_hWnd);
        top = NewPane(frame, 150, 200, 0x2300);
        bottom = NewPane(frame, 150, 200, 0x2301);
        for (CKvoPDockingControlBar* pane : {top, bottom}) {
            pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
            pane->SetDockingMode(mode);
            frame->DockControlBar(pane, AFX_IDW_DOCKBAR_RIGHT);
        }
        ASSERT_TRUE(top->FloatControlBar(CRect(760, 150, 910, 450), KvoDockByMenu, true));
        group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, top->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->DockPaneBeside(bottom, top, CBRS_ALIGN_BOTTOM));
        inputplayer::Pump(nullptr, 300);
    }
    void TearDown() override {
        FrameFixture::TearDown();
        inputplayer::Pump(nullptr, 50);
    }
    // The centre of a smart-docking marker on the screen.
    CPoint MarkerCentre(int index) {
        CKvoPSmartDockingManager* markers = Manager().smartDocking.get();
        CKvoPSmartDockingMarker* marker = markers ? markers->GetMarker(index) : nullptr;
        if (!marker) return CPoint(-1, -1);
        if (index <= KvoSDBottom) return ScreenRectOf(marker->GetWnd()).CenterPoint();
        auto* central = static_cast<CKvoPSDCentralGroupMarker*>(marker);
        const CSize size = central->GetSize();
        return ScreenRectOf(markers->GetCentralGroup()->GetWnd()).TopLeft() + central->GetOffset() +
               CSize(size.cx / 2, size.cy / 2);
    }
};

struct GroupDockCase {
    const char* what;
    int mode;
    int marker;  // -1: no marker, the group rests at the frame's edge
    DWORD side;
};

}  // namespace

TEST_F(GroupDockingFixture, AGroupDockedByHoverOrByAMarkerDocksAllItsPanes) {
    const GroupDockCase cases[] = {
        {"resting at the right edge", KvoDockImmediate, -1, CBRS_ALIGN_RIGHT},
        {"dropped on the outer left marker", KvoDockSmart | KvoDockStandard, KvoSDLeft, CBRS_ALIGN_LEFT},
        {"dropped on the central bottom marker", KvoDockSmart | KvoDockImmediate, KvoSDCentralBottom,
         CBRS_ALIGN_BOTTOM},
    };
    for (const GroupDockCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeGroup(c.mode);
        const HWND groupWnd = group->m_hWnd;
        const CPoint from = OnMiniFrameCaption(group);
        const CPoint middle(kLeft + 300, kTop + 200);  // over the view's area
        std::vector<Step> steps = {{Step::Move, from}, {Step::Down}};
        for (const POINT& p : inputplayer::Line(from, middle, 8)) steps.push_back({Step::Move, p});
        inputplayer::Play(steps);
        ASSERT_TRUE(group->IsMoving());
        const CPoint to = c.marker < 0 ? CPoint(kLeft + 596, kTop + 200) : MarkerCentre(c.marker);
        steps.clear();
        for (const POINT& p : inputplayer::Line(middle, to, 6)) steps.push_back({Step::Move, p});
        for (int i = 0; i < 4; ++i) steps.push_back({Step::Pause});
        steps.push_back({Step::Up});
        inputplayer::Play(steps);
        inputplayer::Pump(nullptr, 30);

        EXPECT_FALSE(::IsWindow(groupWnd)) << "the emptied group frame is gone";
        EXPECT_EQ(::GetCapture(), nullptr);
        CKvoPSlider* edge = top->GetDefaultSlider();
        ASSERT_NE(edge, nullptr) << "the first pane docked";
        EXPECT_EQ(bottom->GetDefaultSlider(), edge) << "the second one with it, in the same group";
        EXPECT_EQ(edge->GetCurrentAlignment(), c.side);
        for (CKvoPDockingControlBar* pane : {top, bottom}) {
            EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
            EXPECT_FALSE(pane->IsFloating());
            EXPECT_TRUE(pane->IsWindowVisible());
            EXPECT_EQ(Manager().FindBarByID(pane->GetDlgCtrlID(), FALSE), pane) << "listed as docked";
        }
        const CRect a = ScreenRectOf(top), b = ScreenRectOf(bottom);
        EXPECT_LE(a.bottom, b.top) << "the tree is kept: " << RectText(a) << " " << RectText(b);
        frame->DestroyWindow();
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}
