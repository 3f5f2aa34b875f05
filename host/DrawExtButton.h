// The program's bitmap buttons on the tool panel and the page bars (CBoardButton and its two
// colour buttons; the control's own picture buttons are CDrawExtButton): two-state buttons made
// from a layout record, drawn flat (a frame only while the mouse is over them or they are
// pressed) on white, never with a focus rectangle. The pen-colour button adds a colour bar
// under its picture; the fill-colour button is a solid swatch of its colour.
#pragma once
#include <windows.h>
#include "control/base/Colours.h"
#include "uiframework/controls/Button.h"

struct PanelLayoutRecord;

class CBoardButton : public CKvoPButton {
public:
    CBoardButton() = default;

    // A visible child in check-box style at the record's rectangle with the command id as
    // its id, the record's three pictures (from the program's resources), the module's
    // text of tooltipTextId as tooltip and the given flat style. A null record makes nothing.
    BOOL CreateFromLayout(const PanelLayoutRecord* record, CWnd* pParent, UINT nCommand, UINT tooltipTextId,
                          int flatStyle);
    // Ticked or not: a ticked button shows pressed.
    void SetPressed(BOOL pressed);
    BOOL GetPressed() const { return m_bChecked; }
    // Shows or hides, and enables or disables, only when the state changes.
    void Show(BOOL show);
    void Enable(BOOL enable);

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    // Draws what lies inside the border onto the off-screen face.
    virtual void DrawFace(CDC* pDC, const CRect& rect, UINT uiState);
};

class CBoardPenColorButton : public CBoardButton {
public:
    void SetColor(COLORREF colour) { m_colour = colour; }
    COLORREF GetColor() const { return m_colour; }
    // Invalidates the whole button without erasing and posts it a paint message.
    void Repaint();

protected:
    void DrawFace(CDC* pDC, const CRect& rect, UINT uiState) override;
    COLORREF m_colour = kColourWhite;
};

class CBoardFillColorButton : public CBoardPenColorButton {
protected:
    void DrawFace(CDC* pDC, const CRect& rect, UINT uiState) override;
};
