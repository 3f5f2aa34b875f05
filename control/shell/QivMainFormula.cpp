// The frame's formula palettes and the templates their cells issue. A palette is built for
// the caret of the current page, run modally and destroyed within its command; each cell
// is set only where its template can go. Cells whose templates are not part of the control
// yet are left out, so a palette offers only what inserts something.
#include <windows.h>
#include <commctrl.h>
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/QivMain.h"
#include "control/symbols/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "platform/Module.h"

namespace {

constexpr int kPaletteCell = 24;
constexpr COLORREF kPaletteMask = RGB(254, 254, 254);

HIMAGELIST LoadPaletteImages(UINT bitmap, int size) {
    return ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmap), size, 1, kPaletteMask, IMAGE_BITMAP,
                                LR_CREATEDIBSECTION);
}

}  // namespace

void CQivMain::OnPaletteScripts() {
    CQivPage* page = CurrentPage();
    // The wrap row: new pre-scripts, scripts and limits (upper, lower, both) in columns 0-8,
    // offered while a text is being edited.
    if (!page || !page->CanEditText()) return;
    HIMAGELIST images = LoadPaletteImages(IDB_PALETTE_SCRIPTS, kPaletteCell);
    {
        CPopupGridDlg popup(9, 1, kPaletteCell, kPaletteCell, this);
        for (int column = 0; column < 9; ++column)
            popup.SetIconCell(this, (int)kCmdNewPreScriptsFirst + column, images, column, column, 0, 0, 0);
        popup.ShowAt(0, 0);
    }
    RestoreFocus();
    if (images) ImageList_Destroy(images);
}

void CQivMain::OnNewScriptStructure(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || nID < kCmdNewPreScriptsFirst || nID > kCmdNewScriptStructuresLast) return;
    // Each family of three: upper, lower, both.
    const int family = (int)(nID - kCmdNewPreScriptsFirst) / 3;
    const int member = (int)(nID - kCmdNewPreScriptsFirst) % 3;
    const bool upper = member != 1, lower = member != 0;
    switch (family) {
    case 0: page->InsertFormula36002(upper, lower); break;
    case 1: page->InsertFormula36005(upper, lower); break;
    default: page->InsertFormula36008(upper, lower); break;
    }
}
