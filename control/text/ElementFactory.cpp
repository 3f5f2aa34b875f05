/*
 * Maps element codes to makers in a table that starts with only the placeholder maker.
 * RegisterTextElementClass adds, replaces or removes makers for codes in the allowed ranges.
 * CreateTextElement builds marks and character elements itself, goes to the table only for other
 * codes, and stamps the requested code on the result.
 */
#include "control/text/ElementFactory.h"

#include <map>

#include "control/text/CharElement.h"
#include "control/text/ElementRow.h"
#include "control/text/EqPlaceholder.h"
#include "control/text/ParaMark.h"

namespace {

bool IsRegistrableCode(WORD code) {
    // Codes 0xFF4C-0xFF4D, 0xFF5A-0xFF5F and 0xFF64 are refused, as are mark and character-class
    // codes, which the factory builds itself.
    return (code >= kCodePlaceholder && code <= kCodeUnderDecoration) ||
           (code >= kCodeLabeledArrow && code <= kCodeBraKet) || (code >= kCodePinyin && code <= kCodePicture) ||
           code == kCodeHyperlink;
}

std::map<WORD, TextElementMaker>& Makers() {
    // A function-local static is constructed on first use, so registrations made during other
    // static initialisation find the table ready.
    static std::map<WORD, TextElementMaker> makers{
        {kCodePlaceholder,
         [](CDocContext* document, CElementRow* parent) -> CInlineElement* {
             return new CEqPlaceholder(document, parent);
         }},
    };
    return makers;
}

}  // namespace

bool RegisterTextElementClass(WORD code, TextElementMaker maker) {
    if (!IsRegistrableCode(code)) return false;
    if (maker)
        Makers()[code] = maker;
    else
        Makers().erase(code);
    return true;
}

CInlineElement* CreateTextElement(WORD code, CElementRow* parent) {
    CDocContext* document = parent ? parent->GetDocument() : nullptr;
    // Marks get their code through the constructor and return before the code is stamped below.
    if (IsMarkCode(code)) return new CParaMark(document, parent, code);
    CInlineElement* element = nullptr;
    if (IsCharClassCode(code)) {
        element = new CCharElement(document, parent);
    } else {
        auto& makers = Makers();
        auto it = makers.find(code);
        if (it == makers.end() || !it->second) return nullptr;
        element = it->second(document, parent);
        if (!element) return nullptr;
    }
    // One character class serves every character code, so the requested code has to be set here.
    element->m_kind = code;
    return element;
}
