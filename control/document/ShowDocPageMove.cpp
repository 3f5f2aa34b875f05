// Moving pages by the side pane's drag, with the document's own undo steps for it.
#include <algorithm>
#include "control/base/DocumentHost.h"
#include "control/document/ShowDoc.h"

namespace {

// Removes and then inserts again, so `to` is the page's index after the move: A,B,C,D moved from 0
// to 2 gives B,C,A,D, and moving from 2 to 0 gives back A,B,C,D.
void MoveInList(std::vector<CShowPage*>& pages, int from, int to) {
    CShowPage* page = pages[from];
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + to, page);
}

}  // namespace

void CShowDoc::MovePage(int from, int to) {
    const int count = (int)m_pages.size();
    // An index out of range, or no move at all, changes nothing and records no undo step.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    CShowPage* page = m_pages[from];
    MoveInList(m_pages, from, to);
    m_moveUndo.push_back({page, from, to});
    // A new move makes any undone move unreachable, so the redo list is emptied.
    m_moveRedo.clear();
    SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->RefreshSidePane();
}

void CShowDoc::UndoPageMove() {
    if (m_moveUndo.empty()) return;
    const PageMove move = m_moveUndo.back();
    m_moveUndo.pop_back();
    // The page must still stand where the move left it; if the list changed since, both lists are
    // dropped rather than move some other page.
    if (move.to >= (int)m_pages.size() || m_pages[move.to] != move.page || move.from >= (int)m_pages.size()) {
        ForgetPageMoves();
        return;
    }
    MoveInList(m_pages, move.to, move.from);
    m_moveRedo.push_back(move);
    SetModifiedFlag();
    SetCurrentPage(move.page);
}

void CShowDoc::RedoPageMove() {
    if (m_moveRedo.empty()) return;
    const PageMove move = m_moveRedo.back();
    m_moveRedo.pop_back();
    // Same check as for undo, on the page's place before the move.
    if (move.from >= (int)m_pages.size() || m_pages[move.from] != move.page || move.to >= (int)m_pages.size()) {
        ForgetPageMoves();
        return;
    }
    MoveInList(m_pages, move.from, move.to);
    m_moveUndo.push_back(move);
    SetModifiedFlag();
    SetCurrentPage(move.page);
}

void CShowDoc::ForgetPageMoves() {
    m_moveUndo.clear();
    m_moveRedo.clear();
}
