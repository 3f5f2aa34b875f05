// The RTF form of structured text: paragraph properties, character runs that write only
// what changes, characters escaped for RTF with a code page 936 fallback, and pictures of
// the elements RTF cannot hold as text.
#include <algorithm>

#include "control/base/CharClass.h"
#include "control/base/Colours.h"
#include "control/base/Cp936.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/RtfPictureData.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/CharElement.h"
#include "control/text/Paragraph.h"
#include "control/text/RtfTables.h"
#include "control/text/TableCell.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

constexpr int kPictureLowering = 2;  // pixels added to the descent of an embedded picture
// Non-ASCII characters below this value that are not accented Latin get only the Unicode escape,
// with a single \'00 fallback byte.
constexpr wchar_t kFirstCjk = 0x4E00;
// This lead byte is paired with the character's low byte to form the two fallback bytes of a
// symbol private-use character.
constexpr BYTE kSymbolPrivateLead = 0xF0;
// A converted lead byte below this value means the character has no usable double-byte form.
constexpr BYTE kFirstLeadByte = 0x81;

// The RTF line height of a spacing step.
int RtfLineHeight(int step) {
    // Any step outside 1 to 5, including 0 and negative steps, gives 210; the result becomes the
    // paragraph's \sl value.
    switch (step) {
    case 1: return 262;
    case 2: return 315;
    case 3: return 367;
    case 4: return 420;
    case 5: return 525;
    default: return 210;
    }
}

// Codes are tested as numeric ranges of the role constants. The faces of these codes enter the
// font table with the Latin flag.
bool IsLatinFaceCode(WORD code) {
    return (code >= kRoleSpace && code <= kRoleFullStop) || code == kRolePinyin ||
           (code >= kRoleUnicode && code <= kRoleUnicodeOther) || code == kCodeEqText;
}

bool IsCjkFaceCode(WORD code) {
    return code >= kRoleCjk && code <= kRoleCjkClosing;
}

// Only elements of these codes add their colour to the table in CollectRtfColors.
bool IsColouredCode(WORD code) {
    return (code >= kRoleSpace && code <= kRoleFullStop) || (code >= kRoleCjk && code <= kRoleCjkClosing) ||
           (code >= kRolePinyin && code <= kRoleUnicodeOther) || code == kCodeEqText || code == kCodeDateField;
}

// The character classes written as a run of their own character.
bool IsRunCharCode(WORD code) {
    return (code >= kRoleLatin && code <= kRoleFullStop) || (code >= kRoleCjk && code <= kRoleCjkClosing) ||
           code == kRolePinyin || (code >= kRoleUnicode && code <= kRoleUnicodeOther);
}

// A unit with a double-byte form: the two bytes written after \u. Units without one are
// written with the single-byte fallback, so every \' carries two hexadecimal digits.
void WriteDoubleByteUnit(FILE* file, wchar_t c, WORD bytes) {
    const BYTE lead = (BYTE)(bytes >> 8);
    const BYTE trail = (BYTE)(bytes & 0xFF);
    if (lead >= kFirstLeadByte && trail != 0)
        fprintf(file, "\\uc2\\u%d\\'%02x\\'%02x", (int)(unsigned)c, lead, trail);
    else
        fprintf(file, "\\uc1\\u%d\\'00", (int)(unsigned)c);
}

void WriteRtfText(FILE* file, const CString& text) {
    // Each UTF-16 unit is handled alone. Branch order matters: accented Latin letters and symbol
    // private-use characters must be caught before the broader range tests that follow them.
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // RTF's three special characters get a backslash so they are read as text.
        if (c == L'\\' || c == L'{' || c == L'}') {
            fprintf(file, "\\%c", (char)c);
        } else if (c <= 127) {
            // Other ASCII, control characters included, is written as the byte itself.
            fputc((char)c, file);
        } else if (IsAccentedLatin(c)) {
            WriteDoubleByteUnit(file, c, WideCharToDbcs(c));
        } else if (c < kFirstCjk) {
            fprintf(file, "\\uc1\\u%d\\'00", (int)(unsigned)c);
        } else if (IsSymbolPrivateUse(c)) {
            WriteDoubleByteUnit(file, c, (WORD)((kSymbolPrivateLead << 8) | (c & 0xFF)));
        } else {
            WriteDoubleByteUnit(file, c, WideCharToDbcs(c));
        }
    }
}

}  // namespace

// --- fonts and colours ---------------------------------------------------------------------

void CElementRow::CollectRtfFonts(CRtfFontTable* fonts) {
    // A null table collects nothing, and references through it are later written as \f0.
    if (!fonts) return;
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* e = GetAt(i);
        const WORD code = e->m_kind;
        // A face already in the table keeps the flag of its first addition, since AddFont skips
        // equal faces.
        if (IsLatinFaceCode(code)) {
            fonts->AddFont(e->format.face, true);
        } else if (IsCjkFaceCode(code)) {
            fonts->AddFont(e->format.face, false);
        } else if (code == kCodeDateField) {
            fonts->AddFont(e->format.face, true);
            fonts->AddFont(e->format.face, false);
        }
    }
}

void CElementRow::CollectRtfColors(CRtfColorTable* colours) {
    if (!colours) return;
    for (int i = 0; i < GetCount(); ++i)
        if (IsColouredCode(GetAt(i)->m_kind)) colours->AddColor(GetAt(i)->format.colour);
}

// --- paragraph and runs --------------------------------------------------------------------

void CParagraph::WriteRtf(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours) {
    // These are copies, so converting them to top-level positions leaves the paragraph's own caret
    // and anchor untouched.
    CTextPos caret = m_caret, anchor = m_anchor;
    // A selection inside a formula box counts the indexes of the box: the structures that
    // hold it are written whole.
    if (caret.path != m_path || anchor.path != m_path) {
        ToTopLevelPos(caret);
        ToTopLevelPos(anchor);
    }
    int from = std::min(caret.index, anchor.index);
    int to = std::max(caret.index, anchor.index);
    // An empty selection writes the one element at the caret. Example: caret and anchor both at 5
    // give the range 5 to 6.
    if (from == to) ++to;
    WriteRtfRange(file, from, to, fonts, colours);
}

void CParagraph::WriteRtfRange(FILE* file, int from, int to, CRtfFontTable* fonts, CRtfColorTable* colours) {
    if (!file) return;
    // The range is clamped to the paragraph. A start at or past the end writes nothing, not even
    // paragraph properties.
    from = std::max(from, 0);
    to = std::min(to, GetCount());
    if (from >= GetCount()) return;
    CDocContext* document = m_pDocument;
    CRtfRunState state;
    // Paragraph properties and a full character format taken from the first element open the
    // output and reset the run state that later runs compare against.
    WriteRtfParagraph(file, from);
    WriteRtfCharFormat(file, document, fonts, colours, GetAt(from), state);
    for (int i = from; i < to; ++i) {
        CInlineElement* e = GetAt(i);
        const WORD code = e->m_kind;
        if (IsBreakCode(code)) {
            // A break closes the paragraph. Unless the break is the paragraph's last element (the
            // last of the paragraph, not of the range), the next element's paragraph properties
            // and full format follow, so the next text starts from a known state.
            fputs(code == kCodePageBreak ? "\n\\page\n" : "\n\\par\n", file);
            if (i + 1 < GetCount()) {
                WriteRtfParagraph(file, i + 1);
                WriteRtfCharFormat(file, document, fonts, colours, GetAt(i + 1), state);
            }
        } else if (code == kCodeEndMark) {
            fputs(m_kind == kKindTextFrame ? "\n\\cell\n" : "\n\\par\n", file);
        } else if (code == kRoleSpace) {
            // A space wider than half its height is written as two spaces. Example: width 130 and
            // height 240 give two.
            WriteRtfRun(file, document, fonts, colours, e, e->format.face, e->width > e->height / 2 ? L"  " : L" ",
                        state);
        } else if (IsRunCharCode(code)) {
            const wchar_t ch = static_cast<CCharElement*>(e)->ch;
            WriteRtfRun(file, document, fonts, colours, e, e->format.face, CString(ch), state);
        } else if (code == kRoleSymbolCode) {
            // A glyph of a symbol font cannot be written as text and is exported as a picture
            // instead.
            const SymbolGlyph glyph = MapSymbolCode((WORD) static_cast<CCharElement*>(e)->ch);
            if (glyph.isSymbolFont) {
                WriteRtfPicture(file, document, e);
                continue;
            }
            // The element's italic flag is overwritten for each glyph character so WriteRtfRun
            // sees that character's slant. It is restored after the loop so the element's own
            // format is unchanged.
            const uint8_t italic = e->format.italic;
            for (int k = 0; k < glyph.CharCount(); ++k) {
                e->format.italic = glyph.italic[k];
                WriteRtfRun(file, document, fonts, colours, e, glyph.face, CString(glyph.chars[k]), state);
            }
            e->format.italic = italic;
        } else if (code == kCodeEqText || code == kCodeDateField) {
            e->ExportRtf(this, file, document, fonts, colours, state);
        } else {
            // Every other element, including unknown codes, is exported as a picture of its
            // drawing.
            WriteRtfPicture(file, document, e);
        }
    }
}

void CParagraph::WriteRtfParagraph(FILE* file, int index) {
    // These are the properties of the paragraph that holds the element at index. An unknown
    // alignment writes no alignment word.
    const CParaFormat pf = GetParaFormatAt(index);
    switch (pf.alignment) {
    case kAlignLeft: fputs("\\ql", file); break;
    case kAlignRight: fputs("\\qr", file); break;
    case kAlignCentre: fputs("\\qc", file); break;
    case kAlignJustify: fputs("\\qj", file); break;
    default: break;
    }
    // RTF's \fi is relative to the left indent. Example: a first indent of 720 and a left indent
    // of 360 give \fi360\li360.
    fprintf(file, "\\fi%d", (int)(pf.firstIndent - pf.leftIndent));
    fprintf(file, "\\li%d", (int)pf.leftIndent);
    fprintf(file, "\\ri%d", (int)pf.rightIndent);
    fprintf(file, "\\sl%d", RtfLineHeight(pf.lineSpacing));
    fputs("\n", file);
}

void CParagraph::WriteRtfCharFormat(FILE* file, CDocContext* document, CRtfFontTable* fonts, CRtfColorTable* colours,
                                    CInlineElement* element, CRtfRunState& state) {
    state.face = element->format.face;
    WriteRtfFontRef(fonts, file, state.face);
    state.colour = (int32_t)ResolveDocColor(document, element->format.colour);
    WriteRtfColorRef(colours, file, (uint32_t)state.colour);
    state.size = element->format.size;
    // Size is stored in twentieths of a point and \fs takes half-points. Example: 240 gives \fs24.
    fprintf(file, "\\fs%d", (int)(state.size / 10));
    // Bold, italic and underline are switched off both in the file and in the state, so a later
    // run writes them only when its element sets them.
    fputs(" \\b0 \\i0 \\ul0", file);
    fputs(" ", file);
    state.bold = 0;
    state.italic = 0;
    state.underline = 0;
}

void CParagraph::WriteRtfRun(FILE* file, CDocContext* document, CRtfFontTable* fonts, CRtfColorTable* colours,
                             CInlineElement* element, const CString& face, const CString& text, CRtfRunState& state) {
    // Each attribute is compared with the run state and written only when it differs. The state is
    // updated in step, so the next run compares against what the file now holds.
    const CCharFormat& f = element->format;
    bool changed = false;
    if (face != state.face) {
        state.face = face;
        WriteRtfFontRef(fonts, file, face);
        changed = true;
    }
    // Colours are compared after resolving to RGB, so two document colours that resolve alike
    // cause no \cf change.
    const int32_t colour = (int32_t)ResolveDocColor(document, f.colour);
    if (colour != state.colour) {
        state.colour = colour;
        WriteRtfColorRef(colours, file, (uint32_t)colour);
        changed = true;
    }
    if (f.size != state.size) {
        state.size = f.size;
        fprintf(file, "\\fs%d", (int)(f.size / 10));
        changed = true;
    }
    // Flags are normalised to 0 or 1 before comparing, so different non-zero values do not repeat
    // \b or \i.
    const int32_t bold = f.bold ? 1 : 0;
    if (bold != state.bold) {
        state.bold = bold;
        fputs(bold ? "\\b" : "\\b0", file);
        changed = true;
    }
    const int32_t italic = f.italic ? 1 : 0;
    if (italic != state.italic) {
        state.italic = italic;
        fputs(italic ? "\\i" : "\\i0", file);
        changed = true;
    }
    if (f.underline != state.underline) {
        state.underline = f.underline;
        // An underline style outside these four is recorded in the state but writes nothing.
        switch (f.underline) {
        case kUnderlineNone: fputs("\\ul0", file); break;
        case kUnderlineSingle: fputs("\\ul", file); break;
        case kUnderlineDouble: fputs("\\uldb", file); break;
        case kUnderlineDots: fputs("\\uld", file); break;
        default: break;
        }
        changed = true;
    }
    // The space ends the last control word, so text such as a digit after \fs24 is not read as
    // part of it. Nothing is added when no attribute changed.
    if (changed) fputs(" ", file);
    WriteRtfText(file, text);
}

void CParagraph::WriteRtfPicture(FILE* file, CDocContext* document, CInlineElement* element) {
    CWindowDC desktop(CWnd::GetDesktopWindow());
    // \dn takes half-points, which is twips / 10: the element's descent plus the extra pixels.
    // Example at 96 dpi: 2 pixels are 30 twips; with height 300 and ascent 240 that gives (30 +
    // 60) / 10 = 9.
    const int dn = (PixelsToTwips(&desktop, 1.0, kPictureLowering) + element->height - element->ascent) / 10;
    // Width is at least one pixel and height at least zero; the bitmap gets two more rows than the
    // height.
    const int w = std::max(1, TwipsToPixels(&desktop, 1.0, element->width));
    const int h = std::max(0, TwipsToPixels(&desktop, 1.0, element->height));
    CString path;
    {
        CMemDC mem(&desktop, w, h + 2, kColourNearWhite);
        {
            CTextContext tc(document, &mem);
            // The offsets move the element's own x and y to the bitmap's origin, with the top
            // shifted by one twip.
            element->Draw(&mem, 1.0, TwipsToPixels(&desktop, 1.0, -element->x),
                          TwipsToPixels(&desktop, 1.0, 1 - element->y), kDrawExport, &tc);
            tc.Restore(&mem);
        }
        // The nested scopes fix the order: the context is restored, then the bitmap is deselected,
        // and only then is the image saved.
        mem.DeselectBitmap();
        SaveTempJpeg(&mem, path);
    }
    fprintf(file, "{\\dn%d", dn);
    fputs("{\\pict", file);
    fprintf(file, "\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\jpegblip\n", w, h + 2, PixelsToTwips(&desktop, 1.0, w),
            PixelsToTwips(&desktop, 1.0, h + 2));
    WriteRtfHexBytes(file, path);
    // After the bytes are written as hex, the temporary file is removed; an empty path from a
    // failed save skips the deletion.
    if (!path.IsEmpty()) DeleteFileForced(path);
    fputs("}\n", file);
    fputs("\\up0}\n", file);
}
