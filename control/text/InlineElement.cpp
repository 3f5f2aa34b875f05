/*
 * Reads and writes an element's share of a text record, and provides the measuring helpers that
 * element subclasses share. LoadInline and StoreInline mirror each other field by field for each
 * record version, so a field added to one must be added to the other in the same place. A version
 * 1 record holds only the format's index in the document's list, which is why RegisterFormat walks
 * the element and every box it owns. MeasureAsChar and GetFontMetrics both take the font size from
 * the format, scaled by the level of the holding row.
 */
#include "control/text/InlineElement.h"

#include <cwchar>

#include "control/base/CharFormat.h"
#include "control/base/FontList.h"
#include "control/base/FontMetrics.h"
#include "control/base/Selectors.h"
#include "control/text/CharFormatList.h"
#include "control/text/ElementRow.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

void CInlineElement::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
}

void CInlineElement::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
}

void CInlineElement::LoadInline(CArchive& ar, int version) {
    const int fileVersion = TextFileVersion(m_pDocument);
    if (version == kRecordFile || version == kRecordSelfContained) {
        INT32 index = 0;
        ar >> index;
        CCharFormatList* list = TextFormatList(m_pDocument);
        const int count = list ? list->GetCount() : 0;
        if (index >= count && count > 0) index = 0;
        // Without a format list the element gets a default-constructed format, whatever the index.
        format = list ? list->GetFormatOrDefault(index) : CCharFormat();
        if (version == kRecordSelfContained) {
            // Five i32 values, then two WORDs, in exactly the order StoreInline writes them; the
            // WORDs fill the 16-bit lineHeight and advance.
            INT32 v[5];
            for (INT32& value : v) ar >> value;
            WORD h = 0, a = 0;
            ar >> h >> a;
            x = v[0];
            y = v[1];
            width = v[2];
            height = v[3];
            ascent = v[4];
            lineHeight = h;
            advance = a;
        }
    } else if (version == kRecordUndo || version == kRecordClipboard || version == kRecordClipboardAlt) {
        // The format also receives the document's file version, so its layout can depend on the
        // file being loaded.
        format.Load(ar, version, fileVersion);
    }
}

void CInlineElement::StoreInline(CArchive& ar, int version) {
    if (version == kRecordFile || version == kRecordSelfContained) {
        CCharFormatList* list = TextFormatList(m_pDocument);
        ar << (INT32)(list ? list->IndexOf(format) : 0);
        if (version == kRecordSelfContained) {
            // Each value is cast to its record width, and lineHeight and advance go out as WORDs
            // to match their 16-bit fields.
            ar << (INT32)x << (INT32)y << (INT32)width << (INT32)height << (INT32)ascent;
            ar << (WORD)lineHeight << (WORD)advance;
        }
    } else if (version == kRecordUndo || version == kRecordClipboard || version == kRecordClipboardAlt) {
        format.Store(ar, version);
    }
}

void CInlineElement::RegisterFormat(int version) {
    if (CCharFormatList* list = TextFormatList(m_pDocument)) list->Add(format);
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    // Each box registers its own elements with the same record version, which reaches nested
    // structures through their boxes.
    for (CElementRow* box : boxes) box->RegisterFormats(version);
}

void CInlineElement::MeasureAsChar(wchar_t ch) {
    MeasuredChar element;
    element.role = m_kind;
    element.ch = ch;
    element.face = format.face;
    // The size is the level-scaled one: a format size of 240 in a level 2 row is measured at 160.
    element.size = GetLevelFontSize();
    element.bold = format.bold ? 1 : 0;
    element.italic = format.italic;
    element.underline = format.underline;
    element.level = GetRowLevel();
    // Width, height and ascent go in as in-out values, and the results are copied back onto the
    // element.
    CSize size(width, height);
    int a = ascent;
    MeasureCharElement(element, size, a);
    width = size.cx;
    height = size.cy;
    ascent = a;
}

void CInlineElement::Place(int px, int py) {
    x = px;
    y = py;
}

void CInlineElement::SetAttribute(CFormatChange change) {
    if (change.attribute == CFormatChange::kFace) {
        // A face reaches only the characters of its script: a Chinese face the CJK
        // classes, any other face the Latin ones; pinyin and other Unicode keep theirs.
        const bool chinese = FontIsChinese(change.face);
        const WORD code = m_kind;
        bool applies;
        if (code >= kRoleLatin && code <= kRoleFullStop)
            applies = !chinese;
        else if (code >= kRoleCjk && code <= kRoleCjkClosing)
            applies = chinese;
        else if (code >= kRolePinyin && code <= kRoleUnicodeOther)
            applies = false;
        else
            applies = true;
        if (!applies) return;
    }
    // Any change other than a face always reaches the format; a face reaches it only after passing
    // the class check above.
    change.ApplyTo(format);
}

bool CInlineElement::ContainsPoint(POINT point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

CElementRow* CInlineElement::GetRow() const {
    return dynamic_cast<CElementRow*>(m_pParent);
}

int CInlineElement::GetRowLevel() const {
    CElementRow* row = GetRow();
    return row ? row->GetLevel() : 0;
}

int CInlineElement::ScaleSizeForLevel(int level) const {
    switch (level) {
    // Integer division truncates: a size of 25 gives 16 at level 2 and 12 at level 3.
    case 2: return (2 * format.size) / 3;
    case 3: return format.size / 2;
    default: return format.size;
    }
}

int CInlineElement::GetEnlargedSize() const {
    int level = GetRowLevel();
    // A format size of 240 gives 360 in rows of level 0 or 1.
    return level == 0 || level == 1 ? (3 * format.size) / 2 : format.size;
}

void CInlineElement::GetFontMetrics(int& fontHeight, int& fontAscent) const {
    const WORD code = m_kind;
    // Only these classes are measured in their own face; every other element, including the two
    // excluded codes, is measured in kTimesFace.
    const bool ownFace = code >= kRoleLatin && code <= kRoleUnicodeOther && code != kRoleLegacyCode && code != 0xFF1F;
    LOGFONTW lf{};
    // A negative LOGFONT height asks for the character height rather than the cell height.
    lf.lfHeight = -GetLevelFontSize();
    lf.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = format.italic;
    lf.lfUnderline = format.underline;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of LF_FACESIZE, so the zeroed last slot of lf keeps the name
    // terminated even for a long face.
    wcsncpy(lf.lfFaceName, ownFace ? format.face.GetString() : kTimesFace, LF_FACESIZE - 1);

    HWND desktop = ::GetDesktopWindow();
    HDC hdc = ::GetDC(desktop);
    CDC* dc = CDC::FromHandle(hdc);
    int previousMode = dc->SetMapMode(MM_TEXT);
    TEXTMETRICW tm{};
    {
        // The font is selected only for the metrics call, and it is restored before the mapping
        // mode is reset and the desktop DC is released.
        CFontSelector font(dc, lf);
        ::GetTextMetricsW(hdc, &tm);
        font.Restore(dc);
    }
    dc->SetMapMode(previousMode);
    ::ReleaseDC(desktop, hdc);
    fontHeight = tm.tmHeight;
    fontAscent = tm.tmAscent;
}

// The ascent is measured as well but is dropped.
int CInlineElement::GetTextHeight() const {
    int h = 0, a = 0;
    GetFontMetrics(h, a);
    return h;
}
