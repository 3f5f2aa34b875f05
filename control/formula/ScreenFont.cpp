/*
 * Measures a font on the desktop window's device context: height and ascent always, plus either
 * the advance of the text's first character or the extent of the whole text.
 */
#include "control/formula/ScreenFont.h"

#include <cwchar>

ScreenFontMetrics MeasureOnScreen(const wchar_t* face, int lfHeight, bool bold, const CString& text, bool charWidth) {
    ScreenFontMetrics result;
    LOGFONTW lf{};
    lf.lfHeight = lfHeight;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The zero-initialised LOGFONT keeps the name terminated even when the face is cut short.
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = ::CreateFontIndirectW(&lf);
    // If the font cannot be made, all three values stay 0.
    if (!font) return result;
    HWND desktop = ::GetDesktopWindow();
    HDC hdc = ::GetDC(desktop);
    const int previousMode = ::SetMapMode(hdc, MM_TEXT);
    HGDIOBJ previous = ::SelectObject(hdc, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    result.height = tm.tmHeight;
    result.ascent = tm.tmAscent;
    const int length = text.GetLength();
    if (charWidth && length > 0) {
        INT w = 0;
        const UINT ch = text.GetString()[0];
        if (::GetCharWidth32W(hdc, ch, ch, &w)) result.width = w;
    } else if (length > 0) {
        SIZE size{};
        ::GetTextExtentPoint32W(hdc, text.GetString(), length, &size);
        result.width = size.cx;
    }
    ::SelectObject(hdc, previous);
    ::SetMapMode(hdc, previousMode);
    ::ReleaseDC(desktop, hdc);
    ::DeleteObject(font);
    return result;
}
