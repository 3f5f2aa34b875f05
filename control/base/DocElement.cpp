/*
 * Gives every document element its default behaviour and lets containers own their children. The
 * lookups forward to the owner document on each call and answer null without one, while board mode
 * falls back to the process-wide flag. The base mouse handlers hit nothing and clear the hit code.
 * The container keeps its children in a vector: removal hands an element to the caller, deletion
 * frees it, and the destructor deletes whatever children remain.
 */
#include "control/base/DocElement.h"

#include <algorithm>

#include "control/base/DocContext.h"

bool CDocElement::IsBoardMode() const {
    return m_pDocument ? m_pDocument->IsBoardMode() : ::IsBoardMode() != 0;
}

CWnd* CDocElement::GetCanvas() {
    return m_pDocument ? m_pDocument->GetCanvas() : nullptr;
}

CEditState* CDocElement::GetEditState() {
    return m_pDocument ? m_pDocument->GetEditState() : nullptr;
}

CMediaList* CDocElement::GetMediaList() {
    return m_pDocument ? m_pDocument->GetMediaList() : nullptr;
}

CBoardElementList* CDocElement::GetObjectList() {
    return m_pDocument ? m_pDocument->GetObjectList() : nullptr;
}

CDocElement* CDocElement::HitTest(int, int, UINT32& hitCode) {
    hitCode = 0;
    return nullptr;
}

CDocElement* CDocElement::OnMouseDown(int, int, UINT32& hitCode) {
    hitCode = 0;
    return nullptr;
}

int CDocElement::OnMouseMove(int, int, UINT32) {
    return 0;
}

int CDocElement::OnMouseUp(int, int, UINT32) {
    return 0;
}

CDocElement* CDocElement::OnDblClick(int, int, UINT32& hitCode) {
    hitCode = 0;
    return nullptr;
}

CElementContainer::~CElementContainer() {
    DeleteAll();
}

// A linear scan by pointer identity, so the cost grows with the number of children.
int CElementContainer::IndexOf(const CDocElement* element) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] == element) return (int)i;
    return -1;
}

void CElementContainer::Add(CDocElement* element) {
    m_children.push_back(element);
}

void CElementContainer::InsertAt(int index, CDocElement* element) {
    m_children.insert(m_children.begin() + index, element);
}

void CElementContainer::ReplaceAt(int index, CDocElement* element) {
    m_children[index] = element;
}

void CElementContainer::Remove(CDocElement* element) {
    int index = IndexOf(element);
    // Only the first matching entry is erased; an element that is no child leaves the list as it
    // was.
    if (index >= 0) m_children.erase(m_children.begin() + index);
}

CDocElement* CElementContainer::RemoveAt(int index) {
    CDocElement* element = m_children[index];
    m_children.erase(m_children.begin() + index);
    return element;
}

void CElementContainer::DeleteAt(int index) {
    // The entry is erased before the delete, so the child's destructor no longer finds itself
    // among the children.
    CDocElement* element = RemoveAt(index);
    delete element;
}

void CElementContainer::DeleteChild(CDocElement* element) {
    int index = IndexOf(element);
    if (index >= 0) DeleteAt(index);
}

void CElementContainer::DeleteAll() {
    // Take the children out first, so a child's destructor that looks at this container
    // sees it consistent, and so each is deleted exactly once.
    std::vector<CDocElement*> children;
    // After the swap the member is already empty, which also makes a second DeleteAll call do
    // nothing.
    children.swap(m_children);
    for (CDocElement* child : children) delete child;
}
