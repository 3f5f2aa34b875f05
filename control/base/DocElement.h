// The root of every object that lives in a document of the control (text elements, rows,
// paragraphs, frames, tables and cells, board elements, object lists, calculator items)
// and the container of ordered, owned children.
//
// Every element knows its owner document, the element that contains it and a 16-bit kind
// code. The owner document outlives its elements; elements never register with it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "control/base/ControlCodes.h"

class CCharFormat;
class CDocContext;
class CParaFormat;
class CWnd;
class CEditState;
class CMediaList;
class CBoardElementList;

class CDocElement {
public:
    CDocElement(CDocContext* document, CDocElement* parent) : m_pDocument(document), m_pParent(parent) {}
    CDocElement(const CDocElement&) = delete;
    CDocElement& operator=(const CDocElement&) = delete;
    virtual ~CDocElement() = default;

    CDocContext* GetDocument() const { return m_pDocument; }
    CDocElement* GetParent() const { return m_pParent; }
    void SetParent(CDocElement* parent) { m_pParent = parent; }

    // These four reach the owner document each time; nothing is cached. Without a
    // document (or, for edit state and object list, without a current page) they answer
    // null.
    virtual CWnd* GetCanvas();
    virtual CEditState* GetEditState();
    virtual CMediaList* GetMediaList();
    virtual CBoardElementList* GetObjectList();

    // What a text element hands the edit state when it becomes the active text: its current
    // character and paragraph formats. False (nothing given) for an element without text.
    virtual bool GetActiveFormats(CCharFormat& charFormat, CParaFormat& paraFormat) { return false; }
    // The vertical alignment byte of the text that a table cell or a text box holds; centred
    // for every other element.
    virtual uint8_t GetTextVerticalAlign() const { return kVerticalAlignCentre; }
    // An object that holds text (a table object its cells, a text box its text): where that
    // text's origin lies on the page, twips. False for text the element does not hold.
    virtual bool GetHeldTextOffset(const CDocElement* text, int& x, int& y) { return false; }

    // Mouse operations in page twips with the hit codes of the board elements (0 = none).
    // The root hits nothing: it reports code 0 and returns null (or 0).
    virtual CDocElement* HitTest(int x, int y, UINT32& hitCode);
    virtual CDocElement* OnMouseDown(int x, int y, UINT32& hitCode);
    virtual int OnMouseMove(int x, int y, UINT32 hitCode);
    virtual int OnMouseUp(int x, int y, UINT32 hitCode);
    virtual CDocElement* OnDblClick(int x, int y, UINT32& hitCode);

    // The concrete kind: an element code of the text model, a board-object kind code or a
    // frame kind. 0 after construction; set by the derived constructor or by the creator.
    UINT16 m_kind = 0;

protected:
    // The board mode of the document the element belongs to; the process's while it has none.
    bool IsBoardMode() const;

    CDocContext* m_pDocument;
    CDocElement* m_pParent;
};

// An element with an ordered list of children that it owns. The order is meaningful (text
// order in rows, drawing order in object lists). No operation changes a child's parent
// pointer: code that moves an element between containers sets it (SetParent).
//
// Indexes must be in range (0 to count - 1, or up to count for InsertAt); they are not
// checked. A container never holds the same element twice.
class CElementContainer : public CDocElement {
public:
    CElementContainer(CDocContext* document, CDocElement* parent) : CDocElement(document, parent) {}
    ~CElementContainer() override;

    int GetCount() const { return (int)m_children.size(); }
    CDocElement* GetAt(int index) const { return m_children[index]; }
    // Index of the first child equal to the pointer, -1 when it is no child.
    int IndexOf(const CDocElement* element) const;

    void Add(CDocElement* element);
    void InsertAt(int index, CDocElement* element);
    // Puts the element in place of the child at the index. The former child is neither
    // deleted nor returned: it belongs to the caller from then on.
    void ReplaceAt(int index, CDocElement* element);
    // Take the entry out without deleting the element; the caller owns it from then on.
    // Remove does nothing for an element that is no child.
    void Remove(CDocElement* element);
    CDocElement* RemoveAt(int index);
    // Delete the child and remove its entry. DeleteChild does nothing for a non-child.
    void DeleteAt(int index);
    void DeleteChild(CDocElement* element);
    // Deletes every child in index order, then empties the list.
    void DeleteAll();

protected:
    std::vector<CDocElement*> m_children;
};

// The text area of one page of a word document, in document twips.
class CPageRect {
public:
    CPageRect() = default;
    CPageRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t page)
        : left(l), top(t), right(r), bottom(b), pageIndex(page) {}
    CPageRect(const CPageRect&) = default;
    CPageRect& operator=(const CPageRect&) = default;
    virtual ~CPageRect() = default;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t pageIndex = 0;  // from 0
};
