// CInsertStrokeDlg: the "Insert Chinese Stroke" dialog (template 737). The user picks one of
// the 6767 GB 2312 hanzi from the list (or types it), previews its stroke order and sets
// the animation's three colours, speed ("Frequency", ticks per second) and blinks
// ("Times"). After OK the caller reads the character index, the colours, the speed and
// the blinks.
#pragma once
#include "control/widgets/StrokeAnimDlg.h"
#include "platform/String.h"

// The GB 2312 hanzi the stroke dialogs list, in code-page-936 order from 0xB0A1.
constexpr int kStrokeCharacterCount = 6767;
// The character of a list index (0 for one outside the list), and the index of a character
// (-1 for one the list does not hold).
wchar_t StrokeListCharacter(int index);
int StrokeListIndex(wchar_t character);
// Fills the list box with the characters, one an item, and selects the index.
void FillStrokeList(HWND list, int selected);
// The index selected in the list (0 without a selection) with its strokes from the
// dictionary: a missing dictionary leaves the strokes as they were, a character without
// data gives none.
int LoadListedCharacter(HWND list, CStrokeChar& strokes);
// The list index of the first character of the edit's text; -1 when there is none or it
// is not listed.
int TypedListIndex(HWND edit);

class CInsertStrokeDlg : public CStrokeAnimDlg {
public:
    explicit CInsertStrokeDlg(CWnd* pParent = nullptr);

    int m_charIndex = 0;
    CString m_charText;  // at most 2 characters
    CStrokeChar m_strokes;

protected:
    const CStrokeChar& GetStrokes() const override { return m_strokes; }
    void DrawPreview(CDC* pDC, const CRect& client) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnListChanged();
    void OnTextChanged();
    void OnTimesChanged();
    void OnFrequencyChanged();
    void OnFinishedColor();
    void OnCurrentColor();
    void OnUnfinishedColor();

    DECLARE_MESSAGE_MAP()

private:
    // Loads the character selected in the list and goes to the start.
    void LoadCharacter();
    // The colour picker at the button; the preview follows a changed colour.
    void PickColor(int id, COLORREF& colour);
    void OnNumberChanged(bool times);

    CDrawExtButton2 m_btnOK;
    CDrawExtButton2 m_btnCancel;
    bool m_ready = false;  // the controls hold the data
};
