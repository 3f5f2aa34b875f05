// CKvoPPlannerManagerCtrl: the planner window. It shows the appointments of its storage in one
// of four views (day, work week, week, month), lets the user select, resize and remove them,
// and tells its parent about every change through registered window messages, sent with
// SendMessage while notifying is on.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <memory>
#include "platform/Collections.h"
#include "platform/Controls.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "platform/Wnd.h"
#include "uiframework/planner/AppointmentNotifier.h"
#include "uiframework/planner/AppointmentStorage.h"
#include "uiframework/calendar/CalendarPlanner.h"
#include "uiframework/planner/PlannerClockIcons.h"
#include "uiframework/planner/PlannerDragSource.h"
#include "uiframework/planner/PlannerDropTarget.h"
#include "uiframework/planner/PlannerView.h"

// The view types.
enum : int {
    KVOP_PLANNER_TYPE_DAY = 0,
    KVOP_PLANNER_TYPE_WORK_WEEK = 1,
    KVOP_PLANNER_TYPE_WEEK = 2,
    KVOP_PLANNER_TYPE_MONTH = 3,
};

// Framework bitmaps of the planner: the up and down icons of hidden appointments, and the
// default appointment images (16 pixels wide).
constexpr UINT IDB_KVOP_PLANNER_ICONS = 17059;
constexpr UINT IDB_KVOP_PLANNER_APP_IMAGES = 17062;
constexpr UINT KVOP_PLANNER_SCROLLBAR_ID = 1;

// The registered messages sent to the parent (registered when the framework is loaded).
extern const UINT KVOP_PLANNER_ADD_APPOINTMENT;
extern const UINT KVOP_PLANNER_UPDATE_APPOINTMENT;
extern const UINT KVOP_PLANNER_REMOVE_APPOINTMENT;
extern const UINT KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS;
extern const UINT KVOP_PLANNER_TYPE_CHANGED;
extern const UINT KVOP_PLANNER_DATE_CHANGED;
extern const UINT KVOP_PLANNER_LBUTTONDBLCLK;
extern const UINT KVOP_PLANNER_KEYDOWN;
extern const UINT KVOP_PLANNER_ICONUPDOWN_CLICK;

class CFile;
class CPrintInfo;
class CKvoPPlannerPrint;
class CKvoPCalendarWnd;

class CKvoPPlannerManagerCtrl : public CWnd,
                                public CKvoPAppointmentNotifier,
                                public CKvoPCalendarPlanner,
                                public CKvoPAppointmentDropSite {
    DECLARE_DYNAMIC(CKvoPPlannerManagerCtrl)
public:
    // A storage class not derived from CKvoPAppointmentBaseStorage, or a clock class not
    // derived from CKvoPPlannerClockIcons, is replaced by the framework's own.
    explicit CKvoPPlannerManagerCtrl(CRuntimeClass* storageClass = nullptr, CRuntimeClass* clockClass = nullptr);
    ~CKvoPPlannerManagerCtrl() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void AdjustLayout(BOOL redraw = TRUE);
    virtual void QueryAppointments(CKvoPAppointmentArray& appointments, const COleDateTime& from,
                                   const COleDateTime& to);
    virtual void RefreshAppointments();
    // Empties the shown list; occurrence clones in it are deleted.
    virtual void ClearAppointments();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    // Tells a hosting view that the user selected a time range with the mouse.
    virtual void OnTimeRangeSelected(const COleDateTime& start, const COleDateTime& finish);
    virtual void OnDateChanged();
    virtual void OnDraw(CDC* dc);

    // --- printing, one page a job. Without a class derived from CKvoPPlannerPrint the view
    // chooses: one day, several days (day and week side by side), week or work week, month.
    virtual void OnPreparePrinting(CPrintInfo* info, CRuntimeClass* printClass = nullptr);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    CKvoPPlannerPrint* GetPrint() const { return m_pPrint.get(); }

    // --- the clipboard, in the private format "KvoPPlannerManagerClpFmt" beside the text of
    // the descriptions. With the in-place editor open, copy, cut and paste go to the editor.
    virtual BOOL CanCut() const { return CanCopy() && !m_bReadOnly; }
    virtual BOOL CanCopy() const;
    virtual BOOL CanPaste() const;
    BOOL Copy();
    BOOL Cut();
    // Adds the clipboard's appointments moved to the date (the selection start for the null
    // date); FALSE when nothing was added.
    BOOL Paste(const COleDateTime& date = COleDateTime());
    // The registered private format (0 before the first control was made).
    static UINT GetClipboardFormat();
    // Writes the selected appointments that may be copied: a 32-bit count, then each
    // appointment as an archive object. The count written.
    int WriteSelected(CFile& file) const;
    // Reads a block written by WriteSelected into the list (emptied first). With a date the
    // appointments move so that their earliest start, cut to the hour (day views) or to the
    // day (week and month views), lands on the date. Damaged or empty data gives FALSE and
    // an empty list.
    static BOOL ReadAppointments(CFile& file, CKvoPAppointmentArray& list, int viewType, const COleDateTime& date);
    BOOL ReadAndAdd(CFile& file, const COleDateTime& date);

    // --- drag and drop in the private format
    static BOOL HasPlannerData(COleDataObject* data);
    BOOL TakesData(COleDataObject* data) const override { return HasPlannerData(data); }
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override {
        return OnDragOver(data, keyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave() override;
    // Whether a drag may scroll the view (the day and work-week types).
    virtual BOOL OnDragScroll(DWORD keyState, CPoint point) {
        return m_nType == KVOP_PLANNER_TYPE_DAY || m_nType == KVOP_PLANNER_TYPE_WORK_WEEK;
    }
    virtual CRect GetDragScrollRect() const { return m_pCurrentView->GetContentRect(); }
    // The view's answer whether it scrolls by the code (its second byte), scrolling with doScroll.
    virtual BOOL DragScrollStep(WORD code, UINT position, BOOL doScroll) {
        return m_pCurrentView->ScrollRequest(code, position, doScroll);
    }
    CKvoPPlannerDropTarget& GetDropTarget() { return m_DropTarget; }
    // Adds the dragged appointments at the date under the point; a move inside this control
    // re-files them (an occurrence becomes an exception of its series) and tells the parent
    // they were updated.
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    // A linked month calendar's drop on one of its days: the dragged appointments move so that
    // the earliest lands on that day (keeping their times) and the planner goes to the day.
    BOOL DropAtDate(COleDataObject* data, DROPEFFECT effect, const COleDateTime& date) override;
    // The mouse moved beyond the drag distance from the press over a selection.
    BOOL CanStartDrag() const;
    // Offers the selection in the private format and runs the drag.
    DROPEFFECT StartDrag();
    void CancelDrag();
    BOOL IsDragging() const { return m_bDragging; }
    DROPEFFECT GetLastDropEffect() const { return m_dwLastDropEffect; }
    CKvoPPlannerDragSource& GetDragSource() { return m_DragSource; }
    // The selected appointments as a global block in the private format (null when none).
    HGLOBAL WriteSelectedBlock() const;

    // --- a linked month calendar (not owned): it selects the days the view shows and marks in
    // bold the days that hold timed appointments; its keys and its drops of appointments come
    // here. Linking works both ways; either window's end unlinks them. Null unlinks.
    void SetCalendar(CKvoPCalendarWnd* calendar) override;
    CKvoPCalendarWnd* GetCalendar() const override { return m_pCalendar; }
    CWnd* GetPlannerWnd() override { return this; }
    BOOL IsPlannerData(COleDataObject* data) const override { return HasPlannerData(data); }
    // The calendar's selection becomes the view's days (the whole week from the locale's first
    // day in the week type); marks are computed again when the calendar shows other months.
    void UpdateCalendarsSelection();
    // Marks again the calendar's days that hold timed appointments.
    void UpdateCalendarsState();

    void SetStorageClass(CRuntimeClass* storageClass);
    void SetClockIconsClass(CRuntimeClass* clockClass);
    CKvoPAppointmentBaseStorage* GetStorage() const { return m_pStorage.get(); }
    CKvoPPlannerClockIcons* GetClockIcons() const { return m_pClockIcons.get(); }

    int GetType() const { return m_nType; }
    void SetType(int type, BOOL redraw = TRUE);
    CKvoPPlannerView* GetView(int type) const;
    CKvoPPlannerView* GetCurrentView() const { return m_pCurrentView; }
    COleDateTime GetDate() const { return m_pCurrentView->GetDate(); }
    COleDateTime GetDateStart() const { return m_pCurrentView->GetDateStart(); }
    COleDateTime GetDateEnd() const { return m_pCurrentView->GetDateEnd(); }
    int GetDayCount() const;
    void SetDate(const COleDateTime& date, BOOL redraw = TRUE);
    BOOL IsMergeWeekend() const { return m_pCurrentView->IsMergeWeekend(); }

    BOOL AddAppointment(CKvoPAppointment* appointment, BOOL refresh = TRUE, BOOL redraw = TRUE);
    BOOL UpdateAppointment(CKvoPAppointment* appointment, const COleDateTime& oldDate, BOOL refresh = TRUE,
                           BOOL redraw = TRUE);
    // An appointment's editor: the current view's row height, and the edited description is
    // filed again without a refresh or a redraw.
    int GetEditRowHeight() const override { return m_pCurrentView->GetRowHeight(); }
    void OnAppointmentEdited(CKvoPAppointment* appointment, const COleDateTime& oldDate) override {
        UpdateAppointment(appointment, oldDate, FALSE, FALSE);
    }
    BOOL RemoveSelected(BOOL refresh = TRUE, BOOL redraw = TRUE);
    BOOL RemoveSelectedQuietly(BOOL refresh = TRUE, BOOL redraw = TRUE);
    BOOL RemoveAll(BOOL redraw = TRUE);

    void ClearSelection();
    void SelectAppointment(CKvoPAppointment* appointment, BOOL select);
    void RestoreSelection(const CKvoPAppointmentArray& list, BOOL redraw);
    int GetSelectedCount() const { return (int)m_Selection.GetSize(); }
    const CKvoPAppointmentArray& GetSelection() const { return m_Selection; }
    CKvoPAppointmentArray& GetAppointmentList() { return m_Appointments; }

    BOOL IsReadOnly() const override { return m_bReadOnly; }
    void SetReadOnly(BOOL readOnly) { m_bReadOnly = readOnly; }
    BOOL IsNotifyParent() const { return m_bNotifyParent; }
    void SetNotifyParent(BOOL notify) { m_bNotifyParent = notify; }
    int GetFirstWorkingHour() const { return m_nFirstWorkingHour; }
    int GetLastWorkingHour() const { return m_nLastWorkingHour; }
    // The time scale: a step 0-6 (60, 30, 20, 15, 10, 6 or 5 minutes).
    int GetTimeDelta() const { return m_nTimeDelta; }
    void SetTimeDelta(int delta, BOOL redraw = TRUE);
    // 0 Sunday to 6 Saturday, set by every construction from the locale's clock: a 24-hour
    // clock starts the week on Monday, a 12-hour clock on Sunday.
    static int GetFirstDayOfWeek();

    // The up and down icons of hidden appointments (empty without their bitmap).
    CSize GetIconSize() const { return CSize(m_nIconWidth, m_nIconHeight); }
    void DrawIconImage(CDC* dc, const CPoint& point, int index) const;
    // The process-wide appointment images (bitmap 17062 by default).
    static BOOL SetImages(UINT bitmapId, int imageWidth = 16);
    static void DrawImage(CDC* dc, const CPoint& point, int index);
    static CSize GetImageSize();

    CWnd& GetScrollBar() { return m_wndScrollBar; }
    // The view's font, else the framework's default font.
    HFONT GetPlannerFont() const;
    // The view laid out and painted its appointments: tooltips follow.
    void OnLayoutChanged() { UpdateToolTips(); }

    // A tooltip over every shown part whose text did not fit; the text is asked for when shown.
    virtual void UpdateToolTips();
    virtual void AddToolTip(CKvoPAppointment* appointment);
    virtual void RemoveToolTips();
    CToolTipCtrl& GetToolTip() { return m_wndToolTip; }
    int GetToolTipCount() const { return m_nToolTipCount; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc) { return TRUE; }
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimeChangeMsg(WPARAM wParam, LPARAM lParam);
    void OnCancelMode();

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam);
    // The display text of the appointment under the cursor for the tooltip's request.
    BOOL OnToolTipText(NMTTDISPINFOW* info);
    void StopCapture();
    // Redraws at once (invalidate and update) when there is a window.
    void RedrawNow();
    // Whether a removed appointment calls for the whole layout (a long one in a day view).
    BOOL NeedsFullLayout(const CKvoPAppointment& appointment) const;
    BOOL DoRemoveSelected(BOOL refresh, BOOL redraw);
    void LoadIcons();
    // Adds dropped appointments: a move inside this control re-files them quietly (occurrences
    // stay exceptions of their series) and tells the parent they were updated; place adjusts
    // each before it is added.
    void AddDropped(CKvoPAppointmentArray& list, BOOL ownMove, const std::function<void(CKvoPAppointment*)>& place);
    HWND ClipboardOwner() const;

    BOOL m_bReadOnly = FALSE;
    CWnd m_wndScrollBar;
    int m_nFirstWorkingHour = 9;
    int m_nLastWorkingHour = 18;
    int m_nTimeDelta = 0;
    int m_nType = KVOP_PLANNER_TYPE_DAY;
    CKvoPAppointmentArray m_Appointments;
    CKvoPAppointmentArray m_Selection;
    HIMAGELIST m_hIcons = nullptr;
    int m_nIconWidth = 0, m_nIconHeight = 0;
    std::unique_ptr<CKvoPPlannerView> m_Views[4];
    CKvoPPlannerView* m_pCurrentView = nullptr;
    BOOL m_bCaptured = FALSE;
    HWND m_hWndPrevCapture = nullptr;
    CPoint m_ptPress, m_ptCurrent;
    BOOL m_bNotifyParent = TRUE;
    std::unique_ptr<CKvoPAppointmentBaseStorage> m_pStorage;
    std::unique_ptr<CKvoPPlannerClockIcons> m_pClockIcons;
    std::unique_ptr<CKvoPPlannerPrint> m_pPrint;
    CKvoPPlannerDropTarget m_DropTarget{this};
    CKvoPPlannerDragSource m_DragSource;
    BOOL m_bDragging = FALSE;
    DROPEFFECT m_dwLastDropEffect = DROPEFFECT_NONE;
    CToolTipCtrl m_wndToolTip;
    int m_nToolTipCount = 0;
    BOOL m_bToolTipsEnabled = TRUE;
    CKvoPCalendarWnd* m_pCalendar = nullptr;
    COleDateTime m_dateCalendarFirst, m_dateCalendarLast;  // the calendar's range when last marked

    DECLARE_MESSAGE_MAP()
};
