// The drawing of a business chart: CChartRenderer lays a chart out in a rectangle of any
// device context (white background, title band, legend box at the right, plot area with
// flat or 3-D axes) and paints one of eight kinds into the plot area:
//
//   0 clustered bars     1 clustered 3-D bars   2 stacked bars   3 stacked 3-D bars
//   4 lines              5 3-D ribbons (always upright)
//   6 pies, one per series                      7 3-D pies
//
// Sizes are screen pixels scaled to the target by LOGPIXELSY(target) / LOGPIXELSY(screen),
// so a printer or a high-resolution bitmap gets the same picture, only finer.
//
// The chart model hands the renderer only what is to be drawn: the shown series (each with
// one value per shown category), the shown categories' colours and legend texts, and the
// options. A value of kChartAbsent stands for a value the series does not have; it is drawn
// like a negative value (not at all) and, unlike a negative value, adds nothing to a pie's
// total. A scale whose step is not positive or whose maximum is not above its minimum has
// no ticks and draws no bars, lines or ribbons.
#pragma once
#include <windows.h>

#include <cstdint>
#include <climits>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CDC;

// A value the series does not hold (its record was shorter than the category list).
constexpr int32_t kChartAbsent = INT32_MIN;

// An ordered list of 32-bit values (values of a series, colours of categories).
class CChartValueList {
public:
    void Add(int32_t value) { m_values.push_back(value); }
    int32_t GetAt(int index) const { return m_values[index]; }
    int GetCount() const { return (int)m_values.size(); }
    void RemoveAll() { m_values.clear(); }

private:
    std::vector<int32_t> m_values;
};

// An ordered list of strings (legend texts).
class CChartStringList {
public:
    void Add(const CString& text) { m_texts.push_back(text); }
    const CString& GetAt(int index) const { return m_texts[index]; }
    int GetCount() const { return (int)m_texts.size(); }

private:
    std::vector<CString> m_texts;
};

// One group of bars, one pie or one point of each line: a name and a value per category.
class CChartSeries {
public:
    // Name (string), shown (byte), value count (u32), then the values (i32 each). Load
    // refuses a value count larger than the bytes left in the archive could hold.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    // The value at the index; kChartAbsent past the end.
    int32_t GetValue(int index) const;
    void AddValue(int32_t value) { m_values.Add(value); }
    void ClearValues() { m_values.RemoveAll(); }
    int GetValueCount() const { return m_values.GetCount(); }

    BYTE shown = 1;

private:
    CString m_name;
    CChartValueList m_values;
};

// One value position of every series and one legend entry.
class CChartCategory {
public:
    // Name (string), colour (u32), shown (byte).
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    CString name;
    COLORREF colour = 0;
    BYTE shown = 1;
};

// An ordered list that owns its records; clearing deletes them, last first. Records are
// stored as a u32 count and then each record.
template <class Record>
class CChartRecordList {
public:
    CChartRecordList() = default;
    CChartRecordList(const CChartRecordList&) = delete;
    CChartRecordList& operator=(const CChartRecordList&) = delete;
    ~CChartRecordList() { DeleteAll(); }

    int GetCount() const { return (int)m_records.size(); }
    Record* GetAt(int index) const { return m_records[index].get(); }
    void Add(Record* record) { m_records.emplace_back(record); }
    void DeleteAll() {
        while (!m_records.empty()) m_records.pop_back();
    }
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

private:
    std::vector<std::unique_ptr<Record>> m_records;
};

using CChartSeriesList = CChartRecordList<CChartSeries>;
using CChartCategoryList = CChartRecordList<CChartCategory>;

// The eight kinds of chart, by the number the chart record stores.
enum class ChartKind : int {
    ClusteredBars = 0,
    ClusteredBars3D = 1,
    StackedBars = 2,
    StackedBars3D = 3,
    Lines = 4,
    Ribbons3D = 5,
    Pies = 6,
    Pies3D = 7,
};

class CChartRenderer {
public:
    // The kind as the chart record stores it; a number outside the eight draws no plot.
    explicit CChartRenderer(int kind);
    CChartRenderer(const CChartRenderer&) = delete;
    CChartRenderer& operator=(const CChartRenderer&) = delete;

    void SetTitle(const CString& text) { m_title = text; }
    void SetLongestName(const CString& text) { m_longestName = text; }
    void SetLongestNumber(const CString& text) { m_longestNumber = text; }
    // 3-D ribbons are always upright.
    void SetOrientation(int vertical) { m_vertical = m_kind == ChartKind::Ribbons3D ? 1 : vertical; }
    void SetLabelAngle(int angle) { m_labelAngle = angle; }
    // Tick count = (maximum - minimum) / step, plus one when the step leaves a remainder;
    // 0 for a step that is not positive or a range that is empty.
    void SetScale(int minimum, int maximum, int step);
    void SetDepthRatio(double ratio) { m_depthRatio = ratio; }
    // Takes the series; the values per series grow to its value count.
    void AddSeries(CChartSeries* series);
    void AddLabel(const CString& text) { m_labels.Add(text); }
    void AddColour(COLORREF colour) { m_colours.Add((int32_t)colour); }
    // Colour i of the shown categories; black past the end.
    COLORREF GetColour(int index) const;

    // Draws the whole chart into the rectangle (device units). The device context keeps
    // its pen, brush, font, text colour, alignment and background mode.
    void Draw(CDC* pDC, int left, int top, int right, int bottom);
    // The same, laid out as for a target of targetDpi against a screen of screenDpi (dots per
    // inch): what Draw does with the two resolutions it reads.
    void DrawAt(CDC* pDC, int left, int top, int right, int bottom, int targetDpi, int screenDpi);

    ChartKind GetKind() const { return m_kind; }
    int GetTickCount() const { return m_tickCount; }
    int IsVertical() const { return m_vertical; }
    int GetSeriesCount() const { return m_series.GetCount(); }
    CChartSeries* GetSeries(int index) const { return m_series.GetAt(index); }
    int GetLabelCount() const { return m_labels.GetCount(); }
    const CString& GetLabel(int index) const { return m_labels.GetAt(index); }
    int GetColourCount() const { return m_colours.GetCount(); }
    const CString& GetTitle() const { return m_title; }
    const CString& GetLongestName() const { return m_longestName; }
    const CString& GetLongestNumber() const { return m_longestNumber; }
    // The plot area the last Draw laid out (device units).
    CRect GetPlotArea() const {
        return CRect(m_plotLeft, m_plotBottom - m_plotHeight, m_plotLeft + m_plotWidth, m_plotBottom);
    }
    // The legend box the last Draw drew; empty without labels.
    CRect GetLegendBox() const { return m_legendBox; }
    // The band the last Draw gave the title.
    CRect GetTitleBand() const { return m_titleBand; }

private:
    class Painter;

    ChartKind m_kind;
    int m_vertical = 1;
    CString m_title;
    CChartStringList m_labels;
    CChartValueList m_colours;
    CString m_longestName;
    CString m_longestNumber;
    int m_labelAngle = 0;
    int m_tickCount = 10;
    int m_step = 10;
    int m_minimum = 0;
    int m_maximum = 100;
    double m_depthRatio = 0.05;
    CChartSeriesList m_series;
    int m_plotBottom = 0;
    int m_plotLeft = 0;
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_valuesPerSeries = 0;
    int m_verticalAxisLength = 0;
    int m_horizontalAxisLength = 0;
    CRect m_legendBox;
    CRect m_titleBand;
};
