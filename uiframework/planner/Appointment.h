// CKvoPAppointment: one entry of the planner, a time interval with a description, colours,
// image indices and an all-day flag. A recurring appointment (the master) owns a
// CKvoPRecurrence and produces occurrences: clones carrying the master's recurrence id and the
// date they stand for. Besides its data it keeps the display state the views and print
// layouts fill while laying it out (rectangles, visibility, day parts) and answers hit tests.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "uiframework/planner/AppointmentProperty.h"

class CKvoPRecurrence;
class CKvoPPlannerView;
class CKvoPPlannerTextEdit;
class CKvoPPlannerPrint;
class CDC;
class CWnd;

// The framework's default colour: the look decides.
constexpr COLORREF KVOP_PLANNER_DEFAULT_COLOR = 0xFF000000;

// Hit codes of an appointment.
enum : int {
    KVOP_APPOINTMENT_HIT_NOWHERE = 0,
    KVOP_APPOINTMENT_HIT_CLIENT = 1,
    KVOP_APPOINTMENT_HIT_MOVE = 2,
    KVOP_APPOINTMENT_HIT_TOP = 3,
    KVOP_APPOINTMENT_HIT_BOTTOM = 4,
    KVOP_APPOINTMENT_HIT_LEFT = 5,
    KVOP_APPOINTMENT_HIT_RIGHT = 6,
};

// Flags of a day part: the appointment begins or ends in it.
enum : DWORD { KVOP_PART_BEGINS = 1, KVOP_PART_ENDS = 2 };

// Where one day of a multi-day appointment was laid out. Print parts use the rectangle,
// flags and visibility only.
struct CKvoPAppointmentDayPart {
    COleDateTime from;
    COleDateTime to;
    CRect rect;
    DWORD flags = 0;
    BOOL visible = FALSE;
    int truncated = 0;
    CRect editRect;
    CRect contentRect;
};

class CKvoPAppointmentDayPartList {
public:
    // Adds the date's rectangle: replaces the part covering the date, grows the last part
    // over an adjacent day of the same height, or appends a new part. Returns the part.
    CKvoPAppointmentDayPart& Add(const COleDateTime& date, const CRect& rect);
    CKvoPAppointmentDayPart* Find(const COleDateTime& date);
    const CKvoPAppointmentDayPart* Find(const COleDateTime& date) const;
    bool IsEmpty() const { return m_Parts.empty(); }
    size_t GetCount() const { return m_Parts.size(); }
    CKvoPAppointmentDayPart& operator[](size_t i) { return m_Parts[i]; }
    const CKvoPAppointmentDayPart& operator[](size_t i) const { return m_Parts[i]; }
    void RemoveAll() { m_Parts.clear(); }

private:
    std::vector<CKvoPAppointmentDayPart> m_Parts;
};

class CKvoPAppointment : public CObject {
    DECLARE_SERIAL(CKvoPAppointment)
public:
    CKvoPAppointment();
    CKvoPAppointment(const COleDateTime& start, const COleDateTime& finish, LPCWSTR description,
                     COLORREF background = KVOP_PLANNER_DEFAULT_COLOR, COLORREF duration = KVOP_PLANNER_DEFAULT_COLOR,
                     COLORREF text = KVOP_PLANNER_DEFAULT_COLOR);
    ~CKvoPAppointment() override;
    CKvoPAppointment(const CKvoPAppointment&) = delete;
    CKvoPAppointment& operator=(const CKvoPAppointment&) = delete;

    // The interval; with all-day set both ends are cut to midnight. Rebuilds the time texts.
    void SetInterval(const COleDateTime& start, const COleDateTime& finish);
    const COleDateTime& GetStart() const { return m_dtStart; }
    const COleDateTime& GetFinish() const { return m_dtFinish; }
    // Finish minus start; an all-day appointment counts one day more.
    COleDateTimeSpan GetDuration() const;
    // All-day or 24 hours and more.
    BOOL IsLong() const;
    void SetAllDay(BOOL allDay);
    BOOL IsAllDay() const { return m_bAllDay; }
    void SetDescription(const CString& description);
    virtual CString GetDescription() const { return m_strDescription; }
    // The start (and finish) text unless all-day, then "\r" and the description cut to 256.
    virtual CString GetDisplayText() const;
    virtual BOOL CanCopy() const { return TRUE; }
    const CString& GetStartText() const { return m_strStart; }
    const CString& GetFinishText() const { return m_strFinish; }

    void SetBackgroundColor(COLORREF color) { m_clrBackground = color; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetDurationColor(COLORREF color) { m_clrDuration = color; }
    COLORREF GetDurationColor() const { return m_clrDuration; }
    void SetTextColor(COLORREF color) { m_clrText = color; }
    COLORREF GetTextColor() const { return m_clrText; }
    CKvoPImageIndexArray& GetImages() { return m_Images; }
    const CKvoPImageIndexArray& GetImages() const { return m_Images; }

    void SetSelected(BOOL selected) { m_bSelected = selected; }
    BOOL IsSelected() const { return m_bSelected; }

    // Recurrence. SetRecurrence clears every recurrence field first; a given recurrence is
    // owned from then on and sets the interval from its rule.
    void SetRecurrence(CKvoPRecurrence* recurrence);
    void RemoveRecurrence();
    CKvoPRecurrence* GetRecurrence() const { return m_pRecurrence; }
    void UpdateFromRule();
    void SetRecurrenceID(DWORD id) { m_dwRecurrenceID = id; }
    DWORD GetRecurrenceID() const { return m_dwRecurrenceID; }
    BOOL IsRecurrence() const { return m_bRecurrence; }
    BOOL IsRecurrenceClone() const { return m_bRecurrenceClone; }
    BOOL IsException() const { return m_bException; }
    const COleDateTime& GetRecurrenceDate() const { return m_dtRecurrenceDate; }
    // An occurrence clone at the date; null for an occurrence or without a recurrence id.
    CKvoPAppointment* CreateOccurrence(const COleDateTime& date) const;

    // Ids 0-7; setting marks an occurrence as an exception.
    virtual void GetProperties(CKvoPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CKvoPAppointmentPropertyList& props);

    // Display state. A null date, or no day parts, selects the single-part fields.
    BOOL IsVisibleDraw(const COleDateTime& date = COleDateTime()) const;
    void SetVisibleDraw(BOOL visible, const COleDateTime& date = COleDateTime());
    BOOL IsVisiblePrint(const COleDateTime& date = COleDateTime()) const;
    void SetVisiblePrint(BOOL visible, const COleDateTime& date = COleDateTime());
    int GetTruncated(const COleDateTime& date = COleDateTime()) const;
    CRect GetRectDraw(const COleDateTime& date = COleDateTime()) const;
    CRect GetRectPrint(const COleDateTime& date = COleDateTime()) const;
    CRect GetRectEdit(const COleDateTime& date = COleDateTime()) const;
    CRect GetRectContent(const COleDateTime& date = COleDateTime()) const;
    void SetRectDraw(const CRect& rect, const COleDateTime& date = COleDateTime());
    void SetRectPrint(const CRect& rect, const COleDateTime& date = COleDateTime());
    // The painter's results for the single part (or the date's part).
    void SetPaintResult(int truncated, const CRect& edit, const CRect& content,
                        const COleDateTime& date = COleDateTime());
    void ClearDrawRects();
    void ClearPrintRects();
    BOOL PointInDraw(const CPoint& point) const;
    BOOL PointInContent(const CPoint& point) const;
    void SelectEditPart(const CPoint& point);
    const CKvoPAppointmentDayPartList& GetDrawParts() const { return m_DrawParts; }
    const CKvoPAppointmentDayPartList& GetPrintParts() const { return m_PrintParts; }

    virtual int HitTest(const CPoint& point) const;

    // Paints the date's visible screen part through the view's appointment painter; with the
    // null date (or without parts) every visible part, or the single rectangle.
    virtual void Draw(CDC* dc, CKvoPPlannerView* view, const COleDateTime& date);
    virtual void Draw(CDC* dc, CKvoPPlannerView* view);
    // Every visible print part (or the single print rectangle) through the print painter.
    virtual void DrawPrint(CDC* dc);
    void SetPrintPainter(CKvoPPlannerPrint* painter) { m_pPrintPainter = painter; }

    // In-place editing of the description: only a selected appointment without an editor
    // starts; EndEdit stores the typed text unless cancelled (an occurrence becomes an
    // exception) and has a planner parent update the appointment.
    virtual void BeginEdit(CWnd* parent);
    virtual void EndEdit(BOOL cancel);
    virtual BOOL CreateEditor(CWnd* parent);
    virtual void DestroyEditor();
    CKvoPPlannerTextEdit* GetEditor() const { return m_pEditor; }
    // An occurrence that was changed becomes an exception of its series.
    void MarkException() {
        if (m_bRecurrenceClone) m_bException = TRUE;
    }

    void Serialize(CArchive& ar) override;

private:
    void ResetFields();
    void UpdateTimeStrings();
    // The finish's calendar day: the day before for a timed finish at exactly 00:00.
    COleDateTime FinishDay() const;
    void AddDayPart(CKvoPAppointmentDayPartList& parts, const CRect& rect, const COleDateTime& date);
    CKvoPAppointmentDayPart* DrawPart(const COleDateTime& date);
    const CKvoPAppointmentDayPart* DrawPart(const COleDateTime& date) const;
    const CKvoPAppointmentDayPart* PrintPart(const COleDateTime& date) const;

    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CString m_strDescription;
    CKvoPImageIndexArray m_Images;
    COLORREF m_clrBackground = KVOP_PLANNER_DEFAULT_COLOR;
    COLORREF m_clrDuration = KVOP_PLANNER_DEFAULT_COLOR;
    COLORREF m_clrText = KVOP_PLANNER_DEFAULT_COLOR;
    BOOL m_bSelected = FALSE;
    BOOL m_bAllDay = FALSE;
    CRect m_rectDraw;
    CRect m_rectPrint;
    CRect m_rectEdit;
    CRect m_rectContent;
    BOOL m_bVisibleDraw = TRUE;
    BOOL m_bVisiblePrint = TRUE;
    int m_nTruncated = 0;
    CKvoPAppointmentDayPartList m_DrawParts;
    CKvoPAppointmentDayPartList m_PrintParts;
    BOOL m_bRecurrence = FALSE;
    DWORD m_dwRecurrenceID = 0;
    BOOL m_bRecurrenceClone = FALSE;
    COleDateTime m_dtRecurrenceDate;
    BOOL m_bException = FALSE;
    CKvoPRecurrence* m_pRecurrence = nullptr;
    CKvoPPlannerTextEdit* m_pEditor = nullptr;
    CKvoPPlannerPrint* m_pPrintPainter = nullptr;
    CString m_strStart;
    CString m_strFinish;
};

using CKvoPAppointmentArray = CArray<CKvoPAppointment*, CKvoPAppointment*>;
