/*
 * Two division layouts. CEqLongDivision holds a divisor and 1 to kMaxRows digit rows: with one row
 * the divisor and the row share a baseline side by side, and with more the rows stand on a shared
 * digit grid with the divisor level with row 1 under a bracket and rules under later pairs of
 * rows. CEqShortDivision holds lineCount lines and one divisor fewer, each divisor beside its line
 * and framed by an L-shaped bracket, staggered further left the higher it is. In both classes
 * Measure stores layout values that Place and Draw reuse, so they must run Measure, Place, Draw.
 */
#include "control/formula/EqDivision.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/formula/EqColumnCalc.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// All of these are twips; kHalfGap is half of kRowGap.
constexpr int kRowGap = 52;
constexpr int kHalfGap = 26;
constexpr int kDivisionBand = 70;
constexpr int kDigitAllowance = 226;
constexpr int kPlainAllowance = 278;
constexpr int kRowsAfterDivisor = 174;
constexpr int kDivisorStep = 210;  // a higher divisor sits a quarter of this further left
constexpr int kLadderExtra = 182;
constexpr int kLadderIndent = 78;

void DivisionLine(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

bool InBand(const CFormulaBox* box, int left, int right, int px, int py) {
    // A box's band is the given horizontal range across its height plus half a gap above and
    // below.
    return px >= left && px < right && py >= box->y - kHalfGap && py < box->y + box->height + kHalfGap;
}

}  // namespace

// --- long division -------------------------------------------------------------------------

CEqLongDivision::~CEqLongDivision() {
    // Every row slot is visited, then the divisor.
    for (CFormulaSlot*& row : rows) DeleteBox(row);
    DeleteBox(divisor);
}

void CEqLongDivision::Init(int16_t count, uint8_t layout) {
    // Clamped into 1..kMaxRows.
    rowCount = (int16_t)std::clamp<int>(count, 1, kMaxRows);
    digitLayout = layout;
    for (int i = 0; i < rowCount; ++i) rows[i] = NewSlot(BodyLevel());
    divisor = NewBox(BodyLevel());
}

void CEqLongDivision::AddRows() {
    // Rows come in pairs and are added only when both fit.
    if (rowCount + 2 > kMaxRows) return;
    rows[rowCount++] = NewSlot(BodyLevel());
    rows[rowCount++] = NewSlot(BodyLevel());
}

void CEqLongDivision::RemoveRows() {
    // Removes the last two rows and never goes below one: 3 rows become 1, and with 2 or fewer
    // nothing changes.
    if (rowCount < 3) return;
    for (int k = 0; k < 2; ++k) DeleteBox(rows[--rowCount]);
}

int CEqLongDivision::SubtractionRuleCount() const {
    // Rules exist only for even counts of four or more: 6 rows give 2 rules, after rows 2 and 4;
    // an odd count such as 5 gives none.
    return rowCount >= 4 && rowCount % 2 == 0 ? (rowCount - 2) / 2 : 0;
}

int CEqLongDivision::Find(const CElementRow* box) const {
    for (int i = 0; i < rowCount; ++i)
        if (rows[i] == box) return i;
    return -1;
}

void CEqLongDivision::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    int16_t count = 0;
    // The count and the layout byte come first; the divisor follows all rows, as Store writes it.
    ar >> count >> digitLayout;
    CheckCount(count, 1, kMaxRows);
    for (int i = 0; i < count; ++i) {
        rows[i] = LoadSlot(ar, version, BodyLevel());
        // rowCount counts only rows that have loaded.
        rowCount = (int16_t)(i + 1);
    }
    divisor = LoadBox(ar, version, BodyLevel());
}

void CEqLongDivision::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << rowCount << digitLayout;
    for (int i = 0; i < rowCount; ++i) rows[i]->Store(ar, version);
    divisor->Store(ar, version);
}

void CEqLongDivision::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < rowCount; ++i) boxes.push_back(rows[i]);
    // A missing divisor is left out.
    if (divisor) boxes.push_back(divisor);
}

int CEqLongDivision::CellWidth() {
    return DigitCellWidth(rows, rowCount);
}

void CEqLongDivision::Measure() {
    divisor->Measure();
    m_cell = CellWidth();
    CFormulaSlot* dividend = rows[DividendIndex()];
    // One row: the digit grid is used only when digitLayout is set, the two boxes share the ascent
    // m_b, and a half gap is added on top.
    if (rowCount == 1) {
        if (digitLayout)
            dividend->MeasureDigits(m_cell);
        else
            dividend->Measure();
        m_b = std::max<int>(divisor->ascent, dividend->ascent);
        // The allowance depends on the layout, kDigitAllowance on the grid and kPlainAllowance
        // otherwise.
        width = dividend->width + divisor->width + (digitLayout ? kDigitAllowance : kPlainAllowance);
        height = m_b + std::max<int>(divisor->height - divisor->ascent, dividend->height - dividend->ascent) + kHalfGap;
        ascent = m_b + kHalfGap;
        return;
    }
    int widest = 0;
    for (int i = 0; i < rowCount; ++i) {
        rows[i]->MeasureDigits(m_cell);
        widest = std::max<int>(widest, rows[i]->width);
    }
    m_b = std::max<int>(divisor->ascent, dividend->ascent);
    // m_l1 is the height of the line the dividend shares with the divisor: the common ascent plus
    // the larger descent. It stands in for row 1's own height.
    m_l1 = m_b + std::max<int>(divisor->height - divisor->ascent, dividend->height - dividend->ascent);
    height = 0;
    // Every row adds a gap, and row 1 counts with m_l1.
    for (int i = 0; i < rowCount; ++i) height += (i == 1 ? m_l1 : rows[i]->height) + kRowGap;
    width = divisor->width + widest + kDigitAllowance;
    // The baseline is that of the line after row 0: its height, one gap, then m_b.
    ascent = rows[0]->height + kRowGap + m_b;
}

void CEqLongDivision::Place(int px, int py) {
    x = px;
    y = py;
    // Rows start kRowsAfterDivisor to the right of the divisor's width.
    const int left = px + divisor->width + kRowsAfterDivisor;
    if (rowCount == 1) {
        // Divisor and row share the baseline m_b, a half gap below the top; the divisor is
        // indented kRowGap.
        divisor->Place(px + kRowGap, py + m_b - divisor->ascent + kHalfGap);
        const int top = py + m_b - rows[0]->ascent + kHalfGap;
        if (digitLayout)
            rows[0]->PlaceDigits(left, top, m_cell);
        else
            rows[0]->Place(left, top);
        return;
    }
    int top = py;
    for (int i = 0; i < rowCount; ++i) {
        rows[i]->PlaceDigits(left, top, m_cell);
        // The same step as Measure, so the rows land on the heights it summed.
        top += (i == 1 ? m_l1 : rows[i]->height) + kRowGap;
    }
    // The divisor's top is level with row 1's.
    divisor->Place(px + kRowGap, rows[1]->y);
}

void CEqLongDivision::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    auto X = [&](int twips) { return Dx(pDC, zoom, xOffset, twips); };
    auto Y = [&](int twips) { return yOffset + TwipsToPixels(pDC, zoom, twips); };
    // xL is kRowGap left of the rows, xR the top bar's right end and xD the divisor's right edge.
    const int xL = X(rows[0]->x - kRowGap), xR = X(x + width - kRowGap), xD = X(divisor->x + divisor->width);
    // With one row the bracket spans the whole height; otherwise it runs from half a gap above row
    // 1 to the divisor's bottom.
    const int yT = rowCount == 1 ? Y(y) : Y(rows[1]->y - kHalfGap);
    const int yB = rowCount == 1 ? Y(y + height) : Y(divisor->y + divisor->height);
    // u lies three quarters of the way down and v between the top and u; the curve starts at the
    // bar's left end and ends at the divisor's lower right corner.
    const int u = (yT + 3 * yB) / 4, v = (yT + u) / 2;
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    DivisionLine(pDC, xR, yT, xL, yT);
    const POINT bracket[] = {{xL, yT}, {xL, v}, {(xL + xD) / 2, (u + yB) / 2}, {xD, yB}};
    ::PolyBezier(pDC->GetSafeHdc(), bracket, 4);
    // Rule k sits half a gap below row r = 2 + 2k and spans the non-space digits of rows r and r +
    // 1, extended by kRowGap at each side.
    for (int k = 0, r = 2; k < SubtractionRuleCount(); ++k, r += 2) {
        const int f = std::min(rows[r]->GetFirstNonSpaceX(), rows[r + 1]->GetFirstNonSpaceX());
        const int l = std::max(rows[r]->GetLastNonSpaceX(), rows[r + 1]->GetLastNonSpaceX());
        const int ry = Y(rows[r]->y + rows[r]->height + kHalfGap);
        DivisionLine(pDC, X(f - kRowGap), ry, X(l + kRowGap), ry);
    }
    pen.RestoreSelection(pDC);
}

bool CEqLongDivision::HitTestPos(int px, int py, CTextPos& pos) {
    // Points in the side bands resolve to nothing.
    if ((px >= x && px < x + kDivisionBand) || (px >= x + width - kDivisionBand && px < x + width)) return false;
    for (int i = 0; i < rowCount; ++i) {
        if (!InBand(rows[i], x, x + width, px, py)) continue;
        // In the dividend's band, points left of two thirds of the way from the divisor's right
        // edge to rows[0]->x - 52 go to the divisor; with 500 and 800 that threshold is 665.
        if (i == DividendIndex() && px < (divisor->x + divisor->width + 2 * rows[0]->x - 104) / 3)
            return ResolveIn(divisor, px, py, pos);
        return ResolveIn(rows[i], px, py, pos);
    }
    // Outside every row band, a point inside the divisor goes there directly.
    if (Inside(divisor, px, py)) return ResolveIn(divisor, px, py, pos);
    std::vector<CFormulaBox*> candidates(rows, rows + rowCount);
    CFormulaBox* row = NearestBox(candidates, px, py);
    // The rows come first, so the divisor wins only when strictly nearer.
    return ResolveIn(NearestBox({row, divisor}, px, py), px, py, pos);
}

bool CEqLongDivision::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    // Left from any row enters the divisor at its end.
    return Find(box) >= 0 && EnterEnd(caret, divisor);
}

bool CEqLongDivision::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    // Right from the divisor enters the dividend at its start.
    return box == divisor && EnterStart(caret, rows[DividendIndex()]);
}

bool CEqLongDivision::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    // Up from the divisor goes to row 0 when there are several rows; down goes to row 2 when it
    // exists.
    if (box == divisor) return rowCount > 1 && EnterStart(caret, rows[0]);
    const int i = Find(box);
    return i > 0 && EnterStart(caret, rows[i - 1]);
}

bool CEqLongDivision::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box == divisor) return rowCount > 2 && EnterStart(caret, rows[2]);
    const int i = Find(box);
    return i >= 0 && i + 1 < rowCount && EnterStart(caret, rows[i + 1]);
}

// --- short division ------------------------------------------------------------------------

CEqShortDivision::~CEqShortDivision() {
    // Every line slot and every divisor slot is visited.
    for (CFormulaSlot*& line : lines) DeleteBox(line);
    for (CFormulaBox*& box : divisors) DeleteBox(box);
}

void CEqShortDivision::Init(int16_t count) {
    // Clamped into 2..kMaxLines; one divisor is made for every line but the last.
    lineCount = (int16_t)std::clamp<int>(count, 2, kMaxLines);
    for (int i = 0; i < lineCount; ++i) lines[i] = NewSlot(BodyLevel());
    for (int i = 0; i + 1 < lineCount; ++i) divisors[i] = NewBox(BodyLevel());
}

void CEqShortDivision::AddRow(int line) {
    // An invalid line index or a full ladder leaves everything unchanged.
    if (lineCount >= kMaxLines || line < 0 || line >= lineCount) return;
    const int n = lineCount;
    for (int i = n; i > line + 1; --i) lines[i] = lines[i - 1];
    lines[line + 1] = NewSlot(BodyLevel());
    const int at = std::min(line + 1, n - 1);
    for (int i = n - 1; i > at; --i) divisors[i] = divisors[i - 1];
    divisors[at] = NewBox(BodyLevel());
    ++lineCount;
}

void CEqShortDivision::RemoveRow(int line) {
    // Never fewer than two lines.
    if (lineCount <= 2 || line < 0 || line >= lineCount) return;
    const int n = lineCount;
    delete lines[line];
    for (int i = line; i + 1 < n; ++i) lines[i] = lines[i + 1];
    lines[n - 1] = nullptr;
    const int at = std::min(line, n - 2);
    delete divisors[at];
    for (int i = at; i + 1 < n - 1; ++i) divisors[i] = divisors[i + 1];
    // Freed slots are cleared so nothing stale stays past the counts.
    divisors[n - 2] = nullptr;
    --lineCount;
}

int CEqShortDivision::LineOf(const CElementRow* box) const {
    for (int i = 0; i < lineCount; ++i)
        if (lines[i] == box) return i;
    return -1;
}

int CEqShortDivision::DivisorOf(const CElementRow* box) const {
    for (int i = 0; i + 1 < lineCount; ++i)
        if (divisors[i] == box) return i;
    return -1;
}

int CEqShortDivision::IndexOfBox(const CElementRow* box) const {
    const int line = LineOf(box);
    if (line >= 0) return line;
    // Lines are searched before divisors, and an unknown box gives 0, so a line index and a
    // divisor index can coincide.
    return std::max(0, DivisorOf(box));
}

void CEqShortDivision::GetColumnParams(int& gw, int& gap) {
    gw = 0;
    for (int i = 0; i < lineCount; ++i) gw = std::max(gw, lines[i]->GetGroupWidth());
    // gw is the widest group of any line, and gap is that plus kColumnGap.
    gap = gw + kColumnGap;
}

void CEqShortDivision::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    int16_t count = 0;
    ar >> count;
    // At least two lines.
    CheckCount(count, 2, kMaxLines);
    // The count covers what was read so far, so that a failing box leaves nothing behind.
    for (int i = 0; i < count; ++i) {
        lines[i] = LoadSlot(ar, version, BodyLevel());
        lineCount = (int16_t)(i + 1);
    }
    // The divisors follow all lines, one fewer than the count.
    for (int i = 0; i + 1 < count; ++i) divisors[i] = LoadBox(ar, version, BodyLevel());
}

void CEqShortDivision::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << lineCount;
    for (int i = 0; i < lineCount; ++i) lines[i]->Store(ar, version);
    for (int i = 0; i + 1 < lineCount; ++i) divisors[i]->Store(ar, version);
}

void CEqShortDivision::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < lineCount; ++i) boxes.push_back(lines[i]);
    for (int i = 0; i + 1 < lineCount; ++i)
        if (divisors[i]) boxes.push_back(divisors[i]);
}

int CEqShortDivision::StepAscent(int i) const {
    // The common ascent of line i and divisor i, so both share a baseline.
    return std::max<int>(lines[i]->ascent, divisors[i]->ascent);
}

int CEqShortDivision::StepHeight(int i) const {
    // The line's height moved down by its alignment offset, or the divisor's height if that is
    // larger; line ascent 200 and height 300 with divisor ascent 250 and height 320 give max(320,
    // 350) = 350.
    return std::max<int>(divisors[i]->height, lines[i]->height + StepAscent(i) - lines[i]->ascent);
}

void CEqShortDivision::Measure() {
    const int n = lineCount;
    for (int i = 0; i + 1 < n; ++i) divisors[i]->Measure();
    GetColumnParams(m_gw, m_gap);
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        // Every line is measured on the same group width and gap, so the columns align.
        lines[i]->MeasureGroups(m_gw, m_gap);
        widest = std::max<int>(widest, lines[i]->width);
    }
    m_indent = 0;
    // m_indent covers each divisor plus its stagger of (n - 1 - i) × kDivisorStep / 4; with 3
    // lines divisor 0 adds 105 and divisor 1 adds 52.
    for (int i = 0; i + 1 < n; ++i) m_indent = std::max(m_indent, divisors[i]->width + (n - 1 - i) * kDivisorStep / 4);
    width = widest + m_indent + kLadderExtra;
    // The last line adds only its own height; every step above it adds its height and a gap.
    height = lines[n - 1]->height;
    for (int i = 0; i + 1 < n; ++i) height += StepHeight(i) + kRowGap;
    // The baseline is the first step's common baseline; a single line would use its own ascent.
    ascent = n > 1 ? StepAscent(0) : lines[0]->ascent;
}

void CEqShortDivision::Place(int px, int py) {
    x = px;
    y = py;
    const int n = lineCount;
    // xs is the left edge shared by all lines.
    const int xs = px + m_indent + kLadderIndent;
    int top = py;
    for (int j = 0; j < n; ++j) {
        if (j + 1 < n) {
            const int a = StepAscent(j);
            CFormulaBox* v = divisors[j];
            // Each divisor ends kRowGap left of xs, moved further left by the stagger counted in
            // m_indent; with 3 lines divisor 0 moves 105 left.
            v->Place(xs - kRowGap - v->width + (j - n + 1) * kDivisorStep / 4, top + a - v->ascent);
            lines[j]->PlaceGroups(xs, top + a - lines[j]->ascent, m_gw, m_gap);
            top += StepHeight(j) + kRowGap;
        } else {
            // The last line has no divisor and sits straight at the running top.
            lines[j]->PlaceGroups(xs, top, m_gw, m_gap);
        }
    }
}

void CEqShortDivision::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // Lines draw their cells and divisors draw themselves; the structure's base drawing is not
    // used.
    for (int i = 0; i < lineCount; ++i) lines[i]->DrawCells(pDC, zoom, xOffset, yOffset, mode, tc);
    for (int i = 0; i + 1 < lineCount; ++i) divisors[i]->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    for (int i = 0; i + 1 < lineCount; ++i) {
        const CFormulaBox* v = divisors[i];
        // Each divisor gets an L: a vertical line half a gap right of it from half a gap above to
        // half a gap below, then a horizontal line to kRowGap short of the right edge.
        const int xv = Dx(pDC, zoom, xOffset, v->x + v->width + kHalfGap);
        const int xe = Dx(pDC, zoom, xOffset, x + width - kRowGap);
        const int yt = yOffset + TwipsToPixels(pDC, zoom, v->y - kHalfGap);
        const int yb = yOffset + TwipsToPixels(pDC, zoom, v->y + v->height + kHalfGap);
        const POINT p[] = {{xv, yt}, {xv, yb}, {xe, yb}};
        ::Polyline(pDC->GetSafeHdc(), p, 3);
    }
    pen.RestoreSelection(pDC);
}

bool CEqShortDivision::HitTestPos(int px, int py, CTextPos& pos) {
    if ((px >= x && px < x + kDivisionBand) || (px >= x + width - kDivisionBand && px < x + width)) return false;
    std::vector<CFormulaBox*> boxes(lines, lines + lineCount);
    // Lines come first, then the divisors.
    boxes.insert(boxes.end(), divisors, divisors + lineCount - 1);
    for (CFormulaBox* box : boxes)
        if (Inside(box, px, py)) return ResolveIn(box, px, py, pos);
    // Outside every box, a point in a line's band splits half a gap right of that line's divisor,
    // and the chosen box resolves its nearest position.
    for (int i = 0; i + 1 < lineCount; ++i) {
        if (!InBand(lines[i], x, x + width, px, py)) continue;
        CFormulaBox* v = divisors[i];
        CFormulaBox* target = px < v->x + v->width + kHalfGap ? v : static_cast<CFormulaBox*>(lines[i]);
        return target->HitTestNearest(px, py, pos) != 0;
    }
    // Anything else goes to the nearest of all lines and divisors.
    return ResolveIn(NearestBox(boxes, px, py), px, py, pos);
}

bool CEqShortDivision::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    const int i = LineOf(box);
    // Left from a line enters its divisor at the end; the last line has none.
    return i >= 0 && i + 1 < lineCount && EnterEnd(caret, divisors[i]);
}

bool CEqShortDivision::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    const int j = DivisorOf(box);
    // Right from divisor j enters line j at its start.
    return j >= 0 && EnterStart(caret, lines[j]);
}

bool CEqShortDivision::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    const int i = LineOf(box);
    if (i > 0) return EnterStart(caret, lines[i - 1]);
    const int j = DivisorOf(box);
    return j > 0 && EnterStart(caret, divisors[j - 1]);
}

bool CEqShortDivision::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    const int i = LineOf(box);
    if (i >= 0) return i + 1 < lineCount && EnterStart(caret, lines[i + 1]);
    const int j = DivisorOf(box);
    // Down from divisor j needs a divisor j + 1, that is j + 2 below lineCount.
    return j >= 0 && j + 2 < lineCount && EnterStart(caret, divisors[j + 1]);
}
