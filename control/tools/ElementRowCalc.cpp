// The element row operations of calculator lines (CalcRowOps.h): items from typed characters, the check
// that runs before a line is evaluated, and the colour marks of that check.
#include "control/text/ElementRow.h"

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/EqScripts.h"
#include "control/text/ParaMark.h"
#include "control/tools/CalcRowOps.h"

namespace {

const wchar_t kItemFace[] = L"Lucida Sans Unicode";
constexpr uint32_t kErrorColour = 255;
constexpr uint32_t kCleanColour = 0;
constexpr int kTabSpaces = 4;

// Digits share code 132; the listed characters get 133 to 141; everything else, the space
// included, falls to 131.
WORD CalcItemCode(wchar_t c) {
    if (c >= L'0' && c <= L'9') return 132;
    switch (c) {
    case L'.': return 133;
    case L'%': return 134;
    case 0x03C0: return 135;
    case L'?': return 136;
    case L'=': return 137;
    case L'+': return 138;
    case 0x2212: return 139;
    case 0x00D7: return 140;
    case 0x00F7: return 141;
    default: return 131;
    }
}

// Previous-token classes of the check.
enum class Token { kNone, kNumber, kValue, kOperator, kPower };

// 138 to 141 are what CalcItemCode gives to '+', U+2212, U+00D7 and U+00F7.
bool IsOperatorCode(WORD code) {
    return code >= 138 && code <= 141;
}
// Parts that may continue a number once a digit or fraction has started it; ValidateExpression
// consumes them as one run.
bool IsNumberPart(WORD code) {
    return code == 132 || code == 133 || code == 134 || code == kCalcItemPower || code == kCodeFraction;
}

}  // namespace

// The item is created with the row as parent but not inserted; the caller inserts or owns it. The
// format's face is always overridden.
CCharElement* CreateCalcChar(CElementRow& row, wchar_t c, CCharFormat format) {
    auto item = new CCharElement(row.GetDocument(), &row);
    item->m_kind = CalcItemCode(c);
    item->ch = c;
    item->format = format;
    item->format.face = kItemFace;
    return item;
}

// The tab's four items are spaces, so they get code 131. Control characters other than tab, CR and
// LF insert nothing and return 0 without moving index.
int InsertCalcChar(CElementRow& row, int& index, wchar_t c, CCharFormat format) {
    if (c == L'\t') {
        for (int i = 0; i < kTabSpaces; ++i) row.InsertAt(index++, CreateCalcChar(row, L' ', format));
        return kTabSpaces;
    }
    if (c == L'\r' || c == L'\n') {
        auto mark = new CParaMark(row.GetDocument(), &row, kCodeParaBreak);
        mark->format = format;
        row.InsertAt(index++, mark);
        return 1;
    }
    if (c < 32) return 0;
    row.InsertAt(index++, CreateCalcChar(row, c, format));
    return 1;
}

int InsertCalcText(CElementRow& row, int& index, const wchar_t* text, CCharFormat format) {
    int count = 0;
    for (const wchar_t* p = text; *p; ++p) {
        // For CR LF the CR is skipped and the LF inserts the break, so '1', CR, LF, '2' gives
        // three elements; a lone CR or LF also gives one break. The count follows InsertCalcChar,
        // so a tab adds 4.
        if (*p == L'\r' && p[1] == L'\n') ++p;
        count += InsertCalcChar(row, index, *p, format);
    }
    return count;
}

void ClearEvaluation(CElementRow& row) {
    // Runs through the row's last element and recurses only into fraction parts and fence boxes;
    // other structures keep their inner colours.
    for (int i = row.GetStart(); i < row.GetCount(); ++i) {
        CInlineElement* child = row.GetAt(i);
        child->format.colour = kCleanColour;
        if (child->m_kind == kCodeFraction) {
            auto* fraction = static_cast<CEqFraction*>(child);
            ClearEvaluation(*fraction->numerator);
            ClearEvaluation(*fraction->denominator);
        } else if (child->m_kind == kCodeFence) {
            ClearEvaluation(*static_cast<CEqFence*>(child)->box);
        }
    }
}

void MarkError(CElementRow& row, int from, int to) {
    // Clamped at the row's end; a from after to marks nothing.
    for (int i = from; i <= to && i < row.GetCount(); ++i) row.GetAt(i)->format.colour = kErrorColour;
}

bool IsAllDigits(CElementRow& row) {
    // The last element is left out as the row's closing mark, so a row holding only that mark
    // counts as all digits.
    for (int i = row.GetStart(); i < row.GetCount() - 1; ++i)
        if (row.GetAt(i)->m_kind != 132) return false;
    return true;
}

// Checks the content from GetStart to the element before the last, tracking the previous token.
// Numbers, values and fences must come at the start or after an operator, operators must follow an
// operand, and the row must not end on an operator. Each failure colours the offending range red
// and returns false; an empty row returns false with nothing marked. Codes with no branch are
// passed over without changing the state.
bool ValidateExpression(CElementRow& row) {
    const int start = row.GetStart();
    const int last = row.GetCount() - 2;
    if (last < start) return false;
    Token previous = Token::kNone;
    const auto afterOperator = [&] { return previous == Token::kNone || previous == Token::kOperator; };
    int i = start;
    for (; i <= last; ++i) {
        CInlineElement* child = row.GetAt(i);
        const WORD code = child->m_kind;
        // A number run starts at a digit or fraction and takes every following number part.
        // Percent, power and fraction close it, so any part after them fails, as does a second
        // point.
        if (code == 132 || code == kCodeFraction) {
            if (!afterOperator()) {
                MarkError(row, i, i);
                return false;
            }
            bool point = false, endsWithPoint = false, percent = false, closed = false;
            int digits = 0;
            int j = i;
            for (; j <= last && IsNumberPart(row.GetAt(j)->m_kind); ++j) {
                const WORD part = row.GetAt(j)->m_kind;
                if (closed || (part == 133 && point)) {
                    MarkError(row, i, j);
                    return false;
                }
                endsWithPoint = part == 133;
                // Digits are counted only before a point.
                if (part == 132 && !point)
                    ++digits;
                else if (part == 133)
                    point = true;
                else if (part == 134)
                    percent = closed = true;
                else if (part == kCalcItemPower)
                    closed = true;
                else if (part == kCodeFraction) {
                    auto* fraction = static_cast<CEqFraction*>(row.GetAt(j));
                    // A fraction after digits is a mixed number, for example '2' then 3/4, and
                    // both its parts must then be plain digits.
                    const bool mixed = j > i;
                    if (point || !ValidateExpression(*fraction->numerator) ||
                        !ValidateExpression(*fraction->denominator) ||
                        (mixed && (!IsAllDigits(*fraction->numerator) || !IsAllDigits(*fraction->denominator)))) {
                        MarkError(row, i, j);
                        return false;
                    }
                    closed = true;
                }
            }
            const int end = j - 1;
            // Percent lifts the length checks; otherwise '1.' fails for its trailing point, and 21
            // digits with no point fail while 20 pass.
            if (!percent && ((point && endsWithPoint) || (!point && digits > 20))) {
                MarkError(row, i, end);
                return false;
            }
            previous = Token::kNumber;
            // The for loop's increment then moves past the run.
            i = end;
        } else if (code == 134) {
            MarkError(row, i, i);
            return false;
        } else if (code == 135) {
            if (!afterOperator()) {
                MarkError(row, i, i);
                return false;
            }
            previous = Token::kValue;
        } else if (IsOperatorCode(code)) {
            if (afterOperator()) {
                MarkError(row, i, i);
                return false;
            }
            previous = Token::kOperator;
        } else if (code == kCalcItemPower) {
            if (previous != Token::kNumber && previous != Token::kValue) {
                MarkError(row, i, i);
                return false;
            }
            previous = Token::kPower;
        } else if (code == kCodeFence) {
            // A bad fence box marks the whole fence in this row, besides the marks made inside it.
            if (!afterOperator() || !ValidateExpression(*static_cast<CEqFence*>(child)->box)) {
                MarkError(row, i, i);
                return false;
            }
            previous = Token::kValue;
        }
    }
    // last is marked since the trailing operator is the final content element.
    if (previous == Token::kOperator) {
        MarkError(row, last, last);
        return false;
    }
    return true;
}

namespace {

CFormulaBox* NewTextBox(CElementRow* target, CInlineElement* structure, uint8_t level, const CCharFormat& format) {
    auto box = new CFormulaBox(target->GetDocument(), structure, level);
    box->InitEmpty(format);
    return box;
}

// The character class an item becomes in ordinary text.
WORD TextRoleOf(WORD item) {
    switch (item) {
    case 132: return kRoleDigit;
    case 133: return kRoleFullStop;
    case 134: return kRoleLatinClosing;
    default: return kRoleLatin;
    }
}

}  // namespace

// Copies the content before the row's last element into target at pos, one element at a time. It
// recurses into fractions, fences and maps, starting at index 1 of each new box. An element
// matching no branch adds nothing.
void CopyCalcToText(CElementRow& row, CElementRow* target, CTextPos& pos) {
    for (int i = row.GetStart(); i < row.GetCount() - 1; ++i) {
        CInlineElement* child = row.GetAt(i);
        const WORD code = child->m_kind;
        CInlineElement* copy = nullptr;
        // Items keep character and format but take the text class from TextRoleOf.
        if (code >= 132 && code <= 141) {
            auto* item = static_cast<CCharElement*>(child);
            auto* text = new CCharElement(row.GetDocument(), target);
            text->m_kind = TextRoleOf(code);
            text->ch = item->ch;
            text->format = item->format;
            copy = text;
        } else if (code == kCalcItemPower) {
            // The digits and points just before the position become the base.
            int first = pos.index;
            // Example: with 'x','1','2' before pos 3, first is 1, both digits move into the base,
            // the structure sits at 1 and pos becomes 2; with no digit before pos the base stays
            // empty.
            while (first > target->GetStart() && (target->GetAt(first - 1)->m_kind == kRoleDigit ||
                                                  target->GetAt(first - 1)->m_kind == kRoleFullStop))
                --first;
            auto* item = static_cast<CCharElement*>(child);
            auto scripts = new CEqScripts(row.GetDocument(), target);
            scripts->format = item->format;
            scripts->base = NewTextBox(target, scripts, target->GetBodyLevel(), item->format);
            scripts->upper = NewTextBox(target, scripts, target->GetScriptLevel(), item->format);
            CTextPos from(first, target->GetPath()), to(pos.index, target->GetPath());
            target->MoveRangeTo(scripts->base, 1, from, to);
            auto* exponent = new CCharElement(row.GetDocument(), scripts->upper);
            exponent->m_kind = kRoleDigit;
            exponent->ch = item->ch;
            exponent->format = item->format;
            scripts->upper->InsertAt(1, exponent);
            scripts->Measure();
            target->InsertAt(first, scripts);
            pos.index = first + 1;
            continue;
        } else if (code == kCodeEndMark || code == kCodeParaBreak) {
            auto mark = new CParaMark(row.GetDocument(), target, code);
            mark->format = child->format;
            copy = mark;
        } else if (code == kCodeFraction) {
            auto* source = static_cast<CEqFraction*>(child);
            auto fraction = new CEqFraction(row.GetDocument(), target);
            fraction->format = child->format;
            fraction->numerator = NewTextBox(target, fraction, target->GetBodyLevel(), child->format);
            fraction->denominator = NewTextBox(target, fraction, target->GetBodyLevel(), child->format);
            CTextPos n(1, fraction->numerator->GetPath()), d(1, fraction->denominator->GetPath());
            CopyCalcToText(*source->numerator, fraction->numerator, n);
            CopyCalcToText(*source->denominator, fraction->denominator, d);
            copy = fraction;
        } else if (code == kCodeFence) {
            auto* source = static_cast<CEqFence*>(child);
            auto fence = new CEqFence(row.GetDocument(), target);
            fence->format = child->format;
            fence->leftKind = source->leftKind;
            fence->rightKind = source->rightKind;
            fence->box = NewTextBox(target, fence, target->GetBodyLevel(), child->format);
            CTextPos inner(1, fence->box->GetPath());
            CopyCalcToText(*source->box, fence->box, inner);
            copy = fence;
        } else if (code == kCodeOneToManyMap) {
            auto* source = static_cast<CEqOneToManyMap*>(child);
            auto map = new CEqOneToManyMap(row.GetDocument(), target);
            map->format = child->format;
            map->Init(source->branchCount, source->downwardStyle, source->upwardStyle,
                      source->root ? source->root->frameFlag : 0);
            // b equal to branchCount copies the root after the branches.
            for (int b = 0; b <= source->branchCount; ++b) {
                CFramedBox* from = b < source->branchCount ? source->branches[b] : source->root;
                CFramedBox* into = b < source->branchCount ? map->branches[b] : map->root;
                CTextPos at(1, into->GetPath());
                CopyCalcToText(*from, into, at);
            }
            copy = map;
        }
        if (!copy) continue;
        copy->Measure();
        // Each copy is measured before insertion and pos advances past it, so consecutive copies
        // keep their order.
        target->InsertAt(pos.index++, copy);
    }
}
