// CKvoPMonthPickerWnd: the list of seven months a calendar opens on a month title, the clicked
// month in the middle row. It holds the mouse: moving over a row makes it hot, holding the
// cursor above or below the list scrolls it (faster the further away, down to 50 ms a month),
// releasing the button on a row shows that month in the clicked block, and releasing it
// elsewhere, Esc or a cancelled mode close the list without a change. It deletes itself when
// its window goes.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Wnd.h"

class CKvoPCalendarWnd;

class CKvoPMonthPickerWnd : public CWnd {
public:
    static constexpr UINT kScrollTimer = 1;
    static constexpr UINT kScrollInterval = 200;
    static constexpr UINT kFastestInterval = 50;
    static constexpr int kRows = 7;

    CKvoPMonthPickerWnd(CKvoPCalendarWnd* pCalendar, int nBlock);
    ~CKvoPMonthPickerWnd() override;

    // Creates the list centred on the screen point.
    virtual BOOL Create(int x, int y);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetFirstMonth() const { return m_nMonth; }
    int GetFirstYear() const { return m_nYear; }
    int GetHotRow() const { return m_nHotRow; }
    int GetRowHeight() const { return m_nRowHeight; }
    UINT GetScrollDelay() const { return m_nScrollDelay; }
    // The text of a row: "<month name> <year>".
    CString GetRowText(int nRow) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }
    int OnCreate();
    void OnPaint();
    void OnMouseMove(CPoint point);
    void OnTimer();
    void OnLButtonUp();
    void Cancel();
    void RestartTimer(UINT nDelay);

    CKvoPCalendarWnd* m_pCalendar = nullptr;
    int m_nMonth = 1, m_nYear = 2000;
    int m_nRowHeight = 0;
    int m_nHotRow = 3;
    int m_nBlock = 0;
    CString m_strMonthNames[12];
    UINT m_nScrollDelay = 0;
};
