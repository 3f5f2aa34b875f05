// The arrangement of a page's selected objects: properties, rubber band, group and
// ungroup, layer moves, the six alignments, the nudge, same size and duplication.
#include <algorithm>
#include <climits>
#include <vector>
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/document/PageObjectStyle.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/PointList.h"
#include "control/objects/BoardObjects.h"
#include "control/text/TableElement.h"

namespace {

// The selected objects come in the list's selection order, with null entries skipped. A null list
// gives an empty vector.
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

// The union by edges: an object of no width still counts.
CRect UnionOf(const std::vector<CBoardElement*>& objects) {
    // objects must not be empty. Every caller checks the selection's size before calling.
    CRect u = BoundsOf(objects[0]);
    for (auto* o : objects) {
        CRect r = BoundsOf(o);
        u.SetRect(std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
                  std::max(u.bottom, r.bottom));
    }
    return u;
}

// The mean of the objects' centres along one axis, in integer arithmetic.
int MeanCentre(const std::vector<CBoardElement*>& objects, bool horizontal) {
    // The sum is kept in long long, so many large twip coordinates cannot overflow it. Each centre
    // is truncated first: objects spanning [0,200] and [300,501] have centres 100 and 400, and
    // their mean is 250.
    long long sum = 0;
    for (auto* o : objects) {
        CRect r = BoundsOf(o);
        sum += horizontal ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
    }
    return (int)(sum / (long long)objects.size());
}

enum class SameSize { Width, Height, Both };

}  // namespace

// Counts as a single selection only when a list exists and exactly one object in it is selected.
bool CQivPage::HasSingleSelection() {
    CBoardElementList* list = GetObjectList();
    return list && list->GetSelectedCount() == 1;
}

bool CQivPage::HasMultipleSelection() {
    CBoardElementList* list = GetObjectList();
    return list && list->GetSelectedCount() > 1;
}

// The layer checks ask the one selected object whether it can move.
bool CQivPage::CanBringForward() {
    return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->CanRaise();
}

bool CQivPage::CanSendBackward() {
    return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->CanLower();
}

bool CQivPage::CanBringToFront() {
    return HasSingleSelection() && GetObjectList()->GetSelectedAt(0)->IsNotTop();
}

// Only moves and resizes pass relayout, because a word document's text must flow again around
// objects that moved. A layer change passes false. The modified flag needs a document, but the
// canvas is redrawn in every case.
void CQivPage::FinishObjectChange(bool relayout) {
    if (relayout) RelayoutIfWordDoc();
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
}

void CQivPage::BringForward() {
    if (!CanBringForward()) return;
    // The undo step is taken before the change, so undoing restores the previous layer order.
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
    // The target is the leftmost left edge, and each object moves by its own difference. Example:
    // left edges 400 and 250 both end at 250.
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
    // The target right edge is held inside the page. An object wider than that span is then pushed
    // back to the page's left edge through its x.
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
    // The step arrives in pixels and is converted to twips. It is then cut so that the union of
    // the selection stays inside the page, which keeps the objects' relative positions. Example: a
    // union right of 11000, a page right of 11200 and dx 400 give dx 200.
    dx = GetDoc()->PixelsToTwips(dx);
    dy = GetDoc()->PixelsToTwips(dy);
    CRect u = UnionOf(objects);
    CRect page;
    GetPageRect(page);
    if (u.right + dx > page.right) dx = page.right - u.right;
    if (u.left + dx < page.left) dx = page.left - u.left;
    // The bottom is limited only when IsShowDoc holds; elsewhere objects may move below the page.
    if (m_pDocument->IsShowDoc() && u.bottom + dy > page.bottom) dy = page.bottom - u.bottom;
    if (u.top + dy < page.top) dy = page.top - u.top;
    for (auto* o : objects) o->Offset(dx, dy);
    FinishObjectChange(true);
}

void CQivPage::AlignHCenter() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    CRect page;
    GetPageRect(page);
    // The shared centre is the mean of the centres, not the centre of the union. Each object is
    // then held inside the page by its x and cx.
    int target = MeanCentre(objects, true);
    for (auto* o : objects) {
        CRect r = BoundsOf(o);
        o->Offset(target - (r.left + r.right) / 2, 0);
        if (o->x + o->cx > page.right) o->x = page.right - o->cx;
        if (o->x < page.left) o->x = page.left;
    }
    FinishObjectChange(true);
}

void CQivPage::AlignVCenter() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.size() < 2) return;
    PushUndo();
    // The vertical centring puts no page limits on the result.
    int target = MeanCentre(objects, false);
    for (auto* o : objects) {
        CRect r = BoundsOf(o);
        o->Offset(0, target - (r.top + r.bottom) / 2);
    }
    FinishObjectChange(true);
}

bool CQivPage::SelectionHasComponent() {
    for (auto* o : SelectedObjects(GetObjectList()))
        if (o->IsGroup()) return true;
    return false;
}

bool CQivPage::SelectionHasTextBoxes() {
    int boxes = 0;
    for (auto* o : SelectedObjects(GetObjectList()))
        if (o->IsTextBox()) ++boxes;
    // Answers true only for two or more text boxes, the least number MakeSame needs to act.
    return boxes > 1;
}

bool CQivPage::CanDuplicate() {
    auto objects = SelectedObjects(GetObjectList());
    if (objects.empty()) return false;
    if (objects.size() > 1) return true;
    CBoardElement* only = objects[0];
    // A lone table is duplicated only when its CanCopy answers 4, and a lone text box only while
    // no text is active.
    if (only->IsTable()) return only->CanCopy() == 4;
    if (only->IsTextBox()) return !HasActiveText();
    return true;
}

void CQivPage::Duplicate() {
    if (!CanDuplicate()) return;
    // The copy and the paste do the duplicating work between them.
    Copy();
    Paste();
}

void CQivPage::SelectInRect(const CRect& rect) {
    CBoardElementList* list = GetObjectList();
    if (!list) return;
    // The rectangle is half-open. An object is chosen only when both its top-left and its
    // bottom-right corners fall inside, with the right and bottom edges of the rectangle excluded.
    list->ClearSelection();
    auto inside = [&rect](LONG px, LONG py) {
        return px >= rect.left && px < rect.right && py >= rect.top && py < rect.bottom;
    };
    for (int i = 0; i < list->GetCount(); ++i) {
        CBoardElement* o = list->GetElement(i);
        CRect r = BoundsOf(o);
        if (inside(r.left, r.top) && inside(r.right, r.bottom)) o->selected = 1;
    }
    // When the band picked exactly one table, all of its cells become the cell selection, from
    // (0,0) to (rows-1, columns-1).
    if (CBoardElement* table = GetSingleSelectedTable()) {
        int rows = 0, columns = 0;
        if (TableObjectGrid(table, rows, columns)) {
            m_editState.currentCell = CCellCoord{0, 0};
            m_editState.anchorCell = CCellCoord{rows - 1, columns - 1};
        }
        if (CTableElement* grid = table->GetTable()) grid->ActivateCurrentCell();
    }
    if (CDocumentHost* host = GetHost()) {
        host->Redraw();
        host->RefreshSidePane();
    }
}

void CQivPage::GroupSelection(bool withUndo) {
    CBoardElementList* list = GetObjectList();
    auto objects = SelectedObjects(list);
    if (objects.size() < 2) return;
    if (withUndo) PushUndo();
    CRect u = UnionOf(objects);
    // The group's rectangle is the union of the selection. Each child's offset is made relative to
    // the group's top-left: a child at (1500,800) in a union starting at (1000,600) is stored at
    // (500,200).
    auto* group = new CComponentElement(m_pDocument, list);
    group->SetRect(u.left, u.top, u.right, u.bottom);
    for (auto* o : objects) {
        list->Remove(o);
        o->selected = 0;
        o->Offset(-u.left, -u.top);
        o->SetParent(&group->children);
        group->children.Add(o);
    }
    // After grouping, the group alone is selected.
    group->selected = 1;
    list->Add(group);
    FinishObjectChange(true);
}

void CQivPage::UngroupSelection() {
    CBoardElementList* list = GetObjectList();
    if (!SelectionHasComponent()) return;
    PushUndo();
    // The marks are cleared first, so afterwards only the children freed by this call get
    // selected.
    for (int i = 0; i < list->GetCount(); ++i) list->GetElement(i)->ungroupMark = 0;
    auto objects = SelectedObjects(list);
    // Each group leaves the list, and its children return in page coordinates by adding the
    // group's x and y. The group is deleted only once it is empty.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (!(*it)->IsGroup()) continue;
        auto* group = static_cast<CComponentElement*>(*it);
        list->Remove(group);
        while (group->children.GetCount() > 0) {
            auto* child = static_cast<CBoardElement*>(group->children.RemoveAt(0));
            child->SetParent(list);
            child->ungroupMark = 1;
            child->selected = 0;
            child->Offset(group->x, group->y);
            list->Add(child);
        }
        delete group;
    }
    // The freed children become selected, and their marks are reset for the next ungroup.
    for (int i = 0; i < list->GetCount(); ++i) {
        CBoardElement* o = list->GetElement(i);
        if (!o->ungroupMark) continue;
        o->ungroupMark = 0;
        o->selected = 1;
    }
    FinishObjectChange(true);
}

namespace {

void MakeSame(CQivPage* page, SameSize what) {
    std::vector<CBoardElement*> boxes;
    for (auto* o : SelectedObjects(page->GetObjectList()))
        if (o->IsTextBox() && o->GetCorners() && o->GetCorners()->GetCount() >= 2) boxes.push_back(o);
    if (boxes.size() < 2) return;
    page->PushUndo();
    // The size comes from the last qualifying box, as its second corner minus its first. Example:
    // reference corners (0,0) and (2000,1000) under Width set each box's second x to its first x +
    // 2000.
    CPointList* reference = boxes.back()->GetCorners();
    CSize size = reference->GetPoint(1) - reference->GetPoint(0);
    for (auto* box : boxes) {
        CPointList* corners = box->GetCorners();
        CPoint first = corners->GetPoint(0);
        POINT* second = corners->GetPointRef(1);
        if (what != SameSize::Height) second->x = first.x + size.cx;
        if (what != SameSize::Width) second->y = first.y + size.cy;
        // The frame is normalised after its corner is moved.
        box->NormalizeBoxFrame();
    }
}

}  // namespace

void CQivPage::MakeSameWidth() {
    if (!SelectionHasTextBoxes()) return;
    MakeSame(this, SameSize::Width);
    FinishObjectChange(true);
}

void CQivPage::MakeSameHeight() {
    if (!SelectionHasTextBoxes()) return;
    MakeSame(this, SameSize::Height);
    FinishObjectChange(true);
}

void CQivPage::MakeSameSize() {
    if (!SelectionHasTextBoxes()) return;
    MakeSame(this, SameSize::Both);
    FinishObjectChange(true);
}

// Inserts only into active text that is a CParagraph. It lays the owner out again, marks the
// document modified and moves the caret, but takes no undo step itself.
void CQivPage::InsertPictureAtCaret(const PictureDescription& description) {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) return;
    text->InsertPicture(description);
    RelayoutActiveOwner(text, 0);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

void CQivPage::InsertPictureElement(PictureDescription description) {
    if (!dynamic_cast<CParagraph*>(GetActiveText())) return;
    // The undo step is taken before the insertion, and only when there is a paragraph to insert
    // into.
    PushUndo();
    InsertPictureAtCaret(description);
}

void CQivPage::EditObjectProperties() {
    CBoardElementList* list = GetObjectList();
    CBoardElement* object = list ? list->GetSelectedAt(0) : nullptr;
    if (!object) return;
    // The edit acts on the first selected object. Nothing changes when its properties dialog
    // answers false.
    if (!object->EditProperties()) return;
    if (m_pDocument && m_pDocument->IsWordDoc()) {
        PictureDescription description;
        // In a word document, a picture object with wrap 4 leaves the page's objects and is put
        // into the text as an inline picture at its own top-left position.
        if (object->IsPicture() && object->m_kind == kKindPicture && object->wrap == 4 &&
            object->GetPictureDescription(description)) {
            // The snapshot is taken while the picture is still one of the page's objects,
            // so that undoing the step brings the floating picture back.
            PushUndo();
            list->Remove(object);
            list->ClearSelection();
            m_editState.SetActiveObject(this);
            CTextPos pos;
            // The position comes from hitting the text at the object's corner, or from the nearest
            // text position when the hit misses.
            if (!CElementRow::HitTest(object->x, object->y, pos)) HitTestNearest(object->x, object->y, pos);
            ToTopLevelPos(pos);
            SetSelection(pos, pos);
            InsertPictureAtCaret(description);
            if (CDocumentHost* host = GetHost()) host->RefreshRuler();
            // The edit state drops its reference before the object is deleted.
            if (m_editState.targetElement == object) m_editState.targetElement = nullptr;
            delete object;
        }
        // Every properties edit in a word document rebuilds the flow regions and lays the page out
        // again, whether or not a picture moved into the text.
        BuildRegions();
        Relayout(1);
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
    RestoreDocumentFocus(m_pDocument);
}
