/*
 * Implements the date field element. It stores only a date format number and asks the language
 * module for its text on every GetText call, so Draw, Measure, ExportRtf and GetFieldText always
 * show the current date. Load converts the format numbers of old documents through
 * DateFormatOfOldDocument. Measure fills width, height and ascent, and Draw uses ascent to place
 * the text's baseline.
 */
#include "control/text/DateField.h"

#include <cwchar>

#include "control/base/LangBinding.h"
#include "control/base/Selectors.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/Paragraph.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

uint16_t DateFormatOfOldDocument(uint16_t stored) {
    // Example: a stored 2 gives 4, 4 gives 1, and 0 or anything above 4 is returned unchanged.
    switch (stored) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 5;
    case 4: return 1;
    default: return stored;
    }
}

CDateField::CDateField(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {
    m_kind = kCodeDateField;
}

CString CDateField::GetText() const {
    return CString(LoadLangDate(dateFormat));
}

void CDateField::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    WORD stored = 0;
    ar >> stored;
    dateFormat = stored;
    // The conversion applies only to file records of an old-version document. Undo, clipboard and
    // self-contained records keep the number exactly as stored.
    if (version == kRecordFile && TextFileVersion(m_pDocument) == kFileVersionOld)
        dateFormat = DateFormatOfOldDocument(stored);
    if (version == kRecordSelfContained) {
        CString text;
        // The saved text is read only to move the archive past it, since the field always
        // recomputes its text.
        ar >> text;
    }
}

void CDateField::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << (WORD)dateFormat;
    if (version == kRecordSelfContained) ar << GetText();
}

void CDateField::ExportRtf(CParagraph* paragraph, FILE* writer, CDocContext* document, CRtfFontTable* fonts,
                           CRtfColorTable* colours, CRtfRunState& state) {
    if (paragraph) paragraph->WriteRtfRun(writer, document, fonts, colours, this, format.face, GetText(), state);
}

void CDateField::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (!tc) return;
    const CString text = GetText();
    // Italic and underline are passed as 0 here; any underline is drawn by the row after the
    // element.
    tc->SelectFont(pDC, zoom, format.face, GetLevelFontSize(), format.bold, 0, 0);
    tc->SetTextColor(pDC, format.colour);
    pDC->TextOut(TwipsToPixels(pDC, zoom, x) + xOffset, TwipsToPixels(pDC, zoom, y + ascent) + yOffset, text);
}

void CDateField::Measure() {
    const CString text = GetText();
    LOGFONTW lf{};
    // A negative LOGFONT height asks Windows for a character height rather than a cell height.
    lf.lfHeight = -GetLevelFontSize();
    lf.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE-1 characters are copied, and the zero-initialised struct keeps the
    // terminator even for a longer face.
    wcsncpy(lf.lfFaceName, format.face.GetString(), LF_FACESIZE - 1);

    HWND desktop = ::GetDesktopWindow();
    HDC hdc = ::GetDC(desktop);
    CDC* dc = CDC::FromHandle(hdc);
    // MM_TEXT makes the metrics come back in device units. The previous mode is restored before
    // the DC is released.
    const int previousMode = dc->SetMapMode(MM_TEXT);
    TEXTMETRICW tm{};
    CSize extent(0, 0);
    {
        CFontSelector font(dc, lf);
        dc->GetTextMetrics(&tm);
        extent = dc->GetTextExtent(text);
        font.Restore(dc);
    }
    dc->SetMapMode(previousMode);
    ::ReleaseDC(desktop, hdc);
    width = extent.cx;
    height = tm.tmHeight;
    ascent = tm.tmAscent;
}
