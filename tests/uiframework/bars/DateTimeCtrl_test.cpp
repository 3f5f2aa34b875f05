/*
 * Drives a date-time field through real window messages inside a plain host window. A subclass
 * fixes the locale strings, so the order of the parts and the clock do not depend on the machine.
 * Each test builds the field with Field(), picks a part by its type, and sends key or mouse
 * messages. It then reads the value back as a COleDateTime and counts the date-change notices the
 * host receives. Cases cover the layout, stepping and wrapping, typed digits, range limits, the
 * check box, month and day-period letters, the spin, the drop-down calendar and GDI leaks.
 */
#include "uiframework/calendar/DateTimeCtrl.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include <map>
#include <vector>
#include "tests/support/GdiCount.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/core/LocaleSwitch.h"
#include "uiframework/planner/PlannerUtils.h"
#include <functional>

namespace {

const UINT kFieldId = 300;

COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return COleDateTime(year, month, day, hour, minute, 0);
}

// A date-time field with fixed locale values.
class CFixedLocaleDateTime : public CKvoPDateTimeCtrl {
public:
    // IDATE "0" gives month-day-year and ITIME "1" a 24-hour clock, with no day-period part. A
    // test can overwrite any entry before the field is created.
    std::map<LCTYPE, CString> locale = {{LOCALE_IDATE, L"0"}, {LOCALE_ITIME, L"1"},  {LOCALE_SDATE, L"/"},
                                        {LOCALE_STIME, L":"}, {LOCALE_S1159, L"am"}, {LOCALE_S2359, L"pm"}};

protected:
    // Any locale type missing from the map reads as an empty string.
    CString GetLocaleString(LCTYPE type) const override {
        auto found = locale.find(type);
        return found == locale.end() ? CString() : found->second;
    }
};

// A plain window holding the field that counts its change notices.
class CHost : public CWnd {
public:
    int changes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only date-change notices from the field's own id are counted; every message still goes
        // on to the default handling.
        if (message == WM_COMMAND && LOWORD(wParam) == kFieldId && HIWORD(wParam) == KVO_DTN_DATECHANGED) changes++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = new CHost;
        ASSERT_TRUE(host->CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, CRect(100, 100, 600, 400),
                                   nullptr, 0));
    }
    void TearDown() override {
        // The field is deleted while its parent window still exists; the host goes after it.
        delete field;
        host->DestroyWindow();
        delete host;
        Pump();
    }
    // The field with the settings applied, laid out again and showing the value.
    CFixedLocaleDateTime* Field(const COleDateTime& value, std::function<void(CFixedLocaleDateTime&)> settings = {}) {
        // The settings run before Create, so the parts are laid out with the overridden locale and
        // flags.
        field = new CFixedLocaleDateTime;
        if (settings) settings(*field);
        EXPECT_TRUE(field->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 260, 32), host, kFieldId));
        field->SetDate(value.m_dt);
        field->SetFocus();
        return field;
    }
    // Index of the first part of the given type, or -1 when the layout has none, for example no
    // PeriodPart on a 24-hour clock.
    int PartOf(int type) const {
        for (int i = 0; i < field->GetPartCount(); i++)
            if (field->GetPartType(i) == type) return i;
        return -1;
    }
    // The key goes straight to the field's window procedure with lParam 0. It does not pass
    // through the message queue or accelerators.
    void Key(UINT key) { field->SendMessage(WM_KEYDOWN, key); }
    void Type(const char* digits) {
        // Each character is sent as a key code; '0' to '9' are the same codes as the virtual keys
        // for the digit row.
        for (const char* d = digits; *d; d++) Key((UINT)*d);
    }
    // GetDate answers a DATE double; wrapping it lets the checks compare against At() values.
    COleDateTime Value() const { return COleDateTime(field->GetDate()); }

    CHost* host = nullptr;
    CFixedLocaleDateTime* field = nullptr;
};

using Part = CKvoPDateTimeCtrl::PartType;

TEST_F(DateTimeTest, PartsFollowTheLocalesDateOrderAndClock) {
    struct Case {
        const wchar_t* order;
        const wchar_t* clock;
        BOOL checkBox;
        std::vector<int> parts;
    } cases[] = {
        {L"0", L"1", FALSE, {Part::MonthPart, Part::DayPart, Part::YearPart, Part::HourPart, Part::MinutePart}},
        {L"1", L"1", FALSE, {Part::DayPart, Part::MonthPart, Part::YearPart, Part::HourPart, Part::MinutePart}},
        {L"2",
         L"0",
         FALSE,
         {Part::YearPart, Part::MonthPart, Part::DayPart, Part::HourPart, Part::MinutePart, Part::PeriodPart}},
        {L"0",
         L"1",
         TRUE,
         {Part::CheckBoxPart, Part::MonthPart, Part::DayPart, Part::YearPart, Part::HourPart, Part::MinutePart}},
    };
    for (const Case& c : cases) {
        // Traces each case by the order digit's character code plus 10 for a check box; for
        // example L"0" with a box gives 48 + 10 = 58.
        SCOPED_TRACE(c.order[0] - L'\0' + c.checkBox * 10);
        // The field from the previous case is replaced; deleting nullptr on the first pass does
        // nothing.
        delete field;
        Field(At(2009, 3, 4, 15, 30), [&](CFixedLocaleDateTime& f) {
            f.locale[LOCALE_IDATE] = c.order;
            f.locale[LOCALE_ITIME] = c.clock;
            f.m_bShowCheckBox = c.checkBox;
        });
        std::vector<int> parts;
        for (int i = 0; i < field->GetPartCount(); i++) parts.push_back(field->GetPartType(i));
        EXPECT_EQ(parts, c.parts);
        // The first editable part starts selected; with a check box the box is part 0, so the
        // month at 1 is selected.
        EXPECT_EQ(field->GetSelectedPart(), c.checkBox ? 1 : 0);
        // Each left edge must be at least the previous part's right edge, so the parts never
        // overlap.
        for (int i = 1; i < field->GetPartCount(); i++)
            EXPECT_GT(field->GetPartRect(i).left, field->GetPartRect(i - 1).right - 1) << "parts run left to right";
    }
    // These read the field left by the last case, month-day-year with a check box, so the indexes
    // come from PartOf.
    EXPECT_STREQ(field->GetPartText(PartOf(Part::YearPart)).GetString(), L"2009");
    EXPECT_STREQ(field->GetPartText(PartOf(Part::MinutePart)).GetString(), L"30");
}

TEST_F(DateTimeTest, UpAndDownOnTheMonthKeepTheLastDayOfTheMonthAndCutLongerDays) {
    struct Case {
        COleDateTime from;
        UINT key;
        COleDateTime to;
    } cases[] = {
        {At(2000, 1, 31), VK_UP, At(2000, 2, 29)},   {At(2001, 1, 31), VK_UP, At(2001, 2, 28)},
        {At(2000, 2, 29), VK_UP, At(2000, 3, 31)},   {At(2000, 2, 28), VK_UP, At(2000, 3, 28)},
        {At(2000, 3, 30), VK_DOWN, At(2000, 2, 29)}, {At(2001, 12, 15), VK_UP, At(2001, 1, 15)},
    };
    // The start value is replaced by each case through SetDate before its key is sent.
    Field(At(2000, 1, 1));
    for (const Case& c : cases) {
        // In the cases, a last day of the month stays a last day: 2000-01-31 up gives 2000-02-29,
        // a leap year, and 02-29 up gives 03-31. Other days keep their number or are cut: 02-28 up
        // gives 03-28, and 03-30 down gives 02-29. December up wraps to January of the same year,
        // not the next one.
        field->SetDate(c.from.m_dt);
        field->SelectPart(PartOf(Part::MonthPart));
        Key(c.key);
        EXPECT_EQ(Value(), c.to) << c.from.GetYear() << "-" << c.from.GetMonth() << "-" << c.from.GetDay();
    }
    field->SetDate(At(2000, 2, 29).m_dt);
    field->SelectPart(PartOf(Part::YearPart));
    Key(VK_UP);
    EXPECT_EQ(Value(), At(2001, 2, 28)) << "a year on, 29 February becomes the 28th";
    field->SelectPart(PartOf(Part::DayPart));
    // End on the day part jumps to the month's last day, 28 in February 2001.
    Key(VK_END);
    EXPECT_EQ(Value().GetDay(), 28);
    Key(VK_UP);
    EXPECT_EQ(Value().GetDay(), 1) << "days cycle";
    field->SelectPart(PartOf(Part::MinutePart));
    // At() gave 00:00, so Down wraps the minutes from 0 to 59 while the hour stays 0.
    Key(VK_DOWN);
    EXPECT_EQ(Value().GetMinute(), 59);
    EXPECT_EQ(Value().GetHour(), 0) << "minutes cycle without touching the hour";
}

TEST_F(DateTimeTest, TypedDigitsFillThePartAndMoveOnWhenItIsComplete) {
    // MonthNumber shows the month as digits, so typed digits can fill it.
    Field(At(2009, 5, 14, 10, 20), [](CFixedLocaleDateTime& f) { f.m_monthFormat = CKvoPDateTimeCtrl::MonthNumber; });
    const int month = PartOf(Part::MonthPart);
    field->SelectPart(month);
    Type("12");
    EXPECT_EQ(Value().GetMonth(), 12);
    EXPECT_EQ(field->GetSelectedPart(), month + 1) << "two digits complete the month";
    field->SelectPart(month);
    Type("3");
    EXPECT_EQ(Value().GetMonth(), 3);
    // No month from 30 up exists, so one digit 3 already completes the part.
    EXPECT_EQ(field->GetSelectedPart(), month + 1) << "3 cannot begin a month of two digits";
    field->SelectPart(month);
    Type("1");
    EXPECT_EQ(Value().GetMonth(), 1);
    EXPECT_EQ(field->GetSelectedPart(), month) << "1 may begin 10, 11 or 12";

    field->SelectPart(PartOf(Part::YearPart));
    Type("1998");
    EXPECT_EQ(Value().GetYear(), 1998);
    // In the fixed month-day-year order, the part after the year is the hour.
    EXPECT_EQ(field->GetSelectedPart(), PartOf(Part::HourPart)) << "four digits complete the year";
    Type("23");
    EXPECT_EQ(Value().GetHour(), 23);
    EXPECT_EQ(field->GetSelectedPart(), PartOf(Part::MinutePart));
    // After 6, a 1 would make 61. The 1 is refused and the minutes stay at 6.
    Type("61");
    EXPECT_EQ(Value().GetMinute(), 6) << "61 minutes is refused; the first digit stays";
}

TEST_F(DateTimeTest, LimitsHoldTheValueAtTheRangesEnds) {
    // The range is set before Create; the start value 2020-06-15 lies inside it.
    Field(At(2020, 6, 15), [](CFixedLocaleDateTime& f) { f.SetRange(At(2020, 1, 1), At(2020, 12, 31)); });
    const int before = host->changes;
    field->SelectPart(PartOf(Part::YearPart));
    // Year up gives 2021-06-15, which is past the maximum, so the value is held at 2020-12-31.
    Key(VK_UP);
    EXPECT_EQ(Value(), At(2020, 12, 31)) << "beyond the maximum gives the maximum";
    Key(VK_UP);
    EXPECT_EQ(Value(), At(2020, 12, 31));
    EXPECT_EQ(host->changes, before + 1) << "an unchanged value is not told";
    // The first Down gives 2019-12-31, held at 2020-01-01; the second Down leaves it there.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Value(), At(2020, 1, 1)) << "below the minimum gives the minimum";
    field->SelectPart(PartOf(Part::YearPart));
    Type("2019");
    // 2019 typed digit by digit is refused, so the year stays 2020.
    EXPECT_EQ(Value().GetYear(), 2020) << "typed years outside the range are refused";
    EXPECT_FALSE(field->IsDateValid(At(2021, 1, 1)));
    EXPECT_TRUE(field->IsDateValid(At(2020, 7, 1)));
}

TEST_F(DateTimeTest, ArrowsWalkThePartsRoundAndTheCheckBoxGatesTheValue) {
    Field(At(2009, 5, 14, 10, 20), [](CFixedLocaleDateTime& f) { f.m_bShowCheckBox = TRUE; });
    const int last = field->GetPartCount() - 1;
    // The parts wrap both ways: Right from the last part goes to part 0, and Left from 0 goes back
    // to the last.
    field->SelectPart(last);
    Key(VK_RIGHT);
    EXPECT_EQ(field->GetSelectedPart(), 0) << "Right on the last part selects the first";
    Key(VK_LEFT);
    EXPECT_EQ(field->GetSelectedPart(), last);

    field->SelectPart(0);
    // Space on the box clears it. The value then reads 0 and the spin is disabled.
    Key(VK_SPACE);
    EXPECT_FALSE(field->IsTicked());
    EXPECT_EQ(field->GetDate(), 0.0);
    EXPECT_FALSE(field->GetSpin().IsWindowEnabled());
    Key(VK_RIGHT);
    EXPECT_EQ(field->GetSelectedPart(), 0) << "only the check box while it is clear";
    const CRect month = field->GetPartRect(PartOf(Part::MonthPart));
    // While the box is clear, clicking a date part does not select it.
    field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(month.CenterPoint().x, month.CenterPoint().y));
    EXPECT_EQ(field->GetSelectedPart(), 0);

    const CRect box = field->GetCheckBoxRect();
    field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    EXPECT_TRUE(field->IsTicked());
    EXPECT_TRUE(field->GetSpin().IsWindowEnabled());
    // Ticking the box again brings back the value held before it was cleared.
    EXPECT_EQ(Value(), At(2009, 5, 14, 10, 20)) << "the value comes back";

    field->SetDate(0);
    EXPECT_FALSE(field->IsTicked()) << "setting no date clears the box";
}

TEST_F(DateTimeTest, LettersPickMonthsByNameAndTheDayPeriod) {
    // ITIME "0" gives a 12-hour clock, so a PeriodPart follows the minutes. 09:00 is in the
    // morning period.
    Field(At(2009, 1, 31, 9, 0), [](CFixedLocaleDateTime& f) { f.locale[LOCALE_ITIME] = L"0"; });
    // The month after January whose name starts with the letter of March's name.
    CString march;
    {
        CKvoPLocaleSwitch locale;
        march = At(2009, 3, 1).Format(L"%b");
    }
    ASSERT_GT(march.GetLength(), 1);
    // The expected month is the first one from February on whose short name begins with the same
    // letter as March's. Stepping by letter from January lands there.
    int expected = 0;
    {
        CKvoPLocaleSwitch locale;
        for (int m = 2; m <= 12 && !expected; m++)
            if (towupper(At(2009, m, 1).Format(L"%b")[0]) == towupper(march[0])) expected = m;
    }
    field->SelectPart(PartOf(Part::MonthPart));
    Key((UINT)towupper(march[0]));
    EXPECT_EQ(Value().GetMonth(), expected);
    // January 31 is a last day, so the day becomes the last day of the month picked.
    EXPECT_EQ(Value().GetDay(), KvoDaysInMonth(expected, 2009)) << "the last day stays the last day";

    field->SelectPart(PartOf(Part::PeriodPart));
    Key('P');
    // 'P' moves 09:00 into the afternoon period, giving 21; a second 'P' leaves it at 21.
    EXPECT_EQ(Value().GetHour(), 21);
    Key('P');
    EXPECT_EQ(Value().GetHour(), 21);
    Key('A');
    EXPECT_EQ(Value().GetHour(), 9);
    Key(VK_SPACE);
    EXPECT_EQ(Value().GetHour(), 21) << "Space acts as Up on the day period";
}

TEST_F(DateTimeTest, TheSpinsArrowsAndTheDropDownCalendarChangeTheValue) {
    Field(At(2011, 6, 15, 8, 45));
    field->SelectPart(PartOf(Part::DayPart));
    CSpinButtonCtrl& spin = field->GetSpin();
    CRect spinRect;
    spin.GetClientRect(&spinRect);
    // y = 2 hits the spin's upper arrow; the bottom minus 2 below hits the lower one. Both step
    // the selected day part.
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spinRect.CenterPoint().x, 2));
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(spinRect.CenterPoint().x, 2));
    EXPECT_EQ(Value(), At(2011, 6, 16, 8, 45)) << "the upper arrow steps the selected part up";
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spinRect.CenterPoint().x, spinRect.bottom - 2));
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(spinRect.CenterPoint().x, spinRect.bottom - 2));
    EXPECT_EQ(Value(), At(2011, 6, 15, 8, 45));

    const CPoint button = field->GetDropDownRect().CenterPoint();
    field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    field->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    // The calendar opens on button-up and stays reachable through the field until it closes.
    CKvoPCalendarWnd* calendar = field->GetDropDownCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->IsPopupMode());
    EXPECT_TRUE(calendar->GetExStyle() & WS_EX_TOPMOST);
    // The calendar shows only the date; 8:45 is not part of its value.
    EXPECT_EQ(calendar->GetDate(), At(2011, 6, 15));
    CRect fieldRect, calendarRect;
    field->GetWindowRect(&fieldRect);
    calendar->GetWindowRect(&calendarRect);
    EXPECT_EQ(calendarRect.right, fieldRect.right) << "right-aligned under the field";
    EXPECT_EQ(calendarRect.top, fieldRect.bottom);

    const int before = host->changes;
    const CPoint day = calendar->GetDayRect(At(2011, 6, 22)).CenterPoint();
    calendar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(day.x, day.y));
    calendar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(day.x, day.y));
    // Clicking a day closes the calendar once the queued messages are handled. The field then has
    // no calendar, and one notice is sent.
    Pump();
    EXPECT_EQ(field->GetDropDownCalendar(), nullptr);
    EXPECT_EQ(Value(), At(2011, 6, 22, 8, 45)) << "the day changes, the time stays";
    EXPECT_EQ(host->changes, before + 1);

    field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    field->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    calendar = field->GetDropDownCalendar();
    ASSERT_NE(calendar, nullptr);
    MSG esc{calendar->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // Esc is handled in PreTranslateMessage, which returns TRUE. The calendar closes and the value
    // is left as it was.
    EXPECT_TRUE(calendar->PreTranslateMessage(&esc));
    Pump();
    EXPECT_EQ(field->GetDropDownCalendar(), nullptr) << "Esc closes the calendar";
    EXPECT_EQ(Value(), At(2011, 6, 22, 8, 45));
}

TEST_F(DateTimeTest, FieldsAndTheirCalendarsComeAndGoWithoutLeakingGdiObjects) {
    // The first round makes what stays for the process; a popup calendar takes the focus,
    // which costs Wine about two seconds a round, so one round is measured.
    int before = 0;
    for (int round = 0; round < 2; round++) {
        if (round == 1) before = GdiObjects();
        Field(At(2011, 6, 15, 8, 45), [](CFixedLocaleDateTime& f) { f.m_bShowCheckBox = TRUE; });
        field->UpdateWindow();
        const CPoint button = field->GetDropDownRect().CenterPoint();
        field->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
        field->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
        ASSERT_NE(field->GetDropDownCalendar(), nullptr);
        field->GetDropDownCalendar()->UpdateWindow();
        const HWND open = field->GetDropDownCalendar()->m_hWnd;
        // The first round closes the calendar first; the measured one deletes the field with it open.
        if (round == 0) field->CloseCalendar(nullptr);
        delete field;
        // The pointer is cleared so that TearDown's delete does nothing.
        field = nullptr;
        Pump();
        EXPECT_FALSE(::IsWindow(open)) << "the calendar goes with the field";
    }
    // The count is taken before round 1 builds its field, so the check covers only the measured
    // round.
    EXPECT_EQ(GdiObjects(), before);
}

}  // namespace
