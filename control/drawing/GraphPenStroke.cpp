/*
 * Draws pen strokes as a font character stamped repeatedly along the line, each stamp at least one
 * stamp size from the one before. The face and character depend on the pen kind and are stored
 * with the stroke. Stamp size is kept in 1/96 inch and scaled to the device and zoom when drawn.
 */
#include "control/drawing/GraphPenStroke.h"

#include <algorithm>
#include <cstdlib>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// The largest stamp drawn, in 1/96 inch: that of the widest drawn stroke.
constexpr int kMaxStampSize = 3 * kMaxInkDrawingWidth + 24;

const wchar_t kGraph1Face[] = L"wingdings";
constexpr wchar_t kGraph1Character = 171;
const wchar_t kGraph2Face[] = L"Lucida Sans Unicode";
constexpr wchar_t kGraph2Character = 9787;

}  // namespace

CGraphPenStroke::CGraphPenStroke(int kind, int width, COLORREF color, int extraValue, const CString& extraText)
    : CPenStroke(kind, width, color, 0, 0, extraValue, extraText),
      m_stampSize((int32_t)std::clamp<int64_t>(3LL * width + 24, INT32_MIN, INT32_MAX)),
      m_face(kind == PenGraph1 ? kGraph1Face : kGraph2Face),
      m_character(kind == PenGraph1 ? kGraph1Character : kGraph2Character) {}

void CGraphPenStroke::LoadExtra(CArchive& ar) {
    INT32 size;
    WORD character;
    // Reads size, face and then a 16-bit character. StoreExtra must write them in the same order.
    ar >> size >> m_face >> character;
    m_stampSize = size;
    m_character = (wchar_t)character;
}

void CGraphPenStroke::StoreExtra(CArchive& ar) const {
    ar << (INT32)m_stampSize << m_face << (WORD)m_character;
}

std::unique_ptr<CPenStroke> CGraphPenStroke::MakeEmptyCopy() const {
    // The base makes the empty copy; this adds the stamp size, face and character, which the base
    // does not know.
    std::unique_ptr<CPenStroke> copy = CPenStroke::MakeEmptyCopy();
    auto* graph = static_cast<CGraphPenStroke*>(copy.get());
    graph->m_stampSize = m_stampSize;
    graph->m_face = m_face;
    graph->m_character = m_character;
    return copy;
}

int CGraphPenStroke::StampPixels(CDC* pDC) const {
    // Clamped to between 1 and the widest drawn stroke's stamp before scaling, so an odd loaded
    // size cannot give a zero or oversized font.
    return ScaleLineWidth(pDC, m_zoom, std::clamp<int>(m_stampSize, 1, kMaxStampSize));
}

void CGraphPenStroke::StampAt(CDC* pDC, int x, int y) {
    const int b = StampPixels(pDC);
    LOGFONTW lf = {};
    lf.lfHeight = b;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, m_face, LF_FACESIZE);
    CFontSelector font(pDC, lf);
    const COLORREF oldColor = pDC->SetTextColor(m_color);
    pDC->SetBkMode(TRANSPARENT);
    const UINT oldAlign = pDC->SetTextAlign(TA_TOP | TA_LEFT);
    // Shifting by half the size centres the character's cell on the point.
    pDC->TextOut(x - b / 2, y - b / 2, &m_character, 1);
    pDC->SetTextAlign(oldAlign);
    pDC->SetTextColor(oldColor);
    font.Restore(pDC);
    m_lastStamp = CPoint(x, y);
}

void CGraphPenStroke::Walk(CDC* pDC, int x1, int y1, int x2, int y2) {
    const int b = StampPixels(pDC);
    auto stamp = [&](int x, int y) {
        // Stamps only once the walk is at least one stamp size from the last stamp, so stamps are
        // spaced by their own size rather than by segment ends.
        if (PointDistance(x, y, m_lastStamp.x, m_lastStamp.y) >= b) StampAt(pDC, x, y);
    };
    // Steps are counted on the longer axis, in 64 bits so that extreme coordinates cannot
    // overflow.
    const long long steps = std::max(std::llabs((long long)x2 - x1), std::llabs((long long)y2 - y1));
    if (steps <= kLongestSystemWalk) {
        WalkLine(x1, y1, x2, y2, stamp);
        return;
    }
    // Stamps are placed by the distance from the last one, so only lines no ordinary
    // stroke holds are reduced to what can show near the clip box.
    WalkLineWithin(InkWalkArea(pDC->GetSafeHdc(), b + 2), x1, y1, x2, y2, stamp);
}

void CGraphPenStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    // A stroke with fewer than two points draws nothing, not even one stamp.
    if (n < 2) return;
    m_zoom = zoom;
    CPoint prev = DevicePoint(pDC, zoom, 0, dx, dy);
    // The first point is always stamped, which also sets the reference for the distance test.
    StampAt(pDC, prev.x, prev.y);
    for (int i = 1; i < n; ++i) {
        CPoint p = DevicePoint(pDC, zoom, i, dx, dy);
        Walk(pDC, prev.x, prev.y, p.x, p.y);
        prev = p;
    }
}

void CGraphPenStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    m_pDC = pDC;
    m_zoom = zoom;
    // Stamps the starting point at once, so a live stroke shows a mark before any movement.
    StampAt(pDC, x, y);
    m_lastSegment = CPoint(x, y);
}

void CGraphPenStroke::DrawSegment(CDC* pDC, int x, int y) {
    Walk(pDC, m_lastSegment.x, m_lastSegment.y, x, y);
    m_lastSegment = CPoint(x, y);
}
