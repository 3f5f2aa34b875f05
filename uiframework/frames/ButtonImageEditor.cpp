/*
 * Lets the user edit a button bitmap pixel by pixel, writing every change straight into the
 * CBitmap passed in. CKvoPPixelGrid is an owner-draw button subclassed over a dialog control: it
 * shows each bitmap pixel as an enlarged cell, turns mouse input into pencil, fill, line,
 * rectangle, ellipse or pick operations on the bitmap through its memory DC, and asks its parent
 * to repaint a preview rectangle. CKvoPButtonImageEditor hosts that grid, a tool bar, a colour
 * palette and the actual-size preview. It forwards the grid's WM_DRAWITEM, maps tool commands to
 * the grid's mode, and refreshes the tool bar's check states on idle and after each command. The
 * grid's cell size depends on its window size, so SetBitmap must run after subclassing and again
 * on every WM_SIZE.
 */
#include "uiframework/frames/ButtonImageEditor.h"
#include <algorithm>
#include <vector>
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/ToolBarImages.h"

IMPLEMENT_DYNAMIC(CKvoPButtonImageEditor, CKvoPDialog)

namespace {

// The tools in the order of CKvoPPixelGrid::Tool, with their commands and cursors.
const UINT kToolCommands[CKvoPPixelGrid::ToolCount] = {ID_KVOP_EDITOR_PENCIL,  ID_KVOP_EDITOR_FILL,
                                                       ID_KVOP_EDITOR_LINE,    ID_KVOP_EDITOR_RECT,
                                                       ID_KVOP_EDITOR_ELLIPSE, ID_KVOP_EDITOR_PICK};
// Both tables are indexed by the grid's tool value, so their order must match
// CKvoPPixelGrid::Tool; WM_SETCURSOR keeps the default cursor wherever a cursor failed to load.
const UINT kToolCursors[CKvoPPixelGrid::ToolCount] = {IDC_KVOP_CURSOR_PENCIL,  IDC_KVOP_CURSOR_FILL,
                                                      IDC_KVOP_CURSOR_LINE,    IDC_KVOP_CURSOR_RECT,
                                                      IDC_KVOP_CURSOR_ELLIPSE, IDC_KVOP_CURSOR_PICK};

// Selects a bitmap into a DC for the scope.
class BitmapSelection {
public:
    // The destructor reselects the previous object, so the bitmap leaves the DC at scope end and
    // can be selected into another DC later; callers keep these scopes short for that reason.
    BitmapSelection(CDC& dc, CBitmap* pBitmap) : m_dc(dc), m_old(::SelectObject(dc.m_hDC, pBitmap->m_hObject)) {}
    ~BitmapSelection() { ::SelectObject(m_dc.m_hDC, m_old); }
    BitmapSelection(const BitmapSelection&) = delete;
    BitmapSelection& operator=(const BitmapSelection&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_old;
};

// The size of a bitmap; 0 x 0 for none.
CSize BitmapSize(HBITMAP hbmp, int* pBitsPerPixel = nullptr) {
    BITMAP bm{};
    // On failure pBitsPerPixel is left untouched, so the caller's preset value (0 in the editor's
    // constructor) survives.
    if (!hbmp || !::GetObjectW(hbmp, sizeof bm, &bm)) return CSize(0, 0);
    if (pBitsPerPixel) *pBitsPerPixel = bm.bmBitsPixel;
    return CSize(bm.bmWidth, bm.bmHeight);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The pixel grid

CKvoPPixelGrid::~CKvoPPixelGrid() = default;

// Owner-draw style makes the control send WM_DRAWITEM to its parent, which the editor forwards
// back to DrawItem; the memory DC is created only once, and SetColor builds the drawing pen from
// the current colour.
void CKvoPPixelGrid::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    for (int i = 0; i < ToolCount; ++i)
        m_hCursors[i] = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kToolCursors[i]));
    if (!m_memDC.m_hDC) m_memDC.CreateCompatibleDC(nullptr);
    SetColor(m_color);
}

void CKvoPPixelGrid::SetBitmap(CBitmap* pBitmap) {
    m_pBitmap = pBitmap;
    const CSize size = BitmapSize(pBitmap ? (HBITMAP)pBitmap->m_hObject : nullptr);
    m_nBitmapWidth = size.cx;
    m_nBitmapHeight = size.cy;
    // Without a bitmap there are no cells (and nothing to divide by).
    m_nCellWidth = m_nCellHeight = 0;
    // Cells are the client area, less a 1-pixel border, divided by the bitmap size with integer
    // division: a 194 x 194 client becomes 192 x 192, so a 16 x 16 bitmap gets 12-pixel cells.
    // Before the window exists the cells stay 0, which is why WM_SIZE calls SetBitmap again.
    if (m_hWnd && m_nBitmapWidth > 0 && m_nBitmapHeight > 0) {
        CRect rect;
        GetClientRect(&rect);
        rect.DeflateRect(1, 1);
        m_nCellWidth = std::max(0, (int)rect.Width()) / m_nBitmapWidth;
        m_nCellHeight = std::max(0, (int)rect.Height()) / m_nBitmapHeight;
    }
    m_penTrack.DeleteObject();
    // The rubber-band pen is as wide as the smaller cell side, at least 1, so a tracked shape
    // looks as thick as one image pixel.
    m_penTrack.CreatePen(PS_SOLID, std::max(1, std::min(m_nCellWidth, m_nCellHeight)), kvoGlobalData.m_clrBtnText);
}

void CKvoPPixelGrid::SetColor(COLORREF color) {
    m_color = color;
    m_penDraw.DeleteObject();
    m_penDraw.CreatePen(PS_SOLID, 1, m_color);
}

CRect CKvoPPixelGrid::GetGridRect() const {
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(1, 1);
    // Covers whole cells only; any remainder left by the integer division of cell sizes stays
    // unused at the right and bottom.
    return CRect(rect.left, rect.top, rect.left + m_nBitmapWidth * m_nCellWidth,
                 rect.top + m_nBitmapHeight * m_nCellHeight);
}

CPoint CKvoPPixelGrid::PixelAt(CPoint point) const {
    // The 1 subtracted matches the 1-pixel border. With 12-pixel cells, x = 25 gives (25 - 1) / 12
    // = 2. Clamping keeps points on or past the edge on the border pixel.
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0) return CPoint(0, 0);
    return CPoint(std::clamp((int)((point.x - 1) / m_nCellWidth), 0, m_nBitmapWidth - 1),
                  std::clamp((int)((point.y - 1) / m_nCellHeight), 0, m_nBitmapHeight - 1));
}

void CKvoPPixelGrid::InvalidatePreview() {
    // m_rectPreview is in the parent's client coordinates; erasing is skipped because the editor's
    // OnPaint fills that rectangle itself.
    if (CWnd* pParent = GetParent()) pParent->InvalidateRect(&m_rectPreview, FALSE);
}

// Paints the face colour, a 3-D frame one pixel outside the grid, shadow-coloured lines at every
// cell boundary, and then each pixel as its cell deflated by 1 so the lines stay visible.
void CKvoPPixelGrid::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    pDC->FillSolidRect(&rect, kvoGlobalData.m_clrBtnFace);
    rect.DeflateRect(1, 1);

    const CRect grid(rect.left, rect.top, rect.left + m_nBitmapWidth * m_nCellWidth,
                     rect.top + m_nBitmapHeight * m_nCellHeight);
    CRect frame = grid;
    frame.InflateRect(1, 1);
    pDC->Draw3dRect(&frame, kvoGlobalData.m_clrBtnDkShadow, kvoGlobalData.m_clrBtnHilite);

    CPen pen(PS_SOLID, 1, kvoGlobalData.m_clrBtnShadow);
    HGDIOBJ oldPen = ::SelectObject(pDC->m_hDC, pen.m_hObject);
    if (m_nCellWidth > 0)
        for (int x = grid.left + m_nCellWidth; x < grid.right; x += m_nCellWidth) {
            pDC->MoveTo(x, grid.top);
            pDC->LineTo(x, grid.bottom);
        }
    if (m_nCellHeight > 0)
        for (int y = grid.top + m_nCellHeight; y < grid.bottom; y += m_nCellHeight) {
            pDC->MoveTo(grid.left, y);
            pDC->LineTo(grid.right, y);
        }
    ::SelectObject(pDC->m_hDC, oldPen);

    // With no bitmap or zero-sized cells only the frame and lines are shown.
    if (!m_pBitmap || m_nCellWidth <= 0 || m_nCellHeight <= 0) return;
    BitmapSelection sel(m_memDC, m_pBitmap);
    for (int y = 0; y < m_nBitmapHeight; ++y)
        for (int x = 0; x < m_nBitmapWidth; ++x) {
            // A pixel that cannot be read keeps the face colour.
            const COLORREF color = ::GetPixel(m_memDC.m_hDC, x, y);
            if (color == CLR_INVALID) continue;
            CRect cell(grid.left + x * m_nCellWidth, grid.top + y * m_nCellHeight, grid.left + (x + 1) * m_nCellWidth,
                       grid.top + (y + 1) * m_nCellHeight);
            cell.DeflateRect(1, 1);
            pDC->FillSolidRect(&cell, CKvoPToolBarImages::UnmapSystemColor(color));
        }
}

// Paints the on-screen cell at once with m_color, then stores the colour passed through
// MapStandardColor in the bitmap; DrawItem reads it back through UnmapSystemColor, so the two
// mappings must stay paired.
void CKvoPPixelGrid::DrawPixel(CPoint pixel) {
    if (!m_pBitmap) return;
    {
        CClientDC dc(this);
        const CRect grid = GetGridRect();
        CRect cell(grid.left + pixel.x * m_nCellWidth, grid.top + pixel.y * m_nCellHeight,
                   grid.left + (pixel.x + 1) * m_nCellWidth, grid.top + (pixel.y + 1) * m_nCellHeight);
        cell.DeflateRect(1, 1);
        dc.FillSolidRect(&cell, m_color);
    }
    BitmapSelection sel(m_memDC, m_pBitmap);
    ::SetPixelV(m_memDC.m_hDC, pixel.x, pixel.y, CKvoPToolBarImages::MapStandardColor(m_color));
    InvalidatePreview();
}

// R2_NOT inverts what is under the pen, so drawing the same band twice restores the screen.
// Endpoints are cell centres: with 12-pixel cells and grid.left 1, pixel 3 maps to 1 + 36 + 6 =
// 43.
void CKvoPPixelGrid::DrawRubberBand() {
    CClientDC dc(this);
    const CRect grid = GetGridRect();
    // Clipping keeps the band off the border and grid frame.
    dc.IntersectClipRect(&grid);
    HGDIOBJ oldPen = ::SelectObject(dc.m_hDC, m_penTrack.m_hObject);
    HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
    const int oldRop = dc.SetROP2(R2_NOT);
    auto centre = [&](int pixel, int cell, int origin) { return origin + pixel * cell + cell / 2; };
    const int x1 = centre(m_rectDrag.left, m_nCellWidth, grid.left),
              y1 = centre(m_rectDrag.top, m_nCellHeight, grid.top);
    const int x2 = centre(m_rectDrag.right, m_nCellWidth, grid.left),
              y2 = centre(m_rectDrag.bottom, m_nCellHeight, grid.top);
    switch (m_nTool) {
    case Line:
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
        break;
    case Rectangle: dc.Rectangle(x1, y1, x2, y2); break;
    case Ellipse: dc.Ellipse(x1, y1, x2, y2); break;
    }
    dc.SetROP2(oldRop);
    ::SelectObject(dc.m_hDC, oldBrush);
    ::SelectObject(dc.m_hDC, oldPen);
}

// Clicks on the grid's outer pixel are ignored. Pencil paints right away and the shape tools start
// a zero-size drag, while fill and pick act only on button-up. Capture is taken for every tool so
// the release still arrives when it happens outside the control.
void CKvoPPixelGrid::OnLButtonDown(CPoint point) {
    if (!m_pBitmap) return;
    CRect grid = GetGridRect();
    grid.DeflateRect(1, 1);
    if (!grid.PtInRect(point)) return;
    const CPoint pixel = PixelAt(point);
    if (m_nTool == Pencil) DrawPixel(pixel);
    if (m_nTool == Line || m_nTool == Rectangle || m_nTool == Ellipse) {
        m_rectDrag = CRect(pixel, pixel);
        m_bDragging = TRUE;
    }
    SetCapture();
}

void CKvoPPixelGrid::OnMouseMove(UINT nFlags, CPoint point) {
    // Acts only while the left button is held and this grid has capture; the point is clamped to
    // the client area so dragging off the edge pins the end to a border pixel.
    if (!(nFlags & MK_LBUTTON) || !m_pBitmap || ::GetCapture() != m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    point.x = std::clamp((int)point.x, (int)client.left, (int)client.right - 1);
    point.y = std::clamp((int)point.y, (int)client.top, (int)client.bottom - 1);
    if (m_nTool == Pencil) {
        DrawPixel(PixelAt(point));
    } else if (m_bDragging) {
        // Erases the previous band by drawing it again; this is skipped while the drag is still
        // the single start pixel, for which OnLButtonDown drew no band.
        if (m_rectDrag.TopLeft() != m_rectDrag.BottomRight()) DrawRubberBand();
        const CPoint pixel = PixelAt(point);
        m_rectDrag.right = pixel.x;
        m_rectDrag.bottom = pixel.y;
        DrawRubberBand();
    }
}

void CKvoPPixelGrid::OnLButtonUp(CPoint point) {
    // A release without this grid's capture, such as after a press outside the grid, does nothing.
    if (::GetCapture() != m_hWnd) return;
    ::ReleaseCapture();
    if (!m_pBitmap) return;

    CRect drag = m_rectDrag;
    // A shape tool released without moving sets only the one pixel under the cursor.
    const BOOL moved = m_bDragging && drag.TopLeft() != drag.BottomRight();
    if (m_nTool == Rectangle || m_nTool == Ellipse) {
        // Both end pixels lie inside the shape.
        if (drag.left != drag.right) (drag.left > drag.right ? drag.left : drag.right) += 1;
        if (drag.top != drag.bottom) (drag.top > drag.bottom ? drag.top : drag.bottom) += 1;
    }
    const CPoint pixel = PixelAt(point);
    BOOL drawn = TRUE;
    switch (m_nTool) {
    case Pencil: DrawPixel(pixel); break;
    // Floods the area of the clicked pixel's colour in the bitmap with a brush of m_color, used as
    // is.
    case Fill: {
        BitmapSelection sel(m_memDC, m_pBitmap);
        CBrush brush(m_color);
        HGDIOBJ old = ::SelectObject(m_memDC.m_hDC, brush.m_hObject);
        ::ExtFloodFill(m_memDC.m_hDC, pixel.x, pixel.y, ::GetPixel(m_memDC.m_hDC, pixel.x, pixel.y), FLOODFILLSURFACE);
        ::SelectObject(m_memDC.m_hDC, old);
        break;
    }
    case Line:
    case Rectangle:
    case Ellipse:
        if (!moved) {
            DrawPixel(pixel);
        } else {
            {
                BitmapSelection sel(m_memDC, m_pBitmap);
                HGDIOBJ oldPen = ::SelectObject(m_memDC.m_hDC, m_penDraw.m_hObject);
                HGDIOBJ oldBrush = ::SelectObject(m_memDC.m_hDC, ::GetStockObject(NULL_BRUSH));
                // Drawing happens in bitmap coordinates, one unit per pixel, with the 1-pixel
                // drawing pen and a hollow brush.
                if (m_nTool == Line) {
                    m_memDC.MoveTo(drag.left, drag.top);
                    m_memDC.LineTo(drag.right, drag.bottom);
                } else if (m_nTool == Rectangle) {
                    m_memDC.Rectangle(&drag);
                } else {
                    m_memDC.Ellipse(&drag);
                }
                ::SelectObject(m_memDC.m_hDC, oldBrush);
                ::SelectObject(m_memDC.m_hDC, oldPen);
            }
            // A line leaves out its last pixel.
            if (m_nTool == Line) DrawPixel(CPoint(drag.right, drag.bottom));
        }
        break;
    // The colour read goes to the owner when there is one, so the palette and grid stay in step;
    // nothing is redrawn because the bitmap is unchanged.
    case Pick: {
        COLORREF color;
        {
            BitmapSelection sel(m_memDC, m_pBitmap);
            color = ::GetPixel(m_memDC.m_hDC, pixel.x, pixel.y);
        }
        drawn = FALSE;
        if (m_pOwner)
            m_pOwner->SetColor(color);
        else
            SetColor(color);
        break;
    }
    default: drawn = FALSE;
    }
    // The drag state is reset after every release, whatever the tool.
    m_rectDrag = CRect(0, 0, 0, 0);
    m_bDragging = FALSE;
    if (drawn) AfterDrawing();
}

void CKvoPPixelGrid::AfterDrawing() {
    // RDW_UPDATENOW repaints the grid before returning, so the cells show the new bitmap at once.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    InvalidatePreview();
}

LRESULT CKvoPPixelGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The coordinates are read as signed, so points left of or above the window during capture
    // stay negative.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message) {
    case WM_SETCURSOR: {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The tool's cursor is shown only over the grid; elsewhere default handling chooses the
        // cursor.
        if (m_hCursors[m_nTool] && GetGridRect().PtInRect(pt)) {
            ::SetCursor(m_hCursors[m_nTool]);
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
    // A double click counts as a press, so quick repeated clicks keep painting.
    case WM_LBUTTONDBLCLK: OnLButtonDown(point); return 0;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(point); return 0;
    // Losing capture ends a drag without drawing anything into the bitmap.
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        m_bDragging = FALSE;
        break;
    case WM_SIZE: {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        // The cell sizes are recomputed from the new client size after the base class has handled
        // the resize.
        SetBitmap(m_pBitmap);
        return result;
    }
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The editor dialog

BEGIN_MESSAGE_MAP(CKvoPButtonImageEditor, CKvoPDialog)
ON_WM_PAINT()
ON_COMMAND(ID_KVOP_EDITOR_PENCIL, OnToolPencil)
ON_COMMAND(ID_KVOP_EDITOR_FILL, OnToolFill)
ON_COMMAND(ID_KVOP_EDITOR_LINE, OnToolLine)
ON_COMMAND(ID_KVOP_EDITOR_RECT, OnToolRect)
ON_COMMAND(ID_KVOP_EDITOR_ELLIPSE, OnToolEllipse)
ON_COMMAND(ID_KVOP_EDITOR_PICK, OnToolPick)
ON_UPDATE_COMMAND_UI_RANGE(ID_KVOP_EDITOR_FILL, ID_KVOP_EDITOR_ELLIPSE, OnUpdateTool)
ON_COMMAND(ID_KVOP_EDITOR_COPY, OnEditCopy)
ON_COMMAND(ID_KVOP_EDITOR_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_KVOP_EDITOR_PASTE, OnUpdateEditPaste)
ON_COMMAND(ID_KVOP_EDITOR_CLEAR, OnEditClear)
ON_COMMAND(IDC_KVOP_EDITOR_PALETTE, OnColors)
END_MESSAGE_MAP()

CKvoPButtonImageEditor::CKvoPButtonImageEditor(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel)
    : CKvoPDialog(IDD_KVOP_IMAGE_EDITOR, pParent), m_pBitmap(pBitmap), m_nBitsPerPixel(nBitsPerPixel) {
    // Width and height come from the bitmap, and an nBitsPerPixel of -1 means the bitmap's own
    // depth; with no bitmap the width, height and depth are all 0.
    int bits = 0;
    const CSize size = BitmapSize(pBitmap ? (HBITMAP)pBitmap->m_hObject : nullptr, &bits);
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    if (m_nBitsPerPixel == -1) m_nBitsPerPixel = bits;
}

void CKvoPButtonImageEditor::DoDataExchange(CDataExchange* pDX) {
    CKvoPDialog::DoDataExchange(pDX);
}

// Returns the placeholder's bounds in dialog client coordinates, inset by 2 pixels, where a real
// control is placed over it.
CRect CKvoPButtonImageEditor::PlaceholderRect(CWnd& placeholder) const {
    CRect rect;
    placeholder.GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.DeflateRect(2, 2);
    return rect;
}

// The dialog copies a right-to-left layout from the main window. The grid gets its bitmap only
// after subclassing, when its client size is known.
BOOL CKvoPButtonImageEditor::OnInitDialog() {
    CKvoPDialog::OnInitDialog();
    if (CWnd* main = AfxGetMainWnd())
        if (main->GetExStyle() & WS_EX_LAYOUTRTL) ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    m_wndPaletteBarLocation.SubclassDlgItem(IDC_KVOP_EDITOR_PALETTE, this);
    m_wndToolbarLocation.SubclassDlgItem(IDC_KVOP_EDITOR_TOOLS, this);
    m_wndPreview.SubclassDlgItem(IDC_KVOP_EDITOR_PREVIEW, this);
    m_wndLargeDrawArea.SubclassDlgItem(IDC_KVOP_EDITOR_GRID, this);
    m_wndLargeDrawArea.SetBitmap(m_pBitmap);

    // The tools bar over its placeholder.
    const CRect rectTools = PlaceholderRect(m_wndToolbarLocation);
    // Routing is off and the dialog is the owner, so tool commands reach this dialog's message
    // map.
    m_wndToolbar.m_bRouteCommandsViaFrame = FALSE;
    if (m_wndToolbar.CreateEx(this, TBSTYLE_FLAT, 0x50402808, CRect(1, 1, 1, 1), 0xE800)) {
        const BOOL hot = kvoGlobalData.IsHighColorImages();
        m_wndToolbar.LoadToolBar(IDR_KVOP_EDITOR_TOOLS, 0, 0, TRUE, 0, 0, hot ? IDB_KVOP_EDITOR_TOOLS_HOT : 0);
        m_wndToolbar.SetBarStyle((m_wndToolbar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) & 0xFFBFF0FF);
        m_wndToolbar.SetBorders(10, 5, 10, 5);
        m_wndToolbar.WrapToolBar(m_wndToolbar.GetButtonSize().cx * 3);
        CRect place = rectTools;
        m_wndToolbar.MoveWindow(place);
        // Puts the tool bar on top of the z-order so its placeholder does not hide it.
        m_wndToolbar.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_wndToolbar.SetOwner(this);
    }

    // The palette over its placeholder.
    const CRect rectPalette = PlaceholderRect(m_wndPaletteBarLocation);
    m_wndPalette.m_bInternal = TRUE;
    CPalette palette;
    int columns = 5;
    // Above 8 bits per pixel the palette control keeps its own colours and offers an "Other"
    // entry; at 8 bits or fewer it gets a palette built here.
    if (m_nBitsPerPixel > 8) {
        m_wndPalette.m_strOtherColor = L"Other";
        m_wndPalette.m_nVertMargin = 1;
        m_wndPalette.m_nHorzMargin = 1;
    } else {
        // The 20 colours of the default palette without the four of the system's own.
        PALETTEENTRY entries[20] = {};
        ::GetPaletteEntries((HPALETTE)::GetStockObject(DEFAULT_PALETTE), 0, 20, entries);
        std::vector<COLORREF> colors;
        // Entries 0 to 7 and 12 to 19 are kept, giving 16 colours laid out in 4 columns.
        for (int i = 0; i < 20; ++i)
            if (i < 8 || i > 11) colors.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
        KvoCreateColorPalette(colors, palette);
        columns = 4;
    }
    // If no palette was created, the control is passed null.
    m_wndPalette.CreateControl(this, rectPalette, IDC_KVOP_EDITOR_PALETTE, columns,
                               palette.m_hObject ? &palette : nullptr);
    m_wndPalette.SetColor(RGB(0, 0, 0));

    // The preview: the image at actual size, centred in its placeholder.
    CRect rectPreview;
    m_wndPreview.GetWindowRect(&rectPreview);
    ScreenToClient(&rectPreview);
    const CPoint centre = rectPreview.CenterPoint();
    // The preview has the image's actual size, centred: a centre of (100, 50) with a 16 x 16 image
    // gives the top-left (92, 42). The frame is 4 pixels larger on each side, and the grid gets
    // the image rectangle for InvalidatePreview.
    m_rectPreviewImage = CRect(CPoint(centre.x - m_nWidth / 2, centre.y - m_nHeight / 2), CSize(m_nWidth, m_nHeight));
    m_rectPreviewFrame = m_rectPreviewImage;
    m_rectPreviewFrame.InflateRect(4, 4);
    m_wndLargeDrawArea.SetPreviewRect(m_rectPreviewImage);

    m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);
    UpdateToolBar();
    return TRUE;
}

// Builds a command-UI object for each tool-bar button with a nonzero command ID and runs it
// against the dialog, so handlers like OnUpdateTool set check marks. It runs on idle and after
// every command.
void CKvoPButtonImageEditor::UpdateToolBar() {
    // The clipboard buttons of the dialog follow their update handlers too.
    UpdateDialogControls(this, FALSE);
    if (!m_wndToolbar.m_hWnd) return;
    for (int i = 0; i < m_wndToolbar.GetCount(); ++i) {
        CKvoPToolbarButton* pButton = m_wndToolbar.GetButton(i);
        if (!pButton || pButton->m_nID == 0) continue;
        CKvoPToolbarCmdUI state;
        state.m_pOther = &m_wndToolbar;
        state.m_nIndex = (UINT)i;
        state.m_nIndexMax = (UINT)m_wndToolbar.GetCount();
        state.m_nID = pButton->m_nID;
        state.DoUpdate(this, TRUE);
    }
}

LRESULT CKvoPButtonImageEditor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Posts from the modal loop while idle keep the tool states current.
    case WM_KICKIDLE: UpdateToolBar(); return 0;
    case WM_DRAWITEM:
        // The grid's owner-draw request arrives at its parent, so it is passed back to the grid.
        if (wParam == IDC_KVOP_EDITOR_GRID && m_wndLargeDrawArea.m_hWnd) {
            m_wndLargeDrawArea.DrawItem((LPDRAWITEMSTRUCT)lParam);
            return TRUE;
        }
        break;
    }
    const LRESULT result = CKvoPDialog::WindowProc(message, wParam, lParam);
    // Refreshing after the base handler lets a tool click show its check at once.
    if (message == WM_COMMAND) UpdateToolBar();
    return result;
}

// Copies the bitmap 1:1 into the preview, fills the frame's strip below the image with the face
// colour, and draws the raised frame.
void CKvoPButtonImageEditor::OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(&m_rectPreviewImage, kvoGlobalData.m_clrBtnFace);
    if (m_pBitmap && m_pBitmap->m_hObject) {
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        BitmapSelection sel(mem, m_pBitmap);
        dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_nWidth, m_nHeight, &mem, 0, 0, SRCCOPY);
    }
    CRect below(m_rectPreviewFrame.left, m_rectPreviewImage.bottom, m_rectPreviewFrame.right,
                m_rectPreviewFrame.bottom);
    dc.FillSolidRect(&below, kvoGlobalData.m_clrBtnFace);
    dc.Draw3dRect(&m_rectPreviewFrame, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnShadow);
}

// Called by the grid's Pick tool through its owner. It keeps the palette and grid in step and
// returns the grid to Pencil.
void CKvoPButtonImageEditor::SetColor(COLORREF color) {
    m_wndPalette.SetColor(color);
    m_wndLargeDrawArea.SetColor(color);
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Pencil);
    UpdateToolBar();
}

void CKvoPButtonImageEditor::OnToolPencil() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Pencil);
}
void CKvoPButtonImageEditor::OnToolFill() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Fill);
}
void CKvoPButtonImageEditor::OnToolLine() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Line);
}
void CKvoPButtonImageEditor::OnToolRect() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Rectangle);
}
void CKvoPButtonImageEditor::OnToolEllipse() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Ellipse);
}
void CKvoPButtonImageEditor::OnToolPick() {
    m_wndLargeDrawArea.SetMode(CKvoPPixelGrid::Pick);
}

// Finds the tool whose command matches the update ID and checks it when it is the grid's current
// mode.
void CKvoPButtonImageEditor::OnUpdateTool(CCmdUI* pCmdUI) {
    for (int i = 0; i < CKvoPPixelGrid::ToolCount; ++i)
        if (kToolCommands[i] == pCmdUI->m_nID) pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == i);
}

// When the palette reports RGB(192, 192, 192), the grid draws in the button-face colour instead.
void CKvoPButtonImageEditor::OnColors() {
    COLORREF color = m_wndPalette.GetColor();
    if (color == RGB(192, 192, 192)) color = kvoGlobalData.m_clrBtnFace;
    m_wndLargeDrawArea.SetColor(color);
}

// Fills the whole bitmap with the face colour, then repaints the preview and the grid.
void CKvoPButtonImageEditor::OnEditClear() {
    if (!m_pBitmap || !m_pBitmap->m_hObject) return;
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    {
        BitmapSelection sel(mem, m_pBitmap);
        mem.FillSolidRect(0, 0, m_nWidth, m_nHeight, kvoGlobalData.m_clrBtnFace);
    }
    InvalidateRect(&m_rectPreviewImage);
    m_wndLargeDrawArea.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Copies the image into a new screen-compatible bitmap because the clipboard takes the handle
// given to SetClipboardData, while the edited bitmap stays with the caller.
void CKvoPButtonImageEditor::OnEditCopy() {
    if (!m_pBitmap || !m_pBitmap->m_hObject) return;
    try {
        CClientDC screen(nullptr);
        HBITMAP copy = ::CreateCompatibleBitmap(screen.m_hDC, m_nWidth, m_nHeight);
        if (copy) {
            CDC src, dst;
            src.CreateCompatibleDC(&screen);
            dst.CreateCompatibleDC(&screen);
            BitmapSelection selSrc(src, m_pBitmap);
            HGDIOBJ old = ::SelectObject(dst.m_hDC, copy);
            ::BitBlt(dst.m_hDC, 0, 0, m_nWidth, m_nHeight, src.m_hDC, 0, 0, SRCCOPY);
            ::SelectObject(dst.m_hDC, old);
        }
        BOOL done = FALSE;
        if (copy && ::OpenClipboard(m_hWnd)) {
            if (::EmptyClipboard()) done = ::SetClipboardData(CF_BITMAP, copy) != nullptr;
            ::CloseClipboard();
        }
        // When the clipboard did not accept the copy, the copy is still ours to delete.
        if (!done) {
            if (copy) ::DeleteObject(copy);
            AfxMessageBox(IDS_KVOP_COPY_FAILED);
        }
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(IDS_KVOP_MEMORY_FAILED);
    }
}

// Paste is enabled only while the clipboard holds CF_BITMAP.
void CKvoPButtonImageEditor::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

// The clipboard's bitmap is selected only briefly and deselected before the clipboard closes; the
// image is first cleared to the face colour, then the picture is blitted with that key colour
// treated as transparent.
void CKvoPButtonImageEditor::OnEditPaste() {
    if (!m_pBitmap || !m_pBitmap->m_hObject) return;
    BOOL pasted = FALSE;
    if (::IsClipboardFormatAvailable(CF_BITMAP) && ::OpenClipboard(m_hWnd)) {
        HBITMAP hbmp = (HBITMAP)::GetClipboardData(CF_BITMAP);
        const CSize size = BitmapSize(hbmp);
        if (hbmp && size.cx > 0 && size.cy > 0) {
            CDC src, dst;
            src.CreateCompatibleDC(nullptr);
            dst.CreateCompatibleDC(nullptr);
            HGDIOBJ oldSrc = ::SelectObject(src.m_hDC, hbmp);
            if (oldSrc) {
                BitmapSelection sel(dst, m_pBitmap);
                dst.FillSolidRect(0, 0, m_nWidth, m_nHeight, kvoGlobalData.m_clrBtnFace);
                // Centred where it fits; a picture larger than the image is anchored at the
                // top-left and cut off.
                const int x = std::max(0, (int)(m_nWidth - size.cx) / 2);
                // A 10 x 10 picture on a 16 x 16 image lands at (3, 3); for a 20 x 20 picture (16
                // - 20) / 2 is negative, so it starts at 0 and is cut to 16 x 16.
                const int y = std::max(0, (int)(m_nHeight - size.cy) / 2);
                dst.IntersectClipRect(0, 0, m_nWidth, m_nHeight);
                CKvoPToolBarImages::BlitTransparent(&dst, x, y, std::min((int)size.cx, m_nWidth),
                                                    std::min((int)size.cy, m_nHeight), &src, 0, 0, RGB(192, 192, 192));
                ::SelectObject(src.m_hDC, oldSrc);
                pasted = TRUE;
            }
        }
        ::CloseClipboard();
    }
    // Any failure, whether no bitmap on the clipboard, a clipboard that cannot be opened, an empty
    // bitmap or a failed select, shows the message and skips the repaint.
    if (!pasted) {
        AfxMessageBox(IDS_KVOP_PASTE_FAILED);
        return;
    }
    InvalidateRect(&m_rectPreviewImage);
    m_wndLargeDrawArea.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
