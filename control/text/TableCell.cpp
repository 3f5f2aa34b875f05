/*
 * Each table cell is a text frame that also records the grid rows and columns it spans, its outer
 * position and size, and the origin of its text. Every layout recomputes the text size and then
 * calls MoveTo, which places the text origin according to the cell's vertical alignment; drawing
 * offsets the rows by that origin. An empty cell still writes a cell mark in RTF.
 */
#include "control/text/TableCell.h"

#include "control/base/Units.h"

uint8_t TableCellVerticalAlign(CDocElement* frame) {
    // A frame that is not a table cell is treated as centred.
    if (auto* cell = dynamic_cast<CTableCell*>(frame)) return cell->verticalAlign;
    return kCellAlignCentre;
}

CTableCell::CTableCell(CDocContext* document, CDocElement* parent)
    : CTextFrame(document, parent, kKindTextFrame, 0, 0, kAlignLeft) {}

CTableCell::CTableCell(CDocContext* document, CDocElement* parent, int32_t r0, int32_t c0, int32_t r1, int32_t c1,
                       int32_t cx, int32_t cy, int32_t w, int32_t h)
    : CTextFrame(document, parent, kKindTextFrame, w - kCellFrameInset, h - kCellFrameInset, kAlignLeft),
      firstRow(r0),
      firstColumn(c0),
      lastRow(r1),
      lastColumn(c1),
      x(cx),
      y(cy),
      cellWidth(w),
      cellHeight(h) {
    textX = cx + kCellTextMargin;
    textY = cy + kCellTextMargin;
    textWidth = w - kCellFrameInset;
    cellTextHeight = h - kCellFrameInset;
    // Relayout ends in MoveTo, which replaces the provisional text origin set above with one that
    // follows the vertical alignment.
    Relayout(1);
}

void CTableCell::Draw(CDC* pDC, double zoom, int originX, int originY, int mode, CTextContext* tc) {
    CElementRow::Draw(pDC, zoom, originX + TwipsToPixels(pDC, zoom, textX), originY + TwipsToPixels(pDC, zoom, textY),
                      mode, tc);
}

void CTableCell::Relayout(int full) {
    CTextFrame::Relayout(full);
    textWidth = width;
    // These are copied before MoveTo, because centre and bottom alignment need the new text
    // height.
    cellTextHeight = textHeight;
    MoveTo(x, y);
}

void CTableCell::SetSize(int32_t w, int32_t h) {
    cellWidth = w;
    cellHeight = h;
    width = w - kCellFrameInset;
    height = h - kCellFrameInset;
    Relayout(1);
}

void CTableCell::MoveTo(int32_t cx, int32_t cy) {
    x = cx;
    y = cy;
    const int32_t frameHeight = cellHeight - kCellFrameInset;
    switch (verticalAlign) {
    case kCellAlignTop:
        textX = cx + kCellTextMargin;
        textY = cy + kCellTextMargin;
        break;
    case kCellAlignCentre:
        textX = cx + kCellTextMargin;
        // Example: a frame height of 900 and a text height of 500 put the text 200 below the top
        // margin.
        textY = cy + kCellTextMargin + (frameHeight - cellTextHeight) / 2;
        break;
    case kCellAlignBottom:
        // The text ends 80 twips above the bottom edge, as cells have always placed it.
        textX = cx + kCellTextMargin;
        textY = cy + frameHeight - cellTextHeight;
        break;
    // An unknown alignment updates only the cell position; the text origin keeps its previous
    // value.
    default: break;
    }
}

void CTableCell::GetMinWidth(int32_t& minWidth, int32_t& maxHeight) const {
    // The width is never below the cell's minimum text width, and an empty cell gives a height of
    // 0.
    minWidth = kCellMinTextWidth;
    maxHeight = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const CInlineElement* e = GetAt(i);
        if (e->width > minWidth) minWidth = e->width;
        if (e->height > maxHeight) maxHeight = e->height;
    }
}

int32_t CTableCell::GetMinWidth() const {
    int32_t minWidth = 0, unused = 0;
    GetMinWidth(minWidth, unused);
    return minWidth;
}

void CTableCell::AppendTextOf(CTableCell* other) {
    // An empty cell, or a call with the cell itself, changes nothing.
    if (GetCount() == 0 || other == this) return;
    // The other cell's elements go in before this cell's last element, so that element stays last.
    // The other cell's positions are reset to its start, and only this cell is laid out again.
    MoveAllFrom(other, GetCount() - 1);
    other->m_caret = other->GetStartPos();
    other->m_anchor = other->m_caret;
    other->m_origin = other->m_caret;
    Relayout(1);
}

void CTableCell::ClearText() {
    while (GetCount() > 1) DeleteAt(0);
    m_caret = GetStartPos();
    m_anchor = m_caret;
    m_origin = m_caret;
    Relayout(1);
}

bool CTableCell::CaretLineTop(int32_t& top) {
    if (GetCount() == 0) return false;
    CTextPos pos = m_caret;
    ToTopLevelPos(pos);
    // Fails when the cell is empty or the caret maps outside its elements.
    if (pos.index < 0 || pos.index >= GetCount()) return false;
    top = GetAt(pos.index)->lineTop;
    return true;
}

bool CTableCell::IsCaretBelowFirstLine() {
    int32_t top = 0;
    // The caret's line is compared with the line of the first element; a failed lookup gives
    // false.
    return CaretLineTop(top) && top > GetAt(0)->lineTop;
}

bool CTableCell::IsCaretAboveLastLine() {
    int32_t top = 0;
    return CaretLineTop(top) && top < GetAt(GetCount() - 1)->lineTop;
}

void CTableCell::WriteRtfText(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours) {
    if (GetCount() == 0)
        fputs("\n\\cell\n", file);
    else
        WriteRtfRange(file, 0, GetCount(), fonts, colours);
}
