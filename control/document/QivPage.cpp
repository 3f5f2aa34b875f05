/*
 * Implements a page: a paragraph bound to a document, plus the board objects of its object list.
 * Clicks, double clicks, hit tests and navigation keys go first to a single selected table or to
 * the object list, then to the active text, and only word documents fall back to the page's own
 * paragraph text. Table size changes go through TakeTableSize and FollowTableSize, which reflow
 * word-document text through RelayoutIfWordDoc. Delete pushes undo before changing anything and
 * marks the document modified.
 */
#include "control/document/QivPage.h"

#include "control/base/FileUtil.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/base/HitCodes.h"
#include "control/objects/BoardObjects.h"
#include "control/res/CommandIds.h"

CQivPage::CQivPage(CQivDoc* document) : CParagraph(document, nullptr) {
    // Each page gets a fresh GUID string as its id.
    m_id = NewGuidString();
}

CQivPage::~CQivPage() = default;

CQivDoc* CQivPage::GetDoc() const {
    return CQivDoc::Of(m_pDocument);
}

CQivMain* CQivPage::GetMainFrame() const {
    // These accessors answer null for a page not bound to a document.
    return m_pDocument ? GetDoc()->GetMainFrame() : nullptr;
}

CWnd* CQivPage::GetView() const {
    return m_pDocument ? GetDoc()->GetView() : nullptr;
}

CDocumentHost* CQivPage::GetHost() const {
    return m_pDocument ? m_pDocument->GetHost() : nullptr;
}

bool CQivPage::IsEditingText() {
    CBoardElementList* list = GetObjectList();
    int selected = list ? list->GetSelectedCount() : 0;
    // With objects selected, the answer depends only on them: true when any is a text target.
    // Without a selection, only the page's own active text in a word document counts.
    if (selected > 0) {
        for (int i = 0; i < selected; ++i)
            if (list->GetSelectedAt(i)->IsTextTarget()) return true;
        return false;
    }
    return GetActiveText() == this && m_pDocument && m_pDocument->IsWordDoc();
}

CBoardElement* CQivPage::GetSingleSelectedTable() {
    CBoardElementList* list = GetObjectList();
    if (!list || list->GetSelectedCount() != 1) return nullptr;
    CBoardElement* object = list->GetSelectedAt(0);
    return object && object->IsTable() ? object : nullptr;
}

void CQivPage::RedrawCanvas() {
    if (CDocumentHost* host = GetHost()) host->Redraw();
}

void CQivPage::RouteKey(PageKey key, bool shift, int step) {
    // Paging keys bypass the table and go on to the active text.
    bool paging = key == PageKey::PageUp || key == PageKey::PageDown;
    if (!paging) {
        if (CBoardElement* table = GetSingleSelectedTable()) {
            table->MoveTableCaret(key, shift);
            // The table handled the key, so neither the active text nor the selection commands see
            // it.
            if (CDocumentHost* host = GetHost()) {
                host->Redraw();
                host->RefreshRuler();
            }
            return;
        }
    }
    if (auto* text = dynamic_cast<CParagraph*>(GetActiveText())) {
        switch (key) {
        case PageKey::CtrlHome: text->MoveToStart(shift); break;
        case PageKey::CtrlEnd: text->MoveToEnd(shift); break;
        case PageKey::Home: text->MoveToLineStart(shift); break;
        case PageKey::End: text->MoveToLineEnd(shift); break;
        case PageKey::Left: text->MoveLeft(shift); break;
        case PageKey::Right: text->MoveRight(shift); break;
        case PageKey::Up: text->MoveUp(shift); break;
        case PageKey::Down: text->MoveDown(shift); break;
        case PageKey::PageUp: text->PageUp(shift, step); break;
        case PageKey::PageDown: text->PageDown(shift, step); break;
        }
        return;
    }
    // Without active text the keys act on the object selection: Ctrl+Home and Ctrl+End send it to
    // the top or bottom, Home and End move it one step, arrows move it by 1 or align with Shift,
    // and paging keys do nothing.
    switch (key) {
    case PageKey::CtrlHome: BringToTop(); break;
    case PageKey::CtrlEnd: SendToBottom(); break;
    case PageKey::Home: BringForward(); break;
    case PageKey::End: SendBackward(); break;
    case PageKey::Left: shift ? AlignLeft() : MoveSelection(-1, 0); break;
    case PageKey::Right: shift ? AlignRight() : MoveSelection(1, 0); break;
    case PageKey::Up: shift ? AlignTop() : MoveSelection(0, -1); break;
    case PageKey::Down: shift ? AlignBottom() : MoveSelection(0, 1); break;
    case PageKey::PageUp:
    case PageKey::PageDown: break;
    }
}

CDocElement* CQivPage::HitTest(int x, int y, UINT32& hitCode) {
    // hitCode starts at 0, so a miss everywhere answers null with a zero code; a nonzero object
    // code wins over the text.
    hitCode = 0;
    if (CBoardElementList* list = GetObjectList()) {
        CDocElement* hit = list->HitTest(x, y, hitCode);
        if (hitCode) return hit;
    }
    if (m_pDocument && m_pDocument->IsWordDoc()) return CParagraph::HitTest(x, y, hitCode);
    return nullptr;
}

CDocElement* CQivPage::OnLButtonDown(int x, int y, UINT32& hitCode) {
    CBoardElementList* list = GetObjectList();
    CDocElement* hit = nullptr;
    if (list) {
        hitCode = 0;
        hit = list->OnMouseDown(x, y, hitCode);
    }
    if (hit) {
        // Grabbing the grip selects every cell. For a 3 × 4 table the current cell is (0,0) and
        // the anchor (2,3).
        if (hitCode == hit::kTableGrip && list->GetSelectedCount() == 1) {
            int rows = 0, columns = 0;
            CBoardElement* table = list->GetSelectedAt(0);
            if (table && TableObjectGrid(table, rows, columns)) {
                m_editState.currentCell = CCellCoord{0, 0};
                m_editState.anchorCell = CCellCoord{rows - 1, columns - 1};
            }
        }
        return hit;
    }
    // A click on empty space drops the object selection; in a word document it then activates the
    // page text and passes the click to it.
    if (list) list->ClearSelection();
    if (m_pDocument && m_pDocument->IsWordDoc()) {
        m_editState.SetActiveObject(this);
        return CParagraph::OnMouseDown(x, y, hitCode);
    }
    return nullptr;
}

bool CQivPage::TakeTableSize(CBoardElement* table, int flag) {
    CSize size;
    if (!table->RelayoutTable(flag, size)) return false;
    // An unchanged size answers false so callers skip the reflow.
    if (size.cx == table->cx && size.cy == table->cy) return false;
    table->cx = size.cx;
    table->cy = size.cy;
    return true;
}

bool CQivPage::FollowTableSize(CBoardElement* table, int flag) {
    if (!TakeTableSize(table, flag)) return false;
    RelayoutIfWordDoc();
    return true;
}

bool CQivPage::CanDelete() {
    // Nothing is deleted while a drag is tracked or an object waits to be placed. Several selected
    // objects can always go, a single one decides for itself, and with none the page text decides.
    if (m_editState.tracking || m_editState.GetPendingObject()) return false;
    CBoardElementList* list = GetObjectList();
    const int n = list ? list->GetSelectedCount() : 0;
    if (n == 0) return CanDeleteInOwnText();
    if (n > 1) return true;
    return list->GetSelectedAt(0)->CanDelete() != kDeleteNothing;
}

int CQivPage::Delete() {
    if (!CanDelete()) return 0;
    // Undo is pushed before any change, so one undo covers everything this call removes.
    PushUndo();
    m_editState.targetElement = nullptr;  // it may be among the objects deleted
    CBoardElementList* list = GetObjectList();
    const int n = list ? list->GetSelectedCount() : 0;
    // The kind comes from the element only when exactly one is selected; several are all removed
    // as elements.
    const int kind = n == 1 ? list->GetSelectedAt(0)->CanDelete() : kDeleteElement;
    if (n == 0) {
        DeleteInOwnText();
    } else if (kind == kDeleteText) {
        if (auto* text = dynamic_cast<CParagraph*>(GetActiveText())) {
            text->DeleteForward();
            RelayoutActiveOwner(text, 1);
        }
    } else if (kind == kDeleteContent) {
        CBoardElement* table = list->GetSelectedAt(0);
        // Deleting a table's content keeps the table; text is reflowed around objects only when
        // its size changes.
        table->DeleteContent();
        if (TakeTableSize(table, 1)) ReflowAroundObjects();
        RedrawCanvas();
    } else {
        for (int i = n - 1; i >= 0; --i) {
            CBoardElement* object = list->GetSelectedAt(i);
            // The page deletes each removed object itself, then activates the text that follows
            // them.
            list->Remove(object);
            delete object;
        }
        ReflowAroundObjects();
        m_editState.SetActiveObject(TextAfterObjectsGo());
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
    return 1;
}

int CQivPage::OnLButtonDblClk(int x, int y) {
    CBoardElementList* list = GetObjectList();
    UINT32 code = 0;
    CBoardElement* object = nullptr;
    if (list) object = static_cast<CBoardElement*>(list->HitTest(x, y, code));
    if (object && code == hit::kTextBoxText) {
        // When an object's own handler declines, the later checks still run and may open the
        // properties.
        if (object->OnDblClick(x, y, code)) return 1;
    } else if (object && code == hit::kTablePartLast) {
        if (object->OnDblClick(x, y, code)) {
            FollowTableSize(object, 1);
            return 1;
        }
    } else if (object && code && object->IsStrokeAnimation()) {
        // A stroke animation plays on a double click.
        if (object->OnDblClick(x, y, code)) return 1;
    }
    // Objects with a player of their own play on a double click.
    if (object && code && (object->IsAudio() || object->IsVideo()) && object->OnDblClick(x, y, code)) {
        RestoreDocumentFocus(m_pDocument);
        return 1;
    }
    // Any other hit selects just that object and asks the frame for the properties command.
    if (object && code) {
        list->ClearSelection();
        object->selected = 1;
        if (CDocumentHost* host = GetHost()) host->SendFrameCommand(ID_OBJECT_PROPERTIES);
        return 1;
    }
    if (m_pDocument && m_pDocument->IsWordDoc()) CParagraph::OnMouseUp(x, y, 0);
    return 0;
}

int CQivPage::OnBoardDoubleClick(int x, int y, int& extra) {
    if (CBoardElementList* list = GetObjectList())
        if (list->DoubleClick(x, y, extra)) return 1;
    if (m_pDocument && m_pDocument->IsWordDoc()) return IsPointInText(x, y, (UINT)extra) ? 1 : 0;
    return 0;
}

void CQivPage::RelayoutActiveOwner(CDocElement* text, int flag) {
    if (!text) return;
    if (text->m_kind == kKindTextFrame) {
        // Text in a table cell resizes its table, which reflows a word document; text-box text is
        // placed again in its box.
        if (CBoardElement* table = TableObjectOfCellText(text)) FollowTableSize(table, flag);
    } else if (text->m_kind == kKindTextBoxParagraph) {
        PlaceTextBoxTextOf(text);
    }
}

void CQivPage::RelayoutIfWordDoc() {
    if (!m_pDocument || !m_pDocument->IsWordDoc()) return;
    // Only word documents flow page text, so other kinds skip both steps.
    BuildRegions();
    Relayout(1);
}
