/*
 * Paints one of five colour views and turns mouse and key input into hue, luminance and
 * saturation, each kept from 0 to 1. Painting runs from OnPaint or an owner-draw request through
 * DrawItem, which draws off-screen over the parent's background, to DrawContents, which picks the
 * view by m_nType. Input handlers change the hue, luminance and saturation fields; ApplyChange
 * turns them into m_colorNew, repaints the marker and sends WM_COMMAND to the parent. The spectrum
 * bitmap and the hexagon cells are built on first paint and kept; resizing and SetPalette drop the
 * bitmap so the next paint rebuilds it.
 */
#include "uiframework/controls/ColorPickerCtrl.h"
#include <algorithm>
#include <cmath>
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNAMIC(CKvoPColorPickerCtrl, CWnd)

BEGIN_MESSAGE_MAP(CKvoPColorPickerCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
END_MESSAGE_MAP()

namespace {
// Degrees per radian (180/π); turns atan2's angle into the degrees HlsToRgbDegrees takes.
const double kRadiansToDegrees = 57.29577951308239;
// One arrow key press moves a value by this fraction of its 0 to 1 range, so 20 presses cross it.
const double kKeyStep = 0.05;
// Pixels left free above and below the luminance bar, so the 9-pixel marker centred on luminance 1
// or 0 still fits in the client area.
const int kLuminanceInset = 5;

double Clamp01(double v) {
    return std::max(0.0, std::min(1.0, v));
}
}  // namespace

// --- cells

void CKvoPColorCell::Vertices(int width, int dy, POINT* points) const {
    // width is the full width: h is half of it, and d is half of width/√3. Example width 20: h =
    // 10, d = (int)11.547 / 2 = 5, giving the points (x−10, y−5), (x, y−10), (x+10, y−5), (x+10,
    // y+5), (x, y+10), (x−10, y+5).
    const int h = width / 2;
    const int d = (int)(width * 0.57735026) / 2;
    const int x = m_x, y = m_y + dy;
    const POINT p[6] = {{x - h, y - d}, {x, y - h}, {x + h, y - d}, {x + h, y + d}, {x, y + h}, {x - h, y + d}};
    // Writes exactly six points; Draw passes seven and closes the outline itself.
    std::copy(p, p + 6, points);
}

BOOL CKvoPColorCell::Contains(CPoint pt) const {
    // A region is created and freed on every test; if it cannot be created the point counts as
    // outside.
    HRGN region = ::CreatePolygonRgn(m_points, 6, WINDING);
    const BOOL inside = region && ::PtInRegion(region, pt.x, pt.y);
    if (region) ::DeleteObject(region);
    return inside;
}

void CKvoPColorCell::Draw(CDC* pDC, BOOL bSelected) const {
    HDC dc = pDC->GetSafeHdc();
    // The pen has the fill colour, so the outline does not change the cell's colour.
    HBRUSH brush = ::CreateSolidBrush(m_drawColor);
    HPEN pen = ::CreatePen(PS_SOLID, 1, m_drawColor);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
    ::Polygon(dc, m_points, 6);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
    if (!bSelected) return;
    auto outline = [&](int width, int dy, int penWidth, COLORREF colour) {
        POINT p[7];
        Vertices(width, dy, p);
        p[6] = p[0];
        HPEN framePen = ::CreatePen(PS_SOLID, penWidth, colour);
        HGDIOBJ old = ::SelectObject(dc, framePen);
        ::Polyline(dc, p, 7);
        ::SelectObject(dc, old);
        ::DeleteObject(framePen);
    };
    // A selected cell gets a white 2-pixel outline one pixel higher, a black outline just outside
    // the cell and a black one just inside, so the mark shows on both light and dark cells.
    outline(m_width + 2, -1, 2, RGB(255, 255, 255));
    outline(m_width + 2, 0, 1, RGB(0, 0, 0));
    outline(m_width - 1, 0, 1, RGB(0, 0, 0));
}

// --- the control

CKvoPColorPickerCtrl::CKvoPColorPickerCtrl() {
    // The starting colour is 0 (black), so hue and saturation come from it, and luminance is then
    // set to one half.
    CKvoPDrawManager::RgbToHls(m_colorNew, &m_dblHue, &m_dblLum, &m_dblSat);
    m_dblLum = 0.5;
}

CKvoPColorPickerCtrl::~CKvoPColorPickerCtrl() = default;

BOOL CKvoPColorPickerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // A system button window; the default push style is removed and owner drawing added, so the
    // button never paints its own face.
    return CWnd::Create(L"BUTTON", L"", (dwStyle & ~(DWORD)BS_DEFPUSHBUTTON) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

void CKvoPColorPickerCtrl::PreSubclassWindow() {
    // Gives a subclassed window the same style change that Create makes.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
    CWnd::PreSubclassWindow();
}

void CKvoPColorPickerCtrl::RedrawNow() {
    // Repaints at once, but only once the window exists, so the setters can be called before
    // Create.
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPColorPickerCtrl::SetPalette(CPalette* pPalette) {
    m_pPalette = pPalette;
    m_bmpPicker.DeleteObject();
    RedrawNow();
}

void CKvoPColorPickerCtrl::SetColor(COLORREF color) {
    m_colorNew = color;
    // Only invalidates; SetRGB also forces an immediate repaint.
    CKvoPDrawManager::RgbToHls(color, &m_dblHue, &m_dblLum, &m_dblSat);
    if (GetSafeHwnd()) Invalidate();
}

void CKvoPColorPickerCtrl::SetRGB(BYTE r, BYTE g, BYTE b) {
    SetColor(RGB(r, g, b));
    RedrawNow();
}

void CKvoPColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate) {
    // −1 keeps a field. Example: SetHLS(-1, 0.25, -1) changes only luminance, and m_colorNew is
    // then rebuilt from all three values.
    if (hue != -1) m_dblHue = hue;
    if (luminance != -1) m_dblLum = luminance;
    if (saturation != -1) m_dblSat = saturation;
    m_colorNew = CKvoPDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    if (bInvalidate) RedrawNow();
}

void CKvoPColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const {
    if (hue) *hue = m_dblHue;
    if (luminance) *luminance = m_dblLum;
    if (saturation) *saturation = m_dblSat;
}

void CKvoPColorPickerCtrl::SetLuminanceBarWidth(int w) {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    // Capped at three quarters of the client width. Example: client 100 wide, request 90 → 75.
    // Before the window exists the request is kept as given.
    m_nLumBarWidth = GetSafeHwnd() ? std::min(w, client.Width() * 3 / 4) : w;
    RedrawNow();
}

// Ends are tested first, and the 128 and 192 tests are strict. Example with tolerance 16: 10 → 0,
// 250 → 255, 140 → 128, 180 → 192, 144 and 100 stay as they are.
int CKvoPColorPickerCtrl::SnapChannel(int value, int tolerance) {
    if (tolerance == 0) return value;
    if (value < tolerance) return 0;
    if (value > 255 - tolerance) return 255;
    if (std::abs(value - 128) < tolerance) return 128;
    if (std::abs(value - 192) < tolerance) return 192;
    return value;
}

COLORREF CKvoPColorPickerCtrl::SnapColor(COLORREF color, int tolerance) {
    return RGB(SnapChannel(GetRValue(color), tolerance), SnapChannel(GetGValue(color), tolerance),
               SnapChannel(GetBValue(color), tolerance));
}

CRect CKvoPColorPickerCtrl::LuminanceRange() const {
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&rect);
    rect.DeflateRect(0, kLuminanceInset);
    return rect;
}

CRect CKvoPColorPickerCtrl::GetCursorRect() const {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    if (m_nType == LUMINANCE) {
        const CRect range = LuminanceRange();
        // Luminance 1 is at the top of the range and 0 at its bottom. Example: top 5, height 90,
        // luminance 0.25 → y = 5 + 67 = 72; x = 26 with the default bar width, giving a 9×9 box.
        const int y = range.top + (int)((1 - m_dblLum) * range.Height());
        const int x = m_nLumBarWidth + 6;
        return CRect(x - 4, y - 4, x + 5, y + 5);
    }
    if (m_nType == PICKER) {
        // Hue runs left to right and saturation falls from top to bottom, matching the spectrum
        // picture; the box is 19×19.
        const int x = (int)(m_dblHue * client.Width()), y = (int)((1 - m_dblSat) * client.Height());
        return CRect(x - 9, y - 9, x + 10, y + 10);
    }
    return CRect(0, 0, 0, 0);
}

// --- painting

void CKvoPColorPickerCtrl::OnPaint() {
    // Builds an owner-draw request for the whole client area, so WM_PAINT and WM_DRAWITEM share
    // DrawItem.
    CPaintDC dc(this);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = m_hWnd;
    dis.hDC = dc.GetSafeHdc();
    GetClientRect(&dis.rcItem);
    DrawItem(&dis);
}

void CKvoPColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CPalette* oldPalette = nullptr;
    // The palette is selected and realized before drawing, so palette-index colours resolve on
    // 256-colour screens; it is put back at the end.
    if (m_pPalette && m_pPalette->GetSafeHandle()) {
        oldPalette = pDC->SelectPalette(m_pPalette, FALSE);
        pDC->RealizePalette();
    }
    CDC memDC;
    CBitmap bitmap;
    // The viewport is shifted so drawing at item coordinates lands at the bitmap's origin, and the
    // parent's background goes in first to show through gaps. If the memory DC or bitmap fails,
    // the view is drawn straight to the screen without that background.
    if (memDC.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height())) {
        CBitmap* old = memDC.SelectObject(&bitmap);
        memDC.SetViewportOrg(-rect.left, -rect.top);
        kvoGlobalData.DrawParentBackground(this, &memDC, const_cast<CRect*>(&rect));
        DrawContents(&memDC, rect);
        memDC.SetViewportOrg(0, 0);
        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(old);
    } else {
        DrawContents(pDC, rect);
    }
    if (oldPalette) pDC->SelectPalette(oldPalette, FALSE);
}

void CKvoPColorPickerCtrl::DrawContents(CDC* pDC, const CRect& rect) {
    switch (m_nType) {
    case PREVIEW: {
        CRect upper = rect, lower = rect;
        // The top half shows the new colour and the bottom half the starting one.
        upper.bottom = rect.top + rect.Height() / 2;
        lower.top = upper.bottom;
        pDC->FillSolidRect(upper, m_colorNew);
        pDC->FillSolidRect(lower, m_colorOriginal);
        const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
        pDC->Draw3dRect(rect, dark, dark);
        break;
    }
    case LUMINANCE: DrawLuminanceBar(pDC, rect); break;
    case PICKER: DrawSpectrum(pDC, rect); break;
    case HEX:
    case HEX_GREYSCALE: DrawHexagons(pDC); break;
    default: break;
    }
}

void CKvoPColorPickerCtrl::DrawLuminanceBar(CDC* pDC, const CRect&) {
    const CRect range = LuminanceRange();
    for (int y = range.top; y < range.bottom; y++) {
        // One row per pixel, luminance rising upwards. Example: range 5 to 95 → row 5 gets 1.0 and
        // row 94 gets 1/90; the max(1, …) guards a zero-height range.
        const double lum = Clamp01((double)(range.bottom - y) / std::max<LONG>(1, range.Height()));
        pDC->FillSolidRect(CRect(range.left, y, range.left + m_nLumBarWidth, y + 1),
                           CKvoPDrawManager::HlsToRgb(m_dblHue, lum, m_dblSat));
    }
    DrawCursor(pDC, GetCursorRect());
}

void CKvoPColorPickerCtrl::DrawSpectrum(CDC* pDC, const CRect& rect) {
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    // Built at the current size and kept until OnSize or SetPalette deletes it.
    if (!m_bmpPicker.GetSafeHandle()) {
        // A top-down 32-bit picture: hue across, saturation rising upwards, luminance one half.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row y starts at pixels[y * width].
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib) return;
        auto* pixels = static_cast<DWORD*>(bits);
        // At 8 bits per pixel or fewer, colours are worked out for 4×4 blocks, each filled with
        // the colour of its top-left pixel.
        const int block = kvoGlobalData.m_nBitsPerPixel <= 8 ? 4 : 1;
        for (int y = 0; y < height; y += block) {
            // Saturation is 1 on the top row and 0 on the bottom one; a one-row picture is fully
            // saturated.
            const double sat = height > 1 ? 1.0 - (double)y / (height - 1) : 1.0;
            for (int x = 0; x < width; x += block) {
                // Hue is x / width, so the right edge stays just below 1.
                const COLORREF c = CKvoPDrawManager::HlsToRgb((double)x / width, 0.5, sat);
                // 32-bit DIB pixels are 0x00RRGGBB, the reverse byte order of a COLORREF.
                const DWORD px = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                for (int by = y; by < std::min(height, y + block); by++)
                    for (int bx = x; bx < std::min(width, x + block); bx++) pixels[by * width + bx] = px;
            }
        }
        // From here the CBitmap owns the DIB section and deletes it.
        m_bmpPicker.Attach(dib);
    }
    CDC source;
    source.CreateCompatibleDC(pDC);
    CBitmap* old = source.SelectObject(&m_bmpPicker);
    pDC->BitBlt(rect.left, rect.top, width, height, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    DrawCursor(pDC, GetCursorRect());
    pDC->Draw3dRect(rect, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CKvoPColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rect) {
    // The marker is dark only while the control has the focus, which is why gaining or losing the
    // focus repaints it.
    const BOOL focused = GetSafeHwnd() && ::GetFocus() == m_hWnd;
    if (m_nType == PICKER) {
        const COLORREF colour = focused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        const CPoint c = rect.CenterPoint();
        // Four 3-pixel ticks, 5 long, come in from each side of the box and leave its centre open.
        pDC->FillSolidRect(CRect(c.x - 1, rect.top, c.x + 2, rect.top + 5), colour);
        pDC->FillSolidRect(CRect(c.x - 1, rect.bottom - 5, c.x + 2, rect.bottom), colour);
        pDC->FillSolidRect(CRect(rect.left, c.y - 1, rect.left + 5, c.y + 2), colour);
        pDC->FillSolidRect(CRect(rect.right - 5, c.y - 1, rect.right, c.y + 2), colour);
    } else if (m_nType == LUMINANCE) {
        // A triangle pointing left, its tip at the marker's middle height.
        const POINT triangle[3] = {
            {rect.left, rect.top + rect.Height() / 2}, {rect.right, rect.top}, {rect.right, rect.bottom}};
        HDC dc = pDC->GetSafeHdc();
        HPEN pen = ::CreatePen(PS_SOLID, 1, kvoGlobalData.m_clrBtnText);
        HBRUSH brush = ::CreateSolidBrush(focused ? kvoGlobalData.m_clrBtnText : kvoGlobalData.m_clrBtnShadow);
        HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, brush);
        ::Polygon(dc, triangle, 3);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}

const std::vector<std::unique_ptr<CKvoPColorCell>>& CKvoPColorPickerCtrl::GetCells() {
    if (m_arCells.empty()) {
        if (m_nType == HEX)
            BuildColourHexagons();
        else if (m_nType == HEX_GREYSCALE)
            BuildGreyHexagons();
        // On 256-colour screens with a palette, only m_drawColor becomes the nearest palette
        // index; m_color keeps the true colour for matching and picking.
        if (m_pPalette && m_pPalette->GetSafeHandle() && kvoGlobalData.m_nBitsPerPixel == 8)
            for (auto& cell : m_arCells)
                cell->m_drawColor =
                    PALETTEINDEX(::GetNearestPaletteIndex((HPALETTE)m_pPalette->GetSafeHandle(), cell->m_color));
    }
    return m_arCells;
}

void CKvoPColorPickerCtrl::BuildColourHexagons() {
    CRect client;
    GetClientRect(&client);
    // The cells fit the centred square: one cell is side/13 + 1 wide. Example: side 130 → 11, and
    // the centre plus six rings spans 13 cells.
    const int side = std::min(client.Width(), client.Height());
    CRect square(CPoint(client.left + (client.Width() - side) / 2, client.top + (client.Height() - side) / 2),
                 CSize(side, side));
    const int cell = square.Height() / 13 + 1;
    const CPoint centre = square.CenterPoint();
    m_arCells.push_back(std::make_unique<CKvoPColorCell>(centre.x, centre.y, cell, RGB(255, 255, 255)));
    const double directions[6][2] = {{-0.5, 0.866025}, {-1, 0}, {-0.5, -0.866025},
                                     {0.5, -0.866025}, {1, 0},  {0.5, 0.866025}};
    for (int ring = 1; ring <= 6; ring++) {
        // Each ring starts ring cells right of the centre and walks the six directions ring steps
        // each, giving 6 × ring cells and 127 cells in all.
        double x = centre.x + ring * cell, y = centre.y;
        for (const auto& dir : directions) {
            for (int step = 0; step < ring; step++) {
                // The hue is the angle of the cell around the centre, moved into 0 to 360.
                double hue = std::atan2(y - centre.y, x - centre.x) * kRadiansToDegrees;
                if (hue < 0) hue += 360;
                // Lighter near the centre: ring 1 → 6/7 + 0.1 ≈ 0.96, ring 6 → 1/7 + 0.1 ≈ 0.24,
                // always fully saturated.
                const double lum = (7.0 - ring) / 7.0 + 0.1;
                const COLORREF colour = SnapColor(CKvoPDrawManager::HlsToRgbDegrees(hue, lum, 1.0), 16);
                m_arCells.push_back(
                    std::make_unique<CKvoPColorCell>((int)std::lround(x), (int)std::lround(y), cell, colour));
                x += dir[0] * cell;
                y += dir[1] * cell;
            }
        }
    }
}

void CKvoPColorPickerCtrl::BuildGreyHexagons() {
    CRect client;
    GetClientRect(&client);
    // The small cell width, made even so that c/2 is exact; with no room the row stays empty.
    int c = std::min(client.Height() / 2 - 2, client.Width() / 13);
    c &= ~1;
    if (c <= 0) return;
    const int middle = client.CenterPoint().y;
    const int rowOffset = c * 433 / 1000;  // half a small cell's height
    // The row: a white big cell, fifteen small greys on alternating rows, a black big cell.
    struct Item {
        int x, y, width;
        COLORREF colour;
    };
    std::vector<Item> items;
    int x = 0;
    // Small cells advance only c/2 and alternate above and below the middle so they interlock. The
    // row is 2c + 15·c/2 + c/2 + 2c = 12c wide; example c = 20 → 240 pixels, which shift centres.
    items.push_back({x + c, middle, 2 * c, RGB(255, 255, 255)});
    x += 2 * c;
    for (int i = 0; i < 15; i++) {
        // Greys 240 down to 30 in steps of 15; with tolerance 7 only 195 snaps, to 192.
        const int grey = SnapChannel(240 - 15 * i, 7);
        items.push_back({x + c / 2, middle + (i % 2 == 0 ? -rowOffset : rowOffset), c, RGB(grey, grey, grey)});
        x += c / 2;
    }
    x += c / 2;
    items.push_back({x + c, middle, 2 * c, RGB(0, 0, 0)});
    x += 2 * c;
    const int shift = client.left + (client.Width() - x) / 2;
    for (const Item& item : items)
        m_arCells.push_back(std::make_unique<CKvoPColorCell>(item.x + shift, item.y, item.width, item.colour));
}

void CKvoPColorPickerCtrl::DrawHexagons(CDC* pDC) {
    // The selected cell is any cell whose true colour equals the current colour.
    for (const auto& cell : GetCells()) cell->Draw(pDC, cell->m_color == m_colorNew);
}

// --- input

void CKvoPColorPickerCtrl::NotifyParent(UINT nCode) {
    CWnd* parent = GetParent();
    // Sent synchronously, so the parent has handled the pick before this returns.
    if (parent) parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

void CKvoPColorPickerCtrl::ApplyChange(const CRect& oldCursor) {
    m_colorNew = CKvoPDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    CRect oldRect = oldCursor, newRect = GetCursorRect();
    oldRect.InflateRect(1, 1);
    newRect.InflateRect(1, 1);
    // For the luminance bar only the old and new marker boxes, grown by one pixel, are repainted;
    // the other views repaint whole. UpdateWindow runs after the parent is told.
    if (m_nType == LUMINANCE) {
        InvalidateRect(oldRect);
        InvalidateRect(newRect);
    } else {
        Invalidate();
    }
    NotifyParent(0);
    UpdateWindow();
}

void CKvoPColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // Capture comes first because OnMouseMove ignores moves without it; the forwarded move makes
    // the press itself pick.
    SetCapture();
    SetFocus();
    OnMouseMove(nFlags, point);
}

void CKvoPColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (::GetCapture() != m_hWnd || m_nType == PREVIEW) return;
    CRect client;
    GetClientRect(&client);
    // Dragging outside the control pins the point to its edge.
    point.x = std::max<LONG>(client.left, std::min<LONG>(point.x, client.right));
    point.y = std::max<LONG>(client.top, std::min<LONG>(point.y, client.bottom));
    const CRect oldCursor = GetCursorRect();
    switch (m_nType) {
    case LUMINANCE: {
        const CRect range = LuminanceRange();
        m_dblLum = Clamp01((double)(range.bottom - point.y) / std::max<LONG>(1, range.Height()));
        ApplyChange(oldCursor);
        break;
    }
    case PICKER: {
        // Ctrl holds the hue and Shift holds the saturation, so a drag can follow one axis.
        if (!(nFlags & MK_CONTROL)) m_dblHue = Clamp01((double)point.x / std::max<LONG>(1, client.Width()));
        if (!(nFlags & MK_SHIFT)) m_dblSat = Clamp01(1.0 - (double)point.y / std::max<LONG>(1, client.Height()));
        ApplyChange(oldCursor);
        break;
    }
    case HEX:
    case HEX_GREYSCALE:
        // The first cell containing the point wins; SetColor also derives hue, luminance and
        // saturation from that cell's colour.
        for (const auto& cell : GetCells()) {
            if (!cell->Contains(point)) continue;
            SetColor(cell->m_color);
            NotifyParent(0);
            UpdateWindow();
            break;
        }
        break;
    default: break;
    }
}

void CKvoPColorPickerCtrl::OnLButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CKvoPColorPickerCtrl::OnLButtonDblClk(UINT, CPoint) {
    // Double clicks on the preview and the luminance bar send nothing.
    if (m_nType == PICKER || m_nType == HEX || m_nType == HEX_GREYSCALE) NotifyParent(BN_DOUBLECLICKED);
}

void CKvoPColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    double* value = nullptr;
    double step = 0;
    if (m_nType == LUMINANCE && (nChar == VK_UP || nChar == VK_DOWN)) {
        value = &m_dblLum;
        step = nChar == VK_UP ? kKeyStep : -kKeyStep;
    } else if (m_nType == PICKER && (nChar == VK_LEFT || nChar == VK_RIGHT)) {
        value = &m_dblHue;
        step = nChar == VK_RIGHT ? kKeyStep : -kKeyStep;
    } else if (m_nType == PICKER && (nChar == VK_UP || nChar == VK_DOWN)) {
        value = &m_dblSat;
        step = nChar == VK_UP ? kKeyStep : -kKeyStep;
    }
    const CRect oldCursor = GetCursorRect();
    // Other keys, and steps that would not change the clamped value, go to default handling
    // without a notification. Example: luminance 1.0 and Up → Clamp01(1.05) is 1.0, so nothing
    // changes.
    if (!value || Clamp01(*value + step) == *value) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    *value = Clamp01(*value + step);
    ApplyChange(oldCursor);
}

void CKvoPColorPickerCtrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The cached spectrum has the old size, so it is dropped.
    m_bmpPicker.DeleteObject();
    RedrawNow();
}

void CKvoPColorPickerCtrl::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    RedrawNow();
}

void CKvoPColorPickerCtrl::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    RedrawNow();
}

LRESULT CKvoPColorPickerCtrl::OnQueryNewPalette(WPARAM, LPARAM) {
    RedrawNow();
    return TRUE;
}

LRESULT CKvoPColorPickerCtrl::OnPaletteChanged(WPARAM wParam, LPARAM) {
    // Repaints only when another window changed the palette.
    if ((HWND)wParam != m_hWnd) RedrawNow();
    return 0;
}
