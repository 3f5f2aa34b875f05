// The pen bar's own toolbar buttons: the two pen colour buttons, which show their slot's
// colour as a swatch (grey while no drawing pen is chosen), and the pen width button,
// which holds a small slider window for widths 1-20 (2 pixels a step) and shows a grey
// wedge in its place while the slider is hidden.
#pragma once
#include "control/base/Dib.h"
#include "platform/Wnd.h"
#include "uiframework/frames/ToolbarButton.h"

class CDrawExtPenColorButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CDrawExtPenColorButton)
public:
    CDrawExtPenColorButton() = default;
    explicit CDrawExtPenColorButton(UINT uiID) : CKvoPToolbarButton(uiID, -1, nullptr, FALSE, FALSE) {}

    // Stored only: the bar repaints the button on its next update.
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetHasColor(BOOL hasColor) { m_bHasColor = hasColor; }
    BOOL HasColor() const { return m_bHasColor; }

    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;

private:
    COLORREF m_color = 0;
    BOOL m_bHasColor = FALSE;
};

// The width slider: a 44 x 16 window with a track and a thumb. A click sets the width at
// once; the thumb can be dragged. Every new width goes to the control's pen state through
// the frame that holds the bar.
class CPenWidthSlider : public CWnd {
public:
    static constexpr int kWidth = 44;
    static constexpr int kHeight = 16;
    static constexpr int kMaxPosition = 38;

    BOOL Create(CWnd* pParent, UINT nID);
    int GetWidth() const { return m_width; }
    // 1-20; redraws.
    void SetWidth(int width);
    // The width a press or release at client x gives.
    static int WidthAt(int x);

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);
    // The width chosen: kept, shown and handed to the control.
    void ChooseWidth(int width);
    DECLARE_MESSAGE_MAP()

private:
    int ThumbLeft() const { return (m_width - 1) * 2; }
    CDib m_track;
    CDib m_thumb;
    int m_width = 1;
    bool m_bDragging = false;
    int m_dragPosition = 0;
};

class CDrawExtPenWidthButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CDrawExtPenWidthButton)
public:
    static constexpr int kButtonWidth = 44;
    static constexpr UINT kSliderId = 100;

    CDrawExtPenWidthButton() = default;
    explicit CDrawExtPenWidthButton(UINT uiID) : CKvoPToolbarButton(uiID, -1, nullptr, FALSE, FALSE) {}
    ~CDrawExtPenWidthButton() override;

    void SetWidth(int width) { m_slider.SetWidth(width); }
    int GetWidth() const { return m_slider.GetWidth(); }
    void ShowSlider(BOOL show);
    BOOL IsSliderShown() const { return m_bSliderShown; }
    CPenWidthSlider& GetSlider() { return m_slider; }

    void CopyFrom(const CKvoPToolbarButton& src) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int) override { OnMove(); }
    HWND GetHwnd() override { return m_slider.GetSafeHwnd(); }
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override;

private:
    CPenWidthSlider m_slider;
    BOOL m_bSliderShown = FALSE;
};
