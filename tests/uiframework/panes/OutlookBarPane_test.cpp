/*
 * Tests how the outlook bar pane lays out its buttons, scrolls, sends commands, moves between bars
 * and accepts dragged buttons. Each test builds a frame and bar through the fixture's Make.
 * NewPane then creates each pane as a child of the bar's underlined window, fills it with buttons
 * that share one image and adds it as a tab, while the fixture's vector owns the panes. TearDown
 * destroys the frame window before the panes are released. The drag tests turn on toolbar
 * customize mode through a scoped helper, so the mode is switched off again even when an assertion
 * returns early.
 */
#include "uiframework/panes/OutlookBarPane.h"
#include <gtest/gtest.h>
#include <vector>
#include "tests/uiframework/panes/PanesFixture.h"
#include "uiframework/frames/ToolbarDragDrop.h"

namespace {

// Side of the shared image in pixels; the layout test expects each button to be this tall, plus
// its label, plus 10.
constexpr int kImage = 32;

// The image every button shows: one 32 by 32 picture in the shared strip.
int SharedImage() {
    // The lambda runs once, on the first call, so every test and every button reuses the same
    // image index.
    static int index = [] {
        HDC screen = ::GetDC(nullptr);
        // The bitmap is made compatible with the screen DC, which is released straight after.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kImage, kImage);
        ::ReleaseDC(nullptr, screen);
        const int i = CKvoPOutlookBarPane::AddImage(bitmap);
        ::DeleteObject(bitmap);
        return i;
    }();
    return index;
}

struct OutlookPaneTest : OutlookFixture {
    // Owns every pane NewPane makes; TearDown clears it only after the frame is gone.
    std::vector<std::unique_ptr<CKvoPOutlookBarPane>> panes;

    // Builds a pane on onto, or on the fixture's bar when onto is null, and gives its buttons the
    // labels "Button i" and commands 5000 + i. For example, buttons = 3 gives commands 5000, 5001
    // and 5002.
    CKvoPOutlookBarPane* NewPane(const wchar_t* label, UINT id, int buttons, CKvoPOutlookBar* onto = nullptr) {
        CKvoPOutlookBar* target = onto ? onto : bar;
        auto pane = std::make_unique<CKvoPOutlookBarPane>();
        // The parent is the bar's underlined window, not the bar itself.
        EXPECT_TRUE(pane->Create(target->GetUnderlinedWindow(), WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, id));
        pane->SetWindowText(label);
        for (int i = 0; i < buttons; ++i)
            pane->AddButton(SharedImage(), (L"Button " + std::to_wstring(i)).c_str(), 5000 + i);
        // The tab takes the same text as the window; outlook panes pass TRUE here, while the plain
        // page in the page-button test passes FALSE.
        target->AddTab(pane.get(), label, (UINT)-1, TRUE);
        panes.push_back(std::move(pane));
        return panes.back().get();
    }
    // Stops the test early if the shared image could not be added, since every button uses it.
    void SetUp() override { ASSERT_GE(SharedImage(), 0); }
    void TearDown() override {
        // The frame deletes itself with its window.
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        // Cleared so that a second TearDown call, as in the two-width test, skips the destroy.
        frame = nullptr;
        panes.clear();
        OutlookFixture::TearDown();
    }
    // Gives the label height a button should have: the text is measured word-wrapped and centred
    // in the regular global font, in a box narrower than width by the extent of three spaces. For
    // example, width 198 with three spaces 9 pixels wide gives a 189-pixel box.
    int LabelHeight(CWnd* wnd, const wchar_t* text, int width) {
        CClientDC dc(wnd);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, kvoGlobalData.m_fontRegular.m_hObject);
        const int spaces = dc.GetTextExtent(L"   ", 3).cx;
        // A height of 32767 leaves room for any number of wrapped lines; DT_CALCRECT only
        // measures, and DrawText returns the height.
        CRect box(0, 0, width - spaces, 32767);
        const int h = dc.DrawText(text, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        ::SelectObject(dc.m_hDC, old);
        return h;
    }
};

}  // namespace

TEST_F(OutlookPaneTest, ButtonsStandCentredInOneColumnWithTheirLabelsUnderTheImages) {
    Make(200, 400);
    CKvoPOutlookBarPane* pane = NewPane(L"Shortcuts", 0xF000, 3);
    // A spacing of 4 is both the gap above the first button and the gap between buttons, as the y
    // steps below assume.
    pane->SetSpacing(4);
    pane->AdjustLocations();
    const CRect client = Client(pane);
    int y = client.top + 4;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CRect r = pane->GetButton(i)->Rect();
        const int label = LabelHeight(pane, (L"Button " + std::to_wstring(i)).c_str(), client.Width() - 2);
        EXPECT_EQ(r.top, y);
        // Image height plus the label plus 10 pixels of padding, with the label measured at the
        // client width minus 2.
        EXPECT_EQ(r.Height(), kImage + label + 10);
        EXPECT_EQ(r.left, client.left + (client.Width() - r.Width()) / 2);
        EXPECT_GE(r.Width(), kImage + 4);
        y = r.bottom + 4;
    }
    // Three buttons fit in 400 pixels, so neither scroll arrow shows.
    EXPECT_FALSE(pane->CanScrollDown()) << RectText(client) << RectText(pane->GetButton(2)->Rect());
    EXPECT_FALSE(pane->GetScrollUpButton().IsWindowVisible());
    EXPECT_FALSE(pane->GetScrollDownButton().IsWindowVisible());
}

TEST_F(OutlookPaneTest, ANarrowPaneWrapsALongLabel) {
    const wchar_t* label = L"Timetable of the whole school year";
    struct Case {
        int width;
    } cases[] = {{400}, {90}};
    std::vector<int> heights;
    for (const Case& c : cases) {
        Make(c.width, 300);
        CKvoPOutlookBarPane* pane = NewPane(L"Wide", 0xF000, 0);
        pane->AddButton(SharedImage(), label, 5100);
        const CRect r = pane->GetButton(0)->Rect();
        EXPECT_LE(r.Width(), Client(pane).Width() - 1);
        heights.push_back(r.Height());
        // Each case builds its own frame and bar, so the old ones are torn down and the bar
        // pointer cleared before the next Make.
        TearDown();
        bar = nullptr;
    }
    EXPECT_GT(heights[1], heights[0]) << "the label takes more lines in the narrow pane";
}

TEST_F(OutlookPaneTest, ScrollingMovesByWholeButtonsAndStopsAtEitherEnd) {
    // 220 pixels is too short for six buttons, so the pane can scroll.
    Make(200, 220);
    CKvoPOutlookBarPane* pane = NewPane(L"Tools", 0xF000, 6);
    ASSERT_TRUE(pane->CanScrollDown());
    EXPECT_TRUE(pane->GetScrollDownButton().IsWindowVisible());
    EXPECT_FALSE(pane->GetScrollUpButton().IsWindowVisible());
    const int first = pane->GetButton(0)->Rect().Height();
    pane->ScrollDown();
    EXPECT_EQ(pane->GetFirstButton(), 1);
    // One step moves by exactly one button: the offset equals button 0's height, and button 1
    // lands at the client top.
    EXPECT_EQ(pane->GetScrollOffset(), first);
    EXPECT_EQ(pane->GetButton(1)->Rect().top, Client(pane).top);
    EXPECT_TRUE(pane->GetScrollUpButton().IsWindowVisible());
    // On to the end: the offset always holds the heights of the buttons above the first.
    for (int i = 0; i < 10; ++i) pane->ScrollDown();
    EXPECT_FALSE(pane->CanScrollDown());
    int above = 0;
    for (int i = 0; i < pane->GetFirstButton(); ++i) above += pane->GetButton(i)->Rect().Height();
    EXPECT_EQ(pane->GetScrollOffset(), above);
    // At the end, the last button lies wholly inside the client area.
    EXPECT_LE(pane->GetButton(5)->Rect().bottom, Client(pane).bottom);
    // Back to the top, where scrolling up changes nothing.
    for (int i = 0; i < 10; ++i) pane->ScrollUp();
    EXPECT_EQ(pane->GetScrollOffset(), 0);
    EXPECT_EQ(pane->GetFirstButton(), 0);
    EXPECT_EQ(pane->GetButton(0)->Rect().top, Client(pane).top);
    EXPECT_FALSE(pane->GetScrollUpButton().IsWindowVisible());
}

TEST_F(OutlookPaneTest, GrowingAfterAScrollPullsTheContentDown) {
    Make(200, 220);
    CKvoPOutlookBarPane* pane = NewPane(L"Tools", 0xF000, 4);
    pane->ScrollDown();
    pane->ScrollDown();
    ASSERT_GT(pane->GetScrollOffset(), 0);
    // The frame and then the bar grow to 900 pixels, tall enough for all four buttons, and the
    // pane drops its offset back to 0.
    frame->SetWindowPos(nullptr, 0, 0, 200, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar->SetWindowPos(nullptr, 0, 0, 200, 900, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(pane->GetScrollOffset(), 0);
    EXPECT_EQ(pane->GetButton(0)->Rect().top, Client(pane).top);
    // Removing every button starts from the top too.
    pane->ScrollDown();
    pane->RemoveAllButtons();
    EXPECT_EQ(pane->GetScrollOffset(), 0);
    EXPECT_EQ(pane->GetFirstButton(), 0);
}

TEST_F(OutlookPaneTest, AClickOnAButtonSendsItsCommandToTheOwner) {
    Make(200, 400);
    CKvoPOutlookBarPane* pane = NewPane(L"Shortcuts", 0xF000, 2);
    CCommandSink sink;
    // A hidden 1 by 1 popup acts as the owner; the test reads the commands it collected.
    ASSERT_TRUE(sink.CreateEx(0, nullptr, L"sink", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    pane->SetOwner(&sink);
    // Routing through the frame is off, so the command goes to the owner set above.
    pane->m_bRouteCommandsViaFrame = FALSE;
    pane->m_bDisableControlsIfNoHandler = FALSE;  // the sink has no update handlers
    Click(pane, pane->GetButton(1)->Rect().CenterPoint());
    Pump();
    // Button 1 carries command 5001, that is 5000 plus its index.
    EXPECT_EQ(sink.commands, (std::vector<UINT>{5001}));
    sink.DestroyWindow();
}

TEST_F(OutlookPaneTest, APageMovesOnlyOntoAnotherOutlookBar) {
    Make(200, 400);
    CKvoPOutlookBarPane* pane = NewPane(L"Moved", 0xF000, 1);
    NewPane(L"Stays", 0xF001, 1);
    CKvoPOutlookBar other;
    ASSERT_TRUE(other.Create(L"Other", frame, CRect(0, 0, 150, 300), 0x2002, WS_CHILD | WS_VISIBLE, KvoBarCanResize));
    CKvoPDockingControlBar docking;
    ASSERT_TRUE(docking.Create(L"Pane", frame, CRect(0, 0, 100, 100), TRUE, 0x2003, WS_CHILD | CBRS_ALIGN_LEFT));

    // A docking control bar is refused, and the source bar keeps both tabs.
    EXPECT_FALSE(pane->Dock(&docking, nullptr, KvoDockByMouse));
    EXPECT_EQ(Tabs().GetTabsNum(), 2);
    // Docking onto another outlook bar takes the page out of this bar's tabs.
    ASSERT_TRUE(pane->Dock(&other, nullptr, KvoDockByMouse));
    EXPECT_EQ(Tabs().GetTabsNum(), 1);
    CKvoPOutlookWnd* otherTabs = other.GetUnderlinedWindow();
    ASSERT_EQ(otherTabs->GetTabsNum(), 1);
    // A detachable page is held by a docking pane around it, so that it can be torn off again.
    auto* wrapper = DYNAMIC_DOWNCAST(CKvoPOutlookBarDockingPane, otherTabs->GetTabWnd(0));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetWrappedWnd(), pane);
    // With TRUE, GetTabWnd yields the wrapped pane rather than its wrapper.
    EXPECT_EQ(other.GetTabWnd(0, TRUE), pane);
    EXPECT_EQ(otherTabs->GetActiveTab(), 0);
    CString label;
    otherTabs->GetTabLabel(0, label);
    EXPECT_EQ(label, L"Moved");
    EXPECT_EQ(pane->GetParent(), wrapper);
    EXPECT_EQ(wrapper->GetParent(), otherTabs);
    // Back by the remembered bar (any method but the mouse).
    pane->SetSourceBar(bar);
    // With no target and a method other than the mouse, the pane returns to the bar recorded by
    // SetSourceBar.
    ASSERT_TRUE(pane->Dock(nullptr, nullptr, KvoDockByDblClick));
    EXPECT_EQ(Tabs().GetTabsNum(), 2);
    EXPECT_EQ(otherTabs->GetTabsNum(), 0);
    docking.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(OutlookPaneTest, ThePaneNeitherFloatsNorShowsInTheBarsMenu) {
    Make(200, 300);
    CKvoPOutlookBarPane* pane = NewPane(L"Pane", 0xF000, 1);
    EXPECT_FALSE(pane->CanFloat());
    EXPECT_FALSE(pane->IsListedInBarsMenu());
    // The fixed layout is the pane's client size, and the offered width is the width of the tab
    // window's page area.
    EXPECT_EQ(pane->CalcFixedLayout(FALSE, TRUE), Client(pane).Size());
    EXPECT_EQ(pane->GetOfferedWidth(), Tabs().GetPageArea().Width());
    CKvoPOutlookButton* button = DYNAMIC_DOWNCAST(CKvoPOutlookButton, pane->GetButton(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_pWndParentBar, pane);
    // A button may be dropped onto its own pane but not onto the bar.
    EXPECT_TRUE(button->CanBeDropped(pane));
    EXPECT_FALSE(button->CanBeDropped(bar));
}

namespace {

// The drag data of a button, as a drag of it while customizing carries.
struct CarriedButton {
    // Declared before data, so source is built first and destroyed last; data attaches to its data
    // object without taking ownership.
    COleDataSource source;
    COleDataObject data;
    explicit CarriedButton(const CKvoPToolbarButton& button) {
        // Fills source with the button's drag data as a customize drag would.
        EXPECT_TRUE(KvoPrepareButtonDrag(button, FALSE, source));
        data.Attach(source.GetDataObject(), FALSE);
    }
};

// The outlook button the drag tests carry: command 6100 with the shared image.
struct DraggedButton : CKvoPOutlookButton {
    DraggedButton() {
        // Command 6100 is what the drop tests look for in the button the pane builds.
        m_nID = 6100;
        SetImage(SharedImage());
        m_strText = L"Dragged";
    }
};

// Customization mode for the life of the object.
struct Customizing {
    // The customize mode is a static setting of the toolbar class, so it affects every pane.
    Customizing() { CKvoPToolBar::SetCustomizeMode(TRUE); }
    ~Customizing() { CKvoPToolBar::SetCustomizeMode(FALSE); }
};

}  // namespace

TEST_F(OutlookPaneTest, OnlyOutlookButtonsAreDraggedInAndAnArrowScrollsInstead) {
    Make(200, 220);
    CKvoPOutlookBarPane* pane = NewPane(L"Tools", 0xF000, 6);
    ASSERT_TRUE(pane->CanScrollDown());
    Customizing customizing;
    DraggedButton outlook;
    CarriedButton carried(outlook);
    // A plain toolbar button rather than an outlook button, which the pane refuses.
    CarriedButton plain(CKvoPToolbarButton(6200, -1, L"Plain"));
    const CPoint inside = pane->GetButton(0)->Rect().CenterPoint();

    EXPECT_EQ(pane->OnDragOver(&plain.data, 0, inside), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(pane->CreateDroppedButton(&plain.data), nullptr);
    CRect arrow;
    pane->GetScrollDownButton().GetWindowRect(&arrow);
    pane->ScreenToClient(&arrow);
    // Over the down arrow, the drag reports no effect but scrolls the pane by one button.
    EXPECT_EQ(pane->OnDragOver(&carried.data, 0, arrow.CenterPoint()), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(pane->GetFirstButton(), 1) << "held over the arrow the pane scrolls by a button";
    EXPECT_EQ(pane->OnDragOver(&carried.data, 0, pane->GetButton(2)->Rect().CenterPoint()),
              (DROPEFFECT)DROPEFFECT_MOVE);
    // Ends the drag-over state before the pane builds the dropped button.
    pane->OnDragLeave();
    // The unique_ptr takes ownership of the button the pane creates.
    std::unique_ptr<CKvoPToolbarButton> made(pane->CreateDroppedButton(&carried.data));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CKvoPOutlookButton)));
    EXPECT_EQ(made->m_nID, 6100u);
}

TEST_F(OutlookPaneTest, AButtonDraggedOverAPageButtonOpensThePageAndDropsAtItsEnd) {
    Make(200, 400);
    NewPane(L"First", 0xF000, 2);
    CKvoPOutlookBarPane* second = NewPane(L"Second", 0xF001, 2);
    CWnd plainPage;
    // A plain window added as a third tab; it is not an outlook pane.
    ASSERT_TRUE(plainPage.Create(nullptr, L"Plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &Tabs(), 0xF002));
    bar->AddTab(&plainPage, L"Plain", (UINT)-1, FALSE);
    ASSERT_TRUE(Tabs().SetActiveTab(0));
    DraggedButton outlook;
    CarriedButton carried(outlook);
    const CPoint secondButton = ButtonRect(1).CenterPoint();

    // Outside customize mode, even an outlook button is refused.
    EXPECT_EQ(Tabs().OnDragOver(&carried.data, 0, secondButton), (DROPEFFECT)DROPEFFECT_NONE)
        << "only while customizing";
    Customizing customizing;
    CarriedButton plain(CKvoPToolbarButton(6200, -1, L"Plain"));
    EXPECT_EQ(Tabs().OnDragOver(&plain.data, 0, secondButton), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(Tabs().GetActiveTab(), 0);
    // With MK_CONTROL the effect is a copy, and hovering over the page button opens that page.
    EXPECT_EQ(Tabs().OnDragOver(&carried.data, MK_CONTROL, secondButton), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(Tabs().GetActiveTab(), 1);
    // The page's button now stands above the page.
    ASSERT_EQ(Tabs().DropButton(&carried.data, 0, ButtonRect(1).CenterPoint()), (DROPEFFECT)DROPEFFECT_MOVE);
    // Two buttons plus the dropped one gives 3, with the new button last at index 2.
    ASSERT_EQ(second->GetCount(), 3);
    EXPECT_EQ(second->GetButton(2)->m_nID, 6100u);
    // A page that is no outlook pane opens but takes nothing: a moved button stays where it was.
    EXPECT_EQ(Tabs().DropButton(&carried.data, 0, ButtonRect(2).CenterPoint()), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(Tabs().GetActiveTab(), 2);
    plainPage.DestroyWindow();
}

TEST_F(OutlookPaneTest, ADraggedPageStartsMovingOnlyOutsideItsWindowAndRemembersItsBar) {
    Make(200, 400);
    CKvoPOutlookBarPane* pane = NewPane(L"Moved", 0xF000, 1);
    NewPane(L"Stays", 0xF001, 1);
    CRect holder;
    pane->GetParent()->GetWindowRect(&holder);
    CRect none;
    ::SetCursorPos(holder.CenterPoint().x, holder.CenterPoint().y);
    // With the mouse, floating does not start while the cursor stays inside the holder, and no
    // source bar is recorded yet.
    EXPECT_FALSE(pane->OnBeforeFloat(none, KvoDockByMouse));
    EXPECT_EQ(pane->GetSourceBar(), nullptr);
    EXPECT_TRUE(pane->OnBeforeFloat(none, KvoDockByDblClick)) << "other methods start at once";
    ::SetCursorPos(holder.right + 40, holder.CenterPoint().y);
    EXPECT_TRUE(pane->OnBeforeFloat(none, KvoDockByMouse));
    // Starting the move records the bar's window as the source bar.
    EXPECT_EQ(pane->GetSourceBar(), bar->GetSafeHwnd());
}
