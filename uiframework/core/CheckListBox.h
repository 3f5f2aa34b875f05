// CCheckListBox: a list box whose items each carry a check box, drawn by the list's parent
// (which hands WM_DRAWITEM to DrawItem). A click on an item's box or the space bar toggles
// it and tells the parent with WM_COMMAND CLBN_CHKCHANGE. Item data stays the caller's.
#pragma once
#include <windows.h>
#include <algorithm>
#include <vector>
#include "platform/Controls.h"

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CCheckListBox : public CListBox {
public:
    // 0 clear, 1 checked; out-of-range items read as clear.
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // The check box of an item in client coordinates.
    CRect GetCheckRect(int nIndex) const;
    // The item whose check box holds the point, -1 when none.
    int CheckFromPoint(CPoint point) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Toggles the item's check and tells the parent.
    void ToggleCheck(int nIndex);
    // Keeps one value per item in step with the list after a list message has run: a slot
    // (holding fill) for an added string, none for a deleted one, nothing after a reset.
    template <class T>
    static void FollowItems(std::vector<T>& values, UINT message, WPARAM wParam, LRESULT result, int count, T fill) {
        if (message == LB_RESETCONTENT) {
            values.clear();
        } else if ((message == LB_ADDSTRING || message == LB_INSERTSTRING) && result >= 0) {
            values.resize((size_t)count - 1);
            values.insert(values.begin() + std::min<size_t>((size_t)result, values.size()), fill);
        } else if (message == LB_DELETESTRING && result != LB_ERR && wParam < values.size()) {
            values.erase(values.begin() + (ptrdiff_t)wParam);
        }
    }

    std::vector<int> m_checks;
};
