// Stretches of a text: the paragraphs around a position, as the undo steps of typing hold
// them.
#include <algorithm>
#include "control/text/ElementCodes.h"
#include "control/text/ParaMark.h"
#include "control/text/Paragraph.h"

namespace {

// Paragraphs kept on each side of the one that holds the position, plus one.
constexpr int kBreaksAround = 3;

const CString& MarkId(CInlineElement* element) {
    static const CString none;
    return IsMarkCode(element->m_kind) ? static_cast<CParaMark*>(element)->id : none;
}

}  // namespace

int CParagraph::StretchStartBefore(CTextPos pos) {
    ToTopLevelPos(pos);
    int found = 0;
    for (int i = std::min(pos.index, GetCount()) - 1; i >= 0; --i)
        if (IsBreakCode(GetAt(i)->m_kind) && ++found == kBreaksAround) return i + 1;
    return 0;
}

int CParagraph::StretchEndAfter(CTextPos pos) {
    ToTopLevelPos(pos);
    int found = 0;
    for (int i = std::max(pos.index + 1, 0); i < GetCount(); ++i)
        if (IsBreakCode(GetAt(i)->m_kind) && ++found == kBreaksAround) return i;
    return GetCount() - 1;
}

int CParagraph::FindMarkFrom(int start, const CString& id) {
    for (int i = std::max(start, 0); i < GetCount(); ++i)
        if (IsMarkCode(GetAt(i)->m_kind) && MarkId(GetAt(i)) == id) return i;
    return -1;
}
