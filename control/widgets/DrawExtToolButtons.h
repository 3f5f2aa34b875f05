// The control's own toolbar buttons. CDrawExtColorButton is the split colour button of the
// standard toolbar (line colour 51040, fill colour 51043, text colour 34041): its face runs
// the button's command, which applies the current colour; its arrow sends the drop-down
// command (the colour dialog) to the owner window. A bar under the picture shows the colour,
// grey while the selection takes no such colour.
#pragma once
#include "uiframework/frames/ToolbarMenuButton.h"

class CDrawExtColorButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CDrawExtColorButton)
public:
    CDrawExtColorButton() = default;
    CDrawExtColorButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText, BOOL bUserButton, CWnd* pOwner,
                        UINT nDropDownId);

    // When different: stored, and the bar repaints.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    void SetHasColor(BOOL hasColor) { m_bHasColor = hasColor; }
    BOOL HasColor() const { return m_bHasColor; }
    CWnd* GetOwnerWnd() const { return m_pOwner; }
    UINT GetDropDownId() const { return m_nDropDownId; }

    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // The face of a split click is not handled (the bar runs the command); the arrow and
    // every other click send the drop-down command. The popup menu never opens.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

    // The colour bar relative to the button's top-left corner.
    static CRect ColorBarRect(const CRect& button) {
        return CRect(button.left + 5, button.top + 16, button.left + 22, button.top + 20);
    }

private:
    COLORREF m_color = 0;
    BOOL m_bHasColor = FALSE;
    CWnd* m_pOwner = nullptr;
    UINT m_nDropDownId = 0;
};
