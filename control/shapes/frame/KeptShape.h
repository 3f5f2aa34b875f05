// A shape of the teaching pages whose row names no maker, so no class draws it. It keeps the
// shape record and the class's own record exactly as read, so that a lesson holding it
// opens, saves and copies without losing it; it draws nothing, and no gallery command
// creates it.
#pragma once
#include "control/drawing/PresetShape.h"
#include "control/shapes/glyph/GlyphRecords.h"

class CKeptShape : public CPresetShape {
public:
    CKeptShape(CDocContext* document, CDocElement* parent, UINT16 id) : CPresetShape(document, parent, id) {}
    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;

    GlyphRecord own;  // the own record of the glyph and text-outline ids; unused by the rest
};
