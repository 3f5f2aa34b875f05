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
    // A gallery item whose shape is not built yet is greyed; the nothing command stays
    // enabled and creates nothing.
    const UINT id = pCmdUI->m_nID;
    pCmdUI->Enable(id == shapecommand::kNothing || GalleryCommandAvailable(id));
}
