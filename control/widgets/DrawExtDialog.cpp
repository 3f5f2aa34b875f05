/*
 * Paints the dialog's background as a gradient on WM_ERASEBKGND and answers the control-colour
 * messages so each button, label and slider blends with it. ColorAt gives the gradient's colour at
 * a control's top edge. The constructor disables the tool state's caret, and OnOK and OnCancel
 * enable it again before the dialog ends. FillScreenAround grows the dialog to the screen and
 * shifts its controls by the size gained.
 */
#include "control/widgets/DrawExtDialog.h"

#include "control/base/ToolState.h"
#include "control/base/Units.h"
#include "control/widgets/PaneColours.h"
#include "uiframework/looks/DrawManager.h"

IMPLEMENT_DYNAMIC(CDrawExtDialog, CKvoPDialog)

CDrawExtDialog::CDrawExtDialog(UINT nIDTemplate, CWnd* pParentWnd) : CKvoPDialog(nIDTemplate, pParentWnd) {
    GetToolState().DisableCaret();
}

void CDrawExtDialog::OnOK() {
    GetToolState().EnableCaret();
    CKvoPDialog::OnOK();
}

void CDrawExtDialog::OnCancel() {
    GetToolState().EnableCaret();
    CKvoPDialog::OnCancel();
}

COLORREF CDrawExtDialog::ColorAt(int top, int clientHeight) {
    // t runs from 0 at the client top to 1 at the client height; a zero or negative height gives t
    // = 0, the pure dark colour. For example, top 50 of 200 gives t = 0.25, so each channel is
    // 0.75 x dark + 0.25 x light, truncated.
    double t = clientHeight > 0 ? (double)top / clientHeight : 0.0;
    auto mix = [t](int dark, int light) { return (int)((1 - t) * dark + t * light); };
    return RGB(mix(GetRValue(kLookDark), GetRValue(kLookLight)), mix(GetGValue(kLookDark), GetGValue(kLookLight)),
               mix(GetBValue(kLookDark), GetBValue(kLookLight)));
}

bool CDrawExtDialog::IsColoredButtonType(UINT type) {
    switch (type) {
    case BS_DEFPUSHBUTTON:
    case BS_CHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_PUSHBOX: return true;
    default: return false;
    }
}

HBRUSH CDrawExtDialog::ControlColor(HDC dc, HWND control) {
    wchar_t className[64] = {};
    ::GetClassNameW(control, className, 64);
    HBRUSH hollow = (HBRUSH)::GetStockObject(HOLLOW_BRUSH);
    // The control's window rectangle is mapped into dialog client coordinates, so its top is
    // measured from the same origin as the gradient.
    auto colorAtTop = [&]() {
        RECT client{}, rect{};
        ::GetClientRect(m_hWnd, &client);
        ::GetWindowRect(control, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return ColorAt(rect.top, client.bottom);
    };
    if (_wcsicmp(className, L"Button") == 0) {
        // Only the style's type bits decide. A group box gets the gradient colour at its top as
        // its text background, while a push button draws its text transparently.
        UINT type = (UINT)::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (IsColoredButtonType(type))
            ::SetBkColor(dc, colorAtTop());
        else
            ::SetBkMode(dc, TRANSPARENT);
        // Buttons and labels get the hollow stock brush, so no solid background is painted behind
        // them.
        return hollow;
    }
    if (_wcsicmp(className, L"Static") == 0) {
        ::SetBkMode(dc, TRANSPARENT);
        return hollow;
    }
    if (_wcsicmp(className, L"msctls_trackbar32") == 0) {
        RECT client{};
        ::GetClientRect(control, &client);
        // The trackbar's client area is filled with the colour at its top, using a brush created
        // and deleted here; the hollow brush is then returned.
        HBRUSH fill = ::CreateSolidBrush(colorAtTop());
        ::FillRect(dc, &client, fill);
        ::DeleteObject(fill);
        return hollow;
    }
    // Any other class, such as an edit, gets no brush here and falls through to the base
    // WindowProc.
    return nullptr;
}

LRESULT CDrawExtDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        CDC* dc = AfxDCFromHandle((HDC)wParam);
        CRect client;
        GetClientRect(&client);
        CKvoPDrawManager draw(*dc);
        draw.FillGradient(client, kLookLight, kLookDark, TRUE);
        ::SetBkMode((HDC)wParam, TRANSPARENT);
        // Returning TRUE reports the background as erased, so no default erase follows the
        // gradient.
        return TRUE;
    }
    // The CTLCOLOR messages form one contiguous range; lParam is the control's window, and a null
    // one is passed on untouched.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && lParam) {
        if (HBRUSH brush = ControlColor((HDC)wParam, (HWND)lParam)) return (LRESULT)brush;
    }
    return CKvoPDialog::WindowProc(message, wParam, lParam);
}

void CDrawExtDialog::FillScreenAround(int areaId, bool heightToBottom) {
    CRect client;
    // The client size is read before the resize, so dx and dy are the gains over the old client
    // size. For example, a 600 x 400 client on a 1920 x 1080 screen gives dx 1320 and dy 680.
    GetClientRect(&client);
    const CSize screen = GetScreenSize();
    SetWindowPos(nullptr, 0, 0, screen.cx, screen.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    const int dx = screen.cx - client.Width(), dy = screen.cy - client.Height();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const int id = ::GetDlgCtrlID(child);
        // Only the area control is resized; all other children keep their size and are only moved.
        if (id == areaId)
            ::SetWindowPos(child, nullptr, 4, 4, screen.cx - 14, (heightToBottom ? r.bottom : r.Height()) + dy,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ::SetWindowPos(child, nullptr, r.left + (id == IDOK ? dx : 0), r.top + dy, 0, 0,
                           SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
