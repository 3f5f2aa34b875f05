/*
 * Lays out a formula box on one line. Measure measures the children, sums their widths, merges
 * their extents with MergeExtent and stores each child's offset relative to the box; Place then
 * moves every child to page coordinates on the box's baseline. Measure must run before Place,
 * since Place reads the height and ascent that Measure left.
 */
#include "control/text/FormulaBox.h"

#include "control/text/EqPlaceholder.h"
#include "control/text/ParaMark.h"
#include "platform/Archive.h"

// Example: H 300, A 200 (descent 100) merged with h 250, a 100 gives H 350, A 200. Merging h 400,
// a 350 next gives H 500, A 350, and the descent stays 150. A zero H takes the element's values as
// they are.
void MergeExtent(int32_t& H, int32_t& A, int32_t h, int32_t a) {
    if (H == 0) {
        H = h;
        A = a;
    }
    if (h - a + A > H) H = h - a + A;
    if (A < a) {
        H += a - A;
        A = a;
    }
}

void CFormulaBox::InitEmpty(CCharFormat format) {
    auto placeholder = new CEqPlaceholder(m_pDocument, this);
    placeholder->format = format;
    Add(placeholder);
    auto mark = new CParaMark(m_pDocument, this, kCodeEndMark);
    mark->format = format;
    Add(mark);
}

void CFormulaBox::MeasureChildren() {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CInlineElement* child = GetAt(i);
        child->Measure();
        // Of consecutive CJK opening brackets, each one after the first is halved; of consecutive
        // closing marks, each one before the last is halved.
        if (child->m_kind == kRoleCjkOpening && i > 0 && GetAt(i - 1)->m_kind == kRoleCjkOpening)
            child->width /= 2;
        else if (child->m_kind == kRoleCjkClosing && i + 1 < count && GetAt(i + 1)->m_kind == kRoleCjkClosing)
            child->width /= 2;
    }
}

void CFormulaBox::Load(CArchive& ar, int version) {
    CElementRow::Load(ar, version);
    if (version == kRecordSelfContained) {
        INT32 v[5];
        // Read in the order Store writes them: x, y, width, height, ascent.
        for (INT32& value : v) ar >> value;
        x = v[0];
        y = v[1];
        width = v[2];
        height = v[3];
        ascent = v[4];
    }
}

void CFormulaBox::Store(CArchive& ar, int version) {
    CElementRow::Store(ar, version);
    if (version == kRecordSelfContained) ar << (INT32)x << (INT32)y << (INT32)width << (INT32)height << (INT32)ascent;
}

void CFormulaBox::MergeChildExtents(int end) {
    height = 0;
    ascent = 0;
    for (int i = 0; i < end; ++i) MergeExtent(height, ascent, GetAt(i)->height, GetAt(i)->ascent);
}

int CFormulaBox::HalfPlaceholderHeight() {
    return GetCount() > 0 ? GetAt(0)->GetTextHeight() / 2 : 0;
}

void CFormulaBox::Measure() {
    MeasureChildren();
    const int count = GetCount();
    width = 0;
    for (int i = 0; i < count; ++i) width += GetAt(i)->width;
    MergeChildExtents(count);
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        CInlineElement* child = GetAt(i);
        child->x = sum;
        child->y = ascent - child->ascent;
        child->lineTop = y;
        sum += child->width;
    }
    // The placeholder is 0 wide, so this keeps an empty box from collapsing to no width.
    if (width == 0) width = HalfPlaceholderHeight();
}

void CFormulaBox::Place(int px, int py) {
    x = px;
    y = py;
    int sum = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CInlineElement* child = GetAt(i);
        child->lineTop = py;
        child->lineHeight = (uint16_t)height;
        child->advance = (uint16_t)child->width;
        child->Place(px + sum, py + ascent - child->ascent);
        sum += child->width;
    }
}
