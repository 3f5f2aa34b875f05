#include "control/formula/DiagramCommands.h"

#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/text/Paragraph.h"

namespace {

// The innermost structure of class T with a box that holds the caret, and that box.
template <class T>
T* Holding(CParagraph* text, CElementRow*& box) {
    box = nullptr;
    for (CElementRow* row = text->FindRow(text->GetCaretPos()); row && row->IsFormulaRow();) {
        auto* owner = dynamic_cast<CInlineElement*>(row->GetParent());
        if (!owner) return nullptr;
        if (auto* found = dynamic_cast<T*>(owner)) {
            box = row;
            return found;
        }
        row = owner->GetRow();
    }
    return nullptr;
}

void PutCaret(CParagraph* text, CElementRow* box) {
    if (box) text->SetCaretPos(CTextPos(1, box->GetPath()));
}

bool MapCommand(CParagraph* text, DiagramCommand command, bool run) {
    CElementRow* row = nullptr;
    CEqOneToManyMap* map = Holding<CEqOneToManyMap>(text, row);
    auto* box = dynamic_cast<CFramedBox*>(row);
    if (!map || !box) return false;
    if (command == DiagramCommand::kMapAddBranch) {
        if (!map->CanAddBranch(box)) return false;
        if (run) map->InsertBranch(box);
        return true;
    }
    if (!map->CanRemoveBranch(box)) return false;
    if (run) {
        // The caret leaves the box first: the answer may be the box's own holder.
        text->SetCaretPos(CTextPos(0, map->GetRow()->GetPath()));
        PutCaret(text, map->RemoveBranch(box));
    }
    return true;
}

bool SetCommand(CParagraph* text, DiagramCommand command, bool run) {
    CElementRow* box = nullptr;
    CEqSetDiagram* set = Holding<CEqSetDiagram>(text, box);
    if (!set) return false;
    if (command == DiagramCommand::kSetAddElement) {
        if (!set->CanAddElement(box)) return false;
        if (run) set->AddElement(box);
        return true;
    }
    if (!set->CanRemoveElement(box)) return false;
    if (run) {
        // The caret starts again at the first element of the first set.
        set->RemoveElement(box);
        PutCaret(text, set->elements[0][0]);
    }
    return true;
}

bool MappingCommand(CParagraph* text, DiagramCommand command, bool run) {
    // The mapping directly after the caret, else the innermost one holding the caret.
    int index = 0;
    CEqSetMapping* m = dynamic_cast<CEqSetMapping*>(text->GetCaretElement(index));
    const bool after = m != nullptr;
    CElementRow* box = nullptr;
    if (!m) m = Holding<CEqSetMapping>(text, box);
    if (!m) return false;
    bool removes = false;
    switch (command) {
    case DiagramCommand::kMappingAddElement:
        if (m->rowCount >= CEqSetMapping::kMaxRows) return false;
        if (run) m->AddElement();
        break;
    case DiagramCommand::kMappingRemoveElement:
        if (m->rowCount <= 2) return false;
        if (run) m->RemoveElement();
        removes = true;
        break;
    case DiagramCommand::kMappingAddSet:
        if (m->setCount >= CEqSetMapping::kMaxSets) return false;
        if (run) m->AddSet();
        break;
    case DiagramCommand::kMappingRemoveSet:
        if (m->setCount <= 2) return false;
        if (run) m->RemoveSet();
        removes = true;
        break;
    case DiagramCommand::kMappingSetFlag:
        if (m->labelsShown) return false;
        if (run) m->SetFlag();
        break;
    case DiagramCommand::kMappingClearFlag:
        if (!m->labelsShown) return false;
        if (run) m->ClearFlag();
        removes = true;
        break;
    default: return false;
    }
    // After a removal inside the mapping the caret starts again at its first element; a
    // caret before the mapping stays where it is.
    if (run && removes && !after) PutCaret(text, m->Element(0, 0));
    return true;
}

bool Dispatch(CParagraph* text, DiagramCommand command, bool run) {
    switch (command) {
    case DiagramCommand::kMapAddBranch:
    case DiagramCommand::kMapRemoveBranch: return MapCommand(text, command, run);
    case DiagramCommand::kSetAddElement:
    case DiagramCommand::kSetRemoveElement: return SetCommand(text, command, run);
    default: return MappingCommand(text, command, run);
    }
}

}  // namespace

bool CanRunDiagramCommand(CParagraph* text, DiagramCommand command) {
    return text && !text->HasSelection() && Dispatch(text, command, false);
}

bool RunDiagramCommand(CParagraph* text, DiagramCommand command) {
    if (!text || !Dispatch(text, command, true)) return false;
    text->Relayout(0);
    return true;
}

bool IsDiagramTemplate(UINT id) {
    CEqOneToManyMap::Layout layout;
    return CEqOneToManyMap::LayoutOfCommand(id, layout) || (id >= int(kCmdNewSetFirst) && id <= int(kCmdNewSetLast)) ||
           (id >= int(kCmdNewMappingFirst) && id <= int(kCmdNewMappingLast));
}

namespace {

// The structure made for the caret row in the text's format, inserted with the caret in
// the box `caretBox` answers (its first box when none is given).
template <class T, class Init>
bool InsertNew(CParagraph* text, Init init, CElementRow* (*caretBox)(T*) = nullptr) {
    CElementRow* row = text ? text->BeginStructureInsert() : nullptr;
    if (!row) return false;
    auto* structure = NewStructure<T>(row, text->GetCurrentCharFormat());
    init(structure);
    text->InsertStructure(structure, caretBox ? caretBox(structure) : FirstBoxOf(structure));
    return true;
}

}  // namespace

bool InsertNewMap(CParagraph* text, int branches, int upper, int lower, int frame) {
    if (branches < 1 || branches > CEqOneToManyMap::kMaxBranches) return false;
    // A new map is typed from its root.
    return InsertNew<CEqOneToManyMap>(
        text, [&](CEqOneToManyMap* m) { m->Init(branches, upper, lower, frame); },
        +[](CEqOneToManyMap* m) -> CElementRow* { return m->root; });
}

bool InsertNewSetDiagram(CParagraph* text, int first, int second) {
    if (first < 1 || first > CEqSetDiagram::kMaxElements || second < 0 || second > CEqSetDiagram::kMaxElements)
        return false;
    return InsertNew<CEqSetDiagram>(text, [&](CEqSetDiagram* s) { s->Init(first, second); });
}

bool InsertDiagramTemplate(CParagraph* text, UINT id) {
    CEqOneToManyMap::Layout layout;
    if (CEqOneToManyMap::LayoutOfCommand(id, layout))
        return InsertNewMap(text, layout.branches, layout.downward, layout.upward, layout.frame);
    if (id >= int(kCmdNewSetFirst) && id <= int(kCmdNewSetLast)) {
        // 36902-36906 one set of 2-6 elements, 36907-36911 two sets of 2-6 each.
        const int count = 2 + int(id - int(kCmdNewSetFirst)) % 5;
        return InsertNewSetDiagram(text, count, id >= (int(kCmdNewSetFirst) + 5) ? count : 0);
    }
    if (id < int(kCmdNewMappingFirst) || id > int(kCmdNewMappingLast)) return false;
    // 36921-36923 3-5 rows of two sets, 36924-36926 of three; 36927-36932 with labels.
    const int k = int(id - int(kCmdNewMappingFirst)) % 6;
    return InsertNew<CEqSetMapping>(
        text, [&](CEqSetMapping* s) { s->Init(3 + k % 3, k < 3 ? 2 : 3, id >= (int(kCmdNewMappingFirst) + 6)); });
}
