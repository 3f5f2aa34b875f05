// The canvas's freehand pen and its three erasers.
#include <memory>
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/base/MemDC.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/InkEraser.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/PointList.h"
#include "control/drawing/StrokeList.h"
#include "control/drawing/StrokeRecognizer.h"
#include "control/widgets/PointerLoop.h"
#include "control/shell/QivCanvas.h"
#include "platform/Dc.h"

namespace {

// A word document's sheets follow its ink: a stroke below the last sheet adds sheets, and
// erasing it takes them away again. True when the number of sheets changed.
bool FitWordSheets(CQivDoc* document) {
    // Documents that are not word documents, or that have no word page, never change sheets, so
    // the result is false.
    auto* word = dynamic_cast<CWordDoc*>(document);
    CWordPage* page = word ? word->GetWordPage() : nullptr;
    if (!page) return false;
    const int before = page->GetPageCount();
    page->RecountPages();
    return page->GetPageCount() != before;
}

CPoint MessagePoint(const MSG& msg) {
    // The (short) casts keep their sign, so a captured pointer left of or above the client gives
    // negative coordinates: a low word of 0xFFFB becomes -5, not 65531.
    return CPoint((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
}

// The tracker look of the rectangle eraser: a solid line, a hatched border and handles,
// all outside the rectangle.
void DrawEraseRect(HDC dc, CRect rect) {
    // Normalizing first lets a drag up and to the left still draw the rings and handles around the
    // rectangle.
    rect.NormalizeRect();
    constexpr int kBorder = 4;
    HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, kColourBlack);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // The rings i = 1 to 4 form the 4-pixel hatched border just outside the rectangle; the
    // transparent background mode keeps the hatch gaps showing what lies beneath.
    for (int i = 1; i <= kBorder; ++i) {
        CRect ring(rect.left - i, rect.top - i, rect.right + i, rect.bottom + i);
        ::FrameRect(dc, &ring, hatch);
    }
    ::SetBkMode(dc, oldMode);
    ::DeleteObject(hatch);
    HBRUSH black = (HBRUSH)::GetStockObject(BLACK_BRUSH);
    ::FrameRect(dc, &rect, black);
    // Each handle is kBorder pixels square: the outer handles sit on the hatched border and the
    // middle handles are centred on the sides. For left 10 and right 30 the x origins are 5, 18
    // and 31.
    const int xs[3] = {rect.left - kBorder - 1, (rect.left + rect.right) / 2 - 2, rect.right + 1};
    const int ys[3] = {rect.top - kBorder - 1, (rect.top + rect.bottom) / 2 - 2, rect.bottom + 1};
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            // The centre position would fall inside the rectangle, so it gets no handle.
            if (xi == 1 && yi == 1) continue;
            CRect handle(xs[xi], ys[yi], xs[xi] + kBorder, ys[yi] + kBorder);
            ::FillRect(dc, &handle, black);
        }
}

}  // namespace

void CQivCanvas::TrackInk() {
    CQivDoc* document = GetDocument();
    CQivPage* page = GetCurrentPage();
    const CanvasPenState pen = GetPenState();
    if (!document || !page) return;
    const double zoom = page->GetEditState()->zoom;
    CPoint last = CursorInClient();
    CPoint P, T;
    ToPageAndTwips(last.x, last.y, P, T);
    std::unique_ptr<CPenStroke> stroke = CreatePenStroke(pen.kind, pen.width, pen.color, 1, 1, 0, CString());
    if (!stroke) return;
    // The press point gets time 0; later points carry GetTickCount times.
    stroke->AddPoint(CPointItem(T.x, T.y, 0));

    {
        CClientDC dc(this);
        stroke->BeginDraw(&dc, zoom, last.x, last.y, this);
        // Capture keeps moves and the button-up coming to the canvas even when the pointer leaves
        // it.
        SetCapture();
        // Only the canvas's messages are taken; everything but the moves is dropped.
        CPointerLoop loop(m_hWnd, m_hWnd, true);
        MSG msg;
        while (loop.Next(msg)) {
            if (msg.message == WM_LBUTTONUP) break;
            if (msg.message != WM_MOUSEMOVE) continue;
            const CPoint at = MessagePoint(msg);
            // Unmoved positions add no repeated points or zero-length segments.
            if (at == last) continue;
            ToPageAndTwips(at.x, at.y, P, T);
            stroke->AddPoint(CPointItem(T.x, T.y, (int32_t)::GetTickCount()));
            stroke->DrawSegment(&dc, at.x, at.y);
            last = at;
        }
        stroke->EndDraw(&dc);
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }

    // The recognizer works in pixels, so the twips points are converted to pixels and back; a
    // recognized figure replaces every point, each with time 0.
    const bool recognizable = pen.recognize && stroke->CanRecognize();
    if (recognizable) {
        const CPointList& points = stroke->GetPoints();
        CPointList pixels;
        for (int i = 0; i < points.GetCount(); ++i) {
            const CPoint twips = points.GetPoint(i);
            CPoint pixel;
            document->TwipsToPixelsPair(pixel, twips.x, twips.y);
            pixels.Add(pixel.x, pixel.y);
        }
        CPointList figure;
        CStrokeRecognizer recognizer;
        if (recognizer.Recognize(pixels, figure)) {
            stroke->RemoveAllPoints();
            for (int i = 0; i < figure.GetCount(); ++i) {
                const CPoint pixel = figure.GetPoint(i);
                CPoint twips;
                document->PixelsToTwipsPair(twips, pixel.x, pixel.y);
                stroke->AddPoint(CPointItem(twips.x, twips.y, 0));
            }
        }
    }
    // A recognized figure differs from the freehand line already on screen, so it forces a full
    // redraw.
    const bool redraw = stroke->NeedsRedraw() || recognizable;
    // The snapshot comes before the stroke is added, so one undo takes the whole stroke.
    page->PushUndo();
    MarkModified();
    page->GetStrokes()->Add(std::move(stroke));
    // FitWordSheets is the left operand so it runs on every stroke; with redraw first, the ||
    // would skip it whenever a redraw was due.
    if (FitWordSheets(document) || redraw) Redraw();
}

void CQivCanvas::TrackEraser() {
    CQivDoc* document = GetDocument();
    CQivPage* page = GetCurrentPage();
    if (!document || !page) return;
    // The snapshot comes before any erasing, so one undo restores everything this drag erases.
    page->PushUndo();
    const double zoom = page->GetEditState()->zoom;
    CRect area;
    GetPageRect(area);
    CClientDC dc(this);
    // The page is rendered into an off-screen bitmap of the page area, and the eraser is given it
    // together with the screen DC.
    CMemDC pageDC(&dc, area.Width(), area.Height(), kColourGrey);
    DrawPage(&dc, &pageDC, area.left, area.top, area.right, area.bottom, FALSE);

    CPoint cursor = CursorInClient();
    CPoint P, lastTwips;
    ToPageAndTwips(cursor.x, cursor.y, P, lastTwips);
    CPoint origin;
    // The page position of the client origin gives the offsets dx and dy that the eraser is handed
    // with the page bitmap.
    ClientToPage(origin, 0, 0);
    const int dx = -origin.x;
    const int dy = -origin.y;

    std::unique_ptr<CInkEraser> eraser;
    CStrokeList* strokes = page->GetStrokes();
    const int kind = GetPenState().kind;
    if (kind == PenStrokeEraser) {
        eraser = std::make_unique<CStrokeEraser>(&dc, &pageDC, area.Width(), area.Height(), zoom, strokes, dx, dy);
    } else {
        // The eraser's pixel size is converted to twips, because the eraser is moved in twips.
        const int pixels = kind == PenLargeEraser ? pentool::kLargeEraserPixels : pentool::kSmallEraserPixels;
        eraser = std::make_unique<CAreaEraser>(&dc, &pageDC, area.Width(), area.Height(), zoom, strokes,
                                               document->PixelsToTwips(pixels), dx, dy);
    }

    SetCapture();
    CPointerLoop loop(m_hWnd, m_hWnd, true);
    MSG msg;
    bool first = true;
    while (loop.Next(msg)) {
        if (msg.message == WM_LBUTTONUP) break;
        // Unlike the pen loop, other messages are dispatched here rather than dropped.
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            continue;
        }
        const CPoint at = MessagePoint(msg);
        CPoint twips;
        ToPageAndTwips(at.x, at.y, P, twips);
        if (first) {
            // The first move erases at the press point too.
            eraser->Move(lastTwips.x, lastTwips.y, lastTwips.x, lastTwips.y);
            first = false;
        }
        // Each move erases along the segment from the previous twips position to the new one.
        eraser->Move(twips.x, twips.y, lastTwips.x, lastTwips.y);
        lastTwips = twips;
    }
    eraser->Finish(lastTwips.x, lastTwips.y);
    eraser.reset();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    MarkModified();
    Redraw();
}

void CQivCanvas::TrackEraseRect() {
    CQivDoc* document = GetDocument();
    CQivPage* page = GetCurrentPage();
    if (!document || !page) return;
    const CPoint start = CursorInClient();
    CPoint P, startTwips;
    ToPageAndTwips(start.x, start.y, P, startTwips);
    CPoint endTwips = startTwips;
    CRect client;
    GetClientRect(&client);
    {
        CClientDC dc(this);
        // The screen is saved once at the start; each move restores it into the work bitmap, draws
        // the rectangle there and copies the result to the screen in one blit, so earlier
        // rectangles never remain.
        CMemDC saved(&dc, client.Width(), client.Height(), kInkOffscreenFill);
        CMemDC work(&dc, client.Width(), client.Height(), kInkOffscreenFill);
        ::BitBlt(saved, 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
        SetCapture();
        CPointerLoop loop(m_hWnd, m_hWnd, true);
        MSG msg;
        CPoint last = start;
        while (loop.Next(msg)) {
            if (msg.message == WM_LBUTTONUP) break;
            if (msg.message != WM_MOUSEMOVE) continue;
            const CPoint at = MessagePoint(msg);
            if (at == last) continue;
            last = at;
            // The rectangle is drawn in client pixels, but the erase region is kept in twips.
            ToPageAndTwips(at.x, at.y, P, endTwips);
            ::BitBlt(work, 0, 0, client.Width(), client.Height(), saved, 0, 0, SRCCOPY);
            DrawEraseRect(work, CRect(start, at));
            ::BitBlt(dc, 0, 0, client.Width(), client.Height(), work, 0, 0, SRCCOPY);
        }
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    // The snapshot is taken only after the drag ends and just before erasing, so a drag that
    // erases nothing still leaves an undo step.
    page->PushUndo();
    CRect rect(startTwips, endTwips);
    rect.NormalizeRect();
    CStrokeList* strokes = page->GetStrokes();
    bool erased = false;
    while (strokes->EraseInRect(rect.CenterPoint().x, rect.CenterPoint().y, rect.Width(), rect.Height())) erased = true;
    // What was erased must not be lost at close without the save prompt.
    if (erased) MarkModified();
    // The sheet count may shrink after erasing; its result is not needed because the canvas is
    // redrawn anyway.
    FitWordSheets(document);
    Redraw();
}
