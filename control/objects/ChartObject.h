// The chart on a page: CChartObject (kind 29) places a business chart, answers hit tests
// and stores it; CChartElement, the chart model, holds the title, the data series, the
// categories with their colours and the options, and rebuilds a CChartRenderer whenever it
// is loaded or built. Charts come into documents only with their data (documents,
// clipboard records, imported presentations); nothing edits chart data.
//
// Model record, little-endian: kind, title (string), show title, label angle code, a
// reserved flag, show legend, vertical (bytes), axis minimum, maximum and step (i32), the
// series (u32 count, then name, shown, u32 value count and the i32 values of each) and the
// categories (u32 count, then name, colour u32 and shown of each).
//
// The object's record is the base record and then the model record in every mode but the
// self-contained one (5), which writes the chart as a JPEG instead: u32 length and the
// file's bytes. Loading such a record reads the picture's bytes past and leaves an empty
// model, so the stream stays in step.
#pragma once
#include <windows.h>

#include <memory>

#include "control/base/DocElement.h"
#include "control/drawing/BoardElement.h"
#include "control/objects/ChartRenderer.h"

class CArchive;
class CDC;

class CChartElement : public CDocElement {
public:
    // The sample chart ("Computer Sale": four quarters, three regions), built at once.
    CChartElement(CDocContext* document, CDocElement* parent);
    ~CChartElement() override;

    // Deletes every series, every category and the renderer.
    void Clear();
    // Clears the model, reads the record and rebuilds the renderer; the mode is not read.
    void Load(CArchive& ar, int mode);
    void Store(CArchive& ar, int mode) const;
    // A new renderer of the model's kind from the shown series and categories.
    void Rebuild();
    // The chart into the rectangle (device units) when it is more than 40 x 30; the thin
    // black outline when the frame flag is set.
    void Draw(CDC* pDC, int left, int top, int right, int bottom, int frameFlag);
    void SetSampleData();

    // The default colour of category i (i >= 0), one of 19.
    static COLORREF DefaultColour(int index);

    CChartRenderer* GetRenderer() const { return m_renderer.get(); }
    CChartSeriesList& GetSeries() { return m_series; }
    CChartCategoryList& GetCategories() { return m_categories; }

    BYTE kind = 0;
    CString title;
    BYTE showTitle = 1;
    BYTE labelAngleCode = 0;
    BYTE reserved = 0;
    BYTE showLegend = 1;
    BYTE vertical = 1;
    int32_t axisMinimum = 60;
    int32_t axisMaximum = 100;
    int32_t axisStep = 10;

private:
    CChartSeriesList m_series;
    CChartCategoryList m_categories;
    std::unique_ptr<CChartRenderer> m_renderer;
};

class CChartObject : public CBoardElement {
public:
    CChartObject(CDocContext* document, CDocElement* parent);
    ~CChartObject() override;

    bool IsChart() const override { return true; }
    // Body, top-left and bottom-right handles, and in board mode the corner button.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    void ReleaseContent() override;
    // 400 x 300 pixels.
    void GetNaturalSize(CSize& size) override { size = CSize(400, 300); }
    void Load(CArchive& ar, int mode) override;
    // Mode 5 renders the chart into a temporary JPEG and writes its bytes; when the picture
    // cannot be made or read back, nothing is written and a file exception is thrown.
    void Store(CArchive& ar, int mode) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    // The drawing-properties dialog on the wrap byte.
    bool EditProperties() override;
    // The chart at 100 %, outline off, on the near-white fill, its width rounded up to a
    // multiple of 32 pixels.
    void RenderToPicture(const CString& path) override;

    CChartElement* GetModel() const { return m_model.get(); }
    // Takes the model (built by an importer or a test); the old one is deleted.
    void SetModel(CChartElement* model) { m_model.reset(model); }

private:
    std::unique_ptr<CChartElement> m_model;
};
