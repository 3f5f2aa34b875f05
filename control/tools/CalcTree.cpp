// The calculation tree of the result line: every operation a one-to-many map whose
// branches are its left operand, its sign and its right operand, with its result in the
// root below them. The tree is built in a scaffold map outside the line while the input
// line is evaluated, and moved into the line when the evaluation succeeded.
#include "control/formula/EqFence.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/tools/CalcItem.h"
#include "control/tools/CalcResultRow.h"
#include "control/tools/CalcRowOps.h"

namespace {

constexpr int kUpwardStyle = 5;  // root below, two strokes up to the outer branches

// Operation codes without a case give an empty string, and AddOperatorNode then writes no sign.
const wchar_t* OperatorSign(int op) {
    switch (op) {
    case 1: return L"+";
    case 2: return L"\x2212";
    case 3: return L"\x00D7";
    case 4: return L"\x00F7";
    case 10: return L"\x2212\x2212";
    case 12: return L"%";
    default: return L"";
    }
}

CEqOneToManyMap* MapOf(CFramedBox* box) {
    return CEqOneToManyMap::MapOf(box);
}

}  // namespace

void CCalcResultRow::ResetTree() {
    // With m_resultNext back at 0, the next WriteTreeValue starts a new scaffold.
    DeleteScaffold();
    m_resultNext = 0;
}

void CCalcResultRow::DeleteScaffold() {
    delete m_pScaffold;
    m_pScaffold = nullptr;
    // m_pCurrent pointed into the scaffold's boxes, so it is cleared with it.
    m_pCurrent = nullptr;
}

CFramedBox* CCalcResultRow::MakeNode() {
    auto box = new CFramedBox(m_pDocument, nullptr, 0, GetBodyLevel());
    box->InitEmpty(CCharFormat());
    return box;
}

// Finds the map a new operation should hang in. A branch node stays as it is. A root node, the
// last operation's result, is replaced by the enclosing map's last branch, which holds that whole
// operation; so 'a+b' followed by another operator takes all of a+b as its left operand. Returns
// false when no map or enclosing branch exists.
bool CCalcResultRow::LeaveRoot(CFramedBox*& node, CEqOneToManyMap*& map) {
    map = MapOf(node);
    if (!map) return false;
    if (!map->IsRoot(node)) return true;
    map = MapOf(dynamic_cast<CFramedBox*>(map->GetParent()));
    if (!map || !map->GetLastBranch()) return false;
    node = map->GetLastBranch();
    return true;
}

// Puts a fresh holder where node was and a new map inside it whose branch 0 is node, followed by
// freshBranches empty branches: 1 gives a sign slot after the operand, 0 leaves node alone.
CEqOneToManyMap* CCalcResultRow::WrapInNewNode(CFramedBox* node, CEqOneToManyMap* map, int freshBranches) {
    CFramedBox* holder = MakeNode();
    holder->SetParent(map);
    map->ReplaceBranch(node, holder);
    auto inner = new CEqOneToManyMap(m_pDocument, holder);
    inner->Init(freshBranches, 0, kUpwardStyle, 0);
    for (int i = inner->branchCount; i > 0; --i) inner->branches[i] = inner->branches[i - 1];
    inner->branches[0] = node;
    ++inner->branchCount;
    node->SetParent(inner);
    holder->InsertAt(1, inner);
    return inner;
}

void CCalcResultRow::WriteTreeValue(const CCalcNumber& value) {
    // Handles three cases. The first value of a tree creates the scaffold with one branch. A value
    // after an operator adds a branch after the sign and moves there as the right operand. With
    // m_resultNext set, the value is a result and goes into the current map's root, or into the
    // enclosing map's root when the current node already is a root.
    if (m_resultNext == 0 && !m_pScaffold) {
        m_pScaffold = new CEqOneToManyMap(m_pDocument, this);
        m_pScaffold->Init(1, 0, kUpwardStyle, 0);
        m_pCurrent = m_pScaffold->branches[0];
    } else if (m_resultNext == 0) {
        CEqOneToManyMap* map = MapOf(m_pCurrent);
        if (!map) return;
        map->InsertBranch(m_pCurrent);
        m_pCurrent = map->GetLastBranch();
    } else {
        CEqOneToManyMap* map = MapOf(m_pCurrent);
        if (!map) return;
        if (map->IsRoot(m_pCurrent)) map = MapOf(dynamic_cast<CFramedBox*>(map->GetParent()));
        if (!map) return;
        m_pCurrent = map->root;
    }
    int index = 1;
    WriteCalcValue(m_pCurrent, index, value, false);
}

void CCalcResultRow::AddOperatorNode(int op) {
    CFramedBox* node = m_pCurrent;
    CEqOneToManyMap* map = nullptr;
    if (!node || !LeaveRoot(node, map)) return;
    CEqOneToManyMap* inner = WrapInNewNode(node, map, 1);
    m_pCurrent = inner->branches[1];
    int index = 1;
    InsertCalcText(*m_pCurrent, index, OperatorSign(op), CCharFormat());
    m_resultNext = 0;
}

void CCalcResultRow::AddPowerNode(int e, const CCalcNumber& result) {
    CFramedBox* node = m_pCurrent;
    if (!node) return;
    // Content lies between index 1 and the last element; anything besides digit and point items is
    // moved, in order, into a brace fence so the exponent applies to all of it.
    const int end = node->GetCount() - 1;
    bool plain = true;
    for (int i = 1; i < end; ++i) plain = plain && (node->GetAt(i)->m_kind == 132 || node->GetAt(i)->m_kind == 133);
    if (!plain) {
        auto fence = new CEqFence(m_pDocument, node);
        fence->leftKind = fence->rightKind = CEqFence::kBraces;
        fence->box = new CFormulaBox(m_pDocument, fence, node->GetBodyLevel());
        fence->box->InitEmpty(CCharFormat());
        for (int i = 1; i < end; ++i) {
            CInlineElement* element = node->RemoveAt(1);
            element->SetParent(fence->box);
            fence->box->InsertAt(i, element);
        }
        node->InsertAt(1, fence);
    }
    auto item = new CCalcItem(m_pDocument, node);
    item->ch = (wchar_t)(L'0' + e);
    // The exponent item goes before the node's last element.
    node->InsertAt(node->GetCount() - 1, item);
    CEqOneToManyMap* map = nullptr;
    if (!LeaveRoot(node, map)) return;
    // With no fresh branches the node becomes the power map's only branch, and m_resultNext 1
    // sends the result into that map's root.
    WrapInNewNode(node, map, 0);
    m_pCurrent = node;
    m_resultNext = 1;
    WriteTreeValue(result);
}

void CCalcResultRow::FinishTree(const CCalcNumber& value) {
    if (!m_pScaffold) return;
    CFramedBox* first = m_pScaffold->branches[0];
    // A map in the first branch means an operation was recorded, and the whole tree moves into the
    // row. Otherwise the value's elements move out in order, leaving the box's two remaining
    // elements behind.
    if (CInlineElement* map = first->FindChildMap()) {
        first->Remove(map);
        map->SetParent(this);
        InsertAt(0, map);
    } else {
        // No operation: the value's own elements stand alone.
        int index = 0;
        while (first->GetCount() > 2) {
            CInlineElement* element = first->RemoveAt(1);
            element->SetParent(this);
            InsertAt(index++, element);
        }
    }
    DeleteScaffold();
    Layout();
}

void CCalcResultRow::AbandonTree() {
    WriteError();
    DeleteScaffold();
}
