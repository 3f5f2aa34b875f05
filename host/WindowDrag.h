// Moving a window by dragging it, as the tool panel and the page bars do: the window is
// hidden and only its picture moves over a still copy of the screen until the left button
// is released; the window then moves to where the picture is and shows again.
//
// The loop waits for input between steps and also ends when the button is found up or the
// capture is lost, so a release that never reaches the window cannot keep it running. The
// button-up message stays in the queue for the window.
#pragma once
#include <windows.h>

class CWnd;

// The rectangle where a picture at `rect` ends after the cursor moved from `from` to `to`.
RECT DraggedRect(const RECT& rect, POINT from, POINT to);

// Runs the drag of pWnd from the current cursor position; answers the window's new
// rectangle in screen coordinates.
RECT RunWindowDrag(CWnd* pWnd);
