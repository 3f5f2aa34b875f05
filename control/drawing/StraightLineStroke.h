// Pen kinds 5 and 6: one straight line from the first to the latest point, smoothed
// (kind 5) or dashed (kind 6). They keep only those two points. While the pen moves the
// line follows it like a rubber band over a snapshot of the window, redrawing only the
// part of it that moved; the end of the stroke draws it once more exactly.
#pragma once
#include <memory>
#include <vector>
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
    // The part of the line from a to b that lies `from` pixels or more from a; the DC's
    // clip region holds it. The part may reach a little closer to a.
    virtual void DrawLineFrom(CDC* pDC, double zoom, CPoint a, CPoint b, double from);

private:
    // A line from the first point to `end` that the window shows up to `to` pixels from
    // the first point (from where the piece before it stops).
    struct ShownPiece {
        CPoint end;
        double to;
    };
    // Puts the snapshot back over the pixels near the points and draws the line to b from
    // `from` on, within the same area.
    void Redraw(CDC* pDC, const std::vector<POINT>& area, CPoint b, double from);

    std::unique_ptr<CMemDC> m_snapshot;
    CPoint m_first;
    // What the window shows while the pen moves, in order from the first point: every
    // piece lies within kFollowTolerance of the latest line over its own span.
    std::vector<ShownPiece> m_shown;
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
    // The dashes keep their places along the whole line: only those near the clip box
    // are drawn, found by the computed walk.
    void DrawLineFrom(CDC* pDC, double zoom, CPoint a, CPoint b, double) override { DrawDashes(pDC, zoom, a, b, 0); }

private:
    // The dashes near the clip box; lines longer than `longestSystemWalk` are walked by
    // the computed rule (InkLineWalk.h).
    void DrawDashes(CDC* pDC, double zoom, CPoint a, CPoint b, long long longestSystemWalk);
};
