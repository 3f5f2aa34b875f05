// CWsSplitterWnd: the program's static splitter. It can hide a column and show it again at
// the width it had, and paints its bars and borders in the side pane's colours. Every
// document frame splits its client area with one (side pane, view), and so does every tab
// of the side pane.
//
// A logical column keeps its number whether or not the columns before it are hidden; its
// physical column is the number of shown logical columns before it. A hidden column's
// window stays alive: it is hidden and takes the child id AFX_IDW_PANE_FIRST + 16 + its
// logical number, outside the ids of a one-row grid, so the splitter no longer lays it out;
// the columns after it take the pane ids of the columns before them. Only one-row
// splitters hide columns.
#pragma once
#include "uiframework/controls/SplitterWnd.h"

class CWsSplitterWnd : public CKvoPSplitterWnd {
    DECLARE_DYNAMIC(CWsSplitterWnd)
public:
    static constexpr int kLogicalColumns = 3;
    static constexpr int kHiddenIdBase = 16;  // added to AFX_IDW_PANE_FIRST with the column

    CWsSplitterWnd() = default;

    // Hides the logical column when it is shown, shows it when it is hidden.
    void TogglePane(int column);
    bool IsColumnShown(int column) const { return column >= 0 && column < kLogicalColumns && m_shown[column] != 0; }
    // The two halves of TogglePane on a physical column; hiddenId is the id offset the
    // hidden window takes (16 + its logical column).
    void HideColumn(int physical, int hiddenId);
    void ShowColumn(int physical, int hiddenId);

    // Borders: a light frame inside a dark one; bars and intersections: the dark blue.
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;

private:
    int m_shown[kLogicalColumns] = {1, 1, 1};
    // The width each logical column had when it was hidden.
    int m_storedWidth[kLogicalColumns] = {0, 0, 0};
};
