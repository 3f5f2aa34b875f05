/*
 * Draws a business chart into a device context, and reads and writes the series and category
 * records of a chart model. CChartRenderer collects the title, scale, series copies, legend labels
 * and colours through its setters; each Draw builds a Painter that fills the rectangle white, cuts
 * a title band off the top and the legend off the right, lays out the axes or the pie area into
 * the renderer's plot fields, then draws the chart kind. The drawing steps read those plot fields,
 * so they only hold after the layout steps have run in that order. Sizes are given in screen
 * pixels and scaled by the ratio of the target's DPI to the screen's, so a chart drawn on a finer
 * device keeps its screen proportions.
 */
#include "control/objects/ChartRenderer.h"

#include <algorithm>
#include <cmath>

#include "control/base/Colours.h"
#include "control/base/LangBinding.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"

namespace {

const wchar_t kChartFace[] = L"Times New Roman";
constexpr COLORREF kGridLight = RGB(0xE1, 0xE1, 0xE1);
// The labels of a pie are moved apart at most this many times each; a pie has as many
// labels as values, so this bounds the collision search on any input.
constexpr int kMaxLabelMoves = 1000;

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

// Adds delta to each channel and clamps it: Shade(RGB(200, 20, 100), -35) gives RGB(165, 0, 65).
COLORREF Shade(COLORREF c, int delta) {
    return RGB(Clamp255(GetRValue(c) + delta), Clamp255(GetGValue(c) + delta), Clamp255(GetBValue(c) + delta));
}
COLORREF Darker35(COLORREF c) {
    return Shade(c, -35);
}
COLORREF Darker55(COLORREF c) {
    return Shade(c, -55);
}
COLORREF Lighter35(COLORREF c) {
    return Shade(c, 35);
}

// A chart font: all fields 0 but the character height (negative), weight, character set
// 1 and the face.
LOGFONTW ChartFont(int height, int weight) {
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, kChartFace);
    return lf;
}

// The rotated axis-label font: cell height h at the angle, roman family.
LOGFONTW RotatedFont(int height, int angle) {
    LOGFONTW lf = {};
    lf.lfHeight = height;
    // The escapement is in tenths of a degree, so 45 degrees becomes 450.
    lf.lfEscapement = angle * 10;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = FF_ROMAN;
    wcscpy_s(lf.lfFaceName, kChartFace);
    return lf;
}

// Selects a GDI object for its scope and deletes it afterwards.
class ScopedObject {
public:
    ScopedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object) {
        // When creation failed the handle is null: nothing is selected and nothing deleted.
        m_previous = object ? ::SelectObject(dc, object) : nullptr;
    }
    ~ScopedObject() {
        // The previous object goes back first, because GDI does not delete an object that is still
        // selected into a context.
        if (m_previous) ::SelectObject(m_dc, m_previous);
        if (m_object) ::DeleteObject(m_object);
    }
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_object;
    HGDIOBJ m_previous = nullptr;
};

struct ScopedFont : ScopedObject {
    ScopedFont(HDC dc, const LOGFONTW& lf) : ScopedObject(dc, ::CreateFontIndirectW(&lf)) {}
};
struct ScopedPen : ScopedObject {
    ScopedPen(HDC dc, int width, COLORREF colour) : ScopedObject(dc, ::CreatePen(PS_SOLID, width, colour)) {}
};
struct ScopedBrush : ScopedObject {
    ScopedBrush(HDC dc, COLORREF colour) : ScopedObject(dc, ::CreateSolidBrush(colour)) {}
};

// Text drawn left and top aligned, transparent, in black; the context gets its own
// alignment, background mode and text colour back afterwards.
class ScopedTextState {
public:
    explicit ScopedTextState(HDC dc)
        : m_dc(dc),
          m_align(::SetTextAlign(dc, TA_LEFT | TA_TOP)),
          m_mode(::SetBkMode(dc, TRANSPARENT)),
          m_colour(::SetTextColor(dc, kColourBlack)) {}
    ~ScopedTextState() {
        ::SetTextAlign(m_dc, m_align);
        ::SetBkMode(m_dc, m_mode);
        ::SetTextColor(m_dc, m_colour);
    }
    ScopedTextState(const ScopedTextState&) = delete;
    ScopedTextState& operator=(const ScopedTextState&) = delete;

private:
    HDC m_dc;
    UINT m_align;
    int m_mode;
    COLORREF m_colour;
};

SIZE Extent(HDC dc, const CString& text) {
    // When measuring fails the size stays zero.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    return size;
}

SIZE ExtentIn(HDC dc, const LOGFONTW& lf, const CString& text) {
    // The font is selected only while measuring and is deleted when this returns.
    ScopedFont font(dc, lf);
    return Extent(dc, text);
}

void Text(HDC dc, int x, int y, const CString& text) {
    ::TextOutW(dc, x, y, text.GetString(), text.GetLength());
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

void Quad(HDC dc, POINT a, POINT b, POINT c, POINT d) {
    const POINT points[4] = {a, b, c, d};
    ::Polygon(dc, points, 4);
}

CString Number(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

}  // namespace

// --- records -----------------------------------------------------------------------------------

void CChartSeries::Load(CArchive& ar) {
    DWORD count = 0;
    ar >> m_name >> shown >> count;
    // Four bytes per value are required; the product is taken in 64 bits so a count near 2^32
    // cannot wrap. The check comes before the old values are removed, but the name and shown flag
    // are already overwritten.
    if ((ULONGLONG)count * sizeof(int32_t) > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    m_values.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        int32_t value;
        ar >> value;
        m_values.Add(value);
    }
}

void CChartSeries::Store(CArchive& ar) const {
    ar << m_name << shown << (DWORD)m_values.GetCount();
    for (int i = 0; i < m_values.GetCount(); ++i) ar << m_values.GetAt(i);
}

int32_t CChartSeries::GetValue(int index) const {
    // An index past the stored values gives kChartAbsent, which Rebuild copies and the drawing
    // skips.
    return index >= 0 && index < m_values.GetCount() ? m_values.GetAt(index) : kChartAbsent;
}

void CChartCategory::Load(CArchive& ar) {
    DWORD c = 0;
    ar >> name >> c >> shown;
    // The colour is read as a u32 between the name and the shown flag, as Store writes it.
    colour = c;
}

void CChartCategory::Store(CArchive& ar) const {
    ar << name << (DWORD)colour << shown;
}

template <class Record>
void CChartRecordList<Record>::Load(CArchive& ar) {
    DWORD count = 0;
    ar >> count;
    // Every record takes at least a byte: a count beyond the bytes left is damage.
    if (count > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    DeleteAll();
    for (DWORD i = 0; i < count; ++i) {
        auto* record = new Record;
        // The record joins the list before it is read, so it already belongs to the list if its
        // Load throws.
        Add(record);
        record->Load(ar);
    }
}

template <class Record>
void CChartRecordList<Record>::Store(CArchive& ar) const {
    ar << (DWORD)m_records.size();
    for (const auto& record : m_records) record->Store(ar);
}

// The template's members are defined only in this file, so both record types are instantiated here
// for other files to link against.
template class CChartRecordList<CChartSeries>;
template class CChartRecordList<CChartCategory>;

// --- renderer ----------------------------------------------------------------------------------

CChartRenderer::CChartRenderer(int kind) : m_kind(static_cast<ChartKind>(kind)) {}

void CChartRenderer::SetScale(int minimum, int maximum, int step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    const int64_t range = (int64_t)maximum - minimum;
    // A step of zero or less, or an empty or reversed range, gives no ticks; HasScale then stops
    // every bar, stack, line and ribbon kind from drawing data.
    if (step <= 0 || range <= 0) {
        m_tickCount = 0;
        return;
    }
    const int64_t quotient = range / step;
    // The tick count rounds up: 60 to 100 in steps of 10 gives 40 / 10 = 4 ticks, while steps of
    // 15 give 2 plus 1 for the remainder, 3 ticks. The product is taken in 64 bits and the result
    // is capped at INT_MAX.
    m_tickCount = (int)std::min<int64_t>(quotient + (step * quotient < range ? 1 : 0), INT_MAX);
}

void CChartRenderer::AddSeries(CChartSeries* series) {
    m_series.Add(series);
    // The widest series sets the value count; shorter series read kChartAbsent past their end.
    m_valuesPerSeries = std::max(m_valuesPerSeries, series->GetValueCount());
}

COLORREF CChartRenderer::GetColour(int index) const {
    // Indices past the colour list draw in black.
    return index >= 0 && index < m_colours.GetCount() ? (COLORREF)m_colours.GetAt(index) : kColourBlack;
}

// One drawing pass: the scale of the target and the layout steps in the order Draw takes
// them.
class CChartRenderer::Painter {
public:
    Painter(CChartRenderer& chart, HDC dc, int targetDpi, int screenDpi)
        : c(chart), m_dc(dc), m_target(targetDpi), m_screen(screenDpi > 0 ? screenDpi : 96) {}

    // Scales a screen-pixel size to the target: with 600 DPI on a 96 DPI screen, S(10) is 62. The
    // 64-bit product keeps large sizes from overflowing.
    int S(int n) const { return (int)((int64_t)n * m_target / m_screen); }

    void Draw(int left, int top, int right, int bottom);

private:
    int TitleBand(int left, int top, int right, int bottom);
    int Legend(int left, int top, int right, int bottom);
    void Axes(int left, int top, int right, int bottom);
    void FlatAxes();
    void DepthAxes();
    void AxisLabel(int x, const CString& text, int rotatedHeight);
    // The value's length along the value axis; the minimum gives 0.
    int Length(int32_t value) const;
    bool HasScale() const { return c.m_tickCount > 0 && c.m_maximum > c.m_minimum; }
    int SeriesCount() const { return c.m_series.GetCount(); }
    int ValueCount() const { return c.m_valuesPerSeries; }
    int32_t Value(int k, int i) const { return c.m_series.GetAt(k - 1)->GetValue(i); }
    // Absent and negative values are not drawn by any kind.
    static bool Drawn(int32_t v) { return v != kChartAbsent && v >= 0; }

    void Bars();
    void Stacks();
    void Lines();
    // A 3-D bar or segment: the front in its colour, the end face to the right and the top
    // face in its shades (upright: the end darker, lying: the top darker).
    void Block(const CRect& front, int N, COLORREF colour, bool upright);
    void Bars3D();
    void Stacks3D();
    void Ribbons();
    void Pies(bool depth);

    CChartRenderer& c;
    HDC m_dc;
    int m_target;
    int m_screen;
    int m_titleHeight = 0;
};

void CChartRenderer::Draw(CDC* pDC, int left, int top, int right, int bottom) {
    if (!pDC || !pDC->GetSafeHdc()) return;
    HWND desktop = ::GetDesktopWindow();
    // The screen's DPI comes from the desktop window's context; 96 stands in when none is
    // available.
    HDC screen = ::GetDC(desktop);
    const int screenDpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ::ReleaseDC(desktop, screen);
    DrawAt(pDC, left, top, right, bottom, ::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSY), screenDpi);
}

void CChartRenderer::DrawAt(CDC* pDC, int left, int top, int right, int bottom, int targetDpi, int screenDpi) {
    if (!pDC || !pDC->GetSafeHdc()) return;
    Painter(*this, pDC->GetSafeHdc(), targetDpi, screenDpi).Draw(left, top, right, bottom);
}

void CChartRenderer::Painter::Draw(int left, int top, int right, int bottom) {
    {
        ScopedBrush white(m_dc, kColourWhite);
        const RECT r = {left, top, right, bottom};
        ::FillRect(m_dc, &r, (HBRUSH)::GetCurrentObject(m_dc, OBJ_BRUSH));
    }
    // The title comes first because Legend sizes its caption from the title height TitleBand
    // leaves behind.
    top = TitleBand(left, top, right, bottom);
    right -= Legend(left, top, right, bottom);
    // Pies have no axes: the plot area is the space left, inset by S(5) at the left, right and
    // top.
    if (c.m_kind == ChartKind::Pies || c.m_kind == ChartKind::Pies3D) {
        const int t = S(5);
        c.m_plotLeft = left + t;
        c.m_plotWidth = right - left - 2 * t;
        c.m_plotHeight = bottom - top - 2 * t;
        c.m_plotBottom = bottom;
    } else {
        Axes(left, top, right, bottom);
    }
    // The background, title, legend and axes are drawn even when there is no data.
    if (SeriesCount() == 0 || ValueCount() == 0) return;
    switch (c.m_kind) {
    case ChartKind::ClusteredBars: Bars(); break;
    case ChartKind::ClusteredBars3D: Bars3D(); break;
    case ChartKind::StackedBars: Stacks(); break;
    case ChartKind::StackedBars3D: Stacks3D(); break;
    case ChartKind::Lines: Lines(); break;
    case ChartKind::Ribbons3D: Ribbons(); break;
    case ChartKind::Pies: Pies(false); break;
    case ChartKind::Pies3D: Pies(true); break;
    default: break;
    }
}

// --- title and legend --------------------------------------------------------------------------

int CChartRenderer::Painter::TitleBand(int left, int top, int right, int bottom) {
    // Without a title only a thin band of S(16) is kept, and m_titleHeight stays 0.
    CRect band(left, top, left, top + S(16));
    m_titleHeight = 0;
    if (c.m_title.IsEmpty()) {
        c.m_titleBand = band;
        return band.bottom;
    }
    const int w6 = (right - left) / 6, h6 = (bottom - top) / 6;
    // The band takes the middle two thirds of the width and the top sixth of the height: on a 600
    // x 480 area it is 400 wide and 80 high.
    band = CRect(left + w6, top, right - w6, top + h6);
    // The font starts at three quarters of the band height (60 in the example) and shrinks one
    // unit at a time until the bold title fits inside the band.
    int h = h6 * 3 / 4;
    while (h > 1) {
        const SIZE size = ExtentIn(m_dc, ChartFont(-h, FW_BOLD), c.m_title);
        if (size.cx < band.Width() && size.cy < band.Height()) break;
        --h;
    }
    m_titleHeight = h;
    {
        ScopedTextState state(m_dc);
        ScopedFont font(m_dc, ChartFont(h, FW_BOLD));
        const SIZE size = Extent(m_dc, c.m_title);
        // The title is centred across the band and rests on its bottom edge.
        Text(m_dc, band.left + (band.Width() - size.cx) / 2, band.bottom - size.cy, c.m_title);
    }
    // S(10) of space is kept below the title before the plot starts.
    band.bottom += S(10);
    c.m_titleBand = band;
    return band.bottom;
}

int CChartRenderer::Painter::Legend(int left, int top, int right, int bottom) {
    c.m_legendBox = CRect();
    const int count = c.m_labels.GetCount();
    // With no labels there is no box, and the S(16) returned is only a right margin.
    if (count == 0) return S(16);
    const CString caption = LoadLangString(IDS_CHART_LEGEND);
    const int width6 = (right - left) / 6;
    int cap = S(16);
    // The caption follows the title's size, at least two thirds of it and never below S(16).
    if (m_titleHeight > 0) cap = std::max(S(16), 2 * m_titleHeight / 3);
    SIZE capSize = {0, 0};
    while (true) {
        capSize = ExtentIn(m_dc, ChartFont(-cap, FW_BOLD), caption);
        // The caption shrinks until it is narrower than a sixth of the width and shorter than a
        // seventh of the height, or reaches 1.
        if (cap <= 1 || (capSize.cx < width6 && capSize.cy < (bottom - top) / 7)) break;
        --cap;
    }
    const int gap = S(3);
    // The entry block at one height: the widest text plus its colour square, the texts
    // stacked with a gap.
    auto block = [&](int e) {
        ScopedFont font(m_dc, ChartFont(-e, FW_NORMAL));
        int widest = 0, height = gap;
        for (int i = 0; i < count; ++i) {
            const SIZE size = Extent(m_dc, c.m_labels.GetAt(i));
            // Each entry's width adds its text height, which is the side of the colour square
            // beside the text.
            widest = std::max<int>(widest, size.cx + size.cy);
            height += size.cy + gap;
        }
        return SIZE{2 * gap + widest, height};
    };
    int e = cap;
    SIZE entries = block(e);
    while (e > 1 && !(entries.cx < width6 && entries.cy < (bottom - top) * 5 / 6)) entries = block(--e);

    const int t = S(10);
    const int W = std::max<int>(capSize.cx, entries.cx);
    CRect box;
    box.left = right - W - 2 * t;
    box.right = right - t;
    // The box is centred vertically in the space left below the title, and its right edge is t in
    // from the right.
    box.top = top + (bottom - top - entries.cy - capSize.cy - t) / 2;
    box.bottom = box.top + capSize.cy + entries.cy + t;
    {
        ScopedBrush white(m_dc, kColourWhite);
        ::Rectangle(m_dc, box.left, box.top, box.right, box.bottom);
    }
    c.m_legendBox = box;
    ScopedTextState state(m_dc);
    {
        ScopedFont font(m_dc, ChartFont(-cap, FW_BOLD));
        Text(m_dc, box.left + (W + t - capSize.cx) / 2, box.top + t / 2, caption);
    }
    ScopedFont font(m_dc, ChartFont(-e, FW_NORMAL));
    int y = box.top + t / 2 + gap + capSize.cy;
    const int x = box.left + (W + t - entries.cx) / 2;
    for (int i = 0; i < count; ++i) {
        const CString& label = c.m_labels.GetAt(i);
        Text(m_dc, x, y, label);
        const SIZE size = Extent(m_dc, label);
        {
            ScopedBrush brush(m_dc, c.GetColour(i));
            ::Rectangle(m_dc, x + entries.cx - size.cy, y, x + entries.cx, y + size.cy);
        }
        y += size.cy + gap;
    }
    // The legend's width plus margins is taken off the plot's right edge.
    return W + 3 * t;
}

// --- axes --------------------------------------------------------------------------------------

void CChartRenderer::Painter::Axes(int left, int top, int right, int bottom) {
    // Upright charts run series names along the horizontal axis and numbers up the vertical one;
    // lying charts swap them.
    const CString& horizontalText = c.m_vertical ? c.m_longestName : c.m_longestNumber;
    const CString& verticalText = c.m_vertical ? c.m_longestNumber : c.m_longestName;
    const LOGFONTW axisFont = ChartFont(-S(10), FW_NORMAL);
    const SIZE b = ExtentIn(m_dc, axisFont, horizontalText);
    const SIZE v = ExtentIn(m_dc, axisFont, verticalText);
    c.m_plotLeft = left + v.cx + S(10);
    c.m_plotWidth = right - c.m_plotLeft;
    // The room under the axis is the label height for level text, three quarters of its width at
    // 45 or 315 degrees and its full width at 90 or 270.
    int d = b.cy;
    if (c.m_labelAngle == 45 || c.m_labelAngle == 315)
        d = b.cx * 3 / 4;
    else if (c.m_labelAngle == 90 || c.m_labelAngle == 270)
        d = b.cx;
    c.m_plotBottom = bottom - d - S(15);
    c.m_plotHeight = c.m_plotBottom - top;
    c.m_verticalAxisLength = c.m_horizontalAxisLength = 0;
    switch (c.m_kind) {
    case ChartKind::ClusteredBars:
    case ChartKind::StackedBars:
    case ChartKind::Lines: FlatAxes(); break;
    case ChartKind::ClusteredBars3D:
    case ChartKind::StackedBars3D:
    case ChartKind::Ribbons3D: DepthAxes(); break;
    default: break;
    }
}

void CChartRenderer::Painter::AxisLabel(int x, const CString& text, int rotatedHeight) {
    const int B = c.m_plotBottom;
    ScopedTextState state(m_dc);
    // Any angle other than the four rotated ones is drawn as level text centred under x.
    if (c.m_labelAngle != 45 && c.m_labelAngle != 90 && c.m_labelAngle != 270 && c.m_labelAngle != 315) {
        ScopedFont font(m_dc, ChartFont(-S(10), FW_NORMAL));
        const SIZE size = Extent(m_dc, text);
        Text(m_dc, x - size.cx / 2, B + S(3), text);
        return;
    }
    ScopedFont font(m_dc, RotatedFont(rotatedHeight, c.m_labelAngle));
    const SIZE size = Extent(m_dc, text);
    switch (c.m_labelAngle) {
    case 45: Text(m_dc, x - size.cy / 2, B + size.cx - S(2), text); break;
    case 90: Text(m_dc, x - size.cy / 2, B + size.cx + S(10), text); break;
    case 270: Text(m_dc, x + size.cy / 2, B + S(8), text); break;
    // The default case serves 315 degrees, whose text starts at x.
    default: Text(m_dc, x, B + S(2), text); break;
    }
}

void CChartRenderer::Painter::FlatAxes() {
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount();
    ScopedPen axisPen(m_dc, S(2), kColourBlack);
    Line(m_dc, x0, B, x0, B - H);
    Line(m_dc, x0, B, x0 + W, B);
    const LOGFONTW axisFont = ChartFont(-S(10), FW_NORMAL);
    // A number or name right of the vertical axis, centred on y.
    auto leftText = [&](int y, const CString& text) {
        ScopedTextState state(m_dc);
        ScopedFont font(m_dc, axisFont);
        const SIZE size = Extent(m_dc, text);
        Text(m_dc, x0 - size.cx - S(3), y - size.cy / 2, text);
    };
    const int ticks = c.m_tickCount;
    if (c.m_vertical) {
        // Each tick takes an equal share of the height less S(10): with H = 300, S(10) = 10 and 4
        // ticks, K is 72 and the axis length 288.
        const int K = ticks > 0 ? (H - S(10)) / ticks : 0;
        // Length reads this axis length to scale values, so the bar kinds need it set here.
        c.m_verticalAxisLength = ticks * K;
        for (int i = 1; i <= ticks; ++i) {
            const int y = B - i * K;
            Line(m_dc, x0 - S(3), y, x0 + S(3), y);
            // Tick i is labelled minimum + i * step; the minimum itself sits unlabelled at the
            // origin.
            leftText(y, Number(c.m_minimum + c.m_step * i));
        }
        if (n > 0) {
            const int G = W / n;
            for (int k = 1; k <= n; ++k) {
                // Each series owns a slot of W / n and its tick sits in the slot's middle.
                const int x = x0 + G * k - G / 2;
                Line(m_dc, x, B - S(3), x, B + S(3));
                AxisLabel(x, c.m_series.GetAt(k - 1)->GetName(), S(10));
            }
        }
    } else {
        if (n > 0) {
            const int G = H / n;
            for (int k = 1; k <= n; ++k) {
                // Lying charts stack the series upward, the first series in the bottom slot.
                const int y = B + G / 2 - k * G;
                Line(m_dc, x0 - S(3), y, x0 + S(3), y);
                leftText(y, c.m_series.GetAt(k - 1)->GetName());
            }
        }
        const int K = ticks > 0 ? (W - S(10)) / ticks : 0;
        c.m_horizontalAxisLength = ticks * K;
        for (int i = 1; i <= ticks; ++i) {
            const int x = x0 + i * K;
            Line(m_dc, x, B - S(3), x, B + S(3));
            AxisLabel(x, Number(c.m_minimum + c.m_step * i), S(10));
        }
    }
}

void CChartRenderer::Painter::DepthAxes() {
    const int x0 = c.m_plotLeft, B = c.m_plotBottom;
    // The depth is a tenth of the plot height at the ratio Rebuild sets; the plot shrinks by it on
    // both sides to leave room for the back wall.
    const int D = (int)(c.m_plotHeight * c.m_depthRatio);
    c.m_plotWidth -= D;
    c.m_plotHeight -= D;
    const int W = c.m_plotWidth, H = c.m_plotHeight;
    // The front ticks reach 0.2 D past the axes.
    const int f = (int)(0.2 * D);
    const int n = SeriesCount();
    ScopedPen axisPen(m_dc, S(2), kColourBlack);
    // Back wall.
    Line(m_dc, x0 + D, B - D, x0 + D, B - D - H);
    Line(m_dc, x0 + D, B - D, x0 + D + W, B - D);
    // Front axes.
    Line(m_dc, x0, B + f, x0, B - H);
    Line(m_dc, x0 - f, B, x0 + W, B);
    // Depth edges and the back top edge.
    Line(m_dc, x0, B, x0 + D, B - D);
    Line(m_dc, x0, B - H, x0 + D, B - H - D);
    Line(m_dc, x0 + W, B, x0 + W + D, B - D);
    ::MoveToEx(m_dc, x0 + D, B - H - D, nullptr);
    ::LineTo(m_dc, x0 + W + D, B - H - D);
    ::LineTo(m_dc, x0 + W + D, B - D);

    const LOGFONTW axisFont = ChartFont(-S(10), FW_NORMAL);
    auto leftText = [&](int y, const CString& text) {
        ScopedTextState state(m_dc);
        ScopedFont font(m_dc, axisFont);
        const SIZE size = Extent(m_dc, text);
        Text(m_dc, x0 - size.cx - S(3), y - size.cy / 2, text);
    };
    auto gridline = [&](int x, int y, COLORREF colour) {
        ScopedPen pen(m_dc, 1, colour);
        Line(m_dc, x, y, x + D, y - D);
    };
    const int ticks = c.m_tickCount;
    if (c.m_vertical) {
        const int K = ticks > 0 ? (H - S(10)) / ticks : 0;
        c.m_verticalAxisLength = ticks * K;
        for (int i = 1; i <= ticks; ++i) {
            const int y = B - i * K;
            Line(m_dc, x0 - f, y, x0, y);
            gridline(x0, y, kColourGrey);
            leftText(y, Number(c.m_minimum + c.m_step * i));
            // The mid-tick lies halfway between ticks i - 1 and i: with K = 72 the first mid-tick
            // is 36 above the base.
            const int ym = B - (i * K) / 2 - ((i - 1) * K) / 2;
            Line(m_dc, x0 - f, ym, x0, ym);
            gridline(x0, ym, kGridLight);
        }
        if (n > 0) {
            const int G = W / n;
            for (int k = 1; k <= n; ++k) {
                const int xb = x0 + G * k;
                ::MoveToEx(m_dc, xb, B + f, nullptr);
                ::LineTo(m_dc, xb, B);
                ::LineTo(m_dc, xb + D, B - D);
                // The series names here use a fixed rotated height of 12 rather than a scaled one.
                AxisLabel(xb - G / 2, c.m_series.GetAt(k - 1)->GetName(), 12);
            }
        }
    } else {
        if (n > 0) {
            const int G = H / n;
            for (int k = 1; k <= n; ++k) {
                const int L = B - G * k;
                ::MoveToEx(m_dc, x0 - f, L, nullptr);
                ::LineTo(m_dc, x0, L);
                ::LineTo(m_dc, x0 + D, L - D);
                Line(m_dc, x0 - S(3), L, x0 + S(3), L);
                ScopedTextState state(m_dc);
                ScopedFont font(m_dc, axisFont);
                const CString& name = c.m_series.GetAt(k - 1)->GetName();
                const SIZE size = Extent(m_dc, name);
                Text(m_dc, x0 - size.cx - S(3), L + G / 2 - size.cy / 2, name);
            }
        }
        const int K = ticks > 0 ? (W - S(10)) / ticks : 0;
        c.m_horizontalAxisLength = ticks * K;
        for (int i = 1; i <= ticks; ++i) {
            const int x = x0 + i * K;
            Line(m_dc, x, B + f, x, B);
            gridline(x, B, kColourGrey);
            AxisLabel(x, Number(c.m_minimum + c.m_step * i), S(10));
            // The mid-tick lies halfway between the previous tick and this one, with its own
            // lighter grid line.
            const int xm = x0 + (i * K) / 2 + ((i - 1) * K) / 2;
            Line(m_dc, xm, B + f, xm, B);
            gridline(xm, B, kGridLight);
        }
    }
}

// --- bars, lines and ribbons --------------------------------------------------------------------

int CChartRenderer::Painter::Length(int32_t value) const {
    const int L = c.m_vertical ? c.m_verticalAxisLength : c.m_horizontalAxisLength;
    // Values map linearly from the minimum: with an axis of 288 over 60 to 100 the scale is 7.2,
    // so 90 becomes 216.
    const double scale = (double)L / ((double)c.m_maximum - c.m_minimum);
    int len = (int)(((double)value - c.m_minimum) * scale);
    // A value just above the minimum that rounds to 0 gets one scale step, so it stays visible.
    if (value > c.m_minimum && len < 1) len = (int)scale;
    return len;
}

void CChartRenderer::Painter::Bars() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    const int G = (c.m_vertical ? W : H) / n;
    // The bars of a group share 60 % of its slot: a slot of 150 with 4 values gives bars 22 wide,
    // 88 together, centred in the slot.
    const int b = (int)(G * 0.6 / m);
    for (int k = 1; k <= n; ++k) {
        for (int i = 0; i < m; ++i) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            ScopedBrush brush(m_dc, c.GetColour(i));
            if (c.m_vertical) {
                const int centre = x0 + k * G - G / 2;
                const int left = centre + i * b - (m * b) / 2;
                ::Rectangle(m_dc, left, B - std::min(H, Length(v)), left + b, B);
            } else {
                const int centre = B - k * G + G / 2;
                const int top = centre + i * b - (m * b) / 2;
                ::Rectangle(m_dc, x0, top, x0 + std::min(W, Length(v)), top + b);
            }
        }
    }
}

void CChartRenderer::Painter::Stacks() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    const int G = (c.m_vertical ? W : H) / n;
    // A stack is a single column 60 % of the slot wide.
    const int b = (int)(G * 0.6);
    for (int k = 1; k <= n; ++k) {
        int y = B, x = x0;
        for (int i = 0; i < m; ++i) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            ScopedBrush brush(m_dc, c.GetColour(i));
            if (c.m_vertical) {
                const int centre = x0 + k * G - G / 2;
                const int s = std::min(H, Length(v));
                ::Rectangle(m_dc, centre - b / 2, y - s, centre + b - b / 2, y);
                // Each segment starts where the one before ended, so the stack grows upward.
                y -= s;
            } else {
                const int centre = B - k * G + G / 2;
                const int s = std::min(W, Length(v));
                ::Rectangle(m_dc, x, centre - b / 2, x + s, centre + b - b / 2);
                x += s;
            }
        }
    }
}

void CChartRenderer::Painter::Lines() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    const double scale = (double)(c.m_vertical ? c.m_verticalAxisLength : c.m_horizontalAxisLength) /
                         ((double)c.m_maximum - c.m_minimum);
    for (int i = 0; i < m; ++i) {
        // Upright lines use a scaled pen width; lying lines use 2 pixels at any resolution.
        ScopedPen pen(m_dc, c.m_vertical ? S(2) : 2, c.GetColour(i));
        bool started = false;
        for (int k = 1; k <= n; ++k) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            int len = Length(v);
            POINT p;
            if (c.m_vertical) {
                const int G = W / n;
                if (len > B) len = (int)(((double)c.m_maximum - c.m_minimum) * scale) + 5;
                p = {x0 + k * G - G / 2, B - len};
            } else {
                const int G = H / n;
                p = {x0 + len, B + G / 2 - k * G};
            }
            // One line per category runs across the series; skipped values leave no gap, since the
            // line joins the drawn points on either side.
            if (started)
                ::LineTo(m_dc, p.x, p.y);
            else
                ::MoveToEx(m_dc, p.x, p.y, nullptr);
            started = true;
        }
    }
}

void CChartRenderer::Painter::Block(const CRect& f, int N, COLORREF colour, bool upright) {
    {
        ScopedBrush brush(m_dc, colour);
        ScopedPen pen(m_dc, 1, colour);
        ::Rectangle(m_dc, f.left, f.top, f.right, f.bottom);
    }
    const auto face = [&](bool end, COLORREF shade) {
        ScopedBrush brush(m_dc, shade);
        ScopedPen pen(m_dc, 1, shade);
        if (end)
            Quad(m_dc, {f.right, f.top}, {f.right, f.bottom}, {f.right + N, f.bottom - N}, {f.right + N, f.top - N});
        else
            Quad(m_dc, {f.left, f.top}, {f.right, f.top}, {f.right + N, f.top - N}, {f.left + N, f.top - N});
    };
    // Upright blocks get a darker end face and a lighter top; lying blocks the reverse.
    face(upright, Darker35(colour));
    face(!upright, Lighter35(colour));
}

void CChartRenderer::Painter::Bars3D() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    // The bars' depth follows the already reduced plot height.
    const int N = (int)(H * c.m_depthRatio);
    const int G = (c.m_vertical ? W : H) / n;
    // 3-D bars share 80 % of the slot.
    const int b = (int)(G * 0.8 / m);
    for (int k = 1; k <= n; ++k) {
        for (int i = 0; i < m; ++i) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            const COLORREF colour = c.GetColour(i);
            if (c.m_vertical) {
                const int centre = x0 + k * G - G / 2;
                const int left = centre + i * b - (m * b) / 2, right = left + b;
                const int top = B - std::min(H, Length(v));
                Block(CRect(left, top, right, B), N, colour, c.m_vertical);
            } else {
                const int centre = B - k * G + G / 2;
                // Lying 3-D bars put value 0 at the bottom of their group and the later values
                // above it.
                const int bottom = centre + (m * b) / 2 - i * b, top = bottom - b;
                const int right = x0 + std::min(W, Length(v));
                Block(CRect(x0, top, right, bottom), N, colour, c.m_vertical);
            }
        }
    }
}

void CChartRenderer::Painter::Stacks3D() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    const int N = (int)(H * c.m_depthRatio);
    const int G = (c.m_vertical ? W : H) / n;
    const int b = (int)(G * 0.8);
    for (int k = 1; k <= n; ++k) {
        int y = B, x = x0;
        for (int i = 0; i < m; ++i) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            const COLORREF colour = c.GetColour(i);
            if (c.m_vertical) {
                const int centre = x0 + k * G - G / 2;
                const int left = centre - b / 2, right = left + b;
                const int top = y - std::min(H, Length(v));
                Block(CRect(left, top, right, y), N, colour, c.m_vertical);
                y = top;
            } else {
                const int centre = B - k * G + G / 2;
                const int top = centre - b / 2, bottom = top + b;
                const int x2 = x + std::min(W, Length(v));
                Block(CRect(x, top, x2, bottom), N, colour, c.m_vertical);
                x = x2;
            }
        }
    }
}

void CChartRenderer::Painter::Ribbons() {
    if (!HasScale()) return;
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    const int N = (int)(H * c.m_depthRatio);
    // The depth is split into one slot per category.
    const int d = N / m;
    const double scale = (double)c.m_verticalAxisLength / ((double)c.m_maximum - c.m_minimum);
    for (int i = 0; i < m; ++i) {
        // Category i spans depth slots m - i - 1 to m - i, so the first category is furthest back
        // and drawn first, under the later ones: with N = 30 and 3 categories, category 0 spans 20
        // to 30 and category 2 spans 0 to 10.
        const int db = d * (m - i), df = d * (m - i - 1);
        POINT p = {x0, B};
        for (int k = 1; k <= n; ++k) {
            const int32_t v = Value(k, i);
            if (!Drawn(v)) continue;
            int len = Length(v);
            if (len > B) len = (int)(((double)c.m_maximum - c.m_minimum) * scale) + 5;
            // Each series advances the ribbon by W / n + 1 from the origin at the left end of the
            // base.
            const POINT q = {x0 + (W / n + 1) * k, B - len};
            {
                ScopedPen edge(m_dc, S(2), kColourBlack);
                Line(m_dc, p.x + db, p.y - db, q.x + db, q.y - db);
                Line(m_dc, p.x + df, p.y - df, q.x + df, q.y - df);
                Line(m_dc, p.x + df, p.y - df, p.x + db, p.y - db);
                Line(m_dc, q.x + df, q.y - df, q.x + db, q.y - db);
                const int dx = q.x - p.x, dy = p.y - q.y;
                if (dx == dy) Line(m_dc, q.x + df, q.y - df, q.x + db, q.y - db);
            }
            const int dx = q.x - p.x, dy = p.y - q.y;
            // A segment that rises at exactly 45 degrees runs along the depth direction, so its
            // face would have no area and only its edges are drawn.
            if (dx != dy) {
                const COLORREF colour = c.GetColour(i);
                // A segment rising more steeply than 45 degrees is filled darker, any other
                // lighter.
                const bool dark = (0 < dx && dx < dy) || (dy < dx && dx < 0);
                ScopedPen outline(m_dc, 1, kColourBlack);
                ScopedBrush brush(m_dc, dark ? Darker55(colour) : Lighter35(colour));
                Quad(m_dc, {p.x + db, p.y - db}, {p.x + df, p.y - df}, {q.x + df, q.y - df}, {q.x + db, q.y - db});
            }
            // The start moves only on drawn values, so a skipped value is bridged to the next one.
            p = q;
        }
    }
}

// --- pies --------------------------------------------------------------------------------------

namespace {

struct PieLabel {
    int x1, y1, x2, y2, x, y, quarter;
    CString text;
};

// A point of the flat pie: on the diamond inside the circle's box, linear in the angle.
POINT DiamondPoint(int left, int cy, int r, int angle) {
    // A full turn returns one pixel above the left point, where angle 0 lies.
    if (angle >= 360) return {left, cy - 1};
    // The diamond's corners are the box's left, bottom, right and top points at 0, 90, 180 and 270
    // degrees: at 90, u = r gives (left + r, cy + r).
    const int u = (int)((int64_t)r * angle / 90);
    switch (angle / 90) {
    case 0: return {left + u, cy + u};
    case 1: return {left + u, cy + 2 * r - u};
    case 2: return {left + 4 * r - u, cy + 2 * r - u};
    default: return {left + 4 * r - u, cy - 4 * r + u};
    }
}

// A point of the 3-D pie: on the circle of centre (ux, uy), from sines.
POINT CirclePoint(int ux, int uy, int r, int angle) {
    // As on the diamond, angle 0 is the left point and the angles run down through the bottom,
    // then the right and the top.
    if (angle >= 360) return {ux - r, uy - 1};
    const auto sine = [](double degrees) { return std::sin(degrees * 0.017453277777777776); };
    const double A = angle;
    switch (angle / 90) {
    case 0: return {(int)(ux - r * sine(90 - A)), (int)(uy + r * sine(A))};
    case 1: return {(int)(ux + r * sine(A - 90)), (int)(uy + r * sine(180 - A))};
    case 2: return {(int)(ux + r * sine(270 - A)), (int)(uy - r * sine(A - 180))};
    default: return {(int)(ux - r * sine(A - 270)), (int)(uy - r * sine(360 - A))};
    }
}

}  // namespace

void CChartRenderer::Painter::Pies(bool depth) {
    const int x0 = c.m_plotLeft, B = c.m_plotBottom, W = c.m_plotWidth, H = c.m_plotHeight;
    const int n = SeriesCount(), m = ValueCount();
    ScopedFont font(m_dc, ChartFont(-S(12), FW_NORMAL));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(m_dc, &metrics);
    // A label takes bw across and lh down; both also space the pies and the collision test.
    const int bw = metrics.tmMaxCharWidth + 10;
    const int lh = metrics.tmHeight + 6;
    // Each pie gets a third of its share of the smaller side after room for three label widths:
    // 300 for one series with bw = 20 gives r = 80. No room means no pies.
    const int r = (std::min(W, H) / n - 3 * bw) / 3;
    if (r <= 0) return;
    const int cy = B - (S(50) + H) / 2;
    const int dm = (int)(r * c.m_depthRatio);
    for (int k = 1; k <= n; ++k) {
        const CChartSeries* series = c.m_series.GetAt(k - 1);
        // A single pie is centred; several sit in equal columns, each shifted 15 right.
        const int left = n == 1 ? x0 + W / 2 - r : x0 + (W / n / 2) * (2 * k - 1) - r + 15;
        const int cx = left + r;
        const CString& name = series->GetName();
        // The series name is placed under the pie, centred by a rough 4 pixels per character.
        Text(m_dc, cx - 4 * name.GetLength(), cy + lh + (int)(1.5 * r) + 10, name);

        double total = 0;
        for (int i = 0; i < m; ++i)
            if (Value(k, i) != kChartAbsent) total += Value(k, i);
        // A pie without a positive total has no slices.
        if (total <= 0) continue;

        // The end and middle angles of each slice, clamped at a full turn where negative
        // values let the running sum pass the total.
        struct Slice {
            int i, end, middle;
        };
        std::vector<Slice> slices;
        double a = 0;
        for (int i = 0; i < m; ++i) {
            const int32_t v = Value(k, i);
            if (v == kChartAbsent || v <= 0) continue;
            a += v;
            // With values 90, 81, 93 and 70 (total 334) the first slice ends at 90 / 334 * 360 =
            // 97 degrees and its middle is at 45 / 334 * 360 = 48.
            const int K = std::min(360, (int)(a / total * 100 * 360 * 0.01));
            const int Q = std::min(359, (int)((a - (int)(v / 2)) / total * 100 * 360 * 0.01));
            slices.push_back({i, K, Q});
        }
        const CRect box(left, cy - r, left + 2 * r, cy + r);
        auto point = [&](int angle, int ox, int oy) {
            return depth ? CirclePoint(cx + ox, cy + oy, r, angle) : DiamondPoint(left + ox, cy + oy, r, angle);
        };

        if (depth) {
            // The shadow pie, one depth step down and right, is drawn first so the front pie
            // covers all but its edge.
            const CRect depthBox(left + dm, cy - r + dm, left + 2 * r + dm, cy + r + dm);
            POINT Ts = {left, cy}, Ds = {left + dm, cy + dm};
            COLORREF remembered = kColourBlack;
            int previous = 0;
            for (size_t s = 0; s < slices.size(); ++s) {
                const Slice& slice = slices[s];
                if (s == 0 && slice.i == 0) {
                    Ts.y -= 1;
                    Ds.y -= 1;
                }
                const POINT Te = CirclePoint(cx, cy, r, slice.end);
                const POINT De = CirclePoint(cx + dm, cy + dm, r, slice.end);
                const COLORREF dark = Darker35(c.GetColour(slice.i));
                const int quarter = slice.end / 90;
                // Slices ending in the front half, or following one that did, get their own darker
                // shade with the side quad joining front and shadow.
                if (quarter < 2 || previous < 2) {
                    ScopedBrush brush(m_dc, dark);
                    ScopedPen pen(m_dc, 1, dark);
                    Quad(m_dc, Ds, De, Te, Ts);
                    ::Pie(m_dc, depthBox.left, depthBox.top, depthBox.right, depthBox.bottom, Ds.x, Ds.y, De.x, De.y);
                } else {
                    ScopedBrush brush(m_dc, remembered);
                    ScopedPen pen(m_dc, 1, remembered);
                    ::Pie(m_dc, depthBox.left, depthBox.top, depthBox.right, depthBox.bottom, Ds.x, Ds.y, De.x, De.y);
                    const POINT triangle[3] = {De, Te, Ts};
                    ::Polygon(m_dc, triangle, 3);
                }
                Ts = Te;
                Ds = De;
                // The first slice to reach the back half leaves its shade for the later back-half
                // slices, which are filled with it and a triangle instead of the quad.
                if (quarter >= 2 && previous < 2) remembered = dark;
                previous = quarter;
            }
        }

        // The slices and their labels.
        std::vector<PieLabel> labels;
        POINT start = {left, cy};
        for (size_t s = 0; s < slices.size(); ++s) {
            const Slice& slice = slices[s];
            if (s == 0 && slice.i == 0) start.y -= 1;
            const POINT end = point(slice.end, 0, 0);
            const COLORREF colour = c.GetColour(slice.i);
            {
                ScopedBrush brush(m_dc, colour);
                ScopedPen pen(m_dc, 1, colour);
                ::Pie(m_dc, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
            }
            start = end;

            const POINT P = point(slice.middle, 0, 0);
            PieLabel label;
            label.quarter = slice.middle / 90;
            // The leader line starts halfway between the centre and the slice's middle point.
            label.x1 = P.x + (cx - P.x) / 2;
            label.y1 = P.y + (cy - P.y) / 2;
            const int half = r / 2;
            switch (label.quarter) {
            // It runs r / 2 outward on the diagonal of the middle point's quarter.
            case 0: label.x2 = P.x - half, label.y2 = P.y + half; break;
            case 1: label.x2 = P.x + half, label.y2 = P.y + half; break;
            case 2: label.x2 = P.x + half, label.y2 = P.y - half; break;
            default: label.x2 = P.x - half, label.y2 = P.y - half; break;
            }
            switch (label.quarter) {
            // The text goes to the outer side of the leader's end and, in the back half, one line
            // above it.
            case 0: label.x = label.x2 - bw, label.y = label.y2; break;
            case 1: label.x = label.x2 + 5, label.y = label.y2; break;
            case 2: label.x = label.x2 + 5, label.y = label.y2 - lh; break;
            default: label.x = label.x2 - bw, label.y = label.y2 - lh; break;
            }
            // The share is printed with two decimals: 90 of 334 gives 26.95%.
            label.text.Format(L"%.2f%%", (double)((int64_t)Value(k, slice.i) * 100) / total);
            labels.push_back(label);
        }

        ScopedBrush black(m_dc, kColourBlack);
        std::unique_ptr<ScopedPen> blackPen;
        // Only 3-D pies get a black pen for the leaders; flat pies draw them with the pen already
        // selected.
        if (depth) blackPen = std::make_unique<ScopedPen>(m_dc, 1, kColourBlack);
        for (size_t j = 0; j < labels.size(); ++j) {
            PieLabel& label = labels[j];
            int moves = 0;
            // A label whose top-left corner falls inside an earlier label's box moves one line up
            // in the back half or down in the front half, and the test starts over with the new
            // place.
            for (size_t l = 0; l < j && moves < kMaxLabelMoves; ++l) {
                const PieLabel& other = labels[l];
                const bool collides =
                    other.x < label.x && label.x < other.x + bw && other.y < label.y && label.y < other.y + lh;
                if (!collides) continue;
                if (label.quarter >= 2) {
                    label.y = other.y - lh;
                    label.y2 = other.y2 - lh;
                } else {
                    label.y = other.y + lh;
                    label.y2 = other.y2 + lh;
                }
                ++moves;
                // The unsigned index wraps to the largest value, and the loop's increment brings
                // it back to 0.
                l = (size_t)-1;  // compare again from the first label
            }
            Line(m_dc, label.x1, label.y1, label.x2, label.y2);
            Text(m_dc, label.x, label.y, label.text);
        }
    }
}
