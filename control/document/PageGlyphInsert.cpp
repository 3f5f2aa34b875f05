// The drawing gallery's character items on the page: glyphs and stamps, each made the
// page's pending creation, placed by the next drag (the glyph) or click (the stamps).
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/shapes/glyph/GlyphShapes.h"

void CQivPage::BeginInsertTextGlyph(CString face, wchar_t character) {
    if (!GetObjectList()) return;
    const wchar_t text[2] = {character, 0};
    BeginObjectEdit(new CShapeTextGlyph(GetDoc(), GetObjectList(), face, text));
}

void CQivPage::BeginInsertStampGlyph(CString face, CString text) {
    if (!GetObjectList()) return;
    BeginObjectEdit(new CShapeStampGlyph(GetDoc(), GetObjectList(), face, text));
}

void CQivPage::BeginInsertStampRectangle() {
    if (!GetObjectList()) return;
    BeginObjectEdit(new CShapeStampRectangle(GetDoc(), GetObjectList()));
}
