/*
 * A window control that shows appointments in one of four views (day, work week, week, month) and
 * forwards input to the current view. Storage holds the appointments. RefreshAppointments queries
 * the current view's range into m_Appointments, where occurrence clones belong to the control.
 * m_Selection holds pointers into that list. The control also keeps a linked calendar window
 * marking busy days, and offers clipboard and OLE drag and drop in a private format, tooltips over
 * truncated appointments and printing. The parent is told of changes through registered messages
 * sent by Notify while m_bNotifyParent is set. The first day of the week, the clipboard format and
 * the application images are shared by every control.
 */
#include "uiframework/planner/PlannerManagerCtrl.h"
#include <algorithm>
#include <set>
#include <vector>
#include "platform/App.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerView.h"
#include "uiframework/planner/PlannerPrintDay.h"
#include "uiframework/planner/PlannerPrintMonth.h"
#include "uiframework/planner/PlannerPrintWeek.h"
#include "uiframework/planner/PlannerTextEdit.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/PlannerViewDay.h"
#include "uiframework/planner/PlannerViewMonth.h"
#include "uiframework/planner/PlannerViewWeek.h"
#include "uiframework/planner/RecurrenceRule.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerManagerCtrl, CWnd)

const UINT KVOP_PLANNER_ADD_APPOINTMENT = ::RegisterWindowMessageW(L"KvoP_PLANNER_ADD_APPOINTMENT");
// These registered messages go to the parent through Notify. Only the answers to
// REMOVE_APPOINTMENT and ICONUPDOWN_CLICK are read.
const UINT KVOP_PLANNER_UPDATE_APPOINTMENT = ::RegisterWindowMessageW(L"KvoP_PLANNER_UPDATE_APPOINTMENT");
const UINT KVOP_PLANNER_REMOVE_APPOINTMENT = ::RegisterWindowMessageW(L"KvoP_PLANNER_REMOVE_APPOINTMENT");
const UINT KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS = ::RegisterWindowMessageW(L"KvoP_PLANNER_REMOVE_ALL_APPOINTMENTS");
const UINT KVOP_PLANNER_TYPE_CHANGED = ::RegisterWindowMessageW(L"KvoP_PLANNER_TYPE_CHANGED");
const UINT KVOP_PLANNER_DATE_CHANGED = ::RegisterWindowMessageW(L"KvoP_PLANNER_DATE_CHANGED");
const UINT KVOP_PLANNER_LBUTTONDBLCLK = ::RegisterWindowMessageW(L"KvoP_PLANNER_LBUTTONDBLCLK");
const UINT KVOP_PLANNER_KEYDOWN = ::RegisterWindowMessageW(L"KvoP_PLANNER_KEYDOWN");
const UINT KVOP_PLANNER_ICONUPDOWN_CLICK = ::RegisterWindowMessageW(L"KvoP_PLANNER_ICONUPDOWN_CLICK");

namespace {

// The process-wide settings and pictures of every planner control.
int s_nFirstDayOfWeek = 1;
// Stays 0 until the first control's constructor registers the format.
UINT s_nClipboardFormat = 0;
HIMAGELIST s_hAppImages = nullptr;
// Set by SetImages even when loading fails, so that drawing does not try the default bitmap again
// each time.
BOOL s_bAppImagesTried = FALSE;
// Posted by the control to itself when the in-place editor lost the focus: editing ends once
// the editor's own message handling is over.
const UINT kEndEditMessage = WM_APP + 0x3F1;

HBITMAP LoadFrameworkBitmap(UINT id) {
    return (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvoPPlannerManagerCtrl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
ON_MESSAGE(WM_TIMECHANGE, OnTimeChangeMsg)
END_MESSAGE_MAP()

CKvoPPlannerManagerCtrl::CKvoPPlannerManagerCtrl(CRuntimeClass* storageClass, CRuntimeClass* clockClass) {
    // Each class falls back to its default when it is null, not derived from the expected base, or
    // not creatable.
    SetStorageClass(storageClass);
    SetClockIconsClass(clockClass);
    auto& rules = CKvoPRecurrenceRuleRegistrator::Get();
    for (CRuntimeClass* rule : {RUNTIME_CLASS(CKvoPRecurrenceRuleDaily), RUNTIME_CLASS(CKvoPRecurrenceRuleWeekly),
                                RUNTIME_CLASS(CKvoPRecurrenceRuleMonthly), RUNTIME_CLASS(CKvoPRecurrenceRuleYearly)}) {
        bool known = false;
        // The rule registrator is shared, so each of the four rules is added only if an earlier
        // control has not already added it.
        for (INT_PTR i = 0; i < rules.GetRuleCount(); ++i) known = known || rules.GetRule(i) == rule;
        if (!known) rules.AddRule(rule);
    }
    if (!s_nClipboardFormat) s_nClipboardFormat = ::RegisterClipboardFormatW(L"KvoPPlannerManagerClpFmt");
    m_Views[KVOP_PLANNER_TYPE_DAY] = std::make_unique<CKvoPPlannerViewDay>();
    m_Views[KVOP_PLANNER_TYPE_WORK_WEEK] = std::make_unique<CKvoPPlannerViewWorkWeek>();
    m_Views[KVOP_PLANNER_TYPE_WEEK] = std::make_unique<CKvoPPlannerViewWeek>();
    m_Views[KVOP_PLANNER_TYPE_MONTH] = std::make_unique<CKvoPPlannerViewMonth>();
    LoadIcons();
    // The week starts on Monday with a 24-hour clock, on Sunday with a 12-hour one.
    wchar_t clock[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, clock, 8);
    s_nFirstDayOfWeek = clock[0] == L'1' ? 1 : 0;
    // The day view is activated with no previous view, before any window exists. Its date is today
    // and its selection an empty one at the first working hour; with m_nFirstWorkingHour 8 that is
    // today 08:00.
    m_pCurrentView = m_Views[KVOP_PLANNER_TYPE_DAY].get();
    m_pCurrentView->Activate(this, nullptr);
    COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    m_pCurrentView->SetCurrentDate(today);
    COleDateTime start = today + COleDateTimeSpan(0, m_nFirstWorkingHour, 0, 0);
    m_pCurrentView->SetSelection(start, start, TRUE);
}

// Releases the print object first. Destroying the window runs OnDestroy, which unlinks the
// calendar and empties the storage. Then the shown clones are freed and the views are released
// before the icon list.
CKvoPPlannerManagerCtrl::~CKvoPPlannerManagerCtrl() {
    m_pPrint.reset();
    if (::IsWindow(m_hWnd)) DestroyWindow();
    SetCalendar(nullptr);
    ClearAppointments();
    if (m_pCurrentView) m_pCurrentView->Deactivate();
    for (auto& view : m_Views) view.reset();
    if (m_hIcons) ImageList_Destroy(m_hIcons);
}

void CKvoPPlannerManagerCtrl::SetStorageClass(CRuntimeClass* storageClass) {
    if (!storageClass || !storageClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPAppointmentBaseStorage)) ||
        !storageClass->m_pfnCreateObject)
        storageClass = RUNTIME_CLASS(CKvoPAppointmentStorage);
    // The shown list and the selection hold pointers obtained from the storage being replaced, so
    // they are emptied before it goes.
    ClearAppointments();
    m_Selection.RemoveAll();
    m_pStorage.reset(static_cast<CKvoPAppointmentBaseStorage*>(storageClass->CreateObject()));
}

void CKvoPPlannerManagerCtrl::SetClockIconsClass(CRuntimeClass* clockClass) {
    if (!clockClass || !clockClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPPlannerClockIcons)) ||
        !clockClass->m_pfnCreateObject)
        clockClass = RUNTIME_CLASS(CKvoPPlannerClockIcons);
    m_pClockIcons.reset(static_cast<CKvoPPlannerClockIcons*>(clockClass->CreateObject()));
}

int CKvoPPlannerManagerCtrl::GetFirstDayOfWeek() {
    return s_nFirstDayOfWeek;
}

void CKvoPPlannerManagerCtrl::LoadIcons() {
    HBITMAP bitmap = LoadFrameworkBitmap(IDB_KVOP_PLANNER_ICONS);
    if (!bitmap) return;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    // The bitmap holds two icons side by side, with magenta transparent. Any failure leaves no
    // list and a size of 0 × 0.
    m_nIconWidth = info.bmWidth / 2;
    m_nIconHeight = info.bmHeight;
    m_hIcons = m_nIconWidth > 0 ? ImageList_Create(m_nIconWidth, m_nIconHeight, ILC_COLOR24 | ILC_MASK, 2, 0) : nullptr;
    if (!m_hIcons || ImageList_AddMasked(m_hIcons, bitmap, RGB(255, 0, 255)) < 0) {
        if (m_hIcons) ImageList_Destroy(m_hIcons);
        m_hIcons = nullptr;
        m_nIconWidth = m_nIconHeight = 0;
    }
    ::DeleteObject(bitmap);
}

void CKvoPPlannerManagerCtrl::DrawIconImage(CDC* dc, const CPoint& point, int index) const {
    if (!m_hIcons || !dc) return;
    // ImageList_GetIcon returns a new icon, which is destroyed after each drawing.
    HICON icon = ImageList_GetIcon(m_hIcons, index, ILD_NORMAL);
    if (!icon) return;
    ::DrawIconEx(dc->GetSafeHdc(), point.x, point.y, icon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(icon);
}

// Replaces the image list shared by all controls. It marks the load as tried even when it fails,
// so the default set is not loaded afterwards.
BOOL CKvoPPlannerManagerCtrl::SetImages(UINT bitmapId, int imageWidth) {
    if (s_hAppImages) ImageList_Destroy(s_hAppImages);
    s_hAppImages = nullptr;
    s_bAppImagesTried = TRUE;
    if (!bitmapId || imageWidth <= 0) return FALSE;
    HBITMAP bitmap = LoadFrameworkBitmap(bitmapId);
    if (!bitmap) return FALSE;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    UINT depth = 0;
    switch (info.bmBitsPixel) {
    case 4: depth = ILC_COLOR4; break;
    case 8: depth = ILC_COLOR8; break;
    case 16: depth = ILC_COLOR16; break;
    case 24: depth = ILC_COLOR24; break;
    case 32: depth = ILC_COLOR32; break;
    default: break;
    }
    // Example: a bitmap 160 pixels wide with 16-pixel images gives 10 images. A bitmap narrower
    // than one image creates no list.
    int count = info.bmWidth / imageWidth;
    if (count > 0) {
        s_hAppImages = ImageList_Create(imageWidth, info.bmHeight, depth | ILC_MASK, count, 0);
        if (s_hAppImages && ImageList_AddMasked(s_hAppImages, bitmap, RGB(255, 0, 255)) < 0) {
            ImageList_Destroy(s_hAppImages);
            s_hAppImages = nullptr;
        }
    }
    ::DeleteObject(bitmap);
    return s_hAppImages != nullptr;
}

CSize CKvoPPlannerManagerCtrl::GetImageSize() {
    // The default set (16-pixel images) is loaded lazily, at most once, and only if SetImages was
    // never called.
    if (!s_hAppImages && !s_bAppImagesTried) SetImages(IDB_KVOP_PLANNER_APP_IMAGES, 16);
    int cx = 0, cy = 0;
    if (s_hAppImages) ImageList_GetIconSize(s_hAppImages, &cx, &cy);
    return CSize(cx, cy);
}

void CKvoPPlannerManagerCtrl::DrawImage(CDC* dc, const CPoint& point, int index) {
    if (!s_hAppImages && !s_bAppImagesTried) SetImages(IDB_KVOP_PLANNER_APP_IMAGES, 16);
    if (!s_hAppImages || !dc || index < 0 || index >= ImageList_GetImageCount(s_hAppImages)) return;
    ImageList_Draw(s_hAppImages, index, dc->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

// --- window

BOOL CKvoPPlannerManagerCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    CString className = KvoRegisterWindowClass(L"KvoPPlannerManagerCtrl");
    return CWnd::Create(className, L"", style, rect, parent, id);
}

int CKvoPPlannerManagerCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // The scroll bar starts with an empty rectangle. AdjustLayout at the end of OnCreate hands the
    // layout to the current view.
    m_wndScrollBar.CreateEx(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this,
                            KVOP_PLANNER_SCROLLBAR_ID);
    m_DropTarget.Register(this);
    if (m_wndToolTip.Create(this)) {
        m_wndToolTip.Activate(TRUE);
        m_wndToolTip.SetMaxTipWidth(150);
        m_wndToolTip.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    AdjustLayout(FALSE);
    return 0;
}

// The current view is deactivated with the window, and AdjustLayout activates it again if a new
// window is created. RemoveAll(FALSE) empties the storage, telling the parent if it held plain
// appointments.
void CKvoPPlannerManagerCtrl::OnDestroy() {
    SetCalendar(nullptr);
    m_DropTarget.Revoke();
    RemoveToolTips();
    RemoveAll(FALSE);
    if (m_pCurrentView) m_pCurrentView->Deactivate();
    CWnd::OnDestroy();
}

void CKvoPPlannerManagerCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    AdjustLayout(TRUE);
}

void CKvoPPlannerManagerCtrl::AdjustLayout(BOOL redraw) {
    // A view left by the window's destruction comes back with the window.
    if (m_pCurrentView && !m_pCurrentView->IsActive() && ::IsWindow(m_hWnd)) {
        m_pCurrentView->Activate(this, nullptr);
        return;
    }
    if (m_pCurrentView) m_pCurrentView->UpdateLayout(redraw);
}

HFONT CKvoPPlannerManagerCtrl::GetPlannerFont() const {
    return m_pCurrentView->GetFontHandle();
}

LRESULT CKvoPPlannerManagerCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam) {
    m_pCurrentView->SetFont((HFONT)wParam);
    AdjustLayout(TRUE);
    return 0;
}

LRESULT CKvoPPlannerManagerCtrl::OnGetFontMsg(WPARAM, LPARAM) {
    return (LRESULT)GetPlannerFont();
}

LRESULT CKvoPPlannerManagerCtrl::OnTimeChangeMsg(WPARAM, LPARAM) {
    // Only the day and work-week views are handed the minute timer id, as if that timer had fired.
    if (m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK)
        m_pCurrentView->OnTimer(KVOP_PLANNER_TIMER_MINUTE);
    return 0;
}

void CKvoPPlannerManagerCtrl::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    // Painting stops at the right edge of the view's content rectangle.
    client.right = m_pCurrentView->GetContentRect().right;
    m_pCurrentView->Paint(dc, client);
}

void CKvoPPlannerManagerCtrl::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    client.right = m_pCurrentView->GetContentRect().right;
    if (client.IsRectEmpty()) return;
    // Draws into a memory bitmap and copies it to the screen in one BitBlt. If the bitmap cannot
    // be made, it paints straight into the paint DC.
    HDC memory = ::CreateCompatibleDC(paint.GetSafeHdc());
    HBITMAP bitmap = memory ? ::CreateCompatibleBitmap(paint.GetSafeHdc(), client.Width(), client.Height()) : nullptr;
    CDC* target = &paint;
    CDC memoryDC;
    HGDIOBJ oldBitmap = nullptr;
    if (bitmap) {
        memoryDC.Attach(memory);
        oldBitmap = ::SelectObject(memory, bitmap);
        target = &memoryDC;
    }
    ::SetBkMode(target->GetSafeHdc(), TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(target->GetSafeHdc(), GetPlannerFont());
    OnDraw(target);
    ::SelectObject(target->GetSafeHdc(), oldFont);
    if (bitmap) {
        ::BitBlt(paint.GetSafeHdc(), 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, oldBitmap);
        // The memory DC is detached so the CDC wrapper does not own it; it is deleted explicitly
        // below.
        memoryDC.Detach();
        ::DeleteObject(bitmap);
    }
    if (memory) ::DeleteDC(memory);
}

void CKvoPPlannerManagerCtrl::RedrawNow() {
    // Invalidates and paints at once rather than waiting for WM_PAINT.
    if (::IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CKvoPPlannerManagerCtrl::Notify(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answers 0 when notifications are off, there is no window, or there is no parent. Callers
    // treat 0 as the default answer.
    if (!m_bNotifyParent || !::IsWindow(m_hWnd)) return 0;
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageW(parent, message, wParam, lParam) : 0;
}

// --- types and dates

CKvoPPlannerView* CKvoPPlannerManagerCtrl::GetView(int type) const {
    // The four type constants are indices 0-3 into m_Views; anything else gives null.
    return type >= 0 && type < 4 ? m_Views[type].get() : nullptr;
}

int CKvoPPlannerManagerCtrl::GetDayCount() const {
    // The 0.5 rounds the floating day difference to a whole number. Example: Monday to Wednesday
    // is 2 days apart, so the count is 3.
    return (int)((GetDateEnd().DatePart() - GetDateStart().DatePart()).GetTotalDays() + 0.5) + 1;
}

void CKvoPPlannerManagerCtrl::SetTimeDelta(int delta, BOOL redraw) {
    if (delta == m_nTimeDelta) return;
    m_nTimeDelta = delta;
    AdjustLayout(redraw);
}

// The same type or an unknown type is ignored. Redrawing is held off until the new view has its
// selection. The selected appointments are remembered as pointers and reselected only where the
// new view's list still holds them.
void CKvoPPlannerManagerCtrl::SetType(int type, BOOL redraw) {
    CKvoPPlannerView* next = GetView(type);
    if (type == m_nType || !next) return;
    const BOOL window = ::IsWindow(m_hWnd);
    if (window) SendMessage(WM_SETREDRAW, FALSE);
    CKvoPAppointmentArray remembered;
    remembered.Copy(m_Selection);
    CKvoPPlannerView* old = m_pCurrentView;
    COleDateTime selStart = old->GetSelectionStart(), selEnd = old->GetSelectionEnd();
    const int oldType = m_nType;
    HFONT font = old->GetFontHandle();
    old->Deactivate();
    m_nType = type;
    m_pCurrentView = next;
    next->Activate(this, old);
    if (type == KVOP_PLANNER_TYPE_DAY || type == KVOP_PLANNER_TYPE_WORK_WEEK) {
        // Coming from week or month, or with the old selection outside the new range, the
        // selection collapses to the first working hour of the range's first day. Example: with
        // hour 8 and a range starting Monday, both ends become Monday 08:00.
        if (oldType == KVOP_PLANNER_TYPE_WEEK || oldType == KVOP_PLANNER_TYPE_MONTH ||
            std::min(selStart, selEnd) < next->GetDateStart() || std::max(selStart, selEnd) > next->GetDateEnd()) {
            selStart = selEnd = next->GetDateStart() + COleDateTimeSpan(0, m_nFirstWorkingHour, 0, 0);
        }
    }
    next->SetSelection(selStart, selEnd, FALSE);
    RestoreSelection(remembered, FALSE);
    (void)font;
    if (window) {
        SendMessage(WM_SETREDRAW, TRUE);
        if (redraw) RedrawNow();
    }
    UpdateCalendarsSelection();
    // The parent gets the old type in wParam and the new type in lParam.
    Notify(KVOP_PLANNER_TYPE_CHANGED, oldType, type);
}

void CKvoPPlannerManagerCtrl::SetDate(const COleDateTime& dateIn, BOOL redraw) {
    const COleDateTime date = dateIn.DatePart();
    CKvoPPlannerView* view = m_pCurrentView;
    if (date == view->GetDate()) return;
    // In week and month views, a date inside the shown range whose range start is unchanged moves
    // only the current date and selects that whole day. Otherwise the view moves to the date.
    if (m_nType == KVOP_PLANNER_TYPE_WEEK || m_nType == KVOP_PLANNER_TYPE_MONTH) {
        if (date >= view->GetDateStart() && date <= view->GetDateEnd() &&
            view->CalcRangeStart(date) == view->GetDateStart()) {
            ClearSelection();
            view->SetDateOnly(date);
            view->SetSelection(date, date, TRUE);
            OnDateChanged();
        } else {
            view->SetCurrentDate(date);
            OnDateChanged();
        }
        return;
    }
    const BOOL window = ::IsWindow(m_hWnd);
    if (window) SendMessage(WM_SETREDRAW, FALSE);
    const COleDateTime oldStart = view->GetSelectionStart(), oldEnd = view->GetSelectionEnd();
    const bool inRange = date >= view->GetDateStart() && date <= view->GetDateEnd();
    // A multi-day view that already shows the date keeps its range and moves only the current
    // date.
    if (GetDayCount() > 1 && inRange) {
        view->SetDateOnly(date);
    } else if (m_nType == KVOP_PLANNER_TYPE_WORK_WEEK && date >= view->GetDateStart() &&
               date <= view->GetDateStart() + COleDateTimeSpan(6, 23, 59, 59)) {
        if (window) SendMessage(WM_SETREDRAW, TRUE);
        OnDateChanged();
        return;
    } else {
        view->SetCurrentDate(date);
        // If the date is still past the range end after the move, the current date becomes the
        // range's first day.
        if (m_nType == KVOP_PLANNER_TYPE_WORK_WEEK && date > view->GetDateEnd())
            view->SetDateOnly(view->GetDateStart());
    }
    // The selection keeps its time of day and its length on the new date.
    const COleDateTimeSpan length = oldEnd - oldStart;
    // Example: a selection from Tuesday 10:00 to 11:30 becomes Thursday 10:00 to 11:30. If that
    // leaves the range, it collapses to the first working hour of that day.
    COleDateTime start = view->GetDate() + (oldStart - oldStart.DatePart());
    COleDateTime end = start + length;
    if (std::min(start, end) < view->GetDateStart() || std::max(start, end) > view->GetDateEnd())
        start = end = start.DatePart() + COleDateTimeSpan(0, m_nFirstWorkingHour, 0, 0);
    view->SetSelection(start, end, FALSE);
    if (window) {
        SendMessage(WM_SETREDRAW, TRUE);
        if (redraw) RedrawNow();
    }
    OnDateChanged();
}

void CKvoPPlannerManagerCtrl::OnDateChanged() {
    UpdateCalendarsSelection();
    Notify(KVOP_PLANNER_DATE_CHANGED, 0, 0);
}

// --- the linked calendar

void CKvoPPlannerManagerCtrl::SetCalendar(CKvoPCalendarWnd* calendar) {
    if (calendar == m_pCalendar) return;
    CKvoPCalendarWnd* old = m_pCalendar;
    // m_pCalendar is cleared before the old calendar is unlinked, and the new one is stored before
    // it is linked. A call back into SetCalendar from either then returns at once.
    m_pCalendar = nullptr;
    if (old && old->GetPlanner() == this) old->SetPlanner(nullptr);
    m_pCalendar = calendar;
    // The remembered visible range is reset so that UpdateCalendarsState records the new
    // calendar's range.
    m_dateCalendarFirst = m_dateCalendarLast = COleDateTime();
    if (!calendar) return;
    if (calendar->GetPlanner() != this) calendar->SetPlanner(this);
    UpdateCalendarsSelection();
    UpdateCalendarsState();
}

void CKvoPPlannerManagerCtrl::UpdateCalendarsSelection() {
    if (!m_pCalendar || !m_pCurrentView) return;
    COleDateTime first = GetDateStart().DatePart();
    int days = GetDayCount();
    if (m_nType == KVOP_PLANNER_TYPE_WEEK && GetFirstDayOfWeek() != 1) {
        // For the week view with a first weekday other than 1, the seven days starting from
        // GetFirstWeekDay replace the view's own range.
        first = GetFirstWeekDay(GetDate().DatePart(), GetFirstDayOfWeek() + 1);
        days = 7;
    }
    std::vector<COleDateTime> wanted;
    // At least one date is wanted, so wanted.front() below is always valid.
    for (int i = 0; i < std::max(days, 1); ++i) wanted.push_back(first + COleDateTimeSpan((double)i));
    std::vector<COleDateTime> selected;
    m_pCalendar->GetSelectedDates(selected);
    std::sort(selected.begin(), selected.end());
    // The calendar is changed only when its sorted selection differs day by day from the wanted
    // dates.
    const bool same = selected.size() == wanted.size() && std::equal(selected.begin(), selected.end(), wanted.begin(),
                                                                     [](const COleDateTime& a, const COleDateTime& b) {
                                                                         return a.DatePart() == b.DatePart();
                                                                     });
    if (!same) {
        if (m_pCalendar->IsMultipleSelection())
            m_pCalendar->SetSelectedDates(wanted, FALSE, TRUE);
        else
            m_pCalendar->SetDate(wanted.front(), FALSE, FALSE, TRUE);
    }
    // The marks are refreshed only when the calendar's visible range has changed since the last
    // UpdateCalendarsState.
    if (m_pCalendar->GetFirstVisibleDate() != m_dateCalendarFirst ||
        m_pCalendar->GetLastVisibleDate() != m_dateCalendarLast)
        UpdateCalendarsState();
}

void CKvoPPlannerManagerCtrl::UpdateCalendarsState() {
    if (!m_pCalendar) return;
    const COleDateTime first = m_pCalendar->GetFirstVisibleDate().DatePart();
    const COleDateTime last = m_pCalendar->GetLastVisibleDate().DatePart();
    m_dateCalendarFirst = m_pCalendar->GetFirstVisibleDate();
    m_dateCalendarLast = m_pCalendar->GetLastVisibleDate();
    CKvoPAppointmentArray found;
    // The query covers the visible days through 23:59:59 of the last one.
    QueryAppointments(found, first, last + COleDateTimeSpan(0, 23, 59, 59));
    std::vector<COleDateTime> marks;
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        const CKvoPAppointment* app = found[i];
        // All-day appointments mark nothing. A timed one marks each shown day from its start to
        // its finish. Example: Tuesday 22:00 to Thursday 00:00 marks Tuesday and Wednesday.
        if (!app->IsAllDay()) {
            COleDateTime day = app->GetStart().DatePart();
            COleDateTime end = app->GetFinish().DatePart();
            // A finish at midnight ends the day before.
            if (app->GetFinish() == end && end > day) end -= COleDateTimeSpan(1.0);
            // Only the days the calendar shows: a very long appointment costs no more.
            day = std::max(day, first);
            end = std::min(end, last);
            for (; day <= end; day += COleDateTimeSpan(1.0)) marks.push_back(day);
        }
        // Occurrences from the query belong to this caller and are deleted once read.
        if (app->IsRecurrenceClone()) delete app;
    }
    m_pCalendar->MarkDates(marks, TRUE);
}

// --- appointments

void CKvoPPlannerManagerCtrl::QueryAppointments(CKvoPAppointmentArray& appointments, const COleDateTime& from,
                                                const COleDateTime& to) {
    m_pStorage->Query(appointments, from, to);
}

void CKvoPPlannerManagerCtrl::ClearAppointments() {
    // Only occurrence clones are deleted here; the other entries belong to the storage.
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i)
        if (m_Appointments[i] && m_Appointments[i]->IsRecurrenceClone()) delete m_Appointments[i];
    m_Appointments.RemoveAll();
}

void CKvoPPlannerManagerCtrl::RefreshAppointments() {
    // The selection points into the shown list, so it is cleared before the list is rebuilt.
    ClearSelection();
    ClearAppointments();
    QueryAppointments(m_Appointments, m_pCurrentView->GetDateStart(), m_pCurrentView->GetDateEnd());
}

int CKvoPPlannerManagerCtrl::HitTest(const CPoint& point) const {
    return m_pCurrentView->HitTest(point);
}
int CKvoPPlannerManagerCtrl::HitTestArea(const CPoint& point) const {
    return m_pCurrentView->HitTestArea(point);
}
int CKvoPPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const {
    return m_pCurrentView->HitTestAppointment(point);
}

BOOL CKvoPPlannerManagerCtrl::NeedsFullLayout(const CKvoPAppointment& appointment) const {
    // A long appointment in a day or work-week view gets a full UpdateLayout; anything else needs
    // only LayoutAppointments.
    return appointment.IsLong() && (m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK);
}

BOOL CKvoPPlannerManagerCtrl::AddAppointment(CKvoPAppointment* appointment, BOOL refresh, BOOL redraw) {
    if (!appointment) return FALSE;
    // An occurrence is filed as an exception of its series and deleted by the storage: what is
    // told and laid out from then on is the series.
    const BOOL occurrence = appointment->IsRecurrenceClone();
    // The series id is read before Add, because Add deletes an occurrence it turns into an
    // exception.
    const DWORD series = appointment->GetRecurrenceID();
    if (!m_pStorage->Add(appointment)) return FALSE;
    if (occurrence) appointment = m_pStorage->GetSeries(series);
    // With no master found, the occurrence is gone and TRUE is answered with no layout and no
    // notification.
    if (!appointment) return TRUE;
    if (refresh) RefreshAppointments();
    if (redraw && ::IsWindow(m_hWnd)) {
        if (NeedsFullLayout(*appointment))
            m_pCurrentView->UpdateLayout(FALSE);
        else
            m_pCurrentView->LayoutAppointments();
        RedrawNow();
    }
    Notify(KVOP_PLANNER_ADD_APPOINTMENT, 0, (LPARAM)appointment);
    if (refresh) UpdateCalendarsState();
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::UpdateAppointment(CKvoPAppointment* appointment, const COleDateTime& oldDate,
                                                BOOL refresh, BOOL redraw) {
    // Force is FALSE, so an appointment not found in the storage is not re-added, and FALSE is
    // returned.
    if (!appointment || !m_pStorage->Update(appointment, oldDate, FALSE)) return FALSE;
    if (refresh) {
        RefreshAppointments();
    } else {
        // Without a refresh, the shown list is only re-sorted in place and laid out again.
        SortPlannerAppointments(m_Appointments);
        m_pCurrentView->LayoutAppointments();
    }
    if (redraw) {
        m_pCurrentView->LayoutAppointments();
        RedrawNow();
    }
    Notify(KVOP_PLANNER_UPDATE_APPOINTMENT, 0, (LPARAM)appointment);
    if (refresh) UpdateCalendarsState();
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::RemoveSelected(BOOL refresh, BOOL redraw) {
    return DoRemoveSelected(refresh, redraw);
}

BOOL CKvoPPlannerManagerCtrl::RemoveSelectedQuietly(BOOL refresh, BOOL redraw) {
    // The parent is not asked about the removals, so every Notify answers 0; the flag is restored
    // afterwards.
    BOOL notify = m_bNotifyParent;
    m_bNotifyParent = FALSE;
    BOOL result = DoRemoveSelected(refresh, redraw);
    m_bNotifyParent = notify;
    return result;
}

BOOL CKvoPPlannerManagerCtrl::DoRemoveSelected(BOOL refresh, BOOL redraw) {
    m_pCurrentView->EndEditing();
    BOOL fullLayout = FALSE;
    std::set<DWORD> wholeSeries;
    CKvoPAppointmentArray selection;
    // A copy is walked because removal changes m_Selection through SetSelected and the storage.
    selection.Copy(m_Selection);
    for (INT_PTR i = 0; i < selection.GetSize(); ++i) {
        CKvoPAppointment* app = selection[i];
        if (NeedsFullLayout(*app)) fullLayout = TRUE;
        const bool occurrence = app->IsRecurrenceClone() != FALSE;
        if (occurrence && wholeSeries.count(app->GetRecurrenceID())) continue;
        // Parent's answer: -1 keeps the appointment. For an occurrence, 1 removes its whole
        // series, and later occurrences of that series in the selection are skipped. Any other
        // answer removes just this appointment, or for an occurrence adds a deleted exception.
        LRESULT answer = Notify(KVOP_PLANNER_REMOVE_APPOINTMENT, 0, (LPARAM)app);
        if (answer == -1) continue;
        CKvoPAppointment* target = app;
        if (occurrence && answer == 1) {
            if (CKvoPAppointment* master = m_pStorage->GetSeries(app->GetRecurrenceID())) {
                wholeSeries.insert(app->GetRecurrenceID());
                target = master;
            }
        }
        // The shown entry goes first: removing may delete the object.
        for (INT_PTR k = 0; k < m_Appointments.GetSize(); ++k)
            if (m_Appointments[k] == app) m_Appointments[k] = nullptr;
        if (target == app && occurrence) {
            app->SetSelected(FALSE);
            m_pStorage->Remove(app);  // deletes the occurrence, leaving a deleted exception
        } else {
            target->SetSelected(FALSE);
            m_pStorage->Remove(target);
            // When the whole series went, the clone still belongs to the control and is deleted
            // here.
            if (occurrence) delete app;
        }
    }
    // Removing a series may take away long occurrences still shown, which also calls for a full
    // layout.
    if (!fullLayout && !wholeSeries.empty())
        for (INT_PTR k = 0; k < m_Appointments.GetSize(); ++k)
            if (m_Appointments[k] && wholeSeries.count(m_Appointments[k]->GetRecurrenceID()) &&
                NeedsFullLayout(*m_Appointments[k]))
                fullLayout = TRUE;
    m_Selection.RemoveAll();
    // Empty entries of the shown list are dropped.
    for (INT_PTR k = m_Appointments.GetSize() - 1; k >= 0; --k)
        if (!m_Appointments[k]) m_Appointments.RemoveAt(k);
    if (refresh) RefreshAppointments();
    if (redraw && ::IsWindow(m_hWnd)) {
        if (fullLayout)
            m_pCurrentView->UpdateLayout(FALSE);
        else
            m_pCurrentView->LayoutAppointments();
        RedrawNow();
    }
    if (refresh) UpdateCalendarsState();
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::RemoveAll(BOOL redraw) {
    m_pCurrentView->EndEditing();
    // IsEmpty ignores masters, so the parent is told only when plain appointments existed before.
    BOOL wasEmpty = m_pStorage->IsEmpty();
    // The clones are freed before the storage empties, while their masters still exist.
    ClearAppointments();
    if (!m_pStorage->RemoveAll()) return FALSE;
    m_Selection.RemoveAll();
    if (redraw) RedrawNow();
    if (!wasEmpty) Notify(KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0);
    UpdateCalendarsState();
    return TRUE;
}

void CKvoPPlannerManagerCtrl::ClearSelection() {
    for (INT_PTR i = 0; i < m_Selection.GetSize(); ++i) m_Selection[i]->SetSelected(FALSE);
    m_Selection.RemoveAll();
}

void CKvoPPlannerManagerCtrl::SelectAppointment(CKvoPAppointment* appointment, BOOL select) {
    if (!appointment) return;
    // The flag is always set, and the selection list never holds a pointer twice.
    appointment->SetSelected(select);
    INT_PTR found = -1;
    for (INT_PTR i = 0; i < m_Selection.GetSize() && found < 0; ++i)
        if (m_Selection[i] == appointment) found = i;
    if (select && found < 0) m_Selection.Add(appointment);
    if (!select && found >= 0) m_Selection.RemoveAt(found);
}

void CKvoPPlannerManagerCtrl::RestoreSelection(const CKvoPAppointmentArray& list, BOOL redraw) {
    ClearSelection();
    // Only appointments still in the shown list are reselected, matched by pointer.
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i)
        for (INT_PTR k = 0; k < list.GetSize(); ++k)
            if (m_Appointments[i] == list[k]) SelectAppointment(m_Appointments[i], TRUE);
    if (redraw && GetSelectedCount() > 0) RedrawNow();
}

// --- input

LRESULT CKvoPPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_bCaptured) {
        // While the mouse is captured, Escape, Cancel, any double click and any right- or
        // middle-button press end tracking. The message is still handled normally afterwards.
        bool cancel = (message == WM_KEYDOWN && (wParam == VK_CANCEL || wParam == VK_ESCAPE)) ||
                      message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK ||
                      message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MBUTTONDOWN ||
                      message == WM_MBUTTONUP;
        if (cancel) OnCancelMode();
    }
    if (message == WM_CANCELMODE) {
        OnCancelMode();
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Losing focus in the in-place editor does not end editing at once. A posted message ends it
    // after the editor's own handling returns.
    if (message == WM_COMMAND && LOWORD(wParam) == KVOP_PLANNER_EDIT_ID && HIWORD(wParam) == EN_KILLFOCUS) {
        PostMessage(kEndEditMessage);
        return 0;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header && header->code == TTN_GETDISPINFOW && header->hwndFrom == m_wndToolTip.GetSafeHwnd())
            return OnToolTipText(reinterpret_cast<NMTTDISPINFOW*>(lParam));
    }
    if (message == kEndEditMessage) {
        m_pCurrentView->EndEditing();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CKvoPPlannerManagerCtrl::OnCancelMode() {
    StopCapture();
}

void CKvoPPlannerManagerCtrl::StopCapture() {
    if (!m_bCaptured) return;
    m_bCaptured = FALSE;
    m_pCurrentView->EndTracking();
    m_ptPress = m_ptCurrent = CPoint(0, 0);
    HWND previous = m_hWndPrevCapture;
    m_hWndPrevCapture = nullptr;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The window that held the capture before tracking began gets it back.
    if (previous && ::IsWindow(previous)) ::SetCapture(previous);
}

BOOL CKvoPPlannerManagerCtrl::OnMouseWheel(UINT flags, short delta, CPoint point) {
    m_pCurrentView->EndEditing();
    COleDateTime before = GetDate();
    BOOL handled = m_pCurrentView->OnMouseWheel(flags, delta, point);
    // Week and month views may change the date when scrolled, so the parent is told if they did.
    if ((m_nType == KVOP_PLANNER_TYPE_WEEK || m_nType == KVOP_PLANNER_TYPE_MONTH) && before != GetDate())
        OnDateChanged();
    return handled;
}

void CKvoPPlannerManagerCtrl::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    COleDateTime before = GetDate();
    m_pCurrentView->OnVScroll(code, position, scrollBar);
    if ((m_nType == KVOP_PLANNER_TYPE_WEEK || m_nType == KVOP_PLANNER_TYPE_MONTH) && before != GetDate())
        OnDateChanged();
}

void CKvoPPlannerManagerCtrl::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    m_pCurrentView->EndEditing();
    COleDateTime before = GetDate();
    int hit = m_pCurrentView->HitTest(point);
    if (hit == KVOP_PLANNER_HIT_ICON_UP || hit == KVOP_PLANNER_HIT_ICON_DOWN) {
        // A nonzero answer from the parent takes over the click.
        if (Notify(KVOP_PLANNER_ICONUPDOWN_CLICK, hit, 0) != 0) return;
        // Without that, the down icon in a week or month view switches to the day view at the
        // clicked date, redrawing once at the end.
        if (hit == KVOP_PLANNER_HIT_ICON_DOWN &&
            (m_nType == KVOP_PLANNER_TYPE_WEEK || m_nType == KVOP_PLANNER_TYPE_MONTH)) {
            COleDateTime date = m_pCurrentView->DateAtPoint(point);
            SendMessage(WM_SETREDRAW, FALSE);
            SetType(KVOP_PLANNER_TYPE_DAY, FALSE);
            if (!KvoIsNullDate(date) && date.DatePart() != GetDate()) SetDate(date, TRUE);
            SendMessage(WM_SETREDRAW, TRUE);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return;
        }
    }
    // Capture begins only when the view accepts the press. The window that held capture before is
    // remembered unless it is this control.
    if (m_pCurrentView->OnLButtonDown(flags, point)) {
        m_ptPress = m_ptCurrent = point;
        m_pCurrentView->BeginTracking();
        HWND previous = ::GetCapture();
        m_hWndPrevCapture = previous != m_hWnd ? previous : nullptr;
        ::SetCapture(m_hWnd);
        m_bCaptured = TRUE;
    }
    if (before != GetDate()) OnDateChanged();
}

void CKvoPPlannerManagerCtrl::OnLButtonUp(UINT flags, CPoint point) {
    // Anchor and tracked date are read first, because StopCapture ends the view's tracking.
    const COleDateTime anchor = m_pCurrentView->GetTrackingAnchor(), tracked = m_pCurrentView->GetTrackingDate();
    const BOOL wasCaptured = m_bCaptured;
    CancelDrag();
    StopCapture();
    m_pCurrentView->OnLButtonUp(flags, point);
    if (wasCaptured && anchor != tracked && GetSelectedCount() == 0 && !KvoIsNullDate(anchor) &&
        !KvoIsNullDate(tracked)) {
        COleDateTime start = std::min(anchor, tracked), finish = std::max(anchor, tracked);
        // In day views the range covers the last step too. Example: with 30-minute steps, dragging
        // from 9:00 to 10:00 selects 9:00-10:30.
        if (m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK)
            finish += m_pCurrentView->GetStepSpan();
        OnTimeRangeSelected(start, finish);
    }
}

void CKvoPPlannerManagerCtrl::OnTimeRangeSelected(const COleDateTime& start, const COleDateTime& finish) {
    CWnd* parent = GetParent();
    // Only a parent of the manager view class hears of the selected range.
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CKvoPPlannerManagerView)))
        static_cast<CKvoPPlannerManagerView*>(parent)->OnSelectTimeRange(start, finish);
}

void CKvoPPlannerManagerCtrl::OnMouseMove(UINT flags, CPoint point) {
    if (m_bCaptured) m_ptCurrent = point;
    // A move while captured with the left button down becomes an OLE drag once CanStartDrag allows
    // it.
    if (m_bCaptured && (flags & MK_LBUTTON) && CanStartDrag()) {
        StartDrag();
        return;
    }
    m_pCurrentView->OnMouseMove(flags, point);
}

BOOL CKvoPPlannerManagerCtrl::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
    if (hit == HTCLIENT && m_pCurrentView->OnSetCursor(wnd, hit, message)) return TRUE;
    return CWnd::OnSetCursor(wnd, hit, message);
}

void CKvoPPlannerManagerCtrl::OnRButtonDown(UINT flags, CPoint point) {
    SetFocus();
    m_pCurrentView->EndEditing();
    m_pCurrentView->OnRButtonDown(flags, point);
}

void CKvoPPlannerManagerCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    m_pCurrentView->EndEditing();
    m_pCurrentView->OnLButtonDblClk(flags, point);
    // The point is packed into lParam, x low and y high.
    Notify(KVOP_PLANNER_LBUTTONDBLCLK, flags, MAKELPARAM(point.x, point.y));
}

void CKvoPPlannerManagerCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    m_pCurrentView->EndEditing();
    COleDateTime before = GetDate();
    m_pCurrentView->OnKeyDown(key, repeat, flags);
    if (before != GetDate()) OnDateChanged();
    Notify(KVOP_PLANNER_KEYDOWN, key, MAKELPARAM(repeat, flags));
}

void CKvoPPlannerManagerCtrl::OnTimer(UINT_PTR id) {
    if (!m_pCurrentView->OnTimer(id)) CWnd::OnTimer(id);
}

// --- the clipboard

UINT CKvoPPlannerManagerCtrl::GetClipboardFormat() {
    return s_nClipboardFormat;
}

BOOL CKvoPPlannerManagerCtrl::CanCopy() const {
    // While the in-place editor exists, copying is its text, so TRUE is answered.
    if (::IsWindow(m_hWnd) && ::GetDlgItem(m_hWnd, KVOP_PLANNER_EDIT_ID)) return TRUE;
    return s_nClipboardFormat != 0 && m_Selection.GetSize() > 0;
}

BOOL CKvoPPlannerManagerCtrl::CanPaste() const {
    if (m_bReadOnly) return FALSE;
    // While editing, only plain text can be pasted.
    if (::IsWindow(m_hWnd) && ::GetDlgItem(m_hWnd, KVOP_PLANNER_EDIT_ID)) return ::IsClipboardFormatAvailable(CF_TEXT);
    return s_nClipboardFormat != 0 && ::IsClipboardFormatAvailable(s_nClipboardFormat);
}

HWND CKvoPPlannerManagerCtrl::ClipboardOwner() const {
    CWnd* main = AfxGetMainWnd();
    // The main window owns the clipboard when there is one, otherwise this control.
    return main && ::IsWindow(main->GetSafeHwnd()) ? main->GetSafeHwnd() : m_hWnd;
}

int CKvoPPlannerManagerCtrl::WriteSelected(CFile& file) const {
    CKvoPAppointmentArray copied;
    for (INT_PTR i = 0; i < m_Selection.GetSize(); ++i)
        if (m_Selection[i]->CanCopy()) copied.Add(m_Selection[i]);
    CArchive ar(&file, CArchive::store);
    // The count comes first, then the objects. Only appointments whose CanCopy agrees are written,
    // and the count returned can be 0.
    ar << (DWORD)copied.GetSize();
    for (INT_PTR i = 0; i < copied.GetSize(); ++i) ar.WriteObject(copied[i]);
    ar.Close();
    return (int)copied.GetSize();
}

BOOL CKvoPPlannerManagerCtrl::ReadAppointments(CFile& file, CKvoPAppointmentArray& list, int viewType,
                                               const COleDateTime& date) {
    // Any objects already in the list are deleted first, and every failure path leaves the list
    // empty.
    auto discard = [&list] {
        for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];
        list.RemoveAll();
    };
    discard();
    try {
        CArchive ar(&file, CArchive::load);
        DWORD count = 0;
        ar >> count;
        // Every record takes more than one byte: a count beyond the data is damage.
        if (count == 0 || count > file.GetLength()) return FALSE;
        for (DWORD i = 0; i < count; ++i) {
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CKvoPAppointment));
            if (!object) {
                discard();
                return FALSE;
            }
            list.Add(static_cast<CKvoPAppointment*>(object));
        }
    } catch (CException* e) {
        e->Delete();
        discard();
        return FALSE;
    }
    // The earliest start is cut to its hour in day views and to midnight otherwise, and every
    // appointment moves by date minus that anchor. Example: in a day view with the earliest start
    // Monday 09:40 and date Thursday 14:00, the shift is 3 days 5 hours, so 09:40 lands at
    // Thursday 14:40.
    if (!KvoIsNullDate(date) && list.GetSize() > 0) {
        COleDateTime anchor = list[0]->GetStart();
        for (INT_PTR i = 1; i < list.GetSize(); ++i) anchor = std::min(anchor, list[i]->GetStart());
        const bool dayViews = viewType == KVOP_PLANNER_TYPE_DAY || viewType == KVOP_PLANNER_TYPE_WORK_WEEK;
        anchor =
            COleDateTime(anchor.GetYear(), anchor.GetMonth(), anchor.GetDay(), dayViews ? anchor.GetHour() : 0, 0, 0);
        const COleDateTimeSpan shift = date - anchor;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            COleDateTime start = CKvoPPlannerView::WholeSeconds(list[i]->GetStart() + shift);
            COleDateTime finish = CKvoPPlannerView::WholeSeconds(list[i]->GetFinish() + shift);
            if (start.GetStatus() != COleDateTime::valid || finish.GetStatus() != COleDateTime::valid) {
                discard();
                return FALSE;
            }
            list[i]->SetInterval(start, finish);
        }
    }
    return list.GetSize() > 0;
}

BOOL CKvoPPlannerManagerCtrl::ReadAndAdd(CFile& file, const COleDateTime& date) {
    CKvoPAppointmentArray list;
    if (!ReadAppointments(file, list, m_nType, date)) return FALSE;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // A pasted occurrence becomes a plain appointment rather than an exception of some series.
        if (list[i]->IsRecurrenceClone()) list[i]->RemoveRecurrence();
        BOOL added = FALSE;
        try {
            // Each add runs without refresh or redraw; one refresh and one layout follow the loop.
            added = AddAppointment(list[i], FALSE, FALSE);
        } catch (CException*) {
            // The ones not added yet are nobody's: they go before the failure is passed on.
            for (INT_PTR k = i; k < list.GetSize(); ++k) delete list[k];
            throw;
        }
        if (!added) {
            delete list[i];
            // A rejected appointment is deleted and its slot emptied, so list[0] is checked before
            // use below.
            list[i] = nullptr;
        }
    }
    ClearSelection();
    RefreshAppointments();
    if ((m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK) && list[0] && list[0]->IsLong())
        m_pCurrentView->UpdateLayout(FALSE);
    else
        m_pCurrentView->LayoutAppointments();
    RedrawNow();
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::Copy() {
    // While editing, the editor copies its text, and FALSE tells that no appointments were copied.
    if (CWnd* editor = ::IsWindow(m_hWnd) ? GetDlgItem(KVOP_PLANNER_EDIT_ID) : nullptr) {
        editor->SendMessage(WM_COPY);
        return FALSE;
    }
    if (!CanCopy()) return FALSE;
    CSharedFile file;
    CString text;
    try {
        WriteSelected(file);
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(IDS_KVOP_MEMORY_FAILED);
        return FALSE;
    }
    for (INT_PTR i = 0; i < m_Selection.GetSize(); ++i) {
        if (!m_Selection[i]->CanCopy()) continue;
        CString description = m_Selection[i]->GetDescription();
        if (description.IsEmpty()) continue;
        if (!text.IsEmpty()) text += L"\r\n";
        text += description;
    }
    if (!::OpenClipboard(ClipboardOwner())) return FALSE;
    ::EmptyClipboard();
    HGLOBAL block = file.Detach();
    // If the clipboard refuses the private block, the block is freed here.
    BOOL accepted = ::SetClipboardData(s_nClipboardFormat, block) != nullptr;
    if (!accepted && block) ::GlobalFree(block);
    ::SetClipboardData(CF_OWNERDISPLAY, nullptr);
    HGLOBAL textBlock = nullptr;
    // The descriptions of the copied appointments, one per line, also go out as Unicode text.
    if (!text.IsEmpty()) {
        const SIZE_T bytes = ((SIZE_T)text.GetLength() + 1) * sizeof(wchar_t);
        textBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (void* data = textBlock ? ::GlobalLock(textBlock) : nullptr) {
            memcpy(data, (LPCWSTR)text, bytes);
            ::GlobalUnlock(textBlock);
        }
    }
    if (!::SetClipboardData(CF_UNICODETEXT, textBlock) && textBlock) ::GlobalFree(textBlock);
    ::CloseClipboard();
    // The result reports only the private format.
    return accepted;
}

BOOL CKvoPPlannerManagerCtrl::Cut() {
    if (CWnd* editor = ::IsWindow(m_hWnd) ? GetDlgItem(KVOP_PLANNER_EDIT_ID) : nullptr) {
        editor->SendMessage(WM_CUT);
        return FALSE;
    }
    // The copy must succeed before anything is removed. The removal is quiet, so each selected
    // occurrence becomes a deleted exception rather than taking its series.
    if (!CanCut() || !Copy()) return FALSE;
    RemoveSelectedQuietly(TRUE, TRUE);
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::Paste(const COleDateTime& date) {
    if (CWnd* editor = ::IsWindow(m_hWnd) ? GetDlgItem(KVOP_PLANNER_EDIT_ID) : nullptr) {
        editor->SendMessage(WM_PASTE);
        return FALSE;
    }
    if (!CanPaste() || !::OpenClipboard(ClipboardOwner())) return FALSE;
    BOOL added = FALSE;
    BOOL failed = FALSE;
    HGLOBAL block = ::GetClipboardData(s_nClipboardFormat);
    const SIZE_T size = block ? ::GlobalSize(block) : 0;
    const BYTE* data = size ? static_cast<const BYTE*>(::GlobalLock(block)) : nullptr;
    if (data) {
        try {
            // A copy of the block: the reading never touches memory the clipboard owns.
            std::vector<BYTE> bytes(data, data + size);
            ::GlobalUnlock(block);
            data = nullptr;
            CMemFile file(bytes.data(), (UINT)bytes.size());
            // A null date pastes at the start of the view's selection.
            COleDateTime target = KvoIsNullDate(date) ? m_pCurrentView->GetSelectionStart() : date;
            added = ReadAndAdd(file, target);
        } catch (CException* e) {
            e->Delete();
            failed = TRUE;
        } catch (const std::bad_alloc&) {
            failed = TRUE;
        }
        // Reached with data still set only if the copy failed before the unlock above.
        if (data) ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    if (failed) {
        // What was added before the failure stays, and shows.
        RefreshAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState();
        AfxMessageBox(IDS_KVOP_MEMORY_FAILED);
        return FALSE;
    }
    if (added) UpdateCalendarsState();
    return added;
}

// --- printing

void CKvoPPlannerManagerCtrl::OnPreparePrinting(CPrintInfo* info, CRuntimeClass* printClass) {
    // Without a usable print class, the type picks one: a day view showing more than one day
    // prints with the dual layout, and the work week prints like the week.
    if (!printClass || !printClass->IsDerivedFrom(RUNTIME_CLASS(CKvoPPlannerPrint)) || !printClass->m_pfnCreateObject) {
        switch (m_nType) {
        case KVOP_PLANNER_TYPE_DAY:
            printClass = GetDayCount() > 1 ? RUNTIME_CLASS(CKvoPPlannerPrintDual) : RUNTIME_CLASS(CKvoPPlannerPrintDay);
            break;
        case KVOP_PLANNER_TYPE_WORK_WEEK:
        case KVOP_PLANNER_TYPE_WEEK: printClass = RUNTIME_CLASS(CKvoPPlannerPrintWeek); break;
        case KVOP_PLANNER_TYPE_MONTH: printClass = RUNTIME_CLASS(CKvoPPlannerPrintMonth); break;
        default: printClass = nullptr; break;
        }
    }
    m_pPrint.reset(printClass ? static_cast<CKvoPPlannerPrint*>(printClass->CreateObject()) : nullptr);
    if (m_pPrint) m_pPrint->PrepareInfo(info);
}

void CKvoPPlannerManagerCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    // Printing begun without OnPreparePrinting prepares first, with the default class.
    if (!m_pPrint) OnPreparePrinting(info);
    if (m_pPrint) m_pPrint->OnBeginPrinting(dc, info, this);
}

void CKvoPPlannerManagerCtrl::OnPrint(CDC* dc, CPrintInfo* info) {
    if (m_pPrint) m_pPrint->OnPrint(dc, info);
}

void CKvoPPlannerManagerCtrl::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    // The print object goes, and the control lays itself out again.
    m_pPrint.reset();
    AdjustLayout(TRUE);
}

// --- drag and drop

BOOL CKvoPPlannerManagerCtrl::HasPlannerData(COleDataObject* data) {
    return data && s_nClipboardFormat && data->IsDataAvailable((CLIPFORMAT)s_nClipboardFormat);
}

HGLOBAL CKvoPPlannerManagerCtrl::WriteSelectedBlock() const {
    CSharedFile file;
    try {
        // Nothing copyable, or a write failure, gives no block and so no drag.
        if (WriteSelected(file) == 0) return nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    return file.Detach();
}

BOOL CKvoPPlannerManagerCtrl::CanStartDrag() const {
    if (m_bDragging || !m_pCurrentView || !m_pCurrentView->CanBeginDrag() || m_Selection.GetSize() == 0) return FALSE;
    CRect still(m_ptPress, m_ptPress);
    // The pointer must leave a rectangle of half the system drag size on each side of the press.
    // Example: with SM_CXDRAG 4, a move of more than 2 pixels horizontally starts the drag.
    still.InflateRect(::GetSystemMetrics(SM_CXDRAG) / 2, ::GetSystemMetrics(SM_CYDRAG) / 2);
    return !still.PtInRect(m_ptCurrent);
}

DROPEFFECT CKvoPPlannerManagerCtrl::StartDrag() {
    COleDataSource source;
    HGLOBAL block = WriteSelectedBlock();
    m_bDragging = block != nullptr;
    if (!m_bDragging) return DROPEFFECT_NONE;
    source.CacheGlobalData((CLIPFORMAT)s_nClipboardFormat, block);
    // Capture is dropped because DoDragDrop runs its own message loop.
    m_bCaptured = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_pCurrentView->BeginTracking();
    m_DragSource.Reset();
    m_dwLastDropEffect = DROPEFFECT_NONE;
    // A read-only planner lets its appointments be copied but not moved.
    const DWORD allowed =
        m_bReadOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    CRect start(m_ptPress, m_ptPress);
    start.InflateRect(::GetSystemMetrics(SM_CXDRAG) / 2, ::GetSystemMetrics(SM_CYDRAG) / 2);
    ClientToScreen(&start);
    DROPEFFECT effect = source.DoDragDrop(allowed, &start, &m_DragSource);
    OnCancelMode();
    m_pCurrentView->EndTracking();
    // A move dropped on this control was already removed by AddDropped, which leaves m_Selection
    // empty, so nothing is removed twice here.
    const bool removed = effect == DROPEFFECT_MOVE && m_Selection.GetSize() > 0;
    if (removed) RemoveSelectedQuietly(FALSE, FALSE);
    m_pCurrentView->ResetDrag();
    if (removed) {
        ClearSelection();
        RefreshAppointments();
        AdjustLayout(TRUE);
        RedrawNow();
        UpdateCalendarsState();
    }
    // AddDropped turns notifications off for a move within the control; they come back on here.
    m_bNotifyParent = TRUE;
    return effect;
}

void CKvoPPlannerManagerCtrl::CancelDrag() {
    if (!m_bDragging) return;
    m_DragSource.Reset();
    m_bDragging = FALSE;
}

DROPEFFECT CKvoPPlannerManagerCtrl::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
    if (m_bReadOnly) return DROPEFFECT_NONE;
    DROPEFFECT effect = m_pCurrentView->TrackDrag(data, keyState, point);
    // During its own drag, a GetDragRefresh of 0 reuses the last effect without a new layout. A
    // value of 1 lays out only the appointments, and any other value redoes the whole layout.
    if (m_bDragging && m_pCurrentView->GetDragRefresh() == 0) return m_dwLastDropEffect;
    m_dwLastDropEffect = effect;
    if (m_pCurrentView->GetDragRefresh() == 1)
        m_pCurrentView->LayoutAppointments();
    else
        m_pCurrentView->UpdateLayout(FALSE);
    RedrawNow();
    return effect;
}

void CKvoPPlannerManagerCtrl::OnDragLeave() {
    m_dwLastDropEffect = DROPEFFECT_NONE;
    m_pCurrentView->ResetDrag();
    m_pCurrentView->LayoutAppointments();
    RedrawNow();
}

BOOL CKvoPPlannerManagerCtrl::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
    if (m_bReadOnly || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE)) return FALSE;
    m_pCurrentView->ResetDrag();
    std::unique_ptr<CFile> file(data ? data->GetFileData((CLIPFORMAT)s_nClipboardFormat) : nullptr);
    if (!file) return FALSE;
    const COleDateTime dropDate = m_pCurrentView->DateAtPoint(point);
    CKvoPAppointmentArray list;
    // The control's own drag is read without a date shift and then moved by tracked date minus
    // anchor. A drag from elsewhere is anchored at the drop date.
    if (!ReadAppointments(*file, list, m_nType, m_bDragging ? COleDateTime() : dropDate)) return FALSE;
    file.reset();
    const bool dayTypes = m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK;
    const int area = m_pCurrentView->HitTestArea(point);
    const bool allDayArea = area == KVOP_PLANNER_HIT_DAY_CAPTION || area == KVOP_PLANNER_HIT_ALLDAY_AREA;
    const bool ownMove = m_bDragging && effect != DROPEFFECT_COPY;
    if (m_bDragging) {
        const COleDateTime anchor = m_pCurrentView->GetTrackingAnchor(), tracked = m_pCurrentView->GetTrackingDate();
        if (!KvoIsNullDate(anchor) && !KvoIsNullDate(tracked) && anchor != tracked) {
            const COleDateTimeSpan shift = tracked - anchor;
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
                list[i]->SetInterval(CKvoPPlannerView::WholeSeconds(list[i]->GetStart() + shift),
                                     CKvoPPlannerView::WholeSeconds(list[i]->GetFinish() + shift));
        }
    }
    COleDateTime lastStart, lastFinish;
    AddDropped(list, ownMove, [&](CKvoPAppointment* app) {
        // In day views, a short appointment dropped on the caption or all-day area becomes all-day
        // on the drop date. A long one dropped on the time area becomes a timed one of zero length
        // there.
        if (dayTypes && !KvoIsNullDate(dropDate)) {
            if (!app->IsLong() && allDayArea) {
                app->SetAllDay(TRUE);
                app->SetInterval(dropDate, dropDate);
            } else if (app->IsLong() && !allDayArea) {
                app->SetAllDay(FALSE);
                app->SetInterval(dropDate, dropDate);
            }
        }
        lastStart = app->GetStart();
        lastFinish = app->GetFinish();
    });
    if (list.GetSize() > 0) {
        if (dayTypes) {
            // A zero-length result is stretched by one step. The selection then ends a second
            // before the finish, inside the last step. Example: 10:00 with 30-minute steps selects
            // 10:00 to 10:29:59.
            if (lastFinish == lastStart)
                lastFinish = CKvoPPlannerView::WholeSeconds(lastFinish + m_pCurrentView->GetStepSpan());
            m_pCurrentView->SetSelection(
                lastStart, CKvoPPlannerView::WholeSeconds(lastFinish - COleDateTimeSpan(0, 0, 0, 1)), FALSE);
        } else {
            m_pCurrentView->SetSelection(lastStart.DatePart(), lastFinish.DatePart(), FALSE);
        }
    }
    ClearSelection();
    RefreshAppointments();
    AdjustLayout(TRUE);
    UpdateCalendarsState();
    // After a drop from elsewhere notifications are turned back on; for its own drag StartDrag
    // does it.
    if (!m_bDragging) m_bNotifyParent = TRUE;
    return TRUE;
}

void CKvoPPlannerManagerCtrl::AddDropped(CKvoPAppointmentArray& list, BOOL ownMove,
                                         const std::function<void(CKvoPAppointment*)>& place) {
    if (ownMove) m_bNotifyParent = FALSE;
    // Selected occurrences leave the selection: a move must not delete them from their series.
    CKvoPAppointmentArray selection;
    selection.Copy(m_Selection);
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        if (selection[i]->IsRecurrenceClone()) SelectAppointment(selection[i], FALSE);
    // For a move within the control, the originals are removed quietly before the copies are
    // added.
    if (ownMove) RemoveSelectedQuietly(FALSE, FALSE);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CKvoPAppointment* app = list[i];
        // Dropped occurrences stay clones only for a move within the control, where AddAppointment
        // files them back as exceptions; otherwise they become plain appointments.
        if (app->IsRecurrenceClone() && !ownMove) app->RemoveRecurrence();
        place(app);
        const BOOL occurrence = app->IsRecurrenceClone();
        const DWORD series = app->GetRecurrenceID();
        if (!AddAppointment(app, FALSE, FALSE)) {
            delete app;
            continue;
        }
        // With notifications off, the parent still hears of each added appointment as an update,
        // naming the series for an occurrence.
        if (!m_bNotifyParent && ::IsWindow(m_hWnd) && ::GetParent(m_hWnd)) {
            CKvoPAppointment* told = occurrence ? m_pStorage->GetSeries(series) : app;
            ::SendMessageW(::GetParent(m_hWnd), KVOP_PLANNER_UPDATE_APPOINTMENT, 0, (LPARAM)told);
        }
    }
}

BOOL CKvoPPlannerManagerCtrl::DropAtDate(COleDataObject* data, DROPEFFECT effect, const COleDateTime& date) {
    if (m_bReadOnly || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) || KvoIsNullDate(date) ||
        date.GetStatus() != COleDateTime::valid)
        return FALSE;
    m_pCurrentView->ResetDrag();
    std::unique_ptr<CFile> file(data ? data->GetFileData((CLIPFORMAT)s_nClipboardFormat) : nullptr);
    if (!file) return FALSE;
    // The week rule: the earliest start's day lands on the date, every time of day is kept.
    CKvoPAppointmentArray list;
    if (!ReadAppointments(*file, list, KVOP_PLANNER_TYPE_WEEK, date.DatePart())) return FALSE;
    file.reset();
    AddDropped(list, m_bDragging && effect != DROPEFFECT_COPY, [](CKvoPAppointment*) {});
    ClearSelection();
    RefreshAppointments();
    // The view moves to the drop date without redrawing; AdjustLayout redraws right after.
    SetDate(date, FALSE);
    AdjustLayout(TRUE);
    UpdateCalendarsState();
    if (!m_bDragging) m_bNotifyParent = TRUE;
    return TRUE;
}

// --- tooltips

void CKvoPPlannerManagerCtrl::RemoveToolTips() {
    if (::IsWindow(m_wndToolTip.GetSafeHwnd()))
        for (int id = 1; id <= m_nToolTipCount; ++id) m_wndToolTip.DelTool(this, id);
    m_nToolTipCount = 0;
}

void CKvoPPlannerManagerCtrl::UpdateToolTips() {
    RemoveToolTips();
    if (!m_bToolTipsEnabled || !::IsWindow(m_wndToolTip.GetSafeHwnd())) return;
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i)
        if (m_Appointments[i]) AddToolTip(m_Appointments[i]);
}

void CKvoPPlannerManagerCtrl::AddToolTip(CKvoPAppointment* appointment) {
    if (!appointment || !::IsWindow(m_wndToolTip.GetSafeHwnd())) return;
    const bool dayTypes = m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK;
    // Each tool is shrunk by 4 pixels: on its sides for a long appointment, and at top and bottom
    // for a short one in day views. Ids are handed out in order.
    auto add = [&](CRect rect) {
        if (appointment->IsLong())
            rect.DeflateRect(4, 0);
        else if (dayTypes)
            rect.DeflateRect(0, 4);
        m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACKW, &rect, ++m_nToolTipCount);
    };
    const CKvoPAppointmentDayPartList& parts = appointment->GetDrawParts();
    // Without draw parts, the appointment's own content rectangle is used, and only when it is
    // visible and truncated.
    if (parts.IsEmpty()) {
        if (appointment->IsVisibleDraw() && appointment->GetTruncated()) add(appointment->GetRectContent());
        return;
    }
    for (size_t i = 0; i < parts.GetCount(); ++i)
        if (parts[i].visible && parts[i].truncated) add(parts[i].contentRect);
}

BOOL CKvoPPlannerManagerCtrl::OnToolTipText(NMTTDISPINFOW* info) {
    // The text must outlive the request: the tooltip reads it after the answer.
    static CString s_strTip;
    info->lpszText = nullptr;
    info->szText[0] = 0;
    if (!m_bToolTipsEnabled || m_nToolTipCount == 0) return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The text is that of the appointment under the cursor at the moment of asking, not of the
    // tool that fired.
    CKvoPAppointment* appointment = m_pCurrentView->AppointmentAtPoint(point);
    s_strTip = appointment ? appointment->GetDisplayText() : CString();
    if (s_strTip.IsEmpty()) return FALSE;
    info->lpszText = const_cast<LPWSTR>((LPCWSTR)s_strTip);
    m_wndToolTip.SendMessage(WM_SETFONT, (WPARAM)GetPlannerFont());
    return TRUE;
}

BOOL CKvoPPlannerManagerCtrl::PreTranslateMessage(MSG* msg) {
    // Mouse messages are relayed to the tooltip only while tools exist.
    if (m_nToolTipCount > 0 && ::IsWindow(m_wndToolTip.GetSafeHwnd()) && msg->message >= WM_MOUSEFIRST &&
        msg->message <= WM_MOUSELAST)
        m_wndToolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
