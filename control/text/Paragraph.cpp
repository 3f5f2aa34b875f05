/*
 * Keeps a top-level text row together with its current character and paragraph formats and its
 * caret and anchor, and moves positions between nested boxes and that row. A position names a row
 * by path and an element by index; LiftOnce, ToTopLevelPos and the selection code climb from a box
 * to the element that owns it, and on to the row that holds that element. Load and Store wrap the
 * row's record with the formats and the selection, and Store can write only a stored stretch of
 * elements instead of the whole row. SyncFormatsAtCaret copies the formats at the caret into the
 * edit state, and DrawWithCaret shows either the system caret or inverted selection bands.
 */
#include "control/text/Paragraph.h"

#include <algorithm>

#include "control/base/CharFormat.h"
#include "control/base/EditState.h"
#include "control/base/FontList.h"
#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/text/ParaMark.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

constexpr int16_t kShowDocTextSize = 420;
constexpr int kCaretWidth = 2;

}  // namespace

CParagraph::CParagraph(CDocContext* document, CDocElement* parent) : CElementRow(document, parent, 0) {
    // Paragraphs of a show document start with a text size of 420 in place of the format's
    // default.
    if (TextIsShowDoc(document)) m_charFormat.size = kShowDocTextSize;
}

bool CParagraph::GetActiveFormats(CCharFormat& charFormat, CParaFormat& paraFormat) {
    charFormat = m_charFormat;
    paraFormat = m_paraFormat;
    return true;
}

// Every point hits the paragraph itself, with hit code 0.
CDocElement* CParagraph::HitTest(int x, int y, UINT32& hitCode) {
    hitCode = 0;
    return this;
}

// --- records ---------------------------------------------------------------------------

void CParagraph::Load(CArchive& ar, int version) {
    // The fields before the row are read into copies first: a record too short to reach
    // its text leaves the paragraph as it was.
    CCharFormat charFormat;
    charFormat.Load(ar, version, TextFileVersion(m_pDocument));
    CParaFormat paraFormat;
    paraFormat.Load(ar, version);
    CTextPos caret, anchor;
    caret.Load(ar, version);
    anchor.Load(ar, version);
    INT32 active = 0;
    if (version == kRecordUndo) ar >> active;

    m_charFormat = charFormat;
    m_paraFormat = paraFormat;
    m_caret = caret;
    m_anchor = anchor;
    // A file record keeps the caret's path but moves the caret to index 0, and the anchor
    // collapses onto it.
    if (version == kRecordFile) {
        m_caret.index = 0;
        m_anchor = m_caret;
    } else if (version == kRecordUndo) {
        // The undo flag makes this paragraph the active object again when it was active at the
        // time of the snapshot.
        if (active)
            if (CEditState* state = GetEditState()) state->SetActiveObject(this);
    } else if (version == kRecordClipboard || version == kRecordClipboardAlt) {
        // Pasted text puts the caret at the start of the paragraph's own path, dropping the stored
        // selection.
        m_caret = CTextPos(0, m_path);
        m_anchor = m_caret;
    }
    // A position whose row exists but whose index lies outside 0 to count minus 1 goes back to
    // index 0 of the paragraph's path; a position whose row is not found is left as it is. With
    // three elements in the row, index 3 or index -1 is reset.
    auto repair = [this](CTextPos& pos) {
        CElementRow* row = FindRow(pos);
        if (row && (pos.index < 0 || pos.index > row->GetCount() - 1)) pos = CTextPos(0, m_path);
    };
    // The record holds the whole text with its end mark, so it replaces what the paragraph
    // held: an undo snapshot loads into the text it was taken from, and a frame made with a
    // size already has an end mark of its own.
    DeleteAll();
    try {
        CElementRow::Load(ar, version);
    } catch (...) {
        repair(m_caret);
        repair(m_anchor);
        repair(m_origin);
        throw;
    }
    repair(m_caret);
    repair(m_anchor);
    repair(m_origin);
}

void CParagraph::Store(CArchive& ar, int version) {
    m_charFormat.Store(ar, version);
    m_paraFormat.Store(ar, version);
    m_caret.Store(ar, version);
    m_anchor.Store(ar, version);
    if (version == kRecordUndo) {
        CEditState* state = GetEditState();
        ar << (INT32)(state && state->GetActiveObject() == this ? 1 : 0);
    }
    // Without a stored stretch the whole row is written; with one, only the elements from first to
    // last.
    if (!m_storedStretch) {
        CElementRow::Store(ar, version);
        return;
    }
    // Only the stretch: the row's record with the stretch's elements as its children.
    StoredStretch& stretch = *m_storedStretch;
    // Both ends are clamped to the row: with 10 elements, first 12 and last 15 become 10 and 9, so
    // a count of 0 is written. Bounding last by first minus 1 keeps the count from going negative.
    const int first = std::clamp(stretch.first, 0, GetCount()),
              last = std::clamp(stretch.last, first - 1, GetCount() - 1);
    ar << m_path << (BYTE)m_level;
    // Flushing first makes the file position match the bytes written, so countAt marks where the
    // element count begins and endAt marks where the stretch ends.
    ar.Flush();
    stretch.countAt = ar.GetFile()->GetPosition();
    ar << (INT32)(last + 1 - first);
    StoreChildren(ar, first, last + 1, version);
    ar.Flush();
    stretch.endAt = ar.GetFile()->GetPosition();
    stretch.written = true;
}

// --- positions -------------------------------------------------------------------------

void CParagraph::GetSelection(CTextPos& caret, CTextPos& anchor) const {
    caret = m_caret;
    anchor = m_anchor;
}

void CParagraph::SetCaretPos(CTextPos pos) {
    m_caret = pos;
    m_anchor = pos;
}

void CParagraph::SetSelection(CTextPos caret, CTextPos anchor) {
    m_caret = caret;
    m_anchor = anchor;
}

void CParagraph::GetSelectionRange(int& from, int& to) const {
    // An empty selection covers the caret's element alone: a caret at 5 gives the range 5 to 6.
    if (m_caret.index == m_anchor.index) {
        from = m_caret.index;
        to = m_caret.index + 1;
        return;
    }
    // Otherwise the range runs from the smaller index to the larger: caret 7 and anchor 3 give 3
    // to 7.
    from = m_caret.index < m_anchor.index ? m_caret.index : m_anchor.index;
    to = m_caret.index < m_anchor.index ? m_anchor.index : m_caret.index;
}

CInlineElement* CParagraph::GetCaretElement(int& index) {
    // The index is set even when no element is returned.
    index = m_caret.index;
    CElementRow* row = CaretRow();
    if (!row || index < 0 || index >= row->GetCount()) return nullptr;
    return row->GetAt(index);
}

bool CParagraph::GetCaretInfo(int& caretHeight, CPoint& position) {
    int index = 0;
    CInlineElement* element = GetCaretElement(index);
    if (!element) return false;
    // The caret stands at the top-left of its element and is as tall as that element.
    caretHeight = element->height;
    position = CPoint(element->x, element->y);
    return true;
}

CInlineElement* CParagraph::OwnerOf(CElementRow* row) {
    return row ? dynamic_cast<CInlineElement*>(row->GetParent()) : nullptr;
}

CElementRow* CParagraph::EnclosingRow(CElementRow* row) {
    CInlineElement* owner = OwnerOf(row);
    return owner ? owner->GetRow() : nullptr;
}

// Climbs one step: a position in a box becomes the position of the box's owner element in its
// enclosing row, which is just before the structure. A position anywhere in a box of the structure
// at index 4 becomes index 4 of the holding row. In a text row, or without an owner, the answer is
// false and the position is unchanged.
bool CParagraph::LiftOnce(CTextPos& pos) {
    CElementRow* row = FindRow(pos);
    if (!row || row->IsTextRow()) return false;
    CInlineElement* owner = OwnerOf(row);
    CElementRow* enclosing = EnclosingRow(row);
    if (!owner || !enclosing) return false;
    pos = CTextPos(enclosing->IndexOf(owner), enclosing->GetPath());
    return true;
}

void CParagraph::ToTopLevelPos(CTextPos& pos) {
    CElementRow* row = FindRow(pos);
    if (!row || row->IsTextRow()) return;
    CInlineElement* owner = nullptr;
    // Climbs until a text row is reached; owner is the last element climbed through, which is the
    // one that stands in that text row.
    while (row && !row->IsTextRow()) {
        owner = OwnerOf(row);
        row = EnclosingRow(row);
    }
    // A broken chain leaves the position unchanged.
    if (!row || !owner) return;
    pos = CTextPos(row->IndexOf(owner), row->GetPath());
}

CTextPos CParagraph::GetTopLevelCaret() {
    CTextPos pos = m_caret;
    CElementRow* row = FindRow(pos);
    if (!row || row->IsTextRow()) return pos;
    ToTopLevelPos(pos);
    // A lifted caret stands after the structure it was in: a caret inside the structure at index 4
    // gives index 5.
    if (pos.path != m_caret.path) ++pos.index;
    return pos;
}

CPoint CParagraph::GetPosPoint(CTextPos pos) {
    ToTopLevelPos(pos);
    CPoint point(0, 0);
    // An index outside the paragraph gives (0, 0) before any offset is added.
    if (pos.index >= 0 && pos.index < GetCount()) point = CPoint(GetAt(pos.index)->x, GetAt(pos.index)->y);
    if (m_kind == kKindTextFrame || m_kind == kKindTextBoxParagraph) {
        // A table cell lies in a table of a table object; a text box's text in the box.
        CDocElement* owner = GetParent();
        // For a text frame the offset is asked of the parent's parent, and for a text box
        // paragraph of the parent itself; it is added only when that owner answers true.
        if (owner && m_kind == kKindTextFrame) owner = owner->GetParent();
        int x = 0, y = 0;
        if (owner && owner->GetHeldTextOffset(this, x, y)) {
            point.x += x;
            point.y += y;
        }
    }
    return point;
}

bool CParagraph::IsAncestorRow(CElementRow* row, CElementRow* other) {
    // True when row is other itself, or any row that encloses other through owning elements.
    for (CElementRow* r = other; r; r = EnclosingRow(r))
        if (r == row) return true;
    return false;
}

void CParagraph::SetSelectionNormalized(CTextPos caret, CTextPos anchor) {
    // An end that had to be lifted out of a structure stands before it; the selection
    // then reaches over the structure so that the whole of it is selected.
    bool caretLifted = false;
    bool anchorLifted = false;
    // At most 256 rounds are run; if the two ends never meet, the selection collapses.
    for (int step = 0; step < 256; ++step) {
        if (caret.path == anchor.path) {
            // Suppose the caret is in a box of the structure at index 4 and the anchor is at index
            // 1 of the holding row. The caret is lifted to index 4, and since the anchor at 1 lies
            // before it, the caret moves to 5, so the range 1 to 5 covers the structure. With the
            // anchor at 6, the caret stays at 4 and the range 4 to 6 covers it as well.
            if (caretLifted && anchorLifted) {
                if (caret.index >= anchor.index)
                    ++caret.index;
                else
                    ++anchor.index;
            } else if (caretLifted) {
                if (anchor.index <= caret.index) ++caret.index;
            } else if (anchorLifted) {
                if (caret.index <= anchor.index) ++anchor.index;
            }
            m_caret = caret;
            m_anchor = anchor;
            return;
        }
        CElementRow* c = FindRow(caret);
        CElementRow* a = FindRow(anchor);
        // A position whose row is not found collapses the selection onto the caret the paragraph
        // already holds; the arguments are not kept.
        if (!a || !c) {
            m_anchor = m_caret;
            return;
        }
        CInlineElement* caretOwner = OwnerOf(c);
        // When both ends are in boxes of the same structure, the whole structure is selected, with
        // the anchor before it and the caret after it.
        if (caretOwner && caretOwner == OwnerOf(a) && !c->IsTextRow() && !a->IsTextRow()) {
            CElementRow* row = caretOwner->GetRow();
            if (!row) {
                m_anchor = m_caret;
                return;
            }
            const int index = row->IndexOf(caretOwner);
            m_anchor = CTextPos(index, row->GetPath());
            m_caret = CTextPos(index + 1, row->GetPath());
            return;
        }
        // When one end's row encloses the other's, only the deeper end is lifted, step by step,
        // until both ends are in that row.
        if (IsAncestorRow(c, a)) {
            while (FindRow(anchor) != c && LiftOnce(anchor)) anchorLifted = true;
        } else if (IsAncestorRow(a, c)) {
            while (FindRow(caret) != a && LiftOnce(caret)) caretLifted = true;
        } else {
            // Otherwise both ends climb one level per round, until their paths meet or neither can
            // climb.
            const bool liftedCaret = LiftOnce(caret);
            const bool liftedAnchor = LiftOnce(anchor);
            if (!liftedCaret && !liftedAnchor) {
                m_anchor = m_caret;
                return;
            }
            caretLifted = caretLifted || liftedCaret;
            anchorLifted = anchorLifted || liftedAnchor;
        }
    }
    m_anchor = m_caret;
}

// --- formats ---------------------------------------------------------------------------

namespace {

// The face of the nearest element of the classes [lo, hi] at or before the index, looking
// into enclosing rows from a nested one. Element 0 of a row counts only when the search
// starts there.
bool FindFaceBack(CElementRow* row, int index, WORD lo, WORD hi, CString& face, bool& reachedTop) {
    while (row) {
        // An index past the end starts the search at the last element.
        const int last = index < row->GetCount() ? index : row->GetCount() - 1;
        // Element 0 is searched only when the index is 0, whether in the starting row or in an
        // enclosing row reached through an owner at index 0.
        const int first = index == 0 ? 0 : 1;
        for (int i = last; i >= first; --i) {
            const WORD code = row->GetAt(i)->m_kind;
            if (code >= lo && code <= hi) {
                face = row->GetAt(i)->format.face;
                return true;
            }
        }
        // A text row ends the climb without a match; reachedTop tells the caller that the search
        // ran out there rather than at a broken chain.
        if (row->IsTextRow()) {
            reachedTop = true;
            return false;
        }
        auto* owner = dynamic_cast<CInlineElement*>(row->GetParent());
        CElementRow* enclosing = owner ? owner->GetRow() : nullptr;
        if (!enclosing) return false;
        // The search goes on at the owner's index, so the owner itself and the elements before it
        // are searched next.
        index = enclosing->IndexOf(owner);
        row = enclosing;
    }
    return false;
}

}  // namespace

void CParagraph::SyncFormatsAtCaret(bool withCharFormat) {
    CEditState* state = GetEditState();
    if (withCharFormat) {
        int index = 0;
        // A caret at no element leaves the character format and the faces as they were.
        if (CInlineElement* element = GetCaretElement(index)) {
            m_charFormat = element->format;
            if (state) {
                state->charFormat = element->format;
                CElementRow* row = CaretRow();
                CString face;
                bool top = false;
                // The CJK face follows the nearest CJK element back from the caret. When there is
                // none up to the text row, a face that is not Chinese is replaced by kSimSunFace,
                // and a Chinese face is kept.
                if (FindFaceBack(row, index, kRoleCjk, kRoleCjkClosing, face, top))
                    state->cjkFace = face;
                else if (top && !FontIsChinese(state->cjkFace))
                    state->cjkFace = kSimSunFace;
                top = false;
                // The Latin face follows the nearest element of the classes from kRoleSpace to
                // kRoleDigit. When there is none up to the text row, a Chinese face is replaced by
                // kTimesFace.
                if (FindFaceBack(row, index, kRoleSpace, kRoleDigit, face, top))
                    state->latinFace = face;
                else if (top && FontIsChinese(state->latinFace))
                    state->latinFace = kTimesFace;
            }
        }
    }
    // The paragraph format is taken at the caret's top-level index, so a caret inside a structure
    // uses the format where the structure stands; this runs whether or not withCharFormat is set.
    CTextPos pos = m_caret;
    ToTopLevelPos(pos);
    m_paraFormat = GetParaFormatAt(pos.index);
    if (state) state->paraFormat = m_paraFormat;
}

// --- caret and selection drawing -------------------------------------------------------

void CParagraph::DrawWithCaret(CDC* pDC, double zoom, int x, int y) {
    // Nothing is drawn unless the caret is enabled and TextIsDialogFree answers true.
    if (!GetToolState().IsCaretEnabled() || !TextIsDialogFree()) return;
    CElementRow* row = CaretRow();
    if (!row) return;
    CWnd* canvas = GetCanvas();
    // Without a selection, the system caret is destroyed and created anew at the height of the
    // caret element, then set at that element's top-left, offset by x and y.
    if (!HasSelection()) {
        int index = 0;
        CInlineElement* element = GetCaretElement(index);
        if (!element || !canvas) return;
        const int h = TwipsToPixels(pDC, zoom, element->height);
        const int ex = TwipsToPixels(pDC, zoom, element->x);
        const int ey = TwipsToPixels(pDC, zoom, element->y);
        canvas->HideCaret();
        CWnd::DestroyCaret();
        canvas->CreateSolidCaret(kCaretWidth, h);
        CWnd::SetCaretPos(CPoint(x + ex, y + ey));
        canvas->ShowCaret();
        return;
    }
    // With a selection, the system caret is removed and the selection is shown by inverting
    // rectangles instead.
    if (canvas) {
        canvas->HideCaret();
        CWnd::DestroyCaret();
    }
    int from = 0, to = 0;
    GetSelectionRange(from, to);
    // The range is clamped to the caret row: to at the row's count here, and from at 0 in the
    // loop.
    if (to > row->GetCount()) to = row->GetCount();
    const int markWidth = TruncToInt(GetEndParBitmapSize().cx * zoom);
    CRect band;
    bool open = false;
    for (int i = from < 0 ? 0 : from; i < to; ++i) {
        CInlineElement* element = row->GetAt(i);
        const int left = x + TwipsToPixels(pDC, zoom, element->x);
        const int top = y + TwipsToPixels(pDC, zoom, element->lineTop);
        const int bottom = top + TwipsToPixels(pDC, zoom, element->lineHeight);
        // Marks are as wide as the end-of-paragraph bitmap; other elements take the advance the
        // line gave them.
        const int w = IsMarkCode(element->m_kind) ? markWidth : TwipsToPixels(pDC, zoom, element->advance);
        // Elements that share a line top join one band, which is stretched to the right edge of
        // the latest element; the band keeps the bottom of its first element.
        if (open && top == band.top) {
            band.right = left + w;
            continue;
        }
        // A new line top inverts the finished band before the next one starts; the last band is
        // inverted after the loop.
        if (open) pDC->InvertRect(&band);
        band = CRect(left, top, left + w, bottom);
        open = true;
    }
    if (open) pDC->InvertRect(&band);
}
