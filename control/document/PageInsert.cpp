// New objects on a page: the default placement of objects that arrive complete, the one
// place where every new object joins the page, and arming the creation tracker for objects
// the user draws.
#include <algorithm>
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/PagePlacement.h"

#include "control/base/UserPort.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/shapes/frame/StrokeCharacter.h"

namespace {

// The size scaled into the box from the origin (moved by the centring offset); a box of
// no room leaves the size as it is.
CSize Fit(CSize size, int boxW, int boxH, CPoint& origin) {
    // A box with no room in either direction skips FitRect, so the caller keeps the natural size
    // and the origin stays where it was.
    if (boxW <= 0 || boxH <= 0) return size;
    CSize fitted;
    FitRect(size.cx, size.cy, boxW, boxH, origin, fitted);
    // Each fitted side is kept at 1 or more, so a very thin picture scaled into a small box never
    // gets a zero width or height.
    return CSize(std::max<LONG>(fitted.cx, 1), std::max<LONG>(fitted.cy, 1));
}

// True when either side is larger than the box. A side exactly equal to the box still fits, so
// that object keeps its natural size.
bool Exceeds(CSize size, int boxW, int boxH) {
    return size.cx > boxW || size.cy > boxH;
}

// The object of the list whose text takes the keys (a table's cell, a text box's text), or
// null when the active text is the page's own or there is none.
CBoardElement* ObjectHoldingText(CDocElement* text, CBoardElementList* list) {
    // Walks up from the text itself through its parents. It stops at the first board element whose
    // parent is this list, so an object nested inside another object resolves to the top-level
    // object that holds it.
    for (CDocElement* element = text; element; element = element->GetParent()) {
        auto* object = dynamic_cast<CBoardElement*>(element);
        if (object && object->GetParent() == list) return object;
    }
    return nullptr;
}

}  // namespace

// Picks the rectangle for a new object from twip measurements alone, so it needs no page or
// window. For example, a visible area of 9000x6000 twips gives a two-thirds box of 6000x4000.
CRect PlaceNewObjectRect(const NewObjectPlacement& p) {
    const CSize natural = p.natural;
    const int twoThirdsW = p.visible.cx * 2 / 3;
    const int twoThirdsH = p.visible.cy * 2 / 3;
    switch (p.kind) {
    case PlacementKind::Word: {
        // Word documents limit the box by both the visible area and two thirds of the text area.
        // Unlike the other kinds, they always go through Fit, and they discard Fit's centring
        // offset because x and y come from the text layout.
        const int boxW = std::min<int>(p.visible.cx, p.textArea.Width() * 2 / 3);
        const int boxH = std::min<int>(p.visible.cy, p.textArea.Height() * 2 / 3);
        CPoint unused;
        const CSize size = Fit(natural, boxW, boxH, unused);
        const int x = p.textArea.left + kWordObjectIndent;
        // The object starts one gap below the selected object, or below the object holding the
        // typed text. Otherwise it starts one gap below the caret's text line.
        const int y = (p.hasSelection ? p.selectionBottom : p.textLineBottom) + kNewObjectGap;
        return CRect(x, y, x + size.cx, y + size.cy);
    }
    case PlacementKind::Board: {
        // A picture on a board may fill the whole screen, while other objects get two thirds of
        // the visible area. Placement starts at the scroll origin, so the object appears at the
        // top-left of what is currently shown.
        const int boxW = p.picture ? p.screen.cx : twoThirdsW;
        const int boxH = p.picture ? p.screen.cy : twoThirdsH;
        CPoint origin = p.scrollOrigin;
        CSize size = natural;
        // Only an oversized object is scaled, and only then can Fit move the origin by its
        // centring offset. A smaller object keeps its natural size at the scroll origin.
        if (Exceeds(natural, boxW, boxH)) size = Fit(natural, boxW, boxH, origin);
        return CRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
    }
    case PlacementKind::Presentation: {
        // A presentation object starts one gap in from the page corner.
        CPoint origin(kNewObjectGap, kNewObjectGap);
        CSize size = natural;
        if (Exceeds(natural, twoThirdsW, twoThirdsH)) size = Fit(natural, twoThirdsW, twoThirdsH, origin);
        int y = origin.y;
        if (p.hasSelection) {
            y = p.selectionBottom + kNewObjectGap;
            // When the object would run past the bottom of the visible area below the selection,
            // it goes back to the top. Example: visible height 6000, selection bottom 5000, object
            // height 2000 gives 5000 + gap + 2000 > 6000, so y becomes kNewObjectGap.
            if (y + size.cy > p.visible.cy) y = kNewObjectGap;
        }
        return CRect(origin.x, y, origin.x + size.cx, y + size.cy);
    }
    case PlacementKind::Other: break;
    }
    // Other kinds keep the rectangle the object already has.
    return p.current;
}

void CQivPage::GetTextArea(CRect& rect) {
    GetPageRect(rect);
}

int CQivPage::GetCaretLineBottom() {
    return 0;
}

// Takes the object's natural size in pixels and converts it, together with the host's page, the
// screen and the scroll origin, to twips. It gathers these into a NewObjectPlacement and writes
// the rectangle that PlaceNewObjectRect chooses back into the object.
void CQivPage::PlaceNewObject(int width, int height, CBoardElement* object) {
    if (!object) return;
    NewObjectPlacement p;
    p.current = CRect(object->x, object->y, object->x + object->cx, object->y + object->cy);
    // Without a document the object keeps its coordinates, because no placement kind can be
    // chosen.
    if (!m_pDocument) return;
    if (m_pDocument->IsWordDoc())
        p.kind = PlacementKind::Word;
    else if (m_pDocument->IsScreenDoc())
        p.kind = PlacementKind::Board;
    else if (m_pDocument->IsShowDoc())
        p.kind = PlacementKind::Presentation;
    // Documents of none of the three kinds keep the coordinates the object came with.
    if (p.kind == PlacementKind::Other) return;

    CDocumentHost* host = GetHost();
    CWnd* canvas = host ? host->GetCanvas() : nullptr;
    const CPoint natural = WndPointPixelsToTwips(canvas, 1.0, width, height);
    p.natural = CSize(natural.x, natural.y);
    // With no host the page rectangle stays empty, so the visible size is zero. On a board, any
    // positive size then counts as exceeding the zero box, but Fit returns it unchanged, so the
    // object keeps its natural size at (0,0).
    CRect pixels(0, 0, 0, 0);
    if (host) host->GetPageRect(pixels);
    CPoint visible;
    GetDoc()->PixelsToTwipsPair(visible, pixels.Width(), pixels.Height());
    p.visible = CSize(visible.x, visible.y);
    const CSize screenPixels = GetScreenSize();
    CPoint screen;
    GetDoc()->PixelsToTwipsPair(screen, screenPixels.cx, screenPixels.cy);
    p.screen = CSize(screen.x, screen.y);
    // Only pictures get the whole-screen box on a board.
    p.picture = object->m_kind == kKindPicture;
    CPoint scroll(0, 0);
    if (host) host->GetScrollOrigin(scroll);
    GetDoc()->PixelsToTwipsPair(p.scrollOrigin, scroll.x, scroll.y);
    if (p.kind == PlacementKind::Word) {
        GetTextArea(p.textArea);
        p.textLineBottom = GetCaretLineBottom();
    }
    // The first selected object takes precedence. The object holding the active text is used only
    // when nothing is selected.
    if (CBoardElementList* list = GetObjectList()) {
        // A selected object, or the one whose text is being typed into: the new object goes
        // below it rather than over it.
        CBoardElement* above =
            list->GetSelectedCount() > 0 ? list->GetSelectedAt(0) : ObjectHoldingText(GetActiveText(), list);
        if (above) {
            CRect bounds;
            above->GetBoundRect(bounds);
            p.hasSelection = true;
            p.selectionBottom = bounds.bottom;
        }
    }
    // The object's position and size are replaced as a whole with the rectangle chosen here.
    const CRect placed = PlaceNewObjectRect(p);
    object->x = placed.left;
    object->y = placed.top;
    object->cx = placed.Width();
    object->cy = placed.Height();
}

// Takes ownership of the object. When there is no object or no list, it deletes the object and
// returns null. Otherwise it returns the object now on the page, or null for a stroke character,
// which is replaced by its strokes and deleted; a caller must not use the passed pointer after
// that.
CBoardElement* CQivPage::JoinNewObject(CBoardElement* object, bool withUndo) {
    CBoardElementList* list = GetObjectList();
    if (!object || !list) {
        delete object;
        return nullptr;
    }
    // The undo step is recorded before the list changes, so undoing it restores the page without
    // the new object.
    if (withUndo) PushUndo();
    // The selection is cleared first, so afterwards only the new object, or its strokes, are
    // selected.
    list->ClearSelection();
    // Any pending creation, active object and tracking state end here, so the next click does not
    // also create or edit another object.
    m_editState.DropPendingObject();
    m_editState.SetActiveObject(nullptr);
    m_editState.tracking = 0;
    CBoardElement* joined = object;
    if (object->IsShape() && object->GetShapeId() == trackershape::kStrokeCharacter) {
        // A stroke character lives on as its strokes, grouped when there are several.
        auto* character = static_cast<CShapeStrokeCharacter*>(object);
        const int strokes = character->GetStrokeCount();
        // Each stroke becomes its own polygon in the list and is marked selected. This is what
        // lets GroupSelection gather them afterwards.
        for (int i = 0; i < strokes; ++i) {
            auto* polygon = new CShapeScaledPolygon(character->GetDocument(), list);
            character->GetStrokePolygon(i, polygon);
            polygon->selected = 1;
            list->Add(polygon);
        }
        delete character;
        joined = nullptr;
        // A single stroke stays an ungrouped polygon; two or more are grouped into one object.
        if (strokes > 1) GroupSelection(false);
    } else {
        object->selected = 1;
        list->Add(object);
    }
    RelayoutIfWordDoc();
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    return joined;
}

void CQivPage::AddNewObject(CBoardElement* object) {
    if (!object || !GetObjectList()) {
        delete object;
        return;
    }
    // Creation is finished before the object joins the list, so it arrives on the page complete.
    object->FinishCreation();
    JoinNewObject(object, true);
    if (CDocumentHost* host = GetHost()) {
        if (m_pDocument) {
            CPoint corner;
            // The top-left corner is brought into view first, then the bottom-right corner.
            GetDoc()->TwipsToPixelsPair(corner, object->x, object->y);
            host->ScrollIntoView(corner);
            GetDoc()->TwipsToPixelsPair(corner, object->x + object->cx, object->y + object->cy);
            host->ScrollIntoView(corner);
        }
        host->HideCaret();
        host->Redraw();
    }
}

// Makes a picture element from a file without adding it to the page, and the caller owns the
// result. It returns null when there is no list, the path is empty, the element cannot be created
// or the file is not taken.
CBoardElement* CQivPage::MakePictureElement(CString path) {
    if (!GetObjectList() || path.IsEmpty()) return nullptr;
    CBoardElement* picture = CreateBoardElement(kKindPicture, GetObjectList());
    if (!picture) return nullptr;
    CDocumentHost* host = GetHost();
    // Without a host the original path is taken as it is. Because the two paths are then equal,
    // the user's file is never deleted.
    const CString jpeg = host ? host->FitPictureToScreen(path) : path;
    const bool taken = picture->TakeFile(jpeg);
    // The picture has its data in the media store; a temporary copy is no longer needed.
    if (jpeg != path) DeleteFileW(jpeg);
    if (!taken) {
        delete picture;
        return nullptr;
    }
    return picture;
}

// A nonzero width or height replaces the picture's natural size. For example, (640,480) places the
// picture at 640x480 pixels before fitting, while (0,0) keeps its natural size.
bool CQivPage::InsertPicture(CString path, int width, int height) {
    CBoardElement* picture = MakePictureElement(path);
    if (!picture) return false;
    // A creation tracker armed earlier is dropped, so it cannot place a second object on the next
    // click.
    m_editState.DropPendingObject();
    CSize natural;
    picture->GetNaturalSize(natural);
    if (width != 0 || height != 0) natural = CSize(width, height);
    PlaceNewObject(natural.cx, natural.cy, picture);
    AddNewObject(picture);
    return true;
}

bool CQivPage::InsertFlash(CString path) {
    if (!GetObjectList() || path.IsEmpty()) return false;
    CBoardElement* film = CreateBoardElement(kKindFlash, GetObjectList());
    if (!film) return false;
    if (!film->TakeFile(path)) {
        delete film;
        return false;
    }
    m_editState.DropPendingObject();
    // Flash items have no natural size here, so they start from the fixed default size.
    PlaceNewObject(kNewFlashWidth, kNewFlashHeight, film);
    AddNewObject(film);
    return true;
}

// Makes the object the page's pending creation through a CCreateTracker, so it joins the page only
// when the user places it. A pending object from before is dropped first, so at most one is
// pending.
void CQivPage::BeginObjectEdit(CBoardElement* object) {
    if (!object) return;
    m_editState.DropPendingObject();
    m_editState.SetActiveObject(nullptr);
    m_editState.SetPendingObject(new CCreateTracker(m_pDocument, object));
}

// Unlike BeginObjectEdit, this leaves the active object as it is.
void CQivPage::BeginInsertTable() {
    CBoardElementList* list = GetObjectList();
    if (!list) return;
    CBoardElement* table = CreateBoardElement(kKindTable, list);
    if (!table) return;
    m_editState.DropPendingObject();
    m_editState.SetPendingObject(new CCreateTracker(m_pDocument, table));
}

bool CQivPage::InsertFileItem(CString path, bool flash) {
    const bool inserted = flash ? InsertFlash(path) : InsertPicture(path, 0, 0);
    // Focus goes back to the document whether or not the insertion succeeded.
    RestoreDocumentFocus(m_pDocument);
    return inserted;
}

// Applies the same file checks as InsertFileItem, but arms the object for placing by the user
// instead of placing it now. No undo step is recorded at this point.
bool CQivPage::BeginInsertFileItem(CString path, bool flash) {
    CBoardElement* object = nullptr;
    if (flash) {
        object = GetObjectList() ? CreateBoardElement(kKindFlash, GetObjectList()) : nullptr;
        if (object && !object->TakeFile(path)) {
            delete object;
            object = nullptr;
        }
    } else {
        object = MakePictureElement(path);
    }
    if (!object) return false;
    BeginObjectEdit(object);
    return true;
}

bool CQivPage::InsertStrokeAnimation() {
    if (!GetObjectList()) return false;
    CBoardElement* animation = GetUserPort().MakeStrokeAnimation(GetDoc(), GetObjectList());
    if (!animation) return false;
    m_editState.DropPendingObject();
    PlaceNewObject(kNewStrokeAnimationSize, kNewStrokeAnimationSize, animation);
    AddNewObject(animation);
    return true;
}

// Encodes the character in code page 936 and maps the two-byte codes in rows 0xB0-0xF7 and cells
// 0xA1-0xFE to a dictionary index of (row * 94 + cell), counted from those starts. Example: bytes
// B1 A2 give 1*94 + 1 = 95. The range runs from 0 (B0 A1) to 71*94 + 93 = 6767 (F7 FE).
int StrokeDictionaryIndex(wchar_t character) {
    if (character == 0) return -1;
    char bytes[4] = {};
    BOOL defaulted = FALSE;
    const int n = WideCharToMultiByte(936, 0, &character, 1, bytes, sizeof bytes, nullptr, &defaulted);
    // Single-byte results, and characters the code page replaces with a default, have no index.
    if (n != 2 || defaulted) return -1;
    const int lead = (unsigned char)bytes[0];
    const int trail = (unsigned char)bytes[1];
    if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
    return (lead - 0xB0) * 94 + (trail - 0xA1);
}

void CQivPage::BeginInsertStrokeCharacter(wchar_t character) {
    if (!GetObjectList()) return;
    int index = StrokeDictionaryIndex(character);
    // A character the dictionary does not hold is chosen again rather than read from
    // outside the dictionary.
    if (index < 0) {
        // The chosen index is checked against kStrokeDictionarySize as well, so a stroke character
        // is never built from an index outside the dictionary.
        if (!GetUserPort().ChooseStrokeCharacter(index)) return;
        if (index < 0 || index >= kStrokeDictionarySize) return;
    }
    BeginObjectEdit(new CShapeStrokeCharacter(GetDoc(), GetObjectList(), index));
}
