// The two factories that turn stored codes back into board objects: CreateBoardElement by
// kind code, CreatePresetShape by the shape id that follows kind code 22. They are the only
// places that map codes to classes. The new element belongs to the caller, has the given
// parent and the parent's owner document, a new id and the constructor defaults until its
// record is loaded; neither factory adds it to a list.
//
// A code without a class answers null: 22 (shapes go by their shape id), 49 (the rubber
// band is never stored), every code outside the vocabulary, and the shape ids that exist
// only while a tool builds them (0x001b, 0x1107, 0x1109, 0x3012, 0x3013). Kinds and shapes
// whose classes belong to the shape library and the embedded objects answer null until
// those classes are entered in the selections.
#pragma once
#include <windows.h>

class CBoardElement;
class CDocElement;

CBoardElement* CreateBoardElement(UINT16 kind, CDocElement* parent);
CBoardElement* CreatePresetShape(UINT16 shapeId, CDocElement* parent);
