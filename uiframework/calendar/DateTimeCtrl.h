// CKvoPDateTimeCtrl: the framework's owner-drawn date and time field. It shows a row of parts
// (check box, day, month, year, hour, minute, day period) in the order of the user's locale;
// the selected part changes by typing digits or letters, by the arrow keys, Home and End, or
// by the up-down control at its right, within the control's range. An optional drop-down
// button opens a month calendar under the control; a date clicked there becomes the value.
//
// With a check box the value can be "no date": while the box is clear GetDate answers 0 and
// only the check box reacts. A change of the value is told to the parent as WM_COMMAND with
// the control's id and the notification code KVO_DTN_DATECHANGED.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "uiframework/calendar/SpinButtonCtrl.h"

class CKvoPCalendarWnd;

// The notification code of WM_COMMAND that tells the parent that the value changed.
const WORD KVO_DTN_DATECHANGED = EN_CHANGE;

class CKvoPDateTimeCtrl : public CButton {
    DECLARE_DYNAMIC(CKvoPDateTimeCtrl)
public:
    enum MonthFormat { MonthAbbreviated = 0, MonthFull = 1, MonthNumber = 2 };
    enum PartType {
        NoPart = 0,
        CheckBoxPart = 1,
        DayPart = 2,
        MonthPart = 3,
        YearPart = 4,
        HourPart = 5,
        MinutePart = 6,
        PeriodPart = 7
    };
    static constexpr int kMaxParts = 7;
    static constexpr int kButtonWidth = 17;
    static constexpr int kSpinWidth = 15;
    static constexpr UINT kSpinId = 1;

    CKvoPDateTimeCtrl();
    ~CKvoPDateTimeCtrl() override;

    // Creates the control as a child window; the settings below apply from the next layout.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 0 when the check box is clear; otherwise the value's date (today's when the date is not
    // shown) and time (midnight when the time is not shown), seconds 0.
    DATE GetDate() const;
    void SetDate(DATE date);
    // Limits; an invalid date (status not valid) leaves that side open. Layout keeps them within
    // 1 January 100 and 31 December 9999 23:59:59.
    void SetRange(const COleDateTime& minDate, const COleDateTime& maxDate);
    COleDateTime GetMinDate() const { return m_MinDate; }
    COleDateTime GetMaxDate() const { return m_MaxDate; }
    BOOL IsDateValid(const COleDateTime& date) const;
    // Called by the drop-down calendar as it closes; a null date closes it without a change.
    void CloseCalendar(const COleDateTime* pDate);
    // Days of the month (1-12) in the year.
    static int DaysInMonth(int month, int year);

    // Opens the drop-down calendar under the control.
    virtual void OnDropDown();
    // Tells the parent that the value changed.
    virtual void OnDateChanged();

    // Lays the parts out for the client rectangle and redraws.
    void AdjustControl(CRect rectClient);

    // --- settings (applied by the next AdjustControl)
    int m_monthFormat = MonthAbbreviated;
    BOOL m_bShowCheckBox = FALSE;
    BOOL m_bShowDropDown = TRUE;
    BOOL m_bShowDate = TRUE;
    BOOL m_bShowTime = TRUE;
    BOOL m_bShowSpin = TRUE;
    BOOL m_bAutoSize = FALSE;
    BOOL m_b2DigitsInYear = FALSE;
    int m_iYearLastOfWindow = 2029;
    BOOL m_bTakeClockFromLocale = TRUE;
    BOOL m_b24HoursFormat = TRUE;

    // --- state, for painting and tests
    int GetPartCount() const { return m_iPartsNumber; }
    int GetPartType(int nPart) const { return nPart >= 0 && nPart < m_iPartsNumber ? m_arPartsOrder[nPart] : NoPart; }
    CRect GetPartRect(int nPart) const { return nPart >= 0 && nPart < kMaxParts ? m_arPartRects[nPart] : CRect(); }
    int GetSelectedPart() const { return m_iPartNum; }
    void SelectPart(int nPart);
    BOOL IsTicked() const { return m_bChecked; }
    const COleDateTime& GetValue() const { return m_Date; }
    CRect GetDropDownRect() const { return m_rectDropButton; }
    CRect GetCheckBoxRect() const { return m_rectCheck; }
    CSpinButtonCtrl& GetSpin() { return m_wndSpin; }
    CKvoPCalendarWnd* GetDropDownCalendar() const { return m_pWndDropCalendar; }
    // The text a part shows for the value.
    CString GetPartText(int nPart) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A locale value of the user (date order, clock, separators, designators); tests put in
    // other locales' values.
    virtual CString GetLocaleString(LCTYPE type) const;

    void OnPaint();
    void OnLButtonDown(CPoint point);
    void OnLButtonUp();
    void OnKeyDown(UINT nChar);
    BOOL OnSetCursor();
    void PushDigit(int nDigit);
    void PushLetter(wchar_t ch);
    // Moves the selected part by ±1 (or to its first or last value with bHome / bEnd).
    void ChangeValue(int nDelta, BOOL bHome = FALSE, BOOL bEnd = FALSE);
    // Stores a new value when it is valid (and, with bDropEqual, differs); TRUE when stored.
    BOOL ApplyValue(const COleDateTime& date, BOOL bDropEqual);
    void ToggleCheck();
    void SelectNext(int nStep);
    int PartAt(CPoint point) const;
    CString PartFormat(int type) const;
    void RedrawPart(int nPart);
    void UpdateSpinState();
    // Closes an open drop-down calendar without a date and without its reports.
    void DropCalendarQuietly();

    // --- fields
    HFONT m_hFont = nullptr;
    CRect m_rectCheck, m_rectDropButton, m_rectText;
    COleDateTime m_Date;
    COleDateTime m_MinDate, m_MaxDate;
    int m_CurrPartType = NoPart;
    int m_iPartNum = -1;
    BOOL m_bCheckBoxIsAvailable = FALSE;
    BOOL m_bChecked = TRUE;
    int m_arPartsOrder[kMaxParts] = {};
    CRect m_arPartRects[kMaxParts];
    int m_iPartsNumber = 0;
    BOOL m_bIsFocused = FALSE;
    CString m_strDateSeparator, m_strTimeSeparator;
    int m_iPrevDigit = -1;
    CKvoPSpinButtonCtrl m_wndSpin;
    CKvoPCalendarWnd* m_pWndDropCalendar = nullptr;
    BOOL m_bDropButtonIsPressed = FALSE;
    int m_iControlWidth = 0, m_iControlHeight = 0;
    CString m_strPM, m_strAM;
    COleDateTime m_WidestDate;
    BOOL m_bWidestDateKnown = FALSE;
    int m_iYearPos = 0;
};
