// The drawing gallery's character items on the page: glyphs and stamps. The shapes that
// hold them belong to the shape library; until it has them, the page only ends the
// creation that was pending, so a gallery pick never leaves an earlier tool armed.
#include "control/document/QivPage.h"

void CQivPage::BeginInsertTextGlyph(CString, wchar_t) {
    m_editState.DropPendingObject();
}

void CQivPage::BeginInsertStampGlyph(CString, CString) {
    m_editState.DropPendingObject();
}
