// The frame's shape commands of the drawing gallery.
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ShapeElement.h"
#include "control/shapes/ShapeCommands.h"
#include "control/shell/QivMain.h"

void CQivMain::OnInsertShape(UINT nID) {
    CQivPage* page = CurrentPage();
    CBoardElementList* objects = page ? page->GetObjectList() : nullptr;
    if (!objects) return;
    // A command without a shape leaves any pending one in place.
    if (CShapeElement* shape = CreateGalleryShape(nID, m_pDocument, objects)) page->BeginObjectEdit(shape);
}
