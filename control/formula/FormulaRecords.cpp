/*
 * Reads the boxes and single child elements held in formula structure records, and registers the
 * structure classes with the text element factory. Every box load goes through LoadNested, which
 * counts the rows enclosing the structure and rejects records nested too deep before it builds
 * anything. Child loads reject the codes of classes that hold a child of their own. Box and child
 * loads both keep the new object in a unique_ptr, so an exception from Load deletes it.
 * InstallFormulaClasses and RemoveFormulaClasses must cover the same codes, which are listed
 * twice: once as calls and once in kFormulaCodes.
 */
#include "control/formula/FormulaRecords.h"

#include <memory>

#include "control/formula/EqAccent.h"
#include "control/formula/EqAtomDiagram.h"
#include "control/formula/EqSetMapping.h"
#include "control/formula/EqBraKet.h"
#include "control/formula/EqBraceGroup.h"
#include "control/formula/EqColumnCalc.h"
#include "control/formula/EqDecoration.h"
#include "control/formula/EqDivision.h"
#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqLabeledArrow.h"
#include "control/formula/EqMatrix.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/EqRadical.h"
#include "control/formula/EqScripts.h"
#include "control/formula/EqText.h"
#include "control/formula/PinyinElement.h"
#include "control/text/ElementFactory.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// Rows between the structure and the top of its text.
int NestingOf(const CDocElement* element) {
    // Each CElementRow from the element up to the top adds one; an element that is itself a row
    // counts too.
    int depth = 0;
    for (const CDocElement* e = element; e; e = e->GetParent())
        if (dynamic_cast<const CElementRow*>(e)) ++depth;
    return depth;
}

template <class Box, class... Args>
Box* LoadNested(CArchive& ar, int version, CInlineElement* structure, Args... args) {
    // The depth is checked before the box exists, so a record that is too deep throws without
    // allocating anything; badIndex is the code that marks the record as damaged.
    if (NestingOf(structure) >= kMaxFormulaNesting) AfxThrowArchiveException(CArchiveException::badIndex);
    auto box = std::make_unique<Box>(structure->GetDocument(), structure, args...);
    // If Load throws, the unique_ptr deletes the half-read box; only a completed read hands
    // ownership to the caller.
    box->Load(ar, version);
    return box.release();
}

template <class T>
void Register(WORD code) {
    // The factory calls the captureless lambda with the document and the parent row to make an
    // empty T, which the reader then loads.
    RegisterTextElementClass(
        code, [](CDocContext* document, CElementRow* parent) -> CInlineElement* { return new T(document, parent); });
}

// The codes InstallFormulaClasses registers, used only to unregister them; a class added there
// must be added here too.
const WORD kFormulaCodes[] = {
    kCodeAccent,  kCodeBigOperator, kCodeEqText,         kCodePreScripts,      kCodeScripts,      kCodeLimits,
    kCodeRadical, kCodeFraction,    kCodeOverDecoration, kCodeUnderDecoration, kCodeLabeledArrow, kCodeFence,
    kCodeMatrix,  kCodeColumnCalc,  kCodeLongDivision,   kCodeShortDivision,   kCodeBraceGroup,   kCodeOneToManyMap,
    kCodeEvalBar, kCodeBraKet,      kCodeSetDiagram,     kCodeSetMapping,      kCodeAtomDiagram,  kCodePinyin};

}  // namespace

uint8_t BodyLevelOf(const CInlineElement* structure) {
    CElementRow* row = structure->GetRow();
    // A structure not yet placed in a row gets the default level 1.
    return row ? row->GetBodyLevel() : 1;
}

uint8_t ScriptLevelOf(const CInlineElement* structure) {
    CElementRow* row = structure->GetRow();
    return row ? row->GetScriptLevel() : 2;
}

CFormulaBox* LoadFormulaBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level) {
    return LoadNested<CFormulaBox>(ar, version, structure, level);
}

CFormulaSlot* LoadFormulaSlot(CArchive& ar, int version, CInlineElement* structure, uint8_t level) {
    return LoadNested<CFormulaSlot>(ar, version, structure, level);
}

CFramedBox* LoadFramedBox(CArchive& ar, int version, CInlineElement* structure, uint8_t level) {
    // A zero is passed to CFramedBox's constructor before the level.
    return LoadNested<CFramedBox>(ar, version, structure, (uint8_t)0, level);
}

CInlineElement* LoadChildElement(CArchive& ar, int version, CInlineElement* structure, uint16_t code) {
    // These codes are refused before anything is made, so an accent's or annotated character's
    // child can never be another such holder.
    if (code == kCodeAccent || code == kCodePinyin) ThrowUnknownElementCode();
    CElementRow* row = structure->GetRow();
    // Without a row no element is made, and the null result throws below like an unknown code.
    std::unique_ptr<CInlineElement> element(row ? CreateTextElement(code, row) : nullptr);
    if (!element) ThrowUnknownElementCode();
    element->Load(ar, version);
    return element.release();
}

void InstallFormulaClasses() {
    Register<CEqAccent>(kCodeAccent);
    Register<CEqBigOperator>(kCodeBigOperator);
    Register<CEqText>(kCodeEqText);
    Register<CEqPreScripts>(kCodePreScripts);
    Register<CEqScripts>(kCodeScripts);
    Register<CEqLimits>(kCodeLimits);
    Register<CEqRadical>(kCodeRadical);
    Register<CEqFraction>(kCodeFraction);
    Register<CEqOverDecoration>(kCodeOverDecoration);
    Register<CEqUnderDecoration>(kCodeUnderDecoration);
    Register<CEqLabeledArrow>(kCodeLabeledArrow);
    Register<CEqFence>(kCodeFence);
    Register<CEqMatrix>(kCodeMatrix);
    Register<CEqColumnCalc>(kCodeColumnCalc);
    Register<CEqLongDivision>(kCodeLongDivision);
    Register<CEqShortDivision>(kCodeShortDivision);
    Register<CEqBraceGroup>(kCodeBraceGroup);
    Register<CEqOneToManyMap>(kCodeOneToManyMap);
    Register<CEqEvalBar>(kCodeEvalBar);
    Register<CEqBraKet>(kCodeBraKet);
    Register<CEqSetDiagram>(kCodeSetDiagram);
    Register<CEqSetMapping>(kCodeSetMapping);
    Register<CEqAtomDiagram>(kCodeAtomDiagram);
    Register<CPinyinElement>(kCodePinyin);
}

void RemoveFormulaClasses() {
    // Registering null for each code takes the class away, so later records with these codes no
    // longer have a class to be built from.
    for (WORD code : kFormulaCodes) RegisterTextElementClass(code, nullptr);
}
