// A freehand pen stroke: a polyline in page twips with a pen kind, a width, a colour and
// two end caps. Each of the twelve pen kinds draws itself its own way (one class per
// look; kinds 11 and 12 share one); CreatePenStroke makes the class of a kind.
//
// A stroke is drawn in two situations: while the pen moves (BeginDraw, DrawSegment for
// every new window pixel, EndDraw, all on the window's DC in window pixels) and when a
// page is painted (Draw on any DC from the stored twips points). Between BeginDraw and
// EndDraw the stroke keeps GDI objects selected into the DC: EndDraw must come before the
// DC is released, and Draw is never called in between.
//
// Strokes are never edited once they are in a list: erasing replaces them by new ones.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "control/base/Colours.h"
#include "control/base/PenTools.h"
#include "control/drawing/InkMask.h"
#include "control/drawing/PointList.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CDC;
class CInkCanvas;
class CMemDC;
class CStrokeList;

// Off-screen copies made while drawing ink start in this near-white, so that drawn white
// stays distinguishable.
constexpr COLORREF kInkOffscreenFill = kColourNearWhite;

// The widest a stroke is drawn, in 1/96 inch (about ten inches). A width read from a
// damaged file can be anything; drawing bounds it here (and takes a negative one as 0)
// so that no pen, stamp or saved square grows beyond what the system can draw. The
// stored width is kept as it is.
constexpr int kMaxInkDrawingWidth = 1000;

// The kind of a stroke end; any other value (the pen tools use 1) draws nothing.
enum CapKind : int32_t {
    CapNone = 1,
    CapOpenCircle = 2,
    CapFilledDot = 3,
    CapArrowhead = 4,
};

class CPenStroke {
public:
    CPenStroke(const CPenStroke&) = delete;
    CPenStroke& operator=(const CPenStroke&) = delete;
    virtual ~CPenStroke();

    // The stroke record after its kind: width, colour, caps, points, extra value and
    // text, then the fields of the kind. A short record throws the archive's end-of-file
    // exception; the stroke then holds what was read.
    virtual void Load(CArchive& ar);
    virtual void Store(CArchive& ar) const;

    // Whether the finished stroke may be handed to the shape recogniser.
    virtual bool CanRecognize() const { return true; }
    // True when a and b differ in x or in y; tags are ignored.
    virtual bool IsNewPoint(const CPointItem& a, const CPointItem& b) const;
    // Appends a copy of the point, tag included.
    virtual void AddPoint(const CPointItem& point);

    // Drawing while the pen moves: (x, y) are window pixels; canvas is the window.
    virtual void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas);
    virtual void DrawSegment(CDC* pDC, int x, int y);
    virtual void EndDraw(CDC* pDC);
    // Draws the whole stroke: every point converted from twips to device pixels at the
    // zoom and moved by (dx, dy). The flag is passed through and changes nothing.
    virtual void Draw(CDC* pDC, double zoom, int dx, int dy, int flag);
    // Adds what painting the stroke at the zoom and shift onto a maskable surface would
    // draw afresh, so that a list of strokes has their masks made together; nothing for
    // kinds drawn without a mask.
    virtual void RequestMask(CDC*, const CInkMask::Surface&, double, int, int, std::vector<CInkMask::Request>&) {}
    // Whether the canvas must repaint after the stroke is finished, because drawing
    // while the pen moved does not show the finished stroke.
    virtual bool NeedsRedraw() const { return false; }

    int GetKind() const { return m_kind; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }
    int GetStartCap() const { return m_startCap; }
    int GetEndCap() const { return m_endCap; }
    int GetExtraValue() const { return m_extraValue; }
    const CString& GetExtraText() const { return m_extraText; }
    const CPointList& GetPoints() const { return m_points; }
    // Empties the point list (the recogniser's figure replaces the points this way).
    void RemoveAllPoints() { m_points.RemoveAll(); }

    // The smallest rectangle holding every point (right and bottom are the largest x
    // and y themselves); empty at the origin for a stroke without points.
    void GetBounds(CRect& rect) const;
    // Whether the stroke passes closer than the tolerance to (x, y) (twips).
    bool HitTest(int x, int y, int tolerance) const;
    // Cuts the stroke, which is the list's item at index, where the eraser rectangle of
    // width x height centred on (x, y) crosses it: the stroke is replaced by its pieces
    // (or, for kinds 7 and 8, removed). False when the eraser crosses no segment.
    bool CutByEraser(int x, int y, int width, int height, CStrokeList& list, int index);

protected:
    CPenStroke(int kind, int width, COLORREF color, int startCap, int endCap, int extraValue, const CString& extraText);

    // The records of kinds 7 and 8 and of 11 and 12 add fields after the common ones.
    virtual void LoadExtra(CArchive&) {}
    virtual void StoreExtra(CArchive&) const {}
    // A new stroke of the same class, kind, width, colour, caps and extra fields, without
    // points; the pieces of a cut stroke are made this way.
    virtual std::unique_ptr<CPenStroke> MakeEmptyCopy() const;

    // The width drawn: the stored width bounded to 0 .. kMaxInkDrawingWidth.
    int DrawingWidth() const;
    // The stroke's points converted to device pixels and moved by (dx, dy).
    CPoint DevicePoint(CDC* pDC, double zoom, int index, int dx, int dy) const;
    // Every point so, asking the DC for its resolution once.
    void DevicePoints(CDC* pDC, double zoom, int dx, int dy, std::vector<POINT>& points) const;
    // The end caps, at the first and the last point.
    void DrawCaps(CDC* pDC, double zoom, int dx, int dy);
    // Keeps the screen under open-circle caps so that DrawCaps can show it inside the
    // circle instead of the line (kinds 2, 3, 5 and 6; called before the line is drawn).
    void SaveUnderOpenCircles(CDC* pDC, double zoom, int dx, int dy);

    const int32_t m_kind;
    int32_t m_width;
    COLORREF m_color;
    int32_t m_startCap;
    int32_t m_endCap;
    CPointList m_points;
    std::unique_ptr<CMemDC> m_startCapSave;
    std::unique_ptr<CMemDC> m_endCapSave;
    int32_t m_extraValue;
    CString m_extraText;
};

// A new stroke of the kind's class, or null for a kind outside 1-12. Kinds 4 and 7-12
// take caps 0 whatever is passed; kind 2 always ends in an arrowhead (end cap 4).
std::unique_ptr<CPenStroke> CreatePenStroke(int kind, int width, COLORREF color, int startCap, int endCap,
                                            int extraValue, const CString& extraText);
