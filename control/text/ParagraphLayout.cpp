// Line layout of CParagraph: measuring, break opportunities, words, line filling,
// alignment and justification, and the layout pass over a frame.
#include "control/text/Paragraph.h"

#include "control/base/FontMetrics.h"
#include "control/text/FormulaBox.h"
#include "control/text/ParaMark.h"
#include "control/text/TextLinks.h"

namespace {

// Gap between lines, indexed by the paragraph's line-spacing step. LineGapForStep maps any step
// outside the table to the first entry.
constexpr int kGapTable[] = {0, 70, 140, 210, 280, 420};

// Break classes of the previous element in MarkBreaks.
enum BreakClass {
    // A mark also resets the class to kAfterNothing, so the element after a mark breaks as at a
    // text start.
    kAfterNothing = 0,
    kAfterClosing = 1,
    kAfterOpening = 2,
    kAfterCjk = 3,
    kAfterLetter = 4,
    kAfterDigit = 5,
    kAfterSpace = 6
};

bool IsLetterLike(WORD code) {
    // Consecutive letter-like elements form one word. Only the first of a run gets a break before
    // it, unless an opening element precedes it.
    return code == kRoleLatin || (code >= kRolePinyin && code <= kRoleUnicode) ||
           (code >= kCodeAccent && code <= kCodeUnderDecoration) ||
           (code >= kCodeLabeledArrow && code <= kCodeMatrix) || code == kCodeEvalBar || code == kCodeBraKet;
}

bool IsClosing(WORD code) {
    return code == kRoleLatinClosing || code == kRoleCjkPercent || code == kRoleCjkClosing || code == kRoleUnicodeUnit;
}

bool IsOpening(WORD code) {
    return code == kRoleLatinOpening || code == kRoleCjkCurrency || code == kRoleCjkOpening ||
           code == kRoleUnicodeOther;
}

bool IsWholeObject(WORD code) {
    // Each whole object is its own break opportunity and sets kAfterCjk. That class does not
    // suppress a break before the next element.
    return code == kRoleCjk || code == kCodePlaceholder || (code >= kCodeColumnCalc && code <= kCodeSetMapping) ||
           (code >= kCodePinyin && code <= kCodePicture) || code == kCodeHyperlink;
}

void ClearWord(LayoutWord& word) {
    word = LayoutWord();
}

void MergeInto(LayoutWord& word, const CInlineElement* element) {
    MergeExtent(word.height, word.ascent, element->height, element->ascent);
}

void CountElement(LayoutWord& word, const CInlineElement* element) {
    if (element->m_kind == kRoleSpace)
        ++word.spaces;
    else
        ++word.nonSpaces;
}

// Line metrics gathered word by word.
void MergeWord(LayoutWord& line, const LayoutWord& word) {
    // Widths add up along the line, while height and ascent are combined by MergeExtent.
    line.width += word.width;
    MergeExtent(line.height, line.ascent, word.height, word.ascent);
    line.nonSpaces += word.nonSpaces;
    line.spaces += word.spaces;
}

// trunc(width x r) with r = w / b, computed exactly.
int Stretch(int width, int b, int w) {
    // The 64-bit product avoids overflow before the division. With width = 30, b = 200 and w =
    // 260, the result is 39. Callers only call it with b > 0.
    return (int)(((long long)width * w) / b);
}

}  // namespace

int LineGapForStep(int step) {
    return step >= 0 && step < (int)(sizeof kGapTable / sizeof kGapTable[0]) ? kGapTable[step] : kGapTable[0];
}

void CParagraph::MeasureRange(int from, int to) {
    if (from < 0) from = 0;
    if (to > GetCount()) to = GetCount();
    if (from >= to) return;
    // Marks take the running format, while any other element with a different format becomes the
    // new running format. A range starting just before a mark therefore hands the mark its
    // predecessor's format.
    CCharFormat running = GetAt(from)->format;
    const bool wordDoc = TextIsWordDoc(m_pDocument);
    // Whether the last element before i that is not a space breaks the line (or there is
    // none): found once and then carried along, so that a run of spaces costs its length.
    bool lineStart = true;
    for (int j = from - 1; j >= 0; --j) {
        const WORD before = GetAt(j)->m_kind;
        if (before == kRoleSpace) continue;
        lineStart = IsBreakCode(before);
        break;
    }
    for (int i = from; i < to; ++i) {
        CInlineElement* element = GetAt(i);
        const WORD code = element->m_kind;
        if (IsMarkCode(code))
            element->format = running;
        else if (element->format != running)
            running = element->format;

        if (code == kRoleSpace) {
            element->Measure();
            // In a Word-style document, a space that opens a line, or follows only spaces after a
            // break, is as wide as it is tall.
            if (lineStart && wordDoc) element->width = element->height;
            continue;  // the spaces before an element do not change what leads them
        }
        lineStart = IsBreakCode(code);
        if (code == kRoleCjkOpening || code == kRoleCjkClosing) {
            element->Measure();
            // In a run of CJK opening brackets, every one after the first is halved. In a run of
            // closing brackets, every one but the last is halved. Two 20-wide openings measure 20
            // and 10.
            if (code == kRoleCjkOpening && i > 0 && GetAt(i - 1)->m_kind == kRoleCjkOpening)
                element->width /= 2;
            else if (code == kRoleCjkClosing && i + 1 < to && GetAt(i + 1)->m_kind == kRoleCjkClosing)
                element->width /= 2;
        } else {
            element->Measure();
        }
    }
}

void CParagraph::MarkBreaks(int from, int to) {
    if (from < 0) from = 0;
    if (to > GetCount()) to = GetCount();
    // The class always starts at kAfterNothing at from, whatever lies before from.
    int k = kAfterNothing;
    for (int i = from; i < to; ++i) {
        CInlineElement* element = GetAt(i);
        const WORD code = element->m_kind;
        const bool afterOpening = k == kAfterOpening;
        element->breakBefore = 0;
        if (IsMarkCode(code)) {
            k = kAfterNothing;
        } else if (code == kRoleSpace) {
            // Spaces break only after another space. A space after an opening or closing element
            // keeps that class, so "( " followed by a letter stays unbroken.
            if (k == kAfterSpace) element->breakBefore = 1;
            if (k != kAfterClosing && k != kAfterOpening) k = kAfterSpace;
        } else if (IsLetterLike(code)) {
            if (!afterOpening && k != kAfterLetter) element->breakBefore = 1;
            k = kAfterLetter;
        } else if (IsClosing(code)) {
            k = kAfterClosing;
        } else if (IsOpening(code)) {
            if (!afterOpening) element->breakBefore = 1;
            k = kAfterOpening;
        } else if (code == kRoleDigit) {
            if (!afterOpening && k != kAfterDigit) element->breakBefore = 1;
            k = kAfterDigit;
        } else if (code == kRoleFullStop) {
            // A full stop after a digit keeps the digit class, so "3.14" breaks only before the 3.
            // After anything else it acts as a closing element.
            k = k == kAfterDigit ? kAfterDigit : kAfterClosing;
        } else if (IsWholeObject(code)) {
            if (!afterOpening) element->breakBefore = 1;
            k = kAfterCjk;
        }
    }
}

int CParagraph::MeasureWord(int index, LayoutWord& word, int maxWidth) {
    // Collects elements up to the next break opportunity, ignoring the breakBefore of the first
    // one. A break or end mark is counted as 1 wide and ends the word. endKind is 1 for a
    // paragraph break, 2 for a page break and 0 for other breaks and the end mark. A word stopped
    // at a break opportunity or by overflow gets 3. Returns the index after the word.
    ClearWord(word);
    bool start = true;
    const int count = GetCount();
    for (int i = index; i < count; ++i) {
        CInlineElement* element = GetAt(i);
        const WORD code = element->m_kind;
        if (IsBreakCode(code) || code == kCodeEndMark) {
            word.width += 1;
            MergeInto(word, element);
            word.endKind = code == kCodeParaBreak ? 1 : code == kCodePageBreak ? 2 : 0;
            return i + 1;
        }
        if (element->breakBefore) {
            if (!start) {
                word.endKind = 3;
                return i;
            }
            start = false;
        }
        word.width += element->width;
        MergeInto(word, element);
        CountElement(word, element);
        if (word.width > maxWidth) {
            // Wider than any line it could go on: the caller splits it where it stops
            // fitting, so the rest of a long word is not measured again for every line.
            word.endKind = 3;
            return i + 1;
        }
    }
    return count;
}

int CParagraph::FitElements(int index, LayoutWord& word, int maxWidth) {
    // The first element is always taken, even if wider than maxWidth, so layout always advances.
    // Others are added while the total stays strictly below maxWidth. The element that did not fit
    // gets breakBefore, so the next MeasureWord ends there.
    ClearWord(word);
    const int count = GetCount();
    if (index >= count) return count;
    CInlineElement* first = GetAt(index);
    word.width = first->width;
    word.height = first->height;
    word.ascent = first->ascent;
    CountElement(word, first);
    word.endKind = 3;
    int i = index + 1;
    for (; i < count; ++i) {
        CInlineElement* element = GetAt(i);
        if (IsMarkCode(element->m_kind)) break;
        if (!(word.width + element->width < maxWidth)) {
            element->breakBefore = 1;
            break;
        }
        word.width += element->width;
        MergeInto(word, element);
        CountElement(word, element);
    }
    return i;
}

int CParagraph::PlaceLine(int full, int stopIndex, int start, int end, int lineWidth, int lineHeight, int lineAscent,
                          int endKind, int nonSpaces, int spaces, int firstLine, int x, int lineTop, int alignment,
                          int availableWidth) {
    // b is the content width still to place and w the width still available. Right and centre
    // shift the start x. Justification falls back to left for a line ended by a break (endKind 0
    // to 2), so a paragraph's last line is not stretched.
    int b = lineWidth;
    int w = availableWidth;
    int k = alignment;
    if (k == kAlignRight)
        x += w - b;
    else if (k == kAlignCentre)
        x += (w - b) / 2;
    else if (k == kAlignJustify && endKind >= 0 && endKind <= 2)
        k = kAlignLeft;

    // When not forced, a first line at or past stopIndex whose first element already stands at
    // this x and lineTop returns 1 without being placed again.
    if (!full && firstLine && start >= stopIndex && start < GetCount()) {
        CInlineElement* element = GetAt(start);
        if (element->x == x && element->lineTop == lineTop) return 1;
    }

    int trailing = 0;
    // Trailing non-underlined spaces collapse to width 0. Right alignment moves x right by each
    // space's full width and centre by half, so visible text keeps its alignment. The last visible
    // element's width is held out of b and w, so justification stretches only the elements before
    // it.
    if ((k == kAlignRight || k == kAlignCentre || k == kAlignJustify) && nonSpaces + spaces > 1) {
        if (nonSpaces == 0) {
            trailing = GetAt(end - 1)->width;
        } else {
            for (int i = end - 1; i > start; --i) {
                CInlineElement* element = GetAt(i);
                if (IsMarkCode(element->m_kind)) continue;
                if (element->m_kind == kRoleSpace && !element->format.underline) {
                    if (k == kAlignRight)
                        x += element->width;
                    else if (k == kAlignCentre)
                        x += element->width / 2;
                    b -= element->width;
                    element->width = 0;
                    continue;
                }
                trailing = element->width;
                break;
            }
        }
    }

    if (nonSpaces > 0 && !firstLine && (k == kAlignLeft || k == kAlignJustify)) {
        // On wrapped lines, leading spaces of left or justified text collapse so the line starts
        // flush at the indent.
        for (int i = start; i < end && GetAt(i)->m_kind == kRoleSpace; ++i) {
            b -= GetAt(i)->width;
            GetAt(i)->width = 0;
        }
    }

    b -= trailing;
    w -= trailing;
    const bool justify = k == kAlignJustify;
    for (int i = start; i < end; ++i) {
        CInlineElement* element = GetAt(i);
        element->lineHeight = (uint16_t)lineHeight;
        element->lineTop = lineTop;
        // Elements are baseline-aligned: each one's top is offset so its ascent meets the line's
        // ascent.
        const int top = lineTop + lineAscent - element->ascent;
        const WORD code = element->m_kind;
        if (IsMarkCode(code)) {
            element->x = x;
            element->y = top;
            element->advance = (uint16_t)element->width;
            continue;
        }
        if (code == kRoleSpace) {
            element->x = x;
            element->y = top;
        } else {
            element->Place(x, top);
        }
        // The ratio is recomputed from the remaining b and w at each element, so truncation losses
        // are absorbed by later elements. Once b reaches 0, as at the held-out last element,
        // natural width is used.
        const int advance =
            justify && b > 0 && w > 0 ? (int)(uint16_t)Stretch(element->width, b, w) : (int)(uint16_t)element->width;
        element->advance = (uint16_t)advance;
        b -= element->width;
        x += advance;
        w -= advance;
    }
    return 0;
}

int CParagraph::ParagraphEndAfter(int index) {
    // Returns the index after the first break at or after index, or the count when none follows.
    const int count = GetCount();
    for (int i = index; i < count; ++i)
        if (IsBreakCode(GetAt(i)->m_kind)) return i + 1;
    return count;
}

int CParagraph::LayoutLines(int frameWidth, int from, int stop) {
    const int count = GetCount();
    // A stop below 0 means a full layout from 0. A partial layout with from outside 1 to count-1
    // also starts from 0.
    const bool partial = stop >= 0;
    if (!partial || from <= 0 || from >= count) from = 0;
    if (!partial) stop = count;
    // Marks take the running format from the mark before them: measuring starts there.
    int measured = stop;
    MeasureRange(from > 0 ? from - 1 : 0, measured);
    MarkBreaks(from, measured);

    CParaFormat format = GetParaFormatAt(from);
    int gap = LineGapForStep(format.lineSpacing);
    int half = gap / 2;
    // The first line starts half a gap down, or at the old top of the first element relaid. First
    // lines use firstIndent and later lines leftIndent.
    int y = from > 0 ? GetAt(from)->lineTop : half;
    int x = format.firstIndent;
    int w = frameWidth - format.rightIndent - format.firstIndent;
    int firstLine = 1;
    int textHeight = 0;

    LayoutWord line;
    int lineStart = from;
    int i = from;
    while (i < count) {
        if (firstLine && i == lineStart && i >= measured) {
            // A paragraph the edit did not reach: where it starts where it stood, it and all
            // after it are laid out as they were; else it is measured and laid out anew.
            if (GetAt(i)->lineTop == y) return -1;
            measured = ParagraphEndAfter(i);
            MeasureRange(i - 1, measured);
            MarkBreaks(i, measured);
        }
        LayoutWord word;
        const int next = MeasureWord(i, word, w);
        // When the word overflows, the line so far is placed with endKind 3, so it may justify,
        // and y moves down by its height plus one gap. A word narrower than the fresh line is
        // re-measured on it. Otherwise FitElements splits the word's head onto the line.
        if (line.width + word.width > w) {
            if (lineStart < i) {
                PlaceLine(1, 0, lineStart, i, line.width, line.height, line.ascent, 3, line.nonSpaces, line.spaces,
                          firstLine, x, y, format.alignment, w);
                y += line.height + gap;
                x = format.leftIndent;
                w = frameWidth - format.leftIndent - format.rightIndent;
                firstLine = 0;
            }
            lineStart = i;
            if (word.width < w) {
                ClearWord(line);
                continue;
            }
            i = FitElements(i, line, w);
            continue;
        }
        MergeWord(line, word);
        // A word ended by a break places the line through next.
        if (word.endKind <= 2) {
            PlaceLine(1, 0, lineStart, next, line.width, line.height, line.ascent, word.endKind, line.nonSpaces,
                      line.spaces, firstLine, x, y, format.alignment, w);
            if (word.endKind == 0) {
                // A kind-0 end records the text height reached so far: this line's bottom plus
                // half a gap.
                textHeight = y + line.height + half;
                lineStart = next;
            } else {
                // At a paragraph or page break, half a gap is added below and half above the
                // boundary, and the next paragraph's format, gap and first indent take over.
                y += half + line.height;
                firstLine = 1;
                lineStart = next;
                ClearWord(line);
                format = GetParaFormatAt(next);
                gap = LineGapForStep(format.lineSpacing);
                half = gap / 2;
                y += half;
                x = format.firstIndent;
                w = frameWidth - format.rightIndent - format.firstIndent;
            }
        }
        i = next;
    }
    return textHeight;
}

int CParagraph::GetRelayoutStart(CTextPos pos) {
    // Walks back from the element before pos to the third break and returns the index after it.
    // With breaks at 10, 20 and 30, position 35 gives 11. With fewer than three breaks before pos,
    // the result is 0.
    ToTopLevelPos(pos);
    int found = 0;
    for (int i = pos.index - 1; i >= 0; --i) {
        if (i >= GetCount()) continue;
        if (IsBreakCode(GetAt(i)->m_kind) && ++found == 3) return i + 1;
    }
    return 0;
}

int CParagraph::GetRelayoutEnd(CTextPos pos) {
    // Returns the index after the second break following pos, or the count when fewer than two
    // follow.
    ToTopLevelPos(pos);
    int found = 0;
    for (int i = pos.index + 1; i < GetCount(); ++i) {
        if (i < 0) continue;
        if (IsBreakCode(GetAt(i)->m_kind) && ++found == 2) return i + 1;
    }
    return GetCount();
}
