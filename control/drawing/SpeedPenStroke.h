// Pen kinds 7 and 8: stamps whose size follows the speed of the pen: round stamps (kind
// 8, "Pen") or brush-tip stamps (kind 7, "Brush pen"). The time of every point is stored
// with the stroke, so a repainted stroke has the widths it had when it was written
// (except near its first point, which is stored with time 0).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "control/base/Selectors.h"
#include "control/drawing/PenStroke.h"

// The recent pen positions with their times, from which the stamp size follows.
class CSpeedTracker {
public:
    // The first sample is taken four times with factor 1. Each later one gets the time
    // per pixel moved since the last sample times sensitivity / 100, at most 1; when the
    // time did not advance it keeps the last factor.
    void AddSample(int x, int y, uint32_t time, int sensitivity);
    // The mean factor of the last four samples.
    double Factor() const;
    CPoint Previous() const;
    CPoint Current() const;
    void Clear() { m_samples.clear(); }

private:
    struct Sample {
        int32_t x;
        int32_t y;
        uint32_t time;
        double factor;
    };
    std::vector<Sample> m_samples;
};

class CSpeedPenStroke : public CPenStroke {
public:
    CSpeedPenStroke(int width, COLORREF color, int extraValue, const CString& extraText)
        : CSpeedPenStroke(PenSpeed, width, color, extraValue, extraText) {}

    bool CanRecognize() const override { return false; }
    // Where the drawing while the pen moves takes the time of each new pen position, in
    // milliseconds; by default the system's tick count. A null clock restores that.
    void SetClock(std::function<uint32_t()> clock);

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

protected:
    CSpeedPenStroke(int kind, int width, COLORREF color, int extraValue, const CString& extraText)
        : CPenStroke(kind, width, color, 0, 0, extraValue, extraText) {}

    // The point times: u32 count, then one u32 per point. On loading, a count that
    // differs from the point count is cut to it, or padded with the last time read.
    void LoadExtra(CArchive& ar) override;
    void StoreExtra(CArchive& ar) const override;

    // One stamp of size s with its top-left corner at p.
    virtual void Stamp(CDC* pDC, CPoint p, int size);

    // Brush-tip stamps are too fine to show below this zoom; round ones are drawn instead.
    bool m_roundStamps = true;

private:
    uint32_t Now() const;
    void StartSizes(CDC* pDC, double zoom);
    void Step(CDC* pDC, int x, int y, uint32_t time);

    CDC* m_pDC = nullptr;
    std::unique_ptr<CPenSelector> m_pen;
    std::unique_ptr<CBrushSelector> m_brush;
    int m_baseSize = 2;
    int m_previousSize = 2;
    int m_currentSize = 2;
    CSpeedTracker m_tracker;
    std::function<uint32_t()> m_clock;
};

class CBrushPenStroke : public CSpeedPenStroke {
public:
    CBrushPenStroke(int width, COLORREF color, int extraValue, const CString& extraText)
        : CSpeedPenStroke(PenBrush, width, color, extraValue, extraText) {
        m_roundStamps = false;
    }

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

protected:
    void Stamp(CDC* pDC, CPoint p, int size) override;
};
