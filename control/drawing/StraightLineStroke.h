// Pen kinds 5 and 6: one straight line from the first to the latest point, smoothed
// (kind 5) or dashed (kind 6). They keep only those two points. While the pen moves the
// line follows it like a rubber band over a snapshot of the window.
#pragma once
#include <memory>
#include "control/drawing/PenStroke.h"

class CStraightLineStroke : public CPenStroke {
public:
    CStraightLineStroke(int width, COLORREF color, int startCap, int endCap, int extraValue, const CString& extraText)
        : CStraightLineStroke(PenStraightLine, width, color, startCap, endCap, extraValue, extraText) {}
    ~CStraightLineStroke() override;

    bool CanRecognize() const override { return false; }
    // A stored line with more than two points keeps its first and its last.
    void Load(CArchive& ar) override;
    // Keeps the first and the latest point; the latest gets tag 0.
    void AddPoint(const CPointItem& point) override;
    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

protected:
    CStraightLineStroke(int kind, int width, COLORREF color, int startCap, int endCap, int extraValue,
                        const CString& extraText)
        : CPenStroke(kind, width, color, startCap, endCap, extraValue, extraText) {}
    // The line itself, in device pixels.
    virtual void DrawLine(CDC* pDC, double zoom, CPoint a, CPoint b);

private:
    std::unique_ptr<CMemDC> m_snapshot;
    CPoint m_first;
    CPoint m_previousEnd;
    double m_zoom = 1.0;
};

class CStraightDotLineStroke : public CStraightLineStroke {
public:
    CStraightDotLineStroke(int width, COLORREF color, int startCap, int endCap, int extraValue,
                           const CString& extraText)
        : CStraightLineStroke(PenStraightDotLine, width, color, startCap, endCap, extraValue, extraText) {}

protected:
    // Dashes of at least 100 twips, each drawn as one straight line, cycle b + 2d.
    void DrawLine(CDC* pDC, double zoom, CPoint a, CPoint b) override;
};
