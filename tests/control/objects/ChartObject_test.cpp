// The chart object: its model record in every mode, what the model hands the renderer
// (hidden categories and series, short series), the layout's scale with the resolution, the
// axis ticks, the pie slices and labels as recorded primitives, every kind drawn, damaged
// records and degenerate scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "control/objects/ChartObject.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/objects/ObjectWorld.h"

namespace {

// The records of a drawing made on an enhanced-metafile context.
struct Recording {
    // One record exactly as enumerated: its type and all nSize bytes, header included, so the
    // bytes can be cast back to the matching EMR structure.
    struct Record {
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // Kept in the order the metafile holds them, which is the order the drawing issued them.
    std::vector<Record> records;

    // The pointers point into records, so they stay valid only while this Recording lives and
    // records is not changed.
    std::vector<const Record*> OfType(DWORD type) const {
        std::vector<const Record*> found;
        for (const Record& r : records)
            if (r.type == type) found.push_back(&r);
        return found;
    }
    // The texts of the text-out records.
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        for (const Record* r : OfType(EMR_EXTTEXTOUTW)) {
            const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(r->bytes.data());
            // offString is counted from the start of the record, not from emrtext, so it is added
            // to the record's first byte; nChars counts wide characters, with no terminator.
            const auto* chars = reinterpret_cast<const wchar_t*>(r->bytes.data() + text->emrtext.offString);
            texts.emplace_back(chars, text->emrtext.nChars);
        }
        return texts;
    }
};

// Runs draw on a memory enhanced metafile (null file name) with the screen as reference, then
// copies every record out, so a test can inspect the primitives a drawing issued instead of its
// pixels.
template <class Draw>
Recording Record(Draw draw) {
    HDC emf = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    CDC dc;
    // The CDC only wraps the metafile context; Detach comes before closing so that the CDC does
    // not release a handle that CloseEnhMetaFile takes over.
    dc.Attach(emf);
    draw(&dc);
    dc.Detach();
    // The records can be enumerated only once the recording is closed and turned into a metafile
    // handle.
    HENHMETAFILE file = ::CloseEnhMetaFile(emf);
    Recording recording;
    ::EnumEnhMetaFile(
        nullptr, file,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            auto* out = reinterpret_cast<Recording*>(data);
            const BYTE* p = reinterpret_cast<const BYTE*>(record);
            out->records.push_back({record->iType, std::vector<BYTE>(p, p + record->nSize)});
            return 1;
        },
        &recording, nullptr);
    ::DeleteEnhMetaFile(file);
    return recording;
}

class ChartTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Charts are made by kind through CreateBoardElement, and the last test loads a whole list
        // by kind, so the board classes are installed after the base set-up.
        InstallBoardObjectClasses();
    }

    // A chart of the given kind with one series per row of values and a category per value.
    CChartObject* MakeChart(int kind, const std::vector<std::vector<int32_t>>& rows, bool add = true) {
        // The factory makes an element by kind; the cast checks that kind gives a chart.
        auto* chart = dynamic_cast<CChartObject*>(CreateBoardElement(kKindChart, m_list));
        EXPECT_NE(chart, nullptr);
        auto* model = new CChartElement(m_doc.doc(), chart);
        // A new model starts with the sample chart (see the first test), so Clear empties it
        // before this chart's own categories and series go in.
        model->Clear();
        model->kind = (BYTE)kind;
        model->title = L"Marks";
        // The first row sets the number of categories; a shorter later row leaves its last
        // categories without values, e.g. rows {10,20,30} and {40,50} give three categories and a
        // second series lacking the third.
        const size_t values = rows.empty() ? 0 : rows[0].size();
        for (size_t j = 0; j < values; ++j) {
            auto* category = new CChartCategory;
            category->name.Format(L"Term %d", (int)j + 1);
            category->colour = CChartElement::DefaultColour((int)j);
            model->GetCategories().Add(category);
        }
        for (size_t k = 0; k < rows.size(); ++k) {
            auto* series = new CChartSeries;
            CString name;
            name.Format(L"Class %d", (int)k + 1);
            series->SetName(name);
            for (int32_t v : rows[k]) series->AddValue(v);
            model->GetSeries().Add(series);
        }
        // The renderer works from what Rebuild hands it, so every change to the model below is
        // followed by Rebuild before drawing or reading the renderer.
        model->Rebuild();
        chart->SetModel(model);
        // The rectangle is in twips, as the picture test converts it with WndRectTwipsToPixels:
        // 6000 by 4500 from one inch in.
        chart->SetRect(1440, 1440, 1440 + 6000, 1440 + 4500);
        // Charts made with add false stay out of the list, and the tests that make them delete
        // them themselves.
        if (add) m_list->Add(chart);
        return chart;
    }

    Bytes StoreChart(CChartObject* chart, int mode) {
        return StoredBytes([&](CArchive& ar) { chart->Store(ar, mode); });
    }
};

}  // namespace

TEST_F(ChartTest, TheSampleChartExistsOnlyUntilARecordIsLoaded) {
    CChartElement fresh(m_doc.doc(), nullptr);
    EXPECT_EQ(CString(L"Computer Sale"), fresh.title);
    ASSERT_EQ(fresh.GetSeries().GetCount(), 3);
    ASSERT_EQ(fresh.GetCategories().GetCount(), 4);
    EXPECT_EQ(fresh.GetSeries().GetAt(2)->GetValue(3), 92);
    EXPECT_EQ(fresh.GetCategories().GetAt(3)->colour, CChartElement::DefaultColour(3));
    EXPECT_EQ(fresh.GetRenderer()->GetTickCount(), 4) << "60 to 100 by 10";

    // One series of two values: after loading, the counts must be those of this record, not the
    // sample's three and four.
    CChartObject* chart = MakeChart(1, {{5, 6}});
    const Bytes bytes = StoreChart(chart, kRecordModeDocument);
    CChartObject loaded(m_doc.doc(), m_list);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, kRecordModeDocument); });
    ASSERT_NE(loaded.GetModel(), nullptr);
    EXPECT_EQ(CString(L"Marks"), loaded.GetModel()->title);
    EXPECT_EQ(loaded.GetModel()->GetSeries().GetCount(), 1) << "no sample series stays behind";
    EXPECT_EQ(loaded.GetModel()->GetCategories().GetCount(), 2);
}

TEST_F(ChartTest, RecordsStoreLoadAndStoreAgainToTheSameBytesInModesOneToThree) {
    CChartObject* chart = MakeChart(5, {{70, 80, 90}, {65, 75, 85}});
    CChartElement* model = chart->GetModel();
    // Values away from the defaults, a hidden category and series and a caption, so that a round
    // trip that dropped any of them would change the bytes.
    model->reserved = 1;
    model->labelAngleCode = 4;
    model->vertical = 0;
    model->GetCategories().GetAt(1)->shown = 0;
    model->GetSeries().GetAt(0)->shown = 0;
    chart->SetCaption(L"Results", 1);
    for (int mode : {kRecordModeDocument, kRecordModeSnapshot, kRecordModeClipboard}) {
        SCOPED_TRACE(mode);
        const Bytes first = StoreChart(chart, mode);
        CChartObject copy(m_doc.doc(), m_list);
        // Load must read exactly what Store wrote, no more and no less, in every mode.
        const size_t used = LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, mode); });
        EXPECT_EQ(used, first.size());
        EXPECT_EQ(copy.GetModel()->reserved, 1);
        EXPECT_EQ(copy.GetModel()->kind, 5);
        // A pasted copy is a new element with an id of its own.
        if (mode == kRecordModeClipboard) copy.id = chart->id;
        EXPECT_EQ(StoreChart(&copy, mode), first);
    }
    // The model record itself: kind, title, five option bytes, the scale, the lists.
    const Bytes record = StoredBytes([&](CArchive& ar) { model->Store(ar, kRecordModeDocument); });
    ASSERT_GT(record.size(), 20u);
    // The model record begins with the kind byte.
    EXPECT_EQ(record[0], 5);
}

TEST_F(ChartTest, HiddenCategoriesAndSeriesLeaveTheDrawingAndShortSeriesLackTheirValues) {
    CChartObject* chart = MakeChart(0, {{10, 20, 30}, {40, 50}, {1, 2, 3}});
    CChartElement* model = chart->GetModel();
    // Category 0 hidden: series 0 goes from 10, 20, 30 to 20, 30, and series 1 from 40, 50 to 50
    // followed by the absent marker.
    model->GetCategories().GetAt(0)->shown = 0;
    model->GetSeries().GetAt(2)->shown = 0;
    // The hidden series gets the longest name, so the longest-name check shows it is left out.
    model->GetSeries().GetAt(2)->SetName(L"A much longer name");
    model->Rebuild();
    CChartRenderer* r = model->GetRenderer();
    ASSERT_EQ(r->GetSeriesCount(), 2);
    EXPECT_EQ(r->GetSeries(0)->GetValueCount(), 2);
    EXPECT_EQ(r->GetSeries(0)->GetValue(0), 20) << "the hidden category's value is taken out";
    EXPECT_EQ(r->GetSeries(1)->GetValue(1), kChartAbsent) << "a value the short series lacks";
    ASSERT_EQ(r->GetColourCount(), 2);
    EXPECT_EQ(r->GetColour(0), CChartElement::DefaultColour(1)) << "later colours move up";
    EXPECT_EQ(r->GetLabel(0), CString(L"Term 2"));
    EXPECT_EQ(r->GetLongestName(), CString(L"Class 1")) << "a hidden series does not count";
    EXPECT_EQ(r->GetLongestNumber(), CString(L"100"));

    model->showLegend = 0;
    model->Rebuild();
    // Labels belong to the legend: without it none are made, while the colours stay for the plot.
    EXPECT_EQ(model->GetRenderer()->GetLabelCount(), 0);
    EXPECT_EQ(model->GetRenderer()->GetColourCount(), 2) << "colours stay without a legend";

    // The short series draws its one bar and nothing where it has no value.
    DrawCanvas canvas(600, 450);
    EXPECT_NO_FATAL_FAILURE(model->Draw(canvas.dc(), 0, 0, 600, 450, 0));
}

TEST_F(ChartTest, TicksFollowTheScaleAndADegenerateScaleDrawsNoBars) {
    struct Case {
        int minimum, maximum, step, ticks;
    } cases[] = {{60, 100, 10, 4}, {60, 100, 15, 3}, {0, 100, 0, 0}, {50, 50, 10, 0}, {80, 60, 10, 0}, {0, 7, 2, 4}};
    for (const Case& c : cases) {
        CChartRenderer renderer(0);
        renderer.SetScale(c.minimum, c.maximum, c.step);
        EXPECT_EQ(renderer.GetTickCount(), c.ticks) << c.minimum << ".." << c.maximum << " by " << c.step;
    }
    // Numbers start one step above the minimum; with step 15 the last is 105.
    CChartObject* chart = MakeChart(0, {{70, 80}});
    chart->GetModel()->axisStep = 15;
    chart->GetModel()->Rebuild();
    const Recording rec = Record([&](CDC* dc) { chart->GetModel()->Draw(dc, 0, 0, 600, 450, 0); });
    const auto texts = rec.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"75"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"105"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), L"60"), texts.end()) << "the origin has no number";

    // A zero step makes the scale degenerate (no ticks, as the cases above show) for every bar and
    // line kind; no pixel of the second category's colour may appear in the plot, with 4 pixels
    // left out at its left and bottom edges.
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        CChartObject* flat = MakeChart(kind, {{70, 80}}, false);
        flat->GetModel()->axisStep = 0;
        flat->GetModel()->Rebuild();
        DrawCanvas canvas(600, 450);
        flat->GetModel()->Draw(canvas.dc(), 0, 0, 600, 450, 0);
        const CRect plot = flat->GetModel()->GetRenderer()->GetPlotArea();
        EXPECT_EQ(canvas.Count(CChartElement::DefaultColour(1), plot.left + 4, plot.top, plot.right, plot.bottom - 4),
                  0);
        // The chart was not added to the list, so it is deleted here.
        delete flat;
    }
}

TEST_F(ChartTest, EveryKindDrawsItsCategoryColoursAndAnUnknownKindOnlyItsFrame) {
    for (int kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        CChartObject* chart = MakeChart(kind, {{70, 95, 80}, {90, 75, 85}}, false);
        chart->GetModel()->showLegend = 0;
        chart->GetModel()->Rebuild();
        // A background that is neither white nor black, so both the fill and the black outline can
        // be seen.
        DrawCanvas canvas(600, 450, RGB(10, 20, 30));
        HDC dc = canvas.dc()->GetSafeHdc();
        // Draw must leave the context as it found it: the selected pen, brush and font, the text
        // alignment and the background mode are compared afterwards.
        const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN), brush = ::GetCurrentObject(dc, OBJ_BRUSH),
                      font = ::GetCurrentObject(dc, OBJ_FONT);
        const int align = ::GetTextAlign(dc), mode = ::GetBkMode(dc);
        chart->GetModel()->Draw(canvas.dc(), 0, 0, 600, 450, 1);
        EXPECT_EQ(canvas.Pixel(300, 225) == RGB(10, 20, 30), false) << "the background is filled";
        EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 0, 0)) << "the outline";
        // The colours of the second category appear in every kind's plot (flat or shaded
        // by the 3-D faces), never for the unknown kind.
        const COLORREF colour = CChartElement::DefaultColour(1);
        // The 3-D kinds shade faces of a category's colour, so those shaded values are counted
        // along with the plain one.
        const int found = canvas.Count(colour) + canvas.Count(RGB(0, 255 - 35, 0)) + canvas.Count(RGB(35, 255, 35)) +
                          canvas.Count(RGB(0, 255 - 55, 0));
        // Kind 8 is not a known kind: only the frame is drawn, with no category colour.
        if (kind == 8)
            EXPECT_EQ(found, 0);
        else
            EXPECT_GT(found, 20);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
        EXPECT_EQ((int)::GetTextAlign(dc), align);
        EXPECT_EQ(::GetBkMode(dc), mode);
        delete chart;
    }
}

TEST_F(ChartTest, AtTwiceTheResolutionEveryMarginDoubles) {
    CChartObject* chart = MakeChart(0, {{70, 80}, {90, 65}});
    CChartRenderer* r = chart->GetModel()->GetRenderer();
    DrawCanvas canvas(1200, 900);
    // Drawn twice, the second time at twice the size and with 192 in place of the first 96.
    r->DrawAt(canvas.dc(), 0, 0, 600, 450, 96, 96);
    // The layout boxes are those of the last DrawAt, so they are read right after each call.
    const CRect plot1 = r->GetPlotArea(), legend1 = r->GetLegendBox(), title1 = r->GetTitleBand();
    r->DrawAt(canvas.dc(), 0, 0, 1200, 900, 192, 96);
    const CRect plot2 = r->GetPlotArea(), legend2 = r->GetLegendBox(), title2 = r->GetTitleBand();
    // The title band is a sixth of the height plus 10 (scaled) and the legend stands 10 from
    // the right edge: exactly doubled. The plot leaves room for the numbers' width and 15
    // below the names' height, and texts of a font twice as large measure only about twice.
    EXPECT_EQ(title2.Height(), 2 * title1.Height());
    EXPECT_EQ(1200 - legend2.right, 2 * (600 - legend1.right));
    // The margins that depend on measured text get 4 pixels of slack, because text in a font twice
    // as large measures only about twice as wide.
    EXPECT_NEAR(plot2.left, 2 * plot1.left, 4);
    EXPECT_NEAR(900 - plot2.bottom, 2 * (450 - plot1.bottom), 4);
    EXPECT_EQ(legend2.left - plot2.right, 2 * (legend1.left - plot1.right)) << "the gap to the legend";
}

TEST_F(ChartTest, FourEqualSlicesMeetTheCircleAtItsFourPointsWithQuarterLabels) {
    for (int kind : {6, 7}) {
        SCOPED_TRACE(kind);
        // Four equal values, so each slice is a quarter and is labelled 25.00%.
        CChartObject* chart = MakeChart(kind, {{25, 25, 25, 25}}, false);
        chart->GetModel()->showTitle = 0;
        chart->GetModel()->showLegend = 0;
        chart->GetModel()->Rebuild();
        const Recording rec = Record([&](CDC* dc) { chart->GetModel()->Draw(dc, 0, 0, 800, 600, 0); });
        std::vector<const EMRPIE*> pies;
        for (const auto* r : rec.OfType(EMR_PIE)) pies.push_back(reinterpret_cast<const EMRPIE*>(r->bytes.data()));
        // The top pass draws the four slices last (the 3-D pie draws its depth first).
        ASSERT_GE(pies.size(), 4u);
        const EMRPIE* const* top = &pies[pies.size() - 4];
        // The circle from its box's left and top edges and the first slice's start, one
        // pixel above the leftmost point (the recorded box's far edges are inclusive).
        const RECTL box = top[0]->rclBox;
        // E.g. a box left 100 and top 50 with the first slice starting at y 249 gives cy 250, r
        // 200 and cx 300, so the slices run from (100,249) to (300,450), (500,250), (300,50) and
        // back to (100,249).
        const int left = box.left, cy = top[0]->ptlStart.y + 1, r = cy - box.top, cx = left + r;
        // Leftmost (one pixel up for the first value), lowest, rightmost, highest, and back.
        const POINT expected[5] = {{left, cy - 1}, {cx, cy + r}, {cx + r, cy}, {cx, cy - r}, {left, cy - 1}};
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(s);
            EXPECT_NEAR(top[s]->ptlStart.x, expected[s].x, 1);
            EXPECT_NEAR(top[s]->ptlStart.y, expected[s].y, 1);
            EXPECT_NEAR(top[s]->ptlEnd.x, expected[s + 1].x, 1);
            EXPECT_NEAR(top[s]->ptlEnd.y, expected[s + 1].y, 1);
        }
        int quarters = 0;
        for (const std::wstring& text : rec.Texts()) quarters += text == L"25.00%";
        EXPECT_EQ(quarters, 4);
        delete chart;
    }
}

TEST_F(ChartTest, PiesWithoutAPositiveTotalDrawNoSlices) {
    // The first series totals 0 (-5 + 5) and the second 0, so no slice has a positive share to
    // draw.
    CChartObject* chart = MakeChart(6, {{-5, 5}, {0, 0}});
    const Recording rec = Record([&](CDC* dc) { chart->GetModel()->Draw(dc, 0, 0, 800, 600, 0); });
    EXPECT_TRUE(rec.OfType(EMR_PIE).empty());
}

TEST_F(ChartTest, HitCodesAndTheSmallChartDrawOnlyItsOutline) {
    CChartObject* chart = MakeChart(0, {{70}});
    UINT32 code = 0;
    EXPECT_EQ(chart->HitTest(chart->x + 500, chart->y + 500, code), chart);
    EXPECT_EQ(code, hit::kChartGroup | hit::kMediaBody);
    EXPECT_EQ(chart->HitTest(chart->x, chart->y, code), chart);
    EXPECT_EQ(code, hit::kChartGroup | hit::kMediaTopLeft);
    EXPECT_EQ(chart->HitTest(chart->x + chart->cx, chart->y + chart->cy, code), chart);
    EXPECT_EQ(code, hit::kChartGroup | hit::kMediaBottomRight);
    // A miss returns null and leaves the code untouched, shown by the 77 that stays.
    code = 77;
    EXPECT_EQ(chart->HitTest(chart->x - 2000, chart->y, code), nullptr);
    EXPECT_EQ(code, 77u);
    CSize size;
    chart->GetNaturalSize(size);
    EXPECT_EQ(size, CSize(400, 300));

    DrawCanvas canvas(100, 100, RGB(10, 20, 30));
    // 40 pixels wide is too small for the chart: only the outline is drawn, and the rectangle's
    // right and bottom edges lie outside it, as the pixel at (50,90) keeps the background.
    chart->GetModel()->Draw(canvas.dc(), 10, 10, 50, 90, 1);
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 0) << "40 wide: no chart";
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(49, 89), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(50, 90), RGB(10, 20, 30));
}

TEST_F(ChartTest, TheSelfContainedRecordHoldsTheRenderedPictureAndLoadsInStep) {
    CChartObject* chart = MakeChart(2, {{70, 80}, {90, 65}});
    const Bytes bytes = StoredBytes([&](CArchive& ar) {
        chart->Store(ar, kRecordModeSelfContained);
        // The marker written after the record shows whether Load consumes exactly the chart's
        // bytes.
        ar << (DWORD)0xC0FFEE;
    });
    // After the base record: a length and a JPEG.
    const uint8_t jpeg[3] = {0xFF, 0xD8, 0xFF};
    // The JPEG is found by its start bytes; the four bytes before it hold its length.
    const auto at = std::search(bytes.begin(), bytes.end(), jpeg, jpeg + 3);
    ASSERT_NE(at, bytes.end());
    const size_t start = at - bytes.begin();
    ASSERT_GE(start, 4u);
    uint32_t length;
    std::memcpy(&length, &bytes[start - 4], 4);
    // Base record, 4-byte length and picture, then only the 4-byte marker: start plus length plus
    // 4 reaches the end.
    EXPECT_EQ(start + length + 4, bytes.size()) << "the picture is followed only by the marker";

    CChartObject copy(m_doc.doc(), m_list);
    DWORD marker = 0;
    LoadFromBytes(bytes, [&](CArchive& ar) {
        copy.Load(ar, kRecordModeSelfContained);
        ar >> marker;
    });
    EXPECT_EQ(marker, 0xC0FFEEu) << "the stream stays in step";
    ASSERT_NE(copy.GetModel(), nullptr);
    // The model loaded from the self-contained record holds no series.
    EXPECT_EQ(copy.GetModel()->GetSeries().GetCount(), 0);

    // The rendered picture: width rounded up to 32, the right strip near-white.
    picfiles::Folder folder;
    const CString path = (folder / L"chart.bmp").c_str();
    chart->RenderToPicture(path);
    CPicture picture;
    ASSERT_TRUE(picture.Load(path));
    const CRect r = WndRectTwipsToPixels(CWnd::GetDesktopWindow(), 1.0, chart->x, chart->y, chart->x + chart->cx,
                                         chart->y + chart->cy);
    // E.g. a chart 250 pixels wide gives a picture (250 + 31) / 32 * 32 = 256 wide, the same
    // height.
    EXPECT_EQ(picture.GetSize(), CSize((r.Width() + 31) / 32 * 32, r.Height()));
}

TEST_F(ChartTest, DamagedRecordsAreRefusedWithoutLargeAllocations) {
    CChartObject* chart = MakeChart(0, {{70, 80}});
    Bytes bytes = StoreChart(chart, kRecordModeDocument);
    // The series count follows the scale; make it huge.
    const Bytes model = StoredBytes([&](CArchive& ar) { chart->GetModel()->Store(ar, kRecordModeDocument); });
    // The model's record ends the chart's record, so it starts where its own length before the end
    // puts it.
    const size_t modelStart = bytes.size() - model.size();
    // 1 kind byte, 4 + 10 bytes for the title of five wide characters, 5 option bytes and 12 of
    // scale: 32 bytes after the model's start.
    const size_t seriesCount = modelStart + 1 + (4 + 2 * 5) + 5 + 12;  // kind, title "Marks", bytes, scale
    ASSERT_EQ(bytes[seriesCount], 1);
    // Counts far beyond what the remaining bytes could hold must make the load refuse, not
    // allocate the series first.
    for (uint32_t count : {0x7FFFFFFFu, 0x00FFFFFFu}) {
        Bytes damaged = bytes;
        std::memcpy(&damaged[seriesCount], &count, 4);
        CChartObject copy(m_doc.doc(), m_list);
        const bool refused = LoadIsRefused(damaged, [&](CArchive& ar) { copy.Load(ar, kRecordModeDocument); });
        EXPECT_TRUE(refused) << count;
    }
    // A page whose list holds a chart of every kind opens through the object factory and
    // stores again to the same bytes.
    for (int kind = 1; kind <= 7; ++kind) MakeChart(kind, {{70, 80}, {60, 90}});
    const Bytes list = StoredBytes([&](CArchive& ar) { m_list->Store(ar, kRecordModeDocument); });
    CBoardElementList copy(m_doc.doc());
    LoadFromBytes(list, [&](CArchive& ar) { copy.Load(ar, kRecordModeDocument); });
    ASSERT_EQ(copy.GetCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(copy.GetElement(i)->IsChart());
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy.Store(ar, kRecordModeDocument); }), list);
    // The loaded copy's elements are deleted here, not by the fixture.
    copy.DeleteAll();
}
