/*
 * Keeps the board elements of one page or group in list order and runs mouse handling, selection,
 * drawing and storage across them. HitElement and DoubleClick search from the top layer down and
 * from the last element to the first, while Draw goes from layer 0 up and from first to last, so
 * whatever is drawn last is hit first. Click chooses what to select from the element's hit code
 * and may answer the list itself with the block-move code; MoveSelection then moves every selected
 * element, using the edit state's drag point. Load counts nested list loads per thread through
 * LoadDepth.
 */
#include "control/drawing/BoardElementList.h"

#include <algorithm>
#include <memory>

#include "control/base/EditState.h"
#include "control/drawing/BoardElement.h"
#include "control/base/DocContext.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/WorldRotation.h"
#include "platform/Archive.h"

namespace {

// Layers run 0..kTopLayer; an element whose layer is outside that range is never matched by the
// layer loops, so it is neither hit nor drawn.
constexpr int kLayers = CBoardElement::kTopLayer + 1;

// Lists nested in groups load one inside the other; a damaged stream could nest them
// until the stack runs out. No document comes near this depth.
constexpr int kMaxListDepth = 256;
// Each LoadDepth raises this on construction and lowers it in its destructor, so the count is
// restored even when a nested Load throws; thread_local keeps loads on different threads from
// counting against each other.
thread_local int t_loadDepth = 0;

class LoadDepth {
public:
    LoadDepth() { ++t_loadDepth; }
    ~LoadDepth() { --t_loadDepth; }
    LoadDepth(const LoadDepth&) = delete;
    LoadDepth& operator=(const LoadDepth&) = delete;
    // The object has already counted itself, so the outermost list is depth 1 and the 257th nested
    // list is refused.
    bool TooDeep() const { return t_loadDepth > kMaxListDepth; }
};

}  // namespace

CBoardElement* CBoardElementList::GetElement(int index) const {
    return static_cast<CBoardElement*>(GetAt(index));
}

// Every element is tested with a fresh code of kNone. On a miss, answer is null and hitCode is
// left as the caller passed it. The search visits the list once per layer.
CBoardElement* CBoardElementList::HitElement(int x, int y, UINT32& hitCode, CDocElement*& answer) {
    answer = nullptr;
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        for (int i = GetCount() - 1; i >= 0; --i) {
            CBoardElement* element = GetElement(i);
            if (element->layer != layer) continue;
            UINT32 code = hit::kNone;
            CDocElement* found = element->HitTest(x, y, code);
            if (code != hit::kNone) {
                hitCode = code;
                answer = found;
                return element;
            }
        }
    }
    return nullptr;
}

// The answer can be a part inside the element rather than the element itself.
CDocElement* CBoardElementList::HitTest(int x, int y, UINT32& hitCode) {
    CDocElement* answer;
    HitElement(x, y, hitCode, answer);
    return answer;
}

// Always answers no hit; double clicks go through DoubleClick instead.
CDocElement* CBoardElementList::OnDblClick(int, int, UINT32& hitCode) {
    hitCode = hit::kNone;
    return nullptr;
}

CDocElement* CBoardElementList::Click(int x, int y, UINT32& hitCode) {
    hitCode = hit::kNone;
    // The element of this list that reported the code is the one selected, whatever part
    // of itself its hit test answered with.
    CDocElement* answer;
    CBoardElement* element = HitElement(x, y, hitCode, answer);
    if (hitCode == hit::kNone || !element) return nullptr;
    CEditState* state = GetEditState();

    // The order of these checks matters: corner buttons come first, except the table corner, which
    // has its own branch below.
    if (hit::IsCornerButton(hitCode) && hitCode != hit::kTableCorner) {
        ClearSelection();
        element->selected = 1;
        return element;
    }
    // The text-box hit is forwarded with a copy of the code, so the code returned to the caller
    // stays kTextBoxText.
    if ((hitCode >= hit::kTextBoxRotate && hitCode <= hit::kTextBoxText) ||
        hit::Group(hitCode) == hit::kTextBoxPointBase) {
        ClearSelection();
        element->selected = 1;
        if (state) state->SetActiveObject(element->GetPressedText());
        if (hitCode == hit::kTextBoxText) {
            UINT32 code = hitCode;
            element->OnMouseDown(x, y, code);
        }
        return element;
    }
    // Table parts leave the selection alone, and the element may rewrite hitCode.
    if (hitCode >= hit::kTablePartFirst && hitCode <= hit::kTablePartLast) {
        element->OnMouseDown(x, y, hitCode);
        return element;
    }
    // The whole table is selected unless this table is already the only selection, so a second
    // corner click on a lone selected table only keeps it selected.
    if (hitCode == hit::kTableCorner) {
        bool onlySelected = element->selected && GetSelectedCount() == 1;
        if (!onlySelected && state) element->SelectWholeTable(state);
        ClearSelection();
        element->selected = 1;
        return element;
    }

    // Ordinary hits drop the active text object.
    if (state) state->SetActiveObject(nullptr);
    const bool body = hit::IsBody(hitCode);
    // Shift on a body toggles: an already selected element is deselected and answered with
    // kShiftDeselected; otherwise it is added to the selection.
    if (body && IsShiftDown()) {
        if (element->selected) {
            element->selected = 0;
            hitCode = hit::kShiftDeselected;
            return element;
        }
        element->selected = 1;
        if (hitCode == hit::kTextBoxMove) {
            // To the top of its layer.
            Remove(element);
            Add(element);
        }
    }
    // Returning the list sends the following mouse moves to MoveSelection. This includes the case
    // where a Shift click has just made the selection two or more.
    if (body && element->selected && GetSelectedCount() > 1) {
        hitCode = hit::kBlockMove;
        return this;
    }
    // Records the shape's size at the start of the resize.
    if (hitCode == hit::kShapeSize && state) state->trackOffset = CPoint(element->cx, element->cy);
    if (hit::Group(hitCode) == hit::kShapeVertexBase) element->vertexHit = 1;
    ClearSelection();
    element->selected = 1;
    return element;
}

// The first selected rectangle seeds the union, so the zero rectangle is not included: bounds
// (10,10,50,50) and (40,0,90,30) give (10,0,90,50).
CRect CBoardElementList::GetSelectedBounds() const {
    CRect all(0, 0, 0, 0);
    bool any = false;
    for (int i = 0; i < GetCount(); ++i) {
        CBoardElement* element = GetElement(i);
        if (!element->selected) continue;
        CRect r;
        element->GetBoundRect(r);
        if (!any) {
            all = r;
            any = true;
        } else {
            all.left = std::min(all.left, r.left);
            all.top = std::min(all.top, r.top);
            all.right = std::max(all.right, r.right);
            all.bottom = std::max(all.bottom, r.bottom);
        }
    }
    return all;
}

// Clamping the union moves the whole selection by the same amount: a union right edge of 900, a
// page right edge of 1000 and dx of 300 give dx 100. The drag point is set to the mouse point
// either way.
int CBoardElementList::MoveSelection(int x, int y, UINT32 hitCode) {
    if (hitCode != hit::kBlockMove) return 1;
    CEditState* state = GetEditState();
    if (!state) return 1;
    int dx = x - state->dragPoint.x;
    int dy = y - state->dragPoint.y;
    CRect p;
    if (GetPageRectOf(m_pDocument, p)) {
        CRect u = GetSelectedBounds();
        if (u.right + dx > p.right) dx = p.right - u.right;
        if (u.left + dx < p.left) dx = p.left - u.left;
        // Word pages grow downward: only show documents stop at the bottom.
        if (GetDocument() && GetDocument()->IsShowDoc() && u.bottom + dy > p.bottom) dy = p.bottom - u.bottom;
        if (u.top + dy < p.top) dy = p.top - u.top;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CBoardElement* element = GetElement(i);
        if (element->selected) element->Offset(dx, dy);
    }
    state->dragPoint = CPoint(x, y);
    return 1;
}

// Tests bound rectangles, not the elements' own hit tests.
int CBoardElementList::DoubleClick(int x, int y, int& handled) {
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        for (int i = GetCount() - 1; i >= 0; --i) {
            CBoardElement* element = GetElement(i);
            if (element->layer != layer) continue;
            CRect r;
            element->GetBoundRect(r);
            if (r.PtInRect(CPoint(x, y))) return element->Activate(x, y, handled);
        }
    }
    return 0;
}

int CBoardElementList::GetSelectedCount() const {
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetElement(i)->selected) ++n;
    return n;
}

// n is counted down only on selected elements; a negative n never reaches 0, so it answers null.
CBoardElement* CBoardElementList::GetSelectedAt(int n) const {
    for (int i = 0; i < GetCount(); ++i) {
        CBoardElement* element = GetElement(i);
        if (element->selected && n-- == 0) return element;
    }
    return nullptr;
}

void CBoardElementList::ClearSelection() {
    for (int i = 0; i < GetCount(); ++i) GetElement(i)->selected = 0;
}

// The depth is checked before the count is read. Elements are added one at a time, so those loaded
// before a throw stay in the list.
void CBoardElementList::Load(CArchive& ar, int mode) {
    LoadDepth depth;
    if (depth.TooDeep()) throw new CArchiveException(CArchiveException::genericException);
    int32_t count;
    ar >> count;
    for (int32_t i = 0; i < count; ++i) Add(LoadElement(ar, this, mode));
}

// The unique_ptr frees the element if its own Load throws; ownership passes to the caller only
// after a full load.
CBoardElement* CBoardElementList::LoadElement(CArchive& ar, CDocElement* parent, int mode) {
    UINT16 kind;
    ar >> kind;
    std::unique_ptr<CBoardElement> element;
    if (kind == kKindShape) {
        UINT16 shapeId;
        ar >> shapeId;
        element.reset(CreatePresetShape(shapeId, parent));
    } else {
        element.reset(CreateBoardElement(kind, parent));
    }
    // An entry no factory knows cannot be stepped over: the stream is damaged here.
    if (!element) throw new CArchiveException(CArchiveException::genericException);
    element->Load(ar, mode);
    return element.release();
}

// The reader expects a shape id after the kind code only for kKindShape, so IsShape has to agree
// with that kind for the record to read back.
void CBoardElementList::StoreElement(CArchive& ar, CBoardElement* element, int mode) {
    ar << element->m_kind;
    if (element->IsShape()) ar << element->GetShapeId();
    element->Store(ar, mode);
}

void CBoardElementList::Store(CArchive& ar, int mode) {
    // Written as a DWORD and read back as an int32.
    ar << (DWORD)GetCount();
    for (int i = 0; i < GetCount(); ++i) StoreElement(ar, GetElement(i), mode);
}

void CBoardElementList::RegisterFormats(int value) {
    for (int i = 0; i < GetCount(); ++i) GetElement(i)->RegisterFormats(value);
}

void CBoardElementList::MarkMediaUsed(int mode) {
    for (int i = 0; i < GetCount(); ++i) GetElement(i)->MarkMediaUsed(mode);
}

// Before it draws, each element makes the run Begin or End depending on DrawsInsideRotation, so
// consecutive elements that draw inside rotation share one run.
void CBoardElementList::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc, int) {
    CRotationRun run(pDC);
    for (int layer = 0; layer < kLayers; ++layer)
        for (int i = 0; i < GetCount(); ++i) {
            CBoardElement* element = GetElement(i);
            if (element->layer != layer) continue;
            if (element->DrawsInsideRotation())
                run.Begin();
            else
                run.End();
            element->Draw(pDC, zoom, xOffset, yOffset, flag, tc);
        }
}

// Stops at the first element that cannot draw plain.
bool CBoardElementList::CanDrawPlain() {
    for (int i = 0; i < GetCount(); ++i)
        if (!GetElement(i)->CanDrawPlain()) return false;
    return true;
}
