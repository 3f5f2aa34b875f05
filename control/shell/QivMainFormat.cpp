// The frame's character and paragraph formatting commands (the Layout menu, the standard
// toolbar and the shortcuts). Each one hands its change to the current page, which formats
// the text being edited (the word page's flowing text, a text box or a table cell), makes it
// one undo step and keeps the format for new text; the check marks read that format back
// from the page's edit state.
#include "control/base/EditState.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/CommandIds.h"
#include "control/text/InlineElement.h"
#include "control/text/Paragraph.h"
#include "control/base/FontSize.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/shell/FontSelectDlg.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/ToolbarButton.h"

namespace {

// The page whose text the formatting commands act on; null while no text is edited.
CQivPage* EditingPage(CQivPage* page) {
    return page && page->IsEditingText() ? page : nullptr;
}

const CEditState* StateOf(CQivPage* page) {
    return page ? page->GetEditState() : nullptr;
}

// The format the Font dialog starts from: with a selection the first selected character's
// (face, bold and italic as the teacher sees them), else the format new text gets.
CCharFormat FontDialogFormat(CQivPage* page) {
    const CCharFormat& typing = page->GetEditState()->charFormat;
    auto* text = dynamic_cast<CParagraph*>(page->GetActiveText());
    if (!text || !text->HasSelection()) return typing;
    int index = 0;
    CInlineElement* atCaret = text->GetCaretElement(index);
    CElementRow* row = atCaret ? atCaret->GetRow() : nullptr;
    int from = 0, to = 0;
    text->GetSelectionRange(from, to);
    if (!row || from < 0 || from >= row->GetCount()) return typing;
    return row->GetAt(from)->format;
}

}  // namespace

void CQivMain::OnFormatFont() {
    CQivPage* page = EditingPage(CurrentPage());
    if (!page) return;
    if (m_pControl) m_pControl->NotifyDialogState(0);
    StopRefreshTimer();
    CFontSelectDlg dialog(this);
    dialog.m_format = FontDialogFormat(page);
    // A Chinese system lists SimSun under its Chinese name.
    if (IsChineseSystem() && dialog.m_format.face.CompareNoCase(L"SimSun") == 0) dialog.m_format.face = L"\u5B8B\u4F53";
    if (dialog.DoModal() == IDOK) {
        const CCharFormat& chosen = dialog.m_format;
        page->ApplyFontChange({chosen.face, chosen.size, chosen.bold, chosen.italic, chosen.underline});
    }
    if (m_pControl) m_pControl->NotifyDialogState(1);
    RestoreFocus();
    StartRefreshTimer();
}

void CQivMain::OnUpdateFormatFont(CCmdUI* pCmdUI) {
    pCmdUI->Enable(EditingPage(CurrentPage()) != nullptr);
}

void CQivMain::OnFormatBold() {
    if (CQivPage* page = EditingPage(CurrentPage())) page->SetBold(StateOf(page)->charFormat.bold ? 0 : 1);
}

void CQivMain::OnUpdateFormatBold(CCmdUI* pCmdUI) {
    CQivPage* page = EditingPage(CurrentPage());
    pCmdUI->Enable(page != nullptr);
    pCmdUI->SetCheck(page && StateOf(page)->charFormat.bold ? 1 : 0);
}

void CQivMain::OnFormatItalic() {
    if (CQivPage* page = EditingPage(CurrentPage())) page->SetItalic(StateOf(page)->charFormat.italic ? 0 : 1);
}

void CQivMain::OnUpdateFormatItalic(CCmdUI* pCmdUI) {
    CQivPage* page = EditingPage(CurrentPage());
    pCmdUI->Enable(page != nullptr);
    pCmdUI->SetCheck(page && StateOf(page)->charFormat.italic ? 1 : 0);
}

void CQivMain::OnFormatUnderline(UINT nID) {
    CQivPage* page = EditingPage(CurrentPage());
    if (!page) return;
    const uint8_t current = StateOf(page)->charFormat.underline;
    // The toolbar button sets a single underline where there is none and removes any other;
    // a menu kind toggles that kind.
    if (nID == ID_FORMAT_UNDERLINE) {
        page->SetUnderline(current == kUnderlineNone ? kUnderlineSingle : kUnderlineNone);
        return;
    }
    const uint8_t kind = (uint8_t)(nID - ID_FORMAT_UNDERLINE);
    page->SetUnderline(current == kind ? kUnderlineNone : kind);
}

void CQivMain::OnUpdateFormatUnderline(CCmdUI* pCmdUI) {
    CQivPage* page = EditingPage(CurrentPage());
    const uint8_t current = page ? StateOf(page)->charFormat.underline : kUnderlineNone;
    pCmdUI->Enable(page != nullptr);
    if (pCmdUI->m_nID == ID_FORMAT_UNDERLINE) {
        pCmdUI->SetCheck(current != kUnderlineNone ? 1 : 0);
        ShowUnderlineKind(current);
    } else {
        pCmdUI->SetCheck(page && current == pCmdUI->m_nID - ID_FORMAT_UNDERLINE ? 1 : 0);
    }
}

void CQivMain::ShowUnderlineKind(uint8_t kind) {
    if (kind == m_shownUnderline || kind > kUnderlineDots) return;
    m_shownUnderline = kind;
    if (!m_wndToolBar.GetSafeHwnd()) return;
    const UINT source = kind == kUnderlineDouble ? ID_FORMAT_UNDERLINE_DOUBLE
                        : kind == kUnderlineDots ? ID_FORMAT_UNDERLINE_DOT
                                                 : ID_FORMAT_UNDERLINE_SINGLE;
    const int image = KvoGetCmdImage(source);
    const int index = m_wndToolBar.CommandToIndex(ID_FORMAT_UNDERLINE);
    CKvoPToolbarButton* button = index >= 0 ? m_wndToolBar.GetButton(index) : nullptr;
    if (!button || image < 0) return;
    button->SetImage(image);
    m_wndToolBar.InvalidateButton(index);
}

void CQivMain::OnFormatTextColor() {
    if (CQivPage* page = EditingPage(CurrentPage())) page->SetTextColor(m_textColour);
}

void CQivMain::OnChooseTextColor() {
    RedrawToolBarButton(ID_FORMAT_TEXT_COLOR_PICK);
    const CPoint at = ColorPickerPosition();
    if (CQivPage* page = EditingPage(CurrentPage())) {
        CColorPickDlg picker;
        picker.m_color = m_textColour;
        picker.m_x = at.x;
        picker.m_y = at.y;
        if (picker.DoModal() == IDOK) {
            m_textColour = picker.m_color;
            page->SetTextColor(m_textColour);
            ShowColorOnButton(ID_FORMAT_TEXT_COLOR_PICK, true, m_textColour);
        }
    }
    RestoreFocus();
}

void CQivMain::OnUpdateTextColor(CCmdUI* pCmdUI) {
    const int index = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.CommandToIndex(ID_FORMAT_TEXT_COLOR_PICK) : -1;
    if (index < 0) return;
    const bool editing = EditingPage(CurrentPage()) != nullptr;
    pCmdUI->Enable(editing);
    ShowColorOnButton(ID_FORMAT_TEXT_COLOR_PICK, editing, m_textColour);
}

void CQivMain::OnFormatLineSpacing(UINT nID) {
    if (CQivPage* page = EditingPage(CurrentPage())) page->SetLineSpacing((uint8_t)(nID - ID_FORMAT_SPACE_1_4 + 1));
}

void CQivMain::OnUpdateFormatLineSpacing(CCmdUI* pCmdUI) {
    CQivPage* page = EditingPage(CurrentPage());
    pCmdUI->Enable(page != nullptr);
    const uint8_t step = (uint8_t)(pCmdUI->m_nID - ID_FORMAT_SPACE_1_4 + 1);
    pCmdUI->SetCheck(page && StateOf(page)->paraFormat.lineSpacing == step ? 1 : 0);
}

namespace {

// The paragraph alignment each alignment command sets: 1 left, 2 right, 3 centre, 4 justified.
uint8_t AlignmentOf(UINT nID) {
    switch (nID) {
    case ID_FORMAT_ALIGN_JUSTIFY: return 4;
    case ID_FORMAT_ALIGN_LEFT: return 1;
    case ID_FORMAT_ALIGN_CENTER: return 3;
    default: return 2;
    }
}

// Top, centre and bottom of text in its box.
uint8_t VerticalAlignOf(UINT nID) {
    return (uint8_t)(16 << (nID - ID_FORMAT_VALIGN_TOP));
}

}  // namespace

void CQivMain::OnFormatAlignment(UINT nID) {
    if (CQivPage* page = EditingPage(CurrentPage())) page->SetAlignment(AlignmentOf(nID));
}

void CQivMain::OnUpdateFormatAlignment(CCmdUI* pCmdUI) {
    CQivPage* page = EditingPage(CurrentPage());
    pCmdUI->Enable(page != nullptr);
    pCmdUI->SetCheck(page && StateOf(page)->paraFormat.alignment == AlignmentOf(pCmdUI->m_nID) ? 1 : 0);
}

void CQivMain::OnFormatVerticalAlign(UINT nID) {
    CQivPage* page = CurrentPage();
    if (page && page->CanSetVerticalAlign()) page->SetVerticalAlign(VerticalAlignOf(nID));
}

void CQivMain::OnUpdateFormatVerticalAlign(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    const bool can = page && page->CanSetVerticalAlign();
    pCmdUI->Enable(can);
    pCmdUI->SetCheck(can && StateOf(page)->verticalAlign == VerticalAlignOf(pCmdUI->m_nID) ? 1 : 0);
}

void CQivMain::OnFormatIndent(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || !page->HasActiveText()) return;
    // The commands come in pairs: the even id of a pair increases, the odd one decreases.
    const bool increase = (nID - ID_FORMAT_HEADER_INDENT_INC) % 2 == 0;
    switch (nID) {
    case ID_FORMAT_HEADER_INDENT_INC:
    case ID_FORMAT_HEADER_INDENT_DEC: page->ChangeHeaderIndent(increase); break;
    case ID_FORMAT_INDENT_INC:
    case ID_FORMAT_INDENT_DEC: page->ChangeParagraphIndent(increase); break;
    case ID_FORMAT_LEFT_INDENT_INC:
    case ID_FORMAT_LEFT_INDENT_DEC: page->ChangeLeftIndent(increase); break;
    default: page->ChangeRightIndent(increase); break;
    }
}

void CQivMain::OnUpdateFormatIndent(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->HasActiveText());
}
