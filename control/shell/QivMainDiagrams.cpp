// New maps, set diagrams and set mappings at the caret, and their editing commands, each
// one undo step on the current page's active text.
#include <windows.h>
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/formula/DiagramCommands.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/text/Paragraph.h"

namespace {

bool DiagramCommandOf(UINT id, DiagramCommand& command) {
    switch (id) {
    case kCmdMapAddBranch: command = DiagramCommand::kMapAddBranch; return true;
    case kCmdMapRemoveBranch: command = DiagramCommand::kMapRemoveBranch; return true;
    case kCmdSetAddElement: command = DiagramCommand::kSetAddElement; return true;
    case kCmdSetRemoveElement: command = DiagramCommand::kSetRemoveElement; return true;
    default:
        if (id < kCmdMappingAddRow || id > kCmdMappingClearLabels) return false;
        command = DiagramCommand(int(DiagramCommand::kMappingAddElement) + int(id - kCmdMappingAddRow));
        return true;
    }
}

// The step around an edit of the page's active text.
template <class Edit>
void EditActiveText(CQivPage* page, CParagraph* text, Edit edit) {
    page->PushUndo();
    edit(text);
    page->RelayoutActiveOwner(text, 0);
    if (CQivDoc* document = page->GetDoc()) document->SetModifiedFlag();
    if (CDocumentHost* host = page->GetHost()) host->UpdateCaret();
}

}  // namespace

void CQivMain::OnNewDiagram(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    if (!text || !IsDiagramTemplate(nID)) return;
    EditActiveText(page, text, [nID](CParagraph* t) { InsertDiagramTemplate(t, nID); });
}

void CQivMain::OnDiagramCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    DiagramCommand command;
    if (!text || !DiagramCommandOf(nID, command) || !CanRunDiagramCommand(text, command)) return;
    EditActiveText(page, text, [command](CParagraph* t) { RunDiagramCommand(t, command); });
}

void CQivMain::OnUpdateDiagramCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    auto* text = page ? dynamic_cast<CParagraph*>(page->GetActiveText()) : nullptr;
    DiagramCommand command;
    pCmdUI->Enable(text && DiagramCommandOf(pCmdUI->m_nID, command) && CanRunDiagramCommand(text, command));
}
