/*
 * Draws the text of one pass on one device context and changes GDI state only when a request
 * differs from the last. SelectFont and SetTextColor keep what the device context held before
 * their first change, for Restore. The drawing routines go through them. Shapes borrow a pen and
 * brush through the selector classes and hand each back before returning.
 */
#include "control/base/TextContext.h"

#include <cwchar>

#include "control/base/DocColor.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"

namespace {

constexpr LineStyleCode kThinSolidLine = 2;

}  // namespace

// SetBkMode answers 0 and SetTextAlign answers GDI_ERROR on failure, so only a value actually read
// is remembered for Restore.
CTextContext::CTextContext(CDocContext* document, CDC* pDC) : m_pDocument(document) {
    m_earlierBkMode = pDC->SetBkMode(TRANSPARENT);
    m_hasEarlierBkMode = m_earlierBkMode != 0;
    m_bkMode = TRANSPARENT;
    m_earlierAlign = pDC->SetTextAlign(TA_BASELINE);
    m_hasEarlierAlign = m_earlierAlign != GDI_ERROR;
    m_align = TA_BASELINE;
}

CTextContext::~CTextContext() {
    delete m_pFont;
}

// The earlier font is selected back first, so the context's own font is released. Clearing the
// handle keeps a second Restore from selecting it again.
void CTextContext::Restore(CDC* pDC) {
    if (m_hPreviousFont) {
        pDC->SelectObject(m_hPreviousFont);
        m_hPreviousFont = nullptr;
    }
    if (m_hasEarlierColour) pDC->SetTextColor(m_earlierColour);
    if (m_hasEarlierAlign) pDC->SetTextAlign(m_earlierAlign);
    if (m_hasEarlierBkMode) pDC->SetBkMode(m_earlierBkMode);
}

void CTextContext::SelectFont(CDC* pDC, double zoom, const CString& face, int size, int bold, int italic,
                              int underline) {
    // The test compares size times zoom: 240 at zoom 1.0 equals 120 at zoom 2.0, so no new font is
    // made and the stored pair stays that of the current font.
    if (static_cast<double>(size) * zoom == static_cast<double>(m_size) * m_zoom && face == m_face && bold == m_bold &&
        italic == m_italic && underline == m_underline)
        return;
    m_zoom = zoom;
    m_face = face;
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;

    m_logFont = LOGFONTW{};
    int height = TwipsToPixels(pDC, zoom, size);
    // A negative height asks GDI for the character height. A size that rounds to 0 pixels becomes
    // -1, because a height of 0 would let GDI choose its default size.
    m_logFont.lfHeight = height != 0 ? -height : -1;
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    m_logFont.lfItalic = static_cast<BYTE>(italic & 0xFF);
    m_logFont.lfUnderline = static_cast<BYTE>(underline & 0xFF);
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    // The structure was just zeroed, so the copied name stays terminated; a longer face is cut to
    // 31 characters.
    wcsncpy(m_logFont.lfFaceName, face, LF_FACESIZE - 1);

    // The new font is made and selected before the old one is deleted, so the DC never
    // holds a deleted font. A font GDI refuses leaves the DC's font as it was.
    HFONT hFont = ::CreateFontIndirectW(&m_logFont);
    if (!hFont) return;
    HGDIOBJ previous = pDC->SelectObject(static_cast<HGDIOBJ>(hFont));
    // Only the first selection returns the device context's own font, which is kept for Restore.
    // Later selections return the context's earlier font, which is deleted here.
    if (!m_pFont) {
        m_pFont = new CFont;
        m_hPreviousFont = previous;
    } else {
        m_pFont->DeleteObject();
    }
    m_pFont->Attach(hFont);
}

void CTextContext::SetTextColor(CDC* pDC, DWORD colour) {
    // The raw colour code is compared before ResolveDocColor turns it into a COLORREF. Only the
    // first successful change records the colour that Restore gives back.
    if (colour == m_colour) return;
    m_colour = colour;
    COLORREF earlier = pDC->SetTextColor(ResolveDocColor(m_pDocument, colour));
    if (!m_hasEarlierColour && earlier != CLR_INVALID) {
        m_hasEarlierColour = true;
        m_earlierColour = earlier;
    }
}

void CTextContext::DrawChar(CDC* pDC, double zoom, int x, int y, wchar_t ch, int size, const CString& face, int italic,
                            int underline, CCharFormat format) {
    SelectFont(pDC, zoom, face, size, format.bold, italic, underline);
    SetTextColor(pDC, format.colour);
    pDC->TextOut(x, y, &ch, 1);
}

void CTextContext::DrawChars(CDC* pDC, double zoom, int x, int y, SymbolGlyph glyph, int size, int underline,
                             CCharFormat format) {
    SetTextColor(pDC, format.colour);
    const int count = glyph.CharCount();
    const CString face(glyph.face);
    for (int i = 0; i < count; ++i) {
        SelectFont(pDC, zoom, face, size, format.bold, glyph.italic[i], underline);
        pDC->TextOut(x, y, &glyph.chars[i], 1);
        // A lone character needs no advance. Otherwise x moves by the width of the character just
        // drawn, measured in the font that drew it.
        if (count > 1) {
            SIZE extent{};
            ::GetTextExtentPoint32W(pDC->GetSafeHdc(), &glyph.chars[i], 1, &extent);
            x += extent.cx;
        }
    }
}

void CTextContext::DrawUnderline(CDC* pDC, double zoom, int kind, int x, int y, int charWidth, int runWidth,
                                 DWORD colour) {
    if (kind < 1 || kind > 3) return;
    const COLORREF resolved = ResolveDocColor(m_pDocument, colour);
    CPenSelector pen(pDC, zoom, kThinSolidLine, resolved);
    // The dot is d pixels wide and centred: with charWidth 20 and d 4, its left edge lies at x +
    // 8.
    if (kind == 3) {
        int d = ScaleLineWidth(pDC, zoom, 3);
        CBrushSelector brush(pDC, resolved);
        int left = x + (charWidth - d) / 2;
        pDC->Ellipse(left, y, left + d, y + d);
        brush.RestoreSelection(pDC);
    } else {
        int t = ScaleLineWidth(pDC, zoom, 1);
        pDC->MoveTo(x - t, y);
        pDC->LineTo(x + runWidth + t, y);
        if (kind == 2) {
            int gap = ScaleLineWidth(pDC, zoom, 3);
            pDC->MoveTo(x - t, y + gap);
            pDC->LineTo(x + runWidth + t, y + gap);
        }
    }
    pen.RestoreSelection(pDC);
}

void CTextContext::FillTriangle(CDC* pDC, const POINT* points, DWORD colour) {
    const COLORREF resolved = ResolveDocColor(m_pDocument, colour);
    CPenSelector pen(pDC, PS_SOLID, 1, resolved);
    CBrushSelector brush(pDC, resolved);
    int previousMode = pDC->SetPolyFillMode(WINDING);
    // The triangle is drawn as a path so that StrokeAndFillPath both outlines it with the pen and
    // fills it with the brush, in one colour. The fill mode is restored afterwards.
    pDC->BeginPath();
    pDC->Polygon(points, 3);
    pDC->EndPath();
    pDC->StrokeAndFillPath();
    pDC->SetPolyFillMode(previousMode);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

void CTextContext::DrawArrowHead(CDC* pDC, double zoom, int fromX, int fromY, int tipX, int tipY, DWORD colour) {
    int t = ScaleLineWidth(pDC, zoom, 2);
    // t is held at 1 or more so a head stays visible at small zoom.
    if (t < 1) t = 1;
    POINT corners[3] = {
        {tipX, tipY},
        RotateOffset(fromX, fromY, tipX, tipY, -2 * t, -t),
        RotateOffset(fromX, fromY, tipX, tipY, -2 * t, t),
    };
    FillTriangle(pDC, corners, colour);
}

void CTextContext::DrawVArrowHead(CDC* pDC, double zoom, int /*fromX*/, int fromY, int tipX, int tipY, DWORD colour) {
    int t = ScaleLineWidth(pDC, zoom, 1);
    // A flat line, where fromY equals tipY, points up. Going down with t of 2, the back corners
    // lie at tipY - 8, 4 pixels on either side of tipX.
    int s = fromY < tipY ? 1 : -1;
    POINT corners[3] = {
        {tipX, tipY},
        {tipX - 2 * t, tipY - 4 * t * s},
        {tipX + 2 * t, tipY - 4 * t * s},
    };
    FillTriangle(pDC, corners, colour);
}
