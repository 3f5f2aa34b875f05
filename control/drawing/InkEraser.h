// The eraser drags: small objects the canvas makes for one press-drag-release with an
// eraser tool. They apply the stroke list's erasing rules along the mouse path and keep
// the window up to date through one off-screen bitmap.
//
// Positions and sizes are page twips. Repainting is skipped while newer mouse input is
// already waiting, so a fast drag repaints once at the end of the queued moves.
#pragma once
#include <functional>
#include <memory>
#include "platform/Geometry.h"

class CDC;
class CMemDC;
class CStrokeList;

class CInkEraser {
public:
    // pTargetDC is the window's DC, pPageDC the image of the page without ink, width and
    // height the drawing size in pixels; strokes are drawn into the window moved by
    // (dx, dy).
    CInkEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes, int dx, int dy);
    virtual ~CInkEraser();
    CInkEraser(const CInkEraser&) = delete;
    CInkEraser& operator=(const CInkEraser&) = delete;

    // The mouse moved from (px, py) to (x, y).
    virtual void Move(int x, int y, int px, int py);
    // The button was released at (x, y).
    virtual void Finish(int x, int y);

    // Whether newer mouse input waits; by default a look (without removing anything) for
    // a mouse move in the thread's queue.
    void SetPendingInputQuery(std::function<bool()> query) { m_pendingInput = std::move(query); }

protected:
    // Erases along the line from the last erasing position to (x, y), every step twips.
    void Sweep(int x, int y);
    // Erases at the point (repeating the list's rule until nothing more changes) and
    // makes it the last erasing position.
    void EraseAt(int x, int y);
    // One application of the list's erasing rule; true when a stroke changed.
    virtual bool EraseOnce(int, int) { return false; }
    // Page image, then the ink, then onto the window; unless input is pending.
    void Repaint();

    CDC* m_pTargetDC;
    CDC* m_pPageDC;
    int m_width;
    int m_height;
    double m_zoom;
    CStrokeList* m_strokes;
    int m_dx;
    int m_dy;
    std::unique_ptr<CMemDC> m_offscreen;

    int m_step = 1;
    CPoint m_lastErase{-1, -1};

private:
    std::function<bool()> m_pendingInput;
};

// Cuts away the ink under a square of the eraser size that follows the mouse.
class CAreaEraser : public CInkEraser {
public:
    CAreaEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes, int eraserSize,
                int dx, int dy);

protected:
    bool EraseOnce(int x, int y) override;

private:
    int m_size;
};

// Removes every stroke the mouse passes over (within 2 pixels).
class CStrokeEraser : public CInkEraser {
public:
    CStrokeEraser(CDC* pTargetDC, CDC* pPageDC, int width, int height, double zoom, CStrokeList* strokes, int dx,
                  int dy);

protected:
    bool EraseOnce(int x, int y) override;
};
