// The planner window on a framework frame of its own: its views' layout, painting (recorded
// into a metafile), mouse and keyboard, and the messages its parent hears.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "tests/support/GdiCount.h"
#include "platform/MsgBox.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "tests/uiframework/planner/PlannerTestSupport.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerPrint.h"
#include "uiframework/planner/PlannerPrintDay.h"
#include "uiframework/planner/PlannerPrintMonth.h"
#include "uiframework/planner/PlannerPrintWeek.h"
#include "uiframework/planner/PlannerTextEdit.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/PlannerViewDay.h"
#include "uiframework/planner/PlannerViewMonth.h"
#include "uiframework/planner/PlannerViewWeek.h"
#include "uiframework/planner/Recurrence.h"
#include "uiframework/planner/RecurrenceRule.h"

namespace {

// Pins locale settings of the user for the life of the object and puts the old ones back.
class LocalePin {
public:
    // For each setting the current value (up to 80 characters) is read and kept before the new one
    // is written, so the destructor can put every setting back in the same order.
    LocalePin(std::initializer_list<std::pair<LCTYPE, LPCWSTR>> values) {
        for (auto& [type, value] : values) {
            wchar_t old[80] = {};
            GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old, 80);
            m_Saved.emplace_back(type, old);
            SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value);
        }
    }
    ~LocalePin() {
        // The pinned values change the user's settings for every program, so the object has to be
        // destroyed for them to come back.
        for (auto& [type, value] : m_Saved) SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.c_str());
    }

private:
    std::vector<std::pair<LCTYPE, std::wstring>> m_Saved;
};

// A 24-hour clock: the planner's week starts on Monday.
LocalePin* Pin24() {
    // LOCALE_ITIME "1" selects the 24-hour clock, LOCALE_STIME sets ":" as the time separator and
    // LOCALE_ITLZERO "0" drops the leading zero of hours. The caller owns the returned object.
    return new LocalePin({{LOCALE_ITIME, L"1"}, {LOCALE_STIME, L":"}, {LOCALE_ITLZERO, L"0"}});
}

// The frame records the planner's registered messages and answers them as told.
class CPlannerFrame : public CKvoPFrameWnd {
public:
    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Every recorded message in the order it arrived.
    std::vector<Sent> sent;
    // The value WindowProc returns for a message; a message without an entry gets 0.
    std::map<UINT, LRESULT> answers;

    size_t Count(UINT message) const {
        return std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.message == message; });
    }

protected:
    // Only the listed planner messages are caught: each is recorded and answered from answers
    // without reaching the base class, which lets a test act as a parent that has handled, refused
    // or ignored a request. Every other message goes on to the frame.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        for (UINT known :
             {KVOP_PLANNER_ADD_APPOINTMENT, KVOP_PLANNER_UPDATE_APPOINTMENT, KVOP_PLANNER_REMOVE_APPOINTMENT,
              KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS, KVOP_PLANNER_TYPE_CHANGED, KVOP_PLANNER_DATE_CHANGED,
              KVOP_PLANNER_LBUTTONDBLCLK, KVOP_PLANNER_KEYDOWN, KVOP_PLANNER_ICONUPDOWN_CLICK})
            if (message == known) {
                sent.push_back({message, wParam, lParam});
                auto answer = answers.find(message);
                return answer == answers.end() ? 0 : answer->second;
            }
        return CKvoPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The texts a paint wrote, in order, read back from an enhanced metafile.
std::vector<std::wstring> PaintedTexts(const std::function<void(CDC*)>& paint) {
    // A metafile with no reference DC is drawn against the screen. The CDC is detached before
    // CloseEnhMetaFile so that it never deletes the DC itself.
    HDC meta = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    CDC dc;
    dc.Attach(meta);
    paint(&dc);
    dc.Detach();
    HENHMETAFILE emf = CloseEnhMetaFile(meta);
    std::vector<std::wstring> texts;
    EnumEnhMetaFile(
        nullptr, emf,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            // Only wide ExtTextOut records are read; text drawn in any other way does not appear
            // in the list.
            if (record->iType == EMR_EXTTEXTOUTW) {
                auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
                auto* chars =
                    reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
                reinterpret_cast<std::vector<std::wstring>*>(data)->emplace_back(chars, text->emrtext.nChars);
            }
            // A nonzero return keeps the enumeration going to the last record.
            return 1;
        },
        &texts, nullptr);
    DeleteEnhMetaFile(emf);
    return texts;
}

// Exact match of a whole string as drawn; a partial text is not found.
bool Has(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A planner whose own drag can be begun without the system's modal drag loop: the drop side
// of a drag inside one control is then driven step by step.
class CDragPlanner : public CKvoPPlannerManagerCtrl {
public:
    // Sets the flag a drag started by the planner sets, without entering the system's modal loop,
    // so OnDragOver and OnDrop treat the data as the planner's own.
    void BeginOwnDrag() { m_bDragging = TRUE; }
    // Clears the flag and turns parent notification on, so the checks that follow a drop see the
    // planner's messages.
    void EndOwnDrag() {
        m_bDragging = FALSE;
        SetNotifyParent(TRUE);
    }
};

class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override { Open(Pin24()); }
    void TearDown() override { Close(); }

    // The pin is in place before the frame and planner exist, so whatever they read from the
    // locale sees the pinned values. The planner is a 720x520 child of a 760x560 frame with id
    // 100; Pump runs the messages queued by creation.
    void Open(LocalePin* pin) {
        locale.reset(pin);
        frame = new CPlannerFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"planner test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 760, 560)));
        planner = std::make_unique<CDragPlanner>();
        ASSERT_TRUE(planner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 720, 520), frame, 100));
        Pump();
    }
    // The planner goes before its frame and the locale last, once no window is left to read it.
    // The null checks make a second call harmless, as when a test closes and reopens and TearDown
    // closes again.
    void Close() {
        if (planner) planner->DestroyWindow();
        planner.reset();
        if (frame) frame->DestroyWindow();
        frame = nullptr;
        Pump();
        locale.reset();
    }
    CKvoPPlannerView* View() { return planner->GetCurrentView(); }
    // The static_cast is unchecked: view 0 has to be the day view.
    CKvoPPlannerViewDay* DayView() { return static_cast<CKvoPPlannerViewDay*>(planner->GetView(0)); }
    // Returns the stored object; a recurring one is shown through copies, so layout checks on
    // occurrences go through Shown.
    CKvoPAppointment* Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text = L"") {
        auto* app = new CKvoPAppointment(start, finish, text);
        EXPECT_TRUE(planner->AddAppointment(app));
        return app;
    }
    // The shown object standing for a stored one (occurrences are copies).
    CKvoPAppointment* Shown(int index) { return planner->GetAppointmentList()[index]; }
    // Draws with the planner's own font selected into the metafile DC and restores the old font
    // afterwards.
    std::vector<std::wstring> Paint() {
        return PaintedTexts([&](CDC* dc) {
            HGDIOBJ old = SelectObject(dc->GetSafeHdc(), planner->GetPlannerFont());
            planner->OnDraw(dc);
            SelectObject(dc->GetSafeHdc(), old);
        });
    }
    // Mouse input where a user would give it: the cursor moves there first.
    void MouseAt(CPoint point) {
        // Keeps the system cursor in step with the message coordinates, for code that asks for the
        // cursor position, such as the tooltip lookup.
        CPoint screen = point;
        planner->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    }
    // keys adds flags such as MK_CONTROL to the left button.
    void Press(CPoint point, WPARAM keys = 0) {
        MouseAt(point);
        planner->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(point.x, point.y));
    }
    void Move(CPoint point) {
        MouseAt(point);
        // Every move reports the left button held, so moves between Press and Release act as
        // drags.
        planner->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    void Release(CPoint point, WPARAM keys = 0) {
        MouseAt(point);
        planner->SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
    }
    void Click(CPoint point, WPARAM keys = 0) {
        Press(point, keys);
        Release(point, keys);
    }
    // The low word of lParam is the repeat count, which the planner passes on to its parent.
    void Key(UINT key, int repeat = 1) { planner->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, 0)); }
    // Null when no in-place editor window exists.
    CWnd* Editor() { return CWnd::FromHandle(::GetDlgItem(planner->GetSafeHwnd(), KVOP_PLANNER_EDIT_ID)); }
    // The client point of a row of the first day column in the day view.
    CPoint RowPoint(int row, int dx = 20) {
        const CRect day = View()->GetDayRects()[0];
        return CPoint(day.left + dx, day.top + (row - View()->GetScrollPos()) * View()->GetRowHeight() + 2);
    }

    std::unique_ptr<LocalePin> locale;
    CPlannerFrame* frame = nullptr;
    std::unique_ptr<CDragPlanner> planner;
};

TEST_F(PlannerTest, DayViewPlacesTimedAppointmentsOnTheRowsOfTheirTimes) {
    planner->SetTimeDelta(3);  // 15 minutes
    planner->SetDate(D(2009, 3, 10));
    CKvoPAppointment* whole = Add(D(2009, 3, 10, 10, 0), D(2009, 3, 10, 10, 30), L"whole");
    CKvoPAppointment* part = Add(D(2009, 3, 11, 10, 5), D(2009, 3, 11, 10, 20), L"part");
    // With 15-minute rows a day has 96, numbered 0 to 95.
    EXPECT_EQ(View()->GetScrollMax(), 95) << "96 rows of 15 minutes";
    View()->OnVScroll(SB_THUMBPOSITION, 36, nullptr);
    ASSERT_EQ(View()->GetScrollPos(), 36);
    const int row = View()->GetRowHeight();
    const CRect day = View()->GetDayRects()[0];
    // Row 36 is 9:00, so 10:00 is four rows further down; the appointment's rectangle starts one
    // pixel above that row.
    const int top40 = day.top + (40 - 36) * row - 1;
    ASSERT_EQ(planner->GetAppointmentList().GetSize(), 1);
    // Only the stored day's appointment is listed; 10:00-10:30 covers two rows and ends 6 pixels
    // short of the day's right edge.
    EXPECT_EQ(Shown(0)->GetRectDraw(), CRect(day.left, top40, day.right - 6, top40 + 2 * row));
    std::vector<std::wstring> texts = Paint();
    EXPECT_TRUE(Has(texts, L"whole"));
    EXPECT_FALSE(Has(texts, L"10:00-10:30")) << "times on the grid are not written";

    planner->SetDate(D(2009, 3, 11));
    View()->OnVScroll(SB_THUMBPOSITION, 36, nullptr);
    ASSERT_EQ(planner->GetAppointmentList().GetSize(), 1);
    // 10:05-10:20 is widened to the same two whole rows as 10:00-10:30.
    EXPECT_EQ(part->GetRectDraw(), CRect(day.left, top40, day.right - 6, top40 + 2 * row));
    texts = Paint();
    // Because the rows no longer show the true times, they are written in the text.
    EXPECT_TRUE(Has(texts, L"10:05-10:20")) << "times off the grid are written";
    EXPECT_TRUE(Has(texts, L"part"));
    (void)whole;
}

TEST_F(PlannerTest, DayViewSplitsOverlappingAppointmentsIntoColumns) {
    planner->SetTimeDelta(1);  // 30 minutes
    planner->SetDate(D(2009, 3, 10));
    CKvoPAppointment* a = Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 11, 0), L"a");
    CKvoPAppointment* c = Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 30), L"c");
    CKvoPAppointment* b = Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"b");
    CKvoPAppointment* d = Add(D(2009, 3, 10, 10, 30), D(2009, 3, 10, 11, 0), L"d");
    // a, b and c all start at 9:00 and need three columns; w is a third of the day's width.
    const CRect day = View()->GetDayRects()[0];
    const int w = day.Width() / 3;
    struct Case {
        CKvoPAppointment* app;
        int left, right;
    } cases[] = {
        {a, day.left, day.left + w - 3},          // narrowed by c in the next column
        {c, day.left + w, day.left + 2 * w - 3},  // narrowed by b
        {b, day.left + 2 * w, day.right - 6},
        {d, day.left + w, day.right - 6},  // overlaps a only: the second column, nothing right of it
    };
    for (const Case& t : cases) {
        EXPECT_EQ(t.app->GetRectDraw().left, t.left) << (LPCWSTR)t.app->GetDescription();
        EXPECT_EQ(t.app->GetRectDraw().right, t.right) << (LPCWSTR)t.app->GetDescription();
    }
}

TEST_F(PlannerTest, DayViewStacksAllDayAppointmentsAndHomeEndSelectTheWorkDay) {
    planner->SetDate(D(2009, 3, 10));
    CKvoPAppointment* first = Add(D(2009, 3, 10), D(2009, 3, 10), L"one");
    first->SetAllDay(TRUE);
    CKvoPAppointment* second = Add(D(2009, 3, 10), D(2009, 3, 10), L"two");
    second->SetAllDay(TRUE);
    planner->RefreshAppointments();
    planner->AdjustLayout(FALSE);
    const int row = View()->GetRowHeight();
    CRect r1 = Shown(0)->GetRectDraw(), r2 = Shown(1)->GetRectDraw();
    // Two all-day bars sit one row plus 2 pixels apart, in either order.
    EXPECT_EQ(std::abs(r2.top - r1.top), row + 2);
    EXPECT_GE(DayView()->GetAllDayHeight(), 2 * (row + 2));

    planner->SetTimeDelta(2);  // 20 minutes
    Key(VK_HOME);
    // With 20-minute rows, Home selects 9:00 and End 17:40, the last row ending at 18:00.
    EXPECT_EQ(View()->GetSelectionStart(), D(2009, 3, 10, 9, 0));
    Key(VK_END);
    EXPECT_EQ(View()->GetSelectionStart(), D(2009, 3, 10, 17, 40));
    Key(VK_NEXT);
    Key(VK_NEXT);
    Key(VK_NEXT);
    Key(VK_NEXT);
    // 20-minute rows give 72 rows a day, the last starting at 23:40; PageDown stops there.
    EXPECT_EQ(View()->GetSelectionStart(), D(2009, 3, 10, 23, 40)) << "PageDown at the bottom: the last row";
    ASSERT_FALSE(frame->sent.empty());
    EXPECT_EQ(frame->sent.back().message, KVOP_PLANNER_KEYDOWN);
    EXPECT_EQ(frame->sent.back().wParam, (WPARAM)VK_NEXT);
    // The key reaches the parent with its own code and repeat count.
    EXPECT_EQ(LOWORD(frame->sent.back().lParam), 1) << "the repeat count";
}

TEST(PlannerTimeBar, TwelveHourLabelsUseTheLocaleDesignators) {
    struct Case {
        int hour;
        BOOL is24;
        LPCWSTR label;
    } cases[] = {{0, FALSE, L"12 am"},  {1, FALSE, L" 1:00"}, {12, FALSE, L"12 pm"},
                 {13, FALSE, L" 1:00"}, {0, TRUE, L" 0:00"},  {13, TRUE, L"13:00"}};
    // In the 12-hour form hour 0 reads "12 am" and hour 12 "12 pm"; other hours read as a
    // two-column number with ":00", " 1:00" for both 1 and 13. In the 24-hour form hour 0 reads "
    // 0:00" and 13 "13:00".
    for (const Case& t : cases)
        EXPECT_EQ(CString(CKvoPPlannerViewDay::HourLabel(t.hour, t.is24, L"am", L"pm")), CString(t.label)) << t.hour;
}

TEST_F(PlannerTest, TheTimeBarOfATwelveHourLocaleReadsAmAndPm) {
    // Closes and reopens so that the frame and planner are created under the 12-hour pin.
    Close();
    Open(new LocalePin({{LOCALE_ITIME, L"0"}, {LOCALE_S1159, L"AM"}, {LOCALE_S2359, L"PM"}, {LOCALE_ITLZERO, L"0"}}));
    planner->SetDate(D(2009, 3, 10));
    std::vector<std::wstring> texts = Paint();
    // The pinned designators are "AM" and "PM", but the painted labels are expected in lower case.
    EXPECT_TRUE(Has(texts, L"12 am"));
    EXPECT_TRUE(Has(texts, L" 1:00"));
    EXPECT_TRUE(Has(texts, L"12 pm"));
    EXPECT_EQ(CKvoPPlannerManagerCtrl::GetFirstDayOfWeek(), 0) << "a 12-hour clock starts the week on Sunday";
}

TEST_F(PlannerTest, WheelScrollsWholeNotchesOnly) {
    planner->SetTimeDelta(3);
    planner->SetDate(D(2009, 3, 10));
    View()->OnVScroll(SB_THUMBPOSITION, 10, nullptr);
    struct Case {
        short delta;
        int pos;
    } cases[] = {{-240, 12}, {100, 12}, {120, 11}, {-100, 11}};
    for (const Case& t : cases) {
        planner->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)t.delta), 0);
        EXPECT_EQ(View()->GetScrollPos(), t.pos) << t.delta;
    }
}

TEST_F(PlannerTest, MonthViewRangesAreWholeWeeksFromTwoToSix) {
    planner->SetType(KVOP_PLANNER_TYPE_MONTH);
    const COleDateTime first = D(2009, 3, 2);  // a Monday
    struct Case {
        COleDateTimeSpan span;
        int days;
    } cases[] = {{COleDateTimeSpan(10, 0, 0, 0), 14},
                 {COleDateTimeSpan(50, 0, 0, 0), 42},
                 {COleDateTimeSpan(22, 0, 0, 0), 28},
                 {COleDateTimeSpan(21, 0, 0, 0), 21},
                 {COleDateTimeSpan(21, 0, 0, 1), 28}};
    for (const Case& t : cases) {
        View()->SetDateRange(first, first + t.span);
        EXPECT_EQ(View()->GetShownDays(), t.days) << t.span.GetTotalDays();
        EXPECT_EQ(View()->GetDateStart(), first);
        EXPECT_EQ((int)View()->GetDayRects().GetSize(), t.days);
    }
}

TEST_F(PlannerTest, MonthViewCaptionsNameTheMergedWeekendAndNewMonths) {
    planner->SetType(KVOP_PLANNER_TYPE_MONTH);
    planner->SetDate(D(2010, 1, 13));
    auto* month = static_cast<CKvoPPlannerViewMonth*>(View());
    // The date lies outside the month view's range, so the range starts on the Monday of its week,
    // the 11th.
    EXPECT_EQ(month->GetDateStart(), D(2010, 1, 11)) << "a date outside the range starts its own week";
    CStringArray names;
    month->GetWeekdayNames(names);
    ASSERT_EQ(names.GetSize(), 6);
    // Saturday and Sunday share one column, named by both short day names joined with a slash.
    EXPECT_EQ(names[5], kvoplanner::FormatPlannerDate(D(2010, 1, 16), L"ddd") + L"/" +
                            kvoplanner::FormatPlannerDate(D(2010, 1, 17), L"ddd"));
    CClientDC dc(planner.get());
    // The first day of the year gets day, month and year; an ordinary day just its number; the
    // 28th with the flag argument TRUE gets day and month.
    EXPECT_EQ(month->DayCaptionText(&dc, D(2010, 1, 1), FALSE, 400),
              kvoplanner::FormatPlannerDate(D(2010, 1, 1), L"d MMMM yyyy"));
    EXPECT_EQ(month->DayCaptionText(&dc, D(2009, 12, 28), TRUE, 400),
              kvoplanner::FormatPlannerDate(D(2009, 12, 28), L"d MMMM"));
    EXPECT_EQ(month->DayCaptionText(&dc, D(2010, 1, 5), FALSE, 400), CString(L"5"));
    std::vector<std::wstring> texts = Paint();
    EXPECT_TRUE(Has(texts, (LPCWSTR)names[5]));

    // Two days of one appointment keep one row; a one-day appointment takes the next.
    CKvoPAppointment* two = Add(D(2010, 1, 12), D(2010, 1, 13), L"two days");
    two->SetAllDay(TRUE);
    Add(D(2010, 1, 13, 9, 0), D(2010, 1, 13, 10, 0), L"one");
    planner->RefreshAppointments();
    View()->LayoutAppointments();
    CKvoPAppointment* longOne = Shown(0)->IsAllDay() ? Shown(0) : Shown(1);
    CKvoPAppointment* shortOne = longOne == Shown(0) ? Shown(1) : Shown(0);
    // The two-day bar keeps the same row on both days.
    EXPECT_EQ(longOne->GetRectDraw(D(2010, 1, 12)).top, longOne->GetRectDraw(D(2010, 1, 13)).top);
    // The one-hour appointment on the 13th goes in a row below the bar.
    EXPECT_GT(shortOne->GetRectDraw().top, longOne->GetRectDraw(D(2010, 1, 13)).top);
}

TEST_F(PlannerTest, WeekViewIsADiaryOfSixCellsAndItsDownIconOpensTheDay) {
    planner->SetType(KVOP_PLANNER_TYPE_WEEK);
    planner->SetDate(D(2009, 3, 11));
    // Wednesday the 11th falls in the week starting Monday the 9th.
    ASSERT_EQ(View()->GetDateStart(), D(2009, 3, 9)) << "Monday first";
    const auto& cells = View()->GetDayRects();
    ASSERT_EQ(cells.GetSize(), 7);
    for (int i : {1, 2}) EXPECT_EQ(cells[i].left, cells[0].left);
    // Monday to Wednesday fill the left column and Thursday to Sunday the right one.
    for (int i : {4, 5, 6}) EXPECT_EQ(cells[i].left, cells[3].left);
    EXPECT_GT(cells[3].left, cells[0].right);
    EXPECT_EQ(cells[3].top, cells[0].top);
    EXPECT_EQ(cells[5].top, cells[2].top) << "Saturday shares the last cell";
    EXPECT_EQ(cells[6].top, cells[5].bottom + 1) << "with Sunday below it";

    // Twenty one-minute appointments on Monday are more bars than its cell can hold.
    for (int i = 0; i < 20; ++i) Add(D(2009, 3, 9, 8, i), D(2009, 3, 9, 8, i + 1));
    ASSERT_EQ(View()->GetDownIcons().GetSize(), 1) << "one icon for the day whose bars do not fit";
    const CRect icon = View()->GetDownIcons()[0];
    EXPECT_EQ(icon.BottomRight(), cells[0].BottomRight());
    EXPECT_EQ(planner->HitTest(icon.CenterPoint()), KVOP_PLANNER_HIT_ICON_DOWN);

    // The parent answers 1: the planner leaves the click to it and stays in the week view.
    frame->answers[KVOP_PLANNER_ICONUPDOWN_CLICK] = 1;
    Click(icon.CenterPoint());
    EXPECT_EQ(planner->GetType(), KVOP_PLANNER_TYPE_WEEK) << "the parent handled the click";
    frame->answers[KVOP_PLANNER_ICONUPDOWN_CLICK] = 0;
    Click(icon.CenterPoint());
    // With answer 0 the planner opens the day view on the day of the icon.
    EXPECT_EQ(planner->GetType(), KVOP_PLANNER_TYPE_DAY);
    EXPECT_EQ(planner->GetDate(), D(2009, 3, 9));
    EXPECT_EQ(frame->Count(KVOP_PLANNER_ICONUPDOWN_CLICK), 2u);
}

TEST_F(PlannerTest, TypeChangesAreToldOnceAndADayViewSelectionStartsAtTheWorkDay) {
    planner->SetType(KVOP_PLANNER_TYPE_DAY);
    // Setting the type it already has sends nothing.
    EXPECT_EQ(frame->Count(KVOP_PLANNER_TYPE_CHANGED), 0u);
    planner->SetType(KVOP_PLANNER_TYPE_MONTH);
    planner->SetDate(D(2009, 3, 20));
    ASSERT_EQ(frame->Count(KVOP_PLANNER_TYPE_CHANGED), 1u);
    planner->SetType(KVOP_PLANNER_TYPE_DAY);
    ASSERT_EQ(frame->Count(KVOP_PLANNER_TYPE_CHANGED), 2u);
    EXPECT_EQ(frame->sent.back().wParam, (WPARAM)KVOP_PLANNER_TYPE_MONTH);
    // wParam carries the old type and lParam the new one.
    EXPECT_EQ(frame->sent.back().lParam, (LPARAM)KVOP_PLANNER_TYPE_DAY);
    EXPECT_EQ(View()->GetDateStart(), D(2009, 3, 20));
    // The day view opens on the planner's date with the selection at 9:00.
    EXPECT_EQ(View()->GetSelectionStart(), D(2009, 3, 20, 9, 0));
    EXPECT_GT(frame->Count(KVOP_PLANNER_DATE_CHANGED), 0u);
}

TEST_F(PlannerTest, RemovingAnOccurrenceFollowsTheParentsAnswer) {
    struct Case {
        LRESULT answer;
        bool seriesKept, tenthShown, eleventhShown;
    } cases[] = {{1, false, false, false}, {-1, true, true, true}, {0, true, false, true}};
    for (const Case& t : cases) {
        ASSERT_TRUE(planner->RemoveAll(FALSE));
        CKvoPAppointment* master = DailySeries(D(2009, 3, 9), D(2009, 3, 20));
        ASSERT_TRUE(planner->AddAppointment(master));
        const DWORD id = master->GetRecurrenceID();
        planner->SetDate(D(2009, 3, 10));
        ASSERT_EQ(planner->GetAppointmentList().GetSize(), 1);
        planner->SelectAppointment(Shown(0), TRUE);
        frame->answers[KVOP_PLANNER_REMOVE_APPOINTMENT] = t.answer;
        // RemoveSelected returns TRUE whatever the parent answered.
        EXPECT_TRUE(planner->RemoveSelected());
        EXPECT_EQ(planner->GetStorage()->GetSeries(id) != nullptr, t.seriesKept) << t.answer;
        EXPECT_EQ(planner->GetAppointmentList().GetSize(), t.tenthShown ? 1 : 0) << t.answer;
        planner->SetDate(D(2009, 3, 11));
        EXPECT_EQ(planner->GetAppointmentList().GetSize(), t.eleventhShown ? 1 : 0) << t.answer;
    }
    EXPECT_EQ(frame->Count(KVOP_PLANNER_REMOVE_APPOINTMENT), 3u);
}

TEST_F(PlannerTest, RemoveAllTellsOnlyWhenSomethingWentAndNothingIsToldWithNotifyingOff) {
    // Nothing to remove: the call succeeds and nothing is sent.
    ASSERT_TRUE(planner->RemoveAll());
    EXPECT_EQ(frame->Count(KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS), 0u);
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0));
    EXPECT_EQ(frame->Count(KVOP_PLANNER_ADD_APPOINTMENT), 1u);
    ASSERT_TRUE(planner->RemoveAll());
    EXPECT_EQ(frame->Count(KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS), 1u);

    frame->sent.clear();
    planner->SetNotifyParent(FALSE);
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0));
    planner->SetType(KVOP_PLANNER_TYPE_WEEK);
    planner->SetDate(D(2009, 4, 1));
    Key(VK_DOWN);
    planner->RemoveAll();
    // With notifying off, none of adding, type and date changes, keys or removing reaches the
    // frame.
    EXPECT_TRUE(frame->sent.empty());
}

TEST_F(PlannerTest, CtrlClickTogglesAnAppointmentInTheSelection) {
    planner->SetDate(D(2009, 3, 10));
    Add(D(2009, 3, 10, 10, 0), D(2009, 3, 10, 11, 0), L"first");
    Add(D(2009, 3, 10, 14, 0), D(2009, 3, 10, 15, 0), L"second");
    View()->OnVScroll(SB_THUMBPOSITION, 8, nullptr);
    CKvoPAppointment* first = Shown(0);
    CKvoPAppointment* second = Shown(1);
    Click(first->GetRectDraw().CenterPoint());
    // Ctrl adds the second to the selection made by the plain click.
    Click(second->GetRectDraw().CenterPoint(), MK_CONTROL);
    EXPECT_EQ(planner->GetSelectedCount(), 2);
    EXPECT_TRUE(first->IsSelected() && second->IsSelected());
    // A second Ctrl-click on the same appointment takes it out again.
    Click(second->GetRectDraw().CenterPoint(), MK_CONTROL);
    EXPECT_EQ(planner->GetSelectedCount(), 1);
    EXPECT_FALSE(second->IsSelected());
    Click(RowPoint(20));
    EXPECT_EQ(planner->GetSelectedCount(), 0) << "a plain click on the grid clears it";
}

TEST_F(PlannerTest, ResizingByAnEdgeStopsAtTheOtherEnd) {
    planner->SetDate(D(2009, 3, 10));
    View()->OnVScroll(SB_THUMBPOSITION, 6, nullptr);
    struct Case {
        bool top;
        int toRow;
        COleDateTime start, finish;
    } cases[] = {
        {false, 13, D(2009, 3, 10, 10, 0), D(2009, 3, 10, 14, 0)},
        {false, 8, D(2009, 3, 10, 10, 0), D(2009, 3, 10, 10, 0)},  // above the start: stops there
        {true, 8, D(2009, 3, 10, 8, 0), D(2009, 3, 10, 11, 0)},
        {true, 13, D(2009, 3, 10, 11, 0), D(2009, 3, 10, 11, 0)},  // below the finish: stops there
    };
    for (const Case& t : cases) {
        planner->RemoveAll();
        Add(D(2009, 3, 10, 10, 0), D(2009, 3, 10, 11, 0));
        CKvoPAppointment* app = Shown(0);
        const CRect r = app->GetRectDraw();
        // One pixel inside the top or bottom edge, where the hit test reports an edge.
        const CPoint edge(r.CenterPoint().x, t.top ? r.top + 1 : r.bottom - 1);
        ASSERT_EQ(planner->HitTest(edge),
                  t.top ? KVOP_PLANNER_HIT_APPOINTMENT_TOP : KVOP_PLANNER_HIT_APPOINTMENT_BOTTOM);
        const size_t updates = frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT);
        Press(edge);
        Move(RowPoint(t.toRow, r.CenterPoint().x - View()->GetDayRects()[0].left));
        Release(RowPoint(t.toRow, r.CenterPoint().x - View()->GetDayRects()[0].left));
        EXPECT_EQ(app->GetStart(), t.start) << t.top << " " << t.toRow;
        EXPECT_EQ(app->GetFinish(), t.finish) << t.top << " " << t.toRow;
        // Each finished resize sends one update.
        EXPECT_EQ(frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT), updates + 1);
        if (t.start == t.finish) {
            // The selection then covers the appointment's hour up to 59:59.
            EXPECT_EQ(View()->GetSelectionEnd(), COleDateTime(2009, 3, 10, t.start.GetHour(), 59, 59))
                << "an empty appointment leaves a selection of one step";
        }
    }
}

TEST_F(PlannerTest, ClickToEditStoresOnEnterKeepsOnEscapeAndNeverFollowsADoubleClick) {
    planner->SetDate(D(2009, 3, 10));
    View()->OnVScroll(SB_THUMBPOSITION, 8, nullptr);
    Add(D(2009, 3, 10, 10, 0), D(2009, 3, 10, 12, 0), L"old");
    CKvoPAppointment* app = Shown(0);
    const CPoint inside = app->GetRectDraw().CenterPoint();
    // The painter tells where a click edits; a click on the selected appointment's text waits
    // for the double-click time before editing begins.
    Paint();
    Click(inside);
    ASSERT_TRUE(View()->IsEditTimerRunning());
    // A double click stops the pending edit timer.
    planner->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    EXPECT_FALSE(View()->IsEditTimerRunning());
    // Sent directly instead of waiting for the real timer.
    planner->SendMessage(WM_TIMER, KVOP_PLANNER_TIMER_EDIT);
    EXPECT_EQ(Editor(), nullptr) << "a double click never starts editing";
    ASSERT_EQ(frame->Count(KVOP_PLANNER_LBUTTONDBLCLK), 1u);
    // The double click is passed on with the point it happened at.
    EXPECT_EQ(frame->sent.back().lParam, MAKELPARAM(inside.x, inside.y));

    struct Case {
        UINT key;
        LPCWSTR typed, kept;
    } cases[] = {{VK_ESCAPE, L"discarded", L"old"}, {VK_RETURN, L"new", L"new"}};
    for (const Case& t : cases) {
        Paint();
        Click(inside);
        planner->SendMessage(WM_TIMER, KVOP_PLANNER_TIMER_EDIT);
        CWnd* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(t.typed);
        // Window, message and key are given; lParam and the rest are zero.
        MSG msg{editor->GetSafeHwnd(), WM_KEYDOWN, t.key, 0};
        // The editor consumes both keys and closes.
        EXPECT_TRUE(app->GetEditor()->PreTranslateMessage(&msg));
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(app->GetDescription(), CString(t.kept));
    }
    EXPECT_EQ(frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT), 1u) << "only the stored text updates";
}

// What the clipboard holds in a format: the bytes, empty when it holds none.
std::vector<BYTE> ClipboardBytes(UINT format) {
    std::vector<BYTE> bytes;
    // Returns an empty vector when the clipboard cannot be opened or holds no data in that format.
    // GlobalSize can be larger than what was stored, so callers compare sizes with >= and read
    // only known prefixes.
    if (!OpenClipboard(nullptr)) return bytes;
    if (HGLOBAL block = GetClipboardData(format)) {
        if (const BYTE* data = static_cast<const BYTE*>(GlobalLock(block))) {
            bytes.assign(data, data + GlobalSize(block));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return bytes;
}

void PutOnClipboard(UINT format, const std::vector<BYTE>& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying makes this process the clipboard's owner, which SetClipboardData requires; once
    // set, the block belongs to the system and is not freed here.
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

TEST_F(PlannerTest, CopyPutsTheBlockAndTheDescriptionsOnTheClipboard) {
    planner->SetDate(D(2009, 3, 10));
    for (LPCWSTR text : {L"A", L"", L"C"}) Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), text);
    ASSERT_EQ(planner->GetAppointmentList().GetSize(), 3);
    // Selected in the order A, "", C.
    for (LPCWSTR text : {L"A", L"", L"C"})
        for (INT_PTR i = 0; i < 3; ++i)
            if (Shown((int)i)->GetDescription() == text) planner->SelectAppointment(Shown((int)i), TRUE);
    ASSERT_TRUE(planner->Copy());
    std::vector<BYTE> text = ClipboardBytes(CF_UNICODETEXT);
    ASSERT_GE(text.size(), 2u);
    // Read up to the first null: empty descriptions are skipped and the others joined by CR LF.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(text.data())), L"A\r\nC");
    std::vector<BYTE> block = ClipboardBytes(CKvoPPlannerManagerCtrl::GetClipboardFormat());
    ASSERT_GE(block.size(), 4u);
    // The block starts with the count of appointments, and that count includes the one with no
    // text.
    EXPECT_EQ(*reinterpret_cast<const DWORD*>(block.data()), 3u);
    EXPECT_TRUE(planner->CanPaste());
    planner->SetReadOnly(TRUE);
    EXPECT_FALSE(planner->CanPaste()) << "a read-only planner takes nothing";
    EXPECT_FALSE(planner->Paste());
}

TEST_F(PlannerTest, PasteMovesTheEarliestStartToTheTarget) {
    struct Case {
        int type;
        COleDateTime target, firstStart, secondStart;
    } cases[] = {
        // Week view: whole days, from Monday to Wednesday.
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 11), D(2009, 3, 11, 10, 30), D(2009, 3, 12, 15, 0)},
        // Day view: whole hours, from the 10:00 row to 14:00.
        {KVOP_PLANNER_TYPE_DAY, D(2009, 3, 10, 14, 0), D(2009, 3, 10, 14, 30), D(2009, 3, 11, 19, 0)},
    };
    for (const Case& t : cases) {
        planner->RemoveAll();
        // Added in the day view, then selected in the week view, which shows both Monday and
        // Tuesday so both appear in GetAppointmentList.
        planner->SetType(KVOP_PLANNER_TYPE_DAY);
        planner->SetDate(D(2009, 3, 9));
        Add(D(2009, 3, 9, 10, 30), D(2009, 3, 9, 11, 30), L"first");
        Add(D(2009, 3, 10, 15, 0), D(2009, 3, 10, 16, 0), L"second");
        planner->SetType(KVOP_PLANNER_TYPE_WEEK);
        planner->ClearSelection();
        for (INT_PTR i = 0; i < planner->GetAppointmentList().GetSize(); ++i)
            planner->SelectAppointment(Shown((int)i), TRUE);
        ASSERT_EQ(planner->GetSelectedCount(), 2);
        ASSERT_TRUE(planner->Copy());
        planner->RemoveAll();
        planner->SetType(t.type);
        const size_t adds = frame->Count(KVOP_PLANNER_ADD_APPOINTMENT);
        // The earliest copied start is Monday 10:30. The week view shifts by whole days: Monday to
        // Wednesday is +2 days, giving Wednesday 10:30 and Thursday 15:00. The day view shifts
        // from the 10:00 row to Tuesday 14:00, +1 day 4 hours, giving Tuesday 14:30 and Wednesday
        // 19:00.
        ASSERT_TRUE(planner->Paste(t.target));
        // Each pasted appointment is told to the parent.
        EXPECT_EQ(frame->Count(KVOP_PLANNER_ADD_APPOINTMENT), adds + 2);
        CKvoPAppointmentArray all;
        planner->GetStorage()->GetAll(all);
        ASSERT_EQ(all.GetSize(), 2);
        std::vector<COleDateTime> starts = {all[0]->GetStart(), all[1]->GetStart()};
        std::sort(starts.begin(), starts.end());
        EXPECT_EQ(starts[0], t.firstStart) << t.type;
        EXPECT_EQ(starts[1], t.secondStart) << t.type;
    }
}

TEST_F(PlannerTest, DamagedClipboardBlocksAddNothing) {
    const UINT format = CKvoPPlannerManagerCtrl::GetClipboardFormat();
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"kept");
    planner->SetDate(D(2009, 3, 10));
    planner->SelectAppointment(Shown(0), TRUE);
    ASSERT_TRUE(planner->Copy());
    std::vector<BYTE> good = ClipboardBytes(format);
    std::vector<std::vector<BYTE>> damaged = {
        {0, 0, 0, 0},                                        // no appointments
        {0xFF, 0xFF, 0xFF, 0x7F},                            // a count far beyond the data
        std::vector<BYTE>(good.begin(), good.begin() + 20),  // cut short
    };
    std::vector<BYTE> badClass = good;
    badClass[10] ^= 0x20;  // the class name no longer names an appointment
    damaged.push_back(badClass);
    for (const auto& bytes : damaged) {
        PutOnClipboard(format, bytes);
        // Each damaged block makes Paste fail, and the appointment already stored is the only one
        // left.
        EXPECT_FALSE(planner->Paste(D(2009, 3, 12))) << bytes.size();
        CKvoPAppointmentArray all;
        planner->GetStorage()->GetAll(all);
        EXPECT_EQ(all.GetSize(), 1) << "what the user had stays";
    }
}

// Prepares, begins and prints the one page of a job on the drawing rectangle; the print object
// stays for inspection until the job is ended.
std::vector<std::wstring> PrintPage(CKvoPPlannerManagerCtrl& planner, CRuntimeClass* printClass = nullptr,
                                    CRect page = CRect(0, 0, 1400, 1900)) {
    // The print object is created by OnPreparePrinting from printClass when one is given; the
    // caller calls OnEndPrinting when done with it.
    return PaintedTexts([&](CDC* dc) {
        CPrintInfo info;
        planner.OnPreparePrinting(&info, printClass);
        EXPECT_EQ(info.GetMaxPage(), 1u);
        // The job is one page, with page-number choices turned off.
        EXPECT_TRUE(info.m_pd.Flags & PD_NOPAGENUMS);
        planner.OnBeginPrinting(dc, &info);
        info.m_rectDraw = page;
        info.m_nCurPage = 1;
        planner.OnPrint(dc, &info);
    });
}

TEST(PlannerPrintDots, ADotIsThePrintersPixelsPerScreenPixelRounded) {
    struct Case {
        int printer, screen, dot;
    } cases[] = {{600, 96, 6}, {300, 96, 3}, {96, 96, 1}, {144, 96, 2}, {120, 96, 1}, {0, 96, 1}};
    // The printer resolution is divided by the screen's and rounded: 600/96 = 6.25 gives 6, 144/96
    // = 1.5 gives 2, 120/96 = 1.25 gives 1. A printer value of 0 still gives 1.
    for (const Case& t : cases) EXPECT_EQ(KvoPrintDotSize(t.printer, t.screen), t.dot) << t.printer;
}

TEST_F(PlannerTest, TheDayPrintSplitsOverlappingAppointmentsIntoColumns) {
    planner->SetDate(D(2009, 3, 10));
    CKvoPAppointment* a = Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"first");
    CKvoPAppointment* b = Add(D(2009, 3, 10, 9, 30), D(2009, 3, 10, 11, 0), L"second");
    CKvoPAppointment* c = Add(D(2009, 3, 10, 10, 0), D(2009, 3, 10, 10, 30), L"third");
    std::vector<std::wstring> texts = PrintPage(*planner);
    auto* print = dynamic_cast<CKvoPPlannerPrintDay*>(planner->GetPrint());
    ASSERT_NE(print, nullptr) << "a one-day view prints the day layout";
    ASSERT_EQ(print->GetDayRects().GetSize(), 1);
    const CRect column = print->GetDayRects()[0];
    // first (9-10) and third (10-10:30) only touch, so they share the left half; second (9:30-11)
    // overlaps both and takes the right half.
    const int half = column.Width() / 2;
    EXPECT_EQ(a->GetRectPrint().left, column.left);
    EXPECT_EQ(c->GetRectPrint().left, column.left);
    EXPECT_EQ(b->GetRectPrint().left, column.left + half);
    EXPECT_EQ(a->GetRectPrint().right, column.left + half - 3);
    EXPECT_EQ(c->GetRectPrint().right, column.left + half - 3);
    EXPECT_EQ(b->GetRectPrint().right, column.right - 6);
    for (LPCWSTR text : {L"first", L"second", L"third"}) EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_TRUE(Has(texts, (LPCWSTR)kvoplanner::FormatPlannerDate(D(2009, 3, 10), L"d MMMM yyyy")));
    // OnEndPrinting accepts null arguments here.
    planner->OnEndPrinting(nullptr, nullptr);
    EXPECT_EQ(planner->GetPrint(), nullptr);
    // The printed rectangles are cleared with the print object.
    EXPECT_TRUE(a->GetRectPrint().IsRectEmpty()) << "the print state goes with the print";
}

TEST_F(PlannerTest, TheMonthPrintShowsFiveWeeksFromTheFirstOfTheMonthAndTheYearOnNewYearsDay) {
    planner->SetDate(D(2010, 1, 13));
    Add(D(2010, 1, 4, 9, 0), D(2010, 1, 4, 10, 0), L"meeting");
    std::vector<std::wstring> texts = PrintPage(*planner, RUNTIME_CLASS(CKvoPPlannerPrintMonth));
    CKvoPPlannerPrint* print = planner->GetPrint();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetDateStart(), D(2009, 12, 28)) << "a day is shorter than 14 days";
    // 35 days from the Monday the 28th, ending at its last second.
    EXPECT_EQ(print->GetDateEnd(), D(2009, 12, 28) + COleDateTimeSpan(34, 23, 59, 59));
    EXPECT_EQ(print->GetDayRects().GetSize(), 35);
    // The metafile page gives a dot of one pixel.
    EXPECT_EQ(print->GetDotSize(), CSize(1, 1));
    EXPECT_TRUE(Has(texts, (LPCWSTR)kvoplanner::FormatPlannerDate(D(2010, 1, 1), L"d MMMM yyyy")));
    EXPECT_TRUE(Has(texts, (LPCWSTR)kvoplanner::FormatPlannerDate(D(2009, 12, 28), L"d MMMM")));
    EXPECT_TRUE(Has(texts, L"meeting"));
    planner->OnEndPrinting(nullptr, nullptr);

    // A month view of six weeks prints its own range.
    planner->SetType(KVOP_PLANNER_TYPE_MONTH);
    View()->SetDateRange(D(2010, 1, 4), D(2010, 2, 14));
    PrintPage(*planner);
    ASSERT_NE(dynamic_cast<CKvoPPlannerPrintMonth*>(planner->GetPrint()), nullptr);
    // The print takes the view's start rather than the week of the first of the month.
    EXPECT_EQ(planner->GetPrint()->GetDateStart(), View()->GetDateStart());
    // The view's range covers 42 days, six weeks.
    EXPECT_EQ(planner->GetPrint()->GetDayRects().GetSize(), 42);
    planner->OnEndPrinting(nullptr, nullptr);
}

TEST_F(PlannerTest, SeveralDaysPrintAsADayHalfAndAWeekHalf) {
    // A day view of two days prints as one page in two halves.
    DayView()->SetDateRange(D(2009, 3, 10), D(2009, 3, 11));
    ASSERT_EQ(planner->GetDayCount(), 2);
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"left");
    std::vector<std::wstring> texts = PrintPage(*planner);
    auto* dual = dynamic_cast<CKvoPPlannerPrintDual*>(planner->GetPrint());
    ASSERT_NE(dual, nullptr);
    EXPECT_TRUE(dual->GetPageHeaderRect().IsRectEmpty()) << "the halves carry the headers";
    EXPECT_FALSE(dual->GetPageFooterRect().IsRectEmpty());
    const CRect day = dual->GetDayPrint().GetClientRect(), week = dual->GetWeekPrint().GetClientRect();
    // The day half lies left of the week half.
    EXPECT_LT(day.right, week.left);
    EXPECT_EQ(dual->GetWeekPrint().GetDayRects().GetSize(), 7);
    // The week half shows the Monday-to-Sunday week holding the 10th.
    EXPECT_EQ(dual->GetWeekPrint().GetDateStart(), D(2009, 3, 9));
    EXPECT_TRUE(Has(texts, L"left"));
    planner->OnEndPrinting(nullptr, nullptr);
}

// The selected appointments as the data object of a drag.
class DraggedData {
public:
    explicit DraggedData(CKvoPPlannerManagerCtrl& planner) {
        // The block is handed to the data source, which keeps it for the life of the drag data.
        HGLOBAL block = planner.WriteSelectedBlock();
        EXPECT_NE(block, nullptr);
        source.CacheGlobalData((CLIPFORMAT)CKvoPPlannerManagerCtrl::GetClipboardFormat(), block);
        // The extra reference is for data, which releases it on destruction; source is declared
        // first, so data is destroyed before the object it points into.
        source.GetInterface()->AddRef();
        data.Attach(source.GetInterface());
    }
    COleDataSource source;
    COleDataObject data;
};

TEST_F(PlannerTest, ADropOnTheAllDayAreaMakesAnAllDayAppointmentOfTheDropDate) {
    planner->SetDate(D(2009, 3, 10));
    Add(D(2009, 3, 11, 9, 0), D(2009, 3, 11, 10, 0), L"hour");
    planner->SetDate(D(2009, 3, 11));
    planner->SelectAppointment(Shown(0), TRUE);
    // The block is written while the appointment is selected; the storage is then emptied, so
    // whatever the drop adds is new.
    DraggedData dragged(*planner);
    planner->RemoveAll();
    planner->SetDate(D(2009, 3, 10));
    const CRect day = View()->GetDayRects()[0];
    // Two pixels below the day caption, inside the all-day area.
    const CPoint allDay(day.CenterPoint().x, DayView()->GetCaptionHeight() + 2);
    ASSERT_EQ(planner->HitTestArea(allDay), KVOP_PLANNER_HIT_ALLDAY_AREA);
    EXPECT_EQ(planner->OnDragOver(&dragged.data, 0, allDay), (DROPEFFECT)DROPEFFECT_MOVE);
    ASSERT_EQ(View()->GetDragged().GetSize(), 1) << "the copy shows while it is dragged";
    EXPECT_TRUE(View()->GetDragged()[0]->IsAllDay());
    // Moving into or out of the all-day area gives refresh 2, which the existing comment ties to
    // the whole layout.
    EXPECT_EQ(View()->GetDragRefresh(), 2) << "the all-day area changes: the whole layout";
    const CPoint grid = RowPoint(12);
    planner->OnDragOver(&dragged.data, 0, grid);
    ASSERT_EQ(View()->GetDragged().GetSize(), 1);
    EXPECT_FALSE(View()->GetDragged()[0]->IsAllDay()) << "back on the grid it is timed again";
    EXPECT_EQ(View()->GetDragRefresh(), 2);
    // Ctrl turns the move into a copy.
    EXPECT_EQ(planner->OnDragOver(&dragged.data, MK_CONTROL, allDay), (DROPEFFECT)DROPEFFECT_COPY);
    ASSERT_TRUE(planner->OnDrop(&dragged.data, DROPEFFECT_COPY, allDay));
    CKvoPAppointmentArray all;
    planner->GetStorage()->GetAll(all);
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_TRUE(all[0]->IsAllDay());
    EXPECT_EQ(all[0]->GetStart(), D(2009, 3, 10));
    // One notice for the first Add and one for the drop.
    EXPECT_EQ(frame->Count(KVOP_PLANNER_ADD_APPOINTMENT), 2u);

    planner->SetReadOnly(TRUE);
    EXPECT_EQ(planner->OnDragOver(&dragged.data, 0, allDay), (DROPEFFECT)DROPEFFECT_NONE);
    // Read-only, the planner offers no effect and refuses the drop.
    EXPECT_FALSE(planner->OnDrop(&dragged.data, DROPEFFECT_COPY, allDay)) << "a read-only planner takes no drop";
}

TEST_F(PlannerTest, DraggingAnOccurrenceStoresAnExceptionAndCopyingAddsAPlainAppointment) {
    struct Case {
        DROPEFFECT effect;
        size_t adds, updates;
        int shownAtNine;
    } cases[] = {{DROPEFFECT_MOVE, 0, 1, 0}, {DROPEFFECT_COPY, 1, 0, 1}};
    for (const Case& t : cases) {
        planner->RemoveAll();
        CKvoPAppointment* master = DailySeries(D(2009, 3, 1), D(2009, 3, 31));
        ASSERT_TRUE(planner->AddAppointment(master));
        const DWORD series = master->GetRecurrenceID();
        planner->SetDate(D(2009, 3, 10));
        View()->OnVScroll(SB_THUMBPOSITION, 6, nullptr);
        ASSERT_EQ(planner->GetAppointmentList().GetSize(), 1);
        const CPoint from = Shown(0)->GetRectDraw().CenterPoint();
        // Row 14 at the same horizontal place, which the dragged copy shows as 14:00.
        const CPoint to = RowPoint(14, from.x - View()->GetDayRects()[0].left);
        frame->sent.clear();
        Press(from);
        ASSERT_EQ(planner->GetSelectedCount(), 1);
        DraggedData dragged(*planner);
        planner->BeginOwnDrag();
        MouseAt(to);
        EXPECT_EQ(planner->OnDragOver(&dragged.data, t.effect == DROPEFFECT_COPY ? MK_CONTROL : 0, to), t.effect);
        // While dragged, a copy shows at the pointer; a moving source is hidden, a copied one stays.
        ASSERT_EQ(View()->GetDragged().GetSize(), 1);
        EXPECT_EQ(View()->GetDragged()[0]->GetStart(), D(2009, 3, 10, 14, 0));
        std::vector<std::wstring> texts = Paint();
        // A moved occurrence is hidden while dragged, so "series" is drawn once; a copied one
        // stays beside its copy, so twice.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), L"series"), t.effect == DROPEFFECT_MOVE ? 1 : 2);
        ASSERT_TRUE(planner->OnDrop(&dragged.data, t.effect, to));
        planner->EndOwnDrag();
        // The release that would end a real drag.
        Release(to);
        EXPECT_EQ(frame->Count(KVOP_PLANNER_ADD_APPOINTMENT), t.adds) << t.effect;
        EXPECT_EQ(frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT), t.updates) << t.effect;
        CKvoPAppointmentArray shown;
        planner->QueryAppointments(shown, D(2009, 3, 10), D(2009, 3, 10, 23, 59));
        int atNine = 0, atFourteen = 0, exceptions = 0;
        for (INT_PTR i = 0; i < shown.GetSize(); ++i) {
            atNine += shown[i]->GetStart() == D(2009, 3, 10, 9, 0);
            atFourteen += shown[i]->GetStart() == D(2009, 3, 10, 14, 0);
            exceptions += shown[i]->IsException();
            // Occurrences returned by QueryAppointments are clones the caller deletes; stored
            // appointments are left alone.
            if (shown[i]->IsRecurrenceClone()) delete shown[i];
        }
        EXPECT_EQ(atNine, t.shownAtNine) << t.effect;
        EXPECT_EQ(atFourteen, 1) << t.effect;
        EXPECT_EQ(exceptions, t.effect == DROPEFFECT_MOVE ? 1 : 0);
        // The series' master object stays stored under its id in both cases.
        EXPECT_EQ(planner->GetStorage()->GetSeries(series), master) << "the series stays";
    }
}

TEST_F(PlannerTest, AppointmentsWhoseTextIsCutGetATooltipWithTheirText) {
    planner->SetType(KVOP_PLANNER_TYPE_WEEK);
    planner->SetDate(D(2009, 3, 10));
    const CString longText(L'x', 200);
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), longText);
    Add(D(2009, 3, 11, 9, 0), D(2009, 3, 11, 10, 0), L"ok");
    Paint();
    // The 200-character text is cut in its week cell and gets the one tip; "ok" fits.
    EXPECT_EQ(planner->GetToolTipCount(), 1) << "only the cut text gets a tip";
    EXPECT_EQ(planner->GetToolTip().GetToolCount(), 1);
    CKvoPAppointment* cut = Shown(0)->GetDescription() == longText ? Shown(0) : Shown(1);
    // The tooltip text is chosen by the cursor position, so the cursor is put over the cut
    // appointment first.
    MouseAt(cut->GetRectDraw().CenterPoint());
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = planner->GetToolTip().GetSafeHwnd();
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_GETDISPINFOW;
    planner->SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), cut->GetDisplayText());
}

TEST_F(PlannerTest, DraggingNearTheEdgeOfADayViewScrollsAndTheWeekViewDoesNot) {
    planner->SetTimeDelta(3);
    planner->SetDate(D(2009, 3, 10));
    const CRect content = View()->GetContentRect();
    const CPoint edge(content.CenterPoint().x, content.bottom - 3), middle = content.CenterPoint();
    CKvoPPlannerDropTarget& target = planner->GetDropTarget();
    // Three pixels above the content's bottom lies in the scroll zone: scroll plus move, or with
    // Ctrl scroll plus copy; the middle gives nothing.
    EXPECT_EQ(target.OnDragScroll(planner.get(), 0, edge), (DROPEFFECT)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_EQ(target.OnDragScroll(planner.get(), MK_CONTROL, edge), (DROPEFFECT)(DROPEFFECT_SCROLL | DROPEFFECT_COPY));
    EXPECT_EQ(target.OnDragScroll(planner.get(), 0, middle), (DROPEFFECT)DROPEFFECT_NONE);
    planner->SetType(KVOP_PLANNER_TYPE_WEEK);
    // The week view never drag-scrolls.
    EXPECT_EQ(target.OnDragScroll(planner.get(), 0, edge), (DROPEFFECT)DROPEFFECT_NONE);
}

TEST(PlannerLifetime, APlannerWithASeriesIsNavigatedPaintedPrintedAndDestroyedWithoutLeaks) {
    std::unique_ptr<LocalePin> pin(Pin24());
    auto round = [] {
        auto* frame = new CPlannerFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"planner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        auto planner = std::make_unique<CKvoPPlannerManagerCtrl>();
        ASSERT_TRUE(planner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 440), frame, 100));
        // A linked month calendar follows every step and goes first.
        auto calendar = std::make_unique<CKvoPCalendarWnd>();
        ASSERT_TRUE(calendar->Create(WS_CHILD | WS_VISIBLE, CRect(400, 0, 600, 200), frame, 101));
        calendar->EnableMultipleSelection(TRUE);
        planner->SetCalendar(calendar.get());
        ASSERT_TRUE(planner->AddAppointment(DailySeries(D(2009, 3, 1), D(2009, 4, 30))));
        auto* allDay = new CKvoPAppointment(D(2009, 3, 10), D(2009, 3, 12), L"trip");
        allDay->SetAllDay(TRUE);
        ASSERT_TRUE(planner->AddAppointment(allDay));
        // Each of the four types at three dates: a key, a wheel notch, a painted window, a draw
        // into a memory DC and a whole print job.
        for (int type : {0, 1, 2, 3}) {
            planner->SetType(type);
            for (int day : {2, 10, 25}) {
                planner->SetDate(D(2009, 3, day));
                planner->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
                planner->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-120), 0);
                planner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                CDC memory;
                memory.CreateCompatibleDC(nullptr);
                planner->OnDraw(&memory);
                CPrintInfo info;
                planner->OnPreparePrinting(&info);
                planner->OnBeginPrinting(&memory, &info);
                info.m_rectDraw = CRect(0, 0, 1400, 1900);
                planner->OnPrint(&memory, &info);
                planner->OnEndPrinting(&memory, &info);
            }
        }
        // Calendar first, then planner, then frame, with queued messages run at the end.
        calendar->DestroyWindow();
        calendar.reset();
        planner->DestroyWindow();
        planner.reset();
        frame->DestroyWindow();
        Pump();
    };
    round();
    // Counted after a whole round, so objects made on first use and kept afterwards are not taken
    // for leaks; the second round has to end where it began.
    const int before = GdiObjects();
    round();
    EXPECT_EQ(GdiObjects(), before);
}

}  // namespace

namespace {

TEST(PlannerDragSource, EscapeCancelsAndIsRememberedUntilReset) {
    CKvoPPlannerDragSource source;
    // Escape cancels the drag and is remembered.
    EXPECT_EQ(source.GetInterface()->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_TRUE(source.IsEscapePressed());
    // GiveFeedback leaves the cursors to the system.
    EXPECT_EQ(source.GetInterface()->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS)
        << "without cursors of its own the system's show";
    source.Reset();
    EXPECT_FALSE(source.IsEscapePressed());
    // After Reset, a released button without Escape drops.
    EXPECT_EQ(source.GetInterface()->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
}

}  // namespace

#include "uiframework/planner/PlannerManagerView.h"

namespace {

// A hosting view that records the operations the planner's messages become.
class CRecordingPlannerView : public CKvoPPlannerManagerView {
public:
    std::vector<CString> calls;
    // The view's answer to a removal; the default 0 lets the removal go ahead.
    LRESULT removeAnswer = 0;

    void OnAppointmentAdded(CKvoPAppointment* app) override { calls.push_back(L"added " + app->GetDescription()); }
    LRESULT OnRemoveAppointment(CKvoPAppointment* app) override {
        calls.push_back(L"remove " + app->GetDescription());
        return removeAnswer;
    }
    void OnKeyDown(UINT key, UINT repeat, UINT) override {
        CString text;
        text.Format(L"key %u %u", key, repeat);
        calls.push_back(text);
    }
    void OnTypeChanged(int oldType, int newType) override {
        CString text;
        text.Format(L"type %d %d", oldType, newType);
        calls.push_back(text);
    }
};

class CEnableCatcher : public CCmdUI {
public:
    // -1 until Enable is called.
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

TEST(PlannerManagerView, HostsThePlannerRoutesEditCommandsAndTurnsMessagesIntoOperations) {
    std::unique_ptr<LocalePin> pin(Pin24());
    auto* frame = new CKvoPFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"view host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
    auto* view = new CRecordingPlannerView;
    ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 420), frame, 0xE900));
    CKvoPPlannerManagerCtrl& planner = view->GetPlanner();
    ASSERT_TRUE(::IsWindow(planner.GetSafeHwnd()));
    CRect inView, client;
    planner.GetWindowRect(&inView);
    view->GetClientRect(&client);
    // The planner has the size of the view's area.
    EXPECT_EQ(inView.Size(), client.Size()) << "the planner fills the view";

    auto copyEnabled = [&] {
        CEnableCatcher ui;
        // The command update goes through the view's routing to the planner.
        view->OnCmdMsg(KVOP_PLANNER_ID_EDIT_COPY, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.enabled;
    };
    EXPECT_EQ(copyEnabled(), 0) << "nothing selected";
    planner.SetDate(D(2009, 3, 10));
    planner.AddAppointment(new CKvoPAppointment(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"talk"));
    planner.SelectAppointment(planner.GetAppointmentList()[0], TRUE);
    EXPECT_EQ(copyEnabled(), 1);
    // A copy command sent to the view reaches the planner.
    view->SendMessage(WM_COMMAND, KVOP_PLANNER_ID_EDIT_COPY);
    CEnableCatcher paste;
    view->OnCmdMsg(KVOP_PLANNER_ID_EDIT_PASTE, (int)CN_UPDATE_COMMAND_UI, &paste, nullptr);
    EXPECT_EQ(paste.enabled, 1) << "the copy reached the clipboard";

    planner.SendMessage(WM_KEYDOWN, VK_DOWN, MAKELPARAM(3, 0));
    EXPECT_TRUE(planner.RemoveSelected());
    CKvoPAppointmentArray all;
    planner.GetStorage()->GetAll(all);
    EXPECT_EQ(all.GetSize(), 0) << "the default answer removes";
    planner.SetType(KVOP_PLANNER_TYPE_MONTH);
    // VK_DOWN is 40, repeated 3 times; the switch from type 0 to the month view reads "type 0 3".
    const std::vector<CString> expected = {L"added talk", L"key 40 3", L"remove talk", L"type 0 3"};
    EXPECT_EQ(view->calls, expected);
    // Destroying the frame takes the view and planner windows with it.
    frame->DestroyWindow();
    Pump();
}

}  // namespace

// --- the month calendar linked to a planner, and the views' arrow keys

// A storage that runs out of memory on its next addition once armed.
class CFailingStorage : public CKvoPAppointmentStorage {
    // Dynamic creation lets a planner make its storage from RUNTIME_CLASS(CFailingStorage).
    DECLARE_DYNCREATE(CFailingStorage)
public:
    // Shared by every instance: with 1, the first addition succeeds and drops it to 0, and the
    // next throws a memory exception.
    static inline int s_nFailAfter = -1;  // additions left before the failure; -1 never fails
    BOOL Add(CKvoPAppointment* appointment) override {
        if (s_nFailAfter == 0) AfxThrowMemoryException();
        if (s_nFailAfter > 0) --s_nFailAfter;
        return CKvoPAppointmentStorage::Add(appointment);
    }
};
IMPLEMENT_DYNCREATE(CFailingStorage, CKvoPAppointmentStorage)

// An appointment whose record cannot be written.
class CUnwritableAppointment : public CKvoPAppointment {
    // Serializable, so the planner can write it into a clipboard block; storing always throws and
    // loading falls back to the base class.
    DECLARE_SERIAL(CUnwritableAppointment)
public:
    CUnwritableAppointment() = default;
    CUnwritableAppointment(const COleDateTime& start, const COleDateTime& finish)
        : CKvoPAppointment(start, finish, L"unwritable") {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) AfxThrowArchiveException(CArchiveException::genericException);
        CKvoPAppointment::Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CUnwritableAppointment, CKvoPAppointment, VERSIONABLE_SCHEMA | 1)

namespace {

// A planner with a one-month calendar beside it on the same frame, linked to it.
class PlannerCalendarTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        // Narrowed to 520 pixels so the calendar fits beside it, from 530 to 750 in the 760-pixel
        // frame.
        planner->SetWindowPos(nullptr, 0, 0, 520, 520, SWP_NOZORDER | SWP_NOACTIVATE);
        calendar = std::make_unique<CKvoPCalendarWnd>();
        ASSERT_TRUE(calendar->Create(WS_CHILD | WS_VISIBLE, CRect(530, 0, 750, 200), frame, 101));
        calendar->EnableMultipleSelection(TRUE);
        planner->SetDate(D(2009, 3, 10));
        // The date is set before the link, so the calendar starts out showing the planner's
        // current days.
        planner->SetCalendar(calendar.get());
        Pump();
    }
    void TearDown() override {
        // The calendar goes before the planner the base class destroys.
        if (calendar) calendar->DestroyWindow();
        calendar.reset();
        PlannerTest::TearDown();
    }
    // Sorted, so the first and last are the range's ends whatever order the calendar keeps.
    std::vector<COleDateTime> Selected() {
        std::vector<COleDateTime> dates;
        calendar->GetSelectedDates(dates);
        std::sort(dates.begin(), dates.end());
        return dates;
    }
    std::vector<int> MarkedDaysOfMarch() {
        std::vector<int> days;
        for (int day = 1; day <= 31; ++day)
            if (calendar->IsDayMarked(2009, 3, day)) days.push_back(day);
        return days;
    }
    CPoint DayPoint(const COleDateTime& date) { return calendar->GetDayRect(date).CenterPoint(); }

    std::unique_ptr<CKvoPCalendarWnd> calendar;
};

TEST_F(PlannerCalendarTest, TheCalendarSelectsTheDaysEachViewShows) {
    EXPECT_EQ(calendar->GetPlanner(), planner.get()) << "linking works both ways";
    struct Case {
        int type;
        COleDateTime first;
        int days;
    } cases[] = {
        {KVOP_PLANNER_TYPE_DAY, D(2009, 3, 10), 1},
        {KVOP_PLANNER_TYPE_WORK_WEEK, D(2009, 3, 9), 5},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 9), 7},
        {KVOP_PLANNER_TYPE_MONTH, planner->GetView(KVOP_PLANNER_TYPE_MONTH)->CalcRangeStart(D(2009, 3, 10)), 35},
    };
    for (const Case& t : cases) {
        planner->SetType(t.type);
        planner->SetDate(D(2009, 3, 10));
        const std::vector<COleDateTime> selected = Selected();
        ASSERT_EQ((int)selected.size(), t.days) << t.type;
        EXPECT_EQ(selected.front(), t.first) << t.type;
        EXPECT_EQ(selected.back(), t.first + COleDateTimeSpan(t.days - 1, 0, 0, 0)) << t.type;
    }
    // A date of another month brings that month into the calendar.
    planner->SetType(KVOP_PLANNER_TYPE_DAY);
    planner->SetDate(D(2009, 6, 17));
    // A date in another month moves the calendar's first month to it.
    EXPECT_EQ(calendar->GetFirstMonth(), 6);
    EXPECT_EQ(Selected(), std::vector<COleDateTime>{D(2009, 6, 17)});
}

TEST_F(PlannerCalendarTest, DaysWithTimedAppointmentsAreMarkedAndFollowEveryChange) {
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"hour");
    // Over two nights, ending at midnight: the day it ends on is not marked.
    Add(D(2009, 3, 11, 22, 0), D(2009, 3, 13), L"nights");
    auto* trip = new CKvoPAppointment(D(2009, 3, 16), D(2009, 3, 17), L"trip");
    trip->SetAllDay(TRUE);
    ASSERT_TRUE(planner->AddAppointment(trip));
    ASSERT_TRUE(planner->AddAppointment(DailySeries(D(2009, 3, 20), D(2009, 3, 21))));
    // The series covers the 20th and 21st; the all-day trip on the 16th marks nothing.
    EXPECT_EQ(MarkedDaysOfMarch(), (std::vector<int>{10, 11, 12, 20, 21})) << "all-day appointments are not marked";

    planner->SetDate(D(2009, 3, 10));
    planner->SelectAppointment(Shown(0), TRUE);
    ASSERT_TRUE(planner->Copy());
    planner->RemoveSelected();
    EXPECT_EQ(MarkedDaysOfMarch(), (std::vector<int>{11, 12, 20, 21}));
    // Pasting the removed hour on the 25th marks that day.
    ASSERT_TRUE(planner->Paste(D(2009, 3, 25, 9, 0)));
    EXPECT_EQ(MarkedDaysOfMarch(), (std::vector<int>{11, 12, 20, 21, 25}));
    planner->RemoveAll();
    EXPECT_TRUE(MarkedDaysOfMarch().empty());

    // The planner marks afresh when its date brings other months into the calendar.
    Add(D(2009, 7, 2, 9, 0), D(2009, 7, 2, 10, 0), L"july");
    planner->SetDate(D(2009, 7, 1));
    EXPECT_TRUE(calendar->IsDayMarked(2009, 7, 2));
}

TEST_F(PlannerCalendarTest, AppointmentsDroppedOnACalendarDayMoveThere) {
    struct Case {
        const char* name;
        BOOL ownDrag;
        DWORD keys;
        DROPEFFECT effect;
        size_t stored, adds, updates;
    } cases[] = {
        {"a copy from elsewhere", FALSE, MK_CONTROL, DROPEFFECT_COPY, 4, 2, 0},
        {"the planner's own move", TRUE, 0, DROPEFFECT_MOVE, 2, 0, 2},
    };
    for (const Case& t : cases) {
        planner->RemoveAll();
        planner->SetType(KVOP_PLANNER_TYPE_WEEK);
        planner->SetDate(D(2009, 3, 10));
        Add(D(2009, 3, 10, 10, 30), D(2009, 3, 10, 11, 30), L"first");
        Add(D(2009, 3, 11, 15, 0), D(2009, 3, 11, 16, 0), L"second");
        for (INT_PTR i = 0; i < planner->GetAppointmentList().GetSize(); ++i)
            planner->SelectAppointment(Shown((int)i), TRUE);
        DraggedData dragged(*planner);
        if (t.ownDrag) planner->BeginOwnDrag();
        const size_t adds = frame->Count(KVOP_PLANNER_ADD_APPOINTMENT);
        const size_t updates = frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT);

        const CPoint day20 = DayPoint(D(2009, 3, 20));
        EXPECT_EQ(calendar->OnDragEnter(&dragged.data, t.keys, day20), t.effect) << t.name;
        EXPECT_EQ(calendar->GetDropMarkerRect(), calendar->GetDayRect(D(2009, 3, 20))) << t.name;
        // The earliest start, the 10th, lands on the 20th and every start shifts by the same ten
        // days, keeping its time.
        EXPECT_EQ(calendar->GetDropTarget()->OnDropEx(calendar.get(), &dragged.data, t.effect, t.effect, day20),
                  t.effect)
            << t.name;
        if (t.ownDrag) planner->EndOwnDrag();
        EXPECT_TRUE(calendar->GetDropMarkerRect().IsRectEmpty()) << t.name;

        CKvoPAppointmentArray all;
        planner->GetStorage()->GetAll(all);
        ASSERT_EQ((size_t)all.GetSize(), t.stored) << t.name;
        std::vector<COleDateTime> starts;
        for (INT_PTR i = 0; i < all.GetSize(); ++i) starts.push_back(all[i]->GetStart());
        EXPECT_NE(std::find(starts.begin(), starts.end(), D(2009, 3, 20, 10, 30)), starts.end()) << t.name;
        EXPECT_NE(std::find(starts.begin(), starts.end(), D(2009, 3, 21, 15, 0)), starts.end()) << t.name;
        EXPECT_EQ(frame->Count(KVOP_PLANNER_ADD_APPOINTMENT) - adds, t.adds) << t.name;
        EXPECT_EQ(frame->Count(KVOP_PLANNER_UPDATE_APPOINTMENT) - updates, t.updates) << t.name;
        EXPECT_EQ(planner->GetDate(), D(2009, 3, 20)) << "the planner goes to the day: " << t.name;
        EXPECT_TRUE(calendar->IsDayMarked(2009, 3, 20) && calendar->IsDayMarked(2009, 3, 21)) << t.name;
    }

    // Refused: another month's day, a read-only planner, data of another format.
    Add(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0), L"more");
    planner->SetDate(D(2009, 3, 10));
    planner->ClearSelection();
    planner->SelectAppointment(Shown(0), TRUE);
    DraggedData dragged(*planner);
    const CRect grid = calendar->GetDayRect(D(2009, 3, 1));
    // Half a cell left of the 1st, in the days shown from the month before.
    const CPoint february(grid.left - grid.Width() / 2, grid.CenterPoint().y);
    EXPECT_EQ(calendar->OnDragOver(&dragged.data, 0, february), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(calendar->GetDropMarkerRect().IsRectEmpty());
    planner->SetReadOnly(TRUE);
    EXPECT_EQ(calendar->OnDragOver(&dragged.data, 0, DayPoint(D(2009, 3, 20))), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_FALSE(calendar->OnDrop(&dragged.data, DROPEFFECT_MOVE, DayPoint(D(2009, 3, 20))));
    planner->SetReadOnly(FALSE);
    COleDataSource textSource;
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    textSource.CacheGlobalData(CF_UNICODETEXT, text);
    textSource.GetInterface()->AddRef();
    COleDataObject textData;
    textData.Attach(textSource.GetInterface());
    // Data with only text on it is refused.
    EXPECT_EQ(calendar->GetDropTarget()->OnDragOver(calendar.get(), &textData, 0, DayPoint(D(2009, 3, 20))),
              (DROPEFFECT)DROPEFFECT_NONE);
}

TEST_F(PlannerCalendarTest, KeysPressedInTheCalendarGoToThePlannerAndEitherWindowsEndUnlinks) {
    planner->SetType(KVOP_PLANNER_TYPE_WEEK);
    planner->SetDate(D(2009, 3, 10));
    MSG msg{calendar->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 1};
    const size_t keys = frame->Count(KVOP_PLANNER_KEYDOWN);
    // The calendar hands the key to the planner and consumes it.
    EXPECT_TRUE(calendar->PreTranslateMessage(&msg));
    EXPECT_EQ(frame->Count(KVOP_PLANNER_KEYDOWN), keys + 1);
    // In the week view Down moves Tuesday to Wednesday.
    EXPECT_EQ(planner->GetDate(), D(2009, 3, 11));

    calendar->DestroyWindow();
    // Destroying the calendar's window unlinks it from the planner.
    EXPECT_EQ(planner->GetCalendar(), nullptr);
    planner->SetDate(D(2009, 3, 12));  // nothing left to tell
    ASSERT_TRUE(calendar->Create(WS_CHILD | WS_VISIBLE, CRect(530, 0, 750, 200), frame, 101));
    calendar->SetPlanner(planner.get());
    EXPECT_EQ(planner->GetCalendar(), calendar.get());
    EXPECT_NE(calendar->GetDropTarget(), nullptr);
    planner->DestroyWindow();
    // Destroying the planner unlinks it from the calendar, whose drop target goes with it.
    EXPECT_EQ(calendar->GetPlanner(), nullptr);
    EXPECT_EQ(calendar->GetDropTarget(), nullptr) << "no planner, no drops";
}

TEST_F(PlannerTest, AClipboardOperationThatFailsSaysSoAndKeepsWhatWasThere) {
    std::vector<CString> boxes;
    // Collects every message box text and answers OK, so no box waits for a user.
    AfxSetMessageBoxHook([&](const CString& text, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    CString expected;
    expected.LoadString(IDS_KVOP_MEMORY_FAILED);
    ASSERT_FALSE(expected.IsEmpty());

    // Copying an appointment whose record cannot be written.
    planner->SetDate(D(2009, 3, 10));
    ASSERT_TRUE(planner->AddAppointment(new CUnwritableAppointment(D(2009, 3, 10, 9, 0), D(2009, 3, 10, 10, 0))));
    planner->SelectAppointment(Shown(0), TRUE);
    // The copy fails when the appointment cannot be written, and one message box says so.
    EXPECT_FALSE(planner->Copy());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], expected);

    // Pasting into a storage that runs out of memory on the second appointment.
    auto failing = std::make_unique<CKvoPPlannerManagerCtrl>(RUNTIME_CLASS(CFailingStorage));
    ASSERT_TRUE(failing->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), frame, 102));
    failing->SetDate(D(2009, 3, 10));
    for (int hour : {9, 11, 13})
        ASSERT_TRUE(
            failing->AddAppointment(new CKvoPAppointment(D(2009, 3, 10, hour, 0), D(2009, 3, 10, hour + 1, 0), L"x")));
    for (INT_PTR i = 0; i < failing->GetAppointmentList().GetSize(); ++i)
        failing->SelectAppointment(failing->GetAppointmentList()[i], TRUE);
    ASSERT_TRUE(failing->Copy());
    // Armed only after the three appointments are stored and copied, so the first pasted one is
    // added and the second throws.
    CFailingStorage::s_nFailAfter = 1;
    EXPECT_FALSE(failing->Paste(D(2009, 3, 12)));
    CFailingStorage::s_nFailAfter = -1;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], expected);
    CKvoPAppointmentArray all;
    failing->GetStorage()->GetAll(all);
    // The paste keeps what it added before the failure.
    EXPECT_EQ(all.GetSize(), 4) << "the three there before and the one added before the failure";
    failing->DestroyWindow();
    AfxSetMessageBoxHook(nullptr);
}

TEST_F(PlannerTest, ArrowKeysOfTheWeekAndMonthViewsMoveTheDayAndScrollByWeeks) {
    // Monday first: the week of 9 March 2009 runs from Monday 9 to Sunday 15.
    struct Case {
        int type;
        COleDateTime from;
        UINT key;
        COleDateTime to, firstShown;
    } cases[] = {
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 10), VK_DOWN, D(2009, 3, 11), D(2009, 3, 9)},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 10), VK_RIGHT, D(2009, 3, 13), D(2009, 3, 9)},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 13), VK_LEFT, D(2009, 3, 10), D(2009, 3, 9)},
        // Sunday shares Saturday's cell: it steps back to Saturday before crossing over.
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 15), VK_LEFT, D(2009, 3, 11), D(2009, 3, 9)},
        // Leaving the week pulls back by a day and scrolls a week.
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 14), VK_RIGHT, D(2009, 3, 16), D(2009, 3, 16)},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 15), VK_DOWN, D(2009, 3, 16), D(2009, 3, 16)},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 9), VK_LEFT, D(2009, 3, 7), D(2009, 3, 2)},
        {KVOP_PLANNER_TYPE_WEEK, D(2009, 3, 9), VK_UP, D(2009, 3, 8), D(2009, 3, 2)},
        {KVOP_PLANNER_TYPE_MONTH, D(2009, 3, 10), VK_RIGHT, D(2009, 3, 11), D(2009, 3, 9)},
        {KVOP_PLANNER_TYPE_MONTH, D(2009, 3, 17), VK_UP, D(2009, 3, 10), D(2009, 3, 9)},
        {KVOP_PLANNER_TYPE_MONTH, D(2009, 3, 10), VK_UP, D(2009, 3, 3), D(2009, 3, 2)},
        {KVOP_PLANNER_TYPE_MONTH, D(2009, 3, 9), VK_LEFT, D(2009, 3, 8), D(2009, 3, 2)},
        {KVOP_PLANNER_TYPE_MONTH, D(2009, 4, 10), VK_DOWN, D(2009, 4, 17), D(2009, 3, 16)},
    };
    for (const Case& t : cases) {
        planner->SetType(t.type);
        // Set afresh each time, so every month case starts from five weeks beginning Monday the
        // 9th.
        planner->GetView(KVOP_PLANNER_TYPE_MONTH)->SetDateRange(D(2009, 3, 9), D(2009, 4, 12));
        planner->SetDate(t.from);
        const COleDateTime before = View()->GetDateStart();
        Key(t.key);
        const std::string name = std::to_string(t.type) + " " + std::to_string(t.key) + " from " +
                                 std::to_string(t.from.GetMonth()) + "/" + std::to_string(t.from.GetDay());
        EXPECT_EQ(planner->GetDate(), t.to) << name;
        EXPECT_EQ(View()->GetSelectionStart().DatePart(), t.to) << name;
        EXPECT_EQ(View()->GetSelectionEnd().DatePart(), t.to) << name;
        EXPECT_EQ(View()->GetDateStart(), t.firstShown) << name << " (first shown before: " << before.GetDay() << ")";
    }
}

}  // namespace
