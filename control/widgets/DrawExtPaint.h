// Small painting helpers shared by the control's palettes, pickers and dialogs. Lines are
// one pixel wide and solid; a line runs from its first point through the next ones, its last
// point not drawn.
#pragma once
#include <windows.h>

// A pressed cell: look dark face, black and grey shadow at the top and left, light grey and
// white light at the bottom and right.
void DrawSunkenBox(HDC dc, const RECT& rect);
// A raised cell: look dark face, white light at the top and left, grey and black shadow at
// the bottom and right.
void DrawRaisedBox(HDC dc, const RECT& rect);
// The chosen colour: a white edge, an inverted ring of the colour, the colour inside.
void DrawSelectedSwatch(HDC dc, const RECT& rect, COLORREF color);
// A colour cell: a light grey edge, a black ring, the colour inside.
void DrawFramedSwatch(HDC dc, const RECT& rect, COLORREF color);
// The text in a font of that face and pixel height, centred vertically and either at the
// left edge or centred horizontally, clipped to the rectangle on a transparent background.
void DrawTextInRect(HDC dc, const RECT& rect, const wchar_t* text, const wchar_t* face, int height, BOOL bold,
                    BOOL italic, BOOL underline, BOOL leftAligned);
