/*
 * Holds one planner appointment: its interval, description, colours, image indexes, all-day flag,
 * optional recurrence, and the layout a planner view or print painter records on it. Layout is
 * kept either as single rectangles or, for an interval that spans days, as day parts (one per run
 * of adjacent days on the same row); each getter falls back to the single fields when no part
 * matches the date. A master appointment owns its CKvoPRecurrence, whose rule sets the interval;
 * CreateOccurrence makes per-date clones that carry the recurrence ID, and changing a clone's
 * properties marks it an exception. In-place editing runs from BeginEdit, which opens an edit
 * child over the edit rectangle, to EndEdit, which applies the text and notifies the parent.
 */
#include "uiframework/planner/Appointment.h"
#include <memory>
#include "platform/Archive.h"
#include "uiframework/planner/AppointmentNotifier.h"
#include "uiframework/planner/PlannerPrint.h"
#include "uiframework/planner/PlannerTextEdit.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/PlannerView.h"
#include "uiframework/planner/Recurrence.h"
#include "uiframework/planner/RecurrenceRule.h"

IMPLEMENT_SERIAL(CKvoPAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// True only at exactly 00:00:00; FinishDay uses it to end a timed appointment that finishes at
// midnight on the day before.
bool IsMidnight(const COleDateTime& date) {
    return date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
}

// Pixel depth of the band along an edge that HitTest reports as a resize edge; both ends are
// inclusive, so with rect.top = 100 the rows y = 100..104 hit the top.
constexpr int kEdgeGrip = 4;
// GetDisplayText shows at most this many characters of the description.
constexpr int kDisplayedDescription = 256;

}  // namespace

// ---------------------------------------------------------------------------------------
// Day parts

CKvoPAppointmentDayPart* CKvoPAppointmentDayPartList::Find(const COleDateTime& date) {
    // Linear scan for the first part whose from..to range holds the date, ends included; null on
    // an empty list.
    for (auto& part : m_Parts)
        if (part.from <= date && date <= part.to) return &part;
    return nullptr;
}

const CKvoPAppointmentDayPart* CKvoPAppointmentDayPartList::Find(const COleDateTime& date) const {
    // Forwards to the non-const overload, which changes nothing.
    return const_cast<CKvoPAppointmentDayPartList*>(this)->Find(date);
}

// An existing date only gets its rectangle replaced; it adds no part.
CKvoPAppointmentDayPart& CKvoPAppointmentDayPartList::Add(const COleDateTime& date, const CRect& rect) {
    if (CKvoPAppointmentDayPart* part = Find(date)) {
        part->rect = rect;
        return *part;
    }
    if (!m_Parts.empty()) {
        CKvoPAppointmentDayPart& last = m_Parts.back();
        // A date at most one day after the last part's end, on a rectangle with the same top and
        // bottom, extends that part. Example: last part covers Monday at (10,20,50,40); Tuesday at
        // (50,20,90,40) makes it (10,20,90,40), running Monday to Tuesday.
        if (last.to < date && date <= last.to + COleDateTimeSpan(1.0) && rect.top == last.rect.top &&
            rect.bottom == last.rect.bottom) {
            last.rect.UnionRect(last.rect, rect);
            last.flags |= KVOP_PART_ENDS;
            last.to = date;
            return last;
        }
        // The old last part is no longer last, so it loses ENDS.
        last.flags &= ~(DWORD)KVOP_PART_ENDS;
    }
    CKvoPAppointmentDayPart part;
    part.from = part.to = date;
    part.rect = rect;
    // Only the very first part starts with BEGINS; AddDayPart then sets BEGINS and ENDS by the
    // real start and finish days.
    part.flags = m_Parts.empty() ? KVOP_PART_BEGINS : KVOP_PART_ENDS;
    m_Parts.push_back(part);
    return m_Parts.back();
}

// ---------------------------------------------------------------------------------------
// The appointment

CKvoPAppointment::CKvoPAppointment() {
    UpdateTimeStrings();
}

CKvoPAppointment::CKvoPAppointment(const COleDateTime& start, const COleDateTime& finish, LPCWSTR description,
                                   COLORREF background, COLORREF duration, COLORREF text)
    : m_dtStart(start),
      m_dtFinish(finish),
      m_strDescription(description ? description : L""),
      m_clrBackground(background),
      m_clrDuration(duration),
      m_clrText(text) {
    UpdateTimeStrings();
}

CKvoPAppointment::~CKvoPAppointment() {
    // The editor is closed first, then the owned recurrence is deleted and both layouts cleared.
    DestroyEditor();
    RemoveRecurrence();
    ClearDrawRects();
    ClearPrintRects();
}

// Returns the appointment to default values before Serialize loads a record; the recurrence object
// is deleted.
void CKvoPAppointment::ResetFields() {
    RemoveRecurrence();
    m_dtStart = m_dtFinish = COleDateTime();
    m_strDescription.Empty();
    m_Images.RemoveAll();
    m_clrBackground = m_clrDuration = m_clrText = KVOP_PLANNER_DEFAULT_COLOR;
    m_bSelected = m_bAllDay = FALSE;
    ClearDrawRects();
    ClearPrintRects();
    // The Clear calls leave both flags FALSE; a reset appointment counts as visible again.
    m_bVisibleDraw = m_bVisiblePrint = TRUE;
}

void CKvoPAppointment::SetInterval(const COleDateTime& start, const COleDateTime& finish) {
    // An unchanged interval returns at once, so the time strings are not rebuilt.
    if (start == m_dtStart && finish == m_dtFinish) return;
    m_dtStart = start;
    m_dtFinish = finish;
    if (m_bAllDay) {
        m_dtStart = m_dtStart.DatePart();
        m_dtFinish = m_dtFinish.DatePart();
    }
    UpdateTimeStrings();
}

COleDateTimeSpan CKvoPAppointment::GetDuration() const {
    COleDateTimeSpan span = m_dtFinish - m_dtStart;
    // An all-day finish is the date of the last day, so one day is added: start and finish on the
    // same date give a duration of one day.
    if (m_bAllDay) span = span + COleDateTimeSpan(1.0);
    return span;
}

BOOL CKvoPAppointment::IsLong() const {
    // HitTest uses this to choose left and right edges (long) over top and bottom edges (short).
    return m_bAllDay || (m_dtFinish - m_dtStart).GetTotalDays() >= 1.0;
}

void CKvoPAppointment::SetAllDay(BOOL allDay) {
    // Normalized so that any nonzero value compares equal to a stored TRUE.
    allDay = allDay ? TRUE : FALSE;
    if (allDay == m_bAllDay) return;
    m_bAllDay = allDay;
    // Only switching on truncates the dates; switching off leaves them at midnight.
    if (allDay) {
        COleDateTime start = m_dtStart.DatePart(), finish = m_dtFinish.DatePart();
        // SetInterval would see the old values as equal when nothing but the time changed.
        m_dtStart = start;
        m_dtFinish = finish;
    }
    UpdateTimeStrings();
}

void CKvoPAppointment::SetDescription(const CString& description) {
    if (description != m_strDescription) m_strDescription = description;
}

CString CKvoPAppointment::GetDisplayText() const {
    // Timed: start, then "-" and finish unless they are equal, then "\r" and the description;
    // all-day: the description alone.
    CString text;
    if (!m_bAllDay) {
        text = m_strStart;
        if (m_dtStart != m_dtFinish) text += L"-" + m_strFinish;
    }
    if (!m_strDescription.IsEmpty()) {
        if (!text.IsEmpty()) text += L"\r";
        text += m_strDescription.GetLength() > kDisplayedDescription ? m_strDescription.Left(kDisplayedDescription)
                                                                     : m_strDescription;
    }
    return text;
}

void CKvoPAppointment::UpdateTimeStrings() {
    // Both strings are kept in lower case.
    m_strStart = FormatPlannerTime(m_dtStart, TIME_NOSECONDS, FALSE);
    m_strStart.MakeLower();
    m_strFinish = FormatPlannerTime(m_dtFinish, TIME_NOSECONDS, FALSE);
    m_strFinish.MakeLower();
}

// ---------------------------------------------------------------------------------------
// Recurrence

void CKvoPAppointment::RemoveRecurrence() {
    // Clears every recurrence field and deletes the owned recurrence object.
    m_bRecurrence = FALSE;
    m_dwRecurrenceID = 0;
    m_bRecurrenceClone = FALSE;
    m_dtRecurrenceDate = COleDateTime();
    m_bException = FALSE;
    delete m_pRecurrence;
    m_pRecurrence = nullptr;
}

void CKvoPAppointment::SetRecurrence(CKvoPRecurrence* recurrence) {
    // Passing the object already held returns early, since RemoveRecurrence would delete it; null
    // only removes the recurrence; any other object becomes owned and gets this appointment as its
    // owner.
    if (recurrence == m_pRecurrence && recurrence) return;
    RemoveRecurrence();
    if (!recurrence) return;
    m_bRecurrence = TRUE;
    m_pRecurrence = recurrence;
    recurrence->SetOwner(this);
    UpdateFromRule();
}

void CKvoPAppointment::UpdateFromRule() {
    // Clones keep the dates CreateOccurrence gave them and do not follow the rule.
    if (!m_pRecurrence || m_bRecurrenceClone) return;
    CKvoPRecurrenceBaseRule* rule = m_pRecurrence->GetRule();
    if (!rule) return;
    rule->CorrectStart();
    // Cleared first so that SetInterval keeps the rule's times instead of cutting them to the
    // date.
    m_bAllDay = FALSE;
    SetInterval(rule->GetDateStart() + rule->GetTimeStart(), rule->GetDateStart() + rule->GetTimeFinish());
    // Rebuilt here because SetInterval skips this when the interval did not change.
    UpdateTimeStrings();
}

CKvoPAppointment* CKvoPAppointment::CreateOccurrence(const COleDateTime& date) const {
    // Only a master with a nonzero recurrence ID makes occurrences; clones and ID 0 give null.
    if (m_bRecurrenceClone || m_dwRecurrenceID == 0) return nullptr;
    // The clone has the same runtime class as this object; the unique_ptr frees it when it is not
    // an appointment.
    std::unique_ptr<CObject> made(GetRuntimeClass()->CreateObject());
    auto* occurrence = DYNAMIC_DOWNCAST(CKvoPAppointment, made.get());
    if (!occurrence) return nullptr;
    made.release();
    CKvoPAppointmentPropertyList props;
    GetProperties(props);
    occurrence->SetProperties(props);
    // The master's time of day and length move to the given date: a master from 09:30 to 11:00
    // with a date of Thursday 14:00 gives Thursday 09:30 to 11:00.
    COleDateTimeSpan duration = m_dtFinish - m_dtStart;
    COleDateTime start =
        date.DatePart() + COleDateTimeSpan(0, m_dtStart.GetHour(), m_dtStart.GetMinute(), m_dtStart.GetSecond());
    occurrence->SetInterval(start, start + duration);
    occurrence->m_bRecurrence = TRUE;
    occurrence->m_dwRecurrenceID = m_dwRecurrenceID;
    occurrence->m_dtRecurrenceDate = date;
    // The clone flags are set after SetProperties, so that call does not mark the new clone an
    // exception.
    occurrence->m_bRecurrenceClone = TRUE;
    occurrence->m_bException = FALSE;
    return occurrence;
}

// ---------------------------------------------------------------------------------------
// Properties

void CKvoPAppointment::GetProperties(CKvoPAppointmentPropertyList& props) const {
    // The list is emptied first, so it holds exactly these eight properties.
    props.RemoveAll();
    props.Add(KVOP_APPOINTMENT_PROPERTY_DATE_START, new CKvoPAppointmentProperty(m_dtStart));
    props.Add(KVOP_APPOINTMENT_PROPERTY_DATE_FINISH, new CKvoPAppointmentProperty(m_dtFinish));
    props.Add(KVOP_APPOINTMENT_PROPERTY_DESCRIPTION, new CKvoPAppointmentProperty((LPCWSTR)m_strDescription));
    props.Add(KVOP_APPOINTMENT_PROPERTY_COLOR_BACK, new CKvoPAppointmentProperty((long)m_clrBackground));
    props.Add(KVOP_APPOINTMENT_PROPERTY_COLOR_DURATION, new CKvoPAppointmentProperty((long)m_clrDuration));
    props.Add(KVOP_APPOINTMENT_PROPERTY_COLOR_TEXT, new CKvoPAppointmentProperty((long)m_clrText));
    props.Add(KVOP_APPOINTMENT_PROPERTY_IMAGES, new CKvoPAppointmentPropertyImages(m_Images));
    props.Add(KVOP_APPOINTMENT_PROPERTY_ALLDAY, new CKvoPAppointmentProperty(m_bAllDay != FALSE));
}

void CKvoPAppointment::SetProperties(const CKvoPAppointmentPropertyList& props) {
    // An empty list changes nothing, not even the exception flag.
    if (props.GetCount() == 0) return;
    COleDateTime start = m_dtStart, finish = m_dtFinish;
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_START)) start = p->GetDate();
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DATE_FINISH)) finish = p->GetDate();
    // Dates go in before ALLDAY: they are truncated here only if the appointment is already
    // all-day, and SetAllDay truncates them when the list switches it on.
    if (start != m_dtStart || finish != m_dtFinish) {
        m_dtStart = start;
        m_dtFinish = finish;
        if (m_bAllDay) {
            m_dtStart = m_dtStart.DatePart();
            m_dtFinish = m_dtFinish.DatePart();
        }
        UpdateTimeStrings();
    }
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_ALLDAY)) SetAllDay(p->GetBool());
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_DESCRIPTION)) SetDescription(p->GetString());
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_COLOR_BACK)) m_clrBackground = (COLORREF)p->GetLong();
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_COLOR_DURATION)) m_clrDuration = (COLORREF)p->GetLong();
    if (auto* p = props.GetValue(KVOP_APPOINTMENT_PROPERTY_COLOR_TEXT)) m_clrText = (COLORREF)p->GetLong();
    // The image property is found by its type, through a checked downcast.
    if (auto* p = DYNAMIC_DOWNCAST(CKvoPAppointmentPropertyImages, props.Get(KVOP_APPOINTMENT_PROPERTY_IMAGES)))
        m_Images.Copy(p->GetImages());
    // Any non-empty property list applied to an occurrence marks it an exception, even when no
    // value changed.
    if (m_bRecurrenceClone) m_bException = TRUE;
}

// ---------------------------------------------------------------------------------------
// Display state

COleDateTime CKvoPAppointment::FinishDay() const {
    COleDateTime day = m_dtFinish.DatePart();
    // Example: 22:00 Monday to 00:00 Tuesday ends on Monday; all-day finishes and zero-length
    // intervals keep their own date.
    if (!m_bAllDay && IsMidnight(m_dtFinish) && m_dtFinish > m_dtStart) day -= COleDateTimeSpan(1.0);
    return day;
}

CKvoPAppointmentDayPart* CKvoPAppointment::DrawPart(const COleDateTime& date) {
    // Null for a null date or no parts; otherwise the part holding the date's day.
    if (KvoIsNullDate(date) || m_DrawParts.IsEmpty()) return nullptr;
    return m_DrawParts.Find(date.DatePart());
}

const CKvoPAppointmentDayPart* CKvoPAppointment::DrawPart(const COleDateTime& date) const {
    return const_cast<CKvoPAppointment*>(this)->DrawPart(date);
}

const CKvoPAppointmentDayPart* CKvoPAppointment::PrintPart(const COleDateTime& date) const {
    if (KvoIsNullDate(date) || m_PrintParts.IsEmpty()) return nullptr;
    return m_PrintParts.Find(date.DatePart());
}

BOOL CKvoPAppointment::IsVisibleDraw(const COleDateTime& date) const {
    // Without parts, or for a null date, the overall flag answers; with parts, a date outside them
    // counts as hidden.
    if (KvoIsNullDate(date) || m_DrawParts.IsEmpty()) return m_bVisibleDraw;
    const CKvoPAppointmentDayPart* part = DrawPart(date);
    return part && part->visible;
}

void CKvoPAppointment::SetVisibleDraw(BOOL visible, const COleDateTime& date) {
    // With parts, a date that matches none of them is ignored.
    if (KvoIsNullDate(date) || m_DrawParts.IsEmpty()) {
        m_bVisibleDraw = visible;
    } else if (CKvoPAppointmentDayPart* part = DrawPart(date)) {
        part->visible = visible;
    }
}

BOOL CKvoPAppointment::IsVisiblePrint(const COleDateTime& date) const {
    if (KvoIsNullDate(date) || m_PrintParts.IsEmpty()) return m_bVisiblePrint;
    const CKvoPAppointmentDayPart* part = PrintPart(date);
    return part && part->visible;
}

void CKvoPAppointment::SetVisiblePrint(BOOL visible, const COleDateTime& date) {
    if (KvoIsNullDate(date) || m_PrintParts.IsEmpty()) {
        m_bVisiblePrint = visible;
    } else if (auto* part = const_cast<CKvoPAppointmentDayPart*>(PrintPart(date))) {
        part->visible = visible;
    }
}

int CKvoPAppointment::GetTruncated(const COleDateTime& date) const {
    const CKvoPAppointmentDayPart* part = DrawPart(date);
    // The getters below return the matching part's values, or else the single fields.
    return part ? part->truncated : m_nTruncated;
}

CRect CKvoPAppointment::GetRectDraw(const COleDateTime& date) const {
    const CKvoPAppointmentDayPart* part = DrawPart(date);
    return part ? part->rect : m_rectDraw;
}

CRect CKvoPAppointment::GetRectPrint(const COleDateTime& date) const {
    const CKvoPAppointmentDayPart* part = PrintPart(date);
    return part ? part->rect : m_rectPrint;
}

CRect CKvoPAppointment::GetRectEdit(const COleDateTime& date) const {
    const CKvoPAppointmentDayPart* part = DrawPart(date);
    return part ? part->editRect : m_rectEdit;
}

CRect CKvoPAppointment::GetRectContent(const COleDateTime& date) const {
    const CKvoPAppointmentDayPart* part = DrawPart(date);
    return part ? part->contentRect : m_rectContent;
}

void CKvoPAppointment::AddDayPart(CKvoPAppointmentDayPartList& parts, const CRect& rect, const COleDateTime& date) {
    // Example: 22:00 Monday to 00:00 Wednesday has finish day Tuesday; when Wednesday is laid out,
    // the last part is stretched to Wednesday and marked ENDS, and its rectangle is left as it
    // was.
    COleDateTime day = date.DatePart();
    COleDateTime finishDay = FinishDay();
    // A timed appointment ending at exactly 00:00 ends on the day before: its finish day
    // joins the part of that day.
    if (day > finishDay && day == m_dtFinish.DatePart() && !parts.IsEmpty()) {
        CKvoPAppointmentDayPart& last = parts[parts.GetCount() - 1];
        last.to = day;
        last.flags |= KVOP_PART_ENDS;
        return;
    }
    // Add replaces, extends or appends a part, as described there.
    CKvoPAppointmentDayPart& part = parts.Add(day, rect);
    bool first = &part == &parts[0];
    // The first part loses BEGINS when it does not hold the start day, because the appointment
    // began before the first laid-out day.
    if (first && !(part.from <= m_dtStart.DatePart() && m_dtStart.DatePart() <= part.to))
        part.flags &= ~(DWORD)KVOP_PART_BEGINS;
    // ENDS only on the part holding the finish day; a part extended to an earlier day drops the
    // ENDS that Add gave it.
    if (day == finishDay)
        part.flags |= KVOP_PART_ENDS;
    else
        part.flags &= ~(DWORD)KVOP_PART_ENDS;
}

void CKvoPAppointment::SetRectDraw(const CRect& rect, const COleDateTime& date) {
    // A null date, or an interval for which IsOneDay holds, uses the single rectangle; otherwise
    // the date's day part is added or updated.
    if (KvoIsNullDate(date) || IsOneDay(m_dtStart, m_dtFinish))
        m_rectDraw = rect;
    else
        AddDayPart(m_DrawParts, rect, date);
}

void CKvoPAppointment::SetRectPrint(const CRect& rect, const COleDateTime& date) {
    if (KvoIsNullDate(date) || IsOneDay(m_dtStart, m_dtFinish))
        m_rectPrint = rect;
    else
        AddDayPart(m_PrintParts, rect, date);
}

void CKvoPAppointment::SetPaintResult(int truncated, const CRect& edit, const CRect& content,
                                      const COleDateTime& date) {
    // The painter's results go to the part for the date, or to the single fields when none
    // matches.
    if (CKvoPAppointmentDayPart* part = DrawPart(date)) {
        part->truncated = truncated;
        part->editRect = edit;
        part->contentRect = content;
        return;
    }
    m_nTruncated = truncated;
    m_rectEdit = edit;
    m_rectContent = content;
}

void CKvoPAppointment::ClearDrawRects() {
    m_rectDraw.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectContent.SetRectEmpty();
    // Visibility stays FALSE after a clear until SetVisibleDraw switches it on.
    m_bVisibleDraw = FALSE;
    m_nTruncated = 0;
    m_DrawParts.RemoveAll();
}

void CKvoPAppointment::ClearPrintRects() {
    m_rectPrint.SetRectEmpty();
    m_bVisiblePrint = FALSE;
    m_PrintParts.RemoveAll();
}

BOOL CKvoPAppointment::PointInDraw(const CPoint& point) const {
    // Without parts, the single rectangle counts only while visible; with parts, any visible part
    // containing the point.
    if (m_DrawParts.IsEmpty()) return m_bVisibleDraw && m_rectDraw.PtInRect(point);
    for (size_t i = 0; i < m_DrawParts.GetCount(); ++i)
        if (m_DrawParts[i].visible && m_DrawParts[i].rect.PtInRect(point)) return TRUE;
    return FALSE;
}

BOOL CKvoPAppointment::PointInContent(const CPoint& point) const {
    if (m_DrawParts.IsEmpty()) return m_bVisibleDraw && m_rectContent.PtInRect(point);
    for (size_t i = 0; i < m_DrawParts.GetCount(); ++i)
        if (m_DrawParts[i].visible && m_DrawParts[i].contentRect.PtInRect(point)) return TRUE;
    return FALSE;
}

// Copies the edit rectangle of the visible part under the point into m_rectEdit, which
// CreateEditor uses; nothing changes when no part is hit.
void CKvoPAppointment::SelectEditPart(const CPoint& point) {
    for (size_t i = 0; i < m_DrawParts.GetCount(); ++i) {
        if (m_DrawParts[i].visible && m_DrawParts[i].rect.PtInRect(point)) {
            m_rectEdit = m_DrawParts[i].editRect;
            return;
        }
    }
}

int CKvoPAppointment::HitTest(const CPoint& point) const {
    // The rectangles to test: the visible part under the point, or the single rectangle.
    CRect rect, edit, content;
    DWORD flags = KVOP_PART_BEGINS | KVOP_PART_ENDS;
    bool withParts = !m_DrawParts.IsEmpty();
    if (withParts) {
        const CKvoPAppointmentDayPart* hit = nullptr;
        for (size_t i = 0; i < m_DrawParts.GetCount() && !hit; ++i)
            if (m_DrawParts[i].visible && m_DrawParts[i].rect.PtInRect(point)) hit = &m_DrawParts[i];
        if (!hit) return KVOP_APPOINTMENT_HIT_NOWHERE;
        rect = hit->rect;
        edit = hit->editRect;
        content = hit->contentRect;
        flags = hit->flags;
    } else {
        if (!m_bVisibleDraw || !m_rectDraw.PtInRect(point)) return KVOP_APPOINTMENT_HIT_NOWHERE;
        rect = m_rectDraw;
        edit = m_rectEdit;
        content = m_rectContent;
    }
    // Short appointments resize by top and bottom: with rect 100..140, a point at y = 102 in a
    // part with BEGINS hits the top. Where both bands overlap, the bottom wins with parts and the
    // top wins without.
    int result = KVOP_APPOINTMENT_HIT_CLIENT;
    if (!IsLong()) {
        bool top = (flags & KVOP_PART_BEGINS) && rect.top <= point.y && point.y <= rect.top + kEdgeGrip;
        bool bottom = (flags & KVOP_PART_ENDS) && rect.bottom - kEdgeGrip <= point.y && point.y <= rect.bottom;
        if (top) result = KVOP_APPOINTMENT_HIT_TOP;
        if (bottom && (withParts || !top)) result = KVOP_APPOINTMENT_HIT_BOTTOM;
    } else {
        // Long appointments resize by left and right; the left band starts at the edit rectangle's
        // left, not at the outer rectangle's.
        int left = edit.left;
        bool leftEdge = (flags & KVOP_PART_BEGINS) && left <= point.x && point.x <= left + kEdgeGrip;
        bool rightEdge = (flags & KVOP_PART_ENDS) && rect.right - kEdgeGrip <= point.x && point.x <= rect.right;
        if (leftEdge) result = KVOP_APPOINTMENT_HIT_LEFT;
        if (rightEdge && (withParts || !leftEdge)) result = KVOP_APPOINTMENT_HIT_RIGHT;
    }
    // The strip left of the content area moves the appointment: rect.left 10 and content.left 16
    // make x = 10..15 a move hit.
    if (result == KVOP_APPOINTMENT_HIT_CLIENT && rect.left <= point.x && point.x < content.left)
        result = KVOP_APPOINTMENT_HIT_MOVE;
    return result;
}

// ---------------------------------------------------------------------------------------
// Record

void CKvoPAppointment::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Record order: dates, description, all-day, three colours, recurrence flag; then ID, date
        // and clone flag, followed by the exception flag for a clone or the rule object for a
        // master; then the image indexes. The layout is not stored.
        ar << m_dtStart << m_dtFinish << m_strDescription << (LONG)m_bAllDay;
        ar << (DWORD)m_clrBackground << (DWORD)m_clrDuration << (DWORD)m_clrText;
        ar << (LONG)m_bRecurrence;
        if (m_bRecurrence) {
            ar << m_dwRecurrenceID << m_dtRecurrenceDate << (LONG)m_bRecurrenceClone;
            if (m_bRecurrenceClone)
                ar << (LONG)m_bException;
            else
                ar.WriteObject(m_pRecurrence);
        }
        ar.WriteCount((DWORD)m_Images.GetSize());
        for (INT_PTR i = 0; i < m_Images.GetSize(); ++i) ar << (LONG)m_Images[i];
        return;
    }
    // Clears earlier state, including any owned recurrence, before reading.
    ResetFields();
    LONG allDay, recurring;
    DWORD back, duration, text;
    ar >> m_dtStart >> m_dtFinish >> m_strDescription >> allDay >> back >> duration >> text >> recurring;
    m_clrBackground = back;
    m_clrDuration = duration;
    m_clrText = text;
    CKvoPRecurrence* recurrence = nullptr;
    if (recurring) {
        LONG clone;
        ar >> m_dwRecurrenceID >> m_dtRecurrenceDate >> clone;
        m_bRecurrence = TRUE;
        m_bRecurrenceClone = clone ? TRUE : FALSE;
        if (m_bRecurrenceClone) {
            LONG exception;
            ar >> exception;
            m_bException = exception ? TRUE : FALSE;
        } else {
            // ReadObject checks that the stored object is of the recurrence class.
            recurrence = static_cast<CKvoPRecurrence*>(ar.ReadObject(RUNTIME_CLASS(CKvoPRecurrence)));
        }
    }
    // Owned here so that the object is freed if a later read throws.
    std::unique_ptr<CKvoPRecurrence> owned(recurrence);
    DWORD count = ar.ReadCount();
    // Each index takes four bytes, so a count larger than the data left is refused before the
    // loop.
    if ((ULONGLONG)count * 4 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD i = 0; i < count; ++i) {
        LONG index;
        ar >> index;
        m_Images.Add(index);
    }
    // Applied after the dates are loaded; ResetFields left the flag FALSE, so TRUE here truncates
    // the loaded dates.
    SetAllDay(allDay ? TRUE : FALSE);
    // SetRecurrence takes ownership, sets the owner and sets the interval from the rule.
    if (owned) SetRecurrence(owned.release());
    UpdateTimeStrings();
}

// --- painting and in-place editing

void CKvoPAppointment::Draw(CDC* dc, CKvoPPlannerView* view, const COleDateTime& date) {
    if (!dc || !view) return;
    // A null date or no parts paints the whole appointment; otherwise only the visible part for
    // that date is painted.
    if (KvoIsNullDate(date) || m_DrawParts.IsEmpty()) {
        Draw(dc, view);
        return;
    }
    CKvoPAppointmentDayPart* part = DrawPart(date);
    if (part && part->visible) view->PaintAppointment(dc, this, *part);
}

void CKvoPAppointment::Draw(CDC* dc, CKvoPPlannerView* view) {
    if (!dc || !view) return;
    if (!m_DrawParts.IsEmpty()) {
        // Each visible part is painted in its turn.
        for (size_t i = 0; i < m_DrawParts.GetCount(); ++i)
            if (m_DrawParts[i].visible) view->PaintAppointment(dc, this, m_DrawParts[i]);
        return;
    }
    if (!m_bVisibleDraw || m_rectDraw.IsRectEmpty()) return;
    // Without parts, a temporary part with both edges is painted, and the painter's truncation and
    // rectangles are copied back to the single fields.
    CKvoPAppointmentDayPart part;
    part.rect = m_rectDraw;
    part.flags = KVOP_PART_BEGINS | KVOP_PART_ENDS;
    part.visible = TRUE;
    part.truncated = m_nTruncated;
    part.editRect = m_rectEdit;
    part.contentRect = m_rectContent;
    view->PaintAppointment(dc, this, part);
    m_nTruncated = part.truncated;
    m_rectEdit = part.editRect;
    m_rectContent = part.contentRect;
}

void CKvoPAppointment::DrawPrint(CDC* dc) {
    // Needs a print painter; the temporary part's results are not copied back.
    if (!dc || !m_pPrintPainter) return;
    if (!m_PrintParts.IsEmpty()) {
        for (size_t i = 0; i < m_PrintParts.GetCount(); ++i)
            if (m_PrintParts[i].visible) m_pPrintPainter->OnDrawAppointment(dc, this, m_PrintParts[i]);
        return;
    }
    if (!m_bVisiblePrint || m_rectPrint.IsRectEmpty()) return;
    CKvoPAppointmentDayPart part;
    part.rect = m_rectPrint;
    part.flags = KVOP_PART_BEGINS | KVOP_PART_ENDS;
    part.visible = TRUE;
    m_pPrintPainter->OnDrawAppointment(dc, this, part);
}

void CKvoPAppointment::BeginEdit(CWnd* parent) {
    // Only a selected appointment with no open editor starts editing.
    if (!parent || !m_bSelected || m_pEditor) return;
    if (CreateEditor(parent)) m_pEditor->SetWindowText(m_strDescription);
}

BOOL CKvoPAppointment::CreateEditor(CWnd* parent) {
    const auto* notifier = dynamic_cast<const CKvoPAppointmentNotifier*>(parent);
    // Multi-line when the edit rectangle is taller than the parent's edit row: row 16 with height
    // 40 gives multi-line, height 16 gives single-line; a parent that is not a notifier gives row
    // 0.
    int row = notifier ? notifier->GetEditRowHeight() : 0;
    DWORD style = WS_CHILD | WS_VISIBLE | (row < m_rectEdit.Height() ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
    // The editor is freed if Create fails; m_pEditor is set only on success.
    auto editor = std::make_unique<CKvoPPlannerTextEdit>(this);
    if (!editor->Create(style, m_rectEdit, parent, KVOP_PLANNER_EDIT_ID)) return FALSE;
    m_pEditor = editor.release();
    // The editor uses the parent's font.
    m_pEditor->SendMessage(WM_SETFONT, (WPARAM)parent->SendMessage(WM_GETFONT), FALSE);
    m_pEditor->SetFocus();
    return TRUE;
}

void CKvoPAppointment::DestroyEditor() {
    // Cleared first: destroying the window takes its focus, which ends editing again.
    std::unique_ptr<CKvoPPlannerTextEdit> editor(m_pEditor);
    m_pEditor = nullptr;
    // Only a live window is destroyed; the unique_ptr deletes the object afterwards.
    if (editor && ::IsWindow(editor->GetSafeHwnd())) editor->DestroyWindow();
}

void CKvoPAppointment::EndEdit(BOOL cancel) {
    if (!m_pEditor) return;
    CString text;
    // Text and parent are read first, because DestroyEditor deletes the editor.
    m_pEditor->GetWindowText(text);
    CWnd* parent = m_pEditor->GetParent();
    auto* notifier = dynamic_cast<CKvoPAppointmentNotifier*>(parent);
    DestroyEditor();
    // Only a changed text that is not cancelled updates the description; the notifier then gets
    // the appointment and its start.
    if (!cancel && text != m_strDescription) {
        m_strDescription = text;
        MarkException();
        if (notifier) notifier->OnAppointmentEdited(this, m_dtStart);
    }
    // The parent, if still a window, is repainted at once and gets the focus back.
    if (parent && ::IsWindow(parent->GetSafeHwnd())) {
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        parent->SetFocus();
    }
}
