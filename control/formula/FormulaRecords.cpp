#include "control/formula/FormulaRecords.h"

#include <memory>

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/EqScripts.h"
#include "control/text/ElementFactory.h"

uint8_t BodyLevelOf(const CInlineElement* structure) {
    CElementRow* row = structure->GetRow();
    return row ? row->GetBodyLevel() : 1;
}

uint8_t ScriptLevelOf(const CInlineElement* structure) {
    CElementRow* row = structure->GetRow();
    return row ? row->GetScriptLevel() : 2;
}

CFormulaBox* LoadFormulaBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level) {
    auto box = std::make_unique<CFormulaBox>(structure->GetDocument(), structure, level);
    box->Load(ar, version);
    return box.release();
}

CFramedBox* LoadFramedBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level) {
    auto box = std::make_unique<CFramedBox>(structure->GetDocument(), structure, 0, level);
    box->Load(ar, version);
    return box.release();
}

void InstallFormulaClasses() {
    RegisterTextElementClass(kCodeFraction,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CEqFraction(d, p); });
    RegisterTextElementClass(kCodeFence,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CEqFence(d, p); });
    RegisterTextElementClass(kCodeScripts,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CEqScripts(d, p); });
    RegisterTextElementClass(
        kCodeOneToManyMap, [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CEqOneToManyMap(d, p); });
}

void RemoveFormulaClasses() {
    for (WORD code : {kCodeFraction, kCodeFence, kCodeScripts, kCodeOneToManyMap})
        RegisterTextElementClass(code, nullptr);
}
