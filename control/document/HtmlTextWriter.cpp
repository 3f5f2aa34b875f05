/*
 * Turns laid-out elements into HTML by walking the element row one laid-out line at a time.
 * WriteParagraph finds where the line starting at an index ends, writes a DIV for it and streams
 * its elements through WriteElements. WriteTable does the same for the lines beside a floating
 * object, passing the paragraph-ended flag from line to line. The span state (face, size, colour
 * and the three style flags) lasts across calls: WriteParagraph seeds it from the line's first
 * element, and SetSpanFormat closes and reopens the span only when a format differs. Elements with
 * no text form are drawn into numbered picture files, and the caller's counter advances once per
 * file.
 */
#include "control/document/HtmlTextWriter.h"

#include <algorithm>
#include "control/base/CharClass.h"
#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/base/DocContext.h"
#include "control/drawing/BoardElement.h"
#include "control/exchange/FixedNumber.h"
#include "control/text/CharElement.h"
#include "control/text/ElementRow.h"
#include "control/base/ParaFormat.h"
#include "control/text/ParaMark.h"

namespace {

// Extra height of each line spacing step, twips (step 0 adds nothing).
constexpr int kSpacingExtra[] = {0, 52, 105, 157, 210, 315};
// How far the right area of a floating object reaches past the text's right edge.
constexpr int kRightAreaSlack = 105;

// The ranges are inclusive. WriteElements writes a CCharElement as a plain character only when its
// code falls in one of them.
bool IsCharacterCode(WORD code) {
    return (code >= kRoleLatin && code <= kRoleFullStop) || (code >= kRoleCjk && code <= kRoleCjkClosing) ||
           code == kRolePinyin || (code >= kRoleUnicode && code <= kRoleUnicodeOther);
}

// A relative path for a double-quoted src attribute.
CString EscapeSource(const CString& path) {
    // Each character is looked at once, so the "%25" written for '%' is never escaped again.
    // Example: "a b#1.jpg" becomes "a%20b%231.jpg".
    CString out;
    for (wchar_t c : path.str()) {
        switch (c) {
        case L'%': out += L"%25"; break;
        case L'"': out += L"%22"; break;
        case L'#': out += L"%23"; break;
        case L' ': out += L"%20"; break;
        case L'<': out += L"%3C"; break;
        case L'>': out += L"%3E"; break;
        // '&' becomes an entity rather than a percent code, because the path sits inside an HTML
        // attribute.
        case L'&': out += L"&amp;"; break;
        default: out += CString(c); break;
        }
    }
    return out;
}

}  // namespace

CHtmlTextWriter::CHtmlTextWriter(CDocContext* document, CElementRow* text, CArchive* archive, CDC* pDC,
                                 const CString& baseName, const CString& folder)
    : m_pDocument(document),
      m_pText(text),
      m_pDC(pDC),
      m_baseName(baseName),
      m_output(pDC, archive, baseName, folder) {}

// The result depends on the export device context's resolution, at scale 1.0.
int CHtmlTextWriter::Pixels(int twips) const {
    return TwipsToPixels(m_pDC, 1.0, twips);
}

CString CHtmlTextWriter::EscapeText(const CString& text, bool apostrophe) {
    CString out;
    for (wchar_t c : text.str()) {
        switch (c) {
        case L'"': out += L"&quot;"; break;
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        // Only text placed inside a single-quoted attribute, such as a face name in the span's
        // style, needs the apostrophe escaped. Element text passes false.
        case L'\'': out += apostrophe ? CString(L"&#39;") : CString(c); break;
        default: out += CString(c); break;
        }
    }
    return out;
}

bool CHtmlTextWriter::IsPictureSymbol(wchar_t ch) {
    static const wchar_t kSingles[] = {0x2032, 0x2033, 0x203B, 0x20A9, 0x2103, 0x2109, 0x2121, 0x212B, 0x2190, 0x2192,
                                       0x21D2, 0x21D4, 0x2200, 0x2203, 0x2207, 0x2208, 0x220B, 0x220F, 0x2211, 0x221D,
                                       0x221E, 0x2220, 0x2223, 0x2225, 0x222E, 0x2234, 0x2235, 0x2237, 0x223C, 0x2248,
                                       0x224C, 0x2252, 0x2260, 0x2261, 0x226A, 0x226B, 0x226E, 0x226F, 0x2282, 0x2283,
                                       0x2286, 0x2287, 0x2295, 0x2299, 0x22A5, 0x22BF, 0x25A0, 0x25A1, 0x25B2, 0x25B3,
                                       0x25B6, 0x25BC, 0x25C0, 0x25C6, 0x25C7, 0x25CB, 0x2640, 0x2642, 0x266D, 0x266F};
    static const wchar_t kRanges[][2] = {
        {0x2196, 0x2199}, {0x2227, 0x222C}, {0x2264, 0x2267}, {0x25CE, 0x25D1}, {0x25E2, 0x25E5}};
    // A character counts as a picture symbol when it is one of the listed code points or lies in
    // one of the inclusive ranges.
    if (std::find(std::begin(kSingles), std::end(kSingles), ch) != std::end(kSingles)) return true;
    for (const auto& range : kRanges)
        if (ch >= range[0] && ch <= range[1]) return true;
    return false;
}

CParaFormat CHtmlTextWriter::ParaFormatAt(int index) const {
    // A negative index starts the scan at 0. IsMarkCode filters cheaply before the dynamic_cast,
    // and a mark element that is not a CParaMark is passed over.
    for (int i = std::max(index, 0); i < m_pText->GetCount(); ++i) {
        CInlineElement* e = m_pText->GetAt(i);
        if (!IsMarkCode(e->GetCode())) continue;
        if (auto* mark = dynamic_cast<CParaMark*>(e)) return mark->paraFormat;
    }
    return CParaFormat();
}

void CHtmlTextWriter::OpenSpan() {
    CString span;
    // Sizes are in twips, and 0.05 turns them into points: 240 twips gives "12.00". The ASCII
    // digits are widened one byte at a time.
    const std::string points = FormatFixed(m_size * 0.05, 2);
    const CString size(std::wstring(points.begin(), points.end()).c_str());
    // A resolved colour of 0 writes no color property, so the text takes the page's default.
    if (m_colour)
        span.Format(L"<span style='font-family:%s; font-size:%spt; color:#%06x'>", (LPCWSTR)EscapeText(m_face, true),
                    (LPCWSTR)size, m_colour);
    else
        span.Format(L"<span style='font-family:%s; font-size:%spt'>", (LPCWSTR)EscapeText(m_face, true), (LPCWSTR)size);
    if (m_bold) span += L"<b>";
    if (m_italic) span += L"<i>";
    if (m_underline) span += L"<u>";
    WriteText(span);
}

void CHtmlTextWriter::CloseTags() {
    CString close;
    if (m_bold) close += L"</b>";
    if (m_italic) close += L"</i>";
    if (m_underline) close += L"</u>";
    // The flags are cleared so that the next OpenSpan opens only the tags of the new format. Face,
    // size and colour stay as they are, because SetSpanFormat compares against them.
    m_bold = m_italic = m_underline = 0;
    close += L"</span>";
    WriteText(close);
}

void CHtmlTextWriter::SetSpanFormat(const CString& face, int size, int bold, int italic, int underline, int colour) {
    // The flags are compared by truth value, so a bold of 2 matches a bold of 1. Face, size and
    // colour must match exactly. When everything matches nothing is written, so a run of
    // characters in one format shares one span.
    if (face == m_face && size == m_size && !bold == !m_bold && !italic == !m_italic && !underline == !m_underline &&
        colour == m_colour)
        return;
    CloseTags();
    m_face = face;
    m_size = size;
    m_bold = bold ? 1 : 0;
    m_italic = italic ? 1 : 0;
    m_underline = underline ? 1 : 0;
    m_colour = colour;
    OpenSpan();
}

void CHtmlTextWriter::WriteRun(CInlineElement* element) {
    const CCharFormat& f = element->format;
    int italic = f.italic;
    // letterItalic applies only to ASCII letters. For example, 'x' turns italic when letterItalic
    // is set, while '1' or 'é' keep the element's own italic.
    if (element->GetCode() == kRoleLatin) {
        auto* c = dynamic_cast<CCharElement*>(element);
        if (c && c->ch < 0x80 && ((c->ch >= L'A' && c->ch <= L'Z') || (c->ch >= L'a' && c->ch <= L'z')))
            italic = italic || f.letterItalic;
    }
    SetSpanFormat(f.face, f.size, f.bold, italic, f.underline, (int)m_pDocument->ResolveColorHex(f.colour));
}

void CHtmlTextWriter::WriteChar(wchar_t ch, bool apostrophe, CInlineElement* element, int& pictureCounter) {
    // A picture symbol is written as an img of the whole element, not as text.
    if (IsPictureSymbol(ch)) {
        WriteElementImage(element, pictureCounter);
        return;
    }
    // A character that IsSymbolPrivateUse accepts keeps only its low byte. For example, 0xF041 is
    // written as 0x41.
    if (IsSymbolPrivateUse(ch)) ch = static_cast<wchar_t>(ch & 0xFF);
    WriteText(EscapeText(CString(ch), apostrophe));
}

void CHtmlTextWriter::WriteElements(int from, int to, int& pictureCounter) {
    // Both ends are clamped, so a range past the row's end simply stops at the last element.
    to = std::min(to, m_pText->GetCount());
    for (int i = std::max(from, 0); i < to; ++i) {
        CInlineElement* e = m_pText->GetAt(i);
        const WORD code = e->GetCode();
        // Paragraph marks have no visible form. The paragraph's format reaches the DIV through
        // WriteParagraph instead.
        if (IsMarkCode(code)) continue;
        if (code == kRoleSpace) {
            // A space wider than half its height is written as U+3000, and a narrower one as an
            // ASCII space. Example: width 240 and height 300 give 240 > 150, so U+3000 is written.
            WriteText(e->width > e->height / 2 ? CString(L"\x3000") : CString(L" "));
            continue;
        }
        auto* c = dynamic_cast<CCharElement*>(e);
        if (c && IsCharacterCode(code)) {
            WriteRun(e);
            WriteChar(c->ch, false, e, pictureCounter);
            continue;
        }
        if (c && code == kRoleSymbolCode) {
            const SymbolGlyph glyph = MapSymbolCode(c->ch);
            const int count = glyph.CharCount();
            // A symbol in a symbol font, or one that maps to no characters, can only be shown as a
            // picture.
            if (glyph.isSymbolFont || count == 0) {
                WriteElementImage(e, pictureCounter);
                continue;
            }
            const CCharFormat& f = e->format;
            const int colour = (int)m_pDocument->ResolveColorHex(f.colour);
            for (int k = 0; k < count; ++k) {
                // Each mapped character gets its own italic flag, in the glyph's face and the
                // element's size.
                SetSpanFormat(glyph.face, f.size, f.bold, glyph.italic[k], f.underline, colour);
                // This one mapped character is written as a picture of the whole element, not as
                // text.
                if (glyph.chars[k] == 0x02CC)
                    WriteElementImage(e, pictureCounter);
                else
                    WriteText(EscapeText(CString(glyph.chars[k]), true));
            }
            continue;
        }
        if (code == kCodeEqText) {
            // A formula text run: its text, escaped, upright in its face and size.
            const CCharFormat& f = e->format;
            // A formula text run is always written without italic or underline.
            SetSpanFormat(f.face, f.size, f.bold, 0, 0, (int)m_pDocument->ResolveColorHex(f.colour));
            WriteText(EscapeText(e->GetFieldText(), false));
            continue;
        }
        if (code == kCodeDateField) {
            // A date field writes its own HTML through this writer's WriteText and SetSpanFormat.
            e->ExportHtml(this);
            continue;
        }
        // Any other element kind, such as a formula or a picture, falls back to a drawn image.
        WriteElementImage(e, pictureCounter);
    }
}

void CHtmlTextWriter::WriteElementImage(CInlineElement* element, int& pictureCounter) {
    const int baseline = element->ascent;
    // The bitmap is made symmetric about the baseline. half is the larger of the ascent and the
    // descent. Example: ascent 180 and height 240 give half = max(60, 180) = 180, and the bitmap's
    // height is Pixels(360) + 1.
    const int half = std::max(element->height - baseline, baseline);
    const int width = std::max(Pixels(element->width), 1);
    const int height = Pixels(2 * half) + 1;
    {
        CMemDC memDC(m_pDC, width, height, kColourNearWhite);
        CTextContext tc(m_pDocument, &memDC);
        // The offsets move the element's left edge to column 0 and its baseline to the bitmap's
        // middle row, so align=middle lines it up with the text.
        element->Draw(&memDC, 1.0, -Pixels(element->x), Pixels(half - element->y - baseline), 0, &tc);
        CString name;
        // The counter is zero-padded to eight digits, so counter 5 names "<base>00000005.jpg".
        // Incrementing after each file gives every drawn element its own file.
        name.Format(L"./%s.files/%s%08d.jpg", (LPCWSTR)m_baseName, (LPCWSTR)m_baseName, pictureCounter);
        ++pictureCounter;
        // The bitmap is taken out of the memory DC before it is saved.
        memDC.DeselectBitmap();
        CPictureWriter::SaveBitmap(memDC.GetBitmap(), m_output.ResolvePath(name));
        CString tag;
        tag.Format(L"<img width=%d height=%d align=middle border=0 src=\"%s\">", width, height,
                   (LPCWSTR)EscapeSource(name));
        WriteText(tag);
    }
}

int CHtmlTextWriter::WriteParagraph(const CParaFormat& format, int& index, int& pictureCounter, int firstLine) {
    const int count = m_pText->GetCount();
    // An index outside the row writes nothing and answers 0, leaving index unchanged.
    if (index < 0 || index >= count) return 0;
    const int start = index;
    CInlineElement* first = m_pText->GetAt(start);

    // The line height is the largest character size on the line, starting with the first element's
    // size.
    int lineHeight = first->format.size;
    int end = count;
    int ended = 0;
    for (int i = start; i < count; ++i) {
        CInlineElement* e = m_pText->GetAt(i);
        const WORD code = e->GetCode();
        if (IsBreakCode(code)) {
            ended = 1;
            // A break at the very start of a line becomes a lone <BR>. It consumes only the break
            // element and counts as ending the paragraph.
            if (i == start) {
                WriteText(L"<BR>\n");
                index = start + 1;
                return 1;
            }
            // A break or the end mark belongs to the line it ends.
            end = i + 1;
            break;
        }
        if (code == kCodeEndMark) {
            end = i + 1;
            break;
        }
        // A change of lineTop means the next laid-out line has begun, so that element is left for
        // the next call.
        if (e->lineTop != first->lineTop) {
            end = i;
            break;
        }
        lineHeight = std::max<int>(lineHeight, e->format.size);
    }

    const wchar_t* align = L"";
    switch (format.alignment) {
    case kAlignLeft: align = L"text-align:left;"; break;
    case kAlignRight: align = L"text-align:right;"; break;
    case kAlignCentre: align = L"text-align:center;"; break;
    case kAlignJustify: align = L"text-align:justify;"; break;
    default: break;
    }
    // Spacing steps above 5 count as step 0. Example: step 2 with a largest size of 240 gives
    // line-height Pixels(240 + 105).
    const int step = format.lineSpacing <= 5 ? format.lineSpacing : 0;
    CString heightPart;
    heightPart.Format(L"line-height:%dpx;", Pixels(lineHeight + kSpacingExtra[step]));
    // Only the first line of a paragraph takes the first-line indent; later lines take the left
    // indent.
    const int indent = firstLine ? format.firstIndent : format.leftIndent;
    CString div;
    div.Format(L"<DIV style='%s %s text-indent:%dpx; margin-right:%dpx'>\n", align, (LPCWSTR)heightPart, Pixels(indent),
               Pixels(format.rightIndent));
    WriteText(div);

    // The span state is seeded straight from the first element before OpenSpan. This way the first
    // WriteRun in the same format writes nothing extra.
    const CCharFormat& f = first->format;
    m_face = f.face;
    m_size = f.size;
    m_colour = (int)m_pDocument->ResolveColorHex(f.colour);
    m_bold = f.bold ? 1 : 0;
    m_italic = f.italic ? 1 : 0;
    m_underline = f.underline ? 1 : 0;
    OpenSpan();
    WriteElements(start, end, pictureCounter);
    CloseTags();
    WriteText(L"</DIV>\n");
    index = end;
    return ended;
}

int CHtmlTextWriter::WriteTable(int& index, int& pictureCounter, int paragraphEnded, CBoardElement* object,
                                int textLeft, int textRight, int tableLeft, int tableRight) {
    const CRect rect = object->GetRect();
    // A width is 0 or negative when the object reaches or passes that text edge. That cell then
    // stays empty.
    const int leftWidth = Pixels(rect.left - textLeft);
    const int objectWidth = Pixels(rect.Width());
    const int rightWidth = Pixels(textRight - rect.right);
    const CRect leftArea(textLeft, rect.top, rect.left, rect.bottom);
    // The right area reaches kRightAreaSlack past the text's right edge, so lines that end just
    // past that edge still count as beside the object.
    const CRect rightArea(rect.right, rect.top, textRight + kRightAreaSlack, rect.bottom);

    auto writeLinesIn = [&](const CRect& area) {
        while (index < m_pText->GetCount()) {
            CInlineElement* e = m_pText->GetAt(index);
            // A line is taken only when its first element's position lies in the area. The loop
            // stops at the first line outside it.
            if (!area.PtInRect(CPoint(e->x, e->y))) break;
            const int before = index;
            // paragraphEnded is passed from line to line, so each line knows whether it starts a
            // paragraph and which indent it takes.
            paragraphEnded = WriteParagraph(ParaFormatAt(index), index, pictureCounter, paragraphEnded);
            // When WriteParagraph does not advance, the loop stops rather than repeating the same
            // line.
            if (index <= before) break;
        }
    };

    CString text;
    // The table bounds are already in pixels, unlike the text edges.
    text.Format(L"<TABLE border=0 width=%dpx>\n", tableRight - tableLeft);
    WriteText(text);
    text.Format(L"<TD width=%dpx>\n", leftWidth);
    WriteText(text);
    if (leftWidth > 0) writeLinesIn(leftArea);
    WriteText(L"</TD>\n");
    text.Format(L"<TD width=%dpx; style='text-align:center'>\n", objectWidth);
    WriteText(text);
    // The object writes its own HTML into the output and can use the picture counter for its
    // files.
    object->ExportHtml(&m_output, pictureCounter);
    WriteText(L"</TD>\n");
    text.Format(L"<TD width=%dpx>\n", rightWidth);
    WriteText(text);
    if (rightWidth > 0) writeLinesIn(rightArea);
    WriteText(L"</TD>\n</TABLE>\n");
    return paragraphEnded;
}
