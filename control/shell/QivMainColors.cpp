// The frame's line, fill and shadow colour commands. The colours belong to the control's one
// drawing style, which every frame of the control shares and new shapes copy; the commands
// change it and apply it to the selection of the current page. The pickers open under the
// toolbar's first button, or centred while the toolbar is hidden.
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/widgets/DrawExtToolButtons.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "platform/Module.h"
#include "uiframework/looks/CommandManager.h"

CPoint CQivMain::ColorPickerPosition() const {
    if (!m_wndToolBar.GetSafeHwnd() || !m_wndToolBar.IsWindowVisible()) return CPoint(0, 0);
    const int index = m_wndToolBar.CommandToIndex(ID_EDIT_UNDO);
    if (index < 0) return CPoint(0, 0);
    CRect button = m_wndToolBar.GetItemRect(index);
    POINT corner{button.left, button.bottom + 2};
    ::ClientToScreen(m_wndToolBar.GetSafeHwnd(), &corner);
    return CPoint(corner.x, corner.y);
}

void CQivMain::RedrawToolBarButton(UINT nID) {
    if (!m_wndToolBar.GetSafeHwnd()) return;
    const int index = m_wndToolBar.CommandToIndex(nID);
    if (index >= 0) m_wndToolBar.InvalidateButton(index);
}

void CQivMain::ReplaceColorButtons() {
    if (!m_wndToolBar.GetSafeHwnd()) return;
    // The colour buttons carry the text colour menu of the language module; each button
    // keeps its own copy of it.
    HMENU menus[3] = {};
    for (HMENU& menu : menus) menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_TEXT_COLOR_MENU));
    const CString colourText = LoadLangString(IDS_COLOR);
    m_wndToolBar.ReplaceButton(ID_FORMAT_TEXT_COLOR_PICK,
                               CDrawExtColorButton(ID_FORMAT_TEXT_COLOR_PICK, ::GetSubMenu(menus[0], 0),
                                                   KvoGetCmdImage(ID_FORMAT_TEXT_COLOR_PICK, TRUE), colourText, TRUE,
                                                   this, ID_FORMAT_TEXT_COLOR));
    m_wndToolBar.ReplaceButton(ID_OBJECT_LINE_COLOR_PICK,
                               CDrawExtColorButton(ID_OBJECT_LINE_COLOR_PICK, ::GetSubMenu(menus[1], 0),
                                                   KvoGetCmdImage(ID_OBJECT_LINE_COLOR_PICK, TRUE), colourText, TRUE,
                                                   this, ID_OBJECT_LINE_COLOR));
    m_wndToolBar.ReplaceButton(
        ID_OBJECT_FILL_COLOR_PICK,
        CDrawExtColorButton(ID_OBJECT_FILL_COLOR_PICK, menus[2], KvoGetCmdImage(ID_OBJECT_FILL_COLOR_PICK, FALSE),
                            LoadLangString(IDS_FILL_COLOR), FALSE, this, ID_OBJECT_FILL_COLOR));
    for (HMENU menu : menus)
        if (menu) ::DestroyMenu(menu);
}

void CQivMain::ShowColorOnButton(UINT nID, bool hasColor, DWORD colour) {
    const int index = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.CommandToIndex(nID) : -1;
    auto* button = DYNAMIC_DOWNCAST(CDrawExtColorButton, m_wndToolBar.GetButton(index));
    if (!button) return;
    button->SetHasColor(hasColor);
    if (hasColor) button->SetColor(m_pDocument ? m_pDocument->ResolveColor(colour) : (COLORREF)(colour & 0xFFFFFF));
}

void CQivMain::OnApplyLineColor() {
    CQivPage* page = CurrentPage();
    DWORD colour = 0;
    if (page && page->GetSelectionLineColor(colour)) page->ApplyLineColor();
}

void CQivMain::OnUpdateLineColor(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    DWORD colour = 0;
    const bool has = page && page->GetSelectionLineColor(colour);
    pCmdUI->Enable(has);
    // The button shows the control's colour, which its face applies, not the selection's.
    if (m_pControl) ShowColorOnButton(ID_OBJECT_LINE_COLOR_PICK, has, m_pControl->GetDrawStyle().lineColour);
}

void CQivMain::OnChooseLineColor() {
    RedrawToolBarButton(ID_OBJECT_LINE_COLOR_PICK);
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
    DWORD colour = m_pControl->GetDrawStyle().lineColour;
    // Nothing selected takes a line colour: nothing to choose for.
    if (!page->GetSelectionLineColor(colour)) return;
    CColorPickDlg picker;
    picker.m_color = colour;
    const CPoint at = ColorPickerPosition();
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return;
    m_pControl->GetDrawStyle().lineColour = picker.m_color;
    page->ApplyLineColor();
}

void CQivMain::OnApplyFill() {
    CQivPage* page = CurrentPage();
    if (page) page->ApplyFill();
}

void CQivMain::OnUpdateFill(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    ObjectLineFill style;
    const bool has = page && page->GetSelectionFill(style);
    pCmdUI->Enable(has);
    if (m_pControl) ShowColorOnButton(ID_OBJECT_FILL_COLOR_PICK, has, m_pControl->GetDrawStyle().fillColour);
}

void CQivMain::OnChooseFill() {
    RedrawToolBarButton(ID_OBJECT_FILL_COLOR_PICK);
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
    DrawStyle& current = m_pControl->GetDrawStyle();
    ObjectLineFill style;
    style.fillStyle = current.fillStyle;
    style.fillColour = current.fillColour;
    // The picker opens without a filled object too: its choice then only sets the fill of
    // shapes made later.
    const bool filled = page->GetSelectionFill(style);
    CHatchPickDlg picker;
    picker.m_color = style.fillColour;
    picker.m_fillStyle = style.fillStyle;
    picker.m_pDocument = m_pDocument;
    const CPoint at = ColorPickerPosition();
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return;
    current.fillStyle = (UINT16)picker.m_fillStyle;
    current.fillColour = picker.m_color;
    if (filled) page->ApplyFill();
}

void CQivMain::OnChooseShadowColor() {
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl || IsBoardMode() || !page->CanFillSelection()) return;
    DrawStyle& current = m_pControl->GetDrawStyle();
    CAutoColorPickDlg picker;
    picker.m_color = current.shadowColour;
    const CPoint at = ColorPickerPosition();
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return;
    // "Auto" gives the selection the automatic shadow but keeps the control's own colour.
    if (picker.m_color != kPickAutoColor) current.shadowColour = picker.m_color;
    page->ApplyShadowColor(picker.m_color);
}

void CQivMain::OnUpdateShadowColor(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(!IsBoardMode() && page && page->CanFillSelection());
}
