// Input of CParagraph: mouse, caret keys, deletion, the private clipboard block and search.
#include "control/text/Paragraph.h"

#include <cstdlib>
#include <cwchar>

#include "control/base/EditState.h"
#include "control/base/GlobalBlock.h"
#include "control/base/PlaneGeometry.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// Growth step for the CMemFile that CopyToGlobal serializes into. kClipboardBuffer is the archive
// buffer size for both storing and loading a block.
constexpr UINT kClipboardGrowth = 1024;
constexpr int kClipboardBuffer = 4096;

// The high bit of GetKeyState is set while the key is held. The state is read as of the message
// being handled, so a shift-click or shift-arrow sees the key as it was when the input arrived.
bool IsShiftDown() {
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// Elements that end a search attempt besides the breaks: symbol-font glyphs, structures
// and embedded objects.
bool EndsSearch(WORD code) {
    // A search match may never span one of these elements. MatchAt drops the characters it has
    // gathered and starts again just past the element.
    return IsBreakCode(code) || code == kRoleSymbolCode || (code >= kCodePlaceholder && code <= kCodeUnderDecoration) ||
           (code >= kCodeLabeledArrow && code <= kCodeBraKet) || (code >= kCodePinyin && code <= kCodePicture) ||
           code == kCodeHyperlink;
}

// Both bounds are inclusive, so a y exactly at lineTop + lineHeight counts as inside this line.
// The cell scan in PosFromPoint uses a half-open test instead.
bool InLine(const CInlineElement* e, int y) {
    return e->lineTop <= y && y <= e->lineTop + e->lineHeight;
}

}  // namespace

// --- mouse -----------------------------------------------------------------------------

CDocElement* CParagraph::OnMouseDown(int x, int y, UINT32& hitCode) {
    // HitTest refines a copy of the caret. The caret itself changes only after the shift state
    // decides between extending and collapsing.
    CTextPos hit = m_caret;
    CElementRow::HitTest(x, y, hit);
    if (IsShiftDown()) {
        // With no selection yet, the anchor and the drag origin are pinned at the old caret first.
        // A shift-click then selects from the old caret to the click point.
        if (!HasSelection()) {
            m_anchor = m_caret;
            m_origin = m_caret;
        }
        SetSelectionNormalized(hit, m_anchor);
    } else {
        // A plain click collapses caret, anchor and origin onto the hit. A drag that follows
        // therefore starts from the click point.
        m_caret = hit;
        m_anchor = hit;
        m_origin = hit;
    }
    SyncFormatsAtCaret(true);
    TextUpdateCaret(m_pDocument);
    return this;
}

int CParagraph::OnMouseMove(int x, int y, UINT32 hitCode) {
    CTextPos hit = m_caret;
    CElementRow::HitTest(x, y, hit);
    // The drag is measured from m_origin, which OnMouseDown fixed, not from the anchor. Moving
    // back past the press point therefore flips the selection around that point.
    SetSelectionNormalized(hit, m_origin);
    SyncFormatsAtCaret(true);
    TextUpdateCaret(m_pDocument);
    return 1;
}

CDocElement* CParagraph::OnDblClick(int x, int y, UINT32& hitCode) {
    // Only the first element whose box contains the point is considered. If it handles the double
    // click itself, the paragraph is relaid out and returned. Any other hit falls through to caret
    // placement.
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* element = GetAt(i);
        if (!element->ContainsPoint(CPoint(x, y))) continue;
        if (element->HandlesDblClick()) {
            Relayout(1);
            return this;
        }
        break;
    }
    CTextPos hit = m_caret;
    CElementRow::HitTest(x, y, hit);
    // The caret and anchor collapse onto the hit, but m_origin keeps its value from the last mouse
    // down. In this path the method returns nullptr rather than the paragraph.
    m_caret = hit;
    m_anchor = hit;
    SyncFormatsAtCaret(true);
    if (CEditState* state = GetEditState()) state->SetActiveObject(this);
    // The caret is hidden before it is repositioned and the text redrawn. Without a canvas,
    // neither the caret update nor the redraw happens.
    if (CWnd* canvas = GetCanvas()) {
        canvas->HideCaret();
        TextUpdateCaret(m_pDocument);
        TextRedraw(m_pDocument);
    }
    return nullptr;
}

BOOL CParagraph::IsPointInText(int x, int y, UINT flags) {
    // Only the first element whose box holds the point is asked. The result is FALSE when no
    // element contains it.
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->ContainsPoint(CPoint(x, y))) return GetAt(i)->IsPointInText(x, y, flags) ? TRUE : FALSE;
    return FALSE;
}

// --- caret keys ------------------------------------------------------------------------

void CParagraph::FinishMove(bool shift, bool withCharFormat) {
    // With shift the selection runs from the unchanged anchor to the new caret. Otherwise the
    // anchor follows the caret, which drops any selection.
    if (shift)
        SetSelectionNormalized(m_caret, m_anchor);
    else
        m_anchor = m_caret;
    SyncFormatsAtCaret(withCharFormat);
    TextUpdateCaret(m_pDocument);
}

bool CParagraph::LiftAnchorAndCaret() {
    // Returns false on an empty paragraph, so callers never call GetAt(0) on nothing. Anchor and
    // caret are first raised to the top-level row by ToTopLevelPos.
    if (GetCount() == 0) return false;
    ToTopLevelPos(m_anchor);
    ToTopLevelPos(m_caret);
    // A caret that names no row of the text starts over at the beginning.
    if (m_caret.path != m_path || m_caret.index < 0 || m_caret.index >= GetCount()) m_caret = CTextPos(0, m_path);
    return true;
}

void CParagraph::MoveToStart(bool shift) {
    if (!LiftAnchorAndCaret()) return;
    m_caret = CTextPos(0, m_path);
    FinishMove(shift);
}

void CParagraph::MoveToEnd(bool shift) {
    if (!LiftAnchorAndCaret()) return;
    // The caret lands on the last element itself, not one past it.
    m_caret = CTextPos(GetCount() - 1, m_path);
    FinishMove(shift);
}

void CParagraph::MoveToLineStart(bool shift) {
    if (!LiftAnchorAndCaret()) return;
    const int index = m_caret.index;
    int top = GetAt(index)->lineTop;
    if (index > 0) {
        CInlineElement* before = GetAt(index - 1);
        if (before->lineTop != top && !IsBreakCode(before->m_kind)) top = before->lineTop;
    }
    // Finds the first element on the target line. If none comes before the caret, the caret
    // already starts the line and stays put.
    for (int i = 0; i < index; ++i) {
        if (GetAt(i)->lineTop == top) {
            m_caret.index = i;
            break;
        }
    }
    FinishMove(shift);
}

void CParagraph::MoveToLineEnd(bool shift) {
    if (!LiftAnchorAndCaret()) return;
    const int last = GetCount() - 1;
    const int top = GetAt(m_caret.index)->lineTop;
    // Scans back from the last element to the last one that shares the caret's line. With shift
    // (and not at the very end), the caret goes one past it so that element falls inside the
    // selection. If none is found the caret is unchanged, and the clamp keeps it on the last
    // element.
    for (int i = last; i > m_caret.index; --i) {
        if (GetAt(i)->lineTop == top) {
            m_caret.index = shift && i != last ? i + 1 : i;
            break;
        }
    }
    if (m_caret.index > last) m_caret.index = last;
    FinishMove(shift);
}

void CParagraph::MoveLeft(bool shift) {
    CElementRow* row = CaretRow();
    if (!row || m_caret.index < 0 || m_caret.index >= row->GetCount()) return;
    // In a text row, elements sharing the current element's x and lineTop are passed over as one
    // position. For example, from index 5, where 4 and 3 share its x, the caret lands on 2. If
    // every earlier element shares it, the caret does not move.
    if (row->IsTextRow()) {
        CInlineElement* current = row->GetAt(m_caret.index);
        for (int i = m_caret.index - 1; i >= 0; --i) {
            CInlineElement* element = row->GetAt(i);
            if (element->x != current->x || element->lineTop != current->lineTop) {
                m_caret.index = i;
                break;
            }
        }
    } else if (m_caret.index >= 2) {
        --m_caret.index;
    } else {
        CInlineElement* owner = OwnerOf(row);
        CElementRow* enclosing = EnclosingRow(row);
        if (owner && enclosing && !owner->CaretLeftFrom(m_caret, row))
            m_caret = CTextPos(enclosing->IndexOf(owner), enclosing->GetPath());
    }
    FinishMove(shift);
}

void CParagraph::MoveRight(bool shift) {
    CElementRow* row = CaretRow();
    if (!row || m_caret.index < 0 || m_caret.index >= row->GetCount()) return;
    const int last = row->GetCount() - 1;
    if (row->IsTextRow()) {
        CInlineElement* current = row->GetAt(m_caret.index);
        for (int i = m_caret.index + 1; i <= last; ++i) {
            CInlineElement* element = row->GetAt(i);
            if (element->x != current->x || element->lineTop != current->lineTop) {
                m_caret.index = i;
                break;
            }
        }
    } else if (m_caret.index < last) {
        ++m_caret.index;
    } else {
        CInlineElement* owner = OwnerOf(row);
        CElementRow* enclosing = EnclosingRow(row);
        if (owner && enclosing && !owner->CaretRightFrom(m_caret, row))
            m_caret = CTextPos(enclosing->IndexOf(owner) + 1, enclosing->GetPath());
    }
    FinishMove(shift);
}

CElementRow* CParagraph::StructureRowForVerticalMove() {
    // Non-null only when the anchor lies in a structure (non-text) row and the caret is in an
    // owned formula row. Only then does the owner get the vertical move first.
    CElementRow* anchorRow = FindRow(m_anchor);
    if (!anchorRow || anchorRow->IsTextRow()) return nullptr;
    CElementRow* row = CaretRow();
    return row && row->IsFormulaRow() && OwnerOf(row) ? row : nullptr;
}

void CParagraph::MoveUp(bool shift) {
    if (CElementRow* row = StructureRowForVerticalMove()) {
        // When the owner moves the caret, the selection collapses and the text is redrawn. This
        // path skips FinishMove, so formats are not synced and shift does not extend.
        if (OwnerOf(row)->CaretUpFrom(m_caret, row)) {
            m_anchor = m_caret;
            TextRedraw(m_pDocument);
            return;
        }
    }
    if (!LiftAnchorAndCaret()) return;
    CInlineElement* current = GetAt(m_caret.index);
    // Targets the line of the nearest earlier element on another line. On the first line, target
    // stays the current line. The probe x is a quarter into the current element: x = 100 and width
    // = 40 probe x = 110.
    int target = current->lineTop;
    for (int i = m_caret.index - 1; i >= 0; --i) {
        if (GetAt(i)->lineTop != current->lineTop) {
            target = GetAt(i)->lineTop;
            break;
        }
    }
    m_caret = PosFromPoint(current->x + current->width / 4, target);
    FinishMove(shift);
}

void CParagraph::MoveDown(bool shift) {
    if (CElementRow* row = StructureRowForVerticalMove()) {
        if (OwnerOf(row)->CaretDownFrom(m_caret, row)) {
            m_anchor = m_caret;
            TextRedraw(m_pDocument);
            return;
        }
    }
    if (!LiftAnchorAndCaret()) return;
    CInlineElement* current = GetAt(m_caret.index);
    // Targets the line of the nearest later element on a different line. On the last line, the
    // caret stays on its own line.
    int target = current->lineTop;
    for (int i = m_caret.index + 1; i < GetCount(); ++i) {
        if (GetAt(i)->lineTop != current->lineTop) {
            target = GetAt(i)->lineTop;
            break;
        }
    }
    m_caret = PosFromPoint(current->x + current->width / 4, target);
    FinishMove(shift);
}

void CParagraph::PageUp(bool shift, int step) {
    if (!LiftAnchorAndCaret()) return;
    CInlineElement* current = GetAt(m_caret.index);
    // Probes step pixels above the caret line's top. A point beyond the text is resolved by
    // PosFromPoint's nearest-element fallback.
    m_caret = PosFromPoint(current->x + current->width / 4, current->lineTop - step);
    FinishMove(shift);
}

void CParagraph::PageDown(bool shift, int step) {
    if (!LiftAnchorAndCaret()) return;
    CInlineElement* current = GetAt(m_caret.index);
    m_caret = PosFromPoint(current->x + current->width / 4, current->lineTop + step);
    FinishMove(shift);
}

CTextPos CParagraph::PosFromPoint(int x, int y) {
    const int count = GetCount();
    CTextPos result(0, m_path);
    if (count == 0) return result;
    // The scan starts from the caret when it lies in this row. It runs forward when the point is
    // to the right on the same line or below-right, and backward when left or above-left. Any
    // other case rescans from 0 forward.
    int start = m_caret.path == m_path && m_caret.index >= 0 && m_caret.index < count ? m_caret.index : 0;
    const CInlineElement* at = GetAt(start);
    int direction = 1;
    if (InLine(at, y)) {
        direction = at->x < x ? 1 : -1;
    } else if (at->x < x && at->lineTop + at->lineHeight < y) {
        direction = 1;
    } else if (at->x > x && at->lineTop > y) {
        direction = -1;
    } else {
        start = 0;
        direction = 1;
    }
    // Zero-width spaces and marks never take a point in the cell scan.
    auto skipped = [](const CInlineElement* e) {
        return (e->m_kind == kRoleSpace && e->width == 0) || IsMarkCode(e->m_kind);
    };
    for (int i = start; i >= 0 && i < count; i += direction) {
        const CInlineElement* e = GetAt(i);
        if (skipped(e)) continue;
        if (y < e->lineTop || y >= e->lineTop + e->lineHeight) continue;
        // The left half of an element maps to its own index and the right half to the index after
        // it. For x = 100 and width = 20: x = 104 gives i, x = 113 gives i + 1.
        const int half = e->width / 2;
        if (x >= e->x && x < e->x + half) {
            result.index = i;
            return result;
        }
        if (x >= e->x + half && x < e->x + half + half) {
            result.index = i + 1;
            return result;
        }
    }

    // No cell holds the point: the nearest element, preferring the point's line.
    const POINT point{x, y};
    int best = m_caret.path == m_path && m_caret.index >= 0 && m_caret.index < count ? m_caret.index : 0;
    const CInlineElement* b = GetAt(best);
    bool bestInLine = InLine(b, y);
    int bestVertical = std::abs(b->lineTop + b->lineHeight / 2 - y);
    int bestDistance = PointDistance2(b->GetCenter(), point);
    // Elements on the point's line beat all others, and among them the smaller squared centre
    // distance wins. Off-line elements compete on vertical distance to the line middle, with ties
    // going to the later element at equal or smaller distance. The fallback returns an element
    // index, never the index after it.
    for (int i = 0; i < count; ++i) {
        const CInlineElement* e = GetAt(i);
        if (e->m_kind == kRoleSpace && e->width == 0) continue;
        const bool inLine = InLine(e, y);
        const int vertical = std::abs(e->lineTop + e->lineHeight / 2 - y);
        const int distance = PointDistance2(e->GetCenter(), point);
        bool wins;
        if (bestInLine)
            wins = inLine && distance < bestDistance;
        else if (inLine)
            wins = true;
        else
            wins = vertical < bestVertical || (vertical == bestVertical && distance <= bestDistance);
        if (wins) {
            best = i;
            bestInLine = inLine;
            bestVertical = vertical;
            bestDistance = distance;
        }
    }
    result.index = best;
    return result;
}

// --- deletion --------------------------------------------------------------------------

bool CParagraph::CanDeleteForward() {
    // Without a selection, forward deletion needs an element under the caret that is not the end
    // mark.
    if (HasSelection()) return true;
    int index = 0;
    CInlineElement* element = GetCaretElement(index);
    return element && element->m_kind != kCodeEndMark;
}

bool CParagraph::CanDeleteBackward() {
    if (HasSelection()) return true;
    if (m_caret.index <= 0) return false;
    // Index 1 may delete only when the row does not begin with a placeholder, because
    // DeleteBackward refuses to remove one.
    if (m_caret.index >= 2) return true;
    CElementRow* row = CaretRow();
    return row && row->GetCount() > 0 && row->GetAt(0)->m_kind != kCodePlaceholder;
}

void CParagraph::FinishDeletion() {
    // Every deletion ends with the selection collapsed at the caret, formats synced and a
    // relayout.
    m_anchor = m_caret;
    SyncFormatsAtCaret(true);
    Relayout(0);
}

void CParagraph::DeleteSelection() {
    CElementRow* row = CaretRow();
    if (!row) return;
    int from = 0, to = 0;
    GetSelectionRange(from, to);
    if (from < 0) from = 0;
    int index = from;
    // Each deletion shifts later elements down onto index. End marks are stepped over and kept,
    // yet still use up one step of the count. For example, with from = 2, to = 5 and [a, END, b]
    // there, a and b are deleted and END survives.
    for (int n = to - from; n > 0 && index < row->GetCount(); --n) {
        if (row->GetAt(index)->m_kind == kCodeEndMark)
            ++index;
        else
            row->DeleteAt(index);
    }
    m_caret.index = from;
    FinishDeletion();
}

void CParagraph::DeleteForward() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    CElementRow* row = CaretRow();
    if (!row) return;
    const int index = m_caret.index;
    // The caret stays where it is, and the element after it moves into its place. An end mark
    // under the caret is never deleted.
    if (index >= 0 && index < row->GetCount() && row->GetAt(index)->m_kind != kCodeEndMark) row->DeleteAt(index);
    FinishDeletion();
}

void CParagraph::DeleteBackward() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    CElementRow* row = CaretRow();
    if (!row) return;
    // The upper bound allows a caret one past the last element. A placeholder before the caret is
    // kept, and the caret returns to where it was.
    if (m_caret.index > 0 && m_caret.index <= row->GetCount()) {
        --m_caret.index;
        if (row->GetAt(m_caret.index)->m_kind == kCodePlaceholder)
            ++m_caret.index;
        else
            row->DeleteAt(m_caret.index);
    }
    FinishDeletion();
}

// --- clipboard -------------------------------------------------------------------------

HGLOBAL CParagraph::CopyToGlobal() {
    if (!HasSelection()) return nullptr;
    CElementRow* row = CaretRow();
    if (!row) return nullptr;
    int from = 0, to = 0;
    GetSelectionRange(from, to);
    if (from < 0 || to > row->GetCount()) return nullptr;
    // The archive lives in its own scope and is closed before the copy. Closing flushes CArchive's
    // buffer into the memory file, so CopyFileToGlobal sees every stored byte. Returns nullptr
    // without a selection, without a row, or when the range runs past the row.
    CMemFile file(kClipboardGrowth);
    {
        CArchive ar(&file, CArchive::store, kClipboardBuffer);
        row->StoreRange(ar, from, to - from);
        ar.Close();
    }
    return CopyFileToGlobal(file);
}

CString CParagraph::GetSelectionText() {
    if (!HasSelection()) return CString();
    CElementRow* row = CaretRow();
    if (!row) return CString();
    int from = 0, to = 0;
    GetSelectionRange(from, to);
    // Returns the plain text of the same range that CopyToGlobal serializes.
    return row->GetText(from, to);
}

bool CParagraph::PasteText(HGLOBAL memory, int version) {
    if (!memory) return false;
    const SIZE_T size = ::GlobalSize(memory);
    // Rejects empty blocks and ones whose size does not fit the UINT length given to CMemFile. A
    // selection is deleted first, so the paste replaces it.
    if (size == 0 || size > 0x7FFFFFFF) return false;
    if (HasSelection()) DeleteSelection();
    CElementRow* row = CaretRow();
    if (!row) return false;
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(memory));
    if (!bytes) return false;
    int index = m_caret.index;
    bool complete = true;
    try {
        CMemFile file(bytes, (UINT)size);
        CArchive ar(&file, CArchive::load, kClipboardBuffer);
        // LoadRange advances index past each inserted element and reads the block according to
        // version. If it throws, what was inserted before the failure stays in the row.
        row->LoadRange(ar, version, index);
    } catch (CException* e) {
        e->Delete();
        complete = false;
    }
    ::GlobalUnlock(memory);
    // Global memory is unlocked on both the normal and the exception path. The caret lands after
    // the inserted elements. The result is true if loading completed or at least one element went
    // in.
    const bool inserted = index != m_caret.index;
    m_caret.index = index;
    Relayout(0);
    return complete || inserted;
}

// --- search ----------------------------------------------------------------------------

int CParagraph::FindNext(CFindState& state) {
    // The first call only proceeds in the paragraph recorded in state, continuing from
    // state.index. Later calls that reach another paragraph move state there and restart at index
    // 0.
    if (!state.started) {
        if (state.paragraph != this) return 0;
        state.started = 1;
    } else if (state.paragraph != this) {
        state.paragraph = this;
        state.index = 0;
    }
    return MatchAt(state);
}

int CParagraph::MatchAt(CFindState& state) {
    if (!state.text || !*state.text) return 0;
    // The comparison is exact and case-sensitive. A null or empty search text never matches.
    const int length = (int)wcslen(state.text);
    const int count = GetCount();
    int start = state.index < 0 ? 0 : state.index;
    while (start < count) {
        CString collected;
        int i = start;
        bool ended = false;
        // Only text-character elements add to collected. Other elements that do not end the search
        // are passed over, so a match can span them: "ab" over a, x, b selects all three elements.
        for (; i < count && collected.GetLength() < length; ++i) {
            CInlineElement* element = GetAt(i);
            const WORD code = element->m_kind;
            if (EndsSearch(code)) {
                ended = true;
                break;
            }
            if (IsTextCharCode(code)) collected += static_cast<CCharElement*>(element)->ch;
        }
        if (ended) {
            start = i + 1;
            continue;
        }
        // Fewer characters than the search text before the end means no later start can match
        // either.
        if (collected.GetLength() < length) return 0;
        if (wcsncmp(collected, state.text, length) == 0) {
            // The match is selected from its first element to one past its last. Storing i makes
            // the next call continue after the match.
            m_anchor = CTextPos(start, m_path);
            m_caret = CTextPos(i, m_path);
            state.index = i;
            return 1;
        }
        ++start;
    }
    return 0;
}
