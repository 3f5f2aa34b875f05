/*
 * Lays out a calculator line and keeps its caret. The constructor and Clear seed a lone end mark
 * with the caret at index 0, and each insertion goes through InsertCalcText at the caret and ends
 * in Layout. Layout forces the item size and measures every element. It then lets MarkBreaks flag
 * where segments may start, wraps whole segments greedily into lines of the wrap width, and has
 * PlaceLine align each line on its baseline.
 */
#include "control/tools/CalcRow.h"

#include "control/base/Units.h"
#include "control/text/FormulaBox.h"
#include "control/text/ParaMark.h"
#include "platform/Wnd.h"

namespace {

// Break classes of the scan.
enum BreakState { kStart = 0, kAfterPoint = 1, kAfterPlaceholder = 3, kAfterOperator = 4, kAfterNumber = 5 };

// A run of these stays one segment, since only the first after another class breaks; 131 is
// CalcItemCode's fallback code and 135 to 141 are codes it lists.
bool IsOperatorClass(WORD code) {
    return code == 131 || (code >= 135 && code <= 141) || code == kCodeScripts || code == kCodeFraction ||
           code == kCodeFence || code == kCodeOneToManyMap;
}

bool IsEndMark(WORD code) {
    return code == kCodeEndMark || code == kCodeParaBreak;
}

struct Segment {
    int end = 0;  // exclusive
    int width = 0;
    int height = 0;
    int ascent = 0;
    bool endsAtMark = false;
    WORD mark = 0;
};

}  // namespace

CCalcRow::CCalcRow(CCalcMain* frame, CDocContext* document, int32_t w, int32_t h)
    : CElementRow(document, nullptr, 0), width(w), height(h), m_pFrame(frame) {
    Add(new CParaMark(document, this, kCodeEndMark));
    caret = CTextPos(0, m_path);
    Layout();
}

void CCalcRow::Clear() {
    DeleteAll();
    Add(new CParaMark(m_pDocument, this, kCodeEndMark));
    caret = CTextPos(0, m_path);
    Layout();
}

void CCalcRow::InsertChar(wchar_t ch) {
    const wchar_t text[2] = {ch, 0};
    InsertText(text);
}

void CCalcRow::InsertText(const wchar_t* text) {
    // InsertCalcText advances caret.index past what it inserted; with no caret row nothing is
    // inserted but layout still runs.
    if (CElementRow* row = GetCaretRow()) InsertCalcText(*row, caret.index, text, CCharFormat());
    Layout();
}

// Sets breakBefore where a segment may begin: a digit not after a number, an operator-class
// element not after its class, and every placeholder. Points and other codes never break and cling
// to what precedes. A point after a number keeps the number open, so '12.5%' breaks only at '1'.
// End marks reset the state.
void CCalcRow::MarkBreaks() {
    int state = kStart;
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        const WORD code = child->m_kind;
        child->breakBefore = 0;
        if (IsOperatorClass(code)) {
            child->breakBefore = state != kAfterOperator;
            state = kAfterOperator;
        } else if (code == 132) {
            child->breakBefore = state != kAfterNumber;
            state = kAfterNumber;
        } else if (code == 133) {
            state = state == kAfterNumber ? kAfterNumber : kAfterPoint;
        } else if (code == kCodePlaceholder) {
            child->breakBefore = 1;
            state = kAfterPlaceholder;
        } else if (IsEndMark(code)) {
            state = kStart;
        }
    }
}

void CCalcRow::PlaceLine(int from, int to, int top, int lineHeight, int lineAscent) {
    int x = 0;
    for (int i = from; i < to; ++i) {
        CInlineElement* child = GetAt(i);
        child->lineTop = top;
        child->lineHeight = (uint16_t)lineHeight;
        // Baseline alignment: an element of ascent 200 in a line of ascent 300 sits 100 below top.
        const int y = top + lineAscent - child->ascent;
        // End marks are positioned without Place and add no advance.
        if (IsEndMark(child->m_kind)) {
            child->x = x;
            child->y = y;
            continue;
        }
        child->Place(x, y);
        child->advance = (uint16_t)child->width;
        x += child->width;
    }
}

void CCalcRow::Layout() {
    CFormatChange size;
    size.attribute = CFormatChange::kSize;
    size.size = kItemSize;
    SetAttributeAll(size);
    const int count = GetCount();
    if (count > 0) {
        // End marks take the first element's format so they measure like the content, which gives
        // the caret its height at a mark.
        const CCharFormat first = GetAt(0)->format;
        for (int i = 0; i < count; ++i)
            if (IsEndMark(GetAt(i)->m_kind)) GetAt(i)->format = first;
    }
    for (int i = 0; i < count; ++i) GetAt(i)->Measure();
    MarkBreaks();

    // Ignores the start element's own break flag and includes a closing end mark.
    auto measure = [&](int start) {
        Segment s;
        int i = start;
        for (; i < count; ++i) {
            CInlineElement* child = GetAt(i);
            if (i > start && child->breakBefore) break;
            s.width += child->width;
            MergeExtent(s.height, s.ascent, child->height, child->ascent);
            if (IsEndMark(child->m_kind)) {
                s.endsAtMark = true;
                s.mark = child->m_kind;
                ++i;
                break;
            }
        }
        s.end = i;
        return s;
    };

    int y = kTopMargin, x = 0, lineStart = 0;
    int32_t lineHeight = 0, lineAscent = 0;
    int i = 0;
    while (i < count) {
        Segment s = measure(i);
        // An end mark alone always ends the line it stands in: it takes no room.
        const bool markAlone = s.endsAtMark && s.end == i + 1;
        // The lone-mark exception lets a mark join the line even when x already reaches the width.
        if (!markAlone && x + s.width > width) {
            if (i > lineStart) {
                PlaceLine(lineStart, i, y, lineHeight, lineAscent);
                y += lineHeight + kLineGap;
                lineStart = i;
            }
            x = 0;
            lineHeight = lineAscent = 0;
            // Retried on the fresh line, where x is 0 and the segment now fits.
            if (s.width < width) continue;
            // Wider than a whole line: cut it where the next element would reach the width.
            int fitted = GetAt(i)->width;
            MergeExtent(lineHeight, lineAscent, GetAt(i)->height, GetAt(i)->ascent);
            int j = i + 1;
            for (; j < count && !IsEndMark(GetAt(j)->m_kind) && fitted + GetAt(j)->width < width; ++j) {
                fitted += GetAt(j)->width;
                MergeExtent(lineHeight, lineAscent, GetAt(j)->height, GetAt(j)->ascent);
            }
            if (j < count) GetAt(j)->breakBefore = 1;
            // The cut piece stays the open line with x at its width; the next overflowing segment
            // places it.
            x = fitted;
            i = j;
            continue;
        }
        MergeExtent(lineHeight, lineAscent, s.height, s.ascent);
        if (!s.endsAtMark) {
            x += s.width;
            i = s.end;
            continue;
        }
        PlaceLine(lineStart, s.end, y, lineHeight, lineAscent);
        // The row's end mark closes the last line and sets contentHeight without advancing y; a
        // paragraph break starts a new line.
        if (s.mark == kCodeEndMark) {
            contentHeight = y + lineHeight + kTopMargin;
            x += s.width;
        } else {
            y += lineHeight + kLineGap;
            x = 0;
            lineHeight = lineAscent = 0;
        }
        lineStart = i = s.end;
    }
}

void CCalcRow::ShowCaret(CWnd* pane, double zoom, int dx, int dy) {
    CElementRow* row = GetCaretRow();
    if (!row || caret.index < 0 || caret.index >= row->GetCount()) return;
    CInlineElement* element = row->GetAt(caret.index);
    const int h = WndTwipsToPixels(pane, zoom, element->height);
    const CPoint p = WndPointTwipsToPixels(pane, zoom, element->x, element->y);
    ::HideCaret(pane->GetSafeHwnd());
    ::DestroyCaret();
    ::CreateCaret(pane->GetSafeHwnd(), nullptr, 2, h);
    ::SetCaretPos(p.x + dx, p.y + dy);
    ::ShowCaret(pane->GetSafeHwnd());
}

void CCalcRow::HitCaret(int x, int y) {
    HitTest(x, y, caret);
}
