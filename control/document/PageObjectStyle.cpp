// How the selected objects, or the object a right click hit, are drawn: line colour and
// style (reaching into the active text and into selected tables' cells), fill, shadow,
// arrow heads, vertex labels, vertices, text box borders and picture transparency. Each
// change is one undo step.
#include "control/document/PageObjectStyle.h"

#include <algorithm>
#include <vector>
#include "control/base/ControlCodes.h"
#include "control/base/DocumentHost.h"
#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ShapeElement.h"
#include "control/res/CommandIds.h"
#include "control/text/TableElement.h"

namespace {

// The margin, in pixels, a shape is measured with after a change of its style.
constexpr int kHitMaskMargin = 200;

// The line style reported when no selected object or target takes a line style.
constexpr int kDefaultLineStyle = 2;

// The (start kind, end kind) of each arrow-head command from ID_LINE_ENDS_FIRST on, start 1-4
// and end 1-5.
struct LineEndsCommand {
    BYTE start;
    BYTE end;
};
// Entry k belongs to command ID_LINE_ENDS_FIRST + k, so the table's order fixes each command's
// arrow pair. For example, {4,1} belongs to ID_LINE_ENDS_FIRST + 1. The array's size follows the
// command range.
constexpr LineEndsCommand kLineEnds[ID_LINE_ENDS_LAST - ID_LINE_ENDS_FIRST + 1] = {
    {1, 1}, {4, 1}, {2, 1}, {3, 1}, {1, 4}, {1, 2}, {1, 3}, {1, 5}, {4, 4}, {4, 2},
    {4, 3}, {4, 5}, {2, 4}, {2, 2}, {2, 3}, {2, 5}, {3, 4}, {3, 2}, {3, 3}, {3, 5},
};
constexpr UINT kLineEndsCount = sizeof(kLineEnds) / sizeof(kLineEnds[0]);

// The command of an arrow pair as the objects hold it: a kind 0 counts as 1 unless both
// are 0; kinds the commands do not offer have none.
UINT CommandOfLineEnds(BYTE start, BYTE end) {
    // Both kinds 0 means no heads at all, so there is no command. Example: (0,3) becomes (1,3),
    // which is entry 3, giving ID_LINE_ENDS_FIRST + 3. A pair such as (5,1) is not in the table
    // and also gives 0.
    if (start == 0 && end == 0) return 0;
    if (start == 0) start = 1;
    if (end == 0) end = 1;
    for (UINT k = 0; k < kLineEndsCount; ++k)
        if (kLineEnds[k].start == start && kLineEnds[k].end == end) return ID_LINE_ENDS_FIRST + k;
    return 0;
}

const LineEndsCommand* FindLineEnds(UINT command) {
    // The lower bound is checked first, so the unsigned subtraction that follows cannot wrap
    // around.
    if (command < ID_LINE_ENDS_FIRST || command - ID_LINE_ENDS_FIRST >= kLineEndsCount) return nullptr;
    return &kLineEnds[command - ID_LINE_ENDS_FIRST];
}

// A snapshot of the selection in selection order with null entries skipped. It is empty when the
// page has no list.
std::vector<CBoardElement*> Selected(CQivPage* page) {
    std::vector<CBoardElement*> objects;
    CBoardElementList* list = page->GetObjectList();
    if (!list) return objects;
    int n = list->GetSelectedCount();
    for (int i = 0; i < n; ++i)
        if (CBoardElement* o = list->GetSelectedAt(i)) objects.push_back(o);
    return objects;
}

CShapeElement* AsShape(CBoardElement* object) {
    // The static cast relies on IsShape, so only objects that report being a shape are treated as
    // CShapeElement.
    return object && object->IsShape() ? static_cast<CShapeElement*>(object) : nullptr;
}

bool TextBoxStyle(CBoardElement* object, ObjectLineFill& style) {
    // The style is only meaningful when this returns true: for a text box whose GetLineFill
    // succeeds.
    return object && object->IsTextBox() && object->GetLineFill(style);
}

void SetTextBoxStyle(CBoardElement* box, const ObjectLineFill& style) {
    box->SetLineFill(style);
}

bool TextBoxHasBorder(CBoardElement* object) {
    return object && object->IsTextBox() && object->GetFrameType() != kTextBoxNoBorder;
}

// Changes one field of a text box's style.
template <class Change>
void ChangeTextBox(CBoardElement* box, Change change) {
    // Reads the text box's whole style, changes one part and writes it all back. Objects that are
    // not text boxes are left untouched without any error.
    ObjectLineFill style;
    if (!TextBoxStyle(box, style)) return;
    change(style);
    SetTextBoxStyle(box, style);
}

bool PictureBorder(CBoardElement* object, DWORD& colour) {
    bool framed = false;
    // True only for a picture whose border is drawn, so an unframed picture gives no line colour.
    return object && object->IsPicture() && object->GetPictureBorder(framed, colour) && framed;
}

CTableElement* TableOf(CBoardElement* object) {
    return object && object->IsTable() ? object->GetTable() : nullptr;
}

bool CurrentDrawStyle(CQivDoc* document, DrawStyle& style) {
    // Every apply command that reads the document's draw style stops before recording undo when it
    // cannot get that style.
    return GetDocumentDrawStyle(document, style);
}

void FitShape(CShapeElement* shape) {
    // A style change can change how far a shape's drawing reaches, so its bounds are measured
    // again with the margin.
    shape->FitBoundsToDrawing(kHitMaskMargin);
}

// The line colour or style into the active text, or else into the cells of every selected
// table; a table's whole grid when more than one object is selected.
void WriteTextLine(CQivPage* page, bool colour, DWORD value) {
    // An active paragraph takes the change, and tables are reached only when there is none. With
    // one selected table, false limits the change to that table's chosen cells; with more than one
    // object selected, each table's whole grid changes.
    if (auto* text = dynamic_cast<CParagraph*>(page->GetActiveText())) {
        if (colour)
            text->ApplyLineColor(false, value);
        else
            text->ApplyLineStyle(false, (int)value);
        return;
    }
    auto objects = Selected(page);
    bool all = objects.size() > 1;
    for (auto* o : objects)
        if (CTableElement* table = TableOf(o)) {
            if (colour)
                table->ApplyLineColor(all, value);
            else
                table->ApplyLineStyle(all, (int)value);
        }
}

// An active text, or a selected table whose cells the line commands reach.
bool HasTextLineTarget(CQivPage* page) {
    // Tells whether the text line commands have anything to write into, which decides whether they
    // record an undo step at all.
    if (dynamic_cast<CParagraph*>(page->GetActiveText())) return true;
    for (auto* o : Selected(page))
        if (TableOf(o)) return true;
    return false;
}

bool TextHasLine(CQivPage* page, bool colour) {
    if (auto* text = dynamic_cast<CParagraph*>(page->GetActiveText()))
        return colour ? text->SelectionHasLineColor(false) : text->SelectionHasLineStyle(false);
    auto objects = Selected(page);
    bool all = objects.size() > 1;
    for (auto* o : objects)
        if (CTableElement* table = TableOf(o))
            if (colour ? table->CellsHaveLineColor(all) : table->CellsHaveLineStyle(all)) return true;
    return false;
}

// The automatic text colour drawn as a line inside text is stored as the automatic fill
// colour code.
DWORD TextLineColour(DWORD colour) {
    // Any other colour is stored unchanged.
    return colour == kColourAutoForeground ? kColourAutoBackground : colour;
}

bool TakesLineStyle(CBoardElement* object) {
    CShapeElement* shape = AsShape(object);
    // A text box without a border does not take a line style, even though it has a line style in
    // its style.
    return (shape && shape->LineStyleApplies()) || TextBoxHasBorder(object);
}

bool TakesFill(CBoardElement* object) {
    CShapeElement* shape = AsShape(object);
    ObjectLineFill style;
    return (shape && shape->FillApplies()) || TextBoxStyle(object, style);
}

// Vertex hit codes form the half-open range from kShapeVertexBase up to kTextBoxPointBase. The
// vertex index is the code minus kShapeVertexBase.
bool IsVertexCode(uint32_t code) {
    return code >= hit::kShapeVertexBase && code < hit::kTextBoxPointBase;
}

}  // namespace

// Returns the object the right click hit and forgets it in every case, so a second call returns
// null. The object is returned only while it is still in the page's list.
CBoardElement* CQivPage::TakeTarget() {
    CBoardElement* target = m_editState.targetElement;
    m_editState.targetElement = nullptr;
    // The remembered object may have gone since the right click (deleted, undone).
    CBoardElementList* list = GetObjectList();
    if (!target || !list || list->IndexOf(target) < 0) return nullptr;
    return target;
}

// --- line colour --------------------------------------------------------------------------------

bool CQivPage::TextHasLineColor() {
    return TextHasLine(this, true);
}

// An undo step is recorded only when there is a paragraph or table to change. The modified flag
// and caret are updated here directly rather than through FinishObjectChange.
void CQivPage::ApplyTextLineColor(DWORD colour) {
    if (!HasTextLineTarget(this)) return;
    PushUndo();
    WriteTextLine(this, true, TextLineColour(colour));
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

bool CQivPage::GetSelectionLineColor(DWORD& colour) {
    // When the text has a line colour, true is returned and colour is left as passed in.
    if (TextHasLineColor()) return true;
    for (auto* o : Selected(this)) {
        // The first selected object that has a line colour gives it. A shape whose line colour
        // does not apply is skipped without trying the picture or text box tests.
        if (CShapeElement* shape = AsShape(o)) {
            if (shape->LineColourApplies()) {
                colour = shape->lineColour;
                return true;
            }
            continue;
        }
        if (PictureBorder(o, colour)) return true;
        ObjectLineFill style;
        if (TextBoxStyle(o, style)) {
            colour = style.lineColour;
            return true;
        }
    }
    return false;
}

// Writes the document's current line colour into the text when the text has a line colour,
// otherwise into every selected shape, text box and picture border. Other selected objects are
// passed over.
void CQivPage::ApplyLineColor() {
    DrawStyle current;
    if (!CurrentDrawStyle(GetDoc(), current)) return;
    bool intoText = TextHasLineColor();
    auto objects = Selected(this);
    if (!intoText && objects.empty()) return;
    PushUndo();
    if (intoText) {
        WriteTextLine(this, true, TextLineColour(current.lineColour));
        if (CDocumentHost* host = GetHost()) host->UpdateCaret();
    } else {
        for (auto* o : objects) {
            if (CShapeElement* shape = AsShape(o))
                shape->lineColour = current.lineColour;
            else if (o->IsTextBox())
                ChangeTextBox(o, [&](ObjectLineFill& s) { s.lineColour = current.lineColour; });
            else if (o->IsPicture())
                o->SetPictureBorderColour(current.lineColour);
        }
    }
    FinishObjectChange(false);
}

// Reads the target without taking it, so a later ApplyLineColorToTarget still finds it.
bool CQivPage::GetTargetLineColor(DWORD& colour) {
    CBoardElement* target = m_editState.targetElement;
    if (CShapeElement* shape = AsShape(target)) {
        if (!shape->LineColourApplies()) return false;
        colour = shape->lineColour;
        return true;
    }
    ObjectLineFill style;
    if (!TextBoxStyle(target, style)) return false;
    colour = style.lineColour;
    return true;
}

void CQivPage::ApplyLineColorToTarget() {
    // The target is forgotten before the draw style is read, so a failed read also ends the
    // right-click target.
    CBoardElement* target = TakeTarget();
    if (!target || !(target->IsShape() || target->IsTextBox())) return;
    DrawStyle current;
    if (!CurrentDrawStyle(GetDoc(), current)) return;
    PushUndo();
    if (CShapeElement* shape = AsShape(target))
        shape->lineColour = current.lineColour;
    else
        ChangeTextBox(target, [&](ObjectLineFill& s) { s.lineColour = current.lineColour; });
    FinishObjectChange(false);
}

// --- fill and shadow ----------------------------------------------------------------------------

bool CQivPage::GetSelectionFill(ObjectLineFill& style) {
    // The first selected object that takes a fill gives its line colour as well as its fill.
    // Pictures and other objects are skipped.
    for (auto* o : Selected(this)) {
        if (CShapeElement* shape = AsShape(o)) {
            if (!shape->FillApplies()) continue;
            style.lineColour = shape->lineColour;
            CopyFillStyle(style, *shape);
            return true;
        }
        ObjectLineFill box;
        if (TextBoxStyle(o, box)) {
            style.lineColour = box.lineColour;
            CopyFillStyle(style, box);
            return true;
        }
    }
    return false;
}

void CQivPage::ApplyFill() {
    DrawStyle current;
    if (!CurrentDrawStyle(GetDoc(), current)) return;
    auto objects = Selected(this);
    bool any = false;
    // An undo step is recorded only when at least one selected object takes a fill.
    for (auto* o : objects) any = any || TakesFill(o);
    if (!any) return;
    PushUndo();
    for (auto* o : objects) {
        if (CShapeElement* shape = AsShape(o)) {
            if (!shape->FillApplies()) continue;
            CopyFillStyle(*shape, current);
        } else if (o->IsTextBox()) {
            ChangeTextBox(o, [&](ObjectLineFill& s) { CopyFillStyle(s, current); });
        }
    }
    FinishObjectChange(false);
}

// The shape's or text box's fill, read without taking the target.
bool CQivPage::GetTargetFill(UINT16& fillStyle, DWORD& fillColour) {
    CBoardElement* target = m_editState.targetElement;
    if (CShapeElement* shape = AsShape(target)) {
        if (!shape->FillApplies()) return false;
        fillStyle = shape->fillStyle;
        fillColour = shape->fillColour;
        return true;
    }
    ObjectLineFill style;
    if (!TextBoxStyle(target, style)) return false;
    fillStyle = style.fillStyle;
    fillColour = style.fillColour;
    return true;
}

void CQivPage::ApplyFillToTarget() {
    CBoardElement* target = TakeTarget();
    if (!TakesFill(target)) return;
    DrawStyle current;
    if (!CurrentDrawStyle(GetDoc(), current)) return;
    PushUndo();
    // Only the fill style and fill colour are copied, not everything that ApplyFill copies with
    // CopyFillStyle.
    if (CShapeElement* shape = AsShape(target)) {
        shape->fillStyle = current.fillStyle;
        shape->fillColour = current.fillColour;
    } else {
        ChangeTextBox(target, [&](ObjectLineFill& s) {
            s.fillStyle = current.fillStyle;
            s.fillColour = current.fillColour;
        });
    }
    FinishObjectChange(false);
}

// Tests for a shadow: true for a shape that takes a shadow or for any selected text box.
bool CQivPage::CanFillSelection() {
    for (auto* o : Selected(this)) {
        if (CShapeElement* shape = AsShape(o))
            if (shape->ShadowApplies()) return true;
        if (o->IsTextBox()) return true;
    }
    return false;
}

void CQivPage::ApplyShadowColor(DWORD colour) {
    if (!CanFillSelection()) return;
    PushUndo();
    for (auto* o : Selected(this)) {
        if (CShapeElement* shape = AsShape(o)) {
            if (!shape->ShadowApplies()) continue;
            shape->shadowColour = colour;
            // A shape is measured again after its shadow changes, while a text box has its frame
            // normalised instead.
            FitShape(shape);
        } else if (o->IsTextBox()) {
            ChangeTextBox(o, [&](ObjectLineFill& s) { s.shadowColour = colour; });
            o->NormalizeBoxFrame();
        }
    }
    FinishObjectChange(true);
}

void CQivPage::ChooseShadowColor() {
    if (!CanFillSelection()) return;
    // The dialog opens with the first shadow-taking object's colour, or kShadowNone when none
    // gives one.
    DWORD initial = kShadowNone;
    for (auto* o : Selected(this)) {
        ObjectLineFill style;
        if (CShapeElement* shape = AsShape(o)) {
            if (!shape->ShadowApplies()) continue;
            initial = shape->shadowColour;
            break;
        }
        if (TextBoxStyle(o, style)) {
            initial = style.shadowColour;
            break;
        }
    }
    DWORD chosen = initial;
    // Nothing changes, and no undo step is recorded, when the colour dialog is cancelled.
    if (!GetUserPort().PickColour(ID_OBJECT_SHADOW, initial, chosen)) return;
    ApplyShadowColor(chosen);
}

// --- line style ---------------------------------------------------------------------------------

bool CQivPage::TextHasLineStyle() {
    return TextHasLine(this, false);
}

void CQivPage::ApplyTextLineStyle(int style) {
    if (!HasTextLineTarget(this)) return;
    PushUndo();
    WriteTextLine(this, false, (DWORD)style);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

bool CQivPage::CanSetLineStyle() {
    if (TextHasLineStyle()) return true;
    for (auto* o : Selected(this))
        if (TakesLineStyle(o)) return true;
    return false;
}

// Returns the line style of the first selected object that takes one, or kDefaultLineStyle.
int CQivPage::GetSelectionLineStyle() {
    for (auto* o : Selected(this)) {
        if (!TakesLineStyle(o)) continue;
        if (CShapeElement* shape = AsShape(o)) return shape->lineStyle;
        ObjectLineFill style;
        if (TextBoxStyle(o, style)) return style.lineStyle;
    }
    return kDefaultLineStyle;
}

void CQivPage::ApplyLineStyle(int style) {
    if (!CanSetLineStyle()) return;
    PushUndo();
    // The text takes precedence: selected objects change only when the text has no line style.
    if (TextHasLineStyle()) {
        WriteTextLine(this, false, (DWORD)style);
        if (CDocumentHost* host = GetHost()) host->UpdateCaret();
    } else {
        for (auto* o : Selected(this)) {
            if (!TakesLineStyle(o)) continue;
            if (CShapeElement* shape = AsShape(o)) {
                shape->lineStyle = (UINT16)style;
                FitShape(shape);
            } else {
                ChangeTextBox(o, [&](ObjectLineFill& s) { s.lineStyle = (UINT16)style; });
            }
        }
    }
    FinishObjectChange(true);
}

// Reads the remembered target without taking it.
bool CQivPage::TargetTakesLineStyle() {
    return TakesLineStyle(m_editState.targetElement);
}

int CQivPage::GetTargetLineStyle() {
    CBoardElement* target = m_editState.targetElement;
    if (!TakesLineStyle(target)) return kDefaultLineStyle;
    if (CShapeElement* shape = AsShape(target)) return shape->lineStyle;
    ObjectLineFill style;
    return TextBoxStyle(target, style) ? style.lineStyle : kDefaultLineStyle;
}

// An undo step is recorded for any shape or text box target, but the style is written only when
// the target takes a line style.
void CQivPage::ApplyLineStyleToTarget(int style) {
    CBoardElement* target = TakeTarget();
    if (!target || !(target->IsShape() || target->IsTextBox())) return;
    PushUndo();
    if (TakesLineStyle(target)) {
        if (CShapeElement* shape = AsShape(target)) {
            shape->lineStyle = (UINT16)style;
            FitShape(shape);
        } else {
            ChangeTextBox(target, [&](ObjectLineFill& s) { s.lineStyle = (UINT16)style; });
        }
    }
    FinishObjectChange(true);
}

// --- arrow heads --------------------------------------------------------------------------------

namespace {

// The arrow pair of a shape or a text box; false for other objects.
bool LineEndsOf(CBoardElement* object, BYTE& start, BYTE& end) {
    // A shape always reports its pair, even (0,0), while a text box reports one only when its
    // style can be read.
    if (CShapeElement* shape = AsShape(object)) {
        start = shape->startEnd;
        end = shape->endEnd;
        return true;
    }
    ObjectLineFill style;
    if (!TextBoxStyle(object, style)) return false;
    start = style.startEnd;
    end = style.endEnd;
    return true;
}

}  // namespace

// The first selected object whose pair has a command gives the result. Example: a shape with (0,0)
// gives no command, then a text box with (2,3) gives ID_LINE_ENDS_FIRST + 14. The two flags
// describe the last object examined.
UINT CQivPage::GetSelectionLineEnds(bool& startTakes, bool& endTakes) {
    startTakes = endTakes = false;
    for (auto* o : Selected(this)) {
        BYTE start = 0, end = 0;
        if (!LineEndsOf(o, start, end)) continue;
        startTakes = start != 0;
        endTakes = end != 0;
        if (UINT command = CommandOfLineEnds(start, end)) return command;
    }
    return 0;
}

// Only an end that already has a head takes the command's kind, so an end of 0 stays without a
// head. Example: a shape with (0,2) given the pair {4,3} becomes (0,3).
void CQivPage::ApplyLineEndsTo(CBoardElement* object, UINT command) {
    const LineEndsCommand* pair = FindLineEnds(command);
    if (!pair) return;
    if (CShapeElement* shape = AsShape(object)) {
        if (shape->startEnd) shape->startEnd = pair->start;
        if (shape->endEnd) shape->endEnd = pair->end;
        FitShape(shape);
    } else {
        ChangeTextBox(object, [&](ObjectLineFill& s) {
            if (s.startEnd) s.startEnd = pair->start;
            if (s.endEnd) s.endEnd = pair->end;
        });
    }
}

void CQivPage::ApplyLineEnds(UINT command) {
    // The command is checked and the objects are filtered first, so an unknown command or a
    // selection with no shape or text box records no undo step.
    if (!FindLineEnds(command)) return;
    std::vector<CBoardElement*> objects;
    for (auto* o : Selected(this))
        if (o->IsShape() || o->IsTextBox()) objects.push_back(o);
    if (objects.empty()) return;
    PushUndo();
    for (auto* o : objects) ApplyLineEndsTo(o, command);
    FinishObjectChange(true);
}

// Only a shape target reports arrow heads. A text box target gives 0 and both flags false,
// although ApplyLineEndsToTarget accepts text boxes.
UINT CQivPage::GetTargetLineEnds(bool& startTakes, bool& endTakes) {
    startTakes = endTakes = false;
    CShapeElement* shape = AsShape(m_editState.targetElement);
    if (!shape) return 0;
    startTakes = shape->startEnd != 0;
    endTakes = shape->endEnd != 0;
    return CommandOfLineEnds(shape->startEnd, shape->endEnd);
}

void CQivPage::ApplyLineEndsToTarget(UINT command) {
    CBoardElement* target = TakeTarget();
    if (!FindLineEnds(command) || !target || !(target->IsShape() || target->IsTextBox())) return;
    PushUndo();
    ApplyLineEndsTo(target, command);
    FinishObjectChange(true);
}

// --- pictures --------------------------------------------------------------------------------------

CBoardElement* CQivPage::GetPictureTarget() {
    CBoardElement* target = m_editState.targetElement;
    CBoardElementList* list = GetObjectList();
    if (!target || !list || list->IndexOf(target) < 0 || !target->IsPicture()) return nullptr;
    return target;
}

// Forgets the target in every case, and reports whether it was a live picture.
bool CQivPage::TakePictureTarget() {
    CBoardElement* target = TakeTarget();
    return target && target->IsPicture();
}

bool CQivPage::TogglePictureTransparency() {
    CBoardElement* target = TakeTarget();
    if (!target || !target->IsPicture()) return false;
    PushUndo();
    target->SetPictureTransparent(!target->IsPictureTransparent());
    FinishObjectChange(false);
    return true;
}

// --- vertex labels --------------------------------------------------------------------------------

bool CQivPage::SelectedShapeHasLabels() {
    // Exactly one selected object, and it must be a shape with at least one label.
    auto objects = Selected(this);
    if (objects.size() != 1) return false;
    CShapeElement* shape = AsShape(objects[0]);
    return shape && shape->labelCount > 0;
}

// Copies at most min(4, labelCount) labels, so extra entries in the array are ignored, and records
// one undo step per call.
void CQivPage::SetLabelsOf(CBoardElement* object, const CString labels[4]) {
    CShapeElement* shape = AsShape(object);
    if (!shape) return;
    PushUndo();
    for (uint32_t i = 0; i < 4 && i < shape->labelCount; ++i) shape->labels[i] = labels[i];
    FitShape(shape);
    FinishObjectChange(true);
}

void CQivPage::SetShapeLabels(const CString labels[4]) {
    CBoardElementList* list = GetObjectList();
    // Uses the first selected object, the one SelectedShapeHasLabels checked.
    SetLabelsOf(list ? list->GetSelectedAt(0) : nullptr, labels);
}

bool CQivPage::TargetHasLabels() {
    CShapeElement* shape = AsShape(m_editState.targetElement);
    return shape && shape->labelCount > 0;
}

void CQivPage::SetTargetLabels(const CString labels[4]) {
    SetLabelsOf(TakeTarget(), labels);
}

namespace {

// The shape's labels through the shell's dialog, which also offers the shape's default
// labels; false when cancelled or not offered. The shape itself stays as it was.
bool AskLabels(CQivDoc* document, CShapeElement* shape, CString labels[4]) {
    // The shape's current labels are saved before DefaultLabels runs. The defaults are read out,
    // and the saved labels and count are put back, so the shape is unchanged whatever
    // DefaultLabels altered.
    if (!shape || shape->labelCount == 0) return false;
    const uint32_t count = shape->labelCount;
    for (int i = 0; i < 4; ++i) labels[i] = shape->labels[i];
    // The defaults are what the shape's class sets; the shape gets its own labels back.
    shape->DefaultLabels();
    CString defaults[4];
    for (int i = 0; i < 4; ++i) {
        defaults[i] = shape->labels[i];
        shape->labels[i] = labels[i];
    }
    shape->labelCount = count;
    // The dialog is given at most four labels, to match the size of the arrays.
    return GetUserPort().EditShapeLabels(labels, defaults, (int)std::min<uint32_t>(count, 4));
}

}  // namespace

void CQivPage::ChooseShapeLabels() {
    if (!SelectedShapeHasLabels()) return;
    CString labels[4];
    // GetObjectList is not null here, because SelectedShapeHasLabels is true only when the list
    // gave a selected shape.
    if (AskLabels(GetDoc(), AsShape(GetObjectList()->GetSelectedAt(0)), labels)) SetShapeLabels(labels);
}

void CQivPage::ChooseTargetLabels() {
    CString labels[4];
    // On success SetTargetLabels takes the target; on cancel the target is forgotten here instead.
    if (AskLabels(GetDoc(), AsShape(m_editState.targetElement), labels))
        SetTargetLabels(labels);
    else
        m_editState.targetElement = nullptr;
}

// --- vertices -------------------------------------------------------------------------------------

void CQivPage::EditTargetVertex(int edit) {
    // Uses the hit code of the right click. The target is checked against the list but not taken,
    // so it stays remembered after the edit.
    uint32_t code = (uint32_t)m_editState.hitCode;
    if (!IsVertexCode(code)) return;
    CBoardElement* target = m_editState.targetElement;
    CBoardElementList* list = GetObjectList();
    if (!target || !list || list->IndexOf(target) < 0) return;
    CShapeElement* shape = AsShape(target);
    if (!shape) return;
    // Example: a hit code of kShapeVertexBase + 3 edits vertex 3.
    int index = (int)(code - hit::kShapeVertexBase);
    auto kind = (VertexEdit)edit;
    // The undo step and the later refit happen even when the shape's kind accepts no vertex edit.
    PushUndo();
    bool applies = false;
    // The first two shape ids accept every vertex edit. The other three accept insert and remove
    // but not ToggleSmooth.
    switch (shape->shapeId) {
    case 0x1102:
    case 0x1103: applies = true; break;
    case 0x1d05:
    case 0x3010:
    case 0x3011: applies = kind != VertexEdit::ToggleSmooth; break;
    default: break;
    }
    if (applies) shape->EditVertex(kind, index);
    FitShape(shape);
    FinishObjectChange(true);
}

void CQivPage::InsertTargetVertex() {
    EditTargetVertex((int)VertexEdit::Insert);
}
void CQivPage::RemoveTargetVertex() {
    EditTargetVertex((int)VertexEdit::Remove);
}
void CQivPage::ToggleTargetVertexSmooth() {
    EditTargetVertex((int)VertexEdit::ToggleSmooth);
}

// --- text box border ------------------------------------------------------------------------------

bool CQivPage::SelectionHasTextBox() {
    for (auto* o : Selected(this))
        if (o->IsTextBox()) return true;
    return false;
}

UINT16 CQivPage::GetSelectionTextFrame() {
    // The frame type of the first selected text box, or 0 when none is selected.
    for (auto* o : Selected(this))
        if (o->IsTextBox()) return o->GetFrameType();
    return 0;
}

// Sets the same frame type on every selected text box as one undo step, then gives focus back to
// the document.
void CQivPage::SetTextFrame(UINT16 type) {
    if (!SelectionHasTextBox()) return;
    PushUndo();
    for (auto* o : Selected(this))
        if (o->IsTextBox()) o->SetFrameType(type);
    FinishObjectChange(true);
    RestoreDocumentFocus(m_pDocument);
}

// --- pictures ---------------------------------------------------------------------------------------

void CQivPage::ApplyPictureTransparency() {
    std::vector<CBoardElement*> pictures;
    for (auto* o : Selected(this))
        if (o->IsPicture()) pictures.push_back(o);
    if (pictures.empty()) return;
    CDocumentHost* host = GetHost();
    // Every selected picture gets the host's choice. Without a host, the pictures are made opaque.
    bool transparent = host && host->UsesTransparentPictures();
    PushUndo();
    for (auto* o : pictures) o->SetPictureTransparent(transparent);
    // The pictures are stored with their flag: the document has changed.
    FinishObjectChange(false);
}
