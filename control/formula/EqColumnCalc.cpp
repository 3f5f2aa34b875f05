/*
 * Stacks digit rows on one shared cell grid. Measure derives a common cell width from all rows,
 * measures each row against it and puts the baseline below the first ruled row. Place sets the
 * rows at a fixed left offset with kRowGap between them, and Draw paints the rows and a rule in
 * the gap under each flagged row. ruleFlags stays parallel to rows through insert and remove, and
 * m_cell set by Measure is reused by Place, so Measure must run first.
 */
#include "control/formula/EqColumnCalc.h"

#include <algorithm>
#include <cstring>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// Fixed twip amounts: the cell's extra width, the rows' left offset, the structure's extra width,
// the dead band at each side for hit tests, and the inset of the rules.
constexpr int kCellExtra = 70;
constexpr int kRowsLeft = 157;
constexpr int kExtraWidth = 210;
constexpr int kBand = 70;
constexpr int kRuleInset = 52;

}  // namespace

int DigitCellWidth(CFormulaSlot* const* rows, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, rows[i]->GetCellWidth());
    // With no rows the width is just kCellExtra.
    return widest + kCellExtra;
}

CEqColumnCalc::~CEqColumnCalc() {
    for (CFormulaSlot*& row : rows) DeleteBox(row);
}

void CEqColumnCalc::Init(int count, const uint8_t* flags) {
    rowCount = (uint16_t)std::clamp(count, 1, kMaxRows);
    // Copies all twelve flags; with null the flags keep their zero initial values.
    if (flags) std::memcpy(ruleFlags, flags, kMaxRows);
    for (int i = 0; i < rowCount; ++i) rows[i] = NewSlot(BodyLevel());
}

void CEqColumnCalc::InsertRow(int index) {
    if (rowCount >= kMaxRows) return;
    // Same arithmetic as the brace group: -1 prepends and any index past the end appends.
    const int at = std::clamp(index + 1, 0, (int)rowCount);
    // Rows and flags move together so each flag stays with its row.
    for (int i = rowCount; i > at; --i) {
        rows[i] = rows[i - 1];
        ruleFlags[i] = ruleFlags[i - 1];
    }
    rows[at] = NewSlot(BodyLevel());
    ruleFlags[at] = 0;
    ++rowCount;
}

void CEqColumnCalc::RemoveRow(int index) {
    // Unlike the brace group, the last row can go too, leaving rowCount 0; Measure then yields
    // zero height and ascent.
    if (index < 0 || index >= rowCount) return;
    delete rows[index];
    for (int i = index; i + 1 < rowCount; ++i) {
        rows[i] = rows[i + 1];
        ruleFlags[i] = ruleFlags[i + 1];
    }
    --rowCount;
    // The freed slot and its flag are cleared so a later insert starts from a zero flag.
    rows[rowCount] = nullptr;
    ruleFlags[rowCount] = 0;
}

int CEqColumnCalc::GetCellWidth() {
    return DigitCellWidth(rows, rowCount);
}

int CEqColumnCalc::Find(const CElementRow* box) const {
    for (int i = 0; i < rowCount; ++i)
        if (rows[i] == box) return i;
    return -1;
}

int CEqColumnCalc::IndexOfRow(const CElementRow* box) const {
    return std::max(0, Find(box));
}

void CEqColumnCalc::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    int16_t count = 0;
    ar >> count;
    // All twelve flags are read before the count is checked, and a count of 0 is accepted.
    for (uint8_t& flag : ruleFlags) ar >> flag;
    CheckCount(count, 0, kMaxRows);
    for (int i = 0; i < count; ++i) {
        rows[i] = LoadSlot(ar, version, BodyLevel());
        rowCount = (uint16_t)(i + 1);
    }
}

void CEqColumnCalc::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    // Written as int16_t to match the type Load reads.
    ar << (int16_t)rowCount;
    for (uint8_t flag : ruleFlags) ar << flag;
    for (int i = 0; i < rowCount; ++i) rows[i]->Store(ar, version);
}

void CEqColumnCalc::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < rowCount; ++i) boxes.push_back(rows[i]);
}

void CEqColumnCalc::Measure() {
    // The cell width comes first because MeasureDigits needs it; Place reuses it from m_cell.
    m_cell = GetCellWidth();
    int widest = 0;
    height = 0;
    for (int i = 0; i < rowCount; ++i) {
        rows[i]->MeasureDigits(m_cell);
        widest = std::max<int>(widest, rows[i]->width);
        // Every row, the last one included, adds a trailing kRowGap.
        height += rows[i]->height + kRowGap;
    }
    width = widest + kExtraWidth;
    // Without flags the baseline follows row 1 when there are several rows, otherwise row 0; the
    // first flagged row overrides that. Three 300-high rows with row 2 flagged give an ascent of 3
    // × 352 = 1056, and with no flags 704.
    int first = rowCount > 1 ? 1 : 0;
    for (int i = 0; i < rowCount; ++i)
        if (ruleFlags[i]) {
            first = i;
            break;
        }
    ascent = 0;
    for (int i = 0; i <= first && i < rowCount; ++i) ascent += rows[i]->height + kRowGap;
}

void CEqColumnCalc::Place(int px, int py) {
    x = px;
    y = py;
    int top = py;
    for (int i = 0; i < rowCount; ++i) {
        rows[i]->PlaceDigits(px + kRowsLeft, top, m_cell);
        top += rows[i]->height + kRowGap;
    }
}

void CEqColumnCalc::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    for (int i = 0; i < rowCount; ++i) rows[i]->DrawOrFrame(pDC, zoom, xOffset, yOffset, mode, tc);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    for (int i = 0; i < rowCount; ++i) {
        if (!ruleFlags[i]) continue;
        // Each rule sits half a gap below its row's bottom, between that row and the next, inset
        // kRuleInset at both ends.
        const int ry = yOffset + TwipsToPixels(pDC, zoom, rows[i]->y + rows[i]->height + kRowGap / 2);
        pDC->MoveTo(Dx(pDC, zoom, xOffset, x + kRuleInset), ry);
        pDC->LineTo(Dx(pDC, zoom, xOffset, x + width - kRuleInset), ry);
    }
    pen.RestoreSelection(pDC);
}

bool CEqColumnCalc::HitTestPos(int px, int py, CTextPos& pos) {
    // Points in the side bands resolve to nothing.
    if ((px >= x && px < x + kBand) || (px >= x + width - kBand && px < x + width)) return false;
    std::vector<CFormulaBox*> candidates;
    for (int i = 0; i < rowCount; ++i) {
        CFormulaSlot* row = rows[i];
        // Each row's band reaches half a gap above and below, so every gap is split between its
        // neighbours.
        if (py >= row->y - kRowGap / 2 && py < row->y + row->height + kRowGap / 2) return ResolveIn(row, px, py, pos);
        candidates.push_back(row);
    }
    CFormulaBox* nearest = NearestBox(candidates, px, py);
    return nearest && ResolveIn(nearest, px, py, pos);
}

bool CEqColumnCalc::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    const int i = Find(box);
    return i > 0 && EnterStart(caret, rows[i - 1]);
}

bool CEqColumnCalc::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    const int i = Find(box);
    return i >= 0 && i + 1 < rowCount && EnterStart(caret, rows[i + 1]);
}
