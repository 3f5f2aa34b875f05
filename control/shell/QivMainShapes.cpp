// The frame's shape commands of the drawing gallery.
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ShapeElement.h"
#include "control/shapes/GalleryPages.h"
#include "control/shell/QivMain.h"

void CQivMain::OnInsertShape(UINT nID) {
    CQivPage* page = CurrentPage();
    CBoardElementList* objects = page ? page->GetObjectList() : nullptr;
    if (!objects) return;
    // A command without a shape leaves any pending one in place.
    if (CShapeElement* shape = CreateGalleryShape(nID, m_pDocument, objects)) page->BeginObjectEdit(shape);
}

void CQivMain::OnUpdateInsertShape(CCmdUI* pCmdUI) {
    // Every page of the gallery makes its shapes; what is greyed is an id of the gallery's
    // command range that no page's commands hold (the spare ids between and after the pages),
    // should a menu or toolbar ever name one. The nothing command stays enabled and creates
    // nothing.
    const UINT id = pCmdUI->m_nID;
    pCmdUI->Enable(id == shapecommand::kNothing || GalleryCommandAvailable(id));
}
