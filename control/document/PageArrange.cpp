// The arrangement of a page's selected objects that the page's own key routing reaches:
// layer moves, the four edge alignments and the nudge.
#include <algorithm>
#include <climits>
#include <vector>
#include "control/document/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"

namespace {

std::vector<CBoardElement*> SelectedObjects(CBoardElementList* list) {
    std::vector<CBoardElement*> objects;
    if (!list) return objects;
    int n = list->GetSelectedCount();
    for (int i = 0; i < n; ++i)
        if (CBoardElement* object = list->GetSelectedAt(i)) objects.push_back(object);
    return objects;
}

CRect BoundsOf(CBoardElement* object) {
    CRect r;
    object->GetBoundRect(r);
    return r;
}

}  // namespace

bool CQivPage::HasSingleSelection() {
    CBoardElementList* list = GetObjectList();
    return list && list->GetSelectedCount() == 1;
}

bool CQivPage::HasMultipleSelection() {
    CBoardElementList* list = GetObjectList();
    return list && list->GetSelectedCount() > 1;
}

bool CQivPage::CanBringForward() { return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->CanRaise(); }

bool CQivPage::CanSendBackward() { return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->CanLower(); }

bool CQivPage::CanBringToFront() { return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->IsNotTop(); }

void CQivPage::FinishObjectChange(bool relayout) {
    if (relayout) RelayoutIfWordDoc();
    if (m_pDocument) m_pDocument->SetModifiedFlag();
    RedrawCanvas();
}

void CQivPage::BringForward() {
    if (!CanBringForward()) return;
    PushUndo();
    GetObjectList()->GetSelectedAt(0)->Raise();
    FinishObjectChange(false);
}

void CQivPage::SendBackward() {
    if (!CanSendBackward()) return;
    PushUndo();
    GetObjectList()->GetSelectedAt(0)->Lower();
    FinishObjectChange(false);
}

void CQivPage::BringToTop() {
    if (!CanBringToFront()) return;
    PushUndo();
    GetObjectList()->GetSelectedAt(0)->ToTop();
    FinishObjectChange(false);
}

void CQivPage::SendToBottom() {
    if (!CanSendBackward()) return;
    PushUndo();
    GetObjectList()->GetSelectedAt(0)->ToBottom();
    FinishObjectChange(false);
}

void CQivPage::AlignLeft() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    int target = INT_MAX;
    for (auto* o : objects) target = std::min(target, (int)BoundsOf(o).left);
    for (auto* o : objects) o->Offset(target - BoundsOf(o).left, 0);
    FinishObjectChange(true);
}

void CQivPage::AlignRight() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    CRect page;
    GetPageRect(page);
    int target = INT_MIN;
    for (auto* o : objects) target = std::max(target, (int)BoundsOf(o).right);
    target = std::min(target, (int)page.right);
    for (auto* o : objects) {
        o->Offset(target - BoundsOf(o).right, 0);
        if (o->x < page.left) o->x = page.left;
    }
    FinishObjectChange(true);
}

void CQivPage::AlignTop() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    int target = INT_MAX;
    for (auto* o : objects) target = std::min(target, (int)BoundsOf(o).top);
    for (auto* o : objects) o->Offset(0, target - BoundsOf(o).top);
    FinishObjectChange(true);
}

void CQivPage::AlignBottom() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    int target = INT_MIN;
    for (auto* o : objects) target = std::max(target, (int)BoundsOf(o).bottom);
    for (auto* o : objects) o->Offset(0, target - BoundsOf(o).bottom);
    FinishObjectChange(true);
}

void CQivPage::MoveSelection(int dx, int dy) {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.empty() || !m_pDocument) return;
    dx = m_pDocument->PixelsToTwips(dx);
    dy = m_pDocument->PixelsToTwips(dy);
    // The union by edges: an object of no width still counts.
    CRect u = BoundsOf(objects[0]);
    for (auto* o : objects) {
        CRect r = BoundsOf(o);
        u.SetRect(std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
                  std::max(u.bottom, r.bottom));
    }
    CRect page;
    GetPageRect(page);
    if (u.right + dx > page.right) dx = page.right - u.right;
    if (u.left + dx < page.left) dx = page.left - u.left;
    if (m_pDocument->IsShowDoc() && u.bottom + dy > page.bottom) dy = page.bottom - u.bottom;
    if (u.top + dy < page.top) dy = page.top - u.top;
    for (auto* o : objects) o->Offset(dx, dy);
    FinishObjectChange(true);
}
