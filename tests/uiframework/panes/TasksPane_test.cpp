/*
 * Tests the tasks pane hosted in a framework frame: its page history, its window text and caption,
 * how groups and tasks are placed from its metrics and fonts, mouse handling of links and
 * captions, wheel scrolling, and saving and loading its settings in the registry. Each test builds
 * its windows through Make, which creates the frame, then a hidden owner window, then the pane,
 * and only then points the pane at the owner so that task commands land in the owner's list.
 * TearDown destroys them in the same order and deletes the registry tree the state tests write
 * under, so no test reads a record another test saved. Tests that load state keep a
 * CVersionedWorkspace alive across the load.
 */
#include "uiframework/panes/TasksPane.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/uiframework/panes/PanesFixture.h"
#include "uiframework/frames/Workspace.h"

namespace {

// The key TearDown removes together with all its subkeys, so a record written by one test cannot
// satisfy a later test's load.
const wchar_t kTasksRoot[] = L"Software\\TavlixPaneTests";
// The same key with a trailing backslash, passed as the profile to SaveState, LoadState and
// GetStateKey; whatever they write lies below kTasksRoot and is therefore removed in TearDown.
const wchar_t kTasksProfile[] = L"Software\\TavlixPaneTests\\";

// A workspace whose stored state has a known version, so that the pane reads all its fields.
struct CVersionedWorkspace : CKvoPWorkspace {
    // The saved version is set in the constructor, so the object has to exist before LoadState
    // runs; the tests create one on the stack and keep it for the whole load.
    CVersionedWorkspace() {
        m_iSavedVersionMajor = 6;
        m_iSavedVersionMinor = 80;
    }
};

struct TasksPaneTest : ::testing::Test {
    // Not owned here: TearDown only destroys its window and drops the pointer.
    CKvoPFrameWnd* frame = nullptr;
    // Its window is a child of the frame and is destroyed with it; reset in TearDown then deletes
    // only the C++ object.
    std::unique_ptr<CKvoPTasksPane> pane;
    // Collects the command ids the pane sends when a link is clicked; the click test reads its
    // commands list.
    CCommandSink owner;

    // Builds the frame at (40,40) with a w by h area, shows it without activating it, then creates
    // the pane at the frame's origin. The caption becomes the name of the pane's first page, so a
    // fresh pane already has one page. The last SetWindowPos pins the pane at exactly w by h, so
    // the layout expectations rest on a known size.
    void Make(int w = 240, int h = 400, const wchar_t* caption = L"Tasks") {
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"tasks", WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 40 + w, 40 + h)));
        frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // A 1x1 popup without a parent, created before the pane so that SetOwner below gets a live
        // window.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        pane = std::make_unique<CKvoPTasksPane>();
        ASSERT_TRUE(
            pane->Create(caption, frame, CRect(0, 0, w, h), FALSE, 0x3001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
        // Clicks on links send their command ids to this window; the click test reads them back
        // from owner.commands.
        pane->SetOwner(&owner);
        pane->SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Frame first: destroying it takes the pane's window with it, so pane.reset only deletes the
    // object. The registry tree is deleted last and unconditionally, and its result is ignored, so
    // a test that saved nothing still tears down the same way.
    void TearDown() override {
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        frame = nullptr;
        pane.reset();
        if (owner.m_hWnd) owner.DestroyWindow();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTasksRoot);
    }
    // Numbering starts at 1 because page 0 already exists with the caption as its name; after
    // AddPages(12) the pane has 13 pages and page i is named "Page i", which the history test
    // relies on for "Page 9" and "Page 7".
    void AddPages(int n) {
        for (int i = 1; i <= n; ++i) pane->AddPage((L"Page " + std::to_wstring(i)).c_str());
    }
    // The window text, which the pane sets to the first page's name or to the caption depending on
    // how many pages there are.
    CString Text() {
        CString text;
        pane->GetWindowText(text);
        return text;
    }
    // Selects the font into a client DC of the window, reads tmHeight and puts the old object back
    // before the DC is released; the layout test rebuilds the pane's rows from these heights.
    static int FontHeight(CWnd* wnd, HFONT font) {
        CClientDC dc(wnd);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, font);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.m_hDC, &tm);
        ::SelectObject(dc.m_hDC, old);
        return tm.tmHeight;
    }
    // Each sends straight to the pane in client coordinates and returns after the pane has handled
    // the message; the system cursor is not moved.
    void Move(CPoint pt) { pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
    void Press(CPoint pt) { pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    void Release(CPoint pt) { pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }
};

}  // namespace

TEST_F(TasksPaneTest, TheHistoryKeepsTenPagesAndDropsTheForwardPartOnANewPage) {
    Make();
    AddPages(12);
    // A new pane's history holds page 0 alone.
    EXPECT_EQ(pane->GetHistory(), (std::vector<int>{0}));
    // Nine changes fill the history to ten entries.
    for (int i = 1; i <= 9; ++i) pane->SetActivePage(i);
    EXPECT_EQ(pane->GetHistory().size(), 10u);
    // Ten entries, pages 0 to 9; the position is the index of the active page's entry.
    EXPECT_EQ(pane->GetHistoryPosition(), 9);
    // A further change drops the oldest entry first.
    pane->SetActivePage(10);
    // The eleventh entry pushes out page 0, so the history stays at ten entries and the position
    // stays at the last index.
    EXPECT_EQ(pane->GetHistory(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(pane->GetHistoryPosition(), 9);
    EXPECT_EQ(pane->GetActivePage(), 10);
    // Showing the active page adds nothing; a page outside the pages is refused.
    pane->SetActivePage(10);
    // SetActivePage returns the active page after the call: with 13 pages (0 to 12), index 13 and
    // -1 are refused and 10 comes back unchanged.
    EXPECT_EQ(pane->SetActivePage(13), 10);
    EXPECT_EQ(pane->SetActivePage(-1), 10);
    EXPECT_EQ(pane->GetHistory().size(), 10u);
    // Back twice, then another page: the two forward entries go.
    pane->GoBack();
    pane->GoBack();
    // Two steps back from position 9 lands on position 7, whose entry is page 8.
    EXPECT_EQ(pane->GetActivePage(), 8);
    CStringList forward;
    pane->GetForwardHistory(forward);
    ASSERT_EQ(forward.GetCount(), 2);
    // The forward entries are positions 8 and 9 (pages 9 and 10), listed nearest first, so the
    // head is "Page 9".
    EXPECT_EQ(forward.GetHead(), L"Page 9");
    CStringList back;
    pane->GetBackHistory(back);
    EXPECT_EQ(back.GetCount(), 7);
    // The back list holds the seven entries before position 7 (pages 1 to 7), nearest first, so
    // its head is "Page 7".
    EXPECT_EQ(back.GetHead(), L"Page 7");
    pane->SetActivePage(3);
    // Choosing a page while not at the end drops pages 9 and 10 ahead of the position and appends
    // 3 after page 8, leaving nine entries.
    EXPECT_EQ(pane->GetHistory(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 3}));
    EXPECT_FALSE(pane->IsForwardButtonEnabled());
    EXPECT_TRUE(pane->IsBackButtonEnabled());
    pane->GoForward();  // nothing ahead
    EXPECT_EQ(pane->GetActivePage(), 3);
    pane->GoHome();
    EXPECT_EQ(pane->GetActivePage(), 0);
    // GoHome changes to page 0 and records it like any other change, so 0 becomes the newest
    // entry.
    EXPECT_EQ(pane->GetHistory().back(), 0);
}

TEST_F(TasksPaneTest, TheWindowTextIsThePageNameWithOnePageAndTheCaptionWithMore) {
    Make(240, 400, L"Lesson tasks");
    ASSERT_EQ(pane->GetPagesCount(), 1);
    // The caption passed to Create names page 0.
    EXPECT_EQ(pane->GetPageName(0), L"Lesson tasks");
    EXPECT_EQ(Text(), L"Lesson tasks");
    pane->SetCaption(L"Board");
    // With one page SetCaption stores the new caption, but the text stays the page name.
    EXPECT_EQ(Text(), L"Lesson tasks") << "one page: its name";
    AddPages(1);
    // The text is checked only after UpdateCaption; with two pages it is then the caption.
    pane->UpdateCaption();
    EXPECT_EQ(Text(), L"Board");
    // A text set from outside becomes the caption.
    pane->SetWindowText(L"Renamed");
    EXPECT_EQ(pane->GetCaption(), L"Renamed");
    // Before any WM_SETFONT the pane answers the stock GUI font.
    EXPECT_EQ((HFONT)pane->SendMessage(WM_GETFONT), (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(TasksPaneTest, GroupsAndTasksAreLaidOutByTheMetrics) {
    Make();
    const int files = pane->AddGroup(0, L"Files");
    pane->AddTask(files, L"Open a lesson", -1, 40001);
    pane->AddSeparator(files);
    pane->AddLabel(files, L"Recent", -1, TRUE);
    const int bare = pane->AddGroup(0, L"");
    pane->AddTask(bare, L"Print", -1, 40002);
    // Lays out the groups so that the rectangles read below hold values.
    pane->RecalcAndRedraw(FALSE);

    const CRect area = pane->GetTasksArea();
    CRect work = area;
    // The work rectangle is the tasks area less the horizontal margin on the left and right and
    // the vertical margin at top and bottom.
    work.DeflateRect(pane->GetMetric(KvoTasksHorzMargin), pane->GetMetric(KvoTasksVertMargin));
    // The expected caption row uses the bold font's height and the expected task rows the
    // underline font's height, both measured on a DC of the pane itself.
    const int bold = FontHeight(pane.get(), (HFONT)kvoGlobalData.m_fontBold.m_hObject);
    const int underline = FontHeight(pane.get(), (HFONT)kvoGlobalData.m_fontUnderline.m_hObject);
    // The caption row is the larger of bold height plus offset and the fixed caption height: a
    // 13-pixel font with an offset of 4 against a height metric of 25 gives 25.
    const int captionHeight =
        std::max(bold + pane->GetMetric(KvoTasksGroupCaptionVertOffset), pane->GetMetric(KvoTasksGroupCaptionHeight));
    const int iconVert = pane->GetMetric(KvoTasksIconVertOffset);
    const int tasksOffset = pane->GetMetric(KvoTasksTasksHorzOffset);

    CKvoPTaskGroup* group = pane->GetGroup(files);
    EXPECT_EQ(group->m_rectCaption, CRect(work.left, work.top, work.right, work.top + captionHeight));
    const CRect open = pane->GetTask(files, 0)->m_rect;
    // The first task is indented by the tasks offset on both sides, starts one icon offset below
    // the caption row and is exactly one underline-font line high.
    EXPECT_EQ(open, CRect(work.left + tasksOffset, work.top + captionHeight + iconVert, work.right - tasksOffset,
                          work.top + captionHeight + iconVert + underline));
    const CRect separator = pane->GetTask(files, 1)->m_rect;
    // Each following item starts one icon offset below the previous one.
    EXPECT_EQ(separator.top, open.bottom + iconVert);
    // A separator is at least 10 pixels high even when the font line is shorter.
    EXPECT_EQ(separator.Height(), std::max(10, underline));
    EXPECT_EQ(group->m_rect.top, group->m_rectCaption.bottom);
    // The group body runs from the caption's bottom to one icon offset below its last item, the
    // label at index 2.
    EXPECT_EQ(group->m_rect.bottom, pane->GetTask(files, 2)->m_rect.bottom + iconVert);
    // A group without caption has no caption row: its tasks start right below the offset.
    CKvoPTaskGroup* second = pane->GetGroup(bare);
    // The second group starts one group offset below the first group's body; with no caption row,
    // its first task is one more icon offset down.
    const int top = group->m_rect.bottom + pane->GetMetric(KvoTasksGroupVertOffset);
    EXPECT_EQ(second->m_rectCaption.Height(), 0);
    EXPECT_EQ(pane->GetTask(bare, 0)->m_rect.top, top + iconVert);
    // Only tasks with a command answer the hit test.
    EXPECT_EQ(pane->TaskHitTest(open.CenterPoint()), pane->GetTask(files, 0));
    // Item 2 is the label, added without a command id, so the task hit test passes over it.
    EXPECT_EQ(pane->TaskHitTest(pane->GetTask(files, 2)->m_rect.CenterPoint()), nullptr);
    EXPECT_EQ(pane->GroupCaptionHitTest(group->m_rectCaption.CenterPoint()), group);
    // The bare group has an empty caption rectangle, so a point in its body hits no caption.
    EXPECT_EQ(pane->GroupCaptionHitTest(second->m_rect.CenterPoint()), nullptr);
    // Out-of-range indexes are refused.
    EXPECT_EQ(pane->GetTask(files, 3), nullptr);
    EXPECT_EQ(pane->GetGroup(5), nullptr);
    EXPECT_EQ(pane->AddTask(7, L"x"), -1);
    EXPECT_EQ(pane->AddGroup(4, L"x"), -1);
}

TEST_F(TasksPaneTest, AClickOnALinkSendsItsCommandOnlyWhenReleasedOverIt) {
    Make();
    const int g = pane->AddGroup(0, L"Files");
    pane->AddTask(g, L"Open", -1, 40001);
    pane->AddTask(g, L"Save", -1, 40002);
    pane->AddTask(g, L"Closed", -1, 40003);
    // Disabled through the field itself, before the layout is computed.
    pane->GetTask(g, 2)->m_bEnabled = FALSE;
    pane->RecalcAndRedraw(FALSE);
    const CPoint open = pane->GetTask(g, 0)->m_rect.CenterPoint();
    const CPoint save = pane->GetTask(g, 1)->m_rect.CenterPoint();

    Move(open);
    // Hovering alone makes the link hot.
    EXPECT_EQ(pane->GetHotTask(), pane->GetTask(g, 0));
    Press(open);
    Release(open);
    // Runs any messages still queued before the owner's list is read.
    Pump();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{40001}));
    // Releasing the button has to give up the mouse capture.
    EXPECT_EQ(::GetCapture(), nullptr);

    // Pressed on one, released over another: nothing.
    Move(open);
    // Pressed over Open, moved to Save, released over Save: the command goes only when press and
    // release hit the same link, so the list keeps its one entry.
    Press(open);
    Move(save);
    Release(save);
    Pump();
    EXPECT_EQ(owner.commands.size(), 1u);

    // A disabled link never becomes hot.
    Move(CPoint(1, 1));
    Move(pane->GetTask(g, 2)->m_rect.CenterPoint());
    EXPECT_EQ(pane->GetHotTask(), nullptr);
}

TEST_F(TasksPaneTest, AClickOnACaptionCollapsesAndExpandsItsGroup) {
    Make();
    // At once: the steps of the animation are tested on their own.
    pane->EnableAnimation(FALSE);
    const int g = pane->AddGroup(0, L"Files");
    pane->AddTask(g, L"Open", -1, 40001);
    pane->RecalcAndRedraw(FALSE);
    CKvoPTaskGroup* group = pane->GetGroup(g);
    const CPoint caption = group->m_rectCaption.CenterPoint();
    Move(caption);
    EXPECT_EQ(pane->GetHotGroup(), group);
    Press(caption);
    Release(caption);
    // With animation off the group's state changes at the release itself.
    EXPECT_TRUE(group->m_bIsCollapsed);
    // Collapsed, the body becomes an empty strip one pixel above the caption's bottom, and its
    // tasks get empty rectangles so they cannot be hit.
    EXPECT_EQ(group->m_rect, CRect(group->m_rect.left, group->m_rectCaption.bottom - 1, group->m_rect.right,
                                   group->m_rectCaption.bottom - 1));
    EXPECT_TRUE(pane->GetTask(g, 0)->m_rect.IsRectEmpty());
    Move(caption);
    Press(caption);
    Release(caption);
    // A second click on the same caption expands the group and gives the task its rectangle back.
    EXPECT_FALSE(group->m_bIsCollapsed);
    EXPECT_FALSE(pane->GetTask(g, 0)->m_rect.IsRectEmpty());
    // A pane that does not collapse ignores its captions.
    pane->EnableGroupCollapse(FALSE);
    // The caption point has not moved, yet the hit test now finds no group.
    EXPECT_EQ(pane->GroupCaptionHitTest(caption), nullptr);
}

TEST_F(TasksPaneTest, TheWheelScrollsOneRowPerStartedNotch) {
    // Only 200 pixels high, so that 30 tasks overflow and there is something to scroll.
    Make(240, 200);
    const int g = pane->AddGroup(0, L"Many");
    for (int i = 0; i < 30; ++i) pane->AddTask(g, (L"Task " + std::to_wstring(i)).c_str(), -1, 41000 + i);
    pane->RecalcAndRedraw(FALSE);
    ASSERT_GT(pane->GetScrollTotal(), 3);
    // At position 0 only the down button shows.
    EXPECT_TRUE(pane->GetScrollUpArea().IsRectEmpty());
    EXPECT_FALSE(pane->GetScrollDownArea().IsRectEmpty());
    struct Case {
        int delta, position;
    } cases[] = {{-240, 2}, {-30, 3}, {120, 2}, {360, 0}, {120, 0}};
    for (const Case& c : cases) {
        // The wheel delta sits in the high word of wParam; the casts through short and WORD keep a
        // negative delta's bit pattern.
        pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)c.delta), 0);
        EXPECT_EQ(pane->GetScrollPos(), c.position) << c.delta;
    }
    // One notch down from 0 gives position 1, which brings up the up button; the tasks area then
    // starts right below it.
    pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    EXPECT_FALSE(pane->GetScrollUpArea().IsRectEmpty()) << "scrolled: the up button shows";
    EXPECT_EQ(pane->GetTasksArea().top, pane->GetScrollUpArea().bottom);
    // A page change starts at the top again.
    pane->AddPage(L"Other");
    // Page 1 exists only after the AddPage above; switching to it resets the position from 1 to 0.
    pane->SetActivePage(1);
    EXPECT_EQ(pane->GetScrollPos(), 0);
}

TEST_F(TasksPaneTest, TheSettingsComeBackFromTheRegistryUnderAKnownVersion) {
    Make();
    AddPages(2);
    pane->SetMetric(KvoTasksVertMargin, 20);
    // With pages "Tasks", "Page 1" and "Page 2", page 2 is the last one.
    pane->SetActivePage(2);
    pane->SetCaption(L"Saved caption");
    pane->SaveState(kTasksProfile);
    // Only the window goes; the object stays in the fixture's unique_ptr until TearDown.
    pane->DestroyWindow();

    // Another pane of the same id, with as many pages under other names, reads it back.
    CVersionedWorkspace workspace;
    // Created under the same frame with the same control id as the saved pane, and read with the
    // same profile.
    CKvoPTasksPane other;
    ASSERT_TRUE(
        other.Create(L"Tasks", frame, CRect(0, 0, 240, 400), FALSE, 0x3001, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    // Two more pages make three, as many as were saved; their names differ, so the name check
    // below shows the saved names replaced them.
    other.AddPage(L"A");
    other.AddPage(L"B");
    ASSERT_TRUE(other.LoadState(kTasksProfile));
    EXPECT_EQ(other.GetStoredMetric(KvoTasksVertMargin), 20);
    // A metric that was never set is stored as -1.
    EXPECT_EQ(other.GetStoredMetric(KvoTasksHorzMargin), -1);
    EXPECT_EQ(other.GetActivePage(), 2);
    EXPECT_EQ(other.GetPageName(1), L"Page 1");
    EXPECT_EQ(other.GetCaption(), L"Saved caption");
    // The window is destroyed before the local object leaves scope.
    other.DestroyWindow();
}

TEST_F(TasksPaneTest, ADamagedOrForeignRecordChangesNothing) {
    CVersionedWorkspace workspace;
    Make();
    AddPages(2);
    pane->SetActivePage(1);
    // Saves page 1 with the default metrics.
    pane->SaveState(kTasksProfile);
    HKEY key;
    // The key that holds the record, asked of the pane itself for the same profile.
    const CString path = pane->GetStateKey(kTasksProfile, -1, (UINT)-1);
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD size = 0;
    // A query with a null buffer only returns the byte count; the next call fills a buffer of that
    // size.
    ASSERT_EQ(::RegQueryValueExW(key, L"Settings", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    std::vector<BYTE> good(size);
    ::RegQueryValueExW(key, L"Settings", nullptr, nullptr, good.data(), &size);
    // Four damaged forms: one byte short, one byte added at the end, the right length with every
    // byte 0xFF, and no bytes at all.
    std::vector<BYTE> truncated(good.begin(), good.end() - 1);
    std::vector<BYTE> extra = good;
    extra.push_back(7);
    std::vector<BYTE> garbage(good.size(), 0xFF);
    struct Case {
        const char* name;
        std::vector<BYTE> data;
    } cases[] = {{"truncated", truncated}, {"bytes left over", extra}, {"garbage", garbage}, {"empty", {}}};
    // Both differ from the saved record (page 1, default margin), so any partly applied load would
    // change one of them.
    pane->SetActivePage(0);
    pane->SetMetric(KvoTasksVertMargin, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::RegSetValueExW(key, L"Settings", 0, REG_BINARY, c.data.data(), (DWORD)c.data.size()),
                  ERROR_SUCCESS);
        // Each form has to make LoadState fail and leave the page, the metric and the three pages
        // as they were.
        EXPECT_FALSE(pane->LoadState(kTasksProfile));
        EXPECT_EQ(pane->GetActivePage(), 0);
        EXPECT_EQ(pane->GetStoredMetric(KvoTasksVertMargin), 3);
        EXPECT_EQ(pane->GetPagesCount(), 3);
    }
    ::RegCloseKey(key);
}

TEST_F(TasksPaneTest, LoadedPageNamesApplyOnlyWhenTheirCountMatches) {
    // A record with an active page out of range and three names for two pages.
    auto record = [](int active, std::vector<const wchar_t*> names) {
        // Writes a record field by field: what a plain docking control bar stores, then one int
        // per tasks metric, the active page, the page names and a caption.
        return Archived([&](CArchive& ar) {
            CKvoPDockingControlBar scratch;
            // The qualified call runs the base class's Serialize, so the scratch bar writes only
            // that part.
            scratch.CKvoPDockingControlBar::Serialize(ar);
            // Every metric is -1 except index 2, which is 9; every case below reads 9 back as
            // KvoTasksGroupVertOffset.
            for (int i = 0; i < KvoTasksMetricCount; ++i) ar << (i == 2 ? 9 : -1);
            ar << active;
            CStringArray array;
            for (auto* n : names) array.Add(n);
            array.Serialize(ar);
            ar << CString(L"Caption");
        });
    };
    // Kept alive for each LoadState in the loop.
    CVersionedWorkspace workspace;
    Make();
    // The pane now has two pages: page 0 named by the caption and page 1 named "Second".
    pane->AddPage(L"Second");
    struct Case {
        int active;
        std::vector<const wchar_t*> names;
        int expectActive;
        const wchar_t* expectName;
    } cases[] = {{2, {L"X", L"Y", L"Z"}, 0, L"Second"}, {1, {L"P"}, 1, L"Second"}, {-1, {L"X", L"Y"}, 0, L"Y"}};
    for (const Case& c : cases) {
        // Reset before each load, so the expected active page shows whether the record's value was
        // taken.
        pane->SetActivePage(0);
        const std::vector<BYTE> bytes = record(c.active, c.names);
        HKEY key;
        // Created when missing, since this test never saves through the pane.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, pane->GetStateKey(kTasksProfile, -1, (UINT)-1), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExW(key, L"Settings", 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
        ::RegCloseKey(key);
        // Its return value is not checked here; only the effect on the pane is.
        pane->LoadState(kTasksProfile);
        EXPECT_EQ(pane->GetActivePage(), c.expectActive) << c.active;
        EXPECT_EQ(pane->GetPageName(1), c.expectName) << c.active;
        // The metrics are taken even when the active page or the names are refused.
        EXPECT_EQ(pane->GetStoredMetric(KvoTasksGroupVertOffset), 9);
    }
}
