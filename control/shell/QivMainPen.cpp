// The frame's pen commands: the pen bar shown and hidden, the pencil, the transparent pen,
// the eraser, the two colour slots and shape recognition. They change only the control's
// pen state, which every frame of the control shares; the canvas reads it when the user
// draws.
#include "control/base/PenTools.h"
#include "control/shell/QivMain.h"

#include "control/base/UserPort.h"
#include "control/base/Units.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "control/widgets/DrawExtPenButtons.h"
#include "control/shell/Tavlix50Ctrl.h"

CPoint CQivMain::PenPickerPosition(const CRect& barScreen, int screenWidth) {
    // Close to the right edge the picker opens leftwards from the bar's right end.
    const int x = barScreen.left - 5 > screenWidth - 390 ? barScreen.right - 377 : barScreen.left - 5;
    return CPoint(x, barScreen.bottom + 4);
}

LRESULT CQivMain::OnToolbarReset(WPARAM resourceId, LPARAM) {
    if ((UINT)resourceId == IDR_STANDARD_BAR) {
        ReplaceColorButtons();
        return 0;
    }
    if ((UINT)resourceId != IDR_PEN_BAR || !m_wndPenBar.GetSafeHwnd()) return 0;
    m_wndPenBar.ReplaceButton(ID_PEN_COLOR, CDrawExtPenColorButton(ID_PEN_COLOR));
    m_wndPenBar.ReplaceButton(ID_PEN_COLOR_PICK, CDrawExtPenColorButton(ID_PEN_COLOR_PICK));
    m_wndPenBar.ReplaceButton(ID_PEN_SIZE, CDrawExtPenWidthButton(ID_PEN_SIZE));
    return 0;
}

CDrawExtPenColorButton* CQivMain::GetPenColorButton(UINT nID) const {
    return dynamic_cast<CDrawExtPenColorButton*>(m_wndPenBar.GetButton(m_wndPenBar.CommandToIndex(nID)));
}

CDrawExtPenWidthButton* CQivMain::GetPenWidthButton() const {
    return dynamic_cast<CDrawExtPenWidthButton*>(m_wndPenBar.GetButton(m_wndPenBar.CommandToIndex(ID_PEN_SIZE)));
}

void CQivMain::OnPenMode() {
    if (m_wndPenBar.IsVisible()) {
        ShowControlBar(&m_wndPenBar, FALSE, FALSE, TRUE);
        RestoreFocus();
        return;
    }
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // The first showing places the bar near the frame's top right corner; later ones leave
    // a floating bar where the user put it and float a docked one there again.
    const CRect place(client.right - 250, 200, client.right - 150, 240);
    if (!m_wndPenBar.HasOwnerFrame()) {
        m_wndPenBar.SetOwnerFrame(this);
        if (CDrawExtPenWidthButton* width = GetPenWidthButton())
            width->SetWidth(m_pControl ? m_pControl->GetPenWidth() : 1);
    }
    m_wndPenBar.FloatControlBar(place);
    ShowControlBar(&m_wndPenBar, TRUE, FALSE, TRUE);
    RestoreFocus();
}

void CQivMain::OnUpdatePenMode(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_pControl && m_pControl->IsPenBarShown());
}

bool CQivMain::IsBoardMode() const {
    return m_pControl ? m_pControl->IsBoardMode() : ::IsBoardMode() != 0;
}

void CQivMain::OnPenKind(UINT nID) {
    if (!m_pControl) return;
    static const int kinds[] = {PenPencil, PenTransparent, PenRectEraser};
    const int kind = kinds[nID - ID_PEN_PENCIL];
    m_pControl->SetPenKind(kind);
    if (kind == PenRectEraser) return;
    // Both colour buttons show the new kind's colours, the width button its width.
    for (int slot = 0; slot < 2; ++slot)
        if (CDrawExtPenColorButton* button = GetPenColorButton(ID_PEN_COLOR + slot)) {
            button->SetColor(m_pControl->GetPenSlotColor(slot));
            m_wndPenBar.InvalidateButton(m_wndPenBar.CommandToIndex(ID_PEN_COLOR + slot));
        }
    if (CDrawExtPenWidthButton* width = GetPenWidthButton()) width->SetWidth(m_pControl->GetPenWidth());
}

void CQivMain::OnUpdatePenKind(CCmdUI* pCmdUI) {
    static const int kinds[] = {PenPencil, PenTransparent, PenRectEraser};
    pCmdUI->SetCheck(m_pControl && m_pControl->GetPenKind() == kinds[pCmdUI->m_nID - ID_PEN_PENCIL]);
}

void CQivMain::OnPenColor(UINT nID) {
    if (!m_pControl) return;
    const int slot = (int)(nID - ID_PEN_COLOR);
    // The first click on a colour button only selects its slot.
    if (m_pControl->GetPenColorSlot() != slot) {
        m_pControl->SetPenColorSlot(slot);
        return;
    }
    CRect bar(0, 0, 0, 0);
    if (m_wndPenBar.GetSafeHwnd()) {
        m_wndPenBar.GetClientRect(&bar);
        m_wndPenBar.ClientToScreen(&bar);
    }
    COLORREF chosen = m_pControl->GetPenSlotColor(slot);
    if (!GetUserPort().PickColourAt(PenPickerPosition(bar, GetScreenSize().cx), chosen, chosen)) return;
    m_pControl->SetPenSlotColor(slot, chosen);
    if (CDrawExtPenColorButton* button = GetPenColorButton(nID)) {
        button->SetColor(chosen);
        m_wndPenBar.InvalidateButton(m_wndPenBar.CommandToIndex(nID));
    }
}

void CQivMain::OnUpdatePenColor(CCmdUI* pCmdUI) {
    const bool drawing = m_pControl && m_pControl->IsDrawPenSelected();
    const int slot = (int)(pCmdUI->m_nID - ID_PEN_COLOR);
    if (CDrawExtPenColorButton* button = GetPenColorButton(pCmdUI->m_nID)) {
        button->SetHasColor(drawing);
        if (drawing) button->SetColor(m_pControl->GetPenSlotColor(slot));
    }
    pCmdUI->Enable(drawing);
    pCmdUI->SetCheck(drawing && m_pControl->GetPenColorSlot() == slot);
}

void CQivMain::OnUpdatePenSize(CCmdUI* pCmdUI) {
    const bool drawing = m_pControl && m_pControl->IsDrawPenSelected();
    if (CDrawExtPenWidthButton* width = GetPenWidthButton()) width->ShowSlider(drawing);
    pCmdUI->Enable(drawing);
    if (!drawing) pCmdUI->SetCheck(0);
}

void CQivMain::OnPenRecognize() {
    if (m_pControl) m_pControl->SetRecognize(!m_pControl->GetRecognize());
}

void CQivMain::OnUpdatePenRecognize(CCmdUI* pCmdUI) {
    const bool drawing = m_pControl && m_pControl->IsDrawPenSelected();
    pCmdUI->Enable(drawing);
    pCmdUI->SetCheck(drawing && m_pControl->GetRecognize());
}
