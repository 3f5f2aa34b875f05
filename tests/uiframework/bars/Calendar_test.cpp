/*
 * Tests the framework's calendar window, its month picker, the standing calendar bar and the
 * calendar menu button with its popup. The fixture's CDateFrame records every kDateCmd command,
 * WM_SETMESSAGESTRING prompt and selection-change message it gets, and tests read these vectors
 * after acting. Mouse input goes in through SendMessage, so each press is handled before the call
 * returns; Press also moves the real cursor, because the arrow repeat and the picker's scrolling
 * are checked against where the cursor is. Calendar sizes a child calendar to whole months, so
 * columns x rows blocks show. TearDown closes any open menu, destroys the bars made in the test,
 * deletes the calendar and then destroys the frame.
 */
#include "uiframework/calendar/CalendarWnd.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include <cstdlib>
#include <vector>
#include "platform/Archive.h"
#include "platform/File.h"
#include "tests/support/GdiCount.h"
#include "uiframework/calendar/CalendarBar.h"
#include "uiframework/calendar/CalendarMenuButton.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/calendar/MonthPickerWnd.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/looks/GlobalData.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

namespace {

// Command id shared by the toolbar date buttons, the standing bars and the frame's handler, so
// they all act on one date.
const UINT kDateCmd = 33101;

// Builds a date at midnight, matching the dates the calendar reports for days.
COleDateTime Day(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

// A framework frame that records the date command, the prompts and the selection reports.
class CDateFrame : public CKvoPFrameWnd {
public:
    // One kDateCmd entry for each command that reaches the frame, in order of arrival.
    std::vector<UINT> commands;
    // The wParam of each WM_SETMESSAGESTRING the frame receives, in order.
    std::vector<UINT> prompts;
    // The lParam of each selection-change message; tests compare it with the calendar's m_hWnd.
    std::vector<HWND> selectionReports;

protected:
    void OnDate() { commands.push_back(kDateCmd); }
    // Answers the command's UI update with enabled.
    void OnUpdateDate(CCmdUI* ui) { ui->Enable(TRUE); }
    LRESULT OnPrompt(WPARAM wParam, LPARAM) {
        prompts.push_back((UINT)wParam);
        return 0;
    }
    LRESULT OnSelectionChanged(WPARAM, LPARAM lParam) {
        selectionReports.push_back((HWND)lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Routes kDateCmd, its UI update, the prompt message and the registered selection-change message
// to the handlers above.
BEGIN_MESSAGE_MAP(CDateFrame, CKvoPFrameWnd)
ON_COMMAND(kDateCmd, OnDate)
ON_UPDATE_COMMAND_UI(kDateCmd, OnUpdateDate)
ON_MESSAGE(WM_SETMESSAGESTRING, OnPrompt)
ON_REGISTERED_MESSAGE(KVO_CALENDAR_ON_SELCHANGED, OnSelectionChanged)
END_MESSAGE_MAP()

void Press(CWnd* wnd, CPoint pt, UINT flags = 0) {
    // The real cursor is moved as well, because the arrow's repeat timer steps only while the
    // cursor stays on the arrow.
    CPoint screen = pt;
    wnd->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(pt.x, pt.y));
}

// The button-up message carries no MK_LBUTTON and does not move the cursor.
void Release(CWnd* wnd, CPoint pt, UINT flags = 0) {
    wnd->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(pt.x, pt.y));
}

void Click(CWnd* wnd, CPoint pt, UINT flags = 0) {
    Press(wnd, pt, flags);
    Release(wnd, pt, flags);
}

// A single WM_MOUSEMOVE to the end point, between press and release, is the whole drag.
void Drag(CWnd* wnd, CPoint from, CPoint to, UINT flags = 0) {
    Press(wnd, from, flags);
    wnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON | flags, MAKELPARAM(to.x, to.y));
    Release(wnd, to, flags);
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CDateFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"dates", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
        Pump();
    }
    // Closes any open menu first, then the bars and the calendar, before the frame they belong to
    // is destroyed.
    void TearDown() override {
        CloseActiveMenu();
        DestroyBars(bars);
        delete calendar;
        frame->DestroyWindow();
        Pump();
    }
    // A child calendar of columns x rows months, showing month/year first.
    CKvoPCalendarWnd* Calendar(int columns, int rows, int month, int year) {
        // The calendar is created tiny and laid out once only to learn its month size. It is then
        // sized to exactly columns x rows months before the first month is set; for example
        // Calendar(2, 2, 3, 2009) shows March to June.
        calendar = new CKvoPCalendarWnd;
        EXPECT_TRUE(calendar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 100));
        calendar->RecalcLayout(FALSE);
        const CSize size = calendar->GetMonthSize();
        calendar->SetWindowPos(nullptr, 10, 10, columns * size.cx, rows * size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        calendar->SetFirstMonth(month, year);
        return calendar;
    }
    // Each bar goes into bars so that TearDown destroys it; the prompt test also passes (UINT)-1
    // as the command.
    CKvoPCalendarBar* StandingBar(UINT command) {
        auto* bar = new CKvoPCalendarBar;
        EXPECT_TRUE(bar->CreateControl(frame, CRect(500, 10, 760, 220), command));
        bars.push_back(bar);
        return bar;
    }
    CKvoPToolBar* ToolbarWithDateButton(int x) {
        return AddToolbarWith(frame, bars, CKvoPCalendarMenuButton(kDateCmd, L"Date"), x, 400);
    }
    // DYNAMIC_DOWNCAST gives null when the first button is not a calendar menu button.
    static CKvoPCalendarMenuButton* DateButton(CKvoPToolBar* bar) {
        return DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, bar->GetButton(0));
    }
    // Gives null when there is no date button or OpenPopupMenu refuses, as it does in customize
    // mode.
    static CCalendarPopup* OpenPopup(CKvoPToolBar* bar) {
        CKvoPCalendarMenuButton* button = DateButton(bar);
        if (!button || !button->OpenPopupMenu()) return nullptr;
        return DYNAMIC_DOWNCAST(CCalendarPopup, button->GetPopupMenu());
    }

    CDateFrame* frame = nullptr;
    CKvoPCalendarWnd* calendar = nullptr;
    std::vector<CKvoPToolBar*> bars;
};

// 2000 is a leap year because it divides by 400; 1900 is not, because it divides by 100 but not by
// 400. Leading cells count the blanks before the 1st: with Sunday first, April 2009 starts on a
// Wednesday, so 3; with Monday first, February 2009 starts on a Sunday, so 6.
TEST(CalendarDays, MonthLengthsAndLeadingCellsFollowTheCalendar) {
    struct Case {
        int month, year, days;
    } lengths[] = {{2, 2000, 29}, {2, 2004, 29}, {2, 1900, 28}, {2, 2001, 28}, {12, 2001, 31}, {11, 2001, 30}};
    for (const Case& c : lengths) EXPECT_EQ(KvoDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;

    CKvoPCalendarWnd calendar;
    EXPECT_EQ(calendar.GetLeadingCells(2, 2009), 0) << "February 2009 starts on a Sunday";
    EXPECT_EQ(calendar.GetLeadingCells(4, 2009), 3) << "April 2009 starts on a Wednesday";
    calendar.SetFirstDayOfWeek(1);
    EXPECT_EQ(calendar.GetLeadingCells(6, 2009), 0) << "June 2009 starts on a Monday";
    EXPECT_EQ(calendar.GetLeadingCells(2, 2009), 6);
}

TEST_F(CalendarTest, OnlyTheFirstBlockShowsLeadingDaysAndOnlyTheLastTrailingDays) {
    Calendar(2, 2, 3, 2009);
    ASSERT_EQ(calendar->GetMonthsShown(), 4);
    EXPECT_EQ(calendar->GetFirstVisibleDate(), Day(2009, 3, 1));
    EXPECT_EQ(calendar->GetLastVisibleDate(), COleDateTime(2009, 6, 30, 23, 59, 59));
    const CSize cell = calendar->GetCellSize();
    // April 2009 (block 1) starts on a Wednesday: its first three cells are empty; its cells
    // after 30 April are empty too. June (the last block) shows July's first days after the 30th.
    const CRect april1 = calendar->GetDayRect(Day(2009, 4, 1));
    // Starts at 9 so the test can see that HitTest writes 1 into it for the trailing July day.
    int delta = 9;
    EXPECT_EQ(calendar->HitTest(april1.CenterPoint() - CSize(cell.cx, 0)).GetStatus(), COleDateTime::invalid);
    const CRect april30 = calendar->GetDayRect(Day(2009, 4, 30));
    EXPECT_EQ(calendar->HitTest(april30.CenterPoint() + CSize(cell.cx, 0)).GetStatus(), COleDateTime::invalid);
    const CRect june30 = calendar->GetDayRect(Day(2009, 6, 30));
    EXPECT_EQ(calendar->HitTest(june30.CenterPoint() + CSize(cell.cx, 0), &delta), Day(2009, 7, 1));
    EXPECT_EQ(delta, 1);
    // HitTestOwnMonth refuses a day that belongs to a neighbouring month, even in the last block,
    // where HitTest accepts it.
    EXPECT_EQ(calendar->HitTestOwnMonth(june30.CenterPoint() + CSize(cell.cx, 0)).GetStatus(), COleDateTime::invalid);
    // March 2009 starts on a Sunday: no leading cells, the 1st is the first cell of the grid.
    const CRect march1 = calendar->GetDayRect(Day(2009, 3, 1));
    EXPECT_EQ(calendar->HitTest(march1.CenterPoint() - CSize(cell.cx, 0)).GetStatus(), COleDateTime::invalid);
    // Blocks count from March as 0, so May is 2, and July, which is not shown, gives -1.
    EXPECT_EQ(calendar->GetBlockIndex(2009, 5), 2);
    EXPECT_EQ(calendar->GetBlockIndex(2009, 7), -1);
}

// Week rows count from the row that holds 1 January. 1 January 2009 falls on a Thursday, so that
// row starts on 28 December 2008; 1 March 2009 is 63 days, or 9 rows, later, which makes it week
// 10. In December 2000, row 0 starts 48 rows after the row of 1 January 2000, so it is week 49;
// row 5 would be week 54 and reads as 1.
TEST_F(CalendarTest, WeekNumbersStartFromTheFirstOfJanuaryAndWeekFiftyFourReadsAsOne) {
    Calendar(1, 1, 12, 2000);
    calendar->EnableWeekNumbers(TRUE);
    ASSERT_EQ(calendar->GetWeekNumbers().size(), 1u);
    struct Case {
        int row, week;
    } cases[] = {{0, 49}, {4, 53}, {5, 1}};
    for (const Case& c : cases) EXPECT_EQ(calendar->GetRowWeekNumber(0, c.row), c.week) << "row " << c.row;
    calendar->SetFirstMonth(1, 2009);
    EXPECT_EQ(calendar->GetRowWeekNumber(0, 0), 1);
    calendar->SetFirstMonth(3, 2009);
    EXPECT_EQ(calendar->GetRowWeekNumber(0, 0), 10) << "1 March 2009 lies in the tenth week row of the year";
}

// SetDate reports once, with the calendar's own handle. Clicking the day that is already selected
// reports nothing, and a shown date in the second block is selected without moving the view.
TEST_F(CalendarTest, SelectionReportsChangesOnceAndMarksKeepOnlyShownDates) {
    Calendar(2, 1, 3, 2009);
    calendar->SetDate(Day(2009, 3, 10));
    EXPECT_EQ(frame->selectionReports, std::vector<HWND>{calendar->m_hWnd});
    Click(calendar, calendar->GetDayRect(Day(2009, 3, 10)).CenterPoint());
    EXPECT_EQ(frame->selectionReports.size(), 1u) << "clicking the selected date reports nothing";
    Click(calendar, calendar->GetDayRect(Day(2009, 4, 2)).CenterPoint());
    EXPECT_EQ(calendar->GetDate(), Day(2009, 4, 2));
    EXPECT_EQ(frame->selectionReports.size(), 2u);
    EXPECT_EQ(calendar->GetFirstMonth(), 3) << "a shown date does not move the view";

    // A date outside the view moves the first month to that date's month.
    calendar->SetDate(Day(2010, 8, 15));
    EXPECT_EQ(calendar->GetFirstMonth(), 8);
    EXPECT_EQ(calendar->GetFirstYear(), 2010);

    // The view now shows August and September 2010, so 1 August and 30 September are kept, while
    // 31 July and 1 October are dropped: 2 marks.
    calendar->MarkDates({Day(2010, 8, 1), Day(2010, 9, 30), Day(2010, 10, 1), Day(2010, 7, 31)}, TRUE);
    EXPECT_EQ(calendar->GetMarkedCount(), 2);
    EXPECT_TRUE(calendar->IsDayMarked(2010, 9, 30));
    EXPECT_FALSE(calendar->IsDayMarked(2010, 10, 1));
}

TEST_F(CalendarTest, MultipleSelectionTakesDraggedDaysAndWholeWeeksAndCtrlTakesThemAway) {
    Calendar(1, 1, 3, 2009);
    calendar->EnableMultipleSelection(TRUE);
    calendar->EnableWeekNumbers(TRUE);
    // Dragging backwards from the 5th to the 3rd selects 3, 4 and 5 in ascending order, with one
    // report.
    Drag(calendar, calendar->GetDayRect(Day(2009, 3, 5)).CenterPoint(),
         calendar->GetDayRect(Day(2009, 3, 3)).CenterPoint());
    std::vector<COleDateTime> dates;
    calendar->GetSelectedDates(dates);
    EXPECT_EQ(dates, (std::vector<COleDateTime>{Day(2009, 3, 3), Day(2009, 3, 4), Day(2009, 3, 5)}));
    EXPECT_EQ(frame->selectionReports.size(), 1u);

    // With Ctrl held, a press and release on the selected 4th takes it away, leaving 2 dates.
    Drag(calendar, calendar->GetDayRect(Day(2009, 3, 4)).CenterPoint(),
         calendar->GetDayRect(Day(2009, 3, 4)).CenterPoint(), MK_CONTROL);
    EXPECT_EQ(calendar->GetSelectedCount(), 2) << "Ctrl takes a selected day away";
    EXPECT_FALSE(calendar->IsDateSelected(Day(2009, 3, 4)));

    // A press in the week column of the row of 15 March takes that week, 15 to 21 March.
    const CRect day15 = calendar->GetDayRect(Day(2009, 3, 15));
    // 15 March 2009 is a Sunday, so it opens its row. The point 3 pixels left of its cell lies in
    // the week-number column, and a click there selects just that week, 15 to 21 March.
    const CPoint weekColumn(day15.left - 3, day15.CenterPoint().y);
    Click(calendar, weekColumn);
    dates.clear();
    calendar->GetSelectedDates(dates);
    ASSERT_EQ(dates.size(), 7u);
    EXPECT_EQ(dates.front(), Day(2009, 3, 15));
    EXPECT_EQ(dates.back(), Day(2009, 3, 21));

    // Turning multiple selection off leaves no date selected.
    calendar->EnableMultipleSelection(FALSE);
    EXPECT_EQ(calendar->GetSelectedCount(), 0) << "leaving multiple selection drops several dates";
}

// The press moves one month at once. Each of the eleven timer steps that follow moves one more
// month at a 300 ms delay, and after them the delay drops to 100 ms. Feb + 11 months gives January
// 2010, twelve months after the start.
TEST_F(CalendarTest, HeldArrowsRepeatSlowlyForElevenStepsThenFasterAndOnlyOnTheArrow) {
    Calendar(1, 1, 1, 2009);
    const CPoint next = calendar->GetNextArrowRect().CenterPoint();
    Press(calendar, next);
    EXPECT_EQ(calendar->GetFirstMonth(), 2);
    EXPECT_EQ(calendar->GetRepeatDelay(), CKvoPCalendarWnd::kRepeatFirstDelay);
    for (int step = 1; step <= 11; step++) {
        EXPECT_EQ(calendar->GetRepeatDelay(), 300u) << "before step " << step;
        calendar->SendMessage(WM_TIMER, CKvoPCalendarWnd::kRepeatTimer);
    }
    EXPECT_EQ(calendar->GetRepeatDelay(), 100u);
    EXPECT_EQ(calendar->GetFirstMonth(), 1);
    EXPECT_EQ(calendar->GetFirstYear(), 2010) << "twelve months on";

    // Puts the real cursor inside the month area, so the next timer tick finds it off the arrow
    // and does not step.
    CPoint away = calendar->GetCalendarArea().CenterPoint();
    calendar->ClientToScreen(&away);
    ::SetCursorPos(away.x, away.y);
    calendar->SendMessage(WM_TIMER, CKvoPCalendarWnd::kRepeatTimer);
    EXPECT_EQ(calendar->GetFirstMonth(), 1) << "no step while the cursor is off the arrow";
    // Releasing the button stops the repeat, and the delay reads 0.
    Release(calendar, next);
    EXPECT_EQ(calendar->GetRepeatDelay(), 0u);

    Click(calendar, calendar->GetPrevArrowRect().CenterPoint());
    EXPECT_EQ(calendar->GetFirstMonth(), 12);
    EXPECT_EQ(calendar->GetFirstYear(), 2009);
}

TEST_F(CalendarTest, PagingKeepsTheSelectedDayInViewAndTheTodayButtonBringsTodayBack) {
    Calendar(1, 1, 3, 2009);
    // 31 March is selected; the next arrow moves the selection to April, cut back to the 30th.
    calendar->SetDate(Day(2009, 3, 31));
    frame->selectionReports.clear();
    Click(calendar, calendar->GetNextArrowRect().CenterPoint());
    EXPECT_EQ(calendar->GetDate(), Day(2009, 4, 30)) << "the selection moves a month, cut to April's length";
    EXPECT_EQ(frame->selectionReports.size(), 1u);
    calendar->SetFirstMonth(3, 2009);
    EXPECT_EQ(calendar->GetDate(), Day(2009, 4, 30)) << "only the arrows move the selection";

    // With room for it the Today button sits centred 4 pixels above the bottom.
    const CSize month = calendar->GetMonthSize();
    // The window is sized one month plus 40 by 60 pixels, which leaves room under the month for
    // the Today button.
    calendar->SetWindowPos(nullptr, 0, 0, month.cx + 40, month.cy + 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    calendar->EnableTodayButton(TRUE);
    CWnd* today = calendar->GetTodayButton();
    ASSERT_TRUE(::IsWindow(today->GetSafeHwnd()));
    EXPECT_TRUE(today->GetStyle() & WS_VISIBLE);
    CRect client, button;
    calendar->GetClientRect(&client);
    today->GetWindowRect(&button);
    calendar->ScreenToClient(&button);
    // The button's bottom sits 4 pixels above the client bottom, it is centred to within a pixel,
    // and the month area ends 4 pixels above its top.
    EXPECT_EQ(button.bottom, client.bottom - 4);
    EXPECT_LE(std::abs(button.CenterPoint().x - client.CenterPoint().x), 1);
    EXPECT_EQ(calendar->GetCalendarArea().bottom, button.top - 4);
    // A BN_CLICKED from the Today button is sent by hand; the view then starts at the current
    // month.
    calendar->SendMessage(WM_COMMAND, MAKEWPARAM(CKvoPCalendarWnd::kTodayButtonId, BN_CLICKED), (LPARAM)today->m_hWnd);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(calendar->GetFirstMonth(), now.GetMonth());
    EXPECT_EQ(calendar->GetFirstYear(), now.GetYear());

    // A height smaller than one month leaves no room, so the button is hidden.
    calendar->SetWindowPos(nullptr, 0, 0, month.cx, month.cy - 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(today->GetStyle() & WS_VISIBLE) << "no room for the button under a month";
}

TEST_F(CalendarTest, TheMonthPickerShowsSevenMonthsAroundTheClickedBlockAndMovesTheView) {
    // Shows November 2008 to January 2009. The press point lies half a cell below the top of block
    // 2, on its title.
    Calendar(3, 1, 11, 2008);
    ASSERT_EQ(calendar->GetMonthsShown(), 3);
    const CRect block2 = calendar->GetBlockRect(2);
    const CPoint title(block2.CenterPoint().x, block2.top + calendar->GetCellSize().cy / 2);
    auto openPicker = [&]() -> CKvoPMonthPickerWnd* {
        Press(calendar, title);
        if (!calendar->IsPickerOpen()) return nullptr;
        // While the picker is open it holds the mouse capture, so the capture window is the
        // picker.
        return static_cast<CKvoPMonthPickerWnd*>(CWnd::FromHandlePermanent(::GetCapture()));
    };
    CKvoPMonthPickerWnd* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // The picker lists seven months, October 2008 to April 2009, with block 2's month, January
    // 2009, as the hot row 3 in the middle.
    EXPECT_EQ(picker->GetFirstMonth(), 10);
    EXPECT_EQ(picker->GetFirstYear(), 2008);
    EXPECT_EQ(picker->GetHotRow(), 3);
    EXPECT_TRUE(picker->GetRowText(0).Find(L"2008") > 0);
    EXPECT_TRUE(picker->GetRowText(3).Find(L"2009") > 0) << "January 2009 is the hot middle row";
    EXPECT_TRUE(picker->GetRowText(6).Find(L"2009") > 0);

    // Scrolling: one row height below the list every 200 ms, four rows or more every 50 ms.
    CRect window;
    picker->GetWindowRect(&window);
    const int row = picker->GetRowHeight();
    struct Case {
        int rowsAway;
        UINT delay;
    } cases[] = {{1, 200}, {4, 50}, {8, 50}};
    // The cursor is put the given number of rows below the list: one row gives a 200 ms delay,
    // four or more give 50 ms. Each tick scrolls one month, so October moves three times to
    // January.
    for (const Case& c : cases) {
        ::SetCursorPos(window.CenterPoint().x, window.bottom - 1 + c.rowsAway * row);
        picker->SendMessage(WM_TIMER, CKvoPMonthPickerWnd::kScrollTimer);
        EXPECT_EQ(picker->GetScrollDelay(), c.delay) << c.rowsAway << " rows below";
    }
    EXPECT_EQ(picker->GetFirstMonth(), 1) << "three months scrolled";
    // Released outside the list: the calendar keeps its months.
    CPoint outside(window.right + 40, window.bottom + 40);
    picker->ScreenToClient(&outside);
    picker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
    picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
    Pump();
    EXPECT_FALSE(calendar->IsPickerOpen());
    EXPECT_EQ(calendar->GetFirstMonth(), 11);

    // Released on March 2009 (row 5): block 2 shows March, so block 0 January 2009.
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Row 5 holds March 2009. Block 2 takes March, so block 0 shows January 2009.
    const CPoint march(10, 5 * picker->GetRowHeight() + picker->GetRowHeight() / 2);
    picker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(march.x, march.y));
    EXPECT_EQ(picker->GetHotRow(), 5);
    picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(march.x, march.y));
    Pump();
    EXPECT_FALSE(calendar->IsPickerOpen());
    EXPECT_EQ(calendar->GetFirstMonth(), 1);
    EXPECT_EQ(calendar->GetFirstYear(), 2009);

    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Esc is fed through the calendar's PreTranslateMessage, which takes it and closes the list;
    // the view stays on January.
    MSG esc{calendar->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(calendar->PreTranslateMessage(&esc)) << "the calendar has the focus";
    Pump();
    EXPECT_FALSE(calendar->IsPickerOpen()) << "Esc closes the list";
    EXPECT_EQ(calendar->GetFirstMonth(), 1);
}

TEST_F(CalendarTest, AStandingBarSendsItsCommandForAClickedDateButNotForAGreyedNeighbour) {
    CKvoPToolBar* toolbar = ToolbarWithDateButton(20);
    CKvoPCalendarBar* bar = StandingBar(kDateCmd);
    CKvoPCalendarWnd& cal = bar->GetCalendar();
    cal.SetFirstMonth(4, 2009);
    // A standing bar shows one month stretched over its rectangle and has a border.
    ASSERT_EQ(cal.GetMonthsShown(), 1) << "a standing bar stretches one month over its rectangle";
    EXPECT_TRUE(cal.GetStyle() & WS_BORDER);

    // The first cell shows 29 March, greyed: a click steps back to March and selects it.
    const CPoint march29 = cal.GetDayRect(Day(2009, 4, 1)).CenterPoint() - CSize(3 * cal.GetCellSize().cx, 0);
    Click(&cal, march29);
    EXPECT_EQ(cal.GetFirstMonth(), 3);
    EXPECT_EQ(cal.GetDate(), Day(2009, 3, 29));
    EXPECT_TRUE(frame->commands.empty()) << "a neighbouring month's day is no clicked date";

    Click(&cal, cal.GetDayRect(Day(2009, 3, 12)).CenterPoint());
    EXPECT_EQ(frame->commands, std::vector<UINT>{kDateCmd});
    // A clicked day updates the toolbar button of the command and the date stored for kDateCmd.
    EXPECT_EQ(DateButton(toolbar)->GetDate(), Day(2009, 3, 12));
    EXPECT_EQ(CKvoPCalendarMenuButton::GetDateByCmdID(kDateCmd), Day(2009, 3, 12));
    EXPECT_EQ(frame->selectionReports.size(), 2u) << "the default bar reports its selection changes";

    frame->prompts.clear();
    // A bar with kDateCmd prompts with that id; the bar made with (UINT)-1 prompts with 0xE001.
    bar->ShowCommandPrompt(0);
    auto* idle = StandingBar((UINT)-1);
    idle->ShowCommandPrompt(0);
    EXPECT_EQ(frame->prompts, (std::vector<UINT>{kDateCmd, 0xE001}));
}

TEST_F(CalendarTest, CalendarButtonsOfOneCommandShareTheDatePickedInEitherPopup) {
    CKvoPToolBar* first = ToolbarWithDateButton(20);
    CKvoPToolBar* second = ToolbarWithDateButton(300);
    CKvoPCalendarBar* standing = StandingBar(kDateCmd);
    // Only the second button is given the date; the popup opened from it must start on 15 June
    // 2011.
    DateButton(second)->SetDate(Day(2011, 6, 15), FALSE);

    CCalendarPopup* popup = OpenPopup(second);
    ASSERT_NE(popup, nullptr);
    CKvoPCalendarBar* inside = popup->GetCalendarBar();
    CKvoPCalendarWnd& cal = inside->GetCalendar();
    EXPECT_EQ(cal.GetDate(), Day(2011, 6, 15)) << "the popup starts on the button's date";
    EXPECT_FALSE(cal.IsMultipleSelection());
    EXPECT_FALSE(cal.AreWeekNumbersShown());
    EXPECT_FALSE(inside->IsNotify());

    Click(&cal, cal.GetDayRect(Day(2011, 6, 20)).CenterPoint());
    // A click on a day closes the popup through messages, so the test pumps until no menu is
    // active. Both buttons, the standing bar and the one command then carry 20 June.
    ASSERT_TRUE(PumpUntil([&] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    EXPECT_EQ(DateButton(first)->GetDate(), Day(2011, 6, 20));
    EXPECT_EQ(DateButton(second)->GetDate(), Day(2011, 6, 20));
    EXPECT_EQ(standing->GetDate(), Day(2011, 6, 20)) << "a standing bar of the command follows";
    EXPECT_EQ(frame->commands, std::vector<UINT>{kDateCmd});

    // Torn off, the popup's bar becomes a standing bar of the command on the same date.
    popup = OpenPopup(first);
    ASSERT_NE(popup, nullptr);
    // The torn-off bar keeps the command and the date, and it reports selection changes, unlike
    // the bar inside the popup. It goes into bars so TearDown destroys it.
    auto* torn = DYNAMIC_DOWNCAST(CKvoPCalendarBar, popup->CreateTearOffBar(frame, 0xE870, L"Dates"));
    ASSERT_NE(torn, nullptr);
    bars.push_back(torn);
    EXPECT_EQ(torn->GetCommandID(), kDateCmd);
    EXPECT_EQ(torn->GetDate(), Day(2011, 6, 20));
    EXPECT_TRUE(torn->IsNotify());
    popup->SendMessage(WM_CLOSE);
    Pump();

    // s_bCustomizeMode is static, so it is reset at once so that later tests are not affected.
    CKvoPToolbarButton::s_bCustomizeMode = TRUE;
    EXPECT_EQ(OpenPopup(first), nullptr) << "no popup while toolbars are customized";
    CKvoPToolbarButton::s_bCustomizeMode = FALSE;
    Pump();
}

TEST_F(CalendarTest, MonthsPaintSelectedDaysInTheSelectionColourAndFrameToday) {
    const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    Calendar(1, 1, today.GetMonth(), today.GetYear());
    // Picks a different day in the current month, the 2nd when today is the 1st, so the selected
    // cell and today's cell never coincide.
    const COleDateTime other = Day(today.GetYear(), today.GetMonth(), today.GetDay() == 1 ? 2 : 1);
    calendar->SetDate(other);
    COLORREF colours[5];
    CKvoPVisualManager::GetInstance()->GetCalendarColors(colours);
    CRect client;
    calendar->GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.Width();
    // A negative height makes the DIB top-down, so pixel rows match the client coordinates used by
    // GetDayRect.
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = dc.SelectObject(bitmap);
    // WM_PRINTCLIENT paints the client area into the memory DC, so the colours can be read back
    // without showing the frame.
    calendar->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.m_hDC, PRF_CLIENT);
    const CRect selected = calendar->GetDayRect(other);
    const CRect todayCell = calendar->GetDayRect(today);
    // The selected cell is filled with colours[2], and today's cell has a one-pixel frame in
    // colours[4] around an unfilled inside.
    EXPECT_EQ(dc.GetPixel(selected.left + 1, selected.top + 1), colours[2]);
    EXPECT_EQ(dc.GetPixel(todayCell.left, todayCell.top + 2), colours[4]) << "today's one-pixel frame";
    EXPECT_EQ(dc.GetPixel(todayCell.left + 1, todayCell.top + 1), kvoGlobalData.m_clrWindow) << "today is not filled";
    // The old bitmap is put back before the DIB is deleted, because a bitmap still selected into a
    // DC must not be deleted.
    dc.SelectObject(old);
    ::DeleteObject(bitmap);
}

TEST_F(CalendarTest, CalendarsAndPopupsComeAndGoWithoutLeakingGdiObjects) {
    frame->ShowWindow(SW_SHOWNA);
    CKvoPToolBar* toolbar = ToolbarWithDateButton(20);
    // The first round makes the fonts, pens and glyphs that stay for the process.
    int before = 0;
    // Round 0 warms up and the count is taken as round 1 begins. Each round opens, paints and
    // closes a popup, then creates, paints and destroys a standing bar with week numbers and a
    // Today button.
    for (int round = 0; round < 4; round++) {
        if (round == 1) before = GdiObjects();
        CCalendarPopup* popup = OpenPopup(toolbar);
        ASSERT_NE(popup, nullptr);
        popup->GetCalendarBar()->GetCalendar().UpdateWindow();
        popup->SendMessage(WM_CLOSE);
        Pump();
        auto* bar = new CKvoPCalendarBar;
        ASSERT_TRUE(bar->CreateControl(frame, CRect(0, 0, 300, 250), kDateCmd, TRUE));
        bar->GetCalendar().EnableWeekNumbers(TRUE);
        bar->GetCalendar().EnableTodayButton(TRUE);
        bar->GetCalendar().UpdateWindow();
        bar->DestroyWindow();
        delete bar;
        Pump();
    }
    EXPECT_EQ(GdiObjects(), before);
}

TEST(CalendarRecords, BarAndButtonRecordsRoundTrip) {
    // The bar is never created as a window here; only its archive record is saved and read back.
    CKvoPCalendarBar bar(Day(2012, 2, 29), kDateCmd);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        bar.Serialize(ar);
        ar.Close();
    }
    file.SeekToBegin();
    {
        CKvoPCalendarBar loaded;
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        // The command comes back, and the loaded bar does not report selection changes.
        EXPECT_EQ(loaded.GetCommandID(), kDateCmd);
        EXPECT_FALSE(loaded.IsNotify());
    }

    CKvoPCalendarMenuButton button(kDateCmd, L"Date");
    // Sets only m_nLayout[1] and m_nLayoutFlag; after loading, m_nLayout[0] reads -1 while both
    // set values come back.
    button.m_nLayout[1] = 7;
    button.m_nLayoutFlag = 1;
    CMemFile buttonFile;
    {
        CArchive ar(&buttonFile, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    buttonFile.SeekToBegin();
    CKvoPCalendarMenuButton loaded;
    CArchive ar(&buttonFile, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.m_nID, kDateCmd);
    EXPECT_EQ(loaded.m_nLayout[0], -1);
    EXPECT_EQ(loaded.m_nLayout[1], 7);
    EXPECT_EQ(loaded.m_nLayoutFlag, 1);
}

}  // namespace
