// The two factories that turn stored codes back into board objects: CreateBoardElement by
// kind code, CreatePresetShape by the shape id that follows kind code 22. They are the only
// places that map codes to classes. The new element belongs to the caller, has the given
// parent and the parent's owner document, a new id and the constructor defaults until its
// record is loaded; neither factory adds it to a list.
//
// A code without a class answers null: 22 (shapes go by their shape id), 49 (the rubber
// band is never stored), every code outside the vocabulary, and the shape ids that exist
// only while a tool builds them (0x001b, 0x1107, 0x1109, 0x3012, 0x3013). The embedded
// objects (17 audio, 18 picture, 19 video, 20 FLC, 21 table, 23 stroke animation, 29 chart,
// 30 Flash, 48 text box) and the shape library's families live in libraries above this one,
// which register their makers when the control loads; until then they answer null.
#pragma once
#include <windows.h>

class CBoardElement;
class CDocElement;
class CDocContext;
class CShapeElement;

CBoardElement* CreateBoardElement(UINT16 kind, CDocElement* parent);
CBoardElement* CreatePresetShape(UINT16 shapeId, CDocElement* parent);

// Makes an empty element of one embedded-object class with (owner document, parent); the
// element's constructor sets its kind code.
using BoardElementMaker = CBoardElement* (*)(CDocContext* document, CDocElement* parent);
// Registers the maker of an embedded-object kind; null removes it. Other kinds are refused
// (false): groups are built in and shapes go by their shape id.
bool RegisterBoardElementClass(UINT16 kind, BoardElementMaker maker);

// Makes a new library shape of one family with (owner document, parent) for a shape id;
// null for an id the family does not make.
using ShapeMaker = CShapeElement* (*)(UINT16 shapeId, CDocContext* document, CDocElement* parent);
// Registers the maker of a family for the shape ids first to last. CreatePresetShape asks
// the families whose ids hold the shape id in the order they were registered, and the first
// shape made wins.
void RegisterShapeFamily(UINT16 first, UINT16 last, ShapeMaker maker);
// Forgets every registered family.
void RemoveShapeFamilies();
