/*
 * Holds a row of inline elements. It loads and stores its children as records, each prefixed with
 * its code, and draws and hit-tests them. It also extracts their text, turns typed characters into
 * elements, moves elements between rows, and resolves paragraph formats from marks. Each row gets
 * a fresh GUID path at construction, which text positions use to find it through FindRow, and a
 * level that selects body and script sizes. Children come from the element factory using the code
 * read ahead of each record. A row ends with an end mark, which Load adds when loading fails and
 * which MoveRangeTo and MoveAllFrom leave in the source row.
 */
#include "control/text/ElementRow.h"

#include <algorithm>

#include <climits>
#include <cstdlib>
#include <vector>

#include "control/base/CharFormat.h"
#include "control/base/FileUtil.h"
#include "control/base/FontList.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/TextContext.h"
#include "control/base/CharClass.h"
#include "control/base/Units.h"
#include "control/text/ElementFactory.h"
#include "control/text/ParaMark.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

const wchar_t kWingdingsFace[] = L"Wingdings";
// In a Wingdings face, codes up to 0xFF are shifted by this base. Example: 0x4A is stored as 0x34A
// with the symbol-code class.
constexpr wchar_t kWingdingsBase = 0x300;  // symbol codes of the Wingdings range
constexpr wchar_t kLastByteCode = 0xFF;
constexpr int kTabSpaces = 4;
constexpr int kUnderlineGap = 4;   // 1/96 inch below the baseline
constexpr int kMinChildBytes = 2;  // every child record starts with its u16 code

bool HasUnderlineCode(WORD code) {
    // Only characters that carry text, pinyin and date fields get an underline; formula structures
    // and pictures never get one.
    return (code >= kRoleSpace && code <= kRoleFullStop) || (code >= kRoleCjk && code <= kRoleCjkClosing) ||
           (code >= kRolePinyin && code <= kRoleUnicodeOther) || code == kCodePinyin || code == kCodeDateField;
}

// A run of ASCII letters drawn as one string in the export modes.
struct LetterRun {
    CString text;
    CCharFormat format;
    int italic = 0;
    int size = 0;
    int baseline = 0;  // twips
    int x = 0;         // twips
    int width = 0;     // twips, the elements' total

    bool IsEmpty() const { return text.IsEmpty(); }
};

void DrawRun(CDC* pDC, double zoom, int xOffset, int yOffset, CTextContext* tc, LetterRun& run) {
    if (run.IsEmpty()) return;
    tc->SelectFont(pDC, zoom, run.format.face, run.size, run.format.bold, run.italic, 0);
    tc->SetTextColor(pDC, run.format.colour);
    const int cx = pDC->GetTextExtent(run.text, run.text.GetLength()).cx;
    const int w = TwipsToPixels(pDC, zoom, run.width);
    // Centres the run's string inside the total width of its elements, rounding half up. Example:
    // w = 50 and cx = 45 give an offset of 3 pixels.
    const int left = TwipsToPixels(pDC, zoom, run.x) + xOffset + (w - cx + 1) / 2;
    pDC->TextOut(left, TwipsToPixels(pDC, zoom, run.baseline) + yOffset, run.text);
    // Resets the run to empty, so the next DrawRun call on it draws nothing.
    run = LetterRun();
}

}  // namespace

CElementRow::CElementRow(CDocContext* document, CDocElement* parent, uint8_t level)
    : CElementContainer(document, parent), m_path(NewGuidString()), m_level(level) {}

uint8_t CElementRow::GetBodyLevel() const {
    // Any level outside 1..3, such as 0, falls back to body level 1.
    return m_level >= 1 && m_level <= 3 ? m_level : 1;
}

uint8_t CElementRow::GetScriptLevel() const {
    // Example: levels 2 and 3 give script level 3, while level 1 or any other value gives 2.
    return m_level == 2 || m_level == 3 ? 3 : 2;
}

// --- records ---------------------------------------------------------------------------

void CElementRow::Load(CArchive& ar, int version) {
    try {
        // Records of versions outside 1..5 carry no path or level.
        if (version >= kRecordFile && version <= kRecordSelfContained) {
            CString path;
            BYTE level = 0;
            ar >> path >> level;
            // Only file and undo records restore the stored path. Clipboard and self-contained
            // copies keep the new GUID, so a pasted row does not answer the original row's path in
            // FindRow.
            if (version == kRecordFile || version == kRecordUndo) m_path = path;
            m_level = level;
        }
        INT32 count = 0;
        ar >> count;
        // The count is checked before the loop, allowing kMinChildBytes per child because every
        // child record begins with its u16 code.
        CheckRecordCount(ar, count, kMinChildBytes);
        for (INT32 i = 0; i < count; ++i) Add(LoadChild(ar, version));
    } catch (...) {
        // On any failure, the partly loaded row still gets an end mark before the exception
        // propagates.
        EnsureEndMark(CCharFormat());
        throw;
    }
}

CInlineElement* CElementRow::LoadChild(CArchive& ar, int version) {
    WORD code = 0;
    ar >> code;
    CInlineElement* element = CreateTextElement(code, this);
    // Records carry no lengths, so an unknown code cannot be skipped and loading stops here.
    if (!element) ThrowUnknownElementCode();
    try {
        element->Load(ar, version);
    } catch (...) {
        // The element is not yet in the row, so nothing else owns it and it must be deleted here.
        delete element;
        throw;
    }
    return element;
}

void CElementRow::Store(CArchive& ar, int version) {
    // Path and level are always written, and Load reads them for every version from 1 to 5.
    ar << m_path << (BYTE)m_level;
    ar << (INT32)GetCount();
    StoreChildren(ar, 0, GetCount(), version);
}

void CElementRow::StoreChildren(CArchive& ar, int from, int to, int version) {
    // from is clamped to 0 and to is clamped to the child count, so an out-of-range request stores
    // only the children that exist.
    for (int i = std::max(from, 0); i < to && i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        ar << (WORD)child->m_kind;
        child->Store(ar, version);
    }
}

void CElementRow::LoadRange(CArchive& ar, int version, int& index) {
    INT32 count = 0;
    ar >> count;
    CheckRecordCount(ar, count, kMinChildBytes);
    for (INT32 i = 0; i < count; ++i) {
        CInlineElement* element = LoadChild(ar, version);
        // End marks inside the loaded range are dropped, so the receiving row keeps its own single
        // end mark. index is left just after the last inserted element.
        if (element->m_kind == kCodeEndMark) {
            delete element;
            continue;
        }
        InsertAt(index++, element);
    }
}

void CElementRow::StoreRange(CArchive& ar, int start, int count) {
    // Unlike StoreChildren, the range is not clamped: start..start+count must lie inside the row.
    // The children are always written as clipboard records.
    ar << (INT32)count;
    for (int i = start; i < start + count; ++i) {
        CInlineElement* child = GetAt(i);
        ar << (WORD)child->m_kind;
        child->Store(ar, kRecordClipboard);
    }
}

void CElementRow::EnsureEndMark(const CCharFormat& format) {
    // An empty row, or one whose last child is not an end mark, gets a new end mark with the given
    // format.
    if (GetCount() > 0 && GetAt(GetCount() - 1)->m_kind == kCodeEndMark) return;
    auto mark = new CParaMark(m_pDocument, this, kCodeEndMark);
    mark->format = format;
    Add(mark);
}

// --- passes over the children ----------------------------------------------------------

void CElementRow::RegisterFormats(int version) {
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->RegisterFormat(version);
}

void CElementRow::CollectMedia(int version) {
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->CollectMedia(version);
}

void CElementRow::Measure() {
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->Measure();
}

void CElementRow::SetAttributeAll(CFormatChange change) {
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->SetAttribute(change);
}

bool CElementRow::HasCode(WORD code) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->HasCode(code)) return true;
    return false;
}

CElementRow* CElementRow::FindRow(CTextPos pos) {
    // The row's own path is tested before the search descends into its children.
    if (pos.path == m_path) return this;
    for (int i = 0; i < GetCount(); ++i)
        if (CElementRow* row = GetAt(i)->FindRow(pos)) return row;
    return nullptr;
}

// --- drawing ---------------------------------------------------------------------------

void CElementRow::DrawUnderline(CDC* pDC, double zoom, int xOffset, int yOffset, CInlineElement* child,
                                CTextContext* tc) {
    if (!HasUnderlineCode(child->m_kind) || child->format.underline == 0) return;
    int left = child->x;
    // A CJK opening mark whose width is exactly half its height has its underline started one
    // width to the left of its x.
    if (child->m_kind == kRoleCjkOpening && child->width == child->height / 2) left = child->x - child->width;
    const int gap = ScaleLineWidth(pDC, zoom, kUnderlineGap);
    const int sx = TwipsToPixels(pDC, zoom, left) + xOffset;
    // The underline sits gap pixels below the baseline, and the gap scales with the zoom.
    const int sy = TwipsToPixels(pDC, zoom, child->y + child->ascent) + yOffset + gap;
    tc->DrawUnderline(pDC, zoom, child->format.underline, sx, sy, TwipsToPixels(pDC, zoom, child->width),
                      TwipsToPixels(pDC, zoom, child->advance), child->format.colour);
}

void CElementRow::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // The widest band draws every child.
    DrawBand(pDC, zoom, xOffset, yOffset, mode, tc, INT_MIN, INT_MAX);
}

void CElementRow::DrawBand(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc, int top,
                           int stopBelow) {
    if (!tc) return;
    // The sum is computed in long long so that y + lineHeight cannot overflow. Children that end
    // above top are skipped; the loops below stop at the first child starting below stopBelow,
    // which relies on children being in vertical order.
    auto above = [top](const CInlineElement* child) { return (long long)child->y + child->lineHeight < top; };
    // Screen mode draws each element on its own. The other modes join consecutive ASCII Latin
    // letters into one TextOut call.
    if (mode == kDrawScreen) {
        for (int i = 0; i < GetCount(); ++i) {
            CInlineElement* child = GetAt(i);
            if (above(child)) continue;
            if (child->y > stopBelow) break;
            child->Draw(pDC, zoom, xOffset, yOffset, kDrawScreen, tc);
            DrawUnderline(pDC, zoom, xOffset, yOffset, child, tc);
        }
        return;
    }
    LetterRun run;
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        if (above(child)) continue;
        if (child->y > stopBelow) break;
        auto* letter = child->m_kind == kRoleLatin ? static_cast<CCharElement*>(child) : nullptr;
        if (letter && IsAsciiLetter(letter->ch)) {
            const int baseline = child->y + child->ascent;
            // A change of format or baseline closes the current run. Example: "ab" on one baseline
            // with one format becomes a single run.
            if (!run.IsEmpty() && (child->format != run.format || baseline != run.baseline))
                DrawRun(pDC, zoom, xOffset, yOffset, tc, run);
            if (run.IsEmpty()) {
                run.text = CString(letter->ch);
                run.format = child->format;
                run.italic = child->format.letterItalic || child->format.italic ? 1 : 0;
                run.size = child->GetLevelFontSize();
                run.baseline = baseline;
                run.x = child->x;
                run.width = child->width;
            } else {
                run.text += letter->ch;
                run.width += child->width;
            }
            // The underline is still drawn per element, even when the letter joins a run.
            DrawUnderline(pDC, zoom, xOffset, yOffset, child, tc);
            continue;
        }
        // Any other element flushes the pending run first, so drawing proceeds left to right.
        DrawRun(pDC, zoom, xOffset, yOffset, tc, run);
        child->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
        DrawUnderline(pDC, zoom, xOffset, yOffset, child, tc);
    }
    // Draws the run still open after the last child.
    DrawRun(pDC, zoom, xOffset, yOffset, tc, run);
}

// --- hit tests -------------------------------------------------------------------------

bool CElementRow::HitTest(int x, int y, CTextPos& pos) {
    const int count = GetCount();
    for (int i = GetStart(); i < count; ++i) {
        CInlineElement* child = GetAt(i);
        if (!child->ContainsPoint(CPoint(x, y))) continue;
        if (child->HitTestPos(x, y, pos)) return true;
        pos = CTextPos(i, m_path);
        // On the last child the caret stays before it. Otherwise a click in a child's right half
        // moves the caret after it. Example: with x = 100 and width = 40, a click at x >= 120
        // gives index i+1.
        if (i == count - 1)
            pos.index = count - 1;
        else if (x >= (child->x + child->x + child->width) / 2)
            pos.index = i + 1;
        return true;
    }
    // HitTestNearest always returns 1, so a text row always reports a hit.
    if (IsTextRow()) return HitTestNearest(x, y, pos) != 0;
    return false;
}

int CElementRow::HitTestNearest(int x, int y, CTextPos& pos) {
    pos.path = m_path;
    const int start = GetStart();
    const int count = GetCount();
    pos.index = start;
    // An empty range still succeeds, with the index at start.
    if (start >= count) return 1;
    const CPoint point(x, y);
    CPoint centre = GetAt(start)->GetCenter();
    int best = PointDistance2(centre, point);
    int vertical = std::abs(centre.y - y);
    bool sameLine = false;
    for (int i = start; i < count; ++i) {
        CInlineElement* child = GetAt(i);
        centre = child->GetCenter();
        const int distance = PointDistance2(centre, point);
        // A child whose line band contains y beats every child off that line. Among children on
        // the line, the smallest squared distance wins, and ties keep the earlier child.
        if (child->lineTop <= y && y <= child->lineTop + child->lineHeight) {
            if (!sameLine) {
                pos.index = i;
                best = distance;
                sameLine = true;
            } else if (distance < best) {
                pos.index = i;
                best = distance;
            }
        } else if (!sameLine) {
            // Before any same-line child is found, the smallest vertical distance wins. Ties go by
            // squared distance, and a later child wins an exact tie (<=).
            const int v = std::abs(centre.y - y);
            if (v < vertical) {
                vertical = v;
                pos.index = i;
                best = distance;
            } else if (v == vertical && distance <= best) {
                pos.index = i;
                best = distance;
            }
        }
    }
    return 1;
}

CString CElementRow::GetText(int from, int to) {
    CString text;
    for (int i = from; i < to && i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        const WORD code = child->m_kind;
        // Breaks become '\n', and date fields add their current text. End marks, structures and
        // pictures add nothing.
        if (IsBreakCode(code))
            text += L'\n';
        else if (IsTextCharCode(code))
            text += static_cast<CCharElement*>(child)->ch;
        else if (code == kCodeDateField)
            text += child->GetFieldText();
    }
    return text;
}

// --- insertion -------------------------------------------------------------------------

namespace {

// The CJK face a character element takes: the given one when it is a Chinese font, else SimSun.
CString ChineseFaceOf(const CString& cjkFace) {
    // Example: a face that is not Chinese is replaced by kSimSunFace.
    return FontIsChinese(cjkFace) ? cjkFace : CString(kSimSunFace);
}

}  // namespace

CCharElement* CElementRow::CreateCharElement(wchar_t c, CCharFormat format, const CString& cjkFace,
                                             const CString& latinFace) {
    return MakeCharElement(c, format, ChineseFaceOf(cjkFace), latinFace);
}

CCharElement* CElementRow::MakeCharElement(wchar_t c, const CCharFormat& format, const CString& cjk,
                                           const CString& latinFace) {
    auto element = new CCharElement(m_pDocument, this);
    element->format = format;
    int fontKind = 0;
    // The face comparison ignores case.
    if (c <= kLastByteCode && latinFace.CompareNoCase(kWingdingsFace) == 0) {
        element->m_kind = kRoleSymbolCode;
        element->ch = (wchar_t)(c + kWingdingsBase);
        element->format.face = latinFace;
    } else if (IsSymbolPrivateUse(c)) {
        // A symbol face's character means something only in that face: it keeps the Latin
        // face, which a character of the CJK class would give up.
        element->m_kind = kRoleLatin;
        element->ch = c;
    } else {
        int role = 0;
        // CharRole fills in both the font kind and the element's class for c.
        CharRole(c, fontKind, role);
        element->m_kind = (WORD)role;
        element->ch = c;
    }
    const WORD code = element->m_kind;
    // The face follows the class: Latin letters and punctuation take latinFace, CJK classes take
    // the Chinese face, and Unicode classes take the Unicode face. Pinyin takes whichever face its
    // font kind names.
    if (code >= kRoleSpace && code <= kRoleFullStop)
        element->format.face = latinFace;
    else if (code >= kRoleCjk && code <= kRoleCjkClosing)
        element->format.face = cjk;
    else if (code == kRolePinyin)
        element->format.face = fontKind == kFontKindUnicode ? CString(kUnicodeFontFace)
                               : fontKind == kFontKindCjk   ? cjk
                                                            : latinFace;
    else if (code >= kRoleUnicode && code <= kRoleUnicodeOther)
        element->format.face = kUnicodeFontFace;
    return element;
}

int CElementRow::InsertChar(int& index, wchar_t c, CCharFormat format, const CString& cjkFace,
                            const CString& latinFace) {
    return InsertMadeChar(index, c, format, ChineseFaceOf(cjkFace), latinFace);
}

int CElementRow::InsertMadeChar(int& index, wchar_t c, const CCharFormat& format, const CString& cjk,
                                const CString& latinFace) {
    // A tab becomes four spaces: it returns 4 and advances index by 4.
    if (c == L'\t') {
        for (int i = 0; i < kTabSpaces; ++i) InsertAt(index++, MakeCharElement(L' ', format, cjk, latinFace));
        return kTabSpaces;
    }
    if (c == L'\r' || c == L'\n') {
        auto mark = new CParaMark(m_pDocument, this, kCodeParaBreak);
        mark->format = format;
        InsertAt(index++, mark);
        return 1;
    }
    // Any other control character is dropped, and 0 is returned with index unchanged.
    if (c < 32) return 0;
    InsertAt(index++, MakeCharElement(c, format, cjk, latinFace));
    return 1;
}

int CElementRow::InsertText(int& index, const wchar_t* text, CCharFormat format, const CString& cjkFace,
                            const CString& latinFace) {
    int inserted = 0;
    if (!text) return 0;
    // The faces are looked up once for the whole text, not for each of its characters.
    const CString cjk = ChineseFaceOf(cjkFace);
    for (const wchar_t* p = text; *p; ++p) {
        inserted += InsertMadeChar(index, *p, format, cjk, latinFace);
        // A CR followed by LF counts as one paragraph break.
        if (*p == L'\r' && p[1] == L'\n') ++p;
    }
    return inserted;
}

// --- moving elements between rows ------------------------------------------------------

void CElementRow::MoveRangeTo(CElementRow* target, int t, CTextPos& from, CTextPos& to) {
    // from and to may come in either order. Afterwards both collapse to the lower index.
    const int lo = from.index < to.index ? from.index : to.index;
    const int hi = from.index < to.index ? to.index : from.index;
    for (int n = hi - lo; n > 0 && lo < GetCount(); --n) {
        CInlineElement* element = GetAt(lo);
        // Every removal shifts the next child down to lo. The loop stops at the end mark, so the
        // end mark and anything after it stay in this row.
        if (element->m_kind == kCodeEndMark) break;
        RemoveAt(lo);
        // Placeholders are deleted rather than moved.
        if (element->m_kind == kCodePlaceholder) {
            delete element;
            continue;
        }
        element->SetParent(target);
        target->InsertAt(t++, element);
    }
    from.index = lo;
    to.index = lo;
}

void CElementRow::MoveElementTo(CElementRow* target, int t, CTextPos pos) {
    CInlineElement* element = RemoveAt(pos.index);
    element->SetParent(target);
    target->InsertAt(t, element);
}

void CElementRow::TakeElementsFrom(CElementRow* source, CTextPos& pos) {
    // Empties the source completely: its end mark and placeholders are deleted and everything else
    // is appended at pos, with pos.index advanced past each element.
    for (int n = source->GetCount(); n > 0; --n) {
        CInlineElement* element = source->RemoveAt(0);
        if (element->m_kind == kCodeEndMark || element->m_kind == kCodePlaceholder) {
            delete element;
            continue;
        }
        element->SetParent(this);
        InsertAt(pos.index++, element);
    }
}

int CElementRow::MoveAllFrom(CElementRow* source, int index) {
    const int n = source->GetCount();
    // With the end mark last, the other children move in order to index, index+1 and so on, and
    // the end mark goes back into the source. The return value is the source's count at the start,
    // including the end mark.
    for (int k = 0; k < n; ++k) {
        CInlineElement* element = source->RemoveAt(0);
        if (element->m_kind == kCodeEndMark) {
            source->InsertAt(0, element);
            continue;
        }
        element->SetParent(this);
        InsertAt(index + k, element);
    }
    return n;
}

// --- paragraph formats -----------------------------------------------------------------

CParaFormat CElementRow::GetParaFormatAt(int index) {
    // Marks without a format of their own take the one in force after them.
    std::vector<CParaMark*> inheriting;
    CParaFormat result;
    for (int i = index < 0 ? 0 : index; i < GetCount(); ++i) {
        if (!IsMarkCode(GetAt(i)->m_kind)) continue;
        // Skips elements with a mark code that are not CParaMark objects.
        auto* mark = dynamic_cast<CParaMark*>(GetAt(i));
        if (!mark) continue;
        if (mark->paraFormat.alignment != kAlignInherit) {
            result = mark->paraFormat;
            break;
        }
        inheriting.push_back(mark);
    }
    for (CParaMark* mark : inheriting) mark->paraFormat = result;
    return result;
}
