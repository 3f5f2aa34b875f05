/*
 * Implements the control's standard user port by running modal dialogs. Each method copies its
 * inputs into a fresh dialog's fields and runs it modally. Results are copied back only when the
 * dialog returns IDOK, so a cancel leaves the caller's values as they were. The three players
 * share one template, and the stroke animation method builds a new object that the caller
 * receives.
 */
#include "control/StandardUserPort.h"

#include <algorithm>

#include "control/objects/StrokeAnimObject.h"
#include "control/res/CommandIds.h"
#include "control/base/StrokeDict.h"
#include "control/shell/BopomofoDlg.h"
#include "control/shell/DrawingPropsDlg.h"
#include "control/shell/GraphMarkDlg.h"
#include "control/text/CellBorderDlg.h"
#include "control/text/SplitCellDlg.h"
#include "control/widgets/ColorPickDlg.h"
#include "control/widgets/AudioInfoDlg.h"
#include "control/widgets/CharStrokesDlg.h"
#include "control/widgets/InsertStrokeDlg.h"
#include "control/widgets/StrokeOrderDlg.h"
#include "control/widgets/FlcPlayDlg.h"
#include "control/widgets/VideoPlayDlg.h"

namespace {

// A player dialog given the file and the range, run modally.
template <class Dialog, class Value>
void RunPlayer(const CString& path, Value start, Value end) {
    // A fresh dialog is made for each call, and the player's result is not read.
    Dialog dialog;
    dialog.m_path = path;
    dialog.m_start = start;
    dialog.m_end = end;
    dialog.DoModal();
}

}  // namespace

void CStandardUserPort::PlayAudio(const CString& path, int start, int end) {
    RunPlayer<CAudioInfoDlg>(path, start, end);
}

void CStandardUserPort::PlayVideo(const CString& path, float start, float end) {
    RunPlayer<CVideoPlayDlg>(path, start, end);
}

void CStandardUserPort::PlayAnimation(const CString& path, int start, int end) {
    RunPlayer<CFlcPlayDlg>(path, start, end);
}

bool CStandardUserPort::ChooseCellSplit(const std::vector<uint16_t>& rowChoices,
                                        const std::vector<uint16_t>& columnChoices, int& rows, int& columns) {
    CSplitCellDlg dialog;
    dialog.SetChoices(rowChoices, columnChoices);
    // Cancel leaves rows and columns as the caller passed them.
    if (dialog.DoModal() != IDOK) return false;
    rows = dialog.GetRows();
    columns = dialog.GetColumns();
    return true;
}

bool CStandardUserPort::EditCellBorders(CCellBorders& borders) {
    CCellBorderDlg dialog;
    // The borders go in as the caller filled them, so the dialog starts from the table's state;
    // only OK writes them back.
    dialog.m_borders = borders;
    if (dialog.DoModal() != IDOK) return false;
    borders = dialog.m_borders;
    return true;
}

bool CStandardUserPort::PickColour(UINT command, DWORD initial, DWORD& chosen) {
    // The shadow command gets the picker with the automatic and none choices, and every other
    // command gets the plain picker; both start from the given colour.
    if (command == ID_OBJECT_SHADOW) {
        CAutoColorPickDlg picker;
        picker.m_color = initial;
        if (picker.DoModal() != IDOK) return false;
        chosen = picker.m_color;
        return true;
    }
    CColorPickDlg picker;
    picker.m_color = initial;
    if (picker.DoModal() != IDOK) return false;
    chosen = picker.m_color;
    return true;
}

bool CStandardUserPort::PickColourAt(POINT at, COLORREF initial, COLORREF& chosen) {
    CColorPickDlg picker;
    picker.m_color = initial;
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return false;
    chosen = (COLORREF)picker.m_color;
    return true;
}

bool CStandardUserPort::EditShapeLabels(CString labels[4], const CString defaults[4], int count) {
    CGraphMarkDlg dialog;
    // All four labels and defaults are copied in whatever the count is, and only OK writes the
    // four labels back.
    for (int k = 0; k < 4; ++k) {
        dialog.m_letters[k] = labels[k];
        dialog.m_defaults[k] = defaults[k];
    }
    dialog.m_count = count;
    if (dialog.DoModal() != IDOK) return false;
    for (int k = 0; k < 4; ++k) labels[k] = dialog.m_letters[k];
    return true;
}

namespace {

// A wrap side from the dialog as the stored byte: 0-3, anything else none.
uint8_t WrapByte(int side) {
    // For example 2 stays 2, while 7 or -1 becomes 0 (no wrap).
    return side >= 0 && side <= 3 ? (uint8_t)side : 0;
}

}  // namespace

bool CStandardUserPort::EditDrawingLayout(const CString& title, uint8_t& layout) {
    CDrawingPropsDlg dialog(title);
    // A stored byte above 3 opens as no wrap; for example 9 opens with side 0.
    dialog.m_side = layout <= 3 ? layout : 0;
    if (dialog.DoModal() != IDOK) return false;
    layout = WrapByte(dialog.m_side);
    return true;
}

bool CStandardUserPort::EditTableLayout(const CString& title, uint8_t& layout, CString& comment) {
    CTablePropsDlg dialog(title);
    // The side is limited the same way as in the drawing dialog; the comment goes in and, on OK,
    // comes back with the side.
    dialog.m_side = layout <= 3 ? layout : 0;
    dialog.m_comment = comment;
    if (dialog.DoModal() != IDOK) return false;
    layout = WrapByte(dialog.m_side);
    comment = dialog.m_comment;
    return true;
}

bool CStandardUserPort::ChooseReading(const CPinyinEntryList& readings, int& chosen) {
    CBopomofoDlg dialog(nullptr);
    // The dialog keeps a pointer to the caller's readings, which outlive it because DoModal
    // returns before this method does.
    dialog.m_candidates = &readings;
    if (dialog.DoModal() != IDOK) return false;
    chosen = dialog.m_chosen;
    return true;
}

bool CStandardUserPort::ChooseStrokeCharacter(int& index) {
    CCharStrokesDlg dialog(nullptr);
    // On cancel, index keeps the caller's value.
    if (dialog.DoModal() != IDOK) return false;
    index = dialog.m_charIndex;
    return true;
}

CBoardElement* CStandardUserPort::MakeStrokeAnimation(CDocContext* document, CDocElement* parent) {
    CInsertStrokeDlg dialog(nullptr);
    // Cancel creates nothing; on OK a new animation object is returned, and the caller receives
    // the only pointer to it.
    if (dialog.DoModal() != IDOK) return nullptr;
    auto* animation = new CStrokeAnimObject(document, parent);
    animation->character = (uint32_t)dialog.m_charIndex;
    animation->doneColour = dialog.m_finishedColor;
    animation->currentColour = dialog.m_currentColor;
    animation->pendingColour = dialog.m_unfinishedColor;
    animation->speed = (uint32_t)dialog.m_ticksPerSecond;
    animation->flashes = (uint32_t)dialog.m_blinks;
    // The strokes are loaded last, once the character and the other fields are in place.
    animation->LoadStrokes();
    return animation;
}

void CStandardUserPort::PlayStrokeOrder(const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending,
                                        int speed, int flashes) {
    CStrokeOrderDlg dialog(nullptr);
    // The dialog points at the caller's strokes, which stay valid because the modal run ends
    // before this method returns.
    dialog.m_pStrokes = &strokes;
    dialog.m_finishedColor = done;
    dialog.m_currentColor = current;
    dialog.m_unfinishedColor = pending;
    // A document may carry any numbers: the speed is kept to 1-9 ticks a second and the
    // blinks to 0-9, so the timer always has a period.
    dialog.m_ticksPerSecond = std::clamp(speed, 1, 9);
    dialog.m_blinks = std::clamp(flashes, 0, 9);
    dialog.DoModal();
}
