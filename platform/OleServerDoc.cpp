/*
 * Negotiates in-place border space: it measures what the server's bars take of the container
 * window through the framework's wrapper of that window, then asks the container for exactly that.
 */
#include "platform/OleServerDoc.h"
#include <algorithm>
#include "platform/Frame.h"

IMPLEMENT_DYNAMIC(COleServerDoc, CDocument)

void COleServerDoc::OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL) {
    if (!lpUIWindow) return;
    HWND hwnd = nullptr;
    if (FAILED(lpUIWindow->GetWindow(&hwnd)) || !::IsWindow(hwnd)) return;
    auto* wrapper = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hwnd));
    if (!wrapper) return;
    RECT border{};
    if (lpRectBorder)
        border = *lpRectBorder;
    else if (FAILED(lpUIWindow->GetBorder(&border)))
        return;
    CRect client;
    ::GetClientRect(hwnd, &client);
    CRect free = client;
    wrapper->NegotiateBorderSpace(CFrameWnd::borderGet, &free);
    // Widths are what NegotiateBorderSpace trimmed from each side of the client rectangle. With a
    // client of 0,0,800,600 and a 30-pixel top bar, free.top is 30, giving {0,30,0,0}.
    BORDERWIDTHS widths{std::max(0L, free.left - client.left), std::max(0L, free.top - client.top),
                        std::max(0L, client.right - free.right), std::max(0L, client.bottom - free.bottom)};
    // Bars that do not fit in the container's border rectangle, or space the container
    // refuses, leave the server with none.
    const BOOL fits = widths.left + widths.right <= border.right - border.left &&
                      widths.top + widths.bottom <= border.bottom - border.top;
    if (!fits || FAILED(lpUIWindow->RequestBorderSpace(&widths))) widths = BORDERWIDTHS{};
    lpUIWindow->SetBorderSpace(&widths);
}
