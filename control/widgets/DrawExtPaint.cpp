/*
 * Draws the shared cell and swatch shapes with plain GDI. Each helper creates its brush, pen or
 * font, selects it only while drawing and deletes it before returning, so nothing it made stays
 * selected in the caller's DC. Boxes are filled first and their edges drawn over with one-pixel
 * lines. Swatches are nested fills, each one pixel smaller on every side than the last.
 */
#include "control/widgets/DrawExtPaint.h"

#include <cwchar>
#include <initializer_list>
#include "control/widgets/DrawExtVisualManager.h"
#include "control/widgets/PaneColours.h"

namespace {

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// A line through the points, the last one not drawn.
void Line(HDC dc, COLORREF color, std::initializer_list<POINT> points) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    // The list must hold at least one point; the first point is only moved to, not drawn.
    const POINT* p = points.begin();
    ::MoveToEx(dc, p->x, p->y, nullptr);
    // LineTo leaves out its end point, so each segment stops one pixel short of the next point.
    for (++p; p != points.end(); ++p) ::LineTo(dc, p->x, p->y);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

RECT Shrunk(const RECT& rect, int by) {
    // For example, {0, 0, 10, 10} shrunk by 2 gives {2, 2, 8, 8}.
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

void DrawSunkenBox(HDC dc, const RECT& r) {
    Fill(dc, r, kLookDark);
    // The black and grey lines form the top and left shadow; the silver and white lines below form
    // the light at the bottom and right, one and two pixels in from the edge.
    Line(dc, kColourBlack, {{r.left, r.top}, {r.left, r.bottom}});
    Line(dc, kColourBlack, {{r.left, r.top}, {r.right, r.top}});
    Line(dc, kColourGrey, {{r.left + 1, r.top + 1}, {r.left + 1, r.bottom - 2}});
    Line(dc, kColourGrey, {{r.left + 1, r.top + 1}, {r.right - 2, r.top + 1}});
    Line(dc, kColourSilver, {{r.left + 2, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top - 2}});
    Line(dc, kColourWhite, {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
}

void DrawRaisedBox(HDC dc, const RECT& r) {
    Fill(dc, r, kLookDark);
    Line(dc, kColourWhite, {{r.left, r.top}, {r.left, r.bottom}});
    Line(dc, kColourWhite, {{r.left, r.top}, {r.right, r.top}});
    Line(dc, kColourGrey, {{r.left + 2, r.bottom - 2}, {r.right - 2, r.bottom - 2}, {r.right - 2, r.top - 2}});
    Line(dc, kColourBlack, {{r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
}

void DrawSelectedSwatch(HDC dc, const RECT& rect, COLORREF color) {
    Fill(dc, rect, kColourWhite);
    // The ring is filled with the colour and then inverted, and the inner rectangle is refilled
    // with the plain colour. A 16 x 16 swatch thus shows a white outer pixel, a 14 x 14 inverted
    // ring and a 12 x 12 centre.
    RECT ring = Shrunk(rect, 1);
    Fill(dc, ring, color);
    ::InvertRect(dc, &ring);
    Fill(dc, Shrunk(rect, 2), color);
}

void DrawFramedSwatch(HDC dc, const RECT& rect, COLORREF color) {
    Fill(dc, rect, kColourSilver);
    Fill(dc, Shrunk(rect, 1), kColourBlack);
    Fill(dc, Shrunk(rect, 2), color);
}

void DrawTextInRect(HDC dc, const RECT& rect, const wchar_t* text, const wchar_t* face, int height, BOOL bold,
                    BOOL italic, BOOL underline, BOOL leftAligned) {
    // A negative height asks for a character height of that many pixels, not a cell height.
    HFONT font = ::CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0, underline ? 1 : 0, 0,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, face);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // The text must not be null; its length is taken with wcslen.
    const int length = (int)wcslen(text);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text, length, &extent);
    // A rect 100 wide with text 40 wide gives x = left + 30. Text wider than the rect starts left
    // of it and is clipped by ETO_CLIPPED.
    int x = leftAligned ? rect.left : rect.left + (rect.right - rect.left - extent.cx) / 2;
    int y = rect.top + (rect.bottom - rect.top - extent.cy) / 2;
    ::ExtTextOutW(dc, x, y, ETO_CLIPPED, &rect, text, (UINT)length, nullptr);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}
