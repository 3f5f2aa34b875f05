// The frame's line, fill and shadow colour pickers, which the page's lists open
// (PageCommands.h). The colours belong to the control's one drawing style, which every frame
// of the control shares and new shapes copy; a choice changes it and goes to the page's
// command, which applies it to the selection of the current page. The pickers open under the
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

void CQivMain::ShowStyleColor(UINT nID, bool enabled) {
    if (!m_pControl) return;
    const DrawStyle& style = m_pControl->GetDrawStyle();
    if (nID == ID_OBJECT_LINE_COLOR_PICK || nID == ID_OBJECT_LINE_COLOR)
        ShowColorOnButton(ID_OBJECT_LINE_COLOR_PICK, enabled, style.lineColour);
    else if (nID == ID_OBJECT_FILL_COLOR_PICK || nID == ID_OBJECT_FILL_COLOR)
        ShowColorOnButton(ID_OBJECT_FILL_COLOR_PICK, enabled, style.fillColour);
}

void CQivMain::ChooseLineColor() {
    RedrawToolBarButton(ID_OBJECT_LINE_COLOR_PICK);
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
    // The picker starts from the selection's colour (the list opens it only where the
    // selection takes a line colour).
    DWORD colour = m_pControl->GetDrawStyle().lineColour;
    page->GetSelectionLineColor(colour);
    CColorPickDlg picker;
    picker.m_color = colour;
    const CPoint at = ColorPickerPosition();
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return;
    m_pControl->GetDrawStyle().lineColour = picker.m_color;
    RunPageCommand(*page, ID_OBJECT_LINE_COLOR_PICK, PageSupport());
}

void CQivMain::ChooseFill() {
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
    if (filled) RunPageCommand(*page, ID_OBJECT_FILL_COLOR_PICK, PageSupport());
}

void CQivMain::ChooseShadowColor() {
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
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
