#include "control/formula/EqScripts.h"

#include <algorithm>

#include "control/formula/FormulaRecords.h"
#include "platform/Archive.h"

namespace {

constexpr double kSuperFactor = 0.5;
constexpr double kSubFactor = 0.5;

bool Inside(CFormulaBox* box, int px, int py) {
    return box && px >= box->x && px < box->x + box->width && py >= box->y && py < box->y + box->height;
}

}  // namespace

CEqScripts::~CEqScripts() {
    delete base;
    delete upper;
    delete lower;
}

void CEqScripts::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    base = LoadFormulaBox(ar, version, this, BodyLevelOf(this));
    for (CFormulaBox** script : {&upper, &lower}) {
        int32_t present = 0;
        ar >> present;
        if (present) *script = LoadFormulaBox(ar, version, this, ScriptLevelOf(this));
    }
}

void CEqScripts::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    base->Store(ar, version);
    for (CFormulaBox* script : {upper, lower}) {
        ar << (int32_t)(script ? 1 : 0);
        if (script) script->Store(ar, version);
    }
}

int CEqScripts::Raise(bool forHeight) const {
    if (!upper) return 0;
    if (upper->height > kSuperFactor * base->height) return upper->height - (int)(kSuperFactor * base->height);
    return forHeight ? upper->height - (3 * upper->height) / 4 : upper->height / 4;
}

int CEqScripts::Drop() const {
    if (!lower) return 0;
    if (lower->height > kSubFactor * base->height) return lower->height - (int)(kSubFactor * base->height);
    return lower->height - (3 * lower->height) / 4;
}

void CEqScripts::Measure() {
    base->Measure();
    const uint8_t scriptLevel = base->GetLevel() == 2 || base->GetLevel() == 3 ? 3 : 2;
    int scriptWidth = 0;
    for (CFormulaBox* script : {upper, lower})
        if (script) {
            script->SetLevel(scriptLevel);
            script->Measure();
            scriptWidth = std::max<int>(scriptWidth, script->width);
        }
    width = base->width + scriptWidth + GetTextHeight() / 20;
    height = base->height + Raise(true) + Drop();
    ascent = base->ascent + Raise(false);
}

void CEqScripts::Place(int px, int py) {
    x = px;
    y = py;
    base->Place(px, py + Raise(false));
    if (upper) upper->Place(px + base->width, py);
    if (lower) {
        const int top = base->height * kSubFactor >= lower->height ? base->y + base->height - (3 * lower->height) / 4
                                                                   : base->y + (int)(base->height * (1 - kSubFactor));
        lower->Place(px + base->width, top);
    }
}

void CEqScripts::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    for (CFormulaBox* box : {base, upper, lower})
        if (box) box->Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

void CEqScripts::SetAttribute(CFormatChange change) {
    CInlineElement::SetAttribute(change);
    for (CFormulaBox* box : {base, upper, lower})
        if (box) box->SetAttributeAll(change);
}

CElementRow* CEqScripts::FindRow(CTextPos pos) {
    for (CFormulaBox* box : {base, upper, lower})
        if (box)
            if (CElementRow* row = box->FindRow(pos)) return row;
    return nullptr;
}

bool CEqScripts::HitTestPos(int px, int py, CTextPos& pos) {
    for (CFormulaBox* box : {upper, lower, base})
        if (Inside(box, px, py)) return box->HitTest(px, py, pos) || box->HitTestNearest(px, py, pos) != 0;
    return base->HitTestNearest(px, py, pos) != 0;
}
