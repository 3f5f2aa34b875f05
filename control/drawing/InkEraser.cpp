/*
 * Carries out one eraser drag. Move and Finish first erase at the press point while nothing has
 * been erased yet, which is when m_lastErase still holds (-1, -1). They then Sweep along the mouse
 * path and Repaint. EraseAt repeats the subclass's EraseOnce until it reports no change. The two
 * subclasses differ only in that rule and in m_step, the spacing of erasing points: the eraser
 * size for the area eraser, two pixels in twips for the stroke eraser.
 */
#include "control/drawing/InkEraser.h"

#include "control/base/MemDC.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "control/drawing/StrokeList.h"
#include "platform/Dc.h"

namespace {

// The stroke eraser's reach and step, in pixels.
constexpr int kStrokeEraserPixels = 2;
// Every change cuts a stroke nearer to nothing, so erasing at one point ends by itself;
// this bound only keeps a damaged stroke from holding the drag up.
constexpr int kMaxChangesPerPoint = 100000;

bool MouseMoveWaiting() {
    // PM_NOREMOVE only peeks, so the waiting move is still delivered to the drag afterwards.
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE | PM_NOYIELD) != FALSE;
}

}  // namespace

CInkEraser::CInkEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes, int dx,
                       int dy)
    : m_pTargetDC(pTargetDC),
      m_pPageDC(pPageDC),
      m_width(width),
      m_height(height),
      m_zoom(zoom),
      m_strokes(strokes),
      m_dx(dx),
      m_dy(dy),
      m_pendingInput(MouseMoveWaiting) {
    // The off-screen bitmap matches the drawing size, so Repaint composes the whole area before
    // one copy reaches the window.
    m_offscreen = std::make_unique<CMemDC>(pTargetDC, width, height, kInkOffscreenFill);
}

CInkEraser::~CInkEraser() = default;

void CInkEraser::EraseAt(int x, int y) {
    m_lastErase = CPoint(x, y);
    for (int i = 0; i < kMaxChangesPerPoint && EraseOnce(x, y); ++i) {}
}

void CInkEraser::Sweep(int x, int y) {
    const CPoint from = m_lastErase;
    // WalkLine stops short of (x, y), and EraseAt inside the callback moves m_lastErase, so
    // erasing points are at least m_step apart. With step 20 from (0, 0) to (50, 0), erasing
    // happens at x = 20 and 40, and the next sweep starts from 40.
    WalkLine(from.x, from.y, x, y, [&](int px, int py) {
        if (PointDistance(px, py, m_lastErase.x, m_lastErase.y) >= m_step) EraseAt(px, py);
    });
}

void CInkEraser::Repaint() {
    if (m_pendingInput && m_pendingInput()) return;
    m_offscreen->BitBlt(0, 0, m_width, m_height, m_pPageDC, 0, 0, SRCCOPY);
    if (m_strokes) m_strokes->DrawAll(m_offscreen.get(), m_zoom, m_dx, m_dy, 1);
    m_pTargetDC->BitBlt(0, 0, m_width, m_height, m_offscreen.get(), 0, 0, SRCCOPY);
}

void CInkEraser::Move(int x, int y, int px, int py) {
    if (m_lastErase == CPoint(-1, -1)) EraseAt(px, py);
    Sweep(x, y);
    Repaint();
}

void CInkEraser::Finish(int x, int y) {
    // A press released without a move erases where it happened.
    if (m_lastErase == CPoint(-1, -1)) EraseAt(x, y);
    Sweep(x, y);
    Repaint();
}

CAreaEraser::CAreaEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes,
                         int eraserSize, int dx, int dy)
    : CInkEraser(pTargetDC, pPageDC, width, height, zoom, strokes, dx, dy), m_size(eraserSize) {
    m_step = eraserSize;
}

bool CAreaEraser::EraseOnce(int x, int y) {
    return m_strokes && m_strokes->EraseInRect(x, y, m_size, m_size);
}

CStrokeEraser::CStrokeEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes,
                             int dx, int dy)
    : CInkEraser(pTargetDC, pPageDC, width, height, zoom, strokes, dx, dy) {
    m_step = PixelsToTwips(pTargetDC, zoom, kStrokeEraserPixels);
}

bool CStrokeEraser::EraseOnce(int x, int y) {
    return m_strokes && m_strokes->EraseAtPoint(x, y, m_step);
}
