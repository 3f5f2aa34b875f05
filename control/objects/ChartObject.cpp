/*
 * Holds a chart's data and options and places the chart on a board page. CChartElement keeps the
 * title, options, series and categories; Rebuild turns the shown series and categories into a new
 * CChartRenderer, and Load and SetSampleData end with it so a model always has a renderer after
 * either. CChartObject owns one model: it loads and stores the model record after the base record,
 * draws it into its twips rectangle and answers hit tests on its box. In the self-contained mode
 * the object writes a rendered JPEG in place of the data.
 */
#include "control/objects/ChartObject.h"

#include <algorithm>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

constexpr BYTE kChartLayer = 8;
constexpr COLORREF kDefaultColours[19] = {
    0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x3399FF, 0x9933FF, 0xCC0099, 0xFFFF00, 0xFFB1C7, 0xB1E2FF,
    0xFFFF8E, 0x00C000, 0x003250, 0xC0C000, 0xC00000, 0x6BC6FF, 0x800000, 0x000080, 0x6B8FFF,
};

// Maps the stored label-angle code to degrees; any unknown code gives 0, which AxisLabel draws as
// level text.
int LabelAngle(BYTE code) {
    switch (code) {
    case 1: return 45;
    case 2: return 90;
    case 3: return 270;
    case 4: return 315;
    default: return 0;
    }
}

// The whole content of a file, or false when it cannot be opened or read.
bool ReadWholeFile(const CString& path, std::vector<BYTE>& bytes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    const ULONGLONG length = file.GetLength();
    // Longer files are refused so the length fits the UINT count that Read takes.
    if (length > 0x7FFFFFFF) return false;
    bytes.assign((size_t)length, 0);
    // An empty file reads nothing and still succeeds, since 0 equals the length.
    const UINT read = length ? file.Read(bytes.data(), (UINT)length) : 0;
    file.Close();
    return read == length;
}

}  // namespace

// --- model -------------------------------------------------------------------------------------

CChartElement::CChartElement(CDocContext* document, CDocElement* parent) : CDocElement(document, parent) {
    SetSampleData();
}

CChartElement::~CChartElement() {
    Clear();
}

COLORREF CChartElement::DefaultColour(int index) {
    // Negative indices count as 0 and larger ones wrap: DefaultColour(20) gives the same colour as
    // DefaultColour(1).
    return kDefaultColours[std::max(index, 0) % 19];
}

void CChartElement::SetSampleData() {
    // Clearing first lets this replace a loaded model instead of appending to it.
    Clear();
    title = LoadLangString(IDS_CHART_TITLE);
    const UINT categoryNames[] = {IDS_CHART_CATEGORY_1, IDS_CHART_CATEGORY_2, IDS_CHART_CATEGORY_3,
                                  IDS_CHART_CATEGORY_4};
    for (int i = 0; i < 4; ++i) {
        auto* category = new CChartCategory;
        category->name = LoadLangString(categoryNames[i]);
        category->colour = DefaultColour(i);
        m_categories.Add(category);
    }
    const struct {
        UINT name;
        int32_t values[4];
    } series[] = {
        {IDS_CHART_SERIES_1, {90, 81, 93, 70}},
        {IDS_CHART_SERIES_2, {85, 73, 90, 78}},
        {IDS_CHART_SERIES_3, {80, 95, 88, 92}},
    };
    for (const auto& row : series) {
        auto* s = new CChartSeries;
        s->SetName(LoadLangString(row.name));
        for (int32_t v : row.values) s->AddValue(v);
        m_series.Add(s);
    }
    kind = 0;
    showTitle = 1;
    labelAngleCode = 0;
    showLegend = 1;
    vertical = 1;
    // The sample values all lie between 70 and 95, so a 60 to 100 scale in steps of 10 gives
    // SetScale four ticks.
    axisMinimum = 60;
    axisMaximum = 100;
    axisStep = 10;
    // Without this the sample model would have no renderer and Draw would draw only the outline.
    Rebuild();
}

void CChartElement::Clear() {
    m_series.DeleteAll();
    m_categories.DeleteAll();
    m_renderer.reset();
}

void CChartElement::Load(CArchive& ar, int) {
    Clear();
    title.Empty();
    // The field order must stay the same as in Store, or records written by one cannot be read by
    // the other.
    ar >> kind >> title >> showTitle >> labelAngleCode >> reserved >> showLegend >> vertical;
    ar >> axisMinimum >> axisMaximum >> axisStep;
    m_series.Load(ar);
    m_categories.Load(ar);
    Rebuild();
}

void CChartElement::Store(CArchive& ar, int) const {
    ar << kind << title << showTitle << labelAngleCode << reserved << showLegend << vertical;
    ar << axisMinimum << axisMaximum << axisStep;
    m_series.Store(ar);
    m_categories.Store(ar);
}

void CChartElement::Rebuild() {
    // Replacing the renderer drops the old one together with the series copies it was given.
    m_renderer = std::make_unique<CChartRenderer>(kind);
    if (showTitle && !title.IsEmpty()) m_renderer->SetTitle(title);
    m_renderer->SetOrientation(vertical);
    m_renderer->SetLabelAngle(LabelAngle(labelAngleCode));
    m_renderer->SetScale(axisMinimum, axisMaximum, axisStep);
    m_renderer->SetDepthRatio(0.1);
    CString longestName;
    for (int s = 0; s < m_series.GetCount(); ++s) {
        const CChartSeries* series = m_series.GetAt(s);
        // Hidden series take no part in the chart or in the longest name that sizes the axis
        // labels.
        if (!series->shown) continue;
        if (series->GetName().GetLength() > longestName.GetLength()) longestName = series->GetName();
        // The copy keeps only the values of shown categories, so its value j lines up with the
        // j-th colour and label added below; with categories 1, 2 and 4 shown, the copy holds
        // values 0, 1 and 3.
        auto* copy = new CChartSeries;
        copy->SetName(series->GetName());
        // A series shorter than the category list lacks the rest of its values: they stay
        // absent and are not drawn.
        for (int j = 0; j < m_categories.GetCount(); ++j)
            if (m_categories.GetAt(j)->shown) copy->AddValue(series->GetValue(j));
        m_renderer->AddSeries(copy);
    }
    for (int j = 0; j < m_categories.GetCount(); ++j) {
        const CChartCategory* category = m_categories.GetAt(j);
        if (!category->shown) continue;
        // Colours are added even without a legend, so bar and slice colours do not depend on it.
        if (showLegend) m_renderer->AddLabel(category->name);
        m_renderer->AddColour(category->colour);
    }
    CString minimum, maximum;
    minimum.Format(L"%d", axisMinimum);
    maximum.Format(L"%d", axisMaximum);
    // The wider printed bound sets the room kept for value labels: for -100 and 50 it is "-100".
    m_renderer->SetLongestNumber(minimum.GetLength() > maximum.GetLength() ? minimum : maximum);
    m_renderer->SetLongestName(longestName);
}

void CChartElement::Draw(CDC* pDC, int left, int top, int right, int bottom, int frameFlag) {
    if (!pDC) return;
    // Too small a rectangle skips the chart but still gets its outline.
    if (m_renderer && right - left > 40 && bottom - top > 30) m_renderer->Draw(pDC, left, top, right, bottom);
    if (!frameFlag) return;
    HDC dc = pDC->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, kColourBlack);
    HGDIOBJ previous = ::SelectObject(dc, pen);
    POINT last;
    ::MoveToEx(dc, left, top, &last);
    ::LineTo(dc, left, bottom - 1);
    ::LineTo(dc, right - 1, bottom - 1);
    ::LineTo(dc, right - 1, top);
    ::LineTo(dc, left, top);
    ::SelectObject(dc, previous);
    ::DeleteObject(pen);
}

// --- object ------------------------------------------------------------------------------------

CChartObject::CChartObject(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) {
    m_kind = kKindChart;
    layer = kChartLayer;
}

CChartObject::~CChartObject() {
    ReleaseContent();
}

void CChartObject::ReleaseContent() {
    m_model.reset();
}

CDocElement* CChartObject::HitTest(int px, int py, UINT32& hitCode) {
    const UINT32 part = HitBoxPart(px, py);
    // A zero part is a miss; any other part is joined with the chart group bits.
    if (!part) return nullptr;
    hitCode = hit::kChartGroup | part;
    return this;
}

void CChartObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    // The record is read into a new model that replaces the current one only at the end, so an
    // exception while reading keeps the old model.
    auto model = std::make_unique<CChartElement>(m_pDocument, this);
    if (mode == kRecordModeSelfContained) {
        // The self-contained record holds the drawn picture, not the data: read past it and
        // keep an empty chart.
        DWORD length = 0;
        ar >> length;
        // The length is checked against the bytes left before the buffer is sized, so a damaged
        // length throws instead of asking for a huge block.
        if (length > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
        std::vector<BYTE> skipped(length);
        if (length && ar.Read(skipped.data(), length) != length) AfxThrowArchiveException(CArchiveException::endOfFile);
        // The constructor filled in the sample data; clearing leaves the empty chart.
        model->Clear();
        model->title.Empty();
        model->Rebuild();
    } else {
        model->Load(ar, mode);
    }
    m_model = std::move(model);
}

void CChartObject::Store(CArchive& ar, int mode) {
    if (mode != kRecordModeSelfContained) {
        CBoardElement::Store(ar, mode);
        if (m_model) {
            m_model->Store(ar, mode);
        } else {
            // Without a model an empty chart is written, so every record still has its model part
            // for Load to read.
            CChartElement empty(m_pDocument, this);
            empty.Clear();
            empty.title.Empty();
            empty.Store(ar, mode);
        }
        return;
    }
    // Render first, so that a failure writes nothing of the record.
    CString path;
    // A new GUID per call gives each rendering its own temporary file.
    path.Format(L"%s\\%s.jpg", GetTempDir().GetString(), NewGuidString().GetString());
    RenderToPicture(path);
    std::vector<BYTE> bytes;
    const bool read = ReadWholeFile(path, bytes);
    // The temporary file is removed before the result is checked, so it never stays behind on
    // failure.
    DeleteFileForced(path);
    if (!read) AfxThrowFileException(CFileException::fileNotFound, -1, path);
    // The base record is written only once the picture's bytes are in memory.
    CBoardElement::Store(ar, mode);
    ar << (DWORD)bytes.size();
    if (!bytes.empty()) ar.Write(bytes.data(), (UINT)bytes.size());
}

void CChartObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    if (m_model) {
        // The object's twips rectangle becomes device pixels at the zoom, shifted by the offsets.
        const int left = xOffset + TwipsToPixels(pDC, zoom, x);
        const int top = yOffset + TwipsToPixels(pDC, zoom, y);
        const int right = left + TwipsToPixels(pDC, zoom, cx);
        const int bottom = top + TwipsToPixels(pDC, zoom, cy);
        m_model->Draw(pDC, left, top, right, bottom, flag);
    }
    // The base drawing comes after the chart, on top of it.
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

void CChartObject::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    DrawCornerHandles(pDC, zoom, xOffset, yOffset, x, y, x + cx, y + cy);
    DrawCornerButton(pDC, zoom, xOffset, yOffset);
}

bool CChartObject::EditProperties() {
    return RunDrawingPropertiesDialog(LoadLangString(IDS_CHART_PROPERTIES));
}

void CChartObject::RenderToPicture(const CString& path) {
    RenderRectToPicture(path);
}
