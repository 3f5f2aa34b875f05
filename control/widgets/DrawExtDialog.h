// CDrawExtDialog: the base of the control's editing dialogs. It paints the look's vertical
// gradient behind its controls (look dark at the top, look light at the bottom) and gives
// each button, label and slider the background that matches the gradient at its top edge.
// The document's text caret is hidden while such a dialog exists and comes back when it
// ends with OK or Cancel.
#pragma once
#include "control/widgets/DrawExtVisualManager.h"
#include "uiframework/frames/FrameworkDialog.h"

class CDrawExtDialog : public CKvoPDialog {
    DECLARE_DYNAMIC(CDrawExtDialog)
public:
    CDrawExtDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // The gradient's colour at a height of the client area: t = top / client height,
    // each channel trunc((1 - t) * dark + t * light).
    static COLORREF ColorAt(int top, int clientHeight);
    // Button types whose text background takes the gradient's colour; the others (push
    // button, auto check box, user button, auto radio button, owner-drawn) stay transparent.
    static bool IsColoredButtonType(UINT type);

protected:
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The play dialogs fill the screen: the area control goes to (4, 4), as wide as the
    // screen less 14 and grown by the height the dialog gained (its top edge kept at the
    // template's when `heightToBottom`, so its bottom moves like the rest); every other
    // control moves down by that gain, Return (IDOK) also right by the width gained.
    void FillScreenAround(int areaId, bool heightToBottom);

private:
    // The background of a control of the dialog; null for the platform's default.
    HBRUSH ControlColor(HDC dc, HWND control);
};
