// The three drop-down colour pickers: CColorPickDlg (780: the 64 colours), CHatchPickDlg (781:
// the 64 colours and eight fill styles) and CAutoColorPickDlg (782: the 64 colours, "Auto" and
// "None"). The caller sets the members, runs the picker modally and reads them after IDOK;
// IDCANCEL leaves them as they were set.
//
// A picker holds the mouse capture while it is open: a click on a cell (or style or special
// button) chooses and closes, a click anywhere else closes without a choice, and so does any
// key and any loss of the capture to another window. The cells never take a click or a key
// themselves.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/Colours.h"
#include "control/base/ControlCodes.h"
#include "control/base/Selectors.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"

class CQivDoc;

// The colour codes the Auto and None buttons choose.
inline constexpr DWORD kPickAutoColor = kColourHalfLightness;
inline constexpr DWORD kPickNoColor = kColourNone;

class CColorPickerBase : public CDrawExtDialog {
public:
    // The selected colour: a palette colour, any other RGB value, or a colour code (which
    // marks no cell).
    DWORD m_color = kColourBlue;
    // Top-left corner in screen pixels; both 0 centres the picker on its owner.
    int m_x = 0;
    int m_y = 0;

    INT_PTR DoModal() override;
    // Keys go straight to the picker itself, never to dialog navigation: true for every
    // key message, which is then handled.
    BOOL ColorPickerPreTranslate(MSG* pMsg);

protected:
    CColorPickerBase(UINT nIDTemplate, CWnd* pParent);
    BOOL OnInitDialog() override;
    // An OK that no choice made (Enter reaching the dialog) closes without a choice.
    void OnOK() override { Close(false); }
    void OnCancel() override { Close(false); }
    // Puts the window on the rectangle (screen pixels); each picker its own way.
    virtual void PlaceWindow(const CRect& rect) = 0;
    // A click on one of the picker's own buttons (dialog client coordinates): true when it
    // chose.
    virtual bool ClickExtra(CPoint point) { return false; }
    // Draws one of the picker's own owner-drawn buttons; false for the framework's drawing.
    virtual bool DrawExtra(LPDRAWITEMSTRUCT item) { return false; }
    // The control's rectangle in dialog client coordinates; empty without it.
    CRect ItemRect(int id) const;
    // Releases the capture and ends with IDOK or IDCANCEL.
    void Close(bool chosen);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    bool m_bClosing = false;
};

class CColorPickDlg : public CColorPickerBase {
public:
    explicit CColorPickDlg(CWnd* pParent = nullptr);

protected:
    void PlaceWindow(const CRect& rect) override;
};

class CHatchPickDlg : public CColorPickerBase {
public:
    explicit CHatchPickDlg(CWnd* pParent = nullptr);
    // The selected fill style: 1000 none, 1001 solid, 0-5 the hatches.
    int32_t m_fillStyle = kFillSolid;
    // The document whose automatic colours the style buttons show; none draws a colour
    // code by its low 24 bits.
    CQivDoc* m_pDocument = nullptr;

    // The fill style of a style button (5242-5249); -1 for any other id.
    static int FillStyleOfButton(int id);

protected:
    void PlaceWindow(const CRect& rect) override;
    bool ClickExtra(CPoint point) override;
    bool DrawExtra(LPDRAWITEMSTRUCT item) override;
};

class CAutoColorPickDlg : public CColorPickerBase {
public:
    explicit CAutoColorPickDlg(CWnd* pParent = nullptr);

protected:
    // Binds the Auto and None buttons to the look's text buttons.
    void DoDataExchange(CDataExchange* pDX) override;
    void PlaceWindow(const CRect& rect) override;
    bool ClickExtra(CPoint point) override;

private:
    CDrawExtButton2 m_btnAuto;
    CDrawExtButton2 m_btnNone;
};
