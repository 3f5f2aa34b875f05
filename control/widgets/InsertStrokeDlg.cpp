/*
 * Lets the user choose a GB 2312 hanzi and shape its stroke animation. The list index ties
 * everything together: the free functions map it to and from the character's code-page-936 code,
 * fill the list, and load the selected index's strokes from the dictionary. The handlers keep the
 * list, the character edit and the strokes in step through LoadCharacter. m_ready guards them so
 * that edits made by data exchange do not loop back. Numeric edits restart the animation, and the
 * colour buttons open a picker and paint themselves in the chosen colour.
 */
#include "control/widgets/InsertStrokeDlg.h"

#include <commctrl.h>

#include "control/base/Colours.h"
#include "control/base/Cp936.h"
#include "control/base/MemDC.h"
#include "control/res/DialogIds.h"
#include "control/widgets/ColorPickDlg.h"

namespace {

// The picker opens this many pixels left of the colour button's left edge and kPickerDrop pixels
// below its bottom.
constexpr int kPickerLeftShift = 178;
constexpr int kPickerDrop = 4;

}  // namespace

wchar_t StrokeListCharacter(int index) {
    if (index < 0 || index >= kStrokeCharacterCount) return 0;
    // There are 94 cells a row, with rows starting at lead byte 0xB0 and cells at trail byte 0xA1.
    // For example, index 95 gives row 1, cell 1, so code 0xB1A2.
    return DbcsToWideChar((WORD)(((0xB0 + index / 94) << 8) | (0xA1 + index % 94)));
}

int StrokeListIndex(wchar_t character) {
    const WORD code = WideCharToDbcs(character);
    // Codes below the listed rows or cells are refused before the dictionary lookup. A dictionary
    // index past the list's count also gives -1.
    if (HIBYTE(code) < 0xB0 || LOBYTE(code) < 0xA1) return -1;
    const int index = CStrokeDict::GetEntryIndex(code);
    return index >= 0 && index < kStrokeCharacterCount ? index : -1;
}

void FillStrokeList(HWND list, int selected) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_INITSTORAGE, kStrokeCharacterCount, kStrokeCharacterCount * 4);
    for (int i = 0; i < kStrokeCharacterCount; ++i) {
        // Each item is one character plus a terminator. Redraw stays off and storage is reserved
        // for the whole fill, so the 6767 additions neither repaint nor regrow the list one by
        // one.
        const wchar_t item[2] = {StrokeListCharacter(i), 0};
        ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)item);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::SendMessageW(list, LB_SETCURSEL, selected, 0);
}

int LoadListedCharacter(HWND list, CStrokeChar& strokes) {
    const LRESULT selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    // With no selection, index 0 is loaded. The returned index is the one actually loaded.
    const int index = selected == LB_ERR ? 0 : (int)selected;
    CStrokeDict dictionary;
    // If the dictionary is not open, the strokes keep their old content, but the index still
    // changes.
    if (dictionary.IsOpen()) dictionary.LoadChar(index, strokes);
    return index;
}

int TypedListIndex(HWND edit) {
    wchar_t text[8] = {};
    ::GetWindowTextW(edit, text, 8);
    // Only the first character counts. An empty edit gives -1.
    return text[0] ? StrokeListIndex(text[0]) : -1;
}

BEGIN_MESSAGE_MAP(CInsertStrokeDlg, CStrokeAnimDlg)
ON_WM_DRAWITEM()
ON_CONTROL(LBN_SELCHANGE, IDC_STROKE_LIST, OnListChanged)
ON_CONTROL(EN_CHANGE, IDC_STROKE_CHAR, OnTextChanged)
ON_CONTROL(EN_CHANGE, IDC_STROKE_TIMES, OnTimesChanged)
ON_CONTROL(EN_CHANGE, IDC_STROKE_FREQUENCY, OnFrequencyChanged)
ON_CONTROL(BN_CLICKED, IDC_STROKE_FINISHED_COLOR, OnFinishedColor)
ON_CONTROL(BN_CLICKED, IDC_STROKE_CURRENT_COLOR, OnCurrentColor)
ON_CONTROL(BN_CLICKED, IDC_STROKE_UNFINISHED_COLOR, OnUnfinishedColor)
END_MESSAGE_MAP()

CInsertStrokeDlg::CInsertStrokeDlg(CWnd* pParent)
    : CStrokeAnimDlg(
          IDD_INSERT_STROKE,
          {IDC_STROKE_PREVIEW, IDC_STROKE_SLIDER, IDC_STROKE_PLAY, IDC_STROKE_PAUSE, IDC_STROKE_HOME, IDC_STROKE_END},
          pParent) {}

void CInsertStrokeDlg::DoDataExchange(CDataExchange* pDX) {
    // OK and Cancel are subclassed on the first exchange only; later UpdateData calls find them
    // already attached.
    if (!m_btnOK.GetSafeHwnd()) m_btnOK.SubclassWindow(pDX->PrepareCtrl(IDOK));
    if (!m_btnCancel.GetSafeHwnd()) m_btnCancel.SubclassWindow(pDX->PrepareCtrl(IDCANCEL));
    ::SendMessageW(pDX->PrepareCtrl(IDC_STROKE_CHAR), EM_LIMITTEXT, 2, 0);
    // The character edit takes at most 2 characters, limited just above.
    DDX_Text(pDX, IDC_STROKE_CHAR, m_charText);
    DDX_Text(pDX, IDC_STROKE_FREQUENCY, m_ticksPerSecond);
    // A failed check makes UpdateData(TRUE) return FALSE, and OnNumberChanged then restores both
    // values.
    DDV_MinMaxInt(pDX, m_ticksPerSecond, 1, 9);
    DDX_Text(pDX, IDC_STROKE_TIMES, m_blinks);
    // Zero blinks is allowed.
    DDV_MinMaxInt(pDX, m_blinks, 0, 9);
}

BOOL CInsertStrokeDlg::OnInitDialog() {
    const BOOL result = CStrokeAnimDlg::OnInitDialog();
    ::SendDlgItemMessageW(m_hWnd, IDC_STROKE_SLIDER, TBM_SETPAGESIZE, 0, 1);
    ::SendDlgItemMessageW(m_hWnd, IDC_STROKE_SLIDER, TBM_SETLINESIZE, 0, 1);
    // The list must be filled before LoadCharacter reads its selection.
    FillStrokeList(::GetDlgItem(m_hWnd, IDC_STROKE_LIST), m_charIndex);
    LoadCharacter();
    SetUpButtons();
    // From here on, edit notifications act. Those raised while the controls were being filled are
    // ignored.
    m_ready = true;
    return result;
}

void CInsertStrokeDlg::LoadCharacter() {
    Pause();
    m_charIndex = LoadListedCharacter(::GetDlgItem(m_hWnd, IDC_STROKE_LIST), m_strokes);
    m_charText = CString(StrokeListCharacter(m_charIndex));
    // Writing m_charText into the edit raises EN_CHANGE, which would call LoadCharacter again, so
    // m_ready is cleared around UpdateData(FALSE). The old value is restored rather than set to
    // true, so this also holds before OnInitDialog finishes.
    const bool ready = m_ready;
    m_ready = false;  // the exchange below changes the edits
    UpdateData(FALSE);
    m_ready = ready;
    // The slider is given one more than the last animation position.
    SetSliderRange(GetEndPosition() + 1);
    ToStart();
}

void CInsertStrokeDlg::OnListChanged() {
    LoadCharacter();
}

void CInsertStrokeDlg::OnTextChanged() {
    if (!m_ready) return;
    // A typed character that is not listed leaves the list and the strokes as they are.
    const int index = TypedListIndex(::GetDlgItem(m_hWnd, IDC_STROKE_CHAR));
    if (index < 0) return;
    ::SendDlgItemMessageW(m_hWnd, IDC_STROKE_LIST, LB_SETCURSEL, index, 0);
    LoadCharacter();
}

void CInsertStrokeDlg::OnNumberChanged(bool times) {
    if (!m_ready) return;
    // m_ready is cleared so that notifications raised while the values are read and checked do
    // nothing.
    m_ready = false;
    // A refused value keeps the last valid one, so the period never divides by zero.
    const int blinks = m_blinks, ticks = m_ticksPerSecond;
    if (!UpdateData(TRUE)) {
        m_blinks = blinks;
        m_ticksPerSecond = ticks;
    }
    m_ready = true;
    // Only blinks change the animation's length, so only they resize the slider. Both kinds of
    // edit restart the preview.
    if (times) SetSliderRange(GetEndPosition() + 1);
    ToStart();
}

void CInsertStrokeDlg::OnTimesChanged() {
    OnNumberChanged(true);
}

void CInsertStrokeDlg::OnFrequencyChanged() {
    OnNumberChanged(false);
}

void CInsertStrokeDlg::PickColor(int id, COLORREF& colour) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &r);
    CColorPickDlg picker(this);
    picker.m_color = colour;
    // The picker's position comes from the button's screen rectangle.
    picker.m_x = r.left - kPickerLeftShift;
    picker.m_y = r.bottom + kPickerDrop;
    // Cancel or an unchanged colour returns with no repaint.
    if (picker.DoModal() != IDOK || (COLORREF)picker.m_color == colour) return;
    colour = (COLORREF)picker.m_color;
    ::InvalidateRect(::GetDlgItem(m_hWnd, id), nullptr, FALSE);
    Refresh();
}

void CInsertStrokeDlg::OnFinishedColor() {
    PickColor(IDC_STROKE_FINISHED_COLOR, m_finishedColor);
}

void CInsertStrokeDlg::OnCurrentColor() {
    PickColor(IDC_STROKE_CURRENT_COLOR, m_currentColor);
}

void CInsertStrokeDlg::OnUnfinishedColor() {
    PickColor(IDC_STROKE_UNFINISHED_COLOR, m_unfinishedColor);
}

void CInsertStrokeDlg::DrawPreview(CDC* pDC, const CRect& client) {
    // The preview is drawn off screen on a near-white background and copied once, so it does not
    // flicker.
    CMemDC memory(pDC, client.Width(), client.Height(), kColourNearWhite);
    // The character gets a square as wide as the client. For example, a 200 x 240 preview draws
    // into 200 x 200 at its top.
    DrawCharacter(&memory, CRect(0, 0, client.Width(), client.Width()));
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

void CInsertStrokeDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    const COLORREF* colour = id == IDC_STROKE_FINISHED_COLOR     ? &m_finishedColor
                             : id == IDC_STROKE_CURRENT_COLOR    ? &m_currentColor
                             : id == IDC_STROKE_UNFINISHED_COLOR ? &m_unfinishedColor
                                                                 : nullptr;
    // Controls other than the three colour buttons, and a missing item, go to the base handling.
    if (!colour || !item) {
        CStrokeAnimDlg::OnDrawItem(id, item);
        return;
    }
    // The whole button face is filled with its colour, and the brush is deleted right after use.
    HBRUSH brush = ::CreateSolidBrush(*colour);
    ::FillRect(item->hDC, &item->rcItem, brush);
    ::DeleteObject(brush);
}
