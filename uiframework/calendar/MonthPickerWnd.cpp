/*
 * Runs the pop-up month list. The constructor sets the top row to the calendar's first month plus
 * the clicked block minus three, so the middle row shows that block's month, and marks the
 * calendar's picker open until the destructor clears it. Creation takes the mouse capture,
 * measures the locale's month names and centres the window on the point given to Create. Moves
 * inside the list pick the hot row and stop scrolling. Moves outside clear the hot row and start
 * the timer, which steps the list one month per tick. A release applies the hot row to the
 * calendar and closes the list; Cancel closes it without a change.
 */
#include "uiframework/calendar/MonthPickerWnd.h"
#include <algorithm>
#include "platform/Dc.h"
#include "platform/OleDateTime.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/LocaleSwitch.h"
#include "uiframework/core/MemDC.h"

namespace {

// Steps the month and year by delta months through one count of months since year 0. Example:
// October 1999 with delta 2 gives 23988+9+2 = 23999, so year 1999 and month 23999%12+1 = 12; delta
// 3 gives 24000, which is January 2000.
void PickerStepMonth(int& month, int& year, int delta) {
    const int index = year * 12 + (month - 1) + delta;
    year = index / 12;
    month = index % 12 + 1;
}

}  // namespace

CKvoPMonthPickerWnd::CKvoPMonthPickerWnd(CKvoPCalendarWnd* pCalendar, int nBlock)
    : m_pCalendar(pCalendar), m_nBlock(nBlock) {
    m_nMonth = pCalendar->GetFirstMonth();
    m_nYear = pCalendar->GetFirstYear();
    // The top row is three months before the clicked block's month, which is the calendar's first
    // month plus nBlock. That month therefore lands in row 3, the middle of kRows and the initial
    // hot row.
    PickerStepMonth(m_nMonth, m_nYear, nBlock - 3);
    // Marks the calendar's picker open while this list exists; the destructor, reached through
    // PostNcDestroy, clears the mark.
    m_pCalendar->SetPickerOpen(TRUE);
}

CKvoPMonthPickerWnd::~CKvoPMonthPickerWnd() {
    if (m_pCalendar) m_pCalendar->SetPickerOpen(FALSE);
}

BOOL CKvoPMonthPickerWnd::Create(int x, int y) {
    // The class is registered once per process. The window starts with no size at (x, y), and
    // OnCreate sizes it and centres it on that point.
    static LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
    const BOOL created = CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"", WS_POPUP, x, y,
                                  0, 0, nullptr, nullptr);
    return created;
}

CString CKvoPMonthPickerWnd::GetRowText(int nRow) const {
    int month = m_nMonth, year = m_nYear;
    PickerStepMonth(month, year, nRow);
    CString text;
    // A year below 1000 gets leading zeros, so every row shows four year digits.
    text.Format(L"%s %04d", m_strMonthNames[month - 1].GetString(), year);
    return text;
}

int CKvoPMonthPickerWnd::OnCreate() {
    // Capture routes moves and the release outside the list to this window, which the hot-row
    // clearing and edge scrolling rely on.
    SetCapture();
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, kvoGlobalData.m_fontRegular.GetSafeHandle());
    int widest = 0, tallest = 0;
    {
        // Month names follow the locale the switch sets, only inside this block. The current year
        // serves only to build valid dates for the names.
        CKvoPLocaleSwitch locale;
        const int year = COleDateTime::GetCurrentTime().GetYear();
        for (int month = 1; month <= 12; month++) {
            m_strMonthNames[month - 1] = COleDateTime(year, month, 1, 0, 0, 0).Format(L"%B");
            SIZE size{};
            const CString& name = m_strMonthNames[month - 1];
            ::GetTextExtentPoint32W(dc, name, name.GetLength(), &size);
            widest = std::max(widest, (int)size.cx);
            tallest = std::max(tallest, (int)size.cy);
        }
    }
    // Width of a space and four digits, the year text every row carries.
    SIZE year{};
    ::GetTextExtentPoint32W(dc, L" 9999", 5, &year);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    // Example: names 16 px tall give rows of 20 px and a window 7*16+30 = 142 px high. That holds
    // the 140 px of rows plus 2 px.
    m_nRowHeight = tallest + 4;
    const int width = year.cx + widest + 20;
    const int height = kRows * tallest + 30;
    CRect window;
    GetWindowRect(&window);
    // Moves the window from the Create point so that the point becomes its centre.
    SetWindowPos(nullptr, window.left - width / 2, window.top - height / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    // The timer runs from the start, so a cursor already above or below the list scrolls it
    // without any move.
    RestartTimer(kScrollInterval);
    return 0;
}

void CKvoPMonthPickerWnd::RestartTimer(UINT nDelay) {
    m_nScrollDelay = nDelay;
    SetTimer(kScrollTimer, nDelay);
}

void CKvoPMonthPickerWnd::OnPaint() {
    CPaintDC paintDC(this);
    CKvoPMemDC memDC(paintDC, this);
    CDC* pDC = &memDC.GetDC();
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, kvoGlobalData.m_clrWindow);
    CBrush frame(kvoGlobalData.m_clrWindowText);
    pDC->FrameRect(client, &frame);
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontRegular);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    for (int row = 0; row < kRows; row++) {
        CRect box(client.left + 1, client.top + row * m_nRowHeight, client.right - 1,
                  client.top + (row + 1) * m_nRowHeight);
        const BOOL hot = row == m_nHotRow;
        if (hot) pDC->FillSolidRect(box, kvoGlobalData.m_clrWindowText);
        pDC->SetTextColor(hot ? kvoGlobalData.m_clrWindow : kvoGlobalData.m_clrWindowText);
        pDC->DrawText(GetRowText(row), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CKvoPMonthPickerWnd::OnMouseMove(CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        KillTimer(kScrollTimer);
        // Rows start at client.top, and the clamp keeps the frame lines and the slack below the
        // last row on rows 0 to 6. max(1, …) avoids dividing by zero before the row height is set.
        const int hot = std::clamp((int)(point.y - 1) / std::max(1, m_nRowHeight), 0, kRows - 1);
        if (hot != m_nHotRow) {
            m_nHotRow = hot;
            RedrawWindow();
        }
    } else if (m_nHotRow != -1) {
        m_nHotRow = -1;
        RestartTimer(kScrollInterval);
        RedrawWindow();
    }
}

void CKvoPMonthPickerWnd::OnTimer() {
    // Each tick moves the list by one month toward the cursor's side and rearms itself. Inside the
    // list it only rearms at the normal interval.
    KillTimer(kScrollTimer);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    int distance = 0;
    if (cursor.y < client.top) {
        PickerStepMonth(m_nMonth, m_nYear, -1);
        distance = client.top - cursor.y;
    } else if (cursor.y >= client.bottom) {
        PickerStepMonth(m_nMonth, m_nYear, 1);
        distance = cursor.y - client.bottom + 1;
    } else {
        RestartTimer(kScrollInterval);
        return;
    }
    RedrawWindow();
    // The delay shrinks as the distance grows. With 20 px rows, a cursor 10 px away gives
    // 200*20/10 = 400 ms and one 80 px away gives 50 ms; anything further stays at
    // kFastestInterval.
    const int delay = (int)kScrollInterval * m_nRowHeight / std::max(1, distance);
    RestartTimer((UINT)std::max((int)kFastestInterval, delay));
}

void CKvoPMonthPickerWnd::OnLButtonUp() {
    KillTimer(kScrollTimer);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    if (m_nHotRow >= 0 && m_pCalendar) {
        int month = m_nMonth, year = m_nYear;
        // Row r shows the top month plus r; subtracting nBlock makes block nBlock show that month.
        // Example: block 1, top January 2000 and hot row 3 give March 2000 as the first month, so
        // block 1 shows April.
        PickerStepMonth(month, year, m_nHotRow - m_nBlock);
        m_pCalendar->SetFirstMonth(month, year, TRUE);
    }
    // Closing destroys the window, and PostNcDestroy deletes this object, so no member may be used
    // after this call.
    SendMessage(WM_CLOSE);
}

void CKvoPMonthPickerWnd::Cancel() {
    KillTimer(kScrollTimer);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    SendMessage(WM_CLOSE);
}

BOOL CKvoPMonthPickerWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Cancel();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CKvoPMonthPickerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The base creation runs first; its failure (-1) aborts before any capture or timer
        // starts.
        if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
        return OnCreate();
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint fills the whole client area through a memory DC, so skipping the erase avoids
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    // The list never takes activation, so the owner keeps the focus while the list is open.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: OnMouseMove(CPoint(lParam)); return 0;
    case WM_TIMER:
        if (wParam == kScrollTimer) OnTimer();
        return 0;
    case WM_LBUTTONUP: OnLButtonUp(); return 0;
    // A cancelled mode closes the list without a change, the same as Esc.
    case WM_CANCELMODE: Cancel(); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Cancel();
            return 0;
        }
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
