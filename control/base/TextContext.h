// CTextContext: the text state of one drawing pass of structured text on one device
// context. It changes the font, text colour, alignment and background mode only when a
// request differs from what is already set (a paragraph in one format makes one font),
// remembers what the device context had before, and gives it back on Restore. It also
// carries the small text-drawing routines of the text model and the formula editor.
//
// Lifecycle: made at the start of a pass, handed to every element drawn, restored on the
// same device context, destroyed. After Restore it still believes its own state is
// current, so it is not used for further drawing.
#pragma once
#include <windows.h>
#include "control/base/SymbolGlyph.h"
#include "control/base/CharFormat.h"
#include "platform/Dc.h"
#include "platform/String.h"

class CDocContext;

class CTextContext {
public:
    // Sets the background mode TRANSPARENT and the text alignment TA_BASELINE on the
    // device context, remembering what it had.
    CTextContext(CDocContext* document, CDC* pDC);
    ~CTextContext();
    CTextContext(const CTextContext&) = delete;
    CTextContext& operator=(const CTextContext&) = delete;

    // Gives the device context back the font, text colour, text alignment and background
    // mode it had before the context changed them.
    void Restore(CDC* pDC);

    // Makes and selects a font only when size x zoom, face (case-sensitive), bold,
    // italic or underline differ from the current font. size is in twentieths of a point.
    void SelectFont(CDC* pDC, double zoom, const CString& face, int size, int bold, int italic, int underline);
    // Sets the colour (a COLORREF or a document colour code) only when it differs from
    // the one last set through the context.
    void SetTextColor(CDC* pDC, DWORD colour);

    // One character at (x, y) on the baseline, bold and colour from the format.
    void DrawChar(CDC* pDC, double zoom, int x, int y, wchar_t ch, int size, const CString& face, int italic,
                  int underline, CCharFormat format);
    // The characters of a symbol glyph side by side, each in its own italic state, in the
    // glyph's face; bold and colour from the format.
    void DrawChars(CDC* pDC, double zoom, int x, int y, SymbolGlyph glyph, int size, int underline, CCharFormat format);

    // Underline kinds 1 (line), 2 (double line) and 3 (a dot centred under the
    // character); any other kind draws nothing.
    void DrawUnderline(CDC* pDC, double zoom, int kind, int x, int y, int charWidth, int runWidth, DWORD colour);
    // A filled arrowhead at the tip of the line from (fromX, fromY).
    void DrawArrowHead(CDC* pDC, double zoom, int fromX, int fromY, int tipX, int tipY, DWORD colour);
    // A filled arrowhead at the tip pointing straight down when fromY < tipY, else up.
    void DrawVArrowHead(CDC* pDC, double zoom, int fromX, int fromY, int tipX, int tipY, DWORD colour);

    CDocContext* GetDocument() const { return m_pDocument; }
    const LOGFONTW& GetLogFont() const { return m_logFont; }

private:
    void FillTriangle(CDC* pDC, const POINT* points, DWORD colour);

    CDocContext* m_pDocument;
    LOGFONTW m_logFont{};
    CFont* m_pFont = nullptr;
    HGDIOBJ m_hPreviousFont = nullptr;
    // What the device context had before the first change; each flag tells whether the
    // value was taken (a remembered alignment of 0, TA_TOP|TA_LEFT, is restored too).
    bool m_hasEarlierColour = false;
    COLORREF m_earlierColour = CLR_INVALID;
    bool m_hasEarlierAlign = false;
    UINT m_earlierAlign = 0;
    bool m_hasEarlierBkMode = false;
    int m_earlierBkMode = 0;

    double m_zoom = 0.0;
    CString m_face;
    int m_size = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    UINT m_align = 0;
    DWORD m_colour = CLR_INVALID;
    int m_bkMode = 0;
};
