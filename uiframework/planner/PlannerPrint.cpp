/*
 * Lays out and prints the planner's current date range as a single page. OnBeginPrinting takes a
 * snapshot of the view's dates, queries the appointments, and scales the planner font and a
 * one-dot size from screen to printer resolution. OnPrint then runs AdjustLayout once, because
 * only then is the drawable rectangle known, and draws the page header and footer. Sizes measured
 * in dots (m_nDotWidth, m_nDotHeight) keep lines and gaps the same physical size on any printer.
 * Appointments are drawn through DrawPrint with this object set as their print painter, and
 * OnDrawAppointment paints one day part with the printer's colours and dot sizes.
 */
#include "uiframework/planner/PlannerPrint.h"
#include <algorithm>
#include <cmath>
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerPrint, CObject)

using namespace kvoplanner;

// Gives printer pixels per screen pixel, rounded and never below 1: 600 over 96 dpi is 6.25,
// giving 6. A zero or negative resolution gives 1.
int KvoPrintDotSize(int printerPixelsPerInch, int screenPixelsPerInch) {
    if (screenPixelsPerInch <= 0 || printerPixelsPerInch <= 0) return 1;
    return std::max(1, RoundToInt((double)printerPixelsPerInch / screenPixelsPerInch));
}

// The brushes and pen belong to this object and are deleted in the destructor; a width-0 pen draws
// one device pixel wide.
CKvoPPlannerPrint::CKvoPPlannerPrint() {
    m_brWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    m_brLightGray = ::CreateSolidBrush(RGB(0xE4, 0xE4, 0xE4));
    m_brGray = ::CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    m_penBlack = ::CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CKvoPPlannerPrint::~CKvoPPlannerPrint() {
    ReleaseAppointments();
    for (HGDIOBJ object : {(HGDIOBJ)m_brWhite, (HGDIOBJ)m_brLightGray, (HGDIOBJ)m_brGray, (HGDIOBJ)m_penBlack})
        ::DeleteObject(object);
}

// Recurrence clones are deleted here; other appointments stay alive and only lose their print
// rectangles, and afterward the list holds no pointers.
void CKvoPPlannerPrint::ReleaseAppointments() {
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) {
        if (m_Appointments[i]->IsRecurrenceClone())
            delete m_Appointments[i];
        else
            m_Appointments[i]->ClearPrintRects();
    }
    m_Appointments.RemoveAll();
}

int CKvoPPlannerPrint::GetDayCount() const {
    // Counts calendar days inclusively: Monday to Sunday is 6 days apart, giving 7. Adding 0.5
    // before floor rounds the day difference to the nearest whole number.
    return (int)std::floor((m_dtEnd.DatePart() - m_dtStart.DatePart()).GetTotalDays() + 0.5) + 1;
}

// The job is always one page, so the print dialog offers no page range or selection.
void CKvoPPlannerPrint::PrepareInfo(CPrintInfo* info) {
    if (!info) return;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    info->m_pd.Flags |= PD_NOPAGENUMS | PD_NOSELECTION;
}

void CKvoPPlannerPrint::OnBeginPrinting(CDC* dc, CPrintInfo* info, CKvoPPlannerManagerCtrl* planner) {
    // Without a DC, print info or a planner window, nothing is prepared and the previous state
    // stays.
    if (!dc || !dc->GetSafeHdc() || !info || !planner || !::IsWindow(planner->GetSafeHwnd())) return;
    // Layout waits for OnPrint, where info holds the drawable rectangle.
    m_bLayoutNeeded = TRUE;
    CKvoPPlannerView* view = planner->GetCurrentView();
    m_dtDate = view->GetDate();
    m_dtStart = view->GetDateStart();
    m_dtEnd = view->GetDateEnd();
    CalculateDates(m_dtDate);
    SetMergeWeekend(planner->IsMergeWeekend());
    // Clones from an earlier job are freed before the new query fills the list for m_dtStart to
    // m_dtEnd.
    ReleaseAppointments();
    planner->QueryAppointments(m_Appointments, m_dtStart, m_dtEnd);

    HDC screen = ::GetDC(nullptr);
    const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX), screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const int printerX = ::GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSX);
    const int printerY = ::GetDeviceCaps(dc->GetSafeHdc(), LOGPIXELSY);
    LOGFONTW lf{};
    ::GetObjectW(planner->GetPlannerFont(), sizeof(lf), &lf);
    // Keeps the planner font's physical size on paper: a height of 16 at 96 screen dpi becomes 100
    // at 600 printer dpi.
    lf.lfHeight = ::MulDiv(lf.lfHeight, printerY, screenY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, printerX, screenX);
    m_fontClient.DeleteObject();
    m_fontClient.CreateFontIndirect(&lf);
    m_nDotWidth = KvoPrintDotSize(printerX, screenX);
    m_nDotHeight = KvoPrintDotSize(printerY, screenY);
    m_rectClient.SetRectEmpty();
    m_rectPageHeader.SetRectEmpty();
    m_rectPageFooter.SetRectEmpty();
    m_dtPrintTime = COleDateTime::GetCurrentTime();
    m_nPage = 0;
}

void CKvoPPlannerPrint::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!dc || !info) return;
    // Layout runs once per job, on the first page printed.
    if (m_bLayoutNeeded) {
        AdjustLayout(dc, info);
        m_bLayoutNeeded = FALSE;
    }
    m_nPage = (int)info->m_nCurPage;
    OnDrawPageHeader(dc);
    OnDrawPageFooter(dc);
}

int CKvoPPlannerPrint::TextHeight(CDC* dc, HFONT font) const {
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc->GetSafeHdc(), &tm);
    ::SelectObject(dc->GetSafeHdc(), old);
    return tm.tmHeight;
}

// A weight of 0 keeps the client font's weight. The height is multiplied rather than replaced, so
// its sign is kept.
void CKvoPPlannerPrint::DeriveFont(CFont& font, int weight, int heightFactor) const {
    LOGFONTW lf{};
    ::GetObjectW((HFONT)m_fontClient.m_hObject, sizeof(lf), &lf);
    lf.lfWeight = weight ? weight : lf.lfWeight;
    lf.lfHeight *= heightFactor;
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

void CKvoPPlannerPrint::AdjustLayout(CDC* dc, CPrintInfo* info) {
    // Order matters here. The header and footer are cut from the whole draw rectangle with a 6-dot
    // gap, the caption height uses the client font, the client area shrinks one dot per side, the
    // day rects are cleared and rebuilt, and caption formats are chosen only once the day rects
    // exist.
    m_rectClient = info->m_rectDraw;
    if (m_bDrawPageHeader) {
        AdjustPageHeader(dc);
        if (!m_rectPageHeader.IsRectEmpty()) m_rectClient.top = m_rectPageHeader.bottom + 6 * m_nDotHeight;
    }
    if (m_bDrawPageFooter) {
        AdjustPageFooter(dc);
        if (!m_rectPageFooter.IsRectEmpty()) m_rectClient.bottom = m_rectPageFooter.top - 6 * m_nDotHeight;
    }
    m_nCaptionHeight = TextHeight(dc, m_fontClient) + 4 * m_nDotHeight;
    m_rectClient.DeflateRect(m_nDotWidth, m_nDotHeight);
    AdjustClientArea(dc, m_rectClient);
    m_DayRects.RemoveAll();
    AdjustDayRects();
    AdjustCaptionFormat(dc);
    AdjustAppointments();
}

void CKvoPPlannerPrint::AdjustPageHeader(CDC* dc) {
    DeriveFont(m_fontHeader, FW_BOLD, 3);
    m_rectPageHeader = m_rectClient;
    // The header is two lines of the triple-height bold font, each with 2 dots of padding: a
    // 150-pixel font with 6-pixel dots gives 2 × 162 = 324.
    m_rectPageHeader.bottom = m_rectPageHeader.top + 2 * (TextHeight(dc, m_fontHeader) + 2 * m_nDotHeight);
}

void CKvoPPlannerPrint::AdjustPageFooter(CDC* dc) {
    DeriveFont(m_fontFooter, 0, 1);
    m_rectPageFooter = m_rectClient;
    // The footer is one line in the client font plus 4 dots.
    m_rectPageFooter.top = m_rectPageFooter.bottom - (TextHeight(dc, m_fontFooter) + 4 * m_nDotHeight);
}

void CKvoPPlannerPrint::AdjustCaptionFormat(CDC* dc) {
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    // With no formats, the earlier caption format stays.
    if (formats.GetSize() == 0) return;
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), m_fontClient);
    // The last format is the fallback; otherwise the first format in list order that lets every
    // day's caption fit its day rectangle wins, measured in the client font selected above.
    m_strCaptionFormat = formats[formats.GetSize() - 1];
    for (INT_PTR f = 0; f < formats.GetSize(); ++f) {
        bool fits = true;
        for (INT_PTR d = 0; d < m_DayRects.GetSize() && fits; ++d)
            fits = TextWidth(dc->GetSafeHdc(), FormatPlannerDate(DayOf((int)d), formats[f])) <= m_DayRects[d].Width();
        if (fits) {
            m_strCaptionFormat = formats[f];
            break;
        }
    }
    ::SelectObject(dc->GetSafeHdc(), old);
}

void CKvoPPlannerPrint::CheckVisibleAppointments(const COleDateTime& date, const CRect& area, BOOL whole) {
    // A null date checks every appointment; otherwise only appointments on that day are checked.
    const bool dated = !KvoIsNullDate(date);
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) {
        CKvoPAppointment* app = m_Appointments[i];
        if (dated && !IsAppointmentInDate(*app, date)) continue;
        CRect full = app->GetRectPrint(date), clipped;
        clipped.IntersectRect(full, area);
        // With whole set, the box must be uncut and must end above the area's bottom. Otherwise a
        // visible slice taller than one pixel is enough.
        BOOL visible =
            whole ? (clipped.Height() == full.Height() && clipped.bottom < area.bottom) : clipped.Height() > 1;
        app->SetVisiblePrint(visible, date);
    }
}

void CKvoPPlannerPrint::OnDrawPageHeader(CDC* dc) {
    if (m_rectPageHeader.IsRectEmpty()) return;
    HDC hdc = dc->GetSafeHdc();
    // Draws a light gray box with a black outline, then the header text from the top left, then
    // redraws the outline in the pen colour.
    HGDIOBJ oldBrush = ::SelectObject(hdc, m_brLightGray), oldPen = ::SelectObject(hdc, m_penBlack);
    ::Rectangle(hdc, m_rectPageHeader.left, m_rectPageHeader.top, m_rectPageHeader.right, m_rectPageHeader.bottom);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    CString text = GetPageHeaderText();
    if (!text.IsEmpty()) {
        CRect box = m_rectPageHeader;
        box.DeflateRect(4 * m_nDotWidth, m_nDotHeight);
        HGDIOBJ oldFont = ::SelectObject(hdc, m_fontHeader);
        int mode = ::SetBkMode(hdc, TRANSPARENT);
        COLORREF color = ::SetTextColor(hdc, m_clrText);
        ::DrawTextW(hdc, text, text.GetLength(), &box, DT_LEFT | DT_TOP);
        ::SetTextColor(hdc, color);
        ::SetBkMode(hdc, mode);
        ::SelectObject(hdc, oldFont);
    }
    dc->Draw3dRect(&m_rectPageHeader, m_clrPen, m_clrPen);
}

void CKvoPPlannerPrint::OnDrawPageFooter(CDC* dc) {
    if (m_rectPageFooter.IsRectEmpty()) return;
    HDC hdc = dc->GetSafeHdc();
    CRect box = m_rectPageFooter;
    box.DeflateRect(0, m_nDotHeight);
    SYSTEMTIME st{};
    // Uses the print time taken in OnBeginPrinting, so each page of a job carries the same stamp
    // on the right, with the page number centred in the same box.
    m_dtPrintTime.GetAsSystemTime(st);
    wchar_t date[128] = {}, time[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 128);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, 128);
    CString stamp = CString(date) + L" " + time, page;
    page.Format(L"%d", m_nPage);
    HGDIOBJ oldFont = ::SelectObject(hdc, m_fontFooter);
    int mode = ::SetBkMode(hdc, TRANSPARENT);
    COLORREF color = ::SetTextColor(hdc, m_clrText);
    ::DrawTextW(hdc, stamp, stamp.GetLength(), &box, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    ::DrawTextW(hdc, page, page.GetLength(), &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    ::SetTextColor(hdc, color);
    ::SetBkMode(hdc, mode);
    ::SelectObject(hdc, oldFont);
}

// Returns bit flags for hidden appointments of a dated day: 2 when a hidden box reaches below the
// area's top, else 1. With a null date, every appointment is drawn and 0 is returned.
BYTE CKvoPPlannerPrint::OnDrawAppointments(CDC* dc, const CRect& area, const COleDateTime& date) {
    BYTE flags = 0;
    const bool dated = !KvoIsNullDate(date);
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) {
        CKvoPAppointment* app = m_Appointments[i];
        if (dated) {
            if (!IsAppointmentInDate(*app, date)) continue;
            if (!app->IsVisiblePrint(date)) {
                flags |= (!area.IsRectEmpty() && app->GetRectPrint(date).bottom > area.top) ? 2 : 1;
                continue;
            }
        }
        // The painter is set only around the DrawPrint call and cleared afterward, so the
        // appointment keeps no pointer to this object.
        app->SetPrintPainter(this);
        app->DrawPrint(dc);
        app->SetPrintPainter(nullptr);
    }
    return flags;
}

void CKvoPPlannerPrint::DrawFrame(CDC* dc, CRect rect) {
    // Frames one dot outside rect with the black pen; the null brush leaves the inside as it is.
    rect.InflateRect(m_nDotWidth, m_nDotHeight);
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ pen = ::SelectObject(hdc, m_penBlack), brush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(hdc, pen);
    ::SelectObject(hdc, brush);
}

// The third argument is ignored; every area gets the light gray brush.
void CKvoPPlannerPrint::OnFillArea(CDC* dc, const CRect& rect, int) {
    ::FillRect(dc->GetSafeHdc(), &rect, m_brLightGray);
}

void CKvoPPlannerPrint::DrawCaption(CDC* dc, const CRect& rect, const COleDateTime& date, BOOL centred, BOOL bottomLine,
                                    HBRUSH brush) {
    // Dates are formatted with the caption format that AdjustCaptionFormat chose.
    DrawCaption(dc, rect, FormatPlannerDate(date, m_strCaptionFormat), centred, bottomLine, brush);
}

void CKvoPPlannerPrint::DrawCaption(CDC* dc, const CRect& rect, const CString& text, BOOL centred, BOOL bottomLine,
                                    HBRUSH brush) {
    HDC hdc = dc->GetSafeHdc();
    ::FillRect(hdc, &rect, brush);
    CRect box = rect;
    // Text sits 2 dots in from the sides, centred or right-aligned; the optional black line runs
    // along rect.bottom.
    box.DeflateRect(2 * m_nDotWidth, 0);
    COLORREF color = ::SetTextColor(hdc, m_clrText);
    ::DrawTextW(hdc, text, text.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : DT_RIGHT));
    ::SetTextColor(hdc, color);
    if (bottomLine) {
        HGDIOBJ old = ::SelectObject(hdc, m_penBlack);
        Line(hdc, rect.left, rect.bottom, rect.right, rect.bottom);
        ::SelectObject(hdc, old);
    }
}

// Paints the printed form of PaintListAppointment's bar, without selection, shadow, clocks or
// images, using margins of 3 or 5 dots instead of pixels. A long bar's default background is
// white, and its border uses m_clrPen.
void CKvoPPlannerPrint::OnDrawAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) {
    if (!dc || !appointment) return;
    HDC hdc = dc->GetSafeHdc();
    CKvoPAppointment& app = *appointment;
    const bool isLong = app.IsLong() != FALSE;
    const bool isPoint = !isLong && app.GetStart() == app.GetFinish();
    CRect r = part.rect;
    r.DeflateRect((isLong ? 3 : 5) * m_nDotWidth, 0);
    CString startText = app.GetStartText(), finishText = app.GetFinishText();
    // For a timed appointment spanning several days, the part that only begins shows midnight of
    // the finish day as its finish, and the part that only ends shows that midnight as its start.
    if (!isLong && !IsOneDay(app.GetStart(), app.GetFinish())) {
        if (part.flags == KVOP_PART_BEGINS) finishText = MidnightText(app.GetFinish());
        if (part.flags == KVOP_PART_ENDS) startText = MidnightText(app.GetFinish());
    }
    COLORREF back = app.GetBackgroundColor();
    if (back == KVOP_PLANNER_DEFAULT_COLOR) back = isLong ? RGB(255, 255, 255) : CLR_NONE;
    if (back != CLR_NONE) FillSolid(hdc, r, back);
    COLORREF oldText =
        ::SetTextColor(hdc, app.GetTextColor() == KVOP_PLANNER_DEFAULT_COLOR ? m_clrText : app.GetTextColor());
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    if (isLong) {
        CPlannerPen pen(hdc, m_clrPen);
        PaintLongBorder(hdc, r, (part.flags & KVOP_PART_BEGINS) != 0, (part.flags & KVOP_PART_ENDS) != 0,
                        CSize(m_nDotWidth, m_nDotHeight));
    }
    int left = r.left;
    if (!isLong && !startText.IsEmpty()) {
        COleDateTime sampleTime(2005, 1, 1, 23, 59, 0);
        int sample = TextWidth(hdc, sampleTime.Format(Is24Hours() ? L"%H:%M" : L"%H:%M%p"));
        int space = TextWidth(hdc, L" ");
        // The start time needs two sample widths, and the finish column needs three more left; for
        // a point appointment that column is reserved but left empty. Unlike the screen bar,
        // nothing records that times were dropped.
        if (r.Width() >= 2 * sample) {
            CRect box(left, r.top + m_nDotHeight, left + sample, r.bottom);
            ::DrawTextW(hdc, startText, startText.GetLength(), &box, DT_RIGHT | DT_NOPREFIX);
            left = box.right + space;
            if (r.right - left >= 3 * sample) {
                box = CRect(left, r.top + m_nDotHeight, left + sample, r.bottom);
                if (!isPoint) ::DrawTextW(hdc, finishText, finishText.GetLength(), &box, DT_RIGHT | DT_NOPREFIX);
                left = box.right + space;
            }
        }
    }
    CString text = app.GetDescription();
    if (!text.IsEmpty()) {
        // The description starts 4 dots after the times and is centred only on long bars where it
        // fits.
        CRect box(left + 4 * m_nDotWidth, r.top + m_nDotHeight, r.right - m_nDotWidth, r.bottom);
        UINT format = DT_NOPREFIX;
        if (isLong && TextWidth(hdc, text) < box.Width()) format |= DT_CENTER;
        ::DrawTextW(hdc, text, text.GetLength(), &box, format);
    }
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
}
