/*
 * Lays out formula slots in fixed columns. Digit layouts give each element between placeholder and
 * end mark a cell of one width (MeasureDigits, then PlaceDigits). Group layouts cut the content at
 * spaces with ScanGroup and right-align each group at fixed steps (MeasureGroups, then
 * PlaceGroups). Each measure pass runs MeasureChildren and merges extents over every child except
 * the end mark, and the place passes use the height and ascent it left. Drawing skips the
 * placeholder and frames an empty slot in gray.
 */
#include "control/text/FormulaSlot.h"

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/text/EqPlaceholder.h"
#include "platform/Dc.h"

namespace {

constexpr int kEmptyFrameExtra = 4;  // pixels added on the right of an empty slot's frame

}  // namespace

int CFormulaSlot::GetCellWidth() {
    MeasureChildren();
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->width > widest) widest = GetAt(i)->width;
    return widest != 0 ? widest : HalfPlaceholderHeight();
}

void CFormulaSlot::MeasureDigits(int c) {
    MeasureChildren();
    const int count = GetCount();
    // count - 2 is the number of elements between the placeholder and the end mark: five children
    // with c 240 give a width of 720.
    width = c * (count - 2);
    MergeChildExtents(count - 1);
    if (width == 0) width = count > 0 ? GetAt(0)->GetTextHeight() : 0;
}

void CFormulaSlot::PlaceDigits(int px, int py, int c) {
    x = px;
    y = py;
    int cell = px;
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        // The placeholder and the first digit share x, digit k (at index k) starts k - 1 cells to
        // the right, and the end mark lands at the right edge.
        if (i >= 2) cell += c;
        child->lineTop = py;
        child->advance = (uint16_t)c;
        child->lineHeight = (uint16_t)height;
        child->Place(cell, py + ascent - child->ascent);
    }
}

int CFormulaSlot::ScanGroup(int& index) {
    int sum = 0;
    const int count = GetCount();
    while (index < count) {
        CInlineElement* child = GetAt(index++);
        // The separator's width is left out, and each call consumes at least one child, so the
        // callers' loops end.
        if (child->m_kind == kRoleSpace || child->m_kind == kCodeEndMark) break;
        sum += child->width;
    }
    return sum;
}

int CFormulaSlot::GetGroupWidth() {
    MeasureChildren();
    int widest = 0;
    for (int index = 1; index < GetCount();) {
        int w = ScanGroup(index);
        if (w > widest) widest = w;
    }
    return widest != 0 ? widest : HalfPlaceholderHeight();
}

void CFormulaSlot::MeasureGroups(int firstWidth, int gap) {
    MeasureChildren();
    int groups = 0;
    for (int index = 1; index < GetCount();) {
        ScanGroup(index);
        ++groups;
    }
    width = firstWidth + gap * (groups - 1);
    MergeChildExtents(GetCount() - 1);
}

void CFormulaSlot::PlaceGroups(int px, int py, int firstGap, int gap) {
    x = px;
    y = py;
    const int count = GetCount();
    if (count == 0) return;
    CInlineElement* placeholder = GetAt(0);
    placeholder->lineTop = py;
    placeholder->advance = 0;
    placeholder->lineHeight = (uint16_t)height;
    placeholder->Place(px, py + ascent - placeholder->ascent);
    int right = px + firstGap;
    // Example: with firstGap 600 and gap 480, group 1 ends at x + 600 and group 2 at x + 1080,
    // whatever their widths.
    for (int index = 1, k = 1; index < count; ++k) {
        if (k > 1) right += gap;
        const int first = index;
        const int groupWidth = ScanGroup(index);
        int cx = right - groupWidth;
        // The range includes the separator that ScanGroup stepped past, so the separator is placed
        // at the group's right edge.
        for (int i = first; i < index; ++i) {
            CInlineElement* child = GetAt(i);
            child->lineTop = py;
            child->advance = (uint16_t)child->width;
            child->lineHeight = (uint16_t)height;
            child->Place(cx, py + ascent - child->ascent);
            cx += child->width;
        }
    }
}

int CFormulaSlot::GetFirstNonSpaceX() {
    const int count = GetCount();
    for (int i = 1; i < count - 1; ++i)
        if (GetAt(i)->m_kind != kRoleSpace) return GetAt(i)->x;
    // With no non-space content this is the placeholder's x; with no children it is the box's own
    // x.
    return count > 0 ? GetAt(0)->x : x;
}

int CFormulaSlot::GetLastNonSpaceX() {
    const int count = GetCount();
    // An empty slot ends half the placeholder's text height to its right, the width Measure gives
    // an empty box.
    if (count <= 2) return count > 0 ? GetAt(0)->x + GetAt(0)->GetTextHeight() / 2 : x;
    for (int i = count - 2; i >= 1; --i)
        if (GetAt(i)->m_kind != kRoleSpace) return GetAt(i)->x + GetAt(i)->width;
    CInlineElement* last = GetAt(count - 2);
    return last->x + last->width;
}

void CFormulaSlot::DrawEmptyFrame(CDC* pDC, double zoom, int xOffset, int yOffset) {
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset;
    const int top = TwipsToPixels(pDC, zoom, y) + yOffset;
    const int right = TwipsToPixels(pDC, zoom, x + width) + xOffset + kEmptyFrameExtra;
    const int bottom = TwipsToPixels(pDC, zoom, y + height) + yOffset;
    DrawEmptySlotFrame(pDC, left, top, right, bottom);
}

void CFormulaSlot::DrawCells(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    for (int i = 1; i < GetCount(); ++i) GetAt(i)->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    // When the slot holds only placeholder and end mark, the placeholder skipped above is replaced
    // by a frame over the whole slot.
    if (GetCount() == 2 && mode == kDrawScreen) DrawEmptyFrame(pDC, zoom, xOffset, yOffset);
}

void CFormulaSlot::DrawOrFrame(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    if (mode == kDrawScreen) {
        bool blank = true;
        for (int i = 0; i < GetCount() && blank; ++i) {
            const WORD code = GetAt(i)->m_kind;
            blank = code == kRoleSpace || code == kCodePlaceholder || code == kCodeEndMark;
        }
        if (blank) {
            DrawEmptyFrame(pDC, zoom, xOffset, yOffset);
            return;
        }
    }
    Draw(pDC, zoom, xOffset, yOffset, kDrawScreen, tc);
}
