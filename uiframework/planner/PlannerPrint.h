// CKvoPPlannerPrint: the base of the planner's print layouts. The planner control makes one
// per print job from its current view; it queries the printed period's appointments once,
// lays out one page (header, content, footer) in printer units and draws it. Margins are
// counted in dots: printer pixels per screen pixel.
#pragma once
#include <windows.h>
#include "platform/Collections.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "platform/PrintInfo.h"
#include "platform/String.h"
#include "uiframework/planner/Appointment.h"

class CKvoPPlannerManagerCtrl;

// Printer pixels per screen pixel, rounded: 600 against 96 gives 6.
int KvoPrintDotSize(int printerPixelsPerInch, int screenPixelsPerInch);

class CKvoPPlannerPrint : public CObject {
    DECLARE_DYNCREATE(CKvoPPlannerPrint)
public:
    CKvoPPlannerPrint();
    ~CKvoPPlannerPrint() override;
    CKvoPPlannerPrint(const CKvoPPlannerPrint&) = delete;
    CKvoPPlannerPrint& operator=(const CKvoPPlannerPrint&) = delete;

    virtual void SetMergeWeekend(BOOL merge) {}
    virtual BOOL IsMergeWeekend() const { return FALSE; }
    virtual void SetShowEndTime(BOOL show) {}
    virtual BOOL IsShowEndTime() const { return TRUE; }
    // One page: the dialog offers no page numbers and no selection.
    virtual void PrepareInfo(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info, CKvoPPlannerManagerCtrl* planner);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void SetDrawPageHeader(BOOL draw) { m_bDrawPageHeader = draw; }
    virtual void SetDrawPageFooter(BOOL draw) { m_bDrawPageFooter = draw; }
    virtual void CalculateDates(const COleDateTime& date) {}
    virtual void GetCaptionFormatStrings(CStringArray& formats) const {}
    virtual CString GetPageHeaderText() const { return CString(); }
    virtual void AdjustLayout(CDC* dc, CPrintInfo* info);
    virtual void AdjustClientArea(CDC* dc, CRect& client) {}
    virtual void AdjustDayRects() {}
    virtual void AdjustAppointments() {}
    virtual void AdjustPageHeader(CDC* dc);
    virtual void AdjustPageFooter(CDC* dc);
    virtual void AdjustCaptionFormat(CDC* dc);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& area, BOOL whole);
    virtual void OnDrawPageHeader(CDC* dc);
    virtual void OnDrawPageFooter(CDC* dc);
    virtual void OnDrawClient(CDC* dc) {}
    virtual BYTE OnDrawAppointments(CDC* dc, const CRect& area, const COleDateTime& date);
    virtual void OnFillArea(CDC* dc, const CRect& rect, int columnWidth);
    virtual void DrawCaption(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred, BOOL bottomLine,
                             HBRUSH brush);
    virtual void DrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL bottomLine,
                             HBRUSH brush);
    virtual void OnDrawAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part);

    const CKvoPAppointmentArray& GetAppointments() const { return m_Appointments; }
    const CRect& GetClientRect() const { return m_rectClient; }
    const CRect& GetPageHeaderRect() const { return m_rectPageHeader; }
    const CRect& GetPageFooterRect() const { return m_rectPageFooter; }
    const CArray<CRect, CRect>& GetDayRects() const { return m_DayRects; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    const COleDateTime& GetDateStart() const { return m_dtStart; }
    const COleDateTime& GetDateEnd() const { return m_dtEnd; }
    CSize GetDotSize() const { return CSize(m_nDotWidth, m_nDotHeight); }
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }
    // Days from the start date to the end date, both counted.
    int GetDayCount() const;

protected:
    // Deletes the queried occurrences and clears the print state of the others.
    void ReleaseAppointments();
    int TextHeight(CDC* dc, HFONT font) const;
    // The font made from the client font with the given weight and height factor.
    void DeriveFont(CFont& font, int weight, int heightFactor) const;
    // The black frame around the rectangle enlarged by one dot.
    void DrawFrame(CDC* dc, CRect rect);
    COleDateTime DayOf(int days) const { return m_dtStart.DatePart() + COleDateTimeSpan(days, 0, 0, 0); }

    CKvoPAppointmentArray m_Appointments;
    CRect m_rectClient;
    int m_nCaptionHeight = 0;
    COleDateTime m_dtDate, m_dtStart, m_dtEnd;
    CArray<CRect, CRect> m_DayRects;
    HBRUSH m_brWhite = nullptr, m_brLightGray = nullptr, m_brGray = nullptr;
    HPEN m_penBlack = nullptr;
    COLORREF m_clrPen = 0, m_clrText = 0;
    int m_nDotWidth = 1, m_nDotHeight = 1;
    CRect m_rectPageHeader, m_rectPageFooter;
    BOOL m_bDrawPageHeader = TRUE, m_bDrawPageFooter = TRUE;
    CFont m_fontClient, m_fontHeader, m_fontFooter;
    COleDateTime m_dtPrintTime;
    int m_nPage = 0;
    CString m_strCaptionFormat;
    BOOL m_bLayoutNeeded = TRUE;
};
