/*
 * Gives the formula structures their shared behaviour. Group operations such as drawing, attribute
 * changes and row search ask the subclass for its boxes through GetBoxes and apply to each box in
 * turn. The other helpers create, read and write boxes and resolve points and caret entries
 * against them. New boxes take the structure's format, and BodyLevel and ScriptLevel supply levels
 * taken from the row the structure sits in.
 */
#include "control/formula/EqStructure.h"

#include <cmath>
#include <memory>

#include "control/base/DocColor.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/formula/FormulaRecords.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

constexpr double kSizeSheet[] = {0.5, 0.5, -0.1, -0.2};

}  // namespace

// Indexed directly by the enum, whose values 0 to 3 follow the table's order.
double CEqSizeSheet::Factor(EqSizeSheetEntry entry) {
    return kSizeSheet[entry];
}

void CEqStructure::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    for (CElementRow* box : boxes) box->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

// The element's own format changes before its boxes', and each box applies the change to all of
// its content.
void CEqStructure::SetAttribute(CFormatChange change) {
    CInlineElement::SetAttribute(change);
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    for (CElementRow* box : boxes) box->SetAttributeAll(change);
}

CElementRow* CEqStructure::FindRow(CTextPos pos) {
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    for (CElementRow* box : boxes)
        if (CElementRow* row = box->FindRow(pos)) return row;
    return nullptr;
}

// Without a row, the structure falls back to level 1 for bodies and 2 for scripts.
uint8_t CEqStructure::BodyLevel() const {
    CElementRow* row = GetRow();
    return row ? row->GetBodyLevel() : 1;
}

uint8_t CEqStructure::ScriptLevel() const {
    CElementRow* row = GetRow();
    return row ? row->GetScriptLevel() : 2;
}

CFormulaBox* CEqStructure::NewBox(uint8_t level) {
    auto box = new CFormulaBox(m_pDocument, this, level);
    box->InitEmpty(format);
    return box;
}

CFormulaSlot* CEqStructure::NewSlot(uint8_t level) {
    auto slot = new CFormulaSlot(m_pDocument, this, level);
    slot->InitEmpty(format);
    return slot;
}

CFormulaBox* CEqStructure::LoadBox(CArchive& ar, int version, uint8_t level) {
    return LoadFormulaBox(ar, version, this, level);
}

CFormulaSlot* CEqStructure::LoadSlot(CArchive& ar, int version, uint8_t level) {
    return LoadFormulaSlot(ar, version, this, level);
}

// Any nonzero flag counts as present.
CFormulaBox* CEqStructure::LoadOptionalBox(CArchive& ar, int version, uint8_t level) {
    int32_t present = 0;
    ar >> present;
    return present ? LoadBox(ar, version, level) : nullptr;
}

void CEqStructure::StoreOptionalBox(CArchive& ar, int version, CFormulaBox* box) {
    ar << (int32_t)(box ? 1 : 0);
    if (box) box->Store(ar, version);
}

void CEqStructure::CheckCount(int count, int low, int high) {
    if (count < low || count > high) AfxThrowArchiveException(CArchiveException::badIndex);
}

bool CEqStructure::ResolveIn(CElementRow* box, int px, int py, CTextPos& pos) {
    if (box->HitTest(px, py, pos)) return true;
    return box->HitTestNearest(px, py, pos) != 0;
}

// The right and bottom edges are excluded, so a point on the far edge falls outside; a null box
// contains nothing.
bool CEqStructure::Inside(const CFormulaBox* box, int px, int py) {
    return box && px >= box->x && px < box->x + box->width && py >= box->y && py < box->y + box->height;
}

// Distances are truncated to whole units before comparing, so centres 10.3 and 10.9 away tie at
// 10, and the strict comparison keeps the earlier box.
CFormulaBox* CEqStructure::NearestBox(const std::vector<CFormulaBox*>& boxes, int px, int py) {
    CFormulaBox* nearest = nullptr;
    long long best = 0;
    for (CFormulaBox* box : boxes) {
        if (!box) continue;
        const double dx = box->x + box->width / 2 - px, dy = box->y + box->height / 2 - py;
        const long long d = (long long)std::sqrt(dx * dx + dy * dy);
        if (!nearest || d < best) {
            nearest = box;
            best = d;
        }
    }
    return nearest;
}

bool CEqStructure::EnterStart(CTextPos& caret, CElementRow* box) {
    caret = CTextPos(1, box->GetPath());
    return true;
}

// count − 1 puts the caret before the box's last element.
bool CEqStructure::EnterEnd(CTextPos& caret, CElementRow* box) {
    caret = CTextPos(box->GetCount() - 1, box->GetPath());
    return true;
}

COLORREF CEqStructure::StrokeColour() const {
    return ResolveDocColor(m_pDocument, format.colour);
}

// Converts a position in twips to pixels at the zoom, then adds the pixel offset.
int CEqStructure::Dx(CDC* pDC, double zoom, int xOffset, int twips) const {
    return xOffset + TwipsToPixels(pDC, zoom, twips);
}
