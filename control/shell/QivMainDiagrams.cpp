// New maps, set diagrams and set mappings at the caret, and their editing commands, each
// one undo step on the current page's active text.
#include <windows.h>
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/text/Paragraph.h"

namespace {

// Maps a command id to its diagram command and returns false for an id that has none. The four
// branch and element ids are matched one by one, while the mapping ids form a range.
bool DiagramCommandOf(UINT id, DiagramCommand& command) {
    switch (id) {
    case kCmdMapAddBranch: command = DiagramCommand::kMapAddBranch; return true;
    case kCmdMapRemoveBranch: command = DiagramCommand::kMapRemoveBranch; return true;
    case kCmdSetAddElement: command = DiagramCommand::kSetAddElement; return true;
    case kCmdSetRemoveElement: command = DiagramCommand::kSetRemoveElement; return true;
    default:
        if (id < kCmdMappingAddRow || id > kCmdMappingClearLabels) return false;
        // The mapping ids and the mapping commands are taken to run in the same order from their
        // first entries. For example, kCmdMappingAddRow + 2 gives kMappingAddElement + 2.
        command = DiagramCommand(int(DiagramCommand::kMappingAddElement) + int(id - kCmdMappingAddRow));
        return true;
    }
}

}  // namespace

void CQivMain::OnNewDiagram(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    // An unknown template id or a page with no active paragraph returns before RunTextCommand is
    // called.
    if (!text || !IsDiagramTemplate(nID)) return;
    page->RunTextCommand([nID](CParagraph* t) { InsertDiagramTemplate(t, nID); });
}

void CQivMain::OnDiagramCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    DiagramCommand command;
    // CanRunDiagramCommand is checked here as well, since the command may arrive without its
    // update rule having run.
    if (!text || !DiagramCommandOf(nID, command) || !CanRunDiagramCommand(text, command)) return;
    page->RunTextCommand([command](CParagraph* t) { RunDiagramCommand(t, command); });
}

void CQivMain::OnUpdateDiagramCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    DiagramCommand command;
    // Enabling uses the same three tests as OnDiagramCommand, so an enabled entry always runs.
    pCmdUI->Enable(text && DiagramCommandOf(pCmdUI->m_nID, command) && CanRunDiagramCommand(text, command));
}
