// CBoardElementList: the drawing objects of one page or of one group, owned and kept in
// list order. Objects are drawn by layer (0 first, 14 last) and, within a layer, in list
// order; hit tests run the other way round, so the topmost object wins. Selection is the
// selected byte of each element.
//
// Record: count (u32, read as i32: 0 or less is an empty list), then per element in list
// order its kind code (u16), the shape id (u16) for library shapes (kind 22), and the
// element's record in the same record mode. Records carry no lengths, so a reader that
// meets a kind code or shape id no factory knows cannot step over the entry: loading stops
// there with the archive's damaged-data exception (genericException), a stream that ends
// early with endOfFile; either way the elements read before stay in the list. Lists
// nested more than 256 deep (the page's list counting as the first) are refused the same
// way as damaged.
#pragma once
#include <windows.h>
#include "control/base/DocElement.h"
#include "platform/Geometry.h"

class CArchive;
class CDC;
class CTextContext;
class CBoardElement;

class CBoardElementList : public CElementContainer {
public:
    explicit CBoardElementList(CDocContext* document) : CElementContainer(document, nullptr) {}

    // The element at the index (which must be in range).
    CBoardElement* GetElement(int index) const;

    // --- the document element's mouse operations ------------------------------------------
    // From layer 14 down to 0, from the last element to the first: the first element that
    // reports a code. The caller passes a code of 0; nothing hit leaves it 0 and answers null.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    CDocElement* OnMouseDown(int x, int y, UINT32& hitCode) override { return Click(x, y, hitCode); }
    int OnMouseMove(int x, int y, UINT32 hitCode) override { return MoveSelection(x, y, hitCode); }
    int OnMouseUp(int, int, UINT32) override { return 0; }
    CDocElement* OnDblClick(int, int, UINT32& hitCode) override;

    // Click selection: selects, deselects (Shift on a selected body: 0x1000010) or starts
    // a block move of a multiple selection (answers the list itself with 0xf000001).
    CDocElement* Click(int x, int y, UINT32& hitCode);
    // The block move for 0xf000001: every selected element moves by the drag, the union of
    // their bounds kept inside the page (at the bottom only in show documents); the last
    // mouse point follows the mouse even when the move was cut short. Answers 1.
    int MoveSelection(int x, int y, UINT32 hitCode);
    // The Activate answer of the topmost element whose bounds hold the point; 0 for none.
    int DoubleClick(int x, int y, int& handled);

    int GetSelectedCount() const;
    // The n-th selected element in list order (from 0); null when there are fewer.
    CBoardElement* GetSelectedAt(int n) const;
    void ClearSelection();

    void Load(CArchive& ar, int mode);
    void Store(CArchive& ar, int mode);
    // One entry of a list record (kind code, the shape id of a library shape, the element's
    // record): the element read is made for the parent but not added to it; an entry that
    // no factory knows throws the damaged-data exception.
    static CBoardElement* LoadElement(CArchive& ar, CDocElement* parent, int mode);
    static void StoreElement(CArchive& ar, CBoardElement* element, int mode);
    void RegisterFormats(int value);
    void MarkMediaUsed(int mode);

    // Layer by layer; elements with a layer outside 0..14 are not drawn.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc, int unused = 0);
    // True when every element can be drawn plain (an empty list can).
    bool CanDrawPlain();

    // The union of the bounds of the selected elements (empty rectangle when none).
    CRect GetSelectedBounds() const;

private:
    // The hit test's search: the element of this list that reported a code (null when
    // none did), with what its own hit test answered.
    CBoardElement* HitElement(int x, int y, UINT32& hitCode, CDocElement*& answer);
};
