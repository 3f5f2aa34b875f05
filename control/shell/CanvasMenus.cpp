/*
 * Builds the canvas's object menu and its right-click context menu as Win32 popup menus, using
 * queries on a CQivPage. MenuBuilder appends items and submenus and puts separators in only when
 * they are needed. Small helpers build the format submenus, and the ability structs gather a
 * group's page queries so that a group is added only when Any() holds. Both public builders end in
 * Finish, which hands the menu to the caller, or destroys it and returns null when it is empty.
 * Building only reads the page, except that the context menu's vertex group writes a hit code and
 * a target element into the edit state.
 */
#include "control/shell/CanvasMenus.h"

#include "control/base/EditState.h"
#include "control/base/LangBinding.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/base/HitCodes.h"
#include "control/drawing/ShapeElement.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/optics/LightPath.h"

namespace {

// Appends items and submenus, with a separator between groups: a separator asked for
// is put in only before the next item, never first or last.
class MenuBuilder {
public:
    // The popup is created at once and the builder never destroys it, so whoever takes Menu() owns
    // the handle. A menu passed to Sub belongs to its parent from then on.
    MenuBuilder() : m_menu(::CreatePopupMenu()) {}
    HMENU Menu() const { return m_menu; }
    // Counts only real entries, so a builder holding just a pending separator is still empty; a
    // failed count (-1) also reads as empty.
    bool Empty() const { return ::GetMenuItemCount(m_menu) <= 0; }
    void Item(UINT textId, UINT command, bool enabled = true, bool checked = false) {
        Flush();
        // Commands that do not apply stay in the menu, greyed, and a greyed item still shows its
        // check state.
        UINT flags = MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenuW(m_menu, flags, command, LoadLangString(textId));
    }
    void Sub(UINT textId, HMENU sub) {
        Flush();
        ::AppendMenuW(m_menu, MF_POPUP | MF_STRING, (UINT_PTR)sub, LoadLangString(textId));
    }
    // Only marks a separator as pending, and only when the menu already has something in it. Two
    // calls in a row still give one separator, a call on an empty menu gives none, and a pending
    // separator with no item after it is never appended.
    void Separator() { m_separator = !Empty(); }

private:
    // Runs before every Item and Sub, so a pending separator lands between the previous entry and
    // this one.
    void Flush() {
        if (m_separator) ::AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
        m_separator = false;
    }
    HMENU m_menu;
    bool m_separator = false;
};

// The check mark goes to the style whose value equals charFormat.underline, 1, 2 or 3 in item
// order; any other value leaves all three unchecked.
HMENU UnderlineMenu(const CEditState& s) {
    MenuBuilder m;
    m.Item(IDS_UNDERLINE_SINGLE, ID_FORMAT_UNDERLINE_SINGLE, true, s.charFormat.underline == 1);
    m.Item(IDS_UNDERLINE_DOUBLE, ID_FORMAT_UNDERLINE_DOUBLE, true, s.charFormat.underline == 2);
    m.Item(IDS_UNDERLINE_DOT, ID_FORMAT_UNDERLINE_DOT, true, s.charFormat.underline == 3);
    return m.Menu();
}

// The loop needs the five command IDs to be consecutive from ID_FORMAT_SPACE_1_4 and needs
// lineSpacing to count from 1. For step 4 the text is texts[3] (IDS_SPACE_SINGLE) and the command
// is ID_FORMAT_SPACE_1_4 + 3, checked when lineSpacing is 4.
HMENU LineSpaceMenu(const CEditState& s) {
    MenuBuilder m;
    const UINT texts[] = {IDS_SPACE_1_4, IDS_SPACE_1_2, IDS_SPACE_3_4, IDS_SPACE_SINGLE, IDS_SPACE_1_5};
    for (int step = 1; step <= 5; ++step)
        m.Item(texts[step - 1], ID_FORMAT_SPACE_1_4 + step - 1, true, s.paraFormat.lineSpacing == step);
    return m.Menu();
}

// The items are listed justify, left, centre, right, but the values they are checked against are
// 4, 1, 3 and 2, so the display order does not follow the values.
HMENU AlignMenu(const CEditState& s) {
    MenuBuilder m;
    m.Item(IDS_ALIGN_JUSTIFY, ID_FORMAT_ALIGN_JUSTIFY, true, s.paraFormat.alignment == 4);
    m.Item(IDS_ALIGN_LEFT, ID_FORMAT_ALIGN_LEFT, true, s.paraFormat.alignment == 1);
    m.Item(IDS_ALIGN_CENTER, ID_FORMAT_ALIGN_CENTER, true, s.paraFormat.alignment == 3);
    m.Item(IDS_ALIGN_RIGHT, ID_FORMAT_ALIGN_RIGHT, true, s.paraFormat.alignment == 2);
    return m.Menu();
}

// At most one item is checked, when verticalAlign is 16, 32 or 64; any other value leaves all
// three unchecked.
HMENU VerticalMenu(const CEditState& s) {
    MenuBuilder m;
    m.Item(IDS_VALIGN_TOP, ID_FORMAT_VALIGN_TOP, true, s.verticalAlign == 16);
    m.Item(IDS_VALIGN_CENTER, ID_FORMAT_VALIGN_CENTER, true, s.verticalAlign == 32);
    m.Item(IDS_VALIGN_BOTTOM, ID_FORMAT_VALIGN_BOTTOM, true, s.verticalAlign == 64);
    return m.Menu();
}

// Reads no page state: every item is enabled and unchecked.
HMENU IndentMenu() {
    MenuBuilder m;
    const struct {
        UINT text, command;
    } pairs[] = {{IDS_HEADER_INDENT_INC, ID_FORMAT_HEADER_INDENT_INC},
                 {IDS_HEADER_INDENT_DEC, ID_FORMAT_HEADER_INDENT_DEC},
                 {IDS_INDENT_INC, ID_FORMAT_INDENT_INC},
                 {IDS_INDENT_DEC, ID_FORMAT_INDENT_DEC},
                 {IDS_LEFT_INDENT_INC, ID_FORMAT_LEFT_INDENT_INC},
                 {IDS_LEFT_INDENT_DEC, ID_FORMAT_LEFT_INDENT_DEC},
                 {IDS_RIGHT_INDENT_INC, ID_FORMAT_RIGHT_INDENT_INC},
                 {IDS_RIGHT_INDENT_DEC, ID_FORMAT_RIGHT_INDENT_DEC}};
    // Eight items form four increase/decrease pairs, and a separator goes before items 2, 4 and 6
    // so that each pair is its own group. The array and the bound 8 must change together.
    for (int i = 0; i < 8; ++i) {
        if (i > 0 && i % 2 == 0) m.Separator();
        m.Item(pairs[i].text, pairs[i].command);
    }
    return m.Menu();
}

// The character group: font, bold, italic, underline, colour, spacing, alignment, the
// vertical layout where it applies, and the indents when asked for.
void CharacterGroup(MenuBuilder& m, CQivPage* page, bool indents) {
    // The page must have an edit state, because it is dereferenced without a check.
    const CEditState& s = *page->GetEditState();
    m.Item(IDS_FONT, ID_FORMAT_FONT);
    m.Separator();
    m.Item(IDS_BOLD, ID_FORMAT_BOLD, true, s.charFormat.bold != 0);
    m.Item(IDS_ITALIC, ID_FORMAT_ITALIC, true, s.charFormat.italic != 0);
    m.Sub(IDS_UNDERLINE, UnderlineMenu(s));
    m.Separator();
    m.Item(IDS_COLOR, ID_FORMAT_TEXT_COLOR);
    m.Separator();
    m.Sub(IDS_LINE_SPACE, LineSpaceMenu(s));
    m.Sub(IDS_PARAGRAPH_ALIGN, AlignMenu(s));
    // Vertical layout depends only on the page's own check. Indent also needs active text, and
    // only the context menu passes indents as true.
    if (page->CanSetVerticalAlign()) m.Sub(IDS_VERTICAL_LAYOUT, VerticalMenu(s));
    if (indents && page->HasActiveText()) m.Sub(IDS_INDENT, IndentMenu());
}

struct EditAbilities {
    bool cut, copy, paste, clone, remove;
    // True when at least one edit command applies; the group is then shown with the other commands
    // greyed.
    bool Any() const { return cut || copy || paste || clone || remove; }
};

EditAbilities EditOf(CQivPage* page) {
    // The brace order must match the field order cut, copy, paste, clone, remove.
    return {page->CanCut(), page->CanCopy(), page->CanPaste(), page->CanDuplicate(), page->CanDelete()};
}

void EditItems(MenuBuilder& m, const EditAbilities& e) {
    m.Item(IDS_CUT, ID_EDIT_CUT, e.cut);
    m.Item(IDS_COPY, ID_EDIT_COPY, e.copy);
    m.Item(IDS_PASTE, ID_EDIT_PASTE, e.paste);
    m.Item(IDS_CLONE, ID_EDIT_CLONE, e.clone);
    m.Item(IDS_DELETE, ID_EDIT_DELETE_SELECTION, e.remove);
}

struct TableAbilities {
    bool insertRow, insertColumn, deleteRow, deleteColumn, merge, split;
    bool Any() const { return insertRow || insertColumn || deleteRow || deleteColumn || merge || split; }
};

TableAbilities TableOf(CQivPage* page) {
    return {page->CanInsertTableRow(),    page->CanInsertTableColumn(), page->CanDeleteTableRow(),
            page->CanDeleteTableColumn(), page->CanMergeCells(),        page->CanSplitCell()};
}

void TableItems(MenuBuilder& m, const TableAbilities& t) {
    m.Item(IDS_TABLE_INSERT_ROW, ID_TABLE_INSERT_ROW, t.insertRow);
    m.Item(IDS_TABLE_INSERT_COLUMN, ID_TABLE_INSERT_COLUMN, t.insertColumn);
    m.Separator();
    m.Item(IDS_TABLE_DELETE_ROW, ID_TABLE_DELETE_ROW, t.deleteRow);
    m.Item(IDS_TABLE_DELETE_COLUMN, ID_TABLE_DELETE_COLUMN, t.deleteColumn);
    m.Separator();
    m.Item(IDS_TABLE_MERGE_CELLS, ID_TABLE_MERGE_CELLS, t.merge);
    m.Item(IDS_TABLE_SPLIT_CELL, ID_TABLE_SPLIT_CELL, t.split);
    // This trailing separator only stays pending, so it shows before whatever the caller adds
    // next, such as the table border item.
    m.Separator();
}

struct LineAbilities {
    bool lineColour, fill, style;
    bool Any() const { return lineColour || fill || style; }
};

// The colour and fill go into locals that are then dropped; only the two return values, whether
// the selection takes a line colour and a fill, are kept.
LineAbilities LineOf(CQivPage* page) {
    DWORD colour = 0;
    ObjectLineFill fill;
    return {page->GetSelectionLineColor(colour), page->GetSelectionFill(fill), page->CanSetLineStyle()};
}

bool HasLineEnds(CQivPage* page) {
    bool start = false, end = false;
    // The result is true when the selection has a line end at its start, at its end, or at both.
    page->GetSelectionLineEnds(start, end);
    return start || end;
}

bool Playable(const CBoardElement* o) {
    // Accepts null. Audio, video and stroke-animation objects get the play item.
    return o && (o->IsAudio() || o->IsVideo() || o->IsStrokeAnimation());
}

// The vertex items for a right click on a vertex of a selected shape that has vertex
// commands; the vertex becomes their target.
void VertexGroup(MenuBuilder& m, CQivPage* page, POINT twips) {
    UINT32 code = 0;
    auto* shape = dynamic_cast<CShapeElement*>(page->HitTest(twips.x, twips.y, code));
    // Items are added only for a selected shape whose hit code has hit::kShapeVertexBase in its
    // high byte; the low 24 bits of that code are the vertex index.
    if (!shape || !shape->selected || (code & 0xFF000000u) != hit::kShapeVertexBase) return;
    const int index = (int)(code & 0xFFFFFF);
    bool canDelete = false, polyline = false;
    // Only three shape kinds get vertex items, and each decides by its own rule whether delete is
    // enabled. A polyline allows delete only while it has more than three points.
    if (auto* line = dynamic_cast<CShapePolyline*>(shape)) {
        polyline = true;
        canDelete = line->points.GetCount() > 3;
    } else if (auto* polygon = dynamic_cast<CShapeRegularPolygon*>(shape)) {
        canDelete = polygon->CanRemoveCorner();
    } else if (auto* path = dynamic_cast<CShapeLightPath*>(shape)) {
        canDelete = path->CanRemoveVertex();
    } else {
        // Any other shape returns here, before the edit state is touched.
        return;
    }
    // The hit code and shape are stored only once the items are sure to be added, so that the
    // vertex commands later act on this vertex.
    CEditState* state = page->GetEditState();
    state->hitCode = (int32_t)code;
    state->targetElement = shape;
    m.Item(IDS_POINT_INSERT, ID_VERTEX_INSERT);
    m.Item(IDS_POINT_DELETE, ID_VERTEX_DELETE, canDelete);
    if (polyline) {
        m.Separator();
        const bool smooth = static_cast<CShapePolyline*>(shape)->GetVertexSmooth(index) != 0;
        // Polylines only. The text names the form the vertex will switch to: a smooth vertex
        // offers linear, any other offers curve. Both texts send the same command.
        m.Item(smooth ? IDS_POINT_LINEAR : IDS_POINT_CURVE, ID_VERTEX_SMOOTH);
    }
}

// The menu when it has items, else null (the empty menu destroyed).
HMENU Finish(MenuBuilder& m) {
    // Finish destroys an empty menu so the caller never gets an empty popup, only null.
    if (!m.Empty()) return m.Menu();
    ::DestroyMenu(m.Menu());
    return nullptr;
}

}  // namespace

HMENU BuildObjectMenu(CQivPage* page, bool wordDocument, bool keepRatio) {
    // Needs a page with an object list. The first selected object may be null, so every group that
    // uses it checks it first. The groups come in a fixed order, and each ends with a pending
    // separator that shows only if a later group adds something.
    if (!page || !page->GetObjectList()) return nullptr;
    CBoardElementList* objects = page->GetObjectList();
    CBoardElement* s = objects->GetSelectedAt(0);
    MenuBuilder m;
    if (Playable(s)) {
        m.Item(IDS_PLAY, ID_OBJECT_PLAY);
        m.Separator();
    }
    const LineAbilities line = LineOf(page);
    const bool shape = dynamic_cast<CShapeElement*>(s) != nullptr;
    // This group is only for shapes. A text box gets the same three commands under its own texts
    // further down.
    if (shape && line.Any()) {
        m.Item(IDS_LINE_COLOR, ID_OBJECT_LINE_COLOR, line.lineColour);
        m.Item(IDS_FILL_COLOR, ID_OBJECT_FILL_COLOR, line.fill);
        m.Item(IDS_LINE_STYLE, ID_OBJECT_LINE_STYLE, line.style);
        const bool ends = HasLineEnds(page), labels = page->SelectedShapeHasLabels();
        // Line cap and drawing mark come as a pair: if either applies, both are shown and the
        // other is greyed.
        if (ends || labels) {
            m.Item(IDS_LINE_CAP, ID_OBJECT_LINE_CAP, ends);
            m.Item(IDS_DRAWING_MARK, ID_OBJECT_GRAPH_MARK, labels);
        }
        m.Separator();
    }
    if (s && s->IsTextBox() && line.Any()) {
        m.Item(IDS_TEXT_BOARD_COLOR, ID_OBJECT_LINE_COLOR, line.lineColour);
        m.Item(IDS_TEXT_BOARD_FILL, ID_OBJECT_FILL_COLOR, line.fill);
        m.Item(IDS_TEXT_BOARD_STYLE, ID_OBJECT_LINE_STYLE, line.style);
        m.Separator();
    }
    if (s && s->IsPicture()) {
        m.Item(IDS_TRANSPARENT, ID_PICTURE_TRANSPARENT, true, s->IsPictureTransparent());
        // The keep-ratio check comes from the caller, not from the page.
        m.Item(IDS_ZOOM_BY_RATIO, ID_PICTURE_KEEP_RATIO, true, keepRatio);
        m.Separator();
    }
    if (page->SelectionHasComponent()) {
        m.Item(IDS_UNGROUP, ID_OBJECT_UNGROUP);
        m.Separator();
    }
    if (s && s->GetTable()) {
        const TableAbilities t = TableOf(page);
        if (t.Any()) TableItems(m, t);
        // The border item follows the table commands even when none of them applies, and is
        // enabled only while a table is selected.
        m.Item(IDS_TABLE_BORDER, ID_TABLE_BORDER, page->IsTableSelected());
        m.Separator();
    }
    if (page->IsEditingText()) {
        // Indents false: the object menu has no indent submenu.
        CharacterGroup(m, page, false);
        m.Separator();
    }
    const EditAbilities edit = EditOf(page);
    if (edit.Any()) {
        EditItems(m, edit);
        m.Separator();
    }
    const bool forward = page->CanBringForward(), backward = page->CanSendBackward(), top = page->CanBringToFront();
    // This group leaves no separator pending; the properties item below asks for its own.
    if (forward || backward || top) {
        m.Item(IDS_BRING_FORWARD, ID_OBJECT_BRING_FORWARD, forward);
        m.Item(IDS_SEND_BACKWARD, ID_OBJECT_SEND_BACKWARD, backward);
        m.Item(IDS_BRING_TO_TOP, ID_OBJECT_BRING_TO_TOP, top);
        m.Item(IDS_SEND_TO_BOTTOM, ID_OBJECT_SEND_TO_BOTTOM, backward);
    }
    // Properties needs exactly one selected object in a word document.
    if (objects->GetSelectedCount() == 1 && wordDocument) {
        m.Separator();
        m.Item(IDS_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES);
    }
    return Finish(m);
}

HMENU BuildContextMenu(CQivPage* page, bool wordDocument, bool boardMode, POINT twips) {
    // Unlike the object menu, this one works without an object list: selected is then 0, so the
    // vertex, play and align groups stay out. Each group asks for its separator before its items,
    // not after.
    if (!page) return nullptr;
    CBoardElementList* objects = page->GetObjectList();
    const int selected = objects ? objects->GetSelectedCount() : 0;
    MenuBuilder m;
    const EditAbilities edit = EditOf(page);
    const bool selectAll = page->CanSelectAll();
    // Select all keeps the edit group in the menu even when no edit command applies.
    if (edit.Any() || selectAll) {
        EditItems(m, edit);
        m.Item(IDS_SELECT_ALL, ID_EDIT_SELECT_ALL_OBJECTS, selectAll);
    }
    const TableAbilities table = TableOf(page);
    if (page->IsEditingText()) {
        m.Separator();
        // When table commands are available, the character group moves into a character properties
        // submenu. The font item is always added, so that submenu is never empty.
        if (table.Any()) {
            MenuBuilder sub;
            CharacterGroup(sub, page, true);
            m.Sub(IDS_CHARACTER_PROPERTIES, sub.Menu());
        } else {
            CharacterGroup(m, page, true);
        }
    }
    // With table commands, the border item follows them and is enabled only while a table is
    // selected. Without table commands it appears only when a table is selected, and is then
    // enabled.
    if (table.Any()) {
        m.Separator();
        TableItems(m, table);
        m.Item(IDS_TABLE_BORDER, ID_TABLE_BORDER, page->IsTableSelected());
    } else if (page->IsTableSelected()) {
        m.Separator();
        m.Item(IDS_TABLE_BORDER, ID_TABLE_BORDER);
    }
    if (page->SelectionHasTextBox()) {
        m.Separator();
        m.Item(IDS_TEXT_BORDER, ID_TEXT_BORDER);
    }
    if (page->SelectionHasTextBoxes()) {
        m.Separator();
        m.Item(IDS_SAME_SIZE, ID_SAME_SIZE);
        m.Item(IDS_SAME_WIDTH, ID_SAME_WIDTH);
        m.Item(IDS_SAME_HEIGHT, ID_SAME_HEIGHT);
    }
    // This separator shows only if VertexGroup adds items or a later group does.
    if (selected > 0) {
        m.Separator();
        VertexGroup(m, page, twips);
    }
    const LineAbilities line = LineOf(page);
    const bool shadow = page->CanFillSelection();
    // The group also appears when only shadow applies, and the shadow item is left out in board
    // mode.
    if (line.Any() || shadow) {
        m.Separator();
        m.Item(IDS_LINE_COLOR, ID_OBJECT_LINE_COLOR, line.lineColour);
        m.Item(IDS_FILL_COLOR, ID_OBJECT_FILL_COLOR, line.fill);
        if (!boardMode) m.Item(IDS_SHADOW_COLOR, ID_OBJECT_SHADOW, shadow);
        m.Item(IDS_LINE_STYLE, ID_OBJECT_LINE_STYLE, line.style);
    }
    const bool ends = HasLineEnds(page), labels = page->SelectedShapeHasLabels();
    if (ends || labels) {
        m.Separator();
        m.Item(IDS_LINE_CAP, ID_OBJECT_LINE_CAP, ends);
        m.Item(IDS_DRAWING_MARK, ID_OBJECT_GRAPH_MARK, labels);
    }
    // selected == 1 means objects is non-null, because a null list gives 0, so GetSelectedAt is
    // reached only with a list.
    if (selected == 1 && Playable(objects->GetSelectedAt(0))) {
        m.Separator();
        m.Item(IDS_PLAY, ID_OBJECT_PLAY);
    }
    const bool multiple = page->HasMultipleSelection(), group = page->SelectionHasComponent();
    const bool properties = selected == 1 && wordDocument;
    // Here each item is added only when it applies, never greyed.
    if (properties || multiple || group) {
        m.Separator();
        if (properties) m.Item(IDS_OBJECT_PROPERTIES, ID_OBJECT_PROPERTIES);
        if (multiple) m.Item(IDS_GROUP, ID_OBJECT_GROUP);
        if (group) m.Item(IDS_UNGROUP, ID_OBJECT_UNGROUP);
    }
    const bool forward = page->CanBringForward(), backward = page->CanSendBackward(), top = page->CanBringToFront();
    // The same four layer commands as the object menu, but in a submenu.
    if (forward || backward || top) {
        MenuBuilder layer;
        layer.Item(IDS_BRING_FORWARD, ID_OBJECT_BRING_FORWARD, forward);
        layer.Item(IDS_SEND_BACKWARD, ID_OBJECT_SEND_BACKWARD, backward);
        layer.Item(IDS_BRING_TO_TOP, ID_OBJECT_BRING_TO_TOP, top);
        layer.Item(IDS_SEND_TO_BOTTOM, ID_OBJECT_SEND_TO_BOTTOM, backward);
        m.Separator();
        m.Sub(IDS_LAYER, layer.Menu());
    }
    // Two or more selected objects get an align submenu, with a separator between horizontal and
    // vertical alignment.
    if (selected > 1) {
        MenuBuilder align;
        align.Item(IDS_ALIGN_LEFT_EDGES, ID_ALIGN_LEFT);
        align.Item(IDS_ALIGN_RIGHT_EDGES, ID_ALIGN_RIGHT);
        align.Item(IDS_ALIGN_HCENTERS, ID_ALIGN_HCENTER);
        align.Separator();
        align.Item(IDS_ALIGN_TOP_EDGES, ID_ALIGN_TOP);
        align.Item(IDS_ALIGN_BOTTOM_EDGES, ID_ALIGN_BOTTOM);
        align.Item(IDS_ALIGN_VCENTERS, ID_ALIGN_VCENTER);
        m.Separator();
        m.Sub(IDS_ALIGN, align.Menu());
    }
    return Finish(m);
}
