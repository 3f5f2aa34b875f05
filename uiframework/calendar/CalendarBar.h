// CKvoPCalendarBar: a popup menu bar whose whole content is a month calendar. It fills the
// popup of a calendar menu button (a clicked date goes to that button and the menu closes),
// a torn-off copy of that popup, or stands alone as a control in any window (a clicked date
// goes to every calendar menu button of the bar's command, and the command to the owner).
//
// Its record (Serialize) follows the toolbar's: the notify flag and the command id, 32-bit
// each.
#pragma once
#include <windows.h>
#include "platform/OleDateTime.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/frames/PopupMenuBar.h"

class CKvoPCalendarMenuButton;

class CKvoPCalendarBar : public CKvoPPopupMenuBar {
    DECLARE_SERIAL(CKvoPCalendarBar)
public:
    // Style values: 2 shows week numbers, 4 allows multiple selection (1, 8 and 16 do nothing
    // here).
    enum { StyleWeekNumbers = 2, StyleMultipleSelection = 4, DefaultStyle = 27 };

    // Reports selection changes to its owner.
    CKvoPCalendarBar();
    // Starts on the date and reports the command; no selection reports.
    CKvoPCalendarBar(const COleDateTime& date, UINT uiCommandID);
    // A copy of another bar starting on its date, reporting selection changes.
    CKvoPCalendarBar(CKvoPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection);
    ~CKvoPCalendarBar() override;

    void Serialize(CArchive& ar) override;
    CSize CalcSize(BOOL bVertDock) override;
    // The status-bar prompt is the bar's command (the idle prompt when it is -1), whatever
    // the button.
    void ShowCommandPrompt(int nID) override;

    // --- added operations
    using CKvoPPopupMenuBar::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection);
    // A standing control: the calendar stretches over the rectangle, with a border; the parent
    // becomes the owner and the command target.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    virtual void OnSelectionChanged();
    virtual BOOL OnDateClicked(const COleDateTime& date);

    // style = (style & ~mask) | (flags & mask); the calendar follows the week-number and
    // multiple-selection values.
    void SetState(UINT flags, UINT mask);
    UINT GetState() const { return m_dwStyle; }
    CKvoPCalendarWnd& GetCalendar() { return m_wndCalendar; }
    COleDateTime GetDate() const { return m_wndCalendar.GetDate(); }
    void SetDate(const COleDateTime& date) { m_wndCalendar.SetDate(date); }
    UINT GetCommandID() const { return m_nCommandID; }
    BOOL IsNotify() const { return m_bNotify; }
    BOOL IsControlMode() const { return m_bControlMode; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // The calendar menu button whose popup holds this bar, or null.
    CKvoPCalendarMenuButton* GetParentMenuButton() const;
    void Init();

    // --- fields
    CKvoPCalendarWnd m_wndCalendar;
    UINT m_nCommandID = 0;
    BOOL m_bNotify = TRUE;
    UINT m_dwStyle = DefaultStyle;
    BOOL m_bControlMode = FALSE;

    DECLARE_MESSAGE_MAP()
};
