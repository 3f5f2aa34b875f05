/*
 * Paints each splitter part through the look returned by CKvoPVisualManager::GetInstance, choosing
 * the look's call by part type; with no DC it only invalidates the area so it is painted later.
 */
#include "uiframework/controls/SplitterWnd.h"
#include "uiframework/looks/VisualManager.h"

void CKvoPSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) {
    if (!pDC) {
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    switch (nType) {
    case splitBorder: look->OnDrawSplitterBorder(pDC, rect); return;
    case splitBox: {
        CRect inside = rect;
        look->OnDrawSplitterBox(pDC, inside);
        look->OnFillSplitterBackground(pDC, inside);
        return;
    }
    default: look->OnFillSplitterBackground(pDC, rect); return;
    }
}
