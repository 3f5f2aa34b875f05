// The control's owner-drawn window buttons: CDrawExtButton (picture buttons of dialogs and
// the side pane; the board program has its own CBoardButton), CDrawExtButton2 (text buttons
// on the look's dark face) and CDrawExtButtonPenColor (a picture button with a colour strip
// under its picture). Their border is drawn pressed when held, checked or selected, not at all
// for a flat button that is not under the mouse, raised otherwise; none shows a focus
// rectangle.
#pragma once
#include "uiframework/controls/Button.h"

class CDrawExtButton : public CKvoPButton {
    DECLARE_DYNCREATE(CDrawExtButton)
public:
    CDrawExtButton();
    // The bitmap as the only picture; the text goes and the button takes the bitmap's size.
    void SetBitmap(UINT nIDBitmap, int flatStyle);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Shown pressed while checked (the on state of a toggle); repaints when it changes.
    void SetChecked(BOOL checked) {
        if (m_bChecked == checked) return;
        m_bChecked = checked;
        if (m_hWnd) Invalidate(FALSE);
    }

protected:
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    // What comes over the framework's face: nothing here.
    virtual void DrawExtra(CDC* pDC, const CRect& rectItem) {}
};

class CDrawExtButton2 : public CKvoPButton {
    DECLARE_DYNCREATE(CDrawExtButton2)
public:
    CDrawExtButton2();
};

class CDrawExtButtonPenColor : public CDrawExtButton {
    DECLARE_DYNCREATE(CDrawExtButtonPenColor)
public:
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

protected:
    void DrawExtra(CDC* pDC, const CRect& rectItem) override;

private:
    COLORREF m_color = 0;
};
