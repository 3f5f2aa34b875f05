// CComponentElement: the group, a board element of kind 50 that owns a list of children
// drawn, moved and stored as one object. The children's positions are relative to the
// group's top-left corner; a child may itself be a group.
//
// Record: the base record, then the children's list record, in the same record mode.
#pragma once
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"

class CComponentElement : public CBoardElement {
public:
    CComponentElement(CDocContext* document, CDocElement* parent);
    // Deletes every child, then the base part.
    ~CComponentElement() override;

    // Board mode: the corner box reports 0x2000005. Then the handle square at the top-left
    // corner and the group's rectangle report 0x9000001. The group itself is the answer;
    // children are never hit one by one. Nothing hit leaves the code untouched.
    CDocElement* HitTest(int px, int py, UINT32& hitCode) override;
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    void RegisterFormats(int value) override;
    void MarkMediaUsed(int mode) override { children.MarkMediaUsed(mode); }
    bool IsGroup() const override { return true; }
    // The children, offset by the group's corner, then the caption.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) override;
    bool CanDrawPlain() override { return children.CanDrawPlain(); }
    // The move grip at the top-left corner and the corner button.
    void DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) override;
    // The document's object-properties dialog titled "Component Properties" on the wrap
    // byte and a copy of the caption; a change sets the caption. Focus goes back to the
    // frame afterwards.
    bool EditProperties() override;

    CBoardElementList children;
};
