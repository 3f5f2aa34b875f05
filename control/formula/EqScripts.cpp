/*
 * Shares box ownership, loading, storing and hit testing among structures that hang script boxes
 * on a base. The four layouts are scripts to the right, pre-scripts to the left, limits above and
 * below, and the evaluation bar. Each subclass's Measure measures the boxes and sets the width,
 * and most then call MeasureStacked. Each Place positions the boxes from those sizes, so Measure
 * must come first. Raise, Drop and LowerTop compare each script's height with the base height
 * times a size-sheet factor. The evaluation bar makes both scripts always present, so its methods
 * use them without null checks.
 */
#include "control/formula/EqScripts.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

CEqScriptFamily::~CEqScriptFamily() {
    DeleteBox(base);
    DeleteBox(upper);
    DeleteBox(lower);
}

void CEqScriptFamily::Init(bool withUpper, bool withLower) {
    base = NewBox(BodyLevel());
    // ScriptsAlwaysPresent overrides the caller, so the evaluation bar gets both scripts whatever
    // is asked.
    if (withUpper || ScriptsAlwaysPresent()) upper = NewBox(ScriptLevel());
    if (withLower || ScriptsAlwaysPresent()) lower = NewBox(ScriptLevel());
}

bool CEqScriptFamily::SetScriptBoxes(CFormulaBox* newBase, CFormulaBox* newUpper, CFormulaBox* newLower) {
    // Rejects a null base and, where scripts must exist, a null script; on false no box is taken.
    if (!newBase || (ScriptsAlwaysPresent() && (!newUpper || !newLower))) return false;
    base = newBase;
    upper = newUpper;
    lower = newLower;
    return true;
}

void CEqScriptFamily::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    base = LoadBox(ar, version, BodyLevel());
    // The record shape follows ScriptsAlwaysPresent. With it, both boxes are read bare; otherwise
    // each sits behind a presence flag. Store writes the same shape, so the two must stay in step.
    if (ScriptsAlwaysPresent()) {
        upper = LoadBox(ar, version, ScriptLevel());
        lower = LoadBox(ar, version, ScriptLevel());
    } else {
        upper = LoadOptionalBox(ar, version, ScriptLevel());
        lower = LoadOptionalBox(ar, version, ScriptLevel());
    }
}

void CEqScriptFamily::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    base->Store(ar, version);
    if (ScriptsAlwaysPresent()) {
        upper->Store(ar, version);
        lower->Store(ar, version);
    } else {
        StoreOptionalBox(ar, version, upper);
        StoreOptionalBox(ar, version, lower);
    }
}

void CEqScriptFamily::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (CFormulaBox* box : {base, upper, lower})
        if (box) boxes.push_back(box);
}

int CEqScriptFamily::Raise(bool forHeight) const {
    if (!upper) return 0;
    const double f0 = CEqSizeSheet::Factor(kSheetSuperscript);
    // A script taller than factor × base reaches above the base by its excess. Example: base 200
    // and a factor giving 100 with an upper 150 tall give a raise of 50.
    if (upper->height > f0 * base->height) return upper->height - (int)(f0 * base->height);
    // A smaller script reaches a quarter of its height above. The height form h - 3h/4 rounds up
    // where h/4 rounds down: h = 10 gives 3 for the height and 2 for the ascent.
    return forHeight ? upper->height - (3 * upper->height) / 4 : upper->height / 4;
}

int CEqScriptFamily::Drop() const {
    if (!lower) return 0;
    const double f1 = CEqSizeSheet::Factor(kSheetSubscript);
    if (lower->height > f1 * base->height) return lower->height - (int)(f1 * base->height);
    // Drop always uses the rounded-up quarter.
    return lower->height - (3 * lower->height) / 4;
}

void CEqScriptFamily::MeasureStacked() {
    // The box sizes must already be measured. The height adds the rounded-up raise and the ascent
    // the rounded-down one.
    height = base->height + Raise(true) + Drop();
    ascent = base->ascent + Raise(false);
}

int CEqScriptFamily::LowerTop() const {
    const double f1 = CEqSizeSheet::Factor(kSheetSubscript);
    // Needs a lower box and a placed base. When the script fits within factor × base, its top sits
    // a quarter of its height above the base's bottom, so three quarters hang below as Drop
    // counts. Otherwise its top is at base.y + base.h × (1 − factor), so its bottom matches Drop's
    // excess.
    if (base->height * f1 >= lower->height) return base->y + base->height - (3 * lower->height) / 4;
    return base->y + (int)(base->height * (1 - f1));
}

int CEqScriptFamily::ScriptWidth() const {
    int w = 0;
    for (CFormulaBox* script : {upper, lower})
        if (script) w = std::max<int>(w, script->width);
    return w;
}

bool CEqScriptFamily::HitTestPos(int px, int py, CTextPos& pos) {
    for (CFormulaBox* box : {upper, lower})
        if (Inside(box, px, py)) return ResolveIn(box, px, py, pos);
    // The base's hit rectangle is widened to the right by m_baseWidening × text height / 3. On the
    // evaluation bar, clicks just right of the expression still land in it.
    if (px >= base->x && px < base->x + base->width + m_baseWidening * GetTextHeight() / 3 && py >= base->y &&
        py < base->y + base->height)
        return ResolveIn(base, px, py, pos);
    // Any other point goes to the nearest box; the upper, lower, base order decides ties.
    return ResolveIn(NearestBox({upper, lower, base}, px, py), px, py, pos);
}

// --- scripts -------------------------------------------------------------------------------

void CEqScripts::Measure() {
    base->Measure();
    // A base at level 2 or 3 gives the scripts level 3, and any other level gives 2. The level is
    // set before every measure, so the scripts follow changes to the base.
    const uint8_t scriptLevel = base->GetLevel() == 2 || base->GetLevel() == 3 ? 3 : 2;
    for (CFormulaBox* script : {upper, lower})
        if (script) {
            script->SetLevel(scriptLevel);
            script->Measure();
        }
    width = base->width + ScriptWidth() + GetTextHeight() / 20;
    MeasureStacked();
}

void CEqScripts::Place(int px, int py) {
    x = px;
    y = py;
    // The base moves down by the raise so the upper script's top lands at py. Both scripts start
    // at the base's right edge.
    base->Place(px, py + Raise(false));
    if (upper) upper->Place(px + base->width, py);
    if (lower) lower->Place(px + base->width, LowerTop());
}

bool CEqScripts::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    // Left from either script enters the base at its end; from the base the caret leaves.
    return box != base && EnterEnd(caret, base);
}

bool CEqScripts::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    // Up from the base needs an upper script. From the lower script, Up returns to the base's end;
    // from the upper one it leaves.
    if (box == base) return upper && EnterStart(caret, upper);
    return box == lower && EnterEnd(caret, base);
}

bool CEqScripts::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return lower && EnterStart(caret, lower);
    return box == upper && EnterEnd(caret, base);
}

// --- pre-scripts ---------------------------------------------------------------------------

void CEqPreScripts::Measure() {
    base->Measure();
    for (CFormulaBox* script : {upper, lower})
        if (script) script->Measure();
    width = base->width + ScriptWidth() + GetTextHeight() / 10;
    MeasureStacked();
}

void CEqPreScripts::Place(int px, int py) {
    x = px;
    y = py;
    const int h10 = GetTextHeight() / 10, s = ScriptWidth();
    // The base starts at px + s + H/10, and both scripts end at that x, so the H/10 gap lies left
    // of the scripts.
    base->Place(px + s + h10, py + Raise(false));
    if (upper) upper->Place(px + h10 + s - upper->width, py);
    if (lower) lower->Place(px + h10 + s - lower->width, LowerTop());
}

bool CEqPreScripts::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    if (box != base) return false;
    // Left from the base prefers the end of the upper script, then the lower one.
    if (upper) return EnterEnd(caret, upper);
    return lower && EnterEnd(caret, lower);
}

bool CEqPreScripts::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    return box != base && EnterStart(caret, base);
}

bool CEqPreScripts::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return upper && EnterEnd(caret, upper);
    return box == lower && EnterStart(caret, base);
}

bool CEqPreScripts::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return lower && EnterEnd(caret, lower);
    return box == upper && EnterStart(caret, base);
}

// --- limits --------------------------------------------------------------------------------

int CEqLimits::UpperPart() const {
    // Each present limit adds its height plus a size-sheet gap scaled from the text height; an
    // absent one adds nothing.
    return upper ? CEqSizeSheet::Scale(kSheetUpperLimit, GetTextHeight()) + upper->height : 0;
}

int CEqLimits::LowerPart() const {
    return lower ? CEqSizeSheet::Scale(kSheetLowerLimit, GetTextHeight()) + lower->height : 0;
}

void CEqLimits::Measure() {
    for (CFormulaBox* box : {base, upper, lower})
        if (box) box->Measure();
    width = std::max<int>(base->width, ScriptWidth());
    height = base->height + UpperPart() + LowerPart();
    ascent = base->ascent + UpperPart();
}

void CEqLimits::Place(int px, int py) {
    x = px;
    y = py;
    if (upper) upper->Place(px + (width - upper->width) / 2, py);
    // Every box is centred in the width, which is the widest of the base and scripts. The base
    // sits below the upper part, and the lower limit starts one lower-limit gap below the base.
    base->Place(px + (width - base->width) / 2, py + UpperPart());
    if (lower)
        lower->Place(px + (width - lower->width) / 2,
                     base->y + base->height + CEqSizeSheet::Scale(kSheetLowerLimit, GetTextHeight()));
}

bool CEqLimits::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return upper && EnterStart(caret, upper);
    // Up and Down step through the column and always enter the target at its start.
    return box == lower && EnterStart(caret, base);
}

bool CEqLimits::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return lower && EnterStart(caret, lower);
    return box == upper && EnterStart(caret, base);
}

// --- evaluation bar ------------------------------------------------------------------------

void CEqEvalBar::Measure() {
    // There are no null checks here because the evaluation bar always has both boxes.
    for (CFormulaBox* box : {base, upper, lower}) box->Measure();
    const int h = GetTextHeight();
    width = base->width + ScriptWidth() + h / 2 + h / 20;
    MeasureStacked();
}

void CEqEvalBar::Place(int px, int py) {
    x = px;
    y = py;
    const int h = GetTextHeight();
    base->Place(px, py + Raise(false));
    // Both limits start H/2 right of the expression, leaving room for the bar drawn at H/4.
    upper->Place(px + base->width + h / 2, py);
    lower->Place(px + base->width + h / 2, LowerTop());
}

void CEqEvalBar::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    // The bar runs the structure's full height, H/4 right of the expression.
    const int bar = Dx(pDC, zoom, xOffset, base->x + base->width + GetTextHeight() / 4);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    pDC->MoveTo(bar, yOffset + TwipsToPixels(pDC, zoom, y));
    pDC->LineTo(bar, yOffset + TwipsToPixels(pDC, zoom, y + height));
    pen.RestoreSelection(pDC);
}

bool CEqEvalBar::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    return box != base && EnterEnd(caret, base);
}

bool CEqEvalBar::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    // Right from the expression enters the upper limit; from either limit the caret leaves.
    return box == base && EnterStart(caret, upper);
}

bool CEqEvalBar::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return EnterStart(caret, upper);
    return box == lower && EnterEnd(caret, base);
}

bool CEqEvalBar::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    if (box == base) return EnterStart(caret, lower);
    return box == upper && EnterEnd(caret, base);
}
