// The control's own toolbar buttons. CDrawExtColorButton is the split colour button of the
// standard toolbar (line colour 51040, fill colour 51043, text colour 34041): its face runs
// the button's command, which applies the current colour; its arrow sends the drop-down
// command (the colour dialog) to the owner window. A bar under the picture shows the colour,
// grey while the selection takes no such colour.
//
// The pen bar's colour buttons (CDrawExtPenColorButton) show their pen colour as a swatch, and
// its width button (CDrawExtPenWidthButton) holds the CPenWidthSlider window, which sets the
// pen width (1-20) of the control whose frame holds the bar.
#pragma once
#include "control/base/Dib.h"
#include "platform/Wnd.h"
#include "uiframework/ToolbarMenuButton.h"

class CDrawExtPenWidthButton;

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

class CDrawExtPenColorButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CDrawExtPenColorButton)
public:
    CDrawExtPenColorButton() = default;
    explicit CDrawExtPenColorButton(UINT uiID) : CKvoPToolbarButton(uiID, -1, nullptr, FALSE, FALSE) {}

    // Stored without a repaint: the bar repaints on its next update.
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetHasColor(BOOL hasColor) { m_bHasColor = hasColor; }
    BOOL HasColor() const { return m_bHasColor; }

    // The swatch inside the button, 4 pixels in from its edge.
    static CRect SwatchRect(const CRect& button) {
        CRect swatch = button;
        swatch.DeflateRect(4, 4);
        return swatch;
    }
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;

private:
    COLORREF m_color = 0;
    BOOL m_bHasColor = FALSE;
};

class CPenWidthSlider : public CWnd {
public:
    static constexpr int kWidth = 44;
    static constexpr int kHeight = 16;
    static constexpr int kThumbWidth = 6;
    static constexpr int kMaxPosition = 38;  // the thumb's left edge at width 20
    static constexpr int kMaxPenWidth = 20;

    explicit CPenWidthSlider(CDrawExtPenWidthButton* owner) : m_pOwner(owner) {}
    BOOL Create(CWnd* pParent, UINT nID);

    int GetPenWidth() const { return m_nWidth; }
    // Clamped to 1-20; repaints.
    void SetPenWidth(int width);
    // The width a position on the track gives: 1 at 0, 20 at 38 and beyond.
    static int WidthAt(int x);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void Press(int x);
    void Drag(int x);
    void Release(int x);
    // The new width to the control of the frame that holds the bar.
    void Apply();

    CDrawExtPenWidthButton* m_pOwner;
    CDib m_track;
    CDib m_thumb;
    bool m_bDragging = false;
    int m_nDragPos = 0;
    int m_nWidth = 1;
};

class CDrawExtPenWidthButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CDrawExtPenWidthButton)
public:
    CDrawExtPenWidthButton();
    explicit CDrawExtPenWidthButton(UINT uiID);
    ~CDrawExtPenWidthButton() override;

    void SetWidth(int width);
    int GetWidth() const { return m_wndSlider.GetPenWidth(); }
    // Shows or hides the slider; hidden, the button draws the width control's disabled look.
    void ShowSlider(BOOL show);
    BOOL IsSliderShown() const { return m_bSliderShown; }
    CPenWidthSlider& GetSlider() { return m_wndSlider; }
    // The frame around the bar the button is on; null before it has one.
    CWnd* GetFrame() const { return m_pFrame; }

    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int) override { OnMove(); }
    HWND GetHwnd() override { return m_wndSlider.GetSafeHwnd(); }

    // The slider's place in the button: 44 x 16, centred across, 2 pixels below the middle.
    static CRect SliderRect(const CRect& button);
    static constexpr UINT kSliderId = 100;

private:
    CPenWidthSlider m_wndSlider{this};
    BOOL m_bSliderShown = FALSE;
    int m_nControlWidth = CPenWidthSlider::kWidth;
    DWORD m_dwStyle = WS_CHILD | WS_VISIBLE;
    CWnd* m_pFrame = nullptr;
};
