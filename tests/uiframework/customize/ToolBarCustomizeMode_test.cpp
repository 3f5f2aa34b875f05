// Customizing toolbars on real windows: the mode switch, dragging buttons between toolbars
// with the real mouse (Ctrl copies, a drop off every toolbar removes, a short drag next to
// itself adds or takes away a separator), the insertion marker, and refused drops.
#include <gtest/gtest.h>
#include "platform/OleDragDrop.h"
#include "tests/uiframework/customize/CustomizeFixture.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/ToolbarDragDrop.h"

namespace customize_test {

BEGIN_MESSAGE_MAP(CCommandFrame, CKvoPFrameWnd)
ON_COMMAND_RANGE(kPen, kLine, OnTool)
ON_COMMAND_RANGE(33101, 33104, OnTool)
END_MESSAGE_MAP()

namespace {

::testing::Environment* const ole = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

using Toolbars = ToolbarsFixture;

TEST_F(Toolbars, TheModeSwitchesOnceAndClicksSelectInsteadOfRunning) {
    EXPECT_TRUE(CKvoPToolBar::SetCustomizeMode(TRUE));
    EXPECT_FALSE(CKvoPToolBar::SetCustomizeMode(TRUE));
    EXPECT_TRUE(CKvoPToolBar::IsCustomizeMode());
    const UINT totalBefore = CKvoPToolBar::GetUsageCounter().GetTotal();

    // A click on Marker selects it; nothing runs and no use is counted.
    inputplayer::Play({{inputplayer::Step::Move, OnButton(top, 1)}, {inputplayer::Step::Down}, {inputplayer::Step::Up}},
                      frame->m_hWnd);
    EXPECT_EQ(top->GetSelectedIndex(), 1);
    EXPECT_EQ(CKvoPToolBar::GetSelectedToolbar(), top);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetTotal(), totalBefore);
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, 0, kEraser}));

    // Selecting on the other toolbar takes the selection away from the first.
    inputplayer::Play(
        {{inputplayer::Step::Move, OnButton(bottom, 0)}, {inputplayer::Step::Down}, {inputplayer::Step::Up}},
        frame->m_hWnd);
    EXPECT_EQ(top->GetSelectedIndex(), -1);
    EXPECT_EQ(bottom->GetSelectedIndex(), 0);

    // Leaving the mode forgets the selection; a click runs its command again.
    EXPECT_TRUE(CKvoPToolBar::SetCustomizeMode(FALSE));
    EXPECT_EQ(CKvoPToolBar::GetSelectedToolbar(), nullptr);
    inputplayer::Play({{inputplayer::Step::Move, OnButton(top, 0)}, {inputplayer::Step::Down}, {inputplayer::Step::Up}},
                      frame->m_hWnd);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kPen});
}

TEST_F(Toolbars, DraggingMovesAButtonAndCtrlCopiesIt) {
    struct Case {
        bool ctrl;
        std::vector<UINT> topAfter, bottomAfter;
    };
    for (const Case& c : {Case{false, {kPen, 0, kEraser}, {kCircle, kMarker, kLine}},
                          Case{true, {kPen, kMarker, 0, kEraser}, {kCircle, kMarker, kLine}}}) {
        SCOPED_TRACE(c.ctrl ? "ctrl" : "plain");
        TearDown();
        SetUp();
        CKvoPToolBar::SetCustomizeMode(TRUE);
        // Marker onto the right half of Circle: it goes in after Circle.
        Drag(OnButton(top, 1), OnButton(bottom, 0, 6, 0), c.ctrl);
        EXPECT_EQ(Ids(top), c.topAfter);
        EXPECT_EQ(Ids(bottom), c.bottomAfter);
        EXPECT_EQ(bottom->GetButton(1)->m_strText, CString(L"Marker"));
        EXPECT_EQ(bottom->GetDropIndex(), -1);  // the marker is gone after the drop
    }
}

TEST_F(Toolbars, DroppingOffEveryToolbarRemovesTheButton) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    CRect client;
    pane.GetWindowRect(&client);
    Drag(OnButton(bottom, 1), client.CenterPoint());
    EXPECT_EQ(Ids(bottom), std::vector<UINT>{kCircle});
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, 0, kEraser}));
}

TEST_F(Toolbars, AShortDragNextToItselfAddsOrTakesAwayTheSeparatorInFront) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    // Eraser dragged back onto the separator in front of it: the separator goes.
    const CRect separator = top->GetItemRect(2);
    POINT onSeparator{separator.right - 1, separator.CenterPoint().y};
    ::ClientToScreen(top->m_hWnd, &onSeparator);
    Drag(OnButton(top, 3), onSeparator);
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, kEraser}));
    // Marker dragged forward onto the left half of Eraser: a separator comes in front of it.
    Drag(OnButton(top, 1), OnButton(top, 2, -4, 0));
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, 0, kMarker, kEraser}));
}

TEST_F(Toolbars, OutsideTheModeADragRunsTheCommandAndMovesNothing) {
    Drag(OnButton(top, 0), OnButton(bottom, 0));
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, 0, kEraser}));
    EXPECT_EQ(Ids(bottom), (std::vector<UINT>{kCircle, kLine}));
}

// Drops played by direct calls with a button's drag data, as a drag over the toolbar brings.
struct Drops : ToolbarsFixture {
    COleDataSource source;
    COleDataObject data;
    void Carry(UINT id, const wchar_t* text) {
        CKvoPToolbarButton button(id, -1, text);
        ASSERT_TRUE(KvoPrepareButtonDrag(button, FALSE, source));
        data.Attach(source.GetDataObject(), FALSE);
    }
};

TEST_F(Drops, TheMarkerIsSixPixelsWideInsideTheClientAndNamesTheInsertionIndex) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    Carry(kLine, L"Line");
    CRect client;
    top->GetClientRect(&client);
    const CRect pen = top->GetItemRect(0), marker = top->GetItemRect(1), eraser = top->GetItemRect(3);
    const int y = pen.CenterPoint().y;
    struct Case {
        const char* where;
        CPoint at;
        int index;
        int edge;  // where the marker stands
    };
    for (const Case& c : {Case{"left half of Pen", {pen.left + 2, y}, 0, pen.left},
                          Case{"right half of Pen", {pen.right - 2, y}, 1, pen.right},
                          Case{"left half of Marker", {marker.left + 1, y}, 1, marker.left},
                          Case{"right of the last button", {client.right - 1, y}, 4, eraser.right},
                          Case{"right half of Eraser", {eraser.right - 1, y}, 4, eraser.right}}) {
        SCOPED_TRACE(c.where);
        CRect rect;
        EXPECT_EQ(top->FindDropIndex(c.at, rect), c.index);
        EXPECT_EQ(rect.Width(), 6);
        EXPECT_GE(rect.left, client.left);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(abs(rect.CenterPoint().x - c.edge), 3);
    }
    // Ctrl asks for a copy, a plain drag for a move.
    EXPECT_EQ(top->OnDragOver(&data, MK_CONTROL, pen.CenterPoint()), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(top->OnDragOver(&data, 0, pen.CenterPoint()), (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_GE(top->GetDropIndex(), 0);
    top->OnDragLeave();
    EXPECT_EQ(top->GetDropIndex(), -1);
    EXPECT_TRUE(top->GetDropMarker().IsRectEmpty());
}

TEST_F(Drops, ALockedToolbarAndDataWithoutAButtonAreRefused) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    Carry(kLine, L"Line");
    const CPoint at = top->GetItemRect(0).CenterPoint();
    top->m_bDisableCustomize = TRUE;
    EXPECT_EQ(top->OnDragOver(&data, 0, at), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_FALSE(top->OnDrop(&data, DROPEFFECT_MOVE, at));
    top->m_bDisableCustomize = FALSE;

    COleDataSource empty;
    COleDataObject nothing;
    nothing.Attach(empty.GetDataObject(), FALSE);
    EXPECT_EQ(top->OnDragOver(&nothing, 0, at), (DROPEFFECT)DROPEFFECT_NONE);
    // Damaged bytes under the button format are refused as well.
    HGLOBAL junk = ::GlobalAlloc(GMEM_MOVEABLE, 3);
    empty.CacheGlobalData((CLIPFORMAT)KvoGetButtonClipboardFormat(), junk);
    EXPECT_EQ(top->OnDragOver(&nothing, 0, at), (DROPEFFECT)DROPEFFECT_NONE);

    // A good drop goes in at the marker's index.
    EXPECT_EQ(top->OnDragOver(&data, MK_CONTROL, at), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_TRUE(top->OnDrop(&data, DROPEFFECT_COPY, at));
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kLine, kPen, kMarker, 0, kEraser}));
}

// Cancels the first dialog box of this thread that shows, and counts it.
struct DialogCanceller {
    static inline int shown = 0;
    static void CALLBACK Cancel(HWND, UINT, UINT_PTR, DWORD) {
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hwnd, LPARAM) -> BOOL {
                wchar_t name[16] = {};
                ::GetClassNameW(hwnd, name, 16);
                if (wcscmp(name, L"#32770") != 0 || !::IsWindowVisible(hwnd)) return TRUE;
                ++shown;
                ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
                return FALSE;
            },
            0);
    }
};

TEST_F(Drops, ACommandWithNeitherImageNorTextAsksForAnAppearanceAndCancelledMakesNoButton) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    // From the commands list: a command without a picture or a name.
    CKvoPToolbarButton bare(0x8777, -1, L"");
    ASSERT_TRUE(KvoPrepareButtonDrag(bare, TRUE, source));
    data.Attach(source.GetDataObject(), FALSE);
    const CPoint at = top->GetItemRect(0).CenterPoint();
    ASSERT_EQ(top->OnDragOver(&data, MK_CONTROL, at), (DROPEFFECT)DROPEFFECT_COPY);
    DialogCanceller::shown = 0;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DialogCanceller::Cancel);
    EXPECT_FALSE(top->OnDrop(&data, DROPEFFECT_COPY, at));
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(DialogCanceller::shown, 1) << "the appearance dialog asked for a picture or a name";
    EXPECT_EQ(Ids(top), (std::vector<UINT>{kPen, kMarker, 0, kEraser}));
}

// A button that refuses every toolbar it is dropped on, and a toolbar whose drops make it.
struct CRefusingButton : CKvoPToolbarButton {
    using CKvoPToolbarButton::CKvoPToolbarButton;
    BOOL CanInsertDropped(CKvoPToolBar*) override { return FALSE; }
};
struct CRefusingDropsBar : CKvoPToolBar {
    CKvoPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override {
        CKvoPToolbarButton* made = CKvoPToolBar::CreateDroppedButton(pDataObject);
        if (!made) return nullptr;
        auto* refusing = new CRefusingButton(made->m_nID, -1, made->m_strText);
        delete made;
        return refusing;
    }
};

TEST_F(Drops, AButtonThatRefusesTheToolbarIsLetGoAndTheDropIsDone) {
    CKvoPToolBar::SetCustomizeMode(TRUE);
    Carry(kLine, L"Line");
    auto* bar = new CRefusingDropsBar;
    ASSERT_TRUE(
        bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR + 5));
    bar->InsertButton(CKvoPToolbarButton(kPen, -1, L"Pen"));
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    Pump(50);
    const CPoint at = bar->GetItemRect(0).CenterPoint();
    EXPECT_EQ(bar->OnDragOver(&data, MK_CONTROL, at), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_TRUE(bar->OnDrop(&data, DROPEFFECT_COPY, at)) << "the drop is over";
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{kPen})) << "nothing went in";
    bar->DestroyWindow();
    delete bar;
}

}  // namespace
}  // namespace customize_test
